// A library picture drawn through the device only: its palettised run-length source held in one or two
// pool textures.
#pragma once

#include <cstdint>

#include "EngineGrafico/Libreria/CImagen.h"

class CImagenTextura : public CImagen {
public:
    // How the source reached the textures.
    enum { MODO_ARGB = 2, MODO_P8_NIBBLES = 4, MODO_P8_INDICES_ALFA = 5 };

    CImagenTextura();
    ~CImagenTextura() override { Free(); }

    int Init(uint32_t ancho, uint32_t alto, CImagen* origen);
    void Free() override;
    RutinaFila GetRutinaFila(int32_t, int32_t, uint32_t, bool, bool) const override { return nullptr; }
    void Restore() override;

    CImagen* m_origen;
    int32_t m_modo;
    int32_t m_slotColor;
    int32_t m_slotAlfa;
    uint32_t m_anchoTextura;
    uint32_t m_altoTextura;

private:
    void CreaTexturas();
    void UploadIndicesAlfa();
};

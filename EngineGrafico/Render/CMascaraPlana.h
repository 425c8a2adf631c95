// A mask held as one coverage byte per pixel of its rectangle (0 open, 1 edge, 2 covered): what the
// depth ramp of a unit turns the background's depth layers into, so that the scenery nearer than the
// unit hides it like any scenery mask.
#pragma once

#include <cstddef>
#include <vector>

#include "EngineGrafico/Escenario/CMascaraGrafica.h"

class CMascaraPlana : public CMascaraGrafica {
public:
    ~CMascaraPlana() override { Free(); }
    void Free() override;

    // A zeroed mask over r, visible; false on an empty or oversized rectangle.
    bool Create(const CRectangulo& r);
    uint8_t* GetFila(int32_t fila) { return datos.data() + size_t(fila) * size_t(rect.ancho); }

    std::vector<uint8_t> datos;

protected:
    void Decodifica(int32_t indice, int32_t filaMascara, int32_t columna, int32_t n, uint8_t* out,
                    bool combina) override;
};

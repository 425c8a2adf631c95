// Run-length sprites ("rlc " blocks): 16-bit RGB565 pictures stored as rows of alternating
// transparent and opaque runs, drawn by their own row routines.
#pragma once

#include <cstdint>
#include <memory>

#include "EngineGrafico/Libreria/CFuenteBytes.h"
#include "EngineGrafico/Libreria/CImagen.h"

class CSpriteRLE : public CImagen {
public:
    static constexpr uint32_t kTamCabecera = 20;

    ~CSpriteRLE() override { Free(); }
    // Reads the block at the stream's position. 1 without a stream, for another magic, a short or
    // malformed block (the sprite is then empty).
    int Load(CFuenteBytes* flujo);
    int Load(CFichero* fichero);
    void Free() override;
    RutinaFila GetRutinaFila(int32_t modo, int32_t nivel, uint32_t color, bool escalado,
                             bool enmascarado) const override;

    const uint8_t* GetDatosFila(uint32_t fila) const;

private:
    std::unique_ptr<uint8_t[]> m_bloque;
    uint32_t m_tamDatos = 0; // row data after the offset table
};

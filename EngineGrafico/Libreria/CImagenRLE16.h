// Pictures of 16-bit RGB565 pixels in run-length rows whose runs cycle transparent, translucent, opaque,
// translucent: the run-time built kind (portraits, items, effects), kept apart from the library's own
// run-length pictures (CImagenRLE) so that a library picture is never taken for one.
#pragma once

#include <cstdint>
#include <memory>

#include "EngineGrafico/Libreria/CImagen.h"

class CImagenRLE16 : public CImagen {
public:
    // The kind flags the picture carries (16-bit pixels, run-length rows); only the class tells the kind.
    static constexpr uint32_t kFlags = 0x12;

    CImagenRLE16();
    ~CImagenRLE16() override { Free(); }

    // A block of 4 x filas bytes of row offsets and `bytesDatos` bytes of runs for the caller to fill.
    // 1 when the size is refused or there is no memory (the picture then holds nothing).
    static int CreateRLE(CImagenRLE16& imagen, uint32_t ancho, uint32_t filas, uint32_t bytesDatos);
    // Keeps the block when the new picture needs fewer bytes than it has (0); else frees the picture and
    // answers 1, and the caller creates.
    static int Reuse(CImagenRLE16& imagen, uint32_t ancho, uint32_t filas, uint32_t bytesDatos);
    void Free() override;
    // The routine of a mode (low four bits; 8-15 pick the scaled group directly), or null for an empty
    // picture, mode 0, or rows whose offsets or runs do not fit the block.
    RutinaFila GetRutinaFila(int32_t modo, int32_t nivel, uint32_t color, bool escalado,
                             bool enmascarado) const override;
    bool IsTransparente(int32_t x, int32_t y) const;

    uint8_t* GetBloque() const { return m_bloque.get(); }
    uint32_t GetTamBloque() const { return m_tamBloque; }
    uint8_t* GetDatos() const { return m_datos; }
    // Row r's runs and the end of the data, for the row routines; null outside the picture.
    const uint8_t* GetFila(int32_t fila, const uint8_t** fin) const;
    // Whether every row offset lies in the data and every row's runs cover exactly the width.
    bool ValidaFilas() const;

    static uint32_t GetNumCreadas() { return s_creadas; }
    static uint32_t GetNumReusadas() { return s_reusadas; }

private:
    uint32_t m_tamBloque;
    uint32_t m_tamDatos; // bytes of runs in use after the row offsets
    std::unique_ptr<uint8_t[]> m_bloque;
    uint8_t* m_datos;
    mutable int8_t m_validada; // -1 not checked, 0 bad, 1 good

    static uint32_t s_creadas;
    static uint32_t s_reusadas;
};

// The 32 row routines: mode (0-7) + 8 scaled + 16 masked; entry 0 of each group is empty.
extern const RutinaFila g_TablaFilasRLE16[32];

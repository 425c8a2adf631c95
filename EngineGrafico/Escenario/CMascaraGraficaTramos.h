// Run-length mask: each row is a sequence of run lengths whose values cycle 0, 1, 2, 1; a stretch
// longer than 255 is split by zero-length runs that carry the cycle on.
#pragma once

#include <vector>

#include "EngineGrafico/Escenario/CMascaraGrafica.h"

class CMascaraGraficaTramos : public CMascaraGrafica {
public:
    ~CMascaraGraficaTramos() override { Free(); }
    void Free() override;

    // Initialises the mask over rectangle r with a zeroed row table and tamDatos bytes of runs, for
    // a loader to fill and then check with Valida. Returns 0, 1 on a bad rectangle or size.
    int32_t Create(const CRectangulo& r, uint32_t tamDatos);
    // Every row offset lies inside the runs and every row's runs cover the width within them.
    bool Valida() const;
    // Builds the mask from an 8-bit picture of phases 0..3 (512-byte row stride); false on a pixel
    // above 3 or a bad size.
    bool FromPicture(int32_t ancho, int32_t filas, const uint8_t* imagen, const CRectangulo& r);

    std::vector<int32_t> offsets; // one per row, into datos
    std::vector<uint8_t> datos;

protected:
    void Decodifica(int32_t indice, int32_t filaMascara, int32_t columna, int32_t n, uint8_t* out,
                    bool combina) override;
};

// Delta-coded mask: bands of 8 rows, each stored as 2-bit block codes with literal 8x8 blocks or as
// spans whose ends move by small deltas from row to row, whichever is smaller.
#pragma once

#include <vector>

#include "EngineGrafico/Escenario/CMascaraGrafica.h"

class CMascaraGraficaDelta : public CMascaraGrafica {
public:
    ~CMascaraGraficaDelta() override { Free(); }
    void Free() override;
    int32_t SetClip(int32_t indice, const CRectangulo& r) override;

    // Encodes any mask (its rectangle, its rows read through SetClip and EscribeFila) into an owned block.
    bool Build(CMascaraGrafica& fuente);
    // Uses an encoded block that lives elsewhere (a loaded file); every band is checked against
    // tam first. False (with a trace) on a malformed block, leaving the mask free.
    bool Attach(const CRectangulo& r, const uint8_t* datos, uint32_t tam);
    // An owned, zeroed block of tam bytes plus the band table, for a loader to fill; check it with Valida.
    bool Allocate(const CRectangulo& r, uint32_t tam);
    bool Valida() const;

    const uint8_t* Datos() const { return m_bloque; }
    uint32_t Tam() const { return m_tam; }
    static int32_t MascarasVivas();

protected:
    void Decodifica(int32_t indice, int32_t filaMascara, int32_t columna, int32_t n, uint8_t* out,
                    bool combina) override;

private:
    bool Usa(const CRectangulo& r);
    uint32_t NumBandas() const { return uint32_t(rect.alto) / 8 + 1; }
    // Start and size of band b's bytes within the band data.
    bool Banda(uint32_t b, const uint8_t*& p, uint32_t& tam) const;

    std::vector<uint8_t> m_propio;
    const uint8_t* m_bloque = nullptr;
    uint32_t m_tam = 0;
    bool m_vivo = false;
};

// The masks of one scenery element for one camera, with the union of their rectangles.
#pragma once

#include <cstdint>
#include <memory>

#include "EngineGrafico/Escenario/CMascaraGraficaDelta.h"
#include "EngineGrafico/Escenario/CMascaraGraficaTramos.h"

// Holds one element's masks for one camera, in either delta or run-length form. One of the two
// blocks owns the masks, m_tabla gives uniform access to them, and m_bDelta tells which block is
// in use. The union is valid after CalculaUnion, not straight after creation.
class CElementoEscenario;

class CGrupoMascaras {
public:
    CGrupoMascaras() = default;
    ~CGrupoMascaras() { Destroy(); }
    CGrupoMascaras(const CGrupoMascaras&) = delete;
    CGrupoMascaras& operator=(const CGrupoMascaras&) = delete;

    // n initialised masks of the kind for an element; 1 when nothing could be stored, else 0.
    int32_t CreateTramos(const CElementoEscenario* fuente, uint32_t n);
    int32_t CreateDelta(const CElementoEscenario* fuente, uint32_t n);
    void Destroy();
    void CalculaUnion();

    uint32_t GetNum() const { return m_num; }
    CMascaraGrafica* GetMascara(uint32_t i) const { return i < m_num ? m_tabla[i] : nullptr; }
    // The flag makes the downcast valid: asking for the wrong kind, or an index past the end,
    // gives null.
    CMascaraGraficaDelta* GetMascaraDelta(uint32_t i) const {
        return m_bDelta && i < m_num ? static_cast<CMascaraGraficaDelta*>(m_tabla[i]) : nullptr;
    }
    CMascaraGraficaTramos* GetMascaraTramos(uint32_t i) const {
        return !m_bDelta && i < m_num ? static_cast<CMascaraGraficaTramos*>(m_tabla[i]) : nullptr;
    }
    const CElementoEscenario* GetFuente() const { return m_fuente; }
    const CRectangulo& GetUnion() const { return m_union; }
    bool IsDelta() const { return m_bDelta != 0; }

private:
    // Not owned: Destroy just forgets it.
    const CElementoEscenario* m_fuente = nullptr;
    uint32_t m_num = 0;
    std::unique_ptr<CMascaraGraficaDelta[]> m_deltas;
    std::unique_ptr<CMascaraGraficaTramos[]> m_tramos;
    // Entries point into the block in use and die with it.
    std::unique_ptr<CMascaraGrafica*[]> m_tabla;
    CRectangulo m_union{0, 0, 0, 0};
    uint8_t m_bDelta = 0;
};

// The light list of a scenario: read from its description, asked for vertex colours, kept in saves.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "EngineGrafico/Rasterizador/CLuz.h"

class CNodoEtiqueta;
class CFlujoGrabacion;

class CListaLuces {
public:
    CListaLuces() = default;
    ~CListaLuces() { m_luces.clear(); }
    CListaLuces(const CListaLuces&) = delete;
    CListaLuces& operator=(const CListaLuces&) = delete;

    // 0 on success (a null or empty node gives an empty list that is not loaded), 1 for a malformed light.
    int32_t Load(const CNodoEtiqueta* nodo);
    void Free();
    // The colour of a vertex: white without lights, else the globals then the omnis in list order.
    void GetColor(const float* posicion, const float* normal, uint8_t* color) const;
    // The light records; the count is saved and restored by the caller before this call (SetNumLuces).
    // 0, or 1 for a failed stream or a saved kind that is neither global nor omni.
    int32_t Serialize(int32_t escribe, CFlujoGrabacion* flujo);
    void SetNumLuces(uint32_t n);

    bool IsCargada() const { return m_cargada; }
    // The built flag as a saved game gives it back beside the records.
    void SetCargada(bool cargada) { m_cargada = cargada; }
    uint32_t GetNumLuces() const { return uint32_t(m_luces.size()); }
    const CLuz* GetLuz(uint32_t i) const { return i < m_luces.size() ? m_luces[i].get() : nullptr; }

private:
    bool m_cargada = false;
    std::vector<std::unique_ptr<CLuz>> m_luces;
};

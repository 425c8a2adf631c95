// Rings of sectors around a start sector: ring 0 is the start; each step takes the sectors across the
// borders of the ring not yet seen in the walk's marking pass, keeping those the filter passes.
#pragma once

#include <cstdint>
#include <vector>

class CSector;

class CAnilloSectores {
public:
    using Filtro = bool (*)(CSector* sector, void* usuario);

    void SetFiltro(Filtro filtro, void* usuario) {
        m_filtro = filtro;
        m_usuario = usuario;
    }
    // Starts a sector-marking pass of the sector's scenario; ring 0 is the sector.
    void Start(CSector* sector);
    // The next ring; false when it is empty. A sector the filter refuses is marked all the same, so the
    // rings do not grow past it.
    bool Next();
    CSector* GetSector(uint32_t i) const { return i < m_anillo.size() ? m_anillo[i] : nullptr; }
    uint32_t GetNum() const { return uint32_t(m_anillo.size()); }
    void End();

private:
    Filtro m_filtro = nullptr;
    void* m_usuario = nullptr;
    std::vector<CSector*> m_anillo;
    std::vector<CSector*> m_siguiente;
};

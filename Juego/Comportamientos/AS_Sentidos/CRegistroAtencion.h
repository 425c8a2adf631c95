// Who watches whom: links from a watching creature to a target creature, each with a colour code,
// that the world keeps while both live and the target is not picked up. The patrols' distraction
// reactions add one while a sergeant looks at a body, a cigarette or a decoy.
#pragma once

#include "utils/Referencias/CReferencia.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CBicho;
class CFlujoGrabacion;

struct CEnlaceAtencion {
    CRefBicho vigilante;
    CRefBicho objetivo;
    int32_t color = 0;
};

class CRegistroAtencion {
public:
    void Init() { m_enlaces.clear(); }
    void ClearEnlaces() { m_enlaces.clear(); }
    // Nothing when either is null. Without `guarda` nothing is kept: its trace is drawn once, now.
    void AddEnlace(CBicho* vigilante, CBicho* objetivo, int32_t color, bool guarda);
    void RemoveEnlace(CBicho* vigilante, CBicho* objetivo);
    // Drops the links whose watcher or target is gone, or whose target is carried, held or attached;
    // then traces each link whose watcher sees his target.
    void Update();
    int32_t GetNumEnlaces() const { return int32_t(m_enlaces.size()); }
    const CEnlaceAtencion& GetEnlace(int32_t i) const { return m_enlaces[size_t(i)]; }
    // Count, then each link's watcher and target by name and its colour; reading appends. 1 on failure.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

private:
    std::vector<CEnlaceAtencion> m_enlaces;
};

// The world's registry.
CRegistroAtencion* GetRegistroAtencion();

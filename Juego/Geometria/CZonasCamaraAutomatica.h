// The automatic-camera zones of a scenario description ("ZONAS_CAMARA_AUTOMATICA"): standing in one
// of these sector zones gives the camera its rotation, inclination, zoom and position.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CNodoEtiqueta;
class CEscenario;
class CSector;

struct CZonaCamaraAutomatica {
    int32_t zona = -1; // -1 when "ZONA" is absent or unknown: never matched
    int32_t escenario = -1;
    int32_t travelling = 0;
    float giro = 0.0f;
    float inclinacion = 40.0f;
    float zoom = 1.0f;
    float pos[3] = {};
    float peso = 1.0f;
};

class CZonasCamaraAutomatica {
public:
    void Load(const CNodoEtiqueta* nodo, const CEscenario* escenario, int32_t numero);
    void Free() { m_zonas.clear(); }
    // A zone read back from a saved game.
    void Add(const CZonaCamaraAutomatica& zona) { m_zonas.push_back(zona); }
    int32_t GetNum() const { return int32_t(m_zonas.size()); }
    const CZonaCamaraAutomatica* Get(int32_t k) const {
        return k >= 0 && k < GetNum() ? &m_zonas[size_t(k)] : nullptr;
    }
    // The first zone, in list order, that holds the sector; null when none does.
    const CZonaCamaraAutomatica* Find(const CSector* sector) const;

private:
    std::vector<CZonaCamaraAutomatica> m_zonas;
};

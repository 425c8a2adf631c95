// Grenade danger zones: the places a grenade is about to burst at, each under the id its thrower keeps
// to take it away again.
#pragma once

#include <cstdint>
#include <vector>

class CFlujoGrabacion;

struct CZonaPeligro {
    int32_t id = 0;
    float centro[3] = {};
    int32_t escenario = -1;
    float radio = 0.0f;
    float valor = 0.0f;
};

class CGestorZonasPeligro {
public:
    // At most this many zones stand at once; a saved game claiming more is refused.
    static constexpr int32_t MAX_ZONAS = 4096;

    // The new zone's id, or -1 when no more fit.
    int32_t AddZona(const float* centro, int32_t escenario, float radio, float valor);
    void RemoveZona(int32_t id);
    // Whether a point of that scenario lies within a zone's radius.
    bool IsEnZona(const float* punto, int32_t escenario) const;
    const std::vector<CZonaPeligro>& GetZonas() const { return m_zonas; }
    void Free();
    // Saved form: the next id and the zones as a counted list. 0 on success; a failure leaves it empty.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

private:
    int32_t m_siguienteId = 0;
    std::vector<CZonaPeligro> m_zonas;
};

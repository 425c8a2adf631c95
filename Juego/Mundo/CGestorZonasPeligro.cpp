/*
 * Keeps a flat list of spheres, each tied to a scenario, and tells whether a point lies in one of
 * them. Adding a zone hands out a running id, and that id is the only handle for removing it. The
 * list and the id counter are saved together, so a loaded game goes on numbering where it stopped
 * and ids held elsewhere still match.
 */
#include "Juego/Mundo/CGestorZonasPeligro.h"

#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>

int32_t CGestorZonasPeligro::AddZona(const float* centro, int32_t escenario, float radio, float valor) {
    // A missing centre gives -1 as well, and a refused zone uses up no id.
    if (!centro || int32_t(m_zonas.size()) >= MAX_ZONAS) return -1;
    CZonaPeligro z;
    z.id = m_siguienteId;
    // Ids run on for the whole game; past the largest they start again from 0.
    m_siguienteId = m_siguienteId == INT32_MAX ? 0 : m_siguienteId + 1;
    std::copy(centro, centro + 3, z.centro);
    z.escenario = escenario;
    z.radio = radio;
    z.valor = valor;
    m_zonas.push_back(z);
    return z.id;
}

void CGestorZonasPeligro::RemoveZona(int32_t id) {
    // An unknown id removes nothing.
    std::erase_if(m_zonas, [id](const CZonaPeligro& z) { return z.id == id; });
}

bool CGestorZonasPeligro::IsEnZona(const float* p, int32_t escenario) const {
    if (!p) return false;
    for (const CZonaPeligro& z : m_zonas) {
        if (z.escenario != escenario) continue;
        const float dx = p[0] - z.centro[0], dy = p[1] - z.centro[1], dz = p[2] - z.centro[2];
        if (dx * dx + dy * dy + dz * dz <= z.radio * z.radio) return true;
    }
    return false;
}

void CGestorZonasPeligro::Free() {
    m_zonas.clear();
    m_siguienteId = 0;
}

int32_t CGestorZonasPeligro::Serialize(int32_t e, CFlujoGrabacion* f) {
    // Emptying first means that a failure in the two header values already leaves no zones behind.
    if (!e) Free();
    int32_t siguiente = m_siguienteId;
    int32_t n = int32_t(m_zonas.size());
    if (SerializeI32(e, &siguiente, f) != 0 || SerializeI32(e, &n, f) != 0) return 1;
    if (e) {
        for (CZonaPeligro& z : m_zonas)
            if ((SerializeI32(1, &z.id, f) | SerializeF32s(1, z.centro, 3, f) | SerializeI32(1, &z.escenario, f) |
                 SerializeF32(1, &z.radio, f) | SerializeF32(1, &z.valor, f)) != 0)
                return 1;
        return 0;
    }
    // The count is checked before the loop, so a damaged one cannot make it run on.
    if (siguiente < 0 || CompruebaRango(n, 0, MAX_ZONAS, "danger zone count") != 0) return 1;
    for (int32_t i = 0; i < n; i++) {
        CZonaPeligro z;
        if ((SerializeI32(0, &z.id, f) | SerializeF32s(0, z.centro, 3, f) | SerializeI32(0, &z.escenario, f) |
             SerializeF32(0, &z.radio, f) | SerializeF32(0, &z.valor, f)) != 0 ||
            CompruebaRango(z.id, 0, INT32_MAX, "danger zone id") != 0 ||
            CompruebaRango(z.escenario, -1, INT32_MAX, "danger zone scenario") != 0) {
            Free();
            return 1;
        }
        m_zonas.push_back(z);
    }
    // The counter is set only once all zones are in; Free on the failure path puts it back to 0.
    m_siguienteId = siguiente;
    return 0;
}

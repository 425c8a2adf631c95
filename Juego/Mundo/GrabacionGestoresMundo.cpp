// Saved forms of the world's small managers: name counters, alarm zones, per-scenario noise flags
// and kind masks, and the command entity's flag word.
#include "Juego/Mundo/CContadorNombres.h"
#include "Juego/Mundo/CGestorZonasAlarma.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/GestoresListasMundo.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"
#include "utils/LittleEndian.h"

#include <cstring>
#include <new>
#include <vector>

namespace {

// A per-scenario array's size read from a saved game must be the running world's.
bool TamanoValido(int32_t e, int32_t leido, int32_t actual, const char* que) {
    if (e || leido == actual) return true;
    plat::Traza("Mundo: la partida guarda %s de %d escenarios para %d", que, leido, actual);
    return false;
}

} // namespace

int32_t CContadorNombres::Serialize(int32_t e, CFlujoGrabacion* f) {
    uint8_t hecho = 1;
    if (SerializeU8(e, &hecho, f) != 0) return 1;
    if (!e) Init();
    if (!hecho) return 0;
    int32_t n = int32_t(m_contadores.size());
    if (SerializeI32(e, &n, f) != 0) return 1;
    if (!e && (n < 0 || n > MAX_PREFIJOS_GUARDADOS)) {
        plat::Traza("Mundo: la partida guarda %d contadores de nombres (maximo %d)", n, MAX_PREFIJOS_GUARDADOS);
        return 1;
    }
    // Read one by one: a count the record does not hold fails at its end, having taken only what it held.
    for (int32_t i = 0; i < n; i++) {
        CContador leido{};
        CContador& c = e ? m_contadores[size_t(i)] : leido;
        if (SerializeNombre32(e, c.prefijo, f) != 0 || SerializeI32(e, &c.valor, f) != 0) {
            if (!e) Init();
            return 1;
        }
        if (!e) {
            m_contadores.push_back(leido);
            Indexa(m_contadores.size() - 1);
        }
    }
    return 0;
}

int32_t CGestorZonasAlarma::Serialize(int32_t e, CFlujoGrabacion* f) {
    uint8_t hecho = m_inicializado;
    if (SerializeU8(e, &hecho, f) != 0) return 1;
    if (!e) Free();
    if (!hecho) return 0;
    int32_t duracion = m_duracion;
    int32_t n = int32_t(m_zonas.GetNumElementos());
    if (SerializeI32(e, &duracion, f) != 0 || SerializeI32(e, &n, f) != 0) return 1;
    if (e) {
        for (CNodoListaBase* nodo = m_zonas.GetPrimerNodo(); nodo != m_zonas.GetCabeza();
             nodo = nodo->m_sig) {
            CZonaAlarma* z = static_cast<CNodoLista<CZonaAlarma*>*>(nodo)->m_item;
            if ((SerializeF32s(1, z->centro, 3, f) | SerializeI32(1, &z->escenario, f) |
                 SerializeF32(1, &z->radio, f) | SerializeI32(1, &z->edad, f)) != 0)
                return 1;
        }
        return 0;
    }
    if (n < 0 || Init(duracion) != 0) return 1;
    for (int32_t i = 0; i < n; i++) {
        CZonaAlarma z{};
        auto* nueva = new (std::nothrow) CZonaAlarma;
        if (!nueva || (SerializeF32s(0, z.centro, 3, f) | SerializeI32(0, &z.escenario, f) |
                       SerializeF32(0, &z.radio, f) | SerializeI32(0, &z.edad, f)) != 0 ||
            CompruebaRango(z.escenario, -1, INT32_MAX, "alarm zone scenario") != 0 ||
            CompruebaRango(z.edad, 0, duracion >= 0 ? duracion : INT32_MAX, "alarm zone age") != 0) {
            delete nueva;
            Free();
            return 1;
        }
        *nueva = z;
        if (!m_zonas.Add(nueva)) {
            delete nueva;
            Free();
            return 1;
        }
    }
    return 0;
}

int32_t CRuidoEscenarios::Serialize(int32_t e, CFlujoGrabacion* f) {
    uint8_t hecho = m_inicializado;
    if (SerializeU8(e, &hecho, f) != 0) return 1;
    if (!hecho) return e || !m_inicializado ? 0 : 1;
    int32_t n = m_num;
    uint32_t hay = m_flags ? 1 : 0;
    if (SerializeI32(e, &n, f) != 0 || SerializeU32(e, &hay, f) != 0) return 1;
    if (!TamanoValido(e, n, m_num, "ruido por escenario") || (!e && (hay != 0) != (m_flags != nullptr)))
        return 1;
    return hay ? SerializeDatos(f, e, m_flags, m_num) : 0;
}

int32_t CMascarasEscenario::Serialize(int32_t e, CFlujoGrabacion* f) {
    uint8_t hecho = m_inicializado;
    if (SerializeU8(e, &hecho, f) != 0) return 1;
    if (!hecho) return e || !m_inicializado ? 0 : 1;
    int32_t n = m_num;
    if (SerializeI32(e, &n, f) != 0 || !TamanoValido(e, n, m_num, "mascaras de escenario")) return 1;
    uint32_t hay = m_mascaras ? 1 : 0;
    if (SerializeU32(e, &hay, f) != 0 || (!e && (hay != 0) != (m_mascaras != nullptr))) return 1;
    for (int32_t i = 0; hay && i < m_num; i++) {
        uint8_t b[8];
        le::Store32(b, uint32_t(m_mascaras[i]));
        le::Store32(b + 4, uint32_t(m_mascaras[i] >> 32));
        if (SerializeDatos(f, e, b, 8) != 0) return 1;
        if (!e) m_mascaras[i] = uint64_t(le::Load32(b)) | (uint64_t(le::Load32(b + 4)) << 32);
    }
    hay = m_visibles ? 1 : 0;
    if (SerializeU32(e, &hay, f) != 0 || (!e && (hay != 0) != (m_visibles != nullptr))) return 1;
    if (!hay) return 0;
    // Which scenarios a view shows is the local player's alone: the bytes hold what a game nobody draws
    // holds (none), so a game saved while drawn is the same game headless; a load reads them past and
    // the next tick takes the views' again.
    std::vector<uint8_t> ninguno(size_t(m_num), 0);
    if (SerializeDatos(f, e, ninguno.data(), m_num) != 0) return 1;
    if (!e) std::memset(m_visibles, 0, size_t(m_num));
    return 0;
}

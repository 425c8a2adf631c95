// Saved forms of the rail patrol, its route bank, its routes and their commands.
#include "Juego/Vehiculos/Rutas/CPatrullaRail.h"

#include "Juego/Caminos/CGrafoCarreteras.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionPartida.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>
#include <cstring>
#include <strings.h>

namespace {
// Used on values just read, so that a NaN or infinity in a record is refused before it reaches any
// position or speed arithmetic.
bool Finitos(const float* v, int32_t n) {
    for (int32_t i = 0; i < n; i++)
        if (!std::isfinite(v[i])) return false;
    return true;
}
} // namespace

int32_t CComandoRail::Serialize(int32_t e, CFlujoGrabacion* f) {
    int32_t r = SerializeU8(e, &presente, f) | SerializeI32(e, &tipo, f) | SerializeF32(e, &lambda, f) |
                SerializeI32(e, &tipoVel, f) | SerializeU8(e, &bTorreta, f) | SerializeU32(e, &angulo, f) |
                SerializeF32s(e, pos, 3, f) | SerializeI32(e, &tiempo, f) | SerializeI32(e, &encare, f) |
                SerializeI32(e, &escenarioArista, f) | SerializeU32(e, &evento, f) |
                SerializeTextoFijo(e, texto, sizeof(texto), f) | SerializeU8(e, &bFrena, f) |
                SerializeI32(e, &idArista, f);
    if (r || presente > 1 || tipo < INVALIDO || tipo > CAMBIA_RUTA || !std::isfinite(lambda) || tipoVel < 1 ||
        tipoVel > 3 || bTorreta > 1 || !Finitos(pos, 3) || tiempo < 0 || encare < ENCARE_LOCAL ||
        encare > ENCARE_PUNTO || bFrena > 1)
        return 1;
    bool hayArista = arista != nullptr;
    if (SerializePresencia(e, &hayArista, f) != 0) return 1;
    // Any earlier pointer is dropped before the presence result is used, so a command read without
    // an edge ends with null.
    if (!e) arista = nullptr;
    if (!hayArista) return 0;
    // The id written comes from the linked edge itself, not from idArista, which is saved
    // separately above.
    int32_t id = e ? arista->id : 0;
    if (SerializeI32(e, &id, f) != 0) return 1;
    if (e) return 0;
    // The edge is found again by its id in the saved scenario's graph.
    CGrafoCarreteras* g = FindGrafoEscenario(escenarioArista);
    // An edge marked present but not found fails the whole record, so the scenario's graph has to
    // be available before the patrol is read.
    arista = g ? g->FindAristaId(id) : nullptr;
    return arista ? 0 : 1;
}

int32_t CRutaRail::Serialize(int32_t e, CFlujoGrabacion* f) {
    int32_t n = int32_t(comandos.size());
    int32_t r = SerializeU8(e, &presente, f) | SerializeTextoFijo(e, nombre, sizeof(nombre), f) |
                SerializeI32(e, &escenario, f) | SerializeI32(e, &n, f) | SerializeI32(e, &palabra, f) |
                SerializeF32s(e, velocidades, 3, f) | SerializeI32(e, &tipoVelDefecto, f);
    bool hay = n > 0;
    // The count is checked before the vector is resized, so a corrupt one cannot force a huge
    // allocation. The presence flag must agree with it: a count of 0 with the flag set is refused,
    // as is 3 with it clear.
    if (r || presente > 1 || n < 0 || n > MAX_COMANDOS || !Finitos(velocidades, 3) || tipoVelDefecto < 1 ||
        tipoVelDefecto > 3 || SerializePresencia(e, &hay, f) != 0 || hay != (n > 0))
        return 1;
    // Reading sizes the list first, so the same loop then serves both directions, filling fresh
    // commands or writing the existing ones.
    if (!e) comandos.assign(size_t(n), CComandoRail{});
    for (CComandoRail& c : comandos)
        if (c.Serialize(e, f) != 0) return 1;
    return SerializeU32(e, &bucle, f) != 0 || bucle > 1 ? 1 : 0;
}

int32_t CBancoRutasRail::Serialize(int32_t e, CFlujoGrabacion* f) {
    int32_t n = int32_t(rutas.size());
    bool hay = n > 0;
    if (SerializeI32(e, &n, f) != 0 || n < 0 || n > MAX_RUTAS || SerializePresencia(e, &hay, f) != 0 ||
        hay != (n > 0))
        return 1;
    if (!e) rutas.assign(size_t(n), CRutaRail{});
    for (CRutaRail& r : rutas)
        if (r.Serialize(e, f) != 0) return 1;
    if (SerializeI32(e, &palabra, f) != 0) return 1;
    // The current route by name.
    char* nombre = nullptr;
    if (e && actual >= 0 && actual < n) {
        // One zeroed byte beyond the 32 of the name field keeps the copy terminated even if the
        // name fills the field.
        nombre = new char[sizeof(CRutaRail::nombre) + 1]{};
        std::memcpy(nombre, rutas[size_t(actual)].nombre, sizeof(CRutaRail::nombre));
    }
    const int32_t res = SerializeCadenaContada(e, &nombre, f);
    if (!e) {
        // The index is rebuilt from the name, ignoring case. With no name it stays -1, meaning no
        // current route.
        actual = -1;
        for (int32_t i = 0; nombre && i < n && actual < 0; i++)
            if (strncasecmp(rutas[size_t(i)].nombre, nombre, sizeof(CRutaRail::nombre)) == 0 &&
                std::strlen(nombre) < sizeof(CRutaRail::nombre))
                actual = i;
    }
    // A name that matches none of the routes just read is an error, unlike having no name. It is
    // worked out before the buffer is freed, and the free comes before the return so that both
    // outcomes release it.
    const bool perdida = !e && nombre && actual < 0;
    delete[] nombre;
    if (res != 0 || perdida) return 1;
    // The command under the cursor (at most the end of its route) and the default route.
    const int32_t fin = actual >= 0 ? int32_t(rutas[size_t(actual)].comandos.size()) : -1;
    if (SerializeI32(e, &indice, f) != 0 || indice < -1 || indice > fin || SerializeI32(e, &defecto, f) != 0 ||
        defecto < -1 || defecto >= n)
        return 1;
    return 0;
}

// Assigning a fresh patrol frees the route bank and also nulls the unsaved links to the path
// request and the turret aimer, so they must be set again afterwards.
void CPatrullaRail::Clear() {
    *this = CPatrullaRail{};
}

int32_t CPatrullaRail::Serialize(int32_t e, CFlujoGrabacion* f) {
    if (!e) Clear();
    // Shared failure exit: a failed read leaves an empty patrol rather than a half-filled one,
    // while a failed write does not touch the live one.
    auto falla = [&] {
        if (!e) Clear();
        return 1;
    };
    if (SerializeU8(e, &m_bCargado, f) != 0 || m_bCargado > 1) return falla();
    if (!m_bCargado) return 0;
    int32_t r = SerializeI32(e, &m_estado, f) | SerializeI32(e, &m_estadoAnterior, f) |
                SerializeI32(e, &m_motivoFin, f) | SerializeI32(e, &m_flags, f);
    // Flags may hold only bits 1 and 2: a value of 4 survives the mask and is refused. States are
    // checked against 0 to 15, wider than the named ones. The vehicle reference comes last, so it
    // is processed only once these pass.
    if (r || m_estado < 0 || m_estado >= NUM_ESTADOS || m_estadoAnterior < 0 || m_estadoAnterior >= NUM_ESTADOS ||
        m_motivoFin < 0 || m_motivoFin >= NUM_ESTADOS || (m_flags & ~(USA_PETICION | USA_ARTILLERO)) != 0 ||
        SerializeRefBichoReferencia(e, &m_vehiculo, f) != 0)
        return falla();
    bool hayBanco = m_banco != nullptr;
    if (SerializePresencia(e, &hayBanco, f) != 0) return falla();
    // The earlier Clear left no bank, so reading builds one only when the record has it; writing
    // uses the bank already owned.
    if (!e && hayBanco) m_banco = std::make_unique<CBancoRutasRail>();
    if (hayBanco && m_banco->Serialize(e, f) != 0) return falla();
    r = SerializeU8(e, &m_bPausada, f) | SerializeI32(e, &m_espera, f) | SerializeU8(e, &m_bDisparoPendiente, f) |
        SerializeF32s(e, m_objetivo, 3, f) | SerializeU8(e, &m_bEventoLlegado, f) | SerializeI32(e, &m_opciones, f) |
        SerializeU32(e, &m_eventoEsperado, f) | SerializeI32(e, &m_ticksArranque, f) |
        SerializeU8(e, &m_bOrientarHaciaArista, f) | SerializeU8(e, &m_bReintento, f) | SerializeI32(e, &m_cuentaReintento, f) |
        SerializeU8(e, &m_bEventoRutaPendiente, f);
    // Flags must be 0 or 1, counters not negative and the retry count within 0 to TICKS_REINTENTO.
    // The options word and the awaited event are accepted with any value.
    if (r || m_bPausada > 1 || m_espera < 0 || m_bDisparoPendiente > 1 || !Finitos(m_objetivo, 3) ||
        m_bEventoLlegado > 1 || m_ticksArranque < 0 || m_bOrientarHaciaArista > 1 || m_bReintento > 1 ||
        m_bEventoRutaPendiente > 1 ||
        CompruebaRango(m_cuentaReintento, 0, TICKS_REINTENTO, "retry count") != 0)
        return falla();
    return 0;
}

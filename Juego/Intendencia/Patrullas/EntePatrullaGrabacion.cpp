// The patrol's saved record. A count, state or byte out of what a patrol can hold fails the read, which
// leaves the patrol unloaded with nothing half read behind; the members are the saved creatures.
#include "Juego/Intendencia/Patrullas/EntePatrulla.h"

#include "Juego/Comportamientos/AS_Sentidos/CRegistroAtencion.h"
#include "Juego/Geometria/CGestorZonasMapa.h"
#include "Juego/Intendencia/UtilesGuion.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Contratos/PosicionEstrategica.h"
#include "Juego/Posiciones/CPosicionesEstrategicas.h"
#include "utils/Grabacion/Serializacion.h"

#include <cstring>

namespace {

// Writes and reads the patrol through one sequence of calls, so both directions share the same
// field order; `e` is nonzero for writing. A read fills the plain fields, checks their ranges,
// sizes the lists from them and then reads references and nested objects. Failures gather in the
// cursor and are tested before anything depends on the values. Only after the closing tag are
// derived pointers, links to members, zone listing and attention rebuilt, and the patrol marked as
// loaded.
constexpr int32_t MAX_EVENTOS_RUTA = 256;
constexpr char kTag[4] = {'E', 'N', 'T', 'E'};

void Ref(CCursorGrabacion& c, CRefBicho& r) {
    if (!c.Fallo() && SerializeRefBichoReferencia(c.Escribe(), &r, c.GetFlujo()) != 0) c.Falla();
}

void Lugar(CCursorGrabacion& c, CPosPatrulla& p) {
    for (float& v : p.pos) c.F32(v);
    if (!c.Fallo() && SerializeRefEnte(c.Escribe(), &p.sector, c.GetFlujo()) != 0) c.Falla();
}

void Etiqueta(CCursorGrabacion& c) {
    char t[4];
    // Bytes works in both directions and overwrites its buffer on a read, so it is given a copy of
    // the constant tag.
    std::memcpy(t, kTag, 4);
    c.Bytes(t, 4);
}

} // namespace

// A loaded patrol is released before it is read over, so that old members and script do not mix
// with the new ones. Only a failed read is cleaned up; a failed write leaves the living patrol as
// it was.
int32_t EntePatrulla::Serialize(int32_t e, CFlujoGrabacion* f) {
    if (!e && m_cargado) Free();
    const int32_t r = SerializeCuerpo(e, f);
    if (r && !e) {
        Clear();
        Ente::Free();
    }
    return r;
}

int32_t EntePatrulla::SerializeCuerpo(int32_t e, CFlujoGrabacion* f) {
    if (Ente::Serialize(e, f) != 0) return 1;
    if (!m_cargado) return 0;
    // Loaded only once the whole block has been read.
    if (!e) m_cargado = 0;
    CCursorGrabacion c(e, f);
    Etiqueta(c);
    c.I32(m_estado);
    c.U32(m_modo);
    c.I32(m_modoInicio);
    c.I32(m_zonaLlamada);
    c.I32(m_cuenta);
    c.Nombre(m_nombreNodoInvasion, 32);
    c.Nombre(m_animSargento, 32);
    c.Nombre(m_aspectoSargento, 50);
    c.Nombre(m_animSoldado, 32);
    c.Nombre(m_aspectoSoldado, 50);
    c.U8(m_detiene);
    c.U8(m_scriptAvisado);
    c.U8(m_sinFallo);
    c.U8(m_alertada);
    int32_t numEventosRuta = int32_t(m_eventosRuta.size());
    // The count stands here among the plain fields, while the codes themselves follow after the
    // range check; moving either one changes the record's layout.
    c.Cuenta(numEventosRuta, MAX_EVENTOS_RUTA);
    int32_t reservado = 0;
    c.I32(reservado);
    c.U32(m_anguloVuelta);
    c.I32(m_numColumnas);
    c.I32(m_numMiembros);
    c.I32(m_capacidad);
    c.I32(m_numSenuelos);
    c.I32(m_ticksEsperaVistaAzul);
    c.I32(m_cuentaVistaAzul);
    c.Bytes(m_colorVista, 4);
    c.I32(m_tiempoParaLaCalma);
    c.I32(m_cuentaCalma);
    c.Nombre(m_nombreZonaLlamada, 32);
    c.I32(m_numBajas);
    c.I32(m_bando);
    c.I32(m_turnoColumna);
    c.I32(m_carcel);
    if (c.Fallo()) return 1;
    if (!e) {
        const int32_t maxCap = 2 * MAX_FILAS * MAX_COLUMNAS + 1;
        // These limits guard later table lookups and list sizes, so they come before the assigns.
        // The lists have capacity + 1 slots: with a capacity of 12, 13 members pass and 14 fail.
        if (m_estado < 0 || m_estado >= NUM_ESTADOS || m_numColumnas < 1 || m_numColumnas > MAX_COLUMNAS ||
            m_capacidad < 1 || m_capacidad > maxCap || m_numMiembros < 0 || m_numMiembros > m_capacidad + 1 ||
            m_numBajas < 0 || m_numBajas > m_capacidad + 1 || m_bando < 0 || m_bando > 4 || m_detiene > 1 ||
            m_scriptAvisado > 1 || m_sinFallo > 1 || m_alertada > 1 || m_turnoColumna < 0)
            return 1;
        // Names are cut at their last byte, so that a record without a terminator cannot make a
        // later string read run past the array.
        m_nombreNodoInvasion[31] = m_animSargento[31] = m_animSoldado[31] = m_nombreZonaLlamada[31] = 0;
        m_aspectoSargento[49] = m_aspectoSoldado[49] = 0;
        m_eventosRuta.assign(size_t(numEventosRuta), 0);
        m_miembros.assign(size_t(m_capacidad + 1), CRefBicho());
        m_bajas.assign(size_t(m_capacidad + 1), CRefBicho());
    }
    // The codes are present only when the count is above zero. The list already has its final size
    // on a read, so the loop takes exactly that many.
    if (c.Presencia(numEventosRuta > 0))
        for (uint32_t& ev : m_eventosRuta) c.U32(ev);
    // Unlike the event codes, the member and fallen lists are required; a record that marks either
    // as absent is rejected.
    if (!c.Presencia(true) && !c.Fallo()) c.Falla();
    for (CRefBicho& m : m_miembros) Ref(c, m);
    if (!c.Presencia(true) && !c.Fallo()) c.Falla();
    for (CRefBicho& b : m_bajas) Ref(c, b);
    Ref(c, m_interlocutor);
    Ref(c, m_objetoInvestigado);
    // The invasion map's latest step: its kind, node, passage object and the strategic position by name.
    CPasoRecorrido& d = m_destinoInvasion;
    c.I32(d.tipo);
    if (!e && (d.tipo < 0 || d.tipo > 5)) c.Falla();
    CPosPatrulla nodo{{d.pos[0], d.pos[1], d.pos[2]}, d.sector};
    Lugar(c, nodo);
    Ref(c, d.objeto);
    char posicion[32] = {};
    // The strategic position belongs to the world's list, so its name is saved instead of the
    // pointer and looked up again on a read. An empty name, a missing list or no match leaves a
    // null pointer or whatever FindPosicion returns.
    if (e && d.posicion) CopiaNombre(posicion, sizeof posicion, d.posicion->nombre);
    c.Nombre(posicion, 32);
    c.Nombre(d.nombre, 32);
    if (!e) {
        std::memcpy(d.pos, nodo.pos, sizeof d.pos);
        d.sector = nodo.sector;
        d.nombre[31] = posicion[31] = 0;
        CMundo* m = GetMundo();
        CPosicionesEstrategicas* banco = m ? m->GetListasMundo().posiciones.get() : nullptr;
        d.posicion = posicion[0] && banco ? banco->FindPosicion(posicion) : nullptr;
    }
    c.I32(m_cursor.paso);
    c.I32(m_cursor.sentido);
    c.I32(m_cursor.iteracion);
    if (!c.Fallo() && m_gestor.Serialize(e, f) != 0) c.Falla();
    if (!c.Fallo() && m_rutas.Serialize(e, f) != 0) c.Falla();
    // Holds a place in the record and is dropped after a read; taking it out would shift all the
    // fields behind it.
    CPosPatrulla reservada;
    Lugar(c, reservada);
    Lugar(c, m_posCarcel);
    c.U32(m_anguloCarcel);
    Lugar(c, m_posVuelta);
    Lugar(c, m_posDestino);
    if (!c.Fallo() && m_eventoActual.Serialize(e, f) != 0) c.Falla();
    // The seed goes through a local and reaches the generator only after the whole read has
    // succeeded.
    uint32_t semilla = m_aleatorio.GetEstado();
    c.U32(semilla);
    Ref(c, m_atencionBicho);
    Ref(c, m_atencionObjetivo);
    c.U32(m_ultimoEventoMision);
    c.I32(reservado);
    c.U8(m_estadoRuta.propio);
    // The walker over the invasion map.
    if (!e && !c.Fallo()) m_nodoInvasion = CreaRecorridoRuta();
    // An object has to exist before it can read itself, so a read creates it first and discards it
    // if the record says there was none. The script runner below follows the same pattern.
    if (!c.Presencia(m_nodoInvasion != nullptr) && !e) m_nodoInvasion.reset();
    if (!c.Fallo() && m_nodoInvasion && m_nodoInvasion->Serialize(e, f) != 0) c.Falla();
    // The member script's runner, when the patrol has taken one.
    if (!e && !c.Fallo()) m_ejecutor = CreaEjecutorMiembro();
    if (!c.Presencia(m_ejecutor != nullptr) && !e) m_ejecutor.reset();
    if (!c.Fallo() && m_ejecutor && m_ejecutor->Serialize(e, f) != 0) c.Falla();
    // The route reference comes well after the cursor's numbers because m_rutas must have been
    // read before a route in it can be found.
    CRutaPasos* ruta = m_cursor.ruta;
    if (!c.Fallo() && m_rutas.SerializeRefRuta(e, f, &ruta) != 0) c.Falla();
    Etiqueta(c);
    if (c.Fallo()) return 1;
    if (e) return 0;
    m_aleatorio.SetEstado(semilla);
    m_cursor.ruta = ruta;
    // Derived, not saved: the step follows from the cursor, whose route must be set first.
    m_paso = ruta ? ruta->GetPaso(m_cursor) : nullptr;
    // A member slot saved empty is dropped: the column is kept without holes.
    for (int32_t i = m_numMiembros - 1; i >= 0; --i)
        if (!m_miembros[size_t(i)].Get()) QuitaHueco(i);
    // Runs after the empty slots are gone, so the count and the indexes are final.
    for (int32_t i = 0; i < m_numMiembros; ++i) Vincula(m_miembros[size_t(i)].Get());
    // The words the patrol writes into its members go with the patrol, not with them.
    MarcaAlertaMiembros();
    for (int32_t i = 0; i < m_numMiembros; ++i)
        if (IsSoldado(i)) GetMiembro(i)->m_palabrasPatrulla.servicio = GetTipoServicio(m_modo);
    // The fallen are outside the column but still belong to this patrol, so their behaviours get
    // the pointer back as well.
    for (int32_t i = 0; i < m_numBajas; ++i)
        if (CBicho* b = m_bajas[size_t(i)].Get())
            if (CSoldadoPatrulla* s = GetSoldadoPatrulla(b)) s->SetPatrulla(this);
    m_gestor.SetPatrulla(this);
    if (m_ejecutor) {
        m_ejecutor->SetYoBicho(GetLider());
        // GetEstado fills the whole route state from the runner; the saved `propio` is put back
        // afterwards so that it is not lost.
        const uint8_t propio = m_estadoRuta.propio;
        m_ejecutor->GetEstado(&m_estadoRuta);
        m_estadoRuta.propio = propio;
    }
    // Zone registers are not saved: a started patrol with soldiers is listed in its call zone again.
    if (m_zonaLlamada >= 0 && m_estado != 0 && m_estado != EP_SIN_SOLDADOS)
        if (CGestorZonasMapa* z = ZonasMapa()) {
            // Removing first keeps the patrol from being listed twice if it is already in the
            // zone.
            z->RemoveOcupante(m_zonaLlamada, this);
            z->AddOcupante(m_zonaLlamada, this);
        }
    if (m_atencionBicho.Get() && m_atencionObjetivo.Get())
        if (CRegistroAtencion* a = GetRegistroAtencion()) a->AddEnlace(m_atencionBicho.Get(), m_atencionObjetivo.Get(), 7, true);
    m_cargado = 1;
    return 0;
}

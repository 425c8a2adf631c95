// The squad's members, settings, events, route steps and per-tick movement step.
#include "Juego/Intendencia/Escuadras/EnteEscuadra.h"

#include "Juego/Intendencia/CSeccionesScript.h"
#include "Juego/Intendencia/UtilesGuion.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <algorithm>
#include <cstring>
#include <typeinfo>

namespace {

// A step whose modo equals this value gives its walkers FLAG_AGACHADO; any other value leaves that
// word of the order at 0.
constexpr int32_t MODO_AGACHADO = 2;

// Null without a world and also when the world has no script, so each caller has to test the
// result. The cast is not checked at run time: the world's script must really be a
// CSeccionesScript.
CSeccionesScript* Guion() {
    CMundo* m = GetMundo();
    return m ? static_cast<CSeccionesScript*>(m->GetScript()) : nullptr;
}

} // namespace

// Within a destructor the virtual call resolves to EnteEscuadra::Free, which empties the squad
// first and its base last.
EnteEscuadra::~EnteEscuadra() {
    Free();
}

// Empties slots, orders, reports and route progress but leaves m_rutas alone; Free clears that
// afterwards. LoadParams needs the zeroed counts, because it adds to m_numVivos one soldier at a
// time.
void EnteEscuadra::Clear() {
    m_estado = PARADA;
    m_miembros.clear();
    m_enFormacion.clear();
    m_posiciones.clear();
    m_ordenes.clear();
    m_aux.clear();
    m_numVivos = m_numEnFormacion = 0;
    m_ticksEspera = 0;
    m_eventoEspera = 0;
    m_pendienteArmar = 0;
    m_eventoDespertar = 0;
    m_ticksSinAvisos = 0;
    m_volverARuta = m_cacheIntraFrame = m_rodeando = m_alertaMiembro = 0;
    m_posRuta = CPunto();
    m_aleatorio.SetEstado(0);
    m_cursor = CCursorRuta();
    m_paso = nullptr;
    m_avisos.clear();
    m_objetivos.clear();
    m_posUltimoObjetivo = CPunto();
    m_eventosEsperados.clear();
}

// Clear goes first so that m_paso and the cursor stop referring to a route before m_rutas drops
// its routes. LoadParams also comes through here when it gives up after the base has already
// loaded.
int32_t EnteEscuadra::Free() {
    Clear();
    m_rutas.Clear();
    return Ente::Free();
}

void EnteEscuadra::Traza(const char* que) const {
    plat::Traza("Escuadra %s: %s (estado %d)", GetNombre(), que, m_estado);
}

// Returns 0 when the squad is usable and 1 otherwise. Loading twice is allowed: the earlier
// contents are freed first. Nothing moves yet: m_pendienteArmar leaves the event set-up to the
// first Update, and the squad stays PARADA until its wake event arrives.
int32_t EnteEscuadra::LoadParams(const CNodoEtiqueta* nodo) {
    if (m_cargado) Free();
    Clear();
    if (!nodo || Ente::LoadParams(nodo) != 0) return 1;
    m_estado = PARADA;
    m_pendienteArmar = 1;
    // The generator is seeded with the squad's name, so its draws depend only on that name and on
    // how many were made before.
    m_aleatorio.Set(GetNombre());
    char evento[33];
    nodo->GetCadena("EV_DESPERTAR", evento, sizeof evento, "");
    // Without a name the code is 0, which Suscribe ignores.
    m_eventoDespertar = evento[0] ? CodigoEvento(evento) : 0;

    const CNodoEtiqueta* bichos = nodo->GetHijo("BICHOS");
    const int32_t n = bichos ? bichos->GetNumItems() : 0;
    CMundo* mundo = GetMundo();
    // The five vectors share one index, the member's slot, and must keep the same length. A name
    // that is not a soldier leaves its slot empty instead of closing the gap: with three names of
    // which the second fails, the sizes are 3, m_enFormacion is 1, 0, 1 and m_numVivos ends at 2.
    // Loops over members therefore have to test Presente.
    m_miembros.resize(size_t(n));
    m_enFormacion.assign(size_t(n), 0);
    m_posiciones.assign(size_t(n), nullptr);
    m_ordenes.resize(size_t(n));
    m_aux.resize(size_t(n));
    for (int32_t i = 0; i < n; ++i) {
        char texto[32] = {};
        if (const CNodoEtiqueta* item = bichos->GetItem(i)) item->ToCadena(texto, sizeof texto);
        CBicho* b = mundo ? mundo->FindBicho(texto) : nullptr;
        if (!b || b->GetTipoObjeto() != TPB_SOLDADO) {
            plat::Traza("Escuadra %s: %s no es un soldado, su hueco queda vacio", GetNombre(), texto);
            continue;
        }
        m_miembros[size_t(i)].Set(b);
        m_enFormacion[size_t(i)] = 1;
        m_numVivos++;
    }
    m_numEnFormacion = m_numVivos;
    // This also catches a missing or empty BICHOS, where n is 0 and the loop never runs.
    if (m_numVivos == 0) {
        plat::Traza("Escuadra %s: BICHOS no nombra ningun soldado", GetNombre());
        Free();
        return 1;
    }
    const CNodoEtiqueta* patrullaje = nodo->GetHijo("PATRULLAJE");
    if (patrullaje) {
        if (m_rutas.Load(patrullaje->GetHijo("RECPATRULLA"), &m_cursor) != 0) {
            plat::Traza("Escuadra %s: PATRULLAJE no se lee", GetNombre());
            Free();
            return 1;
        }
    } else {
        // A squad without PATRULLAJE still loads, but RecibeMensaje starts the route only from
        // PARADA and Update passes over SIN_RUTA, so the wake event does not set it moving.
        m_estado = SIN_RUTA;
    }
    m_cacheIntraFrame = nodo->GetBool("CACHEINTRAFRAME", false) ? 1 : 0;
    m_eventosEsperados.reserve(8);
    m_tipo = 2;
    return 0;
}

// Asks before adding, so the same event can be passed in repeatedly, by Start, by the arming in
// Update and by each wait, with a single subscription. Event 0 means none.
void EnteEscuadra::Suscribe(uint32_t evento) {
    CSeccionesScript* g = Guion();
    if (!evento || !g) return;
    CSuscriptoresEvento& s = g->GetSuscriptores();
    if (!s.IsSuscrito(evento, CSuscriptoresEvento::TIPO_BICHO, this))
        s.Add(evento, CSuscriptoresEvento::TIPO_BICHO, this);
}

void EnteEscuadra::Start() {
    if (!m_cargado) return;
    for (int32_t i = 0; i < GetNumMiembros(); ++i)
        if (ConComportamiento(i)) UneMiembroEscuadra(m_miembros[size_t(i)].Get());
    Suscribe(m_eventoDespertar);
    plat::Traza("Escuadra %s: %d de %d miembros, despierta con %s", GetNombre(), m_numVivos,
                GetNumMiembros(), TextoCodigo(m_eventoDespertar).c_str());
}

// Events do three jobs here, in this order: they mark the retroactive waits, wake a stopped squad,
// or end the wait in progress. The marking comes first so that an event is remembered whatever the
// squad is doing, even asleep.
void EnteEscuadra::RecibeMensaje(int32_t codigo, void* datos) {
    if (!m_cargado) return;
    if (codigo != MSG_EVENTO_MISION) {
        // A squad answers mission events only.
        plat::Traza("Escuadra %s: mensaje %d: no es un evento, lo pasa por alto", GetNombre(), codigo);
        return;
    }
    // The event code travels in the pointer's own value; datos must not be dereferenced.
    const uint32_t evento = uint32_t(reinterpret_cast<uintptr_t>(datos));
    for (CEventoEsperado& e : m_eventosEsperados)
        if (e.codigo == evento) e.ocurrido = 1;
    if (evento == m_eventoDespertar) {
        if (m_estado == PARADA) {
            Traza("despierta");
            ArrancaRuta();
        }
        return;
    }
    // A tick count of -1 is what tells a wait for an event from a timed one, which no event can
    // cut short.
    if (m_estado == ESPERANDO && m_ticksEspera == -1 && evento == m_eventoEspera) SiguientePaso();
}

// Starting is the same advance that later carries the route on: the cursor left by loading is
// stepped before any step is run.
void EnteEscuadra::ArrancaRuta() {
    SiguientePaso();
}

// Moves the cursor and runs the step it lands on. Results 0 and 1 give a step to run; with 2 the
// cursor goes back to the default one. When there is no step to run the squad ends PARADA with no
// current step, and from there the wake event can start it again.
void EnteEscuadra::SiguientePaso() {
    m_rodeando = 0;
    const int32_t r = m_cursor.Step();
    if (r == 0 || r == 1) {
        m_paso = m_cursor.ruta ? m_cursor.ruta->GetPaso(m_cursor) : nullptr;
        if (m_paso) {
            EjecutaPaso();
            return;
        }
    }
    if (r == 2) m_rutas.GetCursorPorDefecto(&m_cursor);
    m_paso = nullptr;
    m_estado = PARADA;
    Traza("fin de la ruta");
}

// Runs the current step. A step that takes time sets the state and returns, and Mueve later
// notices its end; one that breaks out of the switch is over at once and the loop goes on to the
// next. Decide and Mueve also call this to resume an interrupted step, which then starts from its
// beginning: a wait of 100 ticks interrupted with 40 left counts 100 again.
void EnteEscuadra::EjecutaPaso() {
    // Bounded: a route of steps that only fall through ends on the cursor's end rule.
    for (int32_t vueltas = 0; m_paso && vueltas < 1000; ++vueltas) {
        CPasoRuta& p = *m_paso;
        switch (p.tipo) {
        case CPasoRuta::IR_A_PUNTO:
            SectorDelPaso(p);
            m_estado = ANDANDO;
            // The point is kept apart from the step so that Decide can send the squad back to it
            // after an interruption.
            std::memcpy(m_posRuta.pos, p.pos, sizeof m_posRuta.pos);
            m_posRuta.sector = p.sector;
            // The positions must be chosen before OrdenaPosiciones hands them out.
            AsignaPosiciones(p.pos, p.sector);
            OrdenaPosiciones(p.velocidad, p.modo == MODO_AGACHADO);
            Traza("va al punto de la ruta");
            return;
        case 2:
        case 3:
        case 5:
        case 7:
        case CPasoRuta::IR_A_TRANSFER:
        case 12:
        case 15:
            break;
        case CPasoRuta::POSE_PUNTUAL: {
            m_estado = POSANDO;
            // Poses go by slot, empty ones included: with slots A, empty, C and two animations, n
            // is 2, A takes the first, the empty slot the second and C none. Slots from n on keep
            // their earlier order. The delays are read with the same index, so there must be at
            // least n of them.
            const int32_t n = std::min(GetNumMiembros(), int32_t(p.animaciones.size()));
            for (int32_t i = 0; i < n; ++i) {
                COrdenMiembroEscuadra& o = m_ordenes[size_t(i)];
                o.Reset();
                o.tipo = COrdenMiembroEscuadra::POSE;
                o.animacion = p.animaciones[size_t(i)];
                o.retardo = p.retardos[size_t(i)];
            }
            LimpiaVistas(false);
            plat::Traza("Escuadra %s: %d miembros posan (estado %d)", GetNombre(), n, m_estado);
            return;
        }
        case CPasoRuta::CAMBIO_MODO_ANDAR_ESCUADRA: {
            // Unlike the poses, variations are dealt out only to present members in formation:
            // with slots A, empty, C and variations 4 and 7, A gets 4 and C gets 7. A member
            // without a motor still uses one up.
            size_t k = 0;
            for (int32_t i = 0; i < GetNumMiembros() && k < p.variaciones.size(); ++i) {
                if (!Presente(i) || !m_enFormacion[size_t(i)]) continue;
                CBicho* b = m_miembros[size_t(i)].Get();
                if (CMotor* motor = b->GetMotor()) motor->SetModoMovimiento(p.variaciones[k]);
                plat::Traza("Escuadra %s: %s anda con la variacion %d", GetNombre(), b->GetNombre(), p.variaciones[k]);
                ++k;
            }
            break;
        }
        case CPasoRuta::ESPERAR:
            m_estado = ESPERANDO;
            if (p.tiempo != -1) {
                m_ticksEspera = p.tiempo;
                return;
            }
            m_eventoEspera = p.evento;
            // A retroactive wait is already over if its event was marked before the squad got
            // here. SiguientePaso has then set the new state and step itself, so nothing may be
            // written after it.
            if (p.retroactivo) {
                bool ocurrido = false;
                for (const CEventoEsperado& e : m_eventosEsperados)
                    ocurrido = ocurrido || (e.codigo == p.evento && e.ocurrido);
                if (ocurrido) {
                    SiguientePaso();
                    return;
                }
            }
            // Tells Mueve not to count and RecibeMensaje to accept the event.
            m_ticksEspera = -1;
            Suscribe(p.evento);
            return;
        case CPasoRuta::LANZAR_TRIGGER:
            if (CSeccionesScript* g = Guion()) g->SendEvento(p.trigger);
            break;
        default:
            Traza("paso de ruta que no sabe dar: se queda en el");
            return;
        }
        // The same advance as in SiguientePaso, done inside the loop so that a run of instant
        // steps does not nest calls. Both places must treat the cursor's results alike.
        m_rodeando = 0;
        const int32_t r = m_cursor.Step();
        m_paso = (r == 0 || r == 1) && m_cursor.ruta ? m_cursor.ruta->GetPaso(m_cursor) : nullptr;
        if (!m_paso) {
            if (r == 2) m_rutas.GetCursorPorDefecto(&m_cursor);
            m_estado = PARADA;
            return;
        }
    }
}

// Deals the chosen positions, best first, to the members able to take an order. With slot 1 out of
// formation, slot 0 gets position 0 and slot 2 gets position 1. When fewer positions were found
// than members, the last ones receive a null position.
void EnteEscuadra::OrdenaPosiciones(float velocidad, bool agachado) {
    int32_t k = 0;
    for (int32_t i = 0; i < GetNumMiembros(); ++i) {
        if (!Presente(i) || !m_enFormacion[size_t(i)] || !ConComportamiento(i)) continue;
        COrdenMiembroEscuadra& o = m_ordenes[size_t(i)];
        o.Reset();
        o.tipo = COrdenMiembroEscuadra::POSICION;
        o.posicion = m_posiciones[size_t(k++)];
        // The speed is copied bit for bit, not converted: 3.0 is stored as 0x40400000, and whoever
        // reads it has to copy it back into a float.
        std::memcpy(&o.valores[0], &velocidad, sizeof velocidad);
        o.valores[1] = agachado ? COrdenMiembroEscuadra::FLAG_AGACHADO : 0;
    }
    LimpiaVistas(false);
}

// Asks the creature itself, whereas m_numVivos follows the reports read in AnalizaAvisos, so the
// two can differ for a while.
bool EnteEscuadra::Vivo(int32_t i) const {
    const CBicho* b = m_miembros[size_t(i)].Get();
    return b && !(b->GetFlags(11) & EST_INACTIVO) && b->EstaVivo();
}

bool EnteEscuadra::ConComportamiento(int32_t i) const {
    const CBicho* b = m_miembros[size_t(i)].Get();
    return b && b->GetComportamiento();
}

// Goes with each new batch of orders, so that a flag set for the previous order does not count for
// the new one.
void EnteEscuadra::LimpiaVistas(bool soloVivos) {
    for (int32_t i = 0; i < GetNumMiembros(); ++i)
        if (Presente(i) && (!soloVivos || Vivo(i))) m_aux[size_t(i)].Pon(CAuxMiembroEscuadra::ORDEN_VISTA, false);
}

// Empty slots, members out of formation and the dead hold nobody back, so with no one left to wait
// for the answer is true. With basta1EnSitio a single member in place is enough, which is why the
// loop goes on after finding one unfinished: a later slot may still settle it.
bool EnteEscuadra::TodosHechos(bool basta1EnSitio) const {
    bool todos = true;
    for (int32_t i = 0; i < GetNumMiembros(); ++i) {
        if (!Presente(i) || !m_enFormacion[size_t(i)]) continue;
        if (basta1EnSitio && m_aux[size_t(i)].Tiene(CAuxMiembroEscuadra::EN_SITIO)) return true;
        if (Vivo(i) && !m_aux[size_t(i)].Tiene(CAuxMiembroEscuadra::HECHO)) todos = false;
    }
    return todos;
}

// The first call after loading only arms the events. Later ones decide before moving, so Mueve
// already works on the state the reports led to. A squad that is stopped, or has nobody in
// formation, does neither.
void EnteEscuadra::Update() {
    if (!m_cargado) return;
    if (m_pendienteArmar) {
        // Every wait's event is listened to from now on: a wait reached while an event is being
        // delivered could not subscribe then, and would never hear its own.
        if (m_cursor.ruta)
            for (const CPasoRuta& p : m_cursor.ruta->m_pasos)
                if (p.tipo == CPasoRuta::ESPERAR && p.evento) {
                    bool ya = false;
                    for (const CEventoEsperado& e : m_eventosEsperados)
                        ya = ya || e.codigo == p.evento;
                    // Only retroactive waits need a memory of the event, one entry per code even
                    // if several steps wait for it.
                    if (p.retroactivo && !ya) m_eventosEsperados.push_back({p.evento, 0});
                    Suscribe(p.evento);
                }
        m_pendienteArmar = 0;
        return;
    }
    if (m_estado != SIN_RUTA && m_estado != PARADA && m_numVivos != 0 && m_numEnFormacion != 0) {
        if (m_ticksSinAvisos > 0) m_ticksSinAvisos--;
        Decide();
        Mueve();
    }
    // Worked out after Decide, so that the next tick's Decide can compare it with the flags of
    // that moment and notice when the last alert ends.
    m_alertaMiembro = 0;
    for (int32_t i = 0; i < GetNumMiembros(); ++i)
        if (Presente(i) && Vivo(i) && m_enFormacion[size_t(i)] && m_aux[size_t(i)].Tiene(CAuxMiembroEscuadra::ALERTA))
            m_alertaMiembro = 1;
}

// Looks for the end of whatever the squad is doing. A finished walk or pose moves the route on,
// while a finished surround, look or return runs again the step it had interrupted. An attack has
// no case here: Decide ends it when no member is alert any more.
void EnteEscuadra::Mueve() {
    switch (m_estado) {
    case ESPERANDO:
        // A wait of 2 ticks counts 1, 0, -1 and ends on the third call; a wait of 0 ends on the
        // first.
        if (m_ticksEspera != -1 && --m_ticksEspera < 0) SiguientePaso();
        break;
    case ANDANDO:
    case POSANDO:
        if (TodosHechos(false)) {
            LimpiaVistas(false);
            Traza("todos en su sitio, sigue la ruta");
            SiguientePaso();
        }
        break;
    case RODEANDO_PRIMARIO:
    case RODEANDO_SECUNDARIO:
        if (TodosHechos(m_estado == RODEANDO_SECUNDARIO)) {
            LimpiaVistas(false);
            Traza("rodeo acabado, vuelve a la ruta");
            if (m_paso) EjecutaPaso();
        }
        break;
    case MIRANDO:
    case VOLVIENDO:
        if (TodosHechos(false)) {
            LimpiaVistas(true);
            if (m_paso) EjecutaPaso();
        }
        break;
    default:
        break;
    }
}

int32_t EnteEscuadra::GetIndiceMiembro(const CBicho* bicho) const {
    // Without this test a null creature would match the first empty slot.
    if (!bicho) return -1;
    for (int32_t i = 0; i < GetNumMiembros(); ++i)
        if (m_miembros[size_t(i)].Get() == bicho) return i;
    return -1;
}

// The pointer leads into m_ordenes, so it is good only until the squad is loaded again or freed.
COrdenMiembroEscuadra* EnteEscuadra::GetOrdenMiembro(const CBicho* bicho) {
    const int32_t i = GetIndiceMiembro(bicho);
    return i < 0 ? nullptr : &m_ordenes[size_t(i)];
}

CAuxMiembroEscuadra* EnteEscuadra::GetAuxMiembro(const CBicho* bicho) {
    const int32_t i = GetIndiceMiembro(bicho);
    return i < 0 ? nullptr : &m_aux[size_t(i)];
}

void EnteEscuadra::AddAviso(const CAvisoEscuadra& aviso) {
    const int32_t i = GetIndiceMiembro(aviso.autor.Get());
    // No report enters while AnalizaAvisos goes through m_avisos, since adding one could move the
    // vector under its loop. Nor does any enter until the count begun by Rodea has run down to 0.
    if (i < 0 || m_ticksSinAvisos != 0 || m_leyendoAvisos) return;
    const CRegistroEstimulo& e = aviso.estimulo;
    const CBicho* duenio = e.objeto.Get() ? e.objeto.Get()->GetPropietario() : nullptr;
    // Each kind must bring what AnalizaAvisos will read from it: a creature or an owned object for
    // 4 and 5, a sector for 6 and 11, some stimulus for 7 to 9, a creature for 10. The other kinds
    // pass as they are.
    bool vale = true;
    switch (aviso.tipo) {
    case 4:
    case 5:
        vale = e.bicho.Get() || duenio;
        break;
    case 6:
    case 11:
        vale = aviso.sector != nullptr;
        break;
    case 7:
    case 8:
    case 9:
        vale = !e.IsVacio();
        break;
    case 10:
        vale = e.bicho.Get() != nullptr;
        break;
    default:
        break;
    }
    if (!vale) return;
    m_avisos.push_back(aviso);
    plat::Traza("Escuadra %s: %s avisa (%d)", GetNombre(), aviso.autor.Get()->GetNombre(), aviso.tipo);
}

EnteEscuadra* GetEscuadraDeBicho(const CBicho* bicho) {
    CMundo* mundo = GetMundo();
    if (!bicho || !mundo) return nullptr;
    // Asked by every soldier's senses every tick: the world's squads, in the entities' order, are picked
    // out of its entities (patrols and the like, as many as the units) only when that list changes. The
    // squad is known by its exact type (it has no subclass).
    static uint64_t generacion = 0;
    static std::vector<EnteEscuadra*> escuadras;
    // The list holds plain pointers, so it depends on the generation changing whenever a squad
    // enters or leaves the world's entities.
    if (generacion != mundo->GetGeneracionEntes()) {
        generacion = mundo->GetGeneracionEntes();
        escuadras.clear();
        CLista<Ente*>& entes = mundo->GetEntes();
        for (CNodoListaBase* n = entes.GetPrimerNodo(); n != entes.GetCabeza(); n = n->m_sig)
            if (Ente* e = static_cast<CNodoLista<Ente*>*>(n)->m_item; e && typeid(*e) == typeid(EnteEscuadra))
                escuadras.push_back(static_cast<EnteEscuadra*>(e));
    }
    // If a creature were listed in two squads, the first in the entities' order would be the
    // answer.
    for (EnteEscuadra* e : escuadras)
        if (e->GetIndiceMiembro(bicho) >= 0) return e;
    return nullptr;
}

// The leisure and gun-post activities' entries: which start each code of the dispatch reaches, their
// steps and clean-ups, the pending start after a weapon change, the messages they answer, the offer
// to drink a carried bottle and their saved sub-record.
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Comportamientos/Componentes/Estimulo.h"
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Contratos/RutinasSoldado.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/ParametrosMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

namespace {

// The StartOcio methods, one for each kind of argument, turn an activity code into its start;
// UpdateOcio, ExitOcio and ReanudaOcio route the later stages the same way, and a false return
// from a start, update or resume means the code belongs elsewhere. The activities keep their data
// in m_ocio, from which ReanudaOcio starts them again and which Serialize saves and checks.
// OfreceBebida stands apart: it counts down by itself and makes its offer by sending the soldier a
// message.
constexpr int32_t MSG_DISPARA_A = 24;
constexpr int32_t MSG_CHARLA_VIENE = 112, MSG_CHARLA_EMPIEZA = 113, MSG_CHARLA_FIN = 114, MSG_CHARLA_PROPONE = 115;
// The offer to drink comes back every 1300 to 1700 ticks.
constexpr int32_t TICKS_OFERTA_BEBER = 1300;
// The remainder runs from 0 to 400, so a range of 401 makes both ends of the interval possible.
constexpr uint32_t RANGO_OFERTA_BEBER = 401;

bool EnRango(int32_t v, int32_t min, int32_t max) {
    return v >= min && v <= max;
}

} // namespace

int32_t TicksParametro(const char* nombre, int32_t* indice, int32_t defecto) {
    // The default stands if the parameter lookup writes nothing. The clamp applies to it as well
    // and keeps the result within 0 and MAX_CUENTA, the top that CDatosOcio::Serialize accepts for
    // counters: -5 becomes 0.
    int32_t v = defecto;
    GetParametroGlobalInt(nombre, indice, &v);
    return v < 0 ? 0 : v > CDatosOcio::MAX_CUENTA ? CDatosOcio::MAX_CUENTA : v;
}

bool EnAlcanceManejo(const CBicho* yo, const CBicho* o) {
    constexpr float ALCANCE_MANEJO = 40.0f;
    const float* p = yo->GetPosicion();
    const float* q = o->GetPosicion();
    const float dx = p[0] - q[0], dy = p[1] - q[1];
    // The limit itself is within reach: an offset of (24, 32) gives 576 + 1024 = 1600, equal to 40
    // squared. Height does not count, but the scenario must be the same.
    return dx * dx + dy * dy <= ALCANCE_MANEJO * ALCANCE_MANEJO && yo->GetEscenario() == o->GetEscenario();
}

CBicho* EnMundo(CBicho* b) {
    // Hands back the same pointer or null, so a caller tests presence and validity at once; a null
    // argument is accepted.
    return b && (b->m_estadoMundo & CMundo::EST_EN_MUNDO) && !(b->m_estadoMundo & CMundo::EST_EN_BAJAS) ? b : nullptr;
}

// Returns true when ExitModo asks for a weapon mode change first. The activity is then only noted
// as pending, and the start that called this must return without entering it.
bool CActividadesSoldado::AplazaOcio(uint32_t opciones, int32_t actividad) {
    const int32_t r = m_s.ExitModo(opciones);
    if (!r) return false;
    m_s.m_modoPendiente = 2;
    m_s.m_detallePendiente = actividad;
    m_s.SetModoArma(r);
    return true;
}

// Stores the start's data both before and after the attempt, because a clean-up running in between
// can wipe it, as ExitOcio does with m_ocio.vigilado. The callback therefore has to bear being
// called twice and should hold its own copies, not references to the fields it fills.
bool CActividadesSoldado::AplazaOcio(uint32_t opciones, int32_t actividad, const std::function<void()>& guarda) {
    guarda();
    const bool aplazada = AplazaOcio(opciones, actividad);
    guarda();
    return aplazada;
}

bool CActividadesSoldado::SigueEstimulo(CRegistroEstimulo& e, uint32_t pedido) {
    // The position is refreshed first, so the scenario test judges where the stimulus is now.
    ActualizaPosEstimulo(e);
    if (!IsEnMiEscenario(GetPosEstimulo(e), GetSectorEstimulo(e))) {
        Traza("lo que mira esta en otro escenario");
        m_s.RestoreActividad();
        return false;
    }
    // The view is given the record's address, so callers must pass one that outlives the call,
    // such as a member of m_ocio. On false the activity has already been restored and the caller
    // must stop.
    m_s.m_vista.FollowEstimulo(&e, pedido);
    return true;
}

void CActividadesSoldado::PlayAnimOcio(int32_t animacion) {
    // A negative number is stored too: it means that no animation of his own is running, and
    // nothing is played.
    m_s.m_animPropia = animacion;
    if (animacion >= 0) m_s.m_reproductor.Play(animacion);
}

bool CActividadesSoldado::ReactTomada(int32_t soltar) {
    // The perception was taken off the news: the ordinary check reads it again as the head of the list.
    if (m_s.m_pSentidos) m_s.m_pSentidos->m_bRetomarCabeza = 1;
    return m_s.ReactPercepcion(soltar);
}

void CActividadesSoldado::Alerta() {
    m_s.m_alerta = 1;
    // Each call refills the calm count, so repeated alarms prolong the alert. The alert is also
    // mirrored in the senses and in the creature's flags.
    m_s.m_cuentaCalma = m_s.m_tiempoCalma;
    if (m_s.m_pSentidos) m_s.m_pSentidos->m_estadoCompor |= 1u;
    m_s.m_pBicho->Flags(11) |= 2u;
}

// On true the code was handled and *r holds the start's result; on false *r is left untouched and
// the caller can try another group.
bool CActividadesSoldado::StartOcioEstimulo(int32_t codigo, const CRegistroEstimulo& e, int32_t* r) {
    switch (codigo) {
    case ACT_VIGIA_ARTILLERIA:
        *r = StartVigiaArtilleria(e);
        return true;
    case ACT_VIGILAR_ESTIMULO:
        *r = StartVigilarEstimulo(e);
        return true;
    case ACT_VISTA_AZUL:
        *r = StartVistaAzul(e);
        return true;
    // The carrier test applies only to a reaction of type 42. With other types a bottle already
    // being carried goes on to StartBeberBotella.
    case ACT_BEBER:
        // A bottle seen lying about that someone (he himself, maybe) has picked up since is not one to fetch.
        if (m_s.m_reaccion.tipo == 42 && GetBichoEstimulo(e) && GetBichoEstimulo(e)->GetPortador()) {
            Traza("la botella que vio ya la lleva alguien");
            m_s.RestoreActividad();
            *r = 0;
            return true;
        }
        *r = StartBeberBotella(e);
        return true;
    default:
        return false;
    }
}

bool CActividadesSoldado::StartOcioPos(int32_t codigo, const CLugarPercibido& l, int32_t* r) {
    switch (codigo) {
    case ACT_GOLPE_PARED:
        *r = StartGolpePared(l.pos, l.sector);
        return true;
    // This activity can be reached in two ways: here with a place to aim at, and from
    // StartOcioReaccion with null for both place and sector.
    case ACT_ARMA_ESTATICA:
        *r = StartArmaEstatica(l.pos, l.sector);
        return true;
    default:
        return false;
    }
}

bool CActividadesSoldado::StartOcioBicho(int32_t codigo, CBicho* b, uint8_t continuaScript, int32_t* r) {
    if (codigo != ACT_FUMAR) return false;
    *r = StartFumar(b, -1, continuaScript != 0);
    return true;
}

bool CActividadesSoldado::StartOcioReaccion(int32_t codigo, int32_t* r) {
    switch (codigo) {
    case ACT_EN_CANON:
        *r = StartEnCanon();
        return true;
    case ACT_IR_AL_CANON:
        *r = StartIrAlCanon();
        return true;
    case ACT_ARMA_ESTATICA:
        *r = StartArmaEstatica(nullptr, nullptr);
        return true;
    case ACT_VISITAR_PUNTOS:
        *r = StartVisitarPunto();
        return true;
    case ACT_DORMIR:
        *r = StartDormir();
        return true;
    default:
        return false;
    }
}

bool CActividadesSoldado::UpdateOcio() {
    // The activity is read once, so a step that changes it does not run the new activity's update
    // in the same call. True says that the code was handled, even if the step ended the activity.
    switch (m_s.m_actividad) {
    case ACT_GOLPE_PARED:
        UpdateGolpePared();
        return true;
    case ACT_ATENDER_LLAMADA:
        UpdateAtenderLlamada();
        return true;
    case ACT_IR_A_CHARLAR:
        UpdateIrACharlar();
        return true;
    case ACT_ECHAR_CHARLA:
        UpdateEcharCharla();
        return true;
    case ACT_VIGIA_ARTILLERIA:
        UpdateVigiaArtilleria();
        return true;
    case ACT_VIGILAR_ESTIMULO:
        UpdateVigilarEstimulo();
        return true;
    case ACT_FUMAR:
        UpdateFumar();
        return true;
    case ACT_EN_CANON:
        // Seated at the cannon he only reacts; the gun fires when his lookout calls it.
        if (m_s.ReactPercepcion(0)) return true;
        // EnMundo gives null for an empty reference as well as for a cannon that is out of the
        // world or among its losses, so both cases make him leave.
        if (!EnMundo(m_vehiculoInicial.Get())) {
            Traza("su canon ha desaparecido");
            m_s.RestoreActividad();
        }
        return true;
    case ACT_IR_AL_CANON:
        UpdateIrAlCanon();
        return true;
    case ACT_ARMA_ESTATICA:
        UpdateArmaEstatica();
        return true;
    case ACT_VISITAR_PUNTOS:
        UpdateVisitarPuntos();
        return true;
    case ACT_DORMIR:
        UpdateDormir();
        return true;
    case ACT_VISTA_AZUL:
        UpdateVistaAzul();
        return true;
    case ACT_BEBER:
        UpdateBeberBotella();
        return true;
    default:
        return false;
    }
}

void CActividadesSoldado::ExitOcio() {
    CBicho* yo = m_s.m_pBicho;
    // The clean-up depends on the activity and substate being left, so this must run before either
    // is replaced.
    switch (m_s.m_actividad) {
    case ACT_GOLPE_PARED:
        if (m_s.m_subestado == 60 || m_s.m_subestado == 62) m_s.ClearIndicador();
        break;
    case ACT_ATENDER_LLAMADA:
        if (m_s.m_subestado == 71) yo->SetMotorAutomatico(true);
        break;
    case ACT_IR_A_CHARLAR:
        DejaIrACharlar(0);
        break;
    case ACT_ECHAR_CHARLA:
        DejaEcharCharla(0);
        break;
    case ACT_VIGIA_ARTILLERIA:
        m_s.m_vista.SetConoNormal();
        // The watched record does not survive this exit. Whoever wants to resume the activity must
        // store it again afterwards, as the AplazaOcio overload with a callback does.
        m_ocio.vigilado.Clear();
        break;
    case ACT_FUMAR:
        ExitFumar();
        break;
    case ACT_EN_CANON:
        if (m_s.EnAccion()) SetModoAsiento();
        break;
    case ACT_ARMA_ESTATICA:
        ExitArmaEstatica();
        break;
    case ACT_VISITAR_PUNTOS:
        m_ocio.bPuntosPropios = 0;
        // Only substate 102 has a walk to stop, while both 102 and 103 leave the view to be reset.
        if (m_s.m_subestado == 102 && m_s.m_pGestor) m_s.m_pGestor->Stop();
        if (m_s.m_subestado == 102 || m_s.m_subestado == 103) m_s.m_vista.ResetVista();
        break;
    case ACT_DORMIR:
        EntraDormir(0, true);
        m_s.ClearIndicador();
        break;
    case ACT_VISTA_AZUL:
        if (m_s.m_subestado == 109) {
            m_s.m_vista.ResetVista();
            if (m_s.m_pSentidos) m_s.m_pSentidos->StopVistaAzul();
        }
        break;
    case ACT_BEBER:
        EntraBotella(0, true);
        break;
    default:
        return;
    }
    // Reached only from the cases above; the default returns earlier and leaves this bit as it
    // was.
    yo->m_actividadVisible &= ~0x400u;
}

// Restarts an activity from what m_ocio still holds. The results of the starts are dropped, so
// true means that the code is known here, not that the activity got under way.
bool CActividadesSoldado::ReanudaOcio(int32_t actividad) {
    switch (actividad) {
    case ACT_GOLPE_PARED:
        StartGolpePared(m_ocio.posGolpe, m_ocio.sectorGolpe);
        return true;
    case ACT_ATENDER_LLAMADA:
        StartAtenderLlamada(m_ocio.llamador.Get(), m_ocio.estimuloLlamada);
        return true;
    case ACT_IR_A_CHARLAR:
        StartIrACharlar(m_ocio.pareja);
        return true;
    case ACT_ECHAR_CHARLA:
        StartEcharCharla(m_ocio.pareja);
        return true;
    case ACT_VIGIA_ARTILLERIA:
    case ACT_VIGILAR_ESTIMULO:
    case ACT_VISTA_AZUL: {
        // The starts take the record by reference and may go through clean-ups that clear
        // m_ocio.vigilado, so they are given a copy.
        const CRegistroEstimulo copia = m_ocio.vigilado;
        if (actividad == ACT_VIGIA_ARTILLERIA) StartVigiaArtilleria(copia);
        if (actividad == ACT_VIGILAR_ESTIMULO) StartVigilarEstimulo(copia);
        if (actividad == ACT_VISTA_AZUL) StartVistaAzul(copia);
        return true;
    }
    case ACT_FUMAR:
        StartFumar(m_ocio.pitillo.Get(), m_ocio.tiempoPendiente, m_ocio.bSigueScript != 0);
        return true;
    case ACT_EN_CANON:
        StartEnCanon();
        return true;
    case ACT_IR_AL_CANON:
        StartIrAlCanon();
        return true;
    case ACT_ARMA_ESTATICA:
        // A null sector marks the absence of a target, so the position is passed as null too
        // instead of an old point.
        StartArmaEstatica(m_ocio.sectorObjetivo ? m_ocio.posObjetivo : nullptr, m_ocio.sectorObjetivo);
        return true;
    case ACT_VISITAR_PUNTOS:
        StartVisitarPunto();
        return true;
    case ACT_DORMIR:
        StartDormir();
        return true;
    case ACT_BEBER:
        StartBeberBotella(m_ocio.botella);
        return true;
    default:
        return false;
    }
}

void CActividadesSoldado::RecibeMensajeOcio(int32_t codigo, void* datos) {
    CBicho* yo = m_s.m_pBicho;
    if (!yo) return;
    // The data is read as a creature for every code, so senders must pass a CBicho or null.
    CBicho* otro = static_cast<CBicho*>(datos);
    switch (codigo) {
    case MSG_DISPARA_A: {
        // The lookout's call goes on to the gun he sits at.
        const COcupacionAsiento* o = yo->GetOcupacionAsiento();
        CBicho* arma = o && o->IsDentro() ? o->GetVehiculo() : nullptr;
        // The order goes no further if he is not seated inside, not in action, or defending his
        // post.
        if (!arma || !m_s.EnAccion() || (m_s.m_modo == 2 && m_s.m_actividad == ACT_DEFENDER_PUESTO)) return;
        plat::Traza("Soldado %s: pasa la orden de fuego a %s", yo->GetNombre(), arma->GetNombre());
        arma->RecibeMensaje(MSG_DISPARA_A, datos);
        return;
    }
    case MSG_CHARLA_PROPONE:
        // Ignores a proposal without a sender and one coming from himself.
        if (otro && otro != yo) StartEscucharCharla(otro);
        return;
    case MSG_CHARLA_EMPIEZA:
    case MSG_CHARLA_FIN:
    case MSG_CHARLA_VIENE: {
        const bool charlando = m_s.m_modo == 2 && m_s.m_actividad == ACT_ECHAR_CHARLA;
        // The chat messages count only during a chat and only from his present partner; a late
        // message from someone else changes nothing. MSG_CHARLA_VIENE passes this test but has no
        // effect of its own.
        if (!charlando || !otro || otro != m_ocio.pareja.bicho.Get()) return;
        if (codigo == MSG_CHARLA_FIN) {
            // The other ended it: nothing to tell him back.
            m_ocio.bAvisado = 1;
            Traza("su companero acaba la charla");
            m_s.RestoreActividad();
        } else if (codigo == MSG_CHARLA_EMPIEZA && m_ocio.bOyente && m_s.m_subestado == 75) {
            EmpiezaCharla();
        }
        return;
    }
    default:
        return;
    }
}

void CActividadesSoldado::OfreceBebida() {
    CBicho* yo = m_s.m_pBicho;
    // Only a soldier with a bottle to drink counts: the others draw nothing from his generator.
    if (!yo || !(m_s.m_flags & FL_TIENE_BOTELLA) || GetRutinasSoldado().IsEscuadraEnMarcha(yo)) return;
    // In other modes the count stands still instead of running down, so the offer waits until he
    // is back in one of these two.
    if (m_s.m_modo != 9 && m_s.m_modo != 5) return;
    // The call that finds 0 makes the offer: from 1300, that many calls only count and the next
    // one goes on.
    if (m_ocio.cuentaBeber > 0) {
        m_ocio.cuentaBeber--;
        return;
    }
    // Drawn before the bottle is looked up, so each offer takes exactly one number from the
    // generator, whether or not he still has a bottle.
    m_ocio.cuentaBeber = TICKS_OFERTA_BEBER + int32_t(m_s.m_aleatorio.Next() % RANGO_OFERTA_BEBER);
    // The drugged bottle goes first: an ordinary one is offered only when he carries none of the
    // other kind.
    CBicho* botella = yo->GetItemDeTipo(TPB_BOTELLA_NARCOTIZADA);
    if (!botella) botella = yo->GetItemDeTipo(TPB_BOTELLA);
    // Cleared whether or not a bottle is found, so no further offer comes until the flag is set
    // again.
    m_s.m_flags &= ~FL_TIENE_BOTELLA;
    if (!botella) {
        plat::Traza("Soldado %s: ya no tiene la botella que iba a beber", yo->GetNombre());
        return;
    }
    plat::Traza("Soldado %s: le apetece beber de %s", yo->GetNombre(), botella->GetNombre());
    // He sends the call to himself, so the offer goes through his message handling and does not
    // start the activity directly.
    yo->RecibeMensaje(MensajeSentidos::LLAMADA, botella);
}

int32_t CActividadesSoldado::SerializeOcio(int32_t bEscribe, CFlujoGrabacion* flujo) {
    return m_ocio.Serialize(bEscribe, flujo);
}

// One routine both writes (w non-zero) and reads, so the order of the fields is the save format:
// adding or moving one changes it in both directions. It returns 0 on success and 1 on failure.
int32_t CDatosOcio::Serialize(int32_t w, CFlujoGrabacion* f) {
    int32_t n = int32_t(puntos.size());
    // The chain stops at the first call that returns non-zero, so nothing after a failed field is
    // read or written.
    if (SerializeI32(w, &cuenta, f) || SerializeI32(w, &cuenta2, f) ||
        SerializeRefBichoReferencia(w, &llamador, f) || estimuloLlamada.Serialize(w, f) ||
        pareja.Serialize(w, f) || SerializeU8(w, &bAvisado, f) || SerializeU8(w, &bAcercando, f) ||
        SerializeU8(w, &bOyente, f) || SerializeRefBichoReferencia(w, &pitillo, f) || SerializeI32(w, &fase, f) ||
        SerializeU8(w, &bPitilloPropio, f) || SerializeI32(w, &tiempoFumando, f) ||
        SerializeU8(w, &bSigueScript, f) || botella.Serialize(w, f) || SerializeI32(w, &cuentaBeber, f) ||
        SerializeI32(w, &animPrismaticos, f) || SerializeI32(w, &tiempoMirar, f) ||
        SerializeU8(w, &bSinLimite, f) || SerializeI32(w, &tiempoPendiente, f) || vigilado.Serialize(w, f) ||
        SerializeDato12(w, posObjetivo, &sectorObjetivo, f) || objetivo.Serialize(w, f) ||
        ultimoObjetivo.Serialize(w, f) || SerializeU8(w, &bApuntado, f) ||
        SerializeDato12(w, posDespertar, &sectorDespertar, f) || SerializeU8(w, &bPuntosPropios, f) ||
        SerializeDato12(w, posGolpe, &sectorGolpe, f) || SerializeU8(w, &bMirado, f) ||
        SerializeU8(w, &bLevantandose, f) || SerializeI32(w, &n, f)) {
        if (!w) plat::Traza("Soldado: las actividades guardadas se cortan");
        return 1;
    }
    if (!w) {
        // The count is checked before it sizes the list, so a damaged value such as -1 or
        // MAX_PUNTOS + 1 is refused without reserving memory.
        if (!EnRango(n, 0, MAX_PUNTOS)) return 1;
        // The list gets its final size here so that the loop below can serve both directions.
        puntos.assign(size_t(n), CLugarPercibido());
    }
    for (CLugarPercibido& p : puntos)
        if (SerializeDato12(w, p.pos, &p.sector, f)) return 1;
    // The range checks apply only to reading; values being written are not tested.
    if (w) return 0;
    // Counters, phases and flags out of their ranges mean a damaged game.
    const bool bien = EnRango(cuenta, -1, MAX_CUENTA) && EnRango(cuenta2, -1, MAX_CUENTA) &&
                      EnRango(fase, 0, 3) && EnRango(tiempoFumando, 0, MAX_CUENTA) &&
                      EnRango(cuentaBeber, 0, MAX_CUENTA) && EnRango(animPrismaticos, -7, NUM_ANIMACIONES - 1) &&
                      EnRango(tiempoMirar, -2, MAX_CUENTA) && EnRango(tiempoPendiente, -1, MAX_CUENTA) &&
                      bAvisado <= 1 && bAcercando <= 1 && bOyente <= 1 && bPitilloPropio <= 1 &&
                      bSigueScript <= 1 && bSinLimite <= 1 && bApuntado <= 1 && bPuntosPropios <= 1 &&
                      bMirado <= 1 && bLevantandose <= 1;
    // By now the fields already hold the values read, so a caller that gets 1 must not go on using
    // this record.
    if (!bien) plat::Traza("Soldado: una actividad guardada trae valores fuera de rango");
    return bien ? 0 : 1;
}

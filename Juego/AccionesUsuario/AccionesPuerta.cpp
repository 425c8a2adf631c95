// The door and lock actions' order handling, phase machines and saved forms.
#include "Juego/AccionesUsuario/AccionesPuerta.h"

#include "Juego/AccionesUsuario/AccionesAgua.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Comportamientos/Objetos/ComporCajas.h"
#include "Juego/Comportamientos/Soldado/Actividades/Codigos.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Manejables/AproximacionVista.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Mundo/FachadaSonido.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/Puertas/ComporPuerta.h"
#include "Juego/Objetos/Puertas/ComporPuertaSector.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

namespace {

// The handling point's kind the walk to a lock ends at: the door's own standing point.
constexpr int32_t PUNTO_MANEJO_CERRADURA = 2;
// Half of a full turn when the whole circle fills 32 bits. Unsigned addition wraps by itself: a
// door at 0x40000000 is faced at 0xC0000000, and one at 0xC0000000 at 0x40000000.
constexpr uint32_t MEDIA_VUELTA = 0x80000000u;
// The message for a box; both kinds of door are sent MSG_PUERTA_FORZAR instead.
constexpr int32_t MSG_FORZAR_CAJA = 130;
// What the unit's record shows of these actions.
constexpr uint32_t OBJETOS_LLAVE = 0x400;
// Set in two words of the unit's record, flagsUso and flagsDesplazamiento, while the unit carries
// a lockpick.
constexpr uint32_t USO_GANZUA = 0x8000000;
// The kick's ability bit lies in the third status word, where the hand's door test reads it; in the
// second word the same bit tells the interface that the unit peeks out, and a release click stopped
// nothing.
constexpr uint32_t UNIDAD_DERRIBA = 0x20000;
constexpr int32_t CODIGO_FORZANDO = 7;

// An interior door's record, or null for anything else.
const CDatosPuertaSector* DatosPuertaSector(const CBicho* b) {
    // The type is tested before the cast, and the cast also covers an entity without the expected
    // behaviour. The record returned lives inside that behaviour, so the pointer is fetched anew
    // for each use and not kept.
    if (!b || b->GetTipoObjeto() != TPB_PUERTASECTOR) return nullptr;
    const auto* c = dynamic_cast<const ComporPuertaSector*>(b->GetComportamiento());
    return c ? &c->GetDatos() : nullptr;
}

// Null for interior doors and boxes too. That is how the key and the kick refuse them without a
// test of their own.
const CDatosPuerta* DatosPuerta(const CBicho* b) {
    if (!b || b->GetTipoObjeto() != TPB_PUERTA) return nullptr;
    const auto* p = dynamic_cast<const ComporPuerta*>(b->GetComportamiento());
    return p ? &p->GetDatos() : nullptr;
}

// The cast also gives null for a box without this behaviour, so callers need a single test.
ComporCaja* Caja(const CBicho* b) {
    return b && b->GetTipoObjeto() == TPB_CAJA ? dynamic_cast<ComporCaja*>(b->GetComportamiento()) : nullptr;
}

// Ends the door actions' phases on the manager's outcome: true while it still runs.
bool EnMarcha(int32_t mov) {
    return mov == GESTOR_EN_MARCHA;
}

// Lets the traces name a unit or target that may have gone by the time they are written.
const char* Nombre(const CBicho* b) {
    return b ? b->GetNombre() : "-";
}

} // namespace

// --- the key -------------------------------------------------------------------------------------

void AUAbrirPuertaConLlave::Limpia() {
    // Only forgets the state. The key in use, the motor and the movement are put back by End
    // before it calls this.
    m_fase = FASE_QUIETO;
    m_bHecho = 0;
    m_puerta.Set(nullptr);
}

int32_t AUAbrirPuertaConLlave::Load(CNodoEtiqueta* nodo) {
    Limpia();
    return CAccionUsuario::Load(nodo);
}

// Asked at the order and again in each later step, because the key can leave the inventory or the
// door change during the walk and the turn. It is false for a null door, and so serves as the null
// test for the code that follows it.
bool AUAbrirPuertaConLlave::PuedeAbrir(const CBicho* puerta) const {
    const CDatosPuerta* d = DatosPuerta(puerta);
    return d && m_pBicho && m_pBicho->TieneItemDeTipo(TPB_LLAVE) && d->candado;
}

// Compares what is in use with the unit's key, so that another object taken in hand meanwhile is
// not cleared.
void AUAbrirPuertaConLlave::SueltaLlave() {
    if (m_pBicho && m_pBicho->GetObjetoEnUso(nullptr) == m_pBicho->GetItemDeTipo(TPB_LLAVE))
        m_pBicho->ClearObjetoEnUso();
}

// Unlocks the door and puts the unit through it, on the door's far side.
void AUAbrirPuertaConLlave::Abre() {
    CBicho* puerta = m_puerta.Get();
    const CDatosPuerta* d = DatosPuerta(puerta);
    // Set before anything else. End opens the door itself when it finds the opening phase not
    // done, so a later setting could open it and move the unit twice.
    m_bHecho = 1;
    if (!d || !m_pBicho) return;
    // The door is unlocked before the crossing is tried, so it stays unlocked even if the unit
    // cannot be taken through.
    puerta->RecibeMensaje(MSG_PUERTA_DESBLOQUEAR, nullptr);
    plat::Traza("AUAbrirPuertaConLlave: %s abre %s con la llave", m_pBicho->GetNombre(), puerta->GetNombre());
    CMotor* m = m_pBicho->GetMotor();
    // A door without an exit sector is only unlocked; the unit stays where it is.
    if (m && d->sectorSalida) {
        // The door says how it is entered: a door into the water is crossed diving or swimming, and
        // only where the water is there to take the unit.
        const int32_t modo = d->modoAlEntrar;
        const bool agua = d->sectorSalida->medio == MEDIO_AGUA || d->sectorSalida->medio == MEDIO_SUBMARINO;
        // A door with any other entry mode keeps the unit's present movement mode for the far
        // side.
        int32_t situacion = m_pBicho->m_modoMovimiento;
        // Diving accepts both kinds of water, swimming only MEDIO_AGUA. A swimming door that leads
        // into MEDIO_SUBMARINO gives -1, as does either mode over a dry sector, and -1 stops the
        // crossing before the motor is asked.
        if (modo == MODO_PUERTA_BUCEAR) situacion = agua ? SITUACION_BUCEANDO : -1;
        if (modo == MODO_PUERTA_NADAR)
            situacion = d->sectorSalida->medio == MEDIO_AGUA ? SITUACION_NADANDO : -1;
        if (situacion < 0 ||
            !m->Teletransporta(d->sectorSalida, d->puntoSalida, d->anguloSalida, 1, situacion))
            plat::Traza("AUAbrirPuertaConLlave: %s no cruza %s (entrada %d)", m_pBicho->GetNombre(),
                        puerta->GetNombre(), modo);
        else
            plat::Traza("AUAbrirPuertaConLlave: %s cruza %s (entrada %d, situacion %d)",
                        m_pBicho->GetNombre(), puerta->GetNombre(), modo, situacion);
    }
    // Done whether or not the unit crossed, after the crossing, so that it works from the unit's
    // final place.
    PlanAcercamientoObjeto(m_pBicho, puerta, false);
    SueltaLlave();
}

// A null order, a stop and a refused door all count as taken; only a verb of another action gives
// false.
bool AUAbrirPuertaConLlave::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden) return true;
    if (orden->Verbo == V_DEJA_DE_IR) {
        // The phase is handed over by its address together with the going and braking phases. Once
        // it is braking, Tick ends the action as soon as the manager is no longer running.
        DejaDeIr(&m_fase, FASE_YENDO, FASE_FRENANDO);
        return true;
    }
    if (orden->Verbo != V_ABRE_CON_LLAVE) return false;
    CBicho* puerta = orden->GetRef<CBicho>(0);
    // A refusal ends nothing: no voice is played, and an opening already under way with another
    // door goes on.
    if (!m_pCompor || !m_pBicho || !PuedeAbrir(puerta)) {
        plat::Traza("AUAbrirPuertaConLlave: %s no puede abrir %s", Nombre(m_pBicho), Nombre(puerta));
        return true;
    }
    // A second order during the opening finishes the first door at once. Abre may put the unit on
    // the far side of it, so the new walk below starts from there. It also lets go of the key,
    // which is taken in use again further down.
    if (m_fase == FASE_ABRIENDO && !m_bHecho && m_puerta.Get()) {
        m_pCompor->StopAnimacion();
        if (PuedeAbrir(m_puerta.Get())) Abre();
        // Needed for the failed walk below: End would otherwise still find the opening phase, with
        // the new door already stored, and could open that one from a distance.
        m_fase = FASE_QUIETO;
    }
    m_puerta.Set(puerta);
    if (CBicho* llave = m_pBicho->GetItemDeTipo(TPB_LLAVE)) m_pBicho->SetObjetoEnUso(llave, 1);
    if (m_pCompor->GoToBicho(puerta, orden->Correr == 1 ? 1 : 0, m_pCompor->GetPosturaAproximacion(),
                             PUNTO_MANEJO_CERRADURA) != 0) {
        Fail(m_pBicho, VOZ_NEGACION);
        End(FIN_PROPIO);
        return true;
    }
    Finish(m_pBicho, VOZ_EMPEZAR);
    m_bHecho = 0;
    // The phase and the busy mark are set only after the walk has been accepted; a refused walk
    // has already gone through End.
    m_fase = FASE_YENDO;
    m_pCompor->SetOcupado(1);
    plat::Traza("AUAbrirPuertaConLlave: %s va a %s", m_pBicho->GetNombre(), puerta->GetNombre());
    return true;
}

// Walk, turn and opening follow each other, one step per tick at most. The door is looked up and
// tested again at each step, and a step that fails leads to End.
void AUAbrirPuertaConLlave::Tick() {
    PreTick();
    if (m_fase == FASE_QUIETO || !m_pCompor || !m_pBicho) return;
    CBicho* puerta = m_puerta.Get();
    const int32_t mov = m_pCompor->GetEstadoMovimiento();
    switch (m_fase) {
    case FASE_YENDO:
        if (EnMarcha(mov)) return;
        // PuedeAbrir is false for a null door, which is why the door's angle can be read right
        // after it.
        if (mov == GESTOR_CUMPLIDO && PuedeAbrir(puerta)) {
            // The unit faces against the door's own angle: for a door at 0 it turns to 0x80000000.
            m_pCompor->TurnToAngulo(puerta->GetAngulo() + MEDIA_VUELTA);
            m_fase = FASE_GIRANDO;
            return;
        }
        plat::Traza("AUAbrirPuertaConLlave: %s no llega a abrir %s", m_pBicho->GetNombre(), Nombre(puerta));
        End(FIN_PROPIO);
        return;
    case FASE_FRENANDO:
        // Braking ends the action on success and on failure alike; what matters is only that the
        // movement is over.
        if (!EnMarcha(mov)) End(FIN_PROPIO);
        return;
    case FASE_GIRANDO:
        if (EnMarcha(mov)) return;
        if (mov == GESTOR_CUMPLIDO && PuedeAbrir(puerta)) {
            // Switched off for the opening; End switches it on again.
            m_pBicho->SetMotorAutomatico(false);
            m_fase = FASE_ABRIENDO;
            return;
        }
        End(FIN_PROPIO);
        return;
    case FASE_ABRIENDO: {
        const int32_t a = m_pCompor->GetEstadoAnimacion();
        // State 1 is an animation still running. The wait lasts only while the door can still be
        // opened; if the key or the lock changes meanwhile, the action ends without opening.
        if (a == 1 && PuedeAbrir(puerta)) return;
        if (a != 1 && PuedeAbrir(puerta)) Abre();
        End(FIN_PROPIO);
        return;
    }
    default:
        End(FIN_PROPIO);
        return;
    }
}

// Cut short during the opening, the door is still opened, provided the unit can open it. This has
// to come before Limpia, which forgets the door, and Abre's done mark keeps a normal end from
// opening it a second time. A death skips only the stopping of the animation.
void AUAbrirPuertaConLlave::End(int32_t modo) {
    if (m_pCompor && modo != FIN_MUERTE) m_pCompor->StopAnimacion();
    if (!m_bHecho && m_fase == FASE_ABRIENDO && PuedeAbrir(m_puerta.Get())) Abre();
    SueltaLlave();
    if (m_pBicho) m_pBicho->SetMotorAutomatico(true);
    if (m_pCompor) {
        m_pCompor->StopMovimiento();
        m_pCompor->SetOcupado(0);
    }
    Limpia();
}

void AUAbrirPuertaConLlave::TakeResultado(InfoManejable* info) {
    CAccionUsuario::TakeResultado(info);
    // Shown whenever the unit carries a key, whatever the phase, since it tells what the unit can
    // do and not what it is doing.
    if (info && m_pBicho && m_pBicho->TieneItemDeTipo(TPB_LLAVE)) info->bloque.flagsObjetos |= OBJETOS_LLAVE;
}

int32_t AUAbrirPuertaConLlave::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) Limpia();
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    // Phase, done mark and door, in this order for both directions. The phase is checked before
    // the door is read, so a bad one stops the reading there. A door that does not resolve is let
    // through, because Tick's own tests end the action for it.
    if (SerializeI32(bEscribe, &m_fase, flujo) != 0 || SerializeU8(bEscribe, &m_bHecho, flujo) != 0 ||
        (!bEscribe && (m_fase < FASE_QUIETO || m_fase > FASE_ABRIENDO)) ||
        SerializeRefBichoReferencia(bEscribe, &m_puerta, flujo) != 0) {
        if (!bEscribe) plat::Traza("AUAbrirPuertaConLlave: registro no valido en la partida");
        Limpia();
        return 1;
    }
    return 0;
}

// --- the lockpick --------------------------------------------------------------------------------

void AUForzarCerradura::Limpia() {
    // Leaves the object in use and the motor untouched; End restores them before calling this.
    m_fase = FASE_QUIETO;
    m_bHecho = 0;
    m_bConGanzua = 0;
    m_objetivo.Set(nullptr);
}

int32_t AUForzarCerradura::Load(CNodoEtiqueta* nodo) {
    Limpia();
    return CAccionUsuario::Load(nodo);
}

// Tells which locks give: a tool is required first, then the kind of target decides. A null target
// is refused, so Tick uses this as its null test as well.
bool AUForzarCerradura::PuedeForzar(const CBicho* objetivo) const {
    if (!objetivo || !m_pBicho) return false;
    // Either tool is enough: a unit with a key and no lockpick can force a lock too.
    if (!m_pBicho->TieneItemDeTipo(TPB_GANZUA) && !m_pBicho->TieneItemDeTipo(TPB_LLAVE)) return false;
    // The first kind that matches gives the answer. A door needs both of its marks, a box only has
    // to be shut, and any other entity falls through to false.
    if (const CDatosPuerta* d = DatosPuerta(objetivo)) return d->cerraduraForzable && d->forzableDesc;
    if (const ComporCaja* c = Caja(objetivo)) return c->m_datos.cerrada != 0;
    // An interior door is picked while it is locked or shut to all.
    if (const CDatosPuertaSector* d = DatosPuertaSector(objetivo)) return d->bloqueada || d->atrancada;
    return false;
}

// The lock gives: the door or box is forced open.
void AUForzarCerradura::Fuerza() {
    CBicho* o = m_objetivo.Get();
    // Marked as done even if the target has gone or can no longer be forced, so that End does not
    // try again.
    m_bHecho = 1;
    if (o && PuedeForzar(o)) {
        // Boxes and doors listen to different messages; the interior door shares the one of the
        // ordinary door.
        o->RecibeMensaje(o->GetTipoObjeto() == TPB_CAJA ? MSG_FORZAR_CAJA : MSG_PUERTA_FORZAR, nullptr);
        plat::Traza("AUForzarCerradura: %s fuerza %s", Nombre(m_pBicho), o->GetNombre());
    }
    // Let go only when the lockpick itself is the object in use, so that something else in hand
    // stays there.
    if (m_pBicho && m_pBicho->GetObjetoEnUso(nullptr) == m_pBicho->GetItemDeTipo(TPB_GANZUA))
        m_pBicho->ClearObjetoEnUso();
}

bool AUForzarCerradura::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden) return true;
    if (orden->Verbo == V_DEJA_DE_IR) {
        DejaDeIr(&m_fase, FASE_YENDO, FASE_FRENANDO);
        return true;
    }
    if (orden->Verbo != V_FUERZA_CERRADURA && orden->Verbo != V_FUERZA_CAJA) return false;
    CBicho* objetivo = orden->GetRef<CBicho>(0);
    // The refusal comes before any change of state, so picking already begun on another lock is
    // not disturbed.
    if (!m_pCompor || !m_pBicho || !PuedeForzar(objetivo)) {
        plat::Traza("AUForzarCerradura: %s no puede forzar %s", Nombre(m_pBicho), Nombre(objetivo));
        return true;
    }
    // A second order during the picking forces the first lock at once.
    if (m_fase == FASE_FORZANDO && !m_bHecho && m_objetivo.Get()) {
        m_pCompor->StopAnimacion();
        Fuerza();
        m_fase = FASE_QUIETO;
    }
    m_objetivo.Set(objetivo);
    m_bConGanzua = 1;
    // A unit that works with a key alone has no lockpick to take, and its object in use stays as
    // it was.
    if (CBicho* g = m_pBicho->GetItemDeTipo(TPB_GANZUA)) m_pBicho->SetObjetoEnUso(g, 1);
    // Any result but 0 means no way to the target was found. End then gives back the lockpick
    // taken just above.
    if (VaAlObjetivo(objetivo, orden->Correr == 1 ? 1 : 0) != 0) {
        Fail(m_pBicho, VOZ_NEGACION);
        End(FIN_PROPIO);
        return true;
    }
    Finish(m_pBicho, VOZ_EMPEZAR);
    m_pCompor->SetOcupado(1);
    m_bHecho = 0;
    m_fase = FASE_YENDO;
    plat::Traza("AUForzarCerradura: %s va a forzar %s", m_pBicho->GetNombre(), objetivo->GetNombre());
    return true;
}

// A door or a box by its handling point; an interior door by the nearer of its two access points that
// can be reached.
int32_t AUForzarCerradura::VaAlObjetivo(CBicho* objetivo, uint8_t correr) {
    // Returns 0 as soon as a walk is accepted, like GoToBicho itself, so the caller treats all
    // kinds of target alike.
    const int32_t postura = m_pCompor->GetPosturaAproximacion();
    const CDatosPuertaSector* d = DatosPuertaSector(objetivo);
    if (!d) return m_pCompor->GoToBicho(objetivo, correr, postura, PUNTO_MANEJO_CERRADURA);
    CLugar primero, segundo;
    d->GetAccesos(m_pBicho, &primero, &segundo);
    // The points are tried in the order GetAccesos fills them, and one without a sector is
    // skipped. If the first has no sector and the second is accepted the result is 0; if neither
    // works it is 1, which the order handling answers with the refusal voice.
    for (const CLugar* l : {&primero, &segundo})
        if (l->sector && m_pCompor->GoToPunto(l->pos, l->sector, correr, postura) == 0) return 0;
    return 1;
}

// Goes from walk to turn to picking, testing the lock again at each change. The movement manager
// decides the first two steps, the animation the last.
void AUForzarCerradura::Tick() {
    PreTick();
    if (m_fase == FASE_QUIETO || !m_pCompor || !m_pBicho) return;
    CBicho* o = m_objetivo.Get();
    const int32_t mov = m_pCompor->GetEstadoMovimiento();
    switch (m_fase) {
    case FASE_YENDO:
        if (EnMarcha(mov)) return;
        if (mov != GESTOR_CUMPLIDO || !PuedeForzar(o)) {
            plat::Traza("AUForzarCerradura: %s deja %s", m_pBicho->GetNombre(), Nombre(o));
            End(FIN_PROPIO);
            return;
        }
        // An ordinary door is faced against its own angle, as with the key. A box or an interior
        // door is simply looked at, because the unit may stand on either of its sides.
        if (o->GetTipoObjeto() == TPB_PUERTA)
            m_pCompor->TurnToAngulo(o->GetAngulo() + MEDIA_VUELTA);
        else
            m_pCompor->TurnToPunto(o->GetPosicion());
        m_fase = FASE_GIRANDO;
        return;
    case FASE_FRENANDO:
        if (!EnMarcha(mov)) End(FIN_PROPIO);
        return;
    case FASE_GIRANDO:
        if (EnMarcha(mov)) return;
        if (mov != GESTOR_CUMPLIDO || !PuedeForzar(o)) {
            End(FIN_PROPIO);
            return;
        }
        // The animation is started before the phase changes, so the next tick already reads its
        // state. The motor switched off here is switched on again by End.
        m_pCompor->PlayAnimacion(IndexOfAnimacion("FORZAR"));
        m_pBicho->SetMotorAutomatico(false);
        m_fase = FASE_FORZANDO;
        return;
    case FASE_FORZANDO: {
        const int32_t a = m_pCompor->GetEstadoAnimacion();
        if (a == 1) {
            // End finds the picking not done and may call Fuerza, but Fuerza tests the lock once
            // more and then sends nothing.
            if (!PuedeForzar(o)) End(FIN_PROPIO);
            return;
        }
        // Only state 2 forces every kind of lock here. With any other final state End decides: a
        // door or a box still gives, an interior door stays shut.
        if (a == 2) Fuerza();
        End(FIN_PROPIO);
        return;
    }
    default:
        End(FIN_PROPIO);
        return;
    }
}

// Serves both the normal end and an interruption. The done mark tells them apart, and Limpia comes
// last because the steps before it need the phase and the target.
void AUForzarCerradura::End(int32_t modo) {
    if (m_pCompor && modo != FIN_MUERTE) m_pCompor->StopAnimacion();
    // Cut short, a door's or a box's lock still gives; an interior door's does not.
    if (!m_bHecho && m_fase == FASE_FORZANDO && m_objetivo.Get() && !DatosPuertaSector(m_objetivo.Get())) Fuerza();
    // Fuerza does this too, but an end during the walk or the turn never reaches it, and the
    // lockpick has been in use since the order.
    if (m_pBicho && m_pBicho->GetObjetoEnUso(nullptr) == m_pBicho->GetItemDeTipo(TPB_GANZUA))
        m_pBicho->ClearObjetoEnUso();
    if (m_pBicho) m_pBicho->SetMotorAutomatico(true);
    if (m_pCompor) {
        m_pCompor->StopMovimiento();
        m_pCompor->SetOcupado(0);
    }
    Limpia();
}

void AUForzarCerradura::TakeResultado(InfoManejable* info) {
    if (!info) return;
    CAccionUsuario::TakeResultado(info);
    if (m_pBicho && m_pBicho->TieneItemDeTipo(TPB_GANZUA)) {
        info->bloque.flagsUso |= USO_GANZUA;
        info->bloque.flagsDesplazamiento |= USO_GANZUA;
    }
    if (m_pBicho && m_pBicho->TieneItemDeTipo(TPB_LLAVE)) info->bloque.flagsObjetos |= OBJETOS_LLAVE;
    // Reported only during the picking itself; the walk and the turn leave both codes as the base
    // class set them.
    if (m_fase == FASE_FORZANDO) info->bloque.codigoAccion = info->bloque.resultadoAccion = CODIGO_FORZANDO;
}

int32_t AUForzarCerradura::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) Limpia();
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    // The phase range is checked after the two marks and before the target is read, and the calls'
    // order is the record's layout. A failure leaves the action idle. A target that does not
    // resolve is not refused here, since the tests in Tick and End cope with null.
    if (SerializeI32(bEscribe, &m_fase, flujo) != 0 || SerializeU8(bEscribe, &m_bHecho, flujo) != 0 ||
        SerializeU8(bEscribe, &m_bConGanzua, flujo) != 0 ||
        (!bEscribe && (m_fase < FASE_QUIETO || m_fase > FASE_FORZANDO)) ||
        SerializeRefBichoReferencia(bEscribe, &m_objetivo, flujo) != 0) {
        if (!bEscribe) plat::Traza("AUForzarCerradura: registro no valido en la partida");
        Limpia();
        return 1;
    }
    return 0;
}

// --- the kick --------------------------------------------------------------------------------------

void AUDerribarPuerta::Limpia() {
    m_fase = FASE_QUIETO;
    m_puerta.Set(nullptr);
    // Both marks belong to a single charge: whether the door was put in use, and whether the
    // approach has been planned.
    m_bEnUso = m_bCargaPlanificada = 0;
}

int32_t AUDerribarPuerta::Load(CNodoEtiqueta* nodo) {
    Limpia();
    const int32_t r = CAccionUsuario::Load(nodo);
    // The sounds of the kick and of the breaking door are loaded only once the base class has
    // accepted its data. The same two codes are used in Tick for the noises.
    if (r == 0) {
        LoadSonido(Codigo4("DPIN"));
        LoadSonido(Codigo4("DPDE"));
    }
    return r;
}

// A locked door that stands; a barred one (a breach still shut until the script opens it) refuses
// the kick and the charge alike.
bool AUDerribarPuerta::IsDerribable(const CBicho* puerta) {
    // Either of the two lock marks is enough, but a door already broken is refused like a barred
    // one. For example, a door with only cerraduraForzable set can be kicked, and after it counts
    // as rota it cannot.
    const CDatosPuerta* d = DatosPuerta(puerta);
    return d && (d->candado || d->cerraduraForzable) && !d->bloqueada && !d->rota;
}

bool AUDerribarPuerta::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden) return true;
    // Ends the action at once in any phase, without the braking phase the key and the lockpick
    // pass through.
    if (orden->Verbo == V_DEJA_DE_IR) {
        End(FIN_PROPIO);
        return true;
    }
    if (orden->Verbo != V_DERRIBAR_PUERTA) return false;
    CBicho* puerta = orden->GetRef<CBicho>(0);
    if (!puerta || !m_pCompor || !m_pBicho) return true;
    if (!IsDerribable(puerta)) {
        const CDatosPuerta* d = DatosPuerta(puerta);
        plat::Traza("AUDerribarPuerta: %s no puede derribar %s%s", m_pBicho->GetNombre(), puerta->GetNombre(),
                    d && d->bloqueada ? " (bloqueada)" : "");
        // No speech and no result for the interface, but the order's end tells the refusal as one.
        m_resultado = RESULTADO_FALLIDO;
        return true;
    }
    // Clears the refusal of an earlier order, which would otherwise still be told as the outcome
    // of this one.
    m_resultado = RESULTADO_NINGUNO;
    m_puerta.Set(puerta);
    // Running chooses the way of breaking in: 1 makes a charge, any other value a walk followed by
    // a kick.
    const uint8_t correr = orden->Correr == 1 ? 1 : 0;
    if (m_pCompor->GoToBicho(puerta, correr, m_pCompor->GetPosturaAproximacion(), PUNTO_MANEJO_CERRADURA) != 0) {
        End(FIN_PROPIO);
        return true;
    }
    if (correr) {
        // Remembered so that End clears the object in use after a charge and leaves it alone after
        // a kick, which never set one.
        m_bEnUso = 1;
        m_pBicho->SetObjetoEnUso(puerta, 3);
        m_fase = FASE_CARGANDO;
    } else {
        m_bEnUso = 0;
        m_fase = FASE_YENDO;
    }
    m_pCompor->SetOcupado(1);
    plat::Traza("AUDerribarPuerta: %s va a %s %s", m_pBicho->GetNombre(), correr ? "cargar contra" : "patear",
                puerta->GetNombre());
    return true;
}

void AUDerribarPuerta::Tick() {
    PreTick();
    if (m_fase == FASE_QUIETO || !m_pCompor || !m_pBicho) return;
    CBicho* puerta = m_puerta.Get();
    const int32_t mov = m_pCompor->GetEstadoMovimiento();
    switch (m_fase) {
    case FASE_YENDO:
        if (EnMarcha(mov)) return;
        if (mov != GESTOR_CUMPLIDO || !IsDerribable(puerta)) {
            End(FIN_PROPIO);
            return;
        }
        // What is left of the walk is stopped before the kick's animation starts, and the phase
        // changes only afterwards, so the next tick reads the state of the kick.
        m_pCompor->StopAnimacion();
        m_pCompor->StopMovimiento();
        m_pCompor->PlayAnimacion(IndexOfAnimacion("DERRIBAR_PUERTA"));
        // The noise is made as the kick begins, at the unit's place and in its name, and not when
        // the animation ends.
        AddRuido(Codigo4("DPIN"), m_pBicho->GetPosicion(), m_pBicho->GetSector(), m_pBicho);
        plat::Traza("AUDerribarPuerta: %s patea %s", m_pBicho->GetNombre(), puerta->GetNombre());
        m_fase = FASE_PATEANDO;
        return;
    case FASE_PATEANDO:
        if (m_pCompor->GetEstadoAnimacion() == 1) return;
        if (IsDerribable(puerta))
            m_fase = FASE_HECHO;
        else
            End(FIN_PROPIO);
        return;
    case FASE_CARGANDO:
        // The charge tests for null by itself because the lines below read the door while the unit
        // is still running, before IsDerribable is asked.
        if (!puerta) {
            End(FIN_PROPIO);
            return;
        }
        if (EnMarcha(mov)) {
            // Planned once per charge and only when both are in the same scene; until they are, it
            // is tried again on each tick.
            if (!m_bCargaPlanificada && m_pBicho->GetEscenario() == puerta->GetEscenario()) {
                PlanAcercamientoObjeto(m_pBicho, puerta, false);
                m_bCargaPlanificada = 1;
            }
            return;
        }
        // The charge meets the door: the blow breaks it open with its noise (the walking engine does
        // not deliver it on contact).
        if (mov == GESTOR_CUMPLIDO && IsDerribable(puerta)) {
            AddRuido(Codigo4("DPDE"), m_pBicho->GetPosicion(), m_pBicho->GetSector(), m_pBicho);
            // The unit goes along with the message, so the door is told who struck it.
            puerta->RecibeMensaje(MSG_PUERTA_GOLPE_DERRIBO, m_pBicho);
            plat::Traza("AUDerribarPuerta: %s derriba %s", m_pBicho->GetNombre(), puerta->GetNombre());
        }
        End(FIN_PROPIO);
        return;
    default:
        End(FIN_PROPIO);
        return;
    }
}

// The object in use is given back before Limpia, which clears the mark that tells whether there is
// one.
void AUDerribarPuerta::End(int32_t modo) {
    if (m_pCompor && modo != FIN_MUERTE) m_pCompor->StopAnimacion();
    // A unit in movement mode 11 keeps its busy mark when the action ends; in any other mode it is
    // free again.
    if (m_pCompor && m_pBicho && m_pBicho->m_modoMovimiento != 11) m_pCompor->SetOcupado(0);
    if (m_bEnUso && m_pBicho) m_pBicho->ClearObjetoEnUso();
    if (m_pCompor) m_pCompor->StopMovimiento();
    Limpia();
}

void AUDerribarPuerta::TakeResultado(InfoManejable* info) {
    // Set whatever the phase and whether or not a door is near: it tells of an ability, not of a
    // kick under way.
    if (info) info->bloque.flagsUnidad |= UNIDAD_DERRIBA;
}

int32_t AUDerribarPuerta::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) Limpia();
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    // The phases are compared one by one and not as a range, so a phase added later has to be
    // added here too or its saved games will be refused. The door and the two marks follow in a
    // fixed order, the same for writing and reading.
    if (SerializeI32(bEscribe, &m_fase, flujo) != 0 ||
        (!bEscribe && m_fase != FASE_QUIETO && m_fase != FASE_YENDO && m_fase != FASE_PATEANDO &&
         m_fase != FASE_CARGANDO && m_fase != FASE_HECHO) ||
        SerializeRefBichoReferencia(bEscribe, &m_puerta, flujo) != 0 || SerializeU8(bEscribe, &m_bEnUso, flujo) != 0 ||
        SerializeU8(bEscribe, &m_bCargaPlanificada, flujo) != 0) {
        if (!bEscribe) plat::Traza("AUDerribarPuerta: registro no valido en la partida");
        Limpia();
        return 1;
    }
    return 0;
}

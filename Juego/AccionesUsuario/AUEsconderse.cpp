// Hiding: the orders, the approach and the saved form.
#include "Juego/AccionesUsuario/AUEsconderse.h"

#include "Juego/Comportamientos/Objetos/CComporEsconditeComun.h"
#include "Juego/Geometria/ContactoFormas.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>

namespace {

constexpr int32_t SITUACION_TUMBADO = 11;
// The handling-point kind a hiding place is walked to by.
constexpr int32_t MODO_PUNTO_ESCONDITE = 2;
// Crouching, as the posture change asks for it.
constexpr int32_t POSTURA_AGACHARSE = 4;
constexpr uint32_t DESPLAZAMIENTO_ESCONDERSE = 0x80000;
// The hidden bit of the first status word, which the command interface and the use tests read.
constexpr uint32_t ESTADO_ESCONDIDO = 0x40000;

// Callers read null as an object that can't be hidden in.
const CInfoEscondite* Info(CBicho* escondite) {
    const CComporEsconditeComun* c = CComporEsconditeComun::De(escondite);
    return c ? &c->GetInfo() : nullptr;
}

bool Canijo(const CBicho* b) {
    return (b->GetFlags(1) & CComporEsconditeComun::FLAG_CANIJO) != 0;
}

} // namespace

// The full reset, for loading and for reading a save. End resets only the phase, so the place and
// the entry spot outlive it.
void AUEsconderse::Limpia() {
    m_fase = FASE_QUIETO;
    m_escondite.Set(nullptr);
    m_bDentro = 0;
    std::fill(m_puntoEntrada, m_puntoEntrada + 3, 0.0f);
    m_sectorEntrada = nullptr;
    m_anguloEntrada = 0;
}

int32_t AUEsconderse::Load(CNodoEtiqueta* nodo) {
    Limpia();
    return CAccionUsuario::Load(nodo);
}

// Asked again on the way and at the door, since the place may go or change while the unit walks. A
// unit already inside is not admitted.
bool AUEsconderse::Admitido() const {
    CBicho* e = m_escondite.Get();
    const CInfoEscondite* i = Info(e);
    return i && !m_bDentro && (!i->soloCanijos || Canijo(m_pBicho));
}

void AUEsconderse::Esconde(CBicho* escondite, uint8_t correr) {
    const CInfoEscondite* i = Info(escondite);
    // The same rule as Admitido, but applied to the new place before it is stored, so a refused
    // order leaves the current m_escondite untouched.
    if (m_bDentro || !i || (i->soloCanijos && !Canijo(m_pBicho))) {
        plat::Traza("AUEsconderse: %s no puede esconderse en %s", m_pBicho->GetNombre(),
                    escondite ? escondite->GetNombre() : "nada");
        Fail(m_pBicho, VOZ_NEGACION);
        End(FIN_PROPIO);
        return;
    }
    // Stays set if the walk fails; m_bDentro, not this reference, tells whether the unit is
    // inside.
    m_escondite.Set(escondite);
    if (m_pCompor->GoToBicho(escondite, correr, m_pCompor->GetPosturaAproximacion(), MODO_PUNTO_ESCONDITE) != 0) {
        plat::Traza("AUEsconderse: %s no llega a %s", m_pBicho->GetNombre(), escondite->GetNombre());
        Fail(m_pBicho, VOZ_NEGACION);
        End(FIN_PROPIO);
        return;
    }
    m_pCompor->SetOcupado(1);
    m_fase = FASE_YENDO;
    Finish(m_pBicho, VOZ_EMPEZAR);
    plat::Traza("AUEsconderse: %s va a esconderse en %s", m_pBicho->GetNombre(), escondite->GetNombre());
}

// Notes where the unit stands, then asks the place to take him in. The place's own list decides
// whether he got in.
void AUEsconderse::Entra() {
    CBicho* e = m_escondite.Get();
    if (!e || !Admitido()) {
        End(FIN_PROPIO);
        return;
    }
    m_bDentro = 1;
    m_fase = FASE_DENTRO;
    // Taken before the place is told, so it holds the spot outside to which Sal can send him back.
    std::copy(m_pBicho->GetPosicion(), m_pBicho->GetPosicion() + 3, m_puntoEntrada);
    m_sectorEntrada = m_pBicho->GetSector();
    m_anguloEntrada = m_pBicho->GetAngulo();
    plat::Traza("AUEsconderse: %s entra en %s", m_pBicho->GetNombre(), e->GetNombre());
    e->RecibeMensaje(MSG_ENTRA_ESCONDITE, m_pBicho);
    // A place that turned him away (full meanwhile) leaves him outside.
    const CComporEsconditeComun* c = CComporEsconditeComun::De(e);
    if (!c || !c->GetLista().Contains(m_pBicho)) {
        // The phase is still FASE_DENTRO, so End frees the unit without stopping any movement.
        m_bDentro = 0;
        End(FIN_PROPIO);
    }
}

// Asks the place to put the unit out, either at the spot where he came in or toward a given angle.
// It goes by m_bDentro and does nothing for a unit outside.
void AUEsconderse::Sal(bool conAngulo, uint32_t angulo) {
    CBicho* e = m_escondite.Get();
    if (!m_bDentro || !e) return;
    PlayVoz(m_pBicho, VOZ_ORDEN_CUMPLIDA);
    MensajeSalEscondite m;
    m.unidad = m_pBicho;
    if (!conAngulo && m_sectorEntrada) {
        std::copy(m_puntoEntrada, m_puntoEntrada + 3, m.sitio.pos);
        m.sitio.sector = m_sectorEntrada;
        m.sitio.angulo = m_anguloEntrada;
        e->RecibeMensaje(MSG_SAL_ESCONDITE_SITIO, &m);
    } else {
        // Also used with angle 0 when no entry sector is known, as for a unit that began the game
        // hidden and never walked in.
        m.sitio.angulo = conAngulo ? angulo : 0u;
        e->RecibeMensaje(MSG_SAL_ESCONDITE_ANGULO, &m);
    }
    // Success is read from the list after the message, as in Entra.
    const CComporEsconditeComun* c = CComporEsconditeComun::De(e);
    if (c && c->GetLista().Contains(m_pBicho)) {
        // No room found round the place: he stays in.
        Fail(m_pBicho, VOZ_NEGACION);
        // Nothing has been changed, so a later order can try again.
        return;
    }
    plat::Traza("AUEsconderse: %s sale de %s", m_pBicho->GetNombre(), e->GetNombre());
    m_bDentro = 0;
    m_escondite.Set(nullptr);
    End(FIN_PROPIO);
}

// A null order counts as taken. Without a unit or its behaviour, or for a verb not listed here,
// the answer is false.
bool AUEsconderse::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden) return true;
    if (!m_pBicho || !m_pCompor) return false;
    switch (orden->Verbo) {
    case V_ESCONDETE:
        Esconde(orden->GetRef<CBicho>(0), orden->Correr == 1 ? 1 : 0);
        return true;
    case V_SAL_DEL_ESCONDITE:
    case V_SAL_DE_VEHICULO:
        Sal(false, 0);
        return true;
    case V_SAL_DEL_ESCONDITE_CON_ANGULO:
        Sal(true, uint32_t(orden->GetEntero(0)));
        return true;
    case V_DEJA_DE_IR:
        // Only a walk in posture mode 0 is braked, and FASE_FRENANDO then waits for it to come to
        // rest. Otherwise End stops the walk at once.
        if (m_fase == FASE_YENDO && m_pCompor->GetModoPostura() == 0) {
            m_pCompor->FrenaMovimiento();
            m_fase = FASE_FRENANDO;
        } else {
            End(FIN_PROPIO);
        }
        return true;
    default:
        return false;
    }
}

bool AUEsconderse::RecibeMensaje(int32_t codigo, void* datos) {
    // Puts the unit straight inside, with no walk and no entry spot stored. Whether the place
    // accepted him is not checked here; the next Tick finds out in FASE_DENTRO.
    if (codigo != MSG_EMPIEZA_ESCONDIDO) return CAccionUsuario::RecibeMensaje(codigo, datos);
    auto* e = static_cast<CBicho*>(datos);
    if (!e || !m_pBicho) return true;
    m_escondite.Set(e);
    m_bDentro = 1;
    m_fase = FASE_DENTRO;
    e->RecibeMensaje(MSG_ESCONDIDO_INICIAL, m_pBicho);
    e->RecibeMensaje(MSG_ENTRA_ESCONDITE, m_pBicho);
    plat::Traza("AUEsconderse: %s empieza escondido en %s", m_pBicho->GetNombre(), e->GetNombre());
    return true;
}

void AUEsconderse::Tick() {
    PreTick();
    if (m_fase == FASE_QUIETO || !m_pCompor || !m_pBicho) return;
    CBicho* e = m_escondite.Get();
    const int32_t m = m_pCompor->GetEstadoMovimiento();
    switch (m_fase) {
    case FASE_YENDO:
        if (m == GESTOR_EN_MARCHA) {
            // Checked on each tick of the walk, so the unit gives up at once instead of walking on
            // to a place that no longer admits him.
            if (!Admitido()) End(FIN_PROPIO);
        } else if (m == GESTOR_CUMPLIDO && e && Admitido()) {
            const float* p = m_pBicho->GetPosicion();
            const float* q = e->GetPosicion();
            // The direction runs from the unit to the place, so he faces it before going in.
            m_pCompor->TurnToAngulo(AnguloDesdeDireccion(q[0] - p[0], q[1] - p[1]));
            m_fase = FASE_GIRANDO;
        } else if (m != GESTOR_EN_MARCHA) {
            End(FIN_PROPIO);
        }
        return;
    case FASE_GIRANDO:
        if (m == GESTOR_FALLADO) {
            End(FIN_PROPIO);
        } else if (m != GESTOR_EN_MARCHA) {
            const CInfoEscondite* i = Info(e);
            // Crouching is asked for only if the place needs it and the unit is neither lying nor
            // crouching already; otherwise he enters in this same tick.
            if (i && i->agacharse && m_pBicho->m_modoMovimiento != SITUACION_TUMBADO &&
                m_pCompor->GetModoPostura() != POSTURA_AGACHARSE) {
                m_pCompor->CambiarPostura(POSTURA_AGACHARSE, nullptr);
                m_fase = FASE_AGACHANDOSE;
            } else {
                Entra();
            }
        }
        return;
    case FASE_AGACHANDOSE:
        // Here the movement state tells how the posture change is going.
        if (m == GESTOR_FALLADO)
            End(FIN_PROPIO);
        else if (m != GESTOR_EN_MARCHA)
            Entra();
        return;
    case FASE_DENTRO: {
        // A place gone, or one that put him out by itself: he is no longer hidden.
        const CComporEsconditeComun* c = CComporEsconditeComun::De(e);
        if (!c || !c->GetLista().Contains(m_pBicho)) {
            // Both are cleared before End, which touches neither; left set, TakeResultado would go
            // on publishing the unit as hidden.
            m_bDentro = 0;
            m_escondite.Set(nullptr);
            End(FIN_PROPIO);
        }
        return;
    }
    case FASE_FRENANDO:
        // A failed brake ends the action just as a completed one does.
        if (m != GESTOR_EN_MARCHA) End(FIN_PROPIO);
        return;
    default:
        End(FIN_PROPIO);
        return;
    }
}

void AUEsconderse::End(int32_t /*modo*/) {
    if (m_pCompor) {
        // A unit inside or idle has no walk of this action to stop.
        if (m_fase != FASE_DENTRO && m_fase != FASE_QUIETO) m_pCompor->StopMovimiento();
        m_pCompor->SetOcupado(0);
    }
    m_fase = FASE_QUIETO;
}

void AUEsconderse::TakeResultado(InfoManejable* info) {
    CAccionUsuario::TakeResultado(info);
    if (!info) return;
    info->bloque.flagsDesplazamiento |= DESPLAZAMIENTO_ESCONDERSE;
    // Goes by m_bDentro and not by the phase, so the hidden bit and the place are published
    // together for as long as the flag is set.
    if (m_bDentro) {
        info->bloque.flagsEstado |= ESTADO_ESCONDIDO;
        info->objetoEscondite = m_escondite.Get();
    }
}

int32_t AUEsconderse::Serialize(int32_t e, CFlujoGrabacion* f) {
    if (!e) Limpia();
    if (CAccionUsuario::Serialize(e, f) != 0) return 1;
    if (!m_bCargada) return 0;
    // These calls fix the order of the saved fields; reading and writing share them, so the two
    // can't drift apart.
    const bool ok = SerializeI32(e, &m_fase, f) == 0 && SerializeRefBichoReferencia(e, &m_escondite, f) == 0 &&
                    SerializeU8(e, &m_bDentro, f) == 0 && SerializeF32s(e, m_puntoEntrada, 3, f) == 0 &&
                    SerializeRefEnte(e, &m_sectorEntrada, f) == 0 && SerializeU32(e, &m_anguloEntrada, f) == 0;
    // Besides the range of the phase, a unit saved as inside must have its place, since Sal could
    // not let him out without one.
    if (!ok || m_fase < FASE_QUIETO || m_fase > FASE_FRENANDO || m_bDentro > 1 || (m_bDentro && !m_escondite.Get())) {
        if (!e) {
            Limpia();
            m_bCargada = 0;
        }
        return 1;
    }
    return 0;
}

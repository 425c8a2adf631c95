// The mine detector's orders, phases, sweep and saved form.
#include "Juego/AccionesUsuario/AUDetectarExplosivos.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Comportamientos/Objetos/ComporExplosivos.h"
#include "Juego/Comportamientos/Objetos/ComporHerramientas.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Unidad/PosicionUnidad.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Runs the detector as a phase machine: OnNuevaOrden turns a verb into a phase, and Tick moves on
// once the animation or movement of that phase is over. SacaDetector has to come before a sweep,
// because it fills m_radio2, the squared range that Barre compares with; while that is 0 no mine
// is revealed. Ending takes more than one call: End first plays the put-away animation, then Tick
// calls it again to free the unit and reset the state.
constexpr float DISTANCIA2_NO_DETECTABLE = 1e8f;
constexpr uint32_t USO_DETECTOR = 0x1000000u;

} // namespace

// Phase FASE_GUARDADO is also what IsActiva reads as inactive, so this reset ends the action as
// well as clearing the walk it had stored.
void AUDetectarExplosivos::Limpia() {
    m_fase = FASE_GUARDADO;
    m_radio2 = 0.0f;
    m_destino[0] = m_destino[1] = m_destino[2] = 0.0f;
    m_pSectorDestino = nullptr;
    m_carrera = 0;
    m_bPasoPad = 0;
}

int32_t AUDetectarExplosivos::Load(CNodoEtiqueta* nodo) {
    Limpia();
    return CAccionUsuario::Load(nodo);
}

float AUDetectarExplosivos::GetDistancia2Detectable(const CBicho* unidad, const CBicho* explosivo) {
    // 1e8 means "not detected". Barre drops it through its range test, which holds as long as the
    // detector's squared range is not above 1e8.
    if (!unidad || !explosivo) return DISTANCIA2_NO_DETECTABLE;
    const float d2 = GetDistanciaBichos(unidad, explosivo);
    const auto* d = static_cast<const CDatosExplosivo*>(explosivo->GetDatosTipo());
    const float radio = d ? d->radio : 0.0f;
    // The margin is added to the squared radius, not to the radius. With a radius of 100 the limit
    // is 10000 + 5000 = 15000: a squared distance of 14999 is returned as it is, 15000 gives 1e8.
    // Without type data the radius is 0 and the limit is 5000.
    return d2 >= radio * radio + MARGEN_DETECCION ? DISTANCIA2_NO_DETECTABLE : d2;
}

// The walking engine holds the hands as the detector asks: 2 while it is swept, 0 once it is away.
void AUDetectarExplosivos::Manos(int32_t modo) {
    if (CMotor* m = m_pBicho ? m_pBicho->GetMotor() : nullptr) m->SetModoManos(modo);
}

int32_t AUDetectarExplosivos::Barre() {
    Manos(MANOS_DETECTOR);
    if (!m_pBicho) return 0;
    int32_t reveladas = 0;
    // A copy: a revealed mine may change the list.
    const std::vector<CBicho*> armados = GetExplosivosArmados();
    for (CBicho* e : armados) {
        const int32_t t = e ? e->GetTipoObjeto() : 0;
        // Both limits must hold. With m_radio2 at 40000 and a mine radius of 100, a squared
        // distance of 12000 reveals the mine, while 16000 fails on the mine's own limit of 15000.
        // A null entry gets type 0 and is skipped before its distance is asked for.
        if ((t != TPB_MINA && t != TPB_MINACONTRACARRO) || GetDistancia2Detectable(m_pBicho, e) >= m_radio2) continue;
        e->RecibeMensaje(MSG_REVELA, m_pBicho);
        // Counts messages sent, not new finds: nothing here remembers earlier sweeps, so a mine
        // that is still listed and in range is told again.
        ++reveladas;
    }
    return reveladas;
}

// Marks the detector in use and takes its range; false without one.
bool AUDetectarExplosivos::SacaDetector() {
    CBicho* detector = m_pBicho ? m_pBicho->GetItemDeTipo(TPB_DETECTOR) : nullptr;
    if (!detector) return false;
    m_pBicho->SetObjetoEnUso(detector, 1);
    float r2 = 0.0f;
    // The range is the first float of the detector's type data and is already squared, so it is
    // compared with squared distances directly. A value that is not finite becomes 0, which
    // reveals nothing.
    if (const void* d = detector->GetDatosTipo()) std::memcpy(&r2, d, sizeof r2);
    m_radio2 = std::isfinite(r2) ? r2 : 0.0f;
    return true;
}

void AUDetectarExplosivos::SueltaDetector() {
    if (!m_pBicho) return;
    CBicho* detector = m_pBicho->GetItemDeTipo(TPB_DETECTOR);
    // The slot is cleared just when the detector is what occupies it, so another object put in use
    // meanwhile stays in use.
    if (detector && m_pBicho->GetObjetoEnUso(nullptr) == detector) m_pBicho->ClearObjetoEnUso();
}

// Has no null checks of its own: both callers have tested m_pCompor and m_pBicho before coming
// here.
void AUDetectarExplosivos::AndaA(const float* punto, CSector* sector, uint8_t correr) {
    Finish(m_pBicho, VOZ_EMPEZAR);
    m_pCompor->SetOcupado(1);
    m_pCompor->GoToPunto(punto, sector, correr, m_pCompor->GetPosturaAproximacion());
    m_fase = FASE_ANDANDO;
    plat::Traza("AUDetectarExplosivos: %s anda con el detector", m_pBicho->GetNombre());
}

// True means the verb belongs to this action, even when the order was refused for lack of a
// detector; false leaves it unhandled.
bool AUDetectarExplosivos::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden || !m_pCompor || !m_pBicho) return false;
    switch (orden->Verbo) {
    case V_DETECTA_EXPLOSIVOS:
        if (!SacaDetector()) {
            plat::Traza("AUDetectarExplosivos: %s no lleva detector", m_pBicho->GetNombre());
            return true;
        }
        // Any phase but put away counts as having the detector out, so a repeated order sweeps at
        // once instead of playing the draw again.
        if (m_fase != FASE_GUARDADO) {
            Barre();
            m_fase = FASE_FUERA;
        } else if (m_pCompor->GetModoPostura() != 0) {
            // Crouched or lying: up first, without a word.
            m_pCompor->CambiarPostura(0, m_pBicho);
            m_fase = FASE_LEVANTANDOSE;
        } else {
            Finish(m_pBicho, VOZ_EMPEZAR);
            m_pCompor->PlayAnimacion(IndexOfAnimacion("SACAR_DETECTOR"));
            m_fase = FASE_SACANDO;
            plat::Traza("AUDetectarExplosivos: %s saca el detector", m_pBicho->GetNombre());
        }
        return true;
    case V_VETE_A_PUNTO_DETECTANDO: {
        const CPunto3D p = orden->GetPunto(0);
        const float punto[3] = {p.x, p.y, p.z};
        CSector* sector = orden->GetRef<CSector>(3);
        // Anything but 1 becomes 0, which keeps m_carrera within the 0 to 1 that Serialize accepts
        // on loading.
        const uint8_t correr = orden->Correr == 1 ? 1 : 0;
        switch (m_fase) {
        case FASE_GUARDADO:
            if (!SacaDetector()) {
                plat::Traza("AUDetectarExplosivos: %s no lleva detector", m_pBicho->GetNombre());
                return true;
            }
            // The walk can't start until the draw animation is over, so the target is kept in
            // members for Tick to pass to AndaA.
            m_destino[0] = punto[0], m_destino[1] = punto[1], m_destino[2] = punto[2];
            m_pSectorDestino = sector;
            m_carrera = correr;
            m_pCompor->PlayAnimacion(IndexOfAnimacion("SACAR_DETECTOR"));
            m_fase = FASE_SACANDO_PARA_ANDAR;
            return true;
        // While the unit is getting up or putting the detector away the order is swallowed: it
        // counts as handled, but its destination is not kept.
        case FASE_LEVANTANDOSE:
        case FASE_GUARDANDO:
            return true;
        // A draw under way is cut short: one sweep, then the walk to this order's point, not to
        // the one stored in m_destino.
        case FASE_SACANDO:
        case FASE_SACANDO_PARA_ANDAR:
            Barre();
            [[fallthrough]];
        default:
            AndaA(punto, sector, correr);
            return true;
        }
    }
    case V_GUARDA_DETECTOR:
        m_pCompor->PlayAnimacion(IndexOfAnimacion("GUARDAR_DETECTOR"));
        // The action is still active here; Tick calls End once the animation is over.
        m_fase = FASE_GUARDANDO;
        PlayVoz(m_pBicho, VOZ_ORDEN_CUMPLIDA);
        return true;
    case V_DEJA_DE_IR:
        // Stopping a walk leaves the detector out. In another phase the same verb starts putting
        // it away.
        if (m_fase == FASE_ANDANDO) {
            m_pCompor->StopMovimiento();
            m_fase = FASE_FUERA;
        } else {
            End(FIN_PROPIO);
        }
        return true;
    case V_AVANZA_SEGUN_PAD:
        if (m_fase == FASE_GUARDANDO) {
            // While the put-away animation plays, End returns without finishing, so a pad step
            // can't interrupt it.
            End(FIN_PROPIO);
            return true;
        }
        // Relies on the enum's order: values 3 to 5 are getting up and the two draws.
        if (m_fase >= FASE_LEVANTANDOSE && m_fase <= FASE_SACANDO_PARA_ANDAR) {
            m_pCompor->StopMovimiento();
            m_pCompor->StopAnimacion();
        }
        Barre();
        m_pCompor->SetOcupado(1);
        // The walking engine takes no pad steps yet: the step is a sweep where the unit stands.
        m_bPasoPad = 1;
        m_fase = FASE_PAD;
        return true;
    default:
        return false;
    }
}

void AUDetectarExplosivos::Tick() {
    PreTick();
    if (m_fase == FASE_GUARDADO || !m_pCompor || !m_pBicho) return;
    // Kept up every tick while the detector is out, so that a loaded game holds it too.
    if (m_fase == FASE_FUERA || m_fase == FASE_ANDANDO || m_fase == FASE_PAD) Manos(MANOS_DETECTOR);
    const int32_t mov = m_pCompor->GetEstadoMovimiento();
    const int32_t anim = m_pCompor->GetEstadoAnimacion();
    // State 1 is an animation still playing; any other value is taken as finished.
    const bool animacionAcabada = anim != 1;
    switch (m_fase) {
    case FASE_ANDANDO:
        // The sweep comes before the arrival test, so the spot where the walk ends is swept too.
        Barre();
        if (mov != GESTOR_EN_MARCHA) m_fase = FASE_FUERA;
        return;
    case FASE_LEVANTANDOSE:
        if (mov == GESTOR_EN_MARCHA) return;
        m_pCompor->PlayAnimacion(IndexOfAnimacion("SACAR_DETECTOR"));
        m_fase = FASE_SACANDO;
        return;
    case FASE_SACANDO:
        if (!animacionAcabada) return;
        Barre();
        m_fase = FASE_FUERA;
        plat::Traza("AUDetectarExplosivos: %s tiene el detector fuera", m_pBicho->GetNombre());
        return;
    case FASE_SACANDO_PARA_ANDAR:
        if (!animacionAcabada) return;
        Barre();
        AndaA(m_destino, m_pSectorDestino, m_carrera);
        return;
    case FASE_GUARDANDO:
        // This second call finds FASE_GUARDANDO with its animation over, so it passes both early
        // returns in End and completes the ending.
        if (animacionAcabada) End(FIN_PROPIO);
        return;
    case FASE_PAD:
        Barre();
        // One pad order lasts two ticks: the first clears the flag, the second returns to
        // FASE_FUERA. A further order in between sets the flag again and keeps the phase going.
        if (m_bPasoPad) {
            m_bPasoPad = 0;
            return;
        }
        m_pCompor->StopMovimiento();
        m_fase = FASE_FUERA;
        return;
    default:
        return;
    }
}

void AUDetectarExplosivos::End(int32_t modo) {
    if (!m_pCompor || !m_pBicho) {
        Limpia();
        return;
    }
    // Anything but another action's order puts the detector away first; the action runs on until then.
    if (modo != FIN_OTRA_ORDEN && m_fase != FASE_GUARDADO) {
        // The first call only starts the animation. Later calls return while it plays, so repeated
        // endings don't restart it.
        if (m_fase != FASE_GUARDANDO) {
            m_pCompor->PlayAnimacion(IndexOfAnimacion("GUARDAR_DETECTOR"));
            m_fase = FASE_GUARDANDO;
            m_bPasoPad = 0;
            return;
        }
        if (m_pCompor->GetEstadoAnimacion() == 1) {
            m_bPasoPad = 0;
            return;
        }
    }
    m_pCompor->StopMovimiento();
    // On death the animation and the hand mode are left as they are.
    if (modo != FIN_MUERTE) {
        m_pCompor->StopAnimacion();
        Manos(0);
    }
    SueltaDetector();
    m_pCompor->SetOcupado(0);
    if (m_fase != FASE_GUARDADO) plat::Traza("AUDetectarExplosivos: %s guarda el detector", m_pBicho->GetNombre());
    // Comes last because the trace above still needs the old phase.
    Limpia();
}

void AUDetectarExplosivos::TakeResultado(InfoManejable* info) {
    CAccionUsuario::TakeResultado(info);
    // The bit depends on carrying a detector, not on having it out.
    if (info && m_pBicho && m_pBicho->TieneItemDeTipo(TPB_DETECTOR)) info->bloque.flagsUso |= USO_DETECTOR;
}

int32_t AUDetectarExplosivos::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    // Reset before reading, so an action saved as not loaded comes back put away.
    if (!bEscribe) Limpia();
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    // The order of the calls is the saved layout and must be the same for writing and reading.
    // Values read are checked as they arrive, and the negated range test also catches a NaN. Any
    // failure resets the action and marks it as not loaded.
    if (SerializeI32(bEscribe, &m_fase, flujo) != 0 || (!bEscribe && (m_fase < FASE_GUARDADO || m_fase > FASE_PAD)) ||
        SerializeF32(bEscribe, &m_radio2, flujo) != 0 || (!bEscribe && !(m_radio2 >= 0.0f && std::isfinite(m_radio2))) ||
        SerializeU8(bEscribe, &m_carrera, flujo) != 0 ||
        SerializeDato12(bEscribe, m_destino, &m_pSectorDestino, flujo) != 0 ||
        SerializeU8(bEscribe, &m_bPasoPad, flujo) != 0 || (!bEscribe && (m_carrera > 1 || m_bPasoPad > 1))) {
        if (!bEscribe) plat::Traza("AUDetectarExplosivos: registro no valido en la partida");
        Limpia();
        m_bCargada = 0;
        return 1;
    }
    return 0;
}

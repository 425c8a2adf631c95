// Aiming through a window. The rifle's draw, shot and holster are animations of the unit and its dummy;
// the shot is the shared shot table's row for the target (from the window the unit aims into while the
// sight is in it); the aiming view belongs to the viewer and outlives the action until taken out.
#include "Juego/AccionesUsuario/AUApuntarPorTransfer.h"
#include "Juego/AccionesUsuario/DisparoRifle.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Contratos/VistasDramaticas.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Manejables/TestsDisparo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

namespace {

// The aiming view about the unit with its target.
constexpr int32_t VISTA_MIRA = 3;
// The owner's flag that holds a new order back while the rifle is away.
constexpr uint32_t UNIDAD_APUNTA = 0x1000, UNIDAD_MIRA = 0x800000, UNIDAD_RIFLE = 0x8000;
// Added by TakeResultado while the object in the unit's hands is a TPB_RIFLE_FRANCO, whatever the
// phase.
constexpr uint32_t DESPL_RIFLE = 0x10, ESTADO2_RIFLE = 0x200;

CLugar LugarDe(const CBicho* b) {
    CLugar l;
    for (int i = 0; i < 3; i++)
        l.pos[i] = b->GetPosicion()[i];
    l.sector = b->GetSector();
    return l;
}

} // namespace

// Puts the action at rest without touching m_framesDisparo, which Attach and Dispara measure from
// the animation. The aiming view is not removed either: its id is simply forgotten, so a caller
// that wants the view gone must use QuitaMira.
void AUApuntarPorTransfer::Limpia() {
    m_sinUso.Set(nullptr);
    m_apuntado.Set(nullptr);
    m_fase = FASE_QUIETO;
    m_cuenta = m_framesEnfundar = 0;
    m_idVista = -1;
    m_apuntando = m_enfundarPedido = 0;
}

int32_t AUApuntarPorTransfer::Load(CNodoEtiqueta* nodo) {
    Limpia();
    return CAccionUsuario::Load(nodo);
}

int32_t AUApuntarPorTransfer::Attach(CBicho* bicho, ComporUsuario* compor) {
    Limpia();
    const int32_t r = CAccionUsuario::Attach(bicho, compor);
    if (r == 0 && bicho) {
        // An animation missing from the table gives a negative index, which counts as zero frames.
        const int32_t a = IndexOfAnimacion("DISPARAR_FUSIL");
        m_framesDisparo = a >= 0 ? bicho->GetNumFrames(a) : 0;
    }
    return r;
}

// Plays the animation on the unit and, if it has one, on its dummy, so both show the same
// movement. A name not in the table does nothing, and the callers still change phase.
void AUApuntarPorTransfer::Anima(const char* nombre) {
    const int32_t a = IndexOfAnimacion(nombre);
    if (a < 0 || !m_pCompor) return;
    m_pCompor->PlayAnimacion(a);
    if (CDummy* d = GetDummyBicho(m_pBicho)) d->PlayAnimacion(a, -1.0f);
}

// Starts putting the rifle away and clears the request that led here, so it is not served twice.
// Tick leaves this phase when the animation stops, and then calls End.
void AUApuntarPorTransfer::Enfunda() {
    m_enfundarPedido = 0;
    Anima("ENFUNDAR_FUSIL");
    const int32_t a = IndexOfAnimacion("ENFUNDAR_FUSIL");
    m_framesEnfundar = a >= 0 ? m_pBicho->GetNumFrames(a) : 0;
    m_fase = FASE_ENFUNDANDO;
}

// Takes the sight out of the window. An id of -1 means no view was added, so there is none to
// remove. The phase is left to the caller: V_SACA_MIRA_DE_VENTANA sets FASE_LISTO,
// V_DEJA_DE_APUNTAR_POR_TRANSFER does not change it.
void AUApuntarPorTransfer::QuitaMira() {
    if (m_idVista >= 0)
        if (IVistasDramaticas* vistas = GetVistasDramaticas()) vistas->RemoveVista(m_idVista);
    m_idVista = -1;
    m_apuntado.Set(nullptr);
    m_apuntando = 0;
}

bool AUApuntarPorTransfer::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden || !m_pBicho || !m_pCompor) return false;
    switch (orden->Verbo) {
    case V_APUNTA_RIFLE_POR_VENTANA:
        // The draw starts only from rest. In another phase the order is still taken as handled,
        // but changes nothing.
        if (m_fase == FASE_QUIETO) {
            m_pCompor->SetOcupado(1);
            Anima("DESENFUNDAR_FUSIL");
            m_fase = FASE_DESENFUNDANDO;
            plat::Traza("Accion de %s: saca el rifle en la ventana", m_pBicho->GetNombre());
        }
        return true;
    case V_METE_MIRA_EN_VENTANA: {
        CBicho* v = orden->GetRef<CBicho>(0);
        // The target must be a window this unit can fire from. Otherwise the order is swallowed:
        // it returns true and phase, sight and view stay as they were.
        if (v && v->GetTipoObjeto() == TPB_VENTANA && CanDispararDesdeVentana(v, m_pBicho, true)) {
            m_pCompor->SetOcupado(1);
            m_apuntado.Set(v);
            IVistasDramaticas* vistas = GetVistasDramaticas();
            // Without the view service the id is -1, yet the unit still aims; QuitaMira then skips
            // the removal.
            m_idVista = vistas ? vistas->AddVista(m_pBicho, VISTA_MIRA, v, -1, 0) : -1;
            m_apuntando = 1;
            m_fase = FASE_APUNTANDO;
            plat::Traza("Accion de %s: apunta por %s", m_pBicho->GetNombre(), v->GetNombre());
        }
        return true;
    }
    case V_SACA_MIRA_DE_VENTANA:
        if (m_apuntando) {
            m_pCompor->SetOcupado(1);
            QuitaMira();
            m_fase = FASE_LISTO;
        }
        return true;
    case V_DEJA_DE_APUNTAR_POR_TRANSFER:
        // With the sight in the window this order only takes the sight out. A second one finds
        // m_apuntando at 0 and holsters the rifle.
        if (m_apuntando)
            QuitaMira();
        else if (m_fase != FASE_ENFUNDANDO && m_fase != FASE_QUIETO)
            Enfunda();
        return true;
    case V_DISPVENTANA_A_POSICION:
    case V_DISPVENTANA_A_BICHO:
    case V_DISPVENTANA_A_DUMMY:
        // A shot asked for during another is refused aloud; one asked for while drawing, waiting
        // or holstering is ignored silently.
        if (m_fase == FASE_DISPARANDO)
            Fail(m_pBicho, VOZ_NEGACION);
        else if (m_fase == FASE_LISTO || m_fase == FASE_APUNTANDO)
            Dispara(*orden);
        return true;
    default:
        return false;
    }
}

// Fires at the unit, dummy or point named by the order's verb, then starts the firing phase. A
// missing reference returns before anything changes, so no bullet is spent, no animation plays and
// the phase stays.
void AUApuntarPorTransfer::Dispara(const COrdenBicho& orden) {
    CBicho* ventanaMira = m_apuntando ? m_apuntado.Get() : nullptr;
    // The place is held in a local because desde points at it; it has to last until the shot call
    // returns. A null desde means that no window is given as the origin.
    CLugar ventana = ventanaMira ? LugarDe(ventanaMira) : CLugar{};
    const CLugar* desde = ventanaMira ? &ventana : nullptr;
    const char* a = "-";
    if (orden.Verbo == V_DISPVENTANA_A_BICHO) {
        CBicho* b = orden.GetRef<CBicho>(0);
        if (!b) return;
        EjecutaDisparoRifle(m_pBicho, desde, b, nullptr, nullptr, -1);
        a = b->GetNombre();
    } else if (orden.Verbo == V_DISPVENTANA_A_DUMMY) {
        const CDummy* d = orden.GetRef<CDummy>(0);
        if (!d || !d->bicho) return;
        EjecutaDisparoRifle(m_pBicho, desde, nullptr, d, nullptr, -1);
        a = "un dummy";
    } else {
        // A point needs the place it lies in.
        CSector* sector = orden.GetRef<CSector>(3);
        if (!sector) return;
        const CPunto3D p = orden.GetPunto(0);
        const float punto[3] = {p.x, p.y, p.z};
        // Only a point carries a scenario number, taken from its sector; the unit and dummy shots
        // pass -1.
        EjecutaDisparoRifle(m_pBicho, desde, nullptr, nullptr, punto, GetServiciosMundo()->GetEscenarioSector(sector));
        a = "un punto";
    }
    // Reached only after a shot was fired, so the bullet, the animation and the phase change go
    // with each shot, whichever target it had.
    m_pCompor->SetOcupado(1);
    UseBalaRifleFranco(m_pBicho);
    Anima("DISPARAR_FUSIL");
    const int32_t anim = IndexOfAnimacion("DISPARAR_FUSIL");
    m_framesDisparo = anim >= 0 ? m_pBicho->GetNumFrames(anim) : 0;
    m_fase = FASE_DISPARANDO;
    plat::Traza("Accion de %s: dispara por la ventana a %s%s", m_pBicho->GetNombre(), a, ventanaMira ? " con la mira" : "");
}

void AUApuntarPorTransfer::Tick() {
    PreTick();
    if (!m_pCompor || !m_pBicho || m_fase == FASE_QUIETO) return;
    const bool anima = m_pCompor->GetEstadoAnimacion() == 1;
    switch (m_fase) {
    case FASE_DESENFUNDANDO:
        if (!anima) m_fase = FASE_LISTO;
        return;
    case FASE_DISPARANDO:
        // Waits out the count taken in Dispara. With 3 frames, three ticks return at 3, 2 and 1;
        // the fourth finds 0 and goes on, leaving the counter at -1. It is set back to 0 because
        // Serialize rejects a negative count.
        if (m_framesDisparo-- > 0) return;
        m_framesDisparo = 0;
        // The phase is settled first, then a pending holster request overrides it through Enfunda.
        m_fase = m_apuntando ? FASE_APUNTANDO : FASE_LISTO;
        if (m_enfundarPedido) Enfunda();
        return;
    case FASE_ESPERA:
        if (m_cuenta > 0) {
            m_cuenta--;
            return;
        }
        if (m_enfundarPedido)
            Enfunda();
        else
            m_fase = FASE_LISTO;
        return;
    case FASE_ENFUNDANDO:
        // By now the phase is not one of the armed ones, so End closes the action instead of
        // holstering again.
        if (!anima) End(FIN_PROPIO);
        return;
    case FASE_FRAMES:
        if (m_framesEnfundar < 1)
            End(FIN_PROPIO);
        else
            m_framesEnfundar--;
        return;
    default:
        return;
    }
}

// Ending an armed unit takes two calls. The first starts the holster and returns with the action
// still active; when the animation stops, Tick calls again and the second call frees the unit.
// Death skips the holster and closes at once, leaving the current animation alone.
void AUApuntarPorTransfer::End(int32_t modo) {
    const bool armado =
        m_fase == FASE_LISTO || m_fase == FASE_ESPERA || m_fase == FASE_APUNTANDO || m_fase == FASE_DISPARANDO;
    if (armado && modo != FIN_MUERTE) {
        // The rifle goes away first; the new order waits until it has.
        m_enfundarPedido = 1;
        Enfunda();
        return;
    }
    if (m_pCompor) {
        m_pCompor->StopMovimiento();
        m_pCompor->SetOcupado(0);
        if (modo != FIN_MUERTE) m_pCompor->StopAnimacion();
    }
    if (m_pBicho) {
        m_pBicho->SetMotorAutomatico(true);
        plat::Traza("Accion de %s: guarda el rifle", m_pBicho->GetNombre());
    }
    m_sinUso.Set(nullptr);
    m_apuntado.Set(nullptr);
    // m_idVista and m_apuntando keep their values, so a later QuitaMira can still find and remove
    // the view.
    m_fase = FASE_QUIETO;
}

void AUApuntarPorTransfer::TakeResultado(InfoManejable* info) {
    CAccionUsuario::TakeResultado(info);
    if (!info || !m_pBicho) return;
    if (m_pBicho->GetObjetoEnUso(nullptr) && m_pBicho->GetObjetoEnUso(nullptr)->GetTipoObjeto() == TPB_RIFLE_FRANCO) {
        info->flagsDesplazamiento |= DESPL_RIFLE;
        info->flagsEstado2 |= ESTADO2_RIFLE;
    }
    if (m_fase == FASE_APUNTANDO) info->flagsUnidad |= UNIDAD_MIRA | UNIDAD_RIFLE;
    if (m_fase == FASE_DESENFUNDANDO || m_fase == FASE_ESPERA) info->flagsUnidad |= UNIDAD_RIFLE;
    // The aiming flag covers every phase with the rifle drawn or coming out. It is absent while
    // holstering, when the sight flag is not added either.
    if (m_fase == FASE_LISTO || m_fase == FASE_DESENFUNDANDO || m_fase == FASE_ESPERA || m_fase == FASE_APUNTANDO ||
        m_fase == FASE_DISPARANDO) {
        info->flagsUnidad |= UNIDAD_APUNTA;
        if (m_apuntando) info->flagsUnidad |= UNIDAD_MIRA;
    }
    info->objetivoApuntado = m_apuntado.Get();
}

int32_t AUApuntarPorTransfer::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    // Reset before the base reads, so a failure there leaves the action at rest and not half in
    // its earlier state.
    if (!bEscribe) Limpia();
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    // The order of this chain is the layout of the saved data, and the first field that fails
    // stops the rest. Moving, adding or dropping a field changes what existing saves mean.
    const bool bien = SerializeRefBichoReferencia(bEscribe, &m_sinUso, flujo) == 0 &&
                      SerializeRefBichoReferencia(bEscribe, &m_apuntado, flujo) == 0 &&
                      SerializeI32(bEscribe, &m_fase, flujo) == 0 && SerializeI32(bEscribe, &m_cuenta, flujo) == 0 &&
                      SerializeI32(bEscribe, &m_framesEnfundar, flujo) == 0 &&
                      SerializeI32(bEscribe, &m_framesDisparo, flujo) == 0 &&
                      SerializeI32(bEscribe, &m_idVista, flujo) == 0 && SerializeU8(bEscribe, &m_apuntando, flujo) == 0 &&
                      SerializeU8(bEscribe, &m_enfundarPedido, flujo) == 0;
    // Checked when writing too. The phase must lie in the enum's range, the two flags must be 0 or
    // 1 and the counters not negative; m_idVista is not checked.
    if (!bien || m_fase < FASE_QUIETO || m_fase > FASE_DISPARANDO || m_apuntando > 1 || m_enfundarPedido > 1 ||
        m_cuenta < 0 || m_framesDisparo < 0 || m_framesEnfundar < 0) {
        Limpia();
        Clear();
        return 1;
    }
    return 0;
}

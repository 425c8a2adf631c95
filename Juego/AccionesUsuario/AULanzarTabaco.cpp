// The tobacco thrower's and the second molotov thrower's order handling, phase machines, releases and
// saved forms.
#include "Juego/AccionesUsuario/AULanzarTabaco.h"

#include "Juego/AccionesUsuario/LanzamientoObjeto.h"
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Comportamientos/Objetos/ComporLanzables.h"
#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CGeneradorMacros.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Unidad/PosicionUnidad.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>
#include <cstring>

namespace {

// Decides two things in this file: which tobacco animation plays, and whether an ending throw
// clears the unit's busy flag. A prone unit keeps that flag set.
constexpr int32_t SITUACION_TUMBADO = 11;
// Five degrees of facing as a binary angle.
constexpr uint32_t kToleranciaCinco = 59652323;
constexpr uint32_t OBJETOS_TABACO = 0x8, USO_MOLOTOV = 0x40000000;

// The tobacco stack's count (its second data word), null without data.
int32_t* UnidadesTabaco(CBicho* tabaco) {
    // The data is walked as 32-bit words, so + 1 lands 4 bytes in. The pointer leads into the live
    // data, and the caller sees the count as it is now.
    return tabaco && tabaco->GetDatosTipo() ? static_cast<int32_t*>(tabaco->GetDatosTipo()) + 1 : nullptr;
}

} // namespace

using lanzamiento::IsEnEscenario;
using lanzamiento::LeePunto;

// The tobacco.

void AULanzarTabaco::Limpia() {
    m_fase = FASE_QUIETO;
    std::memset(m_punto, 0, sizeof m_punto);
    m_sector = nullptr;
    m_bLanzado = 0;
}

// The fields are cleared before the base class reads the node, so a failed load still leaves the
// action idle.
int32_t AULanzarTabaco::Load(CNodoEtiqueta* nodo) {
    Limpia();
    return CAccionUsuario::Load(nodo);
}

// The animation is worked out on each call and never stored. The order and the later ticks
// therefore follow the posture the unit has at that moment.
int32_t AULanzarTabaco::GetAnimacion() const {
    return m_pBicho && m_pBicho->m_modoMovimiento == SITUACION_TUMBADO ? ANIM_LANZAR_OBJETO_EN_TIERRA
                                                                       : ANIM_LANZAR_OBJETO;
}

// False means the verb belongs to somebody else. True means the order is used up, even when the
// throw is refused or one is already under way.
bool AULanzarTabaco::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden || orden->Verbo != V_LANZARTABACO) return false;
    if (m_fase == FASE_LANZANDO || !m_pBicho || !m_pCompor) return true;
    CBicho* tabaco = m_pBicho->GetItemDeTipo(TPB_TABACO);
    float punto[3];
    CSector* sector = nullptr;
    // Both tests run before any field is written, so a refused order leaves phase, point and
    // sector as they were.
    if (!tabaco || !LeePunto(orden, punto, &sector)) {
        plat::Traza("Accion de %s: no puede lanzar tabaco", m_pBicho->GetNombre());
        Fail(m_pBicho, VOZ_NEGACION);
        return true;
    }
    Finish(m_pBicho, VOZ_EMPEZAR);
    m_pBicho->SetObjetoEnUso(tabaco, 1);
    std::memcpy(m_punto, punto, sizeof m_punto);
    m_sector = sector;
    const int32_t anim = GetAnimacion();
    m_pCompor->PlayAnimacion(anim);
    // At a window the dummy plays the same animation beside the unit. Tick times the throw by the
    // unit's own animation state, not by the dummy's.
    if (GetPosVentanaBicho(m_pBicho, nullptr))
        if (CDummy* d = GetDummyBicho(m_pBicho)) d->PlayAnimacion(anim, -1.0f);
    // A full turn is 2^32, so five degrees are 4294967296 / 72 = 59652323. A target in another
    // scenario gives no turn. The turn is not waited for: the throwing phase starts in this same
    // call.
    if (IsEnEscenario(m_pBicho, m_sector) && !IsPuntoDelanteAngBin(m_pBicho, m_punto, kToleranciaCinco))
        m_pCompor->TurnToPunto(m_punto);
    plat::Traza("Accion de %s: lanza tabaco a (%.1f, %.1f, %.1f)", m_pBicho->GetNombre(), double(m_punto[0]),
                double(m_punto[1]), double(m_punto[2]));
    m_fase = FASE_LANZANDO;
    return true;
}

// Reached from Tick at the release moment and from End when a throw is cut short. Both have
// checked the unit and its behaviour first. Leaving early for want of tobacco keeps m_bLanzado at
// 0.
void AULanzarTabaco::Suelta() {
    m_pCompor->SetOcupado(1);
    CBicho* pila = m_pBicho->GetItemDeTipo(TPB_TABACO);
    if (!pila) return;
    CBicho* lanzado = pila;
    // One unit is thrown, not the stack. With a count of 5 a single unit is split off; with a
    // count of 1, without data, or when the split gives null, the stack object itself is thrown.
    if (const int32_t* n = UnidadesTabaco(pila); n && *n >= 2) {
        if (CBicho* uno = CGeneradorMacros::SeparaUnidad(pila)) {
            m_pBicho->AddItem(uno, true, -1, -1);
            lanzado = uno;
        }
    }
    m_pBicho->ClearObjetoEnUso();
    // The object is put down at the target point already, undrawn, and then gets the launch
    // message with the same point and sector.
    m_pBicho->DropItemEn(lanzado, m_punto, m_sector, GetServiciosMundo()->GetEscenarioSector(m_sector));
    lanzado->SetPintable(0);
    lanzamiento::EnviaLanzado(m_pBicho, lanzado, m_punto, m_sector);
    m_bLanzado = 1;
}

void AULanzarTabaco::Tick() {
    PreTick();
    if (m_fase == FASE_QUIETO || !m_pCompor || !m_pBicho) return;
    const int32_t anim = GetAnimacion();
    const bool tiene = m_pCompor->TieneAnimacion(anim);
    // A unit that lacks the animation counts as finished at once, so it cannot hang in the
    // throwing phase.
    const bool acabada = !tiene || m_pCompor->GetEstadoAnimacion() != 1;
    switch (m_fase) {
    case FASE_LANZANDO:
        if (!m_bLanzado) {
            // With time marks the release waits for the marked frame. Without them it comes when
            // the animation is over. A unit without the animation releases and finishes in one
            // tick.
            const bool ahora = tiene && m_pBicho->TieneMarcasTiempo(anim)
                                   ? m_pBicho->EstaEnFrame(anim, m_pBicho->GetMarcaTiempo(anim, ""))
                                   : acabada;
            if (ahora) {
                // The tobacco can leave the inventory between the order and the release. End then
                // finds none either and releases nothing.
                if (!m_pBicho->TieneItemDeTipo(TPB_TABACO)) {
                    End(FIN_PROPIO);
                    break;
                }
                Suelta();
            }
        }
        if (!acabada) break;
        PlayVoz(m_pBicho, VOZ_ORDEN_CUMPLIDA);
        if (GetPosVentanaBicho(m_pBicho, nullptr)) {
            if (CDummy* d = GetDummyBicho(m_pBicho)) d->PlayAnimacion(ANIM_MIRAR_POR_VENTANA, -1.0f);
            m_fase = FASE_MIRANDO_VENTANA;
        } else {
            // The phase still reads throwing here, so if the marked frame was never hit, End
            // itself lets the tobacco go.
            End(FIN_PROPIO);
        }
        break;
    case FASE_MIRANDO_VENTANA:
        if (m_pCompor->GetEstadoAnimacion() != 1) End(FIN_PROPIO);
        break;
    default:
        break;
    }
}

void AULanzarTabaco::End(int32_t modo) {
    if (m_pCompor) m_pCompor->StopAnimacion();
    // A throw cut short still lets the tobacco go.
    if (!m_bLanzado && m_sector && m_fase == FASE_LANZANDO && m_pBicho && m_pCompor &&
        m_pBicho->TieneItemDeTipo(TPB_TABACO))
        Suelta();
    if (m_pBicho && m_pBicho->GetItemDeTipo(TPB_TABACO)) m_pBicho->ClearObjetoEnUso();
    // Suelta sets the busy flag, so this has to follow the late release above. Limpia comes last
    // because that release needs the phase, the point and the sector.
    if (m_pCompor && m_pBicho && m_pBicho->m_modoMovimiento != SITUACION_TUMBADO) m_pCompor->SetOcupado(0);
    if (m_pCompor && modo != FIN_MUERTE) m_pCompor->StopAnimacion();
    Limpia();
}

void AULanzarTabaco::TakeResultado(InfoManejable* info) {
    CAccionUsuario::TakeResultado(info);
    if (info && m_pBicho && m_pBicho->TieneItemDeTipo(TPB_TABACO)) info->flagsObjetos |= OBJETOS_TABACO;
}

int32_t AULanzarTabaco::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) Limpia();
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    // Without a loaded action no fields of its own are written or read, which keeps both
    // directions in step.
    if (!m_bCargada) return 0;
    if (SerializeI32(bEscribe, &m_fase, flujo) || SerializeDato12(bEscribe, m_punto, &m_sector, flujo) ||
        SerializeU8(bEscribe, &m_bLanzado, flujo)) {
        Limpia();
        return 1;
    }
    if (bEscribe) return 0;
    // The phases have a gap, so a plain range test would let 1 through. A throw without a sector
    // is refused because Suelta drops the object there.
    if ((m_fase != FASE_QUIETO && m_fase != FASE_LANZANDO && m_fase != FASE_MIRANDO_VENTANA) ||
        m_bLanzado > 1 || (m_fase == FASE_LANZANDO && !m_sector)) {
        plat::Traza("AULanzarTabaco: fase %d fuera de rango en la partida", int(m_fase));
        Limpia();
        return 1;
    }
    return 0;
}

// The second molotov thrower.

void AULanzarMolotov::Limpia() {
    // A count of 0 means release now, yet only the throwing phase reads it, and EmpiezaLanzamiento
    // sets the count before entering that phase.
    m_fase = FASE_QUIETO;
    m_cuenta = 0;
    std::memset(m_punto, 0, sizeof m_punto);
    m_sector = nullptr;
}

int32_t AULanzarMolotov::Load(CNodoEtiqueta* nodo) {
    Limpia();
    return CAccionUsuario::Load(nodo);
}

void AULanzarMolotov::EmpiezaLanzamiento() {
    m_pCompor->PlayAnimacion(ANIM_LANZA_GRANADA);
    m_cuenta = kCuentaLanzamiento;
    m_fase = FASE_LANZANDO;
}

bool AULanzarMolotov::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden) return true;
    if (orden->Verbo == V_DEJA_DE_IR) {
        // A stop order cancels a turn, but a throw that has begun runs to its end.
        if (m_fase != FASE_LANZANDO) End(FIN_PROPIO);
        return true;
    }
    if (orden->Verbo != V_LANZA_MOLOTOV) return false;
    // An order that comes during the turn is accepted and replaces the target; during the throw it
    // is swallowed.
    if (m_fase == FASE_LANZANDO || !m_pBicho || !m_pCompor) return true;
    CBicho* molotov = m_pBicho->GetItemDeTipo(TPB_MOLOTOV);
    float punto[3];
    CSector* sector = nullptr;
    if (!molotov || !LeePunto(orden, punto, &sector)) {
        plat::Traza("Accion de %s: no puede lanzar la molotov", m_pBicho->GetNombre());
        Fail(m_pBicho, VOZ_NEGACION);
        return true;
    }
    m_pCompor->SetOcupado(1);
    std::memcpy(m_punto, punto, sizeof m_punto);
    m_sector = sector;
    m_pBicho->SetObjetoEnUso(molotov, 1);
    Finish(m_pBicho, VOZ_EMPEZAR);
    plat::Traza("Accion de %s: lanza la molotov a (%.1f, %.1f, %.1f)", m_pBicho->GetNombre(),
                double(m_punto[0]), double(m_punto[1]), double(m_punto[2]));
    // Unlike the tobacco, the animation waits until the turn is over. It starts in this call if
    // the unit already faces the point or the point lies in another scenario.
    if (IsEnEscenario(m_pBicho, m_sector) && !IsPuntoDelanteAngBin(m_pBicho, m_punto, kToleranciaEncaro)) {
        m_pCompor->TurnToPunto(m_punto);
        m_fase = FASE_GIRANDO;
    } else {
        EmpiezaLanzamiento();
    }
    return true;
}

void AULanzarMolotov::Tick() {
    PreTick();
    if (m_fase == FASE_QUIETO || !m_pCompor || !m_pBicho) return;
    switch (m_fase) {
    case FASE_GIRANDO: {
        const int32_t mov = m_pCompor->GetEstadoMovimiento();
        if (mov == GESTOR_EN_MARCHA) break;
        // A failed turn ends the action with the molotov still in the inventory, since End here
        // does not release it.
        if (mov == GESTOR_FALLADO)
            End(FIN_PROPIO);
        else
            EmpiezaLanzamiento();
        break;
    }
    case FASE_LANZANDO:
        // The release comes once, on the tick the countdown reads 0; after it the thrower holds his
        // pose until the animation is over, and a thrower without the animation ends at once.
        if (m_cuenta > 0) {
            // Starting from 60, sixty ticks pass through here and the sixty-first releases. The
            // animation state is not looked at until then.
            --m_cuenta;
            break;
        }
        if (m_cuenta == 0) {
            m_cuenta = -1;
            // The molotov leaves the hand before it flies: one still in the inventory would burn there.
            if (CBicho* molotov = m_pBicho->GetItemDeTipo(TPB_MOLOTOV)) {
                m_pBicho->ClearObjetoEnUso();
                // This drop takes no place, so the target reaches the object through the launch
                // message alone.
                m_pBicho->DropItemOculto(molotov);
                lanzamiento::EnviaLanzado(m_pBicho, molotov, m_punto, m_sector);
            }
            PlayVoz(m_pBicho, VOZ_ORDEN_CUMPLIDA);
        }
        if (m_pCompor->GetEstadoAnimacion() != 1) End(FIN_PROPIO);
        break;
    default:
        break;
    }
}

void AULanzarMolotov::End(int32_t modo) {
    if (m_pCompor) {
        if (modo != FIN_MUERTE) m_pCompor->StopAnimacion();
        if (m_pBicho && m_pBicho->m_modoMovimiento != SITUACION_TUMBADO) m_pCompor->SetOcupado(0);
        // Stops a turn that is still running when the action ends.
        m_pCompor->StopMovimiento();
    }
    if (m_pBicho && m_pBicho->GetItemDeTipo(TPB_MOLOTOV)) m_pBicho->ClearObjetoEnUso();
    Limpia();
}

void AULanzarMolotov::TakeResultado(InfoManejable* info) {
    CAccionUsuario::TakeResultado(info);
    // The molotov stays in the inventory until the release, so the phase test is what hides the
    // bit during the countdown.
    if (info && m_pBicho && m_fase != FASE_LANZANDO && m_pBicho->TieneItemDeTipo(TPB_MOLOTOV))
        info->flagsUso |= USO_MOLOTOV;
}

int32_t AULanzarMolotov::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) Limpia();
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    if (SerializeI32(bEscribe, &m_fase, flujo) || SerializeI32(bEscribe, &m_cuenta, flujo) ||
        SerializeDato12(bEscribe, m_punto, &m_sector, flujo)) {
        Limpia();
        return 1;
    }
    if (bEscribe) return 0;
    // A count of -1 is valid: it marks a throw saved after the release. Turning and throwing both
    // need the sector.
    if (m_fase < FASE_QUIETO || m_fase > FASE_LANZANDO || m_cuenta < -1 || m_cuenta > kCuentaLanzamiento ||
        (m_fase != FASE_QUIETO && !m_sector)) {
        plat::Traza("AULanzarMolotov: fase %d o cuenta %d fuera de rango en la partida", int(m_fase),
                    int(m_cuenta));
        Limpia();
        return 1;
    }
    return 0;
}

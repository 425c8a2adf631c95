// The swim action's orders, phases and saved form.
#include "Juego/AccionesUsuario/AUNadar.h"
#include "Juego/AccionesUsuario/AccionesAgua.h"

#include "Juego/Geometria/PuntosAguaYCobertura.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

namespace {
// In the third status word, where the interface's tests read the unit's abilities.
constexpr uint32_t PUEDE_NADAR = 0x4u;
constexpr int32_t TRAJE_BUZO = 1;
// Posture modes as GetModoPostura reports them and CambiarPostura takes them.
constexpr int32_t MODO_DE_PIE = 0, MODO_AGACHADO = 4;
} // namespace

// Leaves out m_bSoloDeBuzo, which comes from the unit's definition and not from a swim. End calls
// this after each swim, so clearing it here would lose the setting.
void AUNadar::Limpia() {
    m_fase = FASE_QUIETO;
    for (float& v : m_puntoSalida)
        v = 0.0f;
    m_sectorSalida = nullptr;
    m_bAgachado = 0;
    m_transfer.Clear();
}

int32_t AUNadar::Load(CNodoEtiqueta* nodo) {
    Limpia();
    m_bSoloDeBuzo = 0;
    const int32_t r = CAccionUsuario::Load(nodo);
    // If the base fails or there is no node, the flag stays 0 and swimming needs no suit.
    if (r == 0 && nodo) m_bSoloDeBuzo = nodo->GetBool("SOLO_DE_BUZO", false) ? 1 : 0;
    return r;
}

void AUNadar::TakeResultado(InfoManejable* info) {
    CAccionUsuario::TakeResultado(info);
    // A unit marked for divers only gets the bit while the worn suit is type 1; an unmarked one
    // gets it in any suit. The bit is only ever added here.
    if (info && (!m_bSoloDeBuzo || info->bloque.tipoTrajePuesto == TRAJE_BUZO)) info->flagsUnidad |= PUEDE_NADAR;
}

// Each verb listed here counts as taken even if it is ignored or refused, and so does a null
// order. Only unknown verbs return false.
bool AUNadar::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden) return true;
    switch (orden->Verbo) {
    case V_NADA_A_PUNTO:
        // A unit already changing posture on the shore finishes that first; the order is accepted
        // but has no effect.
        if (m_fase != FASE_SALIENDO) NadaAPunto(*orden);
        return true;
    case V_SAL_DEL_AGUA_EN_PUNTO:
        SalDelAgua(*orden);
        return true;
    case V_PARA_NADAR:
        PlayVoz(m_pBicho, VOZ_ORDEN_CUMPLIDA);
        End(FIN_PROPIO);
        return true;
    case V_USA_TRANSFER_ACUATICO:
        if (m_fase != FASE_SALIENDO) NadaATransfer(*orden);
        return true;
    case V_DEJA_DE_IR:
        // A unit walking upright is slowed down and FASE_FRENANDO waits for the stop. A crouched
        // walk, a swim or the way to the exit ends at once. A transfer or the final posture change
        // is not affected by this order.
        if (m_fase == FASE_ANDANDO_AL_AGUA && m_pCompor && m_pCompor->GetModoPostura() == MODO_DE_PIE) {
            m_pCompor->FrenaMovimiento();
            m_fase = FASE_FRENANDO;
        } else if (m_fase == FASE_ANDANDO_AL_AGUA || m_fase == FASE_NADANDO || m_fase == FASE_A_LA_SALIDA) {
            End(FIN_PROPIO);
        }
        return true;
    default:
        return false;
    }
}

void AUNadar::NadaAPunto(const COrdenBicho& orden) {
    CSector* sector = orden.GetRef<CSector>(3);
    // Without a sector the order is dropped and whatever the unit was doing goes on.
    if (!sector || !m_pCompor || !m_pBicho) return;
    const CPunto3D p = orden.GetPunto(0);
    const float punto[3] = {p.x, p.y, p.z};
    bool sinEntrada = false;
    // The entry point found here serves the traces alone. GoToPunto gets the final destination and
    // finds its own way, so a failed search does not refuse the order.
    if (m_pBicho->GetPostura() != SITUACION_NADANDO) {
        // Where a unit on land goes into the water on its way there: the edge it jumps off, the
        // crossing it takes or the last shore border of its path.
        CSector* entrada = nullptr;
        CPunto3D e{};
        uint32_t rumbo = 0;
        void* objeto = nullptr;
        sinEntrada = !GetPuntoEntradaAguaHacia(m_pBicho, p, sector, &entrada, &e, &rumbo, &objeto);
        if (!sinEntrada)
            plat::Traza("Accion de %s: entra en el agua por (%.1f %.1f)%s", m_pBicho->GetNombre(), double(e.x),
                        double(e.y), objeto ? " cruzando una valla" : "");
    }
    // Zero means the route was accepted. A refusal ends the action, including any earlier swim
    // still under way.
    if (m_pCompor->GoToPunto(punto, sector, orden.Correr == 1 ? 1 : 0, m_pCompor->GetPosturaAproximacion()) != 0) {
        if (sinEntrada) plat::Traza("Accion de %s: no halla por donde entrar en el agua", m_pBicho->GetNombre());
        PlayVoz(m_pBicho, VOZ_NEGACION);
        End(FIN_PROPIO);
        return;
    }
    // No shore border or fence crossing leads in (the way drops into the water, as off a ledge): the
    // walk follows the route into the water all the same.
    if (sinEntrada)
        plat::Traza("Accion de %s: sin punto de entrada en la orilla, su camino le lleva al agua", m_pBicho->GetNombre());
    m_pCompor->SetOcupado(1);
    // Tick treats both phases alike. The difference matters to V_DEJA_DE_IR, which can slow down a
    // walk but simply ends a swim.
    m_fase = m_pBicho->GetPostura() == SITUACION_NADANDO ? FASE_NADANDO : FASE_ANDANDO_AL_AGUA;
    plat::Traza("Accion de %s: nada a (%.1f %.1f)", m_pBicho->GetNombre(), double(p.x), double(p.y));
    Finish(m_pBicho, VOZ_MOVIMIENTO);
}

void AUNadar::NadaATransfer(const COrdenBicho& orden) {
    CBicho* puerta = orden.GetRef<CBicho>(0);
    // Replaces the earlier target before the route is tried. If the route is refused, End clears
    // it again.
    m_transfer.Set(puerta);
    if (!m_pCompor || !m_pBicho) return;
    const uint8_t correr = orden.Correr == 1 ? 1 : 0;
    PosturaSalida(correr);
    if (!VaATransferAgua(m_pCompor, puerta, correr)) {
        plat::Traza("Accion de %s: no puede nadar hasta %s", m_pBicho->GetNombre(), puerta ? puerta->GetNombre() : "-");
        Fail(m_pBicho, VOZ_NEGACION);
        End(FIN_PROPIO);
        return;
    }
    Finish(m_pBicho, VOZ_MOVIMIENTO);
    m_pCompor->SetOcupado(1);
    m_fase = FASE_TRANSFER;
    plat::Traza("Accion de %s: nada hasta %s", m_pBicho->GetNombre(), puerta->GetNombre());
}

// Leaving at a run means standing up, leaving at normal pace means crouching: correr 1 gives
// m_bAgachado 0 and later mode 0, correr 0 gives 1 and later mode 4.
void AUNadar::PosturaSalida(uint8_t correr) {
    m_bAgachado = correr ? 0 : 1;
}

void AUNadar::SalDelAgua(const COrdenBicho& orden) {
    const CPunto3D p = orden.GetPunto(0);
    m_puntoSalida[0] = p.x;
    m_puntoSalida[1] = p.y;
    m_puntoSalida[2] = p.z;
    m_sectorSalida = orden.GetRef<CSector>(3);
    // The point and sector are stored before this test. With no sector the order starts nothing.
    if (m_fase == FASE_SALIENDO || !m_sectorSalida || !m_pCompor || !m_pBicho) return;
    const uint8_t correr = orden.Correr == 1 ? 1 : 0;
    PosturaSalida(correr);
    if (m_pCompor->GoToPunto(m_puntoSalida, m_sectorSalida, correr, m_pCompor->GetPosturaAproximacion()) != 0) {
        Fail(m_pBicho, VOZ_NEGACION);
        End(FIN_PROPIO);
        return;
    }
    plat::Traza("Accion de %s: sale del agua en (%.1f %.1f)%s", m_pBicho->GetNombre(), double(p.x),
                double(p.y), m_bAgachado ? " agachado" : "");
    Finish(m_pBicho, VOZ_MOVIMIENTO);
    m_pCompor->SetOcupado(1);
    m_fase = FASE_A_LA_SALIDA;
}

// At the exit point: a unit the walk has already stood on the shore takes the ordered posture; one still
// swimming could not climb out there and ends in the water.
void AUNadar::TickSalida(int32_t estado) {
    // A move still in progress is waited for; every other state except GESTOR_CUMPLIDO ends the
    // action.
    if (estado == GESTOR_FALLADO || estado != GESTOR_CUMPLIDO) {
        if (estado != GESTOR_EN_MARCHA) End(FIN_PROPIO);
        return;
    }
    if (!m_sectorSalida || m_pBicho->GetPostura() == SITUACION_NADANDO) {
        plat::Traza("Accion de %s: no puede salir del agua aqui", m_pBicho->GetNombre());
        End(FIN_PROPIO);
        return;
    }
    const int32_t modo = m_bAgachado ? MODO_AGACHADO : MODO_DE_PIE;
    // Already in the ordered posture, so there is no change to wait for and FASE_SALIENDO is
    // skipped.
    if (m_pCompor->GetModoPostura() == modo) {
        End(FIN_PROPIO);
        return;
    }
    m_pCompor->CambiarPostura(modo, nullptr);
    m_fase = FASE_SALIENDO;
}

void AUNadar::Tick() {
    PreTick();
    if (m_fase == FASE_QUIETO || !m_pCompor || !m_pBicho) return;
    const int32_t estado = m_pCompor->GetEstadoMovimiento();
    switch (m_fase) {
    case FASE_ANDANDO_AL_AGUA:
    case FASE_NADANDO:
    case FASE_FRENANDO:
        // While braking, only GESTOR_CUMPLIDO ends the phase. For the walk and the swim any state
        // other than GESTOR_EN_MARCHA does, so a failed route ends them too.
        if (estado == GESTOR_CUMPLIDO || (m_fase != FASE_FRENANDO && estado != GESTOR_EN_MARCHA)) {
            plat::Traza("Accion de %s: termina de nadar en (%.1f %.1f)", m_pBicho->GetNombre(),
                        double(m_pBicho->GetPosicion()[0]), double(m_pBicho->GetPosicion()[1]));
            End(FIN_PROPIO);
        }
        break;
    case FASE_A_LA_SALIDA:
        TickSalida(estado);
        break;
    case FASE_SALIENDO:
        if (estado != GESTOR_EN_MARCHA) End(FIN_PROPIO);
        break;
    case FASE_TRANSFER:
        // The transfer may vanish on the way, which ends the action. It is used only if it still
        // exists and the unit arrived, and this has to happen before End, because Limpia forgets
        // it.
        if (!m_transfer.Get() || estado != GESTOR_EN_MARCHA) {
            if (m_transfer.Get() && estado == GESTOR_CUMPLIDO) UsaTransferAgua(m_pBicho, m_transfer.Get());
            End(FIN_PROPIO);
        }
        break;
    default:
        End(FIN_PROPIO);
        break;
    }
}

void AUNadar::End(int32_t /*modo*/) {
    if (m_pCompor) {
        // In FASE_SALIENDO the movement in hand is the posture change, which is left to run.
        // Limpia must stay last, since it resets the phase tested here.
        if (m_fase != FASE_SALIENDO) m_pCompor->StopMovimiento();
        m_pCompor->SetOcupado(0);
    }
    Limpia();
}

int32_t AUNadar::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    // Reading starts from a clean state, so an early return does not leave parts of the previous
    // swim behind.
    if (!bEscribe) Limpia();
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    CSector* ninguno = nullptr;
    int32_t reservado = 0;
    // The exit's posture rides in the first reserved word, which the layout leaves for this action.
    int32_t agachado = m_bAgachado;
    // The order of the calls is the saved layout for both directions, and the chain stops at the
    // first failure. The zero runs and empty references must stay, or every later field would
    // shift.
    const bool ok = SerializeI32(bEscribe, &m_fase, flujo) == 0 &&
                    SerializeI32(bEscribe, &agachado, flujo) == 0 && SerializeCeros(bEscribe, 8, flujo) == 0 &&
                    SerializeF32s(bEscribe, m_puntoSalida, 3, flujo) == 0 &&
                    SerializeCeros(bEscribe, 12, flujo) == 0 && SerializeRefEnte(bEscribe, &ninguno, flujo) == 0 &&
                    SerializeRefEnte(bEscribe, &m_sectorSalida, flujo) == 0 &&
                    SerializeRefEnte(bEscribe, &ninguno, flujo) == 0 &&
                    SerializeI32(bEscribe, &reservado, flujo) == 0 &&
                    SerializeU8(bEscribe, &m_bSoloDeBuzo, flujo) == 0 &&
                    SerializeRefBichoReferencia(bEscribe, &m_transfer, flujo) == 0;
    // The phases are listed one by one, so a number outside the enum cannot be restored.
    const bool faseValida = m_fase == FASE_QUIETO || m_fase == FASE_ANDANDO_AL_AGUA || m_fase == FASE_NADANDO ||
                            m_fase == FASE_A_LA_SALIDA || m_fase == FASE_FRENANDO || m_fase == FASE_SALIENDO ||
                            m_fase == FASE_TRANSFER;
    if (!ok || !faseValida || (agachado != 0 && agachado != 1) || m_bSoloDeBuzo > 1) {
        // Only a failed read clears the action. When writing fails, the running swim goes on
        // untouched.
        if (!bEscribe) {
            Limpia();
            m_bCargada = 0;
        }
        return 1;
    }
    m_bAgachado = uint8_t(agachado);
    return 0;
}

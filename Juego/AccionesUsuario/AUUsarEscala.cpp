// The ladder action. Sent to a ladder, the unit walks to the ladder's far end: from the floor below to
// the top, from above to the foot; the route takes the ladder as one of its legs, so the walking engine
// climbs it whole. On the ladder the climbing verbs drive the engine directly.
#include "Juego/AccionesUsuario/AUUsarEscala.h"

#include "Juego/Geometria/CSector.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/Escalas/ComporEscala.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>

void AUUsarEscala::Limpia() {
    m_fase = FASE_QUIETO;
    m_escala.Set(nullptr);
}

int32_t AUUsarEscala::Load(CNodoEtiqueta* nodo) {
    Limpia();
    return CAccionUsuario::Load(nodo);
}

int32_t AUUsarEscala::Attach(CBicho* bicho, ComporUsuario* compor) {
    Limpia();
    return CAccionUsuario::Attach(bicho, compor);
}

bool AUUsarEscala::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden) return false;
    switch (orden->Verbo) {
    case V_USA_ESCALA:
    case V_USA_ESCALA_CON_PAD:
        Usa(*orden);
        return true;
    case V_SUBE_ESCALA:
    case V_SUBE_ESCALA_CON_PAD:
    case V_BAJA_ESCALA:
    case V_BAJA_ESCALA_CON_PAD:
    case V_PAUSA_ESCALADA:
        Manda(orden->Verbo);
        return true;
    case V_DEJA_DE_IR:
        if (m_fase == FASE_YENDO && m_pCompor && m_pCompor->GetModoPostura() == 0) {
            m_fase = FASE_FRENANDO;
            m_pCompor->FrenaMovimiento();
        } else if (m_fase == FASE_YENDO) {
            End(FIN_PROPIO);
        }
        return m_fase != FASE_QUIETO;
    default:
        return false;
    }
}

void AUUsarEscala::Usa(const COrdenBicho& orden) {
    if (!m_pCompor || !m_pBicho) return;
    CBicho* objeto = orden.GetRef<CBicho>(0);
    const CInfoEscala* e = GetInfoEscala(objeto);
    if (m_fase != FASE_QUIETO && m_fase != FASE_YENDO) return;
    if (!e || !e->utilizable || !e->sectorInferior || !e->sectorSuperior) {
        plat::Traza("AUUsarEscala: %s no puede usar %s", m_pBicho->GetNombre(), objeto ? objeto->GetNombre() : "nada");
        Fail(m_pBicho, VOZ_NEGACION);
        End(FIN_PROPIO);
        return;
    }
    m_escala.Set(objeto);
    // Over the ladder to its far end: the end farther from the unit, by height.
    const float z = m_pBicho->GetPosicion()[2];
    const bool sube = std::fabs(z - e->puntoInferior[2]) <= std::fabs(z - e->puntoSuperior[2]);
    const float* destino = sube ? e->puntoSuperior : e->puntoInferior;
    CSector* sector = sube ? e->sectorSuperior : e->sectorInferior;
    const uint8_t correr = orden.Correr == 1 ? 1 : 0;
    if (m_pCompor->GoToPunto(destino, sector, correr, m_pCompor->GetPosturaAproximacion()) != 0) {
        plat::Traza("AUUsarEscala: %s no llega a %s", m_pBicho->GetNombre(), objeto->GetNombre());
        End(FIN_PROPIO);
        Fail(m_pBicho, VOZ_NEGACION);
        return;
    }
    m_pCompor->SetOcupado(1);
    m_fase = FASE_YENDO;
    plat::Traza("AUUsarEscala: %s va a %s por %s", m_pBicho->GetNombre(), sube ? "subir" : "bajar",
                objeto->GetNombre());
    Finish(m_pBicho, VOZ_EMPEZAR);
}

void AUUsarEscala::Manda(int32_t verbo) {
    CMotor* motor = m_pBicho ? m_pBicho->GetMotor() : nullptr;
    if (!motor || !motor->GetEscalaActual()) return;
    m_escala.Set(motor->GetEscalaActual());
    if (verbo == V_PAUSA_ESCALADA) {
        motor->Stop();
        m_fase = FASE_PARADO;
        PlayVoz(m_pBicho, VOZ_ORDEN_CUMPLIDA);
        plat::Traza("AUUsarEscala: %s se para en la escala", m_pBicho->GetNombre());
        return;
    }
    const bool sube = verbo == V_SUBE_ESCALA || verbo == V_SUBE_ESCALA_CON_PAD;
    if (sube)
        motor->SubirEscala();
    else
        motor->BajarEscala();
    m_fase = FASE_TREPANDO;
    plat::Traza("AUUsarEscala: %s %s por la escala", m_pBicho->GetNombre(), sube ? "sube" : "baja");
    Finish(m_pBicho, VOZ_EMPEZAR);
}

void AUUsarEscala::Tick() {
    PreTick();
    if (!m_pCompor || !m_pBicho || m_fase == FASE_QUIETO) return;
    CMotor* motor = m_pBicho->GetMotor();
    switch (m_fase) {
    case FASE_YENDO:
    case FASE_FRENANDO: {
        const int32_t m = m_pCompor->GetEstadoMovimiento();
        if (m == GESTOR_CUMPLIDO || m == GESTOR_FALLADO) End(FIN_PROPIO);
        return;
    }
    case FASE_TREPANDO:
        // The climb ends when the engine is off the ladder or holds still on it.
        if (!motor || !motor->GetEscalaActual() || motor->GetEstado() != ESTADO_MOTOR_MOVIENDOSE) End(FIN_PROPIO);
        return;
    default:
        if (!motor || !motor->GetEscalaActual()) End(FIN_PROPIO);
        return;
    }
}

void AUUsarEscala::End(int32_t /*modo*/) {
    if (m_pCompor) {
        if (m_fase == FASE_YENDO || m_fase == FASE_FRENANDO) m_pCompor->StopMovimiento();
        m_pCompor->SetOcupado(0);
    }
    Limpia();
}

int32_t AUUsarEscala::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) Limpia();
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    if (SerializeI32(bEscribe, &m_fase, flujo) != 0 || SerializeRefBichoReferencia(bEscribe, &m_escala, flujo) != 0 ||
        m_fase < FASE_QUIETO || m_fase > FASE_PARADO) {
        // A failed write leaves the running action as it was; only a bad read is dropped.
        if (!bEscribe) {
            Limpia();
            Clear();
        }
        return 1;
    }
    return 0;
}

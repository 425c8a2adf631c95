// The go-to action: one handler serves the first order and every later one, so a second click
// re-targets the running walk.
#include "Juego/AccionesUsuario/AUGoTo.h"

#include "Juego/Movimiento/GrabacionMovimiento.h"

#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

// Walks the unit to an ordered point by handing the route to m_pCompor and polling its movement
// status on each Tick. IrAPunto starts or re-targets the walk, Tick turns the reported status into
// an ending through Termina, and End stops the movement and returns to FASE_QUIETO. End leaves
// m_estadoFin alone, so the result can still be read once the action is over.
int32_t AUGoTo::Load(CNodoEtiqueta* nodo) {
    m_fase = FASE_QUIETO;
    m_bPadVivo = 0;
    m_bSaltar = 0;
    const int32_t r = CAccionUsuario::Load(nodo);
    if (r != 0) return r;
    if (nodo) m_bSaltar = nodo->GetBool("SALTAR", false) ? 1 : 0;
    return 0;
}

// Only a motor in a special movement blocks interruption; with no unit or no motor the action can
// be replaced.
bool AUGoTo::IsInterrumpible() {
    CMotor* motor = m_pBicho ? m_pBicho->GetMotor() : nullptr;
    return !(motor && motor->EnMovimientoEspecial());
}

bool AUGoTo::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden) return true;
    switch (orden->Verbo) {
    case V_VETE_A_PUNTO:
        IrAPunto(*orden);
        return true;
    case V_DEJA_DE_IR:
        if (m_fase != FASE_YENDO || !m_pCompor) return true;
        // In posture mode 0 the unit is asked to brake and the action stays active until Tick sees
        // the movement finish; in other modes End stops it at once.
        if (m_pCompor->GetModoPostura() == 0) {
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

void AUGoTo::IrAPunto(const COrdenBicho& orden) {
    if (!m_pCompor) return;
    m_pCompor->SetOcupado(1);
    const uint8_t correr = orden.Correr == 1 ? 1 : 0;
    const int32_t postura = m_pCompor->GetPosturaAproximacion();
    CSector* sector = orden.GetRef<CSector>(3);
    const CPunto3D p = orden.GetPunto(0);
    const float punto[3] = {p.x, p.y, p.z};
    // GoToPunto returns 0 when it accepts the walk, and the target and phase change only then.
    if (sector && m_pCompor->GoToPunto(punto, sector, correr, postura) == 0) {
        for (int i = 0; i < 3; ++i)
            m_punto[i] = punto[i];
        m_sector = sector;
        m_bTramoFinal = 0;
        m_fase = FASE_YENDO;
        m_estadoFin = 0;
        Finish(m_pBicho, VOZ_MOVIMIENTO);
        return;
    }
    // A refused new target also ends the walk that was already running.
    if (m_fase != FASE_QUIETO) End(FIN_PROPIO);
    m_estadoFin = GESTOR_FALLADO;
    Fail(m_pBicho, VOZ_NEGACION);
}

void AUGoTo::Termina(int32_t estadoMovimiento) {
    m_estadoFin = estadoMovimiento;
    End(FIN_PROPIO);
}

void AUGoTo::Tick() {
    PreTick();
    if (!m_pCompor) return;
    const int32_t estado = m_pCompor->GetEstadoMovimiento();
    switch (m_fase) {
    case FASE_YENDO:
    case FASE_FRENANDO:
        // A brake ends done; anything but running or done counts as a failed walk.
        if (estado == GESTOR_CUMPLIDO && m_fase == FASE_YENDO && TramoFinal()) break;
        if (estado == GESTOR_CUMPLIDO || estado == GESTOR_FALLADO)
            Termina(estado);
        else if (estado != GESTOR_EN_MARCHA)
            Termina(GESTOR_FALLADO);
        break;
    case FASE_PAD:
        if (!m_bPadVivo)
            Termina(GESTOR_CUMPLIDO);
        else
            m_bPadVivo = 0;
        break;
    default:
        break;
    }
}

bool AUGoTo::TramoFinal() {
    if (m_bTramoFinal || !m_sector || !m_pBicho || m_pBicho->GetSector() != m_sector) return false;
    const float* p = m_pBicho->GetPosicion();
    const float dx = p[0] - m_punto[0], dy = p[1] - m_punto[1];
    // Squared distance on the ground, height ignored: offsets of 1 and 1 give 2 and count as
    // arrived, 1.5 and 1.5 give 4.5 and start the last stretch.
    if (dx * dx + dy * dy <= 4.0f) return false;
    // Marked before the call, so a refused stretch is not tried again and Tick ends the walk as
    // arrived.
    m_bTramoFinal = 1;
    return m_pCompor->GoToPunto(m_punto, m_sector, 0, m_pCompor->GetPosturaAproximacion()) == 0;
}

void AUGoTo::End(int32_t /*modo*/) {
    if (m_pCompor) {
        m_pCompor->StopMovimiento();
        m_pCompor->SetOcupado(0);
    }
    m_fase = FASE_QUIETO;
    m_bPadVivo = 0;
}

int32_t AUGoTo::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    // Reading starts from an idle state, so a load that fails early cannot leave a walk active.
    if (!bEscribe) {
        m_fase = FASE_QUIETO;
        m_bPadVivo = m_bSaltar = 0;
    }
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    if (SerializeI32(bEscribe, &m_fase, flujo) != 0 || SerializeU8(bEscribe, &m_bPadVivo, flujo) != 0 ||
        SerializeU8(bEscribe, &m_bSaltar, flujo) != 0 ||
        SerializeDato12(bEscribe, m_punto, &m_sector, flujo) != 0 ||
        SerializeU8(bEscribe, &m_bTramoFinal, flujo) != 0)
        return 1;
    // A phase outside 0 to 3 is put back to idle before the error is reported.
    if (m_fase < FASE_QUIETO || m_fase > FASE_PAD) {
        m_fase = FASE_QUIETO;
        return 1;
    }
    return 0;
}

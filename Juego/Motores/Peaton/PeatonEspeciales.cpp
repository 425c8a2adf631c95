// Entry points of the special moves (postures, ladders, hooks, cables, poles, facades, pushes) that the
// state machine calls. Their families are not built yet: each does the least that keeps the engine
// consistent, so that leaving such a kind ends in a resting state.
#include "Juego/Motores/Peaton/MotorPeaton.h"

#include "Juego/Motores/Peaton/CTransicionesPostura.h"
#include "Juego/Objetos/CBicho.h"

void MotorPeaton::RefreshPostura() {
    // Without the posture family the creature keeps its posture code; a code that implies a kind the
    // engine is not in gives the standing posture.
    CBicho* b = m_pBicho;
    if (!b) return;
    if (b->GetPostura() == 0) b->SetPostura(1);
    const CDatosPostura& d = CTransicionesPostura::Get().GetDatosPostura(b->GetPostura());
    m_radioPostura = d.radioPostura != 0.0f ? d.radioPostura : 12.0f;
    m_desplCentroPostura = d.desplCentroPostura;
    if (m_modoMarcha == 0) m_modoMarcha = 2;
    // An engine without a kind yet takes the one its posture implies, so that it takes orders.
    if (m_tipoEstado == TEP_MANTENER) m_tipoEstado = d.tipoEstadoPostura;
    SetFiltroSector(0);
}

void MotorPeaton::EndCambioPostura() {
    if (m_pBicho && m_posturaObjetivo > 0) m_pBicho->SetPostura(m_posturaObjetivo);
}

bool MotorPeaton::LeaveTipoFachada() {
    m_fachada = m_fachadaDestino = -1;
    EnterLibre();
    return true;
}

void MotorPeaton::EnterParadoEnCable() {
    SetEstado(EP_PARADO_EN_CABLE);
}

void MotorPeaton::EnterSujetoAPoste() {
    SetEstado(EP_SUJETO_A_POSTE);
}

void MotorPeaton::EnterQuietoEnEscala() {
    SetEstado(EP_ESCALA_QUIETO);
    m_contactosActivos = 0;
}

void MotorPeaton::StepOffEscalaArriba() {
    m_escala = nullptr;
    SalidaComunEscala();
}

void MotorPeaton::CancelManiobra() {
    m_garfio = nullptr;
    SalidaComunEscala();
}

void MotorPeaton::ClearEmpujes() {
    m_numEmpujes = 0;
}

bool MotorPeaton::IsSigiloso() {
    return false;
}

void MotorPeaton::UpdateSinMovimiento() {
    if (m_ticksAnimacion > 0 && m_ticksAnimacion <= MAX_TICKS_ANIMACION) {
        m_ticksAnimacion--;
        return;
    }
    m_ticksAnimacion = 0;
    FailOrden();
}

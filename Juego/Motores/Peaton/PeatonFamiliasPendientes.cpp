// Entry points the state machine calls for the move families not built yet (postures, ladders, hooks,
// cables, poles, facades, pushes): each does the least that keeps the engine consistent, so that
// leaving such a kind ends in a resting state.
#include "Juego/Motores/Peaton/MotorPeaton.h"

#include "Juego/Motores/Peaton/CTransicionesPostura.h"
#include "Juego/Objetos/CBicho.h"

void MotorPeaton::RefreshPostura() {
    // Without the posture family the creature keeps its posture code and takes what that posture
    // implies: its body, its kind and its sector filter (water for swimmers and divers).
    CBicho* b = m_pBicho;
    if (!b) return;
    if (b->GetPostura() == 0) b->SetPostura(1);
    const int32_t postura = b->GetPostura();
    const CTransicionesPostura& t = CTransicionesPostura::Get();
    const CDatosPostura& d = t.GetDatosPostura(postura);
    const bool conocida =
        CTransicionesPostura::GetIndicePostura(postura) != CTransicionesPostura::POSTURA_DESCONOCIDA;
    m_radioPostura = conocida ? d.radioPostura : 12.0f;
    m_desplCentroPostura = d.desplCentroPostura;
    if (conocida && m_tipoEstado != TEP_BUCEO) m_tipoEstado = d.tipoEstadoPostura;
    if (m_modoMarcha == 0) m_modoMarcha = postura == 5 ? 1 : 2;
    SetFiltroSector(postura == 5 || postura == 6 ? 1 : 0);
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

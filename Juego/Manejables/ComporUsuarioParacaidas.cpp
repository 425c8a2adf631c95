// The player unit's parachute and the choice between two points the climbing and jumping actions make.
#include "Juego/Manejables/ComporUsuario.h"

#include "Juego/AccionesUsuario/AUSaltarParacaidas.h"
#include "Juego/Comportamientos/Soldado/Paracaidas/CParacaidas.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"

#include <new>

namespace {
// The condition bit of a canopy that can be shot away.
constexpr uint32_t COND_VELA_ABIERTA = 0x400000u;
} // namespace

int32_t ComporUsuario::GoToMejorPunto(const float* const puntos[2], CSector* const sectores[2], uint8_t correr,
                                      int32_t opcion, int32_t* elegido) {
    int32_t orden[2] = {0, 1};
    const bool ambos = puntos[0] && sectores[0] && puntos[1] && sectores[1];
    if (ambos) {
        const float d0 = GetDistanciaCamino(puntos[0], sectores[0]);
        const float d1 = GetDistanciaCamino(puntos[1], sectores[1]);
        if (d1 >= 0.0f && (d0 < 0.0f || d1 < d0)) orden[0] = 1, orden[1] = 0;
    }
    for (int32_t i : orden) {
        if (!puntos[i] || !sectores[i]) continue;
        if (GoToPunto(puntos[i], sectores[i], correr, opcion) == 0) {
            if (elegido) *elegido = i;
            return 0;
        }
    }
    return 1;
}

bool ComporUsuario::AbreParacaidas() {
    if (!m_pParacaidas) m_pParacaidas = new (std::nothrow) CParacaidas;
    if (!m_pParacaidas || !m_pBicho) return false;
    m_pParacaidas->Start(m_pBicho, 0.0f);
    m_guardados.paracaidasActivo = 1;
    return true;
}

void ComporUsuario::AterrizaParacaidas() {
    if (m_pParacaidas && !m_pParacaidas->IsArrugando() && !m_pParacaidas->IsTerminado())
        m_pParacaidas->StartArrugar();
    if (CMundo* mundo = GetMundo(); mundo && m_pBicho) mundo->AddBichoListas(m_pBicho, CMundo::LISTAS_PARACAIDISTA);
}

void ComporUsuario::FinParacaidas() {
    if (!m_pParacaidas || !m_pBicho) return;
    m_guardados.paracaidasActivo = 0;
    m_pBicho->Flags(1) &= ~COND_VELA_ABIERTA;
    plat::Traza("ComporUsuario %s: recoge el paracaidas", m_pBicho->GetNombre());
}

void ComporUsuario::TickParacaidas() {
    if (!m_pParacaidas || !IsParacaidasActivo()) return;
    // The canopy comes down with the unit even when no jump action watches it any more: the action
    // was ended by another order while the unit fell, or the unit died in the air.
    CMotor* motor = m_pBicho ? m_pBicho->GetMotor() : nullptr;
    const bool enJuego = m_pAccionActual && m_pAccionActual->GetTipo() == AUSaltarParacaidas::TIPO;
    if (!enJuego && motor && !m_pParacaidas->IsArrugando() && !m_pParacaidas->IsTerminado()) {
        const int32_t e = motor->GetEstado();
        if (motor->IsParacaidas() || (GetEstadoMuerte() != 1 && (e == 2 || e == 3))) AterrizaParacaidas();
    }
    m_pParacaidas->Update();
    if (!enJuego && m_pParacaidas->IsTerminado()) FinParacaidas();
}

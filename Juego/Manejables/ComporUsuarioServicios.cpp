// What the player unit behaviour offers its user actions: the go services with the rules that decide
// whether a unit runs, its speed, movement type and path capabilities, and the impact reaction.
#include "Juego/Manejables/ComporUsuario.h"

#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Objetos/CBicho.h"

namespace {

// The unit's locomotion situation: the engine's override first, then the unit's own number.
int32_t Situacion(const CBicho* b) {
    if (!b) return 0;
    if (CMotor* m = b->GetMotor())
        if (const int32_t s = m->GetModoMovimiento()) return s;
    return b->m_modoMovimiento;
}

} // namespace

uint8_t ComporUsuario::GetCorrerPermitido(uint8_t correr) const {
    if (!correr || m_pTransportado) return 0;
    const int32_t s = Situacion(m_pBicho);
    if (s == 1) return GetModoPostura() == 0 ? 1 : 0;
    return s == 5 || s == 6 ? 1 : 0;
}

float ComporUsuario::GetVelocidadActual(uint8_t correr) {
    const int32_t s = Situacion(m_pBicho);
    if (s <= 0 || s > 46) return 0.0f;
    int32_t paso;
    switch (s) {
    case 5:
        paso = correr ? PASO_NADAR_RAPIDO : PASO_NADAR;
        break;
    case 6:
        paso = correr ? PASO_BUCEAR_RAPIDO : PASO_BUCEAR;
        break;
    case 11:
    case 17:
        paso = PASO_ARRASTRARSE;
        break;
    case 19:
    case 25:
    case 30:
    case 31:
    case 32:
    case 43:
    case 44:
    case 45:
        return 0.0f;
    case 27:
    case 46:
        paso = PASO_ANDAR;
        break;
    default:
        paso = correr ? PASO_CORRER : PASO_ANDAR;
        break;
    }
    return GetVelocidad(paso);
}

int32_t ComporUsuario::GetTipoMovimiento() const {
    if (m_pBicho && (m_pBicho->GetFlags(3) & 0x20u)) return 6;
    switch (Situacion(m_pBicho)) {
    case 5:
        return 2;
    case 6:
        return 1;
    case 11:
    case 17:
        return 3;
    default:
        return 0;
    }
}

uint32_t ComporUsuario::GetFlagsCamino(uint8_t correr) const {
    if (m_pBicho && (m_pBicho->GetFlags(3) & 0x20u)) return 75;
    const int32_t s = Situacion(m_pBicho);
    const bool aPie = s == 1 || s == 2 || (s >= 10 && s <= 18) || s == 20 || s == 26 || s == 28 || s == 29 ||
                      s == 38 || s == 41;
    if (aPie) {
        uint32_t f = 4426;
        if (correr) {
            if (m_bSaltaVallas) f = 4442;
            if (m_bSaltaAcantilados) f |= 0x200u;
            if (m_bUsaSectoresSalto) f |= 0x10000u;
        }
        return f;
    }
    if (s == 6) return 12352;
    if (s == 27) return 4160;
    return 0;
}

int32_t ComporUsuario::GoToPunto(const float* punto, CSector* sector, uint8_t correr, int32_t opcion) {
    if (!m_pGestor || !punto) return 1;
    const uint8_t c = GetCorrerPermitido(correr);
    uint32_t flags = GetFlagsCamino(c) | 0x40u;
    if (m_bUsaVallasEspeciales) flags |= 0x20u;
    if (m_bDetenido) flags |= 0x20000u;
    return m_pGestor->RunIrAPosicion(punto, sector, GetVelocidadActual(c), c, opcion, 0, GetTipoMovimiento(),
                                     int32_t(flags));
}

void ComporUsuario::StopMovimiento() {
    if (m_pGestor) m_pGestor->Stop();
}

void ComporUsuario::FrenaMovimiento() {
    if (m_pGestor) m_pGestor->Frena();
}

int32_t ComporUsuario::GetEstadoMovimiento() const {
    return m_pGestor ? m_pGestor->GetEstado() : 3;
}

void ComporUsuario::SetObjetoTransportado(CBicho* objeto) {
    m_pTransportado = objeto;
}

void ComporUsuario::OnImpacto(void* /*impacto*/) {
    // The death component applies impacts once it exists; the reaction here is what the actions see.
    m_estadoImpacto = 1;
    if (m_pBicho && !m_pBicho->EstaVivo()) {
        if (m_pAccionActual && m_pAccionActual->IsActiva()) m_pAccionActual->End(FIN_MUERTE);
        m_ordenEnCola = COrdenBicho();
    }
}

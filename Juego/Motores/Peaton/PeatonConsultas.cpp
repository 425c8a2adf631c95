// What the walking engine answers of its present state (whether the move under way may be cancelled,
// whether the creature is off the ground, parked, may be knocked down, is changing posture: most are
// bits of the present state's row and none changes anything), and the freezing and parking of the
// engine by outside code.
#include "Juego/Motores/Peaton/MotorPeaton.h"
#include "Juego/Objetos/Escalas/ComporEscala.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Contratos/MotorBicho.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Motores/Peaton/AnimacionesPeaton.h"
#include "Juego/Motores/Peaton/CTransicionesPostura.h"
#include "Juego/Objetos/CBicho.h"

namespace {

// The unit's state word bit that lets it walk stealthily (apart from the condition bits the enemy's senses
// read), its second flag word's bit that keeps it from doing so, and the posture of the special gait that
// never walks stealthily.
constexpr uint32_t EST_SIGILOSO = 0x20;
constexpr uint32_t BICHO_SIN_SIGILO = 0x20;
constexpr int32_t POSTURA_MARCHA_ESPECIAL_B = 46;

} // namespace

bool MotorPeaton::IsCancelable() const {
    if (m_tipoEstado == TEP_TRANSICION)
        return CTransicionesPostura::Get().GetDatosPostura(m_posturaObjetivo).tipoEstadoPostura == TEP_LIBRE;
    return (GetFilaEstado().propiedades & PEP_CANCELABLE) != 0;
}

bool MotorPeaton::IsCancelableRuta() const {
    return (GetFilaEstado().propiedades & PEP_CANCELABLE_RUTA) != 0;
}

const char* MotorPeaton::GetNombreAnimacionValor() const {
    return m_animDerribo >= 0 && m_animDerribo <= 950 ? GetNombreAnimacion(m_animDerribo) : nullptr;
}

bool MotorPeaton::IsEnSoporte() const {
    return (GetFilaEstado().propiedades & PEP_EN_SOPORTE) != 0;
}

bool MotorPeaton::IsQuietoEspecial() const {
    return m_peticion.avanceAplicado == 21 || m_peticion.quietoAplicado == 7;
}

int32_t MotorPeaton::GetPosturaTransicion() const {
    return m_tipoEstado == TEP_TRANSICION && m_estadoPeaton == EP_TRANSICION_POSTURA &&
                   m_estado == ESTADO_MOTOR_MOVIENDOSE
               ? m_posturaObjetivo
               : 0;
}

bool MotorPeaton::IsSuspendible() const {
    // The animator's layers are not asked: a state whose row does not allow parking is not parked.
    return (GetFilaEstado().propiedades & PEP_SUSPENDIBLE) != 0;
}

bool MotorPeaton::IsDerribable() const {
    return (GetFilaEstado().propiedades & PEP_NO_DERRIBABLE) == 0;
}

bool MotorPeaton::IsGirandoSentado() const {
    return m_estadoPeaton == EP_GIRAR_SENTADO_PUNTO || m_estadoPeaton == EP_GIRAR_SENTADO_ANGULO;
}

// ---- Freezing and suspension ------------------------------------------------------------------------

void MotorPeaton::Congela() {
    // The first freeze wins, but a freeze from outside during a knock-down takes its release with it.
    m_derriboPropio = 0;
    if (m_congelado) return;
    m_paradaPedida = 0;
    m_congelado = 1;
    m_flags |= FLAG_MOTOR_CONGELADO;
    switch (m_tipoEstado) {
    case TEP_SALTO:
        // The jump or fall goes on and lands by itself.
        m_estado = ESTADO_MOTOR_MOVIENDOSE;
        return;
    case TEP_VEHICULO:
    case TEP_PASAJERO:
        SetEstado(EP_MUERTO);
        m_contactosActivos = 0;
        m_caidaTerminada = 1;
        m_estado = ESTADO_MOTOR_LLEGADO;
        break;
    default:
        CongelaPorTipo();
        if (m_estadoPeaton != EP_MUERTO) m_estado = ESTADO_MOTOR_MOVIENDOSE;
        break;
    }
    const CSector* s = m_pBicho ? m_pBicho->GetSector() : nullptr;
    if (s && s->medio == MEDIO_AGUA) {
        m_flotando = 1;
        m_faseFlotacion = 0;
    }
}

void MotorPeaton::CongelaPorTipo() {
    if (m_tipoEstado == TEP_LIBRE && m_modoMarcha == 1) {
        EnterMuertoEnAgua();
        return;
    }
    switch (m_tipoEstado) {
    case TEP_LIBRE:
    case TEP_DESPLAZAMIENTO:
    case TEP_PARED:
    case TEP_PEGADO_PARED:
    case TEP_POSTURA_ESPECIAL:
    case TEP_ESPERA:
        SetEstado(EP_CAIDA_MUERTO);
        m_contactosActivos = 0;
        m_velocidad[0] = m_velocidad[1] = 0.0f;
        m_caidaTerminada = 1;
        // The knock-down's countdown: the fall's animation, never one that could hold it for ever.
        m_ticksAnimacion = FramesAnim(IdAnimPeaton(AP_CAIDA_GRANDE));
        break;
    case TEP_FACHADA:
        SetHeridoEnFachada();
        return;
    case TEP_PALO:
        StartPosteCaerHerido();
        return;
    case TEP_CABLE:
    case TEP_BARRA: {
        const bool cable = m_tipoEstado == TEP_CABLE;
        StartCableCaerHerido(false);
        if (cable) m_puedeBucear = 1;
        return;
    }
    case TEP_CANALON:
        StartCableCaerHerido(true);
        m_puedeBucear = 1;
        return;
    case TEP_GARFIO:
        // Off the rope, then down as from a ladder.
        SueltaGarfioEntidad();
        StartEscalaCaerHerido(false);
        return;
    case TEP_ESCALA: {
        const CInfoEscala* e = GetInfoEscalaActual();
        StartEscalaCaerHerido(e && e->inclinada);
        return;
    }
    default:
        // The families whose wounded falls are not built lay the creature down at once.
        SetEstado(EP_MUERTO);
        m_contactosActivos = 0;
        m_velocidad[0] = m_velocidad[1] = 0.0f;
        m_caidaTerminada = 1;
        m_estado = ESTADO_MOTOR_LLEGADO;
        break;
    }
    m_congelado = 1;
    m_flags |= FLAG_MOTOR_CONGELADO;
}

bool MotorPeaton::SueltaAgarre() {
    if (m_congelado || !m_pBicho || (m_tipoEstado != TEP_CABLE && m_tipoEstado != TEP_BARRA)) return false;
    m_paradaPedida = 0;
    m_derriboPropio = 0;
    const bool cable = m_tipoEstado == TEP_CABLE;
    StartCableCaerHerido(false);
    if (cable) m_puedeBucear = 1;
    return true;
}

bool MotorPeaton::CaeDeAgarre() {
    if (m_congelado || !m_pBicho || m_tipoEstado != TEP_CANALON) return false;
    m_paradaPedida = 0;
    m_derriboPropio = 0;
    StartCableCaerHerido(true);
    m_puedeBucear = 1;
    return true;
}

void MotorPeaton::Descongela() {
    if (!m_congelado) {
        FailOrden();
        return;
    }
    m_congelado = 0;
    m_derriboPropio = 0;
    m_ticksTendido = 0;
    m_velocidadPedida = 0.0f;
    m_flags &= ~FLAG_MOTOR_CONGELADO;
    m_flotando = 0;
    m_tipoEstado = TEP_LIBRE;
    EnterLibre();
    AplicaPosturaInicial();
}

void MotorPeaton::SuspendEstado() {
    if (m_congelado) return;
    m_paradaPedida = 0;
    if (m_estadoPeaton == EP_SUSPENDIDO || m_tipoEstado == TEP_SALTO) return;
    m_estadoGuardado = m_estadoPeaton;
    m_contactosGuardado = m_contactosActivos;
    SetEstado(EP_SUSPENDIDO);
    m_contactosActivos = 0;
}

void MotorPeaton::ResumeEstado() {
    if (m_congelado) return;
    m_paradaPedida = 0;
    if (m_estadoPeaton != EP_SUSPENDIDO) return;
    m_contactosActivos = m_contactosGuardado;
    // The parked state comes back with its row's handler flag (the kind was kept), so that a resumed
    // walk goes on stepping instead of holding its order for ever.
    const int32_t tipo = m_tipoEstado;
    SetEstado(CTablaEstadosMotorPeaton::IsValido(m_estadoGuardado) ? m_estadoGuardado : EP_LIBRE);
    m_tipoEstado = tipo;
}

// A unit that may walk stealthily, has the stealthy walk and is not kept from it, goes stealthily
// while an enemy close by has it in sight; never in the special gait.
bool MotorPeaton::IsSigiloso() {
    CBicho* b = m_pBicho;
    return b && (b->GetFlags(11) & EST_SIGILOSO) && m_tieneAndarSigilo && !(b->GetFlags(2) & BICHO_SIN_SIGILO) &&
           b->GetPostura() != POSTURA_MARCHA_ESPECIAL_B && b->IsVistoPorEnemigoCerca();
}

CBicho* GetBichoObjetivoMotor(CMotor* motor) {
    const auto* p = dynamic_cast<const MotorPeaton*>(motor);
    return p ? p->GetBichoAsociado() : nullptr;
}

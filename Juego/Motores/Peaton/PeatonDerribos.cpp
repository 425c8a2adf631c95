// The states in which a creature is not in control of itself: knocked down, thrown back, falling dead,
// lying dead or drifting dead in water. Every one keeps the engine frozen, so orders are refused until the
// creature is released.
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Motores/Peaton/AnimacionesPeaton.h"
#include "Juego/Motores/Peaton/GeometriaPeaton.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Plataforma/Traza.h"

#include <cmath>

using namespace peaton;

namespace {

// A water current only carries a body through water, shore and underwater sectors, or over the
// instant-death sectors that sweep it away.
bool ArrastraCorriente(const CSector* s) {
    return s->medio == MEDIO_AGUA || s->medio == MEDIO_ORILLA || s->medio == MEDIO_SUBMARINO ||
           s->HasFlags(FlagSector::MUERTE_INST);
}

} // namespace

void MotorPeaton::CalcPasoCorriente() {
    const float* p = m_pBicho->GetPosicion();
    CSector* propio = m_pBicho->GetSector();
    CPunto2D corriente{0.0f, 0.0f};
    if (propio) propio->GetCorriente(&corriente);
    m_paso.dx = corriente.x * m_factorDeriva;
    m_paso.dy = corriente.y * m_factorDeriva;
    m_paso.pos[0] = p[0] + m_paso.dx;
    m_paso.pos[1] = p[1] + m_paso.dy;
    m_paso.pos[2] = p[2] + m_velVertical;
    m_paso.sector = propio && propio->escenario
                        ? propio->escenario->GetSectorDestino(P3(p), P3(m_paso.pos), propio)
                        : nullptr;
    if (!m_paso.sector || !Transitable(m_paso.sector)) {
        m_paso.pos[0] = p[0];
        m_paso.pos[1] = p[1];
        m_paso.sector = propio;
    }
    if (m_paso.sector && !ArrastraCorriente(m_paso.sector)) m_paso.sector = nullptr;
    if (m_hundido && m_velVertical > -1.5f) m_velVertical -= 0.05f;
}

void MotorPeaton::UpdateCaidaMuerto() {
    CalcPasoCaidaFrenada();
    if (!IsPasoPermitido(&m_paso) || TestColisionPaso(&m_paso, 0)) return;
    CBicho* b = m_pBicho;
    CSector* propio = b->GetSector();
    if (propio) {
        const float f = propio->GetAltura(m_paso.pos[0], m_paso.pos[1]);
        if (f > m_paso.pos[2]) {
            m_paso.pos[0] = b->GetPosicion()[0];
            m_paso.pos[1] = b->GetPosicion()[1];
            m_paso.pos[2] = f;
            m_paso.sector = propio;
            if (propio->HasFlags(FlagSector::MUERTE_INST)) {
                EnterCaidaMortal();
                plat::Traza("PEATON %s: el cuerpo cae y la corriente lo arrastra", b->GetNombre());
            } else {
                SetEstado(EP_MUERTO);
                m_estado = ESTADO_MOTOR_LLEGADO;
                plat::Traza("PEATON %s: el cuerpo queda en el suelo", b->GetNombre());
            }
        }
    }
    ConfirmaPasoCaida();
}

void MotorPeaton::PasoEmpuje(bool conGravedad) {
    const uint32_t n = m_ticksAnimacion;
    const float r = m_numTicksEmpuje > 0 ? float(n) / float(m_numTicksEmpuje) : 0.0f;
    const float f = r * r * r;
    m_paso.dx = m_vectorEmpuje[0] * f;
    m_paso.dy = m_vectorEmpuje[1] * f;
    if (conGravedad)
        ProjectPasoCaida();
    else
        ProjectPasoSuelo();
    m_ventanaImpacto = nullptr;
    if (IsPasoPermitido(&m_paso) && SueloLibre(m_paso.sector) &&
        (!TestColisionPaso(&m_paso, 0) || m_bichoBloqueante == m_ultimoAtropellador))
        ConfirmaPasoCaida();
}

bool MotorPeaton::TerminaEmpuje(bool conGravedad) {
    CBicho* b = m_pBicho;
    const uint32_t n = m_ticksAnimacion;
    const bool enAgua = AguaOSumergido(b->GetSector());
    // A body thrown into water stops short: it would otherwise slide across the surface.
    if (n != 0 && !(!conGravedad && enAgua && n < 20)) return false;
    if (enAgua) {
        CreateSalpicadura(b->GetPosicion(), b->GetSector());
        m_ticksAnimacion = FramesAnim(IdAnimPeaton(AP_MUERTO));
        if (!m_congelado) m_peticion.PlayAnimacion(IdAnimPeaton(AP_MUERTO));
        EnterMuertoEnAgua();
        plat::Traza("PEATON %s: cae al agua derribado", b->GetNombre());
        return true;
    }
    SetEstado(EP_MUERTO);
    m_vectorEmpuje[0] = m_vectorEmpuje[1] = 0.0f;
    plat::Traza("PEATON %s: queda tendido tras el empuje", b->GetNombre());
    return true;
}

void MotorPeaton::UpdateEmpujado() {
    PasoEmpuje(false);
    if (TerminaEmpuje(false)) return;
    if (m_ticksAnimacion > 0) m_ticksAnimacion--;
}

void MotorPeaton::UpdateEmpujadoSuelo() {
    PasoEmpuje(true);
    if (TerminaEmpuje(true)) return;
    if (m_ticksAnimacion > 0) m_ticksAnimacion--;
}

// A creature the separation holds past its count falls back on the first tick without a push: waiting
// for a count that has run out would leave it standing knocked down for ever.
// How fast a blast throws a body: with the knock-back's cubic fall-off a body flies about a quarter of
// this times his blast animation's frames.
constexpr float VELOCIDAD_VUELO_EXPLOSION = 6.0f;

void MotorPeaton::LanzaPorExplosion(const float* centro) {
    CBicho* b = m_pBicho;
    if (!b) return;
    // A creature already knocked down (run over, or pushed by the blast itself) flies on as it is.
    if (!IsVueloTerminado()) return;
    const float* p = b->GetPosicion();
    const float dx = p[0] - centro[0], dy = p[1] - centro[1], d = std::sqrt(dx * dx + dy * dy);
    m_ultimoAtropellador = nullptr;
    m_velocidad[0] = d > 0.0f ? dx / d * VELOCIDAD_VUELO_EXPLOSION : 0.0f;
    m_velocidad[1] = d > 0.0f ? dy / d * VELOCIDAD_VUELO_EXPLOSION : 0.0f;
    EnterDerribado();
    // The knock-back starts at once: the engine's own step would otherwise take the speed from his last
    // stride on the first tick the blast does not push him.
    EnterEmpujado();
    const char* anim = GetNombreAnimacionValor();
    plat::Traza("PEATON %s: la explosion lo lanza (%s)", b->GetNombre(), anim ? anim : "sin animacion");
}

bool MotorPeaton::IsVueloTerminado() const {
    return m_estadoPeaton != EP_DERRIBADO && m_estadoPeaton != EP_DERRIBADO_EXPLOSION &&
           m_estadoPeaton != EP_EMPUJADO && m_estadoPeaton != EP_EMPUJADO_SUELO;
}

void MotorPeaton::UpdateDerribado() {
    if (m_ticksAnimacion > 0) m_ticksAnimacion--;
    if (!m_empujadoEsteTick) EnterEmpujado();
}

void MotorPeaton::UpdateDerribadoExplosion() {
    if (m_ticksAnimacion > 0) m_ticksAnimacion--;
    // The window knock-back waits for the blast's first frames to show (a blast shorter than that
    // shows whole).
    if (!m_empujadoEsteTick &&
        (m_ticksAnimacion == 0 || m_ticksAnimacion + 5 < FramesAnim(IdAnimPeaton(AP_EXPLOSION_0))))
        EnterEmpujadoSuelo();
}

bool MotorPeaton::HundeCuerpo() {
    CBicho* b = m_pBicho;
    CSector* propio = b->GetSector();
    CServiciosMundo* mundo = GetServiciosMundo();
    if (m_hundido || !m_puedeBucear || !propio || propio->medio != MEDIO_AGUA || !mundo) return false;
    const int32_t destino = mundo->GetEscenarioBuceo(propio);
    if (destino < 0) return false;
    const float* punto = b->GetPosicion();
    CSector* bajo = mundo->GetSectorBajo(destino, punto);
    if (!bajo) return false;
    const float pos[3] = {punto[0], punto[1], bajo->GetAltura(punto[0], punto[1])};
    b->SetPosicion(pos, bajo, b->GetAngulo());
    m_hundido = 1;
    plat::Traza("PEATON %s: el cuerpo se hunde en el escenario %d", b->GetNombre(), destino);
    return true;
}

void MotorPeaton::UpdateMuertoEnAgua() {
    CBicho* b = m_pBicho;
    const CSector* propio = b->GetSector();
    if (propio && propio->medio == MEDIO_ORILLA) {
        SetEstado(EP_MUERTO);
        m_contactosActivos = 0;
        m_caidaTerminada = 1;
        m_estado = ESTADO_MOTOR_LLEGADO;
        plat::Traza("PEATON %s: el cuerpo queda varado en la orilla", b->GetNombre());
        return;
    }
    HundeCuerpo();
    CalcPasoCorriente();
    if (!IsPasoPermitido(&m_paso) || TestColisionPaso(&m_paso, 0)) return;
    const float f = m_paso.sector->GetAltura(m_paso.pos[0], m_paso.pos[1]);
    if (f >= m_paso.pos[2]) {
        // Resting on the bottom: the drift slows until the body stays.
        m_paso.pos[2] = f;
        if (m_factorDeriva > 0.05f) {
            m_factorDeriva -= 0.05f;
        } else {
            SetEstado(EP_MUERTO);
            m_contactosActivos = 0;
            m_caidaTerminada = 1;
            m_estado = ESTADO_MOTOR_LLEGADO;
        }
    } else if (!m_hundido && m_paso.pos[2] - f > 3.0f) {
        for (int i = 0; i < 3; i++)
            m_paso.pos[i] = b->GetPosicion()[i];
        m_paso.sector = b->GetSector();
        SetEstado(EP_MUERTO);
        m_estado = ESTADO_MOTOR_LLEGADO;
    } else if (m_factorDeriva < 1.0f) {
        m_factorDeriva += 0.05f;
    }
    ConfirmaPasoCaida();
}

void MotorPeaton::UpdateCaidaMortal() {
    CalcPasoCorriente();
    if (m_paso.sector) {
        ApplyPaso();
        return;
    }
    SetEstado(EP_MUERTO);
    m_contactosActivos = 0;
    m_caidaTerminada = 1;
}

// Nothing outside releases a creature a runner or a blast knocked down, so the engine ends that
// knock-down itself once the creature has lain still for its get-up time, by the same release the body
// handling would use: it stands where the ground lets it and stays down on crouch-only ground. A freeze
// already held by outside code is left to it.
void MotorPeaton::StartDerriboPropio() {
    if (m_congelado) return;
    m_derriboPropio = 1;
    m_ticksTendido = 0;
}

void MotorPeaton::UpdateLevantarse() {
    if (!m_derriboPropio) return;
    CBicho* b = m_pBicho;
    const uint32_t condicion = b->GetFlags(11);
    // Released from outside, swept into water, or dead or out cold meanwhile: the body handling owns it.
    if (!m_congelado || m_estadoPeaton == EP_MUERTO_AGUA || m_estadoPeaton == EP_ARRASTRADO_CORRIENTE ||
        (condicion & (EST_INACTIVO | EST_INACTIVO2 | EST_MUERTO))) {
        m_derriboPropio = 0;
        m_ticksTendido = 0;
        return;
    }
    // Lying is lying still: the separation never moves a creature in that state.
    if (m_estadoPeaton != EP_MUERTO) return;
    if (++m_ticksTendido < TICKS_LEVANTARSE) return;
    m_derriboPropio = 0;
    m_ticksTendido = 0;
    Descongela();
    const float* p = b->GetPosicion();
    plat::Traza("PEATON %s: se levanta tras el derribo en (%.1f, %.1f, %.1f), postura %d", b->GetNombre(), p[0],
                p[1], p[2], b->GetPostura());
}

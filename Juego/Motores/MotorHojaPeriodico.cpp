// The newspaper sheet's flight step, its states and its save record.
#include "Juego/Motores/MotorHojaPeriodico.h"

#include "Juego/Animaciones/Animador.h"
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>

namespace {

// Distance per Update, since the smoothed vector is added to the position with no time factor.
constexpr float kVelocidadVuelo = 5.0f;

uint32_t RumboDe(float dx, float dy) {
    // Radians to a binary angle through 64 bits, as everywhere in the simulation.
    const float r = float(std::atan2(dy, dx));
    // 0.31830987 is 1/pi, so half a turn maps to 2^31. A heading of -90 degrees becomes about
    // -2^30, which the signed 64-bit step lets wrap to about 0xC0000000; converting a negative
    // float straight to uint32_t would be undefined.
    return uint32_t(int64_t(r * 2147483648.0f * 0.31830987f));
}

} // namespace

MotorHojaPeriodico::~MotorHojaPeriodico() {
    if (m_bEnganchado) CMotor::Reset();
    m_azar.SetEstado(0);
}

// Leaves the base engine's m_estado and m_flags alone, so the failure paths pair it with
// CMotor::Reset. m_posada goes back to 1, which makes the next VOLANDO draw a flight animation.
void MotorHojaPeriodico::ClearPropio() {
    for (int i = 0; i < 3; i++)
        m_objetivo[i] = 0.0f;
    m_estadoHoja = POSADA;
    m_vector[0] = m_vector[1] = 0.0f;
    m_velocidad = m_velocidadDeseada = 0.0f;
    m_conObjetivo = 0;
    m_azar.SetEstado(0);
    m_animacion = -1;
    m_ultimoFrame = 0;
    m_posada = 1;
    m_reservado = 0;
    m_rumboVelocidad = 0;
    m_registro = m_registroInicio = CRegistroMovimiento{};
}

int32_t MotorHojaPeriodico::Reset() {
    return m_bEnganchado ? CMotor::Reset() : 0;
}

int32_t MotorHojaPeriodico::Init(CNodoEtiqueta* config, CBicho* bicho) {
    Reset();
    ClearPropio();
    if (CMotor::Init(config, bicho) != 0) {
        CMotor::Reset();
        return 1;
    }
    m_pBicho->SetPostura(POSTURA_DE_PIE);
    m_tipo = TIPO_MOTOR;
    m_estadoHoja = POSADA;
    // Two sheets of one name flutter alike on every machine.
    m_azar.Set(m_pBicho->GetNombre());
    return 0;
}

// The frame count is read after PlayAnimacion because it belongs to the animation being played: 40
// frames give a last frame of 39. Without an animator it is 0, which keeps Update on its cruising
// rule.
void MotorHojaPeriodico::EligeVuelo() {
    static const char* const vuelos[3] = {"VOLARA_CENTRADA", "VOLARB_CENTRADA", "VOLARC_CENTRADA"};
    m_animacion = IndexOfAnimacion(vuelos[m_azar.Next() % 3]);
    if (m_pBicho) m_pBicho->PlayAnimacion(m_animacion, -1.0f, 1.0f);
    m_posada = 0;
    const Animador* a = m_pBicho ? m_pBicho->GetAnimador() : nullptr;
    m_ultimoFrame = a ? a->GetNumFramesActual() - 1 : 0;
}

// Sets the wished speed and the stepping flag for a state. Only the default branch, which takes
// FALLIDA, writes m_estado; for the other states the caller sets it.
void MotorHojaPeriodico::SetEstadoHoja(int32_t estado) {
    m_estadoHoja = estado;
    switch (estado) {
    case POSADA:
        // Landing drops the speed at once, while PLANEANDO and QUIETA lower only the wished speed
        // and leave Update to work the real one down.
        SetVelocidad(0.0f);
        m_velocidadDeseada = 0.0f;
        m_registro.dx = m_registro.dy = 0.0f;
        m_flags &= ~FLAG_MOTOR_PASO;
        break;
    case VOLANDO:
        m_velocidadDeseada = kVelocidadVuelo;
        m_flags |= FLAG_MOTOR_PASO;
        // A sheet redirected in mid-flight keeps the animation it is playing.
        if (m_posada) EligeVuelo();
        break;
    case PLANEANDO:
        m_velocidadDeseada = 0.0f;
        m_flags |= FLAG_MOTOR_PASO;
        break;
    case QUIETA:
        m_velocidadDeseada = 0.0f;
        m_flags &= ~FLAG_MOTOR_PASO;
        break;
    default:
        m_velocidad = m_velocidadDeseada = 0.0f;
        m_registro.dx = m_registro.dy = 0.0f;
        m_vector[0] = m_vector[1] = 0.0f;
        m_estado = ESTADO_MOTOR_FALLIDO;
        m_flags &= ~FLAG_MOTOR_PASO;
        break;
    }
}

void MotorHojaPeriodico::GoToDestino(intptr_t punto) {
    // A QUIETA sheet ignores orders, but a FALLIDA one accepts a new one. The argument is the
    // address of three floats, copied below.
    if (m_estadoHoja == QUIETA || !punto) return;
    const float* p = reinterpret_cast<const float*>(punto);
    for (int i = 0; i < 3; i++)
        m_objetivo[i] = p[i];
    SetEstadoHoja(VOLANDO);
    m_velocidadDeseada = kVelocidadVuelo;
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    m_conObjetivo = 1;
    if (m_pBicho)
        plat::Traza("%s: vuela a ( %.1f %.1f %.1f )", m_pBicho->GetNombre(), double(p[0]), double(p[1]),
                    double(p[2]));
}

void MotorHojaPeriodico::Update() {
    if (!m_bEnganchado || !m_pBicho || m_estadoHoja > FALLIDA) return;
    const Animador* a = m_pBicho->GetAnimador();
    // With a last frame of 39, braking begins at frame 25. It steps the speed by 1 toward 8 below
    // the wished value; the cruising rule steps it toward the wished value itself and then
    // alternates around it, as 5, 6, 5.
    const int32_t f = a ? int32_t(a->GetFrameActual()) : 0;
    // The slowing of a flight's last 15 frames needs a flight animation longer than that: without one
    // the sheet would brake below zero for good and fly backwards, so it keeps its cruising rule.
    if (!a || m_animacion < 0 || m_ultimoFrame < 15 || m_ultimoFrame - f >= 15)
        m_velocidad += m_velocidad > m_velocidadDeseada ? -1.0f : 1.0f;
    else
        m_velocidad += m_velocidad <= m_velocidadDeseada - 8.0f ? 1.0f : -1.0f;
    if (m_velocidadDeseada > 0.0f) {
        // Flights are chained: reaching the last frame draws another while a speed is still wished
        // for.
        if (m_animacion >= 0 && m_pBicho->EstaEnFrame(m_animacion, m_ultimoFrame)) EligeVuelo();
    } else if (!m_posada) {
        // m_posada makes this run once per landing, so the animation is not restarted every tick.
        m_pBicho->PlayAnimacion(IndexOfAnimacion("QUIETO"), -1.0f, 1.0f);
        m_posada = 1;
    }
    const float* p = m_pBicho->GetPosicion();
    float d[2] = {0.0f, 0.0f};
    if (m_conObjetivo) {
        const float dx = m_objetivo[0] - p[0], dy = m_objetivo[1] - p[1];
        const float l = std::sqrt(dx * dx + dy * dy);
        // Exactly over the target there is no direction, and dividing by l would give NaN.
        if (l > 0.0f) {
            d[0] = dx / l * m_velocidad;
            d[1] = dy / l * m_velocidad;
        }
    }
    // Each tick takes a tenth of the new velocity: a steady 5 from rest gives 0.5, then 0.95. With
    // no target the old drift fades by a tenth a tick.
    m_vector[0] = 0.9f * m_vector[0] + 0.1f * d[0];
    m_vector[1] = 0.9f * m_vector[1] + 0.1f * d[1];
    m_registroInicio = m_registro;
    m_registro.pos[0] = p[0] + m_vector[0];
    m_registro.pos[1] = p[1] + m_vector[1];
    m_registro.pos[2] = p[2];
    CServiciosMundo* s = GetServiciosMundo();
    CMundo* mundo = GetMundo();
    CEscenario* esc = mundo ? mundo->GetEscenario(m_pBicho->GetEscenario()) : nullptr;
    m_registro.sector =
        esc ? esc->GetSectorDestino({p[0], p[1], p[2]}, {m_registro.pos[0], m_registro.pos[1], p[2]},
                                    m_pBicho->GetSector())
            : s->GetSectorBajo(m_pBicho->GetEscenario(), m_registro.pos);
    // With no sector the old height stays, and IsPosicionLibre refuses the step below.
    if (m_registro.sector)
        m_registro.pos[2] = s->GetAlturaPlano(m_registro.sector, m_registro.pos[0], m_registro.pos[1]);
    m_rumboVelocidad = RumboDe(m_vector[0], m_vector[1]);
    const uint32_t rumbo = m_pBicho->GetAngulo();
    // Turns by half the difference, up to GIRO_MAX: 90 degrees off gives 2, 3 degrees off gives
    // 1.5. The unsigned sums wrap correctly past a full turn.
    uint32_t giro = AbsDiferenciaAngulos(m_rumboVelocidad, rumbo) / 2;
    if (giro > GIRO_MAX) giro = GIRO_MAX;
    m_registro.angulo = IsDiferenciaPositiva(m_rumboVelocidad, rumbo) ? rumbo + giro : rumbo - giro;
    m_registro.giro = uint32_t(m_reservado);
    m_registro.longitud = m_velocidad;
    m_registro.dx = m_vector[0];
    m_registro.dy = m_vector[1];
    if (!IsPosicionLibre(&m_registro)) {
        // Restore first: SetEstadoHoja then clears dx and dy in the restored record. The unit
        // itself has not been moved.
        m_registro = m_registroInicio;
        SetEstadoHoja(FALLIDA);
        return;
    }
    m_pBicho->SetPosicion(m_registro.pos, m_registro.sector, m_registro.angulo);
    const float* q = m_pBicho->GetPosicion();
    const float ex = m_objetivo[0] - q[0], ey = m_objetivo[1] - q[1], ez = m_objetivo[2] - q[2];
    // Arrival is within 10 units, compared squared and in three dimensions, so a height difference
    // counts too.
    if (m_conObjetivo && ex * ex + ey * ey + ez * ez <= 100.0f) {
        SetEstadoHoja(POSADA);
        m_estado = ESTADO_MOTOR_LLEGADO;
        m_conObjetivo = 0;
    }
}

// Position is not copied, because Update rebuilds it from the unit on every step.
void MotorHojaPeriodico::Resincroniza() {
    if (!m_bEnganchado || !m_pBicho) return;
    m_registro.sector = m_pBicho->GetSector();
    m_registro.angulo = m_pBicho->GetAngulo();
    m_registro.giro = 0;
    m_registroInicio = m_registro;
}

bool MotorHojaPeriodico::IsPosicionLibre(CRegistroMovimiento* registro) {
    return registro && registro->sector &&
           (GetServiciosMundo()->GetFlagsSector(registro->sector) & 0x1u) != 0;
}

int32_t MotorHojaPeriodico::Serialize(int32_t w, CFlujoGrabacion* f) {
    if (!w) ClearPropio();
    if (CMotor::Serialize(w, f) != 0) return 1;
    if (!m_bEnganchado) return 0;
    uint8_t relleno[3] = {};
    // The generator's state passes through a local, so a load hands it over only once the whole
    // record has been read and accepted.
    uint32_t azar = m_azar.GetEstado();
    // The order of this chain is the saved layout, including the three filler bytes, and the first
    // failure stops it.
    bool ok = SerializeF32s(w, m_objetivo, 3, f) == 0 && SerializeI32(w, &m_estadoHoja, f) == 0 &&
              SerializeF32s(w, m_vector, 2, f) == 0 && SerializeF32(w, &m_velocidad, f) == 0 &&
              SerializeF32(w, &m_velocidadDeseada, f) == 0 && SerializeU8(w, &m_conObjetivo, f) == 0 &&
              SerializeDatos(f, w, relleno, 3) == 0 && SerializeRegistroMovimiento(w, &m_registro, f) == 0 &&
              SerializeRegistroMovimiento(w, &m_registroInicio, f) == 0 && SerializeU32(w, &azar, f) == 0 &&
              SerializeI32(w, &m_animacion, f) == 0 && SerializeI32(w, &m_ultimoFrame, f) == 0 &&
              SerializeU8(w, &m_posada, f) == 0 && SerializeI32(w, &m_reservado, f) == 0 &&
              SerializeU32(w, &m_rumboVelocidad, f) == 0;
    if (ok && !w && (m_estadoHoja < POSADA || m_estadoHoja > FALLIDA)) {
        plat::Traza("MotorHojaPeriodico: estado %d desconocido en la partida", m_estadoHoja);
        ok = false;
    }
    if (ok) {
        if (!w) m_azar.SetEstado(azar);
        return 0;
    }
    // Reached by a failed write as well as a failed load; either one clears the fields and resets
    // the base engine.
    ClearPropio();
    CMotor::Reset();
    return 1;
}

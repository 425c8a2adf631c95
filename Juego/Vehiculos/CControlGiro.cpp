// The turret rotation controller: seeking a target, reversing smoothly, stepping by the turn controls.
#include "Juego/Vehiculos/CControlGiro.h"

#include "utils/Grabacion/SerializacionValores.h"

namespace {

// |a - b| as a signed 32-bit difference, in degrees; half a turn counts as its largest positive value.
float DistanciaGrados(uint32_t a, uint32_t b) {
    const uint32_t d = a - b;
    uint32_t m = (d & 0x80000000u) ? 0u - d : d;
    if (m == 0x80000000u) m = 0x7FFFFFFFu;
    return float(double(m) * (180.0 / 2147483648.0));
}

uint32_t Unidades(float grados) {
    const double v = double(grados) * 11930464.711111112;
    if (!(v > -4294967296.0 && v < 4294967296.0)) return 0;
    return uint32_t(int64_t(v));
}

} // namespace

void CControlGiro::Reset() {
    m_bActivo = 0;
    m_modo = MODO_QUIETO;
    m_angulo = m_velocidad = m_objetivo = m_velocidadMax = m_aceleracion = 0;
    m_bInvirtiendo = 0;
    m_tolerancia = 1.0f;
    m_direccion = 1;
    m_paso = 0;
}

void CControlGiro::Init(uint32_t angulo) {
    m_bActivo = 0;
    Reset();
    m_angulo = angulo;
    m_bActivo = 1;
}

int32_t CControlGiro::Configure(uint32_t angulo, float velocidadMax, float aceleracion, float tolerancia) {
    m_angulo = angulo;
    m_velocidadMax = Unidades(velocidadMax);
    m_aceleracion = Unidades(aceleracion);
    m_tolerancia = tolerancia;
    return 0;
}

void CControlGiro::SetObjetivo(uint32_t angulo, bool masCorto) {
    if (DistanciaGrados(m_angulo, angulo) <= m_tolerancia) {
        m_modo = MODO_QUIETO;
        return;
    }
    m_objetivo = angulo;
    const uint8_t anterior = m_direccion;
    const bool positivo = int32_t(m_objetivo - m_angulo) >= 0;
    m_direccion = (positivo == masCorto) ? 1 : 0;
    if (m_modo == MODO_BUSCANDO) {
        m_bInvirtiendo = m_direccion != anterior ? 1 : 0;
    } else {
        m_modo = MODO_BUSCANDO;
        m_velocidad = m_aceleracion;
    }
}

void CControlGiro::Gira(uint8_t direccion) {
    const uint8_t anterior = m_direccion;
    m_direccion = direccion;
    if (m_modo == MODO_BUSCANDO || m_modo == MODO_PASO)
        m_bInvirtiendo = anterior != direccion ? 1 : m_bInvirtiendo;
    else
        m_velocidad = m_aceleracion;
    m_paso = 0;
    m_modo = MODO_PASO;
}

void CControlGiro::Avanza() {
    if (m_bInvirtiendo) {
        // Braking the old way until the speed has gone below zero, then off again the new way.
        m_angulo = m_direccion ? m_angulo - m_velocidad : m_angulo + m_velocidad;
        if (int32_t(m_velocidad) >= 0) {
            m_velocidad -= m_aceleracion;
        } else {
            m_bInvirtiendo = 0;
            m_velocidad = m_aceleracion;
        }
        return;
    }
    m_angulo = m_direccion ? m_angulo + m_velocidad : m_angulo - m_velocidad;
    if (m_velocidad < m_velocidadMax) m_velocidad += m_aceleracion;
}

void CControlGiro::Update() {
    if (m_modo == MODO_BUSCANDO) {
        if (DistanciaGrados(m_angulo, m_objetivo) < m_tolerancia) {
            m_angulo = m_objetivo;
            m_modo = MODO_QUIETO;
            return;
        }
        // A step longer than what is left to the target lands on it: with a top speed above twice the
        // tolerance the angle would jump over the arrival window and circle on for ever.
        const uint32_t falta = m_direccion ? m_objetivo - m_angulo : m_angulo - m_objetivo;
        if (!m_bInvirtiendo && m_velocidad >= falta) {
            m_angulo = m_objetivo;
            return;
        }
        Avanza();
    } else if (m_modo == MODO_PASO) {
        Avanza();
        if (!m_paso) {
            m_paso = 1;
        } else {
            m_paso = 0;
            m_modo = MODO_QUIETO;
        }
    }
}

int32_t CControlGiro::GetVelocidad() const {
    // While reversing the old direction counts.
    const bool positivo = m_bInvirtiendo ? !m_direccion : m_direccion;
    return positivo ? int32_t(m_velocidad) : -int32_t(m_velocidad);
}

int32_t CControlGiro::Serialize(int32_t e, CFlujoGrabacion* f) {
    int32_t r = SerializeU8(e, &m_bActivo, f) | SerializeI32(e, &m_modo, f) | SerializeU32(e, &m_angulo, f) |
                SerializeU32(e, &m_velocidad, f) | SerializeU8(e, &m_bInvirtiendo, f) |
                SerializeF32(e, &m_tolerancia, f) | SerializeU32(e, &m_objetivo, f) |
                SerializeU32(e, &m_velocidadMax, f) | SerializeU32(e, &m_aceleracion, f) |
                SerializeU8(e, &m_direccion, f) | SerializeU8(e, &m_paso, f);
    if (r || m_modo < MODO_QUIETO || m_modo > MODO_PASO || m_bActivo > 1 || m_bInvirtiendo > 1 ||
        m_direccion > 1 || m_paso > 1) {
        if (!e) Reset();
        return 1;
    }
    return 0;
}

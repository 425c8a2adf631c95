// The saved form of a vehicle's pose logic: its description block and its running state, field by
// field; counts of ticks, flags and the wheel's position are checked on reading.
#include "Juego/Objetos/GrabacionPartida.h"
#include "Juego/Vehiculos/CLogicaVehiculo.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>

namespace {

int32_t Flag(int32_t e, uint8_t* v, CFlujoGrabacion* f) {
    return SerializeU8(e, v, f) != 0 || *v > 1 ? 1 : 0;
}

} // namespace

int32_t CLogicaVehiculo::Serialize(int32_t e, CFlujoGrabacion* f) {
    CBicho* const vehiculo = m_pVehiculo;
    CMotorVehiculo* const estadoMotor = m_pEstadoMotor;
    uint8_t cargado = m_bCargado;
    if (Flag(e, &cargado, f) != 0) return 1;
    if (!e) {
        m_bCargado = 0;
        m_datos = CDatosLogicaVehiculo{};
        Reset();
    }
    if (!cargado) return 0;
    if (SerializeEtiqueta(e, "LOGV", f) != 0 || m_datos.Serialize(e, f) != 0) return 1;
    int32_t r = SerializeI32(e, &m_estadoMamboleo, f) | SerializeI32(e, &m_indiceVel, f) |
                Flag(e, &m_bExplotando, f) | SerializeF32(e, &m_volante, f) | Flag(e, &m_bVolanteMoviendo, f) |
                SerializeF32(e, &m_pasoVolante, f) | SerializeF32(e, &m_objetivoVolante, f) |
                SerializeF32(e, &m_acelCabeceo, f) | SerializeF32(e, &m_acelAlabeo, f) |
                SerializeF32(e, &m_sueloCabeceo, f) | SerializeF32(e, &m_sueloAlabeo, f) |
                SerializeF32(e, &m_desplazamiento, f) | Flag(e, &m_bSuavizando, f) |
                SerializeF32s(e, m_mamboleo, 3, f) | SerializeF32(e, &m_derrape, f) |
                SerializeF32s(e, m_pos, 3, f) | SerializeU32(e, &m_angulo, f) | SerializeF32s(e, m_vel, 2, f) |
                SerializeF32(e, &m_velFirmada, f) | SerializeF32(e, &m_velOrden, f) | SerializeI32(e, &m_giro, f) |
                SerializeI32(e, &m_framesExplosion, f) | SerializeI32(e, &m_retardoExplosion, f) |
                SerializeF32s(e, m_cadenas, 2, f) | Flag(e, &m_bPuertaAbierta, f) |
                Flag(e, &m_bPuertaCerrando, f) | SerializeI32(e, &m_cuentaPuerta, f) |
                SerializeI32(e, &m_pasoPuerta, f);
    CPoseVehiculo& p = m_pose;
    r |= SerializeF32(e, &p.anguloRuedas, f);
    for (uint32_t& g : p.giros)
        r |= SerializeU32(e, &g, f);
    r |= SerializeU32(e, &p.giroComun, f) | SerializeU32(e, &p.girosCanon[0], f) |
         SerializeU32(e, &p.girosCanon[1], f) | SerializeF32(e, &p.cabeceo, f) | SerializeF32(e, &p.alabeo, f) |
         SerializeF32(e, &p.altura, f) | SerializeF32(e, &p.puerta, f) | SerializeF32(e, &p.fraccionConductor, f) |
         SerializeEtiqueta(e, "LOGV", f);
    if (r) return 1;
    if (e) return 0;
    const bool enRango = m_estadoMamboleo >= 0 && m_estadoMamboleo <= 2 && m_indiceVel >= 0 && m_indiceVel <= 2 &&
                         m_volante >= 0.0f && m_volante <= 1.0f && m_objetivoVolante >= 0.0f &&
                         m_objetivoVolante <= 1.0f && std::isfinite(m_pasoVolante) && m_framesExplosion >= 0 &&
                         m_retardoExplosion >= 0 && m_cuentaPuerta >= 0 &&
                         m_cuentaPuerta <= TICKS_PUERTA_ABIERTA && m_pasoPuerta >= 0 &&
                         m_pasoPuerta <= m_datos.ticksPuerta && !(m_bPuertaAbierta && m_bPuertaCerrando);
    if (!enRango) {
        m_datos = CDatosLogicaVehiculo{};
        Reset();
        return 1;
    }
    m_bCargado = 1;
    m_pVehiculo = vehiculo;
    m_pEstadoMotor = estadoMotor;
    return 0;
}

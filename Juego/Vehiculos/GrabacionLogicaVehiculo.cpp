// The saved form of a vehicle's pose logic: its description block and its running state, field by
// field; counts of ticks, flags and the wheel's position are checked on reading.
#include "Juego/Objetos/GrabacionPartida.h"
#include "Juego/Vehiculos/CLogicaVehiculo.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>
#include <cmath>

namespace {

// Returns 1 when the byte cannot be read or written, or when it holds more than 1. The test runs
// in both directions, so a live flag of 2 makes saving fail as well.
int32_t Flag(int32_t e, uint8_t* v, CFlujoGrabacion* f) {
    return SerializeU8(e, v, f) != 0 || *v > 1 ? 1 : 0;
}

} // namespace

// The lean's easing, the sway's phases and the skid, after the pose.
int32_t CLogicaVehiculo::SerializeCuerpo(int32_t e, CFlujoGrabacion* f) {
    // The calls are joined with a plain | and not ||, so a failure does not skip the rest; r
    // gathers the failures and is looked at once, further down.
    int32_t r = Flag(e, &m_bSuavizandoAlabeo, f) | SerializeF32s(e, m_pasoLean, 2, f) |
                SerializeF32s(e, m_metaLean, 2, f) | SerializeF32s(e, m_velAnterior, 2, f);
    // Each of the three sway phases travels with its direction, the half it was in and its settled
    // mark, since settling cannot be resumed from the phase alone.
    for (int i = 0; i < 3; i++)
        r |= SerializeU32(e, &m_fasesMamboleo[i], f) | Flag(e, &m_dirMamboleo[i], f) |
             Flag(e, &m_mitadMamboleo[i], f) | Flag(e, &m_asentadaMamboleo[i], f);
    r |= SerializeI32(e, &m_estadoDerrape, f);
    for (int32_t& h : m_historialDerrape)
        r |= SerializeI32(e, &h, f);
    r |= SerializeI32(e, &m_indiceHistorial, f) | SerializeI32(e, &m_cuentaHistorial, f) |
         SerializeI32(e, &m_totalHistorial, f) | Flag(e, &m_bLadoDerrape, f) | SerializeI32(e, &m_ticksParoDerrape, f) |
         SerializeI32(e, &m_cuentaDerrape, f);
    r |= SerializeF32s(e, m_alturasRuedas, CControlRuedas::MAX_RUEDAS, f) |
         SerializeF32s(e, m_sueloRuedas, CControlRuedas::MAX_RUEDAS, f) | Flag(e, &m_bSueloMedido, f);
    for (int32_t k = 0; k < 2; k++)
        r |= SerializeI32(e, &m_animRemo[k], f) | SerializeI32(e, &m_marcaRemo[k], f) |
             SerializeI32(e, &m_marcaChapuzon[k], f) | SerializeF32s(e, m_posRemo[k], 3, f);
    r |= Flag(e, &m_bRemoDado, f) | SerializeI32(e, &m_marcaDada, f);
    // The checks below read the values themselves, so they wait until all fields have come
    // through. They do not look at e: a save with a non-finite height or a bad skid state fails
    // just as a load does.
    if (r) return 1;
    for (int32_t i = 0; i < CControlRuedas::MAX_RUEDAS; i++)
        if (!std::isfinite(m_alturasRuedas[i]) || !std::isfinite(m_sueloRuedas[i])) return 1;
    for (const auto& p : m_posRemo)
        if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2])) return 1;
    // Every slot of the history must hold a known skid state, including slots beyond
    // m_cuentaHistorial.
    bool historial = true;
    for (int32_t h : m_historialDerrape)
        historial = historial && h >= DERRAPE_NO && h <= DERRAPE_INESTABLE;
    const bool finitos = std::isfinite(m_pasoLean[0]) && std::isfinite(m_pasoLean[1]) &&
                         std::isfinite(m_metaLean[0]) && std::isfinite(m_metaLean[1]) &&
                         std::isfinite(m_velAnterior[0]) && std::isfinite(m_velAnterior[1]);
    // The index names a slot and must stay below NUM_HISTORIAL_DERRAPE, while the count may equal
    // it when the history is full. With 8 slots, for example, an index of 8 is refused and a count
    // of 8 passes.
    if (!historial || !finitos || m_estadoDerrape < DERRAPE_NO || m_estadoDerrape > DERRAPE_INESTABLE ||
        m_indiceHistorial < 0 || m_indiceHistorial >= NUM_HISTORIAL_DERRAPE || m_cuentaHistorial < 0 ||
        m_cuentaHistorial > NUM_HISTORIAL_DERRAPE || m_totalHistorial < 0)
        return 1;
    // The skid's counts climb to the data's threshold or its stop time and no further: past them a loaded
    // skid would run for ticks no vehicle of this data ever skids.
    return CompruebaRango(m_ticksParoDerrape, 0, m_datos.ticksParoDerrape, "skid stop ticks") |
           CompruebaRango(m_cuentaDerrape, 0, std::max(m_datos.umbralPrederrape, m_datos.ticksParoDerrape),
                          "skid count");
}

// Writes when e is non-zero and reads when it is zero, giving 0 on success and 1 on failure. The
// record is a loaded flag, then the description, running state, pose, body and smoke between two
// tags. A read is range-checked at the end, and a failure past the opening tag and description
// empties the logic again.
int32_t CLogicaVehiculo::Serialize(int32_t e, CFlujoGrabacion* f) {
    // The two pointers are not part of the record. They are taken before Reset() and put back once
    // a read has passed all its checks.
    CBicho* const vehiculo = m_pVehiculo;
    CMotorVehiculo* const estadoMotor = m_pEstadoMotor;
    // The flag goes through a local copy, so that a read does not mark the logic as loaded while
    // its fields are still half filled.
    uint8_t cargado = m_bCargado;
    if (Flag(e, &cargado, f) != 0) return 1;
    // Reading starts from default data, so nothing of the previous state mixes with the record,
    // and a record without logic leaves m_bCargado at 0.
    if (!e) {
        m_bCargado = 0;
        m_datos = CDatosLogicaVehiculo{};
        Reset();
    }
    // Logic that was not loaded is saved as the flag alone; no tag or field follows it.
    if (!cargado) return 0;
    // The description comes before the running state because the later limits, such as ticksPuerta
    // and ticksParoDerrape, are taken from it.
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
         SerializeF32(e, &p.altura, f) | SerializeF32(e, &p.puerta, f) | SerializeF32(e, &p.fraccionConductor, f);
    // From here each part is tried only if the ones before it succeeded, because SerializeCuerpo()
    // already judges its values against m_datos.
    if (!r) r = SerializeCuerpo(e, f);
    // The smoke's number in the world's list of special objects, which saves the smoke itself.
    if (!r) r = SerializeI32(e, &m_idHumo, f) | SerializeF32(e, &m_escalaHumo, f);
    if (!r) r = SerializeEtiqueta(e, "LOGV", f);
    // A failed read drops what was filled in so far. A failed write leaves the live vehicle as it
    // was.
    if (r) {
        if (!e) {
            m_datos = CDatosLogicaVehiculo{};
            Reset();
        }
        return 1;
    }
    // Writing ends here; the limits below are applied to loaded values only.
    if (e) return 0;
    // The blast's wait starts at the data's delay and its frames at the sequence's length, and both count
    // only while the vehicle blows up: a vehicle at rest holds neither.
    const bool explota = m_bExplotando != 0;
    // For a vehicle at rest both upper limits become 0. With a retardoCambioAni of 30, a saved
    // delay of 5 passes while m_bExplotando is 1 and is refused when it is 0.
    const bool explosion =
        CompruebaRango(m_retardoExplosion, 0, explota ? m_datos.retardoCambioAni : 0, "blast delay") == 0 &&
        CompruebaRango(m_framesExplosion, 0, explota ? INT32_MAX : 0, "blast frames") == 0;
    // The wheel runs from 0 to 1, and NaN fails because its comparisons are false. A door cannot
    // be open and closing at once, and a smoke number may go down to -1 but no lower.
    const bool enRango = explosion && m_estadoMamboleo >= 0 && m_estadoMamboleo <= 2 && m_indiceVel >= 0 &&
                         m_indiceVel <= 2 && m_volante >= 0.0f && m_volante <= 1.0f &&
                         m_objetivoVolante >= 0.0f && m_objetivoVolante <= 1.0f &&
                         std::isfinite(m_pasoVolante) && m_cuentaPuerta >= 0 &&
                         m_cuentaPuerta <= TICKS_PUERTA_ABIERTA && m_pasoPuerta >= 0 &&
                         m_pasoPuerta <= m_datos.ticksPuerta && !(m_bPuertaAbierta && m_bPuertaCerrando) &&
                         m_idHumo >= -1 && std::isfinite(m_escalaHumo) && m_escalaHumo > 0.0f;
    if (!enRango) {
        m_datos = CDatosLogicaVehiculo{};
        Reset();
        return 1;
    }
    // The logic counts as loaded only now, with every limit passed.
    m_bCargado = 1;
    m_pVehiculo = vehiculo;
    m_pEstadoMotor = estadoMotor;
    return 0;
}

// The tank logic's saved form: the data block, the pose state and the firing state, between two "GEST"
// tags. A value out of range fails the record, which leaves the logic cleared and unloaded.
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionPartida.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Vehiculos/CLogicaTanque.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>

namespace {

// Infinities and NaN fail in both directions, saving and loading. The later range tests depend on
// it: a NaN makes both v < 0 and v > 1 false, so it would pass a check written that way.
int32_t F(int32_t e, float* v, int32_t n, CFlujoGrabacion* f) {
    if (SerializeF32s(e, v, n, f) != 0) return 1;
    for (int32_t i = 0; i < n; i++)
        if (!std::isfinite(v[i])) return 1;
    return 0;
}
// Takes whole numbers as they come; their limits are tested by the callers once the values are in.
int32_t I(int32_t e, int32_t* v, int32_t n, CFlujoGrabacion* f) {
    for (int32_t i = 0; i < n; i++)
        if (SerializeI32(e, &v[i], f) != 0) return 1;
    return 0;
}
int32_t U(int32_t e, uint32_t* v, int32_t n, CFlujoGrabacion* f) {
    for (int32_t i = 0; i < n; i++)
        if (SerializeU32(e, &v[i], f) != 0) return 1;
    return 0;
}
// For flags stored as bytes: anything above 1 fails, so a 2 in the record is an error and is not
// taken as true.
int32_t B(int32_t e, uint8_t* v, int32_t n, CFlujoGrabacion* f) {
    for (int32_t i = 0; i < n; i++)
        if (SerializeU8(e, &v[i], f) != 0 || v[i] > 1) return 1;
    return 0;
}

// Used for both saving and loading, with e non-zero when writing. Failures are gathered in r with
// |, which doesn't stop at the first one, so the remaining fields are still gone through before
// the result is judged.
int32_t Datos(int32_t e, CDatosLogicaTanque& d, CFlujoGrabacion* f) {
    int32_t r = I(e, &d.tipo, 1, f) | I(e, &d.modo, 1, f) | B(e, &d.cambiarAni, 1, f) |
                SerializeTextoFijo(e, d.nombreAni, sizeof(d.nombreAni), f) | I(e, &d.secExplotando, 1, f) |
                I(e, &d.frameInicio, 1, f);
    // The order of this table is the order in the record: adding, removing or moving an entry
    // changes the format, and existing saves would no longer line up.
    float* reales[] = {&d.volanteVelMin, &d.volanteVelMax, &d.volanteAceleracion, &d.velAngRefVolante,
                       &d.ruedasRadio, &d.avanceLineal, &d.avanceAngular, &d.ruedasMaxVelMin, &d.ruedasMaxVelMax,
                       &d.maxLong, &d.acelLong, &d.factorLong, &d.maxTran, &d.acelTran, &d.factorTran,
                       &d.maxLongAgua, &d.acelLongAgua, &d.factorLongAgua, &d.maxTranAgua, &d.acelTranAgua,
                       &d.factorTranAgua, &d.anchuraIz, &d.anchuraDer, &d.larguraDetras, &d.larguraDelante,
                       &d.anguloLongDefecto, &d.anguloTranDefecto, &d.maxAngLongDisparo, &d.maxAngTranDisparo,
                       &d.ampIniLong, &d.ampIniTran, &d.ampFinLong, &d.ampFinTran, &d.t2Ang, &d.tantoMaxLong,
                       &d.tantoMaxTran, &d.holguraRuedas, &d.maxDifAlturaRuedas, &d.maxRetroceso,
                       &d.tantoRetroceso, &d.velBala, &d.maxTapa, &d.longAlfa, &d.longBeta, &d.alturaAlfa,
                       &d.alturaBeta, &d.alturaPlataforma, &d.alturaExplosion};
    for (float* v : reales)
        r |= F(e, v, 1, f);
    r |= I(e, d.etapa, 3, f) | F(e, d.plano, 3, f) | F(e, d.planoAgua, 3, f) | I(e, d.retroceso, 2, f) |
         I(e, &d.numBrazosExplosion, 1, f) | B(e, &d.hacerExplosion, 1, f) | B(e, &d.anfibio, 1, f) |
         U(e, d.velMamboleo, 3, f) | B(e, &d.noCambiarVisual, 1, f) | F(e, d.posHumillo, 3, f);
    // Leaves before the range tests, since after a failed read some fields may not hold values
    // from the record.
    if (r) return 1;
    // The same limits as a description's: a saved game cannot bring back what data may not hold.
    auto entre = [](float v, float a, float b) { return v >= a && v <= b; };
    // The stage ticks must not go down, though equal ones are allowed: 10, 20, 20 passes and 10,
    // 20, 15 fails. The tests also run when saving, so data outside the limits cannot be written
    // as a good record. A type or mode of -1 is accepted.
    bool enRango = d.tipo >= -1 && d.tipo < NUM_TIPOS_TANQUE && d.modo >= -1 && d.modo <= MODO_TQ_LIBRE &&
                   d.etapa[0] >= 0 && d.etapa[1] >= d.etapa[0] && d.etapa[2] >= d.etapa[1] &&
                   d.etapa[2] <= 100000 && d.retroceso[0] >= 0 && d.retroceso[1] >= d.retroceso[0] &&
                   d.retroceso[1] <= 100000 && entre(d.tantoMaxLong, 0.0f, 0.999f) &&
                   entre(d.tantoMaxTran, 0.0f, 0.999f) && entre(d.tantoRetroceso, 0.0f, 0.999f) &&
                   entre(d.velBala, 0.0f, 1e6f) && entre(d.ruedasRadio, 0.0f, 1e4f) && d.frameInicio >= 0 &&
                   entre(d.maxRetroceso, -200.0f, 200.0f) && entre(d.maxAngLongDisparo, -45.0f, 45.0f) &&
                   entre(d.maxAngTranDisparo, -45.0f, 45.0f) && entre(d.volanteAceleracion, 0.0f, 1.0f);
    // Firing amplitudes may lean either way, from -45 to 45, while the maximum tilts below are
    // sizes and start at 0.
    for (float v : {d.ampIniLong, d.ampIniTran, d.ampFinLong, d.ampFinTran})
        enRango = enRango && entre(v, -45.0f, 45.0f);
    for (float v : {d.maxLong, d.maxTran, d.maxLongAgua, d.maxTranAgua})
        enRango = enRango && entre(v, 0.0f, 45.0f);
    return enRango ? 0 : 1;
}

} // namespace

int32_t CLogicaTanque::Serialize(int32_t e, CFlujoGrabacion* f) {
    // Loading starts from a fresh object, so a member the record doesn't carry gets its default
    // and not what this logic held before.
    if (!e) *this = CLogicaTanque{};
    // When loading, a failure wipes whatever had been filled in so far; when saving, the live
    // logic is left untouched.
    auto falla = [&] {
        if (!e) *this = CLogicaTanque{};
        return 1;
    };
    // Goes through a copy so that m_bCargado stays 0 while loading, until the whole record has
    // been accepted.
    uint8_t cargado = m_bCargado;
    if (SerializeU8(e, &cargado, f) != 0 || cargado > 1) return falla();
    // An unloaded logic is a single byte with no tags, and counts as success.
    if (!cargado) return 0;
    // Joined with ||, so a wrong opening tag stops the load before the reference and the data
    // block are read from the wrong place.
    if (SerializeEtiqueta(e, "GEST", f) != 0 || SerializeRefBicho(e, &m_pUnidad, f) != 0 ||
        Datos(e, m_datos, f) != 0)
        return falla();
    int32_t r = I(e, &m_faseDestruccion, 1, f) | I(e, &m_estadoMamboleo, 1, f) | B(e, &m_bEnAgua, 1, f) |
                B(e, &m_bDisparo, 1, f) | B(e, &m_bImpacto, 1, f) | B(e, &m_bDestruido, 1, f) |
                I(e, &m_indiceVel, 1, f);
    // Every wheel slot up to MAX_RUEDAS_TANQUE is stored, used or not, which keeps the record the
    // same length for all tanks; changing that constant changes the format.
    for (int32_t i = 0; i < MAX_RUEDAS_TANQUE; i++)
        r |= F(e, m_izq[i], 3, f) | F(e, m_der[i], 3, f);
    // Ramps, curve bases, ticks and phases are stored along with the current values, so a shot, a
    // hatch movement or a sway caught halfway can go on from the same point after loading.
    r |= F(e, m_alturaIzq, MAX_RUEDAS_TANQUE, f) | F(e, m_alturaDer, MAX_RUEDAS_TANQUE, f) |
         F(e, &m_giroDelantero, 1, f) | B(e, &m_bRampaVolante, 1, f) | F(e, &m_pasoVolante, 1, f) |
         F(e, &m_metaVolante, 1, f) | F(e, &m_volante, 1, f) | F(e, m_plano, 3, f) | B(e, m_rampa, 2, f) |
         B(e, m_rampaAgua, 2, f) | F(e, m_paso, 2, f) | F(e, m_meta, 2, f) | F(e, m_tilt, 2, f) |
         F(e, m_pasoAgua, 2, f) | F(e, m_metaAgua, 2, f) | F(e, m_tiltAgua, 2, f) | F(e, m_actitud, 3, f) |
         U(e, m_girosRuedas[0], MAX_RUEDAS_TANQUE, f) | U(e, m_girosRuedas[1], MAX_RUEDAS_TANQUE, f) |
         F(e, m_cadenas, 2, f) | U(e, &m_tickSacudida, 1, f) | F(e, m_pesos, 2, f) | F(e, m_sacudida, 3, f) |
         F(e, m_bases, 4, f) | F(e, &m_retroceso, 1, f) | F(e, &m_baseRetroceso, 1, f) |
         F(e, &m_pendienteRetroceso, 1, f) | U(e, &m_tickImpacto, 1, f) | B(e, &m_bExplotado, 1, f) |
         F(e, m_puntoImpacto, 3, f) | SerializeRefEnte(e, &m_sectorImpacto, f) | I(e, m_marcasTapa, 4, f) |
         B(e, &m_bAbriendo, 1, f) | B(e, &m_bCerrando, 1, f) | U(e, &m_tickTapa, 1, f) | F(e, &m_valorTapa, 1, f) |
         F(e, m_huesoTorreta, 3, f) | F(e, m_pos, 3, f) | U(e, &m_angulo, 1, f) | F(e, m_vel, 2, f) |
         F(e, &m_velFirmada, 1, f) | F(e, &m_velOrden, 1, f) | I(e, &m_giro, 1, f) | F(e, m_velAnterior, 2, f) |
         F(e, m_velCasco, 2, f) | F(e, m_acelCasco, 2, f) | B(e, m_mitadMamboleo, 3, f) |
         B(e, m_asentadaMamboleo, 3, f) | U(e, m_fasesMamboleo, 3, f) | F(e, m_mamboleo, 3, f) |
         U(e, &m_tickExplosion, 1, f) | I(e, &m_framesExplosion, 1, f) | B(e, &m_bHumo, 1, f) |
         I(e, &m_idHumo, 1, f) | SerializeRefBichoReferencia(e, &m_mostrado, f) | I(e, &m_asientoMostrado, 1, f) |
         U(e, &m_listasMostrado, 1, f);
    // Members must agree as well as fit their ranges. The shown unit and its seat go together:
    // seat 3 with no unit fails, and so does seat -1 with one. A flywheel ramp marked as running
    // needs a step other than 0, or it would never reach its goal.
    if (r || m_asientoMostrado < -1 || m_asientoMostrado >= 64 || (m_mostrado.Get() != nullptr) != (m_asientoMostrado >= 0) ||
        m_faseDestruccion < 0 || m_faseDestruccion > 1 || m_estadoMamboleo < MAMBOLEO_QUIETO ||
        m_estadoMamboleo > MAMBOLEO_ASENTANDO || m_indiceVel < 0 || m_indiceVel > 2 || m_framesExplosion < 0 ||
        m_idHumo < -1 || m_volante < 0.0f || m_volante > 1.0f || (m_bRampaVolante && !(m_pasoVolante != 0.0f)))
        return falla();
    // The curves' bases are 0 until the first shot computes them, and at least 1 after (the shake rises
    // as 1 - 1 / base^t): a shot under way needs them computed.
    for (float b : {m_bases[0], m_bases[1], m_bases[2], m_bases[3], m_baseRetroceso})
        if (b < 0.0f || (b > 0.0f && b < 1.0f) || (b == 0.0f && m_bDisparo)) return falla();
    // The closing tag shows that reading ended where writing did; a field too many or too few
    // above would normally miss it.
    if (SerializeEtiqueta(e, "GEST", f) != 0) return falla();
    // Set last, since the clearing at the start left it at 0 and each failure before this must end
    // unloaded.
    if (!e) m_bCargado = 1;
    return 0;
}

/*
 * Turns the motion of a vehicle's engine into what its model shows: wheel angles, body lean, door
 * opening, and the places of the units riding on it. Load must succeed before Attach, and Update
 * does nothing until both have. Each Update first copies place, heading and speeds into members;
 * the later steps read those copies, move the steering, lean and explosion counters on, and
 * finally hand the results to the riders and the model. Values given to the model are also kept in
 * m_pose. SetConductor and StartDestruccion only set flags and counters for the door and the
 * delayed explosion, which later updates count down.
 */
#include "Juego/Vehiculos/CLogicaVehiculo.h"

#include "Juego/Animaciones/Animador.h"
#include "Juego/Efectos/CExplosion.h"
#include "Juego/Figuras/CDescripcionFigura.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Mundo/FachadaSonido.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionPartida.h"
#include "Juego/Vehiculos/CambiosEscenario.h"
#include "Juego/Vehiculos/CMotorVehiculo.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
// A full turn in binary angles is 2^32, so unsigned 32-bit addition wraps exactly at one turn and
// accumulated spins need no reduction.
constexpr double kVuelta = 4294967296.0;
// The towed gun's wheels go round once every 130 units driven; the sidecar's every 120.
constexpr float AVANCE_RUEDA_CANON = 130.0f;
constexpr float GRADOS_POR_UNIDAD_SIDECAR = 3.0f;
// Below these a vehicle counts as not moving or turning.
constexpr float VEL_MINIMA_VOLANTE = 0.5f;
constexpr float GIRO_MINIMO_CANON = 0.5f;
// An explosion's kind for a vehicle blown up.
constexpr int32_t EXPLOSION_VEHICULO = 7;

// The input is signed, so the result lies between -180 and 180: 0x40000000 gives 90 and
// 0xC0000000, read as a negative number, gives -90.
float Grados(int32_t binario) {
    return float(double(binario) * 360.0 / kVuelta);
}
// fmod brings the value within one turn so that the cast to int64_t cannot overflow, and the cast
// to uint32_t then wraps negatives: -90 degrees becomes -1073741824 and ends as 0xC0000000.
// Infinite or NaN input gives 0.
uint32_t BinarioGrados(double grados) {
    const double b = grados * kVuelta / 360.0;
    return std::isfinite(b) ? uint32_t(int64_t(std::fmod(b, kVuelta))) : 0;
}
uint32_t BinarioRadianes(double rad) {
    return BinarioGrados(rad * 180.0 / kPi);
}
// The argument order matters for NaN: std::max(lo, v) returns its first argument when the
// comparison fails, so a NaN comes out as lo.
float Recorta(float v, float lo, float hi) {
    return std::min(hi, std::max(lo, v));
}

} // namespace

// Clears the description and the running state, but leaves m_bCargado, the vehicle and engine
// pointers and the bound wheels as they are. Load therefore clears the loaded flag itself.
void CLogicaVehiculo::Reset() {
    m_datos.Reset();
    m_estadoMamboleo = 0;
    m_indiceVel = 0;
    m_bExplotando = 0;
    m_volante = 0.5f;
    m_bVolanteMoviendo = 0;
    m_pasoVolante = m_objetivoVolante = 0;
    m_acelCabeceo = m_acelAlabeo = m_sueloCabeceo = m_sueloAlabeo = m_desplazamiento = 0;
    m_bSuavizando = m_bSuavizandoAlabeo = 0;
    m_pasoLean[0] = m_pasoLean[1] = m_metaLean[0] = m_metaLean[1] = 0;
    m_velAnterior[0] = m_velAnterior[1] = 0;
    m_mamboleo[0] = m_mamboleo[1] = m_mamboleo[2] = 0;
    for (int i = 0; i < 3; i++) {
        m_fasesMamboleo[i] = 0;
        m_dirMamboleo[i] = m_mitadMamboleo[i] = 1;
        m_asentadaMamboleo[i] = 0;
    }
    m_derrape = 0;
    m_estadoDerrape = DERRAPE_NO;
    for (int32_t& h : m_historialDerrape)
        h = 0;
    // The three history counters start at 1, not 0, matching their initial values in the class.
    m_indiceHistorial = m_cuentaHistorial = m_totalHistorial = 1;
    m_bLadoDerrape = 0;
    m_ticksParoDerrape = m_cuentaDerrape = 0;
    for (float& v : m_pos)
        v = 0;
    m_angulo = 0;
    m_vel[0] = m_vel[1] = 0;
    m_velFirmada = m_velOrden = 0;
    m_giro = 0;
    m_framesExplosion = m_retardoExplosion = 0;
    m_cadenas[0] = m_cadenas[1] = 0;
    for (int32_t i = 0; i < CControlRuedas::MAX_RUEDAS; i++)
        m_alturasRuedas[i] = m_sueloRuedas[i] = 0;
    m_bSueloMedido = 0;
    for (int32_t k = 0; k < 2; k++) {
        m_animRemo[k] = -1;
        m_marcaRemo[k] = m_marcaChapuzon[k] = NINGUNA_MARCA;
        m_posRemo[k][0] = m_posRemo[k][1] = m_posRemo[k][2] = 0;
    }
    m_bRemoDado = 0;
    m_marcaDada = NINGUNA_MARCA;
    m_bPuertaAbierta = m_bPuertaCerrando = 0;
    m_cuentaPuerta = m_pasoPuerta = 0;
    m_pose = CPoseVehiculo{};
    m_idHumo = -1;
    m_escalaHumo = 1.0f;
}

// The loaded flag goes down before anything is read and up only after success, so a failed load
// leaves an object whose Update, Attach and StartDestruccion return at once.
int32_t CLogicaVehiculo::Load(CNodoEtiqueta* nodo) {
    m_bCargado = 0;
    Reset();
    if (m_datos.Load(nodo) != 0) return 1;
    m_bCargado = 1;
    return 0;
}

int32_t CLogicaVehiculo::Attach(CBicho* vehiculo, CMotorVehiculo* estadoMotor) {
    if (!vehiculo || !vehiculo->GetAnimador() || m_pVehiculo || !estadoMotor || !m_bCargado) return 1;
    Animador* a = vehiculo->GetAnimador();
    const CDescripcionFigura* figura = a->GetFigura();
    m_pVehiculo = vehiculo;
    // m_pVehiculo is already set while the wheels are bound, and is taken back on failure;
    // otherwise the check above would refuse every later attempt as already attached.
    if (BindRuedas(figura ? figura->GetRecurso() : nullptr) != 0) {
        m_pVehiculo = nullptr;
        return 1;
    }
    m_pEstadoMotor = estadoMotor;
    // The animator is handed the address of a member of this object, so ownership stays here. With
    // no wheel bound, the animator is left without this control.
    if (m_ruedas.GetNumLigadas() > 0) a->SetControlPropio(&m_ruedas);
    return 0;
}

// Takes this tick's snapshot of the motion. Everything is zeroed before the engine is asked, so a
// vehicle without an engine reads as standing still instead of keeping last tick's speeds.
void CLogicaVehiculo::MideMovimiento() {
    const float* p = m_pVehiculo->GetPosicion();
    for (int i = 0; i < 3; i++)
        m_pos[i] = p[i];
    m_angulo = m_pVehiculo->GetAngulo();
    m_vel[0] = m_vel[1] = 0;
    m_velFirmada = m_velOrden = 0;
    m_giro = 0;
    CMotor* motor = m_pVehiculo->GetMotor();
    if (!motor) return;
    const float* v = motor->GetVectorVelocidad();
    if (v && std::isfinite(v[0]) && std::isfinite(v[1])) m_vel[0] = v[0], m_vel[1] = v[1];
    const double a = double(m_angulo) * kPi / 2147483648.0;
    const float largo = std::sqrt(m_vel[0] * m_vel[0] + m_vel[1] * m_vel[1]);
    const float frontal = m_vel[0] * float(std::cos(a)) + m_vel[1] * float(std::sin(a));
    // The size is that of the whole velocity, sideways part included; only the sign comes from its
    // projection on the heading. With heading 0 and velocity (-3, 4) the projection is -3 and the
    // signed speed is -5.
    m_velFirmada = frontal < 0.0f ? -largo : largo;
    const float orden = motor->GetVelocidad();
    m_velOrden = std::isfinite(orden) ? orden : 0.0f;
    uint32_t giro = 0;
    motor->GetVelocidadAngular(&giro);
    // Reading the unsigned rate as signed turns anything of half a turn or more into a negative
    // turn: 0xFFFFFFFF becomes -1.
    m_giro = int32_t(giro);
}

// With variante the unit is looked up by seat number, seat 1 in rails mode and seat 0 otherwise;
// without it, the occupant registered as driver is used. Null means no vehicle, no occupancy or
// nobody there, so callers must check.
CBicho* CLogicaVehiculo::Conductor(bool variante) const {
    const COcupacionVehiculo* o = m_pVehiculo ? m_pVehiculo->GetOcupacionVehiculo() : nullptr;
    if (!o) return nullptr;
    const COcupanteVehiculo* c =
        variante ? o->GetOcupanteAsiento(m_datos.modo == MODO_LV_RAILES ? 1 : 0) : o->GetConductor();
    return c ? c->unidad.Get() : nullptr;
}

void CLogicaVehiculo::MueveVolanteHacia(float t) {
    const float paso = m_datos.volanteAceleracion;
    // A wheel with no step would never arrive: it takes its place at once.
    if (paso > 0.0f && std::fabs(t - m_volante) > paso) {
        // Only the direction and target are stored here; StepVolante adds the step. Calling this
        // again while the wheel moves simply redirects it.
        m_pasoVolante = t > m_volante ? paso : -paso;
        m_bVolanteMoviendo = 1;
        m_objetivoVolante = t;
    } else {
        m_volante = t;
        m_bVolanteMoviendo = 0;
    }
}

float CLogicaVehiculo::GetVolanteLibre() const {
    // At a crawl the direction of the velocity says little, so the wheel keeps its place.
    if (std::fabs(m_velFirmada) < VEL_MINIMA_VOLANTE) return m_volante;
    const double rumbo = std::atan2(double(m_vel[1]), double(m_vel[0])) * 180.0 / kPi;
    // The heading runs from 0 to 360 and the course from -180 to 180, so their difference can
    // exceed a turn; fmod and the two corrections bring it to the range -180 to 180.
    double c = std::fmod(rumbo - double(m_angulo) * 360.0 / kVuelta, 360.0);
    if (c > 180.0) c -= 360.0;
    if (c < -180.0) c += 360.0;
    // Folds backward motion onto the same scale as forward motion, so that driving straight back
    // counts as no deviation: 170 becomes 10 and -170 becomes -10.
    const double d = c > 90.0 ? 180.0 - c : c < -90.0 ? -180.0 - c : c;
    const double limite = m_indiceVel == 0 ? m_datos.volanteVelMax : m_datos.volanteVelMin;
    // Without a positive limit the division below is impossible, so any deviation puts the wheel
    // at full lock on its side.
    if (limite <= 0.0) return d > 0.0 ? 1.0f : d < 0.0 ? 0.0f : 0.5f;
    // Maps a deviation from -limite to limite onto 0 to 1. With a limit of 30, a deviation of 15
    // gives 45 / 60 = 0.75.
    return Recorta(float((d + limite) / (2.0 * limite)), 0.0f, 1.0f);
}

void CLogicaVehiculo::StepVolante(bool variante) {
    // With nobody driving, the wheel stays exactly where it was left, even halfway through a
    // movement.
    if (!Conductor(variante)) return;
    if (m_velOrden != 0.0f) {
        float t;
        if (m_datos.modo == MODO_LV_RAILES) {
            const float r = m_datos.velAngRefVolante;
            const float a = std::fabs(Grados(m_giro));
            // The turn rate is capped at the reference r, which keeps the result between 0 and 1.
            // With r = 40, a rate of 20 degrees gives 0.5 - 20 / 80 = 0.25, and -20 gives 0.75.
            t = r > 0.0f ? (m_giro >= 0 ? 0.5f - std::min(a, r) / (2 * r) : 0.5f + std::min(a, r) / (2 * r)) : 0.5f;
            if (m_velFirmada < 0.0f) t = 1.0f - t;
        } else {
            t = GetVolanteLibre();
        }
        MueveVolanteHacia(t);
    } else if (!m_bVolanteMoviendo) {
        MueveVolanteHacia(0.5f);
    }
    if (!m_bVolanteMoviendo) return;
    m_volante += m_pasoVolante;
    // While centring, the target is not set again each tick, so overshoot has to be caught here:
    // from 0.75 with a step of 0.1 the wheel passes 0.65 and 0.55, would reach 0.45, and is put at
    // 0.5.
    if ((m_pasoVolante > 0 && m_volante >= m_objetivoVolante) || (m_pasoVolante < 0 && m_volante <= m_objetivoVolante)) {
        m_volante = m_objetivoVolante;
        m_bVolanteMoviendo = 0;
    }
}

// Spins are accumulated in m_pose as binary angles, and 0u - paso is a backward step by
// wrap-around. StepVolante must run earlier in the tick, because the steer angle and the slowdown
// in turns come from m_volante.
void CLogicaVehiculo::GiraRuedas() {
    const int32_t t = m_datos.tipo;
    const float largo = std::sqrt(m_vel[0] * m_vel[0] + m_vel[1] * m_vel[1]);
    if (t == LV_SIDECAR) {
        if (m_velFirmada == 0.0f) return;
        const uint32_t paso = BinarioGrados(double(largo) * GRADOS_POR_UNIDAD_SIDECAR);
        for (int i = 0; i < 3; i++)
            m_pose.giros[i] += m_velFirmada > 0.0f ? paso : 0u - paso;
        return;
    }
    if (t == LV_CANON_ARRASTRABLE) {
        // When the gun turns, its two wheels go opposite ways by a fixed degree per tick, whatever
        // the rate. Rolling is added separately below, so both can apply in one tick.
        if (std::fabs(Grados(m_giro)) > GIRO_MINIMO_CANON) {
            const uint32_t grado = BinarioGrados(1.0);
            m_pose.girosCanon[0] += m_giro >= 0 ? grado : 0u - grado;
            m_pose.girosCanon[1] += m_giro >= 0 ? 0u - grado : grado;
        }
        if (m_velFirmada != 0.0f && m_velOrden != 0.0f) {
            const uint32_t paso = BinarioGrados(double(largo) * 360.0 / AVANCE_RUEDA_CANON);
            // Forward needs both the real and the ordered speed positive; if they disagree, as
            // while braking into reverse, the wheels run backward.
            const bool adelante = m_velFirmada > 0.0f && m_velOrden > 0.0f;
            for (uint32_t& g : m_pose.girosCanon)
                g += adelante ? paso : 0u - paso;
        }
        return;
    }
    const float lock = std::fabs(m_volante - 0.5f) * 2.0f;
    const float maximo = m_indiceVel <= 0 ? m_datos.ruedasMaxVelMin : m_datos.ruedasMaxVelMax;
    // The sign is reversed: with a maximum of 30 degrees, a wheel at 0.75 steers the front wheels
    // to -15.
    m_pose.anguloRuedas = (m_volante - 0.5f) * 2.0f * -maximo;
    // Spin drops as the wheel nears full lock: to 0.2 of the straight-line value in gear 0, and to
    // 0.66 in the higher gears.
    const float f = m_indiceVel <= 0 ? 1.0f - 0.8f * lock : 1.0f - 0.34f * lock;
    const float radio = m_datos.ruedasRadio;
    // A rear radius of 0 in the description means the rear wheels are as large as the front ones.
    const float radioTrasero = m_datos.ruedasTraserasRadio != 0.0f ? m_datos.ruedasTraserasRadio : radio;
    // A wheel of no size does not turn.
    const double delantero = radio > 0.0f ? double(std::fabs(m_velFirmada)) / radio * f : 0.0;
    const double trasero = radioTrasero > 0.0f ? double(std::fabs(m_velFirmada)) / radioTrasero * f : 0.0;
    const bool crece = m_velFirmada >= 0.0f && m_velOrden >= 0.0f;
    auto gira = [crece](uint32_t& g, double rad) { g += crece ? BinarioRadianes(rad) : 0u - BinarioRadianes(rad); };
    if (t == LV_CAMION_JAPO) {
        gira(m_pose.giroComun, delantero);
        return;
    }
    gira(m_pose.giros[0], delantero);
    gira(m_pose.giros[1], delantero);
    gira(m_pose.giros[2], trasero);
    gira(m_pose.giros[3], trasero);
}

void CLogicaVehiculo::AvanzaCadenas() {
    const double a = double(m_angulo) * kPi / 2147483648.0;
    // Uses only the velocity along the heading, so sliding sideways does not move the tracks.
    // Turning then splits them: a linear advance of 2 and a turning part of 0.5 add 1.5 to one
    // track and 2.5 to the other.
    const float v = (m_vel[0] * float(std::cos(a)) + m_vel[1] * float(std::sin(a))) * m_datos.avanceLineal;
    const float w = m_giro == 0 ? 0.0f : Grados(m_giro) * m_datos.avanceAngular;
    m_cadenas[0] += v - w;
    m_cadenas[1] += v + w;
}

void CLogicaVehiculo::StartSecuencia() {
    m_retardoExplosion = 0;
    m_framesExplosion = 0;
    // The animation set is changed first, so that the sequence number is played and measured after
    // the change. A negative number plays nothing and leaves the frame count at 0, which ends the
    // explosion at the next count.
    if (m_datos.nombreAni[0]) m_pVehiculo->SetAnimaciones(m_datos.nombreAni, nullptr);
    if (m_datos.secExplotando >= 0) {
        m_pVehiculo->PlayAnimacion(m_datos.secExplotando, -1.0f, 1.0f);
        m_framesExplosion = std::max(0, m_pVehiculo->GetNumFrames(m_datos.secExplotando));
    }
    plat::Traza("CLogicaVehiculo: %s explota (%d frames)", m_pVehiculo->GetNombre(), m_framesExplosion);
}

void CLogicaVehiculo::CuentaExplosion() {
    if (!m_bExplotando) return;
    if (m_retardoExplosion > 0) {
        // The tick that starts the sequence returns without counting a frame. With a delay of 3,
        // the third call starts it and the fourth takes off the first frame.
        if (--m_retardoExplosion == 0) StartSecuencia();
        return;
    }
    if (--m_framesExplosion <= 0) {
        m_framesExplosion = 0;
        m_bExplotando = 0;
    }
}

float CLogicaVehiculo::Cabeceo() const {
    return m_sueloCabeceo + m_acelCabeceo + m_datos.anguloLongitudinal;
}

float CLogicaVehiculo::Alabeo() const {
    // The boats lean into the turn, the land vehicles away from it.
    return m_sueloAlabeo + (m_datos.IsBarca() ? -m_acelAlabeo : m_acelAlabeo) + m_datos.anguloTransversal;
}

void CLogicaVehiculo::ArrastraOcupantes() {
    COcupacionVehiculo* o = m_pVehiculo->GetOcupacionVehiculo();
    if (!o) return;
    const int32_t t = m_datos.tipo;
    // Riders of these kinds get the body's vertical offset and its pitch only; the others also get
    // the roll and the boat's sway.
    const bool sentados = t == LV_CAMION || t == LV_CAMION_JAPO || t == LV_CAMION_ROTO || t == LV_QUITAMINAS;
    const float p = float(Cabeceo() * kPi / 180.0), r = float(Alabeo() * kPi / 180.0);
    // The occupancy object itself holds the position of this walk, so the loop must not start
    // another walk on it, and every pass has to reach EndOcupantes.
    for (o->BeginOcupantes(); !o->IsFinOcupantes(); o->NextOcupante()) {
        const COcupanteVehiculo* oc = o->GetOcupanteActual();
        CBicho* u = oc ? oc->unidad.Get() : nullptr;
        const COcupacionAsiento* asiento = u ? u->GetOcupacionAsiento() : nullptr;
        // Units inside an interior, or on their way in or out, are not carried by the body.
        if (!u || !oc->pAsiento || oc->pAsiento->interior[0] || !asiento || asiento->GetEstado() != 1) continue;
        if (sentados) {
            const float pos[3] = {m_pos[0], m_pos[1], m_pos[2] + m_desplazamiento};
            u->SetPosicion(pos, u->GetSector(), m_angulo);
            u->SetAnguloArticulacion(p);
            continue;
        }
        u->SetAngulosArticulacion(p + m_mamboleo[0], r + m_mamboleo[1]);
        // A rider still in another scene is moved into the vehicle's scene before being placed; a
        // plain SetPosicion is used only when both already share one.
        if (u->GetEscenario() == m_pVehiculo->GetEscenario()) {
            u->SetPosicion(m_pos, u->GetSector(), m_angulo);
        } else {
            u->Teletransporta(m_pos, m_angulo, m_pVehiculo->GetEscenario(), m_pVehiculo->GetSector(), 0);
            u->SetPosicion(m_pos, nullptr, m_angulo);
            // The rider's view follows it: after a lift has settled, at once off a carrier.
            MarcaCambioEscenario(u, o->GetInfo().GetTipo() == TIPOV_ASCENSOR ? CAMBIO_ASCENSOR : CAMBIO_TRANSPORTE);
        }
    }
    o->EndOcupantes();
}

void CLogicaVehiculo::AplicaModelo() {
    const int32_t t = m_datos.tipo;
    if (t == LV_CAMION_ROTO || t == LV_QUITAMINAS) return;
    if (t != LV_CANON_ARRASTRABLE) {
        // The sidecar's animation runs the opposite way to the wheel, so the fraction is mirrored:
        // a wheel at 0.75 gives 0.25. The vehicle's own animation gets the same value below,
        // keeping it in step with the rider.
        m_pose.fraccionConductor = t == LV_SIDECAR ? 1.0f - m_volante : m_volante;
        if (CBicho* c = Conductor(t == LV_SIDECAR)) c->SetFraccionInicial(m_pose.fraccionConductor);
        if (t == LV_SIDECAR) m_pVehiculo->SetFraccionInicial(m_pose.fraccionConductor);
    }
    if (t == LV_CANON_ARRASTRABLE) return;
    if (m_datos.IsBarca()) {
        // An exploding boat keeps its last pose; the steering fraction above is still updated.
        if (m_bExplotando) return;
        m_pose.cabeceo = Cabeceo();
        m_pose.alabeo = Alabeo();
        m_pose.altura = m_mamboleo[2] + m_desplazamiento;
        // The lean is in degrees and the sway in radians, so the lean is converted before the two
        // are added. m_pose.cabeceo and m_pose.alabeo hold the lean without the sway, while
        // m_pose.altura includes it.
        m_pVehiculo->SetAngulosVehiculo(int32_t(BinarioRadianes(m_pose.cabeceo * kPi / 180.0 + m_mamboleo[0])),
                                        int32_t(BinarioRadianes(m_pose.alabeo * kPi / 180.0 + m_mamboleo[1])));
        m_pVehiculo->SetValorVehiculo5(m_pose.altura);
        return;
    }
    m_pose.cabeceo = Cabeceo();
    m_pose.alabeo = Alabeo();
    m_pose.altura = m_desplazamiento;
    m_pVehiculo->SetAngulosVehiculo(int32_t(BinarioGrados(m_pose.cabeceo)), int32_t(BinarioGrados(m_pose.alabeo)));
    m_pVehiculo->SetValorVehiculo5(m_pose.altura);
}

void CLogicaVehiculo::Puerta() {
    const int32_t T = m_datos.ticksPuerta;
    const float M = m_datos.maxPuerta;
    if (m_bPuertaAbierta) {
        // The hold counter covers the opening movement too. When it runs out, the step counter
        // goes back to 0 because closing counts its own steps, and the model is not touched on
        // that tick.
        if (--m_cuentaPuerta <= 0) {
            m_cuentaPuerta = 0;
            m_bPuertaAbierta = 0;
            m_bPuertaCerrando = 1;
            m_pasoPuerta = 0;
            return;
        }
        const int32_t k = m_pasoPuerta;
        // With M = 1 and T = 20, step 5 gives 1 - 15 / 20 = 0.25 and step 20 gives 1. A T of 0
        // goes straight to 1 without dividing; the closing branch likewise finishes before its
        // division.
        m_pose.puerta = k < T ? 1.0f - std::min(1.0f, M * float(T - k) / float(T)) : 1.0f;
        m_pVehiculo->SetParamModeloVehiculo(m_pose.puerta);
        if (m_pasoPuerta < T) m_pasoPuerta++;
    } else if (m_bPuertaCerrando) {
        if (m_pasoPuerta >= T) {
            m_bPuertaCerrando = 0;
            return;
        }
        m_pose.puerta = M * float(T - m_pasoPuerta) / float(T);
        m_pVehiculo->SetParamModeloVehiculo(m_pose.puerta);
        m_pasoPuerta++;
    }
}

// The order matters: motion is measured first, the steering moves before the wheels that follow
// it, and the leans are settled before riders and model receive them. In modes other than rails
// and free driving, only the motion, skid, door and smoke are stepped.
void CLogicaVehiculo::Update() {
    if (!m_bCargado || !m_pVehiculo) return;
    MideMovimiento();
    if (m_datos.derrape) StepDerrape();
    const int32_t t = m_datos.tipo;
    const int32_t modo = m_datos.modo;
    // This is a range over the kind values, so a kind added to the enumeration between these two
    // would be treated as a car here.
    const bool coche = t >= LV_WILLIS && t <= LV_CAMION;
    if (modo == MODO_LV_RAILES || modo == MODO_LV_LIBRE) {
        const bool railes = modo == MODO_LV_RAILES;
        if (coche || t == LV_CAMION_JAPO || t == LV_LANCHA_MOTORA || (railes && t == LV_SDK_DESCUBIERTO))
            StepVolante(false);
        else if (t == LV_SIDECAR)
            StepVolante(true);
        if (!railes && t == LV_ZODIAC) StepRemo();
        if (coche || t == LV_CAMION_JAPO || t == LV_CANON_ARRASTRABLE || t == LV_SIDECAR ||
            (railes && t == LV_SDK_DESCUBIERTO))
            GiraRuedas();
        if (coche || t == LV_CAMION_JAPO || t == LV_SIDECAR || (railes && t == LV_SDK_DESCUBIERTO))
            AjusteSuelo();
        else if (t == LV_LANCHA_MOTORA)
            AjusteAceleracion();
        // The sway's angles come from the phases of the tick before.
        if (m_datos.IsBarca()) GetMamboleo();
        // Counted before the model is posed, so a boat whose explosion ends on this tick is posed
        // again on the same tick.
        CuentaExplosion();
        if (railes && t == LV_SDK_DESCUBIERTO) AvanzaCadenas();
        StepMamboleo();
        ArrastraOcupantes();
        AplicaModelo();
        AplicaRuedas();
    }
    Puerta();
    SigueHumo();
}

bool CLogicaVehiculo::IsReposo() const {
    // A boat rocking on the water is at rest: the rocking is what it does while it lies still, and
    // counting it as motion would keep it from ever resting.
    return !(IsSuavizando() || m_bExplotando || m_bPuertaAbierta || m_bPuertaCerrando);
}

void CLogicaVehiculo::SetConductor(bool conductor, bool subiendo) {
    if (!subiendo) InitRemo(conductor);
    if (conductor) {
        if (CBicho* c = Conductor(false)) {
            // A driver starts with a centred wheel, without easing; stopping the movement keeps
            // the next step from carrying on toward the old target.
            m_volante = 0.5f;
            m_bVolanteMoviendo = 0;
            c->SetFraccionInicial(0.5f);
        }
    }
    if (subiendo && m_datos.tipo == LV_SDK_DESCUBIERTO) {
        // A new boarding holds the door open longer without opening it again.
        m_cuentaPuerta = TICKS_PUERTA_ABIERTA;
        // Only a shut door begins from step 0; one already open keeps its step, so another
        // boarding does not replay the opening.
        if (!m_bPuertaAbierta && !m_bPuertaCerrando) m_pasoPuerta = 0;
        m_bPuertaAbierta = 1;
        m_bPuertaCerrando = 0;
    }
}

// The boats' sway in m_mamboleo is not part of the result. When false is returned, the outputs are
// left untouched.
bool CLogicaVehiculo::GetInclinacion(float* cabeceo, float* alabeo) const {
    if (!m_bCargado || !cabeceo || !alabeo) return false;
    *cabeceo = float((m_sueloCabeceo + m_acelCabeceo + m_datos.anguloLongitudinal) * kPi / 180.0);
    *alabeo = float((m_sueloAlabeo + m_acelAlabeo + m_datos.anguloTransversal) * kPi / 180.0);
    return true;
}

void CLogicaVehiculo::StartDestruccion() {
    if (!m_bCargado || !m_pVehiculo) return;
    // The skid is ended before the explosion begins, and its turn is cleared even if no skid was
    // active.
    if (m_estadoDerrape != DERRAPE_NO) TerminaDerrape();
    m_derrape = 0;
    if (m_datos.cambiarAni) {
        // The flag is raised in both cases: with a delay, CuentaExplosion needs it to count down
        // and start the sequence later. The blast and its sound below do not wait for that delay.
        m_bExplotando = 1;
        if (m_datos.retardoCambioAni == 0)
            StartSecuencia();
        else
            m_retardoExplosion = m_datos.retardoCambioAni;
    }
    if (m_datos.alturaExplosion != 0.0f) m_pVehiculo->SetAlturaContorno(m_datos.alturaExplosion);
    const float* p = m_pVehiculo->GetPosicion();
    const CForma* volumen = m_pVehiculo->GetVolumenColision();
    // The blast is centred at half the height of the collision volume: a vehicle at height 10 with
    // a volume 3 high explodes at 11.5. Without a volume it happens at the vehicle's own position.
    const float punto[3] = {p[0], p[1], p[2] + (volumen ? volumen->altura * 0.5f : 0.0f)};
    CreateExplosion(punto, m_pVehiculo->GetSector(), EXPLOSION_VEHICULO);
    PlaySonidoPos(CodigoCuatroMotor("EXVE"), p, m_pVehiculo->GetEscenario(), m_pVehiculo->GetNombre(), 0.75f);
    BorraHumo();
}

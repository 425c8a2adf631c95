// How a vehicle's body moves on its own: the lean under acceleration, braking and turning, the boats'
// rocking while they lie still, and the tail swinging out in a sustained fast turn.
#include "Juego/Modelos/CModelo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Vehiculos/CLogicaVehiculo.h"
#include "Juego/Vehiculos/CMotorVehiculo.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"
#include "Plataforma/Traza.h"
#include "utils/Contadores.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
// Half a turn as a binary angle. A rocking phase below it is in the sine's positive half, one
// above it in the negative half.
constexpr uint32_t MEDIA_VUELTA = 0x80000000u;
// The skid is shown and heard within this many degrees of its maximum.
constexpr float MARGEN_DERRAPE = 0.5f;
constexpr float FACTOR_VEL_DERRAPE = 0.15f;

// The sign of maximo is ignored, so a negative limit from the data works like a positive one: -7
// against 5 or -5 gives -5.
float Limita(float v, float maximo) {
    const float m = std::fabs(maximo);
    return v > m ? m : v < -m ? -m : v;
}

uint32_t BinarioGrados(double grados) {
    const double b = grados * 4294967296.0 / 360.0;
    // fmod keeps the value within what int64_t can hold, and the unsigned cast wraps negatives: 90
    // degrees is 0x40000000 and -90 is 0xC0000000. A non-finite angle counts as zero.
    return std::isfinite(b) ? uint32_t(int64_t(std::fmod(b, 4294967296.0))) : 0;
}

// One lean axis: toward a large target by at most the step each tick, at once to a small one.
void Suaviza(float objetivo, float acel, float* valor, uint8_t* suavizando, float* paso, float* meta) {
    // From level, with a target of 10 and a step of 3, the lean goes 3, 6, 9 and then 10. A target
    // no larger than the step is taken whole.
    if (std::fabs(objetivo) > acel) {
        *suavizando = 1;
        *paso = objetivo > 0.0f ? acel : -acel;
        *meta = objetivo;
    } else {
        *suavizando = 0;
    }
    if (!*suavizando) {
        *valor = objetivo;
        return;
    }
    *valor += *paso;
    // The last step may overshoot, so the value is pinned to the target and the axis stops
    // counting as smoothing.
    if ((*paso > 0.0f && *valor > *meta) || (*paso < 0.0f && *valor < *meta)) {
        *valor = *meta;
        *suavizando = 0;
    }
}

} // namespace

void CLogicaVehiculo::AjusteAceleracion() {
    InclinaPorAceleracion();
    // A boat has no wheels on the ground: only the lean moves its body.
    m_sueloCabeceo = m_sueloAlabeo = m_desplazamiento = 0.0f;
}

void CLogicaVehiculo::InclinaPorAceleracion() {
    const double h = double(m_angulo) * kPi / 2147483648.0;
    // The acceleration is the change in velocity since the last call, so this has to run once a
    // tick: a second call in the same tick would see none.
    const float dx = m_vel[0] - m_velAnterior[0], dy = m_vel[1] - m_velAnterior[1];
    const float c = float(std::cos(h)), s = float(std::sin(h));
    // Turns the change into the hull's axes, aL along the heading and aT across it. Heading a
    // quarter turn, a change of 2 in y is all aL.
    const float aL = dx * c + dy * s;
    const float aT = -dx * s + dy * c;
    // Stored only after the differences are taken; done earlier, both would be zero.
    m_velAnterior[0] = m_vel[0];
    m_velAnterior[1] = m_vel[1];
    const float p = Limita(aL * m_datos.factorLongitudinal, m_datos.maxLongitudinal);
    const float q = Limita(-(aT * m_datos.factorTransversal), m_datos.maxTransversal);
    Suaviza(p, m_datos.acelLongitudinal, &m_acelCabeceo, &m_bSuavizando, &m_pasoLean[0], &m_metaLean[0]);
    Suaviza(q, m_datos.acelTransversal, &m_acelAlabeo, &m_bSuavizandoAlabeo, &m_pasoLean[1], &m_metaLean[1]);
}

bool CLogicaVehiculo::IsSuavizando() const {
    return m_bSuavizando || m_bSuavizandoAlabeo;
}

// All phases start at zero, where the sine is zero, so the rocking grows out of the level pose
// without a jump.
void CLogicaVehiculo::StartMamboleo() {
    m_estadoMamboleo = MAMBOLEO_MECIENDO;
    m_dirMamboleo[0] = m_dirMamboleo[1] = 1;
    for (uint32_t& f : m_fasesMamboleo)
        f = 0;
}

void CLogicaVehiculo::StopMamboleo() {
    m_estadoMamboleo = MAMBOLEO_ASENTANDO;
    // Notes which half of the sine each phase is in, so that StepMamboleo can let it swing on to
    // its next zero instead of snapping level. A phase of exactly zero counts as the second half.
    for (int i = 0; i < 3; i++)
        m_mitadMamboleo[i] = m_fasesMamboleo[i] > 0 && m_fasesMamboleo[i] < MEDIA_VUELTA ? 1 : 0;
}

void CLogicaVehiculo::StepMamboleo() {
    const uint32_t vel[3] = {m_datos.velAlfa, m_datos.velBeta, m_datos.velVertical};
    if (m_estadoMamboleo == MAMBOLEO_MECIENDO) {
        // The phases wrap by unsigned overflow, which is one full turn, so they need no range
        // check.
        for (int i = 0; i < 3; i++)
            m_fasesMamboleo[i] += vel[i];
        return;
    }
    if (m_estadoMamboleo != MAMBOLEO_ASENTANDO) return;
    bool todas = true;
    for (int i = 0; i < 3; i++) {
        // An axis that has settled is left alone while the others finish; moving it on would carry
        // it into a new swing.
        if (m_asentadaMamboleo[i]) continue;
        m_fasesMamboleo[i] += vel[i];
        const uint32_t f = m_fasesMamboleo[i];
        // Settled means it has crossed into the other half: stopped at 0x70000000 with a speed of
        // 0x20000000, the next phase is 0x90000000, past the half turn, and it is done.
        if (m_mitadMamboleo[i] ? f >= MEDIA_VUELTA : f < MEDIA_VUELTA) m_asentadaMamboleo[i] = 1;
        todas = todas && m_asentadaMamboleo[i];
    }
    if (todas) m_estadoMamboleo = MAMBOLEO_QUIETO;
}

void CLogicaVehiculo::GetMamboleo() {
    // A settled phase lies a little past its zero, so the resting pose is written as exact zeros
    // rather than computed from it.
    if (m_estadoMamboleo == MAMBOLEO_QUIETO) {
        m_mamboleo[0] = m_mamboleo[1] = m_mamboleo[2] = 0.0f;
        return;
    }
    auto seno = [](uint32_t fase) { return std::sin(double(int32_t(fase)) * kPi / 2147483648.0); };
    auto angulo = [](double altura, float largo) {
        // The angle, in radians, whose slope is the height over the length: a height of 10 over
        // 100 gives about 0.1 at the crest. A length of zero means no rocking on that axis.
        return largo != 0.0f ? float(std::atan(altura / double(largo))) : 0.0f;
    };
    m_mamboleo[0] = angulo(seno(m_fasesMamboleo[0]) * m_datos.alturaAlfa, m_datos.longAlfa);
    m_mamboleo[1] = angulo(seno(m_fasesMamboleo[1]) * m_datos.alturaBeta, m_datos.longBeta);
    // The third value is a height, not an angle, so it skips the arctangent.
    m_mamboleo[2] = float(seno(m_fasesMamboleo[2]) * m_datos.alturaPlataforma);
}

void CLogicaVehiculo::SetEstadoDerrape(int32_t estado) {
    // Only changes are recorded, so setting the same state every tick does not fill the history.
    if (estado == m_estadoDerrape) return;
    m_estadoDerrape = estado;
    m_historialDerrape[m_indiceHistorial] = estado;
    // The history is a ring: once full, the oldest entry is overwritten and m_cuentaHistorial
    // stays at NUM_HISTORIAL_DERRAPE.
    m_indiceHistorial = (m_indiceHistorial + 1) % NUM_HISTORIAL_DERRAPE;
    if (m_cuentaHistorial < NUM_HISTORIAL_DERRAPE) m_cuentaHistorial++;
    m_totalHistorial = PasoSaturado(m_totalHistorial);
}

void CLogicaVehiculo::SonidoDerrape(bool suena) {
    if (!m_pEstadoMotor) return;
    // The flag is read first and touched only when it differs, so StepDerrape can call this every
    // tick.
    const bool activo = (m_pEstadoMotor->GetEstadosExtra() & STX_DERRAPANDO) != 0;
    if (suena && !activo) m_pEstadoMotor->SetEstadoExtra(STX_DERRAPANDO);
    if (!suena && activo) m_pEstadoMotor->ClearEstadoExtra(STX_DERRAPANDO);
}

void CLogicaVehiculo::MuestraDerrape() {
    // The model and its riders turn about the skid's pivot, and are drawn turned by the skid; the
    // heading itself stays.
    const uint32_t giro = m_angulo + BinarioGrados(m_derrape);
    const float* eje = m_bLadoDerrape ? m_datos.ejeIzquierda : m_datos.ejeDerecha;
    // The pivot takes the opposite sign to the one added to the heading above: a skid of 10
    // degrees draws the heading at +10 and sets the pivot to -10.
    const int32_t pivote = -int32_t(BinarioGrados(m_derrape));
    m_pVehiculo->SetAnguloAnimacion(giro);
    CModelo& modelo = m_pVehiculo->GetTipoModelo();
    modelo.SetPivote(eje);
    modelo.SetAnguloPivote(pivote);
    COcupacionVehiculo* o = m_pVehiculo->GetOcupacionVehiculo();
    if (!o) return;
    for (o->BeginOcupantes(); !o->IsFinOcupantes(); o->NextOcupante())
        if (const COcupanteVehiculo* oc = o->GetOcupanteActual(); oc && oc->unidad.Get()) {
            CBicho* u = oc->unidad.Get();
            u->SetAnguloAnimacion(giro);
            u->GetTipoModelo().SetPivoteArticulacion(eje);
            u->GetTipoModelo().SetAnguloPivoteArticulacion(pivote);
        }
    o->EndOcupantes();
}

void CLogicaVehiculo::TerminaDerrape() {
    // The state, the sound, the angle and the counter are reset before the vehicle is tested, so
    // they are cleared even when there is none.
    SetEstadoDerrape(DERRAPE_NO);
    SonidoDerrape(false);
    m_derrape = 0.0f;
    m_cuentaDerrape = 0;
    if (!m_pVehiculo) return;
    m_pVehiculo->ClearAnguloAnimacion();
    m_pVehiculo->GetTipoModelo().QuitaPivote();
    m_pVehiculo->GetTipoModelo().SetAnguloPivote(0);
    // Riders were given their own drawn angle and pivot by MuestraDerrape, so each one has to have
    // them taken off here too.
    if (COcupacionVehiculo* o = m_pVehiculo->GetOcupacionVehiculo()) {
        for (o->BeginOcupantes(); !o->IsFinOcupantes(); o->NextOcupante())
            if (const COcupanteVehiculo* oc = o->GetOcupanteActual(); oc && oc->unidad.Get()) {
                oc->unidad.Get()->ClearAnguloAnimacion();
                oc->unidad.Get()->GetTipoModelo().QuitaPivoteArticulacion();
            }
        o->EndOcupantes();
    }
}

void CLogicaVehiculo::StepDerrape() {
    // Only the unstable state keeps the speed's sign, so there a negative speed reverses the
    // correction applied further down.
    const float k = (m_estadoDerrape == DERRAPE_INESTABLE ? m_velFirmada : std::fabs(m_velFirmada)) *
                    FACTOR_VEL_DERRAPE;
    const bool moviendo = m_velFirmada != 0.0f, acelera = m_velOrden > 0.0f, girando = m_giro != 0;
    const bool lado = m_giro < 0, rapido = m_indiceVel == 1;
    const bool conduce = moviendo && acelera && girando && rapido;
    const float paso = k * m_datos.velDerrape;
    switch (m_estadoDerrape) {
    case DERRAPE_NO:
        if (!conduce) {
            // The counter runs down instead of dropping to zero, so a short break only delays the
            // skid: 15 ticks of hard turning and 5 without leave 10.
            if (m_cuentaDerrape > 0) m_cuentaDerrape--;
            return;
        }
        if (++m_cuentaDerrape < m_datos.umbralPrederrape) return;
        SetEstadoDerrape(DERRAPE_SI);
        m_bLadoDerrape = lado ? 1 : 0;
        // From here the same counter means something else: the ticks of grace the skid has left
        // once the driving no longer sustains it.
        m_cuentaDerrape = m_ticksParoDerrape = m_datos.ticksParoDerrape;
        m_derrape = m_bLadoDerrape ? -paso : paso;
        plat::Traza("LogicaVehiculo: %s derrapa", m_pVehiculo->GetNombre());
        MuestraDerrape();
        return;
    case DERRAPE_SI: {
        m_derrape += m_bLadoDerrape ? -paso : paso;
        if (std::fabs(m_derrape) > m_datos.maxDerrape)
            m_derrape = m_bLadoDerrape ? -std::fabs(m_datos.maxDerrape) : std::fabs(m_datos.maxDerrape);
        // With a maximum of 15 degrees, the sound runs from 14.5 up.
        SonidoDerrape(m_datos.maxDerrape - std::fabs(m_derrape) <= MARGEN_DERRAPE);
        MuestraDerrape();
        if (conduce) {
            // Sustained driving refills the grace one tick at a time, never past its starting
            // value.
            if (m_cuentaDerrape < m_ticksParoDerrape) m_cuentaDerrape++;
            if (lado != (m_bLadoDerrape != 0)) {
                m_bLadoDerrape = lado ? 1 : 0;
                // Turning the other way changes the side at once but not the angle, which works
                // back through zero step by step.
                m_derrape += lado ? -paso : paso;
            }
            return;
        }
        // While grace remains the skid goes on growing, because the angle was already advanced
        // above.
        if (m_cuentaDerrape > 0) {
            m_cuentaDerrape--;
            return;
        }
        // Straightening the wheel at speed, still accelerating, leads to the unstable state; any
        // other way of breaking off leads to plain correction.
        SetEstadoDerrape(moviendo && acelera && rapido && !girando ? DERRAPE_INESTABLE : DERRAPE_CORRIGIENDO);
        SonidoDerrape(false);
        return;
    }
    default: {
        // Both recovery states come here. A vehicle standing still keeps the skid it has.
        if (m_velFirmada == 0.0f) return;
        const float correccion = m_datos.velDerrape * m_datos.factorNormal * k;
        const float nuevo = m_derrape > 0.0f ? m_derrape - correccion : m_derrape + correccion;
        // The correction ends when it would cross zero or leave less than the margin: from 2.0
        // with 0.8 a tick it goes to 1.2, and then 0.4 is under 0.5, so TerminaDerrape clears the
        // rest.
        if ((nuevo > 0.0f) == (m_derrape > 0.0f) && std::fabs(nuevo) >= MARGEN_DERRAPE) {
            m_derrape = nuevo;
            MuestraDerrape();
            return;
        }
        TerminaDerrape();
        return;
    }
    }
}

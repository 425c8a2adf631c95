// How a tank's hull sits on the ground or floats, how its wheels follow the ground and its tracks turn,
// the half-track's steering, and the values handed to the model.
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Modelos/CModelo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Vehiculos/CLogicaTanque.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
// Multiplying by it turns degrees into radians, and dividing by it turns radians into degrees.
constexpr float kRad = float(kPi / 180.0);
// Binary angles count a full turn as 2^32, so unsigned addition wraps by itself at the end of a
// turn.
constexpr uint32_t MEDIA_VUELTA = 0x80000000u;

// Reads the angle as signed, from -180 up to just under 180 degrees: 0x40000000 gives 90 and
// 0x80000000 gives -180.
float Grados(int32_t binario) {
    return float(double(binario) * 360.0 / 4294967296.0);
}

// The reverse of Grados(). The step through int64_t lets angles beyond half a turn wrap: 270
// degrees is 3221225472, which becomes -1073741824, or -90 degrees. A value that is not finite
// gives 0.
int32_t Binario(float grados) {
    const double b = double(grados) * 4294967296.0 / 360.0;
    return std::isfinite(b) ? int32_t(int64_t(b)) : 0;
}

// Height as a function of place: z = a * x + b * y + c.
struct Plano {
    float a = 0, b = 0, c = 0;
};

// The plane through three points; three points on one line give the level plane at their mean height.
Plano PorTres(const float* p, const float* q, const float* r) {
    const float u[3] = {q[0] - p[0], q[1] - p[1], q[2] - p[2]};
    const float v[3] = {r[0] - p[0], r[1] - p[1], r[2] - p[2]};
    // The cross product of two edges is the plane's normal. Its z part is twice the triangle's
    // area seen from above, so it vanishes when the points line up in plan.
    const float n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    Plano s;
    if (std::fabs(n[2]) < 1e-6f) {
        s.c = (p[2] + q[2] + r[2]) / 3.0f;
        return s;
    }
    // Solving the normal's equation for z gives the slopes. For (0,0,0), (1,0,1) and (0,1,0) the
    // normal is (-1,0,1), so a is 1, b is 0 and c is 0.
    s.a = -n[0] / n[2];
    s.b = -n[1] / n[2];
    s.c = p[2] - s.a * p[0] - s.b * p[1];
    return s;
}

// The plane of a wheel pair: the mean of its four triangles.
Plano DePareja(const float (*izq)[3], const float (*der)[3], int32_t i, int32_t j) {
    // Each triangle leaves out a different one of the four contact points, so all four weigh the
    // same even when they do not lie in one plane.
    const Plano t[4] = {PorTres(izq[i], izq[j], der[i]), PorTres(der[i], der[j], izq[i]),
                        PorTres(izq[i], izq[j], der[j]), PorTres(der[i], der[j], izq[j])};
    Plano s;
    for (const Plano& p : t) {
        s.a += p.a * 0.25f;
        s.b += p.b * 0.25f;
        s.c += p.c * 0.25f;
    }
    return s;
}

// The factors are not normalised here. The result is a true mean only if they add up to the
// divisor, as 1, 2 and 1 do with 4.
Plano Suma(std::initializer_list<std::pair<float, Plano>> partes, float divisor) {
    Plano s;
    for (const auto& [f, p] : partes) {
        s.a += f * p.a;
        s.b += f * p.b;
        s.c += f * p.c;
    }
    s.a /= divisor;
    s.b /= divisor;
    s.c /= divisor;
    return s;
}

} // namespace

// Looks for the sector at the point by going from the hull's position at the hull's height,
// starting in the unit's own sector. With no sector the ground counts as height 0.
float CLogicaTanque::AlturaSuelo(float x, float y) const {
    CSector* s = m_pUnidad->GetSector();
    if (s && s->escenario) s = s->escenario->GetSectorDestino({m_pos[0], m_pos[1], m_pos[2]}, {x, y, m_pos[2]}, s);
    return s ? s->GetAltura(x, y) : 0.0f;
}

// Samples the ground under each wheel, fits a plane through chosen wheel pairs and takes the
// hull's pitch, roll and height from it. It then sets each wheel's height and steps the tilt
// caused by acceleration. SalidaSuelo() hands these results to the model, so it needs them worked
// out first.
void CLogicaTanque::ModeloSuelo() {
    const int32_t n = GetNumRuedas();
    const double h = double(m_angulo) * kPi / 2147483648.0;
    const float c = float(std::cos(h)), s = float(std::sin(h));
    const float R = m_datos.ruedasRadio;
    float contactoIzq[MAX_RUEDAS_TANQUE][3] = {}, contactoDer[MAX_RUEDAS_TANQUE][3] = {};
    for (int32_t lado = 0; lado < 2; lado++) {
        const float (*ruedas)[3] = lado ? m_der : m_izq;
        float (*contacto)[3] = lado ? contactoDer : contactoIzq;
        for (int32_t i = 0; i < n; i++) {
            const float x = ruedas[i][0], y = ruedas[i][1];
            float suma = 0.0f;
            // The ground is measured half a radius ahead of and behind the hub and averaged, which
            // softens a sharp edge under a wheel.
            for (float dx : {-R * 0.5f, R * 0.5f}) {
                const float lx = x + dx;
                // The wheel's place is turned by the heading only for the ground lookup.
                suma += AlturaSuelo(m_pos[0] + lx * c - y * s, m_pos[1] + lx * s + y * c);
            }
            // The contact is stored with the unturned offset, so the plane's slopes come out along
            // the hull's length and width and not along the map's axes.
            contacto[i][0] = m_pos[0] + x;
            contacto[i][1] = m_pos[1] + y;
            contacto[i][2] = suma * 0.5f;
        }
    }
    const float* F = m_datos.plano;
    Plano p;
    // The pairs are fixed wheel indices for each type, so changing a tank's wheel order changes
    // which wheels carry its hull. In the first group the middle pair 4 and 1 has its factor
    // doubled; factors of 1 give the weights 1, 2 and 1 over 4.
    switch (m_datos.tipo) {
    case TQ_PANZER:
    case TQ_T18:
    case TQ_97:
    case TQ_ANFIBIO:
        p = Suma({{F[0], DePareja(contactoIzq, contactoDer, 3, 2)},
                  {2.0f * F[1], DePareja(contactoIzq, contactoDer, 4, 1)},
                  {F[2], DePareja(contactoIzq, contactoDer, 5, 0)}},
                 4.0f);
        break;
    case TQ_SDK:
        p = Suma({{F[0], DePareja(contactoIzq, contactoDer, 2, 1)}, {F[1], DePareja(contactoIzq, contactoDer, 3, 0)}},
                 2.0f);
        break;
    case TQ_TIGER:
        p = Suma({{1.0f, DePareja(contactoIzq, contactoDer, 2, 1)}, {1.0f, DePareja(contactoIzq, contactoDer, 3, 0)}},
                 2.0f);
        break;
    case TQ_DESCUBIERTO:
        p = Suma({{1.0f, DePareja(contactoIzq, contactoDer, 12, 8)},
                  {1.0f, DePareja(contactoIzq, contactoDer, 11, 9)}},
                 2.0f);
        break;
    default:
        break;
    }
    m_plano[0] = p.a, m_plano[1] = p.b, m_plano[2] = p.c;
    // This is the length of the normal (-a, -b, 1), so asin(a / e) equals atan(a). A slope of 0.1
    // gives about 5.7 degrees.
    const float e = std::sqrt(p.a * p.a + p.b * p.b + 1.0f);
    m_actitud[0] = std::asin(p.a / e) / kRad;
    m_actitud[1] = -std::asin(p.b / e) / kRad;
    // How far the plane lies above the hull's own height at its centre.
    m_actitud[2] = p.a * m_pos[0] + p.b * m_pos[1] + p.c - m_pos[2];
    for (int32_t lado = 0; lado < 2; lado++) {
        float (*contacto)[3] = lado ? contactoDer : contactoIzq;
        float* alturas = lado ? m_alturaDer : m_alturaIzq;
        for (int32_t i = 0; i < n; i++) {
            const float K = p.a * contacto[i][0] + p.b * contacto[i][1] + p.c;
            float H = contacto[i][2];
            // A wheel may hang at most maxDifAlturaRuedas below the plane, while one pushed up is
            // not limited. With the plane at 10, a limit of 2 and ground at 5, the wheel stays at
            // 8.
            if (K - H > m_datos.maxDifAlturaRuedas) H = K - m_datos.maxDifAlturaRuedas;
            alturas[i] = H - m_pos[2];
        }
    }
    // Inclinacion() picks these by index: limit, step and factor lengthways, then the same three
    // sideways. ModeloAgua() must keep the same order.
    const float teclas[6] = {m_datos.maxLong, m_datos.acelLong, m_datos.factorLong,
                             m_datos.maxTran, m_datos.acelTran, m_datos.factorTran};
    Inclinacion(teclas, m_rampa, m_paso, m_meta, m_tilt);
}

// A tilt rises by at most its acceleration key a tick towards a large target and drops at once to a
// smaller one.
void CLogicaTanque::Inclinacion(const float* k, uint8_t* rampa, float* paso, float* meta, float* tilt) {
    // Lengthways tilt follows m_acelCasco[1], and sideways tilt follows m_acelCasco[0] with its
    // sign reversed.
    float objetivo[2] = {k[2] * m_acelCasco[1], -(k[5] * m_acelCasco[0])};
    objetivo[0] = std::clamp(objetivo[0], -k[0], k[0]);
    objetivo[1] = std::clamp(objetivo[1], -k[3], k[3]);
    for (int i = 0; i < 2; i++) {
        const float acel = k[i ? 4 : 1];
        // std::clamp lets NaN through, so it is caught here before it can stay in the tilt, which
        // is carried from tick to tick.
        if (!std::isfinite(objetivo[i])) objetivo[i] = 0.0f;
        // With a step of 1 and a target of 3, the tilt goes 0, 1, 2, 3. If the target then falls
        // to 2, the step still points up, 4 passes the mark and the tilt lands on 2 in the same
        // tick. A target of 0.5 is within one step and is taken directly.
        if (std::fabs(objetivo[i]) > acel) {
            rampa[i] = 1;
            paso[i] = objetivo[i] > 0.0f ? acel : -acel;
            meta[i] = objetivo[i];
        } else {
            rampa[i] = 0;
        }
        if (rampa[i]) {
            tilt[i] += paso[i];
            if ((paso[i] > 0.0f && tilt[i] > meta[i]) || (paso[i] < 0.0f && tilt[i] < meta[i])) {
                tilt[i] = meta[i];
                rampa[i] = 0;
            }
        } else {
            tilt[i] = objetivo[i];
        }
    }
}

// Steps the tilt with the water keys and its own ramp state, then works out wheel heights for a
// hull that pitches and rolls afloat. It reads m_mamboleo, so GetMamboleo() has to run earlier in
// the tick for the sway to be current.
void CLogicaTanque::ModeloAgua() {
    const float teclas[6] = {m_datos.maxLongAgua, m_datos.acelLongAgua, m_datos.factorLongAgua,
                             m_datos.maxTranAgua, m_datos.acelTranAgua, m_datos.factorTranAgua};
    Inclinacion(teclas, m_rampaAgua, m_pasoAgua, m_metaAgua, m_tiltAgua);
    // The data's angles and the tilt are in degrees and are converted; the sway is already in
    // radians. SalidaAgua() repeats these two sums, and both must agree or the wheels would not
    // match the hull.
    const float cabeceo = (m_datos.anguloLongDefecto + m_tiltAgua[0]) * kRad + m_mamboleo[0];
    const float alabeo = (m_datos.anguloTranDefecto - m_tiltAgua[1]) * kRad + m_mamboleo[1];
    const float cp = std::cos(-cabeceo), sp = std::sin(-cabeceo), cr = std::cos(-alabeo), sr = std::sin(-alabeo);
    for (int32_t lado = 0; lado < 2; lado++) {
        const float (*ruedas)[3] = lado ? m_der : m_izq;
        float* alturas = lado ? m_alturaDer : m_alturaIzq;
        for (int32_t i = 0; i < GetNumRuedas(); i++) {
            const float x = ruedas[i][0], y = ruedas[i][1], z = ruedas[i][2];
            // About the lateral axis, then about the longitudinal one.
            const float z1 = -x * sp + z * cp;
            // Only the height of the turned wheel is kept. With both angles at 0 it is simply the
            // wheel's own z.
            alturas[i] = y * sr + z1 * cr;
        }
    }
}

void CLogicaTanque::SalidaSuelo() {
    CModelo& m = m_pUnidad->GetTipoModelo();
    // Entry 1 of m_cadenas is the left track and entry 0 the right one, the reverse of the side
    // order used for the wheels.
    m.SetRecorridoCadenaIzq(m_cadenas[1]);
    m.SetRecorridoCadenaDer(m_cadenas[0]);
    // All four parts are in degrees: the ground's slope, the acceleration's tilt, the data's
    // resting angle and the shake.
    const float cabeceo = m_actitud[0] + m_tilt[0] + m_datos.anguloLongDefecto + m_sacudida[0];
    const float alabeo = m_actitud[1] + m_tilt[1] + m_datos.anguloTranDefecto + m_sacudida[1];
    m.SetInclinacion(Binario(cabeceo), Binario(alabeo));
    m.SetAlturaCarroceria(m_actitud[2] + m_sacudida[2]);
    const float f = std::tan(m_sacudida[0] * kRad), g = std::tan(m_sacudida[1] * kRad);
    for (int32_t lado = 0; lado < 2; lado++) {
        const float (*ruedas)[3] = lado ? m_der : m_izq;
        const float* alturas = lado ? m_alturaDer : m_alturaIzq;
        for (int32_t i = 0; i < GetNumRuedas(); i++) {
            // Half of the rise that the shake's slopes give the hull at this wheel.
            const float l = (f * ruedas[i][0] - g * ruedas[i][1]) * 0.5f;
            float elevacion = 0.0f;
            // Without a shot the condition holds; after one it holds only until the shake's tick
            // reaches etapa[1].
            const bool etapa = !m_bDisparo || m_tickSacudida < uint32_t(m_datos.etapa[1]);
            // The wheel is lifted only by what exceeds its clearance. With l at 3, a shake height
            // of 1 and a clearance of 2.5, it rises 1.5.
            if (l >= 0.0f && etapa && l + m_sacudida[2] >= m_datos.holguraRuedas)
                elevacion = l + m_sacudida[2] - m_datos.holguraRuedas;
            if (lado)
                m.SetAlturaRuedaDer(i, elevacion + alturas[i]);
            else
                m.SetAlturaRuedaIzq(i, elevacion + alturas[i]);
        }
    }
    // This type steers with the rear wheels turned opposite to the front ones. A single roll
    // angle, that of the first wheel, serves for the whole model.
    if (m_datos.tipo == TQ_SDK) {
        m.SetAnguloDireccion(Binario(m_giroDelantero));
        m.SetAnguloDireccionTrasera(-Binario(m_giroDelantero));
        m.SetGiroRuedas(int32_t(m_girosRuedas[0][0]));
    } else if (m_datos.tipo == TQ_DESCUBIERTO) {
        m.SetGiroRuedas(int32_t(m_girosRuedas[0][0]));
    }
}

// Afloat, the ground's plane plays no part: the angles come from tilt, data and sway, and the
// hull's height from the sway alone.
void CLogicaTanque::SalidaAgua() {
    CModelo& m = m_pUnidad->GetTipoModelo();
    const float cabeceo = (m_tiltAgua[0] + m_datos.anguloLongDefecto) * kRad + m_mamboleo[0];
    const float alabeo = (m_datos.anguloTranDefecto - m_tiltAgua[1]) * kRad + m_mamboleo[1];
    m.SetInclinacion(Binario(cabeceo / kRad), Binario(alabeo / kRad));
    m.SetAlturaCarroceria(m_mamboleo[2]);
    for (int32_t i = 0; i < GetNumRuedas(); i++) {
        m.SetAlturaRuedaIzq(i, m_alturaIzq[i]);
        m.SetAlturaRuedaDer(i, m_alturaDer[i]);
    }
}

void CLogicaTanque::AvanzaCadenas() {
    // A runaway engine speed from data must not throw the tracks' texture across the hull in one tick.
    const float a = std::clamp(m_velCasco[1] * m_datos.avanceLineal, -100.0f, 100.0f);
    if (m_giro != 0) {
        // Turning speeds up one track and slows the other by the same amount: an advance of 5 and
        // a turn share of 2 move them by 7 and 3.
        const float c = std::clamp(Grados(m_giro) * m_datos.avanceAngular, -100.0f, 100.0f);
        m_cadenas[0] += a + c;
        m_cadenas[1] += a - c;
    } else {
        m_cadenas[0] += a;
        m_cadenas[1] += a;
    }
    // The travel returns to 0 past a million, where neighbouring floats are already 0.0625 apart
    // and small advances would be lost.
    for (float& v : m_cadenas)
        if (!std::isfinite(v) || std::fabs(v) > 1e6f) v = 0.0f;
}

// Finds the wheel's position, from 0 to 1 with 0.5 as straight, from the angle between the
// direction of travel and the heading. At low speed, or without a usable limit W, the wheel stays
// where it is.
float CLogicaTanque::ObjetivoVolanteLibre() const {
    const float W = m_indiceVel >= 1 ? m_datos.volanteVelMin : m_datos.volanteVelMax;
    if (m_velFirmada < 0.5f || !(W > 0.0f)) return m_volante;
    float c = float(std::atan2(double(m_vel[1]), double(m_vel[0])) * 180.0 / kPi) - Grados(int32_t(m_angulo));
    while (c > 180.0f)
        c -= 360.0f;
    while (c < -180.0f)
        c += 360.0f;
    const float d = 2.0f * W;
    // With W at 30, a drift of 0 gives 0.5, 15 gives 0.75 and 30 gives 1; from there to 90 degrees
    // the wheel stays at its end.
    if (c >= -W && c <= W) return (W + c) / d;
    if (c > W && c <= 90.0f) return 1.0f;
    if (c < -W && c >= -90.0f) return 0.0f;
    // Beyond 90 degrees the vehicle is moving backwards and the drift is measured from 180. With W
    // at 30, 180 gives 0.5, 170 gives about 0.67 and 150 or less gives 1; the next line mirrors
    // this for negative angles.
    if (c > 90.0f) return c >= 180.0f - W ? (W + 180.0f - c) / d : 1.0f;
    return c <= -(180.0f - W) ? (W + (-180.0f - c)) / d : 0.0f;
}

void CLogicaTanque::StepVolante() {
    const COcupacionVehiculo* o = m_pUnidad->GetOcupacionVehiculo();
    const COcupanteVehiculo* conductor = o ? o->GetConductor() : nullptr;
    // With no driver's unit the wheel and any ramp under way stay as they are.
    if (!conductor || !conductor->unidad.Get()) return;
    const float V = m_datos.volanteAceleracion;
    auto hacia = [&](float objetivo) {
        // A wheel of no step from data turns at once: a ramp of no step never reached its mark.
        if (V > 0.0f && std::fabs(objetivo - m_volante) > V) {
            m_bRampaVolante = 1;
            m_pasoVolante = objetivo > m_volante ? V : -V;
            m_metaVolante = objetivo;
        } else {
            m_volante = objetivo;
        }
    };
    if (m_velOrden != 0.0f) {
        float objetivo;
        if (m_datos.modo == MODO_TQ_RAILES) {
            const float R = m_datos.velAngRefVolante;
            const float r = std::fabs(Grados(m_giro));
            // The turn as a share of the reference rate, held between -1 and 1 and signed by its
            // direction. With a reference of 4 degrees, a turn of 2 gives 0.5, which puts the
            // wheel at 0.25 going forwards and 0.75 in reverse.
            const float e = R > 0.0f ? std::copysign(std::fmin(r, R) / R, float(m_giro)) : 0.0f;
            objetivo = m_velFirmada >= 0.0f ? (1.0f - e) * 0.5f : (1.0f + e) * 0.5f;
        } else {
            objetivo = ObjetivoVolanteLibre();
        }
        hacia(objetivo);
    } else if (!m_bRampaVolante) {
        m_metaVolante = 0.5f;
        hacia(0.5f);
    }
    // A ramp begun in this tick also takes its first step now. It ends by landing exactly on the
    // mark once a step goes past it.
    if (m_bRampaVolante) {
        m_volante += m_pasoVolante;
        if ((m_pasoVolante > 0.0f && m_volante > m_metaVolante) || (m_pasoVolante < 0.0f && m_volante < m_metaVolante)) {
            m_volante = m_metaVolante;
            m_bRampaVolante = 0;
        }
    }
    m_volante = std::clamp(std::isfinite(m_volante) ? m_volante : 0.5f, 0.0f, 1.0f);
}

// Derives the front wheels' steering from m_volante and rolls every wheel by the distance covered.
// It uses the wheel position as it stands, so StepVolante() must come first for the current tick's
// value to count.
void CLogicaTanque::GiraRuedas() {
    const bool rapido = m_indiceVel >= 1;
    const float M = rapido ? m_datos.ruedasMaxVelMax : m_datos.ruedasMaxVelMin;
    // A position of 0 gives +M, 0.5 gives 0 and 1 gives -M. It is set before the radius is tested,
    // so steering works even when the wheels cannot roll.
    m_giroDelantero = (m_volante - 0.5f) * 2.0f * -M;
    const float R = m_datos.ruedasRadio;
    if (!(R > 0.0f)) return;
    float c = float(std::atan2(double(m_vel[1]), double(m_vel[0])) * 180.0 / kPi) - Grados(int32_t(m_angulo));
    while (c > 180.0f)
        c -= 360.0f;
    while (c < -180.0f)
        c += 360.0f;
    const bool adelante = c >= -90.0f && c <= 90.0f;
    const float k = rapido ? 0.34f : 0.8f;
    const float giro = m_datos.modo == MODO_TQ_RAILES ? 0.4f * std::fabs(Grados(m_giro)) : 0.0f;
    // Distance over radius is the roll in radians. Turning the steering slows it: at either end
    // the factor is 0.66 at the faster speeds and 0.2 at the slowest, against 1 when straight.
    const float paso = (giro + std::fabs(m_velFirmada)) / R * (1.0f - std::fabs(m_volante - 0.5f) * 2.0f * k);
    const double b = std::isfinite(paso) ? double(paso) * 2147483648.0 / kPi : 0.0;
    // A roll of half a turn or more does not fit int32_t, and converting it would be undefined, so
    // the wheels stand still for that tick.
    const uint32_t p = std::fabs(b) < 2147483648.0 ? uint32_t(int32_t(b)) : 0u;
    for (auto& lado : m_girosRuedas)
        for (uint32_t& g : lado)
            g = adelante ? g + p : g - p;
}

// All phases start at 0, where the sine is 0, so the hull begins to sway without a jump.
void CLogicaTanque::StartMamboleo() {
    m_estadoMamboleo = MAMBOLEO_MECIENDO;
    for (uint32_t& f : m_fasesMamboleo)
        f = 0;
}

// Does not stop the sway at once: it notes which half of its cycle each phase is in, and
// StepFaseMamboleo() lets each run on to its next zero.
void CLogicaTanque::StopMamboleo() {
    m_estadoMamboleo = MAMBOLEO_ASENTANDO;
    for (int i = 0; i < 3; i++) {
        m_mitadMamboleo[i] = m_fasesMamboleo[i] > 0 && m_fasesMamboleo[i] < MEDIA_VUELTA ? 1 : 0;
        // Each settling starts afresh: a phase settles when it next crosses a zero of its sine.
        m_asentadaMamboleo[i] = 0;
    }
}

void CLogicaTanque::StepFaseMamboleo() {
    if (m_estadoMamboleo == MAMBOLEO_MECIENDO) {
        for (int i = 0; i < 3; i++)
            m_fasesMamboleo[i] += m_datos.velMamboleo[i];
    } else if (m_estadoMamboleo == MAMBOLEO_ASENTANDO) {
        bool todas = true;
        for (int i = 0; i < 3; i++) {
            if (m_asentadaMamboleo[i]) continue;
            m_fasesMamboleo[i] += m_datos.velMamboleo[i];
            // A phase settles when it leaves the half it was in: 0x7FF00000 plus a step of
            // 0x00200000 gives 0x80100000 and is done. Steps must stay below half a turn, or a
            // phase could pass through the other half unnoticed.
            if ((m_mitadMamboleo[i] && m_fasesMamboleo[i] >= MEDIA_VUELTA) ||
                (!m_mitadMamboleo[i] && m_fasesMamboleo[i] < MEDIA_VUELTA))
                m_asentadaMamboleo[i] = 1;
            todas = todas && m_asentadaMamboleo[i];
        }
        // Only when all three phases have settled does the state become quiet, after which
        // GetMamboleo() gives zeros.
        if (todas) m_estadoMamboleo = MAMBOLEO_QUIETO;
    }
}

// Turns the phases into pitch and roll in radians and a height. The angle is the one whose rise
// over the given length is the sine's share of the amplitude: at the peak, a height of 1 over a
// length of 10 gives about 0.1 radians. A length of 0 gives no angle, which avoids a division by
// zero.
void CLogicaTanque::GetMamboleo() {
    if (m_estadoMamboleo == MAMBOLEO_QUIETO) {
        m_mamboleo[0] = m_mamboleo[1] = m_mamboleo[2] = 0.0f;
        return;
    }
    auto seno = [](uint32_t f) { return float(std::sin(double(f) * kPi / 2147483648.0)); };
    const float la = m_datos.longAlfa, lb = m_datos.longBeta;
    m_mamboleo[0] = la != 0.0f ? std::atan(seno(m_fasesMamboleo[0]) * m_datos.alturaAlfa / la) : 0.0f;
    m_mamboleo[1] = lb != 0.0f ? std::atan(seno(m_fasesMamboleo[1]) * m_datos.alturaBeta / lb) : 0.0f;
    m_mamboleo[2] = seno(m_fasesMamboleo[2]) * m_datos.alturaPlataforma;
}

// A tank's own shot and a shell's hit on it: the hull's three-stage rock, the cannon's recoil, the
// muzzle blast, and the shell's impact after its flight.
#include "Juego/Comportamientos/Objetos/UtilesObjeto.h"
#include "Juego/Efectos/CExplosion.h"
#include "Juego/Efectos/CHumoDisparo.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/FachadaSonido.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Vehiculos/CControlGiro.h"
#include "Juego/Vehiculos/CLogicaTanque.h"
#include "Plataforma/Traza.h"
#include "Sonido/CGestorDatosSonido.h"

#include <cmath>

namespace {

// Angles from GetAngulo are binary: a whole turn spans the 32 bits, so half a turn is 2147483648,
// the divisor that pairs with kPi in Radianes.
constexpr double kPi = 3.14159265358979323846;
constexpr float kE = 2.7182817f;
constexpr int32_t EXPLOSION_OBUS = 6;

// px and py are the point the turret turns about, in the hull's axes; l + e is the reach along the
// turret, d the sideways offset and c the height. Only l is used again with the cannon's pitch.
struct Boca {
    float px, py, l, e, d, c;
};
// By kind; the kinds without a barrel fire from the hull's centre.
Boca BocaDe(int32_t tipo) {
    switch (tipo) {
    case TQ_PANZER:
    case TQ_T18: return {1.420109f, 0.3709445f, 61.17816f, 51.58067f, 2.995239f, 62.2467f};
    case TQ_SDK: return {18.16853f, 1.206123f, 56.19533f, 41.52004f, -2.221238f, 70.34991f};
    case TQ_97: return {6.707452f, -0.08304729f, 25.19101f, 28.40217f, 0.1688628f, 58.92481f};
    case TQ_TIGER: return {-9.724836f, -0.924593f, 130.3842f, 45.49053f, 0.0f, 75.53426f};
    case TQ_DESCUBIERTO: return {-24.53909f, -0.4041635f, 178.8285f, -24.53909f, -0.4041635f, 77.06455f};
    default: return {};
    }
}

float Radianes(uint32_t binario) {
    // The signed cast puts the upper half of the range below zero: 0x40000000 gives pi/2 and
    // 0xC0000000 gives -pi/2.
    return float(double(int32_t(binario)) * kPi / 2147483648.0);
}

// e^(ln(1 / (1 - fraccion)) / ticks); a stage of no ticks has nothing to rise through.
float Base(float fraccion, int32_t ticks) {
    // The result is the ticks-th root of 1 / (1 - fraccion), so 1 - 1 / base^t reaches fraccion
    // exactly at the last tick. With 0.9 over 10 ticks the base is about 1.259, and 1.259^10 is
    // about 10, which gives 0.9. fraccion has to stay below 1.
    if (ticks <= 0) return 1.0f;
    return std::pow(kE, std::log(1.0f / (1.0f - fraccion)) / float(ticks));
}

uint32_t AnguloDe(float dx, float dy) {
    // Going through int64_t lets a negative angle wrap into the upper half of the unsigned range;
    // a direct conversion of a negative float to uint32_t would be undefined.
    return uint32_t(int64_t(float(std::atan2(double(dy), double(dx))) * 2147483648.0f * 0.31830987f));
}

} // namespace

// The limits in etapa count from the start of the rock, so the second stage lasts T[1] - T[0].
// Bases 0 and 1 serve the first stage and 2 and 3 the second, longitudinal before transversal,
// which is the layout Angulo indexes with eje and 2 + eje.
void CLogicaTanque::Constantes() {
    const int32_t* T = m_datos.etapa;
    m_bases[0] = Base(m_datos.tantoMaxLong, T[0]);
    m_bases[1] = Base(m_datos.tantoMaxTran, T[0]);
    m_bases[2] = Base(m_datos.tantoMaxLong, T[1] - T[0]);
    m_bases[3] = Base(m_datos.tantoMaxTran, T[1] - T[0]);
    m_baseRetroceso = Base(m_datos.tantoRetroceso, m_datos.retroceso[0]);
    const int32_t r = m_datos.retroceso[1] - m_datos.retroceso[0];
    // The second part of the recoil is a straight line from the height where the curve ends down
    // to zero: with a maximum of 20, a share of 0.9 and 20 ticks, the slope is -0.9 a tick.
    m_pendienteRetroceso = r > 0 ? -m_datos.maxRetroceso * m_datos.tantoRetroceso / float(r) : 0.0f;
}

// The shake angle of an axis (0 longitudinal, 1 transversal) at tick n.
float CLogicaTanque::Angulo(uint32_t n, int32_t eje) const {
    const int64_t t = int64_t(n);
    const int32_t* T = m_datos.etapa;
    const float maximo = eje ? m_datos.maxAngTranDisparo : m_datos.maxAngLongDisparo;
    const float peso = m_pesos[eje];
    // Starts at zero and climbs quickly, then ever more slowly, toward its share of the maximum.
    if (t < T[0]) return (1.0f - 1.0f / std::pow(m_bases[eje], float(t))) * maximo * peso;
    // The same curve run backwards: the exponent counts down to T[1]. At t = T[0] it gives the
    // share the first stage was climbing to, so the two stages join without a jump.
    if (t < T[1]) return (1.0f - 1.0f / std::pow(m_bases[2 + eje], float(T[1] - t))) * maximo * peso;
    if (t < T[2]) {
        const float ini = eje ? m_datos.ampIniTran : m_datos.ampIniLong;
        const float fin = eje ? m_datos.ampFinTran : m_datos.ampFinLong;
        const float k = float(t - T[1]);
        // A swing whose amplitude slides in a straight line from ini to fin: ten ticks into a
        // stage of forty it is ini plus a quarter of the difference. This branch needs T[1] <= t <
        // T[2], so the divisor is positive.
        return -std::sin(k * m_datos.t2Ang) * (ini + k * (fin - ini) / float(T[2] - T[1])) * peso;
    }
    return 0.0f;
}

void CLogicaTanque::Alturas() {
    const float rad = float(kPi / 180.0);
    const float l = m_sacudida[0], t = m_sacudida[1];
    // Each axis adds the rise of the hull's edge at that tilt, the sign choosing which side's
    // length counts. A tilt of 2 degrees over a length of 200 adds about 7 units.
    m_sacudida[2] = std::tan(std::fabs(l) * rad) * (l >= 0.0f ? m_datos.larguraDetras : m_datos.larguraDelante) +
                    std::tan(std::fabs(t) * rad) * (t >= 0.0f ? m_datos.anchuraIz : m_datos.anchuraDer);
    if (!std::isfinite(m_sacudida[2])) m_sacudida[2] = 0.0f;
}

void CLogicaTanque::GetPosBoca(float* salida) const {
    const float* p = m_pUnidad ? m_pUnidad->GetPosicion() : m_pos;
    const Boca b = BocaDe(m_datos.tipo);
    const float t = m_pTorreta ? Radianes(m_pTorreta->GetAngulo()) : 0.0f;
    const float v = m_pCanion ? Radianes(m_pCanion->GetAngulo()) : 0.0f;
    const float h = m_pUnidad ? Radianes(m_pUnidad->GetAngulo()) : 0.0f;
    // The barrel's end is turned about (px, py) by the turret, and the sum is then turned by the
    // hull's heading below. The pitch changes only the height; the horizontal reach stays l + e.
    const float x = b.px + (b.l + b.e) * std::cos(t) - b.d * std::sin(t);
    const float y = b.py + (b.l + b.e) * std::sin(t) + b.d * std::cos(t);
    salida[0] = p[0] + x * std::cos(h) - y * std::sin(h);
    salida[1] = p[1] + x * std::sin(h) + y * std::cos(h);
    salida[2] = p[2] + b.c + b.l * std::sin(v);
}

void CLogicaTanque::StartDisparo(const float* T, CSector* S) {
    if (!m_bCargado || !m_pUnidad || !T) return;
    m_sacudida[0] = m_sacudida[1] = 0.0f;
    m_bDisparo = 1;
    m_tickSacudida = 0;
    const float t = m_pTorreta ? Radianes(m_pTorreta->GetAngulo()) : 0.0f;
    const float rad = float(kPi / 180.0);
    // The turret's angle splits the kick between the axes. Facing ahead, cos(pi) is -1, so the
    // whole weight is positive and longitudinal; at a quarter turn it is all transversal, with a
    // negative sign. The hull's tilt on each axis shrinks its share.
    m_pesos[0] = -(std::cos(m_tilt[0] * rad) * std::cos(t + float(kPi)));
    m_pesos[1] = std::cos(m_tilt[1] * rad) * std::sin(t + float(kPi));
    Constantes();
    float boca[3];
    GetPosBoca(boca);
    const uint32_t yaw = (m_pTorreta ? m_pTorreta->GetAngulo() : 0u) + m_pUnidad->GetAngulo();
    CreaHumoDisparo(m_pUnidad->GetEscenario(), boca, yaw, m_pCanion ? m_pCanion->GetAngulo() : 0u);
    m_bExplotado = 0;
    const float* p = m_pUnidad->GetPosicion();
    const float dx = T[0] - p[0], dy = T[1] - p[1], dz = T[2] - p[2];
    const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
    // A shell of no speed from data lands at once rather than never.
    const float vuelo = m_datos.velBala > 0.0f ? d / m_datos.velBala + 0.5f : 0.0f;
    // Adding 0.5 before the cast rounds to the nearest tick: 1000 units at 300 a tick is 3.83, cut
    // to 3. The range check comes first because casting a huge or non-finite float to an integer
    // is undefined.
    m_tickImpacto = std::isfinite(vuelo) && vuelo < 1e6f ? uint32_t(vuelo) : 0u;
    const float dh = std::sqrt(dx * dx + dy * dy);
    // The burst is drawn back half a unit along the ground toward the tank: for dx 30 and dy 40 it
    // moves by 0.3 and 0.4. A target straight above or below has no horizontal direction, so it is
    // left where it is.
    m_puntoImpacto[0] = dh > 0.0f ? T[0] - 0.5f * dx / dh : T[0];
    m_puntoImpacto[1] = dh > 0.0f ? T[1] - 0.5f * dy / dh : T[1];
    m_puntoImpacto[2] = T[2];
    CSector* s = S && S->escenario ? S->escenario->GetSectorDestino({T[0], T[1], T[2]},
                                                                    {m_puntoImpacto[0], m_puntoImpacto[1], T[2]}, S)
                                   : nullptr;
    m_sectorImpacto = s;
    if (s) {
        // The height comes from the sector's floor at the shifted point and replaces the target's
        // own.
        m_puntoImpacto[2] = s->GetAltura(m_puntoImpacto[0], m_puntoImpacto[1]);
    } else {
        // Without a sector there is nowhere to burst, so the flag raised at the top is taken back;
        // the muzzle smoke has already been made by then.
        m_bDisparo = 0;
        plat::Traza("CLogicaTanque: %s dispara a un punto sin suelo", m_pUnidad->GetNombre());
    }
}

void CLogicaTanque::StepDisparo() {
    const uint32_t n = m_tickSacudida;
    m_sacudida[0] = Angulo(n, 0);
    m_sacudida[1] = Angulo(n, 1);
    const int64_t t = int64_t(n);
    // The recoil has its own two limits, apart from the rock's stages: a curve up to R[0], a
    // straight return to zero at R[1], then rest.
    const int32_t* R = m_datos.retroceso;
    if (t < R[0])
        m_retroceso = (1.0f - 1.0f / std::pow(m_baseRetroceso, float(t))) * m_datos.maxRetroceso;
    else if (t < R[1])
        m_retroceso = float(t - R[0]) * m_pendienteRetroceso + m_datos.tantoRetroceso * m_datos.maxRetroceso;
    else
        m_retroceso = 0.0f;
    Alturas();
    // The flag makes the burst happen once, although the comparison stays true on every later
    // tick.
    if (n >= m_tickImpacto && !m_bExplotado) {
        m_bExplotado = 1;
        CMundo* mundo = GetMundo();
        // The data's switch governs only this effect; the blast radius, the noise and the sound
        // below do not depend on it.
        if (m_datos.hacerExplosion) CreateExplosion(m_puntoImpacto, m_sectorImpacto, EXPLOSION_OBUS);
        if (mundo) mundo->GetRadioGranada(m_puntoImpacto, m_sectorImpacto, EXPLOSION_OBUS, m_pUnidad);
        AddRuido(CodigoDeTexto("EXPL"), m_puntoImpacto, m_sectorImpacto, m_pUnidad);
        PlaySonidoPos(CodigoSonido("EXB2"), m_puntoImpacto, m_pUnidad->GetEscenario(), m_pUnidad->GetNombre(), 0.75f);
        plat::Traza("CLogicaTanque: %s impacto del obus en (%.0f, %.0f) en el tick %u", m_pUnidad->GetNombre(),
                    double(m_puntoImpacto[0]), double(m_puntoImpacto[1]), unsigned(n));
    }
    // The angles are cleared along with the flag, so the hull ends exactly level whatever the last
    // swing left.
    if (t >= m_datos.etapa[2]) {
        m_bDisparo = 0;
        m_sacudida[0] = m_sacudida[1] = m_sacudida[2] = 0.0f;
    }
    m_tickSacudida = n + 1;
}

void CLogicaTanque::StartImpacto(const float* Q) {
    if (!m_bCargado || !m_pUnidad || !Q) return;
    const float* p = m_pUnidad->GetPosicion();
    const float dx = p[0] - Q[0], dy = p[1] - Q[1], dz = p[2] - Q[2];
    const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
    // Full strength up to 100 units, then a straight fall to nothing at 300: a hit 200 units away
    // weighs 0.5.
    const float w = d <= 100.0f ? 1.0f : d <= 300.0f ? 1.0f - (d - 100.0f) * 0.005f : 0.0f;
    m_sacudida[0] = m_sacudida[1] = 0.0f;
    m_bImpacto = 1;
    // A hit uses the same counter, weights and angles as a shot, so starting either one restarts
    // the rock from level.
    m_tickSacudida = 0;
    // The blow's direction, from Q toward the tank, measured from the hull's heading; unsigned
    // subtraction wraps correctly past zero. A blow from straight ahead gives pi and a positive
    // longitudinal weight, the same sign as the tank's own shot fired forward.
    const float r = Radianes(AnguloDe(dx, dy) - m_pUnidad->GetAngulo());
    m_pesos[0] = -(w * std::cos(r));
    m_pesos[1] = w * std::sin(r);
    Constantes();
    plat::Traza("CLogicaTanque: %s recibe un impacto (peso %.2f)", m_pUnidad->GetNombre(), double(w));
}

// A hit rises twice as fast as a shot.
void CLogicaTanque::StepImpacto() {
    const uint32_t n = m_tickSacudida;
    m_sacudida[0] = Angulo(n, 0);
    m_sacudida[1] = Angulo(n, 1);
    Alturas();
    if (int64_t(n) >= m_datos.etapa[2]) {
        m_bImpacto = 0;
        m_sacudida[0] = m_sacudida[1] = m_sacudida[2] = 0.0f;
    }
    // Only the first stage is hurried: with T[0] = 5 the ticks used are 0, 2, 4, 6, 7, so the rise
    // takes three calls instead of five.
    m_tickSacudida = n + (int64_t(n) < m_datos.etapa[0] ? 2u : 1u);
}

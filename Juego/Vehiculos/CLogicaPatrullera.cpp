// The patrol boat's logic: bobbing, the hit shake, the machine-gun burst, its riders, its sinking.
#include "Juego/Vehiculos/CLogicaPatrullera.h"

#include "Juego/Animaciones/Animador.h"
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Comportamientos/Objetos/UtilesObjeto.h"
#include "Juego/Efectos/CExplosion.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Mundo/CImpactoBala.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/FachadaSonido.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionPartida.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/UtilesCompor/Armas/CSalpicadura.h"
#include "Juego/Vehiculos/CControlGiro.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"
#include "Plataforma/Traza.h"
#include "Sonido/CGestorDatosSonido.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Geometria/Finitos.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>
#include <cstring>
#include <new>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int32_t EXPLOSION_HUNDIMIENTO = 7;
constexpr float VOLUMEN = 0.75f;
// Half the height of the boat's footprint volume, where its wreck explodes.
constexpr float ALTURA_MEDIA = 10.0f;
// The splashes of the sinking, in the boat's own frame.
constexpr float SALPICADURAS[5][2] = {{-109.8992f, -26.2983f}, {28.5129f, 30.1738f}, {120.9722f, 12.1803f},
                                      {-3.8755f, -15.5022f},   {65.3305f, -44.0151f}};
// A burst impact falls only on a floor this close to the target's height.
constexpr float DESNIVEL_MAXIMO = 15.0f;

// Degrees become a binary angle with 2^31 as half a turn: 90 gives 1073741824, and -90 wraps to
// 3221225472. A full turn or more, or a value that is not finite, gives 0.
uint32_t Binario(double grados) {
    const double b = grados * 2147483648.0 / 180.0;
    return std::isfinite(b) && std::fabs(b) < 4294967296.0 ? uint32_t(int64_t(b)) : 0u;
}

// The signed reading puts the result between -pi and pi, so 3221225472 comes back as -pi/2.
double Radianes(uint32_t b) {
    return double(int32_t(b)) * kPi / 2147483648.0;
}

// A phase is a full turn over the 32 bits: 0x40000000 gives 1 and 0x80000000 gives practically 0.
// Its overflow is simply the start of the next wave.
float Seno(uint32_t fase) {
    return float(std::sin(double(fase) * kPi / 2147483648.0));
}

// A byte other than 0 or 1 counts as a failure, so a damaged save is refused instead of being
// taken as true. The result is 0 or 1 and can be joined with the other fields' results.
int32_t Flag(int32_t e, uint8_t* v, CFlujoGrabacion* f) {
    return SerializeU8(e, v, f) != 0 || *v > 1 ? 1 : 0;
}

} // namespace

// The unit and the turret are cleared as well, so Serialize has to put both back after calling it.
void CLogicaPatrullera::Reset() {
    *this = CLogicaPatrullera{};
    m_secHundimiento = -1;
    // The speeds are degrees per tick: at 5.525 a full swing takes about 65 ticks. They hold for a
    // boat loaded without a block, as Load overwrites all three when it has one.
    m_velBamboleo[0] = Binario(5.525);
    m_velBamboleo[1] = Binario(4.295);
    m_velBamboleo[2] = Binario(5.74);
}

// Since Reset drops the unit, Attach has to come after this. A null block gives a loaded boat with
// default values.
int32_t CLogicaPatrullera::Load(CNodoEtiqueta* n) {
    Reset();
    if (!n) {
        m_bCargado = 1;
        return 0;
    }
    char texto[50] = {};
    n->GetCadena("MODO", texto, sizeof(texto), "");
    // A block that names no mode (or another) drives freely, as a boat does.
    m_modo = std::strcmp(texto, "RAILES") == 0 ? RAILES : LIBRE;
    m_bCambiarAni = n->GetBool("CAMBIAR_ANI", false) ? 1 : 0;
    if (CNodoEtiqueta* h = n->GetHijo("ANI_EXPLOTANDO"))
        h->GetCadena("NOMBRE_ANI", m_aniHundimiento, sizeof(m_aniHundimiento), "");
    char sec[50] = {};
    // The section's name is read from the block itself, while the animation file's name comes from
    // its child ANI_EXPLOTANDO.
    n->GetCadena("SEC_EXPLOTANDO", sec, sizeof(sec), "");
    m_secHundimiento = sec[0] ? IndexOfAnimacion(sec) : -1;
    m_frameInicio = n->GetInt("FRAME_INICIO", 0);
    const char* limites[6] = {"MAX_ANGULO_LONGITUDINAL", "MAX_ANGULO_TRANSVERSAL", "ACELERACION_LONGITUDINAL",
                              "ACELERACION_TRANSVERSAL", "FACTOR_LONGITUDINAL",    "FACTOR_TRANSVERSAL"};
    for (int i = 0; i < 6; i++)
        m_limites[i] = n->GetFloat(limites[i], 0.0f);
    // PasoSacudida picks these by position: 0 and 1 are the two sides, used for the roll, and 2
    // and 3 are the stern and the bow, used for the pitch. The order of the names must not change.
    const char* casco[4] = {"VEHICULO_ANCHURA_IZ", "VEHICULO_ANCHURA_DER", "VEHICULO_LARGURA_DETRAS",
                            "VEHICULO_LARGURA_DELANTE"};
    for (int i = 0; i < 4; i++)
        m_casco[i] = n->GetFloat(casco[i], 0.0f);
    m_defecto[0] = n->GetFloat("ANGULO_LONGITUDINAL_DEFECTO", 0.0f);
    m_defecto[1] = n->GetFloat("ANGULO_TRANSVERSAL_DEFECTO", 0.0f);
    // Stage ends out of order would divide by a negative span: each ends no sooner than the one before.
    const int32_t t0 = std::max(0, n->GetInt("T_ETAPA0_DISPARO", 0));
    // Ends of 10, 5 and 30 become 10, 10 and 30: the middle stage is empty, and no span is
    // negative.
    const int32_t t1 = std::max(t0, n->GetInt("T_ETAPA1_DISPARO", 0));
    const int32_t t2 = std::max(t1, n->GetInt("T_ETAPA2_DISPARO", 0));
    m_etapas[0] = uint32_t(t0), m_etapas[1] = uint32_t(t1), m_etapas[2] = uint32_t(t2);
    m_maxSacudida[0] = n->GetFloat("MAX_ANG_LONG_DISPARO", 0.0f);
    m_maxSacudida[1] = n->GetFloat("MAX_ANG_TRAN_DISPARO", 0.0f);
    // The order is the two starting amplitudes, then the two final ones, so ValorSacudida finds an
    // axis at its own index and at that index plus 2.
    const char* amp[4] = {"T_ETAPA2_AMP_INI_LONG", "T_ETAPA2_AMP_INI_TRAN", "T_ETAPA2_AMP_FIN_LONG",
                          "T_ETAPA2_AMP_FIN_TRAN"};
    for (int i = 0; i < 4; i++)
        m_amplitudes[i] = n->GetFloat(amp[i], 0.0f);
    m_frecuencia2 = n->GetFloat("T_2_ANG", 0.0f);
    // A fraction of 1 or more never reaches its maximum: it is held just under it.
    m_fracciones[0] = std::fmin(0.999f, std::fmax(0.0f, n->GetFloat("TANTO_X_UNO_MAX_LONG", 0.0f)));
    // StartImpacto takes the logarithm of 1 / (1 - fraction), which has no finite value at 1. The
    // lower bound of 0 gives a base of 1, and so no lean in the first two stages.
    m_fracciones[1] = std::fmin(0.999f, std::fmax(0.0f, n->GetFloat("TANTO_X_UNO_MAX_TRAN", 0.0f)));
    m_bExplosion = n->GetBool("HACER_EXPLOSION", false) ? 1 : 0;
    m_arco = n->GetFloat("RAFAGA_AMETRALLADORA_LONG_ARCO_DISPARO", 0.0f);
    m_giroRafaga = Binario(double(n->GetFloat("RAFAGA_AMETRALLADORA_VEL_GIRO", 0.0f)));
    m_ticksEntreBalas = n->GetInt("RAFAGA_AMETRALLADORA_NUM_TICKS_ENTRE_BALAS", 0);
    m_alturaAgua = n->GetInt("ALTURA_AGUA", 0);
    const char* alturas[3] = {"ALTURA_MAXIMA_BAMBOLEO_ALFA", "ALTURA_MAXIMA_BAMBOLEO_BETA", "ALTURA_MAXIMA_PLATAFORMA"};
    const char* velocidades[3] = {"VEL_MAMBOLEO_ALFA", "VEL_MAMBOLEO_BETA", "VEL_MAMBOLEO_VERTICAL"};
    for (int i = 0; i < 3; i++) {
        m_alturasBamboleo[i] = n->GetFloat(alturas[i], 0.0f);
        // A speed missing from the block becomes 0, not the default of Reset, and that part of the
        // bobbing then stands still.
        m_velBamboleo[i] = Binario(double(n->GetFloat(velocidades[i], 0.0f)));
    }
    // A length of 0 leaves its axis without bobbing, because Actitud skips the division.
    m_longBamboleo[0] = n->GetFloat("LONG_MAMBOLEO_ALFA", 0.0f);
    m_longBamboleo[1] = n->GetFloat("LONG_MAMBOLEO_BETA", 0.0f);
    m_bCargado = 1;
    LoadSonido(CodigoSonido("EXB2"));
    return 0;
}

int32_t CLogicaPatrullera::Attach(CBicho* unidad) {
    if (!unidad || !unidad->GetAnimador()) return 0;
    m_pUnidad = unidad;
    return 0;
}

// A null or non-finite point is ignored and the former one kept, since the burst's positions and
// distances are built on it.
void CLogicaPatrullera::SetPosTorreta(const float* p) {
    if (!p || !SonFinitos(p, 3)) return;
    std::memcpy(m_posTorreta, p, sizeof(m_posTorreta));
}

// A boat that is still settling counts as at rest; so does one without a turret, as far as the
// turret goes. A shake of zero strength still counts as movement until its stages are over.
bool CLogicaPatrullera::IsReposo() const {
    return !m_bDestruida && m_rafaga == RAFAGA_NADA && m_bamboleo != MECIENDO && !m_bSacudida &&
           (!m_pTorreta || m_pTorreta->GetModo() == CControlGiro::MODO_QUIETO);
}

// The phases keep their values, so the wave carries on from where it stood.
void CLogicaPatrullera::StartBamboleo() {
    m_bamboleo = MECIENDO;
    m_direcciones[0] = m_direcciones[1] = 1;
    m_asentadas[0] = m_asentadas[1] = m_asentadas[2] = 0;
}

// The rocking is not cut short: each phase runs on until its wave next crosses zero, where the
// boat is nearly level.
void CLogicaPatrullera::StopBamboleo() {
    m_bamboleo = ASENTANDO;
    for (int i = 0; i < 3; i++) {
        // It notes which half of the wave the phase is in: 1 for the half with a positive sine.
        // PasoBamboleo looks for the change to the other half.
        m_sentidos[i] = m_fases[i] > 0 && m_fases[i] < 0x80000000u ? 1 : 0;
        m_asentadas[i] = 0;
    }
}

// A phase moves by its speed, forwards or backwards by its direction, and wraps at the full turn.
// When settling, it also watches for the crossing that stops it.
void CLogicaPatrullera::PasoBamboleo(bool asentando) {
    bool todas = true;
    for (int i = 0; i < 3; i++) {
        if (asentando && m_asentadas[i]) continue;
        m_fases[i] = m_direcciones[i] ? m_fases[i] + m_velBamboleo[i] : m_fases[i] - m_velBamboleo[i];
        if (asentando) {
            const bool negativa = int32_t(m_fases[i]) < 0;
            // A phase of 90 degrees moving 5.525 per tick was noted as positive. It reaches 183.9
            // on the 17th step, reads as negative there, and stops with a sine close to 0.
            if (m_sentidos[i] ? negativa : !negativa) m_asentadas[i] = 1;
            todas = todas && m_asentadas[i];
        }
    }
    // The state changes once the three phases have stopped. Actitud then leaves the wave out,
    // dropping the small remainder of the crossing.
    if (asentando && todas) m_bamboleo = QUIETO;
}

// It sets the direction and strength of a shake from where the hit came from, and prepares the
// curves that ValorSacudida follows. A new hit during a shake starts it over.
void CLogicaPatrullera::StartImpacto(const float* origen) {
    if (!m_pUnidad || !origen || !SonFinitos(origen, 3)) return;
    const float* p = m_pUnidad->GetPosicion();
    const double dx = p[0] - origen[0], dy = p[1] - origen[1], dz = p[2] - origen[2];
    // The bearing from the hit to the boat is turned into a binary angle (0.31830987 is 1/pi), so
    // that taking away the heading wraps round the circle by itself.
    const uint32_t rumbo = uint32_t(int64_t(float(std::atan2(dy, dx)) * 2147483648.0f * 0.31830987f));
    const double r = Radianes(rumbo - m_pUnidad->GetAngulo());
    const double d = std::sqrt(dx * dx + dy * dy + dz * dz);
    // The strength is full up to 100 units and falls by 0.005 for each unit beyond: 200 gives 0.5,
    // and 300 or more gives 0.
    const double c = d <= 100.0 ? 1.0 : d < 300.0 ? 1.0 - (d - 100.0) * 0.005 : 0.0;
    // The strength is split between the boat's axes. A hit from right behind has a relative
    // bearing of 0 and goes entirely to the longitudinal axis, as -c; one at a quarter turn goes
    // to the transversal, as c.
    m_dirSacudida[0] = float(-c * std::cos(r));
    m_dirSacudida[1] = float(c * std::sin(r));
    m_tickSacudida = 0;
    m_sacudida[0] = m_sacudida[1] = m_sacudida[2] = 0.0f;
    m_bSacudida = 1;
    // A base is chosen so that 1 - 1 / base^t equals the fraction at the stage's end. With 0.9
    // over 10 ticks the base is about 1.259: the curve is at 0.68 after 5 ticks and at 0.9 after
    // 10.
    const double kL = std::log(1.0 / (1.0 - m_fracciones[0])), kT = std::log(1.0 / (1.0 - m_fracciones[1]));
    // An empty stage is taken as 1 tick long, so the exponents below are not divided by 0.
    const double t0 = std::max(1.0, double(m_etapas[0])), t1 = std::max(1.0, double(m_etapas[1] - m_etapas[0]));
    m_bases[0] = float(std::exp(kT / t0));
    m_bases[1] = float(std::exp(kL / t0));
    m_bases[2] = float(std::exp(kT / t1));
    m_bases[3] = float(std::exp(kL / t1));
    plat::Traza("CLogicaPatrullera: %s se sacude (fuerza %.2f)", m_pUnidad->GetNombre(), c);
}

// Axis 0 longitudinal, 1 transversal.
float CLogicaPatrullera::ValorSacudida(int32_t eje) const {
    // The lean in degrees has three stages: a rise that slows down, a return to 0, and a swing of
    // changing amplitude. From the last stage's end on it is 0.
    const double t = m_tickSacudida, t0 = m_etapas[0], t1 = m_etapas[1], t2 = m_etapas[2];
    const double peso = m_dirSacudida[eje], max = m_maxSacudida[eje];
    // The bases are stored with the transversal axis first, the reverse of the axis numbers used
    // here, hence the crossed indices.
    const double base0 = m_bases[eje == 0 ? 1 : 0], base1 = m_bases[eje == 0 ? 3 : 2];
    if (t < t0) return float((1.0 - 1.0 / std::pow(base0, t)) * max * peso);
    // The same kind of curve runs backwards, on the ticks left. It starts from the fraction the
    // rise ended at and reaches 0 at t1, so there is no jump between the stages.
    if (t < t1) return float((1.0 - 1.0 / std::pow(base1, t1 - t)) * max * peso);
    if (t < t2) {
        // The amplitude goes in a straight line from its initial to its final value: from 4 to 0
        // between ticks 20 and 60, it is 2 at tick 40. The stage is not empty when this runs, so
        // the divisor is above 0.
        const double ini = m_amplitudes[eje], fin = m_amplitudes[2 + eje];
        return float(-std::sin((t - t1) * m_frecuencia2) * (ini + (t - t1) * (fin - ini) / (t2 - t1)) * peso);
    }
    return 0.0f;
}

// It works out this tick's two angles and the height that goes with them, for Actitud to add to
// the bobbing. Past the last stage all three go back to 0, or the boat would keep a lean.
void CLogicaPatrullera::PasoSacudida() {
    if (m_tickSacudida >= m_etapas[2]) {
        m_bSacudida = 0;
        m_sacudida[0] = m_sacudida[1] = m_sacudida[2] = 0.0f;
        return;
    }
    m_sacudida[0] = ValorSacudida(0);
    m_sacudida[1] = ValorSacudida(1);
    const double g = kPi / 180.0;
    // The sign of the angle picks the end of the hull, and its tangent times that length is the
    // height that end moves: 5 degrees over 100 units give about 8.7. The result is positive for a
    // positive length on either side.
    const double cabeceo = m_sacudida[0] >= 0.0f ? std::tan(m_sacudida[0] * g) * m_casco[2]
                                                 : std::tan(-m_sacudida[0] * g) * m_casco[3];
    const double alabeo = m_sacudida[1] >= 0.0f ? std::tan(m_sacudida[1] * g) * m_casco[0]
                                                : std::tan(-m_sacudida[1] * g) * m_casco[1];
    m_sacudida[2] = float(cabeceo + alabeo);
    // The first stage is crossed two ticks at a time, so an end of 10 is reached in 5 steps. The
    // later stages go one by one.
    m_tickSacudida += m_tickSacudida < m_etapas[0] ? 2 : 1;
}

// It joins the three sources of the boat's attitude, bobbing, shake and default angles, and hands
// the sum to the unit. The angles are added in degrees and converted at the end.
void CLogicaPatrullera::Actitud() {
    double a = 0.0, b = 0.0, h = 0.0;
    if (m_bamboleo != QUIETO) {
        // The wave's height over its length gives the slope: a height of 10 over 100 tilts the
        // boat 5.7 degrees at the crest.
        if (m_longBamboleo[0] != 0.0f) a = std::atan(Seno(m_fases[0]) * m_alturasBamboleo[0] / m_longBamboleo[0]);
        if (m_longBamboleo[1] != 0.0f) b = std::atan(Seno(m_fases[1]) * m_alturasBamboleo[1] / m_longBamboleo[1]);
        h = Seno(m_fases[2]) * m_alturasBamboleo[2];
    }
    m_pUnidad->SetParamModeloVehiculo(float(m_alturaAgua));
    const double cabeceo = a * 180.0 / kPi + m_sacudida[0] + m_defecto[0];
    const double alabeo = b * 180.0 / kPi + m_sacudida[1] + m_defecto[1];
    // The cast back to a signed value gives a negative angle its sign again after the wrap in
    // Binario.
    m_pUnidad->SetAngulosVehiculo(int32_t(Binario(cabeceo)), int32_t(Binario(alabeo)));
    m_pUnidad->SetValorVehiculo5(float(m_sacudida[2] + h));
}

// Riders sit still in their seats: they go where the boat goes.
void CLogicaPatrullera::Pasajeros() {
    COcupacionVehiculo* o = m_pUnidad->GetOcupacionVehiculo();
    if (!o) return;
    const float* p = m_pUnidad->GetPosicion();
    const uint32_t ang = m_pUnidad->GetAngulo();
    // The walk over the riders is opened here and closed by EndOcupantes, so the loop passes over
    // a rider with continue and does not return from the middle.
    for (o->BeginOcupantes(); !o->IsFinOcupantes(); o->NextOcupante()) {
        const COcupanteVehiculo* oc = o->GetOcupanteActual();
        CBicho* u = oc && oc->estado == 0 ? oc->unidad.Get() : nullptr;
        if (!u) continue;
        // A rider in the boat's scenario is moved and keeps his own sector. One left in another
        // scenario is brought over with the boat's scenario and sector.
        if (u->GetEscenario() == m_pUnidad->GetEscenario()) {
            u->SetPosicion(p, u->GetSector(), ang);
        } else {
            CSector* s = m_pUnidad->GetSector();
            u->Teletransporta(p, ang, m_pUnidad->GetEscenario(), s, 0);
        }
    }
    o->EndOcupantes();
}

// This is a request: the next Update works out the sweep in EmpiezaBarrido. A call during a burst
// is ignored, so the target does not change halfway.
void CLogicaPatrullera::StartRafaga(const float* punto, CSector* sector) {
    if (!m_pUnidad || !punto || !SonFinitos(punto, 3) || m_rafaga != RAFAGA_NADA) return;
    const int32_t a = IndexOfAnimacion("PATRULLERA_DISPARANDO");
    if (a >= 0) m_pUnidad->PlayAnimacion(a, -1.0f, 1.0f);
    // The animation's length is the least time the burst lasts, as PasoBarrido waits for this
    // count even when the sweep is over. Without the animation it waits for nothing.
    m_cuentaRafaga = a >= 0 ? m_pUnidad->GetNumFrames(a) : 0;
    std::memcpy(m_objetivo, punto, sizeof(m_objetivo));
    m_pSectorObjetivo = sector;
    m_rafaga = RAFAGA_PEDIDA;
}

// It fixes the sweep's angle, its starting direction and the pace of the bullets, all from the
// distance between turret and target at this moment.
void CLogicaPatrullera::EmpiezaBarrido() {
    m_rafaga = RAFAGA_BARRIENDO;
    m_tickSacudida = m_bSacudida ? m_tickSacudida : 0;
    const float* p = m_pUnidad->GetPosicion();
    const double h = Radianes(m_pUnidad->GetAngulo());
    // Each horizontal component of the offset is scaled by its own function of the heading.
    const double g[3] = {p[0] + std::cos(h) * m_posTorreta[0], p[1] + std::sin(h) * m_posTorreta[1],
                         p[2] + m_posTorreta[2]};
    const double dx = m_objetivo[0] - g[0], dy = m_objetivo[1] - g[1], dz = m_objetivo[2] - g[2];
    // The distance is held at 1 or more, as both the angle and the interval are divided by it.
    const double d = std::max(1.0, std::sqrt(dx * dx + dy * dy + dz * dz));
    // The arc is a length at the target, so a farther one gets a narrower sweep: an arc of 100 at
    // 500 units gives 11.4 degrees.
    const double barrido = 2.0 * std::atan(double(m_arco) / (2.0 * d));
    m_barrido = uint32_t(int64_t(barrido * 2147483648.0 / kPi));
    m_progreso = 0;
    // The count starts high so that the first step fires at once instead of waiting out an
    // interval, as long as the interval is under 1000.
    m_ticksDisparo = 1000;
    const double mitad = barrido / 2.0;
    // The direction to the target is turned by half the sweep. PasoBarrido turns it back the other
    // way, so the target lies in the middle of the sweep.
    m_vectorInicio[0] = float(dx * std::cos(mitad) - dy * std::sin(mitad));
    m_vectorInicio[1] = float(dx * std::sin(mitad) + dy * std::cos(mitad));
    m_vectorInicio[2] = float(dz);
    // The interval shrinks with distance: at 266 units it is the one in the data, and at 532 it is
    // half. A setting of 5 gives 2.5 there, cut to 2.
    const double intervalo = double(std::max(0, m_ticksEntreBalas)) * 266.0 / d;
    m_intervalo = intervalo < 1.0e6 ? uint32_t(intervalo) : 1000000u;
    plat::Traza("CLogicaPatrullera: %s barre (%.0f, %.0f) con su ametralladora: arco %.1f grados, una bala cada %u ticks",
                m_pUnidad->GetNombre(), double(m_objetivo[0]), double(m_objetivo[1]), barrido * 180.0 / kPi,
                unsigned(m_intervalo + 1));
}

// A step may place one bullet at the current angle and then moves the angle on. The sweep ends
// when the progress covers the whole angle, and the burst when the animation's frames have run out
// as well.
void CLogicaPatrullera::PasoBarrido() {
    // Only above 0 tells apart, so the count stops there: a long sweep never runs it past its type.
    if (m_cuentaRafaga > 0) m_cuentaRafaga--;
    if (m_progreso >= m_barrido) {
        if (m_cuentaRafaga <= 0) {
            m_rafaga = RAFAGA_NADA;
            plat::Traza("CLogicaPatrullera: %s termina la rafaga", m_pUnidad->GetNombre());
        }
        return;
    }
    // With an interval of 2 the count needs to reach 3, so there is a bullet every 3 ticks.
    if (m_ticksDisparo > m_intervalo) {
        // The turret's position is worked out again for each bullet, so the line of impacts
        // follows a boat that moves or turns during the burst.
        const float* p = m_pUnidad->GetPosicion();
        const double h = Radianes(m_pUnidad->GetAngulo());
        const double g[3] = {p[0] + std::cos(h) * m_posTorreta[0], p[1] + std::sin(h) * m_posTorreta[1],
                             p[2] + m_posTorreta[2]};
        const double a = -Radianes(m_progreso);
        float punto[3] = {float(g[0] + m_vectorInicio[0] * std::cos(a) - m_vectorInicio[1] * std::sin(a)),
                          float(g[1] + m_vectorInicio[0] * std::sin(a) + m_vectorInicio[1] * std::cos(a)),
                          float(g[2] + m_vectorInicio[2])};
        // The floor is sought in the target's scenario. With no sector there, or no target sector
        // at all, this angle gets no bullet.
        CSector* s = m_pSectorObjetivo && m_pSectorObjetivo->escenario
                         ? m_pSectorObjetivo->escenario->GetSector(punto[0], punto[1])
                         : nullptr;
        if (s) {
            punto[2] = s->GetAltura(punto[0], punto[1]);
            if (std::fabs(m_objetivo[2] - punto[2]) < DESNIVEL_MAXIMO) {
                CMundo* mundo = GetMundo();
                auto* impacto = mundo ? new (std::nothrow) CImpactoBala : nullptr;
                // Both calls return 0 on success. Once the world has accepted the impact it is not
                // deleted here; if either call fails it is deleted, and deleting null does
                // nothing.
                if (impacto && impacto->Init(m_pUnidad, punto, s, false, false, true, -1) == 0 &&
                    mundo->AddImpacto(impacto) == 0) {
                    impacto->Reset(false);
                } else {
                    delete impacto;
                }
                // The count goes back to 0 after a try on a suitable floor. With no floor, or one
                // 15 units or more above or below the target, it stays high and the next tick
                // tries again.
                m_ticksDisparo = 0;
            }
        }
    }
    if (m_ticksDisparo <= m_intervalo) m_ticksDisparo++;
    m_progreso += m_giroRafaga;
    // A sweep of no speed would never end: the burst is over once it has had its turn.
    if (m_giroRafaga == 0) m_progreso = m_barrido;
}

// The boat is told to stop, and the explosion waits in PasoDestruccion until it has. A second call
// during the destruction does nothing.
void CLogicaPatrullera::StartDestruccion() {
    if (m_bDestruida || !m_pUnidad) return;
    const float* p = m_pUnidad->GetPosicion();
    if (Animador* an = m_pUnidad->GetAnimador()) {
        const float ref[3] = {p[0], p[1], p[2] - 1.0f};
        an->SetPosReferenciaFija(ref);
    }
    if (CMotor* m = m_pUnidad->GetMotor()) m->Detener();
    m_bDestruida = 1;
    m_faseDestruccion = 0;
}

// The boat first comes to a halt and explodes, then waits for FRAME_INICIO, starts to sink, and is
// hidden when the animation's frames have run out.
void CLogicaPatrullera::PasoDestruccion() {
    if (m_faseDestruccion == 0) {
        CMotor* m = m_pUnidad->GetMotor();
        // The explosion is placed where the boat comes to rest. A boat without a motor has nothing
        // to wait for and explodes on the first step.
        if (m && m->IsMoviendose()) return;
        m_faseDestruccion = 1;
        const float* p = m_pUnidad->GetPosicion();
        const float centro[3] = {p[0], p[1], p[2] + ALTURA_MEDIA};
        CreateExplosion(centro, m_pUnidad->GetSector(), EXPLOSION_HUNDIMIENTO);
        PlaySonidoPos(CodigoSonido("EXB2"), centro, m_pUnidad->GetEscenario(), m_pUnidad->GetNombre(), VOLUMEN);
        plat::Traza("CLogicaPatrullera: %s estalla", m_pUnidad->GetNombre());
        return;
    }
    // Signed 64-bit values keep a negative FRAME_INICIO from turning into a huge number beside the
    // unsigned counter.
    const int64_t s = m_tickHundimiento, inicio = m_frameInicio;
    if (s < inicio) {
        m_tickHundimiento++;
        return;
    }
    if (s == inicio) {
        // The flag covers the splashes and the water line as well as the animation; without it
        // this step just moves the counter on.
        if (m_bCambiarAni) {
            if (m_aniHundimiento[0]) m_pUnidad->SetAnimaciones(m_aniHundimiento, nullptr);
            if (m_secHundimiento >= 0) {
                m_pUnidad->PlayAnimacion(m_secHundimiento, -1.0f, 1.0f);
                m_framesRestantes = m_pUnidad->GetNumFrames(m_secHundimiento);
            }
            const float* p = m_pUnidad->GetPosicion();
            const double h = Radianes(m_pUnidad->GetAngulo());
            const double c = std::cos(h), sn = std::sin(h);
            for (const auto& q : SALPICADURAS) {
                // Each splash is turned by the boat's heading and added to its position, at the
                // boat's own height.
                const float punto[3] = {float(p[0] + q[0] * c - q[1] * sn), float(p[1] + q[0] * sn + q[1] * c), p[2]};
                CreateSalpicaduraSalto(m_pUnidad, punto, m_pUnidad->GetSector());
            }
            // Actitud passes this value to the model at every update, so the change shows from the
            // next tick on.
            m_alturaAgua = -10;
            plat::Traza("CLogicaPatrullera: %s se hunde", m_pUnidad->GetNombre());
        }
        m_tickHundimiento++;
        return;
    }
    if (m_framesRestantes > 0) m_framesRestantes--;
    // With no animation the count is already 0, and the boat is hidden on the first step after the
    // start of the sinking. Clearing the flag ends the sequence.
    if (m_framesRestantes == 0) {
        m_bDestruida = 0;
        m_pUnidad->SetPintable(0);
        plat::Traza("CLogicaPatrullera: %s ya no se ve", m_pUnidad->GetNombre());
    }
}

// The shake goes before Actitud, so its new angles are used in the same tick. The bobbing goes
// after it, so a new phase shows one tick later.
void CLogicaPatrullera::Update() {
    if (!m_bCargado || !m_pUnidad) return;
    if (m_bSacudida) PasoSacudida();
    if (m_pTorreta) m_pUnidad->SetValorVehiculo38(float(Radianes(m_pTorreta->GetAngulo())));
    Pasajeros();
    Actitud();
    // The tick that prepares the sweep fires nothing; the first bullet comes with the next one.
    if (m_rafaga == RAFAGA_PEDIDA) EmpiezaBarrido();
    else if (m_rafaga == RAFAGA_BARRIENDO) PasoBarrido();
    if (m_bamboleo == MECIENDO) PasoBamboleo(false);
    else if (m_bamboleo == ASENTANDO) PasoBamboleo(true);
    if (m_bDestruida) PasoDestruccion();
}

// A nonzero e writes and 0 reads. The fields go in blocks of fixed size, filled up with gaps, so a
// field added inside a block has to take its bytes from the gap.
int32_t CLogicaPatrullera::Serialize(int32_t e, CFlujoGrabacion* f) {
    CBicho* unidad = m_pUnidad;
    CControlGiro* torreta = m_pTorreta;
    if (!e) Reset();
    m_pUnidad = unidad;
    m_pTorreta = torreta;
    if (Flag(e, &m_bCargado, f) != 0) return 1;
    // A logic that is not loaded is saved as this one flag, and nothing else follows.
    if (!m_bCargado) return 0;
    // The unit's reference goes through a local variable, so reading does not replace the unit
    // this logic already belongs to.
    if (SerializeEtiqueta(e, "GEST", f) != 0 || SerializeRefBicho(e, &unidad, f) != 0) return 1;
    // 220 bytes: the states, the attitude's values, the shake and the burst's target point.
    int32_t r = SerializeI32(e, &m_rafaga, f) | SerializeI32(e, &m_bamboleo, f) | SerializeI32(e, &m_modo, f) |
                SerializeI32(e, &m_faseDestruccion, f) | Flag(e, &m_bSacudida, f) | Flag(e, &m_bDestruida, f) |
                SerializeHueco(e, 2, f) | SerializeF32s(e, m_defecto, 2, f) | SerializeF32s(e, m_limites, 6, f) |
                SerializeF32s(e, m_casco, 4, f) | SerializeU32(e, &m_tickSacudida, f) |
                SerializeU32(e, &m_etapas[0], f) | SerializeU32(e, &m_etapas[1], f) | SerializeU32(e, &m_etapas[2], f) |
                SerializeF32s(e, m_dirSacudida, 2, f) | SerializeF32s(e, m_maxSacudida, 2, f) |
                SerializeF32s(e, m_sacudida, 3, f) | SerializeF32s(e, m_amplitudes, 4, f) |
                SerializeF32s(e, m_bases, 4, f) | SerializeF32s(e, m_fracciones, 2, f) |
                SerializeF32(e, &m_frecuencia2, f) | Flag(e, &m_bExplosion, f) | SerializeHueco(e, 3, f) |
                SerializeF32s(e, m_objetivo, 3, f) | SerializeHueco(e, 220 - 172, f);
    // The stages must be in order, since ValorSacudida divides by their span. The fractions are
    // tested as "not below 1" because that also refuses a value that is not a number, which a
    // plain comparison would let through.
    if (r || m_rafaga < RAFAGA_NADA || m_rafaga > RAFAGA_BARRIENDO || m_bamboleo < QUIETO || m_bamboleo > ASENTANDO ||
        (m_modo != RAILES && m_modo != LIBRE) || m_faseDestruccion < 0 || m_faseDestruccion > 1 ||
        m_etapas[1] < m_etapas[0] || m_etapas[2] < m_etapas[1] || !SonFinitos(m_objetivo, 3) ||
        !SonFinitos(m_sacudida, 3) || !(m_fracciones[0] < 1.0f) || !(m_fracciones[1] < 1.0f))
        return 1;
    if (SerializeRefEnte(e, &m_pSectorObjetivo, f) != 0) return 1;
    // 80 bytes: the turret's point and the sinking's animation file (its first 68 characters are the
    // file's name: no description names a longer one).
    if (SerializeF32s(e, m_posTorreta, 3, f) != 0 || !SonFinitos(m_posTorreta, 3)) return 1;
    if (SerializeTextoFijo(e, m_aniHundimiento, 68, f) != 0) return 1;
    // The text read may fill its 68 characters, so the last is forced to 0 before the name is
    // used.
    m_aniHundimiento[67] = 0;
    // 120 bytes: the sinking's and the burst's counters.
    r = Flag(e, &m_bCambiarAni, f) | SerializeHueco(e, 3, f) | SerializeI32(e, &m_frameInicio, f) |
        SerializeU32(e, &m_tickHundimiento, f) | SerializeI32(e, &m_secHundimiento, f) |
        SerializeI32(e, &m_framesRestantes, f) | SerializeF32(e, &m_arco, f) | SerializeU32(e, &m_giroRafaga, f) |
        SerializeI32(e, &m_ticksEntreBalas, f) | SerializeU32(e, &m_intervalo, f) | SerializeU32(e, &m_barrido, f) |
        SerializeU32(e, &m_progreso, f) | SerializeU32(e, &m_ticksDisparo, f) | SerializeF32s(e, m_vectorInicio, 3, f) |
        SerializeI32(e, &m_cuentaRafaga, f) | SerializeHueco(e, 120 - 64, f);
    // An animation index must be -1, for none, or one within the table, because the sinking plays
    // it as it is.
    auto animacion = [](int32_t a) { return a >= -1 && a < NUM_ANIMACIONES; };
    if (r || !animacion(m_secHundimiento) || !SonFinitos(m_vectorInicio, 3) ||
        CompruebaRango(m_framesRestantes, 0, INT32_MAX, "sinking frames") != 0 ||
        CompruebaRango(m_cuentaRafaga, 0, INT32_MAX, "burst frames") != 0)
        return 1;
    // 44 bytes: the water line and the bobbing's sizes and speeds.
    r = SerializeI32(e, &m_alturaAgua, f) | SerializeF32s(e, m_alturasBamboleo, 3, f) |
        SerializeU32(e, &m_velBamboleo[0], f) | SerializeU32(e, &m_velBamboleo[1], f) |
        SerializeU32(e, &m_velBamboleo[2], f) | SerializeF32s(e, m_longBamboleo, 2, f) | SerializeHueco(e, 44 - 36, f);
    if (r) return 1;
    // 60 bytes: the bobbing's directions, senses, settled phases and its phases.
    r = 0;
    // The flags are saved axis by axis, three for each, and not array by array. Their 9 bytes and
    // the gap of 3 bring the phases to a multiple of 4.
    for (int i = 0; i < 3; i++)
        r |= Flag(e, &m_direcciones[i], f) | Flag(e, &m_sentidos[i], f) | Flag(e, &m_asentadas[i], f);
    r |= SerializeHueco(e, 3, f) | SerializeU32(e, &m_fases[0], f) | SerializeU32(e, &m_fases[1], f) |
         SerializeU32(e, &m_fases[2], f) | SerializeHueco(e, 60 - 24, f);
    // The tag that opened the data also closes it, so a read that has lost its place is refused
    // here.
    if (r || SerializeEtiqueta(e, "GEST", f) != 0) return 1;
    return 0;
}

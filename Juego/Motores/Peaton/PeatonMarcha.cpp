// What a walking creature looks like while it goes: the gait's movement and idle requests, the
// turning starts, the running lean, the presentation of each tick and the twisting body of the
// torsion animals.
#include "Juego/Motores/Peaton/GeometriaPeaton.h"
#include "Juego/Modelos/CModelo.h"
#include "Juego/Motores/Peaton/CSombraColgado.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"

#include "Juego/Animaciones/Animador.h"
#include "Juego/Animaciones/VariacionesAndar.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"

#include <cmath>
#include <new>

using namespace peaton;

namespace {

// Movement, idle and turning kinds of the animator the gaits ask for.
enum : int32_t {
    // The numbers belong to separate request channels, so a value means something only together
    // with its setter: 15 is running up stairs for SetAvance and the rest of gait 4 for SetQuieto.
    AV_PRIMER_PASO = 1,
    GIRO_ARRASTRARSE_90 = 3,
    GIRO_ARRASTRARSE_180 = 4,
    QUIETO_ARRASTRARSE = 5,
    QUIETO_SIGILO = 7,
    QUIETO_NADAR = 8,
    QUIETO_BUCEO = 9,
    AV_ESCALERA_BAJAR = 12,
    AV_ESCALERA_SUBIR = 13,
    AV_ESCALERA_BAJAR_CORRIENDO = 14,
    AV_ESCALERA_SUBIR_CORRIENDO = 15,
    QUIETO_MARCHA_4 = 15,
    AV_SIGILO = 21,
    AV_CORRER = 22,
    AV_CORRER_GIRO_IZQ = 26,
    AV_CORRER_GIRO_DRH = 27,
    AV_ARRASTRARSE = 30,
    AV_NADAR_LENTO = 39,
    AV_NADAR = 40,
    AV_BUCEO_LENTO = 41,
    AV_BUCEO = 42,
    AV_MARCHA_4 = 44,
    AV_MARCHA_4_SIGUIENTE = 45,
    AV_ANIMAL_BUCEO = 52,
    AV_ANIMAL_NADAR = 53,
};

// The posture a carrier walks in on foot, and the carrying kind of a body carried while diving.
constexpr int32_t POSTURA_CARGANDO = 27, CARGA_BUCEANDO = 5;
// Capability bits read at world entry.
constexpr uint32_t CAP_BAJAR_ESCALERAS = 0x2, CAP_SUBIR_ESCALERAS = 0x1, CAP_CORRER_BAJAR = 0x8,
                   CAP_CORRER_SUBIR = 0x4, CAP_GIRO_ANDAR = 0x20, CAP_GIRO_QUIETO = 0x40, CAP_INCLINA = 0x80,
                   CAP_GIRO_ARRASTRARSE = 0x400;

} // namespace

// The hands win over the walking variation whenever their mode is not 0. A value outside the table
// falls back to row 0, so callers can index with the result directly.
int32_t MotorPeaton::GetVariacionAnimacion() const {
    const int32_t v = m_modoManos != 0 ? m_modoManos : m_variacionAndar;
    return v >= 0 && v < NUM_VARIACIONES_ANDAR ? v : 0;
}

// m_transporte holds the load kind plus one, which leaves 0 free to mean no load; the subtraction
// undoes that. While a load is carried, neither hands nor walking variation count.
CFilaAndar MotorPeaton::GetFilaAnimaciones() const {
    return m_transporte ? GetFilaMarchaEspecial(int32_t(m_transporte) - 1) : GetFilaVariacion(GetVariacionAnimacion());
}

// What the hands or arms now hold shows at once: the walk of a walking unit, the stance of one at rest.
void MotorPeaton::RenuevaAnimacionesMarcha() {
    // In the other state types the current requests are left alone; the new row is then read when
    // the gait next asks for its animations.
    if (!m_pBicho || m_tipoEstado != TEP_LIBRE) return;
    if (m_estado == 1)
        StartAnimacionMarcha();
    else
        SetAnimacionesMarcha();
}

void MotorPeaton::SetModoManos(int32_t modo) {
    // Repeating the current mode stops here, so calling this every tick does not restart the
    // requests. Mode 0 gives the choice back to m_variacionAndar.
    if (modo < 0 || modo > 10 || modo == m_modoManos) return;
    m_modoManos = modo;
    plat::Traza("PEATON %s: modo de manos %d", m_pBicho ? m_pBicho->GetNombre() : "-", modo);
    RenuevaAnimacionesMarcha();
}

void MotorPeaton::SetTransporte(int32_t tipo) {
    // Kind 2 is stored as 3; a negative or too large kind becomes 0, which is how a load is put
    // down.
    const uint8_t t = tipo >= 0 && tipo < NUM_MARCHAS_ESPECIALES ? uint8_t(tipo + 1) : 0;
    if (t == m_transporte) return;
    // Stored before the requests are renewed below, because GetFilaAnimaciones reads it to choose
    // the row.
    m_transporte = t;
    if (t)
        plat::Traza("PEATON %s: anda con la carga (marcha %d)", m_pBicho ? m_pBicho->GetNombre() : "-", tipo);
    else
        plat::Traza("PEATON %s: anda sin carga", m_pBicho ? m_pBicho->GetNombre() : "-");
    // A load on foot puts the carrier in the carrying posture, and putting it down stands him upright
    // again; a diver keeps diving with it.
    if (m_pBicho && !m_congelado && tipo != CARGA_BUCEANDO) {
        const int32_t postura = m_pBicho->GetPostura();
        // Only an upright creature (posture 1) takes the carrying posture, and only if the change
        // is allowed. If it is not, the load still counts and just the animation row changes.
        if (t && postura == 1 && m_tipoEstado == TEP_LIBRE && PuedeCambiarPostura(POSTURA_CARGANDO))
            CambiaPosturaConTransicion(POSTURA_CARGANDO);
        else if (!t && postura == POSTURA_CARGANDO && m_tipoEstado == TEP_LIBRE)
            CambiaPosturaConTransicion(1);
    }
    RenuevaAnimacionesMarcha();
}

void MotorPeaton::ClearAnimacionGiro() {
    m_peticion.SetGiro(0, 0, 0);
}

// Turn and idle are withdrawn first so that the advance stands alone. Gaits 2 and 5 pass to the
// run or walk update, which also weighs stairs, stealth and lean; an unknown gait asks for no
// advance.
void MotorPeaton::StartAnimacionMarcha() {
    ClearAnimacionGiro();
    m_peticion.SetQuieto(0);
    switch (m_modoMarcha) {
    case 1:
        // The animal stroke comes before speed. The slow stroke needs both a creature that is not
        // running and a model that has it; otherwise the normal stroke serves for both speeds.
        m_peticion.SetAvance(m_modoTorsion == 1                    ? AV_ANIMAL_NADAR
                             : (m_corriendo || !m_tieneNadarLento) ? AV_NADAR
                                                                   : AV_NADAR_LENTO);
        break;
    case 2:
    case 5:
        if (m_corriendo)
            UpdateAnimacionCorrer();
        else
            UpdateAnimacionAndar();
        break;
    case 3:
        m_peticion.SetAvance(AV_ARRASTRARSE);
        break;
    case 4:
        m_peticion.SetAvance(AV_MARCHA_4);
        break;
    default:
        break;
    }
}

// The counterpart of StartAnimacionMarcha for a creature at rest: turn and advance are withdrawn,
// then the gait's idle is asked for.
void MotorPeaton::SetAnimacionesMarcha() {
    ClearAnimacionGiro();
    m_peticion.SetAvance(0);
    switch (m_modoMarcha) {
    case 1:
        // A swimmer without an idle animation keeps stroking on the spot, slowly if it can, so
        // this is the one resting case that asks for an advance.
        if (!m_tieneQuietoNadar)
            m_peticion.SetAvance(m_tieneNadarLento ? AV_NADAR_LENTO : AV_NADAR);
        else
            m_peticion.SetQuieto(QUIETO_NADAR);
        break;
    case 2:
        // Stealth replaces the row's idle in gait 2 only; gait 5 below takes its row whatever
        // IsSigiloso says.
        m_peticion.SetQuieto(IsSigiloso() ? QUIETO_SIGILO : GetFilaAnimaciones().quieto);
        break;
    case 5:
        m_peticion.SetQuieto(GetFilaAnimaciones().quieto);
        break;
    case 3:
        m_peticion.SetQuieto(QUIETO_ARRASTRARSE);
        break;
    case 4:
        m_peticion.SetQuieto(QUIETO_MARCHA_4);
        break;
    default:
        break;
    }
}

void MotorPeaton::SetAnimacionesBuceo() {
    ClearAnimacionGiro();
    m_peticion.SetQuieto(0);
    // Other dive modes get no advance from here; they only lose the turn and the idle.
    if (m_modoBuceo == 1)
        m_peticion.SetAvance(GetVelocidadActual() > m_umbralVelBuceo ? AV_BUCEO : AV_BUCEO_LENTO);
}

// Later choices override earlier ones: the row's advance, then stealth, then stairs. One request
// goes out at the end, so the order of these tests is the priority.
void MotorPeaton::UpdateAnimacionAndar() {
    int32_t avance = m_modoMarcha == 2 || m_modoMarcha == 5 ? GetFilaAnimaciones().avance
                     : m_modoMarcha == 4 ? AV_MARCHA_4
                                         : AV_PRIMER_PASO;
    if (!m_giroEsquina && IsSigiloso()) avance = AV_SIGILO;
    const CSector* s = m_pBicho->GetSector();
    if (s && s->HasFlags(FlagSector::ESCALERA)) {
        // The height before the step is compared with the present one. Equal heights count as
        // going down, so a creature that has not changed height on a stair sector takes the
        // descending animation if it has it.
        const bool bajando = m_zAntesPaso >= m_pBicho->GetPosicion()[2];
        if (bajando && (m_capacidades & CAP_BAJAR_ESCALERAS)) avance = AV_ESCALERA_BAJAR;
        if (!bajando && (m_capacidades & CAP_SUBIR_ESCALERAS)) avance = AV_ESCALERA_SUBIR;
    }
    m_peticion.SetAvance(avance);
}

void MotorPeaton::UpdateAnimacionCorrer() {
    const CFilaAndar f = GetFilaAnimaciones();
    // Once the body leans into a corner the plain run is no longer asked for here, so the leaning
    // animation chosen further down is not replaced on each tick.
    if (!m_giroEsquina) {
        // A run that began with a turn gets a single walking advance before the running one;
        // clearing m_primerPaso makes the next call take the other branch.
        if (m_primerPaso && m_giroIniciado) {
            m_primerPaso = 0;
            m_peticion.SetAvance(m_modoMarcha == 2   ? f.avance
                                 : m_modoMarcha == 4 ? AV_MARCHA_4
                                                     : AV_PRIMER_PASO);
        } else {
            m_peticion.SetAvance(m_modoMarcha == 2   ? f.correr
                                 : m_modoMarcha == 4 ? AV_MARCHA_4_SIGUIENTE
                                                     : AV_CORRER);
        }
    }
    const CSector* s = m_pBicho->GetSector();
    if (s && s->HasFlags(FlagSector::ESCALERA)) {
        const bool bajando = m_zAntesPaso >= m_pBicho->GetPosicion()[2];
        if (bajando && (m_capacidades & CAP_CORRER_BAJAR)) m_peticion.SetAvance(AV_ESCALERA_BAJAR_CORRIENDO);
        if (!bajando && (m_capacidades & CAP_CORRER_SUBIR)) m_peticion.SetAvance(AV_ESCALERA_SUBIR_CORRIENDO);
        // Stairs end the choice here even when the creature lacks the matching capability, so no
        // lean is started or shown on them.
        return;
    }
    // The leaning runs exist only for the plain row: a load or any variation other than 0 keeps
    // its own running animation.
    if (m_transporte || GetVariacionAnimacion() != 0) return;
    const int32_t e = m_estadoPeaton;
    if (e == EP_ANDAR_RUTA_BORDE || e == EP_ANDAR_DESVIO || e == EP_ANDAR_SEGMENTO) {
        if ((m_capacidades & CAP_INCLINA) && !m_giroEsquina && m_ladoGiroRuta != 0) {
            const float d2 = Distancia2(m_pBicho->GetPosicion(), m_destino);
            const float v2 = m_velocidadPedida * m_velocidadPedida;
            // Within seven ticks of the corner the body starts leaning into it.
            if (v2 > 0 && !(d2 / v2 > 49.0f)) {
                m_giroEsquina = 1;
                // The sign follows the codes of GetLadoEsquina: side 1 leans negative and gets the
                // IZQ run, side 2 leans positive and gets the DRH run.
                m_inclinacionObjetivo = m_ladoGiroRuta == 1 ? -1.0f : 1.0f;
            }
        }
    } else if (e != EP_ANDAR_RUTA) {
        return;
    }
    if (m_tieneCorrerGiro) {
        // Without a corner the target returns to 0, but the two tests below read the present lean,
        // so the leaning run lasts until UpdatePresentacion has eased it out.
        if (m_ladoGiroRuta == 0 || !m_giroEsquina) m_inclinacionObjetivo = 0.0f;
        if (m_inclinacion > 0) m_peticion.SetAvance(AV_CORRER_GIRO_DRH);
        if (m_inclinacion < 0) m_peticion.SetAvance(AV_CORRER_GIRO_IZQ);
    }
}

// The turning request of a start: only the parameter when the animator already plays it toward the
// heading, else the animation, else the first step without a turn.
void MotorPeaton::PideGiro(int32_t animacion, uint32_t rumbo, uint32_t giro) {
    // Animation 0 leaves the flag as the caller set it. Callers that clear it beforehand can read
    // afterwards whether a turn really began, as DecideArranque does.
    if (animacion != 0) m_giroIniciado = 1;
    if (animacion != 0 && IsGiroAnimadorCerca(animacion, rumbo)) {
        m_peticion.SetParamGiro(giro);
    } else if (animacion != 0) {
        // The turn takes the place of the advance, so the advance is withdrawn before the turn is
        // requested.
        m_peticion.SetAvance(0);
        m_peticion.SetGiro(animacion, giro, rumbo);
    } else {
        m_peticion.SetAvance(m_modoMarcha == 2 || m_modoMarcha == 5 ? GetFilaAnimaciones().avance : AV_PRIMER_PASO);
        ClearAnimacionGiro();
    }
}

// True comes only on the tick the heading is reached. False means either that the turn goes on or
// that its step was refused and the order has already failed.
bool MotorPeaton::GiraAntesDeManiobra() {
    return GiraHaciaObjetivo(true);
}

bool MotorPeaton::GiraHaciaObjetivo(bool compruebaPaso) {
    CalcGiroPaso();
    // The step is tested before ApplyGiroPaso, so a refused turn is not applied by this call.
    if (compruebaPaso && (!IsPasoPermitido(&m_paso) || TestColisionPaso(&m_paso, 0))) {
        FailOrden();
        return false;
    }
    // A turn of no speed would never face the heading: it takes it at once.
    const bool encarado =
        m_velGiro == 0 || AbsDiferenciaAngulos(m_paso.angulo, m_anguloObjetivo) <= GetAngulos().g1;
    ApplyGiroPaso();
    if (!encarado) return false;
    ClearAnimacionGiro();
    // The last remainder, at most g1, is taken in one go, so what follows starts from the exact
    // heading and not from one close to it.
    m_pBicho->SetAngulo(m_anguloObjetivo);
    return true;
}

void MotorPeaton::StartGiroEnSitio(uint32_t rumbo) {
    // Angles are unsigned with the full circle at 2^32, so the subtraction wraps to the right
    // turn: 0x10000000 - 0xF0000000 gives 0x20000000, an eighth of a circle across zero.
    const uint32_t giro = rumbo - m_pBicho->GetAngulo();
    const uint32_t d = AbsDiferenciaAngulos(rumbo, m_pBicho->GetAngulo());
    const Angulos& a = GetAngulos();
    const CFilaAndar f = GetFilaAnimaciones();
    m_giroIniciado = 0;
    switch (m_modoMarcha) {
    case 1:
        // A swimmer gets no request at all here, not even the idle; the orders choose its strokes
        // themselves.
        return;
    case 2:
    case 5:
        if (!(m_capacidades & CAP_GIRO_ANDAR)) break;
        // Up to g45 no turning animation is used and the rest animation stays while the state
        // turns the body. Above it the 90 animation serves until g110, and from g110 on the 180
        // one.
        if (d < a.g110 && d <= a.g45) break;
        PideGiro(d < a.g110 ? f.giroAndar90 : f.giroAndar180, rumbo, giro);
        return;
    case 3:
        if (!(m_capacidades & CAP_GIRO_ARRASTRARSE)) break;
        // The crawl's turning speed is set before the angle is looked at, so it also holds for
        // small turns made without an animation.
        m_velGiro = a.g4;
        if (d < a.g110 && d <= a.g45) break;
        PideGiro(d < a.g110 ? GIRO_ARRASTRARSE_90 : GIRO_ARRASTRARSE_180, rumbo, giro);
        return;
    default:
        break;
    }
    SetAnimacionesMarcha();
}

// Three bands: above g45 a turning animation, between g6 and g45 the walk animation while the body
// comes round, and up to g6 the idle. Gaits without turning animations walk through every angle.
void MotorPeaton::StartGiroQuieto(uint32_t rumbo) {
    if (m_tipoEstado != TEP_LIBRE) return;
    const uint32_t giro = rumbo - m_pBicho->GetAngulo();
    const uint32_t d = AbsDiferenciaAngulos(rumbo, m_pBicho->GetAngulo());
    const Angulos& a = GetAngulos();
    m_giroIniciado = 0;
    const bool andar = m_modoMarcha == 2 && (m_capacidades & CAP_GIRO_QUIETO);
    const bool arrastrarse = m_modoMarcha == 3 && (m_capacidades & CAP_GIRO_ARRASTRARSE);
    if (!andar && !arrastrarse) {
        StartAnimacionMarcha();
        return;
    }
    if (d > a.g45) {
        const CFilaAndar f = GetFilaAnimaciones();
        const int32_t anim = andar ? (d > a.g90 ? f.giroQuieto180 : f.giroQuieto90)
                                   : (d > a.g90 ? GIRO_ARRASTRARSE_180 : GIRO_ARRASTRARSE_90);
        // Raised here and not left to PideGiro, so it is up even when the row holds animation 0
        // and only a first step is asked for.
        m_giroIniciado = 1;
        m_peticion.SetAvance(0);
        PideGiro(anim, rumbo, giro);
    } else if (d > a.g6) {
        StartAnimacionMarcha();
    } else {
        SetAnimacionesMarcha();
    }
}

void MotorPeaton::StartGiroPosturaEspecial(uint32_t rumbo) {
    if (m_tipoEstado != TEP_POSTURA_ESPECIAL) return;
    m_giroIniciado = 0;
    const uint32_t d = AbsDiferenciaAngulos(rumbo, m_pBicho->GetAngulo());
    const Angulos& a = GetAngulos();
    if (m_selectorQuieto == 2 && (m_capacidades & CAP_GIRO_ARRASTRARSE) && d > a.g45) {
        // IsGiroAnimadorCerca answers false outside TEP_LIBRE, so from this state PideGiro
        // requests the turn afresh each time.
        PideGiro(d >= a.g90 ? GIRO_ARRASTRARSE_180 : GIRO_ARRASTRARSE_90, rumbo,
                 rumbo - m_pBicho->GetAngulo());
        return;
    }
    // Indexed by m_selectorQuieto; entry 0 only fills the place, since the guard below starts at
    // 1.
    static constexpr int32_t kQuietos[6] = {0, 16, 19, 17, 18, 20};
    ClearAnimacionGiro();
    m_peticion.SetAvance(0);
    if (m_selectorQuieto >= 1 && m_selectorQuieto <= 5) m_peticion.SetQuieto(kQuietos[m_selectorQuieto]);
}

bool MotorPeaton::IsGiroAnimadorCerca(int32_t animacion, uint32_t rumbo) {
    Animador* an = m_pBicho->GetAnimador();
    if (!an || m_tipoEstado != TEP_LIBRE) return false;
    const int32_t e = an->GetGiro();
    bool coincide = animacion == e;
    // The accepted pairs work one way: a playing 6 answers a wish for 5, but a playing 5 does not
    // answer a wish for 6. Each gait accepts only its own pairs.
    if (m_modoMarcha == 2) coincide = coincide || (e == 6 && animacion == 5) || (e == 25 && animacion == 24);
    if (m_modoMarcha == 3) coincide = coincide || (e == 4 && animacion == 3);
    if (m_modoMarcha == 5)
        coincide = coincide || (e == 13 && animacion == 12) || (e == 17 && animacion == 16);
    if (!coincide) return false;
    uint32_t objetivo = 0;
    an->GetParamGiro(&objetivo);
    // The same animation is not enough: it must also be heading within g15 of the wanted heading,
    // or PideGiro requests a new turn.
    return AbsDiferenciaAngulos(rumbo, objetivo) < GetAngulos().g15;
}

// The drop line follows a unit hanging from a cable, a gutter or a pole that the local player sees, and
// goes as soon as it is anything else.
void MotorPeaton::UpdateSombraColgado() {
    CBicho* b = m_pBicho;
    CSector* s = b->GetSector();
    const bool colgado = m_tipoEstado == TEP_CABLE || m_tipoEstado == TEP_CANALON || m_tipoEstado == TEP_PALO;
    if (!colgado || !b->IsVisible() || !s) {
        delete m_sombraColgado;
        // The null makes the next hang build a new line and lets this branch run every tick
        // without harm.
        m_sombraColgado = nullptr;
        return;
    }
    const float* p = b->GetPosicion();
    const float f = s->GetAltura(p[0], p[1]);
    const float suelo[3] = {p[0], p[1], f};
    if (m_sombraColgado) {
        m_sombraColgado->SetPosicion(suelo);
        // The line spans from floor to creature: at height 120 above a floor at 30 it measures 90.
        m_sombraColgado->SetAltura(p[2] - f);
        m_sombraColgado->Update();
        return;
    }
    // A failed allocation leaves the pointer null, so the next tick simply tries again.
    m_sombraColgado = new (std::nothrow) CSombraColgado;
    if (m_sombraColgado) m_sombraColgado->Init(suelo, b->GetEscenario(), p[2] - f);
}

void MotorPeaton::UpdatePresentacion() {
    UpdateSombraColgado();
    Animador* an = m_pBicho->GetAnimador();
    if (!an) return;
    if (m_tipoEstado == TEP_LIBRE) {
        if (m_modoMarcha == 1) {
            m_pBicho->SetValorAnimador(1);
        } else if (m_modoMarcha == 3) {
            const CSector* s = m_pBicho->GetSector();
            m_pBicho->SetValorAnimador(s && s->medio == MEDIO_ORILLA ? 7 : 0);
            UpdateInclinacionSuelo();
        } else {
            m_pBicho->SetValorAnimador(0);
            // An advance counts if the animator is playing one that is not about to be withdrawn,
            // or if one is already requested, so the gait also refreshes on the tick it starts.
            const bool avanzando =
                (an->GetAvance() != 0 && !m_peticion.quitarAvance) || m_peticion.avance != 0;
            if (m_modoMarcha != 5 && avanzando) {
                if (m_corriendo) {
                    if (m_inclinacion != m_inclinacionObjetivo) {
                        const float antes = m_inclinacion;
                        // A full lean takes about five ticks. The lean moves before
                        // UpdateAnimacionCorrer, which picks the leaning run from this tick's
                        // value.
                        m_inclinacion += m_inclinacion < m_inclinacionObjetivo ? 0.2f : -0.2f;
                        if (m_inclinacion > 1) m_inclinacion = 1;
                        if (m_inclinacion < -1) m_inclinacion = -1;
                        // Steps of 0.2 seldom land exactly on 0. From 0.4 the lean goes to 0.2 and
                        // then close to 0, where crossing the sign or falling under 0.1 sets it to
                        // 0; otherwise it would swing around it.
                        if (m_inclinacionObjetivo == 0 &&
                            ((antes > 0) != (m_inclinacion > 0) || std::fabs(m_inclinacion) < 0.1f))
                            m_inclinacion = 0;
                    }
                    UpdateAnimacionCorrer();
                } else {
                    UpdateAnimacionAndar();
                }
            }
        }
        // Comes after the gait's choice on purpose: on a support the value is 0 even for a swimmer
        // or a crawler on the shore.
        if (GetFilaEstado().propiedades & PEP_EN_SOPORTE) m_pBicho->SetValorAnimador(0);
    } else if (m_tipoEstado == TEP_BUCEO && m_modoBuceo == 1) {
        m_pBicho->SetValorAnimador(0);
        // A push keeps the strokes going at speeds of 1 or less; without it a slow diver falls to
        // the idle.
        if (GetVelocidadActual() > 1.0f || m_empujeBuceo)
            m_peticion.SetAvance(m_modoTorsion == 1                        ? AV_ANIMAL_BUCEO
                                 : GetVelocidadActual() > m_umbralVelBuceo ? AV_BUCEO
                                                                           : AV_BUCEO_LENTO);
        else
            m_peticion.SetQuieto(QUIETO_BUCEO);
        UpdateInclinacionSuelo();
    } else if (m_tipoEstado == TEP_GARFIO) {
        m_pBicho->SetValorAnimador(0);
    }
}

void MotorPeaton::UpdateInclinacionSuelo() {
    // The pitch of a lying body follows the floor through the creature's joint, which the figure
    // side does not take yet; the decay of a standing creature's pitch is kept.
    const int32_t postura = m_pBicho->GetPostura();
    if (postura == 11 || postura == 17) return;
    // The pitch loses a tenth per call, so after ten calls about 35% is left. Divers keep theirs.
    if (m_tipoEstado != TEP_BUCEO && m_cabeceo != 0.0f) m_cabeceo *= 0.9f;
}

void MotorPeaton::UpdateTorsion() {
    const int32_t postura = m_pBicho->GetPostura();
    if (m_modoTorsion != 1 || (postura != 1 && postura != 5 && postura != 6)) return;
    // The cast to signed makes the turn directional: 0x20000000 gives about 0.785 radians and
    // 0xE0000000 about -0.785.
    const float r = float(double(int32_t(m_deltaGiro)) * (3.14159265358979323846 / 2147483648.0));
    constexpr float kGrado = 0.017453292f;
    for (int i = 0; i < NUM_ARTICULACIONES_TORSION; ++i) {
        // The root's target comes from SetObjetivoTorsionRaiz and not from the turn, so here it is
        // only eased.
        if (i != TORSION_RAIZ) {
            const float maxV = m_maxVelAngTorsion[i], maxT = m_maxTorsion[i];
            // The twist grows with the turn up to its limit: with maxV 0.1 and maxT 0.5, a turn of
            // 0.05 gives 0.25 and one of 0.2 gives 0.5. A joint with maxV 0 goes straight to its
            // limit on any turn and avoids the division.
            float t = std::fabs(r) > maxV ? (r < 0 ? -maxT : maxT) : (maxV > 0 ? r * maxT / maxV : 0.0f);
            if (i == TORSION_PECHO || i == TORSION_CUELLO) t = -t;
            m_torsionObjetivo[i] = t;
        }
        const float hueco = m_torsionObjetivo[i] - m_torsionActual[i];
        const float signo = hueco < 0 ? -1.0f : 1.0f;
        // Three stages keep the joint from overshooting: with a step of 0.1, a gap of 0.25 shrinks
        // to 0.15 and 0.05, then by one degree (0.0175) to about 0.033 and 0.015, and then closes
        // exactly.
        if (std::fabs(hueco) > m_acelTorsion[i])
            m_torsionActual[i] += signo * m_acelTorsion[i];
        else if (std::fabs(hueco) > kGrado)
            m_torsionActual[i] += signo * kGrado;
        else
            m_torsionActual[i] = m_torsionObjetivo[i];
    }
    CModelo& modelo = m_pBicho->GetTipoModelo();
    modelo.SetInclinacionRaiz(m_torsionActual[TORSION_RAIZ]);
    // The six joints are read as neighbours from TORSION_PECHO on, so their order in the
    // enumeration must match the parameters of SetTorsiones.
    const float* t = &m_torsionActual[TORSION_PECHO];
    modelo.SetTorsiones(t[0], t[1], t[2], t[3], t[4], t[5]);
}

void MotorPeaton::SetObjetivoTorsionRaiz(const float* punto) {
    if (m_modoTorsion != 1 || !punto) return;
    const float* p = m_pBicho->GetPosicion();
    // The angle is the climb over the flat distance: 10 up and 10 away gives 0.785, and a point
    // straight above gives a quarter turn. UpdateTorsion moves the body towards it tick by tick.
    m_torsionObjetivo[TORSION_RAIZ] =
        float(std::atan2(double(punto[2] - p[2]), std::sqrt(double(Distancia2(p, punto)))));
}

// Request admission, layer resolution, synchronised stepping and the saved block of the human animator.
#include "Juego/Animaciones/AnimadorHumano.h"

#include <cmath>

#include "EngineGrafico/Modelos/CModelo3D.h"
#include "Juego/Animaciones/CDefinicionAnimacion.h"
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Animaciones/TablasAnimadorHumano.h"
#include "Juego/Figuras/CInstanciaGrafica.h"
#include "Juego/Figuras/FuenteModelos.h"
#include "Juego/Modelos/CFuenteModelosABI.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"

namespace {

// Chooses which of five layers drives a human figure and steps its animation on each tick. A
// request is remembered in its own m_peticion field and either goes at once through Pide, which
// looks up a blend, and Start, which sets the layer, or waits. m_bIndefinido means that the
// current layer has ended; Update then starts the highest request left, in the order free, turn,
// movement, idle. A wound stands above these and takes its form from the movement asked for. The
// Set methods for turn, movement and idle store the new kind only after Pide has run, because Pide
// may compare it with the old one.
enum Peticion { PETICION_PLAY = 0, PETICION_GIRO = 1, PETICION_AVANCE = 2, PETICION_QUIETO = 3 };

constexpr float FRAME_HERIDO = 3.0f;

// No row, or no table, gives back a default CTransicionPedida. A row with 0 frames still counts as
// found but asks for no blend.
CTransicionPedida Busca(int32_t peticion, int32_t capa, int32_t desde, int32_t hasta) {
    CTransicionPedida t;
    const CTransicionCapa* tabla = GetTablaTransiciones(peticion, capa);
    for (; tabla && tabla->desde != -1; ++tabla)
        if (tabla->desde == desde && tabla->hasta == hasta) {
            t.hallada = true;
            t.mezcla = tabla->frames != 0;
            t.frames = tabla->frames;
            t.fase = tabla->fase != 0;
            break;
        }
    return t;
}

bool EsBuceo(int32_t tipo) {
    return tipo == 41 || tipo == 42 || tipo == 43 || tipo == 52;
}

} // namespace

void AnimadorHumano::Resetea() {
    m_capa = CAPA_QUIETO;
    m_velocidadLibre = 1.0f;
    m_bIndefinido = 0;
    m_posturaHerido = 0;
    m_peticionHerido = -1;
    m_peticionLibre = -1;
    m_frameLibre = -1.0f;
    m_peticionGiro = 0;
    m_paramGiro = 0;
    m_peticionAvance = 0;
    m_peticionQuieto = 1;
    m_animQuietoVariable = -1;
    m_posturaHeridoAnterior = 0;
    m_libreActual = -1;
    m_giroActual = 0;
    m_avanceActual = 0;
    m_quietoActual = 1;
}

int32_t AnimadorHumano::Init(const char* token, CNodoEtiqueta* nodo, int32_t escenario, int32_t sombra) {
    Free();
    Resetea();
    return Animador::Init(token, nodo, escenario, sombra);
}

const char* AnimadorHumano::GetNombreCapa(int32_t capa, bool indefinido) {
    // The index is the layer's value, and AnimadorAnimal asks for its own layer plus one, so both
    // arrays must keep this order.
    static const char* const nombres[5] = {"HERIDO", "LIBRE", "GIRO", "AVANCE", "QUIETO"};
    static const char* const indefinidos[5] = {"HERIDO (Indef)", "LIBRE  (Indef)", "GIRO   (Indef)",
                                               "AVANCE (Indef)", "QUIETO (Indef)"};
    if (capa < 0 || capa > 4) return "DESCONOCIDO";
    return indefinido ? indefinidos[capa] : nombres[capa];
}

// Requests.

void AnimadorHumano::SetHerido(int32_t animacion) {
    // The request is stored first because ResuelveHerido may cancel it again, when the movement
    // has no wounded form.
    m_peticionHerido = animacion;
    ResuelveHerido(animacion);
}

void AnimadorHumano::ClearHerido() {
    m_peticionHerido = -1;
    if (m_capa == CAPA_HERIDO) m_bIndefinido = 1;
}

void AnimadorHumano::Play(int32_t animacion, float frameInicio, float velocidad) {
    if (animacion == -1) return;
    m_peticionLibre = animacion;
    m_frameLibre = frameInicio;
    m_velocidadLibre = velocidad;
    if (m_capa != CAPA_HERIDO || m_bIndefinido) PideLibre(animacion, frameInicio);
}

void AnimadorHumano::Stop() {
    m_peticionLibre = -1;
    m_frameLibre = -1.0f;
    if (m_capa == CAPA_LIBRE) m_bIndefinido = 1;
}

void AnimadorHumano::SetGiro(int32_t tipo, uint32_t angulo, uint32_t parametro) {
    // A new turn cuts a wound short. Marking the layer as ended lets the test below pass, unless a
    // free animation is waiting.
    if (m_capa == CAPA_HERIDO && tipo != 0) {
        m_peticionHerido = -1;
        m_bIndefinido = 1;
    }
    // The raw angle is kept for a turn that has to wait, as its top half tells StartGiro the
    // direction; once the turn starts, PideGiro replaces it with the size.
    m_anguloGiro = angulo;
    m_paramGiro = parametro;
    if (tipo == 0) {
        m_peticionGiro = 0;
        if (m_capa == CAPA_GIRO) m_bIndefinido = 1;
        return;
    }
    if (m_capa == CAPA_GIRO || m_capa == CAPA_AVANCE || m_capa == CAPA_QUIETO ||
        (m_bIndefinido && m_peticionLibre == -1))
        PideGiro(tipo, angulo);
    m_peticionGiro = tipo;
}

void AnimadorHumano::SetAvance(int32_t tipo) {
    // Wounded postures 2 and 3 are moving ones and go on through a new movement; the others are
    // cut short by it.
    if (m_capa == CAPA_HERIDO && m_posturaHerido != 2 && m_posturaHerido != 3 && tipo != 0) {
        m_peticionHerido = -1;
        m_bIndefinido = 1;
    }
    if (tipo == 0) {
        m_peticionAvance = 0;
        if (m_capa == CAPA_AVANCE) m_bIndefinido = 1;
        return;
    }
    if (m_capa == CAPA_AVANCE || m_capa == CAPA_QUIETO ||
        (m_bIndefinido && m_peticionLibre == -1 && m_peticionGiro == 0))
        PideAvance(tipo);
    m_peticionAvance = tipo;
}

void AnimadorHumano::SetQuieto(int32_t tipo) {
    if (m_capa == CAPA_HERIDO && m_posturaHerido != 1 && tipo != 0) {
        m_peticionHerido = -1;
        m_bIndefinido = 1;
    }
    if (m_capa == CAPA_QUIETO ||
        (m_bIndefinido && m_peticionLibre == -1 && m_peticionGiro == 0 && m_peticionAvance == 0))
        PideQuieto(tipo);
    m_peticionQuieto = tipo;
}

// Resolution: the transition tables, then the layer's start.

int32_t AnimadorHumano::ValorActual() const {
    // The result is an animation for the free layer and a kind for the others, to match desde in
    // the table of that layer. The wounded layer has no value of its own here, so callers test for
    // it first.
    switch (m_capa) {
    case CAPA_LIBRE:
        return m_libreActual;
    case CAPA_GIRO:
        return m_giroActual;
    case CAPA_AVANCE:
        return m_avanceActual;
    default:
        return m_quietoActual;
    }
}

void AnimadorHumano::PideLibre(int32_t animacion, float frame) {
    if (m_capa == CAPA_HERIDO) {
        const CDatosDefinicion* d = Definicion(animacion);
        // After a wound, a definition with ponFinalTrasHerido starts at its end, whatever frame
        // was asked for.
        if (d && d->ponFinalTrasHerido) frame = float(GetNumFrames(animacion));
        StartLibre(animacion, frame, CTransicionPedida{});
        return;
    }
    const int32_t desde = ValorActual();
    StartLibre(animacion, frame, Busca(PETICION_PLAY, m_capa, desde, animacion));
}

void AnimadorHumano::PideGiro(int32_t tipo, uint32_t angulo) {
    CTransicionPedida t;
    if (m_capa != CAPA_HERIDO) {
        const int32_t desde = ValorActual();
        t = Busca(PETICION_GIRO, m_capa, desde, tipo);
    }
    m_anguloGiro = StartGiro(tipo, angulo, t);
}

void AnimadorHumano::PideAvance(int32_t tipo) {
    if (m_capa == CAPA_AVANCE) {
        if (tipo == m_peticionAvance) return;
        // Moving among kinds 41, 42 and 52 keeps the animation and changes only the pace: from 41
        // to 42 a cycle goes from 52 to 80 units. A change to or from 43 starts anew.
        if (EsBuceo(m_peticionAvance) && EsBuceo(tipo) && (m_peticionAvance == 43) == (tipo == 43)) {
            m_avanceActual = tipo;
            return;
        }
    }
    CTransicionPedida t;
    if (m_capa != CAPA_HERIDO) {
        const int32_t desde = ValorActual();
        t = Busca(PETICION_AVANCE, m_capa, desde, tipo);
    }
    StartAvance(tipo, t);
}

void AnimadorHumano::PideQuieto(int32_t tipo) {
    if (m_capa == CAPA_QUIETO && tipo == m_peticionQuieto) return;
    CTransicionPedida t;
    if (m_capa == CAPA_HERIDO) {
        t = CTransicionPedida{true, true, 5, false};
    } else {
        const int32_t desde = ValorActual();
        t = Busca(PETICION_QUIETO, m_capa, desde, tipo);
    }
    StartQuieto(tipo, t);
}

void AnimadorHumano::Arranca(int32_t animacion, const CTransicionPedida& t, float frame) {
    m_ultimaTransicion = t;
    if (animacion < 0 || !m_bAnimacionPropia) return;
    const int32_t r = StartAnimacion(animacion, t.hallada, t.mezcla, t.frames, t.fase, frame, true);
    const char* nombre = m_pBicho ? m_pBicho->GetNombre() : m_token;
    plat::Traza("Animador %s: %s %s%s", nombre, GetNombreCapa(m_capa, false),
                GetNombreAnimacion(animacion) ? GetNombreAnimacion(animacion) : "?",
                r ? " (no la tiene)" : "");
}

void AnimadorHumano::StartLibre(int32_t animacion, float frame, const CTransicionPedida& t) {
    m_capa = CAPA_LIBRE;
    m_libreActual = animacion;
    m_bIndefinido = 0;
    Arranca(animacion, t, frame);
    // A caller-driven animation shows the caller's frame from its first tick, not its own first frame.
    if (m_pDefinicion && (m_pDefinicion->flags & DEF_AVANCE_MANUAL)) SincronizaManual();
}

// The upper half of the angle range turns right: 0xC0000000 picks derecha and comes back as
// 0x40000000, 90 degrees. A kind without turn animations still takes the layer but starts nothing.
uint32_t AnimadorHumano::StartGiro(int32_t tipo, uint32_t angulo, const CTransicionPedida& t) {
    m_capa = CAPA_GIRO;
    m_giroActual = tipo;
    m_bIndefinido = 0;
    int32_t derecha, izquierda;
    uint32_t nominal;
    if (GetAnimacionesGiro(tipo, &derecha, &izquierda, &nominal)) {
        m_giroNominal = nominal;
        Arranca(angulo >= 0x80000000u ? derecha : izquierda, t, -1.0f);
    } else {
        m_ultimaTransicion = t;
    }
    return angulo < 0x80000000u ? angulo : 0u - angulo;
}

void AnimadorHumano::StartAvance(int32_t tipo, const CTransicionPedida& t) {
    m_capa = CAPA_AVANCE;
    m_avanceActual = tipo;
    m_bIndefinido = 0;
    if (tipo != 26 && tipo != 27) {
        Arranca(GetAnimacionAvance(tipo), t, -1.0f);
        return;
    }
    // A run mixed with a running turn on the model's two channels, in step with a run already playing.
    m_ultimaTransicion = t;
    const int32_t giro = tipo == 26 ? ANIM_CORRER_GIRO_IZQ : ANIM_CORRER_GIRO_DRH;
    const CDatosDefinicion* correr = Definicion(ANIM_CORRER);
    const CDatosDefinicion* lado = Definicion(giro);
    IInstanciaModelo* i = m_pInstancia ? m_pInstancia->GetInstanciaModelo() : nullptr;
    auto* abi = dynamic_cast<CInstanciaModeloABI*>(i);
    // A failed cast or a missing instance leaves abi null, so past this line i is valid too. On a
    // return here the layer is already set, but no mix starts.
    if (!m_bAnimacionPropia || !correr || !lado || !abi) return;
    float frame = 0.0f;
    // The frame carries over only from the run or from this same turn, and only within the run's
    // length: at frame 7.5 of 16 the mix starts at 7.5, otherwise at 0.
    if ((m_animacion == ANIM_CORRER || m_animacion == giro) && i->GetFrame() < float(correr->numFrames))
        frame = i->GetFrame();
    if (abi->GetInstanciaABI().StartDosAnimaciones(correr->animacionABI, lado->animacionABI, 1.0f, frame,
                                                   true) == 0)
        SetAnimacionActual(ANIM_CORRER);
}

void AnimadorHumano::StartQuieto(int32_t tipo, const CTransicionPedida& t) {
    m_capa = CAPA_QUIETO;
    m_quietoActual = tipo;
    m_bIndefinido = 0;
    // Kind 29 takes its animation from m_animQuietoVariable. Kind 14 shows its last frame from the
    // start: 20 frames give 19.
    const int32_t animacion = tipo == 29 ? m_animQuietoVariable : GetAnimacionQuieto(tipo);
    const float frame = tipo == 14 ? float(GetNumFrames(animacion) - 1) : -1.0f;
    Arranca(animacion, t, frame);
}

// Wounds.

int32_t AnimadorHumano::CalculaPosturaHerido() {
    // The layer decides first, since a figure that turns or idles counts as standing, posture 1,
    // whatever else it was asked to do. In the free and wounded layers the waiting movement
    // decides, then the idle request.
    if (m_capa == CAPA_GIRO || m_capa == CAPA_QUIETO) return 1;
    if (m_capa == CAPA_AVANCE) return GetCategoriaAvance(m_peticionAvance);
    if (m_peticionAvance != 0) return GetCategoriaAvance(m_peticionAvance);
    return m_peticionQuieto != 0 ? 1 : 0;
}

bool AnimadorHumano::TieneAnimacionHerido(int32_t postura) {
    // Postures 0 and 1 use the animation passed in and 5 uses none, so only 2 and 3 need one of
    // their own. On false, ResuelveHerido falls back to posture 1.
    switch (postura) {
    case 0:
    case 1:
    case 5:
        return true;
    case 2:
        return HasAnimacion(ANIM_ANDAR_HERIDO);
    case 3:
        return HasAnimacion(ANIM_CORRER_HERIDO);
    default:
        return false;
    }
}

// An animacion of -1 only works out the posture again, as UpdateCapas does when a movement is
// asked for during a standing wound. Nothing is restarted, but StepHerido then paces by the new
// posture.
void AnimadorHumano::ResuelveHerido(int32_t animacion) {
    const int32_t vieja = m_posturaHerido;
    m_posturaHerido = CalculaPosturaHerido();
    if (!TieneAnimacionHerido(m_posturaHerido)) m_posturaHerido = 1;
    if (m_capa == CAPA_HERIDO) {
        if (m_posturaHerido == 5) {
            m_peticionHerido = -1;
            m_bIndefinido = 1;
        } else if (vieja == 1 && m_peticionAvance != 0 && animacion != -1) {
            StartHerido(animacion, CTransicionPedida{true, true, 10, false});
        }
    } else if (animacion != -1) {
        // A wound cuts in directly from movement or idle; from a turn or a free animation it
        // blends over 4 frames.
        if (m_capa == CAPA_AVANCE || m_capa == CAPA_QUIETO)
            StartHerido(animacion, CTransicionPedida{});
        else
            StartHerido(animacion, CTransicionPedida{false, true, 4, false});
    }
}

void AnimadorHumano::StartHerido(int32_t animacion, const CTransicionPedida& t) {
    m_bIndefinido = 0;
    m_posturaHeridoAnterior = m_posturaHerido;
    switch (m_posturaHerido) {
    case 0:
    case 1:
        m_capa = CAPA_HERIDO;
        Arranca(animacion, t, FRAME_HERIDO);
        break;
    case 2:
        m_capa = CAPA_HERIDO;
        Arranca(ANIM_ANDAR_HERIDO, t, FRAME_HERIDO);
        break;
    case 3:
        m_capa = CAPA_HERIDO;
        Arranca(ANIM_CORRER_HERIDO, t, FRAME_HERIDO);
        break;
    case 5:
        // No wounded form: the movement goes on and the unit bleeds.
        m_capa = CAPA_AVANCE;
        m_ultimaTransicion = t;
        StartSangrado(0);
        break;
    default:
        break;
    }
}

// The tick.

void AnimadorHumano::PasoTransicion() {
    StepTransicion(m_pInstancia ? m_pInstancia->GetInstanciaModelo() : nullptr);
}

float AnimadorHumano::PasoDefinicion() const {
    // A step of 0 or less measures no cycle: it is taken as not given.
    return m_pDefinicion && m_pDefinicion->pasoAvance > 0.0f ? m_pDefinicion->pasoAvance : -1.0f;
}

// Here m is how much the figure moved this tick and n how much one cycle covers, so the animation
// advances by its frame count times m / n: 26 frames and 2 units at 52 make one frame. The helper
// o prefers the definition's step to the nominal one; kinds given a bare number ignore it.
void AnimadorHumano::StepAvance() {
    float d, d3, z, t;
    Movimiento(&d, &d3, &z, &t);
    const float p = PasoDefinicion();
    auto o = [p](float nominal) { return p > 0.0f ? p : nominal; };
    const int32_t k = m_avanceActual;
    float m = 0.0f, n = 0.0f;
    // Turning counts as movement too, so the animation also runs when turning on the spot: 36
    // degrees add 5 units here and 11 for the kinds at 120.
    if ((k >= 1 && k <= 7) || k == 20 || k == 21 || k == 44 || k == 54 || k == 55 || (k >= 58 && k <= 65) ||
        (k >= 67 && k <= 71))
        m = d + t * 0.1388889f, n = o(52.0f);
    else if (k == 8 || k == 9)
        m = d3, n = o(52.0f);
    else if (k == 10 || k == 11)
        m = d, n = o(25.0f);
    else if (k == 12)
        m = d, n = o(20.5f);
    else if (k == 13)
        m = d, n = o(36.2f);
    else if (k == 14 || k == 15 || k == 56 || k == 57)
        m = d, n = o(52.0f);
    else if ((k >= 16 && k <= 19) || k == 36)
        m = d, n = 52.0f;
    else if ((k >= 22 && k <= 27) || k == 29 || k == 45 || k == 51)
        m = d3 + t * 0.3055556f, n = o(120.0f);
    else if (k == 30)
        m = d, n = 50.0f;
    else if (k == 31 || k == 32)
        m = z, n = o(52.0f);
    else if ((k >= 33 && k <= 35) || k == 37 || k == 38)
        m = z, n = 52.0f;
    else if (k == 39 || k == 40)
        m = d3, n = o(65.0f);
    else if (k == 41 || k == 52 || k == 53)
        m = d3, n = 52.0f;
    else if (k == 42)
        m = d3, n = 80.0f;
    else if (k == 47)
        m = z, n = 28.0f;
    else if (k == 48)
        m = z, n = 25.46f;
    else if (k == 49 || k == 50)
        m = d, n = 16.75f;
    else if (k == 66)
        m = d3 + t * 0.3055556f, n = o(360.0f);
    // Kinds not listed above, 43 among them, leave n at 0 and hold their frame. A figure at scale
    // 2 needs twice the distance for a cycle.
    if (n > 0.0f) {
        const float escala = m_pParte && m_pParte->escala > 0.0f ? m_pParte->escala : 1.0f;
        AvanzaAnimacion(float(GetNumFramesActual()) * m / (n * escala));
    }
    PasoTransicion();
}

void AnimadorHumano::StepGiro() {
    const int32_t k = m_giroActual;
    const bool avanza = (k >= 1 && k <= 8) || (k >= 11 && k <= 19) || (k >= 22 && k <= 31);
    // The whole angle, in degrees, is worth one full animation: for 90 degrees and 30 frames, 9
    // degrees this tick move it on 3 frames.
    const float total = float(double(m_anguloGiro) * 180.0 / 2147483648.0);
    CorrigeGiro(m_giroNominal, m_anguloGiro);
    if (avanza && total > 0.0f) {
        float d, d3, z, t;
        Movimiento(&d, &d3, &z, &t);
        AvanzaAnimacion(float(GetNumFramesActual()) * t / total);
    }
    PasoTransicion();
}

void AnimadorHumano::StepHerido() {
    float paso = 1.0f;
    if (m_posturaHerido == 1 && m_peticionQuieto == 0) {
        m_peticionHerido = -1;
        if (m_capa == CAPA_HERIDO) {
            m_bIndefinido = 1;
            PasoTransicion();
            return;
        }
    } else if (m_posturaHerido == 2 || m_posturaHerido == 3) {
        float d, d3, z, t;
        Movimiento(&d, &d3, &z, &t);
        const float p = PasoDefinicion();
        const float f = float(GetNumFramesActual());
        paso = m_posturaHerido == 2 ? f * (d + t * 0.1388889f) / (p > 0.0f ? p : 52.0f)
                                    : f * (d3 + t * 0.2222222f) / (p > 0.0f ? p : 120.0f);
        // A figure that slows or stops still gets through its wound: 24 frames and half a unit at
        // 52 give 0.23, which is raised to 1 frame per tick.
        if (paso < 0.5f) paso = 1.0f;
    }
    AvanzaAnimacion(paso);
    PasoTransicion();
}

// UpdateCapas must come first: it measures the movement from the saved position, and saving
// earlier would leave nothing to measure.
void AnimadorHumano::Update() {
    UpdateCapas();
    // The movement is measured from this animator's own previous step, drawn or not: the pedestrian
    // engine reads frames and marks from here, so a headless run must see what a drawn one sees.
    m_medida.Guarda(m_pos, m_angulo);
}

// Steps the current layer and, if that layer has ended, starts the next one in the same tick.
// ANIM_FL_EMPEZADA holds back the step but not the choice of a new layer.
void AnimadorHumano::UpdateCapas() {
    if (!m_bIndefinido && !(m_flags & ANIM_FL_EMPEZADA)) {
        const bool manual = m_pDefinicion && (m_pDefinicion->flags & DEF_AVANCE_MANUAL);
        switch (m_capa) {
        case CAPA_HERIDO:
            if (m_posturaHerido == 1 && m_peticionAvance != 0) ResuelveHerido(-1);
            StepHerido();
            if (EnFinAnimacion()) {
                m_peticionHerido = -1;
                if (m_capa == CAPA_HERIDO) m_bIndefinido = 1;
            }
            break;
        case CAPA_LIBRE:
            if (manual)
                SincronizaManual();
            else
                AvanzaAnimacion(m_velocidadLibre);
            PasoTransicion();
            if (m_pDefinicion && (m_pDefinicion->flags & DEF_PONERYOLVIDAR) && EnFinAnimacion()) {
                m_peticionLibre = -1;
                m_frameLibre = -1.0f;
                if (m_capa == CAPA_LIBRE) m_bIndefinido = 1;
            }
            break;
        case CAPA_GIRO:
            StepGiro();
            break;
        case CAPA_AVANCE:
            StepAvance();
            break;
        case CAPA_QUIETO:
            if (manual)
                SincronizaManual();
            else
                AvanzaAnimacion(1.0f);
            PasoTransicion();
            break;
        default:
            break;
        }
    }
    if (!m_bIndefinido) return;
    // Lower requests stay stored while a higher one plays: after Play and Stop over a walk,
    // m_peticionAvance still holds the walk and starts it again here.
    if (m_peticionLibre != -1)
        PideLibre(m_peticionLibre, m_frameLibre);
    else if (m_peticionGiro != 0)
        PideGiro(m_peticionGiro, m_anguloGiro);
    else if (m_peticionAvance != 0)
        PideAvance(m_peticionAvance);
    else
        PideQuieto(m_peticionQuieto);
}

int32_t AnimadorHumano::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    // The reset comes before the read, so a load that fails in the base or finds it not
    // initialised leaves default requests, not those from before.
    if (!bEscribe) Resetea();
    const int32_t r = Animador::Serialize(bEscribe, flujo);
    if (r != 0 || !m_bInit) return r;
    // The list is the layout for both directions: a field added, removed or moved here changes how
    // existing saves are read, and TAM_BLOQUE_HUMANO has to match.
    const int32_t bloque = CBloqueAnimador::Serialize(bEscribe, flujo, TAM_BLOQUE_HUMANO, [this](CBloqueAnimador& b) {
        b.Campo(m_capa);
        b.Campo(m_velocidadLibre);
        b.Byte(m_bIndefinido);
        b.Campo(m_posturaHerido);
        b.Campo(m_peticionHerido);
        b.Campo(m_peticionLibre);
        b.Campo(m_frameLibre);
        b.Campo(m_peticionGiro);
        b.Campo(m_anguloGiro);
        b.Campo(m_paramGiro);
        b.Campo(m_peticionAvance);
        b.Campo(m_peticionQuieto);
        b.Campo(m_giroNominal);
        b.Campo(m_animQuietoVariable);
        b.Campo(m_posturaHeridoAnterior);
        b.Campo(m_libreActual);
        b.Campo(m_giroActual);
        b.Campo(m_avanceActual);
        b.Campo(m_quietoActual);
    });
    return bloque != 0 ? 1 : m_medida.Serialize(bEscribe, flujo);
}

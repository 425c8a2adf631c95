// The numbered particle emitters: the kind table, the per-kind records and the step shared by all kinds.
#include "EngineGrafico/Efectos/CEmisorParticulas.h"

#include "EngineGrafico/Efectos/CSpriteEfecto.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/TonoAmbiente.h"
#include "utils/CAleatorio.h"
#include "utils/Geometria/Finitos.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>
#include <cmath>
#include <strings.h>

namespace {

// Runs particle emitters chosen by a kind number, from splashes and sparks to smoke, bubbles and
// falling water. Init turns the kind into one parameter record per source through Rellena, and
// Update then steps the sources and decides when the emitter has finished. CalculaAspecto must run
// for a camera before drawing, since the draw reads the screen points and scales kept in the
// particles. Emission is held twice, as a bit in m_estado and as a flag in each source, and the
// start and stop methods change both together.
struct FilaTipo {
    const char* nombre;
    int32_t n;
};

// The row number is the kind number, so the order must match the PART_ constants. The count feeds
// the sizes in Rellena; falling water has 0 because Init takes its count from the caller.
constexpr FilaTipo kTipos[NUM_TIPOS_PARTICULAS] = {
    {"CHAPOTEO_NORMAL", 35},
    {"CHAPOTEO_SUAVE", 30},
    {"CHAPOTEO_ESTELA", 25},
    {"CHAPOTEO_ESTELA_EMBARCACION", 60},
    {"CHAPOTEO_DUCHA", 55},
    {"CHISPA_NORMAL", 10},
    {"CHISPA_SMALL", 7},
    {"LLAMA_SOPLETE", 10},
    {"BUBBLES_SUPERFICIE", 25},
    {"BUBBLES_UNDERWATER", 30},
    {"BUBBLES_ARPON", 50},
    {"HUMILLO", 70},
    {"HUMO_TREN", 25},
    {"CHAPOTEO_ESTELA_EMBARCACION_GORDA", 600},
    {"VAHO", 24},
    {"HUMO_TUBO_ESCAPE", 70},
    {"AGUA_CAYENDO", 0},
};

void Pon3(float* d, float x, float y, float z) {
    d[0] = x;
    d[1] = y;
    d[2] = z;
}

// Alpha may be left out and is then 0; DibujaHardware ignores the particle's alpha for additive
// sources.
void Color(uint8_t* d, int r, int g, int b, int a = 0) {
    d[0] = uint8_t(r);
    d[1] = uint8_t(g);
    d[2] = uint8_t(b);
    d[3] = uint8_t(a);
}

// The record of one source of the kind; n is the kind's creation count.
void Rellena(ParametrosParticulas& p, int32_t tipo, int32_t n, const float* dir, uint8_t vida,
             int32_t extra) {
    // Starts from the defaults, so whatever a kind does not set, such as the final colour of a
    // normal splash, keeps its default.
    p = ParametrosParticulas{};
    constexpr uint8_t LINEAL_ADITIVO = ParametrosParticulas::COLOR_LINEAL | ParametrosParticulas::ADITIVO;
    const float cero[3] = {};
    const float* base = dir ? dir : cero;
    // Fills the fields the kinds have in common. With conDir false the caller's direction is
    // dropped and the base velocity is zero; the life is limited to what its 16 bits can hold.
    auto Comun = [&](bool conDir, float sx, float sy, float sz, int32_t disco, int32_t pool, int32_t porTick,
                     int32_t enfriamiento, float tamN, float tamM, int32_t vidaP, float az, float dx,
                     float dy, float dz, uint8_t flags) {
        Pon3(p.velocidad, conDir ? base[0] : 0.0f, conDir ? base[1] : 0.0f, conDir ? base[2] : 0.0f);
        Pon3(p.dispersion, sx, sy, sz);
        p.radioDisco = disco;
        p.tamPool = pool;
        p.porTick = porTick;
        p.enfriamiento = enfriamiento;
        p.tamNacer = tamN;
        p.tamMorir = tamM;
        p.vida = int16_t(std::clamp(vidaP, 0, 32767));
        Pon3(p.aceleracion, 0.0f, 0.0f, az);
        Pon3(p.amortiguacion, dx, dy, dz);
        p.flagsAspecto = flags;
    };
    switch (tipo) {
    case PART_CHAPOTEO_NORMAL:
        // With n = 35 the pool is 35 and the count per tick 35 / 3 + 1 = 12, so three ticks are
        // enough to use the whole pool.
        Comun(true, 5, 5, 1, 3, n, n / 3 + 1, -1, 1.6f, 1.0f, 15, -0.6f, 0.98f, 0.98f, 0.95f, LINEAL_ADITIVO);
        Color(p.colorInicial, 112, 112, 112);
        break;
    case PART_CHAPOTEO_SUAVE:
        Comun(true, 4, 4, 1, 3, n, n / 3 + 1, -1, 1.6f, 1.0f, 15, -0.1f, 0.98f, 0.98f, 0.95f, LINEAL_ADITIVO);
        Color(p.colorInicial, 48, 48, 48);
        break;
    case PART_CHAPOTEO_ESTELA:
        // The product comes before the integer division: n = 25 gives a pool of 150 and a life of
        // 150 / 4 = 37.
        Comun(false, 4, 4, 0, 3, 6 * n, 4, 1, 2.0f, 1.0f, 6 * n / 4, 0, 0.98f, 0.98f, 0, LINEAL_ADITIVO);
        Color(p.colorInicial, 48, 48, 48);
        break;
    case PART_CHAPOTEO_ESTELA_EMBARCACION:
        // The life equals the pool divided by the count per tick, so particles die about as fast
        // as new ones need their places: n = 60 gives a pool of 240, 6 per tick and a life of 40.
        // Change one of the three and the others should follow. Several kinds below keep the same
        // balance.
        Comun(false, 1.6f, 1.6f, 0, 6, 4 * n, 6, 0, 2.5f, 1.5f, 2 * n / 3, 0, 0.95f, 0.95f, 0,
              LINEAL_ADITIVO);
        Color(p.colorInicial, 48, 54, 60);
        break;
    case PART_CHAPOTEO_DUCHA:
        // Here the division rounds down: n = 55 gives a pool of 220 and a life of 220 / 15 = 14.
        Comun(false, 1.6f, 1.6f, 0, 25, 4 * n, 15, 0, 3.0f, 3.5f, 4 * n / 15, 0, 1, 1, 0, LINEAL_ADITIVO);
        Color(p.colorInicial, 48, 54, 60);
        Color(p.colorFinal, 24, 27, 30);
        break;
    case PART_CHAPOTEO_ESTELA_EMBARCACION_GORDA:
        Comun(true, 3, 3, 1, 2, 3 * n, 5, 0, 1.5f, 1.0f, 3 * n / 5, -0.3f, 0.95f, 0.95f, 0.98f,
              LINEAL_ADITIVO);
        Color(p.colorInicial, 48, 54, 54);
        break;
    case PART_CHISPA_NORMAL:
    case PART_CHISPA_SMALL:
        // Spread and disc also scale with n, which is what separates the two sparks: 10 gives a
        // spread of 3.33, a disc of 2 and a life of 12; 7 gives 2.33, 1 and 8.
        Comun(true, float(n) * 0.33333334f, float(n) * 0.33333334f, 0.5f, n / 4, 5 * n, 4, 0, 1.6f, 1.0f,
              5 * n / 4, -0.6f, 0.98f, 0.98f, 0.95f, LINEAL_ADITIVO);
        Color(p.colorInicial, 224, 178, 128);
        Color(p.colorFinal, 48, 30, 8);
        break;
    case PART_LLAMA_SOPLETE:
        // The positive vertical acceleration bends the flame upwards, where the sparks' negative
        // one pulls them down.
        Comun(true, 0.05f * float(n), 0.05f * float(n), 0.5f, n / 10, n, 2, 0, 1.8f, 1.5f, n / 2, 0.3f, 0.98f,
              0.98f, 1, LINEAL_ADITIVO);
        Color(p.colorInicial, 128, 112, 96);
        Color(p.colorFinal, 0, 0, 128);
        break;
    case PART_BUBBLES_SUPERFICIE:
    case PART_BUBBLES_UNDERWATER:
    case PART_BUBBLES_ARPON: {
        // Surface bubbles spread wider but get no vertical spread or acceleration, so they stay
        // level; the other two kinds rise.
        const bool superficie = tipo == PART_BUBBLES_SUPERFICIE;
        // The harpoon's trail has no pause between births, the other two wait 80.
        const int32_t enfriamiento = tipo == PART_BUBBLES_ARPON ? 0 : 80;
        Comun(false, superficie ? 2.0f : 1.0f, superficie ? 2.0f : 1.0f, superficie ? 0.0f : 0.25f, 0, n, 1,
              enfriamiento, 1.0f, 2.5f, 50, superficie ? 0.0f : 0.1f, 0.9f, 0.9f, 0.95f, 37);
        Color(p.colorInicial, 0, 160, 160, 224);
        Color(p.colorFinal, 0, 0, 0, 0);
        break;
    }
    case PART_HUMILLO:
    case PART_HUMO_TREN:
        Comun(true, 0.4f, 0.4f, 0.4f, 2, n, 2, 0, 1.2f, 2.0f, n / 2, 0, 0.94f, 0.94f, 1, LINEAL_ADITIVO);
        Color(p.colorInicial, 60, 60, 60);
        Color(p.colorFinal, 4, 4, 4);
        break;
    case PART_VAHO:
        Comun(true, 1.19f, 1.19f, 0.27f, 6, n, 2, 0, 2.5f, 3.5f, n / 2, 0, 0.96f, 0.96f, 0.98f,
              LINEAL_ADITIVO);
        Color(p.colorInicial, 18, 18, 18);
        Color(p.colorFinal, 12, 12, 12);
        break;
    case PART_HUMO_TUBO_ESCAPE:
        // The life comes from the caller's vida while the pool stays at n, so the two are not tied
        // together as in the smoke above.
        Comun(true, 0.4f, 0.4f, 0.4f, 2, n, 2, 0, 1.2f, 2.0f, vida, 0, 0.94f, 0.94f, 1, 33);
        Color(p.colorInicial, 144, 144, 144, 200);
        Color(p.colorFinal, 204, 204, 204, 0);
        break;
    case PART_AGUA_CAYENDO:
        // Pool and life both come from the caller; dir gives the water its starting velocity.
        Comun(true, 0.3f, 0.3f, 0.1f, 2, extra, 2, 0, 0.8f, 1.3f, vida, -0.2f, 0.94f, 0.94f, 1, 160);
        Color(p.colorInicial, 100, 100, 100, 90);
        Color(p.colorFinal, 160, 160, 160, 50);
        p.largoEstela = 8;
        break;
    default:
        break;
    }
}

} // namespace

// An unknown or null name is not an error: it gives the wake splash, so a misspelt name shows up
// as the wrong effect.
int32_t GetParticleKindByName(const char* nombre) {
    for (int32_t i = 0; nombre && i < NUM_TIPOS_PARTICULAS; ++i)
        if (strcasecmp(nombre, kTipos[i].nombre) == 0) return i;
    return PART_CHAPOTEO_ESTELA;
}

const char* GetNombreTipoParticulas(int32_t tipo) {
    return tipo >= 0 && tipo < NUM_TIPOS_PARTICULAS ? kTipos[tipo].nombre : "?";
}

int32_t CEmisorParticulas::Init(int32_t tipo, const float* origen, const float* direccion, uint8_t vida,
                                int32_t extra) {
    // Runs before the checks, so a refused Init leaves an emptied emitter rather than the previous
    // one.
    Free();
    if (tipo < 0 || tipo >= NUM_TIPOS_PARTICULAS) return 1;
    // Falling water takes its pool from its record; a pool past any scenery's own is refused.
    if (tipo == PART_AGUA_CAYENDO && (extra <= 0 || extra > 100000)) return 1;
    const int32_t n = tipo == PART_AGUA_CAYENDO ? extra : kTipos[tipo].n;
    m_tipo = tipo;
    m_numFuentes = tipo == PART_LLAMA_SOPLETE ? 3 : 1;
    const float cero[3] = {};
    const float* o = origen ? origen : cero;
    const float* dir = direccion ? direccion : cero;
    // A direction of (0, 0, 3) puts the flame's three sources at heights 0, 1 and 2 above the
    // origin. For single-source kinds the offset is zero.
    for (int32_t i = 0; i < m_numFuentes; ++i) {
        ParametrosParticulas& p = m_parametros[i];
        Rellena(p, tipo, n, dir, vida, extra);
        // The flame's sources sit along its direction, a third of it apart.
        for (int k = 0; k < 3; ++k)
            p.origen[k] = o[k] + float(i) / 3.0f * dir[k];
    }
    if (tipo == PART_AGUA_CAYENDO) {
        // The plane is reset on every Init, so SetPlano has to be called afterwards. The record
        // points at this member, which must stay in place while the source uses it.
        m_plano = PlanoParticulas{};
        m_plano.flags = PlanoParticulas::MATA;
        m_plano.restitucion = 0.3f;
        m_parametros[0].numPlanos = 1;
        m_parametros[0].planos = &m_plano;
    }
    for (int32_t i = 0; i < m_numFuentes; ++i)
        m_fuentes[i].SetParametros(&m_parametros[i]);
    // These two splashes finish once their particles are gone even if nobody stops them. No kind
    // emits yet: that takes StartEmision.
    m_estado = (tipo == PART_CHAPOTEO_NORMAL || tipo == PART_CHAPOTEO_SUAVE) ? TERMINA_VACIO : 0;
    return 0;
}

void CEmisorParticulas::Free() {
    for (CFuenteParticulas& f : m_fuentes)
        f.Free();
    m_numFuentes = 0;
    m_tipo = -1;
    m_estado = 0;
}

void CEmisorParticulas::StartEmision() {
    // Clearing TERMINADO lets a finished emitter run again; TERMINA_VACIO is left as Init chose
    // it.
    m_estado = (m_estado | EMITIENDO) & ~TERMINADO;
    for (int32_t i = 0; i < m_numFuentes; ++i)
        m_fuentes[i].emitiendo = 1;
}

// Living particles carry on to the end of their lives; Update marks the emitter finished when the
// last one is gone.
void CEmisorParticulas::StopEmision() {
    m_estado &= ~EMITIENDO;
    for (int32_t i = 0; i < m_numFuentes; ++i)
        m_fuentes[i].emitiendo = 0;
}

// Ends at once, unlike StopEmision: the particles are killed and the cooldown is cleared too.
void CEmisorParticulas::Stop() {
    m_estado = (m_estado | TERMINADO) & ~EMITIENDO;
    for (int32_t i = 0; i < m_numFuentes; ++i) {
        m_fuentes[i].MataTodas();
        m_fuentes[i].emitiendo = 0;
        m_fuentes[i].enfriamiento = 0;
    }
}

// Puts all sources at the same point; for the flame, the next Update spreads them out again from
// the first.
void CEmisorParticulas::SetOrigen(const float* v) {
    for (int32_t i = 0; i < m_numFuentes; ++i)
        Pon3(m_parametros[i].origen, v[0], v[1], v[2]);
}

// For the flame this also changes the spacing of its sources, which Update takes from the base
// velocity.
void CEmisorParticulas::SetVelocidadBase(const float* v) {
    for (int32_t i = 0; i < m_numFuentes; ++i)
        Pon3(m_parametros[i].velocidad, v[0], v[1], v[2]);
}

// Replaces the acceleration the kind was given, including its vertical pull.
void CEmisorParticulas::SetAceleracion(const float* v) {
    for (int32_t i = 0; i < m_numFuentes; ++i)
        Pon3(m_parametros[i].aceleracion, v[0], v[1], v[2]);
}

void CEmisorParticulas::SetPlano(int32_t k, float a, float b, float c, float d) {
    // Only falling water has a plane of its own.
    if (k != 0 || m_tipo != PART_AGUA_CAYENDO) return;
    m_plano.a = a;
    m_plano.b = b;
    m_plano.c = c;
    m_plano.d = d;
}

// Changes the first source alone and leaves both alphas as they were. A source coloured from a
// palette table is refused with false, as is an emitter without sources.
bool CEmisorParticulas::SetColores(const uint8_t ini[3], const uint8_t fin[3]) {
    if (m_numFuentes == 0) return false;
    ParametrosParticulas& p = m_parametros[0];
    if (p.tablaPaleta) return false;
    for (int k = 0; k < 3; ++k) {
        p.colorInicial[k] = ini[k];
        p.colorFinal[k] = fin[k];
    }
    return true;
}

int32_t CEmisorParticulas::CuentaVivas() const {
    int32_t n = 0;
    for (int32_t i = 0; i < m_numFuentes; ++i)
        n += m_fuentes[i].CuentaVivas();
    return n;
}

void CEmisorParticulas::Update(CAleatorio& azar) {
    if (m_numFuentes == 0) return;
    // Done before the step, so that particles born in this tick start from the moved origins. The
    // velocity stands in for the direction, as Rellena copied it there.
    if (m_tipo == PART_LLAMA_SOPLETE)
        for (int32_t i = 1; i < m_numFuentes; ++i)
            for (int k = 0; k < 3; ++k)
                m_parametros[i].origen[k] =
                    m_parametros[0].origen[k] + float(i) / 3.0f * m_parametros[0].velocidad[k];
    for (int32_t i = 0; i < m_numFuentes; ++i)
        m_fuentes[i].Paso(azar);
    // Checked after the step, so the births of this tick count as living. An emitter that was
    // never started has nothing alive and finishes on its first Update.
    const bool vacio = !(m_estado & EMITIENDO) || (m_estado & TERMINA_VACIO);
    if (vacio && CuentaVivas() == 0) {
        m_estado = (m_estado | TERMINADO) & ~EMITIENDO;
        for (int32_t i = 0; i < m_numFuentes; ++i) {
            m_fuentes[i].emitiendo = 0;
            m_fuentes[i].enfriamiento = 0;
        }
    }
}

void CEmisorParticulas::CalculaAspecto(int32_t camara, const CProyeccion* proyeccion, int32_t* rect) {
    float tam = 1.0f;
    for (int32_t i = 0; i < m_numFuentes; ++i) {
        m_fuentes[i].CalculaAspecto(camara, proyeccion, rect);
        tam = std::max({tam, m_parametros[i].tamNacer, m_parametros[i].tamMorir});
    }
    if (rect[0] > rect[2]) return;
    // The squares (and the falling water's streaks) reach beyond their centres.
    const int32_t m = int32_t(std::ceil(tam * 0.5f)) + 1 + (m_tipo == PART_AGUA_CAYENDO ? 8 : 0);
    rect[0] -= m;
    rect[1] -= m;
    rect[2] += m;
    rect[3] += m;
}

void CEmisorParticulas::DibujaSoftware(int32_t camara, CSuperficieDibujo* s, void*) const {
    for (int32_t i = 0; i < m_numFuentes; ++i)
        m_fuentes[i].DibujaSoftware(camara, s);
}

void CEmisorParticulas::DibujaHardware(int32_t camara, CSuperficieDibujo* s) const {
    if (!s || camara < 0 || camara >= NUM_CAMARAS_DIBUJO) return;
    for (int32_t i = 0; i < m_numFuentes; ++i) {
        const bool aditivo = (m_parametros[i].flagsAspecto & ParametrosParticulas::ADITIVO) != 0;
        for (const Particula& q : m_fuentes[i].GetParticulas()) {
            if (!q.IsViva()) continue;
            float c[2];
            const float zoom = ImagenAPantallaActual(q.pantalla[camara], c);
            const float tam = zoom * q.escala[camara] * q.tam;
            // Distant particles keep a side of one pixel instead of vanishing.
            const float h = tam >= 1.0f ? tam * 0.5f : 0.5f;
            // Both edges are floored and the width is their difference: centre 10.3 with size 3
            // runs from 8 to 11, so 3 wide.
            const int32_t x0 = EnteroAcotado(std::floor(c[0] - h)), y0 = EnteroAcotado(std::floor(c[1] - h));
            const CRectangulo r{x0, y0, std::max(1, EnteroAcotado(std::floor(c[0] + h)) - x0),
                                std::max(1, EnteroAcotado(std::floor(c[1] + h)) - y0)};
            const uint32_t alfa = aditivo ? 255u : q.alfa;
            s->FillRect(r, alfa << 24 | (TonaRGB(q.color) & 0xFFFFFFu), aditivo ? 5 : 6);
        }
    }
}

int32_t CEmisorParticulas::Serialize(int32_t e, CFlujoGrabacion* f) {
    int32_t tipo = m_tipo, fuentes = m_numFuentes;
    if (SerializeI32(e, &tipo, f) | SerializeI32(e, &fuentes, f) | SerializeU32(e, &m_estado, f)) return 1;
    // When e is zero the stream is read into locals and compared, so the emitter must already have
    // been set up with the same kind. A mismatch stops before the sources are touched, though
    // m_estado has been read by then.
    if (!e && (tipo != m_tipo || fuentes != m_numFuentes)) return 1;
    // Stores what the setters can change, plus the particles; sizes, lives and the remaining
    // settings come from Init.
    for (int32_t i = 0; i < m_numFuentes; ++i) {
        ParametrosParticulas& p = m_parametros[i];
        if (SerializeF32s(e, p.origen, 3, f) | SerializeF32s(e, p.velocidad, 3, f) |
            SerializeF32s(e, p.aceleracion, 3, f) | SerializeDatos(f, e, p.colorInicial, 4) |
            SerializeDatos(f, e, p.colorFinal, 4) | m_fuentes[i].Serialize(e, f))
            return 1;
    }
    // The four coefficients are enough, because the plane's flags and restitution are set by Init.
    if (m_tipo == PART_AGUA_CAYENDO && (SerializeF32(e, &m_plano.a, f) | SerializeF32(e, &m_plano.b, f) |
                                        SerializeF32(e, &m_plano.c, f) | SerializeF32(e, &m_plano.d, f)))
        return 1;
    return 0;
}

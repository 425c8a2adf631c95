// The sprite-particle pool: births, steps, the far-to-near order per view, drawing and the saved form.
#include "EngineGrafico/Efectos/CPoolSprites.h"

#include "EngineGrafico/Efectos/CSpriteEfecto.h"
#include "EngineGrafico/Engine/CProyeccion.h"
#include "EngineGrafico/Escenario/CColeccionMascaras.h"
#include "EngineGrafico/Libreria/CImagen.h"
#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

namespace {

// Simulates and draws a pool of animated sprite particles. SetParametros ties it to a parameter
// record and loads the picture list; Update then emits and steps, and CalculaAspecto projects the
// live particles and sorts them for one camera. Both drawing methods walk that camera's stored
// order, so CalculaAspecto has to run for the camera before either of them. The pool owns its
// random generator, and its state is saved with the particles so that a loaded game continues the
// same sequence.
constexpr float kDosPi = 6.2831853f;
// A saved pool larger than this is not believed.
constexpr int32_t kMaxPool = 100000;

// The first flag found in this order decides when several are set. With none of them the result is
// -1, which the software path takes as nothing to draw and the device path as the normal mode.
int32_t ModoDibujo(int32_t aspecto) {
    if (aspecto & ParametrosSprites::NORMAL) return MODO_NORMAL;
    if (aspecto & ParametrosSprites::FUNDIDO) return MODO_ALFA;
    if (aspecto & ParametrosSprites::ADITIVO) return MODO_ADITIVO;
    if (aspecto & ParametrosSprites::SUSTRACTIVO) return MODO_SUSTRACTIVO;
    return -1;
}

// A particle's screen points are where the last frame drawn put it in each view: a game that never
// draws has none, and every frame projects them again before it draws. The record keeps their room,
// written as zeros and read past, so a drawn and a headless game save the same bytes.
int32_t SerializaPantalla(int32_t e, CFlujoGrabacion* f) {
    float ceros[2 * NUM_CAMARAS_DIBUJO] = {};
    return SerializeF32s(e, ceros, 2 * NUM_CAMARAS_DIBUJO, f);
}

} // namespace

void CPoolSprites::SetParametros(ParametrosSprites* p, const char* semilla, bool conservaAzar) {
    m_parametros = p;
    // A size above the limit gives an empty pool, not one cut down to the limit.
    const int32_t n = p && p->tamPool > 0 && p->tamPool <= kMaxPool ? p->tamPool : 0;
    // Keeping the generator also keeps the particles and their number, whatever size the record
    // asks for. This suits attaching the record to a pool that Serialize has just filled; the
    // picture list is rebuilt either way.
    if (!conservaAzar) {
        m_particulas.assign(size_t(n), ParticulaSprite{});
        m_azar.Set(semilla ? semilla : "SPRITES");
        m_sembrado = 1;
        m_palabraAzar = 0;
    }
    for (auto& orden : m_orden)
        orden.clear();
    m_imagenes.clear();
    CLibreriaGrafica* lib = p ? p->libreria : nullptr;
    const uint32_t total = lib ? lib->GetNumImagenes() : 0;
    m_imagenes.reserve(total);
    // Pictures are named by number from 1, and every result is stored, so picture k sits at index
    // k - 1, as GetImagen expects.
    for (uint32_t k = 1; k <= total; ++k) {
        char nombre[16];
        std::snprintf(nombre, sizeof nombre, "%u", unsigned(k));
        m_imagenes.push_back(lib->GetImagen(nombre));
    }
}

void CPoolSprites::Free() {
    m_particulas.clear();
    m_imagenes.clear();
    for (auto& orden : m_orden)
        orden.clear();
    m_parametros = nullptr;
    activo = 0;
}

// Up to half the factor to either side: a factor of 0.5 gives from -0.25 to 0.25. One number is
// drawn even for a factor of 0.
float CPoolSprites::Ruido(float factor) {
    return float(int32_t(m_azar.Next() % 101) - 50) * factor * 0.01f;
}

// Reaches only particles born from now on, since each copies the floor and restitution at birth.
void CPoolSprites::SetSuelo(float altura, float rest) {
    suelo = altura;
    restitucion = rest;
}

// Needs a parameter record, which Update checks before calling.
void CPoolSprites::Emite() {
    ParametrosSprites& p = *m_parametros;
    // The countdown runs before the test, so a record value of 0 or 1 emits on every call and a
    // value of 5 on every fifth.
    if (enfriamiento > 0) --enfriamiento;
    if (enfriamiento != 0) return;
    int32_t nacidas = 0;
    for (ParticulaSprite& q : m_particulas) {
        if (nacidas >= p.porEmision) break;
        if (q.IsViva()) continue;
        q = ParticulaSprite{};
        q.flags = ParticulaSprite::VIVA;
        float dx = 0.0f, dy = 0.0f;
        if (p.radioDisco > 0) {
            // The angle's number is drawn before the distance's. The distance is a whole number
            // below the radius and the angle one of 100 steps of the circle.
            const uint32_t a = m_azar.Next(), b = m_azar.Next();
            const float d = float(b % uint32_t(p.radioDisco));
            const float ang = float(a % 100) * 0.01f * kDosPi;
            dx = d * std::cos(ang);
            dy = d * std::sin(ang);
        }
        for (int k = 0; k < 3; ++k)
            q.vel[k] = p.velocidad[k] + Ruido(p.dispersion[k]);
        q.pos[0] = p.origen[0] + dx;
        q.pos[1] = p.origen[1] + dy;
        q.pos[2] = p.origen[2];
        q.vidaRestante = p.vida;
        q.suelo = suelo;
        q.restitucion = restitucion;
        q.comportamiento = p.comportamiento;
        // A starting position of 3 shows picture 4, because Paso adds one to it.
        if (p.frameInicialAzar && p.rangoFrameInicial > 0)
            q.posFrame = float(m_azar.Next() % uint32_t(p.rangoFrameInicial));
        // The frame speed is the pool's, drawn again at every birth.
        p.velocidadFrame = p.centroVelocidad;
        // Maps the drawn number to -1..1 around the centre: with centre 0.5 and half range 0.2,
        // the speed lies between 0.3 and 0.7. It is written to the shared record, so particles
        // already alive also advance at the newest speed.
        if (p.velocidadFrameAzar)
            p.velocidadFrame +=
                (float(m_azar.Next()) / float(CAleatorio::MAX) * 2.0f - 1.0f) * p.medioRangoVelocidad;
        ++nacidas;
    }
    // An emission and an attempt that found no free slot both wait the cooldown.
    enfriamiento = p.enfriamiento;
}

void CPoolSprites::Paso(ParticulaSprite& q) {
    const ParametrosSprites& p = *m_parametros;
    // Jitter is added after the damping, so it moves the particle at full strength in this step.
    // Three numbers are drawn per live particle even when the jitter is 0; skipping them would
    // shift all later draws.
    for (int k = 0; k < 3; ++k) {
        q.vel[k] += p.aceleracion[k];
        q.vel[k] *= p.amortiguacion[k];
        q.vel[k] += Ruido(p.temblor[k]);
        q.pos[k] += q.vel[k];
    }
    // A floor height of -1 stands for no floor, and a particle without REBOTA passes through any
    // height.
    if (!(q.comportamiento & ParametrosSprites::SIN_SUELO) && q.suelo != -1.0f && q.pos[2] <= q.suelo &&
        (q.comportamiento & ParametrosSprites::REBOTA)) {
        // Restitution slows all three axes, so a bounce also brakes the slide. With 0.5, a speed
        // of (1, 0, -2) becomes (0.5, 0, -1) before the nudge, and the sign change below sends it
        // up at 1.
        for (float& v : q.vel)
            v *= q.restitucion;
        // The remainder keeps the dividend's sign: the nudge runs from -0.75 to +0.25.
        for (int k = 0; k < 2; ++k)
            q.vel[k] += float((int32_t(m_azar.Next()) - 16383) % 101 - 50) * 0.005f;
        q.vel[2] = -q.vel[2];
        q.pos[2] = q.suelo;
    }
    // Picture numbers start at 1: position 2.7 shows picture 3. The position advances afterwards,
    // so at speed 0.25 a picture lasts four steps.
    q.frame = int32_t(q.posFrame + 1.0f);
    // With 8 pictures, position 8.0 gives 9 and the animation is over: the particle dies or
    // returns to the first picture. With an empty picture list, a particle that does not loop dies
    // in its first step.
    if (q.frame > int32_t(m_imagenes.size())) {
        if (!p.bucle) {
            q.flags &= ~ParticulaSprite::VIVA;
            return;
        }
        q.frame = 1;
        q.posFrame = 0.0f;
    } else {
        q.posFrame += p.velocidadFrame;
    }
    // Life is tested before it is lowered, so a particle with life 3 survives three steps and dies
    // in the fourth, unless its animation ends first.
    if (q.vidaRestante == 0)
        q.flags &= ~ParticulaSprite::VIVA;
    else
        --q.vidaRestante;
}

// New particles are stepped in the tick they are born. With activo off, births stop but live
// particles carry on to their end.
void CPoolSprites::Update() {
    if (!m_parametros) return;
    if (activo) Emite();
    for (ParticulaSprite& q : m_particulas)
        if (q.IsViva()) Paso(q);
}

void CPoolSprites::MataTodas() {
    for (ParticulaSprite& q : m_particulas)
        q.flags &= ~ParticulaSprite::VIVA;
}

int32_t CPoolSprites::CuentaVivas() const {
    return int32_t(std::count_if(m_particulas.begin(), m_particulas.end(),
                                 [](const ParticulaSprite& q) { return q.IsViva(); }));
}

// A particle not yet stepped has no picture number in range, and an unknown number gives null
// here; callers must allow for both.
const CImagen* CPoolSprites::GetImagen(int32_t frame) const {
    return frame >= 1 && frame <= int32_t(m_imagenes.size()) ? m_imagenes[size_t(frame - 1)] : nullptr;
}

// Scale and alpha follow from age alone and are not stored. A record with life 0 has no age to
// measure and keeps full alpha and scale 1.
void CPoolSprites::GetAspecto(const ParametrosSprites& p, const ParticulaSprite& q, int32_t* alfa,
                              float* escala) {
    *alfa = 255;
    *escala = 1.0f;
    if (p.vida == 0) return;
    // The scale starts at 0.4, is 0.9 at age 35 and stops growing at 1.5 from age 77.
    const int32_t edad = p.vida - q.vidaRestante;
    *escala = std::min(0.4f + float(edad) / 70.0f, 1.5f);
    // The fade applies when FUNDIDO is the sole look flag. Alpha rises by 16 per step, so age 5
    // gives 80, and the fall over the last 64 steps takes precedence: 10 steps left give 40.
    if (p.aspecto == ParametrosSprites::FUNDIDO)
        *alfa = q.vidaRestante < 64 ? q.vidaRestante * 4 : std::min(edad * 16, 255);
}

void CPoolSprites::CalculaAspecto(int32_t camara, const CProyeccion* proyeccion, int32_t* rect) {
    if (!m_parametros || !proyeccion || camara < 0 || camara >= NUM_CAMARAS_DIBUJO) return;
    std::vector<int32_t>& orden = m_orden[camara];
    orden.clear();
    // Indexed by pool slot, like the numbers in the order list, so the sort can look depths up
    // directly.
    std::vector<float> profundidad(m_particulas.size());
    for (size_t i = 0; i < m_particulas.size(); ++i) {
        ParticulaSprite& q = m_particulas[i];
        if (!q.IsViva()) continue;
        float* s = q.pantalla[camara];
        proyeccion->TransformPunto2D(s, q.pos);
        profundidad[i] = proyeccion->GetProfundidad(q.pos);
        orden.push_back(int32_t(i));
        const CImagen* im = GetImagen(q.frame);
        // The hot point is the spot of the picture that lies on the projected position. With hx =
        // 16 and s[0] = 100, the left edge is 100 - 24 - 1 = 75. A particle without a picture
        // counts as a single pixel.
        const int32_t hx = im ? im->m_hotX : 0, hy = im ? im->m_hotY : 0;
        const int32_t an = im ? int32_t(im->m_ancho) : 1, al = im ? int32_t(im->m_alto) : 1;
        // The largest scale a particle reaches is 1.5: the rectangle holds it at any age.
        rect[0] = std::min(rect[0], int32_t(std::floor(s[0] - 1.5f * float(hx))) - 1);
        rect[1] = std::min(rect[1], int32_t(std::floor(s[1] - 1.5f * float(hy))) - 1);
        rect[2] = std::max(rect[2], int32_t(std::ceil(s[0] + 1.5f * float(an - hx))) + 1);
        rect[3] = std::max(rect[3], int32_t(std::ceil(s[1] + 1.5f * float(al - hy))) + 1);
    }
    // Far first; equal depths keep the pool's order, so the result is the same on every machine.
    std::stable_sort(orden.begin(), orden.end(),
                     [&](int32_t a, int32_t b) { return profundidad[size_t(a)] > profundidad[size_t(b)]; });
}

void CPoolSprites::DibujaSoftware(int32_t camara, CSuperficieDibujo* s, void* mascara) const {
    const ParametrosSprites* p = m_parametros;
    if (!p || !s || camara < 0 || camara >= NUM_CAMARAS_DIBUJO) return;
    const int32_t modo = ModoDibujo(p->aspecto);
    if (modo < 0) return;
    for (int32_t i : m_orden[camara]) {
        const ParticulaSprite& q = m_particulas[size_t(i)];
        const CImagen* im = GetImagen(q.frame);
        // Liveness is tested again because particles may have died since the order was made.
        if (!q.IsViva() || !im) continue;
        int32_t alfa;
        float escala;
        GetAspecto(*p, q, &alfa, &escala);
        float c[2];
        const float zoom = ImagenAPantallaActual(q.pantalla[camara], c);
        // The blended mode weighs the picture by its level (0..32); the others fade through a darker row.
        const bool mezcla = modo == MODO_ALFA;
        // In the blended mode alpha becomes a level, 128 giving 16, and the row lookup gets 255 so
        // that the fade is not applied twice.
        s->DrawImagenEscalada(c[0], c[1], zoom * escala, im, FilaAlfaEfecto(im, mezcla ? 255 : alfa), nullptr,
                              uint32_t(modo), mezcla ? std::clamp(alfa, 0, 255) >> 3 : 0, 0,
                              static_cast<CColeccionMascaras*>(mascara), 0, 1.0f);
    }
}

// Uses the same order and look as the software path, but passes alpha in the top byte of a white
// colour: 128 gives 0x80FFFFFF.
void CPoolSprites::DibujaHardware(int32_t camara, CSuperficieDibujo* s) const {
    const ParametrosSprites* p = m_parametros;
    if (!p || !s || camara < 0 || camara >= NUM_CAMARAS_DIBUJO) return;
    const int32_t modo = ModoDibujo(p->aspecto);
    for (int32_t i : m_orden[camara]) {
        const ParticulaSprite& q = m_particulas[size_t(i)];
        const CImagen* im = GetImagen(q.frame);
        if (!q.IsViva() || !im) continue;
        int32_t alfa;
        float escala;
        GetAspecto(*p, q, &alfa, &escala);
        float c[2];
        const float zoom = ImagenAPantallaActual(q.pantalla[camara], c);
        DrawImagenEfectoDispositivo(*s, im, c, zoom * escala, modo < 0 ? MODO_NORMAL : modo,
                                    uint32_t(std::clamp(alfa, 0, 255)) << 24 | 0xFFFFFFu);
    }
}

int32_t CPoolSprites::Serialize(int32_t e, CFlujoGrabacion* f) {
    int32_t tam = int32_t(m_particulas.size());
    if ((SerializeI32(e, &enfriamiento, f) | SerializeI32(e, &tam, f) | SerializeI32(e, &palabra, f) |
         SerializeF32(e, &suelo, f) | SerializeF32(e, &restitucion, f) | SerializeU8(e, &activo, f)) != 0)
        return 1;
    uint32_t hay = m_particulas.empty() ? 0 : 1;
    if (SerializeU32(e, &hay, f) != 0) return 1;
    if (!e) {
        // The flag and the size must agree, and the size is limited before any memory is taken for
        // it.
        if (tam < 0 || tam > kMaxPool || (hay != 0) != (tam > 0)) return 1;
        // Reading sizes the pool from the record itself, so no parameter record is needed
        // beforehand.
        m_particulas.assign(size_t(tam), ParticulaSprite{});
    }
    for (ParticulaSprite& q : m_particulas) {
        if ((SerializeF32s(e, q.vel, 3, f) | SerializeF32s(e, q.pos, 3, f) | SerializeI32(e, &q.flags, f) |
             SerializeI32(e, &q.frame, f) | SerializeI32(e, &q.vidaRestante, f) |
             SerializeF32(e, &q.suelo, f) | SerializeF32(e, &q.restitucion, f) |
             SerializeI32(e, &q.comportamiento, f) | SerializeF32(e, &q.posFrame, f) |
             SerializaPantalla(e, f)) != 0)
            return 1;
        // A particle is projected and its frame truncated to an integer: both must be numbers in range.
        const bool validos = std::isfinite(q.posFrame) && q.posFrame >= 0.0f && q.posFrame < 1e6f &&
                             IsLugarValido(q.pos) && IsVelocidadValida(q.vel);
        // Checked on reading only. The picture number is left out because GetImagen answers null
        // for one out of range.
        if (!e && (!validos || q.vidaRestante < 0 || q.vidaRestante > MAX_VIDA)) return 1;
    }
    uint32_t estado = m_azar.GetEstado();
    if (SerializeU8(e, &m_sembrado, f) != 0) return 1;
    if (m_sembrado && (SerializeU32(e, &estado, f) | SerializeU32(e, &m_palabraAzar, f)) != 0) return 1;
    // For an unseeded pool the record holds no state, and the generator is given back the value
    // read from it above.
    if (!e) m_azar.SetEstado(estado);
    return 0;
}

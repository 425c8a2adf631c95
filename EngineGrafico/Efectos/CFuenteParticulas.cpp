// Particle sources: emission, the physics step, the look pass and software drawing.
#include "EngineGrafico/Efectos/CFuenteParticulas.h"

#include "EngineGrafico/Efectos/CSpriteEfecto.h"
#include "EngineGrafico/Engine/CProyeccion.h"
#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/CPaleta.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/TonoAmbiente.h"
#include "utils/CAleatorio.h"
#include "utils/Geometria/Finitos.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>
#include <cmath>

namespace {

// Runs one pool of plain coloured particles from birth to pixels. SetParametros sizes the pool,
// after which the owner sets emitiendo and calls Paso once per tick; Paso makes the births and
// moves the live slots. For drawing, CalculaAspecto must come first for a camera: it leaves screen
// points, size, colour and alpha inside the particles, and DibujaSoftware reads them back for that
// same camera. The parameter record is held by pointer and read again in every phase, so it must
// outlive its use here. Dead particles stay in the vector as free slots, and the VIVA flag alone
// tells the two apart.
constexpr float kDosPi = 6.2831853f;

// A random offset of up to half the dispersion to either side, in 101 steps. With dispersion 4, a
// remainder of 100 gives 50 * 4 * 0.01 = 2 and a remainder of 0 gives -2. A number is drawn even
// when the dispersion is 0, so the sequence does not depend on that value.
float Desvio(CAleatorio& azar, float dispersion) {
    return float(int32_t(azar.Next() % 101) - 50) * dispersion * 0.01f;
}

// Drops the low bits of each channel and ignores the top byte: 0xFF8040 gives 31, 32 and 8, packed
// as 0xFC08.
uint16_t A565(uint32_t rgb) {
    return uint16_t((((rgb >> 16) & 0xFF) >> 3) << 11 | (((rgb >> 8) & 0xFF) >> 2) << 5 |
                    ((rgb & 0xFF) >> 3));
}

} // namespace

uint16_t MezclaAditiva565(uint16_t d, uint16_t c) {
    // Red and blue are added in one word because the gap green leaves between them takes blue's
    // carry at bit 5, while red's goes to bit 16. Green is added apart, with its carry at bit 11.
    uint32_t rb = (d & 0xF81Fu) + (c & 0xF81Fu), g = (d & 0x07E0u) + (c & 0x07E0u);
    // The carries out of each channel clamp it to its maximum.
    if (rb & 0x10000u) rb |= 0xF800u;
    // Blue 20 + 15 = 35 sets bit 5, so the low five bits fill to 31; the final mask then drops the
    // carry bit itself.
    if (rb & 0x0020u) rb |= 0x001Fu;
    if (g & 0x0800u) g |= 0x07E0u;
    return uint16_t((rb & 0xF81Fu) | (g & 0x07E0u));
}

uint16_t MezclaAlfa565(uint16_t d, uint16_t c, uint32_t a) {
    // Without this limit, 32 - a would wrap around as an unsigned number. A weight of 32 gives the
    // colour exactly and 0 leaves the target as it was; 31 over 0 at weight 16 gives 15.
    a = std::min(a, 32u);
    const uint32_t r = (((c >> 11) & 31) * a + ((d >> 11) & 31) * (32 - a)) / 32;
    const uint32_t g = (((c >> 5) & 63) * a + ((d >> 5) & 63) * (32 - a)) / 32;
    const uint32_t b = ((c & 31) * a + (d & 31) * (32 - a)) / 32;
    return uint16_t(r << 11 | g << 5 | b);
}

// Moves first and tests the plane at the new position, then counts life down. A particle killed by
// the plane returns before its life is touched.
void Particula::Paso(const float* empuje, CAleatorio& azar) {
    if (!IsViva()) return;
    for (int k = 0; k < 3; ++k)
        vel[k] += empuje[k];
    for (int k = 0; k < 3; ++k)
        pos[k] += vel[k];
    if (conPlano) {
        // This is a true distance only for a normal (a, b, c) of length one, which the reflection
        // below also relies on.
        const float dist = plano.a * pos[0] + plano.b * pos[1] + plano.c * pos[2] + plano.d;
        if (dist <= 0.0f) {
            // Cleared before the outcome is chosen, so the plane acts once on a particle; Emite
            // arms it again at the next birth in this slot. With both flags set, MATA wins over
            // REBOTA.
            conPlano = false;
            if (plano.flags & PlanoParticulas::MATA) {
                flags &= uint16_t(~VIVA);
                return;
            }
            if (plano.flags & PlanoParticulas::REBOTA) {
                const float n[3] = {plano.a, plano.b, plano.c};
                // Taken before the loop, since the loop changes the velocity it is computed from.
                const float vn = vel[0] * n[0] + vel[1] * n[1] + vel[2] * n[2];
                for (int k = 0; k < 3; ++k) {
                    // Mirrors the point to the positive side and turns the normal part of the
                    // velocity round. For the plane z = 0, a z of -0.5 becomes 0.5, and a z speed
                    // of -2 with restitution 0.5 becomes -2 + 1.5 * 2 = 1.
                    pos[k] -= 2.0f * dist * n[k];
                    vel[k] -= (1.0f + plano.restitucion) * vn * n[k];
                }
                for (int k = 0; k < 3; ++k)
                    vel[k] += Desvio(azar, plano.dispersion[k]);
            }
        }
    }
    // The test keeps the unsigned counter from wrapping at 0. A life of 1 ends in the particle's
    // first step.
    if (vida) --vida;
    if (vida == 0) flags &= uint16_t(~VIVA);
}

// Replaces every particle, so what was alive is lost, and a null record or a size of 0 or less
// leaves an empty pool. Emission is switched off here: the owner must set emitiendo after this
// call, not before.
void CFuenteParticulas::SetParametros(const ParametrosParticulas* p) {
    m_parametros = p;
    m_particulas.assign(p && p->tamPool > 0 ? size_t(p->tamPool) : 0, Particula{});
    enfriamiento = 0;
    emitiendo = 0;
}

void CFuenteParticulas::Free() {
    m_particulas.clear();
    m_parametros = nullptr;
}

void CFuenteParticulas::Emite(int32_t n, CAleatorio& azar) {
    const ParametrosParticulas* p = m_parametros;
    if (!p) return;
    // The cooldown falls by one per call and births wait until it is 0. It is set at the end, when
    // a call with no cooldown running bears nothing, as with a full pool. With a record value of
    // 3, the next two calls bear nothing and the third may emit again.
    if (enfriamiento > 0) --enfriamiento;
    int32_t nacidas = 0;
    for (Particula& q : m_particulas) {
        if (nacidas >= n || enfriamiento != 0) break;
        if (q.IsViva()) continue;
        q = Particula{};
        q.flags = Particula::VIVA;
        // A life of 0 or less in the record becomes 1, so a negative one does not turn into a huge
        // unsigned count.
        q.vida = uint16_t(std::max<int16_t>(p->vida, 1));
        q.imagen = p->imagen;
        q.tam = 1.0f;
        if (p->flagsAspecto & ParametrosParticulas::COLOR_FIJO)
            q.color = uint32_t(p->colorInicial[3]) << 24 | uint32_t(p->colorInicial[0]) << 16 |
                      uint32_t(p->colorInicial[1]) << 8 | p->colorInicial[2];
        if (p->numPlanos && p->planos) {
            // The plane is copied into the particle, so a later change to the record's plane
            // reaches only particles born after it.
            q.conPlano = true;
            q.plano = p->planos[0];
        }
        float dx = 0.0f, dy = 0.0f;
        if (p->radioDisco != 0) {
            // Both numbers are drawn into variables in a fixed order: first the angle's, then the
            // distance's. With radius 10, remainders of 25 and 7 give a quarter turn at distance
            // 7, so dx is about 0 and dy about 7.
            const uint32_t a = azar.Next(), b = azar.Next();
            const float d = float(b % uint32_t(p->radioDisco));
            const float ang = float(a % 100) * 0.01f * kDosPi;
            dx = d * std::cos(ang);
            dy = d * std::sin(ang);
        }
        for (int k = 0; k < 3; ++k)
            q.vel[k] = p->velocidad[k] + Desvio(azar, p->dispersion[k]);
        q.pos[0] = p->origen[0] + dx;
        q.pos[1] = p->origen[1] + dy;
        q.pos[2] = p->origen[2];
        ++nacidas;
    }
    // The second test keeps a cooldown that is still running from being started afresh on each
    // call.
    if (nacidas == 0 && enfriamiento == 0) enfriamiento = p->enfriamiento;
}

void CFuenteParticulas::Paso(CAleatorio& azar) {
    if (!m_parametros) return;
    // Births come before the step, so a new particle already moves and loses one tick of life in
    // the tick it is born.
    if (emitiendo) Emite(m_parametros->porTick, azar);
    const ParametrosParticulas& p = *m_parametros;
    for (Particula& q : m_particulas) {
        if (!q.IsViva()) continue;
        // Acceleration then damping, then the move: a damped smoke slows before it rises.
        for (int k = 0; k < 3; ++k)
            q.vel[k] = (q.vel[k] + p.aceleracion[k]) * p.amortiguacion[k];
        // Acceleration is already in the velocity, so the particle's own step gets no further
        // push.
        const float cero[3] = {};
        q.Paso(cero, azar);
    }
}

int32_t CFuenteParticulas::CuentaVivas() const {
    return int32_t(std::count_if(m_particulas.begin(), m_particulas.end(),
                                 [](const Particula& q) { return q.IsViva(); }));
}

// The slots stay in the pool for Emite to fill again; the emitting flag is left alone, so an
// active source goes on producing.
void CFuenteParticulas::MataTodas() {
    for (Particula& q : m_particulas)
        q.flags &= uint16_t(~Particula::VIVA);
}

// The rectangle is only widened, so the caller must give it starting values. Colour, alpha and
// size are kept once per particle and depend on its life, not on the camera; the screen point and
// scale are kept per camera.
void CFuenteParticulas::CalculaAspecto(int32_t camara, const CProyeccion* proyeccion, int32_t* rect) {
    const ParametrosParticulas* p = m_parametros;
    if (!p || !proyeccion || camara < 0 || camara >= NUM_CAMARAS_DIBUJO) return;
    const int32_t L = std::max<int32_t>(p->vida, 1);
    for (Particula& q : m_particulas) {
        if (!q.IsViva()) continue;
        float* s = q.pantalla[camara];
        proyeccion->TransformPunto2D(s, q.pos);
        q.escala[camara] = 1.0f;
        rect[0] = std::min(rect[0], EnteroAcotado(std::floor(s[0])));
        rect[1] = std::min(rect[1], EnteroAcotado(std::floor(s[1])));
        rect[2] = std::max(rect[2], EnteroAcotado(std::ceil(s[0])));
        rect[3] = std::max(rect[3], EnteroAcotado(std::ceil(s[1])));
        // Here l is the life left and L the full life, so the blends below start from the initial
        // value at l = L and reach the final one at 0. From 200 to 100 with l = 5 and L = 10, the
        // channel is 100 + 100 * 5 / 10 = 150.
        const int32_t l = q.vida;
        if (p->flagsAspecto & ParametrosParticulas::COLOR_LINEAL) {
            uint32_t c = 0;
            for (int k = 0; k < 3; ++k) {
                const int32_t fin = p->colorFinal[k], ini = p->colorInicial[k];
                c = c << 8 | uint32_t(std::clamp(fin - (fin - ini) * l / L, 0, 255));
            }
            q.color = c;
        }
        if (p->flagsAspecto & ParametrosParticulas::ALFA_LINEAL) {
            const int32_t fin = p->colorFinal[3], ini = p->colorInicial[3];
            q.alfa = uint8_t(std::clamp(fin - (fin - ini) * l / L, 0, 255));
        }
        q.tam = p->tamMorir - (p->tamMorir - p->tamNacer) * float(l) / float(L);
        if ((p->flagsAspecto & ParametrosParticulas::COLOR_PALETA) && p->paleta) {
            const int32_t n = int32_t(p->paleta->GetNumColores());
            // With a period the index cycles with age; without one it spreads the palette over the
            // whole life. For 16 colours, L = 30 and l = 15, it is 15 * 15 / 30 = 7.
            int32_t i = p->periodoPaleta ? (L - l) % p->periodoPaleta : (L - l) * std::max(n - 1, 0) / L;
            // The table is read before the index is clamped, so it needs an entry for every step
            // of the period, or for every colour when there is no period.
            if (p->tablaPaleta) i = p->tablaPaleta[i];
            const uint16_t* fila = p->paleta->GetRampa16(0);
            // This replaces any linear colour set above with a 16-bit value, which DibujaSoftware
            // must then use without conversion.
            q.color = n > 0 && fila ? fila[std::clamp(i, 0, n - 1)] : 0;
        }
    }
}

void CFuenteParticulas::DibujaSoftware(int32_t camara, CSuperficieDibujo* s) const {
    const ParametrosParticulas* p = m_parametros;
    if (!p || !s || !s->GetBuffer() || camara < 0 || camara >= NUM_CAMARAS_DIBUJO) return;
    CDescriptorBuffer* desc = nullptr;
    CBufferPixels* buffer = s->GetBuffer();
    if (buffer->Lock(&desc) != 0 || !desc || !desc->bits || desc->bytesPixel != 2) {
        // A buffer that was locked but has the wrong pixel size still has to be unlocked before
        // leaving.
        if (desc) buffer->Unlock(&desc);
        return;
    }
    const bool paleta = (p->flagsAspecto & ParametrosParticulas::COLOR_PALETA) && p->paleta;
    for (const Particula& q : m_particulas) {
        if (!q.IsViva()) continue;
        float c[2];
        const float zoom = ImagenAPantallaActual(q.pantalla[camara], c);
        const float tam = zoom * q.escala[camara] * q.tam;
        // Half the side, at least half a pixel. A size of 3 centred on 10 runs from floor(8.5) = 8
        // to floor(11.5) = 11, three pixels wide.
        const float h = tam >= 1.0f ? tam * 0.5f : 0.5f;
        CRectangulo d;
        int32_t offset[2];
        const int32_t x0 = EnteroAcotado(std::floor(c[0] - h)), y0 = EnteroAcotado(std::floor(c[1] - h));
        const CRectangulo r{x0, y0, std::max(1, EnteroAcotado(std::floor(c[0] + h)) - x0),
                            std::max(1, EnteroAcotado(std::floor(c[1] + h)) - y0)};
        // The offset into the source goes unused because the square has a single colour.
        if (!s->ClipRect(d, offset, r)) continue;
        const uint16_t color = paleta ? uint16_t(q.color) : Tona565(A565(q.color));
        for (int32_t y = 0; y < d.alto; ++y) {
            // The pitch counts bytes, so the row is found on the byte pointer before the cast to
            // 16-bit pixels.
            auto* fila =
                reinterpret_cast<uint16_t*>(desc->bits + size_t(d.y + y) * size_t(desc->pitch)) + d.x;
            for (int32_t x = 0; x < d.ancho; ++x) {
                // ADITIVO wins over ALFA_LINEAL, and the particle's alpha then plays no part. In
                // the alpha branch, 128 becomes a weight of 16.
                if (p->flagsAspecto & ParametrosParticulas::ADITIVO)
                    fila[x] = MezclaAditiva565(fila[x], color);
                else if (p->flagsAspecto & ParametrosParticulas::ALFA_LINEAL)
                    fila[x] = MezclaAlfa565(fila[x], color, uint32_t(q.alfa) >> 3);
                else
                    fila[x] = color;
            }
        }
    }
    buffer->Unlock(&desc);
}

int32_t CFuenteParticulas::Serialize(int32_t e, CFlujoGrabacion* f) {
    int32_t n = int32_t(m_particulas.size());
    if ((SerializeI32(e, &enfriamiento, f) | SerializeU8(e, &emitiendo, f) | SerializeI32(e, &n, f)) != 0)
        return 1;
    // Reading does not resize the pool, so SetParametros must already have run with a record of
    // the same size.
    if (!e && (n != int32_t(m_particulas.size()))) return 1;
    for (Particula& q : m_particulas) {
        uint8_t plano = q.conPlano;
        uint16_t vida = q.vida, flags = q.flags;
        // Life and flags travel as 32-bit values, so reading checks the life's range before
        // narrowing it.
        uint32_t vida32 = vida, flags32 = flags;
        if ((SerializeF32s(e, q.vel, 3, f) | SerializeF32s(e, q.pos, 3, f) | SerializeU32(e, &vida32, f) |
             SerializeU32(e, &q.color, f) | SerializeU8(e, &q.alfa, f) | SerializeU32(e, &flags32, f) |
             SerializeF32(e, &q.tam, f) | SerializeU8(e, &plano, f)) != 0)
            return 1;
        // The plane's fields are in the record only when the flag just before them is set, so the
        // flag has to be known first.
        if (plano && (SerializeF32(e, &q.plano.a, f) | SerializeF32(e, &q.plano.b, f) |
                      SerializeF32(e, &q.plano.c, f) | SerializeF32(e, &q.plano.d, f) |
                      SerializeI32(e, &q.plano.flags, f) | SerializeF32(e, &q.plano.restitucion, f) |
                      SerializeF32s(e, q.plano.dispersion, 3, f)) != 0)
            return 1;
        if (!e) {
            if (vida32 > 0xFFFF || !std::isfinite(q.pos[0]) || !std::isfinite(q.pos[1]) ||
                !std::isfinite(q.pos[2]))
                return 1;
            q.vida = uint16_t(vida32);
            q.flags = uint16_t(flags32 & 0xFFFF);
            q.conPlano = plano != 0;
        }
    }
    return 0;
}

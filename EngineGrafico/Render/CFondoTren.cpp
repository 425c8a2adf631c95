/*
 * Composes one frame of a scrolling train scene from back to front: ground strips, wagon shadows,
 * wagon bodies, then foliage. DrawFondoTren validates the request and has the scene drawn either
 * straight onto the surface or, for a device, into a 16-bit memory buffer that is then copied over
 * in tiles. The scroll is recomputed from clock and speed each frame, so no position accumulates
 * here. What lasts between calls is the phase pointer, the wagon hold flags and the device buffer,
 * all static and without a lock, so calls must not overlap.
 */
#include "EngineGrafico/Render/CFondoTren.h"

#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/Dibujo2D/AtlasDispositivo.h"
#include "utils/Geometria/Finitos.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

IFaseTrenGrafica* g_fase = nullptr;

constexpr int32_t kTira = 1024;
// Indexed by camera direction. Each x is one strip width, and y is the height the scenery shifts
// over that width, so moving by whole strips stays on the same slope.
constexpr int32_t kScroll[4][2] = {{-1024, 380}, {-1024, -1138}, {1024, -380}, {1024, 1138}};
constexpr int32_t kAltoTren[4] = {1389, -1580, 1758, -1800};
struct CCapaHojas {
    float factor;
    int32_t alto[4];
};
constexpr CCapaHojas kHojas[2] = {{1.62f, {2080, 755, 2320, 610}}, {2.39f, {3745, 615, 4225, 295}}};

// A wagon just outside the view keeps its library one frame further away before it goes.
bool g_guarda[4][IFaseTrenGrafica::kNumVagones] = {};

// The view's width, the gap boundaries between wagons (relative to the view's x, closed by the width).
struct CHuecos {
    // One slot more than there are wagons, for the closing width.
    int32_t limites[IFaseTrenGrafica::kNumVagones + 1];
    int32_t n = 0;
};

// Wagons in the order their x grows along the picture.
int32_t Vagon(int32_t direccion, int32_t paso) {
    return direccion >= 2 ? paso : IFaseTrenGrafica::kNumVagones - 1 - paso;
}

// Skips wagons that end left of the view, then collects left edges in growing order. With a width
// of 800 and wagons starting at -100, 300 and 700 from the view, the limits are 300, 700 and 800;
// the first wagon adds none because its edge is off screen.
CHuecos BuscaHuecos(IFaseTrenGrafica& f, int32_t d, int32_t vistaX, int32_t ancho) {
    CHuecos h;
    int32_t paso = 0;
    for (; paso < IFaseTrenGrafica::kNumVagones; ++paso) {
        const int32_t* v = f.GetVagon(Vagon(d, paso), d);
        if (v[0] + v[4] >= vistaX) break;
    }
    int32_t ultimo = 0;
    for (; paso < IFaseTrenGrafica::kNumVagones && h.n < IFaseTrenGrafica::kNumVagones; ++paso) {
        const int32_t x = f.GetVagon(Vagon(d, paso), d)[0] - vistaX;
        if (x >= ancho) break;
        if (x < ultimo) continue;
        h.limites[h.n++] = ultimo = x;
    }
    h.limites[h.n++] = ancho;
    return h;
}

// A layer's 1024-wide picture laid from `x` along the strips, each chunk ending at a strip or gap
// boundary and drawn through a surface cut to it.
void DrawBanda(CSuperficieDibujo& s, const CImagen* im, int32_t x, int32_t y, int32_t salto,
               const CHuecos& huecos, int32_t ancho) {
    if (!im) return;
    const int32_t alto = s.GetClip().alto;
    // x must start in [-1024, 0) for the first strip to reach the left edge without a wasted one.
    // With x = -200, width 800 and limits 300, 700, 800, the chunks are 0-300, 300-700 and
    // 700-800.
    for (; x < ancho; x += kTira, y += salto) {
        const int32_t fin = std::min(x + kTira, ancho);
        int32_t c0 = std::max(x, 0);
        while (c0 < fin) {
            int32_t c1 = fin;
            // Only a limit strictly beyond c0 counts, so each chunk is at least one pixel wide and
            // the loop advances.
            for (int32_t i = 0; i < huecos.n; ++i)
                if (huecos.limites[i] > c0) {
                    c1 = std::min(c1, huecos.limites[i]);
                    break;
                }
            CSuperficieDibujo trozo;
            if (trozo.SetSubSuperficie(s, {c0, 0, c1 - c0, alto}) == 0)
                trozo.DrawImagen(x - c0, y, im, 0, nullptr, 1, 0, 0, nullptr, 0, 1.0f);
            c0 = c1;
        }
    }
}

CImagen* Imagen(IFaseTrenGrafica& f, const char* base, int32_t n) {
    CLibreriaGrafica* lib = f.GetLibreria();
    if (!lib) return nullptr;
    char nombre[32];
    std::snprintf(nombre, sizeof(nombre), "%s%d", base, int(n));
    return lib->GetImagen(nombre);
}

void DrawEscena(CSuperficieDibujo& s, IFaseTrenGrafica& f, int32_t d, const int32_t encuadre[2],
                int32_t ancho) {
    int32_t scroll[2];
    fondotren::PosicionScroll(d, f.GetReloj(), f.GetVelocidad(), scroll);
    const CHuecos huecos = BuscaHuecos(f, d, encuadre[0], ancho);
    const bool par = d % 2 == 0;
    int32_t o[2];
    fondotren::Desplazamiento(d, 1.0f, scroll, encuadre, o);
    DrawBanda(s, Imagen(f, "FondoTren", d), o[0], o[1] + kAltoTren[d], par ? -380 : 1140, huecos, ancho);

    // The wagons on screen, one place more each side kept loaded.
    int32_t paso = 0, primero = -1, ultimo = -1;
    for (; paso < IFaseTrenGrafica::kNumVagones; ++paso) {
        const int32_t* v = f.GetVagon(Vagon(d, paso), d);
        if (v[0] + v[4] >= encuadre[0]) {
            primero = Vagon(d, paso);
            break;
        }
    }
    // Stops at the first wagon starting past the right edge, so the range can include one wagon
    // not yet visible.
    for (; paso < IFaseTrenGrafica::kNumVagones; ++paso) {
        ultimo = Vagon(d, paso);
        if (f.GetVagon(ultimo, d)[0] >= encuadre[0] + ancho) break;
    }
    // Directions 0 and 1 number the wagons against x, so the two ends may come reversed: wagons 7
    // to 5 become lo = 5, hi = 7, with 4 and 8 as the neighbours kept loaded.
    int32_t lo = std::clamp(std::min(primero, ultimo), 0, IFaseTrenGrafica::kNumVagones - 1);
    int32_t hi = std::clamp(std::max(primero, ultimo), 0, IFaseTrenGrafica::kNumVagones - 1);
    const bool alguno = primero >= 0;
    for (int32_t k = 0; k < IFaseTrenGrafica::kNumVagones; ++k) {
        if (!alguno || k < lo - 1 || k > hi + 1) {
            // The first frame away only clears the flag; the next one releases. LiberaVagon is
            // then called again every frame the wagon stays away, so implementations must accept
            // repeated calls.
            if (g_guarda[d][k])
                g_guarda[d][k] = false;
            else
                f.LiberaVagon(k, d);
        } else if (k == lo - 1 || k == hi + 1) {
            g_guarda[d][k] = true;
            f.PideVagon(k, d);
        }
    }
    if (alguno) {
        // All shadows go down before any body, so no wagon's shadow falls over a neighbour's body.
        for (int32_t k = lo; k <= hi; ++k)
            f.DibujaVagon(k, d, false, &s, encuadre, 0);
        // Bodies overlap in drawing order. This choice runs right to left for directions 0 and 2
        // and left to right for 1 and 3, which follows the slope of the ground strips from the top
        // of the picture downward.
        const bool adelante = d == 0 || d == 3;
        for (int32_t i = 0; i <= hi - lo; ++i) {
            const int32_t k = adelante ? lo + i : hi - i;
            f.DibujaVagon(k, d, true, &s, encuadre, int32_t(f.GetBache(k)));
        }
    }

    // A single limit at the full width: foliage passes in front of the wagons and is not cut at
    // their edges.
    const CHuecos sinHuecos{{ancho}, 1};
    // Shifts the foliage by half the height difference: a surface 600 high moves it down by 84.
    const int32_t centro = (768 - s.GetClip().alto) / 2;
    for (int32_t capa = 0; capa < 2; ++capa) {
        fondotren::Desplazamiento(d, kHojas[capa].factor, scroll, encuadre, o);
        DrawBanda(s, Imagen(f, "FondoHojas", (par ? 0 : 2) + capa), o[0], o[1] + kHojas[capa].alto[d] + centro,
                  par ? -380 : 1138, sinHuecos, ancho);
    }
}

// The device path draws the scenery into memory and lays it over the frame in tiles the atlas takes.
void CopiaDispositivo(CSuperficieDibujo& s, CBufferMemoria16& buffer) {
    CDescriptorBuffer* desc = nullptr;
    if (buffer.Lock(&desc) != 0 || !desc) return;
    constexpr int32_t kLado = 256;
    std::vector<uint16_t> tesela;
    for (int32_t y = 0; y < desc->alto; y += kLado)
        for (int32_t x = 0; x < desc->ancho; x += kLado) {
            // Tiles at the right and bottom edges shrink to what is left: a width of 800 gives
            // 256, 256, 256 and 32. Rows are repacked tightly because the buffer's pitch is in
            // bytes and may exceed the row.
            const int32_t w = std::min(kLado, desc->ancho - x), h = std::min(kLado, desc->alto - y);
            tesela.resize(size_t(w) * size_t(h));
            for (int32_t f = 0; f < h; ++f)
                std::memcpy(&tesela[size_t(f) * size_t(w)],
                            desc->bits + size_t(y + f) * size_t(desc->pitch) + size_t(x) * 2, size_t(w) * 2);
            DrawImagenHardware(s, tesela.data(), uint32_t(w), uint32_t(h), x, y, 0xFFFFFFFFu);
        }
    buffer.Unlock(&desc);
}

} // namespace

void SetFaseTrenGrafica(IFaseTrenGrafica* fase) {
    g_fase = fase;
    // Hold flags describe the previous phase's wagons and must not delay releases in the new one.
    std::memset(g_guarda, 0, sizeof(g_guarda));
}

IFaseTrenGrafica* GetFaseTrenGrafica() {
    return g_fase;
}

void fondotren::PosicionScroll(int32_t d, uint32_t reloj, float velocidad, int32_t salida[2]) {
    const double vx = kScroll[d][0], vy = kScroll[d][1], largo = std::hypot(vx, vy);
    // Distance travelled, laid along the direction's unit vector: about 1092 in direction 0 gives
    // (-1024, 380), one whole strip.
    const double recorrido = double(reloj) * double(velocidad);
    salida[0] = int32_t(std::lround(vx / largo * recorrido));
    salida[1] = int32_t(std::lround(vy / largo * recorrido));
}

void fondotren::Desplazamiento(int32_t d, float factor, const int32_t scroll[2], const int32_t encuadre[2],
                               int32_t salida[2]) {
    const int32_t vx = kScroll[d][0], vy = kScroll[d][1], signo = vx < 0 ? -1 : 1;
    int64_t dx = int64_t(double(scroll[0] - encuadre[0]) * double(factor));
    int64_t dy = int64_t(double(scroll[1] - encuadre[1]) * double(factor));
    // Brings a far scroll back in one division. In direction 0, (-3000, 1113) has n = 2 and
    // becomes (-952, 353): two strips right and 760 up, on the same slope.
    if (dx < -kTira) {
        const int64_t n = -dx / kTira;
        dx += n * kTira;
        dy += signo * n * vy;
    }
    // An x of exactly 0 also steps back to -1024, since a band starting at 0 would break the
    // half-open range.
    while (dx >= 0) {
        dx -= kTira;
        dy -= signo * vy;
    }
    while (dx < -kTira) {
        dx += kTira;
        dy += signo * vy;
    }
    salida[0] = int32_t(dx);
    // Half the integer range leaves callers room to add layer heights and strip steps without
    // overflow.
    salida[1] = int32_t(std::clamp<int64_t>(dy, INT32_MIN / 2, INT32_MAX / 2));
}

bool DrawFondoTren(CSuperficieDibujo* s, const CEscenarioGrafico* escenario, int32_t camara,
                   const float encuadre[2], int32_t anchoVisible, bool dispositivo) {
    IFaseTrenGrafica* f = g_fase;
    if (!s || camara < 0 || camara >= 4 || !f || !f->IsEscenarioTren(escenario)) return false;
    // Rejects NaN and bounds the framing so that later integer subtractions of scroll and wagon
    // positions keep headroom.
    if (!std::isfinite(encuadre[0]) || !std::isfinite(encuadre[1]) || std::fabs(encuadre[0]) > 1e8f ||
        std::fabs(encuadre[1]) > 1e8f)
        return false;
    const int32_t origen[2] = {EnteroAcotado(std::round(encuadre[0])),
                               EnteroAcotado(std::round(encuadre[1]))};
    const CRectangulo& clip = s->GetClip();
    // An empty clip still counts as handled, so the caller gets true with nothing drawn.
    if (clip.ancho <= 0 || clip.alto <= 0) return true;
    if (!dispositivo) {
        s->FillRect({0, 0, clip.ancho, clip.alto}, 0xFF000000u, 1);
        DrawEscena(*s, *f, camara, origen, anchoVisible);
        return true;
    }
    static std::unique_ptr<CBufferMemoria16> buffer;
    // The buffer is reused between frames and rebuilt when the clip size changes. A failed
    // creation drops it, so the next call tries again instead of using a half-made one.
    if (!buffer || buffer->GetAncho() != clip.ancho || buffer->GetAlto() != clip.alto) {
        buffer = std::make_unique<CBufferMemoria16>();
        if (buffer->Create(clip.ancho, clip.alto) != 0) {
            buffer.reset();
            return false;
        }
    }
    // Clears the previous frame, which would otherwise show wherever no strip or wagon is drawn.
    buffer->Fill(0, 0, 0);
    CSuperficieDibujo memoria;
    if (memoria.SetBuffer(buffer.get()) != 0) return false;
    DrawEscena(memoria, *f, camara, origen, anchoVisible);
    CopiaDispositivo(*s, *buffer);
    return true;
}

// Shadow level triangles: edges in 24.8 fixed point, levels in 8.8, spans including both end columns.
#include "EngineGrafico/Rasterizador/TrianguloSombra.h"

#include <cmath>
#include <cstddef>

#include "EngineGrafico/Rasterizador/PoligonosSoftware.h"
#include "utils/Geometria/AnguloBinario.h"

namespace {

// Draws a shadow triangle row by row, raising each covered cell that holds a lower level. Corners
// are first screened for facing and thin angles, then floored to rows, and the plane through them
// gives the level step per column and per row. The row loop walks a left and a right edge down
// from the top corner, reloading an edge at the row where its current one ends. Edge and level
// sums wrap in unsigned arithmetic.
constexpr int32_t kUmbralAngulo = 13123511; // 1.1 degrees in binary angle units
// Bounds the level gradients and the edge steps alike: with 8 fractional bits it stands for 1024
// levels or columns a step.
constexpr int32_t kLimiteGradiente = 0x40000;

int32_t Limita(int32_t v) {
    return v < -kLimiteGradiente ? -kLimiteGradiente : v > kLimiteGradiente ? kLimiteGradiente : v;
}

int32_t Trunc64(float x) {
    // NaN and values near or beyond the 64-bit limit give 0, as converting them could be
    // undefined. The rest keep their low 32 bits: 4294967808 becomes 512.
    if (!(x == x) || std::fabs(x) >= 9.2e18f) return 0;
    return int32_t(uint32_t(uint64_t(int64_t(x))));
}

} // namespace

int32_t AnguloBinario(float dy, float dx) {
    return int32_t(AnguloDesdeRadianes(std::atan2(dy, dx)));
}

bool DrawTrianguloSombra(const VerticeSombra* v, uint16_t* buffer, uint32_t base, float escalaZ,
                         RectSombra clip, int32_t offsetColumna, int32_t offsetFila, int32_t pitch,
                         float escala, int32_t offsetNivel) {
    if (!v || !buffer) return false;
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(v[i].x) || !std::isfinite(v[i].y) || !std::isfinite(v[i].z)) return false;
    const float dx1 = v[1].x - v[0].x, dy1 = v[1].y - v[0].y;
    const float dx2 = v[2].x - v[0].x, dy2 = v[2].y - v[0].y;
    // Twice the signed area, so the winding decides: corners (0, 0), (0, 4), (4, 0) give 16 and
    // pass, the reverse order gives -16.
    const float area = dy1 * dx2 - dy2 * dx1;
    if (!(area > 0.0f) || !std::isfinite(area)) return false;
    for (int k = 0; k < 3; ++k) {
        const VerticeSombra &p = v[k], &s = v[(k + 1) % 3], &a = v[(k + 2) % 3];
        // Unsigned subtraction wraps to the shorter way round: directions at 170 and -170 degrees
        // differ by 20, not 340.
        const int32_t d = int32_t(uint32_t(AnguloBinario(s.y - p.y, s.x - p.x)) -
                                  uint32_t(AnguloBinario(a.y - p.y, a.x - p.x)));
        const int32_t absd = d == INT32_MIN ? INT32_MAX : (d < 0 ? -d : d);
        if (absd < kUmbralAngulo) return false;
    }
    int32_t yi[3];
    int top = 0;
    for (int k = 0; k < 3; ++k) {
        yi[k] = FloorRaster(escala * v[k].y);
        if (yi[k] < yi[top]) top = k;
    }
    const int32_t ymin = yi[top];
    const int32_t ymax = yi[0] > yi[1] ? (yi[0] > yi[2] ? yi[0] : yi[2]) : (yi[1] > yi[2] ? yi[1] : yi[2]);
    float w[3];
    for (int k = 0; k < 3; ++k)
        w[k] = -(escalaZ * v[k].z / escala);
    const float dw1 = w[1] - w[0], dw2 = w[2] - w[0];
    const int32_t gx = Limita(Trunc64(256.0f * (dw2 * dy1 - dw1 * dy2) / area));
    const int32_t gy = Limita(Trunc64(256.0f * (dw1 * dx2 - dw2 * dx1) / area));
    // Rows run from ymin up to but not including ymax, so corners that share one row draw nothing,
    // yet the triangle counts as accepted.
    if (ymin >= ymax) return true;
    auto xFijo = [&](int k) { return Trunc64(escala * v[k].x * 256.0f); };
    int32_t xL = xFijo(top), xR = xL, stepL = 0, stepR = 0, incL = 0;
    uint32_t lev = 0;
    uint32_t finIzq = uint32_t(top), finDer = uint32_t(top);
    int32_t sigIzq = ymin, sigDer = ymin;
    for (int32_t r = ymin; r < ymax; ++r) {
        auto filaDe = [&](uint32_t i) { return yi[i]; };
        uint32_t a;
        if (r == sigIzq) {
            SiguienteArista(3, finIzq, r, true, filaDe, a);
            const uint32_t b = finIzq;
            xL = xFijo(a);
            const float filas = float(int64_t(yi[b]) - r);
            stepL = Limita(Trunc64((escala * v[b].x * 256.0f - float(xL)) / filas));
            // A row down the left edge also moves stepL columns: with stepL 512, gx 64 and gy 32
            // the level gains 128 + 32 = 160.
            incL = int32_t(uint32_t(uint64_t((int64_t(stepL) * gx) >> 8)) + uint32_t(gy));
            lev = ((base & 0xffff) - uint32_t(Trunc64(escalaZ * v[a].z)) + uint32_t(offsetNivel)) << 8;
            sigIzq = yi[b];
        }
        if (r == sigDer) {
            SiguienteArista(3, finDer, r, false, filaDe, a);
            const uint32_t b = finDer;
            xR = xFijo(a);
            stepR = Limita(Trunc64((escala * v[b].x * 256.0f - float(xR)) / float(int64_t(yi[b]) - r)));
            sigDer = yi[b];
        }
        const int64_t fila = int64_t(offsetFila) + r;
        if (fila >= 0 && fila < clip.abajo) {
            int64_t primera = xL >> 8;
            if (primera < -int64_t(offsetColumna)) primera = -int64_t(offsetColumna);
            // The width is rounded apart from the start: xL 600 and xR 1500 give 2 + (1028 >> 8) =
            // 6, so the span is columns 2 to 6.
            int64_t ultima = (xL >> 8) + ((int64_t(xR) - xL + 128) >> 8);
            const int64_t q = (int64_t(xR) + 128) >> 8;
            const int64_t tope = int64_t(clip.derecha) - offsetColumna;
            if (q >= tope) ultima -= q - tope;
            uint16_t* celdas = buffer + fila * pitch + offsetColumna;
            int32_t nivel = int32_t(lev) >> 8;
            for (int64_t c = primera; c <= ultima; ++c) {
                nivel = int32_t(uint32_t(nivel) + uint32_t(gx >> 8));
                if (celdas[c] < uint16_t(nivel)) celdas[c] = uint16_t(nivel);
            }
        }
        xL = int32_t(uint32_t(xL) + uint32_t(stepL));
        xR = int32_t(uint32_t(xR) + uint32_t(stepR));
        lev += uint32_t(incL);
    }
    return true;
}

void SolveCoordenadas256(float a, float b, float c, float d, float e, float f, int32_t* x, int32_t* y) {
    const float det = a * d - b * c;
    // Parallel vectors or a NaN determinant store zeros. Otherwise the basis (2, 0), (0, 4) turns
    // (1, 1) into 128 and 64. Either output may be null.
    if (!(std::fabs(det) > 0.0f)) {
        if (x) *x = 0;
        if (y) *y = 0;
        return;
    }
    if (x) *x = Trunc64((e * d - f * c) / det * 256.0f);
    if (y) *y = Trunc64((a * f - b * e) / det * 256.0f);
}

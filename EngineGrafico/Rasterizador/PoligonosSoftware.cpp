// The one polygon set-up of the software path and its entry points. All divisions happen once per
// polygon or edge; rows step with integer additions and one float addition per side.
#include "EngineGrafico/Rasterizador/PoligonosSoftware.h"

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <type_traits>

// Turns convex polygons into horizontal spans and hands each span to a drawing routine. An entry
// point copies its vertices into a Poligono, refuses bad or back-facing input, picks a routine by
// group and blend mode, computes the gradients and lets Recorre walk the rows. Sides and
// interpolants live in g_EstadoLados and the routine's input in g_EstadoSpan; both are
// process-wide, so one polygon must finish before the next starts. FillPoligono8 stands apart: it
// keeps its sides in locals and writes the pixels itself.
EstadoLados g_EstadoLados;

// Converting a float outside the int32 range is undefined in C++, so the value is clamped first.
// 2147483520 is the largest float below 2^31. NaN gives 0.
int32_t FloorRaster(float x) {
    if (!(x == x)) return 0;
    if (x <= -2147483648.0f) return INT32_MIN;
    if (x >= 2147483520.0f) return 2147483520;
    return int32_t(std::floor(x));
}
int32_t CeilRaster(float x) {
    if (!(x == x)) return 0;
    if (x <= -2147483648.0f) return INT32_MIN;
    if (x >= 2147483520.0f) return 2147483520;
    return int32_t(std::ceil(x));
}
// Rounds toward zero, unlike FloorRaster: -0.5 gives 0 here and -1 there. The edge steps depend on
// this, since their fraction is measured from the truncated slope.
int32_t TruncRaster(float x) {
    if (!(x == x)) return 0;
    if (x <= -2147483648.0f) return INT32_MIN;
    if (x >= 2147483520.0f) return 2147483520;
    return int32_t(x);
}

namespace {

// How the third interpolant is formed.
enum ModoZ {
    Z_NINGUNA,   // no depth
    Z_PACK,      // packed word: depth and second value both interpolated
    Z_PACK_BAJA, // packed word: depth only, the second value of the start vertex carried along
    Z_ENTERA,    // whole depth units
    Z_FONDO,     // the constant 65500
};

// Working copy of a polygon in structure-of-arrays form, so that Gradiente can take any attribute
// as a plain array. z and q are the depth and the second value as floats for the gradients; zp
// keeps the packed word for the start of each left edge. An entry point fills just what its depth
// mode reads.
struct Poligono {
    uint32_t n;
    float x[MAX_VERTICES_POLIGONO], y[MAX_VERTICES_POLIGONO];
    float u[MAX_VERTICES_POLIGONO], v[MAX_VERTICES_POLIGONO];
    float z[MAX_VERTICES_POLIGONO], q[MAX_VERTICES_POLIGONO];
    uint32_t zp[MAX_VERTICES_POLIGONO];
};

// The four scaled edge differences from which every gradient comes.
struct Factores {
    float a, b, c, d; // dy1 / A, dy2 / A, -dx1 / A, -dx2 / A
};

// Must hold before any vertex is copied, because the arrays of Poligono have a fixed size.
bool NumeroValido(uint32_t n) {
    return n >= 3 && n <= MAX_VERTICES_POLIGONO;
}

// Reads u, v and z whatever the polygon kind, so loaders without those attributes must zero them
// first. q is left out: it is made from integer bits and is finite by construction.
bool Finito(const Poligono& p) {
    for (uint32_t i = 0; i < p.n; ++i)
        if (!std::isfinite(p.x[i]) || !std::isfinite(p.y[i]) || !std::isfinite(p.u[i]) ||
            !std::isfinite(p.v[i]) || !std::isfinite(p.z[i]))
            return false;
    return true;
}

// Twice the signed area of the triangle made by vertices 0, 1 and the last. With y growing
// downward, a polygon that runs counter-clockwise on screen is positive: (0,0), (0,4), (4,0) gives
// 4 * 4 - 0 * 0 = 16. Callers test the sign bit, so -0 is refused while +0 goes on with flat
// attributes.
float Area(const Poligono& p) {
    const uint32_t l = p.n - 1;
    return (p.y[1] - p.y[0]) * (p.x[l] - p.x[0]) - (p.y[l] - p.y[0]) * (p.x[1] - p.x[0]);
}

// A facing value too small to divide by gives flat attributes instead of infinite gradients.
Factores FactoresDe(const Poligono& p, float area) {
    if (!(std::fabs(area) >= FLT_MIN)) return Factores{0, 0, 0, 0};
    const uint32_t l = p.n - 1;
    const float inv = 1.0f / area;
    const float a = (p.y[1] - p.y[0]) * inv, b = (p.y[l] - p.y[0]) * inv;
    const float c = -(p.x[1] - p.x[0]) * inv, d = -(p.x[l] - p.x[0]) * inv;
    // Very long edges over a small area can still overflow after the division, and get the same
    // flat result.
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c) || !std::isfinite(d))
        return Factores{0, 0, 0, 0};
    return Factores{a, b, c, d};
}

// Solves the attribute's plane from its differences at vertices 1 and last: gx is the change per
// column, gy per row. For (0,0), (0,4), (4,0) with values 0, 0, 8 the factors are a = 0.25, b = 0,
// c = 0, d = -0.25, so gx = 8 * 0.25 = 2 and gy = 0. A polygon of more than three corners is taken
// as flat in the attribute: the others have no say.
void Gradiente(const Poligono& p, const float* at, const Factores& f, float& gx, float& gy) {
    const float d1 = at[1] - at[0], d2 = at[p.n - 1] - at[0];
    gx = d2 * f.a - d1 * f.b;
    gy = d2 * f.c - d1 * f.d;
    if (!std::isfinite(gx) || !std::isfinite(gy)) gx = gy = 0.0f;
}

// Float gradients into EstadoLados, integer steps into EstadoSpan.
void Gradientes(const Poligono& p, const Factores& f, bool textura, ModoZ mz) {
    EstadoLados& l = g_EstadoLados;
    EstadoSpan& e = g_EstadoSpan;
    if (textura) {
        Gradiente(p, p.u, f, l.pasoUF, l.pasoUyF);
        Gradiente(p, p.v, f, l.pasoVF, l.pasoVyF);
        e.pasoU = TruncRaster(l.pasoUF);
        e.pasoV = TruncRaster(l.pasoVF);
        e.pasoUy = TruncRaster(l.pasoUyF);
        e.pasoVy = TruncRaster(l.pasoVyF);
    } else {
        // Zeroed rather than left alone, because InterpolantesIzq computes u and v for untextured
        // polygons too and would pick up the previous polygon's steps.
        l.pasoUF = l.pasoUyF = l.pasoVF = l.pasoVyF = 0.0f;
        e.pasoU = e.pasoV = e.pasoUy = e.pasoVy = 0;
    }
    l.pasoZF = l.pasoZyF = 0.0f;
    e.pasoZ = l.pasoZy = e.pasoZ2 = 0;
    // The steps stay 0 here, which is what keeps the background depth constant along rows and
    // edges.
    if (mz == Z_NINGUNA || mz == Z_FONDO) return;
    Gradiente(p, p.z, f, l.pasoZF, l.pasoZyF);
    const uint32_t zx = uint32_t(TruncRaster(l.pasoZF)), zy = uint32_t(TruncRaster(l.pasoZyF));
    if (mz == Z_ENTERA) {
        e.pasoZ = int32_t(zx);
        l.pasoZy = int32_t(zy);
        e.pasoZ2 = int32_t(zx * 2);
    } else if (mz == Z_PACK_BAJA) {
        // The depth step takes the low 17 bits of the word in two's complement. A step of -3
        // becomes 0x1fffd; added to depth 10 it gives 0x20007, whose low 16 bits are the wanted 7.
        e.pasoZ = int32_t(zx & 0x1ffff);
        l.pasoZy = int32_t(zy & 0x1ffff);
        e.pasoZ2 = int32_t((zx & 0x1ffff) * 2);
    } else {
        float qx, qy;
        Gradiente(p, p.q, f, qx, qy);
        const uint32_t sx = uint32_t(TruncRaster(qx)), sy = uint32_t(TruncRaster(qy));
        // Both steps share one word, depth below and second value from bit 17 up, so that a single
        // addition advances the two together.
        e.pasoZ = int32_t((zx & 0x1ffff) | (sx & 0x7ffe0000));
        l.pasoZy = int32_t((zy & 0x1ffff) | (sy & 0x7ffe0000));
        e.pasoZ2 = int32_t(((zx & 0x1ffff) * 2) | ((sx & 0x3fff0000) << 1));
    }
}

// Sets up an edge from a to b evaluated on the lower boundary of row floor(ya); answers t and the
// first pixel's sample column.
void Arista(LadoPoligono& lado, float xa, float ya, float xb, float yb, float& t, int32_t& xc) {
    // ya and yb must differ, since the slope divides by their difference. Recorre passes edges
    // from their upper to their lower end.
    const float s = (xb - xa) / (yb - ya);
    lado.pasoX = lado.pasoX2 = TruncRaster(s);
    // Row r is sampled at y = r + 1. An edge starting at 2.25 is evaluated at 3 with t = 0.75; one
    // starting exactly at 2 has to go a whole row down, so t is 1 and not 0.
    const float yc = float(CeilRaster(ya));
    float x;
    if (yc != ya) {
        t = yc - ya;
        x = xa + s * t;
    } else {
        t = 1.0f;
        x = xa + s;
    }
    xc = CeilRaster(x);
    lado.x = int32_t(uint32_t(xc) - 1);
    float e;
    // pasoX2 lies one column further from zero than pasoX, on the slope's side, and fraccion is
    // what the whole step leaves out. e measures the room left before the edge enters the next
    // column in that direction.
    if (!std::signbit(s)) {
        lado.pasoX2 = int32_t(uint32_t(lado.pasoX) + 1);
        lado.fraccion = s - float(lado.pasoX);
        e = float(xc) - x;
    } else {
        lado.pasoX2 = int32_t(uint32_t(lado.pasoX) - 1);
        lado.fraccion = float(lado.pasoX) - s;
        e = x - float(int32_t(uint32_t(xc) - 1));
    }
    // The coming row's fraction is already subtracted, so the sign alone tells whether that row
    // needs the larger step. Slope 0.4 from (0,0): x = 0.4, column 0, e = 0.6, error 0.2; the next
    // rows take steps 0 and 1, matching x = 0.8 and 1.2.
    lado.error = e - lado.fraccion;
    lado.complemento = 1.0f - lado.fraccion;
}

// One row's step of a side; answers whether the larger step was taken.
bool Paso(LadoPoligono& lado) {
    // The larger step gives back one whole column, hence complemento = 1 - fraccion. Column sums
    // go through unsigned so that extreme coordinates wrap instead of overflowing a signed
    // integer, which is undefined.
    if (std::signbit(lado.error)) {
        lado.x = int32_t(uint32_t(lado.x) + uint32_t(lado.pasoX2));
        lado.error += lado.complemento;
        return true;
    }
    lado.x = int32_t(uint32_t(lado.x) + uint32_t(lado.pasoX));
    lado.error -= lado.fraccion;
    return false;
}

// Evaluates the attributes at the left edge's first sample and prepares their step per row.
// Gradientes and then Arista on ladoIzq must have run, as their results are read from the shared
// state. The sample is taken at xc while the first pixel drawn is column xc - 1: a pixel gets the
// values of its lower right corner.
void InterpolantesIzq(const Poligono& p, uint32_t a, float t, int32_t xc, ModoZ mz) {
    EstadoLados& l = g_EstadoLados;
    const EstadoSpan& e = g_EstadoSpan;
    const float dxa = float(xc) - p.x[a];
    l.uIzq = TruncRaster(p.u[a] + t * l.pasoUyF + dxa * l.pasoUF);
    l.vIzq = TruncRaster(p.v[a] + t * l.pasoVyF + dxa * l.pasoVF);
    switch (mz) {
    case Z_PACK:
    case Z_PACK_BAJA:
        // Depth is moved to the sample point and wrapped to 16 bits. The second value starts as
        // the vertex's own and changes from there by the integer steps alone; bits 16, 17's lower
        // neighbour, and 31 are cleared.
        l.zIzq = int32_t(((p.zp[a] + uint32_t(TruncRaster(t * l.pasoZyF + dxa * l.pasoZF))) & 0xffff) |
                         (p.zp[a] & 0x7ffe0000));
        break;
    case Z_ENTERA:
        l.zIzq = TruncRaster(p.z[a] + t * l.pasoZyF + dxa * l.pasoZF);
        break;
    case Z_FONDO:
        l.zIzq = 65500;
        break;
    default:
        l.zIzq = 0;
    }
    const uint32_t px = uint32_t(l.ladoIzq.pasoX);
    // Going down a row also moves the edge sideways, so the row step includes pasoX column steps.
    // With pasoUy = 3, pasoU = 2 and slope 1.4, incIzq1 is 3 + 1 * 2 = 5 and incIzq2, for the row
    // that moves two columns, is 7. With slope -1.4 they are 1 and -1.
    l.incIzq1[0] = int32_t(uint32_t(e.pasoUy) + px * uint32_t(e.pasoU));
    l.incIzq1[1] = int32_t(uint32_t(e.pasoVy) + px * uint32_t(e.pasoV));
    l.incIzq1[2] = int32_t(uint32_t(l.pasoZy) + px * uint32_t(e.pasoZ));
    const int32_t pasos[3] = {e.pasoU, e.pasoV, e.pasoZ};
    const bool negativa = l.ladoIzq.pasoX2 < l.ladoIzq.pasoX;
    for (int i = 0; i < 3; ++i)
        l.incIzq2[i] = int32_t(negativa ? uint32_t(l.incIzq1[i]) - uint32_t(pasos[i])
                                        : uint32_t(l.incIzq1[i]) + uint32_t(pasos[i]));
}

// Walks the rows and calls fila(row, first column, count) with the left interpolants in EstadoLados.
// The left side runs forward from the top vertex, the right side backward.
template <class Fila> void Recorre(const Poligono& p, ModoZ mz, Fila&& fila) {
    const uint32_t n = p.n;
    int32_t yi[MAX_VERTICES_POLIGONO];
    uint32_t top = 0;
    int32_t ymin = 0, ymax = 0;
    for (uint32_t i = 0; i < n; ++i) {
        // Whole rows decide where edges begin and end: corners at y = 0.5 and 3.2 span rows 0, 1
        // and 2, sampled at y = 1, 2 and 3. On a tie the vertex with the lowest index becomes the
        // top.
        yi[i] = FloorRaster(p.y[i]);
        if (i == 0 || yi[i] < ymin) {
            ymin = yi[i];
            top = i;
        }
        if (i == 0 || yi[i] > ymax) ymax = yi[i];
    }
    // A polygon whose corners share one row crosses no sample line and draws nothing.
    if (ymin >= ymax) return;
    EstadoLados& l = g_EstadoLados;
    uint32_t finIzq = top, finDer = top;
    // Both sides are marked as ending at the first row, which makes the loop set up their first
    // edges.
    int32_t sigIzq = ymin, sigDer = ymin;
    for (int32_t r = ymin;;) {
        auto filaDe = [&](uint32_t i) { return yi[i]; };
        float t;
        int32_t xc;
        uint32_t a;
        // A side whose next edge turns upward belongs to a polygon that is not convex: the walk stops
        // there, since that side would never meet its row again and run off past the polygon.
        if (r == sigIzq) {
            SiguienteArista(n, finIzq, r, true, filaDe, a);
            if (yi[finIzq] < r) return;
            Arista(l.ladoIzq, p.x[a], p.y[a], p.x[finIzq], p.y[finIzq], t, xc);
            InterpolantesIzq(p, a, t, xc, mz);
            // The edge serves the rows above its end vertex; from that row on the next edge takes
            // over, with values computed afresh from its own vertex, so rounding does not build up
            // along the outline.
            sigIzq = yi[finIzq];
        }
        if (r == sigDer) {
            SiguienteArista(n, finDer, r, false, filaDe, a);
            if (yi[finDer] < r) return;
            Arista(l.ladoDer, p.x[a], p.y[a], p.x[finDer], p.y[finDer], t, xc);
            sigDer = yi[finDer];
        }
        // The right column is left out, so a neighbour whose left side is this same edge starts
        // there without a gap or overlap. The difference is taken in 64 bits because the two
        // columns may lie at opposite ends of the range. Sides that meet or cross give no span.
        const int64_t cuenta = int64_t(l.ladoDer.x) - l.ladoIzq.x;
        if (cuenta > 0) fila(r, l.ladoIzq.x, int32_t(cuenta));
        if (++r >= ymax) return;
        Paso(l.ladoDer);
        // The interpolants must follow the step the left side really took; with the other
        // increment they would be one column off from the first pixel.
        const int32_t* inc = Paso(l.ladoIzq) ? l.incIzq2 : l.incIzq1;
        l.uIzq = int32_t(uint32_t(l.uIzq) + uint32_t(inc[0]));
        l.vIzq = int32_t(uint32_t(l.vIzq) + uint32_t(inc[1]));
        l.zIzq = int32_t(uint32_t(l.zIzq) + uint32_t(inc[2]));
    }
}

// The row action of the table set-ups: position fields, then the routine.
struct FilaTabla {
    RutinaSpan rutina;
    uint16_t* destino;
    int32_t pitch;
    uint32_t* bufferZ32;
    uint16_t* bufferZ;
    // The position fields are stored anew for every row because the routine steps them while
    // drawing. pitch counts elements, not bytes, and one offset serves colour and depth, so both
    // buffers need the same row length in cells. A null depth buffer leaves the record's old
    // pointer in place, so the routine must be of a group without depth. Rows and columns are not
    // clipped here.
    void operator()(int32_t r, int32_t x, int32_t cuenta) const {
        EstadoSpan& e = g_EstadoSpan;
        const ptrdiff_t pos = ptrdiff_t(r) * pitch + x;
        e.destino = destino + pos;
        if (bufferZ32) e.bufferZ32 = bufferZ32 + pos;
        if (bufferZ) e.bufferZ = bufferZ + pos;
        e.cuenta = cuenta;
        e.u = g_EstadoLados.uIzq;
        e.v = g_EstadoLados.vIzq;
        e.z = g_EstadoLados.zIzq;
        rutina();
    }
};

template <class V> void CargaPosicion(Poligono& p, uint32_t i, const V& v) {
    p.x[i] = v.x;
    p.y[i] = v.y;
}

// Polygon with uvs and packed depth words, from element getters.
template <class GetV, class GetUV> void CargaV12P(Poligono& p, uint32_t n, GetV gv, GetUV guv, bool inverso) {
    p.n = n;
    for (uint32_t i = 0; i < n; ++i) {
        // The clockwise form walks the vertex ring the other way round from vertex 0.
        const uint32_t j = inverso && i ? n - i : i;
        const VerticeV12P& v = gv(j);
        const ParUV& uv = guv(j);
        CargaPosicion(p, i, v);
        p.u[i] = uv.u;
        p.v[i] = uv.v;
        // The word 0x00450010 gives z = 16 and q = 4521984, which is 0x00450000 kept at its place
        // in the word so that its gradient fits the packed step. Fifteen significant bits convert
        // to float exactly.
        p.zp[i] = v.z;
        p.z[i] = float(v.z & 0xffff);
        p.q[i] = float(v.z & 0x7fff0000);
    }
}

template <class GetV, class GetUV>
bool TexturaZ32(uint32_t n, GetV gv, GetUV guv, uint16_t* destino, int32_t pitch, const uint8_t* texels,
                uint32_t columnas, uint32_t filas, const uint16_t* paleta, int32_t k, int32_t m,
                uint32_t* bufferZ32, int32_t base, bool inverso) {
    // False means refused: a vertex count out of range, a coordinate that is not finite, a facing
    // turned away or an empty table entry. True means the polygon was accepted, even if it covered
    // no pixel. All refusals come before the shared records are written.
    if (!NumeroValido(n)) return false;
    Poligono p;
    CargaV12P(p, n, gv, guv, inverso);
    if (!Finito(p)) return false;
    const float area = Area(p);
    if (std::signbit(area)) return false;
    // With base 38, plain sampling uses group 39 and filtering group 41; bases 42 and 46 lead to
    // 43 or 45 and 47 or 49.
    const RutinaSpan rutina = GetRutinaSpan(base + 1 + (k != 0 ? 2 : 0), m);
    if (!rutina) return false;
    EstadoSpan& e = g_EstadoSpan;
    // The sizes go in for each polygon because the gradient set-up replaces them with masks.
    e.mascaraU = int32_t(columnas);
    e.mascaraV = filas;
    Gradientes(p, FactoresDe(p, area), true, inverso ? Z_PACK_BAJA : Z_PACK);
    // Has to follow Gradientes and the sizes above, since it derives its values from both.
    SetGradientesLineal(k);
    e.textura = texels;
    e.paleta = paleta;
    Recorre(p, inverso ? Z_PACK_BAJA : Z_PACK, FilaTabla{rutina, destino, pitch, bufferZ32, nullptr});
    return true;
}

// Flat polygons over 32-bit cells: packed depth, or the constant background depth.
template <class GetV>
bool ColorZ32(uint32_t n, GetV gv, bool fondo, uint16_t* destino, int32_t pitch, uint16_t color, int32_t m,
              uint32_t* bufferZ32, int32_t tipo) {
    // The range of tipo keeps the group within 34 to 37.
    if (!NumeroValido(n) || tipo < 0 || tipo > 3) return false;
    // Zeroed as a whole: u and v are never loaded here, yet Finito and InterpolantesIzq read them.
    Poligono p{};
    p.n = n;
    for (uint32_t i = 0; i < n; ++i) {
        const auto& v = gv(i);
        CargaPosicion(p, i, v);
        // Vertices with a packed word supply depth and second value. For other vertex types z is
        // not read and stays 0, and the background mode uses its constant.
        if constexpr (std::is_same_v<std::decay_t<decltype(v.z)>, uint32_t>) {
            p.zp[i] = v.z;
            p.z[i] = float(v.z & 0xffff);
            p.q[i] = float(v.z & 0x7fff0000);
        }
    }
    if (!Finito(p)) return false;
    const float area = Area(p);
    if (std::signbit(area)) return false;
    const RutinaSpan rutina = GetRutinaSpan(34 + tipo, m);
    if (!rutina) return false;
    const ModoZ mz = fondo ? Z_FONDO : Z_PACK;
    Gradientes(p, FactoresDe(p, area), false, mz);
    g_EstadoSpan.color = uint32_t(color) | uint32_t(color) << 16;
    Recorre(p, mz, FilaTabla{rutina, destino, pitch, bufferZ32, nullptr});
    return true;
}

template <class GetV, class GetUV>
void TexturaZ16(uint32_t n, GetV gv, GetUV guv, uint16_t* destino, int32_t pitch, const uint8_t* texels,
                uint32_t columnas, uint32_t filas, const uint16_t* paleta, uint32_t tira, int32_t k,
                int32_t m, uint16_t* bufferZ) {
    if (!NumeroValido(n)) return;
    Poligono p;
    p.n = n;
    for (uint32_t i = 0; i < n; ++i) {
        const auto& v = gv(i);
        const ParUV uv = guv(i);
        CargaPosicion(p, i, v);
        p.z[i] = v.z;
        p.u[i] = uv.u;
        p.v[i] = uv.v;
    }
    if (!Finito(p)) return;
    const float area = Area(p);
    if (std::signbit(area)) return;
    // Only the low byte of tira counts. The linear layout starts at group 18 and the strip layout
    // at 30; a depth buffer adds 1 and filtering adds 2, so a filtered strip texture with depth
    // uses group 33.
    const bool esTira = (tira & 0xff) != 0;
    const RutinaSpan rutina = GetRutinaSpan((esTira ? 30 : 18) + (bufferZ ? 1 : 0) + (k != 0 ? 2 : 0), m);
    if (!rutina) return;
    EstadoSpan& e = g_EstadoSpan;
    e.mascaraU = int32_t(columnas);
    e.mascaraV = filas;
    const ModoZ mz = bufferZ ? Z_ENTERA : Z_NINGUNA;
    Gradientes(p, FactoresDe(p, area), true, mz);
    // The layout here must match the group chosen above, as the two set-ups prepare different
    // fields for the routines.
    if (esTira)
        SetGradientesTira(k);
    else
        SetGradientesLineal(k);
    e.textura = texels;
    e.paleta = paleta;
    Recorre(p, mz, FilaTabla{rutina, destino, pitch, nullptr, bufferZ});
}

template <class GetV>
void ColorZ16(uint32_t n, GetV gv, uint16_t* destino, int32_t pitch, uint16_t color, int32_t m,
              uint16_t* bufferZ, uint32_t escribeZ) {
    if (!NumeroValido(n)) return;
    // Zeroed because u and v are read later though this polygon has none.
    Poligono p{};
    p.n = n;
    for (uint32_t i = 0; i < n; ++i) {
        const VerticeV12Z& v = gv(i);
        CargaPosicion(p, i, v);
        p.z[i] = v.z;
    }
    if (!Finito(p)) return;
    const float area = Area(p);
    if (std::signbit(area)) return;
    // Groups 4 to 7: a depth buffer adds 1 and a nonzero low byte of escribeZ adds 2.
    const RutinaSpan rutina = GetRutinaSpan(4 + (bufferZ ? 1 : 0) + ((escribeZ & 0xff) ? 2 : 0), m);
    if (!rutina) return;
    const ModoZ mz = bufferZ ? Z_ENTERA : Z_NINGUNA;
    Gradientes(p, FactoresDe(p, area), false, mz);
    g_EstadoSpan.color = uint32_t(color) | uint32_t(color) << 16;
    Recorre(p, mz, FilaTabla{rutina, destino, pitch, nullptr, bufferZ});
}

// Back-to-front forms: the caller culled and passes the two edges and the facing value.
void AtrasAdelante(uint32_t n, const VerticeV12Z* const* v, const ParUV* const* uv, uint16_t* destino,
                   int32_t pitch, const uint8_t* texels, uint32_t columnas, uint32_t filas,
                   const uint16_t* paleta, ParFloat* ladoN, ParFloat* lado1, float a, int32_t k,
                   RutinaSpan rutina) {
    // Unlike the other set-ups, this one does not look at the facing sign: the passed area is used
    // for scaling alone.
    if (!NumeroValido(n) || !v || !uv || !ladoN || !lado1) return;
    Poligono p;
    p.n = n;
    for (uint32_t i = 0; i < n; ++i) {
        CargaPosicion(p, i, *v[i]);
        p.z[i] = 0.0f;
        p.u[i] = uv[i]->u;
        p.v[i] = uv[i]->v;
    }
    // The edges are scaled in the caller's own pairs, which afterwards hold gradient factors, so
    // they must be filled again before another call. This happens even when the polygon is then
    // refused by Finito. An area too small to divide by turns them into zeros and the texture
    // coordinates stay flat.
    const float inv = std::fabs(a) >= FLT_MIN ? 1.0f / a : 0.0f;
    ladoN->y *= inv;
    ladoN->x *= -inv;
    lado1->y *= inv;
    lado1->x *= -inv;
    if (!Finito(p)) return;
    // Same order as FactoresDe: lado1 is the edge from vertex 0 to vertex 1 and ladoN the one to
    // the last vertex, already divided by the area and with x negated.
    Factores f{lado1->y, ladoN->y, lado1->x, ladoN->x};
    if (!std::isfinite(f.a) || !std::isfinite(f.b) || !std::isfinite(f.c) || !std::isfinite(f.d))
        f = Factores{};
    EstadoSpan& e = g_EstadoSpan;
    e.mascaraU = int32_t(columnas);
    e.mascaraV = filas;
    Gradientes(p, f, true, Z_NINGUNA);
    SetGradientesLineal(k);
    e.textura = texels;
    e.paleta = paleta;
    Recorre(p, Z_NINGUNA, FilaTabla{rutina, destino, pitch, nullptr, nullptr});
}

// The array forms of the textured polygons over 32-bit cells.
bool TexturaZ32Array(uint32_t n, const VerticeV12P* v, const ParUV* uv, uint16_t* destino, int32_t pitch,
                     const uint8_t* texels, uint32_t columnas, uint32_t filas, const uint16_t* paleta,
                     int32_t k, int32_t m, uint32_t* bufferZ32, int32_t base, bool inverso) {
    return TexturaZ32(
        n, [v](uint32_t i) -> const VerticeV12P& { return v[i]; },
        [uv](uint32_t i) -> const ParUV& { return uv[i]; }, destino, pitch, texels, columnas, filas, paleta,
        k, m, bufferZ32, base, inverso);
}

} // namespace

// Starts a side outside a polygon walk; lado.x is then the column for row floor(ya), and
// AvanzaLado moves it down a row at a time. ya and yb must differ.
void ArrancaLado(LadoPoligono& lado, float xa, float ya, float xb, float yb) {
    float t;
    int32_t xc;
    Arista(lado, xa, ya, xb, yb, t, xc);
}

bool AvanzaLado(LadoPoligono& lado) {
    return Paso(lado);
}

// Writes the texture gradients to the shared records, where ArrancaLadoIzqUV expects them. A count
// out of range is treated as 3, and just vertices 0, 1 and the last are read. The facing is not
// tested, so either winding gets its gradients.
void PreparaGradientesUV(uint32_t n, const ParFloat* puntos, const ParUV* uv) {
    Poligono p{};
    p.n = n < 3 || n > MAX_VERTICES_POLIGONO ? 3 : n;
    const uint32_t indices[3] = {0, 1, p.n - 1};
    for (uint32_t i : indices) {
        p.x[i] = puntos[i].x;
        p.y[i] = puntos[i].y;
        p.u[i] = uv[i].u;
        p.v[i] = uv[i].v;
    }
    Gradientes(p, FactoresDe(p, Area(p)), true, Z_NINGUNA);
}

// Requires PreparaGradientesUV first. Three fields of the polygon are enough, since without depth
// InterpolantesIzq reads x, u and v of the start vertex and gets the vertical distance from
// Arista.
void ArrancaLadoIzqUV(float xa, float ya, float xb, float yb, float ua, float va) {
    Poligono p;
    p.n = 1;
    p.x[0] = xa;
    p.u[0] = ua;
    p.v[0] = va;
    float t;
    int32_t xc;
    Arista(g_EstadoLados.ladoIzq, xa, ya, xb, yb, t, xc);
    InterpolantesIzq(p, 0, t, xc, Z_NINGUNA);
}

// Continues from ArrancaLadoIzqUV by one row with the same choice of increment as Recorre; zIzq is
// left as it was.
void AvanzaLadoIzqUV() {
    EstadoLados& l = g_EstadoLados;
    const int32_t* inc = Paso(l.ladoIzq) ? l.incIzq2 : l.incIzq1;
    l.uIzq = int32_t(uint32_t(l.uIzq) + uint32_t(inc[0]));
    l.vIzq = int32_t(uint32_t(l.vIzq) + uint32_t(inc[1]));
}

bool DrawPoligonoTexturaZ32(uint32_t n, const VerticeV12P* v, const ParUV* uv, uint16_t* destino,
                            int32_t pitch, const uint8_t* texels, uint32_t columnas, uint32_t filas,
                            const uint16_t* paleta, int32_t k, int32_t m, uint32_t* bufferZ32) {
    return TexturaZ32Array(n, v, uv, destino, pitch, texels, columnas, filas, paleta, k, m, bufferZ32, 38,
                           false);
}

bool DrawPoligonoTexturaZ32Test(uint32_t n, const VerticeV12P* v, const ParUV* uv, uint16_t* destino,
                                int32_t pitch, const uint8_t* texels, uint32_t columnas, uint32_t filas,
                                const uint16_t* paleta, int32_t k, int32_t m, uint32_t* bufferZ32) {
    return TexturaZ32Array(n, v, uv, destino, pitch, texels, columnas, filas, paleta, k, m, bufferZ32, 42,
                           false);
}

// Takes polygons whose winding is the reverse of the other forms. Reading the ring backward swaps
// vertices 1 and last, which flips the area's sign and lets the same set-up accept them.
bool DrawPoligonoTexturaZ32Inverso(uint32_t n, const VerticeV12P* v, const ParUV* uv, uint16_t* destino,
                                   int32_t pitch, const uint8_t* texels, uint32_t columnas, uint32_t filas,
                                   const uint16_t* paleta, int32_t k, int32_t m, uint32_t* bufferZ32) {
    return TexturaZ32Array(n, v, uv, destino, pitch, texels, columnas, filas, paleta, k, m, bufferZ32, 46,
                           true);
}

// Vertices and uvs come through pointer arrays, so corners can be picked from shared lists without
// copying them together first.
bool DrawPoligonoTexturaZ32Indirecto(uint32_t n, const VerticeV12P* const* v, const ParUV* const* uv,
                                     uint16_t* destino, int32_t pitch, const uint8_t* texels,
                                     uint32_t columnas, uint32_t filas, const uint16_t* paleta, int32_t k,
                                     int32_t m, uint32_t* bufferZ32) {
    return TexturaZ32(
        n, [v](uint32_t i) -> const VerticeV12P& { return *v[i]; },
        [uv](uint32_t i) -> const ParUV& { return *uv[i]; }, destino, pitch, texels, columnas, filas, paleta,
        k, m, bufferZ32, 38, false);
}

// The unnamed number is ignored: k = 0 and mode 1 select group 39, entry 1.
bool DrawTrianguloTexturaZ32(const VerticeV12P* const* v, const ParUV* const* uv, uint16_t* destino,
                             int32_t pitch, const uint8_t* texels, uint32_t columnas, uint32_t filas,
                             const uint16_t* paleta, int32_t, uint32_t* bufferZ32) {
    return DrawPoligonoTexturaZ32Indirecto(3, v, uv, destino, pitch, texels, columnas, filas, paleta, 0, 1,
                                           bufferZ32);
}

bool DrawTrianguloTexturaZ32Filtro(const VerticeV12P* const* v, const ParUV* const* uv, uint16_t* destino,
                                   int32_t pitch, const uint8_t* texels, uint32_t columnas, uint32_t filas,
                                   const uint16_t* paleta, int32_t k, uint32_t* bufferZ32) {
    // The filtered triangle draws as group 41 entry 1 whatever k, with k's tap distances.
    if (k == 0) k = 1;
    return DrawPoligonoTexturaZ32Indirecto(3, v, uv, destino, pitch, texels, columnas, filas, paleta, k, 1,
                                           bufferZ32);
}

bool DrawPoligonoColorZ32(uint32_t n, const VerticeV12P* v, uint16_t* destino, int32_t pitch, uint16_t color,
                          int32_t m, uint32_t* bufferZ32, int32_t tipo) {
    return ColorZ32(
        n, [v](uint32_t i) -> const VerticeV12P& { return v[i]; }, false, destino, pitch, color, m, bufferZ32,
        tipo);
}

// The vertices' own z has no effect: every pixel gets the constant depth, through group 34 in mode
// 1.
bool DrawPoligonoColorFondo(uint32_t n, const VerticeV12Z* v, uint16_t* destino, int32_t pitch,
                            uint16_t color, uint32_t* bufferZ32) {
    return ColorZ32(
        n, [v](uint32_t i) -> const VerticeV12Z& { return v[i]; }, true, destino, pitch, color, 1, bufferZ32,
        0);
}

bool DrawPoligonoColorFondoIndirecto(uint32_t n, const VerticeV12Z* const* v, uint16_t* destino,
                                     int32_t pitch, uint16_t color, uint32_t* bufferZ32) {
    return ColorZ32(
        n, [v](uint32_t i) -> const VerticeV12Z& { return *v[i]; }, true, destino, pitch, color, 1, bufferZ32,
        0);
}

void DrawPoligonoColorZ16(uint32_t n, const VerticeV12Z* v, uint16_t* destino, int32_t pitch, uint16_t color,
                          int32_t m, uint16_t* bufferZ, uint32_t escribeZ) {
    ColorZ16(
        n, [v](uint32_t i) -> const VerticeV12Z& { return v[i]; }, destino, pitch, color, m, bufferZ,
        escribeZ);
}

void DrawPoligonoColorZ16Indirecto(uint32_t n, const VerticeV12Z* const* v, uint16_t* destino, int32_t pitch,
                                   uint16_t color, int32_t m, uint16_t* bufferZ, uint32_t escribeZ) {
    ColorZ16(
        n, [v](uint32_t i) -> const VerticeV12Z& { return *v[i]; }, destino, pitch, color, m, bufferZ,
        escribeZ);
}

void DrawPoligonoTexturaZ16(uint32_t n, const VerticeV12Z* v, const ParUV* uv, uint16_t* destino,
                            int32_t pitch, const uint8_t* texels, uint32_t columnas, uint32_t filas,
                            const uint16_t* paleta, uint32_t tira, int32_t k, int32_t m, uint16_t* bufferZ) {
    TexturaZ16(
        n, [v](uint32_t i) -> const VerticeV12Z& { return v[i]; }, [uv](uint32_t i) { return uv[i]; },
        destino, pitch, texels, columnas, filas, paleta, tira, k, m, bufferZ);
}

// The coordinates sit inside the vertex, so the getter builds a temporary pair; TexturaZ16 copies
// it by value and holds no reference to it.
void DrawPoligonoTexturaZ16UV(uint32_t n, const VerticeV24UV* v, uint16_t* destino, int32_t pitch,
                              const uint8_t* texels, uint32_t columnas, uint32_t filas,
                              const uint16_t* paleta, uint32_t tira, int32_t k, int32_t m,
                              uint16_t* bufferZ) {
    TexturaZ16(
        n, [v](uint32_t i) -> const VerticeV24UV& { return v[i]; },
        [v](uint32_t i) {
            return ParUV{v[i].u, v[i].v};
        },
        destino, pitch, texels, columnas, filas, paleta, tira, k, m, bufferZ);
}

// Draws with group 14, mode 1, unfiltered; the last number is ignored. ladoN and lado1 are changed
// by the call.
void DrawTrianguloTextura(const VerticeV12Z* const* v, const ParUV* const* uv, uint16_t* destino,
                          int32_t pitch, const uint8_t* texels, uint32_t columnas, uint32_t filas,
                          const uint16_t* paleta, ParFloat* ladoN, ParFloat* lado1, float a, int32_t) {
    AtrasAdelante(3, v, uv, destino, pitch, texels, columnas, filas, paleta, ladoN, lado1, a, 0,
                  GetRutinaSpan(14, 1));
}

// Group 20 is the filtered linear group without depth. It needs tap distances, so a k of 0 is
// raised to 1.
void DrawTrianguloTexturaFiltro(const VerticeV12Z* const* v, const ParUV* const* uv, uint16_t* destino,
                                int32_t pitch, const uint8_t* texels, uint32_t columnas, uint32_t filas,
                                const uint16_t* paleta, ParFloat* ladoN, ParFloat* lado1, float a,
                                int32_t k) {
    AtrasAdelante(3, v, uv, destino, pitch, texels, columnas, filas, paleta, ladoN, lado1, a, k != 0 ? k : 1,
                  GetRutinaSpan(20, 1));
}

// The routine is named directly instead of being looked up in the table, so no group or blend mode
// applies.
void DrawTrianguloTexturaClave(const VerticeV12Z* const* v, const ParUV* const* uv, uint16_t* destino,
                               int32_t pitch, const uint8_t* texels, uint32_t columnas, uint32_t filas,
                               const uint16_t* paleta, ParFloat* ladoN, ParFloat* lado1, float a, int32_t) {
    AtrasAdelante(3, v, uv, destino, pitch, texels, columnas, filas, paleta, ladoN, lado1, a, 0,
                  &SpanTexturaClave);
}

void DrawPoligonoTextura(uint32_t n, const VerticeV12Z* const* v, const ParUV* const* uv, uint16_t* destino,
                         int32_t pitch, const uint8_t* texels, uint32_t columnas, uint32_t filas,
                         const uint16_t* paleta, ParFloat* ladoN, ParFloat* lado1, float a, int32_t) {
    AtrasAdelante(n, v, uv, destino, pitch, texels, columnas, filas, paleta, ladoN, lado1, a, 0,
                  GetRutinaSpan(14, 1));
}

void DrawPoligonoTexturaFiltro(uint32_t n, const VerticeV12Z* const* v, const ParUV* const* uv,
                               uint16_t* destino, int32_t pitch, const uint8_t* texels, uint32_t columnas,
                               uint32_t filas, const uint16_t* paleta, ParFloat* ladoN, ParFloat* lado1,
                               float a, int32_t k) {
    AtrasAdelante(n, v, uv, destino, pitch, texels, columnas, filas, paleta, ladoN, lado1, a, k != 0 ? k : 1,
                  GetRutinaSpan(20, 1));
}

// Fills an 8-bit target from whole-number points. It has no vertex limit, since nothing is copied
// to fixed arrays, and pitch is in bytes. Rows run from the topmost point up to but not including
// the lowest, and columns likewise leave out the right side.
void FillPoligono8(uint32_t n, const PuntoP8* p, uint8_t* destino, int32_t pitch, uint8_t color) {
    if (n < 3 || !p || !destino) return;
    const uint32_t l = n - 1;
    const int64_t area64 = (int64_t(p[1].y) - p[0].y) * (int64_t(p[l].x) - p[0].x) -
                           (int64_t(p[l].y) - p[0].y) * (int64_t(p[1].x) - p[0].x);
    if (int32_t(uint32_t(uint64_t(area64))) < 0) return;
    uint32_t top = 0;
    int32_t ymax = p[0].y;
    for (uint32_t i = 1; i < n; ++i) {
        // Among points on the top row the leftmost one is taken as the start.
        if (p[i].y < p[top].y || (p[i].y == p[top].y && p[i].x < p[top].x)) top = i;
        if (p[i].y > ymax) ymax = p[i].y;
    }
    const int32_t ymin = p[top].y;
    if (ymin >= ymax) return;
    auto arista = [&](LadoPoligono& lado, uint32_t a, uint32_t b) {
        // Here a side starts exactly at its vertex with no error, and error then tells how far the
        // whole column is ahead of the true edge. Slope 0.4 from column 0 gives 0, 0, 1, 1, 2, 2
        // over six rows. The same Paso serves because the fields keep their meaning.
        const float s = float(int64_t(p[b].x) - p[a].x) / float(int64_t(p[b].y) - p[a].y);
        lado.x = p[a].x;
        lado.pasoX = TruncRaster(s);
        lado.fraccion = std::fabs(s - float(lado.pasoX));
        lado.pasoX2 = int32_t(uint32_t(lado.pasoX) + (std::signbit(s) ? uint32_t(-1) : 1u));
        lado.error = 0.0f;
        lado.complemento = 1.0f - lado.fraccion;
    };
    LadoPoligono izq{}, der{};
    uint32_t finIzq = top, finDer = top;
    int32_t sigIzq = ymin, sigDer = ymin;
    // Colour 0x2a becomes 0x2a2a2a2a; with four equal bytes the machine's byte order does not
    // matter.
    const uint32_t color4 = color * 0x01010101u;
    for (int32_t r = ymin; r < ymax; ++r) {
        auto filaDe = [&](uint32_t i) { return p[i].y; };
        uint32_t a;
        // An edge turning upward (a polygon that is not convex) ends the walk, as in the set-up above.
        if (r == sigIzq) {
            SiguienteArista(n, finIzq, r, true, filaDe, a);
            if (p[finIzq].y < r) return;
            arista(izq, a, finIzq);
            sigIzq = p[finIzq].y;
        }
        if (r == sigDer) {
            SiguienteArista(n, finDer, r, false, filaDe, a);
            if (p[finDer].y < r) return;
            arista(der, a, finDer);
            sigDer = p[finDer].y;
        }
        uint8_t* fila = destino + ptrdiff_t(r) * pitch;
        int32_t x = izq.x;
        // Single bytes up to a 4-byte boundary, then words holding the colour four times.
        for (; x < der.x && (reinterpret_cast<uintptr_t>(fila + x) & 3) != 0; ++x)
            fila[x] = color;
        // A span that ends before the boundary is finished by the loop above and skips this one.
        // The test on x + 4 keeps a word from reaching past the right side; up to three bytes are
        // left for the last loop.
        for (; x + 4 <= der.x; x += 4)
            memcpy(fila + x, &color4, 4);
        for (; x < der.x; ++x)
            fila[x] = color;
        Paso(izq);
        Paso(der);
    }
}

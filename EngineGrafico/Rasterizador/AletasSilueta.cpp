// Fins start on the edge fully opaque and fade out along the corners' directions.
#include "EngineGrafico/Rasterizador/AletasSilueta.h"

#include <cmath>

#include "EngineGrafico/Mallas/CCaraMalla.h"
#include "EngineGrafico/Mallas/CDatosMalla.h"

// Decides for each face of a mesh part whether it faces the viewer, and builds the quads that
// extend an edge outward along per-vertex directions. CalcCarasOcultas leaves its answers in
// CarasOcultas, shared by the whole process, so they describe the part passed in last. The
// builders do not read that table: the caller picks the edges and provides room for six vertices,
// or two for BuildAristaAlfa.
uint8_t CarasOcultas[MAX_CARAS_OCULTAS];

// The sign of the projected area of the first three corners decides the facing. Corners (0,0),
// (0,1), (1,0) give a = 1, visible; swapping the last two gives -1, hidden. Entries from n on keep
// the values of an earlier call.
void CalcCarasOcultas(const CCaraMalla* caras, uint32_t n, const float* v) {
    if (n > MAX_CARAS_OCULTAS) n = MAX_CARAS_OCULTAS;
    for (uint32_t i = 0; i < n; ++i) {
        const CCaraMalla& c = caras[i];
        uint8_t oculta = 1;
        if ((c.flags & CARA_DIBUJADA) && c.numEsquinas >= 3) {
            const float* p0 = v + 3 * c.indices[0];
            const float* p1 = v + 3 * c.indices[1];
            const float* p2 = v + 3 * c.indices[2];
            const float a = (p1[1] - p0[1]) * (p2[0] - p0[0]) - (p2[1] - p0[1]) * (p1[0] - p0[0]);
            if (p0[2] != Z_EXCLUIDO && !std::signbit(a)) oculta = 0;
        }
        CarasOcultas[i] = oculta;
    }
}

namespace {

void Esquinas(const CCaraMalla*, int32_t k, int32_t& p, int32_t& q) {
    p = k;
    q = k == 2 ? 0 : k + 1;
}

// ext slides the point along its direction in x, y and depth alike; the bias is added before
// zEscala, so it is scaled too.
VerticeAletaPantalla PuntoPantalla(const CCaraMalla* cara, int32_t esquina, const float* v, const float* d,
                                   const float* o, float zBias, float zEscala, float ext, uint32_t color) {
    const float* p = v + 3 * cara->indices[esquina];
    const float* n = d + 3 * cara->indices[esquina];
    return VerticeAletaPantalla{p[0] + ext * n[0] + o[0] - 0.5f,
                                p[1] + ext * n[1] + o[1] - 0.5f,
                                (zBias + p[2] + ext * n[2]) * zEscala,
                                1.0f,
                                color,
                                cara->coordenadas[2 * esquina],
                                cara->coordenadas[2 * esquina + 1]};
}

} // namespace

VerticeAletaPantalla* BuildAletaPantalla(const CCaraMalla* cara, int32_t k, VerticeAletaPantalla* out,
                                         const float* v, const float* d, const float* o, float zBias,
                                         float zEscala, float ext) {
    if (k < 0 || k > 2) return out;
    int32_t p, q;
    Esquinas(cara, k, p, q);
    // The triangles are p, p', q and q', q, p': they share the diagonal q-p' and wind the same
    // way. Both colours are white, so just the alpha fades.
    out[0] = PuntoPantalla(cara, p, v, d, o, zBias, zEscala, 0.0f, 0xffffffff);
    out[1] = PuntoPantalla(cara, p, v, d, o, zBias, zEscala, ext, 0x00ffffff);
    out[2] = PuntoPantalla(cara, q, v, d, o, zBias, zEscala, 0.0f, 0xffffffff);
    out[3] = PuntoPantalla(cara, q, v, d, o, zBias, zEscala, ext, 0x00ffffff);
    out[4] = out[2];
    out[5] = out[1];
    return out;
}

VerticeAletaMundo* BuildAletaMundo(const CCaraMalla* cara, int32_t k, VerticeAletaMundo* out, const float* v,
                                   uint32_t, const float* d, const float* pos, float ext) {
    if (k < 0 || k > 2) return out;
    int32_t p, q;
    Esquinas(cara, k, p, q);
    auto punto = [&](int32_t e, float x, uint32_t color) {
        const float* a = v + 3 * cara->indices[e];
        const float* n = d + 3 * cara->indices[e];
        // The position's axes are swapped: its third component is subtracted from y and its second
        // added to z. Vertex (1, 2, 3) at position (10, 20, 30) with x = 0 lands on (11, -28, 23).
        return VerticeAletaMundo{a[0] + pos[0] + x * n[0], a[1] - pos[2] + x * n[1],
                                 a[2] + pos[1] + x * n[2], color,
                                 cara->coordenadas[2 * e], cara->coordenadas[2 * e + 1]};
    };
    out[0] = punto(p, 0.0f, 0xffffffff);
    out[1] = punto(p, ext, 0x00ffffff);
    out[2] = punto(q, 0.0f, 0xffffffff);
    out[3] = punto(q, ext, 0x00ffffff);
    out[4] = out[2];
    out[5] = out[1];
    return out;
}

VerticeAletaPantalla* BuildAristaAlfa(const CCaraMalla* cara, int32_t k, VerticeAletaPantalla* out,
                                      const float* v, const float* d, const float* o, float zBias,
                                      float zEscala, float ext, uint32_t alfa) {
    if (k < 0 || k > 2) return out;
    int32_t p, q;
    Esquinas(cara, k, p, q);
    // An alfa of 128 gives 0x80ffffff; bits above the eighth are shifted out.
    const uint32_t color = (alfa << 24) + 0xffffff;
    out[0] = PuntoPantalla(cara, p, v, d, o, zBias, zEscala, ext, color);
    out[1] = PuntoPantalla(cara, q, v, d, o, zBias, zEscala, ext, color);
    return out;
}

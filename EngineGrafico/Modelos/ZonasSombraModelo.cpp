// Shadow zones through the light camera: polygons and vertices both projected across the light's view,
// vertices tested against the polygons, faces clipped by them into pieces carried in the split-face set.
#include "EngineGrafico/Modelos/ZonasSombraModelo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "EngineGrafico/Engine/CProyeccion.h"
#include "EngineGrafico/Mallas/CBufferVerticesMalla.h"
#include "EngineGrafico/Mallas/CCarasPartidas.h"
#include "EngineGrafico/Mallas/CDatosMalla.h"
#include "EngineGrafico/Mallas/RecortePoligono.h"
#include "EngineGrafico/Modelos/CModelo3D.h"
#include "Plataforma/Traza.h"
#include "utils/Geometria/AnguloBinario.h"

namespace {

constexpr uint32_t kMaxTriangulos = 256; // more than one clip can write
constexpr float kAreaMinima = 1e-5f;     // light-space area below which a face or piece has none

// Row-major 3x3 product, c = a b. The result is written while both inputs are still being read, so
// c must not be the same array as a or b.
void Multiplica(const float* a, const float* b, float* c) {
    for (int f = 0; f < 3; ++f)
        for (int k = 0; k < 3; ++k)
            c[3 * f + k] = a[3 * f] * b[k] + a[3 * f + 1] * b[3 + k] + a[3 * f + 2] * b[6 + k];
}

// Row-major matrix times vector. s must not overlap v, because s[0] is written before v[0] is read
// again for the next rows.
void Aplica(const float* m, const float* v, float* s) {
    for (int f = 0; f < 3; ++f)
        s[f] = m[3 * f] * v[0] + m[3 * f + 1] * v[1] + m[3 * f + 2] * v[2];
}

// Signed area from the sum of the edges' cross products: positive for a counter-clockwise outline,
// negative for a clockwise one. The corners (0,0), (1,0), (1,1) add 0, 1 and 0, so the area is
// 0.5. Callers use the sign to decide whether to reverse the corners.
float Area(const PoligonoRecorte& p) {
    float a = 0;
    for (uint32_t j = 0; j < p.n; ++j) {
        const float* u = p.p[j];
        const float* v = p.p[(j + 1) % p.n];
        a += u[0] * v[1] - v[0] * u[1];
    }
    return 0.5f * a;
}

// Inside a polygon wound counter-clockwise, edges included.
bool Dentro(const PoligonoRecorte& q, float x, float y) {
    // A negative cross product puts the point to the right of an edge, which is outside only if
    // the corners run counter-clockwise. Both kinds of polygon tested here are reversed beforehand
    // when their area is negative.
    for (uint32_t k = 0; k < q.n; ++k) {
        const float* a = q.p[k];
        const float* b = q.p[(k + 1) % q.n];
        if ((b[0] - a[0]) * (y - a[1]) - (b[1] - a[1]) * (x - a[0]) < 0) return false;
    }
    return true;
}

// Starts inverted, so the first point sets all four limits and a box without points touches
// nothing. Only x and y are read; the light-space depth plays no part.
struct Caja {
    float x0 = 1e8f, y0 = 1e8f, x1 = -1e8f, y1 = -1e8f;
    void Amplia(const float* p) {
        x0 = std::min(x0, p[0]);
        y0 = std::min(y0, p[1]);
        x1 = std::max(x1, p[0]);
        y1 = std::max(y1, p[1]);
    }
    bool Toca(const Caja& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
    bool Contiene(const float* p) const { return p[0] >= x0 && p[0] <= x1 && p[1] >= y0 && p[1] <= y1; }
};

// t is not clamped: 0 gives a, 1 gives b, and values beyond extrapolate, which Interior relies on.
// Colours are mixed as floats, without rounding here.
CVerticePartido Mezcla(const CVerticePartido& a, const CVerticePartido& b, float t) {
    CVerticePartido v;
    for (int i = 0; i < 3; ++i)
        v.pos[i] = a.pos[i] + t * (b.pos[i] - a.pos[i]);
    for (int i = 0; i < 4; ++i)
        v.color[i] = a.color[i] + t * (b.color[i] - a.color[i]);
    for (int i = 0; i < 2; ++i) {
        v.texel[i] = a.texel[i] + t * (b.texel[i] - a.texel[i]);
        v.uv[i] = a.uv[i] + t * (b.uv[i] - a.uv[i]);
    }
    return v;
}

// One face being cut: its corners across the light's view, wound counter-clockwise there.
class CaraLuz {
public:
    // The face and the buffer are kept by reference and must outlive this object. `luz` holds
    // three floats per buffer vertex. The caller has already checked the corner count against
    // MAX_PUNTOS_RECORTE and every index against the vertex count; nothing is checked again here.
    CaraLuz(const CCaraMalla& cara, const CBufferVerticesMalla& a, const std::vector<float>& luz)
        : m_cara(cara), m_a(a) {
        m_p.n = cara.numEsquinas;
        for (uint32_t j = 0; j < m_p.n; ++j) {
            m_orden[j] = uint8_t(j);
            memcpy(m_p.p[j], &luz[3 * size_t(cara.indices[j])], sizeof(m_p.p[j]));
        }
        m_area = Area(m_p);
        if (m_area < 0) {
            // The order table is reversed together with the points, so each light-space corner
            // still finds its own colour and texture coordinates. With four corners, the order 0 1
            // 2 3 becomes 3 2 1 0.
            m_invertida = true;
            std::reverse(m_orden, m_orden + m_p.n);
            std::reverse(m_p.p, m_p.p + m_p.n);
            m_area = -m_area;
        }
        for (uint32_t j = 0; j < m_p.n; ++j)
            m_caja.Amplia(m_p.p[j]);
        // The corners the inside points are found from: the fan triangle of largest area.
        float mejor = -1;
        // The largest triangle keeps the divisor in Interior as far from zero as the fan allows; a
        // thin one, such as one with nearly collinear corners, would magnify rounding errors.
        for (uint32_t j = 1; j + 1 < m_p.n; ++j) {
            const float* o = m_p.p[0];
            const float s = (m_p.p[j][0] - o[0]) * (m_p.p[j + 1][1] - o[1]) -
                            (m_p.p[j][1] - o[1]) * (m_p.p[j + 1][0] - o[0]);
            if (s > mejor) mejor = s, m_base = j;
        }
    }
    const PoligonoRecorte& Poligono() const { return m_p; }
    const Caja& GetCaja() const { return m_caja; }
    bool IsPlana() const { return m_area < kAreaMinima; }
    bool Invertida() const { return m_invertida; }

    // Corner j of the light-space polygon.
    CVerticePartido Esquina(uint32_t j) const {
        // The index wraps, so asking for the corner after the last gives corner 0. Vertice needs
        // this for the edge that closes the outline.
        const uint32_t c = m_orden[j % m_p.n];
        // Position and colour belong to the buffer vertex k, while texture coordinates belong to
        // the face corner c, so two faces sharing a vertex can map it differently.
        const size_t k = size_t(m_cara.indices[c]);
        CVerticePartido v{};
        for (int i = 0; i < 3; ++i)
            v.pos[i] = m_a.posiciones[3 * k + size_t(i)];
        for (int i = 0; i < 4; ++i)
            v.color[i] = float(m_a.colores[4 * k + size_t(i)]);
        for (int i = 0; i < 2; ++i) {
            v.texel[i] = m_cara.texels ? m_cara.texels[2 * c + size_t(i)] : 0.0f;
            v.uv[i] = m_cara.coordenadas ? m_cara.coordenadas[2 * c + size_t(i)] : 0.0f;
        }
        return v;
    }
    // A point of the face given across the light's view: found through the face's plane, as the affine
    // mix of three corners that gives the same light-space point.
    CVerticePartido Interior(float x, float y) const {
        // Solves o + s (b - o) + t (c - o) = (x, y) by determinants. With o = (0,0), b = (4,0), c
        // = (0,2) and the point (1,1), det is 8, s is 2/8 = 0.25 and t is 4/8 = 0.5. A point of
        // the face outside this triangle gives a negative weight or a sum above 1, which is still
        // right for the position because the face is flat.
        const float* o = m_p.p[0];
        const float* b = m_p.p[m_base];
        const float* c = m_p.p[m_base + 1];
        const float ux = b[0] - o[0], uy = b[1] - o[1], vx = c[0] - o[0], vy = c[1] - o[1];
        const float det = ux * vy - uy * vx;
        const float px = x - o[0], py = y - o[1];
        const float s = det != 0 ? (px * vy - py * vx) / det : 0.0f;
        const float t = det != 0 ? (ux * py - uy * px) / det : 0.0f;
        const CVerticePartido vo = Esquina(0), vb = Esquina(m_base), vc = Esquina(m_base + 1);
        CVerticePartido v = Mezcla(vo, vb, s);
        const CVerticePartido w = Mezcla(vo, vc, t);
        // o + s (b - o) + t (c - o): the second mix adds t (c - o).
        for (int i = 0; i < 3; ++i)
            v.pos[i] += w.pos[i] - vo.pos[i];
        for (int i = 0; i < 4; ++i)
            v.color[i] += w.color[i] - vo.color[i];
        for (int i = 0; i < 2; ++i) {
            v.texel[i] += w.texel[i] - vo.texel[i];
            v.uv[i] += w.uv[i] - vo.uv[i];
        }
        return v;
    }
    // A corner of a clipped triangle: a face corner, a point on a face edge, or an outline point.
    CVerticePartido Vertice(const CTrianguloRecorte& t, int e) const {
        // The label tells where the corner came from. ETIQUETA_POSICION leaves only the position
        // to go by. With t at 0 the label is itself a corner index; otherwise it is 0x10 plus the
        // edge's first corner, so 0x12 with t = 0.25 lies a quarter of the way from corner 2 to
        // corner 3. The zero test has to come before the subtraction, which would wrap a plain
        // corner index.
        const uint8_t etiqueta = t.etiqueta[e];
        if (etiqueta == ETIQUETA_POSICION) return Interior(t.pos[e][0], t.pos[e][1]);
        if (t.t[e] == 0.0f) return Esquina(etiqueta);
        const uint32_t j = uint32_t(etiqueta - 0x10);
        return Mezcla(Esquina(j), Esquina(j + 1), t.t[e]);
    }

private:
    const CCaraMalla& m_cara;
    const CBufferVerticesMalla& m_a;
    PoligonoRecorte m_p{};
    uint8_t m_orden[MAX_PUNTOS_RECORTE] = {};
    float m_area = 0;
    bool m_invertida = false;
    uint32_t m_base = 1;
    Caja m_caja;
};

// Light-space points of the pieces of one cut, as triangles.
struct Triangulos {
    // `punteros` holds addresses inside this vector, so it must not be resized, nor the struct
    // copied, once built.
    std::vector<CTrianguloRecorte> registros = std::vector<CTrianguloRecorte>(kMaxTriangulos);
    std::vector<CTrianguloRecorte*> punteros;
    Triangulos() {
        for (CTrianguloRecorte& t : registros)
            punteros.push_back(&t);
    }
};

} // namespace

int32_t AnguloDesdeGrados(double grados) {
    return int32_t(AnguloDesdeRadianes(float(grados * 3.14159265358979323846 / 180.0)));
}

// Both modes compare the model with the polygons in the light's view. Mode 2 darkens the vertices
// found inside a polygon; mode 1 works face by face, marking the covered ones and adding cut
// pieces to `partidas`. The result is true when something was found in shadow. The negated scale
// test also turns away NaN, and zero would be divided by below.
bool ZonasSombraModelo(int32_t modo, const CPoligonoSombraModelo* poligonos, uint32_t numPoligonos,
                       const float* posModelo, const CVistaZonas& vista, const CSubMalla* sub,
                       CBufferVerticesMalla& a, CCarasPartidas& partidas) {
    if ((modo != 1 && modo != 2) || !poligonos || !posModelo || !vista.origen || !(vista.escala > 0.0f))
        return false;
    numPoligonos = std::min(numPoligonos, CModelo3D::MAX_POLIGONOS_SOMBRA);
    // World offsets from the model go across the light's view through `luz`; image points first back to
    // world offsets through the view's transpose (the view is a rotation), then through `luz`.
    const float cero[3] = {0, 0, 0};
    CProyeccionCamara camaraLuz, camaraVista;
    camaraLuz.Init(AnguloDesdeGrados(GRADOS_YAW_LUZ), AnguloDesdeGrados(GRADOS_PITCH_LUZ), cero);
    camaraVista.Init(vista.yaw, vista.pitch, cero);
    float luz[9], v[9], vt[9], imagenALuz[9];
    camaraLuz.GetMatriz(luz);
    camaraVista.GetMatriz(v);
    // Dividing by the scale turns image pixels back into world units: at scale 2, an offset of 10
    // pixels is 5 units.
    for (int f = 0; f < 3; ++f)
        for (int k = 0; k < 3; ++k)
            vt[3 * f + k] = v[3 * k + f] / vista.escala;
    Multiplica(luz, vt, imagenALuz);

    PoligonoRecorte q[CModelo3D::MAX_POLIGONOS_SOMBRA];
    Caja cajas[CModelo3D::MAX_POLIGONOS_SOMBRA];
    uint32_t nq = 0;
    for (uint32_t k = 0; k < numPoligonos; ++k) {
        const CPoligonoSombraModelo& pg = poligonos[k];
        const uint32_t n = std::min(pg.numEsquinas, CPoligonoSombraModelo::MAX_ESQUINAS);
        // A polygon skipped here or for its area leaves nq as it was, so the next one reuses the
        // slot and the accepted ones stay contiguous.
        if (n < 3) continue;
        PoligonoRecorte& p = q[nq];
        p.n = uint8_t(n);
        for (uint32_t j = 0; j < n; ++j) {
            // Taken relative to the model, as the vertices are taken relative to the view's origin
            // below, so both sets share one light-space origin.
            const float d[3] = {pg.esquinas[j][0] - posModelo[0], pg.esquinas[j][1] - posModelo[1],
                                pg.esquinas[j][2] - posModelo[2]};
            Aplica(luz, d, p.p[j]);
        }
        const float area = Area(p);
        // Written as a negation so that a NaN area is rejected too.
        if (!(std::fabs(area) >= kAreaMinima)) continue;
        if (area < 0) std::reverse(p.p, p.p + n);
        cajas[nq] = Caja{};
        for (uint32_t j = 0; j < n; ++j)
            cajas[nq].Amplia(p.p[j]);
        ++nq;
    }
    // Only vertices with both a full position and a full colour count: 30 position floats and 36
    // colour bytes give min(10, 9) = 9.
    const uint32_t nv = uint32_t(std::min(a.posiciones.size() / 3, a.colores.size() / 4));
    if (nq == 0 || nv == 0) return false;

    std::vector<float> puntos(3 * size_t(nv));
    std::vector<uint8_t> excluido(nv);
    for (uint32_t k = 0; k < nv; ++k) {
        const float* p = &a.posiciones[3 * size_t(k)];
        // Excluded vertices are still projected to keep the indices aligned; the flag keeps them
        // out of both modes.
        excluido[k] = p[2] == Z_EXCLUIDO;
        const float d[3] = {p[0] - vista.origen[0], p[1] - vista.origen[1], p[2] - vista.origen[2]};
        Aplica(imagenALuz, d, &puntos[3 * size_t(k)]);
    }
    bool tocada = false;
    if (modo == 2) {
        for (uint32_t k = 0; k < nv; ++k) {
            if (excluido[k]) continue;
            const float* p = &puntos[3 * size_t(k)];
            for (uint32_t j = 0; j < nq; ++j) {
                if (!cajas[j].Contiene(p) || !Dentro(q[j], p[0], p[1])) continue;
                // Halves the first three components, 201 becoming 100, and leaves the fourth
                // alone. The break below stops overlapping polygons from darkening a vertex twice.
                for (int i = 0; i < 3; ++i)
                    a.colores[4 * size_t(k) + size_t(i)] >>= 1;
                tocada = true;
                break;
            }
        }
        return tocada;
    }
    if (!sub) return false;

    // Sized once and shared by every model's pass (main thread only), as the mesh work buffers are.
    static Triangulos tris;
    static std::vector<std::array<CVerticePartido, 3>> piezas(kMaxTriangulos);
    bool lleno = false;
    const uint32_t nc = uint32_t(sub->caras.size());
    for (uint32_t i = 0; i < nc; ++i) {
        const CCaraMalla& cara = sub->caras[i];
        // The corner limit protects the fixed arrays of CaraLuz.
        if (!(cara.flags & CARA_DIBUJADA) || cara.numEsquinas < 3 || cara.numEsquinas > MAX_PUNTOS_RECORTE ||
            !cara.indices)
            continue;
        bool valida = true;
        // One missing or excluded corner drops the whole face, and the range check must come
        // before CaraLuz reads through the indices.
        for (uint32_t j = 0; valida && j < cara.numEsquinas; ++j)
            valida = cara.indices[j] >= 0 && uint32_t(cara.indices[j]) < nv && !excluido[cara.indices[j]];
        if (!valida) continue;
        const CaraLuz f(cara, a, puntos);
        for (uint32_t k = 0; k < nq; ++k) {
            if (!f.GetCaja().Toca(cajas[k])) continue;
            // This first call has no pool and only classifies, so faces wholly inside or outside
            // never pay for a cut.
            const int32_t clase = RecortaPoligonoConvexo(f.Poligono(), q[k], false, false, 0, nullptr);
            if (clase == RECORTE_DENTRO) {
                // A face wholly in shadow is marked as it is, and the remaining polygons have
                // nothing to add to it.
                partidas.MarcaSombra(i, nc);
                tocada = true;
                break;
            }
            // A face seen edge-on by the light has no inside to cut.
            if (clase == RECORTE_FUERA || f.IsPlana()) continue;
            // A new pool for each cut restarts the count at 0 and overwrites the previous
            // triangles, which have already been turned into pieces.
            PoolRecorte pool{tris.punteros.data(), kMaxTriangulos, 0};
            const int32_t corte = RecortaPoligonoConvexo(f.Poligono(), q[k], true, true, 0, &pool);
            uint32_t numPiezas = 0;
            if (corte == RECORTE_PARCIAL) {
                for (uint32_t t = 0; t < pool.indice; ++t) {
                    const CTrianguloRecorte& r = *tris.punteros[t];
                    // This product is twice the triangle's area. Slivers below the limit are
                    // dropped, and so are NaN results.
                    const float area = (r.pos[1][0] - r.pos[0][0]) * (r.pos[2][1] - r.pos[0][1]) -
                                       (r.pos[1][1] - r.pos[0][1]) * (r.pos[2][0] - r.pos[0][0]);
                    if (!(std::fabs(area) >= kAreaMinima)) continue;
                    for (int e = 0; e < 3; ++e)
                        piezas[numPiezas][e] = f.Vertice(r, e);
                    ++numPiezas;
                }
            } else if (corte == RECORTE_CONTIENE && Dentro(f.Poligono(), q[k].p[0][0], q[k].p[0][1])) {
                // The polygon lies inside the face: its own outline, lifted onto the face, is the piece.
                for (uint32_t j = 1; j + 1 < q[k].n; ++j) {
                    // A fan from the polygon's first corner: five corners give three pieces. These
                    // points have only light-space positions, so Interior supplies the rest.
                    piezas[numPiezas][0] = f.Interior(q[k].p[0][0], q[k].p[0][1]);
                    piezas[numPiezas][1] = f.Interior(q[k].p[j][0], q[k].p[j][1]);
                    piezas[numPiezas][2] = f.Interior(q[k].p[j + 1][0], q[k].p[j + 1][1]);
                    ++numPiezas;
                }
            } else if (corte != RECORTE_PARCIAL) {
                continue;
            }
            tocada = true;
            // Once the set is full no more pieces are added for any face, but the loops go on, so
            // later faces wholly in shadow are still marked.
            for (uint32_t t = 0; t < numPiezas && !lleno; ++t) {
                CVerticePartido* pv = piezas[t].data();
                // Pieces keep the face's own winding on the screen.
                if (f.Invertida()) std::swap(pv[1], pv[2]);
                // A piece lies in the plane of its face, so both would have the same depth; a
                // smaller z is nearer the viewer.
                for (int e = 0; e < 3; ++e)
                    pv[e].pos[2] -= ACERCA_PIEZAS;
                if (!partidas.AddTriangulo(pv, cara.material, CARA_DIBUJADA | CARA_EN_SOMBRA, i)) {
                    lleno = true;
                    plat::Traza("Zonas de sombra: mas de %u vertices partidos, caras sin cortar",
                                CCarasPartidas::MAX_VERTICES);
                    break;
                }
                // The buffer's box grows to hold the pieces, whose shifted z can lie in front of
                // every original vertex.
                for (int e = 0; e < 3; ++e)
                    a.AmpliaCaja(pv[e].pos);
            }
        }
    }
    // With no split vertices the box holds no real limits, so the meshes' z range is left alone.
    if (!partidas.vertices.cajaVacia)
        AmpliaLimitesZMallas(partidas.vertices.minimo[2], partidas.vertices.maximo[2]);
    return tocada;
}

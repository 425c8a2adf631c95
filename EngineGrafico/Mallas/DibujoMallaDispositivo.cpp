// Mesh drawing through the device: vertex transforms (lights, mirror, shadow positions), the ground
// shadow, the underwater fade, and the passes batched by material.
#include <cmath>
#include <cstring>

#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Libreria/D3D/CGestorTexturas.h"
#include "EngineGrafico/Mallas/CBufferVerticesMalla.h"
#include "EngineGrafico/Mallas/CCarasPartidas.h"
#include "EngineGrafico/Mallas/CGestorMateriales.h"
#include "EngineGrafico/Mallas/CListaLuces.h"
#include "EngineGrafico/Mallas/CMallaGrafica.h"
#include "EngineGrafico/Mallas/CPoseMalla.h"
#include "EngineGrafico/Mallas/IVistaMalla.h"
#include "EngineGrafico/Rasterizador/AletasSilueta.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Vertex layouts written straight into the memory that LockVertices returns, each paired with one
// format constant: this one goes with VERT_XYZ_COLOR. Field order and size have to stay in step
// with that format.
struct Vertice0 {
    float x, y, z;
    uint32_t color;
};
struct Vertice2 {
    float x, y, z;
    uint32_t color;
    float u, v;
};
// The rhw layouts carry finished screen coordinates. The drawing code writes 1 there, so no
// perspective division changes them.
struct Vertice4 {
    float x, y, z, rhw;
    uint32_t color;
};
struct Vertice6 {
    float x, y, z, rhw;
    uint32_t color;
    float u, v;
};
// Locked memory is indexed as an array of these structs, so a padding byte would shift each vertex
// after the first.
static_assert(sizeof(Vertice6) == 28 && sizeof(Vertice4) == 20 && sizeof(Vertice2) == 24 &&
              sizeof(Vertice0) == 16);
// The outline's fins go through the same vertex format as Vertice6, so both must have one stride.
static_assert(sizeof(Vertice6) == sizeof(VerticeAletaPantalla));

// Word i / 32, bit i % 32: node 37 is bit 5 of word 1. The pose mask has two words, so i must stay
// below 64.
bool Activo(const uint32_t* mascara, uint32_t i) {
    return (mascara[i >> 5] >> (i & 31)) & 1;
}

// a x b for 3 x 3 matrices, row by row.
void MulMatriz(float* out, const float* a, const float* b) {
    // The product is built in a local first, so out may be the same array as a or b; MatrizNodo
    // relies on this.
    float r[9];
    for (int f = 0; f < 3; ++f)
        for (int c = 0; c < 3; ++c)
            r[3 * f + c] = a[3 * f] * b[c] + a[3 * f + 1] * b[3 + c] + a[3 * f + 2] * b[6 + c];
    memcpy(out, r, sizeof(r));
}

// Writes out while still reading d, so the two must be different arrays.
void Aplica(const float* m, const float* d, float* out) {
    out[0] = m[0] * d[0] + m[1] * d[1] + m[2] * d[2];
    out[1] = m[3] * d[0] + m[4] * d[1] + m[5] * d[2];
    out[2] = m[6] * d[0] + m[7] * d[1] + m[8] * d[2];
}

// The node's combined matrix with the replacements of its flags.
void MatrizNodo(const float* c, uint32_t flags, float* out) {
    memcpy(out, c, 9 * sizeof(float));
    if (flags & NODO_HACIA_PANTALLA) {
        // Sends model (x, y, z) to (x, -z, y) whatever the pose and the view, so the node always
        // shows the same side. Only its position still follows the pose, as the caller adds that
        // afterwards.
        static const float kFija[9] = {1, 0, 0, 0, 0, -1, 0, 1, 0};
        memcpy(out, kFija, sizeof(kFija));
    } else if (flags & NODO_GIRA_SOLO_X) {
        // Multiplies on the right by a turn about the node's own x axis, with u as cosine and s as
        // sine: u = 0.6 gives s = 0.8. The test on r keeps rounding that puts u slightly beyond 1
        // from reaching sqrt as a negative number.
        const float u = out[7];
        const float r = 1.0f - u * u;
        const float s = r > 0.0f ? std::sqrt(r) : 0.0f;
        const float rot[9] = {1, 0, 0, 0, u, s, 0, -s, u};
        MulMatriz(out, out, rot);
    }
}

// A full turn is 2^32, and the signed cast gives the range from -pi up to just below pi:
// 0x40000000 becomes pi / 2 and 0xC0000000 becomes -pi / 2.
float Radianes(uint32_t angulo) {
    return float(double(int32_t(angulo)) * kPi / 2147483648.0);
}

// Every corner is tested: a face that reaches into a node left out of the pose has no position there.
bool CaraDibujable(const CCaraMalla& cara, const float* pos) {
    // Callers compute numEsquinas - 2 unsigned and emit a first triangle unconditionally, so faces
    // with fewer than three corners must be dropped here.
    if (!(cara.flags & CARA_DIBUJADA) || cara.numEsquinas < 3) return false;
    // Exact float comparison works because RecorreNodos stores this very constant as the depth.
    for (uint32_t k = 0; k < cara.numEsquinas; ++k)
        if (pos[3 * cara.indices[k] + 2] == Z_EXCLUIDO) return false;
    return true;
}

// Calls f(node, first vertex, end vertex) for every node in the pose; the vertices of a node left out
// get the outside depth.
template <class F>
void RecorreNodos(const CDatosMalla& d, const CSubMalla& sub, const CPoseMalla& pose,
                  CBufferVerticesMalla& buffer, F&& f) {
    for (uint32_t i = 0; i < d.GetNumNodos(); ++i) {
        // The ranges are half open, so a node without vertices has equal ends and its loops do
        // nothing.
        const uint32_t primero = sub.rangos[2 * i], fin = sub.rangos[2 * i + 1];
        if (Activo(pose.mascara, i)) {
            f(i, primero, fin);
            continue;
        }
        // Only z is marked; x and y of these vertices are not set here. Code that reads positions
        // must therefore test z before using them, as CaraDibujable does.
        for (uint32_t k = primero; k < fin; ++k)
            buffer.posiciones[3 * k + 2] = Z_EXCLUIDO;
    }
}

// Corner order of the triangles of a face: 0 1 2, then 3 0 2, 4 0 3 ... (a quad gives 0 1 2 3 0 2).
template <class F> void Triangulos(const CCaraMalla& cara, F&& f) {
    // A face of n corners gives n - 2 triangles, the number the callers reserve space for. Each
    // later triangle is a rotation of (0, k, k + 1), so the winding stays that of the first.
    f(0, 1, 2);
    for (uint32_t k = 2; k + 1 < cara.numEsquinas; ++k)
        f(k + 1, 0, k);
}

} // namespace

// Takes each vertex of the active nodes into view space as view * node matrix * (vertex - reposo)
// + node position, and fills colours, normals and the bounding box on the way. segundo, when
// given, receives a second set of positions for the same vertices. Returns 1 when an argument is
// missing, the pose has too few nodes or no vertex was transformed.
int32_t CMallaGrafica::TransformarVertices(const CEstadoMalla* estado, const CPoseMalla* pose,
                                           CBufferVerticesMalla* buffer, CBufferVerticesMalla* segundo,
                                           int32_t subMalla, const IVistaMalla* vista, uint32_t giroVista,
                                           const float* referencia, const IVistaMalla* vistaSombra,
                                           int32_t alturaEspejo) {
    const CSubMalla* cargada = SubMallaCargada(subMalla);
    if (!estado || !pose || !buffer || !vista || !cargada || pose->nodos.size() < m_datos->GetNumNodos())
        return 1;
    const CDatosMalla& d = *m_datos;
    const CSubMalla& sub = *cargada;
    const uint32_t nv = sub.GetNumVertices();
    // Both the mesh and this sub-mesh must have normals; otherwise lighting below gets a zero
    // normal and the buffer is created without them.
    const bool normales = d.HasNormales() && !sub.normales.empty();
    buffer->Create(nv, d.GetNumNodos(), normales);
    if (segundo) segundo->Create(nv, d.GetNumNodos(), false);
    float v[9];
    vista->GetMatriz(v);
    const float ref[3] = {referencia ? referencia[0] : 0.0f, referencia ? referencia[1] : 0.0f,
                          referencia ? referencia[2] : 0.0f};
    const float phi = Radianes(giroVista);
    const float cosPhi = std::cos(phi), sinPhi = std::sin(phi);
    uint32_t transformados = 0;
    RecorreNodos(d, sub, *pose, *buffer, [&](uint32_t i, uint32_t primero, uint32_t fin) {
        const CTransformNodo& t = pose->nodos[i];
        const CNodoMalla& nodo = d.GetNodo(i);
        // Matrix and translation are worked out once per node. The flag replacements touch only
        // the matrix c, so T stays the true view position of the node.
        float T[3], c[9];
        vista->TransformPunto(t.posicionMundo, T);
        MulMatriz(c, v, t.matriz);
        MatrizNodo(c, nodo.flags, c);
        for (uint32_t k = primero; k < fin; ++k) {
            float dv[3], p[3];
            // Rotation has to happen about the node's rest point, so that point is subtracted
            // first and the posed position is added after.
            SubVector(dv, &sub.posiciones[3 * k], nodo.reposo);
            Aplica(c, dv, p);
            for (int j = 0; j < 3; ++j)
                p[j] += T[j];
            if (segundo) {
                float w[3];
                // The second set starts from the world matrix, not from c, so the node flags have
                // no effect on it.
                Aplica(t.matriz, dv, w);
                for (int j = 0; j < 3; ++j)
                    w[j] += t.posicionMundo[j];
                // Turns the world position about the vertical axis by giroVista: at a quarter turn
                // (1, 0, z) becomes (0, 1, z). With vistaSombra the result is then passed through
                // that view.
                const float r[3] = {w[0] * cosPhi - w[1] * sinPhi, w[1] * cosPhi + w[0] * sinPhi, w[2]};
                if (vistaSombra)
                    vistaSombra->TransformPunto(r, &segundo->posiciones[3 * k]);
                else
                    memcpy(&segundo->posiciones[3 * k], r, sizeof(r));
            }
            // The box takes the point before mirroring. Mirroring changes only y, so the depth
            // range used at the end holds for both cases.
            buffer->AmpliaCaja(p);
            float n[3] = {0, 0, 0};
            if (normales) {
                Aplica(c, &sub.normales[3 * k], n);
                memcpy(&buffer->normales[3 * k], n, sizeof(n));
            }
            uint8_t* color = &buffer->colores[4 * k];
            if (estado->luces) {
                // Lights work with height as the third axis, while view y grows downwards and view
                // z is depth, hence the swap to (x, z, -y). With ref (10, 20, 30) a view point (2,
                // 3, 5) is lit at (12, 25, 27). This comes before mirroring, so a reflection gets
                // the same light as the mesh itself.
                const float punto[3] = {ref[0] + p[0], ref[1] + p[2], ref[2] - p[1]};
                const float normal[3] = {n[0], n[2], -n[1]};
                estado->luces->GetColor(punto, normal, color);
            } else {
                color[0] = color[1] = color[2] = color[3] = 255;
            }
            // Reflects y about alturaEspejo + ref[2]: with a sum of 10, y = 4 becomes 16. Zero
            // means no mirror, so a mirror plane at exactly 0 cannot be requested.
            if (alturaEspejo != 0) p[1] = 2.0f * (float(alturaEspejo) + ref[2]) - p[1];
            memcpy(&buffer->posiciones[3 * k], p, sizeof(p));
            ++transformados;
        }
    });
    // With no vertex the box has received no point, so its depths must not reach the shared limits
    // below.
    if (transformados == 0) return 1;
    AmpliaLimitesZMallas(buffer->minimo[2], buffer->maximo[2]);
    return 0;
}

// Flattens the posed mesh onto the ground along the shadow direction and takes the result to view
// space. The buffer has no normals, and no colours are written: the shadow passes use one fixed
// colour.
int32_t CMallaGrafica::TransformarSombra(const CEstadoMalla* estado, const CPoseMalla* pose,
                                         CBufferVerticesMalla* buffer, int32_t subMalla,
                                         const IVistaMalla* vista, uint32_t giroVista) {
    const CSubMalla* cargada = SubMallaCargada(subMalla);
    if (!estado || !pose || !buffer || !vista || !cargada || pose->nodos.size() < m_datos->GetNumNodos())
        return 1;
    const CDatosMalla& d = *m_datos;
    const CSubMalla& sub = *cargada;
    buffer->Create(sub.GetNumVertices(), d.GetNumNodos(), false);
    // The unsigned difference wraps around the turn as it should: 0x10000000 - 0x20000000 is
    // 0xF0000000, which Radianes reads as -22.5 degrees.
    const float alfa = Radianes(estado->direccionSombra - giroVista);
    const float sx = estado->factorSombra * std::cos(alfa), sy = estado->factorSombra * std::sin(alfa);
    // A shear that moves x and y by the height times the factor and then sets the height to 0.
    // With sx = 0.5 and sy = 0, (10, 0, 4) lands on (12, 0, 0).
    const float h[9] = {1, 0, sx, 0, 1, sy, 0, 0, 0};
    float v[9], vh[9];
    vista->GetMatriz(v);
    // Flatten first, view second: the reverse order would flatten along a view axis instead of the
    // world's vertical.
    MulMatriz(vh, v, h);
    // h always flattens to height 0; subtracting this offset from the view y brings the shadow to
    // sueloSombra.
    const float g = vista->GetOffsetAltura(estado->sueloSombra);
    uint32_t transformados = 0;
    RecorreNodos(d, sub, *pose, *buffer, [&](uint32_t i, uint32_t primero, uint32_t fin) {
        const CTransformNodo& t = pose->nodos[i];
        // The extra height is lost in the flattening and survives only as a shift along the shadow
        // direction: 3 with a factor of 0.5 moves the shadow by 1.5.
        const float alto[3] = {t.posicionMundo[0], t.posicionMundo[1],
                               t.posicionMundo[2] + estado->alturaSombra};
        float pie[3], T[3], c[9];
        Aplica(h, alto, pie);
        vista->TransformPunto(pie, T);
        T[1] -= g;
        MulMatriz(c, vh, t.matriz);
        MatrizNodo(c, d.GetNodo(i).flags, c);
        for (uint32_t k = primero; k < fin; ++k) {
            float dv[3], p[3];
            SubVector(dv, &sub.posiciones[3 * k], d.GetNodo(i).reposo);
            Aplica(c, dv, p);
            for (int j = 0; j < 3; ++j)
                p[j] += T[j];
            buffer->AmpliaCaja(p);
            memcpy(&buffer->posiciones[3 * k], p, sizeof(p));
            ++transformados;
        }
    });
    return transformados ? 0 : 1;
}

// Sets the alpha of each active vertex from its depth under the water and keeps a copy of its view
// z in profundidad. Needs a buffer already filled by TransformarVertices with the same pose and
// sub-mesh, since it reads those positions and replaces the alpha of those colours. A height of 0
// means no water.
void CMallaGrafica::FundidoAgua(uint32_t alturaAgua, const CPoseMalla* pose, CBufferVerticesMalla* buffer,
                                int32_t subMalla) {
    if (!alturaAgua || !pose || !buffer || !m_datos || subMalla < 0 ||
        uint32_t(subMalla) >= m_datos->GetNumSubMallas())
        return;
    const CDatosMalla& d = *m_datos;
    const CSubMalla& sub = d.GetSubMalla(uint32_t(subMalla));
    if (!sub.IsCargada() || buffer->profundidad.size() < sub.GetNumVertices()) return;
    for (uint32_t i = 0; i < d.GetNumNodos(); ++i) {
        // Vertices of nodes outside the pose keep the colour they had; their faces are not drawn.
        if (!Activo(pose->mascara, i)) continue;
        const CTransformNodo& t = pose->nodos[i];
        for (uint32_t k = sub.rangos[2 * i]; k < sub.rangos[2 * i + 1]; ++k) {
            memcpy(&buffer->profundidad[k], &buffer->posiciones[3 * k + 2], 4);
            float dv[3];
            SubVector(dv, &sub.posiciones[3 * k], d.GetNodo(i).reposo);
            // World height of the vertex: only the third row of the node matrix is needed. The
            // buffer cannot supply it, as its positions are already in view space.
            const float m =
                t.posicionMundo[2] + t.matriz[6] * dv[0] + t.matriz[7] * dv[1] + t.matriz[8] * dv[2];
            int32_t alfa = 255;
            // Alpha drops from 255 to 128 at the surface and then by 2.5 per unit of depth: 20
            // units down gives 78, and from 51.2 units down it is 0. The clamp keeps a negative
            // value from wrapping in the byte.
            if (m < float(alturaAgua)) {
                const float a = 128.0f - 2.5f * (float(alturaAgua) - m);
                alfa = a < 0.0f ? 0 : int32_t(a);
            }
            buffer->colores[4 * k + 3] = uint8_t(alfa);
        }
    }
}

// Gives the instance's replacement for a material. Negative or too large numbers come back
// unchanged, since the table has one entry per material of the list.
int32_t CMallaGrafica::MaterialDe(const CEstadoMalla* estado, int32_t material) const {
    if (estado && estado->remapMateriales && m_materiales && material >= 0 &&
        uint32_t(material) < m_materiales->GetNumMateriales())
        return estado->remapMateriales[material];
    return material;
}

// Draws a sub-mesh in one batch per material, then the cut pieces if there are any. transformada
// chooses between screen vertices, where o is an offset in x and y, and view-space vertices, where
// all three components of o are used. Device, data, materials and sub-mesh must have been checked
// by the caller.
void CMallaGrafica::DibujaCaras(const CEstadoMalla* estado, CBufferVerticesMalla* buffer, int32_t subMalla,
                                CControlNodos* control, const float* o, bool transformada,
                                const CCarasPartidas* partidas) {
    CDispositivoD3D* dev = g_pDispositivoD3D;
    const CSubMalla& sub = m_datos->GetSubMalla(uint32_t(subMalla));
    // Only the screen path sets the factor here; on the other path the callers have already put
    // their tint in it.
    if (transformada) dev->SetTextureFactor(0xFF000000);
    const int32_t formato = transformada ? VERT_RHW_COLOR_TEX1 : VERT_XYZ_COLOR_TEX1;
    // One batch per material of a face list: corners from `pos` and `colores`; shadowed faces take half
    // their colour.
    auto lotes = [&](const std::vector<CCaraMalla>& caras, const float* pos, const uint8_t* colores,
                     auto&& sombreada) {
        // Faces are walked twice, to count and to write. Both walks must use the same condition,
        // or the writes would not match the space locked.
        for (uint16_t mat : sub.materiales) {
            uint32_t esquinas = 0;
            for (const CCaraMalla& cara : caras)
                if (uint16_t(cara.material) == mat && CaraDibujable(cara, pos))
                    esquinas += 3 * (cara.numEsquinas - 2u);
            if (esquinas == 0) continue;
            // The list holds materials unsigned and faces hold them signed: a -1 is matched as
            // 65535 and turned back to -1 here.
            const int32_t material = MaterialDe(estado, int16_t(mat));
            const int32_t slot = m_materiales->GetSlotDibujo(material);
            // A material without a texture (refused at load, or without pixels) would draw with whatever
            // texture the last draw left bound: its faces are left out, as the software drawing does.
            if (slot == -1) continue;
            dev->GetGestorTexturas()->SetTextura(slot, 0);
            float du = 0, dv = 0;
            // The controller is asked with the mesh's own material number, not the replaced one,
            // so a shift stays with the same faces when materials are swapped.
            if (control && control->HasDesplazamiento(int16_t(mat))) {
                control->GetDesplazamiento(int16_t(mat), &du, &dv);
                // Shifts come in 1/4096 of the texture: 2048 moves it by half.
                du /= 4096.0f;
                dv /= 4096.0f;
            }
            void* bloque = dev->LockVertices(formato, esquinas);
            // A failed lock loses only this material's batch; the others are still tried.
            if (!bloque) continue;
            uint32_t n = 0;
            for (uint32_t i = 0; i < caras.size(); ++i) {
                const CCaraMalla& cara = caras[i];
                if (uint16_t(cara.material) != mat || !CaraDibujable(cara, pos)) continue;
                // Shading is a right shift of the three colour bytes, 200 to 100; alpha is not
                // shifted. The index i counts within the list being drawn, so each list brings its
                // own test.
                const uint32_t s = sombreada(i) ? 1 : 0;
                Triangulos(cara, [&](uint32_t a, uint32_t b, uint32_t c) {
                    // Vertices are written out per corner instead of indexed, because texture
                    // coordinates belong to the face's corner e while position and colour belong
                    // to the shared vertex k.
                    for (uint32_t e : {a, b, c}) {
                        const uint32_t k = uint32_t(cara.indices[e]);
                        const float* p = &pos[3 * k];
                        const uint8_t* col = &colores[4 * k];
                        const float u = cara.coordenadas[2 * e] + du, v = cara.coordenadas[2 * e + 1] + dv;
                        if (transformada) {
                            // Packs the colour as alpha, red, green, blue from the top byte down.
                            // The alpha here is what carries the water fade to the screen.
                            const uint32_t color = uint32_t(col[3]) << 24 | uint32_t(col[0] >> s) << 16 |
                                                   uint32_t(col[1] >> s) << 8 | uint32_t(col[2] >> s);
                            // The half pixel lines texels up with pixels, since Direct3D up to
                            // version 9 has pixel centres at whole coordinates. Depth is mapped so
                            // that -800 gives 0, 1248 gives 0.5 and 3296 gives 1.
                            static_cast<Vertice6*>(bloque)[n++] = Vertice6{p[0] + o[0] - 0.5f,
                                                                           p[1] + o[1] - 0.5f,
                                                                           (p[2] + 800.0f) / 4096.0f,
                                                                           1.0f,
                                                                           color,
                                                                           u,
                                                                           v};
                        } else {
                            // Alpha is fixed at opaque on this path, so a water fade in the buffer
                            // has no effect.
                            const uint32_t color = 0xFF000000u | uint32_t(col[0] >> s) << 16 |
                                                   uint32_t(col[1] >> s) << 8 | uint32_t(col[2] >> s);
                            // The reverse of the axis swap used for lighting: the offset's height
                            // is subtracted from y and its second component goes to depth. Offset
                            // (10, 20, 30) takes (1, 2, 3) to (11, -28, 23).
                            static_cast<Vertice2*>(bloque)[n++] =
                                Vertice2{o[0] + p[0], p[1] - o[2], p[2] + o[1], color, u, v};
                        }
                    }
                });
            }
            dev->UnlockVertices(formato);
            dev->DrawPrimitiva(formato, d3d::D3DPT_TRIANGLELIST, esquinas / 3);
        }
    };
    // A face is darkened either by its own flag or because partidas marks that face index as
    // shaded.
    lotes(sub.caras, buffer->posiciones.data(), buffer->colores.data(), [&](uint32_t i) {
        return (sub.caras[i].flags & CARA_EN_SOMBRA) || (partidas && partidas->IsSombreada(i));
    });
    // Pieces cut from the faces lie over them, nearer by their offset: drawn after the mesh.
    if (partidas && partidas->GetNumCaras() &&
        partidas->vertices.posiciones.size() >= 9 * size_t(partidas->GetNumCaras()) &&
        partidas->vertices.colores.size() >= 12 * size_t(partidas->GetNumCaras()))
        lotes(partidas->GetCaras(), partidas->vertices.posiciones.data(), partidas->vertices.colores.data(),
              [&](uint32_t i) { return (partidas->GetCara(i).flags & CARA_EN_SOMBRA) != 0; });
}

namespace {

// The shadow pass: the shadow sub-mesh's vertices once, and the triangles of its drawable faces as indices.
template <class V, class F>
void PasadaSombra(const CSubMalla& sombra, const CBufferVerticesMalla& bs, int32_t formato, F&& vertice) {
    CDispositivoD3D* dev = g_pDispositivoD3D;
    const float* pos = bs.posiciones.data();
    // Counted beforehand because the index lock needs the exact size, and so that nothing is
    // locked when no face can be drawn.
    uint32_t triangulos = 0;
    for (const CCaraMalla& cara : sombra.caras)
        if (CaraDibujable(cara, pos)) triangulos += cara.numEsquinas - 2u;
    const uint32_t nv = sombra.GetNumVertices();
    if (triangulos == 0 || bs.posiciones.size() < 3 * size_t(nv)) return;
    V* vs = static_cast<V*>(dev->LockVertices(formato, nv));
    if (!vs) return;
    // Every vertex is copied, even those of nodes left out, so that face indices can be used
    // unchanged. The left-out ones are never referenced, as their faces fail CaraDibujable.
    for (uint32_t k = 0; k < nv; ++k)
        vs[k] = vertice(&pos[3 * k]);
    dev->UnlockVertices(formato);
    uint16_t* ind = dev->LockIndices(3 * triangulos);
    if (!ind) return;
    uint32_t n = 0;
    for (const CCaraMalla& cara : sombra.caras)
        if (CaraDibujable(cara, pos))
            Triangulos(cara, [&](uint32_t a, uint32_t b, uint32_t c) {
                // Indices are 16 bits wide, so vertex numbers must stay below 65536.
                ind[n++] = uint16_t(cara.indices[a]);
                ind[n++] = uint16_t(cara.indices[b]);
                ind[n++] = uint16_t(cara.indices[c]);
            });
    dev->UnlockIndices();
    dev->DrawPrimitivaIndexada(formato, d3d::D3DPT_TRIANGLELIST, triangulos);
}

} // namespace

// Draws the shadow and then the mesh from buffers already transformed, adding the screen offset o.
// A missing buffer or an unloaded sub-mesh skips only its own pass and the result is still 0; 1
// means that the device, data, materials or offset are missing.
int32_t CMallaGrafica::DibujaTransformada(const CEstadoMalla* estado, CBufferVerticesMalla* buffer,
                                          CBufferVerticesMalla* bufferSombra, int32_t subMalla,
                                          int32_t subMallaSombra, CControlNodos* control, const float* o,
                                          const CCarasPartidas* partidas) {
    CDispositivoD3D* dev = g_pDispositivoD3D;
    if (!dev || !m_datos || !m_materiales || !o) return 1;
    const uint32_t ns = m_datos->GetNumSubMallas();
    dev->SetFiltroTexturas(true, true);
    if (subMallaSombra >= 0 && uint32_t(subMallaSombra) < ns && bufferSombra &&
        m_datos->GetSubMalla(uint32_t(subMallaSombra)).IsCargada()) {
        dev->ApplyEstado(7);
        PasadaSombra<Vertice4>(
            m_datos->GetSubMalla(uint32_t(subMallaSombra)), *bufferSombra, VERT_RHW_COLOR,
            [&](const float* p) {
                // One depth for the whole shadow, close to the far end, keeps it behind any mesh
                // vertex with a view depth below about 3255. The colour is black with alpha 144 of
                // 255.
                return Vertice4{o[0] + p[0] - 0.5f, o[1] + p[1] - 0.5f, 0.99f, 1.0f, 0x90000000};
            });
    }
    if (subMalla >= 0 && uint32_t(subMalla) < ns && buffer &&
        m_datos->GetSubMalla(uint32_t(subMalla)).IsCargada()) {
        dev->ApplyEstado((m_flags & MALLA_ESTADOS_B) ? 1 : 0);
        dev->SetAlphaTest((m_flags & (MALLA_CLAVE | MALLA_ALFA)) != 0);
        DibujaCaras(estado, buffer, subMalla, control, o, true, partidas);
    }
    return 0;
}

// The view-space counterpart of DibujaTransformada: same order and same results, but the offset is
// the member m_offsetPantalla, which must hold this instance's position before the call, and the
// mesh takes a tint.
int32_t CMallaGrafica::DibujaSinTransformar(const CEstadoMalla* estado, CBufferVerticesMalla* buffer,
                                            CBufferVerticesMalla* bufferSombra, int32_t subMalla,
                                            int32_t subMallaSombra, CControlNodos* control, uint32_t tinte,
                                            const CCarasPartidas* partidas) {
    CDispositivoD3D* dev = g_pDispositivoD3D;
    if (!dev || !m_datos || !m_materiales) return 1;
    const float* o = m_offsetPantalla;
    const uint32_t ns = m_datos->GetNumSubMallas();
    dev->SetFiltroTexturas(true, true);
    if (subMallaSombra >= 0 && uint32_t(subMallaSombra) < ns && bufferSombra &&
        m_datos->GetSubMalla(uint32_t(subMallaSombra)).IsCargada()) {
        dev->ApplyEstado(8);
        PasadaSombra<Vertice0>(m_datos->GetSubMalla(uint32_t(subMallaSombra)), *bufferSombra, VERT_XYZ_COLOR,
                               [&](const float* p) {
                                   // View y grows downwards, so taking 1.5 away lifts the shadow
                                   // slightly above the ground it lies on.
                                   return Vertice0{o[0] + p[0], p[1] - o[2] - 1.5f, p[2] + o[1], 0x90606060};
                               });
    }
    if (subMalla >= 0 && uint32_t(subMalla) < ns && buffer &&
        m_datos->GetSubMalla(uint32_t(subMalla)).IsCargada()) {
        dev->ApplyEstado((m_flags & MALLA_ESTADOS_B) ? 4 : 3);
        dev->SetAlphaTest((m_flags & (MALLA_CLAVE | MALLA_ALFA)) != 0);
        // Must come before DibujaCaras, which leaves the factor alone for untransformed vertices.
        dev->SetTextureFactor(tinte);
        DibujaCaras(estado, buffer, subMalla, control, o, false, partidas);
    }
    return 0;
}

// Draws just the mesh with its own render state. Unlike DibujaSinTransformar, it reports 1 for a
// missing buffer or an unloaded sub-mesh.
int32_t CMallaGrafica::DibujaSinTransformarSinSombra(const CEstadoMalla* estado, CBufferVerticesMalla* buffer,
                                                     int32_t subMalla, CControlNodos* control, uint32_t tinte,
                                                     const CCarasPartidas* partidas) {
    CDispositivoD3D* dev = g_pDispositivoD3D;
    if (!dev || !m_datos || !m_materiales || !buffer) return 1;
    // Meshes with this flag are skipped and count as success, even if the sub-mesh number is out
    // of range, because this test comes first.
    if (m_flags & MALLA_ESTADOS_B) return 0;
    if (subMalla < 0 || uint32_t(subMalla) >= m_datos->GetNumSubMallas() ||
        !m_datos->GetSubMalla(uint32_t(subMalla)).IsCargada())
        return 1;
    dev->SetFiltroTexturas(true, true);
    dev->ApplyEstado(6);
    dev->SetAlphaTest((m_flags & (MALLA_CLAVE | MALLA_ALFA)) != 0);
    dev->SetTextureFactor(tinte);
    DibujaCaras(estado, buffer, subMalla, control, m_offsetPantalla, false, partidas);
    return 0;
}

// Draws the mesh in screen space and then a fin on each edge where a visible face meets a hidden
// one. The buffer must come from TransformarVertices, as both its positions and its normals are
// used.
int32_t CMallaGrafica::DibujaContorno(const CEstadoMalla* estado, CBufferVerticesMalla* buffer,
                                      int32_t subMalla, CControlNodos* control, const float* o) {
    CDispositivoD3D* dev = g_pDispositivoD3D;
    if (!dev || !m_datos || !m_materiales || !buffer || !o || subMalla < 0 ||
        uint32_t(subMalla) >= m_datos->GetNumSubMallas())
        return 1;
    const CSubMalla& sub = m_datos->GetSubMalla(uint32_t(subMalla));
    if (!sub.IsCargada()) return 1;
    dev->SetRenderTarget(-1);
    dev->ApplyEstado(3);
    dev->SetFiltroTexturas(true, true);
    DibujaCaras(estado, buffer, subMalla, control, o, true, nullptr);
    dev->ApplyEstado(5);
    dev->SetTextureFactor(0xFF000000);
    // Fins need directions: the transformed normals, or none (flat fins) for a mesh without normals.
    std::vector<float> ceros;
    // Points at the buffer's normals, or at the zero array, which therefore has to live until the
    // last fin is built.
    const float* dir = buffer->normales.data();
    if (buffer->normales.size() < buffer->posiciones.size()) {
        ceros.assign(buffer->posiciones.size(), 0.0f);
        dir = ceros.data();
    }
    const uint32_t nc = uint32_t(sub.caras.size());
    // Fills the shared CarasOcultas table that the loops below read. It has to run for this buffer
    // before them, since another mesh's call would leave its own results there.
    CalcCarasOcultas(sub.caras.data(), nc, buffer->posiciones.data());
    for (uint16_t mat : sub.materiales) {
        uint32_t aletas = 0;
        // Used once to count and once to build, so both passes pick exactly the same edges and the
        // locked block is filled completely.
        auto recorre = [&](auto&& f) {
            for (uint32_t i = 0; i < nc; ++i) {
                if (CarasOcultas[i] || uint16_t(sub.caras[i].material) != mat) continue;
                for (int32_t k = 0; k < 3; ++k) {
                    // The neighbouring face across edge k, negative when there is none; such open
                    // edges get no fin. Starting only from the visible side gives one fin per
                    // edge, with the visible face's material.
                    const int16_t j = sub.adyacencia[3 * i + k];
                    if (j >= 0 && CarasOcultas[j]) f(i, k);
                }
            }
        };
        recorre([&](uint32_t, int32_t) { ++aletas; });
        if (aletas == 0) continue;
        const int32_t slot = m_materiales->GetSlotDibujo(MaterialDe(estado, int16_t(mat)));
        dev->GetGestorTexturas()->SetTextura(slot, 0);
        dev->GetGestorTexturas()->SetTextura(slot, 1);
        // A fin is two triangles of three vertices: 10 edges take 60 vertices and are drawn as 20
        // triangles.
        auto* vs = static_cast<VerticeAletaPantalla*>(dev->LockVertices(VERT_RHW_COLOR_TEX1, 6 * aletas));
        if (!vs) continue;
        uint32_t n = 0;
        recorre([&](uint32_t i, int32_t k) {
            // 800 and 0.00024414063 (1/4096) repeat the depth mapping of DibujaCaras. The two must
            // change together, or the fins would no longer lie at the depth of the mesh.
            BuildAletaPantalla(&sub.caras[i], k, vs + 6 * n++, buffer->posiciones.data(), dir, o, 800.0f,
                               0.00024414063f, 0.7f);
        });
        dev->UnlockVertices(VERT_RHW_COLOR_TEX1);
        dev->DrawPrimitiva(VERT_RHW_COLOR_TEX1, d3d::D3DPT_TRIANGLELIST, 2 * aletas);
    }
    (void)control;
    return 0;
}

// Mesh drawing in software: integer depths, the shadow as a flat colour, and the face loops that hand
// each face to the rasterizer with its material seen through a palette ramp.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "EngineGrafico/Libreria/CPaleta.h"
#include "EngineGrafico/Mallas/CBufferVerticesMalla.h"
#include "EngineGrafico/Mallas/CCapturaMalla.h"
#include "EngineGrafico/Mallas/CCarasPartidas.h"
#include "EngineGrafico/Mallas/CGestorMateriales.h"
#include "EngineGrafico/Mallas/CMallaGrafica.h"
#include "EngineGrafico/Mallas/CPoseMalla.h"
#include "EngineGrafico/Rasterizador/PoligonosSoftware.h"

namespace {

// Works in two steps that share a CBufferVerticesMalla. A ProyectaProfundidad method first swaps
// the float z of each drawable vertex for an integer depth held in the same four bytes, and
// DibujaSoftware then reads those bits back. After the first step z must not be used as a number,
// only through BitsDe. DibujaSoftware draws the shadow sub-mesh first, then picks the faces, sorts
// them unless a depth buffer settles what is visible, and sends them as triangles to a routine
// chosen by a mode number. Vertices marked Z_EXCLUIDO keep their mark throughout and take their
// faces out.
uint32_t BitsDe(float f) {
    uint32_t u;
    memcpy(&u, &f, 4);
    return u;
}
float FloatDe(uint32_t u) {
    float f;
    memcpy(&f, &u, 4);
    return f;
}
// The mark is compared as bits, because z may hold an integer depth whose float reading means
// nothing.
const uint32_t kBitsExcluido = BitsDe(Z_EXCLUIDO);

// Cuts to whole steps and clamps to 0..65499. The test x == x fails only for NaN, which goes to 0
// and so never reaches the integer cast.
int32_t TruncProf(float x) {
    if (!(x == x) || x < 0.0f) return 0;
    if (x > 65499.0f) return 65499;
    return int32_t(x);
}

// Saves the float's bits in profundidad before overwriting z. With zmin 100, zmax 300 and z 200, g
// is 327.495, the product 32749.5 is cut to 32749 (0x7FED), and an altura of 0x5000000 gives
// 0x5007FED. Run it once per set of fresh positions: a second pass would scale the integer's bits
// as if they were a float.
void ProyectaZ(CBufferVerticesMalla& buffer, size_t k, int32_t zmin, float g, uint32_t altura) {
    float& z = buffer.posiciones[3 * k + 2];
    if (BitsDe(z) == kBitsExcluido) return;
    buffer.profundidad[k] = BitsDe(z);
    z = FloatDe(uint32_t(TruncProf(g * (z - float(zmin)))) + altura);
}

// Replaces each drawable vertex's float z by its integer depth value; the float goes to the saved depths.
template <class Altura>
int32_t Proyecta(const CDatosMalla* datos, const float* minimo, const float* maximo,
                 CBufferVerticesMalla* buffer, int32_t subMalla, Altura&& altura) {
    // Each bad argument gives 1 before anything is written, so a failed call leaves the buffer as
    // it was.
    if (!datos || !minimo || !maximo || !buffer || subMalla < 0 ||
        uint32_t(subMalla) >= datos->GetNumSubMallas())
        return 1;
    const CSubMalla& sub = datos->GetSubMalla(uint32_t(subMalla));
    const uint32_t nv = sub.GetNumVertices();
    if (!sub.IsCargada() || buffer->posiciones.size() < 3 * size_t(nv)) return 1;
    const int32_t zmin = FloorFloat(minimo[2]), zmax = RoundFloat(maximo[2]);
    // The whole limits are left in the buffer because ProyectaProfundidad reads them back to put
    // the cut pieces on the same scale.
    buffer->minimo[2] = float(zmin);
    buffer->maximo[2] = float(zmax);
    // A flat mesh gets a factor of 0, which avoids dividing by zero and puts its vertices at step
    // 0. The difference is taken in 64 bits so that distant limits cannot overflow.
    const float g = zmax > zmin ? 65499.0f / float(int64_t(zmax) - zmin) : 0.0f;
    // Vertices are stored in runs by node, from rangos[2i] up to but not including rangos[2i + 1];
    // the node index is passed on because altura may need that node's transform.
    for (uint32_t i = 0; i < datos->GetNumNodos(); ++i)
        for (uint32_t k = sub.rangos[2 * i]; k < sub.rangos[2 * i + 1]; ++k)
            ProyectaZ(*buffer, k, zmin, g, altura(i, k));
    return 0;
}

// Far-to-near order of the faces that face the viewer, with their edges for the rasterizer.
struct CaraOrdenada {
    ParFloat ladoN, lado1;
    float area;
};

// The edges of a face for the rasterizer; false when it faces away.
// Calls f(triangle) for each triangle of a fan from the face's first corner, as the device draws faces: a
// face of four or more corners bent by its animation need not stay the convex polygon the set-up walks.
// The triangles share the face's material and flags.
template <class F> void Abanico(const CCaraMalla& cara, F&& f) {
    if (cara.numEsquinas <= 3) {
        f(cara);
        return;
    }
    // The arrays are refilled for each triangle, so f must use the face during the call and not
    // keep its pointers.
    int16_t indices[3];
    float texels[6];
    CCaraMalla t = cara;
    t.indices = indices;
    t.texels = cara.texels ? texels : nullptr;
    t.coordenadas = nullptr;
    t.numEsquinas = 3;
    // Corner 0 is in each triangle: four corners give (0,1,2) and (0,2,3), and n corners give n -
    // 2 triangles.
    for (uint32_t e = 1; e + 1 < cara.numEsquinas; ++e) {
        const uint32_t esquinas[3] = {0, e, e + 1};
        for (uint32_t k = 0; k < 3; ++k) {
            indices[k] = cara.indices[esquinas[k]];
            if (cara.texels) {
                texels[2 * k] = cara.texels[2 * esquinas[k]];
                texels[2 * k + 1] = cara.texels[2 * esquinas[k] + 1];
            }
        }
        f(static_cast<const CCaraMalla&>(t));
    }
}

// Only corners 0, 1 and the last are looked at. With p0 (0,0), p1 (0,10) and last (10,0) the area
// is 10 * 10 = 100 and the face is kept; with p1 and last swapped it is -100 and the face is
// dropped. An area of +0 still passes. The edges in c are filled in either case.
bool Ordena(const CCaraMalla& cara, const std::vector<float>& pos, CaraOrdenada& c) {
    const float* p0 = &pos[3 * size_t(cara.indices[0])];
    const float* p1 = &pos[3 * size_t(cara.indices[1])];
    const float* pl = &pos[3 * size_t(cara.indices[cara.numEsquinas - 1])];
    c.ladoN = ParFloat{pl[0] - p0[0], pl[1] - p0[1]};
    c.lado1 = ParFloat{p1[0] - p0[0], p1[1] - p0[1]};
    c.area = c.lado1.y * c.ladoN.x - c.lado1.x * c.ladoN.y;
    return !std::signbit(c.area);
}

} // namespace

int32_t CMallaGrafica::ProyectaProfundidad(const float* minimo, const float* maximo,
                                           CBufferVerticesMalla* buffer, int32_t subMalla,
                                           CCarasPartidas* partidas) {
    // Equal to 10 << 23, the same bits that ProyectaProfundidadAgua fills from the vertex's
    // height. The depth step is at most 65499, well below 1 << 23, so adding it never carries into
    // this part.
    constexpr uint32_t kAltura = 0x5000000u;
    const int32_t r =
        Proyecta(m_datos.get(), minimo, maximo, buffer, subMalla, [](uint32_t, uint32_t) { return kAltura; });
    if (r != 0 || !partidas) return r;
    // The pieces take the sub-mesh's depth scale, so that their offset keeps them over their faces.
    CBufferVerticesMalla& v = partidas->vertices;
    // Pieces have their own vertex buffer, and only vertices present in both of its arrays are
    // converted.
    const size_t n = std::min(v.posiciones.size() / 3, v.profundidad.size());
    const int32_t zmin = int32_t(buffer->minimo[2]), zmax = int32_t(buffer->maximo[2]);
    const float g = zmax > zmin ? 65499.0f / float(int64_t(zmax) - zmin) : 0.0f;
    for (size_t k = 0; k < n; ++k)
        ProyectaZ(v, k, zmin, g, kAltura);
    return 0;
}

// Gives each drawable shadow vertex the same depth, 65498, one step under the top of the range and
// with no height part. Excluded vertices keep their mark so that DibujaSoftware can still drop
// their faces. The old float is not saved here.
int32_t CMallaGrafica::ProyectaProfundidadSombra(CBufferVerticesMalla* buffer, int32_t subMalla) {
    const CDatosMalla* d = m_datos.get();
    if (!d || !buffer || subMalla < 0 || uint32_t(subMalla) >= d->GetNumSubMallas()) return 1;
    const CSubMalla& sub = d->GetSubMalla(uint32_t(subMalla));
    if (!sub.IsCargada() || buffer->posiciones.size() < 3 * size_t(sub.GetNumVertices())) return 1;
    for (uint32_t k = 0; k < sub.GetNumVertices(); ++k) {
        float& z = buffer->posiciones[3 * size_t(k) + 2];
        if (BitsDe(z) != kBitsExcluido) z = FloatDe(65498u);
    }
    return 0;
}

int32_t CMallaGrafica::ProyectaProfundidadAgua(const float* minimo, const float* maximo,
                                               const CPoseMalla* pose, CBufferVerticesMalla* buffer,
                                               int32_t subMalla, uint32_t) {
    // The pose needs a transform for each node of the mesh, since the height function below
    // indexes it by node.
    if (!pose || !m_datos || pose->nodos.size() < m_datos->GetNumNodos()) return 1;
    const CDatosMalla* d = m_datos.get();
    return Proyecta(d, minimo, maximo, buffer, subMalla, [&](uint32_t i, uint32_t k) {
        const CTransformNodo& t = pose->nodos[i];
        // The position comes from the mesh's own vertices and not from the buffer, whose
        // coordinates are already on the screen. Proyecta has checked subMalla by the time this
        // runs.
        const float* p = &d->GetSubMalla(uint32_t(subMalla)).posiciones[3 * k];
        const float* r = d->GetNodo(i).reposo;
        // World height: the offset from the node's rest position goes through the third row of its
        // matrix and is added to the node's world z.
        const float h = t.posicionMundo[2] + t.matriz[6] * (p[0] - r[0]) + t.matriz[7] * (p[1] - r[1]) +
                        t.matriz[8] * (p[2] - r[2]);
        // A height of 5.8 becomes 5 << 23, or 0x2800000. Heights of 1 or less, and NaN, take 1 <<
        // 23.
        return h > 1.0f ? (uint32_t(TruncProf(h)) & 0x7f) << 23 : 1u << 23;
    });
}

// Expects z in both buffers to have been converted already when the capture has a depth buffer, as
// the bits go to the rasterizer unchanged. Returns 1 when it lacks something it needs and 0
// otherwise, also when only the shadow was drawn.
int32_t CMallaGrafica::DibujaSoftware(int32_t nivelLuz, const CEstadoMalla* estado,
                                      CBufferVerticesMalla* buffer, CBufferVerticesMalla* bufferSombra,
                                      CCapturaMalla* captura, int32_t subMalla, int32_t subMallaSombra,
                                      bool forzarDetalle, CControlNodos* control,
                                      const CCarasPartidas* partidas) {
    if (!estado || !buffer || !captura || !m_datos || !m_materiales || !captura->activa) return 1;
    uint16_t* pixels = captura->GetPixels16();
    uint32_t* profundidades = captura->GetProfundidades();
    if (!pixels || !profundidades) return 1;
    const int32_t pitch = int32_t(captura->ancho);
    // Index of the pixel where mesh position (0,0) falls. A capture 64 wide with its origin at
    // (32,40) gives 40 * 64 + 32 = 2592, and x may then run from -32 to 32.
    const ptrdiff_t origen = ptrdiff_t(captura->origenY) * pitch + captura->origenX;
    uint16_t* destino = pixels + origen;
    uint32_t* destinoZ = profundidades + origen;
    // The rasterizer does not clip: a face with a corner outside the capture is left out.
    const float minX = float(-captura->origenX), minY = float(-captura->origenY);
    const float maxX = minX + float(captura->ancho), maxY = minY + float(captura->alto);
    // The rasterizer's limits stay set until they are cleared, so each return from here on first
    // calls SetLimitesSpan with nulls. A new early return must do so too.
    SetLimitesSpan(pixels, pixels + size_t(captura->ancho) * captura->alto);
    auto dentro = [&](const CCaraMalla& cara, const std::vector<float>& pos) {
        for (uint32_t k = 0; k < cara.numEsquinas; ++k) {
            const float* p = &pos[3 * size_t(cara.indices[k])];
            // Written as a negated "inside" test so that a NaN coordinate also leaves the face
            // out.
            if (!(p[0] >= minX && p[0] <= maxX && p[1] >= minY && p[1] <= maxY)) return false;
        }
        return true;
    };
    auto dibujable = [](const CCaraMalla& cara, const std::vector<float>& pos) {
        if (!(cara.flags & CARA_DIBUJADA) || cara.numEsquinas < 3) return false;
        for (uint32_t k = 0; k < cara.numEsquinas; ++k)
            if (BitsDe(pos[3 * size_t(cara.indices[k]) + 2]) == kBitsExcluido) return false;
        return true;
    };
    const uint32_t ns = m_datos->GetNumSubMallas();

    if (subMallaSombra >= 0 && uint32_t(subMallaSombra) < ns && bufferSombra &&
        m_datos->GetSubMalla(uint32_t(subMallaSombra)).IsCargada()) {
        const CSubMalla& sombra = m_datos->GetSubMalla(uint32_t(subMallaSombra));
        const uint8_t* cs = estado->colorSombra;
        // Packs 8-bit red, green and blue into 5, 6 and 5 bits: (128, 64, 32) becomes 16 << 11 |
        // 16 << 5 | 4 = 0x8204.
        const uint16_t color = uint16_t((cs[0] >> 3) << 11 | (cs[1] >> 2) << 5 | (cs[2] >> 3));
        captura->colorSombra = color;
        const std::vector<float>& pos = bufferSombra->posiciones;
        // A shadow buffer that is too short only skips the shadow; the mesh itself is still drawn.
        if (pos.size() >= 3 * size_t(sombra.GetNumVertices()))
            for (const CCaraMalla& caraSombra : sombra.caras) {
                // The whole face is tested before it is fanned, so one corner outside the capture
                // drops all its triangles. Shadow faces are not tested for facing away.
                if (!dibujable(caraSombra, pos) || !dentro(caraSombra, pos)) continue;
                Abanico(caraSombra, [&](const CCaraMalla& cara) {
                    // With a depth buffer the shadow is drawn in its final colour. Without one its
                    // pixels get COLOR_MARCA_SOMBRA, and the colour is available only through
                    // captura->colorSombra.
                    if (captura->profundidad) {
                        VerticeV12P v[MAX_ESQUINAS_CARA];
                        for (uint32_t k = 0; k < cara.numEsquinas; ++k) {
                            const float* p = &pos[3 * size_t(cara.indices[k])];
                            v[k] = VerticeV12P{p[0], p[1], BitsDe(p[2])};
                        }
                        DrawPoligonoColorZ32(cara.numEsquinas, v, destino, pitch, color, 1, destinoZ, 0);
                    } else {
                        VerticeV12Z v[MAX_ESQUINAS_CARA];
                        for (uint32_t k = 0; k < cara.numEsquinas; ++k) {
                            const float* p = &pos[3 * size_t(cara.indices[k])];
                            v[k] = VerticeV12Z{p[0], p[1], 0.0f};
                        }
                        DrawPoligonoColorZ16(cara.numEsquinas, v, destino, pitch, COLOR_MARCA_SOMBRA, 1,
                                             nullptr, 0);
                    }
                });
            }
    }

    // Having no main sub-mesh is a valid request, which is why it returns 0 and not 1.
    if (subMalla < 0 || uint32_t(subMalla) >= ns || !m_datos->GetSubMalla(uint32_t(subMalla)).IsCargada()) {
        SetLimitesSpan(nullptr, nullptr);
        return 0;
    }
    const CSubMalla& sub = m_datos->GetSubMalla(uint32_t(subMalla));
    const std::vector<float>& pos = buffer->posiciones;
    if (pos.size() < 3 * size_t(sub.GetNumVertices())) {
        SetLimitesSpan(nullptr, nullptr);
        return 1;
    }
    const bool desplaza = control && control->HasDesplazamientos();
    const bool barato = GetNivelDetalle() > 0 && !forzarDetalle;
    // Each condition is one bit: 1 moving texture, 2 triangles only, 4 reduced detail, 8 depth
    // buffer. A triangle-only mesh at full detail with a depth buffer and no movement is 8 + 2 =
    // 10.
    int32_t modo = (captura->profundidad ? 8 : 0) + (desplaza ? 1 : 0) +
                   (m_datos->IsSoloTriangulos() ? 2 : 0) + (barato ? 4 : 0);
    // Replaces the whole sum. As 16 lies outside 8..15, such a mesh takes the sorted path even
    // when the capture has a depth buffer.
    if (m_flags & MALLA_CLAVE) modo = 16;
    const int32_t k = barato ? 0 : 2;
    const bool conZ = modo >= 8 && modo <= 15;
    // Modes 11 and 15 carry the movement bit but are not listed: a triangle-only mesh drawn with
    // depth keeps its texels still.
    const bool conDesplazamiento =
        modo == 1 || modo == 3 || modo == 5 || modo == 7 || modo == 9 || modo == 13;
    // In these four modes a shaded face is lit by nivelLuz like the others.
    const bool rampaSombra = !(modo == 1 || modo == 3 || modo == 5 || modo == 7);
    if (modo == 9 || modo == 13) nivelLuz = 0;

    // Faces to draw, in order.
    const uint32_t nc = uint32_t(sub.caras.size());
    std::vector<uint32_t> orden;
    // Indexed by face number, not by place in orden. With a depth buffer the entries stay zero,
    // since those routines take no edges.
    std::vector<CaraOrdenada> datosCara(nc);
    orden.reserve(nc);
    if (conZ) {
        // Mesh order is enough here because the depth buffer decides each pixel. Ordena is not
        // called, so single triangles are drawn whichever way they face.
        for (uint32_t i = 0; i < nc; ++i)
            if (dibujable(sub.caras[i], pos) && dentro(sub.caras[i], pos)) orden.push_back(i);
    } else {
        // Two parallel lists: the sort key of each accepted face and its number in the sub-mesh.
        std::vector<uint32_t> claves, cuales;
        for (uint32_t i = 0; i < nc; ++i) {
            const CCaraMalla& cara = sub.caras[i];
            if (!dibujable(cara, pos) || !dentro(cara, pos)) continue;
            if (!Ordena(cara, pos, datosCara[i])) continue;
            uint32_t clave = UINT32_MAX;
            // The key is the smallest corner depth, compared as unsigned integers, which works
            // because z already holds integer bits.
            for (uint32_t e = 0; e < cara.numEsquinas; ++e)
                clave = std::min(clave, BitsDe(pos[3 * size_t(cara.indices[e]) + 2]));
            claves.push_back(clave);
            cuales.push_back(i);
        }
        // The sort yields places in claves, and cuales turns them into face numbers. If faces 0
        // and 2 were accepted, cuales is {0, 2}, and an order of {1, 0} draws face 2 and then face
        // 0.
        std::vector<uint32_t> o(cuales.size());
        OrdenaCaras(claves.data(), uint32_t(claves.size()), o.data());
        for (uint32_t j : o)
            orden.push_back(cuales[j]);
    }

    // Remembers the last material so that a run of faces sharing it looks it up once. With -2 as
    // the start, any other number makes the first face load its material.
    int32_t materialActual = -2;
    const CMaterial* mat = nullptr;
    uint32_t numRampas = 0;
    // One face (or piece) with its corners' positions: false when it was left out.
    auto dibujaCara = [&](const CCaraMalla& cara, const std::vector<float>& pos, bool sombra,
                          CaraOrdenada c) {
        int32_t material = MaterialDe(estado, cara.material);
        if (material != materialActual) {
            materialActual = material;
            mat = m_materiales->GetMaterial(material);
            numRampas = mat && mat->paleta ? mat->paleta->GetNumFilas() : 0;
            // The 16-bit ramps are built the first time a palette is needed, before the row is
            // asked for below.
            if (mat && mat->paleta && mat->paleta->GetRampa16(0) == nullptr) mat->paleta->CreateCache16();
        }
        if (!mat || !mat->pixels || !mat->paleta || numRampas == 0) return;
        uint32_t rampa;
        // Shaded faces use row 1, or row 0 if there is no other. The rest use nivelLuz, and a
        // level out of range takes the last row: with 8 rows, 3 stays 3, while 12 and -1 both give
        // 7.
        if (sombra && rampaSombra)
            rampa = numRampas > 1 ? 1 : 0;
        else
            rampa = nivelLuz >= 0 && uint32_t(nivelLuz) < numRampas ? uint32_t(nivelLuz) : numRampas - 1;
        const uint16_t* paleta = mat->paleta->GetRampa16(rampa);
        if (!paleta) return;
        float du = 0, dv = 0;
        // Movement is looked up by the face's own material number, not by the one MaterialDe put
        // in its place, but it is scaled by the size of the texture really drawn: 0.5 on a width
        // of 65 is 0.5 * 16 * 64 = 512.
        if (conDesplazamiento && control && control->HasDesplazamiento(cara.material)) {
            control->GetDesplazamiento(cara.material, &du, &dv);
            du *= 16.0f * float(mat->ancho - 1);
            dv *= 16.0f * float(mat->alto - 1);
        }
        const uint32_t n = cara.numEsquinas;
        ParUV uv[MAX_ESQUINAS_CARA];
        const ParUV* puv[MAX_ESQUINAS_CARA];
        for (uint32_t e = 0; e < n; ++e) {
            uv[e] = ParUV{cara.texels[2 * e] + du, cara.texels[2 * e + 1] + dv};
            puv[e] = &uv[e];
        }
        // Faces reach this point with three corners, because dibujable refuses fewer and
        // dibujaAbanico splits more. The choice below therefore rests on the mode.
        const bool triangulo = n == 3;
        if (conZ) {
            VerticeV12P v[MAX_ESQUINAS_CARA];
            const VerticeV12P* pv[MAX_ESQUINAS_CARA];
            for (uint32_t e = 0; e < n; ++e) {
                const float* p = &pos[3 * size_t(cara.indices[e])];
                v[e] = VerticeV12P{p[0], p[1], BitsDe(p[2])};
                pv[e] = &v[e];
            }
            // Modes 10 and 11 are full detail and 14 and 15 reduced. Modes 8, 9, 12 and 13, for
            // meshes not made only of triangles, go to the polygon routine.
            if ((modo == 10 || modo == 11) && triangulo)
                DrawTrianguloTexturaZ32Filtro(pv, puv, destino, pitch, mat->pixels, mat->ancho, mat->alto,
                                              paleta, 2, destinoZ);
            else if ((modo == 14 || modo == 15) && triangulo)
                DrawTrianguloTexturaZ32(pv, puv, destino, pitch, mat->pixels, mat->ancho, mat->alto, paleta,
                                        0, destinoZ);
            else
                DrawPoligonoTexturaZ32(n, v, uv, destino, pitch, mat->pixels, mat->ancho, mat->alto, paleta,
                                       modo == 10 || modo == 11 ? 2 : k, 1, destinoZ);
            return;
        }
        VerticeV12Z v[MAX_ESQUINAS_CARA];
        const VerticeV12Z* pv[MAX_ESQUINAS_CARA];
        for (uint32_t e = 0; e < n; ++e) {
            const float* p = &pos[3 * size_t(cara.indices[e])];
            v[e] = VerticeV12Z{p[0], p[1], 0.0f};
            pv[e] = &v[e];
        }
        // Modes 0 to 3 are the full-detail ones without depth; 4 to 7 and 16 use the plain
        // routines.
        const bool fino = modo <= 3;
        if (modo == 16 && triangulo)
            DrawTrianguloTexturaClave(pv, puv, destino, pitch, mat->pixels, mat->ancho, mat->alto, paleta,
                                      &c.ladoN, &c.lado1, c.area, 0);
        else if (triangulo && (modo & 2))
            (fino ? DrawTrianguloTexturaFiltro
                  : DrawTrianguloTextura)(pv, puv, destino, pitch, mat->pixels, mat->ancho, mat->alto, paleta,
                                          &c.ladoN, &c.lado1, c.area, fino ? 2 : 0);
        else
            (fino ? DrawPoligonoTexturaFiltro : DrawPoligonoTextura)(n, pv, puv, destino, pitch, mat->pixels,
                                                                     mat->ancho, mat->alto, paleta, &c.ladoN,
                                                                     &c.lado1, c.area, fino ? 2 : 0);
    };
    // A face as its fan of triangles; each triangle that faces away is left out, as on the device.
    auto dibujaAbanico = [&](const CCaraMalla& cara, const std::vector<float>& pos, bool sombra,
                             const CaraOrdenada& c) {
        if (cara.numEsquinas <= 3) {
            dibujaCara(cara, pos, sombra, c);
            return;
        }
        Abanico(cara, [&](const CCaraMalla& t) {
            // Edges and area are worked out again for each triangle, since those in c belong to
            // the whole face and a bent face can have one half turned away.
            CaraOrdenada ct{};
            if (!Ordena(t, pos, ct)) return;
            dibujaCara(t, pos, sombra, ct);
        });
    };
    // Pieces cut from a face follow it, so that whatever covers the face covers them too.
    std::vector<uint32_t> piezas;
    const uint32_t numPiezas = partidas ? partidas->GetNumCaras() : 0;
    const std::vector<float>* posPiezas = partidas ? &partidas->vertices.posiciones : nullptr;
    // Pieces are triangles, so each needs nine floats. If the buffer is shorter, piezas stays
    // empty and no piece is drawn.
    if (numPiezas && posPiezas->size() >= 9 * size_t(numPiezas)) {
        piezas.resize(numPiezas);
        for (uint32_t j = 0; j < numPiezas; ++j)
            piezas[j] = j;
        // Sorting by source face allows the binary search below, and a stable sort keeps pieces of
        // one face in the order they were cut.
        std::stable_sort(piezas.begin(), piezas.end(), [&](uint32_t a, uint32_t b) {
            return partidas->GetFuente(a) < partidas->GetFuente(b);
        });
    }
    for (uint32_t i : orden) {
        const CCaraMalla& cara = sub.caras[i];
        const bool sombra = (cara.flags & CARA_EN_SOMBRA) || (partidas && partidas->IsSombreada(i));
        dibujaAbanico(cara, pos, sombra, datosCara[i]);
        // Finds the first piece of face i. With sources 2, 0, 2 the sorted list is {1, 0, 2}, so
        // face 2 starts at its second entry and draws pieces 0 and 2. Pieces of a face missing
        // from orden are never reached.
        auto desde = std::lower_bound(piezas.begin(), piezas.end(), i,
                                      [&](uint32_t j, uint32_t f) { return partidas->GetFuente(j) < f; });
        for (; desde != piezas.end() && partidas->GetFuente(*desde) == i; ++desde) {
            const CCaraMalla& pieza = partidas->GetCara(*desde);
            if (!dibujable(pieza, *posPiezas) || !dentro(pieza, *posPiezas)) continue;
            CaraOrdenada c{};
            if (!conZ && !Ordena(pieza, *posPiezas, c)) continue;
            // Pieces are drawn as shaded whatever the flags of their face say.
            dibujaAbanico(pieza, *posPiezas, true, c);
        }
    }
    SetLimitesSpan(nullptr, nullptr);
    return 0;
}

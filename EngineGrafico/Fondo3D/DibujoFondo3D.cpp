// The three drawing passes of the 3D background: texture batches through the device, or the same faces
// through the 16-bit depth textured polygon routine of the software path.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <strings.h>
#include <vector>

#include "EngineGrafico/Engine/CProyeccion.h"
#include "EngineGrafico/Fondo3D/CFondo3D.h"
#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Libreria/D3D/CGestorTexturas.h"
#include "EngineGrafico/Rasterizador/PoligonosSoftware.h"
#include "utils/Geometria/Finitos.h"
#include "utils/Variables/CFicheroVariables.h"

using namespace d3d;

namespace {

struct VerticeTex1 { // format 1
    float x, y, z;
    float u, v;
};
struct VerticeColorTex1 { // format 2
    float x, y, z;
    uint32_t color;
    float u, v;
};
struct VerticeColorTex2 { // format 3
    float x, y, z;
    uint32_t color;
    float u, v, u2, v2;
};
static_assert(sizeof(VerticeTex1) == 20 && sizeof(VerticeColorTex1) == 24 && sizeof(VerticeColorTex2) == 32);

constexpr float UNIDADES_COORD = 4096.0f;
constexpr uint32_t FACTOR_TRANSLUCIDO = 0xD7000000u;

bool IsCaminoDispositivo() {
    return CSuperficieDibujo::IsAceleracion2D() && g_pDispositivoD3D && g_pDispositivoD3D->IsCreado();
}

// The corners a face contributes to a triangle list: (0, 1, 2) and, for a quad, (3, 0, 2).
uint32_t EsquinasLista(const CCaraFondo& c, uint32_t* esquinas) {
    esquinas[0] = 0;
    esquinas[1] = 1;
    esquinas[2] = 2;
    if (c.GetNumVertices() != 4) return 3;
    esquinas[3] = 3;
    esquinas[4] = 0;
    esquinas[5] = 2;
    return 6;
}

// The view's matrix, with the target raised by the vertical offset when there is one.
void MatrizVista(const CProyeccion* vista, float offsetVertical, D3DMATRIX& m) {
    const float* fuente = vista->GetMatrizVista();
    CProyeccionPerspectiva copia;
    if (offsetVertical != 0.0f) {
        if (const auto* p = dynamic_cast<const CProyeccionPerspectiva*>(vista)) {
            int32_t yaw = 0, pitch = 0, tam[2] = {};
            p->GetYaw(&yaw);
            p->GetPitch(&pitch);
            p->GetTamano(tam);
            const float* o = p->GetOrigen();
            copia.InitCompleto(yaw, pitch, p->GetZoom(), o[0], o[1], o[2] + offsetVertical, tam[0], tam[1],
                               p->GetFov(), p->GetAspecto(), p->GetCerca(), p->GetLejos(), false);
            fuente = copia.GetMatrizVista();
        }
    }
    for (int i = 0; i < 16; ++i)
        m.m[i / 4][i % 4] = fuente ? fuente[i] : (i % 5 == 0 ? 1.0f : 0.0f);
}

D3DMATRIX Identidad() {
    D3DMATRIX m{};
    m.m[0][0] = m.m[1][1] = m.m[2][2] = m.m[3][3] = 1.0f;
    return m;
}

// A software vertex on its way to the polygon routine: screen position, depth units and texel coordinates.
struct PuntoSoftware {
    float x, y, z, u, v;
};

PuntoSoftware Interpola(const PuntoSoftware& a, const PuntoSoftware& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.u + (b.u - a.u) * t,
            a.v + (b.v - a.v) * t};
}

// Cuts a polygon by one boundary (dentro(p) >= 0 keeps); answers the new corner count.
template <class Distancia>
uint32_t CortaPoligono(const PuntoSoftware* ent, uint32_t n, PuntoSoftware* sal, Distancia&& distancia) {
    uint32_t m = 0;
    for (uint32_t i = 0; i < n && m + 2 <= MAX_VERTICES_POLIGONO; ++i) {
        const PuntoSoftware& a = ent[i];
        const PuntoSoftware& b = ent[(i + 1) % n];
        const float da = distancia(a), db = distancia(b);
        if (da >= 0) sal[m++] = a;
        if ((da >= 0) != (db >= 0)) sal[m++] = Interpola(a, b, da / (da - db));
    }
    return m;
}

// Every palette colour weighted by alfa / 255, channel by channel.
void PaletaAlfa(const uint16_t* paleta, uint32_t alfa, uint16_t* salida) {
    for (uint32_t k = 0; k < 256; ++k) {
        const uint32_t c = paleta[k];
        const uint32_t r = ((c >> 11) & 31) * alfa / 255, g = ((c >> 5) & 63) * alfa / 255,
                       b = (c & 31) * alfa / 255;
        salida[k] = uint16_t(r << 11 | g << 5 | b);
    }
}

// A polygon of a texture whose entry 0 is the magenta key: the span routines draw every texel, so the
// polygon is drawn once more into a mask of its box (key texels 0, others 0xFFFF) and the pixels and depth
// cells under key texels get back what they held before.
void DrawPoligonoClave(uint32_t n, const VerticeV12Z* v, const ParUV* uv, uint16_t* destino, int32_t pitch,
                       const CTexturaSoftwareFondo& t, const uint16_t* paleta, int32_t m, uint16_t* bufferZ,
                       int32_t anchoVista, int32_t altoVista) {
    float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
    for (uint32_t k = 1; k < n; ++k) {
        x0 = std::fmin(x0, v[k].x);
        x1 = std::fmax(x1, v[k].x);
        y0 = std::fmin(y0, v[k].y);
        y1 = std::fmax(y1, v[k].y);
    }
    // A row's first pixel lies one left of its edge: the box reaches one further on each side.
    const int32_t bx0 = std::max(0, EnteroAcotado(std::floor(x0)) - 1),
                  by0 = std::max(0, EnteroAcotado(std::floor(y0)) - 1);
    const int32_t bx1 = std::min(anchoVista, EnteroAcotado(std::ceil(x1)) + 1),
                  by1 = std::min(altoVista, EnteroAcotado(std::ceil(y1)) + 1);
    if (bx1 <= bx0 || by1 <= by0) return;
    const int32_t w = bx1 - bx0, h = by1 - by0;
    static std::vector<uint16_t> pixels, celdas, mascara;
    pixels.resize(size_t(w) * size_t(h));
    celdas.resize(pixels.size());
    mascara.assign(pixels.size(), 0x5555);
    for (int32_t y = 0; y < h; ++y) {
        const ptrdiff_t o = ptrdiff_t(by0 + y) * pitch + bx0;
        std::memcpy(&pixels[size_t(y) * size_t(w)], destino + o, size_t(w) * 2);
        std::memcpy(&celdas[size_t(y) * size_t(w)], bufferZ + o, size_t(w) * 2);
    }
    DrawPoligonoTexturaZ16(n, v, uv, destino, pitch, t.texels.data(), t.columnas, t.filas, paleta, 0, 0, m,
                           bufferZ);
    // Moving by whole pixels is exact in floats, so the mask covers the very same pixels and texels.
    static uint16_t paletaMascara[256];
    paletaMascara[0] = 0;
    for (uint32_t k = 1; k < 256; ++k)
        paletaMascara[k] = 0xFFFF;
    VerticeV12Z movidos[MAX_VERTICES_POLIGONO];
    for (uint32_t k = 0; k < n; ++k)
        movidos[k] = {v[k].x - float(bx0), v[k].y - float(by0), v[k].z};
    DrawPoligonoTexturaZ16(n, movidos, uv, mascara.data(), w, t.texels.data(), t.columnas, t.filas,
                           paletaMascara, 0, 0, 1, nullptr);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const size_t i = size_t(y) * size_t(w) + size_t(x);
            if (mascara[i] != 0) continue;
            const ptrdiff_t o = ptrdiff_t(by0 + y) * pitch + bx0 + x;
            destino[o] = pixels[i];
            bufferZ[o] = celdas[i];
        }
}

} // namespace

uint32_t CFondo3D::GetAlfaAgua(uint32_t tick, float x, float y, float z) {
    const double t = double(tick);
    const double a =
        50.0 * (0.47 * std::cos(t * (z / 1700.0 + y / 1500.0)) + 0.73 * std::sin(t * x / 1900.0) + 1.2);
    return uint32_t(int32_t(a)) + 20;
}

float CFondo3D::GetOffsetU(uint32_t textura) const {
    if (!m_texturasMoviles || textura >= m_numTexturas) return 0.0f;
    const char* nombre = textura < m_software.size() ? m_software[textura].nombre : GetNombreTextura(textura);
    for (int32_t i = 0; i < m_numTexturasMoviles; ++i) {
        const CTexturaMovil& e = m_texturasMoviles[i];
        if (strncasecmp(e.nombre, nombre, 32) != 0) continue;
        if (e.modo != 1) return 0.0f;
        return float(s_tickMundo) * e.incU * 90.0f + e.acumuladoU;
    }
    return 0.0f;
}

void CFondo3D::CollectCaras(Pase pase, std::vector<uint32_t>& caras) const {
    caras.clear();
    for (uint32_t b = 0; b < m_numBloques; ++b) {
        if (!(m_bloquesVisibles >> b & 1)) continue;
        const CBloqueFondo& bl = m_bloques[b];
        for (uint32_t i = bl.primeraCara; i < bl.finCara && i < m_numCaras; ++i) {
            const uint32_t tipo = m_caras[i].GetTipo();
            const bool agua = tipo == CARA_AGUA, translucida = tipo == CARA_TRANSLUCIDA;
            if ((pase == PASE_OPACOS && !agua && !translucida) ||
                (pase == PASE_TRANSLUCIDOS && translucida) || (pase == PASE_AGUA && agua))
                caras.push_back(i);
        }
    }
}

void CFondo3D::SetVistaDispositivo(const CSuperficieDibujo& superficie) {
    if (!g_pDispositivoD3D) return;
    const CRectangulo& r = superficie.GetClip();
    g_pDispositivoD3D->SetRenderTarget(-1);
    g_pDispositivoD3D->SetViewport(CRectD3D{r.x, r.y, r.ancho, r.alto}, MIN_Z_VISTA, 1.0f);
}

int CFondo3D::DrawOpacos(const CPaseFondo3D& p) {
    return DrawPase(PASE_OPACOS, p);
}
int CFondo3D::DrawTranslucidos(const CPaseFondo3D& p) {
    return DrawPase(PASE_TRANSLUCIDOS, p);
}
int CFondo3D::DrawAgua(const CPaseFondo3D& p) {
    return DrawPase(PASE_AGUA, p);
}

int CFondo3D::DrawPase(Pase pase, const CPaseFondo3D& p) {
    // A background whose scene is not (or not yet) loaded leaves the view as the scenario draws it.
    if (!IsCargado() || !p.superficie || !p.vista || !p.vista->GetMatrizVista()) return 0;
    std::vector<uint32_t> caras;
    CollectCaras(pase, caras);
    if (!IsCaminoDispositivo()) {
        DrawSoftware(pase, p, caras);
        return 0;
    }
    CDispositivoD3D* dev = g_pDispositivoD3D;
    SetVistaDispositivo(*p.superficie);
    if (pase == PASE_OPACOS) dev->Clear(true, true, 0, 1.0f);
    dev->SetFiltroTexturas(true, true);
    D3DMATRIX vista;
    MatrizVista(p.vista, p.offsetVertical, vista);
    const D3DMATRIX id = Identidad();
    dev->GetDispositivo()->SetTransform(D3DTS_WORLD, &id);
    dev->GetDispositivo()->SetTransform(D3DTS_VIEW, &vista);
    dev->GetDispositivo()->SetTransform(D3DTS_PROJECTION, &id);
    if (pase == PASE_OPACOS) {
        if (m_refraccion) {
            dev->ApplyEstado(26);
            DrawLotesRefraccion(caras);
        } else {
            dev->ApplyEstado(23);
            DrawLotes(caras);
        }
    } else if (pase == PASE_TRANSLUCIDOS) {
        dev->ApplyEstado(25);
        dev->SetTextureFactor(FACTOR_TRANSLUCIDO);
        DrawLotes(caras);
    } else {
        dev->ApplyEstado(24);
        DrawLotesAgua(caras);
    }
    return 0;
}

// Runs a batch per texture: the faces of that texture in collected order, their corner count, and a
// writer for each corner; the texture is bound to stage 0 and the list drawn.
template <class Vertice, class Escribe>
static void Lotes(const CFondo3D& f, const std::vector<uint32_t>& caras, int32_t formato, Escribe&& escribe,
                  bool (*preparaLote)(const CFondo3D&, const std::vector<uint32_t>&, uint32_t)) {
    CDispositivoD3D* dev = g_pDispositivoD3D;
    CGestorTexturas* pool = dev->GetGestorTexturas();
    uint32_t esquinas[6];
    std::vector<uint32_t> lote;
    for (uint32_t t = 0; t < f.GetNumTexturas(); ++t) {
        lote.clear();
        uint32_t n = 0;
        for (uint32_t i : caras)
            if (f.GetCara(i).textura == t) {
                lote.push_back(i);
                n += EsquinasLista(f.GetCara(i), esquinas);
            }
        if (lote.empty() || f.GetSlotTextura(t) < 0) continue;
        if (preparaLote && !preparaLote(f, lote, t)) continue;
        Vertice* v = static_cast<Vertice*>(dev->LockVertices(formato, n));
        if (!v) continue;
        for (uint32_t i : lote) {
            const CCaraFondo& c = f.GetCara(i);
            const uint32_t k = EsquinasLista(c, esquinas);
            for (uint32_t e = 0; e < k; ++e) {
                const float* p = f.GetVertice(c.vertices[esquinas[e]]);
                Vertice& d = *v++;
                d.x = p[0];
                d.y = -p[2];
                d.z = p[1];
                escribe(d, c, esquinas[e], p, t);
            }
        }
        dev->UnlockVertices(formato);
        if (pool) pool->SetTextura(f.GetSlotTextura(t), 0);
        dev->DrawPrimitiva(formato, D3DPT_TRIANGLELIST, n / 3);
    }
}

void CFondo3D::DrawLotes(const std::vector<uint32_t>& caras) {
    g_pDispositivoD3D->ClearTextura(1);
    auto escribe = [this](VerticeTex1& d, const CCaraFondo& c, uint32_t e, const float*, uint32_t t) {
        d.u = (c.coords[e * 2] + GetOffsetU(t)) / UNIDADES_COORD;
        d.v = c.coords[e * 2 + 1] / UNIDADES_COORD;
    };
    // Alpha test on unless every face of the batch is water.
    auto prepara = [](const CFondo3D& f, const std::vector<uint32_t>& lote, uint32_t) {
        bool todoAgua = true;
        for (uint32_t i : lote)
            todoAgua = todoAgua && f.GetCara(i).GetTipo() == CARA_AGUA;
        g_pDispositivoD3D->SetAlphaTest(!todoAgua);
        return true;
    };
    Lotes<VerticeTex1>(*this, caras, VERT_XYZ_TEX1, escribe, prepara);
}

void CFondo3D::DrawLotesRefraccion(const std::vector<uint32_t>& caras) {
    CGestorTexturas* pool = g_pDispositivoD3D->GetGestorTexturas();
    if (pool) pool->SetTextura(m_texturaRefraccion, 1);
    const float a = 0.1f * GetVariableFloat("U_AGUA"), b = 0.1f * GetVariableFloat("V_AGUA");
    const float cu = 0.1f * GetVariableFloat("VEL_AGUA_U"), cv = 0.1f * GetVariableFloat("VEL_AGUA_V");
    const float fa = GetVariableFloat("FA"), fb = GetVariableFloat("FB");
    const float fc = GetVariableFloat("FC"), fd = GetVariableFloat("FD");
    const float tw = float(s_tickMundo);
    auto escribe = [&](VerticeColorTex2& d, const CCaraFondo& c, uint32_t e, const float* p, uint32_t t) {
        d.color = 0;
        d.u = (c.coords[e * 2] + GetOffsetU(t)) / UNIDADES_COORD;
        d.v = c.coords[e * 2 + 1] / UNIDADES_COORD;
        const float g = b * p[2] * 1.6f + a * p[0];
        const float ee = b * p[1] + a * p[2] * 1.8f;
        d.u2 = g + fa * std::sin(tw * cu + fc * g);
        d.v2 = ee + fb * std::cos(fd * ee - tw * cv);
    };
    Lotes<VerticeColorTex2>(*this, caras, VERT_XYZ_COLOR_TEX2, escribe, nullptr);
}

void CFondo3D::DrawLotesAgua(const std::vector<uint32_t>& caras) {
    g_pDispositivoD3D->ClearTextura(1);
    g_pDispositivoD3D->SetAlphaTest(false);
    auto escribe = [](VerticeColorTex1& d, const CCaraFondo& c, uint32_t e, const float* p, uint32_t) {
        d.color = GetAlfaAgua(s_tickMundo, p[0], p[1], p[2]) << 24 | 0xFFFFFFu;
        d.u = c.coords[e * 2] / UNIDADES_COORD;
        d.v = c.coords[e * 2 + 1] / UNIDADES_COORD;
    };
    Lotes<VerticeColorTex1>(*this, caras, VERT_XYZ_COLOR_TEX1, escribe, nullptr);
}

void CFondo3D::DrawSoftware(Pase pase, const CPaseFondo3D& p, const std::vector<uint32_t>& caras) {
    CBufferPixels* buffer = p.superficie->GetBuffer();
    const CRectangulo r = p.superficie->GetClip();
    if (!buffer || r.ancho <= 0 || r.alto <= 0) return;
    CDescriptorBuffer* desc = nullptr;
    if (buffer->Lock(&desc) || !desc || !desc->bits || desc->bytesPixel != 2) {
        buffer->Unlock(&desc);
        return;
    }
    const int32_t pitch = desc->pitch / 2;
    uint16_t* destino = reinterpret_cast<uint16_t*>(desc->bits) + ptrdiff_t(r.y) * pitch + r.x;
    if (pase == PASE_OPACOS || m_anchoProfundidad != pitch || m_altoProfundidad != r.alto) {
        m_profundidad.assign(size_t(pitch) * size_t(r.alto), 0xFFFF);
        m_anchoProfundidad = pitch;
        m_altoProfundidad = r.alto;
    }
    if (pase == PASE_OPACOS)
        for (int32_t y = 0; y < r.alto; ++y)
            std::memset(destino + ptrdiff_t(y) * pitch, 0, size_t(r.ancho) * 2);
    D3DMATRIX m;
    MatrizVista(p.vista, p.offsetVertical, m);
    const int32_t modo = pase == PASE_OPACOS ? 1 : 3;
    const float ancho = float(r.ancho), alto = float(r.alto);
    uint16_t paletaAgua[256];
    for (uint32_t i : caras) {
        const CCaraFondo& c = m_caras[i];
        const CTexturaSoftwareFondo* t = GetTexturaSoftware(c.textura);
        if (!t || t->texels.empty()) continue;
        const uint32_t n = c.GetNumVertices();
        // Clip space first: corners behind the near plane are cut away before the divide.
        struct Clip {
            float x, y, z, w, u, v;
        } h[16];
        const float offU = GetOffsetU(c.textura);
        for (uint32_t k = 0; k < n; ++k) {
            const float* q = GetVertice(c.vertices[k]);
            const float d[3] = {q[0], -q[2], q[1]};
            float o[4];
            for (int col = 0; col < 4; ++col)
                o[col] = d[0] * m.m[0][col] + d[1] * m.m[1][col] + d[2] * m.m[2][col] + m.m[3][col];
            h[k] = {o[0],
                    o[1],
                    o[2],
                    o[3],
                    (c.coords[k * 2] + offU) / UNIDADES_COORD * float(t->ancho) * 65536.0f,
                    c.coords[k * 2 + 1] / UNIDADES_COORD * float(t->alto) * 65536.0f};
        }
        PuntoSoftware a[MAX_VERTICES_POLIGONO], b[MAX_VERTICES_POLIGONO];
        // Near plane (z >= 0 in clip space), in clip coordinates kept in the x, y, z, u, v slots plus w.
        uint32_t num = 0;
        for (uint32_t k = 0; k < n && num + 2 <= MAX_VERTICES_POLIGONO; ++k) {
            const Clip& p0 = h[k];
            const Clip& p1 = h[(k + 1) % n];
            auto proyecta = [&](const Clip& q) {
                const float iw = 1.0f / q.w;
                return PuntoSoftware{(q.x * iw + 1.0f) * ancho * 0.5f, (1.0f - q.y * iw) * alto * 0.5f,
                                     q.z * iw * 65535.0f, q.u, q.v};
            };
            const bool d0 = p0.z >= 0 && p0.w > 0, d1 = p1.z >= 0 && p1.w > 0;
            if (d0) a[num++] = proyecta(p0);
            if (d0 != d1) {
                const float s = p0.z / (p0.z - p1.z);
                const Clip q{p0.x + (p1.x - p0.x) * s, p0.y + (p1.y - p0.y) * s, 0.0f,
                             p0.w + (p1.w - p0.w) * s, p0.u + (p1.u - p0.u) * s, p0.v + (p1.v - p0.v) * s};
                if (q.w > 0) a[num++] = proyecta(q);
            }
        }
        num = CortaPoligono(a, num, b, [](const PuntoSoftware& q) { return q.x; });
        num = CortaPoligono(b, num, a, [ancho](const PuntoSoftware& q) { return ancho - q.x; });
        num = CortaPoligono(a, num, b, [](const PuntoSoftware& q) { return q.y; });
        num = CortaPoligono(b, num, a, [alto](const PuntoSoftware& q) { return alto - q.y; });
        if (num < 3) continue;
        VerticeV12Z v[MAX_VERTICES_POLIGONO];
        ParUV uv[MAX_VERTICES_POLIGONO];
        for (uint32_t k = 0; k < num; ++k) {
            // The routine's first pixel of a row is the one left of its edge's ceiling: a pixel's
            // column lies one to the left of the view's, so the clipped polygon never leaves the view.
            // Cut points may lie a rounding error outside the view: keep them on its edges.
            const float x = std::fmin(std::fmax(a[k].x, 0.0f), ancho),
                        y = std::fmin(std::fmax(a[k].y, 0.0f), alto);
            v[k] = {x + 1.0f, y, std::fmin(std::fmax(a[k].z, 0.0f), 65535.0f)};
            uv[k] = {a[k].u, a[k].v};
        }
        const uint16_t* paleta = t->paleta;
        int32_t m = modo;
        if (pase == PASE_AGUA) {
            // The device adds water texels weighted by a per-vertex alpha that shimmers with the tick; here
            // the face's mean alpha weights its palette and the texels are added.
            uint32_t alfa = 0;
            for (uint32_t k = 0; k < n; ++k) {
                const float* q = GetVertice(c.vertices[k]);
                alfa += GetAlfaAgua(s_tickMundo, q[0], q[1], q[2]);
            }
            PaletaAlfa(t->paleta, alfa / n, paletaAgua);
            paleta = paletaAgua;
            m = 5;
        }
        if (t->clave)
            DrawPoligonoClave(num, v, uv, destino, pitch, *t, paleta, m, m_profundidad.data(), r.ancho,
                              r.alto);
        else
            DrawPoligonoTexturaZ16(num, v, uv, destino, pitch, t->texels.data(), t->columnas, t->filas,
                                   paleta, 0, 0, m, m_profundidad.data());
    }
    buffer->Unlock(&desc);
}

// Render lists: growth of the three arrays, the fan split of ground polygons, and the four flushes that
// turn the lists into draw calls of the device.
#include "EngineGrafico/Libreria/Dibujo2D/CListasRender.h"

#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Libreria/D3D/CGestorTexturas.h"
#include "EngineGrafico/Libreria/Dibujo2D/VerticesPantalla.h"
#include "Plataforma/Traza.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace {

// Makes room for `n` more records: grows by `paso` until count + n stays below the capacity.
template <class T>
bool Reserva(std::unique_ptr<T[]>& lista, uint32_t& capacidad, uint32_t num, uint32_t n, uint32_t paso) {
    // The comparison is strict, so one slot stays spare: 99 records plus 1 in a capacity of 100
    // already grow the list.
    if (num + n < capacidad) return true;
    uint64_t nueva = capacidad;
    // With capacity 100 and a step of 50, a need of 220 goes through 150 and 200 to 250. The sum
    // is made in 64 bits, and the step must not be zero or the loop would not end.
    while (num + uint64_t(n) >= nueva)
        nueva += paso;
    // Beyond 67108864 records the request is refused and the list stays as it was.
    if (nueva > (uint64_t(1) << 26)) {
        plat::Traza("CListasRender: lista demasiado grande (%llu)\n", (unsigned long long)nueva);
        return false;
    }
    // The new block is obtained before the old one is let go, so a failed allocation loses no
    // records. The bytewise copy requires T to be trivially copyable.
    std::unique_ptr<T[]> bloque(new (std::nothrow) T[nueva]);
    if (!bloque) return false;
    if (num) std::memcpy(bloque.get(), lista.get(), size_t(num) * sizeof(T));
    lista = std::move(bloque);
    capacidad = uint32_t(nueva);
    return true;
}

constexpr uint32_t kBloqueSuelo = 36, kBloque3D = 37, kBloqueTextura = 38;
constexpr float kLadoTexturaFondo = 1024.0f;

// A ground vertex on the screen with its depth level and its place in the background's depth texture.
struct CPuntoSuelo {
    float x, y;
    // 0 to 255; the vertex alpha is 255 minus this.
    int32_t nivel;
    float u, v;
};

CPuntoSuelo ProyectaSuelo(const CRectangulo& vista, const IEntornoSuelo& e, int32_t referencia,
                          const float p[3]) {
    CPuntoSuelo r;
    e.Proyecta(p, r.x, r.y);
    // At zoom 1 the point snaps to whole pixels, 10.5 becoming 11. At other zooms it keeps its
    // fraction and is shifted back by one pixel.
    if (e.GetZoom() == 1.0f) {
        r.x = std::floor(r.x + 0.5f) + float(vista.x);
        r.y = std::floor(r.y + 0.5f) + float(vista.y);
    } else {
        r.x += float(vista.x - 1);
        r.y += float(vista.y - 1);
    }
    // The level is asked for with the final screen y, so this must follow the shift above. The
    // clamp keeps 255 - nivel within the eight alpha bits.
    r.nivel = std::clamp(e.GetNivelProfundidad(e.GetProfundidadPlano(referencia, p), r.y), 0, 255);
    float escala = e.GetEscalaFondo() * kLadoTexturaFondo;
    float du, dv;
    e.GetDesplTexturaFondo(du, dv);
    float ox = float(vista.x), oy = float(vista.y);
    // Only the distance from the view's corner is scaled; the corner itself is added unscaled.
    // With the view at x = 100, a point at 612 and a background scale of 2, u is 512 / 2048 + 100
    // / 1024, about 0.348, plus du. A zero scale drops the first term instead of dividing by it.
    r.u = (escala != 0 ? (r.x - ox) / escala : 0.0f) + ox / kLadoTexturaFondo + du;
    r.v = (escala != 0 ? (r.y - oy) / escala : 0.0f) + oy / kLadoTexturaFondo + dv;
    return r;
}

CGestorTexturas* Pool() {
    return g_pDispositivoD3D ? g_pDispositivoD3D->GetGestorTexturas() : nullptr;
}

// Does nothing without a device or texture manager.
void Bind(int32_t slot, uint32_t etapa) {
    if (CGestorTexturas* pool = Pool()) pool->SetTextura(slot, etapa);
}

// Callers must have checked the device.
void NuevaEscena() {
    g_pDispositivoD3D->EndScene();
    g_pDispositivoD3D->BeginScene();
}

} // namespace

// Capacities and the initialised mark are set only once the three arrays exist; a failure leaves
// the object as after Free and returns 1.
int CListasRender::Init() {
    Free();
    m_suelo.reset(new (std::nothrow) CTrianguloSuelo[kCapacidadSuelo]);
    m_textura.reset(new (std::nothrow) CTrianguloTextura[kCapacidadTextura]);
    m_quads.reset(new (std::nothrow) CQuadRender[kCapacidadQuads]);
    if (!m_suelo || !m_textura || !m_quads) {
        Free();
        return 1;
    }
    m_capSuelo = kCapacidadSuelo;
    m_capTextura = kCapacidadTextura;
    m_capQuads = kCapacidadQuads;
    m_inicializado = 1;
    return 0;
}

// The capacities go to zero with the arrays, and m_inicializado makes the Add methods ignore what
// they are given until the next Init.
void CListasRender::Free() {
    m_suelo.reset();
    m_textura.reset();
    m_quads.reset();
    m_capSuelo = m_capTextura = m_capQuads = 0;
    Vacia();
    m_inicializado = 0;
}

// Resets the counts only: the arrays keep their grown size for the next use. The draw methods
// don't call this, so records remain until it is called.
void CListasRender::Vacia() {
    m_numSuelo = m_numTextura = m_numQuads = 0;
}

// Splits the polygon into a fan around its first point: five points give (0,1,2), (0,2,3) and
// (0,3,4). This covers the shape properly only if it is convex. With fewer than three points, or
// no room, nothing is added.
void CListasRender::AddPoligono(const float (*puntos)[3], int32_t cuenta, uint32_t color, uint32_t clave) {
    if (!m_inicializado || !puntos || cuenta < 3) return;
    uint32_t n = uint32_t(cuenta - 2);
    if (!Reserva(m_suelo, m_capSuelo, m_numSuelo, n, kPasoSuelo)) return;
    m_marcaFrame = 1;
    for (uint32_t i = 1; i <= n; i++) {
        CTrianguloSuelo& t = m_suelo[m_numSuelo++];
        t.clave = clave;
        t.color = color;
        std::memcpy(t.v[0], puntos[0], sizeof t.v[0]);
        std::memcpy(t.v[1], puntos[i], sizeof t.v[1]);
        std::memcpy(t.v[2], puntos[i + 1], sizeof t.v[2]);
    }
}

// Room for both halves is reserved at once, so a quad is never stored by half. The points go round
// the outline, and primeraMitad later selects the matching texture corners.
void CListasRender::AddQuadTextura(const float puntos[4][3], int32_t textura, uint32_t clave) {
    if (!m_inicializado || !Reserva(m_textura, m_capTextura, m_numTextura, 2, kPasoTextura)) return;
    m_marcaFrame = 1;
    static constexpr int kMitades[2][3] = {{0, 1, 2}, {0, 2, 3}};
    for (int m = 0; m < 2; m++) {
        CTrianguloTextura& t = m_textura[m_numTextura++];
        t.clave = clave;
        t.textura = textura;
        t.primeraMitad = m == 0;
        for (int k = 0; k < 3; k++)
            std::memcpy(t.v[k], puntos[kMitades[m][k]], sizeof t.v[k]);
    }
}

// Without coordinates the texture corners become 0. DrawQuads takes a texture of -1 as plain
// colour, and passes estado to the device as the state block. Corners are in rows here, with 0
// opposite 3, not round the outline as in AddQuadTextura.
void CListasRender::AddQuad(const float esquinas[4][2], const float coordenadas[4][2], int32_t textura,
                            uint32_t color, float profundidad, int32_t estado) {
    if (!m_inicializado || !Reserva(m_quads, m_capQuads, m_numQuads, 1, kPasoQuads)) return;
    m_marcaFrame = 1;
    CQuadRender& q = m_quads[m_numQuads++];
    q.textura = textura;
    q.color = color;
    q.estado = estado;
    q.profundidad = profundidad;
    for (int k = 0; k < 4; k++) {
        q.x[k] = esquinas[k][0];
        q.y[k] = esquinas[k][1];
        q.u[k] = coordenadas ? coordenadas[k][0] : 0.0f;
        q.v[k] = coordenadas ? coordenadas[k][1] : 0.0f;
    }
}

// Draws the triangles stored under one key as a single call and leaves the list untouched, so
// other keys can be drawn from it afterwards.
void CListasRender::DrawPoligonos(const CRectangulo& vista, uint32_t clave, const IEntornoSuelo& entorno,
                                  int32_t referencia) {
    if (!g_pDispositivoD3D) return;
    // The count fixes the size of the vertex lock, so this test and the one in the filling loop
    // must stay identical.
    uint32_t n = 0;
    for (uint32_t i = 0; i < m_numSuelo; i++)
        n += m_suelo[i].clave == clave;
    if (!n) return;
    NuevaEscena();
    auto* v = static_cast<CVerticeTextura*>(g_pDispositivoD3D->LockVertices(VERT_RHW_COLOR_TEX1, 3 * n));
    if (!v) return;
    for (uint32_t i = 0; i < m_numSuelo; i++) {
        const CTrianguloSuelo& t = m_suelo[i];
        if (t.clave != clave) continue;
        for (int k = 0; k < 3; k++) {
            // The colour's own alpha is discarded and replaced from the depth level: level 55
            // gives alpha 200.
            CPuntoSuelo p = ProyectaSuelo(vista, entorno, referencia, t.v[k]);
            *v++ = {p.x, p.y, 1.0f, 1.0f, (t.color & 0xFFFFFFu) | uint32_t(255 - p.nivel) << 24, p.u, p.v};
        }
    }
    g_pDispositivoD3D->UnlockVertices(VERT_RHW_COLOR_TEX1);
    g_pDispositivoD3D->SetFiltroTexturas(true, true);
    Bind(entorno.GetTexturaProfundidad(), 0);
    g_pDispositivoD3D->ApplyEstado(kBloqueSuelo);
    g_pDispositivoD3D->DrawPrimitiva(VERT_RHW_COLOR_TEX1, d3d::D3DPT_TRIANGLELIST, n);
}

// Unlike DrawPoligonos, this sends world positions with the stored colour and alpha; the device's
// transforms do the projection and must be set beforehand.
void CListasRender::DrawPoligonos3D(uint32_t clave) {
    if (!g_pDispositivoD3D) return;
    uint32_t n = 0;
    for (uint32_t i = 0; i < m_numSuelo; i++)
        n += m_suelo[i].clave == clave;
    if (!n) return;
    auto* v = static_cast<CVerticeMundoColor*>(g_pDispositivoD3D->LockVertices(VERT_XYZ_COLOR, 3 * n));
    if (!v) return;
    for (uint32_t i = 0; i < m_numSuelo; i++) {
        const CTrianguloSuelo& t = m_suelo[i];
        if (t.clave != clave) continue;
        // The world's z goes up; the device's y does.
        for (int k = 0; k < 3; k++)
            *v++ = {t.v[k][0], -t.v[k][2], t.v[k][1], t.color};
    }
    g_pDispositivoD3D->UnlockVertices(VERT_XYZ_COLOR);
    g_pDispositivoD3D->ApplyEstado(kBloque3D);
    g_pDispositivoD3D->DrawPrimitiva(VERT_XYZ_COLOR, d3d::D3DPT_TRIANGLELIST, n);
}

void CListasRender::DrawQuadsTextura(const CRectangulo& vista, uint32_t clave, const IEntornoSuelo& entorno,
                                     uint32_t clave2) {
    if (!g_pDispositivoD3D) return;
    static constexpr float kUV[2][3][2] = {{{0, 0}, {1, 0}, {1, 1}}, {{0, 0}, {1, 1}, {0, 1}}};
    uint8_t nivelClave = 0;
    // When the entorno has a level for clave2, it replaces the computed ones for the whole call.
    // It is lowered by 40 but not below 1: 100 becomes 60, and 30 becomes 1.
    bool conNivel = entorno.GetNivelClave(clave2, nivelClave);
    int32_t nivelFijo = std::max(int32_t(nivelClave) - 40, 1);
    int32_t nivel = 0;
    uint32_t i = 0;
    while (i < m_numTextura) {
        if (m_textura[i].clave != clave) {
            i++;
            continue;
        }
        // A batch is a run of neighbouring records with the same key and texture. Nothing is
        // sorted, so textures A A B A take three draw calls, and a record with another key in
        // between also ends a run.
        uint32_t fin = i;
        while (fin < m_numTextura && m_textura[fin].clave == clave &&
               m_textura[fin].textura == m_textura[i].textura)
            fin++;
        NuevaEscena();
        // Room for the whole run is locked, although triangles outside the view may leave its tail
        // unused; dibujados counts what was really written.
        auto* v = static_cast<CVerticeTextura2*>(
            g_pDispositivoD3D->LockVertices(VERT_RHW_COLOR_TEX2, 3 * (fin - i)));
        // A failed lock abandons the remaining runs too.
        if (!v) return;
        uint32_t dibujados = 0;
        for (uint32_t j = i; j < fin; j++) {
            const CTrianguloTextura& t = m_textura[j];
            CPuntoSuelo p[3];
            bool dentro = false;
            for (int k = 0; k < 3; k++) {
                p[k] = ProyectaSuelo(vista, entorno, int32_t(clave2), t.v[k]);
                // Overwritten at each corner, so the third one decides the alpha of the whole
                // triangle.
                nivel = p[k].nivel;
                // One corner inside the view is enough to keep the triangle; the right and bottom
                // edges count as outside.
                dentro |= p[k].x >= float(vista.x) && p[k].x < float(vista.x + vista.ancho) &&
                          p[k].y >= float(vista.y) && p[k].y < float(vista.y + vista.alto);
            }
            if (!dentro) continue;
            // The colour is black and only alpha varies: a fixed level of 60 gives alpha 195.
            uint32_t alfa = uint32_t(255 - (conNivel ? nivelFijo : nivel)) << 24;
            const float(*uv)[2] = kUV[t.primeraMitad ? 0 : 1];
            // The depth texture on stage 0 reads the first pair; the record's texture the second.
            for (int k = 0; k < 3; k++)
                *v++ = {p[k].x, p[k].y, 1.0f, 1.0f, alfa, p[k].u, p[k].v, uv[k][0], uv[k][1]};
            dibujados++;
        }
        g_pDispositivoD3D->UnlockVertices(VERT_RHW_COLOR_TEX2);
        // Avoids a draw call with no triangles when the whole run lay outside the view.
        if (dibujados) {
            g_pDispositivoD3D->SetFiltroTexturas(true, true);
            Bind(entorno.GetTexturaProfundidad(), 0);
            Bind(m_textura[i].textura, 1);
            g_pDispositivoD3D->ApplyEstado(kBloqueTextura);
            g_pDispositivoD3D->DrawPrimitiva(VERT_RHW_COLOR_TEX2, d3d::D3DPT_TRIANGLELIST, dibujados);
        }
        i = fin;
    }
}

// Draws all the stored quads, whatever their origin, and leaves the list sorted but not emptied.
void CListasRender::DrawQuads(const CRectangulo& vista) {
    if (!g_pDispositivoD3D || !m_numQuads) return;
    // Larger depth first, so nearer quads are painted over farther ones. The sort isn't stable:
    // quads of equal depth may come out in another order than they were added.
    std::sort(m_quads.get(), m_quads.get() + m_numQuads,
              [](const CQuadRender& a, const CQuadRender& b) { return a.profundidad > b.profundidad; });
    // The target goes before the viewport, because Direct3D resets the viewport when the render
    // target changes.
    g_pDispositivoD3D->SetRenderTarget(-1);
    g_pDispositivoD3D->SetViewport({vista.x, vista.y, vista.ancho, vista.alto}, 0.0f, 1.0f);
    g_pDispositivoD3D->SetFiltroTexturas(true, true);
    // Both triangles share the edge from corner 1 to corner 2. They wind in opposite directions,
    // so a state block that culls would lose one of them.
    static constexpr int kOrden[6] = {0, 1, 2, 3, 1, 2};
    uint32_t i = 0;
    while (i < m_numQuads) {
        uint32_t fin = i + 1;
        // Only neighbours in depth order are joined, so the painting order holds even when a
        // texture comes back later in the list.
        while (fin < m_numQuads && m_quads[fin].textura == m_quads[i].textura &&
               m_quads[fin].estado == m_quads[i].estado)
            fin++;
        uint32_t n = fin - i;
        bool texturado = m_quads[i].textura != -1;
        int32_t formato = texturado ? VERT_RHW_COLOR_TEX1 : VERT_RHW_COLOR;
        void* bloqueo = g_pDispositivoD3D->LockVertices(formato, 6 * n);
        // If the lock fails only this batch is skipped; the loop goes on with the next one.
        if (bloqueo) {
            // Two views of the same memory, of which only the one matching the locked format is
            // written and advanced.
            auto* vt = static_cast<CVerticeTextura*>(bloqueo);
            auto* vc = static_cast<CVerticeColor*>(bloqueo);
            for (uint32_t j = i; j < fin; j++) {
                const CQuadRender& q = m_quads[j];
                for (int c : kOrden) {
                    if (texturado)
                        *vt++ = {q.x[c], q.y[c], q.profundidad, 1.0f, q.color, q.u[c], q.v[c]};
                    else
                        *vc++ = {q.x[c], q.y[c], q.profundidad, 1.0f, q.color};
                }
            }
            g_pDispositivoD3D->UnlockVertices(formato);
            if (texturado) Bind(m_quads[i].textura, 0);
            g_pDispositivoD3D->ApplyEstado(m_quads[i].estado);
            g_pDispositivoD3D->DrawPrimitiva(formato, d3d::D3DPT_TRIANGLELIST, 2 * n);
        }
        i = fin;
    }
}

// Rain: set-up from its library, the picture loop, thunder and lightning, the layer over the view's
// background, and the splashes on the scenario's ground.
#include "EngineGrafico/Clima/CEfectoLluvia.h"

#include <cmath>
#include <cstring>

#include "EngineGrafico/Cache/CFactoriaGRL.h"
#include "EngineGrafico/Clima/IClima.h"
#include "EngineGrafico/Clima/ISueloClima.h"
#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Libreria/D3D/CGestorTexturas.h"
#include "EngineGrafico/Libreria/Dibujo2D/VerticesPantalla.h"
#include "Plataforma/Traza.h"

// Draws rain as one rectangle over the clip area that combines the view's background with the
// current picture of a looping library, and scatters splash animations on the ground under the
// view. Each tick advances the picture, copies the weather's lightning counter and places
// splashes; drawing then reads that state for thunder, flash and texture scroll. The texture here
// is shared by all rain effects under a use count, raised on a successful set-up and given up by
// Free.
CTexturaClima CEfectoLluvia::s_textura;

namespace {

constexpr float DESNIVEL = 80.0f;
constexpr float ALTURA_MINIMA_EXTERIOR = 90.0f;

// Ground kinds whose splashes are drawn from the four plain libraries.
constexpr uint8_t TERRENO_METAL_ENCHARCADO = 12, TERRENO_ORILLA = 13, TERRENO_AGUA_PROFUNDA = 14,
                  TERRENO_GRAVILLA = 15;

float Fraccion(CAleatorio& a) {
    return float(a.Next()) / 32767.0f;
}

} // namespace

int CEfectoLluvia::Init(IMundoClima* mundo, IRenderClima* render, int32_t escenario, int32_t tipo) {
    if (m_inicializado) Free();
    m_camaraX = m_camaraY = 0;
    m_limiteFotograma = m_fotograma = 0;
    m_rayo = 200;
    m_ticks = 0;
    const char* ruta = tipo == 1 ? "DATA\\ATM\\ATMLluviaTAHard.GRL" : "DATA\\ATM\\ATMLluviaHard.GRL";
    m_libreria = LoadLibreriaClima(ruta);
    // Leaving here keeps the use count and the ready flag untouched, so a later Free has nothing
    // to give up.
    if (!m_libreria) return 1;
    m_mundo = mundo;
    m_render = render;
    m_escenario = escenario;
    m_tipo = tipo;
    // Ten pictures give a limit of 9, and Tick then loops over 0 to 8; with one picture it stays
    // on 0.
    m_limiteFotograma = int32_t(m_libreria->GetNumImagenes()) - 1;
    m_aleatorio.Set("LLUVIA");
    ++s_textura.usos;
    PrepareTextura();
    m_inicializado = 1;
    return 0;
}

void CEfectoLluvia::Free() {
    if (!m_inicializado) return;
    SueltaClima(s_textura, m_libreria);
    m_inicializado = 0;
}

void CEfectoLluvia::PrepareTextura() {
    PrepareTexturaClima(s_textura, m_libreria, false);
}

void CEfectoLluvia::Tick(bool chapoteos) {
    ++m_ticks;
    if (m_mundo) m_rayo = m_mundo->GetContadorRayos();
    // The last picture of the library is never shown.
    if (++m_fotograma >= m_limiteFotograma) m_fotograma = 0;
    if (!chapoteos || !m_render) return;
    int32_t ancho = 0, alto = 0;
    m_render->GetTamanoVista(&ancho, &alto);
    const int32_t n = GetNumChapoteos(ancho, alto);
    // Each round tries an edge splash and a floor splash, so a 1024 by 768 view, with 39 rounds,
    // makes at most 78 a tick.
    for (int32_t i = 0; i < n; ++i) {
        float p[3];
        const CSectorSuelo* s = BuscaSitioChapoteo(true, p);
        if (!s) continue;
        // A sector without a qualifying edge leaves the probe height: that splash would never be seen.
        if (p[2] != ALTURA_SONDA) CreateChapoteo(p, s, true);
        float q[3];
        if (const CSectorSuelo* s2 = BuscaSitioChapoteo(false, q)) CreateChapoteo(q, s2, false);
    }
}

// Alpha falls from 255 at 11 by 32 a step to 95 at 16, then climbs to 191 at 19 and is back at 255
// from 20. The colour part stays the same.
uint32_t CEfectoLluvia::GetFactorRayo(int32_t t) {
    int32_t e = 0;
    if (t > 10 && t < 20) e = t - 11 >= 5 ? 21 - t : t - 11;
    return uint32_t(255 - 32 * e) << 24 | 0xFFFFE0u;
}

int32_t CEfectoLluvia::GetNumChapoteos(int32_t ancho, int32_t alto) {
    return int32_t(double(ancho) * double(alto) * 0.00005);
}

void CEfectoLluvia::Draw(CSuperficieDibujo* superficie, int32_t, float) {
    if (!m_inicializado || !superficie) return;
    // Thunder comes before the device check, so it is requested even when nothing can be drawn.
    // The repeated names weight the choice 2:1:2, and the root puts the volume between about 0.63
    // and 1 for draws of 0 to 32767.
    if (m_rayo == RAYO_TRUENO && m_mundo) {
        static const char* const CODIGOS[5] = {"TRN1", "TRN1", "TRN2", "TRN3", "TRN3"};
        const uint32_t r1 = m_aleatorio.Next();
        const uint32_t r2 = m_aleatorio.Next();
        const float volumen = std::sqrt(0.6f * float(r2) / 32767.0f + 0.4f);
        m_mundo->PlaySonidoEx(CODIGOS[r1 % 5], m_escenario, 3, volumen, 1.0f);
    }
    if (!IsDispositivoClima()) return;
    const uint32_t factor = GetFactorRayo(m_rayo);
    PrepareTexturaClima(s_textura, m_libreria, true);
    if (s_textura.slot < 0) return;
    const int32_t textura = SubeFotogramaClima(s_textura, m_libreria, m_fotograma);
    CDispositivoD3D* dev = g_pDispositivoD3D;
    CGestorTexturas* pool = dev->GetGestorTexturas();
    dev->ApplyEstado(39);
    dev->SetTextureFactor(factor);
    dev->SetFiltroTexturas(true, true);
    const int32_t fondo = m_render ? m_render->GetTexturaFondo() : -1;
    if (fondo >= 0)
        pool->SetTextura(fondo, 0);
    else
        dev->ClearTextura(0);
    pool->SetTextura(textura, 1);
    const CRectangulo& r = superficie->GetClip();
    if (r.ancho <= 0 || r.alto <= 0) return;
    const float x = float(r.x), y = float(r.y), w = float(r.ancho), h = float(r.alto);
    // The span keeps the rain pictures in 4:3 proportion: an 800 by 600 clip covers 1.0 in u, a
    // 1600 by 600 clip 2.0. The empty-clip test above also keeps h from being zero here.
    const float u0 = GetU0Clima(m_ticks, m_camaraX, 1.0f), u1 = u0 + 0.75f * w / h;
    auto* v = static_cast<CVerticeTextura2*>(dev->LockVertices(VERT_RHW_COLOR_TEX2, 4));
    if (!v) return;
    const float xs[4] = {x, x + w, x, x + w}, ys[4] = {y, y, y + h, y + h};
    const float us[4] = {u0, u1, u0, u1}, vs[4] = {0, 0, 1, 1};
    // Strip order is top left, top right, bottom left, bottom right. The first coordinate pair
    // reads the background at 1/1024 per pixel (pixel 512 gives 0.5), the second the rain picture.
    for (int i = 0; i < 4; ++i)
        v[i] = {xs[i], ys[i], 1.0f, 1.0f, 0xFFFFFFFFu, xs[i] / 1024.0f, ys[i] / 1024.0f, us[i], vs[i]};
    dev->UnlockVertices(VERT_RHW_COLOR_TEX2);
    dev->DrawPrimitiva(VERT_RHW_COLOR_TEX2, d3d::D3DPT_TRIANGLESTRIP, 2);
}

const CSectorSuelo* CEfectoLluvia::BuscaSitioChapoteo(bool borde, float* p) {
    const ISueloClima* suelo = m_mundo ? m_mundo->GetSuelo(m_escenario) : nullptr;
    if (!suelo || !m_render) return nullptr;
    int32_t ancho = 0, alto = 0;
    m_render->GetTamanoVista(&ancho, &alto);
    const float escala = m_render->GetEscala();
    // Room for a height too: a view may give one with the ground point.
    float a[3], b[3];
    m_render->PantallaAMundo(0.0f, 0.0f, a);
    m_render->PantallaAMundo(float(ancho) * escala, float(alto) * escala, b);
    p[0] = a[0] + Fraccion(m_aleatorio) * (b[0] - a[0]);
    p[1] = a[1] + Fraccion(m_aleatorio) * (b[1] - a[1]);
    p[2] = ALTURA_SONDA;
    const CSectorSuelo* s = suelo->GetSectorBajo(p[0], p[1], ALTURA_SONDA);
    if (!s) return nullptr;
    if (!borde) {
        p[2] = suelo->GetAltura(s, p[0], p[1]) + 3.0f;
        return s;
    }
    struct Candidato {
        ISueloClima::CBorde borde;
        const CSectorSuelo* sector;
        float x, y, z;
    };
    Candidato paredes[MAX_PAREDES], caidas[MAX_CAIDAS], exteriores[MAX_EXTERIORES];
    uint32_t d = 0, e = 0, k = 0;
    // f outlives the loop: outer edges store their point with their own draw, while a chosen wall
    // or drop is placed further down with the last edge's draw.
    float f = 0.0f;
    const int32_t numBordes = suelo->GetNumBordes(s);
    for (int32_t i = 0; i < numBordes; ++i) {
        ISueloClima::CBorde bs;
        f = Fraccion(m_aleatorio);
        if (!suelo->GetBorde(s, i, &bs)) continue;
        const float x0 = bs.x0, y0 = bs.y0, x1 = bs.x1, y1 = bs.y1;
        const float h0 = suelo->GetAltura(s, x0, y0), h1 = suelo->GetAltura(s, x1, y1);
        if (const CSectorSuelo* vecino = bs.vecino) {
            const float v0 = suelo->GetAltura(vecino, x0, y0), v1 = suelo->GetAltura(vecino, x1, y1);
            // Both ends must differ by more than 80. With this floor at 200, a neighbour at 100 is
            // a drop and the splash goes to the neighbour's floor; one at 300 is a wall and the
            // splash stays on this floor; one at 150 is ignored.
            if (v0 < h0 - DESNIVEL && v1 < h1 - DESNIVEL) {
                if (e < MAX_CAIDAS) caidas[e++] = {bs, vecino, 0, 0, 0};
            } else if (v0 > h0 + DESNIVEL && v1 > h1 + DESNIVEL) {
                if (d < MAX_PAREDES) paredes[d++] = {bs, s, 0, 0, 0};
            }
        } else if (h0 > ALTURA_MINIMA_EXTERIOR) {
            const float dx = x1 - x0, dy = y1 - y0, largo = std::sqrt(dx * dx + dy * dy);
            if (largo <= 0.0f) continue;
            // The point lies 2 units off the edge: from (0,0) to (10,0) with f at 0.5 it is
            // (5,-2). The search then starts 20 under this sector's floor, to find lower ground.
            const float x = x0 + f * dx + 2.0f * dy / largo, y = y0 + f * dy - 2.0f * dx / largo;
            const CSectorSuelo* fuera = suelo->GetSectorBajo(x, y, suelo->GetAltura(s, x, y) - 20.0f);
            if (fuera && k < MAX_EXTERIORES)
                exteriores[k++] = {bs, fuera, x, y, suelo->GetAltura(fuera, x, y) + 3.0f};
        }
    }
    const uint32_t total = d + e + k;
    if (total == 0) return s;
    auto elige = [this](const Candidato* lista, uint32_t n) -> const Candidato& {
        return lista[n == 1 ? 0 : m_aleatorio.Next() % n];
    };
    // With 2 walls, 1 drop and 3 outer edges, r of 0-1 picks the walls, 2 the drop and 3-5 the
    // outer edges; a second draw picks inside a list of several, so candidates have about equal
    // chances. The picked list is never empty.
    const uint32_t r = m_aleatorio.Next() % total;
    if (r >= d + e) {
        const Candidato& c = elige(exteriores, k);
        p[0] = c.x;
        p[1] = c.y;
        p[2] = c.z;
        return c.sector;
    }
    const Candidato& c = r < d ? elige(paredes, d) : elige(caidas, e);
    const float x0 = c.borde.x0, y0 = c.borde.y0;
    p[0] = x0 + f * (c.borde.x1 - x0);
    p[1] = y0 + f * (c.borde.y1 - y0);
    p[2] = suelo->GetAltura(c.sector, x0, y0);
    return c.sector;
}

void CEfectoLluvia::CreateChapoteo(const float* posicion, const CSectorSuelo* sector, bool borde) {
    const ISueloClima* suelo = m_mundo && sector ? m_mundo->GetSuelo(m_escenario) : nullptr;
    if (!suelo) return;
    float p[3] = {posicion[0], posicion[1], posicion[2]};
    const bool inclinado = suelo->GetPendiente(sector) > 0.25f;
    // On a slope a floor splash from the search ends 13 above the ground: 3 added there and 10
    // here. p is a copy, so the caller's point stays.
    if (!borde && inclinado) p[2] += 10.0f;
    const uint8_t k = suelo->GetTerreno(sector);
    const char* libreria = "chapoteosC.AN2";
    // Kinds 0 to 10 and 15 take A, B and C on three values of ten each; the tenth gives GOTA.AN2
    // for a floor splash on level ground and A otherwise. Kind 11 and those above 15 keep C.
    if (k <= 10 || k == TERRENO_GRAVILLA) {
        const uint32_t r = m_aleatorio.Next() % 10;
        if (r <= 2)
            libreria = "chapoteosA.AN2";
        else if (r <= 5)
            libreria = "chapoteosB.AN2";
        else if (r <= 8)
            libreria = "chapoteosC.AN2";
        else
            libreria = !borde && !inclinado ? "GOTA.AN2" : "chapoteosA.AN2";
    } else if (k == TERRENO_METAL_ENCHARCADO || k == TERRENO_ORILLA || k == TERRENO_AGUA_PROFUNDA) {
        libreria = "GOTA.AN2";
    }
    m_mundo->AddAnim2D(m_escenario, p, libreria);
}

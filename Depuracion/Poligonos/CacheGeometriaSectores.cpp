// The sector geometry cache and the sector polygons the 3D debug pages paint.
#include "Depuracion/Poligonos/CacheGeometriaSectores.h"

#include "Depuracion/Paginas/PaginasDebug.h"
#include "Depuracion/Poligonos/CListaPoligonos3D.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Mundo/CMundo.h"
#include "Sonido/CLienzoDebug.h"

#include <cmath>

namespace {

// Keeps, for each scenario of the current world, one geometry record per sector, and turns those
// records into floor and wall polygons for the painter. EnsureGeometriaSectores builds the whole
// cache on first use and later recomputes only what MarcaSectorCambiado has marked. The drawing
// functions take a sector with its record and drop it early through EnPantalla. The file-level
// cache and the world pointer beside it change together, and freeing the cache ends the life of
// every record handed out.
struct CEntradaEscenario {
    const CEscenario* escenario = nullptr;
    bool cambiado = false;
    // Record i describes sector i of the matching list in the scenario; MarcaSectorCambiado finds
    // records by that index.
    std::vector<CGeometriaSector> principal, dobles;
};

const CMundo* g_pMundoCache = nullptr;
std::vector<CEntradaEscenario> g_cache;

void LlenaRegistros(std::vector<CGeometriaSector>& registros, CSector* sectores, uint32_t n) {
    registros.assign(n, CGeometriaSector{});
    for (uint32_t i = 0; i < n; ++i)
        registros[i].Init(&sectores[i]);
}

// Averages each of the three low bytes, rounding down, and sets the top byte to FF: 255 and 0 give
// 127. Repeated use weights the last colour most, so the order of zones matters.
uint32_t Media(uint32_t a, uint32_t b) {
    uint32_t r = 0xFF000000u;
    for (int desp = 0; desp < 24; desp += 8)
        r |= ((((a >> desp) & 0xFF) + ((b >> desp) & 0xFF)) / 2) << desp;
    return r;
}

} // namespace

// The point in s is only for use when this returns true, since a failed projection ends the test
// at once.
bool EnPantalla(const CContextoPagina& c, const CGeometriaSector& g, int32_t s[2]) {
    if (!c.ProyectaEntero(g.centro, s)) return false;
    const float radio = g.radio * c.GetZoom();
    // The test is against a square around the centre. A scaled radius of 10.6 gives r = 10 and r2
    // = 21, so the centre may lie 10 before the left or top edge and less than 11 past the other.
    const int32_t r = int32_t(radio), r2 = int32_t(2.0f * radio);
    return s[0] >= -r && s[0] < c.ancho + r2 - r && s[1] >= -r && s[1] < c.alto + r2 - r;
}

void CGeometriaSector::Init(const CSector* s) {
    sector = s;
    bordes.assign(s ? s->numBordes : 0, CBorde{});
    Compute();
}

void CGeometriaSector::Compute() {
    cambiado = false;
    const int32_t n = int32_t(bordes.size());
    // A null sector has no borders either; leaving here also avoids dividing by a border count of
    // zero below.
    if (!sector || n == 0) return;
    for (int32_t k = 0; k < n; ++k) {
        const CBordeSector* b = sector->GetBorde(k);
        float(&p)[4][3] = bordes[size_t(k)].p;
        const float x0 = b->v0 ? b->v0->x : 0.0f, y0 = b->v0 ? b->v0->y : 0.0f;
        const float x1 = b->v1 ? b->v1->x : 0.0f, y1 = b->v1 ? b->v1->y : 0.0f;
        const float h0 = sector->GetAltura(x0, y0), h1 = sector->GetAltura(x1, y1);
        const CSector* vecino = b->GetVecino();
        // Without a neighbour the own heights stand in, so such a border has no step.
        const float g0 = vecino ? vecino->GetAltura(x0, y0) : h0,
                    g1 = vecino ? vecino->GetAltura(x1, y1) : h1;
        // AddPoligonosSector picks wall corners by these positions: 0 and 1 are start and end on
        // the own floor, 2 and 3 the same on the neighbour's.
        const float puntos[4][3] = {{x0, y0, h0}, {x1, y1, h1}, {x0, y0, g0}, {x1, y1, g1}};
        for (int i = 0; i < 4; ++i)
            for (int e = 0; e < 3; ++e)
                p[i][e] = puntos[i][e];
    }
    centro[0] = centro[1] = centro[2] = 0;
    // Only border starts are counted, at both floors, hence 2 * n points. A square at height 0
    // whose neighbours all stand at 100 gets its centre at 50.
    for (const CBorde& b : bordes)
        for (int e = 0; e < 3; ++e)
            centro[e] += (b.p[0][e] + b.p[2][e]) / float(2 * n);
    radio = 0;
    for (const CBorde& b : bordes)
        for (int i : {0, 2}) {
            const float dx = b.p[i][0] - centro[0], dy = b.p[i][1] - centro[1], dz = b.p[i][2] - centro[2];
            // The largest distance to those same points, so the radius covers both floor levels.
            radio = std::fmax(radio, std::sqrt(dx * dx + dy * dy + dz * dz));
        }
}

// The returned pointer looks into the cache: it ends with FreeGeometriaSectores, which this
// function calls itself when the world has changed.
std::vector<CGeometriaSector>* EnsureGeometriaSectores(int32_t escenario, bool dobles) {
    const CMundo* mundo = GetMundo();
    if (!mundo) return nullptr;
    // Another world's scenarios are another cache.
    if (mundo != g_pMundoCache) FreeGeometriaSectores();
    if (g_cache.empty()) {
        g_pMundoCache = mundo;
        g_cache.resize(size_t(std::max(0, mundo->GetNumEscenarios())));
        for (int32_t i = 0; i < int32_t(g_cache.size()); ++i) {
            CEscenario* e = mundo->GetEscenario(i);
            CEntradaEscenario& entrada = g_cache[size_t(i)];
            entrada.escenario = e;
            // A missing scenario still takes an entry, so that cache indexes match the world's.
            if (!e) continue;
            LlenaRegistros(entrada.principal, e->principal, e->numPrincipal);
            LlenaRegistros(entrada.dobles, e->dobles, e->numDobles);
        }
    }
    if (escenario < 0 || escenario >= int32_t(g_cache.size())) return nullptr;
    CEntradaEscenario& entrada = g_cache[size_t(escenario)];
    // Records belong to one scenario object; if another now stands at this index, the answer is
    // null.
    if (!entrada.escenario || entrada.escenario != mundo->GetEscenario(escenario)) return nullptr;
    if (entrada.cambiado) {
        entrada.cambiado = false;
        // One flag covers both lists, so both are gone through whichever was asked for; otherwise
        // marks in the other list would be lost when the flag is cleared.
        for (std::vector<CGeometriaSector>* registros : {&entrada.principal, &entrada.dobles})
            for (CGeometriaSector& g : *registros)
                if (g.cambiado) g.Compute();
    }
    return dobles ? &entrada.dobles : &entrada.principal;
}

// Only sets flags; the work waits for the next EnsureGeometriaSectores. With no cache built there
// is nothing to mark, as building computes every record.
void MarcaSectorCambiado(const CEscenario* escenario, const CSector* sector) {
    if (!escenario || !sector) return;
    for (CEntradaEscenario& entrada : g_cache) {
        if (entrada.escenario != escenario) continue;
        const bool doble = sector->HasFlags(FlagSector::DOBLE);
        std::vector<CGeometriaSector>& registros = doble ? entrada.dobles : entrada.principal;
        const int32_t i = escenario->GetIndiceSector(sector);
        if (i < 0 || i >= int32_t(registros.size())) return;
        registros[size_t(i)].cambiado = true;
        entrada.cambiado = true;
        return;
    }
}

void FreeGeometriaSectores() {
    g_cache.clear();
    g_cache.shrink_to_fit();
    g_pMundoCache = nullptr;
}

// Colours 0 to 8 cycle through the three channels at levels 255, 191 and 127; 9 to 11 use 64. For
// i = 4 the level is 255 - 64 = 191 in the second channel. Anything outside 0 to 11 gives 0.
uint32_t GetColorSectorDebug(int32_t i) {
    if (i < 0 || i >= 12) return 0;
    if (i >= 9) return ColorDebug(i == 9 ? 64 : 0, i == 10 ? 64 : 0, i == 11 ? 64 : 0);
    const uint32_t nivel = 255 - 64 * uint32_t(i / 3);
    return ColorDebug(i % 3 == 0 ? nivel : 0, i % 3 == 1 ? nivel : 0, i % 3 == 2 ? nivel : 0);
}

void AddPoligonosSector(CListaPoligonos3D& lista, const CContextoPagina& c, const CSector& sector,
                        const CGeometriaSector& g, const COpcionesSector3D& o) {
    int32_t s[2];
    if (!EnPantalla(c, g, s)) return;
    bool sombrear = true;
    uint32_t color = o.color;
    if (o.modoColor == 1) {
        static constexpr int32_t kPorClase[5] = {17, 16, 15, 14, 13};
        if (sector.HasFlags(FlagSector::FUERA_MAPA))
            color = ColorDebug(0, 0, 50);
        else if (sector.HasFlags(FlagSector::TRANSITABLE))
            color = GetColorSectorDebug(sector.terreno < 5 ? kPorClase[sector.terreno] : 12);
        else
            color = ColorDebug(16, 16, 16);
    } else if (o.modoColor == 2) {
        CMundo* mundo = GetMundo();
        const CEscenario* e = mundo ? mundo->GetEscenario(c.GetEscenario()) : nullptr;
        color = 0;
        if (e) {
            bool alguna = false;
            // Zones are bits of a mask, hence the limit of 64. A sector in several zones gets
            // their running average, and one in any zone is painted unshaded so that its colour
            // can be recognised.
            for (uint32_t i = 0; i < e->numZonas && i < 64; ++i) {
                if (!((sector.zonas >> i) & 1u)) continue;
                const uint32_t zona = GetColorSectorDebug(int32_t(i % 12));
                color = alguna ? Media(color, zona) : zona;
                alguna = true;
                sombrear = false;
            }
            if (!alguna) color = ColorDebug(64, 64, 64);
        }
    }
    // The highlight wins over every colour mode. A mask of 0 matches no sector, so together with
    // soloResaltados nothing is added.
    if (uint32_t(sector.GetFlags()) & o.mascaraResaltado)
        color = ColorDebug(0, 255, 0);
    else if (o.soloResaltados)
        return;
    const int32_t n = int32_t(g.bordes.size());
    if (n < 3) return;
    if (CPoligono3D* suelo =
            lista.AddPoligono(o.modo, o.ocultarTrasera, n, color, ColorDebug(128, 0, 0), sombrear))
        for (int32_t k = 0; k < n; ++k)
            for (int e = 0; e < 3; ++e)
                suelo->GetPunto(k)[e] = g.bordes[size_t(k)].p[0][e];
    if (!o.paredes) return;
    for (int32_t k = 0; k < n; ++k) {
        const CBordeSector* b = sector.GetBorde(k);
        if (!b->gemelo) continue;
        // A pair of twin borders gets its step once, from the lower-numbered sector.
        if (b->gemelo->gemelo == b && (!b->gemelo->sector || sector.numero >= b->gemelo->sector->numero))
            continue;
        const float(&p)[4][3] = g.bordes[size_t(k)].p;
        // Heights less than 0.99 apart count as equal; a border equal at both ends gets no wall,
        // and one equal at one end gets a triangle.
        const bool igual0 = std::fabs(p[2][2] - p[0][2]) < 0.99f,
                   igual1 = std::fabs(p[3][2] - p[1][2]) < 0.99f;
        if (igual0 && igual1) continue;
        const float z0 = p[0][2], z1 = p[1][2];
        const float zA = igual0 ? z0 : p[2][2], zB = igual1 ? z1 : p[3][2];
        int32_t orden[4], cuenta = 4;
        const auto Pon = [&](std::initializer_list<int32_t> l) {
            cuenta = 0;
            for (int32_t i : l)
                orden[cuenta++] = i;
        };
        // Own floor lower: with own heights 0 and neighbour's 100 the order 1, 0, 2, 3 runs back
        // along the bottom, then along the top. The opposite case starts from the neighbour's edge
        // and winds the other way. For a border along +x the normals point to +y and -y, which
        // back-face hiding and shading depend on.
        if (z0 <= zA && z1 <= zB) {
            if (igual0)
                Pon({1, 0, 3});
            else if (igual1)
                Pon({1, 0, 2});
            else
                Pon({1, 0, 2, 3});
        } else if (igual0) {
            Pon({2, 3, 1});
        } else if (igual1) {
            Pon({2, 3, 0});
        } else {
            Pon({2, 3, 1, 0});
        }
        CPoligono3D* pared = lista.AddPoligono(o.modo, o.ocultarTrasera, cuenta, ColorDebug(160, 160, 160),
                                               ColorDebug(64, 0, 0), true);
        for (int32_t i = 0; pared && i < cuenta; ++i)
            for (int e = 0; e < 3; ++e)
                pared->GetPunto(i)[e] = p[orden[i]][e];
    }
}

void DrawNumeroSector(const CContextoPagina& c, const CSector& sector, const CGeometriaSector& g) {
    int32_t s[2];
    if (c.lienzo && EnPantalla(c, g, s))
        c.lienzo->Printf(s[0], s[1], ColorDebug(255, 0, 0), "%d", int(sector.numero));
}

// Routes through a corridor that bends: the crossings hug the inner corner, and a scenario loaded again
// in the same place is searched over its new outlines, not the ones the search saw before.
#include "EntornoCaminos.h"

#include "Juego/Caminos/CRuta.h"
#include "Juego/Caminos/ConstructorRutas.h"
#include "Juego/Geometria/AccesoMovimiento.h"
#include "Juego/Geometria/CEscenario.h"

#include <cmath>

namespace {

constexpr float kLado = 100.0f;

// An n x n grid whose only floor is an L: row 0 and column `columna` up to row `alto`.
CDescripcionSectores Ele(int n, int columna, int alto) {
    return mapas::Cuadricula("ele", n, n, kLado, [=](int c, int r) {
        mapas::CCelda k;
        k.flags =
            (r == 0 && c <= columna) || (c == columna && r <= alto) ? uint32_t(FlagSector::TRANSITABLE) : 0u;
        return k;
    });
}

class EmbudoRutaTest : public EntornoCaminos {
protected:
    CSector* Celda(int n, int c, int r) { return escenario.GetSectorPorIndice(uint32_t(r * n + c)); }
    // A search from cell (0, 0) to cell (c, r) of an n x n grid: 0 when found.
    int32_t Busca(int n, int c, int r) {
        CSector* a = Celda(n, 0, 0);
        CSector* b = Celda(n, c, r);
        float pa[3], pb[3];
        mapas::CParMapas::Centro(a, pa);
        mapas::CParMapas::Centro(b, pb);
        bicho.SetPosicion(pa, a, 0);
        return CBuscadorCaminos::FindCamino(&bicho, a, pa, b, pb, &camino, TMOV_MANEJABLE, 0, nullptr, 0, 1,
                                            -1.0f);
    }
    CEscenario escenario;
    CCamino camino;
};

TEST_F(EmbudoRutaTest, LaRutaDobladaPasaPegadaALaEsquinaInterior) {
    ASSERT_TRUE(mapas::CargaEn(Ele(6, 4, 4), escenario));
    ASSERT_EQ(0, Busca(6, 4, 4));
    ASSERT_EQ(9, camino.num);
    CRuta ruta;
    ASSERT_EQ(0, ruta.Init());
    const float holgura = 10.0f;
    ASSERT_EQ(0, ConstruyeRuta(&bicho, &ruta, &camino, holgura, TMOV_MANEJABLE, 0, 0));
    ASSERT_EQ(8u, ruta.num);
    // East along row 0 the string runs straight at the inner corner (400, 100), then round it kept
    // the clearance from it.
    for (int i = 0; i < 3; ++i) {
        const float* p = ruta.segmentos[i].posicion;
        EXPECT_NEAR(kLado * float(i + 1), p[0], 1e-3f) << i;
        EXPECT_NEAR(50.0f + 50.0f * (p[0] - 50.0f) / 350.0f, p[1], 0.05f) << i;
    }
    EXPECT_NEAR(400.0f, ruta.segmentos[3].posicion[0], 1e-3f);
    EXPECT_NEAR(100.0f - holgura, ruta.segmentos[3].posicion[1], 0.05f);
    EXPECT_NEAR(400.0f + holgura, ruta.segmentos[4].posicion[0], 0.05f);
    EXPECT_NEAR(100.0f, ruta.segmentos[4].posicion[1], 1e-3f);
    // No leg of the route cuts through a wall: every point along it lies on the L's floor.
    for (uint32_t i = 0; i <= ruta.num; ++i) {
        const float* a = ruta.GetPosicion(i);
        const float* b = i < ruta.num ? ruta.GetPosicion(i + 1) : ruta.fin;
        for (float t = 0.0f; t <= 1.0f; t += 0.125f) {
            const CSector* s = escenario.GetSector(a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]));
            ASSERT_TRUE(s && s->HasFlags(FlagSector::TRANSITABLE)) << "leg " << i << " at " << t;
        }
    }
}

// The L again with its inner corner bounded by a wall, by a raised floor the walker cannot step up
// onto, or by a drop he cannot step down: the crossings round the corner keep their clearance from it
// either way. Over open ground a crossing may come to an opening's very end.
TEST_F(EmbudoRutaTest, LaEsquinaDeUnEscalonInsalvableGuardaLaHolguraComoLaDeUnMuro) {
    struct Caso {
        const char* que;
        uint32_t flags;
        float altura;
    } const casos[] = {{"wall", 0u, 0.0f},
                       {"raised floor", uint32_t(FlagSector::TRANSITABLE), 30.0f},
                       {"drop", uint32_t(FlagSector::TRANSITABLE), -30.0f}};
    const float holgura = 10.0f;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        CEscenario e;
        ASSERT_TRUE(mapas::CargaEn(mapas::Cuadricula("ele", 6, 6, kLado,
                                                     [&](int c, int r) {
                                                         mapas::CCelda x;
                                                         const bool suelo = (r == 0 && c <= 4) || (c == 4 && r <= 4);
                                                         x.flags = suelo ? uint32_t(FlagSector::TRANSITABLE) : k.flags;
                                                         x.altura = suelo ? 0.0f : k.altura;
                                                         return x;
                                                     }),
                                   e));
        CSector* a = e.GetSectorPorIndice(0);
        CSector* b = e.GetSectorPorIndice(4 * 6 + 4);
        float pa[3], pb[3];
        mapas::CParMapas::Centro(a, pa);
        mapas::CParMapas::Centro(b, pb);
        bicho.SetPosicion(pa, a, 0);
        ASSERT_EQ(0, CBuscadorCaminos::FindCamino(&bicho, a, pa, b, pb, &camino, TMOV_MANEJABLE, 0, nullptr, 0, 1,
                                                  -1.0f));
        ASSERT_EQ(9, camino.num) << "the search keeps to the L's floor";
        CRuta ruta;
        ASSERT_EQ(0, ruta.Init());
        ASSERT_EQ(0, ConstruyeRuta(&bicho, &ruta, &camino, holgura, TMOV_MANEJABLE, 0, 0));
        ASSERT_EQ(8u, ruta.num);
        EXPECT_NEAR(100.0f - holgura, ruta.segmentos[3].posicion[1], 0.05f);
        EXPECT_NEAR(400.0f + holgura, ruta.segmentos[4].posicion[0], 0.05f);
    }
}

TEST_F(EmbudoRutaTest, UnEscenarioCargadoDeNuevoSeBuscaSobreSusNuevosBordes) {
    ASSERT_TRUE(mapas::CargaEn(Ele(6, 4, 4), escenario));
    ASSERT_EQ(0, Busca(6, 4, 4));
    // The same scenario object, a different grid: a search over the old crossings would step into
    // walls or out of the array.
    escenario.Free();
    ASSERT_TRUE(mapas::CargaEn(Ele(7, 6, 6), escenario));
    ASSERT_EQ(0, Busca(7, 6, 6));
    ASSERT_EQ(13, camino.num);
    for (int32_t i = 0; i < camino.num; ++i) {
        const int32_t n = escenario.GetIndiceSector(camino.elementos[i].sector);
        EXPECT_EQ(i < 7 ? n : (i - 6) * 7 + 6, i < 7 ? i : n) << i;
    }
    EXPECT_EQ(1, Busca(7, 3, 3)); // a wall
}

} // namespace

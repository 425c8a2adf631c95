// The path search on the fixture pair: one table of cases over every passage the search knows, the
// costs of crouch-only sectors, the closed bit, pool exhaustion and the failure cache; and the fast
// open list against the literal one on random requests.
#include "EntornoCaminos.h"

#include "Juego/Caminos/CPasosCamino.h"
#include "Juego/Caminos/CRequisitosSector.h"
#include "Juego/Geometria/AccesoMovimiento.h"

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using mapas::ESTE;
using mapas::NORTE;
using mapas::SUR;

struct CPaso {
    int32_t tipo;
    char esc; // 'A' or 'B'
    int c, r;
    int32_t indice = -1;
};

struct CCaso {
    const char* nombre;
    int c0, r0;
    char escFin;
    int c1, r1;
    int32_t tipoMov;
    uint32_t flags;
    bool encontrado;
    std::vector<CPaso> pasos; // empty: only found/not found (and a direct path when `directo`)
    bool directo = false;
};

class BuscadorCaminosTest : public EntornoCaminos {
protected:
    CSector* S(char esc, int c, int r) { return esc == 'A' ? mapa.A(c, r) : mapa.B(c, r); }
    int32_t Busca(char escFin, int c1, int r1, int32_t tipo, uint32_t flags, CCamino* camino,
                  const CRequisitosSector* req = nullptr, uint8_t jugador = 0, float limite = -1.0f) {
        CSector* fin = S(escFin, c1, r1);
        float p[3];
        mapas::CParMapas::Centro(fin, p);
        return CBuscadorCaminos::FindCamino(&bicho, bicho.GetSector(), bicho.GetPosicion(), fin, p, camino,
                                            tipo, flags, req, jugador, 1, limite);
    }
    std::string Describe(const CCamino& c) {
        std::string t;
        for (int32_t i = 0; i < c.num; ++i) {
            const CElementoCamino& e = c.elementos[i];
            const int32_t n = e.sector->escenario->GetIndiceSector(e.sector);
            const int w = e.sector->escenario == mapa.a ? mapas::kAnchoA : mapas::kAnchoB;
            t += std::to_string(e.tipo) + (e.sector->escenario == mapa.a ? "A(" : "B(") +
                 std::to_string(n % w) + "," + std::to_string(n / w) + ")/" + std::to_string(e.indice) + " ";
        }
        return t;
    }
};

TEST_F(BuscadorCaminosTest, TablaDeCasosSobreElParDeEscenarios) {
    const uint32_t kAgua = FL_USA_SALTO_DE_ACANTILADOS_A_AGUA;
    const std::vector<CCaso> casos = {
        {"recto en la sala", 3, 4, 'A', 5, 4, TMOV_MANEJABLE, 0, true, {}, true},
        {"pasillo agachado",
         1,
         6,
         'A',
         1,
         8,
         TMOV_MANEJABLE,
         0,
         true,
         {{0, 'A', 1, 6}, {0, 'A', 1, 7}, {0, 'A', 1, 8}}},
        {"agachado prohibido", 1, 6, 'A', 1, 8, TMOV_MANEJABLE, FL_NO_USAR_SECTORES_AGACHADO, false, {}},
        {"alambrada sin permiso", 3, 6, 'A', 3, 8, TMOV_MANEJABLE, 0, false, {}},
        {"cerrado a busquedas", 5, 6, 'A', 5, 8, TMOV_MANEJABLE, 0, false, {}},
        {"agua a pie", 7, 6, 'A', 10, 8, TMOV_MANEJABLE, 0, false, {}},
        {"agua anfibio",
         7,
         6,
         'A',
         10,
         8,
         TMOV_MANEJABLE_ANFIBIO,
         0,
         true,
         {{0, 'A', 7, 6}, {0, 'A', 7, 7}, {0, 'A', 7, 8}, {0, 'A', 8, 8}, {0, 'A', 9, 8}, {0, 'A', 10, 8}}},
        {"cornisa sin trepar", 12, 5, 'A', 12, 7, TMOV_MANEJABLE, 0, false, {}},
        {"cornisa trepando",
         12,
         5,
         'A',
         12,
         7,
         TMOV_MANEJABLE,
         FL_USA_ENCARAMARSE,
         true,
         {{0, 'A', 12, 5}, {0, 'A', 12, 6}, {8, 'A', 12, 6, NORTE}, {0, 'A', 12, 7}}},
        {"acantilado a tierra",
         12,
         7,
         'A',
         12,
         5,
         TMOV_MANEJABLE,
         FL_USA_SALTO_DE_ACANTILADOS,
         true,
         {{0, 'A', 12, 7}, {9, 'A', 12, 7, SUR}, {0, 'A', 12, 6}, {0, 'A', 12, 5}}},
        {"acantilado sin salto", 12, 7, 'A', 12, 5, TMOV_MANEJABLE, 0, false, {}},
        {"escala",
         2,
         4,
         'A',
         2,
         2,
         TMOV_MANEJABLE,
         FL_USA_ESCALAS,
         true,
         {{0, 'A', 2, 4}, {0, 'A', 2, 3}, {2, 'A', 2, 3, SUR}, {0, 'A', 2, 2}}},
        {"meseta sin escala", 2, 4, 'A', 2, 2, TMOV_MANEJABLE, 0, false, {}},
        {"acantilado al agua",
         2,
         2,
         'A',
         4,
         1,
         TMOV_MANEJABLE_ANFIBIO,
         kAgua,
         true,
         {{0, 'A', 2, 2}, {0, 'A', 2, 1}, {0, 'A', 3, 1}, {9, 'A', 3, 1, ESTE}, {0, 'A', 4, 1}}},
        {"agua sin salto", 2, 2, 'A', 4, 1, TMOV_MANEJABLE_ANFIBIO, 0, false, {}},
        {"sector de salto",
         6,
         3,
         'A',
         6,
         1,
         TMOV_MANEJABLE,
         FL_USA_SECTORES_DE_SALTO,
         true,
         {{0, 'A', 6, 3}, {10, 'A', 6, 3, SUR}, {0, 'A', 6, 2}, {0, 'A', 6, 1}}},
        {"foso sin salto", 6, 3, 'A', 6, 1, TMOV_MANEJABLE, 0, false, {}},
        {"valla",
         1,
         4,
         'A',
         1,
         1,
         TMOV_MANEJABLE,
         FL_USA_VALLAS,
         true,
         {{0, 'A', 1, 4}, {0, 'A', 1, 3}, {7, 'A', 1, 3, 0}, {0, 'A', 1, 1}}},
        {"valla sin permiso", 1, 4, 'A', 1, 1, TMOV_MANEJABLE, 0, false, {}},
        {"puerta a B",
         8,
         3,
         'B',
         1,
         1,
         TMOV_MANEJABLE,
         FL_USA_TRANSFERS | FL_NO_USA_AUTOTRANSFERS,
         true,
         {{0, 'A', 8, 3}, {0, 'A', 8, 2}, {4, 'A', 8, 2}, {0, 'B', 1, 1}}},
        {"autotransfer a B",
         10,
         3,
         'B',
         4,
         3,
         TMOV_MANEJABLE,
         0,
         true,
         {{0, 'A', 10, 3}, {0, 'A', 10, 2}, {1, 'B', 4, 3}}},
        {"B sin transfers", 8, 3, 'B', 1, 1, TMOV_MANEJABLE, FL_NO_USA_AUTOTRANSFERS, false, {}},
        {"meta de autotransfer", 9, 3, 'A', 11, 2, TMOV_MANEJABLE, 0, true, {}, true},
        {"puerta interior cerrada",
         15,
         6,
         'A',
         17,
         6,
         TMOV_MANEJABLE,
         FL_USA_PUERTAS_INTERIORES,
         true,
         {{0, 'A', 15, 6}, {0, 'A', 15, 7}, {5, 'A', 16, 7}, {0, 'A', 17, 7}, {0, 'A', 17, 6}}},
        {"puerta interior sin permiso", 15, 6, 'A', 17, 6, TMOV_MANEJABLE, 0, false, {}},
        {"acceso a escala",
         17,
         4,
         'A',
         18,
         6,
         TMOV_MANEJABLE,
         FL_USA_ESCALAS,
         true,
         {{0, 'A', 17, 4}, {0, 'A', 17, 5}, {0, 'A', 17, 6}, {3, 'A', 17, 6, 0}, {0, 'A', 18, 6}}},
        {"acceso sin escalas", 17, 4, 'A', 18, 6, TMOV_MANEJABLE, 0, false, {}},
        {"salto abajo",
         17,
         4,
         'A',
         18,
         5,
         TMOV_MANEJABLE,
         FL_USA_SECTORES_DE_SALTO | FL_USA_SALTO_DE_ACANTILADOS,
         true,
         {{0, 'A', 17, 4}, {0, 'A', 18, 4}, {11, 'A', 18, 4, NORTE}, {0, 'A', 18, 5}}},
        {"foso de salto sin acantilados",
         17,
         4,
         'A',
         18,
         5,
         TMOV_MANEJABLE,
         FL_USA_SECTORES_DE_SALTO,
         true,
         {{0, 'A', 17, 4}, {0, 'A', 18, 4}, {10, 'A', 18, 4, NORTE}, {0, 'A', 18, 5}}},
    };
    for (const CCaso& k : casos) {
        SCOPED_TRACE(k.nombre);
        Coloca(k.c0, k.r0);
        CCamino camino;
        const int32_t r = Busca(k.escFin, k.c1, k.r1, k.tipoMov, k.flags, &camino);
        ASSERT_EQ(k.encontrado ? 0 : 1, r);
        if (!k.encontrado) {
            EXPECT_EQ(0, camino.num);
            EXPECT_EQ(-1.0f, camino.coste);
            continue;
        }
        EXPECT_EQ(k.directo ? 1 : 0, camino.directo);
        if (k.directo) {
            EXPECT_EQ(0, camino.num);
            EXPECT_EQ(-1.0f, camino.coste);
            continue;
        }
        ASSERT_EQ(int32_t(k.pasos.size()), camino.num) << Describe(camino);
        for (int32_t i = 0; i < camino.num; ++i) {
            const CElementoCamino& e = camino.elementos[i];
            const CPaso& p = k.pasos[size_t(i)];
            EXPECT_EQ(p.tipo, e.tipo) << i << ": " << Describe(camino);
            EXPECT_EQ(S(p.esc, p.c, p.r), e.sector) << i << ": " << Describe(camino);
            if (p.indice >= 0) {
                EXPECT_EQ(p.indice, e.indice) << i;
            }
            EXPECT_EQ(i, e.posicion);
            // A step between two sector elements leaves through the border shared with the next.
            if (i + 1 < camino.num && e.tipo == ELEM_SECTOR && camino.elementos[i + 1].tipo == ELEM_SECTOR) {
                ASSERT_GE(e.bordeSalida, 0);
                EXPECT_EQ(camino.elementos[i + 1].sector, e.sector->bordes[e.bordeSalida].GetVecino()) << i;
            }
        }
        EXPECT_EQ(-1, camino.elementos[camino.num - 1].bordeSalida);
        EXPECT_GT(camino.coste, 0.0f);
    }
}

TEST_F(BuscadorCaminosTest, UnSectorDivididoSeCierraYSeAlcanzaPorGrupos) {
    // The split sector (16,1): its west half opens onto column 15, its east half onto column 17; the
    // two columns meet only through the interior door up north.
    Coloca(15, 4);
    auto busca = [&](float x, uint32_t flags, CCamino* camino) {
        const float p[3] = {x, 150.0f, 0.0f};
        return CBuscadorCaminos::FindCamino(&bicho, bicho.GetSector(), bicho.GetPosicion(), mapa.A(16, 1), p,
                                            camino, TMOV_MANEJABLE, flags, nullptr, 0, 1, -1.0f);
    };
    CCamino oeste, este, sinPuerta;
    ASSERT_EQ(0, busca(1620.0f, 0, &oeste));
    EXPECT_EQ("0A(15,4)/-1 0A(15,3)/-1 0A(15,2)/-1 0A(15,1)/-1 0A(16,1)/-1 ", Describe(oeste));
    EXPECT_EQ(ESTE, oeste.elementos[3].bordeSalida);
    // The east half is not reached through the west one, though the whole sector is.
    ASSERT_EQ(0, busca(1680.0f, FL_USA_PUERTAS_INTERIORES, &este));
    ASSERT_GE(este.num, 2);
    EXPECT_EQ(mapa.A(17, 1), este.elementos[este.num - 2].sector) << Describe(este);
    EXPECT_EQ(ELEM_SECTOR_OBJETO, este.elementos[4].tipo) << Describe(este);
    EXPECT_EQ(1, busca(1680.0f, 0, &sinPuerta)) << Describe(sinPuerta);
    // The failure cache tells the two halves apart.
    ClearCacheBusquedas();
    EXPECT_EQ(1, CBuscadorCaminos::FindCamino(&bicho, bicho.GetSector(), bicho.GetPosicion(), mapa.A(16, 1),
                                              std::array<float, 3>{1680.0f, 150.0f, 0.0f}.data(), &sinPuerta,
                                              TMOV_MANEJABLE, 0, nullptr, 1, 1, -1.0f));
    ASSERT_EQ(1, CBuscadorCaminos::GetNumBusquedasFallidas());
    EXPECT_EQ(1, CBuscadorCaminos::GetBusquedaFallida(0)->grupoFinal);
    EXPECT_EQ(0, CBuscadorCaminos::FindCamino(&bicho, bicho.GetSector(), bicho.GetPosicion(), mapa.A(16, 1),
                                              std::array<float, 3>{1620.0f, 150.0f, 0.0f}.data(), &oeste,
                                              TMOV_MANEJABLE, 0, nullptr, 1, 1, -1.0f));
}

TEST_F(BuscadorCaminosTest, EnUnaEscalaSeEmpiezaEnLaEscalaQueDaElMotor) {
    Coloca(2, 2);
    bicho.SetPostura(2);
    CCamino camino;
    EXPECT_EQ(1, Busca('A', 2, 4, TMOV_MANEJABLE, FL_USA_ESCALAS, &camino)) << "no ladder held";
    motor->escalaActual = mapa.escala.escala;
    ASSERT_EQ(0, Busca('A', 2, 4, TMOV_MANEJABLE, FL_USA_ESCALAS, &camino));
    EXPECT_EQ("2A(2,2)/2 0A(2,3)/-1 0A(2,4)/-1 ", Describe(camino));
    EXPECT_EQ(0, camino.directo);
}

TEST_F(BuscadorCaminosTest, LaMetaDeAutotransferTerminaEnElSectorDelMismoDestino) {
    Coloca(9, 3);
    CCamino camino;
    ASSERT_EQ(0, Busca('A', 11, 2, TMOV_MANEJABLE, 0, &camino));
    EXPECT_EQ(mapa.A(10, 2), camino.sectorFinal);
    EXPECT_TRUE(mapa.A(10, 2)->ContainsPunto(camino.puntoFinal[0], camino.puntoFinal[1]));
}

TEST_F(BuscadorCaminosTest, LosSectoresAgachadosCuestanCienAlEntrarYCincoVecesDentro) {
    // Near request: from the centre of (1,6) to the middle of its north border is 50; the crouch-only
    // sector adds 100 on entry; inside, 100 units cost five times as much, plus 100 to leave it.
    Coloca(1, 6);
    CCamino camino;
    ASSERT_EQ(0, Busca('A', 1, 8, TMOV_MANEJABLE, 0, &camino));
    EXPECT_FLOAT_EQ(50.0f + 100.0f + 100.0f * 5.0f + 100.0f, camino.coste);
    // Lying down, the straight walk takes the crouch-only sector.
    bicho.SetPostura(11);
    ASSERT_EQ(0, Busca('A', 1, 8, TMOV_MANEJABLE, 0, &camino));
    EXPECT_EQ(1, camino.directo);
    // A soldier never crawls through unless it lies already.
    bicho.SetPostura(1);
    bicho.SetTipoObjeto(TPB_SOLDADO, nullptr);
    EXPECT_EQ(1, Busca('A', 1, 8, TMOV_MANEJABLE, 0, &camino));
}

TEST_F(BuscadorCaminosTest, LaAlambradaSePasaConElBit30YElMotorQueLoPermite) {
    Coloca(3, 6);
    CCamino camino;
    CRequisitosSector req;
    CRequisitosSector::SetDesdeBicho(&bicho, &req, 0);
    EXPECT_EQ(1, Busca('A', 3, 8, TMOV_MANEJABLE, 0, &camino, &req));
    bicho.Flags(1) |= 1u << 30;
    req = CRequisitosSector();
    CRequisitosSector::SetDesdeBicho(&bicho, &req, 0);
    EXPECT_EQ(1, Busca('A', 3, 8, TMOV_MANEJABLE, 0, &camino, &req)) << "the engine cannot pass wire";
    motor->m_flags |= FLAG_MOTOR_PASA_ALAMBRADA;
    req = CRequisitosSector();
    CRequisitosSector::SetDesdeBicho(&bicho, &req, 0);
    ASSERT_EQ(0, Busca('A', 3, 8, TMOV_MANEJABLE, 0, &camino, &req));
    EXPECT_EQ(1, camino.directo);
}

TEST_F(BuscadorCaminosTest, UnPoolAgotadoFallaConTrazaSinSobrescribir) {
    ASSERT_EQ(0, CBuscadorCaminos::Init(6));
    Coloca(1, 3);
    CCamino camino;
    EXPECT_EQ(1, Busca('A', 12, 7, TMOV_MANEJABLE, FL_USA_ENCARAMARSE, &camino));
    EXPECT_EQ(1, CBuscadorCaminos::GetEstadisticas().poolAgotado);
    EXPECT_LE(CBuscadorCaminos::GetEstadisticas().creados, 6);
    EXPECT_EQ(0, camino.num);
    ASSERT_EQ(0, CBuscadorCaminos::Init(300));
    EXPECT_EQ(0, Busca('A', 12, 7, TMOV_MANEJABLE, FL_USA_ENCARAMARSE, &camino));
}

TEST_F(BuscadorCaminosTest, LaCacheDeFallosSoloSirveAUnidadesDeJugadorYSeVacia) {
    Coloca(5, 6);
    CCamino camino;
    // Not a player unit: nothing is recorded.
    EXPECT_EQ(1, Busca('A', 5, 8, TMOV_MANEJABLE, 0, &camino));
    EXPECT_EQ(0, CBuscadorCaminos::GetNumBusquedasFallidas());
    EXPECT_EQ(1, Busca('A', 5, 8, TMOV_MANEJABLE, 0, &camino, nullptr, 1));
    EXPECT_EQ(1, CBuscadorCaminos::GetNumBusquedasFallidas());
    ASSERT_NE(nullptr, CBuscadorCaminos::GetBusquedaFallida(0));
    EXPECT_EQ(mapa.A(5, 8), CBuscadorCaminos::GetBusquedaFallida(0)->sectorFinal);
    EXPECT_EQ(nullptr, CBuscadorCaminos::GetBusquedaFallida(1));
    // The way opens, but the cached failure answers first until the cache is emptied.
    mapa.A(5, 7)->ClearFlags(FlagSector::CERRADO_BUSQUEDA);
    EXPECT_EQ(1, Busca('A', 5, 8, TMOV_MANEJABLE, 0, &camino, nullptr, 1));
    EXPECT_EQ(0, Busca('A', 5, 8, TMOV_MANEJABLE, 0, &camino, nullptr, 0));
    ClearCacheBusquedas();
    EXPECT_EQ(0, Busca('A', 5, 8, TMOV_MANEJABLE, 0, &camino, nullptr, 1));
    // The ring keeps the last 50.
    mapa.A(5, 7)->SetFlags(FlagSector::CERRADO_BUSQUEDA);
    for (int i = 0; i < 60; ++i)
        Busca('A', 5, 8, TMOV_MANEJABLE, uint32_t(i) << 21, &camino, nullptr, 1);
    EXPECT_EQ(50, CBuscadorCaminos::GetNumBusquedasFallidas());
    EXPECT_EQ(59u << 21, CBuscadorCaminos::GetBusquedaFallida(0)->flags);
    EXPECT_EQ(10u << 21, CBuscadorCaminos::GetBusquedaFallida(49)->flags);
}

TEST_F(BuscadorCaminosTest, UnLimiteDeCosteCortaLaBusqueda) {
    Coloca(1, 3);
    CCamino camino;
    ASSERT_EQ(0, Busca('A', 12, 7, TMOV_MANEJABLE, FL_USA_ENCARAMARSE, &camino));
    const float coste = camino.coste;
    EXPECT_EQ(0, Busca('A', 12, 7, TMOV_MANEJABLE, FL_USA_ENCARAMARSE, &camino, nullptr, 0, coste * 2.0f));
    EXPECT_EQ(1, Busca('A', 12, 7, TMOV_MANEJABLE, FL_USA_ENCARAMARSE, &camino, nullptr, 0, 0.0f));
}

TEST_F(BuscadorCaminosTest, UnaMetaIntransitableSeRechazaSinBuscar) {
    CCamino camino;
    float p[3] = {50, 50, 0};
    EXPECT_EQ(1, CBuscadorCaminos::FindCamino(&bicho, bicho.GetSector(), bicho.GetPosicion(), mapa.A(0, 0), p,
                                              &camino, TMOV_MANEJABLE, 0, nullptr, 0, 1, -1.0f));
    EXPECT_EQ(0, CBuscadorCaminos::GetEstadisticas().expandidos);
}

// Two squares whose floors differ by 30 sharing a border: the loader marks the border a climbable step
// on both sides, and the climb is what the search offers over it, up and down.
TEST_F(BuscadorCaminosTest, UnEscalonMarcadoAlCargarSeTrepaEnLosDosSentidos) {
    CArrayEscenarios par;
    CEscenario* esc = new CEscenario[1];
    par.Set(esc, 1);
    ASSERT_TRUE(mapas::CargaEn(mapas::Cuadricula("escalon", 2, 1, 100.0f,
                                                 [](int c, int) {
                                                     mapas::CCelda k = mapas::Celda('.');
                                                     k.altura = c ? 30.3f : 0.3f;
                                                     return k;
                                                 }),
                               *esc));
    CSector* bajo = esc->GetSectorPorIndice(0);
    CSector* alto = esc->GetSectorPorIndice(1);
    ASSERT_TRUE(bajo->bordes[ESTE].HasFlag(FlagBorde::ESCALON));
    ASSERT_TRUE(alto->bordes[mapas::OESTE].HasFlag(FlagBorde::ESCALON));
    const struct {
        CSector *desde, *hasta;
        int32_t borde;
    } sentidos[] = {{bajo, alto, ESTE}, {alto, bajo, mapas::OESTE}};
    for (const auto& k : sentidos) {
        SCOPED_TRACE(k.desde == bajo ? "subiendo" : "bajando");
        float a[3], b[3];
        mapas::CParMapas::Centro(k.desde, a);
        mapas::CParMapas::Centro(k.hasta, b);
        bicho.SetPosicion(a, k.desde, 0);
        CCamino sin, con;
        EXPECT_EQ(1, CBuscadorCaminos::FindCamino(&bicho, k.desde, a, k.hasta, b, &sin, TMOV_MANEJABLE, 0,
                                                  nullptr, 0, 1, -1.0f));
        ASSERT_EQ(0, CBuscadorCaminos::FindCamino(&bicho, k.desde, a, k.hasta, b, &con, TMOV_MANEJABLE,
                                                  FL_USA_ENCARAMARSE, nullptr, 0, 1, -1.0f));
        ASSERT_EQ(3, con.num);
        EXPECT_EQ(ELEM_ENCARAMARSE, con.elementos[1].tipo);
        EXPECT_EQ(k.borde, con.elementos[1].indice);
        EXPECT_EQ(k.hasta, con.elementos[2].sector);
        // To the border's middle and on from it, each 50 plus two and a half times the step of 30.
        EXPECT_FLOAT_EQ(2.0f * (50.0f + 2.5f * 30.0f), con.coste);
    }
    bicho.SetPosicion(bicho.GetPosicion(), mapa.A(3, 4), 0);
}

// After a passage over a border the next crossing is priced from the border it came over, as after an
// ordinary crossing, not from the request's start point.
TEST_F(BuscadorCaminosTest, ElCruceTrasUnPasoSeCuentaDesdeElBordeDelPaso) {
    CCamino camino;
    // The cliff jump from (12,7): 50 to the border's middle, 50 from it to the centre of (12,6), then
    // 100 from the border to the next one's middle.
    Coloca(12, 7);
    ASSERT_EQ(0, Busca('A', 12, 5, TMOV_MANEJABLE, FL_USA_SALTO_DE_ACANTILADOS, &camino));
    ASSERT_EQ("0A(12,7)/-1 9A(12,7)/0 0A(12,6)/-1 0A(12,5)/-1 ", Describe(camino));
    EXPECT_FLOAT_EQ(200.0f, camino.coste);
    // Into the jumpable pit from (6,3): 50 and 1.5 times the step of 30 each side of the border, then
    // 100 across the pit to its south border.
    Coloca(6, 3);
    ASSERT_EQ(0, Busca('A', 6, 1, TMOV_MANEJABLE, FL_USA_SECTORES_DE_SALTO, &camino));
    ASSERT_EQ("0A(6,3)/-1 10A(6,3)/0 0A(6,2)/-1 0A(6,1)/-1 ", Describe(camino));
    EXPECT_FLOAT_EQ(2.0f * (50.0f + 1.5f * 30.0f) + 100.0f, camino.coste);
}

// The passable sectors of a scenario, in their order.
std::vector<CSector*> Transitables(CEscenario* esc) {
    std::vector<CSector*> t;
    for (uint32_t i = 0; i < esc->numPrincipal; ++i)
        if (esc->GetSectorPorIndice(i)->HasFlags(FlagSector::TRANSITABLE))
            t.push_back(esc->GetSectorPorIndice(i));
    return t;
}

// A 21 x 21 maze of its own in the given scenario list, with the search made ready for it: its passable
// sectors, none where it could not be loaded.
std::vector<CSector*> Laberinto(CArrayEscenarios& grande) {
    CEscenario* esc = new CEscenario[1];
    grande.Set(esc, 1);
    if (!mapas::CargaEn(mapas::Laberinto(21, 21, 5), esc[0]) || CBuscadorCaminos::Init(2 * 21 * 21) != 0) return {};
    return Transitables(esc);
}

// A random request between the centres of two of the sectors, with the creature put at its start.
struct CPeticion {
    CSector *a, *b;
    float pa[3], pb[3];
};
CPeticion Sortea(mapas::CAzar& az, const std::vector<CSector*>& sectores, CBicho& bicho) {
    CPeticion p;
    p.a = sectores[az.Next() % sectores.size()];
    p.b = sectores[az.Next() % sectores.size()];
    mapas::CParMapas::Centro(p.a, p.pa);
    mapas::CParMapas::Centro(p.b, p.pb);
    bicho.SetPosicion(p.pa, p.a, 0);
    return p;
}

// The same elements, exit borders and cost bits.
void CompruebaMismoCamino(const CCamino& lento, const CCamino& rapido, int n) {
    ASSERT_EQ(lento.num, rapido.num) << "request " << n;
    ASSERT_EQ(lento.directo, rapido.directo);
    ASSERT_EQ(std::memcmp(&lento.coste, &rapido.coste, sizeof(float)), 0) << "request " << n;
    for (int32_t i = 0; i < lento.num; ++i) {
        const CElementoCamino &x = lento.elementos[i], &y = rapido.elementos[i];
        ASSERT_TRUE(x.tipo == y.tipo && x.sector == y.sector && x.indice == y.indice &&
                    x.bordeSalida == y.bordeSalida)
            << "request " << n << " element " << i;
    }
}

// The fast open list against the literal one: element-identical paths and identical costs.
void CompruebaEquivalencia(CBicho& bicho, CArrayEscenarios& escenarios, int peticiones, uint32_t semilla) {
    mapas::CAzar az(semilla);
    std::vector<CSector*> transitables;
    for (uint32_t e = 0; e < escenarios.GetNum(); ++e)
        for (uint32_t i = 0; i < escenarios.Get(e)->numPrincipal; ++i) {
            CSector* s = escenarios.Get(e)->GetSectorPorIndice(i);
            if (s->HasFlags(FlagSector::TRANSITABLE)) transitables.push_back(s);
        }
    const uint32_t kFlags[] = {0,
                               FL_USA_TRANSFERS,
                               FL_USA_TRANSFERS | FL_NO_USA_AUTOTRANSFERS,
                               FL_USA_ESCALAS | FL_USA_ENCARAMARSE | FL_USA_VALLAS,
                               FL_USA_SALTO_DE_ACANTILADOS | FL_USA_SALTO_DE_ACANTILADOS_A_AGUA |
                                   FL_USA_SECTORES_DE_SALTO,
                               0x3077F,
                               FL_USA_MODO_3D | FL_USA_TRANSFERS};
    const int32_t kTipos[] = {TMOV_MANEJABLE, TMOV_MANEJABLE_ANFIBIO, TMOV_MANEJABLE_NADANDO,
                              TMOV_MANEJADO_SIGUIENTE_OBJETIVO};
    int encontrados = 0;
    for (int n = 0; n < peticiones; ++n) {
        CSector* a = transitables[az.Next() * 7919u % transitables.size()];
        CSector* b = transitables[az.Next() * 6007u % transitables.size()];
        const uint32_t flags = kFlags[az.Next() % 7];
        const int32_t tipo = kTipos[az.Next() % 4];
        float pa[3], pb[3];
        mapas::CParMapas::Centro(a, pa);
        mapas::CParMapas::Centro(b, pb);
        pa[0] += float(az.Next() % 60) - 30.0f;
        pb[1] += float(az.Next() % 60) - 30.0f;
        bicho.SetPosicion(pa, a, 0);
        CCamino lento, rapido;
        CBuscadorCaminos::SetListaLiteral(true);
        const int32_t rl =
            CBuscadorCaminos::FindCamino(&bicho, a, pa, b, pb, &lento, tipo, flags, nullptr, 0, 1, -1.0f);
        const int32_t el = CBuscadorCaminos::GetEstadisticas().expandidos;
        CBuscadorCaminos::SetListaLiteral(false);
        const int32_t rr =
            CBuscadorCaminos::FindCamino(&bicho, a, pa, b, pb, &rapido, tipo, flags, nullptr, 0, 1, -1.0f);
        ASSERT_EQ(rl, rr) << "request " << n;
        ASSERT_EQ(el, CBuscadorCaminos::GetEstadisticas().expandidos) << "request " << n;
        ASSERT_NO_FATAL_FAILURE(CompruebaMismoCamino(lento, rapido, n));
        encontrados += rl == 0 && !lento.directo;
    }
    // The requests must exercise the search, not only its refusals and straight walks.
    EXPECT_GT(encontrados, peticiones / 10);
}

TEST_F(BuscadorCaminosTest, ListaRapidaYLiteralDanLosMismosCaminos) {
    // The fixture pair, with its passages.
    CompruebaEquivalencia(bicho, mapa.escenarios, 4000, 11);
    // A maze and an open grid: long searches, many ties of f.
    for (int k = 0; k < 2; ++k) {
        CArrayEscenarios grande;
        CEscenario* esc = new CEscenario[1];
        grande.Set(esc, 1);
        ASSERT_TRUE(mapas::CargaEn(k == 0 ? mapas::Laberinto(41, 41, 5) : mapas::Abierto(40, 40, 7), esc[0]));
        ASSERT_EQ(0, CBuscadorCaminos::Init(2 * 41 * 41));
        CompruebaEquivalencia(bicho, grande, 3000, 23 + uint32_t(k));
        bicho.SetPosicion(bicho.GetPosicion(), mapa.A(3, 4), 0);
    }
}

// A goal beyond the islands its start reaches fails at once, as the flood of those islands would: the
// same answers and paths with the early answer as without it, on the fixture pair (doors, fences,
// ladders, water: islands with ways out of them) and on a grid a third of walls (many islands), from
// starts on walls too. Returns how many requests the early answer took.
int CompruebaIslas(CBicho& bicho, CArrayEscenarios& escenarios, int peticiones, uint32_t semilla) {
    mapas::CAzar az(semilla);
    std::vector<CSector*> todos, transitables;
    for (uint32_t e = 0; e < escenarios.GetNum(); ++e)
        for (uint32_t i = 0; i < escenarios.Get(e)->numPrincipal; ++i) {
            CSector* s = escenarios.Get(e)->GetSectorPorIndice(i);
            todos.push_back(s);
            if (s->HasFlags(FlagSector::TRANSITABLE)) transitables.push_back(s);
        }
    const uint32_t kFlags[] = {0,
                               FL_USA_TRANSFERS,
                               FL_USA_TRANSFERS | FL_USA_VALLAS | FL_USA_PUERTAS_INTERIORES,
                               FL_USA_ESCALAS | FL_USA_ENCARAMARSE,
                               FL_USA_SALTO_DE_ACANTILADOS,
                               0x3077F};
    const int32_t kTipos[] = {TMOV_MANEJABLE, TMOV_AUTOMATICO, TMOV_MANEJABLE_ANFIBIO,
                              TMOV_MANEJABLE_NADANDO};
    int atajos = 0;
    for (int n = 0; n < peticiones; ++n) {
        CSector* a = az.Next() % 4 == 0 ? todos[az.Next() * 7919u % todos.size()]
                                        : transitables[az.Next() * 7919u % transitables.size()];
        CSector* b = transitables[az.Next() * 6007u % transitables.size()];
        const uint32_t flags = kFlags[az.Next() % 6];
        const int32_t tipo = kTipos[az.Next() % 4];
        float pa[3], pb[3];
        mapas::CParMapas::Centro(a, pa);
        mapas::CParMapas::Centro(b, pb);
        bicho.SetPosicion(pa, a, 0);
        CCamino inundado, atajado;
        CBuscadorCaminos::SetIslas(false);
        const int32_t ri =
            CBuscadorCaminos::FindCamino(&bicho, a, pa, b, pb, &inundado, tipo, flags, nullptr, 0, 1, -1.0f);
        const int32_t ei = CBuscadorCaminos::GetEstadisticas().expandidos;
        CBuscadorCaminos::SetIslas(true);
        const int32_t ra =
            CBuscadorCaminos::FindCamino(&bicho, a, pa, b, pb, &atajado, tipo, flags, nullptr, 0, 1, -1.0f);
        const int32_t ea = CBuscadorCaminos::GetEstadisticas().expandidos;
        EXPECT_EQ(ri, ra) << "request " << n;
        if (ri != ra) return atajos;
        CompruebaMismoCamino(inundado, atajado, n);
        if (ea != ei) {
            EXPECT_EQ(1, ra) << "only a failure is answered early, request " << n;
            EXPECT_EQ(0, ea) << "request " << n;
            ++atajos;
        }
    }
    return atajos;
}

TEST_F(BuscadorCaminosTest, UnaMetaFueraDeLasIslasDelInicioFallaSinInundarlas) {
    CompruebaIslas(bicho, mapa.escenarios, 2000, 5);
    // Entries for other sectors leave the grid's islands closed, whichever of the grid's sectors the
    // registry's filter takes for one of them.
    GetPasosCamino().Clear();
    for (uint32_t e = 0; e < mapa.escenarios.GetNum(); ++e)
        for (uint32_t i = 0; i < mapa.escenarios.Get(e)->numPrincipal; ++i)
            GetPasosCamino().AddAccesoEscala(mapa.escenarios.Get(e)->GetSectorPorIndice(i), CAccesoEscala{});
    CArrayEscenarios grande;
    CEscenario* esc = new CEscenario[1];
    grande.Set(esc, 1);
    ASSERT_TRUE(mapas::CargaEn(mapas::Abierto(30, 30, 7, 3), esc[0]));
    ASSERT_EQ(0, CBuscadorCaminos::Init(2 * 30 * 30));
    EXPECT_GT(CompruebaIslas(bicho, grande, 2000, 9), 50);

    // A door out of an island is a way out: the request through it is searched and found; once the door
    // is gone, it fails early again.
    const std::vector<CSector*> transitables = Transitables(esc);
    mapas::CAzar az(3);
    for (int n = 0; n < 500; ++n) {
        auto [a, b, pa, pb] = Sortea(az, transitables, bicho);
        CCamino camino;
        if (CBuscadorCaminos::FindCamino(&bicho, a, pa, b, pb, &camino, TMOV_MANEJABLE, FL_USA_TRANSFERS,
                                         nullptr, 0, 1, -1.0f) == 0 ||
            CBuscadorCaminos::GetEstadisticas().expandidos != 0)
            continue;
        CBicho marco;
        CPuertaCamino puerta;
        puerta.puerta = &marco;
        puerta.destino = b;
        std::memcpy(puerta.punto, pb, sizeof(puerta.punto));
        std::memcpy(puerta.posicion, pa, sizeof(puerta.posicion));
        GetPasosCamino().SetPuerta(a, &puerta);
        const int32_t conPuerta = CBuscadorCaminos::FindCamino(&bicho, a, pa, b, pb, &camino, TMOV_MANEJABLE,
                                                               FL_USA_TRANSFERS, nullptr, 0, 1, -1.0f);
        GetPasosCamino().Clear();
        EXPECT_EQ(0, conPuerta);
        EXPECT_EQ(1, CBuscadorCaminos::FindCamino(&bicho, a, pa, b, pb, &camino, TMOV_MANEJABLE,
                                                  FL_USA_TRANSFERS, nullptr, 0, 1, -1.0f));
        bicho.SetPosicion(bicho.GetPosicion(), mapa.A(3, 4), 0);
        return;
    }
    FAIL() << "no request out of its island";
}

} // namespace

namespace {

bool Pasa(const CCamino& c, const CSector* s) {
    for (int32_t i = 0; i < c.num; ++i)
        if (c.elementos[i].sector == s) return true;
    return false;
}

} // namespace

// The search keeps its own copy of the sectors' flags and floors: a change made through the sector's
// setters between two searches must be seen by the second one.
TEST_F(BuscadorCaminosTest, UnCambioDeFlagsODeSueloEntreBusquedasSeVeEnLaSiguiente) {
    CArrayEscenarios grande;
    const std::vector<CSector*> transitables = Laberinto(grande);
    ASSERT_FALSE(transitables.empty());
    // The cuts: the passable bit cleared, the closed-to-searches bit set, the floor raised to a wall.
    const std::array<std::function<void(CSector*, bool)>, 3> cortes = {
        [](CSector* s, bool corta) {
            corta ? s->ClearFlags(FlagSector::TRANSITABLE) : s->SetFlags(FlagSector::TRANSITABLE);
        },
        [](CSector* s, bool corta) {
            corta ? s->SetFlags(FlagSector::CERRADO_BUSQUEDA) : s->ClearFlags(FlagSector::CERRADO_BUSQUEDA);
        },
        [](CSector* s, bool corta) { s->SetAlturaPlana(corta ? 5000.0f : 0.0f); }};
    mapas::CAzar az(5);
    int probados = 0;
    for (int n = 0; n < 200 && probados < 12; ++n) {
        auto [a, b, pa, pb] = Sortea(az, transitables, bicho);
        CCamino antes;
        if (CBuscadorCaminos::FindCamino(&bicho, a, pa, b, pb, &antes, TMOV_MANEJABLE, 0, nullptr, 0, 1,
                                         -1.0f) ||
            antes.directo || antes.num < 5)
            continue;
        CSector* medio = antes.elementos[antes.num / 2].sector;
        const float altura = medio->GetAltura(medio->cx, medio->cy);
        ASSERT_EQ(0.0f, altura) << "the maze is flat";
        const auto& corte = cortes[size_t(probados % 3)];
        corte(medio, true);
        CCamino despues;
        const int32_t r = CBuscadorCaminos::FindCamino(&bicho, a, pa, b, pb, &despues, TMOV_MANEJABLE, 0,
                                                       nullptr, 0, 1, -1.0f);
        EXPECT_TRUE(r != 0 || !Pasa(despues, medio)) << "cut " << probados % 3 << ", request " << n;
        corte(medio, false);
        CCamino otraVez;
        ASSERT_EQ(0, CBuscadorCaminos::FindCamino(&bicho, a, pa, b, pb, &otraVez, TMOV_MANEJABLE, 0, nullptr,
                                                  0, 1, -1.0f));
        EXPECT_EQ(antes.num, otraVez.num);
        EXPECT_EQ(antes.coste, otraVez.coste);
        ++probados;
    }
    EXPECT_EQ(12, probados);
    bicho.SetPosicion(bicho.GetPosicion(), mapa.A(3, 4), 0);
}

// The plain crossings know in advance which of them pay the crouching price: a sector made crouch-only
// between two searches over the same copy must cost the second one more (crawled through or gone around).
TEST_F(BuscadorCaminosTest, UnSectorAgachadoEntreBusquedasEncareceLaSiguiente) {
    CArrayEscenarios grande;
    const std::vector<CSector*> transitables = Laberinto(grande);
    ASSERT_FALSE(transitables.empty());
    mapas::CAzar az(7);
    int probados = 0;
    for (int n = 0; n < 200 && probados < 6; ++n) {
        auto [a, b, pa, pb] = Sortea(az, transitables, bicho);
        CCamino antes;
        if (CBuscadorCaminos::FindCamino(&bicho, a, pa, b, pb, &antes, TMOV_MANEJABLE, 0, nullptr, 0, 1,
                                         -1.0f) ||
            antes.directo || antes.num < 5)
            continue;
        CSector* medio = antes.elementos[antes.num / 2].sector;
        medio->SetFlags(FlagSector::SOLOAGACHADO);
        CCamino despues;
        const int32_t r = CBuscadorCaminos::FindCamino(&bicho, a, pa, b, pb, &despues, TMOV_MANEJABLE, 0,
                                                       nullptr, 0, 1, -1.0f);
        medio->ClearFlags(FlagSector::SOLOAGACHADO);
        ASSERT_EQ(0, r) << "request " << n;
        EXPECT_GT(despues.coste, antes.coste) << "request " << n;
        CCamino otraVez;
        ASSERT_EQ(0, CBuscadorCaminos::FindCamino(&bicho, a, pa, b, pb, &otraVez, TMOV_MANEJABLE, 0, nullptr,
                                                  0, 1, -1.0f));
        EXPECT_EQ(antes.coste, otraVez.coste);
        ++probados;
    }
    EXPECT_EQ(6, probados);
    bicho.SetPosicion(bicho.GetPosicion(), mapa.A(3, 4), 0);
}

// The search remembers which sectors the passages registry may hold an entry for: a door entered (and
// taken out) between two searches over the same copy must change the second one.
TEST_F(BuscadorCaminosTest, UnaPuertaRegistradaEntreBusquedasSeVeEnLaSiguiente) {
    CArrayEscenarios grande;
    const std::vector<CSector*> transitables = Laberinto(grande);
    ASSERT_FALSE(transitables.empty());
    mapas::CAzar az(11);
    for (int n = 0; n < 200; ++n) {
        auto [a, b, pa, pb] = Sortea(az, transitables, bicho);
        CCamino antes;
        if (CBuscadorCaminos::FindCamino(&bicho, a, pa, b, pb, &antes, TMOV_MANEJABLE, FL_USA_TRANSFERS,
                                         nullptr, 0, 1, -1.0f) ||
            antes.directo || antes.num < 10)
            continue;
        // A door in the start sector that puts the creature in the goal sector.
        CBicho marco;
        CPuertaCamino puerta;
        puerta.puerta = &marco;
        puerta.destino = b;
        std::memcpy(puerta.punto, pb, sizeof(puerta.punto));
        std::memcpy(puerta.posicion, pa, sizeof(puerta.posicion));
        GetPasosCamino().SetPuerta(a, &puerta);
        CCamino conPuerta;
        const int32_t r = CBuscadorCaminos::FindCamino(&bicho, a, pa, b, pb, &conPuerta, TMOV_MANEJABLE,
                                                       FL_USA_TRANSFERS, nullptr, 0, 1, -1.0f);
        GetPasosCamino().RemovePuerta(&marco);
        ASSERT_EQ(0, r);
        bool porLaPuerta = false;
        for (int32_t i = 0; i < conPuerta.num; ++i)
            porLaPuerta |= conPuerta.elementos[i].tipo == ELEM_PUERTA_TRANSFER;
        EXPECT_TRUE(porLaPuerta);
        EXPECT_LT(conPuerta.coste, antes.coste);
        CCamino otraVez;
        ASSERT_EQ(0, CBuscadorCaminos::FindCamino(&bicho, a, pa, b, pb, &otraVez, TMOV_MANEJABLE,
                                                  FL_USA_TRANSFERS, nullptr, 0, 1, -1.0f));
        EXPECT_EQ(antes.num, otraVez.num);
        EXPECT_EQ(antes.coste, otraVez.coste);
        bicho.SetPosicion(bicho.GetPosicion(), mapa.A(3, 4), 0);
        return;
    }
    FAIL() << "no long request in the maze";
}

namespace {

// The literal list against a heap whose array is far smaller than the pool: it fills with the entries
// that relaxations leave behind and is compacted mid-search, and must still give the same paths. A
// request it runs out on is left out, as an exhausted pool would be.
TEST_F(BuscadorCaminosTest, UnMonticuloCompactadoDaElMismoCamino) {
    // Crouch-only cells scattered over open floor: costs far above the straight line, so nodes first
    // reached the long way round are reached again cheaper.
    CArrayEscenarios grande;
    CEscenario* esc = new CEscenario[1];
    grande.Set(esc, 1);
    constexpr int kLado = 24, kEntradas = 64;
    mapas::CAzar plano(3);
    std::vector<char> celdas(kLado * kLado);
    for (char& c : celdas)
        c = "..c.c#"[plano.Next() % 6];
    ASSERT_TRUE(
        mapas::CargaEn(mapas::Cuadricula("compacta", kLado, kLado, 100.0f,
                                         [&](int c, int r) { return mapas::Celda(celdas[r * kLado + c]); }),
                       esc[0]));
    const std::vector<CSector*> transitables = Transitables(esc);
    ASSERT_EQ(0, CBuscadorCaminos::Init(2 * kLado * kLado, kEntradas));
    mapas::CAzar az(9);
    int compactados = 0, agotados = 0;
    for (int n = 0; n < 300; ++n) {
        auto [a, b, pa, pb] = Sortea(az, transitables, bicho);
        CCamino lento, rapido;
        CBuscadorCaminos::SetListaLiteral(true);
        const int32_t rl = CBuscadorCaminos::FindCamino(&bicho, a, pa, b, pb, &lento, TMOV_MANEJABLE, 0,
                                                        nullptr, 0, 1, -1.0f);
        CBuscadorCaminos::SetListaLiteral(false);
        const int32_t rr = CBuscadorCaminos::FindCamino(&bicho, a, pa, b, pb, &rapido, TMOV_MANEJABLE, 0,
                                                        nullptr, 0, 1, -1.0f);
        const CEstadisticasBusqueda& est = CBuscadorCaminos::GetEstadisticas();
        if (est.poolAgotado) {
            ++agotados;
            continue;
        }
        compactados += est.compactaciones > 0;
        ASSERT_EQ(rl, rr) << "request " << n;
        ASSERT_NO_FATAL_FAILURE(CompruebaMismoCamino(lento, rapido, n));
    }
    // Most requests fit in the small heap, and many of them only after compactions.
    EXPECT_LT(agotados, 30);
    EXPECT_GT(compactados, 30);
    bicho.SetPosicion(bicho.GetPosicion(), mapa.A(3, 4), 0);
}

// A scenario first reached in the middle of a search (through a door) has the search's cells laid
// out again: what the search had closed in the other scenario must stay closed, so the first search
// across finds what the same search finds once both scenarios are known.
TEST_F(BuscadorCaminosTest, UnEscenarioVistoAMitadDeBusquedaDejaCerradoLoDelOtro) {
    GetPasosCamino().Clear();
    mapas::CMapaDoble doble;
    ASSERT_TRUE(doble.Crea(12, 12, 2, 3));
    ASSERT_EQ(0, CBuscadorCaminos::Init(4 * 12 * 12));
    const std::vector<CSector*> desde = Transitables(doble.escenarios.Get(0));
    const std::vector<CSector*> hasta = Transitables(doble.escenarios.Get(1));
    CSector *a = desde.front(), *b = hasta.back();
    float pa[3], pb[3];
    mapas::CParMapas::Centro(a, pa);
    mapas::CParMapas::Centro(b, pb);
    bicho.SetPosicion(pa, a, 0);
    CCamino primero, segundo;
    ASSERT_EQ(0, CBuscadorCaminos::FindCamino(&bicho, a, pa, b, pb, &primero, TMOV_MANEJABLE, FL_USA_TRANSFERS,
                                              nullptr, 0, 1, -1.0f));
    const int32_t expandidos = CBuscadorCaminos::GetEstadisticas().expandidos;
    ASSERT_EQ(0, CBuscadorCaminos::FindCamino(&bicho, a, pa, b, pb, &segundo, TMOV_MANEJABLE, FL_USA_TRANSFERS,
                                              nullptr, 0, 1, -1.0f));
    EXPECT_EQ(expandidos, CBuscadorCaminos::GetEstadisticas().expandidos);
    ASSERT_NO_FATAL_FAILURE(CompruebaMismoCamino(primero, segundo, 0));
    bool puerta = false;
    for (int32_t i = 0; i < primero.num; ++i)
        puerta = puerta || primero.elementos[i].tipo == ELEM_PUERTA_TRANSFER;
    EXPECT_TRUE(puerta) << "the path crosses between the scenarios";
    bicho.SetPosicion(bicho.GetPosicion(), mapa.A(3, 4), 0);
}

} // namespace

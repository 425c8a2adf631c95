// Geometric sections of scenario descriptions: visible regions, camera lists and lookup, outlines,
// correspondences, river lines and depth planes.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <memory>

#include "EngineGrafico/Engine/CProyeccion.h"
#include "Juego/Geometria/CContornoVista.h"
#include "Juego/Geometria/CCorrespondencia.h"
#include "Juego/Geometria/CLineasRio.h"
#include "Juego/Geometria/CListaCamaras.h"
#include "Juego/Geometria/CPlanoProfundidad.h"
#include "Juego/Geometria/CRegionVisible.h"
#include "NodoPrueba.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/LittleEndian.h"

using prueba::Nodo;

TEST(DescripcionGeometria, RegionVisible) {
    struct Caso {
        const char* texto;
        float p[3];
        bool visible;
    } casos[] = {
        // A line without a z range, the selection not deciding: visible everywhere.
        {"[ .RECTA_SEPARADORA ( ( 0 0 ) ( 10 0 ) ) ]", {5, 50, 0}, true},
        {"[ .RECTA_SEPARADORA ( ( 0 0 ) ( 10 0 ) ) ]", {5, -50, 0}, true},
        // Line and z range: both must hold.
        {"[ .RECTA_SEPARADORA ( ( 0 0 ) ( 10 0 ) ) .RANGO_ZETAS ( 0 10 ) ]", {5, -50, 5}, true},
        {"[ .RECTA_SEPARADORA ( ( 0 0 ) ( 10 0 ) ) .RANGO_ZETAS ( 0 10 ) ]", {5, 50, 5}, false},
        {"[ .RECTA_SEPARADORA ( ( 0 0 ) ( 10 0 ) ) .RANGO_ZETAS ( 0 10 ) ]", {5, -50, 20}, false},
        // The selection polygon of view 1 decides alone (the screen point of an identity view).
        {"[ .ZONASELECCION ( [ .VISTA 1 .POLY ( ( 0 0 ) ( 10 0 ) ( 10 10 ) ( 0 10 ) ) ] )"
         "  .ZONA_SELECCION_DETERMINA_VISIBILIDAD 1 .RANGO_ZETAS ( 100 200 ) .RECTA_SEPARADORA ( ( 0 0 ) ( 1 "
         "0 ) ) ]",
         {5, 5, 0},
         true},
        {"[ .ZONASELECCION ( [ .VISTA 1 .POLY ( ( 0 0 ) ( 10 0 ) ( 10 10 ) ( 0 10 ) ) ] )"
         "  .ZONA_SELECCION_DETERMINA_VISIBILIDAD 1 ]",
         {15, 5, 0},
         false},
        // Deciding without any selection point does not decide.
        {"[ .ZONA_SELECCION_DETERMINA_VISIBILIDAD 1 ]", {15, 5, 0}, true},
    };
    CProyeccionCamara vista;
    const float origen[3] = {0, 0, 0};
    vista.Init(0, int32_t(0xC0000000u), origen); // pitch 270 degrees: screen (x, y) is world (x, y)
    for (const Caso& c : casos) {
        auto n = Nodo(c.texto);
        CRegionVisible r;
        r.Load(n.get());
        EXPECT_EQ(c.visible, r.IsVisible(c.p, &vista, 1)) << c.texto << " " << c.p[0] << "," << c.p[1];
    }
}

TEST(DescripcionGeometria, ListaYBusquedaDeCamaras) {
    CListaCamaras l;
    auto n = Nodo("[ .CAMARAS ( 0 90 ) .INCLINACION 30 .CAMARASINC ( ( 45 20 ) ) ]");
    l.Load(n.get());
    ASSERT_EQ(1u, l.GetCamaras().size());
    EXPECT_EQ(GradosABinario(45), l.GetCamaras()[0].angulo);
    EXPECT_EQ(GradosABinario(20), l.GetCamaras()[0].inclinacion);
    n = Nodo("[ .CAMARASINC ( ) .CAMARAS ( 0 90 ) ]");
    l.Load(n.get());
    ASSERT_EQ(2u, l.GetCamaras().size());
    EXPECT_EQ(GradosABinario(40), l.GetCamaras()[1].inclinacion);
    EXPECT_EQ(0x40000000, l.GetCamaras()[1].angulo);

    const int32_t yaws[] = {0, int32_t(0x80000000u), 0x20000000};
    const bool usables[] = {true, true, false};
    EXPECT_EQ(0, FindCamaraPorAngulo(yaws, usables, 2, 0x40000000)); // equal distances: the first
    EXPECT_EQ(1, FindCamaraPorAngulo(yaws, usables, 3, 0x70000000));
    EXPECT_EQ(0, FindCamaraPorAngulo(yaws, usables, 3, 0x20000000)); // the nearest is not usable
    EXPECT_EQ(-1, FindCamaraPorAngulo(yaws, usables, 0, 0));
}

TEST(DescripcionGeometria, Contornos) {
    auto n = Nodo("( [ .POLY ( ( 0 0 ) ( 1 0 ) ( 1 1 ) ) ]"
                  "  [ .VISTA 0 .POLY ( ( 0 0 ) ( 0 10 ) ( 10 10 ) ( 10 0 ) ) ]"
                  "  [ .VISTA 1 .RECT ( ( 0 0 ) ( 0 10 ) ( 10 10 ) ( 10 0 ) ) ]"
                  "  [ .VISTA 2 .POLY ( ( 0 0 ) ( 0 10 ) ( 5 5 ) ( 10 10 ) ( 10 0 ) ) ]"
                  "  [ .VISTA 3 ] )");
    CContornosVista c;
    EXPECT_EQ(1, c.Load(n.get())); // the entry without a view keeps view 0; the later one is found
    bool rect = true;
    const CContornoVista* poly = c.GetContorno(0, &rect);
    ASSERT_NE(nullptr, poly);
    EXPECT_FALSE(rect);
    EXPECT_EQ(10.0f, poly->puntos[0].x); // clockwise convex: reversed
    EXPECT_EQ(0.0f, poly->puntos[3].x);
    const CContornoVista* r = c.GetContorno(1, &rect);
    ASSERT_NE(nullptr, r);
    EXPECT_TRUE(rect);
    EXPECT_EQ(0.0f, r->puntos[0].x);
    EXPECT_EQ(0.0f, c.GetContorno(2, nullptr)->puntos[0].x); // not convex: kept
    EXPECT_EQ(nullptr, c.GetContorno(3, nullptr));           // no points: skipped
    EXPECT_EQ(4u, c.GetNum());
}

TEST(DescripcionGeometria, Correspondencias) {
    CCorrespondencia c;
    float s[3];
    const float p[3] = {5, 2, 7};
    c.Load(nullptr);
    c.MapPunto(s, p);
    EXPECT_FALSE(c.IsValida());
    EXPECT_EQ(0.0f, s[0]);
    auto n = Nodo("[ .TIPO PUNTUAL .PUNTO ( 1 2 3 ) ]");
    c.Load(n.get());
    c.MapPunto(s, p);
    EXPECT_EQ(3.0f, s[2]);
    n = Nodo("[ .TIPO SINCRONA ]");
    c.Load(n.get());
    c.MapPunto(s, p);
    EXPECT_EQ(7.0f, s[2]);
    // Interior segment along x of length 10 onto an exterior one along y of length 20.
    n = Nodo("[ .PUNTO_A_INT ( 0 0 0 ) .PUNTO_B_INT ( 10 0 0 ) .PUNTO_A_EXT ( 100 100 0 ) .PUNTO_B_EXT ( 100 "
             "120 0 ) ]");
    c.Load(n.get());
    EXPECT_EQ(CCorrespondencia::SEGMENTO, c.tipo);
    c.MapPunto(s, p);
    EXPECT_FLOAT_EQ(96.0f, s[0]);
    EXPECT_FLOAT_EQ(110.0f, s[1]);
    EXPECT_EQ(0.0f, s[2]);
    c.GetPunto(s, nullptr);
    EXPECT_FLOAT_EQ(100.0f, s[0]);
    EXPECT_FLOAT_EQ(110.0f, s[1]);
    // A degenerate interior segment maps without dividing by zero.
    n = Nodo(
        "[ .PUNTO_A_INT ( 1 1 0 ) .PUNTO_B_INT ( 1 1 0 ) .PUNTO_A_EXT ( 0 0 0 ) .PUNTO_B_EXT ( 0 0 0 ) ]");
    c.Load(n.get());
    c.MapPunto(s, p);
    EXPECT_TRUE(std::isfinite(s[0]) && std::isfinite(s[1]));
}

TEST(DescripcionGeometria, PuntoDeRioCercano) {
    CLineasRio r;
    float c[3];
    const float cero[3] = {0, 0, 0};
    EXPECT_EQ(FLT_MAX, r.GetPuntoCercano(cero, c));
    auto n = Nodo("( [ .POINTS ( ( 0 0 0 ) ( 10 0 2 ) ( 10 10 2 ) ) ] [ .POINTS ( ( 50 50 0 ) ) ] )");
    r.Load(n.get());
    const float p[3] = {4, -3, 0};
    EXPECT_FLOAT_EQ(3.0f, r.GetPuntoCercano(p, c));
    EXPECT_FLOAT_EQ(4.0f, c[0]);
    EXPECT_FLOAT_EQ(0.0f, c[1]);
    EXPECT_FLOAT_EQ(0.8f, c[2]); // the height follows the segment's ends
    const float q[3] = {14, 5, 2};
    EXPECT_FLOAT_EQ(4.0f, r.GetPuntoCercano(q, c));
    EXPECT_FLOAT_EQ(10.0f, c[0]);
    const float antes[3] = {-3, -4, 0};
    EXPECT_FLOAT_EQ(5.0f, r.GetPuntoCercano(antes, c));
}

TEST(DescripcionGeometria, PlanosDeProfundidad) {
    auto n = Nodo("( [ .CAMARAS ( [ .POS ( 0 0 36.124 ) ] [ .POS ( 0 0 0 ) ] )"
                  "    .Z_HARDWARE ( [ .VISTA 1 .MIN_Z 3 ] [ .VISTA 9 ] ) ] )");
    uint8_t cabecera[CPlanosProfundidad::TAM_CABECERA] = {};
    auto pon = [&](uint32_t pos, float v) {
        uint32_t b;
        std::memcpy(&b, &v, 4);
        le::Store32(cabecera + pos, b);
    };
    pon(45, 361.24f); // view 0: near
    pon(61, 0.0f);    // view 0: far
    pon(49, 5.0f);    // view 1: near and far equal
    pon(65, 5.0f);
    CPlanosProfundidad planos;
    EXPECT_EQ(0, planos.Load(n.get(), cabecera));
    const CPlanoProfundidad& p0 = planos.GetPlano(0);
    EXPECT_NEAR(10.0f, p0.camara[2], 1e-4);
    // 65500 at the near point, 0 at the far one (100 units further along the view).
    const float q[3] = {0.0f, -100.0f * 0.766044f, 10.0f + 100.0f * 0.642788f};
    EXPECT_NEAR(65500.0f, planos.GetProfundidad(q, 0), 1.0f);
    const float f[3] = {0.0f, 0.0f, 10.0f};
    EXPECT_NEAR(0.0f, planos.GetProfundidad(f, 0), 1.0f);
    EXPECT_TRUE(std::isfinite(planos.GetProfundidad(f, 1)));
    EXPECT_EQ(3.0f, planos.GetPlano(1).minZ);
    EXPECT_EQ(5.0f, planos.GetPlano(1).rangoZ);
    // Without the streamed background's header the planes keep their reset values.
    EXPECT_EQ(0, planos.Load(n.get(), nullptr));
    EXPECT_EQ(1.0f, planos.GetPlano(0).plano[0]);
    auto sinVista = Nodo("( [ .Z_HARDWARE ( [ .MIN_Z 3 ] ) ] )");
    EXPECT_EQ(1, planos.Load(sinVista.get(), nullptr));
}

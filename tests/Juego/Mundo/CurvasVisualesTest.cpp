// The mission's colour curves by visual mode and from its "CURVAS_COLORES" lists, and the world's
// visual filter and footprint tone from the world section.
#include "EntornoMundo.h"
#include "EngineGrafico/Libreria/D3D/CCurvasColor.h"
#include "Juego/Mundo/CurvasColoresMundo.h"
#include "Juego/Mundo/FiltroVisualMundo.h"
#include "Juego/Mundo/ListasMundo.h"

namespace {

class CurvasVisuales : public EntornoMundo {
protected:
    void TearDown() override {
        curvas_mundo::Free();
        EntornoMundo::TearDown();
    }
    static void Color(const CCurvasColor* c, int32_t r, int32_t g, int32_t b, int32_t* salida) {
        ASSERT_NE(c, nullptr);
        c->Apply(r, g, b, 1.0f);
        salida[0] = r, salida[1] = g, salida[2] = b;
    }
};

TEST_F(CurvasVisuales, LaNocheOscureceYLaSegundaPasaPorLaCurvaNormal) {
    const uint8_t negro[3] = {0, 0, 0};
    ASSERT_EQ(curvas_mundo::Load(nullptr, 1, negro), 0);
    int32_t c[3];
    // White: 255 -> 192 per channel, then 192 -> 96 over all three.
    Color(curvas_mundo::GetAmbiente(), 255, 255, 255, c);
    EXPECT_EQ(c[0], 96);
    EXPECT_EQ(c[2], 96);
    const CCurvasColor* a2 = curvas_mundo::GetAmbiente2();
    ASSERT_NE(a2, nullptr);
    ASSERT_EQ(a2->m_numCurvas, 4u);
    // N(32) is halfway up the second normal curve's first segment (0, 0)-(64, 30): 15; N(128) is 62.
    EXPECT_EQ(a2->m_curvas[3].puntos[1][1], 15);
    EXPECT_EQ(a2->m_curvas[3].puntos[4][1], 62);
    EXPECT_EQ(a2->m_curvas[0].mascara, 1u);
    EXPECT_EQ(a2->m_curvas[3].mascara, 7u);

    // Normal mode: no ambient curve, the second one darkens by the fixed table.
    ASSERT_EQ(curvas_mundo::Load(nullptr, 0, negro), 0);
    EXPECT_EQ(curvas_mundo::GetAmbiente(), nullptr);
    ASSERT_NE(curvas_mundo::GetAmbiente2(), nullptr);
    Color(curvas_mundo::GetNormal(), 100, 150, 200, c);
    EXPECT_EQ(c[1], 150);

    // Sepia takes the grey level first: grey, red and blue stray apart.
    ASSERT_EQ(curvas_mundo::Load(nullptr, 2, negro), 0);
    Color(curvas_mundo::GetAmbiente(), 128, 128, 128, c);
    EXPECT_GT(c[0], c[2]);

    // A colorized mission with a black colour: both ambient sets are tints of black.
    ASSERT_EQ(curvas_mundo::Load(nullptr, 3, negro), 0);
    for (const CCurvasColor* s : {curvas_mundo::GetAmbiente(), curvas_mundo::GetAmbiente2()}) {
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->m_tipo, CCurvasColor::TINTE_DOBLE);
        EXPECT_EQ(s->m_tinte[0] | s->m_tinte[1] | s->m_tinte[2], 0);
    }
}

TEST_F(CurvasVisuales, LasListasDeLaMisionMandanYLasMalasSeDejan) {
    const uint8_t negro[3] = {0, 0, 0};
    const CNodoEtiqueta* mundo = Doc(R"([ .CURVAS_COLORES [
        .ESPECIAL ( ( 0 0 0 ) ( 300 10 5 ) ( 255 200 100 ) )
        .NORMAL ( ( 0 0 ) ( 255 255 ) ) ] ])");
    ASSERT_EQ(curvas_mundo::Load(mundo, 1, negro), 0);
    const CCurvasColor* a = curvas_mundo::GetAmbiente();
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->m_numCurvas, 1u);
    EXPECT_EQ(a->m_curvas[0].numPuntos, 3u);
    EXPECT_EQ(a->m_curvas[0].puntos[1][0], 44); // the low byte of 300
    EXPECT_EQ(a->m_curvas[0].puntos[1][1], 10);
    EXPECT_EQ(curvas_mundo::GetAmbiente2()->m_curvas[0].puntos[2][1], 100);
    // The normal list's points are not three numbers: the built-in normal curves stand.
    EXPECT_EQ(curvas_mundo::GetNormal2()->m_curvas[0].puntos[4][1], 144);
    EXPECT_TRUE(TrazaContiene("no son tres numeros"));

    const CNodoEtiqueta* largo = Doc(R"([ .CURVAS_COLORES [ .ESPECIAL (
        (0 0 0) (1 1 1) (2 2 2) (3 3 3) (4 4 4) (5 5 5) (6 6 6) (7 7 7) (8 8 8) ) ] ])");
    ASSERT_EQ(curvas_mundo::Load(largo, 1, negro), 0);
    EXPECT_EQ(curvas_mundo::GetAmbiente()->m_numCurvas, 4u); // the night tables
}

TEST_F(CurvasVisuales, ElFiltroVisualYElTonoDeHuellas) {
    struct Caso {
        const char* texto;
        int32_t filtro;
    };
    CListasMundo listas;
    for (const Caso& c : {Caso{"[ .NOCTURNA 1 ]", 1}, Caso{"[ .NOCTURNA 1 .VIRADO_SEPIA 1 ]", 2},
                          Caso{"[ .NOCTURNA 1 .COLORIZE ( 10 20 ) ]", 1}, Caso{"[ .COLORIZE ( 10 20 30 40 ) ]", 0},
                          Caso{"[ .VIRADO_SEPIA 1 .COLORIZE ( 10 20 30 ) ]", 3}, Caso{"[ ]", 0}}) {
        ASSERT_EQ(filtro_visual::Load(listas, Doc(c.texto)), 0);
        EXPECT_EQ(listas.filtroVisual, c.filtro) << c.texto;
    }
    EXPECT_EQ(listas.colorFiltro[2], 30);
    EXPECT_FALSE(filtro_visual::EsNocturno(listas));
    for (const auto& [texto, tono] : {std::pair{"TONO_AZULADO", 4}, std::pair{"tono_negro", 0}, std::pair{"TONO_GRIS", 2}}) {
        ASSERT_EQ(filtro_visual::LoadTonoHuellas(listas, Doc(std::string("[ .TONO_HUELLAS \"") + texto + "\" ]")), 0);
        EXPECT_EQ(listas.tonoHuellas, tono) << texto;
    }
}

} // namespace

// The helpers shared by behaviours: the uniform table, the cable walker's point queue and the
// direction cone built from binary angles.
#include "Juego/Comportamientos/Utiles/CBanderaActiva.h"
#include "Juego/Comportamientos/Utiles/CColaPuntos.h"
#include "Juego/Comportamientos/Utiles/CConoDireccion.h"
#include "Juego/Comportamientos/Utiles/Uniformes.h"

#include <gtest/gtest.h>

#include <string>

// Plain unit tests that call the helpers directly, with no world, mission or fixture behind them.
// Each test makes its own objects, so none depends on the order in which they run. The queue tests
// feed a position and a step to Avanza and then check both the returned position and what is left
// queued. The cone test first builds a valid cone, then classifies directions and a point against
// it.
TEST(Uniformes, LookupsBothWays) {
    const struct {
        int32_t tipo;
        const char* nombre;
    } casos[] = {{0, "UNIFORME_METRALLERO"},
                 {19, "UNIFORME_JAPO_ALMIRANTE"},
                 {15, "UNIFORME_CANIONERO_JAPO"},
                 {12, "UNIFORME_JAPO_MECANICO"},
                 {39, "UNIFORME_ODI_PARACAIDISTA"}};
    for (const auto& c : casos) {
        EXPECT_STREQ(GetNombreUniforme(c.tipo), c.nombre);
        EXPECT_EQ(GetTipoUniforme(c.nombre), c.tipo);
    }
    // Codes run from 0 to 39, so 40 is the first one past the end. An unknown code gives null,
    // while an unknown, empty or null name gives UNIFORME_NINGUNO.
    EXPECT_EQ(GetNombreUniforme(40), nullptr);
    EXPECT_EQ(GetNombreUniforme(41), nullptr);
    EXPECT_EQ(GetTipoUniforme("uniforme_ss"), UNIFORME_NINGUNO) << "case counts";
    EXPECT_EQ(GetTipoUniforme(""), UNIFORME_NINGUNO);
    EXPECT_EQ(GetTipoUniforme(nullptr), UNIFORME_NINGUNO);
    // Every code 0..39 is named once.
    for (int32_t t = 0; t < 40; ++t)
        ASSERT_NE(GetNombreUniforme(t), nullptr) << t;
}

TEST(BanderaActiva, OnAndOff) {
    CBanderaActiva b;
    b.Set();
    EXPECT_TRUE(b.IsActiva());
    b.Clear();
    EXPECT_FALSE(b.IsActiva());
    // Set again first, so that the check after Init shows Init itself clearing a raised flag.
    b.Set();
    b.Init();
    EXPECT_FALSE(b.IsActiva());
}

TEST(ColaPuntos, AdvancesAndPopsThePassedPoint) {
    // With a step of 2 towards x = 10, starting at 9 gives 11: the point is passed and popped, and
    // the result is not held back at 10. Starting at 7 gives 9, short of the point, which stays
    // queued.
    const struct {
        float x;
        float esperado;
        int quedan;
    } casos[] = {{9, 11, 0}, {7, 9, 1}};
    for (const auto& c : casos) {
        CColaPuntos cola;
        cola.SetPuntoActual(0, 0, 5);
        cola.AddPunto(10, 0, 7, nullptr);
        const float pos[3] = {c.x, 0, 3};
        float r[3];
        cola.Avanza(pos, 2.0f, r);
        EXPECT_FLOAT_EQ(r[0], c.esperado) << c.x;
        EXPECT_FLOAT_EQ(r[1], 0);
        EXPECT_FLOAT_EQ(r[2], 3) << "the height passes through";
        EXPECT_EQ(cola.GetNumPuntos(), c.quedan);
        // The current point changes only on a pop, when it takes over the popped point with its
        // height of 7; the moved position keeps its own height of 3.
        EXPECT_FLOAT_EQ(cola.GetPuntoActual()[0], c.quedan ? 0 : 10);
        if (!c.quedan) {
            EXPECT_FLOAT_EQ(cola.GetPuntoActual()[2], 7);
        }
    }
}

TEST(ColaPuntos, TheLastAddedComesFirstAndADegenerateStepPops) {
    CColaPuntos cola;
    cola.SetPuntoActual(0, 0, 0);
    cola.AddPunto(50, 50, 0, nullptr);
    // This point goes ahead of (50, 50) and coincides with the current point, so the segment
    // between them has no length and gives no direction. Avanza then pops it without moving,
    // although the position (4, 4) is away from both.
    cola.AddPunto(0, 0, 0, nullptr);
    const float pos[3] = {4, 4, 1};
    float r[3];
    cola.Avanza(pos, 2.0f, r);
    EXPECT_EQ(std::vector<float>(r, r + 3), (std::vector<float>{4, 4, 1})) << "unchanged";
    EXPECT_EQ(cola.GetNumPuntos(), 1);
    ASSERT_NE(cola.GetSiguiente(), nullptr);
    EXPECT_FLOAT_EQ(cola.GetSiguiente()->x, 50);
    cola.AddPunto(1, 1, 0, nullptr);
    cola.AddPunto(2, 2, 0, nullptr);
    cola.SetPuntoActual(9, 9, 9);
    EXPECT_EQ(cola.GetNumPuntos(), 0) << "a new current point empties the queue";
    EXPECT_FALSE(cola.RemoveNodo(nullptr));
    cola.Avanza(pos, 2.0f, r);
    EXPECT_FLOAT_EQ(r[0], 4) << "nothing queued: the position stays";
    cola.AddPunto(1, 1, 0, nullptr);
    cola.Free();
    EXPECT_EQ(cola.GetNumPuntos(), 0);
    EXPECT_FALSE(cola.HasPuntoActual());
}

TEST(ConoDireccion, BuiltFromAnglesAndClassifiesDirections) {
    CConoDireccion cono;
    EXPECT_FALSE(cono.valido);
    EXPECT_EQ(cono.anguloDerecha, 0u);
    // From east (right edge) to north (left edge).
    ASSERT_TRUE(cono.InitAngulos(1.0f, 2.0f, 0x40000000u, 0, true));
    EXPECT_EQ(cono.anguloIzquierda, 0x40000000u);
    EXPECT_EQ(cono.apice[1], 2.0f);
    const struct {
        uint32_t angulo;
        // A full turn is 2^32, so 0x40000000 is 90 degrees and the cone spans 0 to 90, both edges
        // included. 0xF0000000 lies 22.5 degrees beyond the right edge, 0x50000000 as far beyond
        // the left, and 0xA0000000 (225 degrees) points straight backwards.
        int32_t clase;
    } casos[] = {{0x20000000u, CConoDireccion::DENTRO},
                 {0xF0000000u, CConoDireccion::DERECHA},
                 {0x50000000u, CConoDireccion::IZQUIERDA},
                 {0xA0000000u, CConoDireccion::FUERA},
                 {0, CConoDireccion::DENTRO},
                 {0x40000000u, CConoDireccion::DENTRO}};
    for (const auto& c : casos)
        EXPECT_EQ(cono.ClasificaAngulo(c.angulo), c.clase) << std::hex << c.angulo;
    // Seen from the apex (1, 2) the point is offset by (2, 1), about 27 degrees.
    const float p[2] = {3, 3};
    EXPECT_EQ(cono.ClasificaPunto(p), CConoDireccion::DENTRO);
    // Edges the wrong way round make no cone; without keep the angles stay as they were.
    CConoDireccion otro;
    EXPECT_FALSE(otro.InitAngulos(p, 0, 0x40000000u, false));
    EXPECT_EQ(otro.anguloDerecha, 0u);
}

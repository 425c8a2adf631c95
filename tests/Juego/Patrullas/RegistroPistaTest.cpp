// The track register: the side rule, noting and refreshing, ageing out and the side points.
#include "Juego/Objetos/CBicho.h"
#include "Juego/UtilesCompor/Pistas/CRegistroPista.h"
#include "utils/Geometria/AnguloBinario.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

// A track along the x axis whose direction (end toward start) points up the y axis: a quarter turn.
CRegistroPista Pista(int32_t puntosDelante, int32_t puntosDetras) {
    CRegistroPista r;
    const float inicio[2] = {0.0f, 50.0f}, fin[2] = {0.0f, 0.0f};
    r.SetLinea(inicio, fin);
    for (int32_t i = 0; i < puntosDelante; i++)
        r.AddPunto(CRegistroPista::DELANTE, CPuntoPista{{float(i), 100.0f, 0.0f}, nullptr});
    for (int32_t i = 0; i < puntosDetras; i++)
        r.AddPunto(CRegistroPista::DETRAS, CPuntoPista{{float(i), -100.0f, 0.0f}, nullptr});
    return r;
}

TEST(RegistroPista, SideOfAHeading) {
    const CRegistroPista r = Pista(1, 1);
    const uint32_t direccion = AnguloDesdeRadianes(float(std::atan2(50.0, 0.0))); // about a quarter turn
    const struct {
        uint32_t angulo;
        int32_t lado;
    } casos[] = {
        {direccion, CRegistroPista::DELANTE},               // d = 0
        {direccion - 0x10000000u, CRegistroPista::DELANTE}, // d just positive
        {direccion + 0x80000000u, CRegistroPista::DETRAS},  // d = 2^31
        {direccion + 1, CRegistroPista::DETRAS},            // d = -1
    };
    for (const auto& c : casos)
        EXPECT_EQ(r.GetLado(c.angulo), c.lado) << std::hex << c.angulo;
}

TEST(RegistroPista, NotingRefreshingAgeingAndSidesWithoutPoints) {
    CRegistroPista r = Pista(2, 0);
    CBicho unidad;
    unidad.SetAngulo(0x20000000u); // heading to the front, which has points
    r.Registrar(&unidad);
    r.Registrar(nullptr);
    ASSERT_NE(r.FindPaso(&unidad), nullptr);
    EXPECT_EQ(r.FindPaso(&unidad)->lado, CRegistroPista::DELANTE);

    for (int i = 0; i < 30; i++)
        r.Envejecer();
    r.Registrar(&unidad); // noted again: one entry, age 0
    EXPECT_EQ(r.FindPaso(&unidad)->edad, 0);
    for (int i = 0; i < CRegistroPista::EDAD_MAXIMA; i++)
        r.Envejecer();
    ASSERT_NE(r.FindPaso(&unidad), nullptr) << "75 ageing steps keep it";
    EXPECT_EQ(r.FindPaso(&unidad)->edad, 75);
    r.Envejecer();
    EXPECT_EQ(r.FindPaso(&unidad), nullptr) << "the 76th removes it";
    EXPECT_TRUE(r.IsVacio());

    // Heading to the side without points: not noted, and an entry it had goes.
    r.Registrar(&unidad);
    unidad.SetAngulo(0x60000000u);
    r.Registrar(&unidad);
    EXPECT_TRUE(r.IsVacio());

    EXPECT_EQ(r.GetNumPuntos(CRegistroPista::DELANTE), 2);
    EXPECT_EQ(r.GetNumPuntos(7), 0);
    ASSERT_NE(r.GetPunto(CRegistroPista::DELANTE, 1), nullptr);
    EXPECT_FLOAT_EQ(r.GetPunto(CRegistroPista::DELANTE, 1)->pos[0], 1.0f);
    EXPECT_EQ(r.GetPunto(CRegistroPista::DELANTE, 2), nullptr);
    EXPECT_EQ(r.GetPunto(CRegistroPista::DETRAS, 0), nullptr);
    EXPECT_EQ(r.GetPunto(-1, 0), nullptr);
}

} // namespace

#include "Juego/Motores/Vehiculos/MotorLanchaMotora.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Vehiculos/CGeometriaDireccion.h"
#include "tests/Juego/FlujoPrueba.h"
#include "tests/Juego/Geometria/NodoPrueba.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A vehicle 20 long and 10 wide at the origin facing +x; its zones 10 long at rest and 40 at its top
// speed of 4, without opening.
const char* const kZonas = R"([ .PUNTOS_DELANTEROS [ .PUNTO_1 ( 10 -5 ) .PUNTO_2 ( 10 5 ) ]
    .PUNTOS_TRASEROS [ .PUNTO_1 ( -10 5 ) .PUNTO_2 ( -10 -5 ) ] .LONGITUD_MINIMA 10 .LONGITUD_MAXIMA 40 ])";

class CMundoZonas : public CServiciosMundo {
public:
    CBicho* vehiculo = nullptr;
    CBicho* BuscaBicho(const char* n) override { return std::string(n) == "CAMION" ? vehiculo : nullptr; }
};

class ZonasAviso : public ::testing::Test {
protected:
    void SetUp() override {
        mundo.vehiculo = &vehiculo;
        SetServiciosMundo(&mundo);
        vehiculo.Init("CAMION", "NEUTRAL", "");
        ASSERT_EQ(motor.Init(nullptr, &vehiculo), 0);
        auto n = prueba::Nodo(kZonas);
        ASSERT_EQ(zonas.Load(n.get(), &vehiculo), 0);
    }
    void TearDown() override { SetServiciosMundo(nullptr); }
    CMundoZonas mundo;
    CBicho vehiculo;
    MotorLanchaMotora motor;
    CGeometriaDireccion zonas;
};

TEST_F(ZonasAviso, LargoSegunLaVelocidad) {
    // Signed speed, length of the front zone's far corner from the front edge.
    const float casos[][2] = {{0.0f, 10.0f}, {2.0f, 20.0f}, {4.0f, 40.0f}, {-2.0f, 10.0f}};
    for (const auto& c : casos) {
        motor.SetVelocidad(c[0]);
        zonas.Update(&motor);
        EXPECT_FLOAT_EQ(zonas.GetZonaLocal(CGeometriaDireccion::ZONA_DELANTERA)[2].x, 10.0f + c[1]) << c[0];
        EXPECT_FLOAT_EQ(zonas.GetZonaLocal(CGeometriaDireccion::ZONA_TRASERA)[3].x, -10.0f - c[1]) << c[0];
    }
    // Without opening the zone continues the front edge; in the world the y axis is mirrored.
    motor.SetVelocidad(0.0f);
    zonas.Update(&motor);
    const CPoligono2D& m = zonas.GetZonaMundo(CGeometriaDireccion::ZONA_DELANTERA);
    EXPECT_FLOAT_EQ(m[0].y, 5.0f);
    EXPECT_FLOAT_EQ(m[2].x, 20.0f);
    EXPECT_FLOAT_EQ(m[2].y, -5.0f);
}

TEST_F(ZonasAviso, PuntoDeEscapeEnElBordeMasCercano) {
    motor.SetVelocidad(2.0f);
    zonas.Update(&motor); // front zone x 10..30, y -5..5
    struct Caso {
        float x, y;
        float ex, ey;
    } casos[] = {
        {20, 1, 20, 5},   // halfway, nearer the +y edge
        {20, -2, 20, -5}, // nearer the -y edge
        {40, 1, 28, 5},   // beyond the far end: t 0.1 from the far corner
        {5, 1, 12, 5},    // behind the near end: t 0.9
    };
    for (const Caso& c : casos) {
        CBicho u;
        const float p[3] = {c.x, c.y, 0};
        u.SetPosicion(p, nullptr, 0);
        float e[3] = {-1, -1, -1};
        zonas.GetPuntoEscape(CGeometriaDireccion::ZONA_DELANTERA, &u, e);
        EXPECT_NEAR(e[0], c.ex, 1e-4f) << c.x << "," << c.y;
        EXPECT_NEAR(e[1], c.ey, 1e-4f) << c.x << "," << c.y;
        EXPECT_EQ(e[2], 0.0f);
    }
}

TEST_F(ZonasAviso, SinPuntosTraserosYGrabacion) {
    auto n = prueba::Nodo("[ .LONGITUD_MINIMA 5 ]");
    CGeometriaDireccion sola;
    ASSERT_EQ(sola.Load(n.get(), &vehiculo), 0);
    sola.Update(&motor);
    EXPECT_FLOAT_EQ(sola.GetZonaLocal(CGeometriaDireccion::ZONA_TRASERA)[0].x, 0.0f);
    EXPECT_FLOAT_EQ(sola.GetZonaLocal(CGeometriaDireccion::ZONA_TRASERA)[3].x, -5.0f);

    zonas.Update(&motor);
    CFlujoPrueba escrito;
    ASSERT_EQ(zonas.Serialize(1, &escrito), 0);
    for (size_t corte = 0; corte < escrito.Datos().size(); corte++) {
        CFlujoPrueba corto(
            std::vector<uint8_t>(escrito.Datos().begin(), escrito.Datos().begin() + long(corte)));
        CGeometriaDireccion z;
        EXPECT_NE(z.Serialize(0, &corto), 0) << corte;
        EXPECT_FALSE(z.IsCargado());
    }
    CGeometriaDireccion copia;
    bool igual = false;
    IdaYVuelta(zonas, copia, &igual);
    EXPECT_TRUE(igual);
}

} // namespace

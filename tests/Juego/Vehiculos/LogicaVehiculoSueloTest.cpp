// A wheeled vehicle's body on the ground under its wheels: the plane through the wheels' contacts on a
// slope, under a turned heading and on a lorry, the last ground kept where none can be measured, and
// the skid's pivot turn handed to the model.
#include "Juego/Animaciones/Animador.h"
#include "Juego/Modelos/CuatroRuedas.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Vehiculos/CLogicaVehiculo.h"
#include "Juego/Vehiculos/CMotorVehiculo.h"
#include "tests/Juego/FlujoPrueba.h"
#include "tests/Juego/Geometria/EscenarioPrueba.h"
#include "tests/Juego/Geometria/NodoPrueba.h"
#include "tests/Juego/Vehiculos/VehiculosPrueba.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using prueba::MotorFijo;
using prueba::RecursoHuesos;

// A ramp 0..400 x 0..200 rising 0.1 a unit eastward (z = 0.1 x), a flat floor at 0 north of it, and
// nothing west of x = 0.
std::unique_ptr<CEscenario> Rampa() {
    return prueba::Carga(prueba::Compila(
        "[ .VERTICES ( ( 0 0 ) ( 400 0 ) ( 400 200 ) ( 0 200 ) ( 400 400 ) ( 0 400 ) ) .SECTORES ( "
        "[ .V ( 0 1 2 3 ) .PLANO ( 0.1 0 0 ) .FLAGS ( TRANSITABLE ) ] "
        "[ .V ( 3 2 4 5 ) .ALTURA 0 .FLAGS ( TRANSITABLE ) ] ) ]",
        0));
}

const RecursoHuesos& Jeep() {
    static const RecursoHuesos r({"RuedaFL", "RuedaFR", "RuedaBL", "RuedaBR"},
                                 {{15, 8, 0}, {15, -8, 0}, {-15, 8, 0}, {-15, -8, 0}});
    return r;
}

class SueloVehiculo : public ::testing::Test {
protected:
    void SetUp() override {
        SetServiciosMundo(&mundo);
        escenario = Rampa();
        ASSERT_TRUE(escenario);
        vehiculo.Init("COCHE", "NEUTRAL", "");
        vehiculo.SetMotor(&motor);
        vehiculo.SetAnimadorObjeto(new Animador);
    }
    void TearDown() override {
        vehiculo.SetMotor(nullptr);
        SetServiciosMundo(nullptr);
    }
    void Carga(const std::string& bloque, const RecursoHuesos& modelo) {
        auto n = prueba::Nodo(bloque.c_str());
        ASSERT_EQ(logica.Load(n.get()), 0) << bloque;
        ASSERT_EQ(logica.Attach(&vehiculo, &estado), 0);
        ASSERT_EQ(logica.BindRuedas(&modelo), 0);
    }
    void Pon(float x, float y, float z, double grados) {
        const float p[3] = {x, y, z};
        vehiculo.SetPosicion(p, escenario->GetSector(x, y), uint32_t(int64_t(grados * 4294967296.0 / 360.0)));
    }

    CServiciosMundo mundo;
    std::unique_ptr<CEscenario> escenario;
    CBicho vehiculo;
    MotorFijo motor;
    CMotorVehiculo estado;
    CLogicaVehiculo logica;
};

TEST_F(SueloVehiculo, TheBodyLiesOnThePlaneUnderItsWheels) {
    Carga("[ .TIPO WILLIS .MODO LIBRE .RUEDAS_RADIO 4 ]", Jeep());
    const double pendiente = std::asin(0.1 / std::sqrt(1.01)) * 180.0 / 3.14159265358979;
    const struct {
        const char* caso;
        float x, y, z;
        double rumbo;
        double cabeceo, alabeo, desplazamiento;
        float alturas[4]; // front left, front right, rear left, rear right
    } casos[] = {
        {"level on the flat floor", 200, 300, 0, 0, 0, 0, 0, {0, 0, 0, 0}},
        {"nose up the ramp", 200, 100, 20, 0, pendiente, 0, 0, {1.5f, 1.5f, -1.5f, -1.5f}},
        {"across the ramp, the slope is a roll", 200, 100, 20, 90, 0, pendiente, 0, {-0.8f, 0.8f, -0.8f, 0.8f}},
        {"a body below the ramp is raised to it", 200, 100, 15, 0, pendiente, 0, 5, {6.5f, 6.5f, 3.5f, 3.5f}},
    };
    for (const auto& k : casos) {
        Pon(k.x, k.y, k.z, k.rumbo);
        logica.Update();
        EXPECT_NEAR(logica.GetSueloCabeceo(), k.cabeceo, 1e-3) << k.caso;
        EXPECT_NEAR(logica.GetSueloAlabeo(), k.alabeo, 1e-3) << k.caso;
        EXPECT_NEAR(logica.GetDesplazamiento(), k.desplazamiento, 1e-3) << k.caso;
        for (int i = 0; i < 4; i++)
            EXPECT_NEAR(logica.GetAlturasRuedas()[i], k.alturas[i], 1e-3) << k.caso << ", wheel " << i;
    }
}

TEST_F(SueloVehiculo, GroundThatCannotBeMeasuredKeepsTheLastHeight) {
    Carga("[ .TIPO WILLIS .MODO LIBRE .RUEDAS_RADIO 4 ]", Jeep());
    Pon(100, 100, 10, 0);
    logica.Update();
    const float antes = logica.GetAlturasRuedas()[2];
    EXPECT_NEAR(antes, -1.5f, 1e-3);
    // Backed to the ramp's west edge: the rear wheels hang over nothing and keep their last ground.
    Pon(5, 100, 0.5f, 0);
    logica.Update();
    EXPECT_NEAR(logica.GetAlturasRuedas()[0], 1.5f + 0.0f, 1e-3) << "the front wheels stand on the ramp";
    EXPECT_NEAR(logica.GetAlturasRuedas()[2], 8.5f - 0.5f, 1e-3) << "the rear wheels keep the ground at 8.5";
    EXPECT_TRUE(std::isfinite(logica.GetSueloCabeceo()));
    // Saved and read back, the kept ground goes on alike.
    CFlujoPrueba f;
    ASSERT_EQ(logica.Serialize(1, &f), 0);
    CLogicaVehiculo leida;
    CFlujoPrueba l(f.Datos());
    ASSERT_EQ(leida.Serialize(0, &l), 0);
    EXPECT_EQ(leida.GetAlturasRuedas()[2], logica.GetAlturasRuedas()[2]);
    for (size_t n = 0; n < f.Datos().size(); n += 7) {
        CFlujoPrueba c(std::vector<uint8_t>(f.Datos().begin(), f.Datos().begin() + long(n)));
        EXPECT_NE(CLogicaVehiculo().Serialize(0, &c), 0) << n;
    }
}

TEST_F(SueloVehiculo, TheLorryWeighsItsMiddleAxleAndTheModelGetsEachWheelsHeight) {
    const RecursoHuesos lorry(
        {"CAMION JAP R1", "CAMION JAP R2", "CAMION JAP R3", "CAMION JAP R4", "CAMION JAP R5", "CAMION JAP R6"},
        {{20, 10, 0}, {0, 10, 0}, {-20, 10, 0}, {20, -10, 0}, {0, -10, 0}, {-20, -10, 0}});
    Carga("[ .TIPO CAMION_JAPO .MODO LIBRE .RUEDAS_RADIO 4 ]", lorry);
    Pon(200, 100, 20, 0);
    logica.Update();
    // On a true plane every weighing gives the plane itself.
    EXPECT_NEAR(logica.GetSueloCabeceo(), std::asin(0.1 / std::sqrt(1.01)) * 180.0 / 3.14159265358979, 1e-3);
    EXPECT_NEAR(logica.GetAlturasRuedas()[0], 2.0f, 1e-3);
    EXPECT_NEAR(logica.GetAlturasRuedas()[1], 0.0f, 1e-3);
    EXPECT_NEAR(logica.GetAlturasRuedas()[5], -2.0f, 1e-3);
}

} // namespace

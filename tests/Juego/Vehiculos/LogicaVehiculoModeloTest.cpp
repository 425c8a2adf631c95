// What the pose logic puts on the model beyond the handed values: the wheel bones it binds by name and
// turns, and a damaged vehicle's smoke in the world's list of special objects.
#include "Juego/Animaciones/Animador.h"
#include "Juego/Efectos/CEfectosMundo.h"
#include "Juego/Figuras/FuenteModelos.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/Animados/AnimadosMundo.h"
#include "Juego/Objetos/Animados/CLibreriaAN2.h"
#include "Juego/Objetos/Animados/ObjetoMapaAnimado.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Vehiculos/CLogicaVehiculo.h"
#include "Juego/Vehiculos/CMotorVehiculo.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"
#include "tests/Juego/FlujoPrueba.h"
#include "tests/Juego/Geometria/NodoPrueba.h"
#include "tests/Juego/Mundo/EntornoMundo.h"
#include "tests/Juego/Objetos/ImagenesPrueba.h"
#include "tests/Juego/Vehiculos/VehiculosPrueba.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"
#include "utils/Etiquetas/CGestorParser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using prueba::MotorFijo;
using prueba::RecursoHuesos;


uint32_t Grados(double g) {
    return uint32_t(int64_t(g * 4294967296.0 / 360.0));
}

// The rotation matrix a controller gives a root bone at rest.
std::vector<float> Matriz(CControlRuedas control, uint32_t nodo) {
    CTransformNodo t{};
    t.rotacionLocal[3] = 1.0f;
    control.CalcNodo(nodo, &t, nullptr, nullptr, nullptr);
    return std::vector<float>(t.matriz, t.matriz + 9);
}

// One looping smoke sequence of ten one-pixel pictures.
bool RegistraHumo() {
    std::string imagenes = "VERSION 101\nCOLORES P 255 0 0\n";
    std::string frames;
    for (int i = 0; i < 10; ++i) {
        imagenes += "IMAGEN F" + std::to_string(i) + " 0 1 1\n0\n";
        frames += "( F" + std::to_string(i) + " ) ";
    }
    const std::string texto = "[ .LIBRERIA \"X.GRL\" .SECUENCIAS ( [ .NOMBRE HUMO .FRAMES ( " + frames + ") ] ) ]";
    CGestorParser parser;
    parser.Init();
    CFicheroEtiquetas* doc = parser.ParseTexto(texto.c_str(), nullptr);
    auto lib = std::make_unique<CLibreriaAN2>();
    const bool leida =
        doc && doc->GetRaiz() && lib->Lee(doc->GetRaiz(), prueba::LibreriaImagenes(imagenes), false) == 0;
    if (doc) parser.Release(doc);
    return leida && GetGestorLibreriasAN2().Add(std::move(lib), "HUMOTRASEXPLOSION.AN2");
}

class LogicaVehiculoModelo : public ::testing::Test {
protected:
    void SetUp() override {
        SetMundo(&mundo);
        SetServiciosMundo(&mundo);
        vehiculo.Init("CANON", "NEUTRAL", "");
        vehiculo.SetMotor(&motor);
        vehiculo.SetAnimadorObjeto(new Animador);
    }
    void TearDown() override {
        logica.Detach();
        vehiculo.SetMotor(nullptr);
        SetServiciosMundo(nullptr);
        SetMundo(nullptr);
    }
    void Carga(const char* bloque) {
        auto n = prueba::Nodo(bloque);
        ASSERT_EQ(logica.Load(n.get()), 0) << bloque;
        ASSERT_EQ(logica.Attach(&vehiculo, &estado), 0);
    }
    void ConChofer() {
        auto n = prueba::Nodo("[ .TIPO WILLIS .DATOS ( [ .FLAGS ( COND PINT ) ] [ ] ) ]");
        auto* o = new COcupacionVehiculo;
        ASSERT_EQ(o->Load(&vehiculo, n.get()), 0);
        vehiculo.SetOcupacionVehiculo(o);
        chofer.Init("CHOFER", "ALIADO", "");
        chofer.Flags(4) = 0x1;
        chofer.Flags(1) |= FV_PRESENTE;
        ASSERT_NE(o->Monta(&chofer, 0), nullptr);
    }
    CMundo mundo;
    CBicho chofer;
    CBicho vehiculo;
    MotorFijo motor;
    CMotorVehiculo estado;
    CLogicaVehiculo logica;
};

} // namespace

// A jeep at 5 units a tick turning 5 degrees a tick right of a 10-degree full lock: the wheel sits at
// 0.75, the front wheels steer 15 degrees of their 30 and every wheel rolls 0.3 radians a tick on its
// 10-unit radius (spin factor 0.6 at half lock). The bones turn by exactly that; the body does not.
TEST_F(LogicaVehiculoModelo, TheWheelBonesSteerAndRollWithTheDriving) {
    Carga("[ .TIPO WILLIS .MODO RAILES .RUEDAS_RADIO 10 .RUEDAS_MAX_ANGULO_A_VEL_MIN 30 "
          ".VOLANTE_ACELERACION 1 .VEL_ANG_REF_PORCENTAGE_GIRO_VOLANTE 10 ]");
    // The test's animator has no model: nothing is bound and the jeep drives as before.
    EXPECT_EQ(logica.GetControlRuedas().GetNumLigadas(), 0);
    EXPECT_EQ(vehiculo.GetAnimador()->GetControlPropio(), nullptr);
    RecursoHuesos modelo({"Chasis", "RuedaBR", "RuedaFL", "RuedaFR", "RuedaBL"});
    ASSERT_EQ(logica.BindRuedas(&modelo), 0);
    const CControlRuedas& ruedas = logica.GetControlRuedas();
    EXPECT_EQ(ruedas.GetNumLigadas(), 4);
    EXPECT_EQ(ruedas.GetNodo(0), 2); // front-left
    EXPECT_EQ(ruedas.GetNodo(3), 1); // rear-right
    ConChofer();
    motor.v[0] = 5.0f;
    motor.orden = 5.0f;
    motor.giro = Grados(-5.0);
    logica.Update();
    logica.Update();
    ASSERT_FLOAT_EQ(logica.GetVolante(), 0.75f);

    CControlRuedas control = ruedas;
    EXPECT_FALSE(control.IsHuesoControlado(0));
    const double giro = 0.6, rad15 = 15.0 * 3.14159265358979323846 / 180.0;
    // The front-left wheel's axle (the model's y) turns 15 degrees about the vertical and stays level.
    const std::vector<float> delantera = Matriz(control, 2);
    EXPECT_NEAR(delantera[4], std::cos(rad15), 1e-4);
    EXPECT_NEAR(delantera[7], 0.0, 1e-4);
    // The rear-right wheel keeps its axle and has rolled 2 x 0.3 radians about it.
    const std::vector<float> trasera = Matriz(control, 1);
    EXPECT_NEAR(trasera[4], 1.0, 1e-4);
    EXPECT_NEAR(trasera[0], std::cos(giro), 1e-4);
    EXPECT_NEAR(std::fabs(trasera[2]), std::sin(giro), 1e-4);
    EXPECT_NEAR(trasera[2], -trasera[6], 1e-4);
}

// Names are compared exactly; a model missing some bones turns the ones it has and never refuses.
TEST_F(LogicaVehiculoModelo, OnlyTheBonesOfTheKindsNamesBind) {
    struct Caso {
        const char* bloque;
        std::vector<std::string> huesos;
        int32_t ligadas;
    };
    const Caso casos[] = {
        {"[ .TIPO CAMION_JAPO .MODO LIBRE ]",
         {"CAMION JAP R1", "CAMION JAP R2", "CAMION JAP R3", "CAMION JAP R4", "CAMION JAP R5", "CAMION JAP R6"},
         6},
        {"[ .TIPO CAMION_JAPO .MODO LIBRE ]", {"CAMION_JAP_R1", "CAMION_JAP_R2"}, 0},
        {"[ .TIPO CAMION .MODO LIBRE ]", {"RUEDA_DELANTERA_IZDA", "RuedaFL", "RUEDA_TRASERA_DCHA"}, 2},
        {"[ .TIPO SIDECAR .MODO LIBRE ]", {"rueda_sidecar", "rueda_trasera_moto", "rueda_delantera_moto"}, 3},
        {"[ .TIPO SDK_DESCUBIERTO .MODO RAILES ]", {"rueda_der", "rueda_cadena_izq_8", "rueda_cadena_der_9"}, 2},
        {"[ .TIPO WILLIS .MODO LIBRE ]", {"ruedafl"}, 0},
        {"[ .TIPO CANON_ARRASTRABLE .MODO LIBRE ]", {"RuedaFL"}, 0},
    };
    for (const Caso& c : casos) {
        CLogicaVehiculo l;
        auto n = prueba::Nodo(c.bloque);
        ASSERT_EQ(l.Load(n.get()), 0) << c.bloque;
        RecursoHuesos modelo(c.huesos);
        EXPECT_EQ(l.BindRuedas(&modelo), 0) << c.bloque;
        EXPECT_EQ(l.GetControlRuedas().GetNumLigadas(), c.ligadas) << c.bloque;
    }
}

namespace {

// The demo's world, for its scenarios and its list of special objects.
class HumoVehiculo : public EntornoMundo {
protected:
    void SetUp() override {
        EntornoMundo::SetUp();
        mundo = std::make_unique<CMundo>();
        SetMundo(mundo.get());
        ASSERT_EQ(mundo->LoadMundo(Doc("[ .INTENDENCIA [ ] ]"), MundoBase(), CARPETA), 0);
        vehiculo.Init("CANON", "NEUTRAL", "");
        vehiculo.SetMotor(&motor);
        vehiculo.SetAnimadorObjeto(new Animador);
    }
    void TearDown() override {
        logica.Detach();
        vehiculo.SetMotor(nullptr);
        mundo.reset();
        SetMundo(nullptr);
        GetGestorLibreriasAN2().Free();
        EntornoMundo::TearDown();
    }
    CObjetoAnim2D* Humo() {
        CObjetoEspecialMapa* o = FindObjetoEspecial(*mundo->GetEfectos(), logica.GetIdHumo());
        return o && o->GetTipo() == TOE_ANIM_2D ? static_cast<CObjetoAnim2D*>(o) : nullptr;
    }

    std::unique_ptr<CMundo> mundo;
    CBicho vehiculo;
    MotorFijo motor;
    CMotorVehiculo estado;
    CLogicaVehiculo logica;
};

} // namespace

// A hit gun smokes where its offset puts it, heavy or light; the smoke follows the gun in world axes, a
// new start replaces it, and the destruction ends it. The number is saved with the logic.
TEST_F(HumoVehiculo, TheSmokeOfADamagedGunFollowsItUntilItBlowsUp) {
    auto n = prueba::Nodo("[ .TIPO CANON_ARRASTRABLE .MODO LIBRE .POS_HUMILLO ( 5 0 20 ) ]");
    ASSERT_EQ(logica.Load(n.get()), 0);
    ASSERT_EQ(logica.Attach(&vehiculo, &estado), 0);
    CEfectosMundo& efectos = *mundo->GetEfectos();
    efectos.Free();
    // Without its animation there is no smoke, and nothing is left in the world.
    logica.StartHumo(true);
    EXPECT_EQ(logica.GetIdHumo(), -1);
    EXPECT_EQ(efectos.GetNumEspeciales(), 0);

    ASSERT_TRUE(RegistraHumo());
    const float p[3] = {100, 50, 0};
    vehiculo.SetPosicionYSector(0, p, nullptr);
    logica.StartHumo(true);
    ASSERT_NE(Humo(), nullptr);
    EXPECT_FLOAT_EQ(Humo()->GetAnimador().GetEscala(), 1.3f);
    EXPECT_EQ(efectos.GetNumEspeciales(), 1);

    const float q[3] = {130, 60, 4};
    vehiculo.SetPosicionYSector(0, q, nullptr);
    logica.Update();
    const float* h = Humo()->GetAnimador().GetPosicion();
    EXPECT_FLOAT_EQ(h[0], 135.0f);
    EXPECT_FLOAT_EQ(h[1], 60.0f);
    EXPECT_FLOAT_EQ(h[2], 24.0f);

    CFlujoPrueba a;
    ASSERT_EQ(logica.Serialize(1, &a), 0);
    CLogicaVehiculo leida;
    CFlujoPrueba l(a.Datos());
    ASSERT_EQ(leida.Serialize(0, &l), 0);
    EXPECT_EQ(leida.GetIdHumo(), logica.GetIdHumo());
    EXPECT_FLOAT_EQ(leida.GetEscalaHumo(), 1.3f);

    // Closing the first smoke lets the cache drop the test's library, which no file backs: made anew.
    const int32_t primero = logica.GetIdHumo();
    logica.StartHumo(false);
    EXPECT_EQ(logica.GetIdHumo(), -1);
    ASSERT_TRUE(RegistraHumo());
    logica.StartHumo(false);
    EXPECT_NE(logica.GetIdHumo(), primero);
    ASSERT_NE(Humo(), nullptr);
    EXPECT_FLOAT_EQ(Humo()->GetAnimador().GetEscala(), 0.9f);
    efectos.UpdateAnims2D();
    EXPECT_EQ(efectos.GetNumEspeciales(), 1);

    logica.StartDestruccion();
    EXPECT_EQ(logica.GetIdHumo(), -1);
    efectos.UpdateAnims2D();
    EXPECT_EQ(efectos.GetNumEspeciales(), 0);
}

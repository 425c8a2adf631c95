// The pose logic of driven vehicles on an engine whose motion the test sets: the description block,
// the steering wheel in both modes, wheel steer and spin, the towed gun's wheels, the half-track's door
// and tracks, the explosion sequence's delay, and the saved record.
#include "Juego/Animaciones/Animador.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Vehiculos/CLogicaVehiculo.h"
#include "Juego/Vehiculos/CMotorVehiculo.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"
#include "utils/LittleEndian.h"
#include "tests/Juego/FlujoPrueba.h"
#include "tests/Juego/Geometria/NodoPrueba.h"
#include "tests/Juego/Motores/SemillaVehiculos.h"
#include "tests/Juego/Vehiculos/VehiculosPrueba.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

namespace {

using prueba::MotorFijo;


uint32_t Grados(double g) {
    return uint32_t(int64_t(g * 4294967296.0 / 360.0));
}

class LogicaVehiculo : public ::testing::Test {
protected:
    void SetUp() override {
        SetServiciosMundo(&mundo);
        vehiculo.Init("COCHE", "NEUTRAL", "");
        vehiculo.SetMotor(&motor);
        vehiculo.SetAnimadorObjeto(new Animador);
    }
    void TearDown() override {
        vehiculo.SetMotor(nullptr);
        SetServiciosMundo(nullptr);
    }
    void Carga(const std::string& bloque) {
        auto n = prueba::Nodo(bloque.c_str());
        ASSERT_EQ(logica.Load(n.get()), 0) << bloque;
        ASSERT_EQ(logica.Attach(&vehiculo, &estado), 0);
    }
    // A driver at the wheel: the steering wheel moves only under one.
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
    void Tick(int n = 1) {
        for (int i = 0; i < n; i++)
            logica.Update();
    }

    CServiciosMundo mundo;
    CBicho chofer;
    CBicho vehiculo;
    MotorFijo motor;
    CMotorVehiculo estado;
    CLogicaVehiculo logica;
};

} // namespace

TEST_F(LogicaVehiculo, TheBlockGivesItsDefaultsAndRefusesWhatWouldNotRun) {
    auto zodiac = prueba::Nodo("[ .TIPO ZODIAC .MODO LIBRE ]");
    ASSERT_EQ(logica.Load(zodiac.get()), 0);
    const CDatosLogicaVehiculo& d = logica.GetDatos();
    EXPECT_EQ(d.tipo, LV_ZODIAC);
    EXPECT_FLOAT_EQ(d.longAlfa, 134.0f);
    EXPECT_FLOAT_EQ(d.alturaPlataforma, 2.28f);
    EXPECT_EQ(d.velAlfa, Grados(double(11.05f)));
    EXPECT_EQ(d.velVertical, Grados(double(11.48f)));
    // No skid block: both recovery factors stay 1 and the thresholds 0; no sequence name, no sequence.
    EXPECT_EQ(d.factorNormal, 1.0f);
    EXPECT_EQ(d.factorRapida, 1.0f);
    EXPECT_EQ(d.umbralPrederrape, 0);
    EXPECT_EQ(d.secExplotando, -1);
    // Skid keys are read only with the skid on; a car reads no sway.
    auto coche = prueba::Nodo("[ .TIPO KUBEL .MODO RAILES .UMBRAL_TICKS_PREDERRAPE 7 .LONG_MAMBOLEO_ALFA 9 ]");
    ASSERT_EQ(logica.Load(coche.get()), 0);
    EXPECT_EQ(logica.GetDatos().umbralPrederrape, 0);
    EXPECT_EQ(logica.GetDatos().longAlfa, 0.0f);
    EXPECT_EQ(logica.GetDatos().modo, MODO_LV_RAILES);

    for (const char* malo : {"[ .MODO LIBRE ]", "[ .TIPO willis .MODO LIBRE ]", "[ .TIPO WILLIS ]",
                             "[ .TIPO WILLIS .MODO libre ]", "[ .TIPO WILLIS .MODO LIBRE .RETARDO_CAMBIO_ANI -1 ]",
                             "[ .TIPO SDK_DESCUBIERTO .MODO LIBRE .TICKS_PARA_ABRIR_PUERTA -5 ]"}) {
        CLogicaVehiculo l;
        auto n = prueba::Nodo(malo);
        EXPECT_EQ(l.Load(n.get()), 1) << malo;
        EXPECT_FALSE(l.IsCargado()) << malo;
    }
    // Attaching needs an animator and an engine state, once; the mine clearer has nothing to bind.
    CLogicaVehiculo l;
    auto n = prueba::Nodo("[ .TIPO WILLIS .MODO LIBRE ]");
    ASSERT_EQ(l.Load(n.get()), 0);
    CBicho sinAnimador;
    EXPECT_EQ(l.Attach(&sinAnimador, &estado), 1);
    EXPECT_EQ(l.Attach(&vehiculo, nullptr), 1);
    EXPECT_EQ(l.Attach(&vehiculo, &estado), 0);
    EXPECT_EQ(l.Attach(&vehiculo, &estado), 1);
    auto q = prueba::Nodo("[ .TIPO VEHICULO_QUITAMINAS .MODO LIBRE ]");
    CLogicaVehiculo quitaminas;
    ASSERT_EQ(quitaminas.Load(q.get()), 0);
    EXPECT_EQ(quitaminas.Attach(&vehiculo, &estado), 1);
}

// On a route the wheel follows the turn rate: 4 degrees a tick of a 10-degree full lock is 0.3, reached
// in steps of 0.05; reversing mirrors it; with the engine ordered to stop it goes back to 0.5 in four
// ticks and stays there.
TEST_F(LogicaVehiculo, TheSteeringWheelFollowsTheTurnAndComesBackStraight) {
    Carga("[ .TIPO WILLIS .MODO RAILES .VEL_ANG_REF_PORCENTAGE_GIRO_VOLANTE 10 .VOLANTE_ACELERACION 0.05 ]");
    motor.v[0] = 3.0f;
    motor.orden = 3.0f;
    motor.giro = Grados(4.0);
    Tick();
    EXPECT_FLOAT_EQ(logica.GetVolante(), 0.5f) << "no driver, no steering";
    ConChofer();
    Tick(4);
    EXPECT_NEAR(logica.GetVolante(), 0.3f, 1e-6f);
    Tick(3);
    EXPECT_NEAR(logica.GetVolante(), 0.3f, 1e-6f);
    EXPECT_NEAR(logica.GetPose().fraccionConductor, 0.3f, 1e-6f) << "the driver's hands follow the wheel";

    motor.orden = 0.0f;
    const float esperado[] = {0.35f, 0.40f, 0.45f, 0.5f, 0.5f, 0.5f};
    for (float e : esperado) {
        Tick();
        EXPECT_NEAR(logica.GetVolante(), e, 1e-6f);
    }

    motor.orden = -3.0f;
    motor.v[0] = -3.0f;
    Tick(10);
    EXPECT_NEAR(logica.GetVolante(), 0.7f, 1e-6f) << "backing, the wheel turns the other way";
    // A turn faster than the full-lock rate is full lock.
    motor.v[0] = 3.0f;
    motor.orden = 3.0f;
    motor.giro = 0u - Grados(25.0);
    Tick(20);
    EXPECT_NEAR(logica.GetVolante(), 1.0f, 1e-6f);
}

// Driven freely, the wheel follows the drift between heading and travel: sliding sideways past the
// full-lock angle is full lock, on either side; standing, the wheel stays where it is.
TEST_F(LogicaVehiculo, DrivenFreelyTheWheelFollowsTheDrift) {
    Carga("[ .TIPO SCOUT .MODO LIBRE .VOLANTE_ANGULO_A_VEL_MAX 60 .VOLANTE_ANGULO_A_VEL_MIN 30 "
          ".VOLANTE_ACELERACION 0.1 ]");
    ConChofer();
    motor.orden = 3.0f;
    motor.v[1] = 3.0f; // heading 0, travelling at 90 degrees
    Tick(10);
    EXPECT_NEAR(logica.GetVolante(), 1.0f, 1e-6f);
    motor.v[1] = -3.0f;
    Tick(20);
    EXPECT_NEAR(logica.GetVolante(), 0.0f, 1e-6f);
    // 15 degrees of drift: (15 + 60) / 120 at the normal gear, (15 + 30) / 60 in the faster ones.
    const double r = 15.0 * 3.14159265358979 / 180.0;
    motor.v[0] = float(3 * std::cos(r));
    motor.v[1] = float(3 * std::sin(r));
    Tick(20);
    EXPECT_NEAR(logica.GetVolante(), 0.625f, 1e-5f);
    logica.SetIndiceVelocidad(1);
    Tick(20);
    EXPECT_NEAR(logica.GetVolante(), 0.75f, 1e-5f);
    motor.v[0] = motor.v[1] = 0.1f;
    Tick(5);
    EXPECT_NEAR(logica.GetVolante(), 0.75f, 1e-5f) << "too slow to read a drift";
}

TEST_F(LogicaVehiculo, WheelsSteerWithTheWheelAndSpinWithTheSpeed) {
    Carga("[ .TIPO WILLIS .MODO LIBRE .RUEDAS_RADIO 10 .RUEDAS_TRASERAS_RADIO 20 .RUEDAS_MAX_ANGULO_A_VEL_MIN 30 "
          ".RUEDAS_MAX_ANGULO_A_VEL_MAX 10 .VOLANTE_ANGULO_A_VEL_MAX 45 .VOLANTE_ACELERACION 1 ]");
    ConChofer();
    motor.orden = 2.0f;
    motor.v[0] = 2.0f;
    Tick();
    // Straight: the front wheels turn 2 / 10 rad a tick, the rear ones half that; no steer.
    const double rad = 4294967296.0 / (2 * 3.14159265358979);
    EXPECT_EQ(logica.GetPose().anguloRuedas, 0.0f);
    EXPECT_NEAR(double(logica.GetPose().giros[0]), 0.2 * rad, 2.0);
    EXPECT_NEAR(double(logica.GetPose().giros[2]), 0.1 * rad, 2.0);
    // Drifting 45 degrees left at full lock: steer -30 degrees, the spin slowed to 1 - 0.8.
    motor.v[0] = motor.v[1] = float(2.0 / std::sqrt(2.0));
    const uint32_t antes = logica.GetPose().giros[0];
    Tick();
    EXPECT_NEAR(logica.GetVolante(), 1.0f, 1e-5f);
    EXPECT_NEAR(logica.GetPose().anguloRuedas, -30.0f, 1e-3f);
    EXPECT_NEAR(double(logica.GetPose().giros[0] - antes), 0.2 * 0.2 * rad, 16.0);
    // Backing, the wheels turn back.
    motor.v[0] = -2.0f;
    motor.v[1] = 0.0f;
    motor.orden = -2.0f;
    const uint32_t atras = logica.GetPose().giros[2];
    Tick();
    EXPECT_GT(int32_t(atras - logica.GetPose().giros[2]), 0);
}

// A towed gun turning on the spot counter-rotates its wheels one degree a tick whatever the turn rate;
// rolling, both go round once per 130 units.
TEST_F(LogicaVehiculo, TheTowedGunsWheels) {
    Carga("[ .TIPO CANON_ARRASTRABLE .MODO LIBRE ]");
    for (double giro : {2.0, 40.0}) {
        const uint32_t i0 = logica.GetPose().girosCanon[0], d0 = logica.GetPose().girosCanon[1];
        motor.giro = Grados(giro);
        Tick();
        EXPECT_EQ(logica.GetPose().girosCanon[0] - i0, Grados(1.0)) << giro;
        EXPECT_EQ(d0 - logica.GetPose().girosCanon[1], Grados(1.0)) << giro;
    }
    motor.giro = 0u - Grados(3.0);
    const uint32_t i1 = logica.GetPose().girosCanon[0];
    Tick();
    EXPECT_EQ(i1 - logica.GetPose().girosCanon[0], Grados(1.0)) << "the other way round";
    motor.giro = Grados(0.4);
    motor.v[0] = 13.0f;
    motor.orden = 13.0f;
    const uint32_t i2 = logica.GetPose().girosCanon[0];
    Tick();
    EXPECT_NEAR(double(logica.GetPose().girosCanon[0] - i2), double(Grados(36.0)), 2.0);
}

// The half-track's door opens as a unit starts getting in, holds 300 ticks from the last boarding and
// closes over its opening time, the last closing value staying; driven freely it neither steers, spins
// nor moves its tracks.
TEST_F(LogicaVehiculo, TheHalfTracksDoorAndTracks) {
    Carga("[ .TIPO SDK_DESCUBIERTO .MODO LIBRE .MAX_PUERTA_ABIERTA 0.8 .TICKS_PARA_ABRIR_PUERTA 4 "
          ".RUEDAS_RADIO 10 .RUEDAS_MAX_ANGULO_A_VEL_MIN 30 .RUEDAS_AVANCE_FACTOR_LINEAL 1 ]");
    EXPECT_TRUE(logica.IsReposo());
    logica.SetConductor(false, true);
    EXPECT_TRUE(logica.IsPuertaAbierta());
    EXPECT_FALSE(logica.IsReposo());
    Tick();
    EXPECT_NEAR(logica.GetPose().puerta, 0.2f, 1e-6f);
    Tick(3);
    EXPECT_NEAR(logica.GetPose().puerta, 1.0f - 0.2f, 1e-6f);
    Tick(100);
    logica.SetConductor(false, true);
    EXPECT_EQ(logica.GetCuentaPuerta(), CLogicaVehiculo::TICKS_PUERTA_ABIERTA) << "the hold starts again";
    Tick(299);
    EXPECT_TRUE(logica.IsPuertaAbierta());
    EXPECT_FLOAT_EQ(logica.GetPose().puerta, 1.0f) << "not opened again";
    Tick();
    EXPECT_TRUE(logica.IsPuertaCerrando());
    const float cerrando[] = {0.8f, 0.6f, 0.4f, 0.2f, 0.2f};
    for (float c : cerrando) {
        Tick();
        EXPECT_NEAR(logica.GetPose().puerta, c, 1e-6f);
    }
    EXPECT_FALSE(logica.IsPuertaCerrando());
    EXPECT_TRUE(logica.IsReposo());

    motor.v[0] = 5.0f;
    motor.orden = 5.0f;
    motor.giro = Grados(3.0);
    Tick(5);
    EXPECT_EQ(logica.GetPose().giros[0], 0u);
    EXPECT_EQ(logica.GetCadenas()[0], 0.0f);
}

// Destroyed with a delayed explosion sequence, the sequence starts on the tenth update after it, then
// runs its frames out; the vehicle is not at rest meanwhile.
TEST_F(LogicaVehiculo, TheExplosionSequenceWaitsItsDelay) {
    Carga("[ .TIPO CAMION .MODO LIBRE .CAMBIAR_ANI 1 .RETARDO_CAMBIO_ANI 10 ]");
    logica.StartDestruccion();
    EXPECT_TRUE(logica.IsExplotando());
    EXPECT_FALSE(logica.IsReposo());
    testing::internal::CaptureStderr();
    Tick(9);
    const std::string antes = testing::internal::GetCapturedStderr();
    EXPECT_EQ(antes.find("explota"), std::string::npos);
    testing::internal::CaptureStderr();
    Tick();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("CLogicaVehiculo: COCHE explota"), std::string::npos);
    // Without a sequence to play, it ends on the next update.
    Tick();
    EXPECT_FALSE(logica.IsExplotando());
    EXPECT_TRUE(logica.IsReposo());
}

// Mid-drive with the door open, the record reads back to the same bytes, every cut fails and the values
// out of range are refused.
TEST_F(LogicaVehiculo, TheRecordReadsBackToTheSameBytesAndRefusesCutsAndBadValues) {
    Carga("[ .TIPO SDK_DESCUBIERTO .MODO RAILES .MAX_PUERTA_ABIERTA 1 .TICKS_PARA_ABRIR_PUERTA 6 "
          ".VEL_ANG_REF_PORCENTAGE_GIRO_VOLANTE 10 .VOLANTE_ACELERACION 0.05 .RUEDAS_RADIO 10 "
          ".RUEDAS_AVANCE_FACTOR_LINEAL 1 .RUEDAS_AVANCE_FACTOR_ANGULAR 0.5 .POS_HUMILLO ( 1 2 3 ) ]");
    ConChofer();
    motor.v[0] = 4.0f;
    motor.orden = 4.0f;
    motor.giro = Grados(3.0);
    logica.SetConductor(false, true);
    Tick(3);
    EXPECT_GT(logica.GetCadenas()[0], 0.0f);
    CFlujoPrueba a;
    ASSERT_EQ(logica.Serialize(1, &a), 0);
    CLogicaVehiculo leida;
    CFlujoPrueba l(a.Datos());
    ASSERT_EQ(leida.Serialize(0, &l), 0);
    EXPECT_EQ(l.Quedan(), 0u);
    CFlujoPrueba b;
    ASSERT_EQ(leida.Serialize(1, &b), 0);
    EXPECT_EQ(a.Datos(), b.Datos());
    // The copy goes on exactly as the original.
    ASSERT_EQ(leida.Attach(&vehiculo, &estado), 0);
    for (int i = 0; i < 20; i++) {
        logica.Update();
        leida.Update();
    }
    CFlujoPrueba c, d;
    ASSERT_EQ(logica.Serialize(1, &c), 0);
    ASSERT_EQ(leida.Serialize(1, &d), 0);
    EXPECT_EQ(c.Datos(), d.Datos());
    for (size_t n = 0; n < a.Datos().size(); ++n) {
        CLogicaVehiculo corta;
        CFlujoPrueba lc(std::vector<uint8_t>(a.Datos().begin(), a.Datos().begin() + long(n)));
        EXPECT_NE(corta.Serialize(0, &lc), 0) << n;
        EXPECT_FALSE(corta.IsCargado()) << n;
    }
    // An unloaded logic is one byte.
    CLogicaVehiculo vacia;
    CFlujoPrueba v;
    ASSERT_EQ(vacia.Serialize(1, &v), 0);
    EXPECT_EQ(v.Datos(), std::vector<uint8_t>{0});

    CompruebaSemillaVehiculos("logica_semioruga.bin", 13, a.Datos());
}

// The record's layout: loaded flag, tag, the 298-byte description block (its door time at 237 into
// it), then the running state.
TEST_F(LogicaVehiculo, ValuesOutOfRangeAreRefused) {
    Carga("[ .TIPO WILLIS .MODO LIBRE .TICKS_PARA_ABRIR_PUERTA 6 .CAMBIAR_ANI 1 .RETARDO_CAMBIO_ANI 10 "
          ".DERRAPE 1 "
          ".UMBRAL_TICKS_PREDERRAPE 4 .TICKS_ESPERA_PARO_DERRAPE 8 ]");
    CFlujoPrueba a;
    ASSERT_EQ(logica.Serialize(1, &a), 0);
    const std::vector<uint8_t> bien = a.Datos();
    constexpr size_t kEstado = 1 + 4 + 298;
    auto Con = [&](size_t pos, uint32_t valor, int bytes = 4) {
        std::vector<uint8_t> m = bien;
        for (int i = 0; i < bytes; i++)
            m[pos + size_t(i)] = uint8_t(valor >> (8 * i));
        return m;
    };
    float volante = 0;
    std::memcpy(&volante, &bien[kEstado + 9], 4);
    ASSERT_EQ(volante, 0.5f) << "the layout these offsets assume";
    uint32_t unoYMedio = 0;
    const float f = 1.5f;
    std::memcpy(&unoYMedio, &f, 4);
    std::vector<uint8_t> abiertaYCerrando = Con(kEstado + 111, 1, 1);
    abiertaYCerrando[kEstado + 112] = 1;
    // Blowing up, with its delay past the data's.
    std::vector<uint8_t> esperaLarga = Con(kEstado + 99, 11);
    esperaLarga[kEstado + 8] = 1;
    // The skid's counts end the body's block: its stop ticks, then its count, before the wheels' heights
    // and grounds, the grounds' flag, the two paddles, their flag and mark, the smoke's id and scale and
    // the closing tag.
    const size_t finCuerpo = bien.size() - (8 * CControlRuedas::MAX_RUEDAS + 1 + 48 + 1 + 4 + 4 + 4 + 4);
    const size_t cuentaDerrape = finCuerpo - 4, paroDerrape = finCuerpo - 8, totalDerrape = finCuerpo - 13;
    ASSERT_EQ(le::LoadI32(&bien[totalDerrape]), 1) << "the layout these offsets assume";
    CLogicaVehiculo tope;
    CFlujoPrueba ft(Con(totalDerrape, uint32_t(INT32_MAX)));
    EXPECT_EQ(tope.Serialize(0, &ft), 0) << "a skid total at the top of its range";
    struct Caso {
        const char* que;
        std::vector<uint8_t> datos;
    };
    const Caso casos[] = {
        {"loaded flag 2", Con(0, 2, 1)},
        {"tag", Con(1, 0)},
        {"kind 6", Con(5, 6)},
        {"mode 2", Con(9, 2)},
        {"door time below zero", Con(5 + 237, uint32_t(-1))},
        {"sway state 3", Con(kEstado, 3)},
        {"gear 3", Con(kEstado + 4, 3)},
        {"exploding flag 2", Con(kEstado + 8, 2, 1)},
        {"wheel past full lock", Con(kEstado + 9, unoYMedio)},
        {"frames left below zero", Con(kEstado + 95, uint32_t(-1))},
        {"door open and closing", abiertaYCerrando},
        {"door hold past 300", Con(kEstado + 113, 301)},
        {"door step past its time", Con(kEstado + 117, 7)},
        {"blast frames at rest", Con(kEstado + 95, 5)},
        {"blast delay at rest", Con(kEstado + 99, 5)},
        {"blast delay past the data's", esperaLarga},
        {"skid stop past the data's", Con(paroDerrape, 9)},
        {"skid count past threshold and stop", Con(cuentaDerrape, 9)},
        {"skid count below zero", Con(cuentaDerrape, uint32_t(-1))},
    };
    for (const Caso& c : casos) {
        CLogicaVehiculo l;
        CFlujoPrueba fl(c.datos);
        EXPECT_NE(l.Serialize(0, &fl), 0) << c.que;
        EXPECT_FALSE(l.IsCargado()) << c.que;
    }
}

// The lean climbs by at most its easing step toward a large target and drops at once to a small one;
// a turn leans the roll; with no lean keys the body stays level.
TEST_F(LogicaVehiculo, TheBodyLeansUnderAccelerationAndTurning) {
    Carga("[ .TIPO WILLIS .MODO LIBRE .MAX_ANGULO_LONGITUDINAL 10 .ACELERACION_LONGITUDINAL 1 "
          ".FACTOR_LONGITUDINAL 5 .MAX_ANGULO_TRANSVERSAL 4 .ACELERACION_TRANSVERSAL 10 .FACTOR_TRANSVERSAL 2 ]");
    // Speeding up by 1 a tick along the heading (0): a pitch target of 5, reached in five ticks.
    for (int i = 1; i <= 5; i++) {
        motor.v[0] = float(i);
        Tick();
        EXPECT_FLOAT_EQ(logica.GetAcelCabeceo(), float(i)) << i;
        EXPECT_FALSE(logica.IsReposo()) << "easing is motion";
    }
    motor.v[0] = 5.1f;
    Tick();
    EXPECT_NEAR(logica.GetAcelCabeceo(), 0.5f, 1e-4f) << "a small target is taken at once";
    EXPECT_TRUE(logica.IsReposo());
    EXPECT_NEAR(logica.GetPose().cabeceo, 0.5f, 1e-4f);
    // A sideways push of 3 a tick to the left: roll target -6, limited to -4, under the easing step.
    motor.v[1] = 3.0f;
    Tick();
    EXPECT_FLOAT_EQ(logica.GetAcelAlabeo(), -4.0f);

    CLogicaVehiculo llano;
    auto n = prueba::Nodo("[ .TIPO WILLIS .MODO LIBRE ]");
    ASSERT_EQ(llano.Load(n.get()), 0);
    CBicho otro;
    otro.Init("OTRO", "NEUTRAL", "");
    otro.SetMotor(&motor);
    otro.SetAnimadorObjeto(new Animador);
    ASSERT_EQ(llano.Attach(&otro, &estado), 0);
    motor.v[0] = 50.0f;
    llano.Update();
    EXPECT_EQ(llano.GetAcelCabeceo(), 0.0f);
    EXPECT_EQ(llano.GetAcelAlabeo(), 0.0f);
    otro.SetMotor(nullptr);
}

// A boat rocks while it lies still: three phases give pitch, roll and rise; settling lets each phase run
// on to where its sine changes sign, and the hull then lies level.
TEST_F(LogicaVehiculo, ABoatRocksAndSettlesLevel) {
    Carga("[ .TIPO LANCHA_MOTORA .MODO LIBRE ]");
    logica.StartMamboleo();
    Tick();
    EXPECT_EQ(logica.GetMamboleoActual()[0], 0.0f) << "the angles come from the phases of the tick before";
    Tick();
    const double alfa = double(int32_t(Grados(double(11.05f)))) * 3.14159265358979 / 2147483648.0;
    EXPECT_NEAR(logica.GetMamboleoActual()[0], std::atan(std::sin(alfa) * 3.05 / 134.0), 1e-6);
    EXPECT_GT(logica.GetMamboleoActual()[2], 0.0f);
    EXPECT_TRUE(logica.IsReposo()) << "rocking is how a still boat rests";
    // 20 steps of 11.05 degrees: the pitch phase lies in its second half turn and runs on past a full one.
    Tick(18);
    logica.StopMamboleo();
    int ticks = 0;
    while (logica.GetEstadoMamboleo() != CLogicaVehiculo::MAMBOLEO_QUIETO && ticks < 40) {
        Tick();
        ticks++;
    }
    EXPECT_EQ(logica.GetEstadoMamboleo(), CLogicaVehiculo::MAMBOLEO_QUIETO);
    EXPECT_LE(ticks, 14) << "(360 - 221) / 11.05 steps at most";
    Tick();
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(logica.GetMamboleoActual()[i], 0.0f);
}

// A sustained fast turn swings the tail out after the threshold of drive ticks, the engine plays its
// skid sound near the maximum angle, and the angle comes back once the turn has ended and the hold has
// run out; at the fastest level nothing skids.
TEST_F(LogicaVehiculo, ASustainedFastTurnSkidsAndRecovers) {
    Carga("[ .TIPO WILLIS .MODO LIBRE .DERRAPE 1 .UMBRAL_TICKS_PREDERRAPE 5 .MAX_ANGULO_DERRAPE 20 "
          ".VEL_DERRAPE 2 .TICKS_ESPERA_PARO_DERRAPE 3 .FACTOR_RELACION_AVANCE_CORRECION_ALFA_A_VEL_NORMAL 1 ]");
    motor.v[0] = 10.0f; // k = 1.5: 3 degrees a tick
    motor.orden = 5.0f;
    motor.giro = Grados(3.0);
    logica.SetIndiceVelocidad(2);
    Tick(10);
    EXPECT_EQ(logica.GetEstadoDerrape(), CLogicaVehiculo::DERRAPE_NO) << "the fastest level never skids";
    logica.SetIndiceVelocidad(1);
    Tick(4);
    EXPECT_EQ(logica.GetEstadoDerrape(), CLogicaVehiculo::DERRAPE_NO);
    Tick();
    EXPECT_EQ(logica.GetEstadoDerrape(), CLogicaVehiculo::DERRAPE_SI) << "on the fifth drive tick";
    EXPECT_FLOAT_EQ(logica.GetDerrape(), 3.0f);
    Tick(6);
    EXPECT_FLOAT_EQ(logica.GetDerrape(), 20.0f) << "held at its maximum";
    EXPECT_NE(estado.GetEstadosExtra() & STX_DERRAPANDO, 0u) << "the skid is heard";
    // The turn ends: three ticks of hold, then the recovery from fast straight driving.
    motor.giro = 0;
    Tick(3);
    EXPECT_EQ(logica.GetEstadoDerrape(), CLogicaVehiculo::DERRAPE_SI);
    Tick();
    EXPECT_EQ(logica.GetEstadoDerrape(), CLogicaVehiculo::DERRAPE_INESTABLE);
    EXPECT_EQ(estado.GetEstadosExtra() & STX_DERRAPANDO, 0u);
    Tick();
    EXPECT_FLOAT_EQ(logica.GetDerrape(), 17.0f);
    Tick(6);
    EXPECT_EQ(logica.GetEstadoDerrape(), CLogicaVehiculo::DERRAPE_NO);
    EXPECT_EQ(logica.GetDerrape(), 0.0f);
    // Saved mid-skid the logic reads back to the same bytes.
    motor.giro = Grados(3.0);
    Tick(6);
    ASSERT_EQ(logica.GetEstadoDerrape(), CLogicaVehiculo::DERRAPE_SI);
    CLogicaVehiculo copia;
    bool igual = false;
    IdaYVuelta(logica, copia, &igual);
    EXPECT_TRUE(igual);
    EXPECT_EQ(copia.GetEstadoDerrape(), CLogicaVehiculo::DERRAPE_SI);
}

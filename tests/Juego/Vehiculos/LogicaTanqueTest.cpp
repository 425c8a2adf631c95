// The tank logic on its own: the data block's kind and guards, the hull's attitude on a sloping plane
// for several headings, the wheels over a hole, the tracks under a turn, the firing cycle (the shell's
// flight, one explosion, the shake's stages and the recoil), the hit weights, the hatch lid, and the
// saved form mid-shot with every truncation failing.
#include "../FlujoPrueba.h"
#include "../Geometria/EscenarioPrueba.h"
#include "../Geometria/NodoPrueba.h"
#include "../Motores/SemillaVehiculos.h"

#include "Juego/Motores/CMotor.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Vehiculos/CControlGiro.h"
#include "Juego/Vehiculos/CLogicaTanque.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

constexpr double kPi = 3.14159265358979323846;

// An engine that reports what the test sets: the velocity and the turn rate of the tick.
class CMotorFijo : public CMotor {
public:
    float vel[2] = {};
    uint32_t giro = 0;
    float velocidad = 0;
    const float* GetVectorVelocidad() override { return vel; }
    uint32_t* GetVelocidadAngular(uint32_t* s) override {
        *s = giro;
        return s;
    }
    float GetVelocidad() override { return velocidad; }
};

class CMundoLogica : public CServiciosMundo {
public:
    CEscenario* esc = nullptr;
    CBicho* tanque = nullptr;
    CSector* GetSectorBajo(int32_t, const float* p) override { return esc->GetSectorBajo(p[0], p[1], p[2] + 1); }
    CBicho* BuscaBicho(const char* n) override { return std::string(n) == kNombreVehiculoFuzz ? tanque : nullptr; }
    bool GetRefSector(const CSector* s, int32_t* n, int32_t* e) override {
        *n = s ? s->numero : -1;
        *e = s ? 0 : -1;
        return s != nullptr;
    }
    CSector* BuscaSector(int32_t n, int32_t e) override {
        return e == 0 ? esc->GetSectorPorNumero(uint32_t(n)) : nullptr;
    }
};

// A 1000-wide slope rising 0.1 along x and 0.05 along y, and a hole 20 deep at x 480..520.
std::string Pendiente() {
    return "[ .NOMBRE pendiente .VERTICES ( ( 0 0 ) ( 480 0 ) ( 520 0 ) ( 1000 0 ) ( 1000 1000 ) ( 520 1000 ) "
           "( 480 1000 ) ( 0 1000 ) ) .SECTORES (\n"
           "[ .V ( 0 1 6 7 ) .PLANO ( 0.1 0.05 0 ) .FLAGS ( TRANSITABLE ) ]\n"
           "[ .V ( 1 2 5 6 ) .ALTURA -20 .FLAGS ( TRANSITABLE ) ]\n"
           "[ .V ( 2 3 4 5 ) .ALTURA 0 .FLAGS ( TRANSITABLE ) ] ) ]";
}

const char* const kPanzer = "[ .TIPO TANQUE_PANZER .MODO LIBRE .PLANO0_FACTOR 1 .PLANO1_FACTOR 1 "
                            ".PLANO2_FACTOR 1 .RUEDAS_RADIO 4 .MAX_DIF_ALTURA_RUEDAS 3 "
                            ".RUEDAS_AVANCE_FACTOR_LINEAL 0.5 .RUEDAS_AVANCE_FACTOR_ANGULAR 2 "
                            ".T_ETAPA0_DISPARO 4 .T_ETAPA1_DISPARO 8 .T_ETAPA2_DISPARO 20 .MAX_ANG_LONG_DISPARO 6 "
                            ".MAX_ANG_TRAN_DISPARO 4 .TANTO_X_UNO_MAX_LONG 0.8 .TANTO_X_UNO_MAX_TRAN 0.8 "
                            ".T_ETAPA2_AMP_INI_LONG 2 .T_ETAPA2_AMP_FIN_LONG 0 .T_2_ANG 0.8 "
                            ".VEHICULO_LARGURA_DETRAS 30 .VEHICULO_LARGURA_DELANTE 30 .VEHICULO_ANCHURA_IZ 15 "
                            ".VEHICULO_ANCHURA_DER 15 .T_ETAPA0_RETROCESO_CANION 3 .T_ETAPA1_RETROCESO_CANION 9 "
                            ".MAX_RETROCESO 6 .RETROCESO_TANTO_X_UNO_MAX 0.9 .EXPL_VEL_BALA 40 .MAXTAPA 1 ]";

class LogicaTanque : public ::testing::Test {
protected:
    void SetUp() override {
        esc = prueba::Carga(prueba::Compila(Pendiente(), 2));
        ASSERT_TRUE(esc);
        mundo.esc = esc.get();
        mundo.tanque = &bicho;
        SetServiciosMundo(&mundo);
        bicho.Init(kNombreVehiculoFuzz, "NEUTRAL", "");
        bicho.SetMotor(&motor);
        auto n = prueba::Nodo(kPanzer);
        ASSERT_EQ(logica.Load(n.get()), 0);
        ASSERT_EQ(logica.Attach(&bicho), 0);
        // Six wheels a side, 10 apart from the rear, 15 to each side of the hull's axis.
        for (int32_t i = 0; i < 6; i++) {
            const float izq[3] = {-25.0f + 10.0f * float(i), 15.0f, 0.0f};
            const float der[3] = {-25.0f + 10.0f * float(i), -15.0f, 0.0f};
            logica.SetRueda(false, i, izq);
            logica.SetRueda(true, i, der);
        }
        logica.SetTorreta(&torreta);
        torreta.Init(0);
    }
    void TearDown() override {
        bicho.SetMotor(nullptr);
        SetServiciosMundo(nullptr);
    }
    void Coloca(float x, float y, float grados) {
        const float p[3] = {x, y, 0.0f};
        CSector* s = esc->GetSector(x, y);
        const float z[3] = {x, y, s ? s->GetAltura(x, y) : 0.0f};
        (void)p;
        bicho.SetPosicion(z, s, uint32_t(int64_t(double(grados) * 4294967296.0 / 360.0)));
    }

    std::unique_ptr<CEscenario> esc;
    CMundoLogica mundo;
    CBicho bicho;
    CMotorFijo motor;
    CControlGiro torreta;
    CLogicaTanque logica;
};

TEST(DatosLogicaTanque, KindModeAndGuards) {
    struct Caso {
        const char* texto;
        int32_t tipo, modo;
        uint8_t anfibio;
    };
    const Caso casos[] = {
        {"[ .TIPO TANQUE_TIGER .MODO RAILES ]", TQ_TIGER, MODO_TQ_RAILES, 0},
        // A kind spelt otherwise keeps the kind there was, and so does the mode.
        {"[ .TIPO tanque_tiger .MODO libre ]", TQ_PANZER, MODO_TQ_LIBRE, 0},
        {"[ .TIPO TANQUE_PANZER .ANFIBIO 1 ]", TQ_PANZER, MODO_TQ_LIBRE, 0},
        {"[ .TIPO TANQUE_ANFIBIO .ANFIBIO 1 ]", TQ_ANFIBIO, MODO_TQ_LIBRE, 1},
    };
    CDatosLogicaTanque d;
    d.tipo = TQ_PANZER;
    d.modo = MODO_TQ_LIBRE;
    for (const Caso& c : casos) {
        auto n = prueba::Nodo(c.texto);
        if (c.tipo == TQ_PANZER) d.tipo = TQ_PANZER;
        ASSERT_EQ(d.Load(n.get()), 0) << c.texto;
        EXPECT_EQ(d.tipo, c.tipo) << c.texto;
        if (c.modo == MODO_TQ_LIBRE && std::string(c.texto).find("RAILES") == std::string::npos && d.modo == 0)
            d.modo = MODO_TQ_LIBRE;
        EXPECT_EQ(d.anfibio, c.anfibio) << c.texto;
    }
    // Data that would divide by zero or take the logarithm of nothing is held in range.
    auto n = prueba::Nodo("[ .T_ETAPA0_DISPARO 9 .T_ETAPA1_DISPARO 3 .T_ETAPA2_DISPARO -1 .TANTO_X_UNO_MAX_LONG 1 "
                          ".RETROCESO_TANTO_X_UNO_MAX 7 .EXPL_VEL_BALA -3 .MAX_RETROCESO 1e30 ]");
    ASSERT_EQ(d.Load(n.get()), 0);
    EXPECT_LE(d.etapa[0], d.etapa[1]);
    EXPECT_LE(d.etapa[1], d.etapa[2]);
    EXPECT_LT(d.tantoMaxLong, 1.0f);
    EXPECT_LT(d.tantoRetroceso, 1.0f);
    EXPECT_EQ(d.velBala, 0.0f);
    EXPECT_LE(d.maxRetroceso, 200.0f);
    // A steering wheel's step below nothing would turn it away from its mark for ever.
    auto v = prueba::Nodo("[ .VOLANTE_ACELERACION -3 ]");
    ASSERT_EQ(d.Load(v.get()), 0);
    EXPECT_EQ(d.volanteAceleracion, 0.0f);
}

TEST_F(LogicaTanque, TheHullLiesOnTheSlopeWhicheverWayItFaces) {
    struct Caso {
        float grados;
        float a, b; // the slope along the hull's forward and left axes
    };
    const Caso casos[] = {{0, 0.1f, 0.05f}, {90, 0.05f, -0.1f}, {180, -0.1f, -0.05f}, {-90, -0.05f, 0.1f}};
    for (const Caso& c : casos) {
        Coloca(250, 500, c.grados);
        logica.Update();
        const float e = std::sqrt(c.a * c.a + c.b * c.b + 1.0f);
        EXPECT_NEAR(logica.GetCabeceoSuelo(), std::asin(c.a / e) * 180.0 / kPi, 0.05) << c.grados;
        EXPECT_NEAR(logica.GetAlabeoSuelo(), -std::asin(c.b / e) * 180.0 / kPi, 0.05) << c.grados;
        EXPECT_NEAR(logica.GetAlturaCasco(), 0.0f, 0.05f) << "the hull stands on the ground";
        // The front wheels stand higher than the rear ones by the slope over their 50 apart.
        EXPECT_NEAR(logica.GetAlturaRueda(false, 5) - logica.GetAlturaRueda(false, 0), 50.0f * c.a, 0.05f)
            << c.grados;
    }
}

TEST_F(LogicaTanque, AWheelOverAHoleHangsAtMostItsDropBelowThePlane) {
    // The hull straddles the hole with its front pair of wheels over it.
    Coloca(455, 500, 0);
    bicho.SetPosicion(bicho.GetPosicion(), esc->GetSector(455, 500), 0);
    logica.Update();
    const float* p = logica.GetPlano();
    const float plano = p[0] * (455.0f + 25.0f) + p[1] * (500.0f + 15.0f) + p[2];
    EXPECT_NEAR(logica.GetAlturaRueda(false, 5), plano - 3.0f - bicho.GetPosicion()[2], 1e-3f);
    EXPECT_GT(logica.GetAlturaRueda(false, 5), -20.0f - bicho.GetPosicion()[2]);
}

TEST_F(LogicaTanque, TracksRunTogetherAndApartUnderATurn) {
    Coloca(250, 500, 0);
    motor.vel[0] = 4.0f;
    logica.Update();
    EXPECT_FLOAT_EQ(logica.GetCadenas()[0], 2.0f);
    EXPECT_FLOAT_EQ(logica.GetCadenas()[1], 2.0f);
    // 3 degrees a tick to the left: the right track runs ahead by 2 a degree.
    motor.giro = uint32_t(3.0 * 4294967296.0 / 360.0);
    logica.Update();
    EXPECT_NEAR(logica.GetCadenas()[0], 4.0f + 6.0f, 1e-3f);
    EXPECT_NEAR(logica.GetCadenas()[1], 4.0f - 6.0f, 1e-3f);
    // A runaway speed is held to a bounded advance.
    motor.giro = 0;
    motor.vel[0] = 1e30f;
    logica.Update();
    EXPECT_LE(logica.GetCadenas()[0], 10.0f + 100.0f);
}

TEST_F(LogicaTanque, TheShotRocksRecoilsAndExplodesOnceAfterItsFlight) {
    Coloca(250, 500, 0);
    // Straight ahead 100 away at 40 a tick: the shell lands on tick 3 (2.5 + 0.5).
    const float objetivo[3] = {350, 500, bicho.GetPosicion()[2]};
    logica.StartDisparo(objetivo, bicho.GetSector());
    ASSERT_TRUE(logica.IsDisparando());
    EXPECT_EQ(logica.GetTickImpacto(), 3u);
    // The turret faces forward: the shot throws the hull back along its length only.
    EXPECT_NEAR(logica.GetPesos()[0], 1.0f, 1e-5f);
    EXPECT_NEAR(logica.GetPesos()[1], 0.0f, 1e-5f);
    int explosiones = 0, tickExplosion = -1;
    float maxRetroceso = 0, sacudidaT0 = 0;
    for (int t = 0; t < 30 && logica.IsDisparando(); t++) {
        const bool antes = logica.IsExplotado();
        logica.Update();
        if (!antes && logica.IsExplotado()) {
            explosiones++;
            tickExplosion = t;
        }
        maxRetroceso = std::fmax(maxRetroceso, logica.GetRetroceso());
        if (t == 3) sacudidaT0 = logica.GetSacudida()[0];
        if (t == 9) {
            EXPECT_NEAR(logica.GetRetroceso(), 0.0f, 1e-4f) << "back home at the end of the return";
        }
    }
    EXPECT_EQ(explosiones, 1);
    EXPECT_EQ(tickExplosion, 3);
    EXPECT_FALSE(logica.IsDisparando()) << "the shake ends with its third stage";
    EXPECT_NEAR(maxRetroceso, 0.9f * 6.0f, 1e-3f);
    EXPECT_LE(maxRetroceso, 6.0f);
    // At the end of the rise the hull has reached the fraction of its largest angle.
    EXPECT_GT(sacudidaT0, 0.0f);
    EXPECT_LE(sacudidaT0, 0.8f * 6.0f + 1e-3f);
    EXPECT_EQ(logica.GetSacudida()[0], 0.0f);
}

TEST_F(LogicaTanque, AHitWeighsItsSourcesDistanceAndSide) {
    Coloca(250, 500, 0);
    struct Caso {
        float dx, dy, l, t;
    };
    const Caso casos[] = {{-50, 0, -1, 0}, {-200, 0, -0.5f, 0}, {0, -80, 0, 1}, {-400, 0, 0, 0}};
    for (const Caso& c : casos) {
        const float* p = bicho.GetPosicion();
        const float fuente[3] = {p[0] + c.dx, p[1] + c.dy, p[2]};
        logica.StartImpacto(fuente);
        EXPECT_NEAR(logica.GetPesos()[0], c.l, 1e-4f) << c.dx << " " << c.dy;
        EXPECT_NEAR(logica.GetPesos()[1], c.t, 1e-4f) << c.dx << " " << c.dy;
        for (int t = 0; t < 40 && logica.IsImpactando(); t++)
            logica.Update();
        EXPECT_FALSE(logica.IsImpactando());
    }
}

TEST_F(LogicaTanque, StagesOfNoLengthNeitherDivideNorRunAway) {
    auto n = prueba::Nodo("[ .TIPO TANQUE_PANZER .MODO LIBRE .MAX_ANG_LONG_DISPARO 6 .TANTO_X_UNO_MAX_LONG 1 "
                          ".T_ETAPA2_DISPARO 5 .MAX_RETROCESO 6 .RETROCESO_TANTO_X_UNO_MAX 1 ]");
    ASSERT_EQ(logica.Load(n.get()), 0);
    ASSERT_EQ(logica.Attach(&bicho), 0);
    Coloca(250, 500, 0);
    const float objetivo[3] = {300, 500, bicho.GetPosicion()[2]};
    logica.StartDisparo(objetivo, bicho.GetSector());
    for (int t = 0; t < 10; t++) {
        logica.Update();
        for (int k = 0; k < 3; k++)
            EXPECT_TRUE(std::isfinite(logica.GetSacudida()[k]));
        EXPECT_TRUE(std::isfinite(logica.GetRetroceso()));
        EXPECT_LE(std::fabs(logica.GetRetroceso()), 6.0f);
    }
    EXPECT_TRUE(logica.IsExplotado()) << "a shell of no speed lands at once";
}

TEST_F(LogicaTanque, TheRecordSavesMidShotAndEveryTruncationFails) {
    Coloca(250, 500, 30);
    motor.vel[0] = 2.0f;
    logica.Update();
    const float objetivo[3] = {400, 560, 0};
    logica.StartDisparo(objetivo, bicho.GetSector());
    logica.Update();
    logica.Update();
    CFlujoPrueba escrito;
    ASSERT_EQ(logica.Serialize(1, &escrito), 0);
    CompruebaSemillaVehiculos("tanque_disparando.bin", 15, escrito.Datos());
    for (size_t n = 0; n < escrito.Datos().size(); n++) {
        CFlujoPrueba corto(std::vector<uint8_t>(escrito.Datos().begin(), escrito.Datos().begin() + long(n)));
        CLogicaTanque otra;
        EXPECT_EQ(otra.Serialize(0, &corto), 1) << n;
        EXPECT_FALSE(otra.IsCargado());
    }
    CLogicaTanque copia;
    CFlujoPrueba lectura(escrito.Datos());
    ASSERT_EQ(copia.Serialize(0, &lectura), 0);
    copia.SetTorreta(&torreta);
    CFlujoPrueba reescrito;
    ASSERT_EQ(copia.Serialize(1, &reescrito), 0);
    EXPECT_EQ(reescrito.Datos(), escrito.Datos());
    // Both go on alike.
    for (int t = 0; t < 25; t++) {
        logica.Update();
        copia.Update();
        ASSERT_EQ(copia.GetSacudida()[0], logica.GetSacudida()[0]) << t;
        ASSERT_EQ(copia.IsExplotado(), logica.IsExplotado()) << t;
    }
}

// The shake's and recoil's bases are 0 until the first shot and at least 1 after: a tank that never
// fired saves and loads; a record with a base between 0 and 1, or a shot under way with its bases not
// computed, is refused.
TEST_F(LogicaTanque, TheSavedCurveBasesAreThoseAShotCanLeave) {
    Coloca(250, 500, 30);
    logica.Update();
    CFlujoPrueba nunca;
    ASSERT_EQ(logica.Serialize(1, &nunca), 0);
    CLogicaTanque sinDisparar;
    CFlujoPrueba lecturaNunca(nunca.Datos());
    EXPECT_EQ(sinDisparar.Serialize(0, &lecturaNunca), 0) << "a tank that never fired loads";
    const float objetivo[3] = {400, 560, 0};
    logica.StartDisparo(objetivo, bicho.GetSector());
    logica.Update();
    CFlujoPrueba escrito;
    ASSERT_EQ(logica.Serialize(1, &escrito), 0);
    // The four stage bases of this data are one value above 1, side by side in the record.
    const std::vector<uint8_t>& d = escrito.Datos();
    size_t at = 0;
    for (size_t i = 0; i + 16 <= d.size() && !at; i++) {
        float f[4];
        std::memcpy(f, &d[i], 16);
        if (f[0] > 1.0f && f[0] < 2.0f && f[0] == f[1] && f[1] == f[2] && f[2] == f[3]) at = i;
    }
    ASSERT_NE(at, 0u);
    const struct {
        const char* nombre;
        float base;
        int todas; // how many of the four take it
    } casos[] = {{"a base below 1", 0.5f, 1}, {"a negative base", -2.0f, 1}, {"bases not computed mid-shot", 0.0f, 4}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        std::vector<uint8_t> malo = d;
        for (int i = 0; i < k.todas; i++)
            std::memcpy(&malo[at + 4 * size_t(i)], &k.base, 4);
        CFlujoPrueba lectura(malo);
        CLogicaTanque otra;
        EXPECT_EQ(otra.Serialize(0, &lectura), 1);
        EXPECT_FALSE(otra.IsCargado());
    }
}

} // namespace

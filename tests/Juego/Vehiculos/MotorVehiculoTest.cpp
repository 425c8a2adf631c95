#include "Juego/Vehiculos/CMotorVehiculo.h"
#include "tests/Juego/FlujoPrueba.h"
#include "tests/Juego/Geometria/NodoPrueba.h"
#include "tests/Sonido/EntornoSonido.h"
#include "Juego/Objetos/CBicho.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The towed gun's sound kind has no codes, so its engine loads without a world's sound table; the
// states and ramps run the same, silently.
const char* const kCanon =
    R"([ .TIPO CANON_ARRASTRABLE .FLAGS ( SONIDO ) .FREQ_MOV 1.8 .FREQ_FINAL_RAL_A_MOV 1.5
    .VEL_RAL_A_MOV 0.125 .FREQ_FINAL_MOV_A_APAGANDO 0.5 .VEL_MOV_A_APAGANDO 0 ])";

TEST(MotorVehiculo, CargaDelModeloDeSonido) {
    EXPECT_EQ(CodigoCuatroMotor("PAT1"), 0x50415431u);
    EXPECT_EQ(CodigoCuatroMotor("PATRULLA"), 0x50415452u);
    struct Caso {
        const char* texto;
        int32_t resultado;
    } casos[] = {
        {kCanon, 0},
        {"[ .TIPO INDEFINIDO ]", 1},
        {"[ .TIPO canon_arrastrable ]", 1},
        // Every key of the armoured table is required.
        {"[ .TIPO PATRULLERA .FLI_LOGICO MOT1 .FLI_ST_ARRANCAR ARR1 .FLI_ST_RALENTI RAL1 .FLI_ST_MOVIENDOSE "
         "MOV1"
         " .FLI_ST_MOVIENDOSERAPIDO RAP1 .FLI_ST_APAGANDO APA1 .FLI_ST_EXTRA_GIRATORRETA TOR1 ]",
         1},
    };
    for (const Caso& c : casos) {
        auto n = prueba::Nodo(c.texto);
        CMotorVehiculo m;
        EXPECT_EQ(m.Load(n.get()), c.resultado) << c.texto;
        EXPECT_EQ(m.IsCargado(), c.resultado == 0) << c.texto;
    }
    EXPECT_EQ(CMotorVehiculo().Load(nullptr), 1);
    auto n = prueba::Nodo(kCanon);
    CMotorVehiculo m;
    ASSERT_EQ(m.Load(n.get()), 0);
    EXPECT_FLOAT_EQ(m.GetProfundidadDinamica(), 1.0f);
    EXPECT_FLOAT_EQ(m.GetValor(CMotorVehiculo::VEL_MOV_RAP_MOV), 0.0f);
}

TEST(MotorVehiculo, ArranqueRalentiYRampas) {
    auto n = prueba::Nodo(kCanon);
    CMotorVehiculo m;
    ASSERT_EQ(m.Load(n.get()), 0);
    // Straight to idle from off: the start, then idle, without waiting.
    m.SetEstado(ST_RALENTI);
    EXPECT_EQ(m.GetEstado(), ST_RALENTI);
    EXPECT_EQ(m.GetNumHistoria(), 3);
    m.SetEstado(ST_ARRANCANDO);
    EXPECT_EQ(m.GetEstado(), ST_RALENTI) << "starting is refused unless off";
    // Idle to moving ramps the idle sound's factor up by 0.125 a tick to 1.5, then the moving sound
    // takes over at 1.8.
    m.SetEstado(ST_MOVIENDOSE);
    ASSERT_TRUE(m.IsRampa());
    EXPECT_EQ(m.GetOrigen(), 2);
    std::vector<float> f;
    for (int i = 0; i < 6 && m.IsRampa(); i++) {
        m.Update();
        f.push_back(m.GetFactor());
    }
    EXPECT_EQ(f, (std::vector<float>{1.125f, 1.25f, 1.375f, 1.5f, 1.8f}));
    // Switching off from moving with a zero ramp speed never reaches the stop sound.
    m.SetEstado(ST_APAGANDO);
    for (int i = 0; i < 20; i++)
        m.Update();
    EXPECT_EQ(m.GetEstado(), ST_APAGANDO);
    EXPECT_TRUE(m.IsRampa());
    m.SetEstado(ST_INACTIVO);
    EXPECT_EQ(m.GetEstado(), ST_INACTIVO);
}

TEST(MotorVehiculo, HistoriaDeDiezYGrabacion) {
    auto n = prueba::Nodo(kCanon);
    CMotorVehiculo m;
    ASSERT_EQ(m.Load(n.get()), 0);
    m.SetPartidaRed(true);
    m.SetEstado(ST_ARRANCANDO);
    m.Update(); // a network game does not wait for the start sound
    EXPECT_EQ(m.GetEstado(), ST_RALENTI);
    for (int i = 0; i < 6; i++) {
        m.SetEstado(ST_MOVIENDOSE);
        m.SetEstado(ST_RALENTI);
    }
    EXPECT_EQ(m.GetNumHistoria(), 10);

    CMotorVehiculo copia;
    bool igual = false;
    std::vector<uint8_t> bytes = IdaYVuelta(m, copia, &igual);
    EXPECT_TRUE(igual);
    EXPECT_EQ(copia.GetEstado(), ST_RALENTI);
    bytes[1] = 12; // an engine state out of range
    CFlujoPrueba malo(bytes);
    CMotorVehiculo leido;
    EXPECT_EQ(leido.Serialize(0, &malo), 1);
    for (size_t corte = 0; corte < bytes.size(); corte++) {
        CFlujoPrueba corto(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(corte)));
        CMotorVehiculo x;
        EXPECT_EQ(x.Serialize(0, &corto), 1) << corte;
    }
}

} // namespace

namespace {

// A lorry engine over the world's sound tables: its start sound lasts one second (22050 frames).
class MotorVehiculoMundo : public EntornoSonidoMundo {
protected:
    void SetUp() override {
        EntornoSonidoMundo::SetUp();
        EscribeWav("ARR.WAV", 22050);
        EscribeWav("BUC.WAV", 100);
        EscribeLista("[ .FLI \"ARR1\" .WAV ( \"ARR.WAV\" ) ] [ .FLI \"RAL1\" .WAV ( \"BUC.WAV\" ) ] [ .FLI "
                     "\"MOV1\" .WAV ( \"BUC.WAV\" ) ] [ .FLI \"RAP1\" .WAV ( \"BUC.WAV\" ) ] [ .FLI \"SRP1\" "
                     ".WAV ( \"BUC.WAV\" ) ] [ .FLI \"APA1\" .WAV ( \"BUC.WAV\" ) ]");
        IniciaMundo();
    }
    void Carga(CMotorVehiculo& m) {
        auto n = prueba::Nodo("[ .TIPO CAMION .FLAGS ( SONIDO ) .FLI_LOGICO MOT1 .FLI_ST_ARRANCAR ARR1 "
                              ".FLI_ST_RALENTI RAL1 .FLI_ST_MOVIENDOSE MOV1 .FLI_ST_MOVIENDOSERAPIDO RAP1 "
                              ".FLI_ST_MOVIENDOSESRAPIDO SRP1 .FLI_ST_APAGANDO APA1 ]");
        m.SetBicho(&bicho);
        ASSERT_EQ(m.Load(n.get()), 0);
    }
    CBicho bicho;
};

// The start waits for its sound by the world's time, whatever the mixer does, and a save taken while it
// waits comes back waiting just as long: the state is saved and its noise starts and ends with it.
TEST_F(MotorVehiculoMundo, TheStartWaitsForItsSoundByTheWorldsTimeAcrossASave) {
    CMotorVehiculo m;
    Carga(m);
    m.SetEstado(ST_ARRANCANDO);
    for (int i = 0; i < 10; i++) {
        PasaTick();
        m.Update();
    }
    EXPECT_EQ(m.GetEstado(), ST_ARRANCANDO);
    CMotorVehiculo copia;
    copia.SetBicho(&bicho);
    bool igual = false;
    IdaYVuelta(m, copia, &igual);
    EXPECT_TRUE(igual);
    std::vector<int32_t> fin;
    for (int32_t tick = 11; tick <= 26; tick++) {
        PasaTick(); // 40 ms a tick: the second is over at tick 25
        m.Update();
        copia.Update();
        EXPECT_EQ(copia.GetEstado(), m.GetEstado()) << tick;
        if (m.GetEstado() == ST_RALENTI && fin.empty()) fin.push_back(tick);
    }
    EXPECT_EQ(fin, std::vector<int32_t>{25});
    m.SetEstado(ST_INACTIVO);
    copia.SetEstado(ST_INACTIVO);
}

} // namespace

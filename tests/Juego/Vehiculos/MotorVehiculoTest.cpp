#include "Juego/Vehiculos/CMotorVehiculo.h"
#include "tests/Juego/FlujoPrueba.h"
#include "tests/Juego/Geometria/NodoPrueba.h"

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

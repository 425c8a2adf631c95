// The demo soldier through the house door on his own engine: facing the door first, passing and
// standing at its far point in the cellar; the movement manager's crossing of a queued door; and a
// door order that has no far side to go to.
#include "../../Intendencia/EntornoGuion.h"

#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Objetos/Puertas/ComporPuerta.h"

#include <string>
#include <vector>

namespace {

class PasoPuerta : public EntornoGuion {
protected:
    void SetUp() override {
        EntornoGuion::SetUp();
        ASSERT_TRUE(CargaDemo());
        soldado = Bicho("SOLDADO_1");
        casa = Bicho("PUERTA_SOTANO");
        ASSERT_TRUE(soldado && casa);
        motor = dynamic_cast<MotorPeaton*>(soldado->GetMotor());
        puerta = dynamic_cast<ComporPuerta*>(casa->GetComportamiento());
        ASSERT_TRUE(motor && puerta);
        // The unit's record is first published on its second tick.
        Tick(2);
    }
    std::string Todo() const {
        std::string t;
        for (const std::string& l : trazas)
            t += l + "\n";
        return t;
    }
    CBicho* soldado = nullptr;
    CBicho* casa = nullptr;
    MotorPeaton* motor = nullptr;
    ComporPuerta* puerta = nullptr;
};

TEST_F(PasoPuerta, ElMotorEncaraLaPuertaPasaYQuedaEnElPuntoDeSalida) {
    const CDatosPuerta& d = puerta->GetDatos();
    ASSERT_TRUE(d.salidaDada && d.sectorSalida);
    for (const bool encarado : {false, true}) {
        SCOPED_TRACE(encarado);
        // Facing across the door or a quarter turn off; the order carries the unit from where it stands.
        const uint32_t rumbo = casa->GetAngulo() + 0x80000000u + (encarado ? 0u : 0x40000000u);
        soldado->SetAngulo(rumbo);
        trazas.clear();
        motor->EncaraPuerta(reinterpret_cast<intptr_t>(casa));
        ASSERT_EQ(ESTADO_MOTOR_MOVIENDOSE, motor->GetEstado()) << Todo();
        EXPECT_EQ(encarado ? EP_PUERTA_PASAR : EP_PUERTA_ENCARAR, motor->GetEstadoPeaton());
        std::vector<int32_t> estados;
        for (int t = 0; t < 200 && motor->GetEstado() == ESTADO_MOTOR_MOVIENDOSE; ++t) {
            Tick();
            estados.push_back(motor->GetEstadoPeaton());
        }
        ASSERT_EQ(ESTADO_MOTOR_LLEGADO, motor->GetEstado()) << Todo();
        EXPECT_EQ(d.escenarioSalida, soldado->GetEscenario());
        EXPECT_EQ(d.sectorSalida, soldado->GetSector());
        EXPECT_FLOAT_EQ(d.puntoSalida[0], soldado->GetPosicion()[0]);
        EXPECT_FLOAT_EQ(d.puntoSalida[1], soldado->GetPosicion()[1]);
        EXPECT_EQ(d.anguloSalida, soldado->GetAngulo());
        EXPECT_EQ(TEP_LIBRE, motor->GetTipoEstado());
        EXPECT_EQ(1, Cuenta("PEATON SOLDADO_1: pasa por PUERTA_SOTANO"));
        EXPECT_EQ(1, Cuenta("PEATON SOLDADO_1: al otro lado de PUERTA_SOTANO")) << Todo();
    }
}

TEST_F(PasoPuerta, SinPasoAlOtroLadoFallaSinMoverse) {
    // A unit is no door, and neither is nothing: the order fails and the soldier stays.
    const float antes[3] = {soldado->GetPosicion()[0], soldado->GetPosicion()[1], soldado->GetPosicion()[2]};
    const int32_t escenario = soldado->GetEscenario();
    for (CBicho* falsa : {soldado, static_cast<CBicho*>(nullptr)}) {
        motor->EncaraPuerta(reinterpret_cast<intptr_t>(falsa));
        EXPECT_EQ(ESTADO_MOTOR_FALLIDO, motor->GetEstado());
        Tick();
        EXPECT_EQ(escenario, soldado->GetEscenario());
        for (int i = 0; i < 2; ++i)
            EXPECT_NEAR(antes[i], soldado->GetPosicion()[i], 0.01f);
    }
}

TEST_F(PasoPuerta, ElGestorAtraviesaLaPuertaDeLaCola) {
    auto* compor = dynamic_cast<ComporUsuario*>(soldado->GetComportamiento());
    ASSERT_NE(compor, nullptr);
    const int32_t interior = GetMundo()->GetNumEscenario("INTERIOR");
    trazas.clear();
    ASSERT_EQ(0, compor->CruzaTransicion(casa, 0, 0));
    int t = 0;
    while (t < 1500 && soldado->GetEscenario() != interior) {
        Tick();
        ++t;
    }
    ASSERT_EQ(interior, soldado->GetEscenario()) << Todo();
    Tick(5);
    EXPECT_EQ(GESTOR_CUMPLIDO, compor->GetEstadoMovimiento()) << Todo();
    EXPECT_GE(Cuenta("atraviesa PUERTA_SOTANO"), 1) << Todo();
    EXPECT_EQ(1, Cuenta("PEATON SOLDADO_1: al otro lado de PUERTA_SOTANO"));
}

} // namespace

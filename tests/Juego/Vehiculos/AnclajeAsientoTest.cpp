// Seat anchoring on a bench standing on the hand-made scenario's field (350, 150), facing east: a seat
// 20 ahead turned a quarter to the left when taken from outside, and a plain seat 30 to the left and 10
// up; the seated stay at their seats as the bench moves, and leaving clears the seat's turn.
#include "../Geometria/EscenarioFijo.h"
#include "../Geometria/NodoPrueba.h"

#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Vehiculos/CAnclajeAsiento.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"

using namespace prueba;

namespace {

const char* const kBanco = R"([ .TIPO SILLA .DATOS ( [ .EXTERIOR [ .XYZ_FUERA ( 20 0 0 ) .ANGULOFUERA 90 ] ]
    [ .EXTERIOR [ .XYZ_FUERA ( 0 30 10 ) ] .FLAGS ( PINT ) ] ) ])";

class Anclaje : public EscenarioFijo {
protected:
    void SetUp() override {
        EscenarioFijo::SetUp();
        SetServiciosMundo(&servicios);
        banco.Init("BANCO", "NEUTRAL", "");
        const float p[3] = {350, 150, 0};
        banco.SetPosicion(p, S(CAMPO2), 0);
        ocupacion = new COcupacionVehiculo;
        auto nodo = Nodo(kBanco);
        ASSERT_EQ(ocupacion->Load(&banco, nodo.get()), 0);
        banco.SetOcupacionVehiculo(ocupacion);
        for (CBicho* u : {&a, &b}) {
            u->Init(u == &a ? "SOLDADO_A" : "SOLDADO_B", "ALIADO", "");
            u->SetPosicion(p, S(CAMPO2), 0);
            u->Flags(1) |= FV_PRESENTE;
            u->Flags(4) = ~0u; // may take any seat
        }
    }
    void TearDown() override {
        banco.SetOcupacionVehiculo(nullptr);
        SetServiciosMundo(nullptr);
    }
    void Anclado(const char* opciones) {
        auto n = Nodo(opciones);
        ASSERT_EQ(anclaje.Load(n.get()), 0);
        anclaje.Attach(&banco);
        ASSERT_EQ(anclaje.GetObjeto(), &banco) << "bound without an animator only when told so";
    }
    COcupanteVehiculo* Sienta(CBicho* u, int32_t asiento) {
        COcupanteVehiculo* o = ocupacion->Monta(u, 0);
        EXPECT_TRUE(o && o->numAsiento == asiento);
        if (o) anclaje.EntraAsiento(o);
        return o;
    }

    CServiciosMundo servicios;
    CBicho banco, a, b;
    COcupacionVehiculo* ocupacion = nullptr;
    CAnclajeAsiento anclaje;
};

TEST_F(Anclaje, WithoutAnAnimatorTheObjectIsBoundOnlyWhenToldSo) {
    auto n = Nodo("[ ]");
    ASSERT_EQ(anclaje.Load(n.get()), 0);
    anclaje.Attach(&banco);
    EXPECT_EQ(anclaje.GetObjeto(), nullptr);
    EXPECT_EQ(anclaje.Load(nullptr), 1);
    EXPECT_FALSE(anclaje.IsCargado());
}

TEST_F(Anclaje, SeatedUnitsFollowTheirSeatsAndLeavingClearsTheTurn) {
    Anclado("[ .SIN_ANIMADOR 1 ]");
    Sienta(&a, 0);
    EXPECT_NEAR(a.GetPosicion()[0], 370.0f, 1e-3f);
    EXPECT_NEAR(Grados(a.GetAngulo()), 90.0f, 1e-3f);
    Sienta(&b, 1);
    EXPECT_NEAR(b.GetPosicion()[1], 180.0f, 1e-3f);
    EXPECT_NEAR(b.GetPosicion()[2], 10.0f, 1e-3f) << "the seat's height over the floor";

    // The bench turns a quarter to the left and moves: the seated follow on the next step.
    const float p[3] = {340, 140, 0};
    banco.SetPosicion(p, S(CAMPO2), 0x40000000);
    anclaje.Update();
    EXPECT_NEAR(a.GetPosicion()[0], 340.0f, 1e-3f);
    EXPECT_NEAR(a.GetPosicion()[1], 160.0f, 1e-3f);
    EXPECT_EQ(a.GetAngulo(), 0x80000000u);
    EXPECT_NEAR(b.GetPosicion()[0], 310.0f, 1e-3f);
    EXPECT_EQ(b.GetSector(), S(CAMPO2));

    // Leaving: the seat's outside turn is dropped until somebody enters it again.
    anclaje.SaleAsiento(&a, 0);
    EXPECT_EQ(ocupacion->GetInfo().GetAsiento(0)->exterior, 0);
    EXPECT_NEAR(Grados(a.GetAngulo()), 90.0f, 1e-3f);
}

TEST_F(Anclaje, FloatingSeatsKeepTheObjectsHeight) {
    Anclado("[ .SIN_ANIMADOR 1 .FLOTANTE 1 ]");
    const float p[3] = {350, 150, 40};
    banco.SetPosicion(p, S(CAMPO2), 0);
    Sienta(&a, 0);
    Sienta(&b, 1);
    EXPECT_FLOAT_EQ(b.GetPosicion()[2], 40.0f);
}

} // namespace

// Turning while seated in a vehicle (to a heading, toward a point, the heading kept relative to the
// vehicle as it turns) and the stealthy gait, which a stealthy unit takes only while a near enemy sees it.
#include "MundoPeaton.h"

#include "Juego/Motores/Peaton/EstadosPeaton.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"

namespace {

constexpr uint32_t EST_SIGILOSO = 0x20;

// A vehicle of one seat on its outside, where the rider sits in sight.
const char* const kAsientoFuera = R"([ .TIPO WILLIS .FLAGS ( OBVIA_BANDOS_NO )
    .DATOS ( [ .FLAGS ( COND ) .EXTERIOR [ .XYZ_FUERA ( 0 30 0 ) .ANGULOFUERA 90 ] ] ) ])";

class GiroSentado : public PruebaPeaton {
protected:
    // The unit seated on the vehicle at its cell, the vehicle facing `rumbo`.
    CBicho* Sienta(uint32_t rumbo) {
        CBicho* u = Crea("JINETE", 3, 4);
        if (!u) return nullptr;
        vehiculo = std::make_unique<CBicho>();
        vehiculo->SetNombre("JEEP");
        mundo.bichos.push_back(vehiculo.get());
        u->Flags(1) |= FV_PRESENTE;
        u->Flags(4) = 0x1; // may drive
        u->SetBando("ALIADO");
        vehiculo->SetBando("ALIADO");
        auto* o = new COcupacionVehiculo;
        if (o->Load(vehiculo.get(), Nodo(kAsientoFuera)) != 0) {
            ADD_FAILURE() << "the vehicle's seats do not load";
            return nullptr;
        }
        vehiculo->SetOcupacionVehiculo(o);
        vehiculo->SetPosicion(u->GetPosicion(), u->GetSector(), rumbo);
        auto* asiento = new COcupacionAsiento;
        asiento->Init(u, nullptr);
        u->SetOcupacionAsiento(asiento);
        if (asiento->EnterVehiculo(vehiculo.get(), false) != 1) {
            ADD_FAILURE() << "no seat taken";
            return nullptr;
        }
        asiento->Update();
        Motor(u)->Update(); // the engine takes the seated kind from the posture
        return u;
    }
    // Seat and engine tick by tick until the order ends; the ticks taken.
    int Hasta(CBicho* u, int max = 200) {
        int n = 0;
        while (Motor(u)->GetEstado() == ESTADO_MOTOR_MOVIENDOSE && n < max) {
            u->GetOcupacionAsiento()->Update();
            Motor(u)->Update();
            ++n;
        }
        u->GetOcupacionAsiento()->Update();
        return n;
    }
    std::unique_ptr<CBicho> vehiculo;
};

TEST_F(GiroSentado, ASeatedTurnStopsJustShortOfItsHeadingAndTheSeatKeepsIt) {
    CBicho* u = Sienta(0);
    ASSERT_NE(u, nullptr);
    MotorPeaton* m = Motor(u);
    ASSERT_EQ(TEP_VEHICULO, m->GetTipoEstado());
    const uint32_t objetivo = GradosAAnguloMotor(100.0f);
    m->GirarRelativo(intptr_t(objetivo), 0);
    EXPECT_EQ(EP_GIRAR_SENTADO_ANGULO, m->GetEstadoPeaton());
    EXPECT_EQ(7, Hasta(u)) << "15 degrees a tick";
    EXPECT_EQ(ESTADO_MOTOR_LLEGADO, m->GetEstado());
    EXPECT_NEAR(99.99, GradosDeAngulo(u->GetAngulo()), 0.001);
    // The seat puts the rider at the vehicle's heading and what he turned: a turn of the vehicle
    // carries him round with it.
    vehiculo->SetAngulo(GradosAAnguloMotor(30.0f));
    u->GetOcupacionAsiento()->Update();
    EXPECT_NEAR(129.99, GradosDeAngulo(u->GetAngulo()), 0.001);
}

TEST_F(GiroSentado, TowardAPointAtFourDegreesAndWithoutASeatItFails) {
    CBicho* u = Sienta(0);
    ASSERT_NE(u, nullptr);
    MotorPeaton* m = Motor(u);
    const float* p = u->GetPosicion();
    const float punto[3] = {p[0], p[1] + 100.0f, p[2]}; // due north: 90 degrees
    m->GirarHaciaPunto(intptr_t(punto), 1);
    EXPECT_EQ(EP_GIRAR_SENTADO_PUNTO, m->GetEstadoPeaton());
    EXPECT_EQ(23, Hasta(u)) << "4 degrees a tick";
    EXPECT_EQ(ESTADO_MOTOR_LLEGADO, m->GetEstado());
    EXPECT_NEAR(89.99, GradosDeAngulo(u->GetAngulo()), 0.001);
    // Out of the seat the order is refused.
    u->SetPadre(nullptr);
    m->GirarRelativo(intptr_t(GradosAAnguloMotor(180.0f)), 0);
    EXPECT_EQ(ESTADO_MOTOR_FALLIDO, m->GetEstado());
}

class Sigilo : public PruebaPeaton {};

TEST_F(Sigilo, AStealthyUnitGoesStealthilyOnlyWhileANearEnemySeesIt) {
    auto conSigilo = [](AnimadorGrabador& a) { a.Define("ANDAR_SIGILO", 20); };
    CBicho* u = Crea("SIGILOSO", 3, 4, "[ ]", conSigilo);
    CBicho* enemigo = Crea("ENEMIGO", 5, 4);
    ASSERT_TRUE(u && enemigo);
    u->SetBando("ALIADO");
    enemigo->SetBando("ALEMAN");
    MotorPeaton* m = Motor(u);
    ASSERT_TRUE(m->m_tieneAndarSigilo);
    u->Flags(11) |= EST_SIGILOSO;
    // Nobody in the unit grid: unseen.
    EXPECT_FALSE(m->IsSigiloso());
    mapa.a->rejillaCeldas.AddMovil(enemigo);
    EXPECT_TRUE(m->IsSigiloso());
    struct {
        const char* que;
        std::function<void()> cambia, deshace;
    } casos[] = {
        {"not stealthy", [&] { u->Flags(11) &= ~EST_SIGILOSO; }, [&] { u->Flags(11) |= EST_SIGILOSO; }},
        {"kept from it", [&] { u->Flags(2) |= 0x20u; }, [&] { u->Flags(2) &= ~0x20u; }},
        {"special gait", [&] { u->SetPostura(46); }, [&] { u->SetPostura(1); }},
        {"a friend", [&] { enemigo->SetBando("ALIADO"); }, [&] { enemigo->SetBando("ALEMAN"); }},
        {"an inactive enemy", [&] { enemigo->Flags(11) |= EST_INACTIVO; },
         [&] { enemigo->Flags(11) &= ~EST_INACTIVO; }},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.que);
        k.cambia();
        EXPECT_FALSE(m->IsSigiloso());
        k.deshace();
        EXPECT_TRUE(m->IsSigiloso());
    }
    // Without the stealthy walk in his figure he never goes stealthily.
    CBicho* otro = Crea("SIN_SIGILO", 3, 5);
    ASSERT_NE(otro, nullptr);
    otro->SetBando("ALIADO");
    otro->Flags(11) |= EST_SIGILOSO;
    EXPECT_FALSE(Motor(otro)->IsSigiloso());
    mapa.a->rejillaCeldas.VaciaCeldasUsadas();
}

} // namespace

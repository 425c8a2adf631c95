// The lift's behaviour on its own point engine in the engine tests' small world: stops, pass-through
// points skipped, trips refused while travelling and never past the last stop, the idle highlight, a
// stalled trip given up, the impact that puts it out of service, lifts refused for want of seats or stops, the inter-scenario
// kind, and a lift saved mid-trip that reloads to the same bytes and goes on alike.
#include "../Motores/MundoMotores.h"
#include "../Motores/SemillaVehiculos.h"
#include "../Geometria/NodoPrueba.h"

#include "Juego/Comportamientos/Objetos/ComporAscensor.h"
#include "Juego/Motores/Vehiculos/MotorPuntos.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"

#include <memory>

namespace {

// Stops at 0 and 200; the point at 100 is passed, never stopped at.
std::string Puntos(const char* cuarto = "") {
    return std::string("[ .ESC PATIO .VELMAX 10 .PUNTOS_INTERESCENARIO (") +
           " [ .XYZ ( 50 50 0 ) .ESC PATIO .ES_DE_PASO 0 .XYZ_ACCESO ( 30 50 0 ) .ANGULO_ACCESO 0 ]"
           " [ .XYZ ( 50 50 100 ) .ESC PATIO ]"
           " [ .XYZ ( 50 50 200 ) .ESC PATIO .ES_DE_PASO 0 .XYZ_ACCESO ( 70 50 200 ) .ANGULO_ACCESO 180 ]" +
           cuarto + " ) ]";
}
constexpr const char* kHabitaculo = "[ .TIPO ASCENSOR .DATOS ( [ .EXTERIOR [ .XYZ_FUERA ( 20 0 0 ) ] ] ) ]";
constexpr const char* kCompor = "[ .VEL [ .SUBIDA 5 .BAJADA 3 ] .GESTOR_PASAJEROS [ ] ]";

class Ascensor : public PruebaMotor {
protected:
    void TearDown() override {
        mundo.a.SetComportamiento(nullptr);
        mundo.a.SetMotor(nullptr);
        mundo.a.SetOcupacionVehiculo(nullptr);
        PruebaMotor::TearDown();
    }
    // 0 when the lift took its behaviour.
    int32_t Monta(const std::string& puntos = Puntos(), bool habitaculo = true) {
        if (motor.Init(Nodo(puntos), &mundo.a) != 0) return -1;
        mundo.a.SetMotor(&motor);
        motor.Resincroniza();
        if (habitaculo) {
            auto* o = new COcupacionVehiculo;
            auto n = prueba::Nodo(kHabitaculo);
            if (o->Load(&mundo.a, n.get()) != 0) return -1;
            mundo.a.SetOcupacionVehiculo(o);
        }
        auto n = prueba::Nodo(kCompor);
        if (compor.Load(n.get()) != 0) return -1;
        const int32_t r = mundo.a.SetComportamiento(&compor);
        if (r == 0) compor.OnInsertaEnMundo();
        return r;
    }
    void Ticks(int n) {
        for (int i = 0; i < n; i++) {
            motor.Update();
            compor.Tick();
        }
    }
    // Runs the lift until its engine stops; the ticks it took, or -1 past the bound.
    int Viaje() {
        for (int i = 1; i <= 400; i++) {
            Ticks(1);
            if (!motor.IsMoviendose()) return i;
        }
        return -1;
    }
    float Z() const { return mundo.a.GetPosicion()[2]; }
    bool Traza(const std::string& t) const {
        for (const auto& l : trazas)
            if (l.find(t) != std::string::npos) return true;
        return false;
    }

    MotorPuntos motor;
    ComporAscensor compor;
};

TEST_F(Ascensor, StopsStatusAndTripsNeverPastTheLastStop) {
    ASSERT_EQ(Monta(), 0);
    EXPECT_EQ(mundo.a.GetTipoObjeto(), TPB_ASCENSOR);
    EXPECT_EQ(mundo.a.GetDatosTipo(), &compor.GetEstado());
    struct Paso {
        int32_t mensaje;      // 0: none, just a tick
        int32_t parada;       // the stop the lift ends at
        uint8_t sube, baja;   // the status once it stands
    };
    const Paso tabla[] = {
        {0, 0, 1, 0},                  // at the bottom
        {MSG_ASCENSOR_BAJA, 0, 1, 0},  // nothing below: the lift stays
        {MSG_ASCENSOR_SUBE, 2, 0, 1},  // straight past the pass-through point to the top
        {MSG_ASCENSOR_SUBE, 2, 0, 1},  // nothing above: never past the last stop
        {MSG_ASCENSOR_BAJA, 0, 1, 0},
    };
    for (const Paso& p : tabla) {
        if (p.mensaje) mundo.a.RecibeMensaje(p.mensaje, nullptr);
        if (motor.IsMoviendose()) {
            Ticks(1);
            EXPECT_EQ(compor.GetEstado().bMoviendose, 1);
            EXPECT_EQ(compor.GetEstado().bPuedeSubir + compor.GetEstado().bPuedeBajar, 0) << "cleared while moving";
            // An order while travelling is ignored: the trip ends where it was going.
            mundo.a.RecibeMensaje(p.mensaje == MSG_ASCENSOR_SUBE ? MSG_ASCENSOR_BAJA : MSG_ASCENSOR_SUBE, nullptr);
            ASSERT_GT(Viaje(), 0);
        }
        Ticks(1);
        EXPECT_EQ(motor.GetPosicionPuntos(), float(p.parada)) << p.mensaje;
        EXPECT_FLOAT_EQ(Z(), 100.0f * float(p.parada));
        EXPECT_EQ(compor.GetEstado().bMoviendose, 0);
        EXPECT_EQ(compor.GetEstado().bPuedeSubir, p.sube) << p.mensaje;
        EXPECT_EQ(compor.GetEstado().bPuedeBajar, p.baja) << p.mensaje;
    }
    EXPECT_TRUE(Traza("no tiene parada arriba"));
    EXPECT_FLOAT_EQ(compor.GetVelocidadSubida(), 5.0f);
}

TEST_F(Ascensor, HighlightComesOnTheEighthIdleTickAndGoesOffWhenItMoves) {
    ASSERT_EQ(Monta(), 0);
    for (int tick = 1; tick <= 8; tick++) {
        Ticks(1);
        EXPECT_EQ(compor.IsResaltado(), tick == 8) << "tick " << tick;
    }
    mundo.a.RecibeMensaje(MSG_ASCENSOR_SUBE, nullptr);
    Ticks(1);
    EXPECT_FALSE(compor.IsResaltado());
}

TEST_F(Ascensor, ATripWhosePlatformStallsIsGivenUpWhereItStands) {
    ASSERT_EQ(Monta(), 0);
    mundo.a.RecibeMensaje(MSG_ASCENSOR_SUBE, nullptr);
    Ticks(5);
    const float z = Z();
    ASSERT_GT(z, 0.0f);
    // The engine's step refused every tick: the platform stays put while its trip is still on.
    for (int i = 1; i < ComporAscensor::MAX_TICKS_ATASCADO; i++) {
        compor.Tick();
        ASSERT_TRUE(motor.IsMoviendose()) << i;
    }
    compor.Tick();
    EXPECT_FALSE(motor.IsMoviendose());
    EXPECT_FLOAT_EQ(Z(), z);
    EXPECT_TRUE(Traza("ComporAscensor: UNIDAD_A atascado"));
    // From between the stops, the next trip up goes on to the top.
    mundo.a.RecibeMensaje(MSG_ASCENSOR_SUBE, nullptr);
    ASSERT_GT(Viaje(), 0);
    EXPECT_FLOAT_EQ(Z(), 200.0f);
}

TEST_F(Ascensor, AnImpactPutsItOutOfServiceForGood) {
    ASSERT_EQ(Monta(), 0);
    mundo.a.RecibeMensaje(5, nullptr);
    EXPECT_FALSE(compor.IsEnServicio());
    EXPECT_EQ(motor.GetEstadoPuntos(), MotorPuntos::ESTADO_CONGELADO);
    mundo.a.RecibeMensaje(MSG_ASCENSOR_SUBE, nullptr);
    Ticks(3);
    EXPECT_FLOAT_EQ(Z(), 0.0f);
    EXPECT_TRUE(mundo.a.GetFlags(11) & EST_INACTIVO);
}

TEST_F(Ascensor, BrokenLiftsStayWhereTheyAre) {
    ASSERT_EQ(motor.Init(Nodo(Puntos()), &mundo.a), 0);
    mundo.a.SetMotor(&motor);
    auto* o = new COcupacionVehiculo;
    auto h = prueba::Nodo(kHabitaculo);
    ASSERT_EQ(o->Load(&mundo.a, h.get()), 0);
    mundo.a.SetOcupacionVehiculo(o);
    auto n = prueba::Nodo("[ .ESTROPEADO 1 .VEL [ .SUBIDA 5 ] .GESTOR_PASAJEROS [ ] ]");
    ASSERT_EQ(compor.Load(n.get()), 0);
    ASSERT_EQ(mundo.a.SetComportamiento(&compor), 0);
    mundo.a.RecibeMensaje(MSG_ASCENSOR_SUBE, nullptr);
    EXPECT_FALSE(motor.IsMoviendose());
}

TEST_F(Ascensor, LiftsWithoutSeatsStopsOrSpeedsAreRefusedByName) {
    EXPECT_EQ(Monta(Puntos(), false), 1);
    EXPECT_TRUE(Traza("UNIDAD_A no tiene HABITACULO"));
    mundo.a.SetComportamiento(nullptr);
    trazas.clear();
    const std::string sinParadas = "[ .ESC PATIO .PUNTOS_INTERESCENARIO ( [ .XYZ ( 50 50 0 ) .ESC PATIO ]"
                                   " [ .XYZ ( 50 50 100 ) .ESC PATIO ] ) ]";
    EXPECT_EQ(Monta(sinParadas), 1);
    EXPECT_TRUE(Traza("UNIDAD_A no tiene plantas"));
    auto n = prueba::Nodo("[ .GESTOR_PASAJEROS [ ] ]");
    EXPECT_EQ(compor.Load(n.get()), 1) << "no VEL";
    EXPECT_FALSE(compor.IsEnServicio());
}

TEST_F(Ascensor, StopsInTwoScenariosMakeAnInterScenarioLift) {
    ASSERT_EQ(Monta(Puntos(" [ .XYZ ( 20 20 0 ) .ESC SOTANO .ES_DE_PASO 0 .XYZ_ACCESO ( 20 30 0 ) ]")), 0);
    EXPECT_TRUE(compor.IsInterescenario());
    EXPECT_EQ(mundo.a.GetTipoObjeto(), TPB_ASCENSOR_INTERESCENARIOS);
}

TEST_F(Ascensor, SavedMidTripReloadsToTheSameBytesAndGoesOnAlike) {
    ASSERT_EQ(Monta(), 0);
    mundo.a.RecibeMensaje(MSG_ASCENSOR_SUBE, nullptr);
    Ticks(20);
    ASSERT_TRUE(motor.IsMoviendose());
    const auto guarda = [&] {
        CFlujoPrueba f;
        EXPECT_EQ(motor.Serialize(1, &f), 0);
        EXPECT_EQ(compor.Serialize(1, &f), 0);
        return f.Datos();
    };
    const std::vector<uint8_t> antes = guarda();
    // The unit's own place is saved with the unit, not by its engine or behaviour.
    float pos[3];
    std::memcpy(pos, mundo.a.GetPosicion(), sizeof(pos));
    CSector* sector = mundo.a.GetSector();
    const uint32_t angulo = mundo.a.GetAngulo();
    std::vector<float> recorrido;
    for (int i = 0; i < 200; i++) {
        Ticks(1);
        recorrido.push_back(Z());
        recorrido.push_back(float(compor.GetEstado().bMoviendose + 2 * compor.IsResaltado()));
    }
    mundo.a.SetPosicion(pos, sector, angulo);
    CFlujoPrueba lectura(antes);
    ASSERT_EQ(motor.Serialize(0, &lectura), 0);
    ASSERT_EQ(compor.Serialize(0, &lectura), 0);
    EXPECT_EQ(lectura.Quedan(), 0u);
    EXPECT_EQ(guarda(), antes) << "reloaded to the same bytes";
    for (int i = 0; i < 200; i++) {
        Ticks(1);
        ASSERT_EQ(Z(), recorrido[size_t(2 * i)]) << "tick " << i;
        ASSERT_EQ(float(compor.GetEstado().bMoviendose + 2 * compor.IsResaltado()), recorrido[size_t(2 * i + 1)]);
    }
    EXPECT_FLOAT_EQ(Z(), 200.0f);

    // Every cut of the behaviour's record fails and leaves the lift unloaded.
    CFlujoPrueba solo;
    ASSERT_EQ(compor.Serialize(1, &solo), 0);
    const std::vector<uint8_t>& bytes = solo.Datos();
    CompruebaSemillaVehiculos("ascensor_arriba.bin", 22, bytes);
    for (size_t n = 0; n < bytes.size(); n++) {
        CFlujoPrueba corto(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(n)));
        ComporAscensor otro;
        EXPECT_NE(otro.Serialize(0, &corto), 0) << "cut at " << n;
        EXPECT_FALSE(otro.IsEnServicio()) << n;
    }
}

} // namespace

// The lift action in the demo mission with a lift beside SOLDADO_1's start: he walks to the access of its
// bottom stop and steps on, rides up, asks in vain for a stop above the last, rides down and gets off; a game saved mid-ride reads back to the same bytes and plays on alike, the action's record
// reads back and every cut of it fails, and a lift that starts moving while he walks to it ends the walk.
#include "EntornoManos.h"

#include "Juego/AccionesUsuario/AUUsarAscensor.h"
#include "Juego/Comportamientos/Objetos/ComporAscensor.h"
#include "Juego/Contratos/FuenteManejables.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"

namespace {

// East of the start (50, 50): a platform at (90, 50) with its access at (70, 50) and a stop 40 up.
const char* const kAscensor = R"(
      [ .TOKEN ASCENSOR_PRUEBA .POS [ .ESC EXTERIOR .XYZ ( 90 50 0 ) ] .ANGULO 180 .BANDO NEUTRAL .LISTAS ( SELE EJEC )
        .VOLCOLISION ( Cilindro [ .RADIO 8 .ALTURA 8 ] ) .TIPOCOLISION VEHICULO
        .MOTOR ( MotorPuntos [ .ESC EXTERIOR .VELMAX 2 .PUNTOS_INTERESCENARIO (
          [ .XYZ ( 90 50 0 ) .ESC EXTERIOR .ANG 180 .ES_DE_PASO 0 .XYZ_ACCESO ( 70 50 0 ) .ANGULO_ACCESO 0 ]
          [ .XYZ ( 90 50 40 ) .ESC EXTERIOR .ANG 180 .ES_DE_PASO 0 .XYZ_ACCESO ( 70 50 40 ) ] ) ] )
        .HABITACULO [ .TIPO ASCENSOR .DATOS ( [ .FLAGS ( COND PINT ) .EXTERIOR [ .XYZ_FUERA ( 20 0 0 ) ] ]
                                           [ .FLAGS ( PINT ) .EXTERIOR [ .XYZ_FUERA ( 20 0 0 ) ] ] ) ]
        .PUNTOMANEJO [ .TIPO ASCENSOR .POS_ABAJO ( 70 50 0 ) .POS_ARRIBA ( 70 50 40 ) ]
        .COMPORTAMIENTO ( ComporAscensor [ .VEL [ .SUBIDA 2 ] .GESTOR_PASAJEROS [ ] ] ) ]
      [ .TOKEN LANCHA)";

class AscensorAccion : public EntornoManos {
protected:
    void SetUp() override {
        EntornoManos::SetUp();
        mision.SetFabrica(GetFabricaPartesInterfaz());
        ASSERT_TRUE(CargaVariante({{"\n      [ .TOKEN LANCHA", kAscensor},
                                   {"( AUUsarVehiculo [ ] ) )", "( AUUsarVehiculo [ ] ) ( AUUsarAscensor [ ] ) )"}}));
        Toma();
    }
    void Toma() {
        accion = dynamic_cast<AUUsarAscensor*>(compor->FindAccionDeTipo(AUUsarAscensor::TIPO));
        ascensor = Bicho("ASCENSOR_PRUEBA");
        ASSERT_NE(accion, nullptr);
        ASSERT_NE(ascensor, nullptr);
    }
    bool Moviendose() const { return ascensor->GetMotor()->IsMoviendose(); }
    bool Dentro() const { return soldado->GetOcupacionAsiento()->IsDentro(); }

    AUUsarAscensor* accion = nullptr;
    CBicho* ascensor = nullptr;
};

TEST_F(AscensorAccion, OnAtTheAccessUpNoFurtherDownAndOff) {
    ASSERT_EQ(Ordena(V_USA_ASCENSOR, ascensor), 0);
    EXPECT_EQ(accion->GetFase(), AUUsarAscensor::FASE_YENDO) << Trazas();
    ASSERT_TRUE(TickHasta([&] { return accion->GetFase() == AUUsarAscensor::FASE_DENTRO; }, 300)) << Trazas();
    EXPECT_TRUE(Dentro());
    Tick();
    EXPECT_NEAR(soldado->GetPosicion()[0], 90.0f, 0.01f) << "rides at the platform";

    struct Paso {
        int32_t verbo;
        float z;      // where the platform stands once it is still
        bool dentro;  // whether he still rides
    };
    const Paso pasos[] = {
        {V_SUBE_ASCENSOR, 40.0f, true},
        {V_SUBE_ASCENSOR, 40.0f, true},    // nothing above
        {V_BAJA_ASCENSOR, 0.0f, true},
        {V_SAL_DE_VEHICULO, 0.0f, false},
    };
    for (const Paso& p : pasos) {
        trazas.clear();
        ASSERT_EQ(Ordena(p.verbo, nullptr), 0);
        Tick();
        ASSERT_TRUE(TickHasta([&] { return !Moviendose(); }, 400)) << Trazas();
        Tick(2);
        EXPECT_NEAR(ascensor->GetPosicion()[2], p.z, 0.01f) << CVerboOrden::GetNombre(p.verbo);
        EXPECT_EQ(Dentro(), p.dentro) << CVerboOrden::GetNombre(p.verbo) << "\n" << Trazas();
    }
    EXPECT_EQ(accion->GetFase(), AUUsarAscensor::FASE_QUIETO);
    EXPECT_NEAR(soldado->GetPosicion()[0], 70.0f, 0.01f) << "off at the bottom stop's side";
    EXPECT_TRUE(GetFuenteManejables()->CanUsarMano(ascensor, soldado)) << "the hand offers it again";
}

TEST_F(AscensorAccion, AGameSavedMidRideReloadsAlikeAndTheRecordReadsBack) {
    ASSERT_EQ(Ordena(V_USA_ASCENSOR, ascensor), 0);
    ASSERT_TRUE(TickHasta([&] { return accion->GetFase() == AUUsarAscensor::FASE_DENTRO; }, 300)) << Trazas();
    ASSERT_EQ(Ordena(V_SUBE_ASCENSOR, nullptr), 0);
    Tick(10);
    ASSERT_TRUE(Moviendose());
    ASSERT_EQ(accion->GetFase(), AUUsarAscensor::FASE_VIAJANDO);
    CompruebaGrabacion(*accion);
    trazas.clear();
    ASSERT_NO_FATAL_FAILURE(CompruebaRecargaIgual()) << Trazas();
    Toma();
    EXPECT_NEAR(ascensor->GetPosicion()[2], 40.0f, 0.01f) << "the reloaded ride went on to the top";
    EXPECT_TRUE(Dentro());
}

TEST_F(AscensorAccion, ALiftThatStartsMovingWhileHeWalksToItEndsTheWalk) {
    ASSERT_EQ(Ordena(V_USA_ASCENSOR, ascensor), 0);
    Tick(2);
    ascensor->RecibeMensaje(MSG_ASCENSOR_SUBE, nullptr);
    Tick(2);
    EXPECT_EQ(accion->GetFase(), AUUsarAscensor::FASE_QUIETO);
    EXPECT_FALSE(Dentro());
    EXPECT_EQ(Cuenta("AUUsarAscensor: SOLDADO_1 deja ASCENSOR_PRUEBA: se mueve"), 1) << Trazas();
}

} // namespace

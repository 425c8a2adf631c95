// A walking unit saved in the middle of its walk and loaded into a fresh world: the record writes back
// byte for byte, and from then on both worlds move their units the same way, tick by tick.
#include "../../FlujoPrueba.h"
#include "MundoPeaton.h"
#include "PoseUnidad.h"

#include "Juego/Geometria/CSector.h"

#include <cmath>
#include <cstring>

namespace {

constexpr uint64_t CADENA_ESPERADA = 0x93f50ebefa0722d1ull;

class MitadCamino : public PruebaPeaton {};

TEST_F(MitadCamino, ASavedWalkGoesOnTheSameInAFreshWorld) {
    // A walk across one floor cell of the hall, corner to corner (a walk to a point stays in its sector).
    CBicho* u = Crea("CAMINANTE", 2, 4);
    ASSERT_NE(u, nullptr);
    MotorPeaton* m = Motor(u);
    const float inicio[3] = {210.0f, 410.0f, 0.0f};
    u->SetPosicion(inicio, mapa.A(2, 4), 0);
    u->InsertaEnMundo();
    const float destino[3] = {290.0f, 490.0f, 0.0f};
    m->GoToPunto(destino, 2.0f, 0);
    for (int i = 0; i < 20; i++)
        u->Update();
    // Midway: still walking, already away from the start.
    ASSERT_EQ(m->GetEstado(), ESTADO_MOTOR_MOVIENDOSE);
    ASSERT_EQ(m->GetTipoEstado(), TEP_LIBRE);
    // Saved mid-walk: the engine's record and the unit's pose.
    CFlujoPrueba guardado;
    ASSERT_EQ(m->Serialize(1, &guardado), 0);
    const CPoseUnidad pose = Pose(*u);

    // The fresh world: its own maps, services and unit of the same name.
    mapas::CParMapas mapa2;
    ASSERT_TRUE(Prepara(mapa2));
    CMundoPeaton mundo2;
    mundo2.escenarios = &mapa2.escenarios;
    SetServiciosMundo(&mundo2);
    CBicho u2;
    u2.SetNombre("CAMINANTE");
    mundo2.bichos.push_back(&u2);
    u2.SetAnimadorObjeto(new AnimadorGrabador);
    Coloca(u2, pose);
    auto* m2 = new MotorPeaton;
    u2.SetMotor(m2);
    CFlujoPrueba lectura(guardado.Datos());
    ASSERT_EQ(m2->Serialize(0, &lectura), 0);
    EXPECT_EQ(lectura.Quedan(), 0u);
    u2.RestauraTrasCarga();
    CFlujoPrueba reescrito;
    ASSERT_EQ(m2->Serialize(1, &reescrito), 0);
    EXPECT_EQ(reescrito.Datos(), guardado.Datos());
    EXPECT_EQ(m2->GetBichoMotor(), &u2);

    // From here both worlds tick their unit; position and heading agree at every tick.
    int distintos = 0;
    uint64_t cadena = 0;
    for (int t = 0; t < 200; t++) {
        SetServiciosMundo(&mundo);
        u->Update();
        const uint64_t h1 = Hash(*u);
        SetServiciosMundo(&mundo2);
        u2.Update();
        if (Hash(u2) != h1 && distintos++ == 0) ADD_FAILURE() << "the worlds part at tick " << t;
        cadena = cadena * 1099511628211ull ^ h1;
    }
    EXPECT_EQ(distintos, 0);
    // Lockstep peers run different builds: the walk's bits are the same in the optimised and the
    // sanitizer builds, so one chained hash of every tick holds for both.
    EXPECT_EQ(cadena, CADENA_ESPERADA) << std::hex << cadena;
    // The walk went on in both worlds, to its end.
    EXPECT_NE(std::memcmp(u2.GetPosicion(), pose.pos, sizeof(pose.pos)), 0);
    EXPECT_EQ(m2->GetEstado(), ESTADO_MOTOR_LLEGADO);
    EXPECT_LT(std::hypot(u2.GetPosicion()[0] - destino[0], u2.GetPosicion()[1] - destino[1]), 2.0f);
    EXPECT_EQ(m2->GetEstado(), m->GetEstado());
    EXPECT_EQ(m2->GetEstadoPeaton(), m->GetEstadoPeaton());
    SetServiciosMundo(&mundo);
    u2.SetMotor(nullptr);
    delete m2;
}

} // namespace

// The simple, vehicle, mounted-weapon and animal animators: their layer rules, their pacing and their
// saved blocks.
#include "tests/Juego/Animaciones/AnimadorPrueba.h"
#include "tests/Juego/FlujoPrueba.h"

#include "Juego/Animaciones/AnimadorAnimal.h"
#include "Juego/Animaciones/AnimadorArmaEstatica.h"
#include "Juego/Animaciones/AnimadorSimple.h"
#include "Juego/Animaciones/AnimadorVehiculo.h"
#include "Juego/Animaciones/CTablaAnimaciones.h"

#include <cstdio>

namespace {

// Saves one animator and loads it into a default-constructed one that never saw Init, so the block
// must load without a figure. The flag starts false, so the comparison has to set it. The size is
// a lower bound: the stream may hold more than the block of T itself.
template <class T> void IdaYVueltaBloque(T& a, int32_t tam) {
    T leido;
    bool igual = false;
    const std::vector<uint8_t> bytes = IdaYVuelta(a, leido, &igual);
    EXPECT_TRUE(igual);
    EXPECT_GE(bytes.size(), size_t(tam));
}

using Simple = AnimadorPrueba<AnimadorSimple>;

TEST_F(Simple, StopKeepsTheModelAdvancing) {
    animador->Play(ANIM_ANDAR, -1.0f, 2.0f);
    EXPECT_STREQ(Actual(), "ANDAR");
    EXPECT_EQ(Instancia().GetModo(), MODO_TRANSICION) << "a fixed 5-frame blend";
    Tick();
    animador->Stop();
    Tick();
    Tick();
    // At speed 2, frame 4 is two full steps out of three ticks. It also lies beyond what the
    // single tick before Stop could reach, which proves that the model went on after it.
    EXPECT_FLOAT_EQ(Instancia().GetCanal(0).frame, 4.0f);
    IdaYVueltaBloque(*animador, TAM_BLOQUE_SIMPLE);
}

using Vehiculo = AnimadorPrueba<AnimadorVehiculoWillis>;

TEST_F(Vehiculo, LayersAndPacing) {
    Tick();
    EXPECT_STREQ(Actual(), "QUIETO") << "the first step starts the idle animation";
    animador->SetAvanceVehiculo(1);
    EXPECT_STREQ(Actual(), "MOVIENDOSE");
    EXPECT_EQ(Instancia().GetModo(), MODO_TRANSICION) << "idle to moving blends over 3 frames";
    Tick(5.0f);
    Tick(5.0f); // 20 frames per 50 units: 2 frames
    // MOVIENDOSE borrows the 20 frames of ANDAR, so one tick of 5 units is 20 x 5 / 50 = 2 frames.
    // The two ticks cover 10 units, yet only one step's worth is expected.
    EXPECT_FLOAT_EQ(Instancia().GetCanal(0).frame, 2.0f);
    // A turn changes no layer: after a stop with a turn pending the free animation stays.
    animador->Play(ANIM_PARADO, -1.0f, 1.0f);
    animador->SetGiroVehiculo(3, 0x1000);
    EXPECT_EQ(animador->GetAnguloGiroPedido(), 0x1000u) << "the free layer keeps the turn pending";
    animador->Stop();
    EXPECT_EQ(animador->GetCapa(), CAPA_VEHICULO_LIBRE);
    // This Stop used up the pending turn and left the free layer in place, so another one is
    // needed to get out.
    EXPECT_EQ(animador->GetAnguloGiroPedido(), 0u);
    animador->SetGiroVehiculo(0, 0);
    // With the turn withdrawn, Stop reaches the next request waiting, the movement of 1 made at
    // the start of the test.
    animador->Stop();
    EXPECT_EQ(animador->GetCapa(), CAPA_VEHICULO_AVANCE);
    IdaYVueltaBloque(*animador, TAM_BLOQUE_VEHICULO);
}

// Request sequences against the vehicle's layers: each row applies one request ("T" a tick, "A n"
// movement, "Q n" idle, "G n angle" turn, "P anim" free, "S" stop) and checks the layer, its indefinite
// flag and the animation playing.
TEST_F(Vehiculo, ArbitrationTable) {
    // The rows share one animator and build on each other, so inserting or moving a row changes
    // what the later ones must expect. "A 0" shows the indefinite flag at work: MOVIENDOSE keeps
    // playing but is marked as replaceable, and the next "Q 2", refused two rows earlier, now
    // takes over.
    const struct {
        const char* peticion;
        int32_t capa;
        bool indefinido;
        const char* animacion;
    } pasos[] = {
        {"T", CAPA_VEHICULO_QUIETO, false, "QUIETO"},
        {"A 1", CAPA_VEHICULO_AVANCE, false, "MOVIENDOSE"},
        {"Q 2", CAPA_VEHICULO_AVANCE, false, "MOVIENDOSE"}, // held below the movement
        {"A 0", CAPA_VEHICULO_AVANCE, true, "MOVIENDOSE"},
        {"Q 2", CAPA_VEHICULO_QUIETO, false, "PARADO"},
        {"P SALTITO", CAPA_VEHICULO_LIBRE, false, "SALTITO"},
        {"A 1", CAPA_VEHICULO_LIBRE, false, "SALTITO"}, // held below the free animation
        {"S", CAPA_VEHICULO_AVANCE, false, "MOVIENDOSE"},
        {"G 3 4096", CAPA_VEHICULO_AVANCE, false, "MOVIENDOSE"}, // a turn has no animation of its own
        {"A 0", CAPA_VEHICULO_AVANCE, true, "MOVIENDOSE"},
        {"S", CAPA_VEHICULO_AVANCE, true, "MOVIENDOSE"}, // the pending turn is all a stop resolves
        {"G 0 0", CAPA_VEHICULO_AVANCE, true, "MOVIENDOSE"},
        {"S", CAPA_VEHICULO_QUIETO, false, "PARADO"}, // then the pending idle request
    };
    for (const auto& p : pasos) {
        // Adds the request to the failure messages of its row; the checks below would not name it
        // otherwise.
        SCOPED_TRACE(p.peticion);
        char que = 0;
        int32_t n = 0;
        uint32_t angulo = 0;
        char nombre[32] = {};
        // Fields that are missing keep their zeros: "T" fills only the letter, "G 3 4096" all
        // three. In "P SALTITO" the number fails to parse, so that case scans the text again for
        // the name, at most 31 characters plus the terminator.
        std::sscanf(p.peticion, "%c %d %u", &que, &n, &angulo);
        switch (que) {
        case 'T':
            Tick();
            break;
        case 'A':
            animador->SetAvanceVehiculo(n);
            break;
        case 'Q':
            animador->SetQuietoVehiculo(n);
            break;
        case 'G':
            animador->SetGiroVehiculo(n, angulo);
            break;
        case 'S':
            animador->Stop();
            break;
        case 'P':
            std::sscanf(p.peticion, "P %31s", nombre);
            animador->Play(IndexOfAnimacion(nombre), -1.0f, 1.0f);
            break;
        }
        EXPECT_EQ(animador->GetCapa(), p.capa);
        EXPECT_EQ(animador->IsIndefinido(), p.indefinido);
        EXPECT_STREQ(Actual(), p.animacion);
    }
}

using Arma = AnimadorPrueba<AnimadorArmaEstatica>;

TEST_F(Arma, IdleFollowsTheMovementAndRestartsAfterALoad) {
    Tick();
    EXPECT_STREQ(Actual(), "QUIETO");
    Tick(2.5f); // 24 frames x 0.02 x 2.5 = 1.2 frames
    EXPECT_NEAR(Instancia().GetCanal(0).frame, 1.2f, 1e-4f);
    animador->Play(ANIM_SALTITO, -1.0f, 1.0f);
    EXPECT_EQ(animador->GetCapa(), CAPA_ARMA_LIBRE);
    // Enough ticks to run past the end of SALTITO; a longer animation there would need more.
    for (int i = 0; i < 20; ++i)
        Tick();
    EXPECT_EQ(animador->GetCapa(), CAPA_ARMA_QUIETO) << "PONERYOLVIDAR goes back to idle at the end";
    // Played again so that the weapon is saved in its free layer. Only the load and one tick come
    // between this and the last check, so finding the idle layer there is the work of the load.
    animador->Play(ANIM_SALTITO, -1.0f, 1.0f);
    CFlujoPrueba flujo;
    ASSERT_EQ(animador->Serialize(1, &flujo), 0);
    EXPECT_EQ(flujo.Datos().back(), 1) << "the 17-byte block ends with the idle-started byte";
    // A second stream over the recorded bytes reads from the start. Serialize takes 1 to write and
    // 0 to read.
    CFlujoPrueba lectura(flujo.Datos());
    ASSERT_EQ(animador->Serialize(0, &lectura), 0);
    Tick();
    EXPECT_EQ(animador->GetCapa(), CAPA_ARMA_QUIETO) << "a loaded weapon restarts its idle animation";
}

using Animal = AnimadorPrueba<AnimadorAnimal>;

TEST_F(Animal, TablesTurnsAndAForgottenFreeAnimation) {
    // The movement number selects the animation through a table: 4 runs and 8 swims.
    animador->SetAvanceAnimal(4);
    EXPECT_STREQ(Actual(), "CORRER");
    EXPECT_EQ(Instancia().GetModo(), MODO_TRANSICION) << "idle 1 to movement 4: 3 frames";
    animador->SetAvanceAnimal(8);
    EXPECT_STREQ(Actual(), "NADAR");
    // As a signed angle 0xF0000000 is -0x10000000, or -22.5 degrees: a small turn the other way,
    // not one of 337.5.
    animador->SetGiroAnimal(1, 0xF0000000u);
    EXPECT_EQ(animador->GetCapa(), CAPA_ANIMAL_GIRO);
    // 180 degrees is 2^31, so the expected value is 22 degrees in angle units, 262470223 once the
    // fraction is cut off. It is positive although the requested turn is negative.
    EXPECT_EQ(animador->GetGiroNominal(), uint32_t(2147483648.0 * 22.0 / 180.0));
    animador->Play(ANIM_SALTITO, -1.0f, 1.0f);
    for (int i = 0; i < 20; ++i)
        Tick();
    // SALTITO is marked PONERYOLVIDAR, yet its end brings no idle back as it does for the weapon:
    // the layer only becomes indefinite, open to the next request.
    EXPECT_TRUE(animador->IsIndefinido());
    EXPECT_STREQ(Actual(), "SALTITO") << "the last pose stays until a request arrives";
    EXPECT_STREQ(AnimadorAnimal::GetNombreCapa(animador->GetCapa(), true), "LIBRE  (Indef)");
    animador->SetQuietoAnimal(1);
    EXPECT_STREQ(Actual(), "SALTITO") << "the pending turn and walk come first";
    // Both held requests have to be withdrawn before idle can win. Giving up the turn alone would
    // leave the movement of 8 ahead of it.
    animador->SetGiroAnimal(0, 0);
    animador->SetAvanceAnimal(0);
    animador->SetQuietoAnimal(1);
    EXPECT_STREQ(Actual(), "QUIETO_DE_PIE");
    IdaYVueltaBloque(*animador, TAM_BLOQUE_ANIMAL);
    AnimadorAnimal sinNodo;
    // With neither name nor node Init answers 1 instead of the 0 that Nuevo requires, and does not
    // crash.
    EXPECT_EQ(sinNodo.Init(nullptr, nullptr, -1, 0), 1);
}

} // namespace

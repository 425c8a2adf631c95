// The sniper rifle on the demo's guard through the order queue: the draw, a shot ordered while holstered
// that waits for the draw, a turn before a shot off to the side, a refusal while a shot is under way, the
// holster; each saved mid-way.
#include "EntornoEnemigo.h"

#include "IdaYVueltaAccion.h"
#include "Juego/AccionesUsuario/AUDispararRifle.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Motores/Peaton/EstadosPeaton.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Inventario/CContenedorItems.h"

namespace {

// Fixture that finds the demo soldier and the rifle action held by his behaviour, then places him
// at (450, 190). Tests drive the action through mission orders and read the outcome from its
// phase, the rounds left and the trace lines.
class RifleDemo : public EntornoEnemigo {
protected:
    void SetUp() override {
        EntornoEnemigo::SetUp();
        ASSERT_TRUE(CargaDemo());
        soldado = Bicho("SOLDADO_1");
        compor = dynamic_cast<ComporUsuario*>(soldado->GetComportamiento());
        ASSERT_NE(compor, nullptr);
        rifle = dynamic_cast<AUDispararRifle*>(compor->FindAccionDeTipo(AUDispararRifle::TIPO));
        ASSERT_NE(rifle, nullptr);
        Coloca("SOLDADO_1", 450.0f, 190.0f, 0.0f);
        Tick(2);
        // Drops the traces left by loading and placing, so the exact counts in the tests cover
        // only what their own orders cause.
        trazas.clear();
    }
    // The demo soldier's own rifle and its rounds.
    int32_t& Balas() { return static_cast<int32_t*>(Bicho("RIFLE_1")->GetDatosTipo())[1]; }
    // Queues the order and runs one tick, so callers can check the phase the action took up in
    // that same tick. If the queue refuses the order, the assertion leaves this helper before the
    // tick, but the calling test carries on.
    void Ordena(int32_t verbo, CBicho* objetivo = nullptr) {
        COrdenBicho o;
        o.Verbo = verbo;
        o.SetRef(0, objetivo);
        ASSERT_EQ(mision.AddOrden(soldado, o), 0);
        Tick();
    }
    // The condition is tested before each tick, so one that already holds costs no ticks. Reaching
    // the limit is not a failure here: callers have to check the state themselves afterwards.
    template <class F> int TickHasta(F cond, int limite) {
        int t = 0;
        for (; t < limite && !cond(); ++t)
            Tick();
        return t;
    }

    CBicho* soldado = nullptr;
    ComporUsuario* compor = nullptr;
    AUDispararRifle* rifle = nullptr;
};

// In this table use 0 draws, 1 fires and 2 holsters. Situation 20 is the posture the pole tests
// assert while the soldier holds a pole, so {2, 20} must give the holster animation made for the
// pole.
TEST(Rifle, TheAnimationsFollowTheUnitsSituation) {
    struct Caso {
        int32_t uso, situacion;
        const char* nombre;
    } casos[] = {
        {0, 1, "DESENFUNDAR_FUSIL"},          {0, 11, "DESENFUNDAR_FUSIL_EN_TIERRA"},
        {0, 20, "DESENFUNDAR_FUSIL_EN_POSTE"}, {1, 1, "DISPARAR_FUSIL"},
        {1, 11, "DISPARAR_FUSIL_EN_TIERRA"},   {2, 20, "ENFUNDAR_FUSIL_EN_POSTE"},
    };
    for (const Caso& c : casos)
        EXPECT_STREQ(AUDispararRifle::GetNombreAnimacion(c.uso, c.situacion), c.nombre);
}

TEST_F(RifleDemo, WithoutARifleNothingIsDrawn) {
    CBicho* objeto = Bicho("RIFLE_1");
    // The rifle object itself leaves the inventory, so the draw order is still accepted by the
    // queue but the action ends the tick inactive, with a trace saying why.
    ASSERT_EQ(soldado->GetInventario()->Take(objeto), 0);
    Ordena(V_DESENFUNDA_RIFLE);
    EXPECT_FALSE(rifle->IsActiva());
    EXPECT_EQ(Cuenta("Accion de SOLDADO_1: no tiene rifle"), 1);
    ASSERT_EQ(soldado->GetInventario()->Add(objeto), 0);
}

TEST_F(RifleDemo, AShotOrderedHolsteredDrawsFirstThenFiresAndSpendsARound) {
    ASSERT_EQ(Balas(), 5);
    CBicho* guardia = Bicho("CENTINELA");
    Ordena(V_DISPARA_RIFLE_A_BICHO, guardia);
    // The shot is not lost while the rifle comes out: the action remembers it as a pending
    // creature target, and the save round trip below is made with that still outstanding.
    EXPECT_EQ(rifle->GetFase(), AUDispararRifle::FASE_DESENFUNDANDO);
    EXPECT_EQ(rifle->GetPendiente(), AUDispararRifle::PEND_BICHO);
    CompruebaIdaYVueltaAccion(rifle, soldado, compor);
    // Stops on the very tick the shot is traced, while the firing phase is still running. The
    // refusal checked below depends on that phase, so extra ticks here could let it finish.
    TickHasta([&] { return Cuenta("dispara el rifle a CENTINELA") > 0; }, 200);
    EXPECT_EQ(Cuenta("Accion de SOLDADO_1: dispara el rifle a CENTINELA"), 1);
    EXPECT_TRUE(rifle->IsListo());
    EXPECT_EQ(Balas(), 4);

    // A second order while the shot is under way is refused.
    ASSERT_EQ(rifle->GetFase(), AUDispararRifle::FASE_DISPARANDO);
    COrdenBicho otra;
    otra.Verbo = V_DISPARA_RIFLE_A_BICHO;
    otra.SetRef(0, guardia);
    // Handed straight to the action, with no tick in between, so the phase cannot change first. It
    // returns true even though it refuses: the effects are the refusal voice and a count that
    // stays at 4 rounds.
    EXPECT_TRUE(rifle->OnNuevaOrden(&otra));
    EXPECT_EQ(Cuenta("VOZ SOLDADO_1: NEGACION"), 1);
    EXPECT_EQ(Balas(), 4);
    TickHasta([&] { return rifle->GetFase() == AUDispararRifle::FASE_LISTO; }, 100);
    ASSERT_EQ(rifle->GetFase(), AUDispararRifle::FASE_LISTO);

    Ordena(V_ENFUNDA_ARMA);
    EXPECT_EQ(rifle->GetFase(), AUDispararRifle::FASE_ENFUNDANDO);
    TickHasta([&] { return !rifle->IsActiva(); }, 100);
    EXPECT_FALSE(rifle->IsActiva());
    EXPECT_FALSE(rifle->IsListo());
    EXPECT_EQ(Cuenta("VOZ SOLDADO_1: ORDEN_CUMPLIDA"), 1);
}

TEST_F(RifleDemo, ATargetOffToTheSideIsTurnedToAndTheDrawRepeatsFromReady) {
    Ordena(V_DESENFUNDA_RIFLE);
    EXPECT_EQ(Cuenta("VOZ SOLDADO_1: EMPEZAR"), 1);
    // During the draw a second draw does nothing.
    Ordena(V_DESENFUNDA_RIFLE);
    EXPECT_EQ(Cuenta("VOZ SOLDADO_1: EMPEZAR"), 1);
    TickHasta([&] { return rifle->GetFase() == AUDispararRifle::FASE_LISTO; }, 100);
    ASSERT_EQ(rifle->GetFase(), AUDispararRifle::FASE_LISTO);
    // Ready, a draw plays again.
    Ordena(V_DESENFUNDA_RIFLE);
    EXPECT_EQ(rifle->GetFase(), AUDispararRifle::FASE_DESENFUNDANDO);
    EXPECT_EQ(Cuenta("VOZ SOLDADO_1: EMPEZAR"), 2);
    TickHasta([&] { return rifle->GetFase() == AUDispararRifle::FASE_LISTO; }, 100);

    // The second guard stands west of the soldier, who faces elsewhere: he turns first.
    CBicho* otro = Bicho("CENTINELA_2");
    Ordena(V_DISPARA_RIFLE_A_BICHO, otro);
    EXPECT_EQ(rifle->GetFase(), AUDispararRifle::FASE_GIRO_BICHO);
    CompruebaIdaYVueltaAccion(rifle, soldado, compor);
    // The wait ends on any phase other than the turn, so this shows that the turn finishes within
    // 200 ticks, not that a shot follows.
    TickHasta([&] { return rifle->GetFase() != AUDispararRifle::FASE_GIRO_BICHO; }, 200);
    EXPECT_NE(rifle->GetFase(), AUDispararRifle::FASE_GIRO_BICHO);
}

// Loads the same saved action twice, first untouched and then with one word altered, so the
// refusal can only come from the altered phase.
TEST_F(RifleDemo, ASavedRifleOutOfRangeIsRefused) {
    Ordena(V_DESENFUNDA_RIFLE);
    CFlujoPrueba f;
    ASSERT_EQ(rifle->Serialize(1, &f), 0);
    std::vector<uint8_t> datosGuardados = f.Datos();
    AUDispararRifle sano;
    sano.Load(nullptr);
    CFlujoPrueba l(datosGuardados);
    ASSERT_EQ(sano.Serialize(0, &l), 0);
    // The phase is the first word after the base part: put 12 there.
    CFlujoPrueba base;
    AUDispararRifle vacio;
    vacio.Load(nullptr);
    vacio.Attach(soldado, compor);
    // The qualified call bypasses the rifle's own override and writes the base part alone. Its
    // length is therefore the offset of the phase word in the full save.
    ASSERT_EQ(static_cast<CAccionUsuario&>(vacio).CAccionUsuario::Serialize(1, &base), 0);
    const size_t k = base.Datos().size();
    // Makes sure the four phase bytes lie inside the saved data before they are overwritten.
    ASSERT_LT(k + 4, datosGuardados.size());
    // Writes 12 as a little-endian word: bytes 12, 0, 0, 0.
    datosGuardados[k] = 12, datosGuardados[k + 1] = datosGuardados[k + 2] = datosGuardados[k + 3] = 0;
    AUDispararRifle malo;
    malo.Load(nullptr);
    CFlujoPrueba m(datosGuardados);
    EXPECT_NE(malo.Serialize(0, &m), 0);
    EXPECT_FALSE(malo.IsActiva());
}

} // namespace

namespace {

// Runs the rifle with the soldier already holding a pole, where the action and the walking engine
// have to change state together.
class RiflePoste : public RifleDemo {
protected:
    void SetUp() override {
        RifleDemo::SetUp();
        poste = Bicho("POSTE_1");
        motor = dynamic_cast<MotorPeaton*>(soldado->GetMotor());
        ASSERT_TRUE(poste && motor);
        // Starts 18 units from the pole along +y. A full circle is 2^32, so 0xC0000000 is three
        // quarters of a turn, or 270 degrees, which points along -y back at the pole.
        Coloca("SOLDADO_1", poste->GetPosicion()[0], poste->GetPosicion()[1] + 18.0f, 0.0f);
        soldado->SetAngulo(0xC0000000u); // facing the pole
        Tick();
        motor->SujetaPoste(poste);
        ASSERT_EQ(soldado->GetPostura(), 20);
        Tick();
        // Cleared again because gripping the pole comes after the base set-up has emptied the
        // traces.
        trazas.clear();
    }
    void Dibuja() {
        Ordena(V_DESENFUNDA_RIFLE);
        TickHasta([&] { return rifle->GetFase() == AUDispararRifle::FASE_LISTO; }, 200);
        ASSERT_EQ(rifle->GetFase(), AUDispararRifle::FASE_LISTO);
    }
    CBicho* poste = nullptr;
    MotorPeaton* motor = nullptr;
};

TEST_F(RiflePoste, TheDrawTakesTheAimingPoseTheEngineTurnsTheBodyAndTheHolsterGoesBackToHolding) {
    Dibuja();
    EXPECT_EQ(Cuenta("PEATON SOLDADO_1: apunta en el eje de POSTE_1"), 1);
    EXPECT_TRUE(motor->IsEnEjePoste());
    // The streamed lambda runs only if the comparison fails, and then adds the whole trace to the
    // message.
    EXPECT_EQ(motor->GetEstadoPeaton(), EP_POSTE_EN_EJE) << [&] {
        std::string t;
        for (const std::string& l : trazas)
            t += l + "\n";
        return t;
    }();
    // Aiming moves the body from beside the pole onto its axis, so both coordinates match the
    // pole's.
    EXPECT_FLOAT_EQ(soldado->GetPosicion()[0], poste->GetPosicion()[0]);
    EXPECT_FLOAT_EQ(soldado->GetPosicion()[1], poste->GetPosicion()[1]);

    // A point off to the east: the engine turns the body on the pole, then the rifle fires.
    const float p[3] = {poste->GetPosicion()[0] + 100.0f, poste->GetPosicion()[1], 0.0f};
    // Built by hand because the helper fills only a creature reference: a shot at a place needs
    // the point in slot 0 and its sector in reference 3.
    COrdenBicho o;
    o.Verbo = V_DISPARA_RIFLE_A_POSICION;
    o.SetPunto(0, {p[0], p[1], p[2]});
    o.SetRef(3, GetMundo()->GetSectorBajo(GetMundo()->GetNumEscenario("EXTERIOR"), p));
    ASSERT_EQ(mision.AddOrden(soldado, o), 0);
    Tick();
    EXPECT_EQ(rifle->GetFase(), AUDispararRifle::FASE_GIRO_PUNTO);
    EXPECT_EQ(motor->GetEstadoPeaton(), EP_GIRAR_EN_SITIO);
    TickHasta([&] { return rifle->GetFase() != AUDispararRifle::FASE_GIRO_PUNTO; }, 200);
    EXPECT_EQ(Cuenta("Accion de SOLDADO_1: dispara el rifle a un punto"), 1);
    // East is angle 0, and the signed cast lets small errors on either side pass: 0xFF800000 reads
    // as -0x800000, within the limit. The limit 0x01000000 is 1/256 of a circle, about 1.4
    // degrees.
    EXPECT_LT(std::abs(int32_t(soldado->GetAngulo())), int32_t(0x01000000));
    EXPECT_TRUE(motor->IsEnEjePoste()) << "the body turned at the axis, still on the pole";

    Ordena(V_ENFUNDA_ARMA);
    TickHasta([&] { return !rifle->IsActiva(); }, 200);
    EXPECT_FALSE(rifle->IsActiva());
    EXPECT_EQ(Cuenta("PEATON SOLDADO_1: deja de apuntar en el poste"), 1);
    EXPECT_FALSE(motor->IsEnEjePoste());
    EXPECT_EQ(motor->GetEstadoPeaton(), EP_SUJETO_A_POSTE);
    EXPECT_EQ(soldado->GetPostura(), 20);
    // Back 18 units from the axis against the heading (east): west of the pole.
    EXPECT_NEAR(soldado->GetPosicion()[0], poste->GetPosicion()[0] - 18.0f, 0.5f);
}

TEST_F(RiflePoste, TheUnitsStrengthRunningOutDropsItOffThePoleAndEndsTheAction) {
    Dibuja();
    // The message acts at once: the phase and the release trace are checked before any tick runs.
    // Only the end of the action needs time, hence the wait that follows.
    EXPECT_TRUE(rifle->RecibeMensaje(176, nullptr));
    EXPECT_EQ(rifle->GetFase(), AUDispararRifle::FASE_DEJANDO_POSTE);
    EXPECT_EQ(Cuenta("PEATON SOLDADO_1: se suelta de POSTE_1"), 1);
    TickHasta([&] { return !rifle->IsActiva(); }, 300);
    EXPECT_FALSE(rifle->IsActiva());
    EXPECT_NE(soldado->GetPostura(), 20);
    EXPECT_EQ(motor->GetPoste(), nullptr);
    EXPECT_EQ(Cuenta("deja de apuntar en el poste"), 0) << "off the pole there is no pose to leave";
}

} // namespace

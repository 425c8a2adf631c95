// The silent kills on the demo: the garrotte's behind-the-victim test as a table, the soldier
// strangling the guard from behind with a rope (and a friend: no side test), a repeated order that
// finishes at once, the neck break's point behind the victim and its refusals (the soldier seen by the
// enemy's side gives it up), and the garrotte saved mid-kill.
#include "EntornoEnemigo.h"

#include "IdaYVueltaAccion.h"
#include "Juego/AccionesUsuario/AUMatarEnSilencio.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Inventario/CContenedorItems.h"

#include <array>
#include <memory>

namespace {

uint32_t Grados(double g) {
    return uint32_t(int64_t(g * 2147483648.0 / 180.0));
}

TEST(Garrote, TheAttackerMustHeadWithinNinetyDegreesOfTheVictim) {
    struct Caso {
        double victima, atacante;
        bool detras;
    } casos[] = {
        // Exactly ninety degrees off still counts, whichever way round the circle.
        {0, 0, true},      {0, 89, true},     {0, 90, true},      {0, 91, false},    {0, -90, true},
        {0, -91, false},   {0, 180, false},   {180, 90, true},    {180, 270, true},  {180, 89, false},
        {180, 0, false},   {270, 0, true},    {270, 180, true},   {270, 90, false},  {270, 1, false},
        {170, -101, true}, {170, 81, true},   {170, 79, false},   {170, -99, false}, {-170, 101, true},
        {-170, -81, true}, {-170, 99, false}, {-170, -79, false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(AUMatarConCuerda::IsRumboPorDetras(Grados(c.atacante), Grados(c.victima)), c.detras)
            << c.victima << " " << c.atacante;
}

class SilencioDemo : public EntornoEnemigo {
protected:
    void SetUp() override {
        EntornoEnemigo::SetUp();
        ASSERT_TRUE(CargaDemo());
        soldado = Bicho("SOLDADO_1");
        compor = dynamic_cast<ComporUsuario*>(soldado->GetComportamiento());
        ASSERT_NE(compor, nullptr);
        cuerda = dynamic_cast<AUMatarConCuerda*>(compor->FindAccionDeTipo(AUMatarConCuerda::TIPO));
        cuello = dynamic_cast<AURomperCuello*>(compor->FindAccionDeTipo(AURomperCuello::TIPO));
        ASSERT_NE(cuerda, nullptr);
        ASSERT_NE(cuello, nullptr);
    }
    void TearDown() override {
        if (soga && soldado->GetInventario()) soldado->GetInventario()->Take(soga.get());
        EntornoEnemigo::TearDown();
    }
    void DaCuerda() {
        soga = std::make_unique<CBicho>();
        soga->SetNombre("CUERDA_PRUEBA");
        soga->SetTipoObjeto(TPB_CUERDA, datos.data());
        ASSERT_EQ(soldado->GetInventario()->Add(soga.get()), 0);
    }
    int32_t Ordena(int32_t verbo, const char* victima) {
        COrdenBicho o;
        o.Verbo = verbo;
        o.SetRef(0, Bicho(victima));
        return mision.AddOrden(soldado, o);
    }
    // The soldier behind the sentry, who faces south, and the neck break ordered and under way.
    bool EmpiezaCuelloPorDetras() {
        Coloca("SOLDADO_1", 450.0f, 190.0f, 0.0f);
        Tick(2);
        trazas.clear();
        if (Ordena(V_ROMPE_CUELLO, "CENTINELA") != 0) return false;
        Tick();
        return cuello->IsActiva();
    }
    bool Muerto(const char* nombre) { return (Bicho(nombre)->GetFlags(11) & EST_MUERTO) != 0; }
    template <class F> int TickHasta(F cond, int limite) {
        int t = 0;
        for (; t < limite && !cond(); ++t)
            Tick();
        return t;
    }
    std::string Acciones() const {
        std::string r;
        for (const std::string& t : trazas)
            if (t.find("Accion de") != std::string::npos || t.find("ORDEN") != std::string::npos ||
                t.find("Muerte") != std::string::npos)
                r += t + "\n";
        return r;
    }

    CBicho* soldado = nullptr;
    ComporUsuario* compor = nullptr;
    AUMatarConCuerda* cuerda = nullptr;
    AURomperCuello* cuello = nullptr;
    std::array<int32_t, 8> datos{};
    std::unique_ptr<CBicho> soga;
};

TEST_F(SilencioDemo, WithoutARopeTheGarrotteIsRefused) {
    Coloca("SOLDADO_1", 450.0f, 190.0f, 0.0f);
    ASSERT_EQ(Ordena(V_MATA_CON_CUERDA, "CENTINELA"), 0);
    Tick();
    EXPECT_FALSE(cuerda->IsActiva());
    EXPECT_EQ(Cuenta("Accion de SOLDADO_1: no tiene cuerda"), 1) << Acciones();
    EXPECT_EQ(Cuenta("VOZ SOLDADO_1: NEGACION"), 1) << Acciones();
}

TEST_F(SilencioDemo, TheGuardStrangledFromBehindDiesOfTheRopeAndTheActionSavesMidway) {
    // Warned by the child, the guard would turn to the soldier behind him and fire.
    SinNino();
    DaCuerda();
    Coloca("SOLDADO_1", 450.0f, 190.0f, 0.0f);
    Tick(2);
    trazas.clear();
    ASSERT_EQ(Ordena(V_MATA_CON_CUERDA, "CENTINELA"), 0);
    Tick();
    ASSERT_TRUE(cuerda->IsActiva()) << Acciones();
    CompruebaIdaYVueltaAccion(cuerda);
    const int t = TickHasta([&] { return Muerto("CENTINELA"); }, 300);
    ASSERT_LT(t, 300) << Acciones();
    EXPECT_EQ(Cuenta("Accion de SOLDADO_1: estrangula a CENTINELA"), 1) << Acciones();
    EXPECT_EQ(Cuenta("Muerte CENTINELA: cadaver en el suelo"), 1) << Acciones();
    TickHasta([&] { return !cuerda->IsActiva(); }, 300);
    EXPECT_FALSE(cuerda->IsActiva());
    EXPECT_FALSE(compor->IsOcupado());
}

TEST_F(SilencioDemo, AFriendIsStrangledTooAndARepeatedOrderFinishesAtOnce) {
    DaCuerda();
    // The friend stands facing away, the soldier behind him.
    Bicho("SOLDADO_2")->SetAngulo(Grados(270));
    Coloca("SOLDADO_2", 150.0f, 150.0f, 0.0f);
    Coloca("SOLDADO_1", 150.0f, 190.0f, 0.0f);
    Tick(2);
    trazas.clear();
    ASSERT_EQ(Ordena(V_MATA_CON_CUERDA, "SOLDADO_2"), 0);
    TickHasta([&] { return cuerda->GetFase() == AUMatarConCuerda::FASE_ESTRANGULANDO; }, 300);
    ASSERT_EQ(cuerda->GetFase(), AUMatarConCuerda::FASE_ESTRANGULANDO) << Acciones();
    EXPECT_EQ(Cuenta("Accion de SOLDADO_1: estrangula a SOLDADO_2"), 0) << "the blow comes on the next tick";
    // The same order before that tick finishes him at once, and the strangling goes on.
    COrdenBicho otra;
    otra.Verbo = V_MATA_CON_CUERDA;
    otra.SetRef(0, Bicho("SOLDADO_2"));
    EXPECT_TRUE(cuerda->OnNuevaOrden(&otra));
    EXPECT_EQ(Cuenta("Accion de SOLDADO_1: estrangula a SOLDADO_2"), 1) << Acciones();
    EXPECT_TRUE(cuerda->IsGolpeDado());
    EXPECT_EQ(cuerda->GetFase(), AUMatarConCuerda::FASE_ESTRANGULANDO);
    Tick();
    EXPECT_EQ(Cuenta("Accion de SOLDADO_1: estrangula a SOLDADO_2"), 1) << "one blow only";
}

TEST_F(SilencioDemo, NotBehindTheVictimTheGarrotteEndsSilently) {
    SinNino();
    DaCuerda();
    // The guard faces the soldier but pays him no heed (message 169): watching him under the blue cone
    // he would be sure of him, alerted and firing before the soldier is at his side.
    Coloca("SOLDADO_1", 450.0f, 110.0f, 0.0f);
    Bicho("CENTINELA")->RecibeMensaje(169, Bicho("SOLDADO_1"));
    Tick(2);
    trazas.clear();
    ASSERT_EQ(Ordena(V_MATA_CON_CUERDA, "CENTINELA"), 0);
    TickHasta([&] { return !cuerda->IsActiva(); }, 300);
    EXPECT_FALSE(cuerda->IsActiva());
    EXPECT_FALSE(Muerto("CENTINELA"));
    EXPECT_EQ(Cuenta("Accion de SOLDADO_1: no esta detras de CENTINELA"), 1) << Acciones();
    EXPECT_EQ(Cuenta("VOZ SOLDADO_1: NEGACION"), 0) << Acciones();
}

TEST(RomperCuello, ThePointBehindLiesThirtyUnitsAgainstTheVictimsHeading) {
    CBicho v;
    ASSERT_EQ(v.Init("V", "NEUTRAL", nullptr), 0);
    const float pv[3] = {100, 200, 5};
    v.SetPosicionYSector(0, pv, nullptr);
    struct Caso {
        double grados;
        float x, y;
    } casos[] = {{0, 70, 200}, {90, 100, 170}, {180, 130, 200}, {270, 100, 230}};
    for (const Caso& c : casos) {
        v.SetAngulo(Grados(c.grados));
        float p[3];
        AURomperCuello::GetPuntoDetras(&v, p);
        EXPECT_NEAR(p[0], c.x, 1e-3f) << c.grados;
        EXPECT_NEAR(p[1], c.y, 1e-3f) << c.grados;
        EXPECT_EQ(p[2], 5.0f);
    }
}

TEST_F(SilencioDemo, TheNeckBreakRefusesADeadOrMissingVictimSilently) {
    ASSERT_EQ(Ordena(V_ROMPE_CUELLO, "NADIE"), 0);
    Tick();
    EXPECT_FALSE(cuello->IsActiva());
    EXPECT_EQ(Cuenta("Accion de SOLDADO_1: no rompe el cuello a nadie"), 1) << Acciones();
    Bicho("CENTINELA")->Flags(11) |= EST_MUERTO;
    ASSERT_EQ(Ordena(V_ROMPE_CUELLO, "CENTINELA"), 0);
    Tick();
    EXPECT_FALSE(cuello->IsActiva());
    EXPECT_EQ(Cuenta("Accion de SOLDADO_1: no rompe el cuello a CENTINELA"), 1) << Acciones();
    EXPECT_EQ(Cuenta("VOZ SOLDADO_1: NEGACION"), 0) << Acciones();
    Bicho("CENTINELA")->Flags(11) &= ~EST_MUERTO;
}

TEST_F(SilencioDemo, TheNeckBreakWalksBehindTheGuardAndKillsHimAndSavesMidway) {
    // Behind the guard, who faces south, out of his sight; warned by the child, he would turn round.
    SinNino();
    ASSERT_TRUE(EmpiezaCuelloPorDetras()) << Acciones();
    CompruebaIdaYVueltaAccion(cuello);
    const int t = TickHasta([&] { return Muerto("CENTINELA"); }, 300);
    ASSERT_LT(t, 300) << Acciones();
    EXPECT_EQ(Cuenta("Accion de SOLDADO_1: rompe el cuello a CENTINELA"), 1) << Acciones();
    EXPECT_EQ(Cuenta("Accion de SOLDADO_1: no llega"), 0) << Acciones();
    TickHasta([&] { return !cuello->IsActiva(); }, 300);
    EXPECT_FALSE(cuello->IsActiva());
    EXPECT_FALSE(compor->IsOcupado());
}

TEST_F(SilencioDemo, TheNeckBreakStopsOnceTheSentryWarnedByTheChildSeesTheSoldier) {
    // The child sees the soldier, runs to tell the sentry, and the sentry turns round to him: seen by
    // the enemy's side, the soldier gives the kill up without a word.
    ASSERT_TRUE(EmpiezaCuelloPorDetras()) << Acciones();
    TickHasta([&] { return !cuello->IsActiva(); }, 300);
    EXPECT_FALSE(cuello->IsActiva());
    EXPECT_FALSE(Muerto("CENTINELA")) << Acciones();
    EXPECT_TRUE(soldado->EsVisibleParaBandos());
    EXPECT_EQ(Cuenta("ORDEN SOLDADO_1: fin V_ROMPE_CUELLO terminada (0)"), 1) << Acciones();
    EXPECT_EQ(Cuenta("Accion de SOLDADO_1: rompe el cuello a CENTINELA"), 0) << Acciones();
}

} // namespace

// The witness indicator: the soldiers whose sight sees its point report to it, it gives each its turn
// by the period rule, drops the stale ones, and its saved record comes back whole or not at all.
#include "EntornoSentidos.h"

#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Escenario/CEscenarioGrafico.h"
#include "Juego/Figuras/CCacheFiguras.h"
#include "Juego/Mundo/CTestigo.h"
#include "Juego/Mundo/GrabacionListasMundo.h"
#include "Juego/Mundo/ListasMundo.h"
#include "tools/EscenarioSintetico.h"
#include "utils/Grabacion/CFlujoMemoria.h"

#include <vector>

namespace {

class Testigo : public EntornoSentidos {
protected:
    void SetUp() override {
        EntornoSentidos::SetUp();
        // Three guards in the field looking east over the road.
        Carga(Guardia("G1", 50, 150, 0) + " " + Guardia("G2", 50, 130, 0) + " " + Guardia("G3", 50, 170, 0));
        g1 = Bicho("G1");
        g2 = Bicho("G2");
        g3 = Bicho("G3");
        t.Init();
    }
    std::vector<uint8_t> Graba(CTestigo& x) {
        CFlujoMemoriaEscritura f(64, 64);
        EXPECT_EQ(x.Serialize(1, &f), 0);
        return {f.GetDatos(), f.GetDatos() + f.GetTamano()};
    }
    // Steps the indicator until its current witness changes; the steps it took (0 when it never did).
    int HastaCambio(int limite) {
        const CBicho* antes = t.GetActual();
        for (int i = 1; i <= limite; ++i) {
            t.Update();
            if (t.GetActual() != antes) return i;
        }
        return 0;
    }
    CTestigo t;
    CBicho *g1 = nullptr, *g2 = nullptr, *g3 = nullptr;
};

} // namespace

TEST_F(Testigo, ThreeWitnessesTakeTheirTurnsByThePendingCountAndStaleOnesLeave) {
    float p[3] = {300, 150, 0};
    t.Show();
    t.SetPosicion(p, mundo.GetSectorBajo(0, p));
    for (CBicho* b : {g1, g2, g3, g1})
        t.AddTestigo(b);
    EXPECT_EQ(t.GetPendientes(), 3) << "adding one again only refreshes it";
    t.Update();
    EXPECT_EQ(t.GetActual(), g1) << "no current witness: the first new one at once";
    EXPECT_EQ(t.GetPendientes(), 2);
    EXPECT_EQ(HastaCambio(200), 50) << "two pending: a turn every 50 frames";
    EXPECT_EQ(t.GetActual(), g2);
    EXPECT_EQ(HastaCambio(200), 100) << "one pending: every 100";
    EXPECT_EQ(t.GetActual(), g3);
    EXPECT_EQ(t.GetPendientes(), 0);
    // Nobody new: the current one stays and every record that is not new ages at each walk (G1 and G2
    // already did at the turns after theirs), each dropped at the walk where its age reaches 6.
    EXPECT_EQ(HastaCambio(500), 0);
    EXPECT_EQ(t.GetActual(), g3);
    ASSERT_EQ(t.GetTestigos().size(), 1u);
    EXPECT_EQ(t.GetTestigos()[0].edad, 5);
    for (int i = 0; i < 100; ++i)
        t.Update();
    EXPECT_TRUE(t.GetTestigos().empty());
    // A soldier whose sight went off is passed over and dropped.
    t.AddTestigo(g1);
    t.AddTestigo(g2);
    g1->GetVista()->Activa(false);
    for (int i = 0; i < 100; ++i)
        t.Update();
    EXPECT_EQ(t.GetActual(), g2);
    EXPECT_EQ(t.GetTestigos().size(), 1u);
    t.AddTestigo(g1);
    EXPECT_EQ(t.GetPendientes(), 0) << "a soldier without sight is no witness";
    g1->GetVista()->Activa(true);
    // Hidden and shown again: no list, no current witness, no point until one is set.
    t.Hide();
    float q[3];
    EXPECT_FALSE(t.GetPosicion(q, nullptr));
    t.Show();
    EXPECT_EQ(t.GetActual(), nullptr);
    EXPECT_TRUE(t.GetTestigos().empty());
    t.SetPosicion(p, nullptr);
    EXPECT_TRUE(t.GetPosicion(q, nullptr)) << "a point without a sector is ignored, the old one stays";
}

TEST_F(Testigo, GuardsThatSeeThePointReportAndTheViewFollowsThem) {
    // G1 and G2 look east over the point; G3, behind the stone walls, does not see it.
    Coloca(g3, 550, 450, 0);
    float p[3] = {300, 150, 0};
    ASSERT_TRUE(SetPuntoTestigo(mundo, p, mundo.GetSectorBajo(0, p)));
    trazas.clear();
    Ticks(3);
    const CTestigo* testigo = mundo.GetListasMundo().testigo.get();
    ASSERT_NE(testigo, nullptr);
    std::vector<const CBicho*> vistos;
    for (const CTestigo::CRegistro& r : testigo->GetTestigos())
        vistos.push_back(r.bicho.Get());
    EXPECT_EQ(vistos.size(), 2u);
    EXPECT_EQ(std::count(vistos.begin(), vistos.end(), g3), 0);
    EXPECT_NE(testigo->GetActual(), nullptr);
    EXPECT_TRUE(TrazaContiene("foco: seleccion " + std::string(testigo->GetActual()->GetNombre()))) << Trazas();
    // Selecting a unit hides it.
    mundo.SetBichoSeleccion(g1);
    EXPECT_FALSE(testigo->IsMostrado());
    EXPECT_FALSE(GetPuntoTestigo(mundo, p, nullptr));
}

TEST_F(Testigo, SavedRecordRoundTripsAndEveryCutOrBadValueIsRefused) {
    float p[3] = {300, 150, 0};
    t.Show();
    t.SetPosicion(p, mundo.GetSectorBajo(0, p));
    t.AddTestigo(g1);
    t.AddTestigo(g2);
    for (int i = 0; i < 30; ++i)
        t.Update();
    const std::vector<uint8_t> a = Graba(t);
    CTestigo leido;
    CFlujoBytes l(a);
    ASSERT_EQ(leido.Serialize(0, &l), 0);
    EXPECT_EQ(Graba(leido), a);
    EXPECT_EQ(leido.GetActual(), g1);
    EXPECT_EQ(leido.GetPendientes(), 1);
    EXPECT_TRUE(leido.IsMostrado());
    // Both go on alike.
    for (int i = 0; i < 120; ++i) {
        t.Update();
        leido.Update();
    }
    EXPECT_EQ(Graba(leido), Graba(t));
    for (size_t n = 0; n < a.size(); ++n) {
        CFlujoBytes corto(std::vector<uint8_t>(a.begin(), a.begin() + std::ptrdiff_t(n)));
        CTestigo x;
        EXPECT_NE(x.Serialize(0, &corto), 0) << n;
        EXPECT_TRUE(x.GetTestigos().empty());
    }
    // A count of pending records that the list does not hold, and a flag byte other than 0 or 1.
    // After 30 frames the countdown is 29 and one record is pending.
    const std::vector<uint8_t> cuentas = {29, 0, 0, 0, 1, 0, 0, 0};
    const auto at = std::search(a.begin(), a.end(), cuentas.begin(), cuentas.end());
    ASSERT_NE(at, a.end());
    std::vector<uint8_t> malo = a;
    malo[size_t(at - a.begin()) + 4] = 2;
    CFlujoBytes lm(malo);
    CTestigo x;
    EXPECT_NE(x.Serialize(0, &lm), 0);
    malo = a;
    malo[1] = 2;
    CFlujoBytes lf(malo);
    EXPECT_NE(x.Serialize(0, &lf), 0);
    // An old saved world without an indicator still reads.
    const std::vector<uint8_t> sinTestigo = {0, 0, 0, 0};
    CFlujoBytes ls(sinTestigo);
    EXPECT_EQ(SerializeTestigo(mundo, 0, &ls), 0);
    EXPECT_EQ(mundo.GetListasMundo().testigo, nullptr);
}

namespace {
CEscenarioGrafico* SoloEscenarioCero(int32_t escenario, void* usuario) {
    return escenario == 0 ? static_cast<CEscenarioGrafico*>(usuario) : nullptr;
}
} // namespace

// The sign on the map: made hidden in the models' layer of its scenario, shown at the indicated point,
// hidden again, made anew after a load where the indicator stood (not when the restore is skipped), and
// gone with the indicator.
TEST_F(Testigo, ItsSignIsHiddenUntilShownStandsAtThePointAndIsMadeAgainAfterALoad) {
    CEscenaSintetica escena;
    ASSERT_EQ(escena.Crea(), 0);
    SetFuncionEscenarioGrafico(SoloEscenarioCero, &escena.escenario);
    struct Quita {
        ~Quita() { SetFuncionEscenarioGrafico(nullptr, nullptr); }
    } quita;
    CLista<CDibujable*>* capa = escena.escenario.GetCapa(0);
    const uint32_t antes = capa->GetNumElementos();
    auto oculto = [](const CDibujable* d) { return (d->m_flags & CDibujable::FL_OCULTO) != 0; };
    CTestigo x;
    x.Init();
    CDibujable* d = x.GetDibujable();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(capa->GetNumElementos(), antes + 1);
    EXPECT_TRUE(oculto(d));
    float p[3] = {300, 150, 0};
    x.Show();
    x.SetPosicion(p, mundo.GetSectorBajo(0, p));
    EXPECT_FALSE(oculto(d));
    EXPECT_FLOAT_EQ(d->m_pos[0], 300.0f);
    EXPECT_FLOAT_EQ(d->m_posDibujo[1], 150.0f);
    const std::vector<uint8_t> bytes = Graba(x);
    x.Hide();
    EXPECT_TRUE(oculto(d));

    CTestigo leido;
    CFlujoBytes l(bytes);
    ASSERT_EQ(leido.Serialize(0, &l), 0);
    leido.Restore(1);
    EXPECT_EQ(leido.GetDibujable(), nullptr);
    leido.Restore(0);
    ASSERT_NE(leido.GetDibujable(), nullptr);
    EXPECT_FALSE(oculto(leido.GetDibujable()));
    EXPECT_FLOAT_EQ(leido.GetDibujable()->m_pos[0], 300.0f);
    EXPECT_EQ(capa->GetNumElementos(), antes + 2);
    leido.Destroy();
    x.Destroy();
    EXPECT_EQ(capa->GetNumElementos(), antes);
}

// The demo soldier's particle effects in the demo mission: his breath in the cold outdoor scenario only
// where it is drawn and shown, the flamethrower's flame from the weapon's tip ahead of him while he fires,
// gone once he stops; a game drawn with its effects plays as the same game headless, and one saved while
// they run goes on alike after a reload.
#include "../Comportamientos/EntornoEnemigo.h"

#include "Juego/AccionesUsuario/AULanzallamas.h"
#include "Juego/Animaciones/Animador.h"
#include "Juego/Figuras/CCacheFiguras.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Mundo/CDescripcionEscenario.h"
#include "Juego/Mundo/CGestorDescEscenarios.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "tools/EscenarioSintetico.h"

#include <cstdio>

namespace {

constexpr uint32_t kHaciaElSur = 0xC0000000u;

CEscenarioGrafico* EscenarioDePrueba(int32_t escenario, void* usuario) {
    return escenario == 0 ? static_cast<CEscenarioGrafico*>(usuario) : nullptr;
}

class EfectosAnimadorDemo : public EntornoEnemigo {
protected:
    void SetUp() override {
        EntornoEnemigo::SetUp();
        ASSERT_EQ(escena.Crea(), 0);
    }
    void TearDown() override {
        SetFuncionEscenarioGrafico(nullptr, nullptr);
        EntornoEnemigo::TearDown();
    }
    // The demo afresh, its soldier standing south of the sentry; `dibujado` gives the outdoor scenario a
    // drawing (the effects' drawables go there), `mostrado` has a view show it every tick.
    void Carga(bool dibujado, bool mostrado) {
        // Drawn, the units get their drawables as they are made, as in the game.
        SetFuncionEscenarioGrafico(dibujado ? EscenarioDePrueba : nullptr, dibujado ? &escena.escenario : nullptr);
        ASSERT_TRUE(CargaDemoCompleta());
        m_mostrado = mostrado;
        soldado = Bicho("SOLDADO_1");
        compor = dynamic_cast<ComporUsuario*>(soldado->GetComportamiento());
        ASSERT_NE(compor, nullptr);
        accion = dynamic_cast<AULanzallamas*>(compor->FindAccionDeTipo(AULanzallamas::TIPO));
        ASSERT_NE(accion, nullptr);
        Coloca("SOLDADO_1", 450.0f, 190.0f, 0.0f);
        soldado->SetAngulo(kHaciaElSur);
        Juega(2);
        trazas.clear();
    }
    CDescripcionEscenario* Exterior() {
        return GetMundo()->GetDescEscenarios()->GetDescripcion(GetMundo()->GetNumEscenario("EXTERIOR"));
    }
    // Ticks with the view's shown flag set as a view sets it before the units pose; the world's hash after each.
    std::vector<uint64_t> Juega(int n) {
        std::vector<uint64_t> h;
        for (int i = 0; i < n; ++i) {
            Exterior()->m_bMostrado = m_mostrado;
            mision.Tick(true);
            h.push_back(GetMundo()->GetHash());
        }
        return h;
    }
    void Ordena(int32_t verbo) {
        COrdenBicho o;
        o.Verbo = verbo;
        ASSERT_EQ(mision.AddOrden(soldado, o), 0);
    }
    // A burst of the flamethrower: drawn, fired for a while and stopped; the hashes of its ticks.
    std::vector<uint64_t> Rafaga() {
        std::vector<uint64_t> h;
        Ordena(V_DISPARA_LANZALLAMAS);
        for (int i = 0; i < 200 && !accion->IsDisparando(); ++i)
            for (uint64_t v : Juega(1))
                h.push_back(v);
        EXPECT_TRUE(accion->IsDisparando());
        for (uint64_t v : Juega(20))
            h.push_back(v);
        Ordena(V_DEJA_DISPARAR_LANZALLAMAS);
        for (uint64_t v : Juega(60))
            h.push_back(v);
        return h;
    }
    const Animador* Figura() const { return soldado->GetAnimador(); }

    CEscenaSintetica escena;
    bool m_mostrado = false;
    CBicho* soldado = nullptr;
    ComporUsuario* compor = nullptr;
    AULanzallamas* accion = nullptr;
};

TEST_F(EfectosAnimadorDemo, TheSoldierBreathesOutInTheColdOnlyWhereHisScenarioIsDrawnAndShown) {
    const struct {
        bool dibujado, mostrado, vaho;
    } casos[] = {{true, true, true}, {true, false, false}, {false, true, false}};
    for (const auto& c : casos) {
        Carga(c.dibujado, c.mostrado);
        ASSERT_NE(Figura(), nullptr);
        Juega(60);
        EXPECT_EQ(Cuenta("EFECTO SOLDADO_1: vaho") > 0, c.vaho) << c.dibujado << c.mostrado;
        if (!c.vaho) {
            EXPECT_EQ(Figura()->GetEfectos(), nullptr);
        }
    }
}

TEST_F(EfectosAnimadorDemo, TheFlameLeavesTheWeaponTipAheadOfHimWhileHeFiresAndGoesWhenHeStops) {
    // Not shown, he makes no breath: the flame alone is left to go.
    Carga(true, false);
    Ordena(V_DISPARA_LANZALLAMAS);
    for (int i = 0; i < 200 && !accion->IsDisparando(); ++i)
        Juega(1);
    ASSERT_TRUE(accion->IsDisparando());
    Juega(3);
    ASSERT_EQ(Cuenta("EFECTO SOLDADO_1: llama del lanzallamas"), 1);
    float x = 0, y = 0, z = 0;
    for (const std::string& t : trazas)
        if (t.find("EFECTO SOLDADO_1: llama del lanzallamas en") != std::string::npos) {
            ASSERT_EQ(std::sscanf(t.c_str() + t.find(" en (") + 5, "%f, %f, %f", &x, &y, &z), 3) << t;
        }
    // Facing south from (450, 190): the tip stands ahead of him (beside him by the hand that holds
    // the weapon), at the weapon's height.
    EXPECT_NEAR(x, 450.0f, 30.0f);
    EXPECT_LT(y, 185.0f);
    EXPECT_GT(z, 20.0f);
    ASSERT_NE(Figura()->GetEfectos(), nullptr);
    Ordena(V_DEJA_DISPARAR_LANZALLAMAS);
    Juega(60);
    EXPECT_FALSE(accion->IsDisparando());
    EXPECT_EQ(Figura()->GetEfectos(), nullptr);
    EXPECT_EQ(Cuenta("EFECTO SOLDADO_1: llama del lanzallamas"), 1);
}

TEST_F(EfectosAnimadorDemo, DrawnWithItsEffectsTheGamePlaysAsHeadlessAndASaveMidFlameGoesOnAlike) {
    std::vector<uint64_t> hashes[2];
    for (int dibujado = 0; dibujado < 2; ++dibujado) {
        Carga(dibujado != 0, dibujado != 0);
        hashes[dibujado] = Juega(40);
        for (uint64_t v : Rafaga())
            hashes[dibujado].push_back(v);
        EXPECT_EQ(Cuenta("EFECTO SOLDADO_1") > 0, dibujado != 0);
    }
    EXPECT_EQ(hashes[0], hashes[1]) << "the effects change nothing the world's hash reads";

    // Drawn, saved while the flame and the breath run: the loaded game makes its effects afresh and
    // plays on as the game never saved.
    Ordena(V_DISPARA_LANZALLAMAS);
    for (int i = 0; i < 200 && !accion->IsDisparando(); ++i)
        Juega(1);
    Juega(5);
    ASSERT_NE(Figura()->GetEfectos(), nullptr);
    ASSERT_EQ(mision.SavePartida("QS.SAV"), 0);
    const std::vector<uint8_t> primera = Guarda();
    const std::vector<uint64_t> antes = Juega(200);
    const std::vector<uint8_t> despues = Guarda();
    mision.Free();
    mision.SetFabrica(GetFabricaPartesInterfaz());
    mision.Init();
    ASSERT_EQ(mision.LoadPartida("QS.SAV"), 0);
    EXPECT_EQ(Guarda(), primera);
    EXPECT_EQ(Juega(200), antes);
    EXPECT_EQ(Guarda(), despues);
}

} // namespace

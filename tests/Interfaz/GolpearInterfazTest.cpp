// The blow and the gag on the demo: the blow's key hands the selected soldier, who can deal blows, the blow
// tool; a click on an enemy soldier who is up orders the blow, on a wall that can be knocked on the knock
// (hard on a double click, from the wall when he stands pressed to it), elsewhere a walk. The gag tool
// offers only a soldier lying stunned.
#include "InterfazDemo.h"

#include "Interfaz/Mando/AccionesMapeadas.h"
#include "Interfaz/Mando/CAccionInterfazAmordazar.h"
#include "Interfaz/Mando/CAccionInterfazGolpear.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"

namespace prueba {

class GolpearInterfaz : public InterfazDemo {
protected:
    void SetUp() override {
        InterfazDemo::SetUp();
        ASSERT_EQ(RegisterItemsSimples(), 0);
        ASSERT_TRUE(Carga());
        // The units' first tick starts them; the second publishes what their actions can do.
        mision.Tick(true);
        mision.Tick(true);
        soldado = Bicho("SOLDADO_1");
        centinela = Bicho("CENTINELA");
        ASSERT_TRUE(soldado && centinela);
        SeleccionaConClic(soldado);
        c = interfaz->FindControlador(soldado);
        ASSERT_NE(c, nullptr);
        suelo = PickMundo(300.0f, 150.0f);
        ASSERT_NE(suelo.sector, nullptr);
        sobreCentinela = suelo;
        sobreCentinela.bicho = centinela;
        // A knockable wall under the cursor, from (290, 100) to (310, 100).
        pared.flags = FlagBorde::PARED_GOLPEABLE;
        pared.v0 = &extremos[0];
        pared.v1 = &extremos[1];
        sobrePared = suelo;
        sobrePared.objeto = &pared;
    }
    const COrdenBicho& Ultima() const { return cola.back().second; }

    CBicho* soldado = nullptr;
    CBicho* centinela = nullptr;
    CControladorMochila* c = nullptr;
    CSeleccionMundo suelo, sobreCentinela, sobrePared;
    CPunto2D extremos[2] = {{290.0f, 100.0f}, {310.0f, 100.0f}};
    CBordeSector pared;
};

TEST_F(GolpearInterfaz, TheBlowsKeyGivesTheToolThatKnocksOutAnEnemyKnocksOnAWallOrWalks) {
    ASSERT_EQ(c->Load(c->GetDueno(), soldado, CControladorMochila::GetItemsBasicosDefecto(), {"IT_GOLPEAR_S"}), 0);
    EXPECT_TRUE(Accion(ACCION_BOTON_ATONTAR));
    ASSERT_EQ(c->GetSlotHerramienta(), HERRAMIENTA_GOLPEAR);
    // The soldier can deal blows, so the panel's button stays and the tool with it.
    interfaz->Update();
    mision.Tick(true);
    interfaz->Update();
    ASSERT_EQ(c->GetSlotHerramienta(), HERRAMIENTA_GOLPEAR) << "the blow's button went with the tool";
    CAccionInterfaz* golpe = GetHerramientaInterfaz(HERRAMIENTA_GOLPEAR);
    EXPECT_EQ(golpe->GetCursor(&sobreCentinela, soldado), CAccionInterfazGolpear::CURSOR_GOLPEA);
    EXPECT_EQ(golpe->GetCursor(&sobrePared, soldado), CAccionInterfazGolpear::CURSOR_GOLPEA);
    EXPECT_EQ(golpe->GetCursor(&suelo, soldado), CAccionInterfazGolpear::CURSOR_NO_GOLPEA);
    EXPECT_EQ(golpe->GetCursor(nullptr, soldado), CAccionInterfazGolpear::CURSOR_NO_GOLPEA);

    struct Caso {
        const char* que;
        const CSeleccionMundo* pick;
        int32_t evento, verbo;
    } casos[] = {
        {"the enemy", &sobreCentinela, EV_BOTON1_ABAJO, V_ATONTA},
        {"the enemy, run", &sobreCentinela, EV_BOTON1_DOBLE, V_ATONTA},
        {"the wall", &sobrePared, EV_BOTON1_ABAJO, V_GOLPEA_PARED},
        {"the wall, hard", &sobrePared, EV_BOTON1_DOBLE, V_GOLPEA_FUERTE_PARED},
        {"the floor", &suelo, EV_BOTON1_ABAJO, V_VETE_A_PUNTO},
    };
    for (const Caso& k : casos) {
        const size_t antes = cola.size();
        Raton(k.evento, *k.pick);
        ASSERT_EQ(cola.size(), antes + 1) << k.que;
        EXPECT_EQ(Ultima().Verbo, k.verbo) << k.que;
    }
    Raton(EV_BOTON1_ABAJO, sobreCentinela);
    EXPECT_EQ(Ultima().GetRef<CBicho>(0), centinela);
    Raton(EV_BOTON1_ABAJO, sobrePared);
    EXPECT_EQ(Ultima().GetRef<CBordeSector>(0), &pared);
    EXPECT_EQ(Ultima().GetRef<CSector>(4), suelo.sector);

    // Pressed to the wall he knocks on it from there; a wall out of his reach is walked to.
    const float cerca[3] = {300.0f, 110.0f, 0.0f}, lejos[3] = {300.0f, 200.0f, 0.0f};
    soldado->SetPosicion(cerca, soldado->GetSector(), soldado->GetAngulo());
    soldado->m_modoMovimiento = 13;
    Raton(EV_BOTON1_DOBLE, sobrePared);
    EXPECT_EQ(Ultima().Verbo, V_GOLPEA_FUERTE_PARED_DESDE_PARED);
    soldado->SetPosicion(lejos, soldado->GetSector(), soldado->GetAngulo());
    Raton(EV_BOTON1_ABAJO, sobrePared);
    EXPECT_EQ(Ultima().Verbo, V_GOLPEA_PARED);
    soldado->m_modoMovimiento = 1;

    // No blow on a friend, on a fallen enemy or for a soldier who cannot deal one.
    EXPECT_FALSE(golpe->IsAplicable(Bicho("SOLDADO_2"), soldado));
    EXPECT_FALSE(golpe->IsAplicable(centinela, Bicho("SOLDADO_2"))) << "SOLDADO_2 has no blow";
    centinela->Flags(11) |= EST_INACTIVO2;
    EXPECT_FALSE(golpe->IsAplicable(centinela, soldado));
    centinela->Flags(11) &= ~EST_INACTIVO2;
    // Idle, a right click sends nothing and the tool lets go.
    const size_t antes = cola.size();
    Raton(EV_BOTON2_ARRIBA, suelo);
    EXPECT_EQ(cola.size(), antes);
}

TEST_F(GolpearInterfaz, TheGagOffersOnlyASoldierLyingStunned) {
    c->SetHerramienta(HERRAMIENTA_AMORDAZAR);
    CAccionInterfaz* mordaza = GetHerramientaInterfaz(HERRAMIENTA_AMORDAZAR);
    EXPECT_EQ(mordaza->GetCursor(&sobreCentinela, soldado), CAccionInterfazAmordazar::CURSOR_NO_AMORDAZA);
    Raton(EV_BOTON1_ABAJO, sobreCentinela);
    ASSERT_FALSE(cola.empty());
    EXPECT_EQ(Ultima().Verbo, V_VETE_A_PUNTO);
    centinela->Flags(1) |= 1u << 20;
    EXPECT_EQ(mordaza->GetCursor(&sobreCentinela, soldado), CAccionInterfazAmordazar::CURSOR_AMORDAZA);
    Raton(EV_BOTON1_ABAJO, sobreCentinela);
    EXPECT_EQ(Ultima().Verbo, V_AMORDAZA);
    EXPECT_EQ(Ultima().GetRef<CBicho>(0), centinela);
    EXPECT_FALSE(mordaza->IsAplicable(Bicho("SOLDADO_2"), soldado)) << "only a soldier is gagged";
}

} // namespace prueba

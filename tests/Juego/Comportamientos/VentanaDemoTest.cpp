// A guard in the demo house: his post is a strategic position at the room's window, he takes it, sees
// the player's soldier before the house through it, and a game saved with him there reloads alike.
#include "EntornoEnemigo.h"

#include "Interfaz/FabricaPartesInterfaz.h"
#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Contratos/PosicionEstrategica.h"
#include "Juego/Animaciones/Animador.h"
#include "Juego/Efectos/TablasExplosion.h"
#include "Juego/Figuras/CInstanciaGrafica.h"
#include "Juego/Figuras/Vestuario.h"
#include "Juego/Figuras/FuenteModelos.h"
#include "Juego/Modelos/CFuenteModelosABI.h"
#include "Juego/Mundo/ListasMundo.h"

#include <string>

namespace {

class CasaVentanaDemo : public EntornoEnemigo {
protected:
    void SetUp() override {
        EntornoEnemigo::SetUp();
        SetFuenteModelos(&GetFuenteModelosJuego());
        mision.SetFabrica(GetFabricaPartesInterfaz());
        ASSERT_TRUE(CargaConGuardia());
        guardia = Bicho("CENTINELA_CASA");
        ventana = Bicho("C_VENTANA_CASA");
        ASSERT_TRUE(guardia && ventana);
        // The other allies and the mine keep out of the way, behind the house.
        Coloca("SOLDADO_2", 60.0f, 440.0f, 0.0f);
        Coloca("MINA_1", 20.0f, 440.0f, 0.0f);
    }
    // The demo mission as it stands: the guard in the room, his post at the room's clone of the window
    // (looked out of southwards) in the mission's bank of positions.
    bool CargaConGuardia() {
        mision.Init();
        return !mision.LoadMIS(0, true);
    }
    // Ticks until the guard stands at his window (at most `limite`); whether he did.
    bool HastaLaVentana(int limite) {
        for (int t = 0; t < limite && guardia->m_pVentana != ventana; ++t)
            Tick();
        return guardia->m_pVentana == ventana;
    }
    std::string Suyas() const {
        std::string r;
        for (const std::string& l : trazas)
            if (l.find("CENTINELA_CASA") != std::string::npos) r += l + "\n";
        return r;
    }
    CBicho* guardia = nullptr;
    CBicho* ventana = nullptr;
};

} // namespace

TEST_F(CasaVentanaDemo, TheHouseGuardTakesHisWindowAndSeesTheSoldierBeforeTheHouseThroughIt) {
    const CPosicionEstrategica* puesto =
        GetMundo()->GetListasMundo().posiciones->FindPosicion("VENTANA_CASA_GUARDIA");
    ASSERT_NE(puesto, nullptr);
    EXPECT_EQ(puesto->objetoTransfer, ventana);
    EXPECT_EQ(puesto->modoPostura, 7);
    EXPECT_FLOAT_EQ(puesto->pos[0], ventana->GetPosicion()[0]) << "a window post stands at its window";
    ASSERT_TRUE(HastaLaVentana(400)) << Suyas();
    CPosOjos ojos;
    guardia->GetVista()->GetPosOjos(&ojos);
    EXPECT_EQ(ojos.bicho, nullptr) << "he looks from the window";
    Coloca("SOLDADO_1", 280.0f, 130.0f, 0.0f);
    for (int t = 0; t < 10 && Cuenta("Vista CENTINELA_CASA: ve a SOLDADO_1 por la ventana C_VENTANA_CASA") == 0; ++t)
        Tick();
    EXPECT_EQ(Cuenta("Vista CENTINELA_CASA: ve a SOLDADO_1 por la ventana C_VENTANA_CASA"), 1) << Suyas();
}

// Watching from the window he leans out of it: his second body stands outside at the window, is drawn,
// and a grenade before the house that reaches it hurts him, though he stands in the room.
TEST_F(CasaVentanaDemo, AtHisWindowHisDummyLeansOutAndABlastThereHurtsHim) {
    CDummy* d = GetDummyBicho(guardia);
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->HasFlag(CDummy::FL_DUMMY_EN_MUNDO)) << "not before he takes the window";
    ASSERT_TRUE(HastaLaVentana(400)) << Suyas();
    for (int t = 0; t < 5; ++t)
        Tick();
    EXPECT_TRUE(d->HasFlag(CDummy::FL_DUMMY_EN_MUNDO)) << Suyas();
    EXPECT_TRUE(d->HasFlag(CDummy::FL_DUMMY_PINTABLE)) << "shown";
    EXPECT_TRUE(IsDummyMostrado(guardia));
    CBicho* fuera = Bicho("VENTANA_CASA");
    ASSERT_NE(fuera, nullptr);
    EXPECT_FLOAT_EQ(d->pos[0], fuera->GetPosicion()[0]);
    EXPECT_FLOAT_EQ(d->pos[1], fuera->GetPosicion()[1]);
    EXPECT_EQ(d->angulo, fuera->GetAngulo() + 0x80000000u) << "facing out of the house";
    EXPECT_EQ(Cuenta("Dummy de CENTINELA_CASA junto a C_VENTANA_CASA en (280, 195, 0), asomado con la luz del marco"),
              1)
        << Suyas();
    // The window's frame is his light box: its two lower corners, raised by the frame's height.
    ASSERT_NE(d->animador, nullptr);
    EXPECT_TRUE(d->HasFlag(CDummy::FL_DUMMY_ASOMADO_CON_BIAS));
    EXPECT_TRUE(d->animador->TieneCajaLuz());
    // The lean word lives on the drawable, which only a drawn world makes.
    if (d->animador->GetDibujable()) {
        EXPECT_EQ(d->GetPalabraAsomado(), 1);
    }
    const float caja[12] = {274, 205, 35, 286, 205, 35, 286, 205, 55, 274, 205, 55};
    for (int i = 0; i < 12; ++i)
        EXPECT_FLOAT_EQ(d->animador->GetInstancia()->m_bloque.vectoresD[i], caja[i]) << i;

    const int32_t vida = guardia->GetVida();
    const float centro[3] = {280.0f, 180.0f, 0.0f};
    GetMundo()->GetRadioGranada(centro, GetMundo()->GetSectorBajo(0, centro), EXPLO_GRANADA, Bicho("SOLDADO_1"));
    for (int t = 0; t < 25; ++t)
        Tick();
    EXPECT_GT(Cuenta("alcanza al dummy de CENTINELA_CASA"), 0) << Suyas();
    EXPECT_LT(guardia->GetVida(), vida) << Suyas();
}

// Leaning out, he turns to what his second body sees outdoors by the bearings of the room: a point
// straight before the house window is straight out of the room's window, and one off to a side is off
// to the same side.
TEST_F(CasaVentanaDemo, AtHisWindowHeTurnsToAPointOutdoorsByTheRoomsBearings) {
    ASSERT_TRUE(HastaLaVentana(400)) << Suyas();
    for (int t = 0; t < 5; ++t)
        Tick();
    const CDummy* d = GetDummyBicho(guardia);
    ASSERT_TRUE(d && d->HasFlag(CDummy::FL_DUMMY_EN_MUNDO)) << Suyas();
    CComponenteVista& vista = Soldado("CENTINELA_CASA")->GetVista();
    struct Caso {
        float dx, dy;   // from the second body, outdoors
        double grados;  // the bearing expected in the room, from straight out of its window
    };
    // The second body faces south, out of the house.
    for (const Caso c : {Caso{0.0f, -60.0f, 0.0}, Caso{60.0f, -60.0f, 45.0}, Caso{-60.0f, 0.0f, -90.0}}) {
        const float p[3] = {d->pos[0] + c.dx, d->pos[1] + c.dy, 0.0f};
        vista.LookAtPosSinFallo(CLugarPercibido::En(p, GetMundo()->GetSectorBajo(GetMundo()->GetEscenarioSector(d->sector), p)));
        ASSERT_EQ(vista.GetEstado(), CComponenteVista::GIRANDO_A_PUNTO_B) << c.dx << " " << c.dy;
        const uint32_t absoluto = vista.GetObjetivo() + guardia->GetAngulo();
        const double grados = double(int32_t(absoluto - ventana->GetAngulo())) * 180.0 / 2147483648.0;
        EXPECT_NEAR(grados, c.grados, 0.01) << c.dx << " " << c.dy;
    }
}

TEST_F(CasaVentanaDemo, AGameSavedWithTheGuardAtHisWindowReloadsAlike) {
    ASSERT_TRUE(HastaLaVentana(400)) << Suyas();
    ASSERT_TRUE(GetDummyBicho(guardia)->HasFlag(CDummy::FL_DUMMY_EN_MUNDO)) << "saved with his dummy out";
    ASSERT_EQ(mision.SavePartida("QS.SAV"), 0);
    std::vector<uint8_t> primera;
    ASSERT_EQ(mision.GuardaEnMemoria(primera), 0);
    std::vector<uint64_t> antes;
    for (int i = 0; i < 200; i++) {
        mision.Tick(true);
        antes.push_back(GetMundo()->GetHash());
    }
    mision.Free();
    mision.SetFabrica(GetFabricaPartesInterfaz());
    mision.Init();
    ASSERT_EQ(mision.LoadPartida("QS.SAV"), 0);
    const CPosicionEstrategica* puesto =
        GetMundo()->GetListasMundo().posiciones->FindPosicion("VENTANA_CASA_GUARDIA");
    ASSERT_NE(puesto, nullptr);
    EXPECT_EQ(puesto->objetoTransfer, GetMundo()->FindBicho("C_VENTANA_CASA"));
    CBicho* cargado = GetMundo()->FindBicho("CENTINELA_CASA");
    ASSERT_NE(cargado, nullptr);
    ASSERT_NE(GetDummyBicho(cargado), nullptr);
    EXPECT_TRUE(GetDummyBicho(cargado)->HasFlag(CDummy::FL_DUMMY_EN_MUNDO));
    EXPECT_FLOAT_EQ(GetDummyBicho(cargado)->pos[1], 195.0f);
    ASSERT_NE(GetDummyBicho(cargado)->animador, nullptr);
    EXPECT_TRUE(GetDummyBicho(cargado)->animador->TieneCajaLuz()) << "the light box comes back with the figure";
    if (GetDummyBicho(cargado)->animador->GetDibujable()) {
        EXPECT_EQ(GetDummyBicho(cargado)->GetPalabraAsomado(), 1);
    }
    std::vector<uint8_t> segunda;
    ASSERT_EQ(mision.GuardaEnMemoria(segunda), 0);
    EXPECT_EQ(segunda, primera);
    std::vector<uint64_t> despues;
    for (int i = 0; i < 200; i++) {
        mision.Tick(true);
        despues.push_back(GetMundo()->GetHash());
    }
    EXPECT_EQ(despues, antes);
}

// A new uniform at his window: the running weapon animation stops and he and his leaning body take its
// figure; the same uniform again changes nothing.
TEST_F(CasaVentanaDemo, ANewUniformDressesHimAndHisLeaningBodyAndStopsTheWeaponsAnimation) {
    ASSERT_TRUE(HastaLaVentana(400)) << Suyas();
    for (int t = 0; t < 5; ++t)
        Tick();
    CDummy* d = GetDummyBicho(guardia);
    ASSERT_TRUE(d && d->animador && guardia->GetAnimador());
    CControlEnganchePared& pose = Soldado("CENTINELA_CASA")->GetDisparo().GetPose();
    const std::string puesto = pose.GetAnimacionesUniforme();
    EXPECT_NE(puesto.find("SOLDADO.ANI"), std::string::npos) << puesto << ": the worn figure is his uniform";
    EXPECT_FALSE(pose.CambiaUniforme(puesto.c_str(), pose.GetAspectoUniforme())) << "already worn";
    const int32_t quemado = GetAspectoPorNombre("Quemado");
    ASSERT_GT(quemado, 0);
    const float mira[3] = {280, 150, 0};
    pose.SetModo(CControlEnganchePared::MANTENIENDO, mira);
    ASSERT_EQ(pose.GetModo(), CControlEnganchePared::MANTENIENDO);
    ASSERT_TRUE(pose.CambiaUniforme("SOLDADO.ANI", quemado));
    EXPECT_EQ(pose.GetModo(), CControlEnganchePared::PARADO);
    EXPECT_EQ(pose.GetAnimBicho(), -1);
    EXPECT_EQ(guardia->GetAnimador()->GetAspecto(), quemado);
    EXPECT_EQ(d->animador->GetAspecto(), quemado) << "his leaning body wears it too";
    EXPECT_TRUE(TrazaContiene("Soldado CENTINELA_CASA: cambia de uniforme a SOLDADO.ANI (aspecto Quemado)"));
    pose.SetModo(CControlEnganchePared::MANTENIENDO, mira);
    EXPECT_FALSE(pose.CambiaUniforme("soldado.ani", quemado)) << "names compare without case";
    EXPECT_EQ(pose.GetModo(), CControlEnganchePared::MANTENIENDO) << "nothing stopped";
    EXPECT_FALSE(pose.CambiaUniforme("", 0));
    EXPECT_FALSE(pose.CambiaUniforme(nullptr, 0));
}

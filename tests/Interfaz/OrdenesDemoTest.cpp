// The demo mission with the real interface: selecting a soldier and clicking the ground queues the
// go order with the clicked point, checked and traced; refused clicks queue nothing.
#include "InterfazDemo.h"

#include "Interfaz/Mando/CGruposBichos.h"
#include "Interfaz/Mando/ItemsInterfaz.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Red/CPartidaRed.h"
#include "Red/CPropietariosRed.h"
#include "../Juego/FlujoPrueba.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace prueba {
namespace {

TEST_F(InterfazDemo, SelectedSoldierGoesWhereTheGoToolClicksAndRunsOnADoubleClick) {
    ASSERT_TRUE(Carga());
    CBicho* soldado = Bicho("SOLDADO_1");
    ASSERT_NE(soldado, nullptr);
    ASSERT_NE(interfaz->FindControlador(soldado), nullptr);
    EXPECT_EQ(interfaz->FindControlador(Bicho("CENTINELA")), nullptr);

    // The hand is the default tool; the click action on the soldier selects him, and he answers.
    SeleccionaConClic(soldado);
    ASSERT_EQ(interfaz->GetSeleccion(), std::vector<CBicho*>{soldado});
    EXPECT_TRUE(TrazaContiene("Interfaz: voz 0 de SOLDADO_1"));
    CControladorMochila* c = interfaz->FindControlador(soldado);
    EXPECT_EQ(c->GetSlotHerramienta(), HERRAMIENTA_MANO);
    EXPECT_TRUE(cola.empty());

    c->SetHerramienta(HERRAMIENTA_IR);
    const CSeleccionMundo suelo = PickMundo(120.0f, 80.0f);
    ASSERT_NE(suelo.sector, nullptr);
    ASSERT_EQ(suelo.bicho, nullptr);
    trazas.clear();
    Raton(EV_BOTON1_ABAJO, suelo);
    ASSERT_EQ(cola.size(), 1u);
    EXPECT_EQ(cola[0].first, soldado);
    const COrdenBicho orden = cola[0].second;
    EXPECT_EQ(orden.Verbo, V_VETE_A_PUNTO);
    EXPECT_EQ(orden.Correr, 0);
    // The point the view picked under the cursor, on the floor it found.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(orden.GetReal(i), suelo.mundo[i]);
    EXPECT_NEAR(orden.GetReal(0), 120.0f, 20.0f);
    EXPECT_NEAR(orden.GetReal(1), 80.0f, 20.0f);
    EXPECT_EQ(orden.GetRef<CSector>(3), suelo.sector);
    EXPECT_TRUE(TrazaContiene("Interfaz: orden V_VETE_A_PUNTO a SOLDADO_1 correr 0"));
    // The order went to the test's queue, not to the unit: the unit's action, which says it is
    // accepted, never ran, and the interface says nothing of its own.
    EXPECT_FALSE(TrazaContiene("Interfaz: voz 1 de SOLDADO_1"));

    Raton(EV_BOTON1_DOBLE, suelo);
    ASSERT_EQ(cola.size(), 2u);
    COrdenBicho corriendo = orden;
    corriendo.Correr = 1;
    EXPECT_EQ(cola[1].second, corriendo);
}

TEST_F(InterfazDemo, ThroughTheMissionsQueueTheSoldierSaysHeGoesOrThatHeCannot) {
    ASSERT_TRUE(Carga());
    interfaz->SetDestinoOrdenes(nullptr);
    CBicho* soldado = Bicho("SOLDADO_1");
    SeleccionaConClic(soldado);
    interfaz->FindControlador(soldado)->SetHerramienta(HERRAMIENTA_IR);
    const struct {
        float x, y;
        const char* voz;
    } clics[] = {
        {350.0f, 150.0f, "Interfaz: voz 1 de SOLDADO_1"},
        // Barbed wire is closed to the soldier: the walk ends failed, in the unit's no.
        {550.0f, 450.0f, "Interfaz: voz 3 de SOLDADO_1"},
    };
    for (const auto& c : clics) {
        const CSeleccionMundo pick = PickMundo(c.x, c.y);
        ASSERT_NE(pick.sector, nullptr) << c.voz;
        // The line said before is let to end: a unit does not talk over itself.
        for (int i = 0; i < 250; ++i)
            mision.Tick(true);
        trazas.clear();
        Raton(EV_BOTON1_ABAJO, pick);
        for (int i = 0; i < 400 && !TrazaContiene(c.voz); ++i)
            mision.Tick(true);
        EXPECT_TRUE(TrazaContiene(c.voz)) << c.voz;
        EXPECT_TRUE(TrazaContiene("Interfaz: orden V_VETE_A_PUNTO a SOLDADO_1 correr 0")) << c.voz;
    }
}

// The mission won by play: the soldier selected with a click, clicked onto the bridge (he climbs the
// paving before it) and then onto the ledge (up the rock step and onto the ledge), each walk taken and
// ended through the mission's queue, and the script's victory follows.
TEST_F(InterfazDemo, TheSoldierClickedOntoTheBridgeAndUpTheLedgeWinsTheMission) {
    ASSERT_TRUE(Carga());
    interfaz->SetDestinoOrdenes(nullptr);
    CBicho* soldado = Bicho("SOLDADO_1");
    SeleccionaConClic(soldado);
    interfaz->FindControlador(soldado)->SetHerramienta(HERRAMIENTA_IR);
    const struct {
        float x, y;
        float altura; // the floor he ends on
        const char* zona;
    } tramos[] = {{250.0f, 50.0f, 30.0f, "puente"}, {750.0f, 150.0f, 60.0f, "risco"}};
    int tick = 0;
    for (const auto& t : tramos) {
        SCOPED_TRACE(t.zona);
        const CSeleccionMundo pick = PickMundo(t.x, t.y);
        ASSERT_NE(pick.sector, nullptr);
        trazas.clear();
        Raton(EV_BOTON1_ABAJO, pick);
        ASSERT_TRUE(TrazaContiene("ORDEN SOLDADO_1: toma V_VETE_A_PUNTO"));
        for (int i = 0; i < 500 && !TrazaContiene("ORDEN SOLDADO_1: fin V_VETE_A_PUNTO"); ++i, ++tick)
            mision.Tick(true);
        EXPECT_TRUE(TrazaContiene("ORDEN SOLDADO_1: fin V_VETE_A_PUNTO terminada (2)"));
        EXPECT_TRUE(TrazaContiene("Seguidor: SOLDADO_1 se encarama"));
        EXPECT_FLOAT_EQ(soldado->GetPosicion()[2], t.altura);
        EXPECT_NEAR(soldado->GetPosicion()[0], pick.mundo[0], 2.0f);
        EXPECT_NEAR(soldado->GetPosicion()[1], pick.mundo[1], 2.0f);
    }
    EXPECT_LT(tick, 750) << "within the mission's time";
    for (int i = 0; i < 300 && !TrazaContiene("Guion: fin de mision: victoria"); ++i)
        mision.Tick(true);
    EXPECT_TRUE(TrazaContiene("Guion: OBJETIVO \"LLEGAR A LA SALIDA\": conseguido"));
    EXPECT_TRUE(TrazaContiene("Guion: fin de mision: victoria (tipo 9"));
}

TEST_F(InterfazDemo, ClicksThatGiveNoGoodOrderQueueNothing) {
    ASSERT_TRUE(Carga());
    CBicho* soldado = Bicho("SOLDADO_1");
    SeleccionaConClic(soldado);
    interfaz->FindControlador(soldado)->SetHerramienta(HERRAMIENTA_IR);

    // Beyond every floor the pick has no sector: the go tool gives no order.
    CSeleccionMundo fuera;
    fuera.mundo[0] = 5000.0f;
    fuera.mundo[1] = 5000.0f;
    Raton(EV_BOTON1_ABAJO, fuera);
    EXPECT_TRUE(cola.empty());

    // An order the tools could not build is still refused on its way to the queue: a floor of no
    // scenario, a point that is not a number, a verb beyond the table, a dead unit.
    CSector ajeno;
    COrdenBicho orden;
    orden.Verbo = V_VETE_A_PUNTO;
    orden.SetPunto(0, {10, 10, 0});
    orden.SetRef(3, &ajeno);
    EXPECT_FALSE(interfaz->EntregaOrden(soldado, orden));
    EXPECT_TRUE(
        TrazaContiene("Interfaz: orden V_VETE_A_PUNTO a SOLDADO_1 rechazada: punto fuera de los escenarios"));
    EXPECT_TRUE(TrazaContiene("Interfaz: voz 3 de SOLDADO_1"));
    orden.SetRef<CSector>(3, nullptr);
    EXPECT_FALSE(interfaz->EntregaOrden(soldado, orden));
    orden.SetRef(3, PickMundo(60, 60).sector);
    orden.SetReal(1, std::nanf(""));
    EXPECT_FALSE(interfaz->EntregaOrden(soldado, orden));
    orden.SetReal(1, 60.0f);
    EXPECT_FALSE(interfaz->EntregaOrden(Bicho("CENTINELA"), orden));
    EXPECT_FALSE(interfaz->EntregaOrden(nullptr, orden));
    COrdenBicho rara = orden;
    rara.Verbo = CVerboOrden::NUM_VERBOS;
    EXPECT_FALSE(interfaz->EntregaOrden(soldado, rara));
    soldado->Flags(11) |= EST_MUERTO;
    EXPECT_FALSE(interfaz->EntregaOrden(soldado, orden));
    soldado->Flags(11) &= ~EST_MUERTO;
    EXPECT_TRUE(cola.empty());
    EXPECT_TRUE(interfaz->EntregaOrden(soldado, orden));
    EXPECT_EQ(cola.size(), 1u);
}

// In a network game an order to another player's unit is refused before it goes out, and the
// notices say why; the player's own unit takes it.
TEST_F(InterfazDemo, AnOrderToAnotherNetworkPlayersUnitIsRefusedWithANoticeSayingWhy) {
    ASSERT_TRUE(Carga());
    CPropietariosRed& red = GetPropietariosRed();
    red.Init();
    red.SetRed(true);
    red.AllocPropietarios(GetMundo()->GetNumManejables());
    red.jugadorLocal = [] { return 0x10; };
    red.SetPropietario("SOLDADO_1", 0x10);
    red.SetPropietario("SOLDADO_2", 0x11);
    struct Limpia {
        ~Limpia() {
            GetPropietariosRed().Reset();
            GetPropietariosRed().jugadorLocal = nullptr;
            GetPartidaRed().ClearChat();
        }
    } limpia;
    GetPartidaRed().ClearChat();
    COrdenBicho orden;
    orden.Verbo = V_VETE_A_PUNTO;
    orden.SetPunto(0, {60, 60, 0});
    orden.SetRef(3, PickMundo(60, 60).sector);
    EXPECT_FALSE(interfaz->EntregaOrden(Bicho("SOLDADO_2"), orden));
    EXPECT_TRUE(TrazaContiene("Interfaz: orden V_VETE_A_PUNTO a SOLDADO_2 rechazada: la unidad es de otro jugador"));
    EXPECT_TRUE(cola.empty());
    const CPartidaRed::CLineaChat* l = GetPartidaRed().GetLineaChat(0);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->texto.rfind(u"SOLDADO_2 - ", 0), 0u);
    EXPECT_TRUE(interfaz->EntregaOrden(Bicho("SOLDADO_1"), orden));
    EXPECT_EQ(cola.size(), 1u);
}

TEST_F(InterfazDemo, TheGameRunsWithTheInterfaceAndItsSavedStateRoundTrips) {
    ASSERT_TRUE(Carga());
    for (int i = 0; i < 5; ++i)
        mision.Tick(true);
    std::vector<CBicho*> caja{Bicho("SOLDADO_2"), Bicho("CENTINELA"), Bicho("SOLDADO_1")};
    interfaz->SeleccionaLista(caja);
    ASSERT_EQ(interfaz->GetTipoControlador(), CONTROLADOR_MULTIPLE);
    interfaz->FindControlador(Bicho("SOLDADO_1"))->SetHerramienta(HERRAMIENTA_IR);
    interfaz->PulsaItem(0, ITEM_MAPA);
    ASSERT_EQ(interfaz->GetModo(), MODO_MAPA);
    acciones.enEvento = {ACCION_CREAR_GRUPO + 3};
    interfaz->GestionaGrupos(CEventoEntrada{});
    acciones.enEvento.clear();

    CFlujoPrueba flujo;
    ASSERT_EQ(interfaz->Serialize(1, &flujo), 0);

    interfaz->SueltaItem(0, ITEM_MAPA);
    interfaz->ClearControladorActivo();
    interfaz->FindControlador(Bicho("SOLDADO_1"))->SetHerramienta(HERRAMIENTA_MANO);
    interfaz->GetGrupos()->ClearGrupo(3);
    ASSERT_EQ(interfaz->Serialize(0, &flujo), 0);
    EXPECT_EQ(interfaz->GetGrupos()->GetMiembros(3),
              (std::vector<CBicho*>{Bicho("SOLDADO_2"), Bicho("SOLDADO_1")}));
    EXPECT_EQ(interfaz->GetModo(), MODO_MAPA);
    EXPECT_EQ(interfaz->GetModoAnterior(), MODO_NORMAL);
    EXPECT_EQ(interfaz->GetTipoControlador(), CONTROLADOR_MULTIPLE);
    EXPECT_EQ(interfaz->GetSeleccion(), (std::vector<CBicho*>{Bicho("SOLDADO_2"), Bicho("SOLDADO_1")}));
    EXPECT_EQ(interfaz->FindControlador(Bicho("SOLDADO_1"))->GetSlotHerramienta(), HERRAMIENTA_IR);

    // The same bytes again are the same state; every cut of them is refused and changes nothing.
    CFlujoPrueba otra;
    ASSERT_EQ(interfaz->Serialize(1, &otra), 0);
    EXPECT_EQ(otra.Datos(), flujo.Datos());
    // Every cut of the head and of the tail, and a cut every 1009 bytes through the terminal's block of
    // option words between them (140800 bytes of one shape).
    const size_t tam = flujo.Datos().size();
    for (size_t corte = 0; corte < tam; corte += corte < 1024 || corte + 1024 > tam ? 1 : 1009) {
        CFlujoPrueba cortado(
            std::vector<uint8_t>(flujo.Datos().begin(), flujo.Datos().begin() + long(corte)));
        EXPECT_NE(interfaz->Serialize(0, &cortado), 0) << corte;
        ASSERT_EQ(interfaz->GetTipoControlador(), CONTROLADOR_MULTIPLE);
    }
    std::vector<uint8_t> bytes = flujo.Datos();
    bytes[5] = 9; // a mode that does not exist
    CFlujoPrueba malo(bytes);
    EXPECT_NE(interfaz->Serialize(0, &malo), 0);
    EXPECT_EQ(interfaz->GetModo(), MODO_MAPA);

    for (int i = 0; i < 5; ++i)
        mision.Tick(true);
}

} // namespace
} // namespace prueba

namespace prueba {
namespace {

TEST_F(InterfazDemo, ABadInterfaceSectionFailsTheMissionLoadWithItsName) {
    std::ifstream f(std::filesystem::path(carpeta) / "DATA/MISIONES/DEMO/DEMO.MIS");
    const std::string demo((std::istreambuf_iterator<char>(f)), {});
    ASSERT_NE(demo.find(kInterfazDemo), std::string::npos);
    const struct {
        const char* seccion;
        const char* traza;
    } casos[] = {
        {"[ .ELEMENTOS ( [ .ELEM NO_ES_UN_ITEM ] ) ]", "elemento 0: ELEM no es un item del interfaz"},
        {"[ .ELEMENTOS ( [ .ELEM CONTADOR ] [ .ELEM CONTADOR .TIEMPO 999999999 ] ) ]",
         "elemento 1: TIEMPO fuera de rango"},
        {"[ .ELEMENTOS ( [ .ELEM CONTADOR .EVENTOS_ACELERACION ( [ .EVENTO ACEL .FACTOR -1 ] ) ] ) ]",
         "elemento 0: FACTOR fuera de rango"},
    };
    for (const auto& c : casos) {
        std::string texto = demo;
        texto.replace(texto.find(kInterfazDemo), kInterfazDemo.size(),
                      std::string(".INTERFAZ [ .SUPRAINTERFAZ ") + c.seccion + " ]");
        Escribe("DATA/MISIONES/DEMO/PRUEBA.MIS", texto);
        trazas.clear();
        mision.Init();
        EXPECT_TRUE(mision.LoadMIS(7, true)) << c.seccion;
        EXPECT_TRUE(TrazaContiene(c.traza)) << c.seccion;
        EXPECT_TRUE(
            TrazaContiene("DATA\\MISIONES\\DEMO\\PRUEBA.MIS no se carga: la seccion INTERFAZ no se carga"));
        EXPECT_FALSE(mision.IsInicializada());
    }
    // A good section loads, with its elements.
    std::string texto = demo;
    texto.replace(
        texto.find(kInterfazDemo), kInterfazDemo.size(),
        ".INTERFAZ [ .SUPRAINTERFAZ [ .ELEMENTOS ( [ .ELEM contador .TIEMPO 3 .EVENTO_LANZA FINC ] ) ] ]");
    Escribe("DATA/MISIONES/DEMO/PRUEBA.MIS", texto);
    mision.Init();
    ASSERT_TRUE(Carga(7));
    ASSERT_EQ(interfaz->GetSeccion().elementos.size(), 1u);
    EXPECT_EQ(interfaz->GetSeccion().elementos[0].item, ITEM_CONTADOR);
    EXPECT_EQ(interfaz->GetSeccion().elementos[0].ticks, 75);
}

} // namespace
} // namespace prueba

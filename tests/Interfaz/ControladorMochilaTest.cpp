// The backpack controller on the demo: the panel's buttons follow what the selected soldier is doing
// and what he carries, the active item lights its button and lends its tool, and the saved record
// comes back whole and refuses every cut.
#include "InterfazDemo.h"

#include "Interfaz/Mando/AccionesMapeadas.h"
#include "Interfaz/Mando/CAccionInterfaz.h"
#include "Interfaz/Mando/AyudasInterfaz.h"
#include "Interfaz/Mando/ItemsInterfaz.h"
#include "Juego/Manejables/CapacidadesUnidad.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Inventario/CContenedorItems.h"
#include "tests/SemillaFuzz.h"
#include "utils/Grabacion/CFlujoMemoria.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

namespace prueba {
namespace {

// The item states by item id.
std::map<int32_t, CEstadoItemInterfaz> Estados(CControladorMochila* c) {
    std::vector<CEstadoItemInterfaz> v;
    c->GetEstadoItems(v);
    std::map<int32_t, CEstadoItemInterfaz> m;
    for (const CEstadoItemInterfaz& e : v)
        m[e.item] = e;
    return m;
}

std::set<int32_t> Presentes(CControladorMochila* c) {
    std::set<int32_t> s;
    for (const auto& [item, e] : Estados(c))
        if (e.presente && item != 111 && item != 112) s.insert(item);
    return s;
}

// A stream that hands out a saved record's first bytes only.
struct FlujoCorto : CFlujoGrabacion {
    const std::vector<uint8_t>& datos;
    size_t fin, pos = 0;
    FlujoCorto(const std::vector<uint8_t>& d, size_t n) : datos(d), fin(n) {}
    int32_t Read(void* destino, int32_t n) override {
        const size_t k = std::min(size_t(n), fin - pos);
        std::memcpy(destino, datos.data() + pos, k);
        pos += k;
        return int32_t(k);
    }
    int32_t Write(const void*, int32_t) override { return -1; }
};

template <class T> std::vector<uint8_t> Graba(T& c) {
    CFlujoMemoriaEscritura w(256, 256);
    EXPECT_EQ(c.Serialize(1, &w), 0);
    return std::vector<uint8_t>(w.GetDatos(), w.GetDatos() + w.GetTamano());
}

} // namespace

TEST_F(InterfazDemo, TheBackpackPanelShowsTheItemsOfTheSoldiersModeFromWhatHeCarries) {
    ASSERT_TRUE(Carga());
    mision.Tick(true);
    CBicho* soldado = Bicho("SOLDADO_1");
    CControladorMochila* c = interfaz->FindControlador(soldado);
    ASSERT_NE(c, nullptr);
    // He carries a pistol with its magazine, a knife (which he may also throw), the sniper rifle, a machine
    // gun, a short rifle, a submachine gun, the flamethrower, two grenades, a molotov, a remote bomb and
    // wire cutters; he may be put in the aggressive mode.
    const std::set<int32_t> aPie = {1, 2, 3, 4, 5, 6, 7, 10, 15, 20, 33, 39, 44, 45, 58, 143, 159, 160};
    const struct {
        int32_t estado;
        int32_t modo;
        std::set<int32_t> presentes;
    } casos[] = {
        {1, MODO_ITEMS_A_PIE, aPie},       {11, MODO_ITEMS_A_PIE, aPie},
        {5, MODO_ITEMS_NADANDO, {31}},     {6, MODO_ITEMS_BUCEANDO, {32}},
        {3, MODO_ITEMS_EXAMINAR, {33}},    {2, MODO_ITEMS_ESCALA, {33}},
        {20, MODO_ITEMS_RIFLE, {20}},      {36, MODO_ITEMS_ARRASTRE, {7, 10, 33}},
        {9, MODO_ITEMS_OCUPADO, {}},       {14, MODO_ITEMS_FUERA, {}},
        {7, MODO_ITEMS_VEHICULO, {13}},    {99, MODO_ITEMS_NINGUNO, {}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.estado);
        soldado->m_modoMovimiento = k.estado;
        EXPECT_EQ(c->GetModoInterfaz(), k.modo);
        EXPECT_EQ(Presentes(c), k.presentes);
    }
    soldado->m_modoMovimiento = 1;
    // Counts come from the inventory: two grenades, one bomb; the pistol's rounds, not disabled.
    auto e = Estados(c);
    EXPECT_EQ(e[39].numero, 2);
    EXPECT_EQ(e[15].numero, 1);
    EXPECT_GT(e[1].numero, 0);
    EXPECT_FALSE(e[1].deshabilitado);
    EXPECT_EQ(e[5].numero, -1);
    EXPECT_EQ(e[112].nivel, 100);
    // A dead soldier shows nothing.
    soldado->Flags(11) |= EST_MUERTO;
    EXPECT_EQ(c->GetModoInterfaz(), MODO_ITEMS_FUERA);
    EXPECT_TRUE(Presentes(c).empty());
    soldado->Flags(11) &= ~EST_MUERTO;
    // The other soldier carries his lock pick: the buttons every soldier has, the lock pick's, the
    // badge of one who distracts by rank, and his bottle, bazooka and gas bomb.
    EXPECT_EQ(Presentes(interfaz->FindControlador(Bicho("SOLDADO_2"))),
              (std::set<int32_t>{7, 10, 28, 33, 37, 46, 55, 137, 159, 160}));
}

TEST_F(InterfazDemo, EachSoldiersPanelHoldsTheItemsHisDescriptionsBackpackNames) {
    ASSERT_TRUE(Carga());
    auto ids = [&](const char* nombre) {
        std::vector<int32_t> v;
        for (const auto& i : interfaz->FindControlador(Bicho(nombre))->GetItems())
            v.push_back(i->GetIdItem());
        return v;
    };
    // Seven basic items each; the rifleman names 26 of his own (the aggressive mode's two among them), the spy 10 of those and his badge,
    // interrogation, corporal's uniform, lock pick, the look and go he gives a soldier he distracts, the
    // drugged bottle, the harpoon, the limpet mine and its detonator.
    const std::vector<int32_t> fusilero = ids("SOLDADO_1"), espia = ids("SOLDADO_2");
    EXPECT_EQ(fusilero.size(), 33u);
    ASSERT_EQ(espia.size(), 27u);
    const std::set<int32_t> suyos = {28, 121, 25, 55, 29, 30, 138, 62, 167, 168};
    for (int32_t id : espia)
        if (!suyos.count(id)) {
            EXPECT_NE(std::find(fusilero.begin(), fusilero.end(), id), fusilero.end()) << id;
        }
    EXPECT_TRUE(TrazaContiene("Interfaz: SOLDADO_2 lleva 27 items en la mochila"));
}

TEST_F(InterfazDemo, TheActiveItemIsLitLendsItsToolAndGoesWithTheObject) {
    ASSERT_TRUE(Carga());
    mision.Tick(true);
    CBicho* soldado = Bicho("SOLDADO_1");
    SeleccionaConClic(soldado);
    CControladorMochila* c = interfaz->FindControlador(soldado);
    ASSERT_EQ(interfaz->GetControladorActivo(), c);
    // The pistol's button draws it and lends the pistol's tool, lit.
    cola.clear();
    interfaz->PulsaItem(c->GetDueno(), ITEM_PISTOLA);
    EXPECT_EQ(c->GetSlotHerramienta(), HERRAMIENTA_PISTOLA);
    ASSERT_EQ(cola.size(), 1u);
    EXPECT_EQ(cola[0].second.Verbo, V_DESENFUNDA_PISTOLA);
    EXPECT_TRUE(Estados(c)[ITEM_PISTOLA].iluminado);
    // The next-weapon button leaves the pistol active and steps to the next weapon he may use.
    interfaz->PulsaItem(c->GetDueno(), 160);
    EXPECT_TRUE(TrazaContiene("Interfaz: SOLDADO_1 pulsa SIGUIENTE_ARMA: orden 0"));
    ASSERT_NE(c->GetBotonActivo(), nullptr);
    // The next weapon is his flamethrower: the knife's button releases it (holstered) and takes the knife.
    cola.clear();
    interfaz->PulsaItem(c->GetDueno(), ITEM_CUCHILLO);
    ASSERT_EQ(cola.size(), 1u);
    EXPECT_EQ(cola[0].second.Verbo, V_ENFUNDA_LANZALLAMAS);
    EXPECT_EQ(c->GetSlotHerramienta(), HERRAMIENTA_CUCHILLO);
    auto e = Estados(c);
    EXPECT_TRUE(e[ITEM_CUCHILLO].iluminado);
    EXPECT_FALSE(e[ITEM_PISTOLA].iluminado);
    // A knife that leaves the inventory takes its button, and the tool goes back to the hand.
    CBicho* cuchillo = soldado->GetInventario()->FindItem(TPB_CUCHILLO);
    ASSERT_NE(cuchillo, nullptr);
    soldado->GetInventario()->Remove(cuchillo);
    e = Estados(c);
    EXPECT_FALSE(e[ITEM_CUCHILLO].presente);
    EXPECT_EQ(c->GetBotonActivo(), nullptr);
    EXPECT_EQ(c->GetSlotHerramienta(), HERRAMIENTA_MANO);
    // A button the backpack does not hold changes nothing.
    interfaz->PulsaItem(c->GetDueno(), 24);
    EXPECT_TRUE(TrazaContiene("Interfaz: SOLDADO_1 pulsa DISFRAZSOLDADO, que no esta en su mochila"));
    EXPECT_EQ(c->GetSlotHerramienta(), HERRAMIENTA_MANO);
}

// The gas mask has no key: its button stands while the village's soldier carries the mask and orders it
// on; without the mask it goes.
TEST_F(InterfazDemo, TheGasMasksButtonStandsByTheMasksCapabilityAndPutsItOn) {
    constexpr int32_t ITEM_MASCARA = 169;
    Escribe("DATA/MISIONES/MISIONES.DAT", "( [ .ID 1 .MIS \"PUEBLO.MIS\" .DIR \"PUEBLO\" .TIPO TM_SINGLE_PRINCIPAL ] )");
    ASSERT_EQ(catalogo.Load(), 0);
    for (const char* m : {"RIFLEALEMAN", "PISTOLAALEMANA", "PATRULLE"}) {
        std::ifstream f(std::string(ZELMAR_SOURCE_DIR) + "/demo/pack/DATA/MACROS/" + m + ".MAC");
        Escribe(std::string("DATA/MACROS/") + m + ".MAC", std::string(std::istreambuf_iterator<char>(f), {}));
    }
    Carga(1); // the village has no scenario of the first mission's name for the test's camera
    ASSERT_NE(interfaz, nullptr);
    mision.Tick(true);
    CBicho* soldado = Bicho("SOLDADO_1");
    ASSERT_NE(soldado, nullptr);
    interfaz->SeleccionaBichos({soldado});
    CControladorMochila* c = interfaz->FindControlador(soldado);
    ASSERT_EQ(interfaz->GetControladorActivo(), c);
    EXPECT_TRUE(TieneCapacidad(soldado, 56)) << "the mask he carries gives its capability";
    EXPECT_TRUE(Estados(c)[ITEM_MASCARA].presente);
    cola.clear();
    interfaz->PulsaItem(c->GetDueno(), ITEM_MASCARA);
    ASSERT_EQ(cola.size(), 1u);
    EXPECT_EQ(cola[0].second.Verbo, V_PONTE_MASCARA_ANTIGAS);
    CBicho* mascara = soldado->GetInventario()->FindItem(TPB_MASCARA_ANTIGAS);
    ASSERT_NE(mascara, nullptr);
    soldado->GetInventario()->Remove(mascara);
    EXPECT_FALSE(TieneCapacidad(soldado, 56));
    EXPECT_FALSE(Estados(c)[ITEM_MASCARA].presente);
    // Diving, the panel holds the surfacing button, his harpoon, drawn by its button, and the limpet mine
    // while he carries it.
    constexpr int32_t ITEM_EMERGER = 32, ITEM_ARPON = 62, ITEM_LAPA = 167;
    soldado->m_modoMovimiento = 6;
    EXPECT_EQ(c->GetModoInterfaz(), MODO_ITEMS_BUCEANDO);
    EXPECT_EQ(Presentes(c), (std::set<int32_t>{ITEM_EMERGER, ITEM_ARPON, ITEM_LAPA}));
    EXPECT_FALSE(Estados(c)[ITEM_ARPON].deshabilitado);
    cola.clear();
    interfaz->PulsaItem(c->GetDueno(), ITEM_ARPON);
    ASSERT_EQ(cola.size(), 1u);
    EXPECT_EQ(cola[0].second.Verbo, V_DESENFUNDA_ARPON);
    EXPECT_EQ(c->GetSlotHerramienta(), 61);
    interfaz->PulsaItem(c->GetDueno(), ITEM_LAPA);
    EXPECT_EQ(c->GetSlotHerramienta(), 87);
    CBicho* lapa = soldado->GetInventario()->FindItem(TPB_BOMBA_LAPA_SUBMARINA);
    ASSERT_NE(lapa, nullptr);
    soldado->GetInventario()->Remove(lapa);
    EXPECT_EQ(Presentes(c), (std::set<int32_t>{ITEM_EMERGER, ITEM_ARPON}));
    EXPECT_EQ(c->GetBotonActivo(), nullptr);
    // On his feet neither stands.
    soldado->m_modoMovimiento = 1;
    EXPECT_FALSE(Estados(c)[ITEM_ARPON].presente);
}

// The decoy's remote control: no button while he carries the decoy; set down near him, the switch-on
// button while it is quiet, the switch-off one while it sounds, and from afar that one disabled.
TEST_F(InterfazDemo, TheDecoysRemoteButtonsFollowTheDecoySetDownItsSoundAndItsDistance) {
    constexpr int32_t ITEM_APAGA = 17, ITEM_ENCIENDE = 18, MSG_ENCIENDE = 48;
    Escribe("DATA/MISIONES/MISIONES.DAT", "( [ .ID 1 .MIS \"PUEBLO.MIS\" .DIR \"PUEBLO\" .TIPO TM_SINGLE_PRINCIPAL ] )");
    ASSERT_EQ(catalogo.Load(), 0);
    for (const char* m : {"RIFLEALEMAN", "PISTOLAALEMANA", "PATRULLE"}) {
        std::ifstream f(std::string(ZELMAR_SOURCE_DIR) + "/demo/pack/DATA/MACROS/" + m + ".MAC");
        Escribe(std::string("DATA/MACROS/") + m + ".MAC", std::string(std::istreambuf_iterator<char>(f), {}));
    }
    Carga(1);
    ASSERT_NE(interfaz, nullptr);
    mision.Tick(true);
    CBicho* soldado = Bicho("SOLDADO_1");
    CBicho* senuelo = Bicho("SENUELO_1");
    ASSERT_TRUE(soldado && senuelo && senuelo->GetPortador() == soldado);
    interfaz->SeleccionaBichos({soldado});
    CControladorMochila* c = interfaz->FindControlador(soldado);
    ASSERT_EQ(interfaz->GetControladorActivo(), c);
    auto boton = [&](int32_t item) {
        const CEstadoItemInterfaz e = Estados(c)[item];
        return !e.presente ? "ausente" : e.deshabilitado ? "deshabilitado" : "activo";
    };
    EXPECT_STREQ(boton(ITEM_ENCIENDE), "ausente");
    EXPECT_STREQ(boton(ITEM_APAGA), "ausente");

    float p[3];
    std::memcpy(p, soldado->GetPosicion(), sizeof p);
    p[0] += 30;
    p[2] += 1000;
    CSector* s = GetMundo()->GetSectorBajo(soldado->GetEscenario(), p);
    ASSERT_NE(s, nullptr);
    p[2] = GetMundo()->GetAlturaPlano(s, p[0], p[1]);
    soldado->DropItemEn(senuelo, p, s, soldado->GetEscenario());
    mision.Tick(true);
    EXPECT_STREQ(boton(ITEM_ENCIENDE), "activo");
    EXPECT_STREQ(boton(ITEM_APAGA), "ausente");
    cola.clear();
    interfaz->PulsaItem(c->GetDueno(), ITEM_ENCIENDE);
    ASSERT_EQ(cola.size(), 1u);
    EXPECT_EQ(cola[0].second.Verbo, V_ACTIVA_SENUELO);

    senuelo->RecibeMensaje(MSG_ENCIENDE, nullptr);
    mision.Tick(true);
    EXPECT_STREQ(boton(ITEM_ENCIENDE), "ausente");
    EXPECT_STREQ(boton(ITEM_APAGA), "activo");
    // Far off on the hilltop (beyond 600 units) the switch-off button shows but takes no click.
    float lejos[3] = {680, 470, 1000};
    CSector* sl = GetMundo()->GetSectorBajo(soldado->GetEscenario(), lejos);
    ASSERT_NE(sl, nullptr);
    lejos[2] = GetMundo()->GetAlturaPlano(sl, lejos[0], lejos[1]);
    ASSERT_TRUE(soldado->Teletransporta(lejos, 0, soldado->GetEscenario(), sl, 0));
    mision.Tick(true);
    EXPECT_STREQ(boton(ITEM_APAGA), "deshabilitado");
    EXPECT_STREQ(boton(ITEM_ENCIENDE), "ausente");
}

// The buttons only the terminal gives: the spy's lock pick on foot; while he holds a soldier by his
// link, only the look and, for a unit that distracts by rank, the go (never over a patrol soldier).
TEST_F(InterfazDemo, TheSpysLockPickAndHisLookAndGoButtonsStandByHisState) {
    constexpr int32_t ITEM_GANZUA = 55, ITEM_MIRAR = 29, ITEM_IR = 30;
    ASSERT_TRUE(Carga());
    mision.Tick(true);
    CBicho* espia = Bicho("SOLDADO_2");
    SeleccionaConClic(espia);
    CControladorMochila* c = interfaz->FindControlador(espia);
    ASSERT_EQ(interfaz->GetControladorActivo(), c);
    EXPECT_TRUE(Estados(c)[ITEM_GANZUA].presente);
    cola.clear();
    interfaz->PulsaItem(c->GetDueno(), ITEM_GANZUA);
    EXPECT_EQ(c->GetSlotHerramienta(), 49);
    EXPECT_TRUE(Estados(c)[ITEM_GANZUA].iluminado);
    interfaz->PulsaItem(c->GetDueno(), ITEM_GANZUA);
    auto* compor = dynamic_cast<ComporUsuario*>(espia->GetComportamiento());
    ASSERT_NE(compor, nullptr);
    compor->SetDistraido(Bicho("CENTINELA"));
    EXPECT_EQ(c->GetModoInterfaz(), MODO_ITEMS_ESPIA);
    EXPECT_EQ(Presentes(c), (std::set<int32_t>{ITEM_MIRAR, ITEM_IR}));
    interfaz->PulsaItem(c->GetDueno(), ITEM_IR);
    EXPECT_EQ(c->GetSlotHerramienta(), 68);
    // A patrol soldier takes neither.
    const int32_t tipo = Bicho("CENTINELA")->GetTipoObjeto();
    Bicho("CENTINELA")->SetTipoObjeto(TPB_PATRULLERO, Bicho("CENTINELA")->GetDatosTipo());
    EXPECT_TRUE(Presentes(c).empty());
    EXPECT_EQ(c->GetBotonActivo(), nullptr) << "the go button went with its rule";
    Bicho("CENTINELA")->SetTipoObjeto(tipo, Bicho("CENTINELA")->GetDatosTipo());
    compor->SetDistraido(nullptr);
    EXPECT_EQ(c->GetModoInterfaz(), MODO_ITEMS_A_PIE);
    EXPECT_FALSE(Estados(c)[ITEM_MIRAR].presente);
}

// The active controller puts its selection cursor under its units (a single unit's, or a group's under
// each member) and takes it away when it stops being active; a creature clicked with button 1 is
// outlined for a moment, as is the pad's target.
TEST_F(InterfazDemo, TheActiveControllerShowsItsSelectionCursorsAndAClickOutlinesTheCreature) {
    ASSERT_TRUE(Carga());
    mision.Tick(true);
    CBicho* uno = Bicho("SOLDADO_1");
    CBicho* dos = Bicho("SOLDADO_2");
    auto cuenta = [this](const char* linea) {
        int n = 0;
        for (const std::string& t : trazas)
            n += t.find(linea) != std::string::npos;
        return n;
    };
    SeleccionaConClic(uno);
    EXPECT_EQ(cuenta("Interfaz: cursor de seleccion 1 bajo SOLDADO_1"), 1);
    interfaz->SeleccionaBichos({uno, dos});
    ASSERT_EQ(interfaz->GetControladorActivo(), interfaz->GetControladorMultiple());
    EXPECT_EQ(cuenta("Interfaz: cursor de seleccion 0 bajo SOLDADO_1"), 1);
    EXPECT_EQ(cuenta("Interfaz: cursor de seleccion 2 bajo SOLDADO_1"), 1);
    EXPECT_EQ(cuenta("Interfaz: cursor de seleccion 2 bajo SOLDADO_2"), 1);
    interfaz->SeleccionaBichos({dos});
    EXPECT_EQ(cuenta("Interfaz: cursor de seleccion 0 bajo SOLDADO_1"), 2);
    EXPECT_EQ(cuenta("Interfaz: cursor de seleccion 0 bajo SOLDADO_2"), 1);
    EXPECT_EQ(cuenta("Interfaz: cursor de seleccion 1 bajo SOLDADO_2"), 1);
    // The click outlines the guard for ten ticks; a creature that never takes an outline stays plain.
    CBicho* centinela = Bicho("CENTINELA");
    constexpr uint32_t RESALTADO_BREVE = 0x20, RESALTADO_NUNCA = 0x100;
    const CSeleccionMundo sobre = PickMundo(centinela->GetPosicion()[0], centinela->GetPosicion()[1]);
    ASSERT_EQ(sobre.bicho, centinela);
    Raton(EV_BOTON1_ABAJO, sobre);
    EXPECT_TRUE(centinela->GetFlags(8) & RESALTADO_BREVE);
    EXPECT_EQ(cuenta("Interfaz: resalta CENTINELA"), 1);
    CBicho* caja = Bicho("CAJA_1");
    caja->Flags(8) |= RESALTADO_NUNCA;
    const CSeleccionMundo sobreCaja = PickMundo(caja->GetPosicion()[0], caja->GetPosicion()[1]);
    ASSERT_EQ(sobreCaja.bicho, caja);
    Raton(EV_BOTON1_ABAJO, sobreCaja);
    EXPECT_EQ(cuenta("Interfaz: resalta CAJA_1"), 0);
    caja->Flags(8) &= ~RESALTADO_NUNCA;
    // The pad's target event outlines the unit it carries.
    CEventoEntrada e;
    e.codigo = 4100;
    AccionInterfaz::SetBichoEvento(&e, caja);
    interfaz->OnEvento(e);
    EXPECT_EQ(cuenta("Interfaz: resalta CAJA_1"), 1);
}

// At a window the go modifier gives the take-back tool instead of the go tool, and lets it go again.
TEST_F(InterfazDemo, AtAWindowTheGoModifierTakesBackWhatHangsThere) {
    ASSERT_TRUE(Carga());
    mision.Tick(true);
    CBicho* soldado = Bicho("SOLDADO_1");
    SeleccionaConClic(soldado);
    CControladorMochila* c = interfaz->FindControlador(soldado);
    ASSERT_TRUE(c);
    c->SetModificador3(true, false, nullptr);
    EXPECT_EQ(c->GetSlotHerramienta(), HERRAMIENTA_IR);
    soldado->m_pVentana = Bicho("VENTANA_CASA");
    ASSERT_TRUE(soldado->m_pVentana);
    c->Update();
    EXPECT_EQ(c->GetSlotHerramienta(), HERRAMIENTA_RECOGER);
    c->SetModificador3(false, false, nullptr);
    EXPECT_EQ(c->GetSlotHerramienta(), HERRAMIENTA_MANO);
    soldado->m_pVentana = nullptr;
}

TEST_F(InterfazDemo, TheBackpackControllersRecordComesBackWholeAndEveryCutFails) {
    ASSERT_TRUE(Carga());
    mision.Tick(true);
    CBicho* soldado = Bicho("SOLDADO_1");
    SeleccionaConClic(soldado);
    CControladorMochila* c = interfaz->FindControlador(soldado);
    interfaz->PulsaItem(c->GetDueno(), ITEM_GRANADA);
    ASSERT_NE(c->GetBotonActivo(), nullptr);
    const std::vector<uint8_t> datos = Graba(*c);

    CControladorMochila leido;
    FlujoCorto entero(datos, datos.size());
    ASSERT_EQ(leido.Serialize(0, &entero), 0);
    EXPECT_EQ(leido.GetBicho(), soldado);
    EXPECT_EQ(leido.GetItems().size(), c->GetItems().size());
    ASSERT_NE(leido.GetBotonActivo(), nullptr);
    EXPECT_EQ(leido.GetBotonActivo()->GetIdItem(), ITEM_GRANADA);
    EXPECT_EQ(leido.GetSlotHerramienta(), HERRAMIENTA_GRANADA);
    EXPECT_EQ(Graba(leido), datos);
    for (size_t n = 0; n < datos.size(); ++n) {
        CControladorMochila corto;
        FlujoCorto flujo(datos, n);
        EXPECT_NE(corto.Serialize(0, &flujo), 0) << n;
        EXPECT_TRUE(corto.GetItems().empty()) << n;
    }
}

// Each tool the controller can hold comes back by its slot, byte for byte; a record cut short fails.
TEST_F(InterfazDemo, TheBackpackControllerSavedWithEachToolComesBackWithIt) {
    ASSERT_TRUE(Carga());
    mision.Tick(true);
    CBicho* soldado = Bicho("SOLDADO_1");
    SeleccionaConClic(soldado);
    CControladorMochila* c = interfaz->FindControlador(soldado);
    for (int32_t slot = 0; slot < NUM_HERRAMIENTAS_INTERFAZ; ++slot) {
        if (!GetHerramientaInterfaz(slot)) continue;
        SCOPED_TRACE(slot);
        c->SetHerramienta(slot);
        const std::vector<uint8_t> datos = Graba(*c);
        CControladorMochila leido;
        FlujoCorto entero(datos, datos.size());
        ASSERT_EQ(leido.Serialize(0, &entero), 0);
        EXPECT_EQ(leido.GetSlotHerramienta(), slot);
        EXPECT_EQ(leido.GetHerramienta(), GetHerramientaInterfaz(slot));
        EXPECT_EQ(Graba(leido), datos);
        CControladorMochila corto;
        FlujoCorto cortado(datos, datos.size() - 1);
        EXPECT_NE(corto.Serialize(0, &cortado), 0);
    }
}

// The presence words of the tool and of the pad control must say what the record holds: each is written
// back from what was read, so a record that says otherwise would not come back as it was.
TEST_F(InterfazDemo, TheBackpackControllersPresenceWordsMustMatchWhatTheyAnnounce) {
    ASSERT_TRUE(Carga());
    mision.Tick(true);
    CBicho* soldado = Bicho("SOLDADO_1");
    SeleccionaConClic(soldado);
    CControladorMochila* c = interfaz->FindControlador(soldado);
    interfaz->PulsaItem(c->GetDueno(), ITEM_GRANADA);
    const std::vector<uint8_t> datos = Graba(*c);
    // The tool's word (1) and its slot, then four words, the scene byte and its pad, the pad's word
    // and the pad's own loaded byte.
    const uint8_t herramienta[8] = {1, 0, 0, 0, uint8_t(HERRAMIENTA_GRANADA), 0, 0, 0};
    const auto en = std::search(datos.begin(), datos.end(), herramienta, herramienta + 8);
    ASSERT_NE(en, datos.end());
    const size_t h = size_t(en - datos.begin()), mando = h + 28;
    ASSERT_EQ(datos[mando], 1);
    ASSERT_EQ(datos[mando + 4], 1);
    const struct {
        const char* que;
        size_t donde;
        uint8_t valor;
    } casos[] = {
        {"no tool in a slot that holds one", h, 0},
        {"a pad word that is not a flag", mando, 2},
        {"a pad record that was never set up", mando + 4, 0},
    };
    for (const auto& k : casos) {
        std::vector<uint8_t> malo = datos;
        malo[k.donde] = k.valor;
        CControladorMochila leido;
        FlujoCorto flujo(malo, malo.size());
        EXPECT_NE(leido.Serialize(0, &flujo), 0) << k.que;
        if (k.donde == mando + 4) CompruebaSemillaFuzz("fuzz_interfaz", "mochila_mando_sin_iniciar", {1}, malo);
    }
}

} // namespace prueba

namespace prueba {

TEST_F(InterfazDemo, PlayerUnitsAreFoundAndOrderedByTheirPlayerNumber) {
    ASSERT_TRUE(Carga());
    CBicho* s1 = Bicho("SOLDADO_1");
    CBicho* s2 = Bicho("SOLDADO_2");
    // The demo's soldiers are no numbered characters; these two are numbered here.
    EXPECT_EQ(GetNumeroJugadorBicho(s1), -1);
    s1->m_numeroPersonaje = 1;
    s2->m_numeroPersonaje = 0;
    const int32_t n1 = GetNumeroJugadorBicho(s1), n2 = GetNumeroJugadorBicho(s2);
    EXPECT_STREQ(GetNombreBichoPorNumero(n1, s1->GetBando()), "SOLDADO_1");
    EXPECT_EQ(GetNombreBichoPorNumero(n1, (s1->GetBando() + 1) % NUM_BANDOS), nullptr);
    EXPECT_EQ(GetNumeroJugadorBicho(Bicho("CENTINELA")), -1);
    // Exactly one of two numbered units goes after the other; a missing one goes first.
    EXPECT_NE(IsBichoPosterior("SOLDADO_1", "SOLDADO_2"), IsBichoPosterior("SOLDADO_2", "SOLDADO_1"));
    EXPECT_EQ(IsBichoPosterior("SOLDADO_1", "SOLDADO_2"), n2 < n1);
    EXPECT_TRUE(IsBichoPosterior("SOLDADO_1", "NADIE"));
    EXPECT_FALSE(IsBichoPosterior("NADIE", "SOLDADO_1"));
    EXPECT_FALSE(IsBichoPosterior("NADIE", "NINGUNO"));
}

// The walking engine keeps a dive as the unit's movement mode (its water tests show it set): the spy diving
// has the diving panel, his harpoon and his limpet mine, and on his feet again the spy's own.
TEST_F(InterfazDemo, TheDivingPanelFollowsTheDiveTheWalkingEngineKeepsAsTheMovementMode) {
    ASSERT_TRUE(Carga());
    mision.Tick(true);
    CBicho* espia = Bicho("SOLDADO_2");
    interfaz->SeleccionaBichos({espia});
    CControladorMochila* c = interfaz->FindControlador(espia);
    ASSERT_NE(c, nullptr);
    const int32_t modo = espia->m_modoMovimiento;
    espia->m_modoMovimiento = 6;
    EXPECT_EQ(c->GetModoInterfaz(), MODO_ITEMS_BUCEANDO);
    EXPECT_EQ(Presentes(c), (std::set<int32_t>{32, 62, 167}));
    espia->m_modoMovimiento = 5;
    EXPECT_EQ(c->GetModoInterfaz(), MODO_ITEMS_NADANDO);
    espia->m_modoMovimiento = modo;
    EXPECT_EQ(c->GetModoInterfaz(), MODO_ITEMS_A_PIE);
}

} // namespace prueba

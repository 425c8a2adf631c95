// The demo's two soldiers selected together: a click of the go tool gives each of them the order, a
// unit that cannot take it refuses while the others still get it, and the selection answers for the
// unit services as the active controller.
#include "InterfazDemo.h"
#include "tests/SemillaFuzz.h"

#include "Interfaz/Mando/ItemsInterfaz.h"
#include "Juego/Contratos/ControladoresInterfaz.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Unidad/DummiesUnidad.h"

#include "utils/Grabacion/CFlujoMemoria.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace prueba {
namespace {

TEST_F(InterfazDemo, MultipleControllerGivesEachSelectedUnitTheClickedOrder) {
    ASSERT_TRUE(Carga());
    CBicho* s1 = Bicho("SOLDADO_1");
    CBicho* s2 = Bicho("SOLDADO_2");
    const CSeleccionMundo suelo = PickMundo(120.0f, 80.0f);
    ASSERT_NE(suelo.sector, nullptr);
    ASSERT_EQ(suelo.bicho, nullptr);

    struct Caso {
        const char* nombre;
        std::vector<CBicho*> seleccion;
        CBicho* incapaz; // made unable to take orders after the selection
        std::vector<CBicho*> reciben;
    };
    const Caso casos[] = {
        {"both soldiers", {s1, s2}, nullptr, {s1, s2}},
        {"list order kept", {s2, s1}, nullptr, {s2, s1}},
        {"a dead one refuses", {s1, s2}, s2, {s1}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        std::vector<CBicho*> seleccion = c.seleccion;
        interfaz->SeleccionaLista(seleccion);
        ASSERT_EQ(interfaz->GetTipoControlador(), CONTROLADOR_MULTIPLE);
        if (c.incapaz) c.incapaz->Flags(11) |= EST_MUERTO;
        cola.clear();
        trazas.clear();
        Raton(EV_BOTON1_ABAJO, suelo);
        ASSERT_EQ(cola.size(), c.reciben.size());
        for (size_t i = 0; i < cola.size(); ++i) {
            EXPECT_EQ(cola[i].first, c.reciben[i]);
            EXPECT_EQ(cola[i].second.Verbo, V_VETE_A_PUNTO);
            EXPECT_EQ(cola[i].second.Jugador, 0);
            // Every unit of one click gets the same record.
            EXPECT_EQ(cola[i].second, cola[0].second);
        }
        if (c.incapaz) {
            const std::string rechazo =
                std::string("Interfaz: orden V_VETE_A_PUNTO a ") + c.incapaz->GetNombre() + " rechazada";
            EXPECT_TRUE(TrazaContiene(rechazo.c_str()));
            c.incapaz->Flags(11) &= ~EST_MUERTO;
        }
        interfaz->ClearControladorActivo();
    }
}

TEST_F(InterfazDemo, MultipleControllerAnswersAsTheActiveOneAndKeepsOneCurrentUnit) {
    ASSERT_TRUE(Carga());
    CBicho* s1 = Bicho("SOLDADO_1");
    CBicho* s2 = Bicho("SOLDADO_2");
    std::vector<CBicho*> ambos{s1, s2};
    interfaz->SeleccionaLista(ambos);
    IControladorUnidad* multiple = GetControladorUnidadMultiple();
    ASSERT_NE(multiple, nullptr);
    EXPECT_EQ(GetControladorUnidadActivo(), multiple);
    EXPECT_EQ(multiple->GetBicho(), nullptr);
    EXPECT_TRUE(multiple->HasBicho(s2));
    EXPECT_FALSE(multiple->HasBicho(Bicho("CENTINELA")));

    // The first unit to move becomes current; another cannot take its place until it leaves.
    EXPECT_TRUE(SetBichoActualControlador(s1));
    EXPECT_FALSE(SetBichoActualControlador(s2));
    EXPECT_EQ(multiple->GetBichoActual(), s1);
    interfaz->GetControladorMultiple()->Remove(s1);
    EXPECT_EQ(multiple->GetBichoActual(), nullptr);

    // One unit selected: its own controller answers again.
    std::vector<CBicho*> uno{s2};
    interfaz->SeleccionaLista(uno);
    EXPECT_NE(GetControladorUnidadActivo(), multiple);
    EXPECT_EQ(GetControladorUnidadActivo()->GetBicho(), s2);
    interfaz->ClearControladorActivo();
    EXPECT_EQ(GetControladorUnidadActivo()->GetBicho(), nullptr);
}

// A script's notices act on the running interface: a unit taken out of the selection leaves it (a pair
// falls back to the other unit's own controller), and a unit's controller asked for becomes active.
TEST_F(InterfazDemo, AScriptsNoticesTakeAUnitOutOfTheSelectionAndActivateItsController) {
    ASSERT_TRUE(Carga());
    CBicho* s1 = Bicho("SOLDADO_1");
    CBicho* s2 = Bicho("SOLDADO_2");
    std::vector<CBicho*> ambos{s1, s2};
    interfaz->SeleccionaLista(ambos);
    AvisaBichoDeseleccionado(s1);
    ASSERT_EQ(interfaz->GetTipoControlador(), CONTROLADOR_BICHO);
    EXPECT_EQ(interfaz->GetControladorActivo()->GetBicho(), s2);
    AvisaBichoDeseleccionado(s2);
    EXPECT_EQ(interfaz->GetControladorActivo(), nullptr);
    AvisaBichoDeseleccionado(s2);
    EXPECT_EQ(interfaz->GetControladorActivo(), nullptr) << "nothing left to take out";

    ActivaControladorBicho(s1);
    ASSERT_NE(interfaz->GetControladorActivo(), nullptr);
    EXPECT_EQ(interfaz->GetControladorActivo()->GetBicho(), s1);
    EXPECT_EQ(GetControladorUnidadActivo()->GetBicho(), s1);
    ActivaControladorBicho(Bicho("CENTINELA"));
    EXPECT_EQ(interfaz->GetControladorActivo()->GetBicho(), s1) << "a unit without a controller changes nothing";
    EXPECT_TRUE(TrazaContiene("Interfaz: SOLDADO_2 deja la seleccion"));
    interfaz->ClearControladorActivo();
}

TEST_F(InterfazDemo, MultipleControllerChoosesItsToolSlotFromModifiersAndPostures) {
    ASSERT_TRUE(Carga());
    CBicho* s1 = Bicho("SOLDADO_1");
    CBicho* s2 = Bicho("SOLDADO_2");
    std::vector<CBicho*> ambos{s1, s2};
    interfaz->SeleccionaLista(ambos);
    CControladorMultiple* m = interfaz->GetControladorMultiple();
    const int32_t postura = s2->GetPostura();
    struct Caso {
        bool modificador1, modificador3;
        int32_t postura2;
        int32_t slot;
    };
    const Caso casos[] = {
        {false, false, postura, 2}, {false, true, postura, 1}, {false, false, 2, 5},
        {false, false, 14, 5},      {true, false, 2, 3},       {false, true, 15, 5},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.modificador1 << c.modificador3 << " " << c.postura2);
        s2->SetPostura(c.postura2);
        m->SetModificador1(c.modificador1, false, nullptr);
        m->SetModificador3(c.modificador3, false, nullptr);
        EXPECT_EQ(m->ChooseHerramienta(), c.slot);
        EXPECT_EQ(m->GetIndiceHerramienta(), c.slot);
    }
    s2->SetPostura(postura);
}

std::map<int32_t, CEstadoItemInterfaz> EstadosMultiple(CControladorMultiple* m) {
    std::vector<CEstadoItemInterfaz> v;
    m->GetEstadoItems(v);
    std::map<int32_t, CEstadoItemInterfaz> r;
    for (const CEstadoItemInterfaz& e : v)
        r[e.item] = e;
    return r;
}

// The demo's selection panel: crouch (11) and stand up (12) for everybody, and the pistols (1).
TEST_F(InterfazDemo, TheSelectionsButtonsFollowItsUnitsAndGiveEachOfThemTheOrder) {
    ASSERT_TRUE(Carga());
    mision.Tick(true);
    CBicho* s1 = Bicho("SOLDADO_1"); // carries a pistol
    CBicho* s2 = Bicho("SOLDADO_2");
    CControladorMultiple* m = interfaz->GetControladorMultiple();
    ASSERT_EQ(m->GetItems().size(), 3u);
    // The unit services find each soldier's own controller.
    for (CBicho* b : {s1, s2}) {
        ASSERT_NE(FindControladorUnidad(b), nullptr);
        EXPECT_EQ(FindControladorUnidad(b)->GetBicho(), b);
    }

    // Nobody selected: no button, and the gauges read full and hidden.
    auto e = EstadosMultiple(m);
    EXPECT_EQ(m->GetModoItems(), 0);
    for (int32_t item : {1, 11, 12})
        EXPECT_FALSE(e[item].presente) << item;
    EXPECT_EQ(e[111].niveles[0], 100);
    EXPECT_FALSE(e[111].mostrados[0] || e[111].mostrados[1] || e[111].mostrados[2]);

    // The last unit on its feet, in list order, decides the pistol button.
    const struct {
        std::vector<CBicho*> seleccion;
        bool pistola;
    } casos[] = {{{s2, s1}, true}, {{s1, s2}, false}};
    for (const auto& c : casos) {
        std::vector<CBicho*> seleccion = c.seleccion;
        interfaz->SeleccionaLista(seleccion);
        ASSERT_EQ(interfaz->GetControladorActivo(), m);
        EXPECT_EQ(m->GetModoItems(), 1);
        e = EstadosMultiple(m);
        EXPECT_EQ(e[1].presente, c.pistola);
        EXPECT_TRUE(e[11].presente) << "nobody crouches, so all may";
        EXPECT_FALSE(e[12].presente);
    }
    // A swimming pair shows none of these; a busy one neither.
    s1->m_modoMovimiento = s2->m_modoMovimiento = 5;
    EXPECT_EQ(m->GetModoItems(), 3);
    s1->m_modoMovimiento = s2->m_modoMovimiento = 1;

    // The crouch button gives both their order, one by one, and lets go at once.
    cola.clear();
    interfaz->PulsaItem(m->GetDueno(), 11);
    ASSERT_EQ(cola.size(), 2u);
    EXPECT_EQ(cola[0].first, s1);
    EXPECT_EQ(cola[1].first, s2);
    EXPECT_EQ(cola[0].second.Verbo, V_AGACHATE);
    EXPECT_EQ(m->GetBotonActivo(), nullptr);
    EXPECT_TRUE(TrazaContiene("Interfaz: multiple: pulsa AGACHARSEM para 2 unidades"));
    // The pistols' button draws every pistol and stays lit; a second press holsters them.
    cola.clear();
    interfaz->PulsaItem(m->GetDueno(), ITEM_PISTOLA);
    ASSERT_EQ(cola.size(), 2u);
    EXPECT_EQ(cola[1].second.Verbo, V_DESENFUNDA_PISTOLA);
    EXPECT_TRUE(EstadosMultiple(m)[ITEM_PISTOLA].iluminado);
    interfaz->PulsaItem(m->GetDueno(), ITEM_PISTOLA);
    ASSERT_EQ(cola.size(), 4u);
    EXPECT_EQ(cola[3].second.Verbo, V_ENFUNDA_ARMA);
    EXPECT_EQ(m->GetBotonActivo(), nullptr);
}

TEST_F(InterfazDemo, TheSelectionsRecordComesBackWholeAndEveryCutFails) {
    ASSERT_TRUE(Carga());
    CBicho* s1 = Bicho("SOLDADO_1");
    CBicho* s2 = Bicho("SOLDADO_2");
    std::vector<CBicho*> ambos{s2, s1};
    interfaz->SeleccionaLista(ambos);
    CControladorMultiple* m = interfaz->GetControladorMultiple();
    interfaz->PulsaItem(m->GetDueno(), ITEM_PISTOLA);
    ASSERT_NE(m->GetBotonActivo(), nullptr);
    CFlujoMemoriaEscritura w(256, 256);
    ASSERT_EQ(m->Serialize(1, &w), 0);
    const std::vector<uint8_t> datos(w.GetDatos(), w.GetDatos() + w.GetTamano());
    // Two units and their buttons, one pressed: the interface fuzz target's seed for the selection's items.
    CompruebaSemillaFuzz("fuzz_interfaz", "seleccion_botones", {2}, datos);

    struct Corto : CFlujoGrabacion {
        const std::vector<uint8_t>& d;
        size_t fin, pos = 0;
        Corto(const std::vector<uint8_t>& v, size_t n) : d(v), fin(n) {}
        int32_t Read(void* destino, int32_t n) override {
            const size_t k = std::min(size_t(n), fin - pos);
            std::memcpy(destino, d.data() + pos, k);
            pos += k;
            return int32_t(k);
        }
        int32_t Write(const void*, int32_t) override { return -1; }
    };
    CControladorMultiple leido;
    Corto entero(datos, datos.size());
    ASSERT_EQ(leido.Serialize(0, &entero), 0);
    EXPECT_EQ(leido.GetListaBichos(), (std::vector<CBicho*>{s2, s1}));
    ASSERT_EQ(leido.GetItems().size(), 3u);
    ASSERT_NE(leido.GetBotonActivo(), nullptr);
    EXPECT_EQ(leido.GetBotonActivo()->GetIdItem(), ITEM_PISTOLA);
    EXPECT_EQ(leido.GetItems()[0]->GetControlador(), &leido);
    CFlujoMemoriaEscritura otra(256, 256);
    ASSERT_EQ(leido.Serialize(1, &otra), 0);
    EXPECT_EQ(std::vector<uint8_t>(otra.GetDatos(), otra.GetDatos() + otra.GetTamano()), datos);
    for (size_t n = 0; n < datos.size(); ++n) {
        CControladorMultiple corto;
        Corto flujo(datos, n);
        EXPECT_NE(corto.Serialize(0, &flujo), 0) << n;
        EXPECT_TRUE(corto.GetItems().empty()) << n;
    }
}

} // namespace
} // namespace prueba

// The exclusive tool: the paratrooper buttons start it, it takes every click on the world with no unit
// and gives the cursor, and it ends done or not done, by its button or by the tool itself.
#include "InterfazDemo.h"

#include "Interfaz/Mando/CAccionInterfaz.h"
#include "Interfaz/Mando/ItemsInterfaz.h"
#include "../Juego/FlujoPrueba.h"
#include "Juego/Ordenes/CVerboOrden.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

namespace prueba {
namespace {

// A drop tool that records what reaches it.
struct HerramientaPrueba : CAccionInterfaz {
    static constexpr int32_t CURSOR = 166;
    std::vector<std::pair<int32_t, CBicho*>> entradas;
    int32_t GetCursor(const CSeleccionMundo*, CBicho*) override { return CURSOR; }
    void OnInput(const CEntradaInterfaz& e, CBicho* b) override { entradas.emplace_back(e.evento.codigo, b); }
};

class Exclusiva : public InterfazDemo {
protected:
    void SetUp() override {
        InterfazDemo::SetUp();
        std::ifstream f(std::filesystem::path(carpeta) / "DATA/MISIONES/DEMO/DEMO.MIS");
        std::string texto((std::istreambuf_iterator<char>(f)), {});
        ASSERT_NE(texto.find(prueba::kInterfazDemo), std::string::npos);
        texto.replace(
            texto.find(prueba::kInterfazDemo), prueba::kInterfazDemo.size(),
            ".INTERFAZ [ .SUPRAINTERFAZ [ .ELEMENTOS ( [ .ELEM RADIO_PARACAIDAS .EVENTO_LANZA RADI ]"
            " [ .ELEM LANZAR_PARACAIDISTA ] ) ] ]");
        Escribe("DATA/MISIONES/DEMO/PRUEBA.MIS", texto);
        ASSERT_TRUE(Carga(7));
        herramienta = new HerramientaPrueba;
        ASSERT_TRUE(InstalaHerramientaInterfaz(HERRAMIENTA_PARACAIDAS, herramienta));
        soldado = Bicho("SOLDADO_1");
        SeleccionaConClic(soldado);
        interfaz->FindControlador(soldado)->SetHerramienta(HERRAMIENTA_IR);
        suelo = PickMundo(120.0f, 80.0f);
        cola.clear();
    }
    uint8_t Encendido(int32_t item) const {
        for (const CElementoSupraInterfaz& e : interfaz->GetSeccion().elementos)
            if (e.item == item) return e.encendido;
        return 0xFF;
    }
    // How many orders a click on the ground queues.
    size_t Ordenes() { return OrdenesTras(EV_BOTON1_ABAJO, suelo); }
    HerramientaPrueba* herramienta = nullptr;
    CBicho* soldado = nullptr;
    CSeleccionMundo suelo;
};

TEST_F(Exclusiva, ItsButtonStartsItItTakesEveryClickAndItEndsDoneOrNot) {
    enum Fin { HECHO, NO_HECHO, BOTON };
    const struct {
        const char* que;
        int32_t item;
        Fin fin;
        int32_t modo;
        uint8_t encendido;
    } casos[] = {
        {"radio, dropped", ITEM_RADIO_PARACAIDAS, HECHO, MODO_NORMAL, 0},
        {"radio, not dropped", ITEM_RADIO_PARACAIDAS, NO_HECHO, MODO_NORMAL, 1},
        {"drop mode, dropped", ITEM_LANZAR_PARACAIDISTA, HECHO, MODO_NORMAL, 0},
        {"drop mode, not dropped", ITEM_LANZAR_PARACAIDISTA, NO_HECHO, MODO_PARACAIDISTA, 1},
        {"drop mode left by its button", ITEM_LANZAR_PARACAIDISTA, BOTON, MODO_NORMAL, 0},
    };
    for (const auto& c : casos) {
        herramienta->entradas.clear();
        cola.clear();
        interfaz->PulsaItem(0, c.item);
        ASSERT_TRUE(interfaz->IsHerramientaExclusiva()) << c.que;
        EXPECT_EQ(interfaz->GetHerramientaExclusiva(), herramienta) << c.que;
        // The element stays on while its tool runs; the radio's launch event still goes out once.
        EXPECT_EQ(Encendido(c.item), 1) << c.que;
        const size_t lanzadas = std::count_if(cola.begin(), cola.end(),
                                              [](const auto& o) { return o.second.Verbo == V_LANZA_EVENTO; });
        EXPECT_EQ(lanzadas, c.item == ITEM_RADIO_PARACAIDAS ? 1u : 0u) << c.que;

        // Every click goes to the tool, with no unit; none reaches the selected soldier.
        cola.clear();
        EXPECT_EQ(Ordenes(), 0u) << c.que;
        Raton(EV_BOTON2_ARRIBA, suelo);
        EXPECT_EQ(herramienta->entradas, (std::vector<std::pair<int32_t, CBicho*>>{
                                             {EV_BOTON1_ABAJO, nullptr}, {EV_BOTON2_ARRIBA, nullptr}}))
            << c.que;
        EXPECT_EQ(interfaz->GetCursor(), HerramientaPrueba::CURSOR) << c.que;

        if (c.fin == BOTON)
            interfaz->PulsaItem(0, c.item);
        else
            interfaz->SueltaHerramientaExclusiva(c.fin == HECHO);
        EXPECT_FALSE(interfaz->IsHerramientaExclusiva()) << c.que;
        EXPECT_EQ(interfaz->GetHerramientaExclusiva(), nullptr) << c.que;
        EXPECT_EQ(interfaz->GetModo(), c.modo) << c.que;
        EXPECT_EQ(Encendido(c.item), c.encendido) << c.que;
        if (c.fin != NO_HECHO) {
            EXPECT_EQ(interfaz->GetCursorActual(), 1) << c.que;
        }
        // Clicks are the soldier's again wherever the mode lets them through.
        EXPECT_EQ(Ordenes(), c.modo == MODO_NORMAL ? 1u : 0u) << c.que;
        EXPECT_EQ(herramienta->entradas.size(), 2u) << c.que;
        if (interfaz->GetModo() != MODO_NORMAL) interfaz->PulsaItem(0, c.item);
    }
    // A button that no element carries starts nothing.
    interfaz->PulsaItem(0, ITEM_CONTADOR);
    EXPECT_FALSE(interfaz->IsHerramientaExclusiva());
}

TEST_F(Exclusiva, WithoutItsToolAButtonStartsNothingAndASaveRestoresNone) {
    interfaz->PulsaItem(0, ITEM_RADIO_PARACAIDAS);
    CFlujoPrueba flujo;
    ASSERT_EQ(interfaz->Serialize(1, &flujo), 0);
    interfaz->SueltaHerramientaExclusiva(true);
    FreeHerramientasInterfaz();
    ASSERT_EQ(RegisterHerramientasInterfaz(), 0);
    ASSERT_TRUE(InstalaHerramientaInterfaz(HERRAMIENTA_PARACAIDAS, nullptr));
    for (int vez = 0; vez < 2; ++vez) {
        if (vez == 0)
            interfaz->PulsaItem(0, ITEM_RADIO_PARACAIDAS);
        else
            ASSERT_EQ(interfaz->Serialize(0, &flujo), 0);
        EXPECT_FALSE(interfaz->IsHerramientaExclusiva()) << vez;
        // Clicks stay the soldier's; none is lost to a tool that is not there.
        EXPECT_EQ(Ordenes(), 1u) << vez;
    }
}

TEST_F(Exclusiva, ARunningToolIsSavedByItsElementAndABadElementIsRefused) {
    interfaz->PulsaItem(0, ITEM_RADIO_PARACAIDAS);
    CFlujoPrueba flujo;
    ASSERT_EQ(interfaz->Serialize(1, &flujo), 0);
    interfaz->SueltaHerramientaExclusiva(true);
    ASSERT_EQ(interfaz->Serialize(0, &flujo), 0);
    EXPECT_TRUE(interfaz->IsHerramientaExclusiva());
    EXPECT_EQ(interfaz->GetHerramientaExclusiva(), herramienta);
    EXPECT_EQ(Ordenes(), 0u);
    EXPECT_EQ(herramienta->entradas.size(), 1u);

    // The flag and the element's item, side by side: an item that starts no tool is a foreign record.
    std::vector<uint8_t> bytes = flujo.Datos();
    const uint8_t marca[] = {1, ITEM_RADIO_PARACAIDAS, 0, 0, 0};
    auto p = std::search(bytes.begin(), bytes.end(), std::begin(marca), std::end(marca));
    ASSERT_NE(p, bytes.end());
    p[1] = ITEM_CONTADOR;
    interfaz->SueltaHerramientaExclusiva(true);
    CFlujoPrueba malo(bytes);
    EXPECT_NE(interfaz->Serialize(0, &malo), 0);
    EXPECT_FALSE(interfaz->IsHerramientaExclusiva());
}

} // namespace
} // namespace prueba

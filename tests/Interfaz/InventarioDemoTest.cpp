// The exchange window in the demo mission: the terminal's backpack button opens it for the selected
// soldier, the world waits while it is open, a move goes through the soldier's controller, and the
// window's saved part with an object in hand reads back into the same bytes.
#include "InterfazDemo.h"

#include "Interfaz/ControlTerminal/CVentanaRejillaInventario.h"
#include "Interfaz/Mando/CGestorVentanaInventario.h"
#include "Interfaz/Mando/ItemsInterfaz.h"
#include "../Juego/FlujoPrueba.h"


namespace prueba {
namespace {

class InventarioDemo : public InterfazDemo {
protected:
    void SetUp() override {
        InterfazDemo::SetUp();
        antes = g_pPantallaInventario;
        g_pPantallaInventario = &gestor;
    }
    void TearDown() override {
        gestor.GetVentana().Cancel();
        gestor.PuedeCerrar();
        g_pPantallaInventario = antes;
        InterfazDemo::TearDown();
    }
    // A press on a cell's middle of the left grid.
    void Pulsa(int32_t c, int32_t f, int32_t dx = 0, int32_t dy = 0) {
        CVentanaInventario& v = gestor.GetVentana();
        CVentanaRejillaInventario* r = v.GetRejillaIzquierda();
        v.OnCelda(r, r->GetRect().x + 17 + c * 51 + 25 + dx, r->GetRect().y + 40 + f * 51 + 25 + dy, false, c, f);
    }
    const CCeldaItem* Donde(const char* objeto) {
        for (const CCeldaItem* e : Bicho("SOLDADO_1")->GetCuadricula()->GetLista())
            if (std::string(e->objeto->GetNombre()) == objeto) return e;
        return nullptr;
    }
    CGestorVentanaInventario gestor;
    IPantallaInventario* antes = nullptr;
};

TEST_F(InventarioDemo, TheBackpackButtonOpensItTheWorldWaitsAndASaveWithItOpenLoadsBackAlike) {
    ASSERT_TRUE(Carga());
    interfaz->SetDestinoOrdenes([this](CBicho* b, const COrdenBicho& o) { mision.AddOrden(b, o); });
    for (int i = 0; i < 3; ++i)
        mision.Tick(true);
    CBicho* soldado = Bicho("SOLDADO_1");
    ASSERT_TRUE(interfaz->SeleccionaBicho(soldado));
    interfaz->PulsaItem(0, ITEM_ABREINVENTARIO1);
    mision.Tick(true);
    CVentanaInventario& v = gestor.GetVentana();
    ASSERT_TRUE(v.IsAbierta());
    EXPECT_TRUE(mision.IsInventarioVisible());
    EXPECT_EQ(v.GetBichoIzquierda(), soldado);
    EXPECT_EQ(v.GetEmparejamiento(), CVentanaInventario::UNA_PROPIA);
    const int32_t ticks = mision.GetTicks();
    mision.Tick(true);
    EXPECT_EQ(mision.GetTicks(), ticks) << "the world waits while the window is open";

    // The pistol, its top-left cell (0, 0), down to the grid's last row through the soldier's controller.
    ASSERT_NE(Donde("PISTOLA_1"), nullptr);
    ASSERT_EQ(Donde("PISTOLA_1")->columna, 0);
    Pulsa(0, 0, 5, 0);
    ASSERT_EQ(v.GetModo(), CVentanaInventario::MODO_ARRASTRE);
    Pulsa(0, 3, 25, 0);
    EXPECT_EQ(v.GetModo(), CVentanaInventario::MODO_QUIETO);
    EXPECT_FALSE(v.IsEsperando());
    EXPECT_EQ(Donde("PISTOLA_1")->fila, 3);

    // Saved with the knife in hand, read back, saved again: the same bytes, the knife still carried.
    Pulsa(4, 0);
    ASSERT_EQ(v.GetModo(), CVentanaInventario::MODO_ARRASTRE);
    CFlujoPrueba flujo;
    ASSERT_EQ(gestor.Serialize(1, &flujo), 0);
    CFlujoPrueba lectura(flujo.Datos());
    ASSERT_EQ(gestor.Serialize(0, &lectura), 0);
    ASSERT_TRUE(v.IsAbierta());
    ASSERT_NE(v.GetEntradaArrastrada(), nullptr);
    EXPECT_STREQ(v.GetEntradaArrastrada()->objeto->GetNombre(), "CUCHILLO_1");
    CFlujoPrueba otra;
    ASSERT_EQ(gestor.Serialize(1, &otra), 0);
    EXPECT_EQ(otra.Datos(), flujo.Datos());

    // Closed, the soldier is no longer marked as examined and the mission runs on.
    v.Cancel();
    mision.PideCerrarInventario();
    mision.Tick(true);
    EXPECT_FALSE(v.IsAbierta());
    EXPECT_FALSE(mision.IsInventarioVisible());
    EXPECT_EQ(Bicho("SOLDADO_1")->GetFlags(11) & 0x1000000u, 0u);
}

} // namespace
} // namespace prueba

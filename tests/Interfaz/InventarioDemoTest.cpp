// The exchange window in the demo mission: the terminal's backpack button opens it for the selected
// soldier, the world waits while it is open, a move goes through the soldier's controller, and the
// window's saved part with an object in hand reads back into the same bytes.
#include "InterfazDemo.h"

#include "Interfaz/ControlTerminal/CVentanaRejillaInventario.h"
#include "Interfaz/Mando/CAccionInterfazCuidados.h"
#include "Interfaz/Mando/CGestorVentanaInventario.h"
#include "Interfaz/Mando/ItemsInterfaz.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "../Juego/FlujoPrueba.h"

#include <set>
#include <string>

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
    // A press on a cell's middle of the left grid (or of the right one), the mouse moved there first as
    // a carried object follows it.
    void Pulsa(int32_t c, int32_t f, int32_t dx = 0, int32_t dy = 0, bool derecha = false) {
        CVentanaInventario& v = gestor.GetVentana();
        CVentanaRejillaInventario* r = derecha ? v.GetRejillaDerecha() : v.GetRejillaIzquierda();
        const int32_t x = r->GetRect().x + 17 + c * 51 + 25 + dx, y = r->GetRect().y + 40 + f * 51 + 25 + dy;
        if (v.GetRejillaOrigen()) v.OnMoverRaton(v.GetRejillaOrigen(), x, y);
        v.OnCelda(r, x, y, false, c, f);
    }
    const CCeldaItem* Donde(const char* objeto, const char* unidad = "SOLDADO_1") {
        for (const CCeldaItem* e : Bicho(unidad)->GetCuadricula()->GetLista())
            if (std::string(e->objeto->GetNombre()) == objeto) return e;
        return nullptr;
    }
    // The names of every object in the two units' grids, each once.
    std::multiset<std::string> Todos(const char* a, const char* b) {
        std::multiset<std::string> r;
        for (const char* u : {a, b})
            for (const CCeldaItem* e : Bicho(u)->GetCuadricula()->GetLista())
                r.insert(e->objeto->GetNombre());
        return r;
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
    // Cut anywhere, the open window's block fails; the whole block reads again after the cuts.
    for (size_t n = 0; n < flujo.Datos().size(); ++n) {
        CFlujoPrueba corto(std::vector<uint8_t>(flujo.Datos().begin(), flujo.Datos().begin() + std::ptrdiff_t(n)));
        EXPECT_NE(gestor.Serialize(0, &corto), 0) << "cut at " << n << " of " << flujo.Datos().size();
    }
    CFlujoPrueba entera(flujo.Datos());
    ASSERT_EQ(gestor.Serialize(0, &entera), 0);
    ASSERT_TRUE(v.IsAbierta());

    // Closed, the soldier is no longer marked as examined and the mission runs on.
    v.Cancel();
    mision.PideCerrarInventario();
    mision.Tick(true);
    EXPECT_FALSE(v.IsAbierta());
    EXPECT_FALSE(mision.IsInventarioVisible());
    EXPECT_EQ(Bicho("SOLDADO_1")->GetFlags(11) & 0x1000000u, 0u);
}

// The corporal lies tied up: the soldier sent to examine him walks up, the exchange window opens on the
// two grids, and the binoculars taken from the corporal's grid land in the soldier's; let go where no
// grid takes them they stay carried; nothing is lost or doubled on the way.
TEST_F(InventarioDemo, ASoldierStealsFromATiedCorporalAndNoDropLosesOrDoublesAnItem) {
    ASSERT_TRUE(Carga());
    interfaz->SetDestinoOrdenes([this](CBicho* b, const COrdenBicho& o) { mision.AddOrden(b, o); });
    CBicho* soldado = Bicho("SOLDADO_1");
    CBicho* cabo = Bicho("CENTINELA_2");
    ASSERT_NE(cabo, nullptr);
    // Tied up: out of action, and open to a search (a person's interaction bit).
    cabo->Flags(11) |= EST_INACTIVO2;
    cabo->Flags(7) |= 0x10u;
    COrdenBicho orden;
    orden.Verbo = V_EXAMINA_BICHO;
    orden.SetRef(0, cabo);
    ASSERT_EQ(mision.AddOrden(soldado, orden), 0);
    CVentanaInventario& v = gestor.GetVentana();
    for (int i = 0; i < 1500 && !v.IsAbierta(); ++i) {
        cabo->Flags(11) |= EST_INACTIVO2;
        mision.Tick(true);
    }
    ASSERT_TRUE(v.IsAbierta());
    EXPECT_TRUE(TrazaContiene("Accion de SOLDADO_1: abre el intercambio con CENTINELA_2"));
    EXPECT_EQ(v.GetBichoIzquierda(), soldado);
    EXPECT_EQ(v.GetBichoDerecha(), cabo);
    EXPECT_EQ(v.GetEmparejamiento(), CVentanaInventario::DOS_AJENA);
    const auto antes = Todos("SOLDADO_1", "CENTINELA_2");
    const CCeldaItem* prismaticos = Donde("PRISMATICOS_CABO", "CENTINELA_2");
    ASSERT_NE(prismaticos, nullptr);
    Pulsa(prismaticos->columna, prismaticos->fila, 0, 0, true);
    ASSERT_EQ(v.GetModo(), CVentanaInventario::MODO_ARRASTRE);
    // Let go far from both grids, where nothing takes it: it stays carried.
    v.OnMoverRaton(v.GetRejillaOrigen(), 1000, 740);
    v.OnCelda(v.GetRejillaOrigen(), 1000, 740, false, 0, 0);
    EXPECT_EQ(v.GetModo(), CVentanaInventario::MODO_ARRASTRE);
    EXPECT_EQ(Todos("SOLDADO_1", "CENTINELA_2"), antes);
    // Onto a free cell of the soldier's grid: his now.
    Pulsa(4, 3);
    EXPECT_EQ(v.GetModo(), CVentanaInventario::MODO_QUIETO);
    EXPECT_FALSE(v.IsEsperando());
    ASSERT_NE(Donde("PRISMATICOS_CABO"), nullptr);
    EXPECT_EQ(Donde("PRISMATICOS_CABO", "CENTINELA_2"), nullptr);
    EXPECT_EQ(Todos("SOLDADO_1", "CENTINELA_2"), antes);
    EXPECT_TRUE(TrazaContiene("Inventario: pasa PRISMATICOS_CABO de CENTINELA_2 a SOLDADO_1 en 4,3"));
}

// Knocked out by the soldier's blow, the guard's own behaviour offers him as a person to search: the
// examine tool applies to him (it did not while he stood), and the search opens the exchange window on his
// grid, whose binoculars the soldier takes.
TEST_F(InventarioDemo, AGuardKnockedOutByABlowCanBeSearchedAndRobbed) {
    ASSERT_TRUE(Carga());
    interfaz->SetDestinoOrdenes([this](CBicho* b, const COrdenBicho& o) { mision.AddOrden(b, o); });
    CBicho* soldado = Bicho("SOLDADO_1");
    CBicho* cabo = Bicho("CENTINELA_2");
    ASSERT_NE(cabo, nullptr);
    // Behind the corporal, close enough for the blow to land before he turns.
    CMundo* mundo = GetMundo();
    const int32_t e = mundo->GetNumEscenario("EXTERIOR");
    const float p[3] = {cabo->GetPosicion()[0] - 40.0f, cabo->GetPosicion()[1], 0.0f};
    soldado->SetPosicionYSector(e, p, mundo->GetSectorBajo(e, p));
    mision.Tick(true);
    CAccionInterfazExaminar examinar;
    EXPECT_FALSE(examinar.IsAplicable(cabo, soldado));
    COrdenBicho golpe;
    golpe.Verbo = V_ATONTA;
    golpe.SetRef(0, cabo);
    ASSERT_EQ(mision.AddOrden(soldado, golpe), 0);
    for (int i = 0; i < 400 && !TrazaContiene("ORDEN SOLDADO_1: fin V_ATONTA"); ++i)
        mision.Tick(true);
    ASSERT_TRUE(TrazaContiene("Soldado CENTINELA_2: modo 10: atontado"));
    EXPECT_TRUE(examinar.IsAplicable(cabo, soldado));
    COrdenBicho orden;
    orden.Verbo = V_EXAMINA_BICHO;
    orden.SetRef(0, cabo);
    ASSERT_EQ(mision.AddOrden(soldado, orden), 0);
    CVentanaInventario& v = gestor.GetVentana();
    for (int i = 0; i < 400 && !v.IsAbierta(); ++i)
        mision.Tick(true);
    ASSERT_TRUE(v.IsAbierta()) << [&] {
        std::string r;
        for (const std::string& t : trazas)
            if (t.find("SOLDADO_1") != std::string::npos) r += t + "\n";
        return r;
    }();
    ASSERT_EQ(v.GetBichoDerecha(), cabo) << [&] {
        std::string r;
        for (const std::string& t : trazas)
            if (t.find("SOLDADO_1") != std::string::npos || t.find("Inventario") != std::string::npos) r += t + "\n";
        return r;
    }();
    const auto antes = Todos("SOLDADO_1", "CENTINELA_2");
    const CCeldaItem* prismaticos = Donde("PRISMATICOS_CABO", "CENTINELA_2");
    ASSERT_NE(prismaticos, nullptr);
    Pulsa(prismaticos->columna, prismaticos->fila, 0, 0, true);
    Pulsa(4, 3);
    EXPECT_NE(Donde("PRISMATICOS_CABO"), nullptr);
    EXPECT_EQ(Todos("SOLDADO_1", "CENTINELA_2"), antes);
}

} // namespace
} // namespace prueba

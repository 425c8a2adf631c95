// The scenario shortcuts: the grid's layout, rows and divisor, the click that picks a scenario, and the
// .ATE file read back, matched by name and refused whole when damaged.
#include "InterfazDemo.h"

#include "Interfaz/Visor/CAtajoEscenarios.h"
#include "Interfaz/Visor/FicheroATE.h"
#include "utils/Entrada/CEventoEntrada.h"
#include "utils/LittleEndian.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace prueba {
namespace {

std::vector<CMiniaturaEscenario> Miniaturas(int n) {
    std::vector<CMiniaturaEscenario> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        v[size_t(i)].corto = "C" + std::to_string(i);
        v[size_t(i)].nombre = "ESC" + std::to_string(i);
        v[size_t(i)].paleta[1] = uint16_t(i);
        v[size_t(i)].pixeles[size_t(i)] = 1;
    }
    return v;
}

struct Atajo {
    explicit Atajo(int n, int32_t g = 2, int32_t ancho = 800, int32_t alto = 600) : divisor(g) {
        CAtajoEscenarios::CEntorno e;
        e.divisor = [this] { return divisor; };
        e.guardaDivisor = [this](int32_t v) { divisor = v; };
        e.pantalla = [ancho, alto](int32_t* w, int32_t* h) { *w = ancho, *h = alto; };
        e.elegir = [this](int32_t i) { elegido = i; };
        e.raiz = [this] { return &raiz; };
        const CRectangulo r{0, 0, ancho, alto};
        raiz.Create(1, nullptr, &r);
        a.SetEntorno(e);
        a.Init(Miniaturas(n), "PRUEBA");
    }
    void Raton(int32_t codigo, int32_t x, int32_t y, int32_t rueda = 0, int32_t mod = 0) {
        CEventoEntrada ev;
        ev.codigo = codigo, ev.teclaX = x, ev.repeticionY = y, ev.rueda = rueda, ev.modificadores = mod;
        a.OnMouse(ev);
    }
    int32_t divisor;
    int32_t elegido = -1;
    V_Ventana raiz;
    CAtajoEscenarios a; // goes before the root it may hang from
};

TEST(AtajoEscenarios, LayoutRowsKeysAndTheDivisorFollowTheScreen) {
    Atajo t(23);
    EXPECT_EQ(t.a.GetAnchoCelda(), 152);
    EXPECT_EQ(t.a.GetAltoCelda(), 112);
    EXPECT_EQ(t.a.GetColumnas(), 5);
    EXPECT_EQ(t.a.GetFilasVisibles(), 5);
    EXPECT_EQ(t.a.GetFilasTotales(), 5);
    t.a.OnTecla(CAtajoEscenarios::VK_PGDOWN);
    EXPECT_EQ(t.a.GetPrimeraFila(), 0) << "5 < 0 + 10, and 5 - 5 is 0";
    t.a.OnTecla(CAtajoEscenarios::VK_ABAJO);
    EXPECT_EQ(t.a.GetPrimeraFila(), 0) << "every row already shows";

    // Two rows down of a longer list, then the divisor from 2 to 4 with control and the wheel.
    Atajo u(60);
    u.a.OnTecla(CAtajoEscenarios::VK_ABAJO);
    u.a.OnTecla(CAtajoEscenarios::VK_ABAJO);
    ASSERT_EQ(u.a.GetPrimeraFila(), 2);
    u.Raton(EV_RUEDA, 10, 10, -120, 2);
    EXPECT_EQ(u.divisor, 4);
    EXPECT_EQ(u.a.GetAnchoCelda(), 88);
    EXPECT_EQ(u.a.GetAltoCelda(), 64);
    EXPECT_EQ(u.a.GetColumnas(), 9);
    EXPECT_EQ(u.a.GetPrimeraFila(), 1) << "2 x 5 / 9";
    u.Raton(EV_RUEDA, 10, 10, -360, 2);
    EXPECT_EQ(u.divisor, 8) << "kept within 1 to 8";
    // The wheel alone scrolls, never above the first row.
    u.Raton(EV_RUEDA, 10, 10, 240);
    EXPECT_EQ(u.a.GetPrimeraFila(), 0);

    // A screen narrower than one cell still lays out one column.
    Atajo w(3, 1, 100, 50);
    EXPECT_EQ(w.a.GetColumnas(), 1);
    EXPECT_EQ(w.a.GetFilasTotales(), 3);
}

TEST(AtajoEscenarios, AClickPicksTheScenarioUnderItAndTheViewGoesThereOnTheNextTick) {
    Atajo t(7);
    t.a.Toggle();
    ASSERT_TRUE(t.a.IsVisible());
    const struct {
        int32_t x, y, eleccion;
    } casos[] = {{10, 10, 0}, {160, 10, 1}, {10, 120, 5}, {170, 130, 6}, {320, 120, -1}, {790, 10, -1}};
    for (const auto& c : casos) {
        t.Raton(EV_BOTON1_ABAJO, c.x, c.y);
        EXPECT_EQ(t.a.GetEleccion(), c.eleccion) << c.x << "," << c.y;
    }
    t.Raton(EV_BOTON1_ABAJO, 160, 10);
    t.a.Update();
    EXPECT_EQ(t.elegido, 1);
    EXPECT_FALSE(t.a.IsVisible()) << "the window goes once the view has moved";
    EXPECT_EQ(t.a.GetEleccion(), -1);
}

TEST(AtajoEscenarios, TheFileReadsBackByNameAndADamagedOneIsRefusedWhole) {
    const std::vector<CMiniaturaEscenario> escritas = Miniaturas(3);
    const std::vector<uint8_t> v = ate::Escribe(escritas);
    ASSERT_EQ(v.size(), 16 + 3 * (4 + 3 + 4 + 5 + ate::TAM_IMAGEN));
    EXPECT_EQ(le::Load32(v.data()), 2u);
    std::vector<CMiniaturaEscenario> leidas;
    // Matched in order by name: an entry for no scenario next in line is skipped without using one up;
    // scenarios past the last match stay blank.
    ASSERT_EQ(ate::Lee(v.data(), v.size(), {"esc0", "ESC2", "OTRO"}, leidas, nullptr), 0);
    ASSERT_EQ(leidas.size(), 3u);
    EXPECT_EQ(leidas[0].corto, "C0");
    EXPECT_EQ(leidas[1].corto, "C2");
    EXPECT_EQ(leidas[1].paleta[1], 2);
    EXPECT_EQ(leidas[1].pixeles, escritas[2].pixeles);
    EXPECT_EQ(leidas[2].corto, "");
    EXPECT_EQ(leidas[2].paleta[0], 0xFFFF);

    // Every cut inside what the reader walks fails, and leaves only blank thumbnails.
    const std::vector<std::string> todos = {"ESC0", "ESC1", "ESC2"};
    for (size_t n = 0; n < v.size(); n += n < 64 ? 1 : 4999) {
        const char* motivo = nullptr;
        ASSERT_EQ(ate::Lee(v.data(), n, todos, leidas, &motivo), 1) << n;
        EXPECT_NE(motivo, nullptr);
        EXPECT_EQ(leidas[0].corto, "") << n;
    }
    EXPECT_EQ(ate::Lee(v.data(), v.size() - 1, todos, leidas, nullptr), 1);
    // Name fields: empty, longer than the reader keeps, or without their zero.
    for (uint32_t l : {0u, 129u, 0xFFFFFFFFu}) {
        std::vector<uint8_t> malo = v;
        le::Store32(&malo[16], l);
        EXPECT_EQ(ate::Lee(malo.data(), malo.size(), todos, leidas, nullptr), 1) << l;
    }
    std::vector<uint8_t> sinCero = v;
    sinCero[16 + 4 + 2] = 'X';
    EXPECT_EQ(ate::Lee(sinCero.data(), sinCero.size(), todos, leidas, nullptr), 1);
}

TEST_F(InterfazDemo, TheDemosThumbnailsLoadThroughTheFileManagerAndABadFileLoadsNone) {
    CAtajoEscenarios a;
    ASSERT_EQ(a.LoadATE("DEMO", {"EXTERIOR", "INTERIOR", "FONDORIO"}), 0)
        << (trazas.empty() ? "" : trazas.back());
    ASSERT_EQ(a.GetMiniaturas().size(), 3u);
    EXPECT_EQ(a.GetMiniaturas()[0].corto, "EXTERIOR");
    EXPECT_EQ(a.GetMiniaturas()[2].paleta[0], 0xFFFF) << "the riverbed has no picture";
    bool pintada = false;
    for (uint8_t p : a.GetMiniaturas()[0].pixeles)
        pintada |= p != a.GetMiniaturas()[0].pixeles[0];
    EXPECT_TRUE(pintada);
    EXPECT_TRUE(TrazaContiene("Atajo: 3 miniaturas de DATA\\MISIONES\\DEMO\\DEMO.ATE"));

    Escribe("DATA/MISIONES/DEMO/DEMO.ATE", std::string("\x02\x00\x00\x00\x00\x01", 6));
    CAtajoEscenarios b;
    EXPECT_EQ(b.LoadATE("DEMO", {"EXTERIOR"}), 1);
    EXPECT_FALSE(b.IsCargado());
    EXPECT_TRUE(TrazaContiene("Atajo: DATA\\MISIONES\\DEMO\\DEMO.ATE no vale: la cabecera esta cortada"));
    EXPECT_EQ(b.LoadATE("NINGUNA", {"EXTERIOR"}), 1);
}

} // namespace
} // namespace prueba

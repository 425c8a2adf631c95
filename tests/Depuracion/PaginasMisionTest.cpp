// The debug pages over the running demo mission: switching every page on and off while the mission
// plays leaves its ticks' hashes as they are, and three pages draw the frames they drew before.
#include "../Interfaz/MisionVisor.h"
#include "Depuracion/Paginas/CListaPaginasVista.h"
#include "Depuracion/Paginas/PaginasDebug.h"
#include "Depuracion/Paginas/PaginasGuardadas.h"
#include "Depuracion/Teclas/CTablaTeclasDebug.h"
#include "Juego/Mision/EstadoPaginasDebug.h"
#include "Sonido/CLienzoDebug.h"

#include <cstdio>

namespace {

class PaginasMision : public MisionVisor {
protected:
    void SetUp() override {
        GetEstadoPaginasDebug().Reset();
        MisionVisor::SetUp();
    }
    void TearDown() override {
        MisionVisor::TearDown();
        GetEstadoPaginasDebug().Reset();
    }

    // 200 ticks, a frame drawn after each; the soldier walks from tick 5. With pages, every page is
    // switched on in turn (three at a time stay on) and their option bits flipped.
    std::vector<uint64_t> Juega(bool paginas) {
        std::vector<uint64_t> hashes;
        if (!Carga()) return hashes;
        CBicho* soldado = GetMundo()->FindBicho("SOLDADO_1");
        for (int32_t tick = 0; tick < 200; ++tick) {
            if (tick == 5 && soldado) Ordena(soldado, 250.0f, 50.0f);
            if (paginas) {
                ConmutaPaginaDebug(&mision, tick % NUM_PAGINAS_DEBUG);
                if (tick >= 3) ConmutaPaginaDebug(&mision, (tick - 3) % NUM_PAGINAS_DEBUG);
                ToggleOpcionDebug(&mision, tick % 6, 0);
                mision.ScrollPaginasGlobales(tick % 3 - 1, tick % 5);
            }
            mision.Tick(true);
            Fotograma();
            hashes.push_back(GetMundo()->GetHash());
        }
        mision.Free();
        return hashes;
    }

    static uint64_t Huella(const std::vector<uint16_t>& px) {
        uint64_t h = 1469598103934665603ull;
        for (uint16_t p : px)
            h = (h ^ p) * 1099511628211ull;
        return h;
    }
};

TEST_F(PaginasMision, EveryPageOnAndOffLeavesTheTicksHashesAsTheyWere) {
    const std::vector<uint64_t> sin = Juega(false);
    ASSERT_EQ(sin.size(), 200u);
    const std::vector<uint64_t> con = Juega(true);
    ASSERT_EQ(con.size(), 200u);
    for (size_t i = 0; i < sin.size(); ++i)
        ASSERT_EQ(sin[i], con[i]) << "tick " << i;
    // The walk ran: the hashes changed along the run.
    EXPECT_NE(sin.front(), sin.back());
}

// The entities, names and key list pages over the demo's first frame. A change in what they draw
// shows as a new print here: look at the frame before taking its value.
TEST_F(PaginasMision, ThreePagesDrawTheirGoldenFrames) {
    ASSERT_TRUE(Carga());
    // The behaviours give the units their kinds in the first tick.
    mision.Tick(true);
    const uint64_t limpio = Huella(Fotograma());
    const struct {
        int32_t pagina;
        uint64_t huella;
    } casos[] = {{10, 0x5ceb69ce41b53cf1ull}, {22, 0x2fa1ee2795dda1c6ull}, {65, 0xc4ed45a249702c9dull}};
    // The names page's filter lives for the whole run: its option 1 brings it back to the living units.
    GetEstadoPaginasDebug().OpcionesVista(22) = 1;
    for (const auto& caso : casos) {
        ConmutaPaginaDebug(&mision, caso.pagina);
        const uint64_t h = Huella(Fotograma());
        ConmutaPaginaDebug(&mision, caso.pagina);
        EXPECT_NE(h, limpio) << "page " << caso.pagina << " drew nothing";
        EXPECT_EQ(h, caso.huella) << "page " << caso.pagina << std::hex << " print 0x" << h;
    }
    // Switched off, the frame is the clean one again.
    EXPECT_EQ(Huella(Fotograma()), limpio);
}

// The grid pages show what the world filed this tick; the velocity page draws only what moves: the
// soldier walking straight ahead adds a cyan and a red arrow (three strokes each), no blue one.
TEST_F(PaginasMision, TheGridAndVelocityPagesShowTheTicksUnits) {
    ASSERT_TRUE(Carga());
    mision.Tick(true);
    const auto dibuja = [&](int32_t pagina) {
        CLienzoTexto lienzo;
        CContextoPagina c;
        c.lienzo = &lienzo;
        c.vista = Visor()->GetVista(0);
        c.mision = &mision;
        c.pagina = pagina;
        GetRutinaPagina(pagina)(c);
        return lienzo;
    };
    const auto cuenta = [](const CLienzoTexto& l, int32_t y) {
        const std::string fila = l.GetFila(y);
        return std::atoi(fila.c_str() + fila.find(':') + 1);
    };
    // The world zeroes the vision grid's counts after the units' step, so only its cells show.
    const CLienzoTexto vision = dibuja(27);
    EXPECT_EQ(vision.GetFila(15), "NumBichos:         0");
    EXPECT_GT(vision.m_numLineas, 0) << "the grid's cells are outlined";
    EXPECT_GT(cuenta(dibuja(26), 15), 0);
    // Ten ticks later, with and without the soldier's walk: the patrols move in both runs, and the
    // soldier standing adds nothing.
    int32_t lineas[2] = {};
    for (const bool anda : {false, true}) {
        mision.Free();
        ASSERT_TRUE(Carga());
        CBicho* soldado = GetMundo()->FindBicho("SOLDADO_1");
        ASSERT_NE(soldado, nullptr);
        if (anda) Ordena(soldado, 250.0f, 50.0f);
        for (int32_t i = 0; i < 10; ++i)
            mision.Tick(true);
        lineas[anda] = dibuja(28).m_numLineas;
    }
    EXPECT_EQ(lineas[1] - lineas[0], 6);
}

// A new mission brings back the screen's pages and the first view's, not a second view's.
TEST_F(PaginasMision, TheFirstViewsAndTheScreensPagesComeBackOnTheNextMission) {
    ASSERT_TRUE(Carga());
    ConmutaPaginaDebug(&mision, 10);
    ConmutaPaginaDebug(&mision, 22);
    ConmutaPaginaDebug(&mision, 59);
    if (CVentanaMundo* otra = Visor()->GetVista(1)) otra->GetPaginasDebug().AddPagina(25);
    const CPaginasGuardadas guardadas = GuardaPaginas(&mision);
    EXPECT_EQ(guardadas.vista, (std::vector<int32_t>{10, 22}));
    EXPECT_EQ(guardadas.globales, (std::vector<int32_t>{1}));
    mision.Free();
    ASSERT_TRUE(Carga());
    EXPECT_TRUE(mision.GetPaginasDebug().empty());
    RestauraPaginas(&mision, guardadas);
    EXPECT_EQ(Visor()->GetVista(0)->GetPaginasDebug().GetPaginas(), (std::vector<int32_t>{10, 22}));
    EXPECT_EQ(mision.GetPaginasDebug(), (std::vector<int32_t>{1}));
    if (CVentanaMundo* otra = Visor()->GetVista(1)) {
        EXPECT_TRUE(otra->GetPaginasDebug().IsVacia());
    }
}

} // namespace

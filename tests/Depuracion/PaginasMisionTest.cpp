// The debug pages over the running demo mission: switching every page on and off while the mission
// plays leaves its ticks' hashes as they are, and three pages draw the frames they drew before.
#include "../Interfaz/MisionVisor.h"
#include "Depuracion/Paginas/CListaPaginasVista.h"
#include "Depuracion/Paginas/PaginasGuardadas.h"
#include "Depuracion/Teclas/CTablaTeclasDebug.h"
#include "Juego/Mision/EstadoPaginasDebug.h"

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
    } casos[] = {{10, 0x974f95c0a56cf52eull}, {22, 0x2b4433eca6c07d6full}, {65, 0x9343aba5b49bedf3ull}};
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

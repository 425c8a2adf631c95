// Missions as the application starts and leaves them: the intro video's wait always ends, a mission
// that loads reaches the game screen and ticks there, one that does not returns to the menu.
#include "Juego/Mision/CCatalogoMisiones.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Mundo/CMundo.h"
#include "Main/Aplicacion/PantallasJuego.h"
#include "Main/Aplicacion/CHiloVideo.h"
#include "Main/Configuracion/CParametrosGlobales.h"

#include "EntornoAplicacion.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

TEST(VideoEntrada, TheWaitEndsForSkippableNeverEndingAndMissingVideos) {
    const struct {
        const char* caso;
        bool bink, saltable;
        bool terminaSolo;
    } casos[] = {
        {"looping filler clip, skippable", false, true, false},
        {"clip that must be seen but never ends", false, false, false},
        {"video file that is not there", true, false, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        CHiloVideoBink bink;
        CHiloVideoAnimacion clip;
        CHiloVideo& hilo = c.bink ? static_cast<CHiloVideo&>(bink) : clip;
        ASSERT_TRUE(hilo.Start(c.bink ? "NOESTA.BIK" : "Menu temporal.avi", !c.bink, c.saltable));
        // A video that ends by itself ends the wait at once; the bound only cuts one that never ends.
        EXPECT_EQ(EsperaFinVideo(hilo, c.terminaSolo ? 60000 : 100), c.terminaSolo);
        EXPECT_TRUE(hilo.IsParado()) << "no thread outlives the wait";
    }
}

class MisionAplicacion : public EntornoAplicacion {
protected:
    void SetUp() override {
        EntornoAplicacion::SetUp();
        fs::copy(fs::path(ZELMAR_DEMO_DIR) / "DATA", fs::path(carpeta) / "DATA",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        ASSERT_EQ(catalogo.Load(), 0);
        g_pCatalogoMisiones = &catalogo;
        parametros.Load();
        g_pParametrosGlobales = &parametros;
        CPantalla* juego = nullptr;
        FabricaPantallasJuego(1, &juego);
        app.SetPantalla(1, juego);
    }
    void TearDown() override {
        app.Free();
        g_pCatalogoMisiones = nullptr;
        g_pParametrosGlobales = nullptr;
        EntornoAplicacion::TearDown();
    }
    CCatalogoMisiones catalogo;
    CParametrosGlobales parametros;
};

TEST_F(MisionAplicacion, ALoadedMissionTicksOnTheGameScreenUntilThePlayerLeaves) {
    app.StartMision(0, false, false, false, true); // the filler clip plays while the file loads
    ASSERT_TRUE(app.IsMisionEnCurso());
    EXPECT_EQ(app.GetNumPantalla(), 1);
    EXPECT_TRUE(app.IsEntradaActiva());
    for (int i = 0; i < 3; ++i)
        app.Step();
    ASSERT_NE(g_pMision, nullptr);
    EXPECT_EQ(g_pMision->GetTicks(), 3);

    app.SalirDeMision(0);
    EXPECT_EQ(app.GetNumPantalla(), 3);
    EXPECT_EQ(g_pMision, nullptr);
    EXPECT_EQ(GetMundo(), nullptr);
    EXPECT_TRUE(TrazaContiene("Mision: liberada tras 3 ticks"));
}

TEST_F(MisionAplicacion, AMissionThatCannotLoadReturnsToTheMenuWithInputOn) {
    for (int32_t id : {0, 99}) {
        SCOPED_TRACE(id);
        if (id == 0) Escribe("DATA/MISIONES/DEMO/DEMO.MIS", "[ .MUNDO [ ] ]");
        app.StartMision(id, false, false, false, true);
        EXPECT_FALSE(app.IsMisionEnCurso());
        EXPECT_EQ(g_pMision, nullptr);
        EXPECT_EQ(GetMundo(), nullptr);
        EXPECT_EQ(app.GetNumPantalla(), 3);
        EXPECT_TRUE(app.IsEntradaActiva());
    }
}

} // namespace

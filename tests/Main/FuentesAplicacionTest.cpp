// The application's start-up fonts and its two libraries taken from the picture-library cache.
#include "EngineGrafico/Cache/CFactoriaGRL.h"
#include "EngineGrafico/Fuentes/CFuente.h"
#include "tests/Main/EntornoAplicacion.h"
#include "tests/Main/LibreriaCursoresPrueba.h"
#include "tools/EscritorFuentes.h"

namespace {

// Starts the application on fabricated fonts and picture libraries, then checks what start-up
// leaves in the global font table and in the library cache. The fixture only adds a way to write
// raw bytes under the test folder. Free has to undo all of it: the cache pointer and the font slot
// are null afterwards, and no unreleased-library message is in the trace.
class FuentesAplicacion : public EntornoAplicacion {
protected:
    void EscribeBytes(const char* relativo, const std::vector<uint8_t>& b) {
        Escribe(relativo, std::string(b.begin(), b.end()));
    }
};

TEST_F(FuentesAplicacion, NineFontsOneSlotEachAndLibrariesThroughTheCache) {
    fnt::Fuente grande;
    grande.tipo = fnt::FNM;
    grande.glifos.push_back({'A', 3, 2, 2, true, {"###", "#.#"}});
    EscribeBytes("DATA/FONTS/Large.fnc", fnt::Escribe(grande)); // a mask font under a colour name: damaged
    EscribeBytes("DATA/FONTS/Font_6.fnm", fnt::Escribe(grande));
    const std::vector<uint8_t> b = LibreriaNombres({"Flecha", "enganche", "Bandeja"});
    Escribe("DATA/INTERFAZ/NUEVOSCURSORES.GRL", std::string(b.begin(), b.end()));
    Escribe("DATA/INTENDENCIA/Intendencia.grl", std::string(b.begin(), b.end()));
    ASSERT_EQ(app.Init(nullptr), 0);
    for (int i = 0; i < NUM_FUENTES; i++) {
        // A damaged font still fills its slot with a loaded object, so null and empty are separate
        // checks.
        ASSERT_NE(g_pFuentes[i], nullptr) << i;
        EXPECT_TRUE(g_pFuentes[i]->IsCargada()) << i;
    }
    EXPECT_FALSE(g_pFuentes[FUENTE_PEQUENA6]->IsVacia());
    EXPECT_TRUE(g_pFuentes[FUENTE_GRANDE]->IsVacia());
    EXPECT_TRUE(TrazaContiene("Large.fnc queda vacia"));
    ASSERT_NE(g_pFactoriaGRL, nullptr);
    EXPECT_EQ(g_pFactoriaGRL->GetNumLibrerias(), 2u);
    // The path differs in case from the file written above, yet yields the library the application
    // already holds. This Load takes its own hold, so the Release must come before Free.
    EXPECT_EQ(g_pFactoriaGRL->Load("DATA\\INTENDENCIA\\INTENDENCIA.GRL"), app.GetLibreriaIntendencia());
    g_pFactoriaGRL->Release(app.GetLibreriaIntendencia());
    app.Free();
    EXPECT_EQ(g_pFactoriaGRL, nullptr);
    EXPECT_EQ(g_pFuentes[FUENTE_GRANDE], nullptr);
    EXPECT_FALSE(TrazaContiene("No se ha liberado"));
}

} // namespace

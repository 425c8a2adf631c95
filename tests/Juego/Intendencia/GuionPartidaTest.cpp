// A game saved while the demo's corporal is in the middle of his scripted round (his group waiting, his
// round's loop half done, a walk or a wait under way) comes back byte for byte and goes on alike; every
// truncation of the save fails and leaves the running mission.
#include "Interfaz/FabricaPartesInterfaz.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Figuras/FuenteModelos.h"
#include "Juego/Intendencia/CSeccionesScript.h"
#include "Juego/Intendencia/Grupos/CEjecutorMiembro.h"
#include "Juego/Mision/CCatalogoMisiones.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Modelos/CFuenteModelosABI.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CTablaFactoria.h"
#include "utils/Configuracion/CParametrosGlobales.h"

#include "../../utils/EntornoFicheros.h"
#include "EntornoGuion.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace {

namespace fs = std::filesystem;

// The demo with the corporal given a route follower and a script that crouches him and then walks him
// along the script bank's looping round.
std::string DemoConRuta() {
    // Works on the demo's text by search and splice. If either marker is absent the demo comes
    // back unchanged, script groups and all.
    std::string t = EntornoGuion::Demo();
    const size_t i = t.find(".GRUPOS_SCRIPT [");
    // The cut ends at the newline before the bracket, so that "]" and .VISORES survive in the
    // tail. The spliced block closes its own brackets; the kept one closes the block around it.
    const size_t fin = t.find("\n  ]\n  .VISORES");
    if (i == std::string::npos || fin == std::string::npos) return t;
    t = t.substr(0, i) +
        ".GRUPOS_SCRIPT [ .LISTA_GRUPOS ( [ .NOMBRE G .MIEMBROS ( CENTINELA_2 ) .FLAGS_CONFIGURABLES_EP ( LISTO ) "
        ".SCRIPTS ( [ .NOMBRE RUTA .SIMPLE 0 .ORDENES ( ! SET_ESTADO_LOGICO AGACHADO ! USA_RUTA RONDA_CABO ) ] ) "
        ".SCRIPT_DE_GRUPO [ .ORDENES ( ! LANZAR_SCRIPT RUTA ( MIEMBRO CENTINELA_2 ) ! ESPERAR_INFINITO ) ] ] ) ]" +
        t.substr(fin);
    const char* sinSeguidor = ".GESTOR_MOVIMIENTO [ ]";
    // Searching from the corporal's token skips the empty movement managers of units listed before
    // him. If the token is missing, the inner find gives npos, the outer search from npos finds
    // nothing, and the text stays as it is.
    const size_t gestor = t.find(sinSeguidor, t.find(".TOKEN CENTINELA_2"));
    if (gestor != std::string::npos)
        t.replace(gestor, std::strlen(sinSeguidor), ".GESTOR_MOVIMIENTO [ .PATRULLAJE [ ] ]");
    return t;
}

// Runs each test in its own data folder with a three-mission catalogue. The mission under test is
// replaced through Nueva, while the catalogue and parameters stay the same for the whole test.
class GuionPartida : public EntornoFicheros {
protected:
    void SetUp() override {
        EntornoFicheros::SetUp();
        // A save names each unit's components by class: the tables must know them, whatever ran before.
        InitTablasFactoria();
        // Copied before the writes below: with overwrite_existing, a later copy would put the
        // demo's files back over any of the same name.
        fs::copy(fs::path(ZELMAR_DEMO_DIR) / "DATA", fs::path(carpeta) / "DATA",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        // Mission 0 is the plain demo, 7 the demo with the spy, 8 the demo with the corporal's
        // route; the tests pick them by these IDs in LoadMIS.
        Escribe("DATA/MISIONES/MISIONES.DAT", "( [ .ID 0 .MIS \"DEMO.MIS\" .DIR \"DEMO\" .TIPO TM_SINGLE_PRINCIPAL ]"
                                              "  [ .ID 7 .MIS \"PRUEBA.MIS\" .DIR \"DEMO\" .TIPO TM_SINGLE_PRINCIPAL ]"
                                              "  [ .ID 8 .MIS \"RUTA.MIS\" .DIR \"DEMO\" .TIPO TM_SINGLE_PRINCIPAL ] )");
        Escribe("DATA/MISIONES/DEMO/PRUEBA.MIS", EntornoGuion::DemoConEspia());
        Escribe("DATA/MISIONES/DEMO/RUTA.MIS", DemoConRuta());
        ASSERT_EQ(catalogo.Load(), 0);
        // The globals point at members of the fixture, so TearDown has to clear them before the
        // fixture is destroyed.
        g_pCatalogoMisiones = &catalogo;
        parametros.Load();
        g_pParametrosGlobales = &parametros;
        SetFuenteModelos(&GetFuenteModelosJuego());
    }
    void TearDown() override {
        // The mission is freed while the catalogue and parameter globals are still set, and only
        // then are they cleared.
        if (mision) mision->Free();
        mision.reset();
        g_pParametrosGlobales = nullptr;
        g_pCatalogoMisiones = nullptr;
        EntornoFicheros::TearDown();
    }
    // Frees the running mission before building the next. Pointers taken from the old mission or
    // its world must not be used after this call.
    CMision& Nueva() {
        if (mision) mision->Free();
        mision = std::make_unique<CMision>();
        mision->SetFabrica(GetFabricaPartesInterfaz());
        mision->Init();
        return *mision;
    }
    // Advances the running mission and takes one hash after each tick, so a difference shows the
    // first tick that diverged. Called after 270 ticks, Hashes(200) covers ticks 271 to 470.
    std::vector<uint64_t> Hashes(int ticks) {
        std::vector<uint64_t> h;
        for (int i = 0; i < ticks; i++) {
            mision->Tick(true);
            h.push_back(GetMundo()->GetHash());
        }
        return h;
    }
    std::vector<uint8_t> Guarda() {
        std::vector<uint8_t> bytes;
        // EXPECT rather than ASSERT, since a fatal assertion needs a function returning void.
        EXPECT_EQ(mision->GuardaEnMemoria(bytes), 0);
        return bytes;
    }
    // A file that can't be opened gives an empty vector.
    std::vector<uint8_t> Lee(const char* nombre) {
        std::ifstream f(fs::path(carpeta) / nombre, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }
    // Null when the corporal's behaviour is not a ComporAlemanScript. He must be present in the
    // current world, as the lookup is dereferenced directly.
    const CEjecutorMiembro* Ejecutor() {
        auto* s = dynamic_cast<ComporAlemanScript*>(GetMundo()->FindBicho("CENTINELA_2")->GetComportamiento());
        return s ? static_cast<const CEjecutorMiembro*>(s->GetEjecutorScript()) : nullptr;
    }
    CCatalogoMisiones catalogo;
    CParametrosGlobales parametros;
    std::unique_ptr<CMision> mision;
};

TEST_F(GuionPartida, SavedMidRoundTheScriptGoesOnAsNeverSaved) {
    // The round starts at tick 151. Tick 200: walking; 270: waiting at his post; 400: on his second round.
    for (int ticks : {200, 270, 400}) {
        // LoadMIS signals success with false, whereas SavePartida and LoadPartida return 0.
        ASSERT_FALSE(Nueva().LoadMIS(0, true));
        for (int i = 0; i < ticks; i++)
            mision->Tick(true);
        const CEjecutorMiembro* e = Ejecutor();
        ASSERT_NE(e, nullptr);
        ASSERT_TRUE(e->HasScript()) << ticks;
        // Kept by value because e belongs to the mission that Nueva frees before the load.
        const int32_t pc = e->GetPc();
        ASSERT_EQ(mision->SavePartida("QS.SAV"), 0);
        const std::vector<uint8_t> primera = Lee("QS.SAV");
        // Counts only lines that begin with the prefix, from the given offset on, because trazas
        // keeps growing through both runs and all three rounds of the loop.
        const auto Ordenes = [this](size_t desde) {
            size_t n = 0;
            for (size_t i = desde; i < trazas.size(); ++i)
                n += trazas[i].find("Soldado CENTINELA_2: script") == 0;
            return n;
        };
        size_t desde = trazas.size();
        const std::vector<uint64_t> antes = Hashes(200);
        const size_t ordenesAntes = Ordenes(desde);
        // Without at least one order in the window, equal counts after the load would prove
        // nothing.
        EXPECT_GT(ordenesAntes, 0u);

        ASSERT_EQ(Nueva().LoadPartida("QS.SAV"), 0) << ticks;
        ASSERT_NE(Ejecutor(), nullptr);
        EXPECT_EQ(Ejecutor()->GetPc(), pc) << ticks;
        // Saved again before any tick, so the bytes must match the file written earlier; this also
        // holds the in-memory save to the same bytes as the one on disk.
        EXPECT_EQ(Guarda(), primera) << ticks;
        // Moved past whatever the load itself traced, so both windows cover just their 200 ticks.
        desde = trazas.size();
        EXPECT_EQ(Hashes(200), antes) << ticks;
        EXPECT_EQ(Ordenes(desde), ordenesAntes) << "the same orders taken and ended after the load";
    }
}

TEST_F(GuionPartida, TheSpySavedMidRouteGoesOnAsNeverSaved) {
    // His script starts at tick 51: walking the route's first leg, waiting at its pause, waiting after it.
    for (int ticks : {58, 70, 100}) {
        ASSERT_FALSE(Nueva().LoadMIS(7, true));
        for (int i = 0; i < ticks; i++)
            mision->Tick(true);
        ASSERT_EQ(mision->SavePartida("QS.SAV"), 0);
        const std::vector<uint8_t> primera = Lee("QS.SAV");
        // Collects the lines themselves, so the text and order of the spy's script and route
        // traces must match, not just their number.
        const auto Lineas = [this](size_t desde) {
            std::vector<std::string> l;
            for (size_t i = desde; i < trazas.size(); ++i)
                if (trazas[i].find("Script de SOLDADO_2") == 0 || trazas[i].find("Ruta PASEO_ESPIA") == 0)
                    l.push_back(trazas[i]);
            return l;
        };
        size_t desde = trazas.size();
        const std::vector<uint64_t> antes = Hashes(200);
        const std::vector<std::string> lineasAntes = Lineas(desde);
        EXPECT_FALSE(lineasAntes.empty()) << ticks;

        ASSERT_EQ(Nueva().LoadPartida("QS.SAV"), 0) << ticks;
        EXPECT_EQ(Guarda(), primera) << ticks;
        desde = trazas.size();
        EXPECT_EQ(Hashes(200), antes) << ticks;
        EXPECT_EQ(Lineas(desde), lineasAntes) << ticks;
    }
}

TEST_F(GuionPartida, TheCorporalSavedCrouchingOrOnHisRouteGoesOnAsNeverSaved) {
    // Tick 3: the crouch under way; 40: walking the round's first leg; 120: further along the loop.
    for (int ticks : {3, 40, 120}) {
        ASSERT_FALSE(Nueva().LoadMIS(8, true));
        for (int i = 0; i < ticks; i++)
            mision->Tick(true);
        ASSERT_NE(Ejecutor(), nullptr);
        ASSERT_TRUE(Ejecutor()->HasScript()) << ticks;
        ASSERT_EQ(mision->SavePartida("QS.SAV"), 0);
        const std::vector<uint8_t> primera = Lee("QS.SAV");
        const std::vector<uint64_t> antes = Hashes(200);
        ASSERT_EQ(Nueva().LoadPartida("QS.SAV"), 0) << ticks;
        EXPECT_EQ(Guarda(), primera) << ticks;
        EXPECT_EQ(Hashes(200), antes) << ticks;
    }
    // Looks over the traces of all three rounds: the patrol must have been reported at least once,
    // or the comparisons above could pass without a route being followed.
    EXPECT_GT(std::count_if(trazas.begin(), trazas.end(),
                            [](const std::string& t) { return t.find("patrulla por una ruta") != std::string::npos; }),
              0);
}

TEST_F(GuionPartida, EveryTruncationOfAMidScriptSaveFails) {
    ASSERT_FALSE(Nueva().LoadMIS(0, true));
    for (int i = 0; i < 270; i++)
        mision->Tick(true);
    // Reference state of the running mission, compared again after all the failed loads.
    const std::vector<uint8_t> bytes = Guarda();
    ASSERT_EQ(mision->SavePartida("QS.SAV"), 0);
    const std::vector<uint8_t> fichero = Lee("QS.SAV");
    const int32_t ticks = mision->GetTicks();
    // Cuts through the whole file, denser near its end where the script's parts lie.
    std::vector<size_t> cortes;
    // About forty evenly spaced cuts. A file of 8000 bytes gives a step of 200: 8, 208, 408 and so
    // on up to 7808.
    for (size_t c = 8; c < fichero.size(); c += fichero.size() / 40)
        cortes.push_back(c);
    // For the same 8000 bytes this starts at 4000 and adds 109 cuts, 37 bytes apart. The bound
    // keeps each cut shorter than the file, so the complete save is never among them.
    for (size_t c = fichero.size() > 4000 ? fichero.size() - 4000 : 8; c < fichero.size(); c += 37)
        cortes.push_back(c);
    for (size_t corte : cortes) {
        std::vector<uint8_t> t(fichero.begin(), fichero.begin() + long(corte));
        Escribe("CORTE.SAV", t);
        // All cuts are loaded into the same mission without restarting it, so damage left by one
        // failed load would carry on to the final comparison.
        EXPECT_NE(mision->LoadPartida("CORTE.SAV"), 0) << "cut at " << corte;
        EXPECT_EQ(mision->GetTicks(), ticks) << "the running mission is kept";
    }
    // The tick count alone could stay right while other state changed; equal bytes cover
    // everything the save holds.
    EXPECT_EQ(Guarda(), bytes);
}

} // namespace

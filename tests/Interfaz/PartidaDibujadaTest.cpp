// What the local player's frames draw is his alone: each demo mission played with a frame drawn on the
// software device before every tick saves the very bytes the same mission saves played headless, at
// several ticks, the world viewer's cameras among them (a view that never draws keeps its camera within
// the picture as a drawn one does), and goes on with the same world hashes; and a mission loaded a
// second time in the same process saves as it did the first time.
#include "MisionVisor.h"

#include "../Juego/DiferenciaPartida.h"
#include "../Juego/FlujoPrueba.h"
#include "EngineGrafico/Efectos/CTinte.h"
#include "EngineGrafico/Engine/CDibujable.h"
#include "Juego/Objetos/Animados/CAnimador2d.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/OpcionesResalte.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <iterator>

namespace {

class PartidaDibujada : public MisionVisor {
protected:
    void SetUp() override {
        MisionVisor::SetUp();
        Escribe("DATA/MISIONES/MISIONES.DAT",
                "( [ .ID 0 .MIS \"DEMO.MIS\" .DIR \"DEMO\" .TIPO TM_SINGLE_PRINCIPAL ]"
                "  [ .ID 1 .MIS \"PUEBLO.MIS\" .DIR \"PUEBLO\" .TIPO TM_SINGLE_PRINCIPAL ] )");
        ASSERT_EQ(catalogo.Load(), 0);
        EscribeMacrosPueblo();
    }
    struct Guardada {
        std::vector<uint8_t> bytes;
        size_t visor = 0, tamVisor = 0; // where the viewer's block lies in them
    };
    Guardada Guarda() {
        Guardada g;
        EXPECT_EQ(mision.SavePartida("QS.SAV"), 0);
        std::ifstream f(std::filesystem::path(carpeta) / "QS.SAV", std::ios::binary);
        g.bytes.assign(std::istreambuf_iterator<char>(f), {});
        CFlujoPrueba visor;
        EXPECT_EQ(mision.GetVisor()->Serialize(1, &visor), 0);
        const auto it = std::search(g.bytes.begin(), g.bytes.end(), visor.Datos().begin(), visor.Datos().end());
        EXPECT_NE(it, g.bytes.end()) << "the viewer's block is not in the saved game";
        g.visor = size_t(it - g.bytes.begin());
        g.tamVisor = it == g.bytes.end() ? 0 : visor.Datos().size();
        return g;
    }
    // The viewer's block of a saved game, where a difference of the cameras shows first.
    static std::vector<uint8_t> Visor(const Guardada& g) {
        return std::vector<uint8_t>(g.bytes.begin() + long(g.visor),
                                    g.bytes.begin() + long(g.visor + g.tamVisor));
    }
    struct Partida {
        std::vector<Guardada> guardadas;
        std::vector<uint64_t> hashes;
        float salida[2] = {};
        std::vector<bool> siluetaResaltada;
    };
    // Whether the house guard's silhouette shows its outline.
    bool SiluetaResaltada() {
        CBicho* guardia = GetMundo()->FindBicho("CENTINELA_CASA");
        CAnimador2d* s = guardia ? guardia->GetSilueta() : nullptr;
        EXPECT_NE(s, nullptr);
        const CDibujable* d = s ? s->GetDibujable() : nullptr;
        return d && d->m_capa == 4 && d->m_pTinte && d->m_pTinte->IsActivo() && d->m_pTinte->GetTipo() != CTinte::NINGUNO;
    }
    // Mission `id` afresh, played `ticks` ticks (a frame drawn before each when `dibujado`), saved at
    // each tick of `cortes`.
    Partida Juega(int32_t id, bool dibujado, int ticks, std::initializer_list<int> cortes, bool resalta = false) {
        Partida p;
        mision.Free();
        if (!Carga(id)) {
            ADD_FAILURE() << "mission " << id << " does not load";
            return p;
        }
        auto corte = cortes.begin();
        for (int t = 0; t < ticks; ++t) {
            // The enemies' highlight key held from tick 20 to 100, as the viewer sets it.
            if (resalta) resalte::SetOpciones(t >= 20 && t < 100 ? resalte::ENEMIGOS : 0u);
            if (dibujado) Fotograma();
            // The player's soldier sent off, so that a walk, its animations and its prints are saved too.
            CBicho* soldado = GetMundo()->FindBicho("SOLDADO_1");
            if (t == 5 && soldado) {
                const float destino[2] = {id == 0 ? 250.0f : soldado->GetPosicion()[0] + 60.0f,
                                          id == 0 ? 50.0f : soldado->GetPosicion()[1] + 40.0f};
                EXPECT_EQ(Ordena(soldado, destino[0], destino[1]), 0);
                p.salida[0] = soldado->GetPosicion()[0], p.salida[1] = soldado->GetPosicion()[1];
            }
            // In the first mission he then fires the flamethrower a while: its flame and his breath are
            // made only where they are drawn.
            if (id == 0 && soldado && (t == 60 || t == 110)) {
                COrdenBicho o;
                o.Verbo = t == 60 ? V_DISPARA_LANZALLAMAS : V_DEJA_DISPARAR_LANZALLAMAS;
                EXPECT_EQ(mision.AddOrden(soldado, o), 0);
            }
            mision.Tick(true);
            if (resalta && dibujado && (t == 60 || t == 140)) p.siluetaResaltada.push_back(SiluetaResaltada());
            p.hashes.push_back(GetMundo()->GetHash());
            if (corte != cortes.end() && *corte == t + 1) {
                p.guardadas.push_back(Guarda());
                ++corte;
            }
        }
        return p;
    }
};

TEST_F(PartidaDibujada, EachDemoMissionSavesAndPlaysAlikeDrawnAndHeadless) {
    for (int32_t id : {0, 1}) {
        const Partida sin = Juega(id, false, 200, {1, 40, 160, 200});
        const Partida con = Juega(id, true, 200, {1, 40, 160, 200});
        ASSERT_EQ(sin.guardadas.size(), 4u);
        ASSERT_EQ(con.guardadas.size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(Visor(sin.guardadas[i]), Visor(con.guardadas[i])) << "mission " << id << ", save " << i;
            EXPECT_EQ(DondeDifieren(sin.guardadas[i].bytes, con.guardadas[i].bytes), "")
                << "mission " << id << ", save " << i;
        }
        EXPECT_EQ(sin.hashes, con.hashes) << "mission " << id;
        const float* llegada = GetMundo()->FindBicho("SOLDADO_1")->GetPosicion();
        EXPECT_GT(std::hypot(llegada[0] - con.salida[0], llegada[1] - con.salida[1]), 30.0f)
            << "mission " << id << ": the soldier did not walk";
    }
}

// The enemies' highlight key outlines the house guard through his silhouette while it is held, and the
// outline fades once it is let go; nothing of it reaches the game: the saves and hashes are those of the
// mission played headless without the key.
TEST_F(PartidaDibujada, TheEnemiesHighlightKeyOutlinesTheHiddenGuardAndChangesNothingOfTheGame) {
    const Partida sin = Juega(0, false, 160, {40, 160});
    const Partida con = Juega(0, true, 160, {40, 160}, true);
    resalte::SetOpciones(0);
    EXPECT_EQ(con.siluetaResaltada, (std::vector<bool>{true, false}));
    ASSERT_EQ(sin.guardadas.size(), 2u);
    ASSERT_EQ(con.guardadas.size(), 2u);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ(DondeDifieren(sin.guardadas[i].bytes, con.guardadas[i].bytes), "") << "save " << i;
    EXPECT_EQ(sin.hashes, con.hashes);
    // Loaded back, the guard has his silhouette again, outlining, in its layer, and saves as before.
    ASSERT_EQ(mision.LoadPartida("QS.SAV"), 0);
    CBicho* guardia = GetMundo()->FindBicho("CENTINELA_CASA");
    ASSERT_TRUE(guardia && guardia->GetSilueta());
    EXPECT_TRUE(guardia->GetSilueta()->IsGlowContorno());
    EXPECT_EQ(guardia->GetSilueta()->GetCapa(), 4);
    EXPECT_EQ(DondeDifieren(Guarda().bytes, con.guardadas.back().bytes), "");
}

TEST_F(PartidaDibujada, AMissionLoadedAgainInTheSameProcessSavesAsTheFirstTime) {
    for (int32_t id : {0, 1}) {
        const Partida primera = Juega(id, true, 30, {1, 30});
        // Another mission between the two runs, as a campaign plays them.
        Juega(1 - id, true, 30, {});
        const Partida segunda = Juega(id, true, 30, {1, 30});
        ASSERT_EQ(primera.guardadas.size(), 2u);
        ASSERT_EQ(segunda.guardadas.size(), 2u);
        for (size_t i = 0; i < 2; ++i)
            EXPECT_EQ(DondeDifieren(primera.guardadas[i].bytes, segunda.guardadas[i].bytes), "")
                << "mission " << id << ", save " << i;
        EXPECT_EQ(primera.hashes, segunda.hashes) << "mission " << id;
    }
}

} // namespace

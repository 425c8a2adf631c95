// Shared vision in the demo: the two field guards form group 1. What the corporal sees the sentry is
// given to follow and perceives as his own sighting; the group's saved chunk reloads alike, every cut
// of it fails cleanly, and a group left without members is freed.
#include "EntornoEnemigo.h"

#include "../FlujoPrueba.h"
#include "Interfaz/FabricaPartesInterfaz.h"
#include "Juego/Comportamientos/AS_Sentidos/CSentidos.h"
#include "Juego/UtilesCompor/VistaCompartida/CGestorVistaCompartida.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

class VistaCompartidaDemo : public EntornoEnemigo {
protected:
    void SetUp() override {
        EntornoEnemigo::SetUp();
        mision.SetFabrica(GetFabricaPartesInterfaz());
        ASSERT_TRUE(CargaDemo());
        SinNino();
        SinGuardiaCasa();
        // The ally at the back, out of everyone's way.
        Coloca("SOLDADO_2", 60.0f, 440.0f, 0.0f);
    }
    CSentidos* Sentidos(const char* nombre) { return Soldado(nombre)->GetSentidos(); }
    static std::vector<uint8_t> Chunk() {
        CFlujoPrueba f;
        EXPECT_EQ(CGestorVistaCompartida::Save(1, &f), 0);
        return f.Datos();
    }
    // The world's hash after each of the next n ticks.
    std::vector<uint64_t> Hashes(int n) {
        std::vector<uint64_t> h;
        for (int i = 0; i < n; i++) {
            mision.Tick(true);
            h.push_back(GetMundo()->GetHash());
        }
        return h;
    }
    // The mission again from nothing, then the quick save.
    bool Recarga() {
        mision.Free();
        mision.SetFabrica(GetFabricaPartesInterfaz());
        mision.Init();
        return mision.LoadPartida("QS.SAV") == 0;
    }
    // South of the corporal, in his cone; behind the sentry's right shoulder, out of his.
    void SoldadoAnteElCabo() { Coloca("SOLDADO_1", 330.0f, 110.0f, 0.0f); }
    bool HastaQueSigue(int limite) {
        for (int t = 0; t < limite; ++t) {
            Tick();
            if (Sentidos("CENTINELA")->GetMiembroVista().flags & CMiembroVistaCompartida::SIGUIENDO) return true;
        }
        return false;
    }
};

} // namespace

TEST_F(VistaCompartidaDemo, TheCorporalsSightingReachesTheSentryWhoTakesItAsHisOwn) {
    const CGrupoVistaCompartida* g = CGestorVistaCompartida::FindGrupo(1);
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->miembros.size(), 2u);
    EXPECT_TRUE(Bicho("CENTINELA")->GetFlags(11) & 0x100000u);
    SoldadoAnteElCabo();
    ASSERT_TRUE(HastaQueSigue(20)) << Todo();
    EXPECT_EQ(Cuenta("Vista compartida 1: CENTINELA sigue a SOLDADO_1, visto por CENTINELA_2"), 1) << Todo();
    const CMiembroVistaCompartida& m = Sentidos("CENTINELA")->GetMiembroVista();
    EXPECT_EQ(m.estimulo.bicho.Get(), Bicho("SOLDADO_1"));
    // He is never given what he sees himself: the corporal views it and follows nothing.
    const CMiembroVistaCompartida& cabo = Sentidos("CENTINELA_2")->GetMiembroVista();
    EXPECT_FALSE(cabo.flags & CMiembroVistaCompartida::SIGUIENDO);
    // The followed unit is proposed to the sentry's senses as a sighting of his own.
    bool percibe = false;
    for (int t = 0; t < 10 && !percibe; ++t) {
        Tick();
        CPercepcion cabeza;
        percibe = Sentidos("CENTINELA")->GetAgenda().GetPrimera(&cabeza) &&
                  cabeza.estimulo.bicho.Get() == Bicho("SOLDADO_1");
    }
    EXPECT_TRUE(percibe) << Todo();
}

TEST_F(VistaCompartidaDemo, AStimulusNoOneReportsDiesAndItsFollowersAreReleased) {
    SoldadoAnteElCabo();
    ASSERT_TRUE(HastaQueSigue(20)) << Todo();
    // Behind the house nobody sees him: once the corporal's sighting has aged out, the second pass after
    // drops the stimulus and the sentry follows nothing.
    Coloca("SOLDADO_1", 60.0f, 460.0f, 0.0f);
    Tick(10);
    EXPECT_TRUE(CGestorVistaCompartida::FindGrupo(1)->estimulos.empty());
    EXPECT_FALSE(Sentidos("CENTINELA")->GetMiembroVista().flags & CMiembroVistaCompartida::SIGUIENDO);
    EXPECT_TRUE(Sentidos("CENTINELA")->GetMiembroVista().estimulo.IsVacio());
}

TEST_F(VistaCompartidaDemo, AGroupThatLosesItsLastMemberIsFreed) {
    SoldadoAnteElCabo();
    ASSERT_TRUE(HastaQueSigue(20)) << Todo();
    // The one who saw leaves: what he alone saw dies, and the follower is told he lost it.
    Sentidos("CENTINELA_2")->DejaVistaCompartida();
    const CGrupoVistaCompartida* g = CGestorVistaCompartida::FindGrupo(1);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->miembros.size(), 1u);
    EXPECT_TRUE(g->estimulos.empty());
    EXPECT_EQ(Sentidos("CENTINELA")->GetMiembroVista().flags & CMiembroVistaCompartida::SIGUIENDO, 0);
    Sentidos("CENTINELA")->DejaVistaCompartida();
    EXPECT_EQ(CGestorVistaCompartida::FindGrupo(1), nullptr);
    EXPECT_FALSE(Bicho("CENTINELA")->GetFlags(11) & 0x100000u);
    // Without groups the chunk is its tag, the switch, no groups and the tag again.
    const std::vector<uint8_t> vacio = Chunk();
    const std::vector<uint8_t> esperado = {'V', 'C', 'H', 'C', 1, 0, 0, 0, 0, 'V', 'C', 'H', 'C'};
    EXPECT_EQ(vacio, esperado);
}

TEST_F(VistaCompartidaDemo, TheChunkReadsBackAliveAndEveryCutFails) {
    SoldadoAnteElCabo();
    ASSERT_TRUE(HastaQueSigue(20)) << Todo();
    const std::vector<uint8_t> bytes = Chunk();
    CFlujoPrueba lectura(bytes);
    ASSERT_EQ(CGestorVistaCompartida::Save(0, &lectura), 0);
    EXPECT_EQ(lectura.Quedan(), 0u);
    EXPECT_EQ(Chunk(), bytes);
    EXPECT_EQ(Sentidos("CENTINELA")->GetMiembroVista().estimulo.bicho.Get(), Bicho("SOLDADO_1"));
    for (size_t n = 0; n < bytes.size(); ++n) {
        CFlujoPrueba corto(std::vector<uint8_t>(bytes.begin(), bytes.begin() + std::ptrdiff_t(n)));
        EXPECT_NE(CGestorVistaCompartida::Save(0, &corto), 0) << n;
        EXPECT_EQ(CGestorVistaCompartida::GetNumGrupos(), 0) << "a cut chunk leaves no half group: " << n;
    }
    // A member's name that names no member is refused.
    std::vector<uint8_t> ajeno = bytes;
    const std::string nombre = "CENTINELA_2";
    auto it = std::search(ajeno.begin(), ajeno.end(), nombre.begin(), nombre.end());
    ASSERT_NE(it, ajeno.end());
    const std::string nadie = "NADIE_NADIE";
    std::copy(nadie.begin(), nadie.end(), it);
    CFlujoPrueba malo(ajeno);
    EXPECT_NE(CGestorVistaCompartida::Save(0, &malo), 0);
}

TEST_F(VistaCompartidaDemo, AGameSavedWhileTheSentryFollowsReloadsAlike) {
    SoldadoAnteElCabo();
    ASSERT_TRUE(HastaQueSigue(20)) << Todo();
    ASSERT_EQ(mision.SavePartida("QS.SAV"), 0);
    std::vector<uint8_t> primera;
    ASSERT_EQ(mision.GuardaEnMemoria(primera), 0);
    const std::vector<uint64_t> antes = Hashes(200);
    ASSERT_TRUE(Recarga());
    ASSERT_NE(CGestorVistaCompartida::FindGrupo(1), nullptr);
    EXPECT_TRUE(Sentidos("CENTINELA")->GetMiembroVista().flags & CMiembroVistaCompartida::SIGUIENDO);
    std::vector<uint8_t> segunda;
    ASSERT_EQ(mision.GuardaEnMemoria(segunda), 0);
    EXPECT_EQ(segunda, primera);
    EXPECT_EQ(Hashes(200), antes);
}

// A live guard taken out of the world in the middle of the game: what he carried no longer names him,
// and the game saved after it writes and loads without reaching for him, to the same bytes (his script
// group keeps running without him) and on alike.
TEST_F(VistaCompartidaDemo, AGuardRemovedMidGameIsNamedByNothingHeCarried) {
    SoldadoAnteElCabo();
    ASSERT_TRUE(HastaQueSigue(20)) << Todo();
    const CBicho* ido = Bicho("CENTINELA_2");
    ASSERT_NE(Bicho("A_CENTINELA_200000"), nullptr);
    ASSERT_EQ(Bicho("A_CENTINELA_200000")->GetPortador(), ido);
    ASSERT_EQ(GetMundo()->RemoveBicho(Bicho("CENTINELA_2")), 0);
    for (int i = 0; i < 5; i++)
        mision.Tick(true);
    if (const CBicho* arma = GetMundo()->FindBicho("A_CENTINELA_200000")) {
        EXPECT_TRUE(arma->GetPortador() != ido && arma->GetPropietario() != ido && arma->GetPadre() != ido);
    }
    ASSERT_EQ(mision.SavePartida("QS.SAV"), 0);
    std::vector<uint8_t> primera;
    ASSERT_EQ(mision.GuardaEnMemoria(primera), 0);
    const std::vector<uint64_t> antes = Hashes(200);
    ASSERT_TRUE(Recarga());
    EXPECT_EQ(GetMundo()->FindBicho("CENTINELA_2"), nullptr);
    std::vector<uint8_t> segunda;
    ASSERT_EQ(mision.GuardaEnMemoria(segunda), 0);
    EXPECT_TRUE(segunda == primera) << "the reload differs first at byte "
                                    << std::mismatch(primera.begin(), primera.end(), segunda.begin(), segunda.end())
                                               .first - primera.begin();
    EXPECT_EQ(Hashes(200), antes);
}

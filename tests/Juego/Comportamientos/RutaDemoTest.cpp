// The demo's route guard on the mission's invasion map: hidden at his first node until his group's script
// sends him along the map, then to and fro between its two nodes; a shot heard takes him off his route
// and he comes back to the leg he was on. A game saved on his route reloads byte for byte and goes on as
// the game never saved; every cut of it fails.
#include "EntornoEnemigo.h"

#include "Interfaz/FabricaPartesInterfaz.h"
#include "Juego/Comportamientos/Objetos/UtilesObjeto.h"
#include "Juego/Comportamientos/Soldado/Rutinas/CRutinaSoldado.h"
#include "Juego/Contratos/GestorRuidos.h"
#include "Juego/Figuras/FuenteModelos.h"
#include "Juego/Mision/CCatalogoMisiones.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Modelos/CFuenteModelosABI.h"
#include "utils/Configuracion/CParametrosGlobales.h"

#include "../../utils/EntornoFicheros.h"
#include "../EntornoMisionDemo.h"
#include "../DiferenciaPartida.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <utility>

namespace {

using R = CRutinaSoldado;

// The route guard's lines from the given one on.
std::vector<std::string> LineasDelGuardia(const std::vector<std::string>& trazas, size_t desde) {
    std::vector<std::string> r;
    for (size_t i = desde; i < trazas.size(); ++i)
        if (trazas[i].find("Soldado GUARDIA_RUTA:") == 0) r.push_back(trazas[i]);
    return r;
}

class RutaDemo : public EntornoEnemigo {
protected:
    void SetUp() override {
        EntornoEnemigo::SetUp();
        ASSERT_TRUE(CargaDemoCompleta());
    }
    ComporAlemanScript* Guardia() { return Soldado("GUARDIA_RUTA"); }
    float Distancia(float x, float y) {
        const float* p = Bicho("GUARDIA_RUTA")->GetPosicion();
        return std::hypot(p[0] - x, p[1] - y);
    }
    template <class F> bool Hasta(int n, F f) {
        for (int i = 0; i < n && !f(); ++i)
            Tick();
        return f();
    }
};

// The demo mission played, saved and loaded in mission objects of its own, as the game does.
class RutaPartida : public EntornoMisionDemo {
protected:
    RutaPartida() : EntornoMisionDemo("DEMO.MIS", "DEMO") {}
    ComporAlemanScript* Guardia() {
        return dynamic_cast<ComporAlemanScript*>(GetMundo()->FindBicho("GUARDIA_RUTA")->GetComportamiento());
    }
};

} // namespace

TEST_F(RutaDemo, TheGuardWalksBetweenHisNodesAndAfterAShotGoesBackToTheLegHeWasOn) {
    ComporAlemanScript* g = Guardia();
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(Hasta(10, [&] { return g->GetModo() == 5 && g->GetDetalle() == R::RUTA_ANDANDO; })) << Todo();
    EXPECT_EQ(Cuenta("Soldado GUARDIA_RUTA: espera oculto a que empiece su ruta"), 1)
        << "hidden at his first node until his script starts";
    EXPECT_GT(Cuenta("Soldado GUARDIA_RUTA: script RONDA_ESTE: toma la orden SEGUIR_MAPA_INVASION"), 0);
    // To the far node, back to the first and out again.
    for (const float* nodo : {(const float[]){685, 385}, (const float[]){615, 315}, (const float[]){685, 385}}) {
        ASSERT_TRUE(Hasta(120, [&] { return Distancia(nodo[0], nodo[1]) < 8; })) << Todo();
        ASSERT_TRUE(Hasta(5, [&] { return g->GetRutina().GetPaso().pos[0] != nodo[0]; }))
            << "reached, he takes the other node";
    }
    // Half way back a shot is heard west of him: he leaves his route to look, then takes up the same leg.
    Tick(6);
    ASSERT_EQ(g->GetModo(), 5);
    const float destino = g->GetRutina().GetPaso().pos[0];
    EXPECT_EQ(destino, 615.0f);
    const size_t desde = trazas.size();
    const float tiro[3] = {560, 250, 0};
    ASSERT_TRUE(GetMundo()->GetGestorRuidos()->AddRuido(CodigoDeTexto("DISP"), tiro,
                                                       GetMundo()->GetSectorBajo(0, tiro), Bicho("SOLDADO_1")));
    // The shot takes him: his weapon is not busy (he walks with it holstered), so he runs to look.
    ASSERT_TRUE(Hasta(30, [&] { return g->GetModo() == 2; })) << Todo();
    ASSERT_TRUE(Hasta(200, [&] { return g->GetModo() == 5; })) << Todo();
    EXPECT_EQ(g->GetRutina().GetPaso().pos[0], destino) << "the leg he was on";
    const std::vector<std::string> lineas = LineasDelGuardia(trazas, desde);
    const auto hay = [&](const char* texto) {
        return std::any_of(lineas.begin(), lineas.end(),
                           [&](const std::string& l) { return l.find(texto) != std::string::npos; });
    };
    EXPECT_TRUE(hay("reacciona a la percepcion 22 de SOLDADO_1")) << Todo();
    EXPECT_TRUE(hay("vuelve a su rutina")) << Todo();
    EXPECT_TRUE(hay("recorre su ruta (punto actual)")) << Todo();
    EXPECT_TRUE(hay("ruta: va a (615 315)")) << Todo();
    ASSERT_TRUE(Hasta(150, [&] { return Distancia(615, 315) < 8; })) << Todo();
}

TEST_F(RutaPartida, SavedOnHisRouteTheGameGoesOnAsNeverSavedAndEveryCutFails) {
    // Tick 12: on his first leg; 60: on his way back, the map's counters aged; 205: on his fourth leg.
    for (int ticks : {12, 60, 205}) {
        SCOPED_TRACE(ticks);
        ASSERT_FALSE(Nueva().LoadMIS(0, true));
        for (int i = 0; i < ticks; ++i)
            mision->Tick(true);
        ASSERT_EQ(Guardia()->GetModo(), 5);
        ASSERT_EQ(Guardia()->GetRutina().GetSubRuta(), CRutinaSoldado::SUBRUTA_IR);
        ASSERT_EQ(mision->SavePartida("QS.SAV"), 0);
        const std::vector<uint8_t> fichero = Lee("QS.SAV");
        size_t desde = trazas.size();
        const std::vector<uint64_t> antes = Hashes(200);
        const std::vector<std::string> lineasAntes = LineasDelGuardia(trazas, desde);

        ASSERT_EQ(Nueva().LoadPartida("QS.SAV"), 0);
        ASSERT_EQ(mision->SavePartida("QS2.SAV"), 0);
        EXPECT_EQ(Lee("QS2.SAV"), fichero);
        desde = trazas.size();
        EXPECT_EQ(Hashes(200), antes);
        EXPECT_EQ(LineasDelGuardia(trazas, desde), lineasAntes);

        // Cuts through the whole file, and densely through the invasion map's state and the guard's
        // routines.
        std::vector<size_t> cortes;
        for (size_t c = 8; c < fichero.size(); c += fichero.size() / 30)
            cortes.push_back(c);
        for (const char* marca : {"MAPA\x01", "RUTI"}) {
            const auto it = std::search(fichero.begin(), fichero.end(), marca, marca + std::strlen(marca));
            ASSERT_NE(it, fichero.end()) << marca;
            for (size_t c = size_t(it - fichero.begin()), k = 0; k < 60 && c < fichero.size(); ++c, ++k)
                cortes.push_back(c);
        }
        const int32_t tickCargado = mision->GetTicks();
        for (size_t corte : cortes) {
            Escribe("CORTE.SAV", std::vector<uint8_t>(fichero.begin(), fichero.begin() + long(corte)));
            EXPECT_NE(mision->LoadPartida("CORTE.SAV"), 0) << "cut at " << corte;
            EXPECT_EQ(mision->GetTicks(), tickCargado) << "the running mission is kept";
        }
    }
}

// A shot heard takes him off his route: saved while he turns to it, walks to it and looks round, the game
// reloads byte for byte, goes on for 200 ticks as the game never saved and saves the same bytes then.
TEST_F(RutaPartida, SavedWhileAShotDistractsHimTheGameGoesOnAsNeverSaved) {
    for (int espera : {3, 30, 90}) {
        SCOPED_TRACE(espera);
        ASSERT_FALSE(Nueva().LoadMIS(0, true));
        for (int i = 0; i < 205; ++i)
            mision->Tick(true);
        ASSERT_EQ(Guardia()->GetModo(), 5);
        const float tiro[3] = {560, 250, 0};
        ASSERT_TRUE(GetMundo()->GetGestorRuidos()->AddRuido(CodigoDeTexto("DISP"), tiro,
                                                            GetMundo()->GetSectorBajo(0, tiro),
                                                            GetMundo()->FindBicho("SOLDADO_1")));
        int t = 0;
        while (t++ < 10 && Guardia()->GetModo() != 2)
            mision->Tick(true);
        ASSERT_EQ(Guardia()->GetModo(), 2);
        for (int i = 0; i < espera; ++i)
            mision->Tick(true);
        ASSERT_EQ(mision->SavePartida("QS.SAV"), 0);
        const std::vector<uint8_t> fichero = Lee("QS.SAV");
        size_t desde = trazas.size();
        const std::vector<uint64_t> antes = Hashes(200);
        const std::vector<std::string> lineasAntes = LineasDelGuardia(trazas, desde);
        ASSERT_EQ(mision->SavePartida("QS2.SAV"), 0);
        const std::vector<uint8_t> finAntes = Lee("QS2.SAV");

        ASSERT_EQ(Nueva().LoadPartida("QS.SAV"), 0);
        ASSERT_EQ(mision->SavePartida("QS2.SAV"), 0);
        EXPECT_EQ(DondeDifieren(fichero, Lee("QS2.SAV")), "");
        desde = trazas.size();
        EXPECT_EQ(Hashes(200), antes);
        EXPECT_EQ(LineasDelGuardia(trazas, desde), lineasAntes);
        ASSERT_EQ(mision->SavePartida("QS2.SAV"), 0);
        EXPECT_EQ(DondeDifieren(finAntes, Lee("QS2.SAV")), "");
    }
}

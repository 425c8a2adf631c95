// A game saved with each of the player's item tools in the soldier's hand (taken by its button) while the
// order it sends is under way loads to the same bytes with the same tool and plays the next 200 ticks to the
// same worlds; no cut of such a save loads.
#include "EntornoManos.h"

#include "Interfaz/Mando/CSupraInterfaz.h"
#include "Interfaz/Mando/ControladoresUnidad.h"
#include "Interfaz/Mando/RegistroHerramientas.h"
#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "Juego/Comportamientos/Objetos/UtilesObjeto.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/CVerboOrden.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string Objeto(const char* token, const char* compor, const char* listas = "") {
    return std::string("[ .TOKEN ") + token +
           " .POS [ .ESC EXTERIOR .XYZ ( 50 50 0 ) ] .BANDO NEUTRAL .PESOENGRAMOS 100"
           " .BICHOENCUAD [ .DIMBICHOX 1 .DIMBICHOY 1 ] " +
           listas + " .COMPORTAMIENTO ( " + compor + " ) ]\n";
}

class UtilesJugador : public EntornoManos {
protected:
    void SetUp() override {
        EntornoManos::SetUp();
        ASSERT_EQ(RegisterHerramientasInterfaz(), 0);
        ASSERT_EQ(RegisterItemsSimples(), 0);
    }
    void TearDown() override {
        EntornoManos::TearDown();
        FreeHerramientasInterfaz();
    }
    // The first mission's soldier with the village's gear, its items and the actions that use them.
    bool Carga() {
        const std::string objetos =
            Objeto("BOTIQUIN_9", "ComporBotiquin [ .CANT_DE_DOSIS 2 ]") + Objeto("BOTELLA_9", "ComporBotella [ ]") +
            Objeto("NARCOTICOS_9", "ComporGenerico [ .TIPO_OBJETO TPB_NARCOTICOS .NUMDOSIS 2 ]") +
            Objeto("COMIDA_9", "ComporGenerico [ .TIPO_OBJETO TPB_COMIDA_PERRO ]") +
            Objeto("COMIDA_NARCOTIZADA_9", "ComporGenerico [ .TIPO_OBJETO TPB_COMIDA_PERRO_NARCOTIZADA ]") +
            Objeto("CEPO_9", "ComporCepo [ ]") + Objeto("SENUELO_9", "ComporSenuelo [ ]", ".LISTAS ( EJEC )") +
            Objeto("TABACO_9", "ComporTabaco [ ]", ".LISTAS ( VISI EJEC )") +
            Objeto("MINA_9",
                   "ComporMina [ .RADIOINI 0 .RADIOFIN 20 .ALTURA 20 .VELEXPANSION 10 .DURACION 11 .NUM_BRAZOS 2"
                   " .NUM_TROZOS 3 .NUMUNIDADES 1 ]",
                   ".LISTAS ( EJEC )") +
            Objeto("BOMBA_TIEMPO_9",
                   "ComporBomba [ .RADIOINI 0 .RADIOFIN 60 .ALTURA 20 .VELEXPANSION 10 .DURACION 11 .NUM_BRAZOS 2"
                   " .NUM_TROZOS 3 .TIPO_EFECTO NORMAL .TROZOS CscTierra .RETARDO 3000 ]",
                   ".LISTAS ( EJEC )") +
            Objeto("JERINGUILLA_9", "ComporJeringuilla [ .NUMDOSIS 2 ]") + Objeto("CUERDA_9", "ComporCuerda [ ]") +
            Objeto("DETECTOR_9", "ComporDetector [ ]");
        mision.SetFabrica(GetFabricaPartesInterfaz());
        return CargaVariante({
            {".MICUADRICULA [ .DIMCUADX 5 .DIMCUADY 4 ]", ".MICUADRICULA [ .DIMCUADX 10 .DIMCUADY 6 ]"},
            {"IT_GOLPEAR_S ) ]",
             "IT_GOLPEAR_S IT_BOTELLA_NARCOTIZADA_S IT_COMIDAPERRO_S IT_COMIDA_PERRO_NARCOTIZADA_S IT_CEPO_S"
             " IT_SENUELO_S IT_LANZARTABACO_S IT_JERINGUILLA_S IT_CUERDA_S ) ]"},
            {"( AUExaminar [ ] ) )",
             "( AUExaminar [ ] ) ( AUUsarBotella [ ] ) ( AUUsarBotiquin [ ] ) ( AUComidaPerro [ ] ) ( AUPonerCepo [ ] )"
             " ( AUDetectarExplosivos [ ] ) ( AUPonerSenuelo [ ] ) )"},
            ObjetoLlevado(objetos),
        });
    }
    // The spy swims out over the boat's hull and dives.
    void NadaYSeSumerge(CBicho* espia) {
        COrdenBicho nada;
        nada.Verbo = V_NADA_A_PUNTO;
        nada.SetPunto(0, {620.0f, 188.0f, -10.0f});
        nada.SetRef(3, GetMundo()->GetEscenario(espia->GetEscenario())->GetSector(620.0f, 188.0f));
        ASSERT_EQ(mision.AddOrden(espia, nada), 0);
        ASSERT_TRUE(TickHasta([&] { return Cuenta("Accion de SOLDADO_2: termina de nadar en") > 0; }, 600))
            << Trazas();
        COrdenBicho sumergete;
        sumergete.Verbo = V_SUMERGETE;
        ASSERT_EQ(mision.AddOrden(espia, sumergete), 0);
    }
    CControladorMochila* Control() {
        auto* interfaz = dynamic_cast<CSupraInterfaz*>(mision.GetInterfaz());
        return interfaz ? interfaz->FindControlador(Bicho("SOLDADO_1")) : nullptr;
    }
};

} // namespace

TEST_F(UtilesJugador, AGameSavedWithEachItemToolActiveAndItsOrderUnderWayComesBackAlike) {
    struct Caso {
        const char* nombre;
        int32_t item, slot, verbo;
        const char* blanco; // the unit the order names; null: the point (220, 90)
        std::function<void()> prepara;
        int ticks = 3; // from the order to the save: a throw is over within two
    };
    const auto nada = [] {};
    const Caso casos[] = {
        {"medkit", 43, 39, V_CURA_A_BICHO, "SOLDADO_2",
         [this] {
             Bicho("SOLDADO_2")->SetVida(100);
             Tick(1);
         }},
        {"examine", 33, 21, V_EXAMINA_BICHO, "SOLDADO_2",
         [this] { Bicho("SOLDADO_2")->Flags(PALABRA_INTERACCION) |= 0x10; }},
        {"bottle", 37, 72, V_PON_BOTELLA_EN_POSICION, nullptr, nada, 0},
        // Drugged from the inventory with the narcotics' first dose, then thrown as a drugged bottle.
        {"drugged bottle", 138, 82, V_PON_BOTELLA_NARCOTIZADA_EN_POSICION, nullptr,
         [this] {
             ASSERT_EQ(Ordena(V_NARCOTIZA_DESDE_INVENTARIO, Bicho("NARCOTICOS_9"), Bicho("BOTELLA_9")), 0);
             Tick(1);
             ASSERT_EQ(Bicho("BOTELLA_9")->GetTipoObjeto(), TPB_BOTELLA_NARCOTIZADA) << Trazas();
             EXPECT_EQ(*static_cast<int32_t*>(Bicho("NARCOTICOS_9")->GetDatosTipo()), 1);
         },
         0},
        {"dog food", 60, 59, V_LANZARCOMIDAPERRO, nullptr, nada, 0},
        {"drugged dog food", 139, 83, V_LANZARCOMIDAPERRO_NARCOTIZADA, nullptr, nada, 0},
        {"trap", 64, 66, V_PON_CEPO, nullptr, nada},
        {"decoy", 16, 70, V_PON_SENUELO, nullptr, nada},
        {"cigarettes", 40, 62, V_LANZARTABACO, nullptr, nada, 0},
        {"mine", 47, 47, V_PON_MINA_EN_POSICION, nullptr, nada},
        {"time bomb", 14, 46, V_PON_BOMBA_TIEMPO_EN_POSICION, nullptr, nada},
        {"syringe", 56, 52, V_USA_JERINGUILLA, "CENTINELA_2", nada},
        {"rope", 166, 86, V_MATA_CON_CUERDA, "CENTINELA_2", nada},
        {"mine detector", 41, 25, V_VETE_A_PUNTO_DETECTANDO, nullptr, nada},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        mision.Free();
        trazas.clear();
        ASSERT_TRUE(Carga()) << Trazas();
        Tick(2);
        ASSERT_NO_FATAL_FAILURE(k.prepara());
        CControladorMochila* control = Control();
        ASSERT_NE(control, nullptr);
        control->PulsaItem(k.item);
        ASSERT_EQ(control->GetSlotHerramienta(), k.slot) << Trazas();
        COrdenBicho orden;
        orden.Verbo = k.verbo;
        if (k.blanco) {
            orden.SetRef(0, Bicho(k.blanco));
        } else {
            orden.SetPunto(0, {220.0f, 90.0f, 0.0f});
            orden.SetRef(3, GetMundo()->GetEscenario(soldado->GetEscenario())->GetSector(220.0f, 90.0f));
        }
        ASSERT_EQ(mision.AddOrden(soldado, orden), 0);
        Tick(k.ticks);
        // Saved with the tool still his and the order's action under way.
        ASSERT_EQ(control->GetSlotHerramienta(), k.slot) << Trazas();
        ASSERT_NE(compor->GetAccionActual(), nullptr) << Trazas();
        EXPECT_TRUE(compor->GetAccionActual()->IsActiva()) << Trazas();
        ASSERT_NO_FATAL_FAILURE(CompruebaRecargaIgual()) << Trazas();
    }
    // The last of them, cut anywhere, does not load.
    ASSERT_EQ(mision.SavePartida("QS.SAV"), 0);
    std::ifstream f(std::filesystem::path(carpeta) / "QS.SAV", std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(f), {}};
    for (size_t corte : {bytes.size() - 1, bytes.size() / 2, size_t(40)}) {
        std::ofstream(std::filesystem::path(carpeta) / "CORTO.SAV", std::ios::binary).write(bytes.data(), long(corte));
        mision.Free();
        mision.SetFabrica(GetFabricaPartesInterfaz());
        mision.Init();
        EXPECT_NE(mision.LoadPartida("CORTO.SAV"), 0) << corte;
    }
}

// The spy swims out into the river and dives by order: on the riverbed his situation is the dive his
// walking engine keeps, so his limpet mine's order for the motor boat's hull is taken, not refused as
// from a unit on foot.
TEST_F(UtilesJugador, TheSpyDivingInTheRiverTakesTheLimpetMinesOrderForTheBoatsHull) {
    mision.SetFabrica(GetFabricaPartesInterfaz());
    ASSERT_TRUE(CargaVariante());
    Tick(2);
    CBicho* espia = Bicho("SOLDADO_2");
    CBicho* casco = Bicho("CASCO_LANCHA");
    ASSERT_TRUE(espia && casco);
    COrdenBicho lapa;
    lapa.Verbo = V_PON_BOMBA_LAPA_SUBMARINA;
    lapa.SetRef(0, casco);
    ASSERT_EQ(mision.AddOrden(espia, lapa), 0);
    EXPECT_EQ(Cuenta("Accion de SOLDADO_2: no puede poner la bomba lapa en CASCO_LANCHA"), 1) << "on foot";
    ASSERT_NO_FATAL_FAILURE(NadaYSeSumerge(espia));
    ASSERT_TRUE(TickHasta([&] { return espia->GetPostura() == 6; }, 100)) << Trazas();
    EXPECT_EQ(espia->GetEscenario(), GetMundo()->GetNumEscenario("FONDORIO"));
    ASSERT_EQ(mision.AddOrden(espia, lapa), 0);
    EXPECT_EQ(Cuenta("Accion de SOLDADO_2: bucea hasta CASCO_LANCHA con BOMBA_LAPA_2"), 1) << Trazas();
    EXPECT_EQ(Cuenta("Accion de SOLDADO_2: no puede poner la bomba lapa en CASCO_LANCHA"), 1) << Trazas();
    // He swims along the riverbed to the hull and fixes the mine there.
    ASSERT_TRUE(TickHasta([&] { return Cuenta("Accion de SOLDADO_2: pone BOMBA_LAPA_2 en CASCO_LANCHA") > 0; }, 600))
        << Trazas();
    EXPECT_EQ(static_cast<const uint8_t*>(casco->GetDatosTipo())[0], 1);
    EXPECT_FALSE(espia->TieneItemDeTipo(TPB_BOMBA_LAPA_SUBMARINA));
    // Up again and out on the river's north shore, the mine may be set off: the boat goes up.
    auto* compor2 = dynamic_cast<ComporUsuario*>(espia->GetComportamiento());
    ASSERT_NE(compor2, nullptr);
    COrdenBicho emerge;
    emerge.Verbo = V_EMERGE;
    ASSERT_EQ(mision.AddOrden(espia, emerge), 0);
    ASSERT_TRUE(TickHasta([&] { return Cuenta("Accion de SOLDADO_2: ha salido a la superficie") > 0; }, 200))
        << Trazas();
    COrdenBicho sal;
    sal.Verbo = V_SAL_DEL_AGUA_EN_PUNTO;
    sal.SetPunto(0, {650.0f, 60.0f, 0.0f});
    sal.SetRef(3, GetMundo()->GetEscenario(espia->GetEscenario())->GetSector(650.0f, 60.0f));
    ASSERT_EQ(mision.AddOrden(espia, sal), 0);
    ASSERT_TRUE(TickHasta([&] { return Cuenta("ORDEN SOLDADO_2: fin V_SAL_DEL_AGUA_EN_PUNTO") > 0; }, 400)) << Trazas();
    Tick(2);
    EXPECT_EQ(espia->m_modoMovimiento, 1) << Trazas();
    EXPECT_TRUE(compor2->GetInfo().flagsEstado & 0x1u) << "ashore in the river's zone, every hull mined";
    COrdenBicho fuego;
    fuego.Verbo = V_ACTIVA_BOMBAS_LAPA_SUBMARINAS;
    ASSERT_EQ(mision.AddOrden(espia, fuego), 0);
    Tick(3);
    EXPECT_EQ(Cuenta("Accion de SOLDADO_2: hace estallar las bombas lapa"), 1) << Trazas();
    EXPECT_EQ(Cuenta("Guion: evento LAPA"), 1) << Trazas();
    EXPECT_GE(Cuenta("Explosion"), 1) << Trazas();
}

// A game saved while the diving spy swims along the riverbed to the hull with his mine comes back to the
// same bytes and goes on alike.
TEST_F(UtilesJugador, TheSpySavedOnHisWayAlongTheRiverbedToTheHullGoesOnAlike) {
    mision.SetFabrica(GetFabricaPartesInterfaz());
    ASSERT_TRUE(CargaVariante());
    Tick(2);
    CBicho* espia = Bicho("SOLDADO_2");
    ASSERT_NE(espia, nullptr);
    ASSERT_NO_FATAL_FAILURE(NadaYSeSumerge(espia));
    ASSERT_TRUE(TickHasta([&] { return espia->m_modoMovimiento == 6; }, 100)) << Trazas();
    COrdenBicho lapa;
    lapa.Verbo = V_PON_BOMBA_LAPA_SUBMARINA;
    lapa.SetRef(0, Bicho("CASCO_LANCHA"));
    ASSERT_EQ(mision.AddOrden(espia, lapa), 0);
    Tick(10);
    ASSERT_EQ(Cuenta("Accion de SOLDADO_2: pone BOMBA_LAPA_2 en CASCO_LANCHA"), 0) << "still on his way";
    ASSERT_NO_FATAL_FAILURE(CompruebaRecargaIgual()) << Trazas();
    EXPECT_EQ(Cuenta("Accion de SOLDADO_2: pone BOMBA_LAPA_2 en CASCO_LANCHA"), 2) << "once each way";
}

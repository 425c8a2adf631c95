// The prepared destructions and the destruction scripts: codes, order of runs, the scripts' event
// timing, the load check and the saved records.
#include "../FlujoPrueba.h"
#include "../Mundo/EntornoMundo.h"

#include "Juego/Caminos/CBuscadorCaminos.h"
#include "Juego/Caminos/CCamino.h"
#include "Juego/Caminos/CRequisitosSector.h"
#include "Juego/Destrozos/CGestoresDestrozos.h"
#include "Juego/Geometria/AccesoMovimiento.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Mundo/CDescripcionEscenario.h"
#include "Juego/Mundo/CGestorDescEscenarios.h"
#include "Juego/Objetos/Fachadas/CInfoFachada.h"
#include "Juego/Objetos/Fachadas/FachadasMundo.h"
#include "Juego/Objetos/Ventanas/CInfoVentana.h"
#include "Juego/Mundo/CGraficosEscenario.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/ListasMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/Puertas/ComporPuerta.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Objetos/Transfers/CListaTransfers.h"
#include "utils/LittleEndian.h"

#include <gtest/gtest.h>

#include <cstring>
#include <strings.h>

namespace {

class Destrozos : public EntornoMundo {
protected:
    // A world of the demo's scenarios with two units and the given destruction sections.
    int32_t Carga(const std::string& secciones) {
        const std::string mision = "[ .BICHOS ( " + Unidad("DENTRO", "ALEMAN", 250, 250, "CHOC") + " " +
                                   Unidad("FUERA", "ALEMAN", 50, 50, "CHOC") + " ) " + secciones + " ]";
        const int32_t r = mundo.LoadMundo(Doc(mision), MundoBase(), CARPETA);
        if (r == 0) SetMundo(&mundo);
        return r;
    }
    void TearDown() override {
        SetMundo(nullptr);
        mundo.Free();
        EntornoMundo::TearDown();
    }
    int Alcanzados(const char* nombre) const {
        int n = 0;
        for (const std::string& t : trazas)
            if (t.find(std::string("alcanza a ") + nombre) != std::string::npos) ++n;
        return n;
    }
    CMundo mundo;
};

const char* const kLogicos = R"(
    .DESTROZOS_LOGICOS (
      [ .FLI "ABCDEF" .LISTA_SECTORES ( [ .XYZ ( 250 250 0 ) .ESC EXTERIOR ] ) ]
      [ .FLI "ABC" .LISTA_ESCENARIOS ( EXTERIOR ) ]
      [ .FLI "ABCD" .LISTA_ESCENARIOS ( INTERIOR NOEXISTE ) ] ))";

// The graphics of every description made while it is installed note the background changes asked of them
// and hold one scenery destruction state, "RUINA".
std::vector<int32_t> g_cambiosPedidos;
class CGraficosEspia : public CGraficosEscenario {
public:
    void AplicaCambioYUV(int32_t id) override { g_cambiosPedidos.push_back(id); }
    bool HasDestrucciones() const override { return true; }
    int32_t FindDestruccion(const char* nombre) const override { return std::strcmp(nombre, "RUINA") == 0 ? 0 : -1; }
};
CGraficosEscenario* CreaGraficosEspia() {
    return new CGraficosEspia;
}

// A 3D scenario's graphics with a background of four blocks, whose scene "loads" from any file.
class CGraficosBloques : public CGraficosEscenario {
public:
    int32_t LoadEscena(const char* ruta) override {
        cargada = true;
        escena = ruta;
        return 0;
    }
    void UnloadEscena() override { cargada = false; }
    bool HasFondo3D() const override { return true; }
    bool IsBloquesCargados() const override { return cargada; }
    int32_t FindBloque(const char* nombre) const override {
        static const char* const kBloques[] = {"Suelo", "Tejado", "Ruina", "Cristal"};
        for (int32_t i = 0; cargada && i < 4; ++i)
            if (strcasecmp(nombre, kBloques[i]) == 0) return i;
        return -1;
    }
    void SetBloquesVisibles(uint64_t m) override { visibles = m, ++entregas; }
    void SetBloquesSinZBuffer(uint64_t m) override { sinZ = m; }
    void SetTexturasMoviles(CTexturaMovil* t, int32_t n) override { moviles = t, numMoviles = n; }
    void LoadRefraccion(const CRegistroRefraccion* r) override { refraccion = r, ++refracciones; }
    CTexturaMovil* moviles = nullptr;
    int32_t numMoviles = 0, refracciones = 0;
    const CRegistroRefraccion* refraccion = nullptr;
    bool cargada = false;
    std::string escena;
    uint64_t visibles = 0, sinZ = 0;
    int32_t entregas = 0;
};
CGraficosEscenario* CreaGraficosBloques() {
    return new CGraficosBloques;
}

} // namespace

TEST(CodigosDestrozo, PackFourCharactersFirstOnTop) {
    EXPECT_EQ(CodigoDestrozo("ABCD"), 0x41424344u);
    EXPECT_EQ(CodigoDestrozo("ABCDEF"), 0x41424344u);
    EXPECT_EQ(CodigoDestrozo("AB"), 0x41420000u);
    EXPECT_EQ(CodigoDestrozo(""), 0u);
}

// "ABCDEF" keeps its first four characters and "ABC" is dropped; the first arrival of a code runs the
// first destruction that has it (the unit in the room is hurt, the room's sector stops being walkable),
// the second arrival the next one, a third none.
TEST_F(Destrozos, LogicalDestructionsRunOncePerArrivalInFileOrder) {
    ASSERT_EQ(Carga(kLogicos), 0);
    CGestorDestrozosLogicos& l = mundo.GetDestrozos()->logicos;
    ASSERT_EQ(l.GetDestrozos().size(), 2u);
    EXPECT_EQ(l.GetDestrozos()[1].escenarios, (std::vector<int32_t>{1, -1}));
    CBicho* dentro = mundo.FindBicho("DENTRO");
    ASSERT_TRUE(dentro && dentro->GetSector());
    CSector* sala = dentro->GetSector();
    ASSERT_TRUE(sala->HasFlags(FlagSector::TRANSITABLE));

    mundo.ActivaDestrozoLogico(CodigoDestrozo("ABCD"));
    EXPECT_EQ(Alcanzados("DENTRO"), 1);
    EXPECT_EQ(Alcanzados("FUERA"), 0);
    EXPECT_FALSE(sala->HasFlags(FlagSector::TRANSITABLE));
    ASSERT_EQ(l.GetDestrozos().size(), 1u);
    EXPECT_EQ(l.GetDestrozos()[0].escenarios[0], 1) << "the second one waits for the next arrival";
    mundo.ActivaDestrozoLogico(CodigoDestrozo("ABCD"));
    EXPECT_TRUE(l.GetDestrozos().empty());
    mundo.ActivaDestrozoLogico(CodigoDestrozo("ABCD"));
    EXPECT_EQ(Alcanzados("DENTRO"), 1);
}

// The demo's breach: a blocked door through the stone wall west of the house's front room, from the
// field into the back rooms. "SALA" fills the front room with rubble, which leaves the back rooms
// without a way in; "MURO" opens the breach, and the path search then goes through it.
TEST_F(Destrozos, ABreachInAWallLetsUnitsThroughOnlyOnceDestroyed) {
    const std::string mision =
        "[ .BICHOS ( " + Unidad("FUERA", "ALIADO", 150, 150, "CHOC") +
        R"( [ .TOKEN BRECHA .POS [ .ESC EXTERIOR .XYZ ( 150 195 0 ) ] .ANGULO 270 .BANDO NEUTRAL
              .COMPORTAMIENTO ( ComporPuerta [ .POS [ .ESC EXTERIOR .XYZ ( 150 315 0 ) ] .ANGULO 90
                .ANCHO 40 .ALTO 70 .GROSOR 4 ] ) ] )
            .MODIF_DAT_POST_INIT [ .PUERTAS ( [ .TOKEN BRECHA .FLAGS ( BLOQUEADA ) ] ) ]
            .DESTROZOS_LOGICOS (
              [ .FLI "SALA" .LISTA_SECTORES ( [ .XYZ ( 250 250 0 ) .ESC EXTERIOR ] ) ]
              [ .FLI "MURO" .LISTA_PUERTAS_ACTIVABLES ( BRECHA NOEXISTE ) ] ) ])";
    // The door reads its table entry from the world as it goes in.
    SetMundo(&mundo);
    ASSERT_EQ(mundo.LoadMundo(Doc(mision), MundoBase(), CARPETA), 0);
    ASSERT_EQ(CBuscadorCaminos::Init(512), 0);
    CBicho* fuera = mundo.FindBicho("FUERA");
    auto* brecha = dynamic_cast<ComporPuerta*>(mundo.FindBicho("BRECHA")->GetComportamiento());
    ASSERT_TRUE(fuera && fuera->GetSector() && brecha);
    EXPECT_EQ(mundo.GetDestrozos()->logicos.GetDestrozos()[1].puertas.size(), 1u);
    const float meta[3] = {150, 350, 0};
    CSector* trasera = mundo.GetSectorBajo(0, meta);
    ASSERT_NE(trasera, nullptr);
    // 0 with a path, which ends up saying whether it went through the breach.
    auto busca = [&](bool* porLaBrecha) {
        CCamino camino;
        const int32_t r = CBuscadorCaminos::FindCamino(fuera, fuera->GetSector(), fuera->GetPosicion(), trasera,
                                                       meta, &camino, TMOV_MANEJABLE, FL_USA_TRANSFERS, nullptr,
                                                       0, 1, -1.0f);
        *porLaBrecha = false;
        for (int32_t i = 0; r == 0 && i < camino.num; ++i)
            *porLaBrecha |= camino.elementos[i].tipo == ELEM_PUERTA_TRANSFER;
        return r;
    };
    bool porLaBrecha = true;
    EXPECT_TRUE(brecha->IsPasoBloqueado());
    ASSERT_EQ(busca(&porLaBrecha), 0) << "the front room is the way in";
    EXPECT_FALSE(porLaBrecha);
    mundo.ActivaDestrozoLogico(CodigoDestrozo("SALA"));
    EXPECT_EQ(busca(&porLaBrecha), 1);
    mundo.ActivaDestrozoLogico(CodigoDestrozo("MURO"));
    EXPECT_FALSE(brecha->IsPasoBloqueado());
    ASSERT_EQ(busca(&porLaBrecha), 0);
    EXPECT_TRUE(porLaBrecha);
    CBuscadorCaminos::Free();
}

// Destroying a scenario blocks the doors in it; a door it also lists as one to open ends open, the
// opening coming last.
TEST_F(Destrozos, DoorsOfADestroyedScenarioAreBlockedUnlessListedToOpen) {
    const std::string puerta = R"( .BANDO NEUTRAL .COMPORTAMIENTO ( ComporPuerta [ .POS [ .ESC INTERIOR
        .XYZ ( 50 100 0 ) ] .ANCHO 40 .ALTO 70 .GROSOR 4 ] ) ] )";
    const std::string mision =
        R"([ .BICHOS ( [ .TOKEN SOTANO .POS [ .ESC EXTERIOR .XYZ ( 250 205 0 ) ] )" + puerta +
        R"( [ .TOKEN BRECHA .POS [ .ESC EXTERIOR .XYZ ( 150 195 0 ) ] )" + puerta + R"( )
            .DESTROZOS_LOGICOS ( [ .FLI "TODO" .LISTA_ESCENARIOS ( EXTERIOR )
                                   .LISTA_PUERTAS_ACTIVABLES ( BRECHA ) ] ) ])";
    SetMundo(&mundo);
    ASSERT_EQ(mundo.LoadMundo(Doc(mision), MundoBase(), CARPETA), 0);
    auto puertaDe = [&](const char* n) {
        CBicho* b = mundo.FindBicho(n);
        return b ? dynamic_cast<ComporPuerta*>(b->GetComportamiento()) : nullptr;
    };
    ComporPuerta* sotano = puertaDe("SOTANO");
    ComporPuerta* brecha = puertaDe("BRECHA");
    ASSERT_TRUE(sotano && brecha);
    EXPECT_FALSE(sotano->IsPasoBloqueado());
    mundo.ActivaDestrozoLogico(CodigoDestrozo("TODO"));
    EXPECT_TRUE(sotano->IsPasoBloqueado());
    EXPECT_TRUE(sotano->GetPaso().bloqueos[0]);
    EXPECT_FALSE(brecha->IsPasoBloqueado());
    EXPECT_FALSE(brecha->GetPaso().bloqueos[0]);
}

// The room is destroyed: a unit outside leaning at its window, and one at the street door that leads
// into it, are hurt with what stands inside; a unit beside them at neither is not.
TEST_F(Destrozos, UnitsAtTheWindowsAndDoorsOfTheRubbleAreHurtThoughTheyStandOutside) {
    const std::string mision =
        R"([ .BICHOS ( [ .TOKEN PUERTA .POS [ .ESC EXTERIOR .XYZ ( 250 205 0 ) ] .BANDO NEUTRAL
             .COMPORTAMIENTO ( ComporPuerta [ .POS [ .ESC INTERIOR .XYZ ( 50 100 0 ) ] .ANCHO 40 .ALTO 70
             .GROSOR 4 ] ) ]
           [ .TOKEN VENTANA .BANDO NEUTRAL .POS [ .ESC INTERIOR .XYZ ( 150 180 0 ) ] .LISTAS ( EJEC FLAS ) ] )" +
        Unidad("EN_PUERTA", "ALEMAN", 50, 50, "CHOC") + Unidad("ASOMADO", "ALEMAN", 60, 60, "CHOC") +
        Unidad("AL_LADO", "ALEMAN", 70, 70, "CHOC") +
        R"( ) .DESTROZOS_LOGICOS ( [ .FLI "SALA" .LISTA_ESCENARIOS ( INTERIOR ) ] ) ])";
    SetMundo(&mundo);
    ASSERT_EQ(mundo.LoadMundo(Doc(mision), MundoBase(), CARPETA), 0);
    CBicho* ventana = mundo.FindBicho("VENTANA");
    CBicho* puerta = mundo.FindBicho("PUERTA");
    ASSERT_TRUE(ventana && puerta && mundo.FindBicho("EN_PUERTA") && mundo.FindBicho("ASOMADO"));
    ventana->SetTipoObjeto(TPB_VENTANA, nullptr);
    mundo.FindBicho("ASOMADO")->m_pVentana = ventana;
    mundo.FindBicho("EN_PUERTA")->m_pPuerta = puerta;
    mundo.ActivaDestrozoLogico(CodigoDestrozo("SALA"));
    EXPECT_EQ(Alcanzados("VENTANA"), 1);
    EXPECT_EQ(Alcanzados("ASOMADO"), 1);
    EXPECT_EQ(Alcanzados("EN_PUERTA"), 1);
    EXPECT_EQ(Alcanzados("AL_LADO"), 0);
    EXPECT_EQ(Alcanzados("PUERTA"), 0) << "the street door itself stands outside";
    EXPECT_EQ(ventana->m_categoriasMundo & CMundo::CAT_FLAS, 0) << "the window is no longer highlighted";
    EXPECT_NE(ventana->m_categoriasMundo & CMundo::CAT_EJEC, 0);
}

// A window of the destroyed room is put out of use, one outdoors stays usable; the listed facade can be
// climbed no more (an id that names none does nothing); the pending list saves the facades' ids.
TEST_F(Destrozos, TheWindowsOfTheRubbleAndTheListedFacadesGoOutOfUse) {
    auto ventana = [](const char* token, const char* esc, float x, float y) {
        const std::string p = std::to_string(x) + " " + std::to_string(y);
        return std::string("[ .TOKEN ") + token + " .POS [ .ESC " + esc + " .XYZ ( " + p +
               " 0 ) ] .ANGULO 90 .BANDO NEUTRAL .VOLCOLISION ( Cilindro [ .RADIO 6 .ALTURA 20 ] ) "
               ".COMPORTAMIENTO ( ComporVentana [ .POS [ .ESC " + esc + " .XYZ ( " + p + " 0 ) ] .ANGULO 90 .MIRA 1 ] ) ]";
    };
    const std::string mision = "[ .BICHOS ( " + ventana("DENTRO", "INTERIOR", 150, 180) + " " +
                               ventana("FUERA", "EXTERIOR", 350, 195) +
                               R"( ) .FACHADAS ( [ .ID 1 .ESC EXTERIOR .FLAGS ( ESCALABLE )
                                     .BASE [ .BASEIZQ ( 210 205 0 ) .BASEDER ( 290 205 0 ) ]
                                     .LADOIZQ [ .ALTURAREAL 80 ] .LADODER [ .ALTURAREAL 80 ]
                                     .RECTANGULOS ( [ .SUPERIOR_IZQUIERDA ( 230 205 70 )
                                                      .INFERIOR_DERECHA ( 270 205 0 ) ] ) ] )
                                   .DESTROZOS_LOGICOS ( [ .FLI "SALA" .LISTA_ESCENARIOS ( INTERIOR )
                                     .LISTA_FACHADAS ( 1 7 ) ] ) ])";
    SetMundo(&mundo);
    ASSERT_EQ(mundo.LoadMundo(Doc(mision), MundoBase(), CARPETA), 0);
    CInfoFachada* fachada = FindFachadaMundo(1);
    ASSERT_NE(fachada, nullptr);
    ASSERT_NE(fachada->flags & CInfoFachada::EN_USO, 0u);
    CGestorDestrozosLogicos& logicos = mundo.GetDestrozos()->logicos;
    CFlujoPrueba escrito;
    ASSERT_EQ(logicos.Serialize(1, &escrito, mundo), 0);
    CFlujoPrueba lectura(escrito.Datos());
    CGestorDestrozosLogicos leido;
    ASSERT_EQ(leido.Serialize(0, &lectura, mundo), 0);
    ASSERT_EQ(leido.GetDestrozos().size(), 1u);
    EXPECT_EQ(leido.GetDestrozos()[0].fachadas, (std::vector<int32_t>{1, 7}));
    CInfoVentana* dentro = GetInfoVentana(mundo.FindBicho("DENTRO"));
    CInfoVentana* fuera = GetInfoVentana(mundo.FindBicho("FUERA"));
    ASSERT_TRUE(dentro && fuera);
    ASSERT_FALSE(dentro->IsDisabled());
    mundo.ActivaDestrozoLogico(CodigoDestrozo("SALA"));
    EXPECT_TRUE(dentro->IsDisabled());
    EXPECT_FALSE(fuera->IsDisabled());
    EXPECT_EQ(fachada->flags & CInfoFachada::EN_USO, 0u);
    EXPECT_TRUE(TrazaContiene("1 ventanas y 1 fachadas inutilizadas"));
}

// The automatic passage into the destroyed room goes, and its origin stops carrying walkers and
// vehicles across; the passage out of the room stays.
// A ladder anchored in a destroyed sector leaves the world with the rubble, and the unit on it is hurt;
// a ladder elsewhere stays. A zone of a scenario names its sectors as the list does.
TEST_F(Destrozos, TheLaddersAnchoredInTheRubbleLeaveTheWorld) {
    auto escala = [](const char* nombre, float x) {
        const std::string a = std::to_string(x), b = std::to_string(x + 20.0f);
        return std::string("[ .TOKEN ") + nombre + " .POS [ .ESC EXTERIOR .XYZ ( " + a +
               " 50 0 ) ] .BANDO NEUTRAL .COMPORTAMIENTO ( ComporEscala [ .PUNTOBAJO ( " + a +
               " 50 0 ) .PUNTOALTO ( " + b + " 50 30 ) ] ) ]";
    };
    const std::string mision = "[ .BICHOS ( " + Unidad("DENTRO", "ALEMAN", 250, 250, "CHOC") + " " +
                               escala("ESCALA_RIO", 690.0f) + " " + escala("ESCALA_LEJOS", 90.0f) + " ) " +
                               R"(.DESTROZOS_LOGICOS ( [ .FLI "RIOS" .ZONA_SECTORES rio .ESCENARIO_ZONA_SECTORES EXTERIOR ] ) ])";
    ASSERT_EQ(mundo.LoadMundo(Doc(mision), MundoBase(), CARPETA), 0);
    SetMundo(&mundo);
    CBicho* rio = mundo.FindBicho("ESCALA_RIO");
    CBicho* lejos = mundo.FindBicho("ESCALA_LEJOS");
    ASSERT_TRUE(rio && lejos);
    const float orilla[3] = {650.0f, 50.0f, 0.0f};
    CSector* sectorOrilla = mundo.GetSectorBajo(0, orilla);
    ASSERT_NE(sectorOrilla, nullptr);
    mundo.ActivaDestrozoLogico(CodigoDestrozo("RIOS"));
    EXPECT_FALSE(sectorOrilla->HasFlags(FlagSector::TRANSITABLE)) << "the river zone's sectors are closed";
    EXPECT_NE(rio->m_estadoMundo & CMundo::EST_EN_BAJAS, 0u) << "the river's ladder leaves the world";
    EXPECT_EQ(lejos->m_estadoMundo & CMundo::EST_EN_BAJAS, 0u) << "the other stays";
    int trazasEscala = 0;
    for (const std::string& t : trazas)
        trazasEscala += t.find("la escala ESCALA_RIO sale del mundo") != std::string::npos;
    EXPECT_EQ(trazasEscala, 1);
}

TEST_F(Destrozos, TheAutomaticPassageIntoTheRubbleGoesAndTheOneOutStays) {
    ASSERT_EQ(Carga(R"(
    .AUTOTRANSFERS ( [ .ESC EXTERIOR .POS ( 550 50 0 ) .ESCDEST INTERIOR .POSDEST ( 150 140 0 )
                       .AUTOTRANSFER_VEHICULOS 1 ]
                     [ .ESC INTERIOR .POS ( 150 140 0 ) .ESCDEST EXTERIOR .POSDEST ( 550 50 0 ) ] )
    .DESTROZOS_LOGICOS ( [ .FLI "SALA" .LISTA_ESCENARIOS ( INTERIOR ) ] ))"),
              0);
    CListaTransfers& t = mundo.GetListasMundo().transfers;
    ASSERT_EQ(t.registros.size(), 2u);
    CSector* entrada = t.registros[0].origen;
    CSector* salida = t.registros[1].origen;
    ASSERT_TRUE(entrada && salida);
    const uint64_t ambos = FlagSector::AUTOTRANSFER_PEATONES | FlagSector::AUTOTRANSFER_VEHICULOS;
    EXPECT_EQ(entrada->GetFlags() & ambos, ambos);
    mundo.ActivaDestrozoLogico(CodigoDestrozo("SALA"));
    ASSERT_EQ(t.registros.size(), 1u);
    EXPECT_EQ(t.registros[0].origen, salida);
    EXPECT_EQ(t.FindTransfer(entrada), nullptr);
    EXPECT_EQ(entrada->GetFlags() & ambos, 0u);
    EXPECT_NE(salida->GetFlags() & FlagSector::AUTOTRANSFER_PEATONES, 0u);
    EXPECT_TRUE(TrazaContiene("1 transfers quitados"));
}

TEST_F(Destrozos, PendingDestructionsComeBackFromASavedGame) {
    ASSERT_EQ(Carga(kLogicos), 0);
    CGestorDestrozosLogicos& l = mundo.GetDestrozos()->logicos;
    CFlujoPrueba escrito;
    ASSERT_EQ(l.Serialize(1, &escrito, mundo), 0);
    CGestorDestrozosLogicos leido;
    CFlujoPrueba lectura(escrito.Datos());
    ASSERT_EQ(leido.Serialize(0, &lectura, mundo), 0);
    EXPECT_EQ(lectura.Quedan(), 0u);
    CFlujoPrueba reescrito;
    ASSERT_EQ(leido.Serialize(1, &reescrito, mundo), 0);
    EXPECT_EQ(reescrito.Datos(), escrito.Datos());
    for (size_t n = 0; n < escrito.Datos().size(); ++n) {
        CGestorDestrozosLogicos h;
        CFlujoPrueba f(std::vector<uint8_t>(escrito.Datos().begin(), escrito.Datos().begin() + long(n)));
        EXPECT_NE(h.Serialize(0, &f, mundo), 0) << n;
        EXPECT_TRUE(h.GetDestrozos().empty());
    }
}

// Each event runs from the counter that reaches its tick; one without an end runs once, one with an end
// (a camera event of tick 4 and duration 20) runs for counters 4 to 16 and goes after the run at 16; the
// script goes with its last event.
TEST_F(Destrozos, ScriptEventsRunByTheirTicksAndEnds) {
    ASSERT_EQ(Carga(R"(
      .SCRIPTS_EVENTOS_DESTRUCCION (
        [ .FLI "AB" .LISTA_EVENTOS (
            [ .TIPO destruccion_logica .TICK 10 .FLI "ABCD" ]
            [ .TIPO FIJAR_CAMARA .TICK 4 .DURACION 20 .ESCENARIO EXTERIOR ]
            [ .TIPO NO_EXISTE .TICK 1 ] ) ] )
      .DESTROZOS_LOGICOS ( [ .FLI "ABCD" .LISTA_SECTORES ( [ .XYZ ( 250 250 0 ) .ESC EXTERIOR ] ) ] ))"),
              0);
    CGestorScriptsDestruccion& s = mundo.GetDestrozos()->scripts;
    ASSERT_EQ(s.GetScripts().size(), 1u);
    EXPECT_EQ(s.GetScripts()[0].codigo, 0x41420000u) << "\"AB\" packs two zero bytes";
    EXPECT_EQ(s.GetScripts()[0].eventos.size(), 2u) << "an unknown kind is skipped";
    for (int i = 0; i < 5; ++i)
        s.Update(mundo);
    EXPECT_EQ(s.GetScripts()[0].contador, 0) << "nothing runs before the script is started";
    mundo.ActivaScriptDestruccion(0x41420000u);
    int ultimo = -1;
    for (int c = 0; c <= 20 && !s.GetScripts().empty(); ++c) {
        s.Update(mundo);
        if (c == 9) {
            EXPECT_EQ(Alcanzados("DENTRO"), 0);
        }
        if (c == 10) {
            EXPECT_EQ(Alcanzados("DENTRO"), 1);
        }
        ultimo = c;
    }
    EXPECT_EQ(ultimo, 16);
    EXPECT_TRUE(s.GetScripts().empty());
}

TEST_F(Destrozos, ScriptsSaveByteForByteAndShakeTableIsFixed) {
    const char* const datos = R"(
      .SCRIPTS_EVENTOS_DESTRUCCION (
        [ .FLI "MURO" .LISTA_EVENTOS (
            [ .TIPO CREA_EXPLOSION .TICK 2 .ESCENARIO EXTERIOR .POSICION ( 250 250 0 ) .CON_SONIDO 1 ]
            [ .TIPO LANZA_EVENTO_INTENDENCIA .TICK 5 .FLI "FINX" ] ) ] ))";
    ASSERT_EQ(Carga(datos), 0);
    CGestorScriptsDestruccion& s = mundo.GetDestrozos()->scripts;
    const auto tabla = s.GetTablaTemblor();
    for (int32_t v : tabla) {
        EXPECT_GE(v, -4);
        EXPECT_LE(v, 4);
    }
    mundo.ActivaScriptDestruccion(CodigoDestrozo("MURO"));
    s.Update(mundo);
    CFlujoPrueba escrito;
    ASSERT_EQ(s.Serialize(1, &escrito), 0);
    CGestorScriptsDestruccion leido;
    CFlujoPrueba lectura(escrito.Datos());
    ASSERT_EQ(leido.Serialize(0, &lectura), 0);
    EXPECT_EQ(lectura.Quedan(), 0u);
    CFlujoPrueba reescrito;
    ASSERT_EQ(leido.Serialize(1, &reescrito), 0);
    EXPECT_EQ(reescrito.Datos(), escrito.Datos());
    ASSERT_EQ(leido.GetScripts().size(), 1u);
    EXPECT_EQ(leido.GetScripts()[0].contador, 1);
    EXPECT_NE(leido.GetScripts()[0].eventos[0].sector, nullptr) << "the explosion's sector by reference";
    for (size_t n = 1; n < escrito.Datos().size(); ++n) {
        CGestorScriptsDestruccion h;
        CFlujoPrueba f(std::vector<uint8_t>(escrito.Datos().begin(), escrito.Datos().begin() + long(n)));
        EXPECT_NE(h.Serialize(0, &f), 0) << n;
    }
    // The loaded flag, the cameras under way, the dramatic view and the script count, then the script's
    // code and its ticks: each set where no game takes it.
    ASSERT_EQ(le::LoadI32(&escrito.Datos()[17]), 1) << "the layout these offsets assume";
    const struct {
        size_t donde;
        int32_t valor;
    } malos[] = {{1, -1}, {5, -2}, {17, -1}};
    for (const auto& [donde, valor] : malos) {
        std::vector<uint8_t> malo = escrito.Datos();
        le::Store32(&malo[donde], uint32_t(valor));
        CGestorScriptsDestruccion h;
        CFlujoPrueba f(malo);
        EXPECT_NE(h.Serialize(0, &f), 0) << donde;
        EXPECT_TRUE(h.GetScripts().empty());
    }
    // The same data gives the same table at every load.
    mundo.Free();
    ASSERT_EQ(Carga(datos), 0);
    EXPECT_EQ(mundo.GetDestrozos()->scripts.GetTablaTemblor(), tabla);
}

// A script naming a scenario the mission lacks, or a destruction state its scenery lacks, fails the load
// and the trace names what is missing; the state the scenery holds loads.
TEST_F(Destrozos, AScriptNamingWhatTheMissionLacksFailsTheLoad) {
    const struct {
        const char *evento, *traza;
    } casos[] = {
        {"[ .TIPO CREA_EXPLOSION .ESCENARIO ATICO .POSICION ( 1 1 0 ) ]", "\"ATICO\" no existe"},
        {"[ .TIPO DESTRUCCION_MAPA .ESCENARIO EXTERIOR .NOMBRE QUEMADA .ACTIVAR 1 ]",
         "el estado de destruccion \"QUEMADA\" no existe en EXTERIOR"},
        {"[ .TIPO DESTRUCCION_MAPA .ESCENARIO EXTERIOR .NOMBRE RUINA .ACTIVAR 1 ]", nullptr},
    };
    SetFabricaGraficosEscenario(&CreaGraficosEspia);
    for (const auto& c : casos) {
        trazas.clear();
        const int32_t r =
            Carga(std::string(".SCRIPTS_EVENTOS_DESTRUCCION ( [ .FLI \"MURO\" .LISTA_EVENTOS ( ") + c.evento + " ) ] )");
        EXPECT_EQ(r != 0, c.traza != nullptr) << c.evento;
        EXPECT_TRUE(!c.traza || TrazaContiene(c.traza)) << c.evento;
        mundo.Free();
    }
    SetFabricaGraficosEscenario(nullptr);
}

// A background change reaches the scenario's graphics and is kept by its description for a saved game;
// past eight changes they still reach the graphics but are no longer kept.
TEST_F(Destrozos, BackgroundChangesReachTheGraphicsAndAreKept) {
    g_cambiosPedidos.clear();
    SetFabricaGraficosEscenario(&CreaGraficosEspia);
    std::string eventos;
    for (int id = 1; id <= 9; ++id)
        eventos += "[ .TIPO SUSTITUCION_YUV .TICK " + std::to_string(id) + " .ESCENARIO EXTERIOR .ID " +
                   std::to_string(id) + " ] ";
    const int32_t r =
        Carga(".SCRIPTS_EVENTOS_DESTRUCCION ( [ .FLI \"YUVS\" .LISTA_EVENTOS ( " + eventos + ") ] )");
    SetFabricaGraficosEscenario(nullptr);
    ASSERT_EQ(r, 0);
    mundo.ActivaScriptDestruccion(CodigoDestrozo("YUVS"));
    for (int i = 0; i < 12; ++i)
        mundo.GetDestrozos()->scripts.Update(mundo);
    EXPECT_EQ(g_cambiosPedidos, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    CGestorDescEscenarios* d = mundo.GetDescEscenarios();
    CDescripcionEscenario* exterior = d->GetDescripcion(d->FindEscenario("EXTERIOR"));
    ASSERT_NE(exterior, nullptr);
    EXPECT_EQ(exterior->GetCambiosYUV(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
}

// A graphic destruction on a 3D scenario whose scene is not loaded: its blocks wait by name (on before
// off, cut to 31 characters) after those the description itself switches; on a 2D scenario it changes
// nothing. The waiting names on and off are saved (those without depth buffer come from the
// description again): the state reads back alike and every cut of it fails.
TEST_F(Destrozos, AGraphicDestructionQueuesTheBlocksOfA3DSceneAndTheSaveKeepsThem) {
    SetFabricaGraficosEscenario(&CreaGraficosBloques);
    const int32_t cargado = Carga(R"(
        .ESCENARIOS ( [ .NOMBRE "PATIO" .TIPO "3D" .SECTORES "EXTERIOR.SEC" .DESACTIVA_BLOQUES ( TEJADO )
                        .BLOQUES_SIN_ZBUFFER ( CRISTAL ) ] )
        .DESTROZOS_GRAFICOS (
          [ .FLI "BOOM" .ESCENARIO PATIO .LISTA_BLOQUES_ACTIVABLES ( RUINA MURO_CON_UN_NOMBRE_DEMASIADO_LARGO_PARA_CABER )
            .LISTA_BLOQUES_DESACTIVABLES ( MURO_CON_UN_NOMBRE_DEMASIADO_LARGO_PARA_CABER ) ]
          [ .FLI "BOOM" .ESCENARIO EXTERIOR .LISTA_BLOQUES_ACTIVABLES ( RUINA ) ] ))");
    SetFabricaGraficosEscenario(nullptr);
    ASSERT_EQ(cargado, 0);
    const int32_t patio = mundo.GetNumEscenario("PATIO");
    CDescripcionEscenario* d = mundo.GetDescEscenarios()->GetDescripcion(patio);
    CDescripcionEscenario* exterior =
        mundo.GetDescEscenarios()->GetDescripcion(mundo.GetNumEscenario("EXTERIOR"));
    ASSERT_TRUE(d && exterior);
    using V = std::vector<std::string>;
    EXPECT_EQ(d->GetBloquesPorApagar(), V{"TEJADO"});
    EXPECT_EQ(d->GetBloquesSinZBuffer(), V{"CRISTAL"});
    mundo.ActivaDestrozoGrafico(CodigoDestrozo("BOOM"));
    const std::string largo = std::string("MURO_CON_UN_NOMBRE_DEMASIADO_LARGO_PARA_CABER").substr(0, 31);
    EXPECT_EQ(d->GetBloquesPorEncender(), (V{"RUINA", largo}));
    EXPECT_EQ(d->GetBloquesPorApagar(), (V{"TEJADO", largo}));
    mundo.ActivaDestrozoGrafico(CodigoDestrozo("BOOM"));
    EXPECT_TRUE(exterior->GetBloquesPorEncender().empty()) << "a 2D scenario has no blocks";
    EXPECT_TRUE(mundo.GetDestrozos()->graficos.GetDestrozos().empty());

    CEscenario* escenario = mundo.GetEscenario(patio);
    CFlujoPrueba escrito;
    ASSERT_EQ(d->SerializeEstado(1, &escrito, escenario), 0);
    CDescripcionEscenario leido;
    CFlujoPrueba lectura(escrito.Datos());
    ASSERT_EQ(leido.SerializeEstado(0, &lectura, escenario), 0);
    EXPECT_EQ(lectura.Quedan(), 0u);
    EXPECT_EQ(leido.GetBloquesPorEncender(), d->GetBloquesPorEncender());
    EXPECT_EQ(leido.GetBloquesPorApagar(), d->GetBloquesPorApagar());
    EXPECT_TRUE(leido.GetBloquesSinZBuffer().empty());
    CFlujoPrueba reescrito;
    ASSERT_EQ(leido.SerializeEstado(1, &reescrito, escenario), 0);
    EXPECT_EQ(reescrito.Datos(), escrito.Datos());
    for (size_t n = 0; n < escrito.Datos().size(); ++n) {
        CDescripcionEscenario h;
        CFlujoPrueba f(std::vector<uint8_t>(escrito.Datos().begin(), escrito.Datos().begin() + long(n)));
        EXPECT_NE(h.SerializeEstado(0, &f, escenario), 0) << n;
    }
    // A hostile count is refused before anything is made for it.
    std::vector<uint8_t> hostil = escrito.Datos();
    hostil[0] = hostil[1] = hostil[2] = 0xFF, hostil[3] = 0x7F;
    CFlujoPrueba h(hostil);
    EXPECT_NE(leido.SerializeEstado(0, &h, escenario), 0);
}

// When a view shows the 3D scenario its scene loads and the waiting names are applied to its block set:
// switched on, then off (a block switched off and on again while waiting ends off), then drawn without
// depth buffer, and both masks go to the scene. Loaded, a block switches at once by name (case ignored;
// an unknown name changes nothing) and the whole mask can be replaced. The saved description keeps both
// masks: it reads back alike, every cut fails, and the read blocks show in the scene it takes over.
// Unloaded again, names wait anew.
TEST_F(Destrozos, AShownSceneSwitchesItsBlocksByNameAndTheSavedGameKeepsTheMasks) {
    SetFabricaGraficosEscenario(&CreaGraficosBloques);
    const int32_t cargado = Carga(R"(
        .ESCENARIOS ( [ .NOMBRE "PATIO" .TIPO "3D" .SECTORES "EXTERIOR.SEC" .FICHERO "PATIO.ESC"
                        .DESACTIVA_BLOQUES ( TEJADO ) .BLOQUES_SIN_ZBUFFER ( CRISTAL ) ] ))");
    SetFabricaGraficosEscenario(nullptr);
    ASSERT_EQ(cargado, 0);
    const int32_t patio = mundo.GetNumEscenario("PATIO");
    CDescripcionEscenario* d = mundo.GetDescEscenarios()->GetDescripcion(patio);
    CDescripcionEscenario* exterior =
        mundo.GetDescEscenarios()->GetDescripcion(mundo.GetNumEscenario("EXTERIOR"));
    ASSERT_TRUE(d && exterior);
    auto* g = dynamic_cast<CGraficosBloques*>(d->GetGraficos());
    ASSERT_NE(g, nullptr);
    constexpr uint64_t SUELO = 1, TEJADO = 2, RUINA = 4, CRISTAL = 8;
    EXPECT_EQ(d->FindBloque("Suelo"), -1) << "no block set before the scene loads";
    EXPECT_EQ(exterior->FindBloque("Suelo"), 0) << "a scenario without 3D background";
    d->DesactivaBloque("suelo");
    d->ActivaBloque("SUELO");
    d->DesactivaBloque("RUINA");
    EXPECT_EQ(g->entregas, 0);
    EXPECT_EQ(d->GetMascaraBloques(), ~uint64_t(0));

    d->LoadGraficosSiNo();
    EXPECT_TRUE(g->cargada);
    EXPECT_NE(g->escena.find("PATIO.ESC"), std::string::npos) << g->escena;
    const uint64_t tras = ~(SUELO | TEJADO | RUINA);
    EXPECT_EQ(d->GetMascaraBloques(), tras);
    EXPECT_EQ(g->visibles, tras);
    EXPECT_EQ(d->GetMascaraSinZBuffer(), CRISTAL);
    EXPECT_EQ(g->sinZ, CRISTAL);
    EXPECT_TRUE(d->GetBloquesPorEncender().empty() && d->GetBloquesPorApagar().empty() &&
                d->GetBloquesSinZBuffer().empty());
    const int32_t entregas = g->entregas;
    d->LoadGraficosSiNo();
    EXPECT_EQ(g->entregas, entregas) << "an already loaded scene is not loaded again";

    EXPECT_EQ(d->FindBloque("tejado"), 1);
    EXPECT_EQ(d->FindBloque("NADA"), -1);
    d->ActivaBloque("Tejado");
    EXPECT_EQ(g->visibles, tras | TEJADO);
    d->ActivaBloque("NADA");
    EXPECT_EQ(g->visibles, tras | TEJADO);
    EXPECT_TRUE(d->GetBloquesPorEncender().empty());
    mundo.ActivaDestrozoGrafico(CodigoDestrozo("BOOM")); // none: nothing changes
    d->SetMascaraBloques(SUELO | RUINA | (uint64_t(1) << 40));
    EXPECT_EQ(g->visibles, SUELO | RUINA | (uint64_t(1) << 40));
    exterior->SetMascaraBloques(0);
    EXPECT_EQ(exterior->GetMascaraBloques(), ~uint64_t(0)) << "a 2D scenario has no blocks";

    CEscenario* escenario = mundo.GetEscenario(patio);
    CFlujoPrueba escrito;
    ASSERT_EQ(d->Serialize(1, &escrito, escenario), 0);
    CDescripcionEscenario leido;
    CFlujoPrueba lectura(escrito.Datos());
    ASSERT_EQ(leido.Serialize(0, &lectura, escenario), 0);
    EXPECT_EQ(lectura.Quedan(), 0u);
    EXPECT_EQ(leido.GetMascaraBloques(), SUELO | RUINA | (uint64_t(1) << 40));
    EXPECT_EQ(leido.GetMascaraSinZBuffer(), CRISTAL);
    CFlujoPrueba reescrito;
    ASSERT_EQ(leido.Serialize(1, &reescrito, escenario), 0);
    EXPECT_EQ(reescrito.Datos(), escrito.Datos());
    for (size_t n = 0; n < escrito.Datos().size(); n += 7) {
        CDescripcionEscenario h;
        CFlujoPrueba f(std::vector<uint8_t>(escrito.Datos().begin(), escrito.Datos().begin() + long(n)));
        EXPECT_NE(h.Serialize(0, &f, escenario), 0) << n;
    }
    // The read description takes the running game's loaded scene over and shows its own blocks there.
    g->SetBloquesVisibles(0);
    leido.TomaGraficos(*d);
    EXPECT_EQ(leido.GetGraficos(), g);
    EXPECT_TRUE(leido.m_bGraficosCargados);
    EXPECT_EQ(g->visibles, SUELO | RUINA | (uint64_t(1) << 40));
    EXPECT_EQ(g->sinZ, CRISTAL);

    leido.UnloadGraficos();
    EXPECT_FALSE(g->cargada);
    EXPECT_FALSE(leido.m_bGraficosCargados);
    leido.DesactivaBloque("RUINA");
    EXPECT_EQ(leido.GetBloquesPorApagar(), std::vector<std::string>{"RUINA"});
    leido.LoadGraficosSiNo();
    EXPECT_EQ(g->visibles, SUELO | (uint64_t(1) << 40));
    d->TomaGraficos(leido); // the world's description frees the graphics
}

// A 3D scenario's moving textures and water refraction are read whatever else it has: each moving entry
// with its kind ("V_SEGUN_ANGULO" 1, "V_SINUSOIDAL" 2, any other 0) and zero state, the refraction record
// with its defaults. The scene's background points at the entries every tick and takes the record when the
// scene loads. The saved description keeps both (it reads back alike and every cut fails), and the read
// one hands its own to the background it takes over, so that nothing points at the running game's.
TEST_F(Destrozos, AScenesMovingTexturesAndRefractionReachItsBackgroundAndTheSave) {
    SetFabricaGraficosEscenario(&CreaGraficosBloques);
    const int32_t cargado = Carga(R"(
        .ESCENARIOS ( [ .NOMBRE "PATIO" .TIPO "3D" .SECTORES "EXTERIOR.SEC" .FICHERO "PATIO.ESC"
                        .TEXTURAS_MOVILES ( [ .TEXTURA "Arroyo" .TIPO v_segun_angulo .INC_U 0.45 .INC_V 2 ]
                                            [ .TEXTURA "Olas" .TIPO V_SINUSOIDAL .V_MIN -1 .V_MAX 1 ]
                                            [ .TEXTURA "Otra" .TIPO GIRA ] )
                        .REFRACCION_AGUA [ .GRL_TEXTURA "RefraccionAgua.GRL" .SPEED ( 1 2 ) .IGNORAR ( Arroyo ) ] ] ))");
    SetFabricaGraficosEscenario(nullptr);
    ASSERT_EQ(cargado, 0);
    CDescripcionEscenario* d = mundo.GetDescEscenarios()->GetDescripcion(mundo.GetNumEscenario("PATIO"));
    ASSERT_NE(d, nullptr);
    auto* g = dynamic_cast<CGraficosBloques*>(d->GetGraficos());
    ASSERT_NE(g, nullptr);
    const std::vector<CTexturaMovil>& t = d->GetTexturasMoviles();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_STREQ(t[0].nombre, "Arroyo");
    EXPECT_EQ(t[0].modo, 1);
    EXPECT_FLOAT_EQ(t[0].incU, 0.45f);
    EXPECT_FLOAT_EQ(t[0].incV, 2.0f);
    EXPECT_EQ(t[1].modo, 2);
    EXPECT_FLOAT_EQ(t[1].vMin, -1.0f);
    EXPECT_EQ(t[2].modo, 0);
    EXPECT_EQ(t[0].acumuladoU, 0.0f);
    const CRegistroRefraccion* r = d->GetRefraccion();
    ASSERT_NE(r, nullptr);
    EXPECT_STREQ(r->grl, "RefraccionAgua.GRL");
    EXPECT_EQ(r->velocidad[1], 2.0f);
    EXPECT_EQ(r->escala[0], 0.2f) << "the scale's default";
    ASSERT_EQ(r->ignorados.size(), 1u);
    EXPECT_STREQ(r->ignorados[0].data(), "Arroyo");

    EXPECT_EQ(g->refracciones, 0) << "no scene, no refraction";
    d->LoadGraficosSiNo();
    EXPECT_EQ(g->refraccion, r);
    EXPECT_EQ(g->moviles, t.data());
    EXPECT_EQ(g->numMoviles, 3);
    g->SetTexturasMoviles(nullptr, 0);
    mundo.GetDescEscenarios()->Update();
    EXPECT_EQ(g->moviles, t.data()) << "handed again every tick";

    CEscenario* escenario = mundo.GetEscenario(d->GetIndice());
    CFlujoPrueba escrito;
    ASSERT_EQ(d->Serialize(1, &escrito, escenario), 0);
    CDescripcionEscenario leido;
    CFlujoPrueba lectura(escrito.Datos());
    ASSERT_EQ(leido.Serialize(0, &lectura, escenario), 0);
    EXPECT_EQ(lectura.Quedan(), 0u);
    ASSERT_EQ(leido.GetTexturasMoviles().size(), 3u);
    EXPECT_STREQ(leido.GetTexturasMoviles()[1].nombre, "Olas");
    EXPECT_EQ(leido.GetTexturasMoviles()[1].modo, 2);
    ASSERT_NE(leido.GetRefraccion(), nullptr);
    EXPECT_STREQ(leido.GetRefraccion()->ignorados[0].data(), "Arroyo");
    CFlujoPrueba reescrito;
    ASSERT_EQ(leido.Serialize(1, &reescrito, escenario), 0);
    EXPECT_EQ(reescrito.Datos(), escrito.Datos());
    for (size_t n = 0; n < escrito.Datos().size(); n += 5) {
        CDescripcionEscenario h;
        CFlujoPrueba f(std::vector<uint8_t>(escrito.Datos().begin(), escrito.Datos().begin() + long(n)));
        EXPECT_NE(h.Serialize(0, &f, escenario), 0) << n;
    }
    leido.TomaGraficos(*d);
    EXPECT_EQ(g->moviles, leido.GetTexturasMoviles().data());
    EXPECT_EQ(g->refraccion, leido.GetRefraccion());
    d->TomaGraficos(leido); // the world's description frees the graphics
}

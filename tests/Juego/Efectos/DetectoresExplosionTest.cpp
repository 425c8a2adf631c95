// Explosion detectors (reading, which blasts fire them, firing once, the destruction script they
// start, their saved records) and the blast reaching the windows and doors of its scenario.
#include "../FlujoPrueba.h"
#include "../Mundo/EntornoMundo.h"

#include "Juego/Destrozos/CGestoresDestrozos.h"
#include "Juego/Efectos/CEfectosMundo.h"
#include "Juego/Efectos/TablasExplosion.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Objetos/CBicho.h"

#include <gtest/gtest.h>

namespace {

// These tests load a small mission from text, set off blasts in it and read the outcome from the
// trace lines and from the world's detector list. Carga builds and publishes the world, Explota
// starts a blast and steps it to its end, and Lista gives the detectors that are left. The units
// and detectors share y 350, so reach is decided along x alone. A test that loads several missions
// has to withdraw and free the world between them, as TearDown does after the last.
class Detectores : public EntornoMundo {
protected:
    // `detectores` goes inside the detector list, while `extra` goes after it at mission level, so
    // it can bring whole sections such as destruction scripts.
    void Carga(const std::string& detectores, const std::string& extra = "") {
        const std::string mision = "[ .BICHOS ( " + Unidad("FUENTE", "ALEMAN", 150, 350, "EJEC") + " " +
                                   Unidad("VENTANA", "NEUTRAL", 200, 350, "EJEC") + " " +
                                   Unidad("PUERTA", "NEUTRAL", 230, 350, "EJEC") + " " +
                                   Unidad("PUERTA_LEJOS", "NEUTRAL", 600, 350, "EJEC") +
                                   " ) .DETECTORES_EXPLOSION ( " + detectores + " ) " + extra + " ]";
        ASSERT_EQ(mundo.LoadMundo(Doc(mision), MundoBase(), CARPETA), 0);
        SetMundo(&mundo);
        fuente = mundo.FindBicho("FUENTE");
        ASSERT_NE(fuente, nullptr);
        // The mission text gives no object types, so the window and the doors get theirs here,
        // before AplicaCambios.
        mundo.FindBicho("VENTANA")->SetTipoObjeto(TPB_VENTANA, nullptr);
        mundo.FindBicho("PUERTA")->SetTipoObjeto(TPB_PUERTA, nullptr);
        mundo.FindBicho("PUERTA_LEJOS")->SetTipoObjeto(TPB_PUERTA, nullptr);
        mundo.AplicaCambios();
    }
    void TearDown() override {
        // The global pointer is withdrawn first, so nothing reaches the world through it while it
        // is being freed.
        SetMundo(nullptr);
        mundo.Free();
        EntornoMundo::TearDown();
    }
    // A blast of the kind at x in the field, stepped out.
    void Explota(int32_t tipo, float x, float y = 350) {
        const float centro[3] = {x, y, 0};
        mundo.GetRadioGranada(centro, mundo.GetSectorBajo(0, centro), tipo, fuente);
        // A grenade needs four steps to grow to 80; the rest leave time for the blast of a fired
        // detector and for that detector's deletion.
        for (int t = 0; t < 25; ++t)
            mundo.GetEfectos()->UpdateExplosiones(mundo);
    }
    CDetectoresExplosion& Lista() { return mundo.GetDestrozos()->detectores; }
    CMundo mundo;
    // Found anew by each Carga, since the unit belongs to the world loaded then; it is passed as
    // the source of the blasts.
    CBicho* fuente = nullptr;
};

// `extra` lands inside the detector's own record, so it can add fields such as script events. The
// radius of 20 counts towards reach: a blast must cover the distance between centres less 20.
std::string Detector(const std::string& token, float x, const std::string& intensidad,
                     const std::string& esc = "EXTERIOR", const std::string& extra = "") {
    return "[ .TOKEN " + token + " .POSMUNDO [ .ESC " + esc + " .XYZ ( " + std::to_string(x) +
           " 350 0 ) ] .RADIO 20 .ALTURA 40 .INTENSIDAD_DETECCION \"" + intensidad + "\" " + extra + " ]";
}

} // namespace

TEST_F(Detectores, WhichBlastsFireWhichDetectors) {
    // Distances are to the volume's rim. A grenade at 230 is 70 from the centre, 50 from the rim,
    // and its 80 reaches; at 190 the rim is 90 away and it does not. The mine at 200 falls short
    // of a rim 80 away.
    struct Caso {
        const char* nombre;
        std::string detector;
        int32_t tipo;
        float x;
        bool dispara;
    } casos[] = {
        {"a grenade on the volume", Detector("D", 300, "EXPLOSION_MEDIANA"), EXPLO_GRANADA, 300, true},
        {"a grenade near enough for its blast to reach", Detector("D", 300, "EXPLOSION_MEDIANA"),
         EXPLO_GRANADA, 230, true},
        {"a grenade whose blast stops short", Detector("D", 300, "EXPLOSION_MEDIANA"), EXPLO_GRANADA, 190,
         false},
        {"a mine whose blast stops short", Detector("D", 300, "EXPLOSION_MENOR"), EXPLO_MINA_ANTIPERSONAL,
         200, false},
        {"a grenade for a detector of big blasts", Detector("D", 300, "EXPLOSION_MAYOR"), EXPLO_GRANADA, 300,
         false},
        {"a bomb for a detector of big blasts", Detector("D", 300, "EXPLOSION_MAYOR"), EXPLO_BOMBA, 300,
         true},
        {"an unknown intensity is the smallest", Detector("D", 300, "explosion_mayor"),
         EXPLO_MINA_ANTIPERSONAL, 300, true},
        {"another scenario at the same place", Detector("D", 300, "EXPLOSION_MENOR", "INTERIOR"), EXPLO_BOMBA,
         300, false},
        {"an unknown scenario", Detector("D", 300, "EXPLOSION_MENOR", "NINGUNO"), EXPLO_BOMBA, 300, false},
        {"a detector without volume", "[ .TOKEN D .POSMUNDO [ .ESC EXTERIOR .XYZ ( 300 350 0 ) ] ]",
         EXPLO_BOMBA, 300, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Every case names its detector D, so a trace left by an earlier case would pass for this
        // one's.
        trazas.clear();
        Carga(c.detector);
        // Even a detector with an unknown scenario or no volume is loaded and listed; it just does
        // not fire.
        ASSERT_EQ(Lista().lista.size(), 1u);
        Explota(c.tipo, c.x);
        EXPECT_EQ(TrazaContiene("Detector de explosion D: dispara"), c.dispara);
        EXPECT_EQ(Lista().lista.empty(), c.dispara) << "a fired detector is deleted at the next update";
        SetMundo(nullptr);
        mundo.Free();
    }
}

TEST_F(Detectores, ADetectorFiresOnceRaisesABlastThatFiresItsNeighbourAndStartsItsScript) {
    Carga(Detector("D1", 300, "EXPLOSION_MEDIANA", "EXTERIOR",
                   ".FLI_SCRIPT_EVENTOS \"ASAL\" .FLI_DESTRUCCION_LOGICA \"ABC\"") +
              Detector("D2", 335, "EXPLOSION_MEDIANA"),
          ".SCRIPTS_EVENTOS_DESTRUCCION ( [ .FLI \"ASAL\" .LISTA_EVENTOS ( [ .TIPO CREA_EXPLOSION .TICK 0 "
          ".ESCENARIO "
          "EXTERIOR .POSICION ( 300 350 0 ) ] ) ] )");
    ASSERT_EQ(Lista().lista.size(), 2u);
    // The four letters are packed with the first in the highest byte: A 41, S 53, A 41, L 4C.
    EXPECT_EQ(Lista().lista[0]->eventoScript, int32_t(0x4153414C));
    EXPECT_EQ(Lista().lista[0]->eventoLogico, -1) << "three characters give no event";
    // The grenade's blast grows 20 a tick to 80: it reaches D1 (50 off) on its third tick, never D2 (85 off).
    const float centro[3] = {230, 350, 0};
    mundo.GetRadioGranada(centro, mundo.GetSectorBajo(0, centro), EXPLO_GRANADA, fuente);
    int t = 0;
    // Stepped by hand instead of through Explota so that the ticks can be counted; the limit of 10
    // ends the loop if D1 stays silent.
    while (!TrazaContiene("Detector de explosion D1: dispara") && t < 10) {
        mundo.GetEfectos()->UpdateExplosiones(mundo);
        ++t;
    }
    EXPECT_EQ(t, 3);
    ASSERT_TRUE(
        TrazaContiene("Detector de explosion D1: dispara (destruccion logica -, grafica -, script ASAL)"));
    EXPECT_EQ(mundo.GetDestrozos()->scripts.GetScripts()[0].activo, 1) << "its destruction script runs";
    EXPECT_FALSE(TrazaContiene("Detector de explosion D2: dispara"))
        << "the grenade's blast never reaches it";
    // D2's rim is only 15 from D1's centre (335 - 300 - 20), well within reach of a blast raised
    // there.
    for (int t = 0; t < 25; ++t)
        mundo.GetEfectos()->UpdateExplosiones(mundo);
    EXPECT_TRUE(TrazaContiene("Detector de explosion D2: dispara")) << "the detector's own blast reaches it";
    EXPECT_TRUE(Lista().lista.empty());
}

TEST_F(Detectores, ABlastReachesTheWindowsAndDoorsOfItsScenarioOnce) {
    Carga("");
    // From 150 the window is 50 away and the near door 80, while the far door is 450 away. The
    // blast goes on being stepped after reaching them, so a count of one shows that each is hit
    // once.
    Explota(EXPLO_BOMBA, 150);
    int ventana = 0, puerta = 0;
    for (const std::string& t : trazas) {
        ventana += t.find("alcanza a VENTANA") != std::string::npos;
        // The space after the name keeps PUERTA_LEJOS out of this count.
        puerta += t.find("alcanza a PUERTA ") != std::string::npos;
    }
    EXPECT_EQ(ventana, 1);
    EXPECT_EQ(puerta, 1);
    EXPECT_FALSE(TrazaContiene("alcanza a PUERTA_LEJOS")) << "beyond the bomb's 200";
}

TEST_F(Detectores, TheSavedDetectorsComeBackExactlyAndEveryTruncationFails) {
    // One detector for each form of volume: a cylinder from radius and height, an explicit
    // polygon, and none.
    Carga(Detector("D1", 300, "EXPLOSION_MAYOR", "EXTERIOR", ".FLI_SCRIPT_EVENTOS \"ASAL\"") +
          "[ .TOKEN D2 .POSMUNDO [ .ESC EXTERIOR .XYZ ( 500 350 0 ) ] .VOLCOLISION ( Poligono [ .ALTURA 30 "
          ".VERTICES ( ( -10 -10 ) ( -10 10 ) ( 10 10 ) ( 10 -10 ) ) ] ) ]" +
          "[ .TOKEN D3 .POSMUNDO [ .ESC EXTERIOR .XYZ ( 700 350 0 ) ] ]");
    ASSERT_EQ(Lista().lista.size(), 3u);
    // Set by hand, without a blast, so that the saved state differs from a freshly loaded
    // detector's.
    Lista().lista[0]->estado = CDetectorExplosion::DISPARADO;
    CFlujoPrueba escrito;
    ASSERT_EQ(Lista().Serialize(1, &escrito), 0);
    CDetectoresExplosion leidos;
    CFlujoPrueba lectura(escrito.Datos());
    ASSERT_EQ(leidos.Serialize(0, &lectura), 0);
    // Nothing left over means the reader took exactly what the writer put out.
    EXPECT_EQ(lectura.Quedan(), 0u);
    ASSERT_EQ(leidos.lista.size(), 3u);
    EXPECT_STREQ(leidos.lista[0]->nombre, "D1");
    EXPECT_EQ(leidos.lista[0]->estado, CDetectorExplosion::DISPARADO);
    // The cylinder given by radius and height comes back with them: a loaded detector still hears blasts.
    ASSERT_NE(leidos.lista[0]->volumen, nullptr);
    EXPECT_EQ(leidos.lista[0]->volumen->radio, 20.0f);
    EXPECT_EQ(leidos.lista[0]->volumen->altura, 40.0f);
    EXPECT_EQ(leidos.lista[2]->volumen, nullptr);
    CFlujoPrueba reescrito;
    ASSERT_EQ(leidos.Serialize(1, &reescrito), 0);
    // Comparing the bytes also covers what is not checked field by field, such as D2's polygon.
    EXPECT_EQ(reescrito.Datos(), escrito.Datos());
    // Each proper prefix is tried, from the empty stream to all but the last byte, on a fresh list
    // each time.
    for (size_t n = 0; n < escrito.Datos().size(); ++n) {
        CDetectoresExplosion h;
        CFlujoPrueba f(std::vector<uint8_t>(escrito.Datos().begin(), escrito.Datos().begin() + long(n)));
        EXPECT_NE(h.Serialize(0, &f), 0) << n;
    }
}

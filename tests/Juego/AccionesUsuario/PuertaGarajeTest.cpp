// The garage door on the demo's field, over a passage into the cellar: switches roll it one row a tick,
// the passage's automatic transfer opens past half the range and closes below it, its picture shows the
// bitmap shifted up and clipped, what it cannot show refuses it, and the saved record round-trips while
// every cut of it fails, in a whole game too.
#include "EntornoManos.h"

#include "../../SemillaFuzz.h"
#include "../FlujoPrueba.h"
#include "EngineGrafico/Libreria/CImagenRLE16.h"
#include "Interfaz/FabricaPartesInterfaz.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Objetos/Puertas/ComporPuertaGaraje.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "utils/Etiquetas/CGestorParser.h"

#include <string>

namespace {

// The two anchors in this file work alike: the new text goes in before them and they are written
// back behind it. The transfer starts at (550, 50), the same point the door lists under
// .SECTORES_AUTOTRANSFER0 and the tests probe, so the three have to be changed together.
const std::string kCables = "    .CABLES (";
const std::string kPaso = "    .AUTOTRANSFERS ( [ .ESC EXTERIOR .POS ( 550 50 0 ) .ESCDEST INTERIOR .POSDEST ( 150 140 0 ) ] )\n";

std::string Garaje(const std::string& claves) {
    // The range of the roll is left to the caller's keys, since each test needs its own. The door
    // stands at y 60 and the passage it governs at y 50.
    return "[ .TOKEN GARAJE .POS [ .ESC EXTERIOR .XYZ ( 550 60 0 ) ] .BANDO NEUTRAL .LISTAS ( EJEC ) .COMPORTAMIENTO ( "
           "ComporPuertaGaraje [ .GRL \"GARAJE.GRL\" .BITMAP0 \"GARAJE\" .VISTABITMAP0 0 .XCLIPINI0 60"
           " .POS [ .ESC EXTERIOR ] .VOL_POSINI ( 520 60 0 ) .VOL_POSEND ( 580 60 0 ) .VOL_ALTURA 70"
           " .SECTORES_AUTOTRANSFER0 ( ( 550 50 0 ) ) .ESCENARIO0 EXTERIOR " +
           claves + " ] ) ]\n      ";
}

const std::string kTrastero = "[ .TOKEN PUERTA_TRASTERO";

class PuertasGaraje : public EntornoManos {
protected:
    bool Carga(const std::string& claves) {
        return CargaVariante({{kTrastero, Garaje(claves) + kTrastero}, {kCables, kPaso + kCables}});
    }
    ComporPuertaGaraje* Compor() const {
        CBicho* b = Bicho("GARAJE");
        return b ? dynamic_cast<ComporPuertaGaraje*>(b->GetComportamiento()) : nullptr;
    }
    void Manda(int32_t codigo) {
        // Starts at 0 so that the 1 has to be written by the door. It says that the message was
        // taken, not that the door moved.
        uint8_t r = 0;
        Bicho("GARAJE")->RecibeMensaje(codigo, &r);
        EXPECT_EQ(r, 1) << "the door always answers";
    }
    // Reads the passage from the sector's own flag and not from the door's state, so the tests see
    // what a unit walking there would meet.
    bool Paso() const {
        CMundo* m = GetMundo();
        const float p[3] = {550, 50, 0};
        return m->GetSectorBajo(m->GetNumEscenario("EXTERIOR"), p)->HasFlags(FlagSector::AUTOTRANSFER_PEATONES);
    }
};

} // namespace

TEST_F(PuertasGaraje, ItRollsARowATickAndThePassageOpensPastHalfTheRange) {
    ASSERT_TRUE(Carga(".DESP_MIN_Y 0 .DESP_MAX_Y 20 .EMPIEZA_BAJADA 1")) << Trazas();
    ComporPuertaGaraje* c = Compor();
    ASSERT_TRUE(c) << Trazas();
    EXPECT_EQ(Bicho("GARAJE")->GetTipoObjeto(), TPB_PUERTA_GARAJE);
    EXPECT_EQ(c->GetNumSectores(), 1u) << "the passage behind it has a transfer";
    EXPECT_FALSE(Paso()) << "down, the passage is shut";
    Manda(ComporPuertaGaraje::MSG_SUBE);
    // The state changes as the message is handled; the rows follow with the ticks.
    EXPECT_EQ(c->GetEstado(), CDatosPuertaGaraje::SUBIENDO);
    struct Paso_ {
        int ticks;
        int32_t posicion;
        bool abierto;
    };
    // Half of 0..20 is 10: at exactly 10 nothing changes, past it the passage opens.
    for (const Paso_& p : {Paso_{10, 10, false}, Paso_{1, 11, true}, Paso_{9, 20, true}}) {
        // The ticks add up from case to case: 10, then 11, then 20 in all.
        Tick(p.ticks);
        EXPECT_EQ(c->GetPosicion(), p.posicion);
        EXPECT_EQ(Paso(), p.abierto) << "at " << p.posicion;
    }
    EXPECT_EQ(c->GetEstado(), CDatosPuertaGaraje::ARRIBA);
    // Raised again while up it goes one row past the top and stops there.
    Manda(ComporPuertaGaraje::MSG_SUBE);
    Tick();
    // The top is tested after the row is moved, so a second raise takes the door from 20 to 21
    // before it settles. The extra row stays, and the next count starts from it.
    EXPECT_EQ(c->GetPosicion(), 21);
    EXPECT_EQ(c->GetEstado(), CDatosPuertaGaraje::ARRIBA);
    // Lowered, turned round half way, raised again.
    Manda(ComporPuertaGaraje::MSG_BAJA);
    Tick(12);
    // Counted from 21 and not from 20: twelve rows down give 9, which is below the half at 10, so
    // the passage is shut again.
    EXPECT_EQ(c->GetPosicion(), 9);
    EXPECT_FALSE(Paso());
    Manda(ComporPuertaGaraje::MSG_SUBE);
    Tick(2);
    EXPECT_EQ(c->GetPosicion(), 11);
    EXPECT_TRUE(Paso());
    // Once at row 11 on the first raise and once at row 11 after the turn. The raise at the top
    // adds none, because the passage was already open.
    EXPECT_EQ(Cuenta("PuertaGaraje GARAJE: abre el paso"), 2) << Trazas();
}

TEST_F(PuertasGaraje, HalfIsHalfTheRangeNotItsMiddle) {
    // The range is 100 - 20 = 80 rows and its half is 40. The door compares its position with that
    // 40 as it stands, without adding the lower end of 20, so from 20 it takes 20 ticks to reach
    // the limit and one more to pass it.
    ASSERT_TRUE(Carga(".DESP_MIN_Y 20 .DESP_MAX_Y 100 .EMPIEZA_BAJADA 1")) << Trazas();
    ComporPuertaGaraje* c = Compor();
    Manda(ComporPuertaGaraje::MSG_SUBE);
    Tick(20);
    EXPECT_EQ(c->GetPosicion(), 40);
    EXPECT_FALSE(Paso());
    Tick();
    EXPECT_TRUE(Paso()) << "past 40, far below the middle 60";
}

TEST_F(PuertasGaraje, ThePictureIsTheBitmapShiftedUpAndClipped) {
    // The second panel shows the same bitmap in view 2, cut by an upright line at x 30. View 1 is
    // named by neither panel, so it has no picture.
    ASSERT_TRUE(Carga(".DESP_MIN_Y 0 .DESP_MAX_Y 70 .EMPIEZA_BAJADA 1 .BITMAP1 \"GARAJE\" .VISTABITMAP1 2"
                      " .XCLIPINI1 30 .XCLIPEND1 30 .YCLIPINI1 0 .YCLIPEND1 70"))
        << Trazas();
    ComporPuertaGaraje* c = Compor();
    ASSERT_TRUE(c);
    const auto* cerrada = static_cast<const CImagenRLE16*>(c->GetImagenVista(0));
    // Rows count upwards as negative numbers from the foot of the picture, so row 0 is the lowest
    // and -30 lies 30 rows above it.
    ASSERT_TRUE(cerrada) << "view 0 shows panel 0";
    EXPECT_TRUE(cerrada->ValidaFilas());
    EXPECT_EQ(cerrada->m_ancho, 60u);
    EXPECT_FALSE(cerrada->IsTransparente(30, 0)) << "down, the whole door shows";
    EXPECT_EQ(c->GetImagenVista(1), nullptr);
    const auto* recortada = static_cast<const CImagenRLE16*>(c->GetImagenVista(2));
    ASSERT_TRUE(recortada);
    // Both points are on the same row, one on either side of x 30, so the clip line alone can tell
    // them apart.
    EXPECT_FALSE(recortada->IsTransparente(10, -30)) << "left of the clip line";
    EXPECT_TRUE(recortada->IsTransparente(40, -30)) << "right of the clip line";
    Manda(ComporPuertaGaraje::MSG_SUBE);
    Tick(40);
    // The picture is asked for again after the move instead of reusing the earlier pointer, which
    // need not hold once the door has redrawn itself. Row -25 lies within the 40 rows laid bare
    // and row -45 above them.
    const auto* abierta = static_cast<const CImagenRLE16*>(c->GetImagenVista(0));
    EXPECT_TRUE(abierta->ValidaFilas());
    EXPECT_TRUE(abierta->IsTransparente(30, -25)) << "rolled up 40 rows, its bottom 40 rows are empty";
    EXPECT_FALSE(abierta->IsTransparente(30, -45)) << "its foot is shown higher up";
}

// In a night mission the door's picture takes the mission's tone, as the scenery round it does; the
// next plain mission draws it in its own colours again.
TEST_F(PuertasGaraje, ANightMissionTonesTheDoorsPicture) {
    // Puts the night setting right behind the opening of the world block. The line break and
    // indentation are part of the search text, so that it matches that block's own line.
    const std::pair<std::string, std::string> noche = {"\n  .MUNDO [", "\n  .MUNDO [ .DATOS_LUZAMBIENTE [ .NOCTURNA 1 ]"};
    auto imagen = [&](bool deNoche) {
        std::vector<std::pair<std::string, std::string>> cambios = {{kTrastero, Garaje("") + kTrastero},
                                                                     {kCables, kPaso + kCables}};
        if (deNoche) cambios.push_back(noche);
        EXPECT_TRUE(CargaVariante(cambios)) << Trazas();
        const ComporPuertaGaraje* c = Compor();
        const auto* i = c ? static_cast<const CImagenRLE16*>(c->GetImagenVista(0)) : nullptr;
        // The bytes are copied because the picture belongs to a door that the next load replaces.
        // A missing door or picture gives an empty list, which the check on the first load
        // catches.
        return i && i->GetBloque() ? std::vector<uint8_t>(i->GetBloque(), i->GetBloque() + i->GetTamBloque())
                                   : std::vector<uint8_t>{};
    };
    const std::vector<uint8_t> plana = imagen(false);
    ASSERT_FALSE(plana.empty());
    const std::vector<uint8_t> nocturna = imagen(true);
    // Equal sizes show that the tone changes colours alone: which pixels are drawn and how they
    // are packed stay the same.
    ASSERT_EQ(nocturna.size(), plana.size()) << "the same picture, other colours";
    EXPECT_NE(nocturna, plana);
    // The third load is the one that would show a tone left behind in a bitmap shared between
    // missions.
    EXPECT_EQ(imagen(false), plana);
}

TEST_F(PuertasGaraje, WhatItCannotShowRefusesIt) {
    // The door is loaded here from loose text, but its scenario name is still looked up in a
    // world, so a mission has to be loaded first.
    ASSERT_TRUE(CargaDemo());
    CGestorParser parser;
    parser.Init();
    struct Caso {
        const char* que;
        std::string texto;
        int32_t resultado;
    };
    // The first case is the pattern that loads; each of the others changes one key of it, so the
    // refusal can be laid to that key.
    const Caso casos[] = {
        {"its library", "[ .GRL \"GARAJE.GRL\" .POS [ .ESC EXTERIOR ] ]", 0},
        {"a library that is not there", "[ .GRL \"NOHAY.GRL\" .POS [ .ESC EXTERIOR ] ]", 1},
        {"no scenario", "[ .GRL \"GARAJE.GRL\" .POS [ .ESC NINGUNO ] ]", 1},
    };
    for (const Caso& k : casos) {
        CFicheroEtiquetas* d = parser.ParseTexto(k.texto.c_str(), nullptr);
        ASSERT_TRUE(d) << k.que;
        ComporPuertaGaraje g;
        EXPECT_EQ(g.Load(d->GetRaiz()), k.resultado) << k.que;
        EXPECT_EQ(g.IsCargado(), k.resultado == 0) << k.que;
        // The tags are released while the door is still alive, so a loaded door must not lean on
        // them once Load has returned.
        parser.Release(d);
    }
}

TEST_F(PuertasGaraje, TheSavedRecordRoundTripsAndEveryCutFails) {
    ASSERT_TRUE(Carga(".DESP_MIN_Y 0 .DESP_MAX_Y 20 .EMPIEZA_BAJADA 1")) << Trazas();
    ComporPuertaGaraje* c = Compor();
    Manda(ComporPuertaGaraje::MSG_SUBE);
    // Five rows from the bottom, which is where the reading below expects to find it, still on its
    // way up.
    Tick(5);
    CFlujoPrueba escrito;
    ASSERT_EQ(c->Serialize(1, &escrito), 0);
    const std::vector<uint8_t>& datos = escrito.Datos();
    {
        ComporPuertaGaraje leida;
        CFlujoPrueba lectura(datos);
        ASSERT_EQ(leida.Serialize(0, &lectura), 0);
        // The whole record has to be consumed, or whatever is saved after it in a game would be
        // read from the wrong place.
        EXPECT_EQ(lectura.Quedan(), 0u);
        EXPECT_EQ(leida.GetPosicion(), 5);
        EXPECT_EQ(leida.GetEstado(), CDatosPuertaGaraje::SUBIENDO);
        EXPECT_EQ(leida.GetNumSectores(), 1u);
        CFlujoPrueba reescrito;
        ASSERT_EQ(leida.Serialize(1, &reescrito), 0);
        EXPECT_EQ(reescrito.Datos(), datos);
        leida.ResetBicho();
    }
    for (size_t n = 0; n < datos.size(); ++n) {
        ComporPuertaGaraje corta;
        CFlujoPrueba lectura(std::vector<uint8_t>(datos.begin(), datos.begin() + long(n)));
        EXPECT_NE(corta.Serialize(0, &lectura), 0) << "cut at " << n;
        // Covers a cut at any byte, including the empty stream, and asks that the door stays
        // unloaded as well as reporting the failure.
        EXPECT_FALSE(corta.IsCargado());
    }
    CompruebaSemillaFuzz("fuzz_objetos_mapa", "garaje_grabado", {13, 5}, datos);
}

TEST_F(PuertasGaraje, AGameSavedWhileTheDoorRollsReloadsAlike) {
    mision.SetFabrica(GetFabricaPartesInterfaz());
    // The range is long so that the door is still rolling through the whole check. It stands at 5
    // when the check begins and at 205 when it ends, so the check plays 200 ticks; a range of 20
    // would have been used up early on.
    ASSERT_TRUE(Carga(".DESP_MIN_Y 0 .DESP_MAX_Y 300 .EMPIEZA_BAJADA 1")) << Trazas();
    Manda(ComporPuertaGaraje::MSG_SUBE);
    Tick(5);
    CompruebaRecargaIgual();
    ComporPuertaGaraje* c = Compor();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->GetPosicion(), 205);
    EXPECT_TRUE(c->GetImagenVista(0)) << "the picture is built again";
    EXPECT_EQ(Bicho("GARAJE")->GetTipoObjeto(), TPB_PUERTA_GARAJE);
}

// The effect objects game code makes (gas, flames, a smoke can's trail, a harpoon's bubble trail) and the
// ones the mission's list names (shower, small waterfall, video clip): when each ends, and that each goes
// on alike after its saved form is read back.
#include "../../Plataforma/VideoClipPrueba.h"
#include "../FlujoPrueba.h"
#include "../Mundo/EntornoMundo.h"

#include "EngineGrafico/Efectos/CSpriteEfecto.h"
#include "EngineGrafico/Libreria/CImagen.h"
#include "EngineGrafico/Libreria/CPaletasFX.h"
#include "Juego/Efectos/CEfectosMundo.h"
#include "Juego/Efectos/CObjetoAnimBink.h"
#include "Juego/Efectos/CObjetoHumoBote.h"
#include "Juego/Efectos/ObjetosAgua.h"
#include "Juego/Efectos/ObjetosEfectoLista.h"
#include "Juego/Objetos/Animados/AnimadosMundo.h"
#include "Juego/Figuras/CCacheFiguras.h"
#include "Juego/Objetos/CBicho.h"
#include "tools/EscenarioSintetico.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace {

class ObjetosEfecto : public EntornoMundo {
protected:
    void SetUp() override {
        EntornoMundo::SetUp();
        ASSERT_EQ(mundo.LoadMundo(Doc("[ .BICHOS ( " + Unidad("BUZO", "ALIADO", 150, 350, "CHOC") + " ) ]"),
                                  MundoBase(), CARPETA),
                  0);
        SetMundo(&mundo);
        ASSERT_EQ(g_PaletasFX.Load(CPaletasFX::kFicheroPorDefecto), 0);
    }
    void TearDown() override {
        g_PaletasFX.Free();
        SetMundo(nullptr);
        mundo.Free();
        EntornoMundo::TearDown();
    }

    static std::vector<uint8_t> Guarda(CEfectosMundo& e) {
        CFlujoPrueba f;
        EXPECT_EQ(e.SerializeEspeciales(1, &f), 0);
        return f.Datos();
    }
    // Reads the saved list into `leido`, checks it writes back byte for byte and that every cut fails.
    static void Relee(const std::vector<uint8_t>& datos, CEfectosMundo& leido) {
        CFlujoPrueba lectura(datos);
        ASSERT_EQ(leido.SerializeEspeciales(0, &lectura), 0);
        EXPECT_EQ(lectura.Quedan(), 0u);
        EXPECT_EQ(Guarda(leido), datos);
        for (size_t n = 0; n < datos.size(); n += 11) {
            CEfectosMundo h;
            CFlujoPrueba f(std::vector<uint8_t>(datos.begin(), datos.begin() + long(n)));
            EXPECT_NE(h.SerializeEspeciales(0, &f), 0) << n;
        }
    }

    CMundo mundo;
};

} // namespace

// Each kind made in code holds its emitter or trail; saved halfway it reads back byte for byte, goes on
// exactly as the original and both end on the tick their fields give: gas and flames a particle life after
// their countdown, the harpoon's trail a bubble's life after the harpoon reaches the target, the smoke can
// when its last particle dies.
TEST_F(ObjetosEfecto, MadeInCodeTheyEmitEndByTheirFieldsAndGoOnAlikeAfterASave) {
    CBicho* buzo = mundo.FindBicho("BUZO");
    ASSERT_NE(buzo, nullptr);
    const float pos[3] = {300, 300, 0}, arriba[3] = {0, 0, 1.5f};
    const struct {
        const char* que;
        std::function<bool(CEfectosMundo&)> crea;
        int esperado;  // the tick it is deleted in; -1: compared between original and copy only
    } casos[] = {
        {"gas", [&](CEfectosMundo& e) {
             auto g = std::make_unique<CObjetoHumoGas>();
             g->SetId(e.NuevoIdEspecial());
             return g->Crea(0, pos, 20, 25, 30, 1) == 0 && g->HasEmisor() && e.AddObjetoEspecial(std::move(g)) == 0;
         }, 30 + 25},
        {"fuego", [&](CEfectosMundo& e) {
             auto f = std::make_unique<CObjetoFuego>();
             f->SetId(e.NuevoIdEspecial());
             return f->Crea(0, pos, arriba, 6, 40, 15) == 0 && f->HasEmisor() && e.AddObjetoEspecial(std::move(f)) == 0;
         }, 15 + CObjetoFuego::VIDA_LLAMA},
        {"arpon", [&](CEfectosMundo& e) {
             auto a = std::make_unique<CObjetoArpon>();
             const float destino[3] = {250, 350, -20}, origen[3] = {150, 350, -20}, paso[3] = {5, 0, 0},
                         entre[3] = {20, 0, 0};
             return a->Crea(buzo, destino, origen, paso, entre) == 0 && a->HasEstela() &&
                    e.AddObjetoEspecial(std::move(a)) == 0;
         }, 100 / 5 + CObjetoArpon::VIDA_BURBUJAS},
        {"bote", [&](CEfectosMundo& e) {
             const float vel[3] = {2, 1, 0};
             return e.CreaHumoBote(0, pos, 5, 0, 1, 20, 30, vel) == 0;
         }, -1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        CEfectosMundo original;
        ASSERT_TRUE(c.crea(original));
        for (int t = 0; t < 10; ++t)
            original.UpdateAnims2D();
        CEfectosMundo leido;
        Relee(Guarda(original), leido);
        int fin[2] = {0, 0};
        for (int t = 11; t < 400 && (!fin[0] || !fin[1]); ++t) {
            CEfectosMundo* ambos[2] = {&original, &leido};
            for (int k = 0; k < 2; ++k) {
                if (fin[k]) continue;
                ambos[k]->UpdateAnims2D();
                if (ambos[k]->GetNumEspeciales() == 0) fin[k] = t;
            }
            if (!fin[0] && !fin[1]) {
                ASSERT_EQ(Guarda(original), Guarda(leido)) << t;
            }
        }
        EXPECT_EQ(fin[0], fin[1]) << "the read one ends with the original";
        if (c.esperado > 0) {
            EXPECT_EQ(fin[0], c.esperado);
        }
        EXPECT_GT(fin[0], 30);
    }
    CObjetoArpon sinTirador;
    const float p[3] = {}, paso[3] = {1, 0, 0};
    EXPECT_EQ(sinTirador.Crea(nullptr, p, p, paso, paso), 1);
    EXPECT_EQ(sinTirador.Crea(buzo, p, p, p, paso), 1) << "a trail that never moves is refused";
    CObjetoHumoBote bote;
    EXPECT_EQ(bote.Crea(0, p, 0, 0, 0, 20, 5, nullptr, 0), 1);
}

// The shower and the waterfall stay for the whole mission, a waterfall with no floor under it is not made;
// a clip plays one frame a tick and goes the tick after its last (12 frames of ExplosionTocha), one whose
// pictures are missing goes at once, one not active for play stays; all read back alike.
TEST_F(ObjetosEfecto, ListedWaterStaysAndClipsPlayTheirFramesOnce) {
    const CNodoEtiqueta* lista = Doc(R"((
        ( DUCHA [ .POS ( 430 240 45 ) .ESC EXTERIOR ] )
        ( CAIDITA_AGUA [ .POS ( 698 150 55 ) .ESC EXTERIOR .DENSIDAD 90 .COLOR_INICIAL ( 1 2 3 ) ] )
        ( CAIDITA_AGUA [ .POS ( 698 150 55 ) .ESC NINGUNO ] )
        ( ANIM_BINK [ .ESC EXTERIOR .XYZ ( 300 300 0 ) .BINK "CLIPS\\ExplosionTocha.bik" .RADIO 20 .ALTURA 40 ] )
        ( ANIM_BINK [ .ESC EXTERIOR .BINK "FALTA.BIK" ] )
        ( ANIM_BINK [ .ESC EXTERIOR .BINK "ExplosionTocha.bik" .ACTIVA 0 ] ) ))");
    CEfectosMundo e;
    EXPECT_EQ(LoadChuminadasMundo(e, lista, &mundo), 1) << "the waterfall without a floor";
    ASSERT_EQ(e.GetNumEspeciales(), 5);
    const auto& cascada = static_cast<const CObjetoCaiditaAgua&>(*e.GetEspeciales()[1]);
    EXPECT_NE(cascada.suelo, nullptr);
    EXPECT_EQ(cascada.densidad, 90);
    EXPECT_EQ(cascada.colorInicial[2], 3);
    EXPECT_EQ(cascada.colorFinal[0], 237);
    EXPECT_EQ(static_cast<const CObjetoAnimBink&>(*e.GetEspeciales()[2]).GetClip().numFrames, 12);
    EXPECT_EQ(static_cast<const CObjetoAnimBink&>(*e.GetEspeciales()[3]).GetClip().numFrames, 0);

    e.UpdateAnims2D();
    CEfectosMundo leido;
    Relee(Guarda(e), leido);
    std::vector<int> cuenta;
    for (int t = 2; t <= 14; ++t) {
        e.UpdateAnims2D();
        leido.UpdateAnims2D();
        cuenta.push_back(e.GetNumEspeciales());
        ASSERT_EQ(Guarda(e), Guarda(leido)) << t;
    }
    // Tick 2 removes the clip without pictures; tick 12 the played one (frame 11, its last, reached on 11).
    EXPECT_EQ(cuenta[0], 4);
    EXPECT_EQ(cuenta[9], 4);
    EXPECT_EQ(cuenta[10], 3);
    EXPECT_EQ(cuenta.back(), 3) << "shower, waterfall and the clip not active for play stay";
}

namespace {

CEscenarioGrafico* EscenaDelClip(int32_t, void* usuario) {
    return static_cast<CEscenarioGrafico*>(usuario);
}

// Whether the drawn clip shows frame `f` of the test video (grey rows that tell frames apart).
bool MuestraFotograma(const CObjetoAnimBink& clip, int f) {
    const CClipBink& c = clip.GetClip();
    const auto* img = dynamic_cast<const CImagenMemoria*>(c.sprite ? c.sprite->GetImagen() : nullptr);
    if (!img || img->m_ancho != 8 || img->m_alto != 6) return false;
    for (uint32_t y = 0; y < img->m_alto; ++y) {
        const auto* fila = reinterpret_cast<const uint16_t*>(img->GetPixelsFila(y));
        for (uint32_t x = 0; x < img->m_ancho; ++x)
            if (!prueba_video::Cerca565(fila[x], prueba_video::Gris565(prueba_video::Luma(f, int(y))))) return false;
    }
    return true;
}

} // namespace

// A clip with a video file plays the video's frames one a tick and ends after its last, drawn or not, and
// reads back onto the frame it was at; a corrupt file, a name that climbs out of the installation folder
// or a file outside the clips' folder falls back to the effects library's pictures (none here: the clip
// ends at once).
TEST_F(ObjetosEfecto, ClipsPlayTheirVideoFileAndFallBackWithoutIt) {
    prueba_video::CCarpetaTemporal tmp;
    std::filesystem::create_directories(tmp.Ruta("DATA/ANIMS/BINK"));
    tmp.Escribe("DATA/ANIMS/BINK/RODAJE.BIK", prueba_video::ClipY4M(8, 6, 15, 5));
    tmp.Escribe("DATA/ANIMS/BINK/ROTO.BIK", std::vector<uint8_t>(300, 0x5A));
    // Only the clips' folder is looked in.
    tmp.Escribe("FUERA.BIK", prueba_video::ClipY4M(8, 6, 15, 5));
    CGestorFicheros videos;
    ASSERT_EQ(videos.Init((tmp.Ruta("") + "/").c_str()), 0);
    g_pGestorFicheros = &videos;
    const CNodoEtiqueta* lista = Doc(R"((
        ( ANIM_BINK [ .ESC EXTERIOR .XYZ ( 100 100 0 ) .BINK "rodaje.bik" ] )
        ( ANIM_BINK [ .ESC EXTERIOR .BINK "ROTO.BIK" ] )
        ( ANIM_BINK [ .ESC EXTERIOR .BINK "..\\RODAJE.BIK" ] )
        ( ANIM_BINK [ .ESC EXTERIOR .BINK "FUERA.BIK" ] ) ))");

    std::vector<std::vector<uint8_t>> guardados[2];
    for (int dibujado = 0; dibujado < 2; ++dibujado) {
        CEscenaSintetica escena;
        if (dibujado) {
            ASSERT_EQ(escena.Crea(), 0);
            SetFuncionEscenarioGrafico(EscenaDelClip, &escena.escenario);
        }
        prueba_video::CCapturaTraza traza;
        CEfectosMundo e;
        LoadChuminadasMundo(e, lista, &mundo);
        ASSERT_EQ(e.GetNumEspeciales(), 4);
        const auto& clip = static_cast<const CObjetoAnimBink&>(*e.GetEspeciales()[0]);
        EXPECT_TRUE(clip.GetClip().IsVideo());
        EXPECT_EQ(clip.GetClip().numFrames, 5);
        EXPECT_EQ(clip.GetClip().dibujable != nullptr, dibujado == 1);
        for (int k = 1; k < 4; ++k) {
            EXPECT_FALSE(static_cast<const CObjetoAnimBink&>(*e.GetEspeciales()[k]).GetClip().IsVideo());
        }
        EXPECT_NE(traza.Todo().find("ROTO.BIK: sin video legible"), std::string::npos) << traza.Todo();
        EXPECT_NE(traza.Todo().find("nombre de video no valido"), std::string::npos) << traza.Todo();
        // Hidden until its first tick, the clip has decoded nothing yet.
        EXPECT_EQ(clip.GetClip().sprite ? clip.GetClip().sprite->GetImagen() : nullptr, nullptr);

        e.UpdateAnims2D();
        if (dibujado) {
            EXPECT_TRUE(MuestraFotograma(clip, 1));
        }
        CEfectosMundo leido;
        Relee(Guarda(e), leido);
        ASSERT_EQ(leido.GetNumEspeciales(), 4);
        const auto& releido = static_cast<const CObjetoAnimBink&>(*leido.GetEspeciales()[0]);
        if (dibujado) {
            EXPECT_TRUE(MuestraFotograma(releido, 1)) << "read back onto its frame";
        }
        for (int t = 2; t <= 7; ++t) {
            e.UpdateAnims2D();
            leido.UpdateAnims2D();
            guardados[dibujado].push_back(Guarda(e));
            ASSERT_EQ(guardados[dibujado].back(), Guarda(leido)) << t;
            if (dibujado && t < 4) {
                EXPECT_TRUE(MuestraFotograma(releido, t)) << t;
            }
        }
        // Frame 4, the last, is reached on tick 4 (never shown) and the clip goes on tick 5.
        EXPECT_EQ(e.GetNumEspeciales(), 0);
        EXPECT_EQ(leido.GetNumEspeciales(), 0);
        SetFuncionEscenarioGrafico(nullptr, nullptr);
    }
    EXPECT_EQ(guardados[0], guardados[1]) << "drawn or not, the clip plays and saves alike";
    g_pGestorFicheros = &gestor;
}

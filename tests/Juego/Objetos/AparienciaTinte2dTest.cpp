// The sprite animator's costume overlay and glow: the aspect table's rows, and what a frame drawn in
// software shows of each.
#include "ImagenesPrueba.h"

#include "EngineGrafico/Efectos/CTinte.h"
#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "EngineGrafico/Libreria/CPaleta.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "Juego/Figuras/CCacheFiguras.h"
#include "Juego/Figuras/Vestuario.h"
#include "Juego/Objetos/Animados/CAnimador2d.h"
#include "Juego/Objetos/Animados/CLibreriaAN2.h"
#include "Juego/Objetos/Animados/CTablaApariencias.h"
#include "tools/EscenarioSintetico.h"
#include "tools/EscritorGRL.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"
#include "utils/Etiquetas/CGestorParser.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

namespace {

// A red body of 8 x 8 pixels and two blue and white caps of 4 x 4, each standing on its bottom middle.
CLibreriaGrafica* Imagenes() {
    // The colours are numbered 0 red, 1 blue and 2 white. After its size of 8 x 8 the body gives
    // the point 4, 7 as its foot, the middle of its bottom row.
    std::string fuente = "VERSION 101\nCOLORES P 240 0 0  0 0 240  240 240 240\nIMAGEN CUERPO 0 8 8 4 7\n";
    for (int i = 0; i < 8; ++i)
        fuente += "0 0 0 0 0 0 0 0\n";
    for (const char* gorro : {"GORRO_A 0 4 4 2 3\n", "GORRO_B 0 4 4 2 3\n"}) {
        fuente += std::string("IMAGEN ") + gorro;
        // Character 6 is the letter after "GORRO_", so cap A is filled with colour 1 and cap B
        // with colour 2.
        const char* color = gorro[6] == 'A' ? "1" : "2";
        for (int i = 0; i < 4; ++i)
            fuente += std::string(color) + " " + color + " " + color + " " + color + "\n";
    }
    return prueba::LibreriaImagenes(fuente);
}

bool AddLibreria(const std::string& texto, const char* nombre) {
    CGestorParser parser;
    parser.Init();
    CFicheroEtiquetas* doc = parser.ParseTexto(texto.c_str(), nullptr);
    auto lib = std::make_unique<CLibreriaAN2>();
    const int32_t r = doc && doc->GetRaiz() ? lib->Lee(doc->GetRaiz(), Imagenes(), false) : 1;
    if (doc) parser.Release(doc);
    // The library is handed to the cache only when it was read without error; otherwise && stops
    // before the move and nothing is added.
    return r == 0 && GetGestorLibreriasAN2().Add(std::move(lib), nombre);
}

// Tells the animators which drawable scene belongs to a scenario. Only scenario 0 has one, the
// scene given as usuario; any other gets null and so nothing to be drawn in.
CEscenarioGrafico* EscenarioDePrueba(int32_t escenario, void* usuario) {
    return escenario == 0 ? static_cast<CEscenarioGrafico*>(usuario) : nullptr;
}

// The body's library, and the aspects' with a row for "Buzo" (two caps, half a step a tick) and one for
// "Preso".
class AparienciaTinte2d : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(AddLibreria("[ .LIBRERIA \"X.GRL\" .ALTURA_PEGOTES 12 .SECUENCIAS ( [ .NOMBRE QUIETO "
                                ".FRAMES ( ( CUERPO ) ) ] ) ]",
                                "CUERPO.AN2"));
        // The table looks for its library under kLibreria, so this one has to be cached by that
        // name. It has no .ALTURA_PEGOTES: the height a cap stands at comes from the body's
        // library, which gives 12.
        ASSERT_TRUE(AddLibreria("[ .LIBRERIA \"X.GRL\" .VELAVANCE 0.5 .ADITIVO 1 .SECUENCIAS ( "
                                "[ .NOMBRE Buzo .FRAMES ( ( GORRO_A ) ( GORRO_B ) ) ] "
                                "[ .NOMBRE Preso .FRAMES ( ( GORRO_B ) ) ] ) ]",
                                CTablaApariencias::kLibreria));
    }
    void TearDown() override {
        // The scene belongs to the test that set it, so the function pointing to it is taken away
        // first. The table goes before the cache, since the pictures it returns belong to a cached
        // library.
        SetFuncionEscenarioGrafico(nullptr, nullptr);
        GetTablaApariencias().Free();
        GetGestorLibreriasAN2().Free();
    }
};

} // namespace

TEST_F(AparienciaTinte2d, TheAspectTableHasARowPerNamedSequenceThatPlaysByTheTick) {
    CTablaApariencias& t = GetTablaApariencias();
    const int32_t buzo = GetAspectoPorNombre("Buzo"), preso = GetAspectoPorNombre("Preso");
    ASSERT_GT(buzo, 0);
    // Rows count from 1 in the order of the sequences, which leaves 0 free to mean that an aspect
    // has no row.
    EXPECT_EQ(t.GetFila(buzo), 1);
    EXPECT_EQ(t.GetFila(preso), 2);
    // Covers no aspect, a number on each side of the valid range and a real aspect for which the
    // library has no sequence.
    for (int32_t sin : {0, -1, NUM_ASPECTOS, GetAspectoPorNombre("Marinero")})
        EXPECT_EQ(t.GetFila(sin), 0) << sin;
    const CLibreriaAN2* lib = GetGestorLibreriasAN2().Find(CTablaApariencias::kLibreria);
    const CImagen* a = lib->GetImagen(lib->GetSecuencia(0)->GetImagen(0));
    const CImagen* b = lib->GetImagen(lib->GetSecuencia(0)->GetImagen(1));
    // Half a frame a tick: two ticks a picture, wrapping round the row.
    const CImagen* esperadas[] = {a, a, b, b, a, a};
    for (int32_t tick = 0; tick < 6; ++tick)
        EXPECT_EQ(t.GetImagenActual(1, tick), esperadas[tick]) << tick;
    // A row with one picture shows it at any tick, however large. Rows 0 and 3 lie on either side
    // of the two that exist and give no picture.
    EXPECT_EQ(t.GetImagenActual(2, 12345), b);
    EXPECT_EQ(t.GetImagenActual(0, 0), nullptr);
    EXPECT_EQ(t.GetImagenActual(3, 0), nullptr);
    EXPECT_EQ(t.GetImagenActual(1, -5), a) << "a tick before the first shows the first picture";
    EXPECT_EQ(t.GetMezcla(1), 5);
    EXPECT_EQ(t.GetMezcla(0), 1);
    EXPECT_FLOAT_EQ(t.GetAlturaPegotes(), 0.0f) << "the aspects' own library has none";
}

// No scene function is set here, so the animator opens with nothing to be drawn in. It must still
// accept a glow and an aspect, keep the aspect's number and report that no glow is showing. The
// last Update has no result to check; it only has to run through.
TEST_F(AparienciaTinte2d, WithoutADrawableTheLooksOnlyStoreTheirValues) {
    CAnimador2d anim;
    ASSERT_EQ(anim.Open(0, 5.0f, 10.0f, "CUERPO.AN2"), 0);
    anim.CreaTinte(&anim);
    anim.SetTinte(CTinte::FIJO, 0, 255, 0, 0);
    EXPECT_FALSE(anim.UpdateTinte());
    EXPECT_FALSE(anim.IsTintado());
    anim.SetAspecto(GetAspectoPorNombre("Buzo"));
    EXPECT_EQ(anim.GetAspecto(), GetAspectoPorNombre("Buzo"));
    anim.Update();
}

// One frame of the synthetic scene in software with the animator's sprite standing clear of its objects.
TEST_F(AparienciaTinte2d, TheGlowTintsTheSpriteAndTheAspectShowsItsCapAboveIt) {
    // Drawing in software leaves the frame in the memory buffer, where the test can read its
    // pixels. The setting is static and outlives this test, so the last line turns it on again.
    CSuperficieDibujo::SetAceleracion2D(false);
    CEscenaSintetica escena;
    ASSERT_EQ(escena.Crea(), 0);
    // Must come before the animator is opened, so that scenario 0 already has a scene to put the
    // sprite in.
    SetFuncionEscenarioGrafico(EscenarioDePrueba, &escena.escenario);
    CBufferMemoria16 buffer;
    ASSERT_EQ(buffer.Create(kAnchoEscena, kAltoEscena), 0);
    CSuperficieDibujo superficie;
    superficie.SetBuffer(&buffer);
    // Draws one whole frame and returns its pixels. The buffer is cleared first, so two frames can
    // be compared for equality without anything left over from the one before.
    auto fotograma = [&] {
        LlenaBuffer(buffer, 0);
        escena.renderer->PrepararFrame(0);
        escena.renderer->Draw(&superficie, 1, nullptr);
        return LeeBuffer(buffer);
    };
    // Taken before the sprite exists, as the background that later frames are compared with.
    const std::vector<uint16_t> vacio = fotograma();

    auto anim = std::make_unique<CAnimador2d>();
    ASSERT_EQ(anim->Open(0, 5.0f, 10.0f, "CUERPO.AN2"), 0);
    const float pos[3] = {-110.0f, -70.0f, 0.0f};
    anim->SetPosicionAngulo(pos, 0);
    anim->Update();
    float pie[2], cabeza[2];
    escena.renderer->GetProyeccion()->TransformPunto2D(pie, pos);
    // The 12 added to the height is the body's .ALTURA_PEGOTES, so cabeza is the point on screen
    // where a cap should stand.
    const float arriba[3] = {pos[0], pos[1], pos[2] + 12.0f};
    escena.renderer->GetProyeccion()->TransformPunto2D(cabeza, arriba);
    // Reads the pixel at a projected point, moved up by subir rows. Both sprites stand on their
    // bottom middle, so a few rows up lies well inside them: 3 of 8 for the body, 2 of 4 for a
    // cap.
    auto pixel = [&](const std::vector<uint16_t>& v, const float* p, int32_t subir) {
        return v[size_t(int32_t(p[1]) - subir) * kAnchoEscena + size_t(p[0])];
    };
    const std::vector<uint16_t> plano = fotograma();
    // Keeps the pixel reads inside the buffer; the 3 leaves room for the rows that subir takes
    // off.
    ASSERT_TRUE(pie[0] >= 0 && pie[0] < kAnchoEscena && cabeza[1] >= 3 && pie[1] < kAltoEscena)
        << pie[0] << ", " << pie[1];
    const uint16_t cuerpo = pixel(plano, pie, 3);
    EXPECT_NE(cuerpo, pixel(vacio, pie, 3)) << "the body is drawn";
    // Pixels have 16 bits: red in the top five, green in the next six and blue in the last five.
    // The body's red of 240 comes to 30 of 31, so 20 leaves room for shading.
    EXPECT_GT(cuerpo >> 11, 20) << "in red";

    // A steady green glow: the body's pixel takes green and loses red; switched off it is plain again.
    anim->CreaTinte(&escena);
    EXPECT_TRUE(anim->IsTintado());
    anim->SetTinte(CTinte::FIJO, 0, 255, 0, 0);
    ASSERT_TRUE(anim->UpdateTinte());
    const uint16_t tintado = pixel(fotograma(), pie, 3);
    EXPECT_GT((tintado >> 5) & 63, 20) << std::hex << tintado;
    EXPECT_LT(tintado >> 11, cuerpo >> 11);
    anim->ApagaTinte();
    // The first update after switching off carries out the change and its result is not looked at.
    // The second has nothing left to do and must say so.
    anim->UpdateTinte();
    EXPECT_FALSE(anim->UpdateTinte());
    EXPECT_EQ(fotograma(), plano);

    // The diver's cap stands at the body's sticker height, added over what lies there; no aspect, no cap.
    EXPECT_EQ(pixel(plano, cabeza, 2), pixel(vacio, cabeza, 2));
    anim->SetAspecto(GetAspectoPorNombre("Buzo"));
    anim->Update();
    const uint16_t gorro = pixel(fotograma(), cabeza, 2);
    // Both caps have a blue of 240, the blue one and the white one, so the check holds whichever
    // picture the current tick shows.
    EXPECT_GT(gorro & 31, 20) << std::hex << gorro;
    anim->SetAspecto(0);
    // Removing the aspect takes effect in the next frame without an Update, and the whole picture
    // must be the plain one again.
    EXPECT_EQ(fotograma(), plano);
    anim.reset();
    CSuperficieDibujo::SetAceleracion2D(true);
}

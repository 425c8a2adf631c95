// The sprite animator's frame step, the AN2 cache, the special objects' kind table, the 2D animation's
// alternative sequence, end and saved form, and the demo's waving flag.
#include "../FlujoPrueba.h"
#include "../Intendencia/EntornoGuion.h"
#include "ImagenesPrueba.h"

#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "Juego/Efectos/CEfectosMundo.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Objetos/Animados/AnimadosMundo.h"
#include "Juego/Objetos/Animados/CLibreriaAN2.h"
#include "Juego/Objetos/Animados/ObjetoMapaAnimado.h"
#include "Juego/Objetos/InformeCargaMapa.h"
#include "tests/SemillaFuzz.h"
#include "tools/EscritorGRL.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"
#include "utils/Etiquetas/CGestorParser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>

namespace {

// Ten pictures F0..F9 of one pixel each.
CLibreriaGrafica* Imagenes() {
    // The palette has a single colour, so the one pixel of each picture is index 0. The pictures
    // differ only in name and position, which is enough because the tests compare picture numbers.
    std::string fuente = "VERSION 101\nCOLORES P 255 0 0\n";
    for (int i = 0; i < 10; ++i)
        fuente += "IMAGEN F" + std::to_string(i) + " 0 1 1\n0\n";
    return prueba::LibreriaImagenes(fuente);
}

// One slot per picture in order, so in a sequence with this list the whole part of the frame is
// also the number of the picture shown.
const char* const kDiez = "( ( F0 ) ( F1 ) ( F2 ) ( F3 ) ( F4 ) ( F5 ) ( F6 ) ( F7 ) ( F8 ) ( F9 ) )";

// A library read from its text over the ten pictures; null when it does not read.
std::unique_ptr<CLibreriaAN2> Libreria(const std::string& texto) {
    // The parsed document is released before the library is returned, so nothing used from the
    // library later may depend on it.
    CGestorParser parser;
    parser.Init();
    CFicheroEtiquetas* doc = parser.ParseTexto(texto.c_str(), nullptr);
    auto lib = std::make_unique<CLibreriaAN2>();
    // Text that does not parse, or has no root, counts as a failed read just like an error from
    // Lee, and the caller gets null in both cases.
    const int32_t r = doc && doc->GetRaiz() ? lib->Lee(doc->GetRaiz(), Imagenes(), false) : 1;
    if (doc) parser.Release(doc);
    return r == 0 ? std::move(lib) : nullptr;
}

// Puts a library of five sequences in the shared cache and opens one animator on it. Sequence
// numbers follow the order of the text: BUCLE 0, PINGPONG 1, UNAVEZ 2, UNO 3 and TRES 4. The
// library is added under a name in capitals and opened in small letters, so every test here also
// needs the cache to ignore letter case.
class Animador2d : public ::testing::Test {
protected:
    void SetUp() override {
        auto lib = Libreria(std::string("[ .LIBRERIA \"X.GRL\" .VELAVANCE 1 .SECUENCIAS (") +
                            "[ .NOMBRE BUCLE .FRAMES " + kDiez + " ]" +
                            "[ .NOMBRE PINGPONG .PINGPONG 1 .FRAMES " + kDiez + " ]" +
                            "[ .NOMBRE UNAVEZ .LOOP 0 .FRAMES " + kDiez + " ]" +
                            "[ .NOMBRE UNO .FRAMES ( ( F3 ) ) ]" +
                            "[ .NOMBRE TRES .FRAMES ( ( F7 ) ( NULL ) ( F9 ) ) ] ) ]");
        ASSERT_TRUE(lib);
        ASSERT_TRUE(GetGestorLibreriasAN2().Add(std::move(lib), "PRUEBA.AN2"));
        ASSERT_EQ(anim.Open(0, 10.0f, 20.0f, "prueba.an2"), 0);
    }
    void TearDown() override {
        // The animator holds one use of the cached library, so it is closed before the cache is
        // emptied.
        anim.Close();
        GetGestorLibreriasAN2().Free();
    }
    CAnimador2d anim;
};

} // namespace

TEST_F(Animador2d, TheFrameStepWrapsBouncesStopsOrHidesAsItsSequenceSays) {
    // Each row gives a starting state, one step and the state expected after it. In PINGPONG 9.5 +
    // 1 = 10.5 passes the end and is mirrored about frame 9, giving 18 - 10.5 = 7.5 and running
    // backwards; 0.5 - 1 = -0.5 is mirrored about 0 to 0.5. In BUCLE ten is taken off: 10.5
    // becomes 0.5, while 9.5 + 12 = 21.5 only comes down to 11.5. UNO shows picture 3 because
    // imagen is the number in the library, not the slot.
    struct Caso {
        const char* secuencia;
        float frame;
        bool atras;
        float velocidad;
        int32_t resultado;
        float frameFinal;
        bool atrasFinal;
        int32_t imagen;
    } casos[] = {
        {"PINGPONG", 9.5f, false, 1.0f, 0, 7.5f, true, 7},
        {"PINGPONG", 0.5f, true, 1.0f, 0, 0.5f, false, 0},
        {"BUCLE", 9.5f, false, 1.0f, 0, 0.5f, false, 0},
        // One wrap only: past the end twice over there is no picture.
        {"BUCLE", 9.5f, false, 12.0f, 0, 11.5f, false, -1},
        // A sequence that does not loop reports its end and keeps the last picture it showed.
        {"UNAVEZ", 9.5f, false, 1.0f, 1, 10.5f, false, 9},
        {"UNO", 0.0f, false, 1.0f, 0, 0.0f, false, 3},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.secuencia) + " from " + std::to_string(c.frame));
        // All rows run on the same animator, so each one selects its sequence and frame again
        // before stepping.
        ASSERT_EQ(anim.SetSecuencia(c.secuencia, 0.0f), 0);
        anim.SetFrame(c.frame);
        // No call here sets the direction itself. A step from 9 to 10 bounces back to 8 and sets
        // FL_ATRAS, then SetFrame puts the row's own frame back. The assertion makes sure that
        // SetFrame left the direction alone.
        if (c.atras) {
            // Running backwards is reached by bouncing off the end.
            anim.SetFrame(9.0f);
            anim.Avanza(1.0f);
            anim.SetFrame(c.frame);
            ASSERT_TRUE(anim.GetFlags() & CAnimador2d::FL_ATRAS);
        }
        EXPECT_EQ(anim.Avanza(c.velocidad), c.resultado);
        EXPECT_FLOAT_EQ(anim.GetFrame(), c.frameFinal);
        EXPECT_EQ((anim.GetFlags() & CAnimador2d::FL_ATRAS) != 0, c.atrasFinal);
        EXPECT_EQ(anim.GetImagenActual(), c.imagen);
    }
}

TEST_F(Animador2d, SelectingASequenceShorterThanTheFirstFrameKeepsTheFrameAndAnUnknownNameChangesNothing) {
    ASSERT_EQ(anim.SetSecuencia("BUCLE", 6.0f), 0);
    // TRES has three slots, so a first frame of 5 does not exist in it. The selection still
    // succeeds: the current sequence becomes number 4, while the frame stays at 6 and the picture
    // at the one BUCLE was showing.
    EXPECT_EQ(anim.SetSecuencia("TRES", 5.0f), 0);
    EXPECT_EQ(anim.GetIndiceSecuenciaActual(), 4);
    EXPECT_FLOAT_EQ(anim.GetFrame(), 6.0f);
    EXPECT_EQ(anim.GetImagenActual(), 6);
    EXPECT_EQ(anim.SetSecuencia("bucle", 0.0f), 1) << "names compare exactly";
    EXPECT_EQ(anim.GetIndiceSecuenciaActual(), 4);
    // Slot 1 of TRES is the NULL one, between F7 and F9.
    anim.SetFrame(1.0f);
    EXPECT_EQ(anim.GetImagenActual(), -1) << "a NULL slot shows nothing";
    const float p[3] = {5, 6, 7};
    // A negative scenario means keep the present one: the position changes, and the scenario stays
    // at the 0 given to Open.
    anim.SetPosicion(p, -1);
    EXPECT_EQ(anim.GetEscenario(), 0);
    EXPECT_FLOAT_EQ(anim.GetPosicion()[1], 6.0f);
}

TEST_F(Animador2d, TheCacheSharesALibraryAcrossLetterCaseAndFreesItAtItsLastRelease) {
    CGestorLibreriasAN2& cache = GetGestorLibreriasAN2();
    // Get counts as a use. With the one held by the fixture's animator that makes two, and the
    // Release and Close below give them back one each.
    ASSERT_NE(cache.Get("Prueba.AN2"), nullptr);
    EXPECT_EQ(cache.Find("PRUEBA.an2")->usos, 2);
    cache.Release("prueba.AN2");
    anim.Close();
    EXPECT_EQ(cache.GetNumLibrerias(), 0);
    // Releasing a library that is no longer cached must change nothing.
    cache.Release("PRUEBA.AN2");
    EXPECT_EQ(cache.GetNumLibrerias(), 0);
    // The animator was closed above, and a failed Open has to leave it closed, not half open.
    EXPECT_EQ(anim.Open(0, 1.0f, 1.0f, "NOEXISTE.AN2"), 1);
    EXPECT_FALSE(anim.IsAbierto());
    EXPECT_EQ(anim.Open(0, 1.0f, 1.0f, "../DEMO.MIS"), 1) << "a library is a plain name of its folder";
}

TEST(LibreriaAN2, AMisspeltPictureOrAMissingFrameListFailsTheWholeLibrary) {
    // A frame may give a second name after its picture, and NULL is accepted there. The failing
    // cases below are a picture past F9, a sequence with no frame list and an empty list of
    // sequences.
    EXPECT_TRUE(Libreria("[ .LIBRERIA \"X\" .SECUENCIAS ( [ .FRAMES ( ( F1 NULL ) ) ] ) ]"));
    EXPECT_FALSE(Libreria("[ .LIBRERIA \"X\" .SECUENCIAS ( [ .FRAMES ( ( F1 ) ( F11 ) ) ] ) ]"));
    EXPECT_FALSE(Libreria("[ .LIBRERIA \"X\" .SECUENCIAS ( [ .NOMBRE A ] ) ]"));
    EXPECT_FALSE(Libreria("[ .LIBRERIA \"X\" .SECUENCIAS ( ) ]"));
    auto l = Libreria("[ .LIBRERIA \"X\" .SUSTRACTIVO 1 .BITMAPS_FONDO 1 .SECUENCIAS ( [ .PINGPONG 1 .DIBUJADO "
                      "HORIZONTAL .FRAMES ( ( F1 ) ) ] ) ]");
    ASSERT_TRUE(l);
    EXPECT_EQ(l->blend, 0x402);
    // The text never mentions .LOOP, yet FL_LOOP is set: sequences loop unless .LOOP 0 says
    // otherwise, as UNAVEZ does in the fixture.
    EXPECT_EQ(l->GetSecuencia(0)->flags, CSecuenciaAN2::FL_LOOP | CSecuenciaAN2::FL_PINGPONG |
                                             CSecuenciaAN2::FL_HORIZONTAL);
}

TEST(ObjetosEspeciales, TheKindTableNamesThirteenKindsAndMakesOnlyThoseTheMapBuilds) {
    // Kinds are numbered 0 to 12, so 13 and -1 are the nearest numbers outside and have no name.
    // The search by name respects letter case and gives -1 when it finds nothing.
    EXPECT_EQ(GetNumTiposObjetoEspecial(), 13);
    EXPECT_STREQ(GetNombreTipoObjetoEspecial(1), "ANIM_2D");
    EXPECT_STREQ(GetNombreTipoObjetoEspecial(12), "ANIM_BINK");
    EXPECT_EQ(GetNombreTipoObjetoEspecial(13), nullptr);
    EXPECT_EQ(GetNombreTipoObjetoEspecial(-1), nullptr);
    EXPECT_EQ(FindTipoObjetoEspecial("anim_2d"), -1);
    for (const char* nombre : {"CHUMINADA", "ANIM_2D", "ANIM_SIMPLE"}) {
        auto o = CreateObjetoEspecial(nombre);
        ASSERT_TRUE(o) << nombre;
        EXPECT_STREQ(GetNombreObjetoEspecial(o.get()), nombre);
    }
    EXPECT_FALSE(CreateObjetoEspecial("HUMO")) << "smoke is made by the effects with its parameters";
    EXPECT_FALSE(CreateObjetoEspecial("NADA"));
}

namespace {

// Ticks and end checks as the world runs them: the number of ticks until the object reports its end.
int TicksHastaFin(CObjetoEspecial& o, int maximo) {
    // Counting from 1 makes the result the number of ticks run, since the end is checked after
    // each tick. A result of -1 means the object was still going after maximo ticks.
    for (int t = 1; t <= maximo; ++t) {
        o.Tick();
        if (o.IsTerminado()) return t;
    }
    return -1;
}

} // namespace

TEST_F(Animador2d, AOneShotAnimationEndsOneTickAfterItsLastFrameAndALoopNeverEnds) {
    const float p[3] = {1, 2, 3};
    CObjetoAnim2D unaVez, bucle, cerrada;
    ASSERT_EQ(unaVez.CreateAnim2D(0, p, 0, 5, 5, 0, "PRUEBA.AN2"), 0);
    // CreateAnim2D takes no sequence name, so the one-shot sequence is selected afterwards, from
    // frame 0. At one frame a tick the object is on frame 9 after nine ticks.
    unaVez.GetAnimador().SetSecuencia("UNAVEZ", 0.0f);
    // The ninth step reaches frame 9, whose check notes the end; the tenth tick's check reports it.
    EXPECT_EQ(TicksHastaFin(unaVez, 100), 10);
    ASSERT_EQ(bucle.CreateAnim2D(0, p, 0, 5, 5, 0, "PRUEBA.AN2"), 0);
    // That is fifty passes over the ten frames, none of which may count as an end.
    EXPECT_EQ(TicksHastaFin(bucle, 500), -1);
    EXPECT_EQ(cerrada.CreateAnim2D(0, p, 0, 5, 5, 0, "NOEXISTE.AN2"), 1);
    EXPECT_TRUE(cerrada.IsTerminado()) << "an animation that never opened goes at once";
}

TEST_F(Animador2d, TheAlternativeSequenceIsDrawnAtTheLastFrameFromTheObjectsOwnGenerator) {
    // Probability 100 switches on every pass over the last frame, -1 never (the draw is 0..99).
    for (int32_t probabilidad : {100, -1}) {
        CObjetoAnim2D o;
        const float p[3] = {};
        ASSERT_EQ(o.CreateAnim2D(0, p, 0, 5, 5, 0, "PRUEBA.AN2"), 0);
        o.SetSecuenciaAlternativa("TRES", probabilidad);
        // Ten ticks to run the main sequence to its last frame and switch, three for the alternative.
        int entradas = 0;
        bool antes = false;
        for (int t = 0; t < 60; ++t) {
            o.Tick();
            // Counts only the ticks on which the object enters the alternative, not those it
            // spends there; for that, antes must be updated after this line.
            entradas += o.IsEnAlternativa() && !antes;
            antes = o.IsEnAlternativa();
        }
        // One round takes 10 + 3 = 13 ticks, so the entries fall at ticks 10, 23, 36 and 49. The
        // next would be at 62, past the sixty run here.
        EXPECT_EQ(entradas, probabilidad == 100 ? 4 : 0) << probabilidad;
    }
}

TEST_F(Animador2d, TheAnimationSavesAndReadsBackIdenticallyAndEveryCutOrBadFieldFails) {
    CObjetoAnim2D a;
    const float p[3] = {10, 20, 0};
    ASSERT_EQ(a.CreateAnim2D(0, p, 0x40000000u, 5, 5, 2, "PRUEBA.AN2"), 0);
    a.SetId(17);
    // From frame 8 the five ticks give 9, 8, 7, 6 and 5, with a bounce on the second. The object
    // is therefore saved while running backwards, so a direction lost in the saved form would show
    // in the flags compared below.
    a.GetAnimador().SetSecuencia("PINGPONG", 8.0f);
    for (int t = 0; t < 5; ++t)
        a.Tick();
    CObjetoAnim2D b;
    bool igual = false;
    const std::vector<uint8_t> bytes = IdaYVuelta(a, b, &igual);
    EXPECT_TRUE(igual);
    EXPECT_EQ(b.GetId(), 17) << "the script finds the object by its number";
    EXPECT_FLOAT_EQ(b.GetAnimador().GetFrame(), a.GetAnimador().GetFrame());
    EXPECT_EQ(b.GetAnimador().GetFlags(), a.GetAnimador().GetFlags());
    for (size_t n = 0; n < bytes.size(); ++n) {
        // Each record stops n bytes in, short of the full length. The read must fail and also
        // leave the animator closed, not opened from the part that was there.
        CFlujoPrueba f(std::vector<uint8_t>(bytes.begin(), bytes.begin() + std::ptrdiff_t(n)));
        CObjetoAnim2D corta;
        EXPECT_NE(corta.Serialize(0, &f), 0) << n;
        EXPECT_FALSE(corta.GetAnimador().IsAbierto());
    }
    // The layer (header word 10 of the animator, after the 1 + 24-byte common part) out of range.
    std::vector<uint8_t> rota = bytes;
    const int32_t capa = 9;
    // The tenth word starts 9 * 4 = 36 bytes into the animator's part, which itself starts at byte
    // 25.
    std::memcpy(&rota[25 + 36], &capa, 4);
    CFlujoPrueba f(rota);
    CObjetoAnim2D mala;
    EXPECT_NE(mala.Serialize(0, &f), 0);
    // A loaded byte (the first) that is not a flag: it would be written back as itself.
    for (uint8_t cargado : {2, 255}) {
        // A fresh copy of the good record, so that the first byte is the only thing wrong with it.
        std::vector<uint8_t> d = bytes;
        d[0] = cargado;
        CFlujoPrueba g(d);
        CObjetoAnim2D otra;
        EXPECT_NE(otra.Serialize(0, &g), 0) << int(cargado);
        // The special objects' fuzz target reads an animation's record after its selector and kind (1).
        if (cargado == 2) CompruebaSemillaFuzz("fuzz_objetos_mapa", "animado_byte_invalido", {10, 1}, d);
    }
}

namespace {

// Adds nothing to EntornoGuion; it gives these tests a suite name of their own.
class AnimadosDemo : public EntornoGuion {};

} // namespace

TEST_F(AnimadosDemo, TheDemoFlagLoadsAsAnAnimationThatWavesAndNowAndThenFlaps) {
    ASSERT_TRUE(CargaDemo());
    CMundo* mundo = GetMundo();
    EXPECT_EQ(GetInformeCargaMapa().chuminadasDescartadas, 0);
    CObjetoAnim2D* bandera = nullptr;
    for (const auto& o : mundo->GetEfectos()->GetEspeciales())
        if (auto* a = dynamic_cast<CObjetoAnim2D*>(o.get())) bandera = a;
    ASSERT_NE(bandera, nullptr);
    // One side is a std::string, so the names are compared by their letters and not by address.
    EXPECT_EQ(bandera->GetAnimador().GetNombreSecuencia(bandera->GetAnimador().GetIndiceSecuenciaActual()),
              std::string("ONDEA"));
    EXPECT_EQ(bandera->GetSecuenciaAlternativa(), 1);
    EXPECT_EQ(FindObjetoEspecial(*mundo->GetEfectos(), bandera->GetId()), bandera);
    bool racha = false;
    float antes = bandera->GetAnimador().GetFrame();
    bool avanza = false;
    for (int t = 0; t < 400; ++t) {
        Tick();
        // Remembers any change seen during the run. The sequence loops, so comparing frames only
        // at the end could find the starting frame again and miss the movement.
        avanza = avanza || bandera->GetAnimador().GetFrame() != antes;
        racha = racha || bandera->IsEnAlternativa();
    }
    EXPECT_TRUE(avanza) << "the flag waves with no view drawing it";
    EXPECT_TRUE(racha);
    // Switched off it stands still, hidden; the script's operation switches it on again by its number.
    bandera->SetActiva(false);
    // The frame is read again after switching off, so the twenty ticks that follow are measured
    // from the moment the flag stopped.
    antes = bandera->GetAnimador().GetFrame();
    Tick(20);
    EXPECT_FLOAT_EQ(bandera->GetAnimador().GetFrame(), antes);
    EXPECT_FALSE(bandera->GetAnimador().GetFlags() & CAnimador2d::FL_VISIBLE);
    // A number that belongs to no object returns 1. The call with the flag's own number then
    // returns 0 and starts it again.
    EXPECT_EQ(ActivaObjetoEspecial(*mundo->GetEfectos(), bandera->GetId() + 100, false), 1);
    ASSERT_EQ(ActivaObjetoEspecial(*mundo->GetEfectos(), bandera->GetId(), true), 0);
    EXPECT_TRUE(bandera->IsDestruible());
    Tick(20);
    EXPECT_NE(bandera->GetAnimador().GetFrame(), antes);
}

TEST_F(AnimadosDemo, AnUnknownKindOrABadAnimationIsDroppedAndCountedWhileTheRestLoads) {
    std::string t = Demo();
    const size_t i = t.find(".CHUMINADAS (");
    ASSERT_NE(i, std::string::npos);
    // The marker is 13 characters long, so the new entries go in right after the opening bracket
    // of the list. Three of the four are bad: a kind that does not exist, an animation whose
    // library is missing and a model with a coordinate too large for a float. The plain CHUMINADA
    // between them must still load.
    t.insert(i + 13, " ( MOLINO [ ] ) ( ANIM_2D [ .ESC EXTERIOR .AN2 \"NOEXISTE.AN2\" ] ) ( CHUMINADA [ ] ) "
                     "( ANIM_SIMPLE [ .ESC EXTERIOR .XYZ ( 300 333333333333333333333333333333333333333333 0 ) "
                     ".ABI \"PUERTA.ABI\" ] ) ");
    // The changed mission is saved under another name and loaded from disk, so it goes through the
    // same reading as a real one.
    Escribe("DATA/MISIONES/DEMO/PRUEBA.MIS", t);
    mision.Init();
    ASSERT_EQ(mision.LoadMIS(7, true), 0);
    EXPECT_EQ(GetInformeCargaMapa().chuminadasDescartadas, 3);
    // The plain item and the flag, and the house's chimney, the shower, the small waterfall and the
    // video clip the effects make from the same list; the bombardment's aircraft shadow and the field's
    // manhole cover besides.
    EXPECT_EQ(GetMundo()->GetEfectos()->GetNumEspeciales(), 8);
}

TEST_F(AnimadosDemo, AnAnimatedModelStaysOpaqueForItsDelayThenFadesOutAndIsGoneAndSavesMidFade) {
    ASSERT_TRUE(CargaDemo());
    const int32_t exterior = GetMundo()->GetNumEscenario("EXTERIOR");
    const float p[3] = {300, 100, 0};
    CObjetoAnimSimple siempre, cerrado;
    // A delay of -1 means the model never starts to fade, so it is still there after 3000 ticks.
    ASSERT_EQ(siempre.CreateAnimSimple("PUERTA.ABI", "", exterior, p, 0, 2, 10, 10, 0, true, -1, 1.0f), 0);
    EXPECT_EQ(TicksHastaFin(siempre, 3000), -1);
    EXPECT_EQ(cerrado.CreateAnimSimple("PUERTA.ABI", "", -1, p, 0, 2, 10, 10, 0, true, -1, 1.0f), 1);
    EXPECT_TRUE(cerrado.IsTerminado()) << "a model that never opened goes at once";

    CObjetoAnimSimple a;
    // The same model with a delay of 50 ticks. The first loop uses up exactly that delay, so the
    // fade has not yet taken anything off the alpha.
    ASSERT_EQ(a.CreateAnimSimple("PUERTA.ABI", "", exterior, p, 0, 1, 10, 10, 0, true, 50, 1.0f), 0);
    a.SetId(3);
    for (int t = 0; t < 50; ++t)
        a.Tick();
    EXPECT_EQ(a.GetRetardo(), 0);
    EXPECT_FLOAT_EQ(a.GetAlfa(), 1.0f) << "opaque for the whole delay";
    for (int t = 0; t < 100; ++t)
        a.Tick();
    // A hundred ticks of fading take off 0.1, or 0.001 a tick. The check allows a small margin
    // because the repeated float steps do not add up exactly.
    EXPECT_NEAR(a.GetAlfa(), 0.9f, 1e-4f);
    CObjetoAnimSimple b;
    bool igual = false;
    const std::vector<uint8_t> bytes = IdaYVuelta(a, b, &igual);
    EXPECT_TRUE(igual);
    EXPECT_EQ(b.GetId(), 3);
    EXPECT_TRUE(b.GetModelo().IsAbierto());
    for (size_t n = 0; n < bytes.size(); ++n) {
        CFlujoPrueba f(std::vector<uint8_t>(bytes.begin(), bytes.begin() + std::ptrdiff_t(n)));
        CObjetoAnimSimple corta;
        EXPECT_NE(corta.Serialize(0, &f), 0) << n;
        EXPECT_FALSE(corta.GetModelo().IsAbierto()) << n;
    }
    // About a thousand ticks of fading in all.
    const int fin = TicksHastaFin(b, 2000);
    // With 0.9 of the alpha left at 0.001 a tick, about 900 ticks remain. They are counted on the
    // loaded copy, which shows that the fade goes on from where it was saved; a fade started
    // afresh would need about 1000.
    EXPECT_GT(fin, 890);
    EXPECT_LT(fin, 910);
}

TEST_F(AnimadosDemo, PassingSceneryDriftsByUntilItHasLeftItsScenarioByItsRadiusAndSavesUnderItsOwnCode) {
    ASSERT_TRUE(CargaDemo());
    const int32_t exterior = GetMundo()->GetNumEscenario("EXTERIOR");
    const CEscenario* e = GetMundo()->GetEscenario(exterior);
    ASSERT_NE(e, nullptr);
    // The speed is per tick: the object moves 20 down in y each time, with no drift in x or z.
    const float p[3] = {300, 100, 0}, v[3] = {0, -20, 0};
    CObjetoPasajero nada;
    EXPECT_EQ(nada.CreaPasajero("PUERTA.ABI", "", -1, p, v, 0, 2, 200, 50, 0), 1);
    EXPECT_TRUE(nada.IsTerminado());
    // A speed that is not a number has to be refused when the object is made. Comparisons with NaN
    // are false, so such a position would never count as past the edge.
    const float raro[3] = {0, std::nanf(""), 0};
    EXPECT_EQ(nada.CreaPasajero("PUERTA.ABI", "", exterior, p, raro, 0, 2, 200, 50, 0), 1);

    CObjetoPasajero a;
    ASSERT_EQ(a.CreaPasajero("PUERTA.ABI", "", exterior, p, v, 0, 1, 200, 50, 0), 0);
    // Done on the first tick that takes it more than 200 below the scenario's lower edge.
    const int esperado = int(std::floor((p[1] - (e->minY - 200.0f)) / 20.0f)) + 1;
    // Five ticks of 20 bring y from 100 to 0, so the object is saved partway through its flight.
    for (int t = 0; t < 5; ++t)
        a.Tick();
    EXPECT_FLOAT_EQ(a.GetPosicion()[1], 0.0f);
    EXPECT_FALSE(a.IsTerminado());

    // The world's saved game makes it again from its code.
    const auto hecho = CreateObjetoEspecial(TOE_PASAJERO);
    ASSERT_TRUE(dynamic_cast<CObjetoPasajero*>(hecho.get()));
    // This kind can be made from its code but not named in a map, because the named table stops
    // before it.
    EXPECT_EQ(GetNombreTipoObjetoEspecial(TOE_PASAJERO), nullptr) << "it has no name in the kind table";
    CObjetoPasajero b;
    bool igual = false;
    const std::vector<uint8_t> bytes = IdaYVuelta(a, b, &igual);
    EXPECT_TRUE(igual);
    for (size_t n = 0; n < bytes.size(); ++n) {
        CFlujoPrueba f(std::vector<uint8_t>(bytes.begin(), bytes.begin() + std::ptrdiff_t(n)));
        CObjetoPasajero corta;
        EXPECT_NE(corta.Serialize(0, &f), 0) << n;
    }
    // The copy has already flown five ticks, so only the rest remain. If minY were 0, the limit
    // would be -200 and the flight floor(300 / 20) + 1 = 16 ticks, since tick 15 only reaches the
    // limit and does not pass it; the copy would then end after 11.
    EXPECT_EQ(TicksHastaFin(b, 3000), esperado - 5);
}

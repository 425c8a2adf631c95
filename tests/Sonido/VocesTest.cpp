// Unit speech: reading a speech file, the list fallbacks, rotation, no repeat of a line still
// spoken, the delayed refusal, the quiet countdown, silence when the application forbids it, and
// the effect sounds in turn at the unit.
#include "EntornoSonido.h"

#include "Sonido/CGestorSonidosFisicos.h"
#include "Sonido/CGestorSonidosStatic.h"
#include "Sonido/CGestorSonidosStream.h"
#include "Sonido/CVocesESA.h"
#include "Sonido/EstadoAplicacionSonido.h"

#include <string>

namespace {

// The voices never look inside a unit: these stand for units, and the application finds where they are.
struct Unidad {
    // GetSitioBicho hands out the address of this array, not a copy, so a unit has to outlive
    // every use of that pointer; the fixture keeps its units as members.
    float pos[3];
    int32_t escenario;
};

class AplicacionFalsa : public IAplicacionSonido {
public:
    bool IsMedicionFotograma() const override { return false; }
    bool IsVozPermitida() const override { return permitida; }
    // Undoes the cast made for the fixture's ratero and otro pointers. b must therefore be the
    // address of a Unidad, and a null b must not get here, because escenario is read through it.
    bool GetSitioBicho(const CBicho* b, const float** p, int32_t* e) const override {
        const Unidad* u = reinterpret_cast<const Unidad*>(b);
        *p = u->pos;
        *e = u->escenario;
        return true;
    }
    // Read on every IsVozPermitida call, so a test can flip it while the application stays
    // installed.
    bool permitida = true;
};

class Voces : public EntornoSonidoMundo {
protected:
    // Calls EntornoSonido::SetUp instead of the direct base's, so that the sounds, the list and
    // the speech file are all written before IniciaMundo runs. voces.Load comes last, once the
    // file it reads exists.
    void SetUp() override {
        EntornoSonido::SetUp();
        // These names have to agree with the speech file written below and with the names Linea
        // looks for.
        for (const char* n : {"S1", "S2", "S3", "P1", "M1", "V1", "N1", "H1"})
            EscribeWav(std::string("ESA/") + n + ".WAV", 22050);
        for (const char* c : {"TO01", "TO02", "TO03", "SMTO"})
            EscribeWav(std::string(c) + ".WAV", 100);
        EscribeLista("[ .FLI \"TO01\" .MULTIPLE 1 .WAV ( \"TO01.WAV\" ) ] [ .FLI \"TO02\" .MULTIPLE 1 .WAV ( "
                     "\"TO02.WAV\" ) ] [ .FLI \"TO03\" .MULTIPLE 1 .WAV ( \"TO03.WAV\" ) ] [ .FLI \"SMTO\" "
                     ".MULTIPLE 1 .WAV ( \"SMTO.WAV\" ) ]");
        // Inside SIMPLE or MULTIPLE, the first parenthesised group is variant 0 and the second
        // variant 1: SELECCION has three lines in variant 0 and V1 in variant 1. HERIDO has an
        // empty MULTIPLE group, ESA_CHUSMA has no lines, and OTRO is a set whose name is not a
        // known speaker.
        Escribe(
            "DATA/SONIDOS/ESA/ESA.MSB",
            "[ .ESA_RATERO [ .SELECCION [ .NORMAL [ .SIMPLE ( ( \"S1.WAV\" \"S2.WAV\" \"S3.WAV\" ) ( "
            "\"V1.WAV\" ) ) ] .PRECAVIDO [ .MULTIPLE ( ( \"P1.WAV\" ) ) ] ]"
            " .MOVIMIENTO [ .NORMAL [ .SIMPLE ( ( \"M1.WAV\" ) ) ] ]"
            " .NEGACION [ .NORMAL [ .SIMPLE ( ( \"N1.WAV\" ) ) ] ]"
            " .HERIDO [ .NORMAL [ .SIMPLE ( ( \"H1.WAV\" ) ) .MULTIPLE ( ( ) ) ] ] ]"
            " .ESA_CHUSMA [ .MUERTO [ ] ] .OTRO [ .SELECCION [ .NORMAL [ .SIMPLE ( ( \"S1.WAV\" ) ) ] ] ] ]");
        IniciaMundo();
        SetAplicacionSonido(&app);
        voces.Load();
    }
    // The application is a member of the fixture, so its global pointer is cleared here, before
    // the fixture is destroyed.
    void TearDown() override {
        voces.Free();
        SetAplicacionSonido(nullptr);
        EntornoSonidoMundo::TearDown();
    }
    // The file the current line streams, or "" when none plays.
    std::string Linea() {
        uint32_t h = voces.GetLineaActual();
        if (!h || !voces.IsHablando()) return "";
        // Stops at the first name found sounding, so the answer is only meaningful while a single
        // line plays. A "?" tells an unexpected file apart from silence.
        for (const char* n : {"S1", "S2", "S3", "P1", "M1", "V1", "N1", "H1"})
            if (sm.IsSonandoPorNombre((std::string("ESA\\") + n + ".WAV").c_str())) return n;
        return "?";
    }
    void Voz(const CBicho* b, int32_t evento, bool m = false, bool k = false, bool v = false) {
        voces.PlayVoz(b, RATERO, evento, m, k, v);
    }
    // Lets the line end and the quiet countdown run out.
    void Calla() {
        // Stopping the line is not enough: the countdown started with it would still hold back the
        // same unit, so CUENTA_LINEA updates follow.
        voces.StopVoz();
        for (int i = 0; i < CVocesESA::CUENTA_LINEA; ++i)
            voces.Update();
    }

    // Index of the ESA_RATERO set; the first test checks it against GetHablante.
    static constexpr int32_t RATERO = 5;
    AplicacionFalsa app;
    Unidad unidades[2] = {{{10, 20, 0}, -1}, {{0, 0, 0}, -1}};
    const CBicho* ratero = reinterpret_cast<const CBicho*>(&unidades[0]);
    const CBicho* otro = reinterpret_cast<const CBicho*>(&unidades[1]);
    CVocesESA voces;
};

TEST_F(Voces, SpeechFileFillsTheNamedSetsOnly) {
    // The lower-case spelling must find the set, so the name match ignores case.
    EXPECT_EQ(CVocesESA::GetHablante("esa_ratero"), RATERO);
    EXPECT_EQ(CVocesESA::GetHablante("ESA_OTRO"), -1);
    EXPECT_TRUE(voces.IsHablanteCargado(RATERO));
    EXPECT_FALSE(voces.IsHablanteCargado(6)) << "a set without lines is not loaded";
    const CListaVoces& l = voces.GetLista(RATERO, CVocesESA::SELECCION, 0, 0);
    // An assertion that ends the test, because the next check reads the third name slot.
    ASSERT_EQ(l.cuenta[0], 3);
    // The names lie in one flat buffer, TAM_NOMBRE characters apart, so the third starts at 2 *
    // TAM_NOMBRE. They are stored with the ESA folder already in front.
    EXPECT_STREQ(l.ficheros[0] + 2 * CVocesESA::TAM_NOMBRE, "ESA\\S3.WAV");
    EXPECT_EQ(l.cuenta[1], 1);
    EXPECT_EQ(voces.GetLista(RATERO, CVocesESA::HERIDO, 0, 1).cuenta[0], 0);

    // The brackets are never closed. This Load follows a good one without a Free between, so the
    // lines read earlier must go as well.
    Escribe("DATA/SONIDOS/ESA/ESA.MSB", "[ .ESA_RATERO [ .SELECCION [ ");
    voces.Load();
    EXPECT_FALSE(voces.IsHablanteCargado(RATERO)) << "a damaged file leaves every list empty";
    Voz(ratero, CVocesESA::SELECCION);
    EXPECT_EQ(voces.GetLineaActual(), 0u);
}

TEST_F(Voces, ListsFallBackRotateAndDoNotRepeatALineStillSpoken) {
    // Rotation through three lines, one per request once the previous line has ended.
    std::vector<std::string> oidas;
    // Four requests over three lines: the fourth shows the turn wrapping back to S1.
    for (int i = 0; i < 4; ++i) {
        Voz(ratero, CVocesESA::SELECCION);
        oidas.push_back(Linea());
        Calla();
    }
    EXPECT_EQ(oidas, (std::vector<std::string>{"S1", "S2", "S3", "S1"}));

    // Fallbacks: variant 1 where there is one, SIMPLE without MULTIPLE, NORMAL without PRECAVIDO.
    struct {
        int32_t evento;
        bool m, k, v;
        const char* linea;
    } casos[] = {
        {CVocesESA::SELECCION, false, false, true, "V1"},  {CVocesESA::MOVIMIENTO, false, false, true, "M1"},
        {CVocesESA::MOVIMIENTO, false, true, false, "M1"}, {CVocesESA::MOVIMIENTO, true, false, false, "M1"},
        {CVocesESA::SELECCION, true, true, false, "P1"},   {CVocesESA::HERIDO, false, true, false, "H1"},
    };
    for (const auto& c : casos) {
        Voz(ratero, c.evento, c.m, c.k, c.v);
        EXPECT_EQ(Linea(), c.linea) << c.evento << c.m << c.k << c.v;
        Calla();
    }

    // Selected twice quickly: the second request waits for nothing and does nothing; another
    // event stops the first line and plays.
    Voz(ratero, CVocesESA::SELECCION);
    uint32_t primera = voces.GetLineaActual();
    Voz(ratero, CVocesESA::SELECCION);
    // An unchanged handle shows that the line was neither restarted nor replaced.
    EXPECT_EQ(voces.GetLineaActual(), primera);
    Voz(otro, CVocesESA::SELECCION);
    EXPECT_NE(voces.GetLineaActual(), primera) << "another unit may say the same event";
    Voz(otro, CVocesESA::MOVIMIENTO);
    EXPECT_EQ(Linea(), "M1");
    // Counts over every channel: several lines were started above, and each earlier one must have
    // given up its channel.
    uint32_t ocupados = 0;
    for (uint32_t c = 0; c < sm.GetNumCanales(); ++c)
        ocupados += sm.IsCanalOcupado(c) ? 1 : 0;
    EXPECT_EQ(ocupados, 1u) << "one line at a time";
}

TEST_F(Voces, RefusalsWaitFiveTicksAndTheCountdownGuardsRepeats) {
    Voz(ratero, CVocesESA::NEGACION);
    EXPECT_TRUE(voces.IsPeticionPendiente());
    EXPECT_EQ(voces.GetLineaActual(), 0u);
    // Ticks 1 to 4 must stay silent; the Update after the loop is the fifth.
    for (int t = 1; t <= 4; ++t) {
        voces.Update();
        EXPECT_EQ(voces.GetLineaActual(), 0u) << t;
    }
    voces.Update();
    EXPECT_EQ(Linea(), "N1") << "heard at the fifth tick";
    EXPECT_FALSE(voces.IsPeticionPendiente());
    // The countdown starts when the line is heard, not when it is requested, and the tick that
    // plays it takes nothing off.
    EXPECT_EQ(voces.GetCuenta(), CVocesESA::CUENTA_LINEA);
    EXPECT_FALSE(voces.IsCallado());

    // The countdown: between 1 and 99 anyone may speak; above it the last speaker may not.
    EXPECT_FALSE(voces.PuedeHablar(ratero, CVocesESA::SELECCION, false));
    EXPECT_TRUE(voces.PuedeHablar(otro, CVocesESA::SELECCION, true));
    // Same unit and same flag as the check before; only the event differs, and it is the event
    // that turns the answer to no.
    EXPECT_FALSE(voces.PuedeHablar(otro, CVocesESA::MOVIMIENTO, true));
    // At one step per Update, 101 updates land between 1 and 99 only if CUENTA_LINEA is between
    // 102 and 200; changing that constant may mean changing this count.
    for (int i = 0; i < 101; ++i)
        voces.Update();
    EXPECT_TRUE(voces.PuedeHablar(ratero, CVocesESA::SELECCION, false));
    Calla();
    EXPECT_TRUE(voces.IsCallado());

    // A second refusal while one waits plays at once and clears the waiting one.
    Voz(ratero, CVocesESA::NEGACION);
    // No Update runs between the two requests, so the line heard can only come from the second
    // one.
    Voz(otro, CVocesESA::NEGACION);
    EXPECT_EQ(Linea(), "N1");
    EXPECT_FALSE(voces.IsPeticionPendiente());
}

TEST_F(Voces, SilentWhenTheApplicationForbidsOrIsAbsent) {
    app.permitida = false;
    Voz(ratero, CVocesESA::SELECCION);
    EXPECT_EQ(voces.GetLineaActual(), 0u);
    // Permission is restored before the application is removed, so the next silence has only the
    // missing application as its cause.
    app.permitida = true;
    SetAplicacionSonido(nullptr);
    Voz(ratero, CVocesESA::SELECCION);
    EXPECT_EQ(voces.GetLineaActual(), 0u);
    voces.PlayVoz(ratero, -1, CVocesESA::SELECCION, false, false, false);
    voces.PlayVoz(ratero, RATERO, CVocesESA::SIN_EVENTO, false, false, false);
    EXPECT_EQ(voces.GetLineaActual(), 0u);
}

TEST_F(Voces, EffectsPlayTheirCodesInTurnAtTheUnit) {
    // The listener hears the unit's scenario.
    f.SetOyente(0, true, nullptr, 0, 0, 800, 600, 1.0f, unidades[0].escenario, 0, 0, 0);
    // FindSonido's result is dereferenced directly below, so every code has to be loaded first.
    for (const char* c : {"TO01", "TO02", "TO03", "SMTO"})
        f.CargaSonido(CodigoSonido(c));
    std::vector<uint32_t> codigos;
    for (int i = 0; i < 4; ++i) {
        voces.PlayEfecto(ratero, 0);
        for (const char* c : {"TO01", "TO02", "TO03"})
            if (f.FindSonido(CodigoSonido(c))->sonado) codigos.push_back(CodigoSonido(c));
        // The sound is stopped and a tick passed before the next turn, so that each pass records
        // just the code it played: four passes, four entries.
        st.StopAll();
        PasaTick();
    }
    EXPECT_EQ(codigos, (std::vector<uint32_t>{CodigoSonido("TO01"), CodigoSonido("TO02"),
                                              CodigoSonido("TO03"), CodigoSonido("TO01")}));
    // Effect 1 plays SMTO, while effect 0 goes through the three TO codes. The null unit must be
    // turned away before its place is asked for, since the fake application would read through it.
    voces.PlayEfecto(ratero, 1);
    voces.PlayEfecto(nullptr, 1);
    EXPECT_TRUE(f.FindSonido(CodigoSonido("SMTO"))->sonado);
}

} // namespace

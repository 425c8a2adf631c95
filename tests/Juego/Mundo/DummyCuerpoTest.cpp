// A unit's second body in a loaded world: read from the unit description with its collision volume
// (this world draws no figures, so its animator is left out as its owner's is), filed in the world's
// dummy list, shown and placed, and reached by blasts.
#include "EntornoMundo.h"

#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Efectos/CEfectosMundo.h"
#include "Juego/Efectos/TablasExplosion.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Volumenes/VolumenesCirculo.h"
#include "Juego/Volumenes/VolumenesPared.h"

#include <string>

namespace {

// Appended whole inside a unit's description by Soldado. The animator's own volume and the
// collision volume are both 10 by 50, so a new height here has to be matched by the 50.0f checks
// in the tests.
const char* const kCuerpo = ".DUMMY [ .ANIMADOR ( AnimadorHumano [ .ANIM \"SOLDADO.ANI\" .VOL ( Cilindro [ "
                            ".RADIO 10 .ALTURA 50 ] ) ] ) .VOLCOLISION ( Cilindro [ .RADIO 10 .ALTURA 50 ] ) ]";

// The text in extra lands inside the unit's outer brackets, so it must be a complete tag such as
// kCuerpo, or empty for a unit without a second body. Only x varies: y is 350 and z is 0 for every
// unit.
std::string Soldado(const std::string& token, float x, const std::string& extra) {
    return "[ .TOKEN " + token + " .BANDO ALIADO .POS [ .ESC EXTERIOR .XYZ ( " + std::to_string(x) +
           " 350 0 ) ] .VOLCOLISION ( Cilindro [ .RADIO 10 .ALTURA 50 ] ) .LISTAS ( VISI CHOC EJEC ) " + extra +
           " ]";
}

class CuerpoDummy : public EntornoMundo {
protected:
    // FUENTE stands at x 100 in every world loaded here because Explota names it as the source of
    // its blasts. The world is made the global one before loading. A failed ASSERT leaves only
    // this helper, and the test that called it runs on.
    void Carga(const std::string& bichos) {
        const std::string mision = "[ .BICHOS ( " + Soldado("FUENTE", 100, "") + " " + bichos + " ) ]";
        SetMundo(&mundo);
        ASSERT_EQ(mundo.LoadMundo(Doc(mision), MundoBase(), CARPETA), 0);
        mundo.AplicaCambios();
    }
    // The world is freed while the parser, its documents and the file manager still exist; the
    // base TearDown then releases those.
    void TearDown() override {
        SetMundo(nullptr);
        mundo.Free();
        EntornoMundo::TearDown();
    }
    size_t NumDummies() {
        // The list's changes are applied first, so a body just filed or just forgotten is already
        // reflected in the count.
        mundo.GetListasMundo().dummies.Aplica();
        return mundo.GetListasMundo().dummies.GetElementos().GetNumElementos();
    }
    // The body stood at x in the field and put in the world.
    CDummy* EnCampo(const char* token, float x) {
        CBicho* b = mundo.FindBicho(token);
        CDummy* d = b ? GetDummyBicho(b) : nullptr;
        // Null covers both a missing unit and a unit without a body, so callers assert the result
        // before using it.
        if (!d) return nullptr;
        const float p[3] = {x, 350, 0};
        // The place is set before the body joins the world, so it enters already standing in a
        // sector. The owner stays where its description put it, which lets a test keep the two
        // apart.
        d->SetLugarCilindro(CLugar{{x, 350, 0}, mundo.GetSectorBajo(0, p)}, 0);
        // EXPECT rather than ASSERT, since a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_EQ(mundo.AddDummyMundo(d), 0);
        return d;
    }
    void Explota(float x) {
        const float centro[3] = {x, 350, 0};
        mundo.GetRadioGranada(centro, mundo.GetSectorBajo(0, centro), EXPLO_GRANADA, mundo.FindBicho("FUENTE"));
        // The request alone isn't enough: the explosion is stepped 25 times so that its hits are
        // in the trace before anything is counted.
        for (int t = 0; t < 25; ++t)
            mundo.GetEfectos()->UpdateExplosiones(mundo);
    }
    // The hits the unit took (one line each, whichever body the blast reached).
    int Alcances(const std::string& token) const {
        // The " (" after the token stops a longer name from matching, and "alcanza a " doesn't
        // match the separate "alcanza al dummy de" line, so a hit through the body isn't counted
        // twice.
        int n = 0;
        for (const std::string& t : trazas)
            if (t.find("alcanza a " + token + " (") != std::string::npos) n++;
        return n;
    }
    CMundo mundo;
};

TEST_F(CuerpoDummy, TheDescriptionGivesABodyWithItsPartsFiledInTheWorld) {
    Carga(Soldado("CON_CUERPO", 600, kCuerpo) + " " + Soldado("SIN_CUERPO", 650, ""));
    CBicho* b = mundo.FindBicho("CON_CUERPO");
    ASSERT_NE(b, nullptr);
    CDummy* d = GetDummyBicho(b);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->bicho, b);
    EXPECT_TRUE(TrazaContiene("Dummy de CON_CUERPO: ANIMADOR \"AnimadorHumano\" sin figura"));
    ASSERT_NE(d->volumen, nullptr);
    EXPECT_FLOAT_EQ(d->volumen->altura, 50.0f);
    EXPECT_TRUE(d->HasFlag(CDummy::FL_DUMMY_REGISTRADO));
    EXPECT_FALSE(d->HasFlag(CDummy::FL_DUMMY_EN_MUNDO)) << "filed, not yet standing anywhere";
    EXPECT_FALSE(d->HasFlag(CDummy::FL_DUMMY_PINTABLE)) << "hidden until asked";
    EXPECT_EQ(mundo.FindDummy(b), d);
    EXPECT_EQ(GetDummyBicho(mundo.FindBicho("SIN_CUERPO")), nullptr);
    // Three units are loaded, FUENTE included, but only one describes a body.
    EXPECT_EQ(NumDummies(), 1u);
    EXPECT_EQ(d->GetNumFrames(0), -1) << "no animator, no frames";
}

TEST_F(CuerpoDummy, ABodyThatDoesNotReadFailsItsUnitAndStaysOutOfTheLists) {
    struct Caso {
        const char* que;
        const char* cuerpo;
    } casos[] = {
        {"a collision volume without parameters", ".DUMMY [ .VOLCOLISION ( Cilindro ) ]"},
        {"an animator class that makes nothing", ".DUMMY [ .ANIMADOR ( NoExiste [ ] ) ]"},
        {"a collision volume of no known class", ".DUMMY [ .VOLCOLISION ( NoExiste [ .RADIO 10 ] ) ]"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // Without this, the message left by one case would satisfy the check of the next.
        trazas.clear();
        // Each case has its own world, so the fixture's stays unloaded. The global pointer is
        // moved to it and cleared again before it is freed and goes out of scope.
        CMundo m;
        SetMundo(&m);
        const std::string mision = "[ .BICHOS ( " + Soldado("MALO", 600, c.cuerpo) + " ) ]";
        m.LoadMundo(Doc(mision), MundoBase(), CARPETA);
        m.GetListasMundo().dummies.Aplica();
        EXPECT_EQ(m.GetListasMundo().dummies.GetElementos().GetNumElementos(), 0u);
        EXPECT_TRUE(TrazaContiene("DUMMY no se lee"));
        SetMundo(nullptr);
        m.Free();
    }
}

TEST_F(CuerpoDummy, PlacingShowsTheBodyOnlyWhileItsOwnerIsActiveAndGivesItsSelectionShape) {
    Carga(Soldado("CON_CUERPO", 600, kCuerpo));
    CBicho* b = mundo.FindBicho("CON_CUERPO");
    CDummy* d = EnCampo("CON_CUERPO", 300);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->HasFlag(CDummy::FL_DUMMY_VISIBLE | CDummy::FL_DUMMY_PINTABLE));
    auto* cilindro = dynamic_cast<VolumenCilindro*>(d->seleccion);
    ASSERT_NE(cilindro, nullptr);
    EXPECT_FLOAT_EQ(cilindro->GetAlturaCilindro(), 50.0f);
    // The shape follows the body at 300, not the owner at 600.
    EXPECT_FLOAT_EQ(cilindro->GetPosicion()[0], 300.0f);

    // The owner out of play: the body hides at its next step though it is still asked to show.
    const bool activo = b->IsActivo();
    ASSERT_TRUE(activo);
    b->SetActivo(false);
    d->Update();
    EXPECT_FALSE(d->HasFlag(CDummy::FL_DUMMY_PINTABLE));
    // The request outlives the hiding, which is why reactivating the owner and one Update bring
    // the body back without placing it again.
    EXPECT_EQ(d->peticionVisible, 1);
    b->SetActivo(true);
    d->Update();
    EXPECT_TRUE(d->HasFlag(CDummy::FL_DUMMY_PINTABLE));

    // At a window whose record is not set the body is hidden but still placed, with its panel.
    CLugarDummy ventana;
    ventana.valido = 0;
    ventana.lugar = CLugar{{320, 340, 10}, nullptr};
    ventana.angulo = 0x4000;
    // The two ends of the opening, with the window's x of 320 midway between them.
    const float e1[3] = {310, 340, 0}, e2[3] = {330, 340, 0};
    d->SetEnVentana(ventana, e1, e2);
    EXPECT_FALSE(d->HasFlag(CDummy::FL_DUMMY_PINTABLE));
    EXPECT_FLOAT_EQ(d->pos[0], 320.0f);
    EXPECT_EQ(d->angulo, 0x4000u);
    EXPECT_EQ(d->tipoSeleccion, CDummy::SELECCION_MAMPARA);
    EXPECT_NE(dynamic_cast<Mampara*>(d->seleccion), nullptr);
}

// What the opening's record says of a body leaning out of it: whether it is drawn, and whether it
// leans with the opening's light; placed at the record and selected across the opening in every case.
TEST_F(CuerpoDummy, TheOpeningsRecordDecidesWhetherTheLeaningBodyIsDrawnAndLit) {
    Carga(Soldado("CON_CUERPO", 600, kCuerpo));
    CDummy* d = EnCampo("CON_CUERPO", 300);
    ASSERT_NE(d, nullptr);
    const float p[3] = {320, 340, 0};
    CLugarDummy ventana;
    ventana.valido = 1;
    ventana.lugar = CLugar{{320, 340, 10}, mundo.GetSectorBajo(0, p)};
    ventana.angulo = 0x4000;
    const float e1[3] = {310, 340, 0}, e2[3] = {330, 340, 0};
    struct Caso {
        const char* que;
        uint8_t valido, asomado;
        uint32_t flagsVentana;
        bool pintable, conLuz;
    } casos[] = {
        {"a plain opening", 1, 0, 0, true, false},
        {"a framed opening lights it", 1, 1, 0, true, true},
        {"one that draws no leaning bodies hides it", 1, 1, CLuzVentana::NO_DIBUJA_DUMMYS, false, true},
        {"other flag bits leave it drawn", 1, 0, 0x3F, true, false},
        {"a record not set hides it", 0, 0, 0, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // Standing the body upright at 300 shows it again and undoes the previous case, so a
        // hidden result or an x of 320 can only come from the SetEnVentana call below.
        d->SetLugarCilindro(CLugar{{300, 350, 0}, mundo.GetSectorBajo(0, p)}, 0);
        ventana.valido = c.valido;
        CLuzVentana luz;
        luz.asomado = c.asomado;
        luz.flags = c.flagsVentana;
        d->SetEnVentana(ventana, e1, e2, &luz);
        EXPECT_EQ(d->HasFlag(CDummy::FL_DUMMY_PINTABLE), c.pintable);
        // An opening that hides the body withdraws the request itself, unlike an inactive owner,
        // which leaves it at 1.
        EXPECT_EQ(d->peticionVisible, c.pintable ? 1 : 0);
        // The lean flag belongs to a body with an animator, which this world's bodies lack.
        EXPECT_FALSE(d->HasFlag(CDummy::FL_DUMMY_ASOMADO_CON_BIAS));
        EXPECT_FLOAT_EQ(d->pos[0], 320.0f);
        EXPECT_EQ(d->angulo, 0x4000u);
        EXPECT_NE(dynamic_cast<Mampara*>(d->seleccion), nullptr);
    }
    // Standing upright again clears every lean, and the step finds no lighting region here.
    d->flags |= CDummy::FL_DUMMY_ASOMADO_CON_BIAS | CDummy::FL_DUMMY_ILUMINADO;
    // Both flags were set by hand just above. Placing clears the lean, while the lighting flag is
    // checked only after the Update that looks for a region.
    d->SetLugarCilindro(CLugar{{300, 350, 0}, mundo.GetSectorBajo(0, p)}, 0);
    EXPECT_FALSE(d->HasFlag(CDummy::FL_DUMMY_ASOMADO_CON_BIAS));
    EXPECT_TRUE(d->HasFlag(CDummy::FL_DUMMY_PINTABLE));
    d->Update();
    EXPECT_FALSE(d->HasFlag(CDummy::FL_DUMMY_ILUMINADO));
}

// Every blast is at 300. A body there is reached and one at 500 is not; an owner at 700 is out of
// reach, so its hit must have come through the body.
TEST_F(CuerpoDummy, BlastsReachTheBodyInTheWorldAndHurtItsOwnerOnce) {
    struct Caso {
        const char* que;
        bool enMundo;
        float xCuerpo, xDueno, xExplosion;
        bool muerto;
        int alcances;
    } casos[] = {
        {"the body within the blast, its owner far", true, 300, 700, 300, false, 1},
        {"the body filed but not in the world", false, 300, 700, 300, false, 0},
        {"the body beyond the blast's reach", true, 500, 700, 300, false, 0},
        {"owner and body both within: hurt once", true, 300, 310, 300, false, 1},
        {"the body of a dead owner is dropped", true, 300, 700, 300, true, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        trazas.clear();
        // Each case reloads the same world object, so the previous load is freed and the global
        // pointer cleared before Carga sets both up again.
        mundo.Free();
        SetMundo(nullptr);
        Carga(Soldado("CON_CUERPO", c.xDueno, kCuerpo));
        if (c.enMundo) {
            ASSERT_NE(EnCampo("CON_CUERPO", c.xCuerpo), nullptr);
        }
        // The owner is marked dead after its body is placed, so the body is in the world when the
        // blast looks for it.
        if (c.muerto) mundo.FindBicho("CON_CUERPO")->Flags(11) |= EST_MUERTO;
        Explota(c.xExplosion);
        EXPECT_EQ(Alcances("CON_CUERPO"), c.alcances);
        // The body's own line is expected only when the hit came through it. With the owner at 700
        // it appears; with the owner at 310 the count is still 1, but the owner is hit directly
        // and the line is absent.
        EXPECT_EQ(TrazaContiene("alcanza al dummy de CON_CUERPO"), c.alcances && c.xDueno > 500);
        EXPECT_EQ(TrazaContiene("el dummy de CON_CUERPO, muerto, no se golpea"), c.muerto);
    }
}

TEST_F(CuerpoDummy, TheWorldStepsTheBodyInTheWorldAndForgetsItWithItsOwner) {
    Carga(Soldado("CON_CUERPO", 600, kCuerpo));
    CBicho* b = mundo.FindBicho("CON_CUERPO");
    CDummy* d = EnCampo("CON_CUERPO", 300);
    ASSERT_NE(d, nullptr);
    d->giro = 0x100;
    mundo.Update();
    EXPECT_FALSE(Pasos("36").empty());
    EXPECT_TRUE(d->HasFlag(CDummy::FL_DUMMY_PINTABLE));
    OlvidaDummyDeBicho(b);
    EXPECT_EQ(GetDummyBicho(b), nullptr);
    EXPECT_EQ(NumDummies(), 0u);
    // This list is read without applying changes first, so the body must already be gone from it.
    EXPECT_EQ(mundo.GetListasMundo().dummiesEnMundo.GetElementos().GetNumElementos(), 0u);
    // A further step must run with the owner still loaded and its body forgotten; d is not used
    // after that point.
    mundo.Update();
}

} // namespace

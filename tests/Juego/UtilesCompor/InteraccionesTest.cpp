// The interaction checks (range, 3D range, line of fire, scenario) and the trace of messages,
// impacts, blasts, effects, sounds and noises each perform form leaves.
#include "ObjetosPrueba.h"

#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Contratos/EfectosInteraccion.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Juego/UtilesCompor/Interacciones/CInteraccion.h"
#include "Juego/UtilesCompor/Interacciones/EntradasInteraccion.h"
#include "Juego/UtilesCompor/Interacciones/Interacciones.h"
#include "Plataforma/Traza.h"
#include "tools/MapasCaminos.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

namespace {

// Converts a dummy into the plain place that the generic dummy forms take, so a test can give
// TestInteraccionVentanaDummy the same position and sector that the named entry reads from the
// CDummy itself.
CLugar Lugar(const CDummy& d) {
    CLugar l;
    for (int i = 0; i < 3; ++i)
        l.pos[i] = d.pos[i];
    l.sector = d.sector;
    return l;
}

// The unit's behaviour becomes one that copies every impact record it hears.
void CopiaImpactos(CBicho* bicho, CDatosImpacto* destino) {
    // The record is copied by value during the message, so a test can read it after the call that
    // sent it has returned. Messages with another code leave the copy untouched. The behaviour
    // holds a bare pointer to the caller's variable, which must stay alive as long as the unit can
    // still be hit.
    struct CCopia : CComportamiento {
        CDatosImpacto* destino = nullptr;
        void RecibeMensaje(int32_t c, void* d) override {
            if (c == MSG_IMPACTO) *destino = *static_cast<CDatosImpacto*>(d);
        }
    };
    auto* copia = new CCopia;
    copia->destino = destino;
    delete bicho->GetComportamiento();
    bicho->SetComportamiento(copia);
}

// Turns a sound or noise code into its four letters, high byte first: 0x50495354 becomes "PIST".
std::string Cod(uint32_t c) {
    // The empty string in front makes each + append a character; without it the chars would be
    // added together as integers.
    return std::string() + char(c >> 24) + char(c >> 16) + char(c >> 8) + char(c);
}

// Writes every output as one line.
class CSalidaEspia : public ISalidaInteracciones {
public:
    // Lines stand in the order of the calls. The tests compare whole vectors, so a changed order
    // of outputs fails them as much as a changed value does.
    std::vector<std::string> lineas;
    // What ImpactoTrayectoria answers. A test sets it to false to play an output that refuses the
    // impact.
    bool aceptaTrayectoria = true;
    void Impacto(const CAltaImpactoBala& i) override {
        Linea("impacto %.0f,%.0f suelo %d reset %d", i.pos[0], i.pos[1], i.suelo, i.reset);
    }
    // The line is written before the answer is given, so a refused impact still shows up in
    // lineas.
    bool ImpactoTrayectoria(const CImpactoTrayectoria& i) override {
        Linea("trayectoria %d %.0f,%.0f", i.tipo, i.punto[0], i.punto[1]);
        return aceptaTrayectoria;
    }
    // A null author is written as "-". The sector is left out of the line, so the traces say
    // nothing about which sector was passed.
    void Explosion(int32_t tipo, const float* p, CSector*, CBicho* c) override {
        Linea("explosion %d %.0f,%.0f por %s", tipo, p[0], p[1], c ? c->GetNombre() : "-");
    }
    void EfectoExplosion(int32_t tipo, const float* p, CSector*, bool) override {
        Linea("efecto %d %.0f,%.0f", tipo, p[0], p[1]);
    }
    // The text from Cod is a temporary, but it lives until the whole call expression ends, so the
    // pointer from c_str() is still valid while Linea formats it.
    void Sonido(uint32_t c, const float* p, int32_t e, int32_t parametro, float nivel) override {
        Linea("sonido %s %.0f,%.0f esc %d par %d nivel %.2f", Cod(c).c_str(), p[0], p[1], e, parametro,
              nivel);
    }
    void Ruido(uint32_t c, const float* p, CSector*, CBicho* f) override {
        Linea("ruido %s %.0f,%.0f de %s", Cod(c).c_str(), p[0], p[1], f ? f->GetNombre() : "-");
    }

private:
    // The arguments go straight to snprintf, so callers must pass plain C values such as c_str(),
    // not std::string. Text beyond 159 characters is cut. Coordinates use %.0f, so positions are
    // compared rounded to whole units.
    template <class... A> void Linea(const char* formato, A... a) {
        char b[160];
        std::snprintf(b, sizeof(b), formato, a...);
        lineas.emplace_back(b);
    }
};

// Two units in the fixture's hall (cells of 100 units; the hall spans x 100..1400, y 300..700).
class Interacciones : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed assertion here ends SetUp and GoogleTest skips the test body, so no test runs
        // without its map.
        ASSERT_TRUE(mapa.Crea());
        mundo.escenarios = &mapa.escenarios;
        SetSalidaInteracciones(&salida);
        // The hit sounds rotate in state that outlives a single test. Resetting it makes the first
        // point hit of each test PIN1, whatever ran before.
        ResetSonidosImpacto();
        tirador = mundo.Crea("TIRADOR", TPB_MANEJABLE);
        blanco = mundo.Crea("BLANCO", TPB_SOLDADO);
        Coloca(tirador, 150, 350);
        // The target stands at x 340, which is why "340,350" is its place in the expected traces.
        Coloca(blanco, 150 + 190, 350);
    }
    // The output is registered as a pointer to the fixture's own member. It is withdrawn here
    // because salida is destroyed with the fixture, and a later call would otherwise reach a dead
    // object.
    void TearDown() override { SetSalidaInteracciones(nullptr); }
    // Units stand 50 high, so that a line of fire runs above the floor.
    void Coloca(CBicho* b, float x, float y, float z = 0) {
        // The cylinder is made the first time a unit is placed; later calls only move the unit.
        if (!b->GetVolumenColision()) {
            auto* f = new CForma;
            f->InitCilindro(50.0f, 10.0f);
            b->AsignaVolumenColision(f);
        }
        const float p[3] = {x, y, z};
        // The sector is looked up one unit above the feet, and in map a. A test that wants a unit
        // in map b must call SetPosicion itself.
        b->SetPosicion(p, mapa.a->GetSectorBajo(x, y, z + 1.0f), 0);
    }
    // Returns everything since the last call and empties both logs, so each expectation covers
    // just the steps after the previous one. Messages are appended after all output lines,
    // whenever they were sent: a trace ending in "mensaje" does not prove that the message came
    // after the sounds.
    std::vector<std::string> Salida() {
        std::vector<std::string> r = salida.lineas;
        for (const auto& m : mundo.mensajes)
            r.push_back("mensaje " + std::to_string(m.codigo) + " a " + m.bicho);
        salida.lineas.clear();
        mundo.mensajes.clear();
        return r;
    }
    // Members are destroyed in reverse order, so the units in mundo go before the map whose
    // sectors they point to.
    mapas::CParMapas mapa;
    CMundoObjetos mundo;
    CSalidaEspia salida;
    CBicho* tirador = nullptr;
    CBicho* blanco = nullptr;
};

TEST_F(Interacciones, RangeDependsOnTheCharacterAndTheFlagSkipsItButNotTheLine) {
    // 190 units: within any pistol range but the thief's (125).
    EXPECT_TRUE(CanDispararPistolaABicho(tirador, blanco, 0, 0, 1.0f));
    // Character 2 reaches 125 units, less than the 190 between the two, so the same shot that
    // character 0 can make is refused.
    EXPECT_FALSE(CanDispararPistolaABicho(tirador, blanco, 2, 0, 1.0f));
    EXPECT_TRUE(CanDispararPistolaABicho(tirador, blanco, 2, INTER_SIN_DISTANCIA, 1.0f));
    // With factor 1 the shot at 190 is allowed and with 0.5 it is not, so the unscaled range lies
    // between 190 and 380.
    EXPECT_FALSE(CanDispararPistolaABicho(tirador, blanco, 0, 0, 0.5f)) << "the factor scales the range";
    // Across the plateau (100 high) of the south pocket: no line of fire, whatever the flags.
    Coloca(tirador, 150, 150);
    // Now 300 units apart with the plateau between them. The next check sets the flag that skips
    // the range, so its refusal can come just from the line of fire.
    Coloca(blanco, 450, 150);
    EXPECT_FALSE(CanDispararPistolaABicho(tirador, blanco, 0, INTER_SIN_DISTANCIA, 1.0f));
    EXPECT_TRUE(CanDispararPistolaChusmaABicho(tirador, blanco, 0, 1.0f)) << "character-7 rows check nothing";
    // The direct form ignores the blocked line as well, but it still needs a target, as the null
    // case shows.
    EXPECT_TRUE(CanDispararRifleFrancoDirectoABicho(tirador, blanco));
    EXPECT_FALSE(CanDispararRifleFrancoDirectoABicho(tirador, nullptr));
    EXPECT_FALSE(CanDispararPistolaABicho(nullptr, blanco, 0, 0, 1.0f));
}

TEST_F(Interacciones, AnotherScenarioFailsEveryDistanceCheckButTheRowsWithout) {
    const float p[3] = {250, 250, 0};
    // In plan the target is sqrt(100² + 100²), about 141 units, from the shooter, well within
    // pistol range. The different scenario is therefore the reason for the refusal, not the
    // distance.
    blanco->SetPosicion(p, mapa.b->GetSectorBajo(250, 250, 1), 0);
    EXPECT_FALSE(CanDispararPistolaABicho(tirador, blanco, 0, 0, 1.0f));
    CInteraccion i;
    // The row is chosen first, then the actor and the target are set, and only then are the
    // distance tests asked.
    ASSERT_TRUE(i.SetFila(4, true, 0));
    i.SetActor(tirador);
    i.SetObjetivo(blanco);
    EXPECT_FALSE(i.TestDistancia(0, 1.0f, 1.0f));
    EXPECT_FALSE(i.TestDistancia3D(0));
}

TEST_F(Interacciones, ThreeDimensionalRangeShrinksWithTheTargetsHeight) {
    // Short rifle, range 331, factor -0.7: 100 units higher it reaches 261.
    const struct {
        // The range is compared with the distance in space, not in plan. At height 100 the limit
        // is 331 - 70 = 261: a plan distance of 230 gives sqrt(230² + 100²), about 251, which
        // fits, while 245 gives about 265, which does not. At height 500 the limit is 331 - 350,
        // below zero, so even a target straight overhead is out of reach. At height 0 the plain
        // 331 applies, between 330 and 332.
        float distancia2D, altura;
        bool alcanza;
    } casos[] = {{230, 100, true}, {245, 100, false}, {0, 500, false}, {330, 0, true}, {332, 0, false}};
    for (const auto& c : casos) {
        CInteraccion i;
        ASSERT_TRUE(i.SetFila(9, true, 0));
        i.SetActor(tirador);
        i.SetObjetivo(blanco);
        // The target's place is overwritten in the interaction after SetObjetivo filled it, so the
        // unit itself does not move. Both places keep the same y, so distancia2D is the full
        // distance in plan.
        i.lugarObjetivo.pos[0] = i.lugarActor.pos[0] + c.distancia2D;
        i.lugarObjetivo.pos[2] = i.lugarActor.pos[2] + c.altura;
        EXPECT_EQ(i.TestDistancia3D(0), c.alcanza) << c.distancia2D << " at height " << c.altura;
    }
}

TEST_F(Interacciones, GrenadesKeepAMinimumDistance) {
    // The two points are 100 and 300 units away. The first is too close with k 1 but allowed with
    // k 0.5, which puts the minimum between 100 and 200.
    const float cerca[3] = {150 + 100, 350, 0};
    const float lejos[3] = {150 + 300, 350, 0};
    EXPECT_FALSE(CanLanzarGranadaAPunto(tirador, cerca, 0, 0, 1.0f, 1.0f));
    EXPECT_TRUE(CanLanzarGranadaAPunto(tirador, cerca, 0, 0, 1.0f, 0.5f)) << "k scales the minimum";
    EXPECT_TRUE(CanLanzarGranadaAPunto(tirador, lejos, 0, 0, 1.0f, 1.0f));
    // The direct form takes no flags or factors, yet it still refuses a point that lies outside
    // the hall.
    const float fuera[3] = {-500, -500, 0};
    EXPECT_FALSE(CanLanzarGranadaDirectaAPunto(tirador, fuera));
    EXPECT_TRUE(CanLanzarGranadaDirectaAPunto(tirador, lejos));
}

TEST_F(Interacciones, PerformFormsWriteTheirTrace) {
    // With flags 0 no check is made. A hit on a unit leaves no "impacto" line: the unit gets
    // message 5 instead. The shot sounds at the shooter, and noise is made at both ends, each time
    // in the shooter's name.
    DispararPistolaABicho(tirador, blanco, 0, 0, 1.0f);
    EXPECT_EQ(Salida(), (std::vector<std::string>{
                            "sonido PIST 150,350 esc 0 par 1 nivel 0.75",
                            "ruido DISP 150,350 de TIRADOR",
                            "ruido PIN1 340,350 de TIRADOR",
                            "mensaje 5 a BLANCO",
                        }));

    const float punto[3] = {600, 500, 0};
    // The point is sqrt(450² + 150²), about 474 units, away, beyond the pistol's range, and the
    // shot still goes off because nothing asked for the check. Against a point the impact comes
    // first and a hit sound is added at the end.
    DispararPistolaAPunto(tirador, punto, 0, 0, 1.0f);
    EXPECT_EQ(Salida(), (std::vector<std::string>{
                            "impacto 600,500 suelo 1 reset 1",
                            "sonido PIST 150,350 esc 0 par 1 nivel 0.75",
                            "ruido DISP 150,350 de TIRADOR",
                            "ruido PIN1 600,500 de TIRADOR",
                            "sonido PIN1 600,500 esc 0 par 0 nivel 0.75",
                        }));

    // This form still reports an impact, but with suelo 0, and plays no hit sound at the point.
    // The PIN1 noise is made all the same.
    DispararMetralletaSinImpactoAPunto(tirador, punto, 0, 0, 1.0f, 0);
    EXPECT_EQ(Salida(), (std::vector<std::string>{
                            "impacto 600,500 suelo 0 reset 1",
                            "sonido DMEL 150,350 esc 0 par 1 nivel 0.75",
                            "ruido DISP 150,350 de TIRADOR",
                            "ruido PIN1 600,500 de TIRADOR",
                        }));

    // Everything happens at the point where the grenade lands; the thrower's place appears in no
    // line. The thrower is named as the author of both the explosion and the noise.
    LanzarGranadaAPunto(tirador, punto, 0, 0, 1.0f);
    EXPECT_EQ(Salida(), (std::vector<std::string>{
                            "explosion 4 600,500 por TIRADOR",
                            "efecto 3 600,500",
                            "sonido EXGR 600,500 esc 0 par 1 nivel 0.75",
                            "ruido EXPL 600,500 de TIRADOR",
                        }));

    // The same explosion without a thrower: the caller supplies the sector, and explosion and
    // noise carry "-" as author. INTER_COMPRUEBA does not hold it back here.
    ExplotarGranadaEnPunto(punto, mapa.a->GetSectorBajo(600, 500, 1), 0, INTER_COMPRUEBA, 1.0f);
    EXPECT_EQ(Salida(), (std::vector<std::string>{
                            "explosion 4 600,500 por -",
                            "efecto 3 600,500",
                            "sonido EXGR 600,500 esc 0 par 1 nivel 0.75",
                            "ruido EXPL 600,500 de -",
                        }));
}

TEST_F(Interacciones, TheHitCarriesTheRowsCauseAndTheShootersPlace) {
    CDatosImpacto visto;
    // Replaces the target's behaviour before the shot, so that the record itself can be examined
    // and not just the message code.
    CopiaImpactos(blanco, &visto);
    DispararRifleCortoABicho(tirador, blanco, 0, 0, 1.0f);
    EXPECT_EQ(visto.fuente, tirador);
    EXPECT_EQ(visto.causa.codigo, 5);
    EXPECT_EQ(visto.causa.valor, 100);
    EXPECT_EQ(visto.causa.fuente, tirador);
    // The place in the record is where the shot came from, x 150, not the x 340 of the unit that
    // was hit.
    EXPECT_EQ(visto.pos[0], 150.0f);
    EXPECT_EQ(visto.sector, tirador->GetSector());
}

TEST_F(Interacciones, ChecksRunBeforeAPerformOnlyWhenAsked) {
    // About 1188 units from the shooter, far beyond any range that a pistol check allows.
    Coloca(blanco, 1300, 650);
    DispararPistolaABicho(tirador, blanco, 0, INTER_COMPRUEBA, 1.0f);
    EXPECT_TRUE(Salida().empty()) << "out of range with the check flag: nothing happens";
    DispararPistolaABicho(tirador, blanco, 0, 0, 1.0f);
    // Just the last line is looked at; Salida puts messages last, so this is the hit on the
    // target.
    EXPECT_EQ(Salida().back(), "mensaje 5 a BLANCO");
    // A null target makes the perform do nothing, even though no check was asked for.
    DispararPistolaABicho(tirador, nullptr, 0, 0, 1.0f);
    EXPECT_TRUE(Salida().empty());
}

TEST_F(Interacciones, PointHitSoundsRotateThroughThreeAndPerformsLeaveATraceLine) {
    std::vector<std::string> trazas;
    // The capture is global and writes into a local vector, so it has to be removed before that
    // vector goes out of scope. The same holds for the other tests that capture traces.
    plat::SetCapturaTraza(
        [](const char* l, void* u) { static_cast<std::vector<std::string>*>(u)->push_back(l); }, &trazas);
    const float punto[3] = {600, 500, 0};
    std::vector<std::string> sonidos;
    // Four shots for three sounds: the fourth shows that the rotation starts again at PIN1.
    for (int n = 0; n < 4; n++) {
        DispararPistolaAPunto(tirador, punto, 0, 0, 1.0f);
        // The prefix keeps hit sounds and drops the shot's own "sonido PIST". "sonido " is seven
        // characters long, so substr(7, 4) cuts out the code.
        for (const std::string& l : Salida())
            if (l.rfind("sonido PIN", 0) == 0) sonidos.push_back(l.substr(7, 4));
    }
    plat::SetCapturaTraza(nullptr, nullptr);
    EXPECT_EQ(sonidos, (std::vector<std::string>{"PIN1", "PIN2", "PIN3", "PIN1"}));
    // Four performs leave four lines, one each. The assertion also guards the access to trazas[0]
    // below.
    ASSERT_EQ(trazas.size(), 4u);
    EXPECT_NE(trazas[0].find("Interaccion 36: TIRADOR"), std::string::npos) << trazas[0];
}

TEST_F(Interacciones, ThrownObjectsPassOverTheSectorsToThePoint) {
    const float enSala[3] = {400, 450, 0};
    // y 250 lies below the hall, whose floor starts at y 300.
    const float enMuro[3] = {150, 250, 0};
    EXPECT_TRUE(CanLanzarObjetoAPunto(tirador, enSala, 0, 0, 1.0f));
    EXPECT_FALSE(CanLanzarObjetoAPunto(tirador, enMuro, 0, 0, 1.0f)) << "the target's sector is not passable";
    const float s[3] = {150, 350, 0}, t[3] = {600, 500, 0};
    // Both ends lie in the hall, but a null target sector makes the test fail.
    EXPECT_FALSE(TestLineaSectores(s, t, tirador->GetSector(), nullptr));
}

TEST_F(Interacciones, FromAWindowOnlyTheArcInFrontCountsAndBothPlacesSoundAndNoise) {
    CBicho* ventana = mundo.Crea("VENTANA", TPB_VENTANA);
    ventana->SetAngulo(0); // facing east
    tirador->SetVentana(ventana);
    // The place at the window, from which range and arc are measured. The shooter's own position
    // stays at 150,350, 740 units from the first target in the table, so measuring from there
    // would refuse it.
    CLugar sitio;
    sitio.pos[0] = 700;
    sitio.pos[1] = 500;
    sitio.pos[2] = 50;
    sitio.sector = mapa.a->GetSectorBajo(700, 500, 1);
    // All four targets are 190 to 192 units from the window's place, so just the arc separates
    // them. They lie straight ahead, about 39 degrees to the side (150 by 120), at 90 degrees, and
    // directly behind.
    const struct {
        float x, y;
        bool puede;
    } casos[] = {{890, 500, true}, {850, 620, true}, {700, 690, false}, {510, 500, false}};
    for (const auto& c : casos) {
        Coloca(blanco, c.x, c.y);
        EXPECT_EQ(TestInteraccionVentanaBicho(11, tirador, sitio, blanco, 0, 0, 1.0f), c.puede)
            << c.x << "," << c.y;
    }
    Coloca(blanco, 890, 500);
    // With the check flag set the shot passes and is then heard twice: once where the shooter
    // stands and once at the window. The hit noise and the message occur once.
    EjecutaInteraccionVentanaBicho(11, tirador, sitio, blanco, 0, INTER_COMPRUEBA, 1.0f);
    EXPECT_EQ(Salida(), (std::vector<std::string>{
                            "sonido PIST 150,350 esc 0 par 1 nivel 0.75",
                            "sonido PIST 700,500 esc 0 par 1 nivel 0.75",
                            "ruido DISP 150,350 de TIRADOR",
                            "ruido DISP 700,500 de TIRADOR",
                            "ruido PIN1 890,500 de TIRADOR",
                            "mensaje 5 a BLANCO",
                        }));
    const float punto[3] = {600, 500, 0};
    // The last argument is the floor value and reaches the impact as suelo 0. The named entry for
    // the same row, used in a later test, reports suelo 1.
    EjecutaInteraccionVentanaPunto(59, tirador, sitio, punto, 0, 0, 1.0f, 0);
    EXPECT_EQ(Salida().front(), "impacto 600,500 suelo 0 reset 1");
}

TEST_F(Interacciones, ADummyIsHitWhereItShowsAndItsUnitHearsIt) {
    // The dummy is shown at 300,450 while its unit stands at 340,350. Hence the two PIN1 noises
    // below, one at each place, with the message going to the unit.
    CLugar dummy;
    dummy.pos[0] = 300;
    dummy.pos[1] = 450;
    dummy.pos[2] = 50;
    dummy.sector = mapa.a->GetSectorBajo(300, 450, 1);
    EXPECT_TRUE(TestInteraccionDummy(21, tirador, blanco, dummy, 0, 0, 1.0f));
    EjecutaInteraccionDummy(21, tirador, blanco, dummy, 0, 0, 1.0f);
    EXPECT_EQ(Salida(), (std::vector<std::string>{
                            "sonido PIST 150,350 esc 0 par 1 nivel 0.75",
                            "ruido DISP 150,350 de TIRADOR",
                            "ruido PIN1 300,450 de TIRADOR",
                            "ruido PIN1 340,350 de TIRADOR",
                            "mensaje 5 a BLANCO",
                        }));
    // Row 19 still explodes at the dummy's position without a sector, but the sound and noise
    // lines are gone.
    dummy.sector = nullptr;
    EjecutaInteraccionDummy(19, tirador, blanco, dummy, 0, 0, 1.0f);
    EXPECT_EQ(Salida(), (std::vector<std::string>{"explosion 7 300,450 por TIRADOR", "efecto 4 300,450"}))
        << "without the dummy's sector no target sound or noise";
}

// Each window and dummy entry point performs its own row: with no checks asked, every one leaves the
// row's trace line.
TEST_F(Interacciones, WindowAndDummyEntriesPerformTheirRows) {
    CBicho* ventana = mundo.Crea("VENTANA", TPB_VENTANA);
    tirador->SetVentana(ventana);
    CLugar sitio;
    sitio.pos[0] = 700, sitio.pos[1] = 500, sitio.pos[2] = 50;
    sitio.sector = mapa.a->GetSectorBajo(700, 500, 1);
    // The named window entries take no place argument; they use the one registered here for the
    // unit. It must be set before they are called, and it is withdrawn at the end of the test.
    SetPosVentanaBicho(tirador, &sitio);
    CDummy dummy;
    dummy.bicho = blanco;
    dummy.pos[0] = 300, dummy.pos[1] = 450, dummy.pos[2] = 50;
    dummy.sector = mapa.a->GetSectorBajo(300, 450, 1);
    CBicho* t = tirador;
    CBicho* b = blanco;
    CDummy* d = &dummy;
    const float p[3] = {600, 500, 0};
    const struct {
        int fila;
        // The lambdas capture the locals by reference, so the table can be run only while this
        // test's variables exist.
        std::function<void()> ejecuta;
    } casos[] = {
        {1, [&] { DispararArponABichoDesdeVentana(t, b, 0, 0, 1); }},
        {6, [&] { DispararBazookaABichoDesdeVentana(t, b, 0, 0, 1); }},
        {8, [&] { DispararRifleFrancoABichoDesdeVentana(t, b, 0, 0, 1); }},
        {10, [&] { DispararRifleCortoABichoDesdeVentana(t, b, 0, 0, 1); }},
        {11, [&] { DispararPistolaABichoDesdeVentana(t, b, 0, 0, 1); }},
        {12, [&] { DispararMetralletaABichoDesdeVentana(t, b, 0, 0, 1); }},
        {14, [&] { LanzarCuchilloABichoDesdeVentana(t, b, 0, 0, 1); }},
        {16, [&] { DispararSubfusilABichoDesdeVentana(t, b, 0, 0, 1); }},
        {17, [&] { DispararArponADummy(t, d, 0, 0, 1); }},
        {18, [&] { DispararArponADummyDesdeVentana(t, d, 0, 0, 1); }},
        {19, [&] { DispararBazookaADummy(t, d, 0, 0, 1); }},
        {20, [&] { DispararBazookaADummyDesdeVentana(t, d, 0, 0, 1); }},
        {21, [&] { DispararPistolaADummy(t, d, 0, 0, 1); }},
        {22, [&] { DispararMetralletaADummy(t, d, 0, 0, 1); }},
        {23, [&] { DispararTanqueADummy(t, d, 9, 9, 0, 0, 1); }},
        {24, [&] { DispararRifleFrancoADummy(t, d, 0, 0, 1); }},
        {25, [&] { DispararRifleFrancoADummyDesdeVentana(t, d, 0, 0, 1); }},
        {26, [&] { DispararRifleCortoADummy(t, d, 0, 0, 1); }},
        {27, [&] { DispararRifleCortoADummyDesdeVentana(t, d, 0, 0, 1); }},
        {28, [&] { DispararPistolaADummyDesdeVentana(t, d, 0, 0, 1); }},
        {29, [&] { DispararMetralletaADummyDesdeVentana(t, d, 0, 0, 1); }},
        {30, [&] { LanzarCuchilloADummy(t, d, 0, 0, 1); }},
        {31, [&] { LanzarCuchilloADummyDesdeVentana(t, d, 0, 0, 1); }},
        {32, [&] { DispararSubfusilADummy(t, d, 0, 0, 1); }},
        {33, [&] { DispararSubfusilADummyDesdeVentana(t, d, 0, 0, 1); }},
        {35, [&] { DispararArponAPuntoDesdeVentana(t, p, 0, 0, 0, 1); }},
        {54, [&] { DispararRifleFrancoAPuntoDesdeVentana(t, p, 0, 0, 0, 1); }},
        {55, [&] { DispararRifleFrancoSinImpactoAPuntoDesdeVentana(t, p, 0, 0, 0, 1); }},
        {57, [&] { DispararRifleCortoAPuntoDesdeVentana(t, p, 0, 0, 0, 1); }},
        {58, [&] { DispararRifleCortoSinImpactoAPuntoDesdeVentana(t, p, 0, 0, 0, 1); }},
        {59, [&] { DispararPistolaAPuntoDesdeVentana(t, p, 0, 0, 0, 1); }},
        {60, [&] { DispararPistolaSinImpactoAPuntoDesdeVentana(t, p, 0, 0, 0, 1); }},
        {61, [&] { DispararMetralletaAPuntoDesdeVentana(t, p, 0, 0, 0, 1, 0); }},
        {62, [&] { DispararMetralletaSinImpactoAPuntoDesdeVentana(t, p, 0, 0, 0, 1, 0); }},
        {64, [&] { LanzarGranadaAPuntoDesdeVentana(t, p, 0, 0, 0, 1); }},
        {67, [&] { DispararBazookaAPuntoDesdeVentana(t, p, 0, 0, 0, 1); }},
        {69, [&] { DispararSubfusilAPuntoDesdeVentana(t, p, 0, 0, 0, 1); }},
        {71, [&] { LanzarCuchilloAPuntoDesdeVentana(t, p, 0, 0, 0, 1); }},
        {73, [&] { DispararRifleFrancoDirectoADummy(t, d, 0, 0, 1); }},
        {79, [&] { DispararPistolaChusmaABichoDesdeVentana(t, b, 0, 1); }},
        {81, [&] { DispararRifleCortoChusmaABichoDesdeVentana(t, b, 0, 1); }},
        {84, [&] { DispararPistolaChusmaAPuntoDesdeVentana(t, p, 0, 0, 1); }},
        {85, [&] { DispararPistolaChusmaSinImpactoAPuntoDesdeVentana(t, p, 0, 0, 1); }},
        {88, [&] { DispararRifleCortoChusmaAPuntoDesdeVentana(t, p, 0, 0, 1); }},
        {89, [&] { DispararRifleCortoChusmaSinImpactoAPuntoDesdeVentana(t, p, 0, 0, 1); }},
    };
    std::vector<std::string> trazas;
    plat::SetCapturaTraza(
        [](const char* l, void* u) { static_cast<std::vector<std::string>*>(u)->push_back(l); }, &trazas);
    for (const auto& c : casos) {
        // Emptied before each entry, so that a size of 1 means this call left exactly one line.
        trazas.clear();
        c.ejecuta();
        // The colon belongs to the comparison: without it "Interaccion 1" would also match the
        // line of row 10. rfind with position 0 accepts the text just at the start of the line.
        const std::string fila = "Interaccion " + std::to_string(c.fila) + ":";
        EXPECT_TRUE(trazas.size() == 1 && trazas[0].rfind(fila, 0) == 0) << fila;
    }
    plat::SetCapturaTraza(nullptr, nullptr);
    SetPosVentanaBicho(tirador, nullptr);
}

TEST_F(Interacciones, WindowEntriesNeedAWindowAndDummyEntriesADummy) {
    const float p[3] = {600, 500, 0};
    // Drops whatever the set-up logged, so the empty trace expected further down speaks for this
    // test's calls alone.
    Salida();
    // The range is skipped by flag, so the refusal comes from the unit having no window.
    EXPECT_FALSE(CanDispararPistolaABichoDesdeVentana(tirador, blanco, 0, INTER_SIN_DISTANCIA, 1));
    EXPECT_FALSE(CanDispararPistolaChusmaAPuntoDesdeVentana(tirador, p, 0, 0, 1));
    DispararPistolaABichoDesdeVentana(tirador, blanco, 0, 0, 1);
    DispararPistolaAPuntoDesdeVentana(tirador, p, 0, 0, 0, 1);
    EXPECT_FALSE(CanDispararPistolaADummy(tirador, nullptr, 0, 0, 1));
    EXPECT_FALSE(CanDispararRifleFrancoDirectoADummy(tirador, nullptr));
    DispararPistolaADummy(tirador, nullptr, 0, 0, 1);
    DispararPistolaAPuntoDesdeVentana(tirador, nullptr, 0, 0, 0, 1);
    // Nothing was drained since the start of the test, so this one check covers all the performs
    // above: window entries without a window, a null dummy and a null point.
    EXPECT_TRUE(Salida().empty());

    // At a window facing east: the dummy entries see what the generic dummy form sees, and the
    // character-7 rows check only the window's arc.
    CBicho* ventana = mundo.Crea("VENTANA", TPB_VENTANA);
    tirador->SetVentana(ventana);
    CLugar sitio;
    sitio.pos[0] = 700, sitio.pos[1] = 500, sitio.pos[2] = 50;
    sitio.sector = mapa.a->GetSectorBajo(700, 500, 1);
    SetPosVentanaBicho(tirador, &sitio);
    Coloca(blanco, 1350, 500);
    EXPECT_TRUE(CanDispararPistolaChusmaABichoDesdeVentana(tirador, blanco, 0, 1)) << "650 away: no range";
    EXPECT_FALSE(CanDispararPistolaABichoDesdeVentana(tirador, blanco, 0, 0, 1));
    // 550 units behind the window, which even the rows without range or line checks refuse.
    Coloca(blanco, 150, 500);
    EXPECT_FALSE(CanDispararPistolaChusmaABichoDesdeVentana(tirador, blanco, 0, 1)) << "behind the window";
    CDummy dummy;
    dummy.bicho = blanco;
    // The dummy is 150 units in front of the window while its unit is still behind it. The check
    // passes, so the dummy's place decides and not the unit's.
    dummy.pos[0] = 850, dummy.pos[1] = 500, dummy.pos[2] = 50;
    dummy.sector = mapa.a->GetSectorBajo(850, 500, 1);
    EXPECT_TRUE(CanDispararPistolaADummyDesdeVentana(tirador, &dummy, 0, 0, 1));
    // Row 28 asked through the generic form must give the same answer as the named entry.
    EXPECT_EQ(CanDispararPistolaADummyDesdeVentana(tirador, &dummy, 0, 0, 1),
              TestInteraccionVentanaDummy(28, tirador, sitio, blanco, Lugar(dummy), 0, 0, 1));
    DispararMetralletaSinImpactoAPuntoDesdeVentana(tirador, p, 0, 0, 0, 1, 0);
    EXPECT_EQ(Salida().front(), "impacto 600,500 suelo 0 reset 1") << "the caller's floor";
    DispararPistolaAPuntoDesdeVentana(tirador, p, 0, 0, 0, 1);
    EXPECT_EQ(Salida().front(), "impacto 600,500 suelo 1 reset 1");
    SetPosVentanaBicho(tirador, nullptr);
}

TEST_F(Interacciones, TrajectoryImpactsAreAddedOrDroppedWithATraceLine) {
    const float tray[3][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    const float p[3] = {600, 500, 0};
    // The 3 comes back as tipo in the output line, and p as the point of impact.
    CreateImpactoDesdeTrayectoriaBicho(tirador, 3, tray, p);
    EXPECT_EQ(Salida(), (std::vector<std::string>{"trayectoria 3 600,500"}));
    std::vector<std::string> trazas;
    plat::SetCapturaTraza(
        [](const char* l, void* u) { static_cast<std::vector<std::string>*>(u)->push_back(l); }, &trazas);
    salida.aceptaTrayectoria = false;
    CreateImpactoDesdeTrayectoria(tirador, 3, tray, p);
    // Two calls leave one trace line in total: the accepted case above was not captured, and a
    // missing trajectory adds no second line to that of the refused impact.
    CreateImpactoDesdeTrayectoria(tirador, 3, nullptr, p);
    plat::SetCapturaTraza(nullptr, nullptr);
    ASSERT_EQ(trazas.size(), 1u);
    EXPECT_NE(trazas[0].find("descartado"), std::string::npos);
}

// A run-over or a deadly fall reaches the unit as the same impact record as a shot.
TEST_F(Interacciones, CollisionImpactsCarryTheImpactRecord) {
    CDatosImpacto visto;
    CopiaImpactos(blanco, &visto);
    // The first argument is the unit that is hit, the second the one that hits it. The record
    // names the latter as its source and carries its place.
    EnviaImpactoSalvaje(blanco, tirador);
    EXPECT_EQ(visto.fuente, tirador);
    EXPECT_EQ(visto.causa.codigo, CAUSA_IMPACTO_SALVAJE);
    EXPECT_EQ(visto.causa.fuente, tirador);
    EXPECT_EQ(visto.pos[0], 150.0f);
    EXPECT_EQ(visto.sector, tirador->GetSector());
    // The same variable is reused; its source changing from the shooter to null proves that a
    // second record arrived. With nobody to blame, the place falls back to the victim's own x 340.
    EnviaImpactoSalvaje(blanco, nullptr);
    EXPECT_EQ(visto.fuente, nullptr);
    EXPECT_EQ(visto.pos[0], 340.0f) << "a fall: the unit's own place";
}

} // namespace

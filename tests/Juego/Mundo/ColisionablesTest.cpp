// The collision passes over a small outdoor world: who touches whom, the scenario filter, wall
// sections and push-out cylinders, and the world's own walls touched during its tick.
#include "EntornoMundo.h"

#include "../UtilesCompor/ObjetosPrueba.h"
#include "Juego/Caminos/CPathTool.h"
#include "../FlujoPrueba.h"
#include "Juego/Geometria/CArrayEscenarios.h"
#include "Juego/Geometria/CCuerda.h"
#include "Juego/Geometria/CGestorBichosPorEsc.h"
#include "Juego/Geometria/CRejillaCeldas.h"
#include "Juego/Geometria/CGestorColisionables.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Mundo/CMapaMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/RelacionesBandos.h"
#include "Juego/Volumenes/CInfoValla.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

// Three creatures on the grass: A and B 15 apart, C 35 east of B; the crate CAJA overlaps C only.
std::string Criatura(const char* token, int x, int y) {
    // Radius 10 each, so two creatures touch when their centres are less than 20 apart: A and B at
    // 15 do, B and C at 35 do not. The CHOC list is the one Pasa hands to the collision passes.
    return std::string("[ .TOKEN ") + token + " .BANDO ALIADO .POS [ .ESC EXTERIOR .XYZ ( " + std::to_string(x) +
           " " + std::to_string(y) +
           " 0 ) ] .VOLCOLISION ( Cilindro [ .RADIO 10 .ALTURA 50 ] ) .TIPOCOLISION PEATON "
           ".MOTOR ( MotorPeaton [ ] ) .LISTAS ( CHOC ) ]";
}
// The crate has no engine, unlike the creatures. It stands about 15.6 from C (10 across, 12
// along), within the 20 of two radii, and about 27.7 from B, outside it.
const std::string kBichos = ".BICHOS ( " + Criatura("A", 20, 50) + Criatura("B", 35, 50) + Criatura("C", 70, 50) +
                            "[ .TOKEN CAJA .BANDO NEUTRAL .POS [ .ESC EXTERIOR .XYZ ( 60 62 0 ) ] "
                            ".VOLCOLISION ( Cilindro [ .RADIO 10 .ALTURA 20 ] ) .LISTAS ( CHOC ) ] ) ";

// A section that counts its steps.
class CSeccionContada : public CSeccionColisionable {
public:
    void Step() override { pasos++; }
    int32_t pasos = 0;
};

// The passes' view of a world the test lays out.
class CEntornoPrueba : public CEntornoColisionables {
public:
    // A null filter means that no scenario is held back. Otherwise the single byte is the flag of
    // scenario 0, the one scenario these tests use.
    const uint8_t* GetFiltro(int32_t* num) override {
        *num = 1;
        return conFiltro ? &filtro : nullptr;
    }
    int32_t GetNumSecciones() override { return int32_t(secciones.size()); }
    CSeccionColisionable* GetSeccion(int32_t i) override { return secciones[size_t(i)]; }
    int32_t GetNumCilindros() override { return int32_t(cilindros.size()); }
    // Points into the vector, so the list must not grow or shrink during a pass.
    const CCilindroEmpuje* GetCilindro(int32_t i) override { return &cilindros[size_t(i)]; }
    bool conFiltro = false;
    uint8_t filtro = 1;
    std::vector<CSeccionColisionable*> secciones;
    std::vector<CCilindroEmpuje> cilindros;
};

class Colisionables : public EntornoMundo {
protected:
    // The wall text in kParedes goes into the document here, so a derived fixture must set it
    // before calling this. The spies come after the load and write into mensajes whatever the four
    // objects are told from then on.
    void SetUp() override {
        EntornoMundo::SetUp();
        InitPathTools(450);
        mundo = std::make_unique<CMundo>();
        SetMundo(mundo.get());
        ASSERT_EQ(mundo->LoadMundo(Doc("[ " + kBichos + kParedes + " .INTENDENCIA [ ] ]"), MundoBase(), CARPETA), 0);
        for (const char* n : {"A", "B", "C", "CAJA"}) {
            CBicho* b = mundo->FindBicho(n);
            ASSERT_NE(b, nullptr) << n;
            ASSERT_EQ(b->SetComportamiento(new CComporEspia(&mensajes)), 0);
        }
        mundo->AplicaCambios();
    }
    // The world goes first, while the global pointer, the path tools and the message list its
    // spies write to still exist. Left to the members' own destruction, mensajes would go before
    // mundo.
    void TearDown() override {
        mundo.reset();
        SetMundo(nullptr);
        FreePathTools();
        EntornoMundo::TearDown();
    }
    // Runs one collision pass over the CHOC list. The messages are emptied first, so mensajes
    // holds the last pass alone; the engines' contact lists are not touched here.
    void Pasa(CEntornoColisionables* entorno) {
        mensajes.clear();
        // As the world's tick does, the unit grids start empty.
        LimpiaRejillasUnidades(mundo->GetEscenarios()->GetEscenarios(), mundo->GetEscenarios()->GetNum());
        mundo->GetColisionables()->Update(mundo->GetLista(CMundo::CAT_CHOC).GetElementos(), mundo->GetEscenarios(),
                                          entorno);
    }
    // "receiver<-sender:code" for each message, sorted.
    std::vector<std::string> Oidos() const {
        std::vector<std::string> r;
        for (const auto& m : mensajes) {
            // For MSG_APARTATE the data is a point, not a creature, so the cast pointer is not
            // followed in that case. Any other code needs a creature in its data; the rope tests,
            // whose 245 carries none, read mensajes themselves.
            const CBicho* otro = static_cast<const CBicho*>(m.datos);
            r.push_back(m.bicho + "<-" + (m.codigo == CGestorColisionables::MSG_APARTATE ? "punto" : otro->GetNombre()) +
                        ":" + std::to_string(m.codigo));
        }
        // Sorting frees the comparison from the order of delivery but keeps duplicates, so a pair
        // that touches twice shows up twice.
        std::sort(r.begin(), r.end());
        return r;
    }

    std::string kParedes;
    std::unique_ptr<CMundo> mundo;
    std::vector<CComporEspia::CMensaje> mensajes;
};

using Lista = std::vector<std::string>;

TEST_F(Colisionables, CreaturesTouchOncePerPairAndAPlacedEntityIsSortedOnlyOnce) {
    CEntornoPrueba entorno;
    const CGestorColisionables& g = *mundo->GetColisionables();
    Pasa(&entorno);
    EXPECT_EQ(g.GetMoviles().GetNum(), 3u);
    ASSERT_EQ(g.GetMarcados().GetNum(), 1u) << "the crate was just placed";
    // The placed crate touches C in its own pass and again through the cells it covers.
    EXPECT_EQ(Oidos(), (Lista{"A<-B:38", "B<-A:38", "C<-CAJA:38", "C<-CAJA:38", "CAJA<-C:38", "CAJA<-C:38"}));
    // The second pass finds the crate among the others instead of the freshly placed, so its
    // contact with C drops from two messages each way to one.
    Pasa(&entorno);
    EXPECT_EQ(g.GetMarcados().GetNum(), 0u) << "sorting cleared its bit";
    EXPECT_EQ(g.GetOtros().GetNum(), 1u);
    EXPECT_EQ(Oidos(), (Lista{"A<-B:38", "B<-A:38", "C<-CAJA:38", "CAJA<-C:38"}));
}

TEST_F(Colisionables, TouchingCreaturesKeepEachOtherUnlessOneGoesForTheOther) {
    CEntornoPrueba entorno;
    CBicho *a = mundo->FindBicho("A"), *b = mundo->FindBicho("B");
    CMotor *ma = a->GetMotor(), *mb = b->GetMotor();
    // The engines' lists are not emptied between passes here (their tick does it): the cases that
    // keep nothing come first.
    using Bichos = std::vector<CBicho*>;
    // One creature aiming at the other is enough to silence both directions, whichever of the two
    // aims. Moving the last case forward would leave contacts in the engines and break the empty
    // lists expected of the others.
    const struct {
        CBicho* objetivoA;
        CBicho* objetivoB;
        bool tocan;
    } casos[] = {{b, nullptr, false}, {nullptr, a, false}, {nullptr, nullptr, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tocan);
        // The target travels as an integer; a null pointer becomes 0, which stands for no target.
        ma->SetBichoObjetivo(reinterpret_cast<intptr_t>(c.objetivoA));
        mb->SetBichoObjetivo(reinterpret_cast<intptr_t>(c.objetivoB));
        Pasa(&entorno);
        const Lista oidos = Oidos();
        EXPECT_EQ(std::count(oidos.begin(), oidos.end(), "A<-B:38"), c.tocan ? 1 : 0);
        EXPECT_EQ(std::count(oidos.begin(), oidos.end(), "B<-A:38"), c.tocan ? 1 : 0);
        EXPECT_EQ(ma->GetContactos(), c.tocan ? Bichos{b} : Bichos{});
        EXPECT_EQ(mb->GetContactos(), c.tocan ? Bichos{a} : Bichos{});
    }
    EXPECT_TRUE(mundo->FindBicho("C")->GetMotor()->GetContactos().empty()) << "C stands 35 from B";
}

TEST_F(Colisionables, AnUnflaggedScenarioSkipsItsContactsButPushesOutOfItsCylinders) {
    CSeccionContada seccion;
    seccion.escenario = 0, seccion.activa = 1, seccion.altura = 30;
    seccion.a[0] = 20, seccion.a[1] = 40, seccion.b[0] = 20, seccion.b[1] = 60; // through A
    // The section speaks in its owner's name: A hears 38 from the crate, and the crate hears 39
    // from A.
    seccion.dueno = mundo->FindBicho("CAJA");
    CEntornoPrueba entorno;
    entorno.secciones = {&seccion};
    // The creature's centre decides, not its outline: B is 5 from the axis, within the radius of
    // 8, while A at 10 stays out although its own radius reaches in.
    entorno.cilindros = {{0, {30, 50, 0}, 8.0f, 40.0f}}; // holds B only
    Pasa(&entorno);                                      // sorts the crate out of the placed ones
    // Without a filter both halves run. With one, a flagged scenario gets its contacts and section
    // steps but no push-out, and an unflagged one gets the push-out alone.
    const struct {
        bool conFiltro;
        uint8_t filtro;
        Lista oidos;
        int32_t pasos;
    } casos[] = {
        {false, 0, {"A<-B:38", "A<-CAJA:38", "B<-A:38", "B<-punto:158", "C<-CAJA:38", "CAJA<-A:39", "CAJA<-C:38"}, 1},
        {true, 1, {"A<-B:38", "A<-CAJA:38", "B<-A:38", "C<-CAJA:38", "CAJA<-A:39", "CAJA<-C:38"}, 1},
        {true, 0, {"B<-punto:158"}, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.conFiltro) + " " + std::to_string(c.filtro));
        entorno.conFiltro = c.conFiltro;
        entorno.filtro = c.filtro;
        seccion.pasos = 0;
        Pasa(&entorno);
        EXPECT_EQ(Oidos(), c.oidos);
        EXPECT_EQ(seccion.pasos, c.pasos);
    }
    // B is pushed straight out past the rim, east of the axis.
    entorno.conFiltro = false;
    Pasa(&entorno);
    auto it = std::find_if(mensajes.begin(), mensajes.end(), [](const auto& m) { return m.codigo == 158; });
    ASSERT_NE(it, mensajes.end());
    const float* punto = static_cast<const float*>(it->datos);
    // The axis is at x = 30 and the rim at 30 + 8 = 38; the point lies half a unit beyond. B is
    // due east of the axis, so y stays at 50.
    EXPECT_NEAR(punto[0], 38.5f, 1e-4f);
    EXPECT_NEAR(punto[1], 50.0f, 1e-4f);
    // An inactive section still touches but takes no step.
    seccion.activa = 0;
    seccion.pasos = 0;
    Pasa(&entorno);
    EXPECT_EQ(seccion.pasos, 0);
    EXPECT_EQ(std::count_if(mensajes.begin(), mensajes.end(), [](const auto& m) { return m.codigo == 39; }), 1);
}


// A rope's view of the world: the test's own rope list.
class CEntornoCuerdas : public CEntornoColisionables {
public:
    // Adds ropes alone; the filter, sections and cylinders are left to the base class's answers.
    int32_t GetNumCuerdas() override { return int32_t(cuerdas.size()); }
    CCuerda* GetCuerda(int32_t i) override { return cuerdas[size_t(i)]; }
    std::vector<CCuerda*> cuerdas;
};

// A side that the creatures' side (all three are of one side) takes for an enemy, and one it does not.
int32_t BandoDe(int32_t aliado, bool enemigo) {
    // Gives the lowest side that fits, passing over side 4, or -1 when none does.
    for (int32_t b = 0; b < NUM_BANDOS; b++)
        if (IsBandoEnemigo(aliado, b) == enemigo && b != 4) return b;
    return -1;
}

TEST_F(Colisionables, AnActiveRopeTripsTheEnemiesInItsBandAtItsHeightEveryTick) {
    // A rope along y = 50 + d from x = 0 to 60 at knee height: A (x 20) and B (x 35) stand by it, C
    // (x 70) beyond its end.
    CBicho* a = mundo->FindBicho("A");
    CCuerda cuerda;
    ASSERT_EQ(cuerda.Init(7), 0);
    const int32_t enemigo = BandoDe(a->GetBando(), true), amigo = BandoDe(a->GetBando(), false);
    ASSERT_GE(enemigo, 0);
    ASSERT_GE(amigo, 0);
    CEntornoCuerdas entorno;
    entorno.cuerdas.push_back(&cuerda);
    // The offsets and heights bracket the limits. A rope at y = 61.9 still trips A and B and one
    // at 62 does not; for creatures 50 tall standing at z = 0, a height of 50.1 still counts and
    // 50.2 does not. Posture 11 is given to A alone, so B must still trip.
    struct Caso {
        const char* que;
        float d;         // the rope's offset from the creatures' line
        float z;         // the rope's height
        int32_t bando;   // the rope owner's side
        int32_t postura; // A's posture code
        bool activa;
        Lista oidos;
    } casos[] = {
        {"just inside the band", 11.9f, 20, enemigo, 0, true, {"A<-nadie:245", "B<-nadie:245"}},
        {"on the band's edge", 12.0f, 20, enemigo, 0, true, {}},
        {"a crouching unit passes under", 0, 20, enemigo, 11, true, {"B<-nadie:245"}},
        {"the owner's friends", 0, 20, amigo, 0, true, {}},
        {"over their heads", 0, 50.2f, enemigo, 0, true, {}},
        {"at their heads' top", 0, 50.1f, enemigo, 0, true, {"A<-nadie:245", "B<-nadie:245"}},
        {"an inactive rope", 0, 20, enemigo, 0, false, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        // Each case starts from an inactive rope, so SetActiva works on the new ends and not on
        // what the last case left.
        cuerda.activa = 0;
        const float i[3] = {0, 50 + c.d, c.z}, f[3] = {60, 50 + c.d, c.z};
        cuerda.SetExtremos(i, f, 0);
        cuerda.bando = c.bando;
        ASSERT_EQ(cuerda.SetActiva(c.activa), 0);
        a->SetPostura(c.postura);
        // Two passes with nothing moved between them: a rope that tripped a creature just once
        // would fail on the second.
        for (int tick = 0; tick < 2; tick++) {
            Pasa(&entorno);
            Lista tropiezos;
            // Code 245 comes without data, hence "nadie"; a "?" would show that a sender had been
            // attached.
            for (const auto& m : mensajes)
                if (m.codigo == 245) tropiezos.push_back(m.bicho + "<-" + (m.datos ? "?" : "nadie") + ":245");
            std::sort(tropiezos.begin(), tropiezos.end());
            EXPECT_EQ(tropiezos, c.oidos) << "tick " << tick;
        }
    }
    a->SetPostura(0);
}

TEST_F(Colisionables, ARopeTellsItsOwnerWhomItTripped) {
    CBicho* a = mundo->FindBicho("A");
    CBicho* dueno = mundo->FindBicho("CAJA");
    CCuerda cuerda;
    cuerda.Init(1);
    // B stands 15 east of this rope, outside the band of 12, so A is the one creature it can trip.
    const float i[3] = {20, 40, 20}, f[3] = {20, 60, 20}; // across A alone
    cuerda.SetExtremos(i, f, 0);
    cuerda.bando = BandoDe(a->GetBando(), true);
    cuerda.dueno = dueno;
    ASSERT_EQ(cuerda.SetActiva(true), 0);
    CEntornoCuerdas entorno;
    entorno.cuerdas.push_back(&cuerda);
    Pasa(&entorno);
    // Not sorted, so the order counts too: A is tripped before the owner is told, and 246 carries
    // the tripped creature.
    Lista r;
    for (const auto& m : mensajes)
        if (m.codigo == 245 || m.codigo == 246)
            r.push_back(m.bicho + ":" + std::to_string(m.codigo) + (m.datos ? std::string("/") + static_cast<const CBicho*>(m.datos)->GetNombre() : ""));
    EXPECT_EQ(r, (Lista{"A:245", "CAJA:246/A"}));
}

TEST(Cuerda, TheDrawnLineFollowsTheEndsOnlyWhileActiveAndARopeComesBackAlikeFromASave) {
    CCuerda c;
    c.Init(3);
    // Both calls report 1 until SetExtremos has given the rope a scenario, here number 2.
    EXPECT_EQ(c.SetModo(1), 1) << "no scenario yet: nothing to draw on";
    EXPECT_EQ(c.SetActiva(true), 1);
    const float i[3] = {0, 0, 15}, f[3] = {30, 40, 15};
    c.SetExtremos(i, f, 2);
    ASSERT_EQ(c.SetModo(1), 0);
    ASSERT_NE(c.GetLinea(), nullptr);
    EXPECT_EQ(c.GetLinea()->b[1], 40.0f);
    ASSERT_EQ(c.SetActiva(true), 0);
    c.SetActiva(false);
    EXPECT_EQ(c.GetLinea(), nullptr) << "switched off: the line goes";
    const float f2[3] = {50, 0, 15};
    // The ends are changed while the rope is off. The drawing mode outlasts the switch, so
    // SetActiva(true) alone brings the line back, now ending at x = 50 instead of 30.
    c.SetExtremos(i, f2, 2);
    c.SetActiva(true);
    ASSERT_NE(c.GetLinea(), nullptr) << "switched on again: rebuilt at the current ends";
    EXPECT_EQ(c.GetLinea()->b[0], 50.0f);
    EXPECT_NEAR(c.GetAlturaEn(f2), 15.0f, 1e-6f);
    c.bando = 1;
    CCuerda leida;
    bool igual = false;
    const std::vector<uint8_t> bytes = IdaYVuelta(c, leida, &igual);
    EXPECT_TRUE(igual);
    EXPECT_TRUE(leida.IsActiva());
    // The reloaded rope has its line again without any call to SetModo or SetActiva.
    ASSERT_NE(leida.GetLinea(), nullptr);
    // Every cut is tried, from no bytes at all to one short of the end. A failed read must also
    // leave the rope inactive, not half restored.
    for (size_t n = 0; n < bytes.size(); n++) {
        CFlujoPrueba corto(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(n)));
        CCuerda r;
        EXPECT_NE(r.Serialize(0, &corto), 0) << n << " of " << bytes.size() << " bytes";
        EXPECT_FALSE(r.IsActiva());
    }
}

TEST(Cuerda, ASaveWithTwoRopesOfOneIdOrAnActiveRopeWithoutAScenarioIsRefused) {
    CMapaMundo mapa;
    CCuerda* a = mapa.CreateCuerda();
    CCuerda* b = mapa.CreateCuerda();
    ASSERT_TRUE(a && b);
    // Forces the clash by hand. Writing does not object to it; the check is made on reading.
    b->id = a->id;
    CFlujoPrueba escrito;
    ASSERT_EQ(mapa.SerializeCuerdas(1, &escrito), 0);
    CFlujoPrueba lectura(escrito.Datos());
    CMapaMundo leido;
    EXPECT_NE(leido.SerializeCuerdas(0, &lectura), 0) << "removing one would remove both";
    CCuerda sinEscenario;
    sinEscenario.Init(1);
    // The field is set directly because SetActiva refuses a rope without a scenario. This one,
    // too, can be written but not read back.
    sinEscenario.activa = 1;
    CFlujoPrueba cuerda;
    ASSERT_EQ(sinEscenario.Serialize(1, &cuerda), 0);
    CFlujoPrueba lee(cuerda.Datos());
    CCuerda r;
    EXPECT_NE(r.Serialize(0, &lee), 0);
    EXPECT_FALSE(r.IsActiva());
}

class ColisionablesParedes : public Colisionables {
protected:
    // A's centre is 8 from the wall and its radius 10, so they overlap; B, 23 away, does not reach
    // it. LEJOS is far from all the creatures. The text must be ready before the base SetUp, which
    // builds the document from it.
    void SetUp() override {
        // A wall along x = 12, right beside A.
        kParedes = ".PAREDES_GOLPEABLES ( [ .NOMBRE MURETE .ESCENARIO EXTERIOR .BASEIZ ( 12 30 0 ) "
                   ".BASEDER ( 12 70 0 ) .ALTURA 40 ] [ .NOMBRE LEJOS .ESCENARIO EXTERIOR .BASEIZ ( 90 90 0 ) "
                   ".BASEDER ( 95 95 0 ) .ALTURA 40 ] ) ";
        Colisionables::SetUp();
    }
};

TEST_F(ColisionablesParedes, TheWorldsTickTellsAWallTheCreaturesThatTouchIt) {
    // Contacts are handled in the active scenarios only: A keeps the outdoor one active.
    mundo->GetGestorBichosPorEsc()->AddForzado(mundo->FindBicho("A"));
    // Read before Update, as the wall is stamped with the number the tick began with.
    const int32_t tick = mundo->GetTick();
    mundo->Update();
    const CMapaMundo& mapa = GetMapaMundo();
    // One contact, from A; the whole tick runs here with the world's own walls, not with a test
    // environment as in Pasa.
    EXPECT_EQ(mapa.FindParedGolpeable("MURETE")->contactos, 1u);
    EXPECT_EQ(mapa.FindParedGolpeable("MURETE")->tickContacto, tick);
    EXPECT_EQ(mapa.FindParedGolpeable("LEJOS")->contactos, 0u);
}

} // namespace

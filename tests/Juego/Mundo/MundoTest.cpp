// The world: loading the demo world, its tick order, its teardown order, the registry's deferred
// changes and hostile world sections.
#include "EntornoMundo.h"

#include "Juego/Comportamientos/CComportamiento.h"
#include "Juego/Geometria/CArrayEscenarios.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Mundo/CDescripcionEscenario.h"
#include "Juego/Mundo/CGestorDescEscenarios.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Posiciones/CTablasSoldados.h"
#include "../GuionEspia.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

using Mundo = EntornoMundo;

// Three units, each of a different side, whose category words fix the counts tested below: VISI
// names all three, EJEC names UNIDAD_1 and UNIDAD_2, and the lower-case "sele" of CAJA_1 is there
// to be ignored. The text in extra lands beside .BICHOS at the top level of the section, so it
// must be whole entries such as ".ESCENARIOS ( ... )".
std::string MundoMision(const std::string& extra = "") {
    return "[ .BICHOS ( " + Unidad("UNIDAD_1", "ALIADO", 50, 50, "VISI EJEC CHOC SELE") + " " +
           Unidad("UNIDAD_2", "ALEMAN", 150, 250, "VISI EJEC") + " " +
           Unidad("CAJA_1", "NEUTRAL", 250, 50, "VISI sele") + " ) .INTENDENCIA [ ] " + extra + " ]";
}

// A behaviour that records its ticks and can act on the world while the entity list is walked.
struct CComporGuion : CComportamiento {
    int ticks = 0;
    // One-shot request: the next tick asks the world to remove yo and clears it. yo must be set
    // first, because the tick reads its name.
    bool quitarse = false;
    // One-shot too: the unit to add during the next tick, or null for none.
    CBicho* nuevo = nullptr;
    CBicho* yo = nullptr;
    void Tick() override {
        ticks++;
        // The world comes from the global that SetMundo sets, so a test using this behaviour has
        // to call SetMundo before it updates the world.
        CMundo* m = GetMundo();
        if (quitarse) {
            // The removal is accepted (0) but only queued: the entity list is being walked at this
            // moment, so the unit must still be found by name right after the call.
            EXPECT_EQ(m->RemoveBicho(yo), 0);
            EXPECT_EQ(m->FindBicho(yo->GetNombre()), yo) << "still in the world until the end of the tick";
            quitarse = false;
        }
        if (nuevo) {
            // First the world, then the category. CAT_EJEC is what gets the new unit's behaviour
            // ticked, from the next tick on.
            EXPECT_EQ(m->AddBicho(nuevo), 0);
            EXPECT_EQ(m->AddBichoListas(nuevo, CMundo::CAT_EJEC), 0);
            // Without this the next tick would add the same unit again, and AddBicho answers 1 for
            // a unit already in the world.
            nuevo = nullptr;
        }
    }
};
struct CComporContador : CComportamiento {
    int ticks = 0;
    void Tick() override { ticks++; }
};

// The exact trace of one tick, 45 entries compared as whole strings. Adding, moving or renaming a
// phase of the update means changing this table, and the two-digit numbers after it, in the same
// step.
const std::vector<std::string> ORDEN_TICK = {"01 vaciar rejillas",
                                             "02 escenarios activos",
                                             "03 mascaras por escenario",
                                             "04 escenarios vistos",
                                             "05 zonas de alarma",
                                             "06 granadas",
                                             "07 descripciones",
                                             "08 ruidos",
                                             "09 ruido por escenario",
                                             "10 sonidos fisicos",
                                             "11 rastros",
                                             "12 cables",
                                             "13 ocupacion de zonas",
                                             "14 conos de vision",
                                             "15 vista compartida",
                                             "16 llenar rejillas",
                                             "17 bichos",
                                             "18 objetivos compartidos",
                                             "19 grupos de percepcion",
                                             "20 entes",
                                             "21 objetos activos",
                                             "22 impactos",
                                             "23 objetos efimeros",
                                             "24 grupos de script",
                                             "25 particulas",
                                             "26 script",
                                             "27 sonidos ambiente",
                                             "28 paredes golpeables",
                                             "29 scripts de destruccion",
                                             "30 bombardeos",
                                             "31 olas",
                                             "32 vaciar rejillas de dummies",
                                             "33 colisionables",
                                             "34 explosiones",
                                             "35 testigo y vistas",
                                             "36 dummies",
                                             "37 agua",
                                             "38 destrozos logicos",
                                             "39 mapa de invasion",
                                             "40 animaciones 2d",
                                             "41 tramos y atencion",
                                             "42 bajas y cambios",
                                             "43 flasheos",
                                             "44 seleccion",
                                             "45 muertes por jugador"};

} // namespace

// One world goes through its whole life here: load, five ticks, teardown and a second load. The
// checks on the lists come before the ticks, and the trace in orden is emptied before each stretch
// that is compared.
TEST_F(Mundo, LoadsTheDemoWorldTicksInItsOrderAndTearsDownInItsOrder) {
    // Declared before the world so that it is destroyed after it: locals go in reverse order.
    CEspiaGuion espia;
    auto mundo = std::make_unique<CMundo>();
    SetMundo(mundo.get());
    ASSERT_EQ(mundo->LoadMundo(Doc(MundoMision()), MundoBase(), CARPETA), 0);
    ASSERT_TRUE(mundo->IsCargado());
    EXPECT_EQ(GetServiciosMundo(), mundo.get());

    // The base mission's 2D scenarios (the field, the cellar and the riverbed under the deep water) with
    // their sector files and descriptions.
    ASSERT_EQ(mundo->GetNumEscenarios(), 3);
    // The lookup ignores case: these names are in lower case, while another test finds the same
    // scenario as "EXTERIOR".
    EXPECT_EQ(mundo->GetNumEscenario("exterior"), 0);
    EXPECT_EQ(mundo->GetNumEscenario("interior"), 1);
    EXPECT_EQ(mundo->GetNumEscenario("fondorio"), 2);
    ASSERT_NE(mundo->GetEscenario(0), nullptr);
    EXPECT_GT(mundo->GetEscenario(0)->GetNumSectores(), 0u);
    EXPECT_EQ(mundo->GetDescEscenarios()->GetDescripcion(0)->GetTipo(), CDescripcionEscenario::TIPO_2D);
    EXPECT_STREQ(mundo->GetGrlMiniMapa(), "MINIDEMO");
    // The crowd parameter file of the demo, read with the world.
    EXPECT_TRUE(CTablasSoldados::IsValida());
    EXPECT_NE(CTablasSoldados::FindChusma("centinela"), nullptr);
    // 90 degrees: the half angle 45 degrees as a binary angle.
    EXPECT_EQ(mundo->GetAnguloBichosInteresantes(), 0x20000000u);
    EXPECT_EQ(mundo->GetColorVistaMundo(CDescripcionEscenario::ALEMAN_CERCA), 0xFF103818u);
    EXPECT_EQ(mundo->GetColorVistaMundo(CDescripcionEscenario::ALEMAN_RANGO_FOCO), 0xFFFF00FFu);

    // Units from their descriptions, placed in the scenario, filed in their categories.
    CBicho* u1 = mundo->FindBicho("unidad_1");
    ASSERT_NE(u1, nullptr);
    EXPECT_EQ(u1->GetEscenario(), 0);
    EXPECT_NE(u1->GetSector(), nullptr);
    // UNIDAD_1 and UNIDAD_2 name EJEC; all three units name VISI.
    EXPECT_EQ(mundo->GetLista(CMundo::CAT_EJEC).GetElementos().GetNumElementos(), 2u);
    EXPECT_EQ(mundo->GetLista(CMundo::CAT_VISI).GetElementos().GetNumElementos(), 3u);
    // A category name in lower case is ignored.
    EXPECT_EQ(mundo->GetLista(CMundo::CAT_SELE).GetElementos().GetNumElementos(), 1u);
    // Each of the three units has its own side, so the list of side 0 holds one.
    EXPECT_EQ(mundo->GetListaBando(0)->GetElementos().GetNumElementos(), 1u);

    // The test keeps this pointer just to read the count and does not delete the object, so the
    // reads must come before Free.
    auto* compor = new CComporContador;
    u1->SetComportamiento(compor);
    // Drops whatever the load traced. From here entry t * 45 + i of orden is phase i of tick t.
    orden.clear();
    const int N = 5;
    for (int i = 0; i < N; ++i)
        mundo->Update();
    EXPECT_EQ(compor->ticks, N);
    EXPECT_EQ(CEspiaGuion::De(mundo->GetScript())->pasos, N);
    // An ASSERT, because the loops below index orden by this size: 5 ticks of 45 phases make 225
    // entries. For example tick 2, phase index 16 is entry 106 and must read "17 bichos".
    ASSERT_EQ(orden.size(), ORDEN_TICK.size() * N);
    for (int t = 0; t < N; ++t)
        for (size_t i = 0; i < ORDEN_TICK.size(); ++i)
            ASSERT_EQ(orden[t * ORDEN_TICK.size() + i], ORDEN_TICK[i]) << "tick " << t;

    // Emptied again so that the teardown steps are not mixed with those of the ticks.
    orden.clear();
    mundo->Free();
    EXPECT_FALSE(mundo->IsCargado());
    EXPECT_EQ(mundo->GetNumEscenarios(), 0);
    EXPECT_EQ(mundo->FindBicho("UNIDAD_1"), nullptr);
    EXPECT_FALSE(CTablasSoldados::IsCargada());
    // Freeing must also withdraw the world as the provider of services, or other code would go on
    // calling a world with nothing loaded.
    EXPECT_NE(GetServiciosMundo(), mundo.get());
    const std::vector<std::string> libera = Pasos("libera");
    ASSERT_EQ(libera.size(), 18u);
    // Each entry must start with its own number, counted from 1. "libera 1 " has 9 characters and
    // "libera 10 " has 10, hence one more from index 9 on; the trailing space keeps step 1 from
    // matching step 10.
    for (size_t i = 0; i < libera.size(); ++i)
        EXPECT_EQ(libera[i].substr(0, 9 + (i >= 9)), "libera " + std::to_string(i + 1) + " ");
    // A freed world loads again.
    ASSERT_EQ(mundo->LoadMundo(Doc(MundoMision()), MundoBase(), CARPETA), 0);
    // The global must not outlive the world, which the unique_ptr destroys at the end of the test.
    SetMundo(nullptr);
}

// Three ticks: in the first, UNIDAD_1's behaviour adds a unit; in the second, that unit runs for
// the first time; in the third, UNIDAD_1 removes itself. Both changes are made from inside the
// walk of the entity list that the behaviour is part of.
TEST_F(Mundo, ChangesMadeWhileTheListsAreWalkedApplyAtTheEndOfTheTick) {
    CMundo mundo;
    SetMundo(&mundo);
    ASSERT_EQ(mundo.LoadMundo(Doc(MundoMision()), MundoBase(), CARPETA), 0);
    CBicho* u1 = mundo.FindBicho("UNIDAD_1");
    auto* guion = new CComporGuion;
    guion->yo = u1;
    u1->SetComportamiento(guion);

    // Built by hand instead of from a description. It needs its name and behaviour before the tick
    // that adds it, since the checks find it by name and count its ticks.
    auto* nuevo = new CBicho;
    nuevo->Init("NUEVO", "ALIADO", "");
    auto* contador = new CComporContador;
    nuevo->SetComportamiento(contador);
    guion->nuevo = nuevo;
    mundo.Update();
    // Added during the walk: in the world now, first updated in the next tick.
    EXPECT_EQ(mundo.FindBicho("NUEVO"), nuevo);
    // The walk in progress must not reach a unit added during it, so the count is still 0 although
    // the unit can already be found.
    EXPECT_EQ(contador->ticks, 0);
    mundo.Update();
    EXPECT_EQ(contador->ticks, 1);

    guion->quitarse = true;
    mundo.Update();
    EXPECT_EQ(mundo.FindBicho("UNIDAD_1"), nullptr);
    // The load filed 2 units, NUEVO made 3, and UNIDAD_1 leaving makes 2 again: UNIDAD_2 and
    // NUEVO. The removal has to empty the category lists as well as the name lookup.
    EXPECT_EQ(mundo.GetLista(CMundo::CAT_EJEC).GetElementos().GetNumElementos(), 2u);
    SetMundo(nullptr);
}

// A unit's m_categoriasMundo bits and the category lists record the same fact twice. Update is not
// called here: the queued changes are applied by hand, so each refusal can be checked by itself.
// The calls answer 0 when the change is accepted and 1 when it is refused.
TEST_F(Mundo, RegistryAnswersAndItsBitsNeverDisagreeWithItsLists) {
    CMundo mundo;
    ASSERT_EQ(mundo.LoadMundo(Doc(MundoMision()), MundoBase(), CARPETA), 0);
    CBicho* caja = mundo.FindBicho("CAJA_1");
    ASSERT_NE(caja, nullptr);

    EXPECT_EQ(mundo.AddBicho(nullptr), 1);
    EXPECT_EQ(mundo.AddBicho(caja), 1) << "already in the world";
    EXPECT_EQ(mundo.AddBichoListas(caja, CMundo::CAT_VISI), 1) << "already in the category";
    // Highlight categories: one call sets several, a later one is refused while one is held.
    EXPECT_EQ(mundo.AddBichoListas(caja, CMundo::CAT_FLAS | CMundo::CAT_FLAE), 0);
    // The mask leaves out the bits that CAJA_1 already has from the load, such as CAT_VISI.
    EXPECT_EQ(caja->m_categoriasMundo & (CMundo::CAT_FLAS | CMundo::CAT_FLAE),
              CMundo::CAT_FLAS | CMundo::CAT_FLAE);
    // FLAS and FLAE are still held, so FLAC is refused even though the unit does not have that
    // one.
    EXPECT_EQ(mundo.AddBichoListas(caja, CMundo::CAT_FLAC), 1);

    // A remove that meets a locked ring is dropped and the bit stays with the list.
    CListaDiferida<CBicho>& visi = mundo.GetLista(CMundo::CAT_VISI);
    // Locking by hand stands for a change that arrives at a moment when the list cannot queue it.
    visi.Bloquea();
    EXPECT_EQ(mundo.RemoveBichoListas(caja, CMundo::CAT_VISI), 1);
    // Clearing the bit here would leave a unit that is in the list but says it is not, and a later
    // add would be let through twice.
    EXPECT_TRUE(caja->m_categoriasMundo & CMundo::CAT_VISI);
    visi.Desbloquea();
    // An add that meets a locked ring is dropped and the bit stays clear.
    CListaDiferida<CBicho>& choc = mundo.GetLista(CMundo::CAT_CHOC);
    choc.Bloquea();
    EXPECT_EQ(mundo.AddBichoListas(caja, CMundo::CAT_CHOC), 1);
    EXPECT_FALSE(caja->m_categoriasMundo & CMundo::CAT_CHOC);
    choc.Desbloquea();
    // A refused request must be gone, not postponed: after both lists are unlocked and the queues
    // applied, VISI still has the unit and CHOC does not.
    mundo.AplicaCambios();
    EXPECT_TRUE(visi.Contiene(caja));
    EXPECT_FALSE(choc.Contiene(caja));

    // Removing twice in a tick queues once.
    EXPECT_EQ(mundo.RemoveBicho(caja), 0);
    EXPECT_EQ(mundo.RemoveBicho(caja), 1);
    // A removal accepted by RemoveBicho takes effect through these two calls; after them the unit
    // is out of the lookup and out of its category list.
    mundo.ProcessBajas();
    mundo.AplicaCambios();
    EXPECT_EQ(mundo.FindBicho("CAJA_1"), nullptr);
    EXPECT_FALSE(visi.Contiene(caja));

    // Valid indices run from 0 to GetNumManejables() - 1. One step outside either end gives null,
    // and a search for an empty name gives -1.
    EXPECT_EQ(mundo.GetManejable(-1), nullptr);
    EXPECT_EQ(mundo.GetManejable(mundo.GetNumManejables()), nullptr);
    EXPECT_EQ(mundo.FindManejablePorNombre(""), -1);
}

TEST_F(Mundo, AMissionThatAddsScenariosPutsThemFirstAndDescriptionsFollowTheSameOrder) {
    // The mission's own list comes before the base mission's, for the scenarios and for their
    // descriptions alike, so description i is scenario i and units find theirs by name.
    CMundo mundo;
    // A 3D scenario with the sector file of an existing one, so the name and the type are what
    // tell it apart.
    const std::string extra = ".ESCENARIOS ( [ .NOMBRE \"PATIO\" .TIPO \"3D\" .SECTORES \"EXTERIOR.SEC\" ] )";
    ASSERT_EQ(mundo.LoadMundo(Doc(MundoMision(extra)), MundoBase(), CARPETA), 0);
    ASSERT_EQ(mundo.GetNumEscenarios(), 4);
    ASSERT_EQ(mundo.GetEscenarios()->GetNum(), 4u);
    // Scenario names and descriptions are kept in separate lists that share an index. If one were
    // merged in another order, a scenario would be paired with the wrong description.
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_STREQ(mundo.GetEscenario(i)->nombre, mundo.GetNombreEscenario(i));
        EXPECT_EQ(mundo.GetDescEscenarios()->GetDescripcion(i)->GetIndice(), i);
    }
    EXPECT_EQ(mundo.GetNumEscenario("PATIO"), 0);
    EXPECT_EQ(mundo.GetNumEscenario("EXTERIOR"), 1);
    EXPECT_EQ(mundo.GetDescEscenarios()->GetDescripcion(0)->GetTipo(), CDescripcionEscenario::TIPO_3D);
    // The same unit is in scenario 0 when the mission adds none. PATIO pushes EXTERIOR to 1, so a
    // number fixed before the lists are joined would put the unit in the wrong place.
    EXPECT_EQ(mundo.FindBicho("UNIDAD_1")->GetEscenario(), 1);
}

// Each bad section must make the load return 1, leave no scenarios and no services pointer, and
// trace a message with the cause, the mission folder and the step.
TEST_F(Mundo, HostileWorldSectionsFailWithAMessageAndLeaveNoWorld) {
    const std::string unidades = MundoMision();
    struct Caso {
        const char* nombre;
        std::string mision;
        // False for the scenario cases: the base mission brings three valid scenarios of its own,
        // which would hide an empty list and add to the count.
        bool conBase;
        const char* mensaje;
    };
    std::string muchos = "[ .BICHOS ( ";
    // The <= writes MAX_BICHOS_LISTA + 1 entries, one over the limit. A "0" is no valid unit
    // either, yet the expected message is the one about the maximum, so the count has to be
    // refused before the entries are read.
    for (int i = 0; i <= CMundo::MAX_BICHOS_LISTA; ++i)
        muchos += "0 ";
    muchos += ") ]";
    std::string escenarios = "[ .ESCENARIOS ( ";
    // One over the limit again, but with well-formed entries, so that the count is the one thing
    // wrong.
    for (int i = 0; i <= CMundo::MAX_ESCENARIOS; ++i)
        escenarios += "[ .NOMBRE E" + std::to_string(i) + " .TIPO \"2D\" .SECTORES \"EXTERIOR.SEC\" ] ";
    escenarios += ") ]";
    const std::vector<Caso> casos = {
        {"no scenarios at all", "[ .INTENDENCIA [ ] ]", false, "ESCENARIOS no tiene ningun escenario"},
        {"bad scenario type", "[ .ESCENARIOS ( [ .NOMBRE \"X\" .TIPO \"4D\" .SECTORES \"EXTERIOR.SEC\" ] ) ]",
         false, "TIPO desconocido"},
        {"missing sector file",
         "[ .ESCENARIOS ( [ .NOMBRE \"X\" .TIPO \"2D\" .SECTORES \"NOEXISTE.SEC\" ] ) ]", false,
         "NOEXISTE.SEC"},
        {"scenario without sector file", "[ .ESCENARIOS ( [ .NOMBRE \"X\" .TIPO \"2D\" ] ) ]", false,
         "no tiene fichero de SECTORES"},
        {"scenario without name", "[ .ESCENARIOS ( [ .TIPO \"2D\" .SECTORES \"EXTERIOR.SEC\" ] ) ]", false,
         "no tiene NOMBRE"},
        {"unit without position", "[ .BICHOS ( [ .TOKEN MALO ] ) ]", true, "BICHOS no se lee"},
        {"unit that is not a description", "[ .BICHOS ( 7 ) ]", true, "BICHOS no se lee"},
        {"unreadable category list",
         "[ .BICHOS ( [ .TOKEN A .POS [ .ESC EXTERIOR .XYZ ( 1 1 0 ) ] .LISTAS ( ( 1 ) ) ] ) ]", true,
         "LISTAS del bicho A"},
        {"huge unit count", muchos, true, "maximo"},
        {"huge scenario count", escenarios, false, "maximo"},
        {"command entity without definition", "[ .ENTES ( ( \"EntePatrulla\" ) ) ]", true, "ENTES"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Messages left by the previous case could otherwise satisfy the checks of this one.
        trazas.clear();
        CMundo mundo;
        EXPECT_EQ(mundo.LoadMundo(Doc(c.mision), c.conBase ? MundoBase() : nullptr, CARPETA), 1);
        EXPECT_FALSE(mundo.IsCargado());
        EXPECT_EQ(mundo.GetNumEscenarios(), 0);
        EXPECT_NE(GetServiciosMundo(), &mundo);
        EXPECT_TRUE(TrazaContiene(c.mensaje)) << c.mensaje;
        EXPECT_TRUE(TrazaContiene("DATA\\MISIONES\\DEMO\\")) << "the failure names the mission folder";
        EXPECT_TRUE(TrazaContiene("en el paso")) << "and the step";
    }
    trazas.clear();
    CMundo sinSeccion;
    // A valid base mission does not make up for a null mission section.
    EXPECT_EQ(sinSeccion.LoadMundo(nullptr, MundoBase(), CARPETA), 1);
    EXPECT_TRUE(TrazaContiene("no hay seccion MUNDO"));
}

// Values of the wrong type still load as before (no units, a coordinate of 0), but never silently.
TEST_F(Mundo, WrongTypedUnitListsAndCoordinatesAreTraced) {
    const struct {
        const char* nombre;
        std::string mision;
        const char* mensaje;
    } casos[] = {
        {"a value where the unit list goes", "[ .BICHOS 7 .INTENDENCIA [ ] ]", "BICHOS es un valor (\"7\")"},
        {"a word for a coordinate",
         "[ .BICHOS ( [ .TOKEN A .POS [ .ESC EXTERIOR .XYZ ( 10 diez 0 ) ] ] ) .INTENDENCIA [ ] ]",
         "Bicho A: la coordenada 1 de POS XYZ no es un numero"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        trazas.clear();
        CMundo mundo;
        // These loads succeed, unlike the hostile ones, so the trace is the one sign that a value
        // was not understood. The coordinate in the message counts from 0: in ( 10 diez 0 ) the
        // word is coordinate 1.
        EXPECT_EQ(mundo.LoadMundo(Doc(c.mision), MundoBase(), CARPETA), 0);
        EXPECT_TRUE(TrazaContiene(c.mensaje)) << c.mensaje;
    }
    // Numbers in every form the readers take raise nothing.
    trazas.clear();
    CMundo bueno;
    // A negative number, a fraction and an exponent (2e1 is 20) must all pass as numbers.
    EXPECT_EQ(bueno.LoadMundo(Doc("[ .BICHOS ( [ .TOKEN A .POS [ .ESC EXTERIOR .XYZ ( -1.5 0.5 2e1 ) ] ] ) "
                                  ".INTENDENCIA [ ] ]"),
                              MundoBase(), CARPETA),
              0);
    EXPECT_FALSE(TrazaContiene("no es un numero"));
}

// Each case writes a parameter file of its own to a temporary folder, loads it through a second
// file manager, and then loads the normal demo world with those parameters. The world itself is
// valid, so a failure comes from the parameter.
TEST_F(Mundo, MissingOrZeroGlobalParametersFailTheLoadByName) {
    struct Caso {
        // The parameter left out of the generated file.
        const char* quitar;
        // An entry written in place of the one left out, or null to leave it missing. The last
        // case uses it to tell a parameter that is present with 0 from one that is absent.
        const char* cambio;
        const char* mensaje;
    };
    const std::vector<Caso> casos = {
        {"ANGULO_BICHOS_INTERESANTES_CERCANOS", nullptr, "ANGULO_BICHOS_INTERESANTES_CERCANOS"},
        {"TICKS_DURACION_ZONA_ALARMA", nullptr, "TICKS_DURACION_ZONA_ALARMA"},
        {"RADIO_GRANADA_MODO_DIFICIL", nullptr, "RADIO_GRANADA_MODO_DIFICIL"},
        {"RADIO_GRANADA_MODO_DIFICIL", "( \"RADIO_GRANADA_MODO_DIFICIL\" \"FLOAT\" 0.0 )",
         "RADIO_GRANADA_MODO_DIFICIL vale 0"},
    };
    const CNodoEtiqueta* base = MundoBase();
    const CNodoEtiqueta* mision = Doc(MundoMision());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        // The four names get 100.0 except the one in quitar. The first case thus has three
        // entries; the last has three plus RADIO_GRANADA_MODO_DIFICIL at 0.0.
        std::string datos = "[ .DATOS_POR_NOMBRE ( ";
        for (const char* n : {"ANGULO_BICHOS_INTERESANTES_CERCANOS", "TICKS_DURACION_ZONA_ALARMA",
                              "RADIO_GRANADA_MODO_NORMAL", "RADIO_GRANADA_MODO_DIFICIL"})
            if (!c.quitar || std::string(n) != c.quitar)
                datos += std::string("( \"") + n + "\" \"FLOAT\" 100.0 ) ";
        if (c.cambio) datos += c.cambio;
        datos += " ) ]";
        // A writable array and not a literal pointer, because mkdtemp replaces the X's in place
        // with the name of the folder it creates.
        char plantilla[] = "/tmp/zelmar_mundo_XXXXXX";
        ASSERT_NE(mkdtemp(plantilla), nullptr);
        const std::string carpeta = plantilla;
        std::filesystem::create_directories(carpeta + "/DATA");
        // The stream is a temporary, closed and flushed at the end of this statement, so the file
        // is complete before Load reads it.
        std::ofstream(carpeta + "/DATA/PARGLOBAL.DAT") << datos;
        CGestorFicheros otro;
        ASSERT_EQ(otro.Init((carpeta + "/").c_str()), 0);
        // The second manager is in place just for Load. It is rooted in a folder with nothing but
        // the parameter file, so the fixture's manager must be back before LoadMundo looks for the
        // demo's own files.
        g_pGestorFicheros = &otro;
        CParametrosGlobales p;
        p.Load();
        g_pGestorFicheros = &gestor;
        g_pParametrosGlobales = &p;
        trazas.clear();
        CMundo mundo;
        // From the swap of the globals to their return the checks are EXPECT, not ASSERT: an
        // ASSERT that fails leaves the test at once, and the globals would go on pointing at
        // locals of this loop.
        EXPECT_EQ(mundo.LoadMundo(mision, base, CARPETA), 1);
        EXPECT_TRUE(TrazaContiene(c.mensaje));
        // Put back before p is destroyed at the end of the iteration.
        g_pParametrosGlobales = &parametros;
        otro.Free();
        std::filesystem::remove_all(carpeta);
    }
}

TEST_F(Mundo, CrowdUnitsArePlacedOnGrowingRingsAndAScenarioWithoutRoomEndsTheSearch) {
    CMundo mundo;
    ASSERT_EQ(mundo.LoadMundo(Doc(MundoMision()), MundoBase(), CARPETA), 0);
    struct Registro {
        std::vector<float> grados;
        std::vector<float> radios;
    } r;
    const float inicio[3] = {50, 50, 0};
    // The callback is a plain function pointer with a void* for its data, so the lambda captures
    // nothing and reaches the record through u. Returning 0 tells the placement that the unit was
    // made.
    auto crea = [](const float* p, float g, void* u) -> int32_t {
        auto* reg = static_cast<Registro*>(u);
        reg->grados.push_back(g);
        // Distance on the ground from the start point (50, 50); the height is left out.
        reg->radios.push_back(std::hypot(p[0] - 50.0f, p[1] - 50.0f));
        return 0;
    };
    ASSERT_EQ(mundo.ColocaChusma(0, inicio, 3, crea, &r), 0);
    ASSERT_EQ(r.grados.size(), 3u);
    // No unit may stand on the start point or closer to it than 12 units.
    for (size_t i = 0; i < r.radios.size(); ++i)
        EXPECT_GE(r.radios[i], 12.0f);
    // Compares the first with the third, not each with the next, since units on the same ring have
    // about the same radius.
    EXPECT_LT(r.radios[0], r.radios[2]);

    // More units than the scenario has room for on its rings: the search ends, with a message.
    trazas.clear();
    r = {};
    // A million units cannot fit, so what matters is that the call returns at all: the search must
    // stop once the rings have no room in the scenario, answer 1 and trace why.
    EXPECT_EQ(mundo.ColocaChusma(0, inicio, 1000000, crea, &r), 1);
    EXPECT_TRUE(TrazaContiene("no hay sitio"));
    EXPECT_EQ(mundo.ColocaChusma(5, inicio, 1, crea, &r), 1) << "no such scenario";
}

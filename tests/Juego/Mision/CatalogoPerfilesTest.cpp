// The mission catalogue, the players' profiles and the player slot's saved-game names.
#include "Juego/Mision/CCatalogoMisiones.h"
#include "Juego/Mision/CPartidaJugador.h"
#include "Juego/Mision/CPerfiles.h"

#include "../../utils/EntornoFicheros.h"

#include <filesystem>
#include <fstream>
#include <tuple>

namespace {

// The tests write a small catalogue or profile file under the temporary folder EntornoFicheros
// provides, load it and compare both the objects and the bytes left on disk. This fixture owns the
// catalogue and publishes it through g_pCatalogoMisiones, since the profile code is handed no
// catalogue of its own. Perfiles builds on it with a two-mission catalogue, so a profile test can
// count on one mission being available from the start and another not. The last test stands apart:
// it loads the demo's real catalogue with a file manager and parser of its own.
class Mision : public EntornoFicheros {
protected:
    void SetUp() override {
        EntornoFicheros::SetUp();
        g_pCatalogoMisiones = &catalogo;
    }
    // SetUp sets one global, but the player slot test also points g_pPerfiles and
    // g_pPartidaJugador at objects on its own stack. Those are gone by now, so all three pointers
    // are cleared before the base class takes the folder down.
    void TearDown() override {
        g_pCatalogoMisiones = nullptr;
        g_pPerfiles = nullptr;
        g_pPartidaJugador = nullptr;
        EntornoFicheros::TearDown();
    }
    // Rewrites the file and loads into the same catalogue object, so a second call in one test
    // replaces what the first one read. The result is Load's own code, 0 for success.
    int Catalogo(const std::string& texto) {
        Escribe("DATA/MISIONES/MISIONES.DAT", texto);
        return catalogo.Load();
    }
    // A file that can't be opened comes back as an empty vector, so a comparison of two reads
    // proves something just when one of them is known to hold bytes. Binary mode keeps line-end
    // translation out of the comparison.
    std::vector<uint8_t> LeeBytes(const std::string& relativo) {
        std::ifstream f(std::filesystem::path(carpeta) / relativo, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
    }
    bool Existe(const std::string& relativo) {
        return std::filesystem::exists(std::filesystem::path(carpeta) / relativo);
    }

    CCatalogoMisiones catalogo;
};

TEST_F(Mision, CatalogueReadsEveryFieldWithItsDefaultsAndLimits) {
    // The first entry goes past the limits and leaves keys out; the second differs where it
    // matters: it has a DIR, and 24 relation words where the first has 25.
    ASSERT_EQ(
        Catalogo(
            "( [ .ID 3 .MIS \"M01\" .ALIADOS ( \"ALIADO_CON_UN_NOMBRE_DE_MAS_DE_31_CARACTERES\" B )"
            "      .BANDERAS 80 .TIPO TM_SINGLE_PRINCIPAL .IDNEXTMISION 4 .ROLLING \"R.REC\""
            "      .RELACION_BANDOS ( AMIGO ENEMIGO NEUTRAL ALIADO AMIGO AMIGO AMIGO AMIGO AMIGO AMIGO"
            "        AMIGO AMIGO AMIGO AMIGO AMIGO AMIGO AMIGO AMIGO AMIGO AMIGO AMIGO AMIGO AMIGO AMIGO"
            "        AMIGO )"
            "      .POSICION_INICIAL_MP2 ( 10 20 30 \"ESC\" ) ]"
            "  [ .ID 4 .MIS \"M02\" .DIR \"CARPETA\" .TIPO TM_SINGLE_TUTORIAL"
            "    .RELACION_BANDOS ( AMIGO AMIGO AMIGO AMIGO AMIGO AMIGO AMIGO AMIGO AMIGO AMIGO AMIGO AMIGO"
            "      AMIGO AMIGO AMIGO AMIGO AMIGO AMIGO AMIGO AMIGO AMIGO AMIGO AMIGO AMIGO ) ] )"),
        0);
    ASSERT_EQ(catalogo.GetNumMisiones(), 2);
    const CMisionCatalogo* m = catalogo.FindMision(3);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->dir, "M01"); // no DIR: the folder is the file name
    // The entry asks for 80 and gets the upper limit.
    EXPECT_EQ(m->banderas, 50);
    // The entry has no key for this field or the next, so both show their defaults.
    EXPECT_EQ(m->creditosChusmas, 25);
    EXPECT_TRUE(m->avisoCompleta);
    EXPECT_EQ(m->GetVideo(), nullptr);
    ASSERT_EQ(m->aliados.size(), 2u);
    // The name in the file has 44 characters and is cut to 31.
    EXPECT_EQ(m->aliados[0].size(), 31u);
    EXPECT_FALSE(m->tieneEnemigos);
    EXPECT_EQ(m->relacion[0][0], RB_AMIGO);
    EXPECT_EQ(m->relacion[0][1], RB_ENEMIGO);
    EXPECT_EQ(m->relacion[0][2], RB_NEUTRAL);
    EXPECT_EQ(m->relacion[0][3], RB_OTRA); // "ALIADO" is no relation word
    // The MP2 position lands in index 1, with the third number of the list as z.
    EXPECT_FLOAT_EQ(m->posiciones[1].z, 30.0f);
    EXPECT_STREQ(m->posiciones[1].escenario, "ESC");
    // 24 relation items leave the default table.
    const CMisionCatalogo* t = catalogo.FindMision(4);
    // The 24 words are all AMIGO, so three different values here can't come from the list: a short
    // list is dropped whole instead of filling the first cells.
    EXPECT_EQ(t->relacion[0][1], 3);
    EXPECT_EQ(t->relacion[2][0], 1);
    EXPECT_EQ(t->relacion[4][4], 2);
    EXPECT_EQ(t->GetRolling(), nullptr);

    EXPECT_EQ(catalogo.GetSiguiente(3), t);
    EXPECT_EQ(catalogo.GetSiguiente(4), nullptr); // looks for id -1
    EXPECT_STREQ(catalogo.GetRolling(3), "R.REC");
    EXPECT_TRUE(catalogo.IsPrincipal(3));
    EXPECT_TRUE(catalogo.IsTutorial(4));
    EXPECT_FALSE(catalogo.IsPrincipal(99));
    EXPECT_EQ(catalogo.GetNumTutoriales(), 1);
    // Tutorials are numbered from 1, unlike the catalogue's own indices, which start at 0.
    EXPECT_EQ(catalogo.GetTutorialPorIndice(0), nullptr);
    EXPECT_EQ(catalogo.GetTutorialPorIndice(1), t);
    // File name and folder must both match, in any case, and the result is a position, not an id:
    // mission 4 sits at index 1.
    EXPECT_EQ(catalogo.GetIndice("m02", "carpeta"), 1);
    // The entry gives a DIR, so its file name no longer stands in for the folder.
    EXPECT_EQ(catalogo.GetIndice("M02", "M02"), -1);
    EXPECT_EQ(catalogo.GetIndiceMis("m01"), 0);
}

// Entries the catalogue refuses, and when the whole load fails.
TEST_F(Mision, CatalogueRefusesEntriesWithoutMisIdOrWithARepeatedId) {
    // A refused entry is normally skipped and the load still returns 0. The second row is the
    // exception: there the last entry lacks its MIS, and the load returns 1 and drops even the
    // good entry before it. A repeated id in last place does not fail the load.
    struct Caso {
        const char* texto;
        int resultado;
        std::vector<int32_t> ids;
    } casos[] = {
        {"( [ .ID 1 .MIS A ] [ .ID 2 ] [ .ID 3 .MIS C ] )", 0, {1, 3}},
        {"( [ .ID 1 .MIS A ] [ .ID 2 ] )", 1, {}},
        {"( [ .ID 1 .MIS A ] [ .ID 1 .MIS B ] )", 0, {1}},
        {"( [ .MIS A ] [ .ID 2 .MIS B ] )", 0, {2}},
        {"( [ .ID 1 .MIS A ] )", 0, {1}},
        // A MIS that is no file name: a section, a list, an empty text.
        {"( [ .ID 1 .MIS [ .X 1 ] ] [ .ID 2 .MIS B ] )", 0, {2}},
        {"( [ .ID 1 .MIS ( A B ) ] [ .ID 2 .MIS \"\" ] [ .ID 3 .MIS C ] )", 0, {3}},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(Catalogo(c.texto), c.resultado) << c.texto;
        // Fatal, because the loop below indexes the catalogue by the expected count.
        ASSERT_EQ(catalogo.GetNumMisiones(), int(c.ids.size())) << c.texto;
        for (size_t i = 0; i < c.ids.size(); i++)
            EXPECT_EQ(catalogo.GetMisionPorIndice(int(i))->id, c.ids[i]) << c.texto;
        EXPECT_EQ(catalogo.IsInicializado(), c.resultado == 0);
    }
    // A duplicate id keeps the first entry: the second one never replaces what starts under that id.
    Catalogo("( [ .ID 1 .MIS A ] [ .ID 1 .MIS B ] )");
    EXPECT_EQ(catalogo.FindMision(1)->mis, "A");
    EXPECT_TRUE(TrazaContiene("repite el id 1"));
    // The trace counts entries from 0, so the second entry is reported as number 1.
    Catalogo("( [ .ID 1 .MIS A ] [ .ID 7 .MIS [ ] ] )");
    EXPECT_TRUE(TrazaContiene("MISIONES.DAT, entrada 1: MIS no es un nombre de fichero"));
    // No file: nothing read, and the load does not fail.
    std::filesystem::remove_all(std::filesystem::path(carpeta) / "DATA");
    EXPECT_EQ(catalogo.Load(), 0);
    EXPECT_EQ(catalogo.GetNumMisiones(), 0);
}

// Mission 7 is a main one and 8 has no kind, which is why a new profile starts with 7 alone in its
// available list.
class Perfiles : public Mision {
protected:
    void SetUp() override {
        Mision::SetUp();
        ASSERT_EQ(Catalogo("( [ .ID 7 .MIS A .TIPO TM_SINGLE_PRINCIPAL ] [ .ID 8 .MIS B ] )"), 0);
    }
};

TEST_F(Perfiles, AFreshInstallGetsTheDefaultProfileWrittenOnce) {
    CPerfiles p;
    ASSERT_EQ(p.Init(), 0);
    ASSERT_EQ(p.GetNumPerfiles(), 1);
    CPerfil* d = p.GetPerfilPorIndice(0);
    EXPECT_EQ(d->nombre, u"DEFA"); // no text table: the key itself
    EXPECT_EQ(d->id, 0);
    EXPECT_EQ(p.GetSiguienteId(), 1);
    EXPECT_EQ(d->disponibles, std::vector<int32_t>{7});
    EXPECT_EQ(d->slots.size(), 12u);
    EXPECT_TRUE(Existe("OUTPUT/PERFILES.DAT"));
    // A missing file is a normal first start, not damage, so nothing is set aside.
    EXPECT_FALSE(Existe("OUTPUT/PERFILES.DAT.DANADO"));
    p.Free();

    // A second object has just the file to go by: it must find the profile already there and not
    // add another default.
    CPerfiles otra;
    ASSERT_EQ(otra.Init(), 0);
    EXPECT_EQ(otra.GetNumPerfiles(), 1);
    EXPECT_EQ(otra.GetSiguienteId(), 1);
}

TEST_F(Perfiles, TheFileRoundTripsByteForByte) {
    std::vector<uint8_t> antes;
    {
        CPerfiles p;
        p.Init();
        int32_t a = p.AddPerfil(u"Ana \u00c9");
        CPerfil* pa = p.GetPerfil(a);
        pa->AddMisionJugada(7);
        pa->AddMisionCompletada(7);
        // The second value has its top bit set, to catch a signed conversion on the way to disk or
        // back.
        pa->tiposConocidos = {0x5, 0x80000000u};
        pa->SetRed(u"red", "texto");
        p.SetPartida(a, 3, u"partida", "uno", "");
        p.AddMisionesDisponibles(a, 7, 8);
        p.Save();
        antes = LeeBytes("OUTPUT/PERFILES.DAT");
    }
    ASSERT_GT(antes.size(), 12u);
    EXPECT_EQ(std::vector<uint8_t>(antes.begin(), antes.begin() + 4),
              (std::vector<uint8_t>{'0', 'R', 'E', 'P'}));
    CPerfiles q;
    ASSERT_EQ(q.Load(), 0);
    ASSERT_EQ(q.GetNumPerfiles(), 2);
    // Index 0 is the default profile Init made; the added one follows it.
    CPerfil* pa = q.GetPerfilPorIndice(1);
    EXPECT_EQ(pa->nombre, u"Ana \u00c9");
    EXPECT_EQ(pa->completadas, std::vector<int32_t>{7});
    EXPECT_EQ(pa->disponibles, (std::vector<int32_t>{7, 8}));
    EXPECT_EQ(pa->slots[3].texto1, "uno");
    // The search ignores case, accented letters included.
    EXPECT_EQ(q.FindPerfil(u"ana \u00e9"), 1);
    q.Save();
    // Comparing whole files also covers what is not checked field by field above, such as the
    // known types and the network texts.
    EXPECT_EQ(LeeBytes("OUTPUT/PERFILES.DAT"), antes);
}

// Reading never rewrites the file under itself, and a file that does not read is kept aside.
TEST_F(Perfiles, ADamagedFileIsKeptAsideAndTheProfilesReadBeforeTheDamageStay) {
    std::vector<uint8_t> bueno;
    {
        CPerfiles p;
        p.Init();
        p.GetPerfil(0)->AddMisionJugada(8);
        p.AddPerfil(u"B");
        p.Save();
        bueno = LeeBytes("OUTPUT/PERFILES.DAT");
    }
    // Five bytes off the end damage the second profile and leave the first one whole.
    std::vector<uint8_t> truncado(bueno.begin(), bueno.end() - 5);
    Escribe("OUTPUT/PERFILES.DAT", truncado);
    {
        CPerfiles p;
        EXPECT_EQ(p.Load(), 1);
        EXPECT_EQ(LeeBytes("OUTPUT/PERFILES.DAT"), truncado); // untouched while read
    }
    CPerfiles p;
    // Init succeeds on the same bytes Load refused: it moves them to the DANADO file and carries
    // on with what could be read.
    ASSERT_EQ(p.Init(), 0);
    EXPECT_EQ(LeeBytes("OUTPUT/PERFILES.DAT.DANADO"), truncado);
    EXPECT_TRUE(TrazaContiene("PERFILES.DAT.DANADO"));
    ASSERT_EQ(p.GetNumPerfiles(), 2); // the first profile and the default one
    EXPECT_EQ(p.GetPerfilPorIndice(0)->jugadas, std::vector<int32_t>{8});
    // The lost profile had id 1, and the new default one takes 2, so a number already given out is
    // not used again after damage.
    EXPECT_EQ(p.GetPerfilPorIndice(1)->id, 2);

    // Hostile counts: refused without allocating what they claim.
    std::vector<uint8_t> enorme = {'0', 'R', 'E', 'P', 1, 0, 0,    0,    1,    0,
                                   0,   0,   0,   0,   0, 0, 0xFF, 0xFF, 0xFF, 0x7F};
    Escribe("OUTPUT/PERFILES.DAT", enorme);
    CPerfiles h;
    EXPECT_EQ(h.Load(), 1);
    // The failure codes differ: 1 for data that ends too early or claims too much, 2 for a foreign
    // signature, and 3 here, for a valid signature with nothing after the 12-byte header.
    Escribe("OUTPUT/PERFILES.DAT", std::vector<uint8_t>{'0', 'R', 'E', 'P', 4, 0, 0, 0, 0, 0, 0, 0});
    CPerfiles vacio;
    EXPECT_EQ(vacio.Load(), 3);
    Escribe("OUTPUT/PERFILES.DAT", std::string("XXXX"));
    CPerfiles ajeno;
    EXPECT_EQ(ajeno.Load(), 2);
}

TEST_F(Perfiles, DeletingAndTheTwelfthPrincipalMission) {
    CPerfiles p;
    p.Init();
    p.AddPerfil(u"A");
    p.AddPerfil(u"B");
    p.DeletePerfil(2);
    // Ids 0, 1 and 2 were in use and the next was 3. Deleting the highest brings the next id back
    // to one past the highest left, and an empty list brings it to 0.
    EXPECT_EQ(p.GetSiguienteId(), 2);
    p.DeletePerfil(0);
    p.DeletePerfil(1);
    EXPECT_EQ(p.GetSiguienteId(), 0);

    std::string texto = "(";
    // Thirteen main missions, one more than the twelve that count, so the last can show what
    // happens beyond the mark.
    for (int i = 0; i < 13; i++)
        texto += " [ .ID " + std::to_string(i) + " .MIS M .TIPO TM_SINGLE_PRINCIPAL ]";
    ASSERT_EQ(Catalogo(texto + " )"), 0);
    CPerfil perfil;
    perfil.Init(u"X", 0);
    // Completes ids 0 to 10, eleven missions, one short of the mark.
    for (int i = 0; i < 11; i++)
        perfil.AddMisionCompletada(i);
    EXPECT_FALSE(perfil.todasPrincipales);
    perfil.AddMisionCompletada(11);
    EXPECT_TRUE(perfil.todasPrincipales);
    EXPECT_TRUE(perfil.avisoBonus);
    // Cleared by hand, as if the notice had been shown. Neither repeating mission 11 nor
    // completing the thirteenth may raise it again.
    perfil.avisoBonus = false;
    perfil.AddMisionCompletada(11);
    perfil.AddMisionCompletada(12);
    EXPECT_FALSE(perfil.avisoBonus);
}

TEST_F(Perfiles, PlayerSlotNamesAndNextMission) {
    CPartidaJugador j;
    j.Init();
    g_pPartidaJugador = &j;
    char nombre[260];
    // With no profile chosen the quick save has a plain name, outside OUTPUT.
    j.GetFicheroQuickSave(nombre, sizeof(nombre));
    EXPECT_STREQ(nombre, "QS.SAV");
    EXPECT_EQ(j.GetPerfil(), nullptr);
    j.perfil = 7;
    j.GetFicheroPartida(12, nombre, sizeof(nombre));
    // Four digits of profile and three of slot: 7 and 12 give 0007 and 012.
    EXPECT_STREQ(nombre, "OUTPUT\\P0007012.SAV");
    j.GetFicheroQuickSave(nombre, sizeof(nombre));
    EXPECT_STREQ(nombre, "OUTPUT\\QS0007.SAV");
    // A buffer of 8 holds seven characters and the terminator, so the name is cut but still ends
    // properly.
    j.GetFicheroQuickSaveR(nombre, 8);
    EXPECT_STREQ(nombre, "OUTPUT\\");
    EXPECT_FALSE(j.LoadQuickSave());
    EXPECT_FALSE(j.ExistePartida(12));
    // One byte is enough: the check looks for the file, not for a readable saved game.
    Escribe("OUTPUT/P0007012.SAV", std::string("x"));
    EXPECT_TRUE(j.ExistePartida(12));

    j.SetMision(8); // no next mission
    EXPECT_FALSE(j.HasSiguienteMision());
    // With nothing to follow, the call returns 0 and the current mission stays 8.
    EXPECT_EQ(j.StartSiguienteMision(), 0);
    EXPECT_EQ(j.GetMision(), 8);
    EXPECT_STREQ(j.GetNombreMision(), "B");

    CPerfiles p;
    g_pPerfiles = &p;
    p.Init();
    j.perfil = 0;
    EXPECT_EQ(j.GetPerfil(), p.GetPerfil(0));
    // Profile 0 is current and its list holds mission 7 alone, so one mission is marked available
    // and 8 is not.
    EXPECT_EQ(catalogo.ActualizaDisponibles(), 1);
    EXPECT_TRUE(catalogo.FindMision(7)->disponible);
    EXPECT_FALSE(catalogo.FindMision(8)->disponible);
}

} // namespace

namespace {

// Then the two single missions, the 3D courtyard and the train, of no campaign kind: the campaign's end
// still follows the village, the only main mission without a next one.
TEST(CatalogoDemo, TheDemoCatalogueHoldsTheDemoThenTheVillageThenTheTutorialThenTheSingleMissions) {
    // No fixture here, so the test makes the file manager and parser itself and must publish both
    // before Load.
    CGestorFicheros gestor;
    gestor.Init((std::string(ZELMAR_DEMO_DIR) + "/").c_str());
    CGestorParser parser;
    parser.Init();
    g_pGestorFicheros = &gestor;
    g_pGestorParser = &parser;
    CCatalogoMisiones c;
    EXPECT_EQ(c.Load(), 0);
    ASSERT_EQ(c.GetNumMisiones(), 5);
    EXPECT_EQ(c.GetMisionPorIndice(0)->dir, "DEMO");
    EXPECT_EQ(c.GetMisionPorIndice(1)->dir, "PUEBLO");
    // The menus find the campaign's first mission and the tutorial by name, in any case.
    EXPECT_EQ(c.GetIndiceMision("st1"), 0);
    EXPECT_EQ(c.GetIndiceMision("TUT1"), 2);
    EXPECT_EQ(c.GetMisionPorIndice(2)->tipo, TM_SINGLE_TUTORIAL);
    EXPECT_EQ(c.GetIndiceMision("PUEBLO"), -1) << "a given name replaces the folder's";
    for (const auto& [nombre, mis, dir] : {std::tuple{"PA3D", "PATIO3D.MIS", "DEMO"}, std::tuple{"TREN", "TREN.MIS", "PUEBLO"}}) {
        const CMisionCatalogo* m = c.GetMisionPorIndice(c.GetIndiceMision(nombre));
        ASSERT_NE(m, nullptr) << nombre;
        EXPECT_EQ(m->mis, mis);
        EXPECT_EQ(m->dir, dir);
        EXPECT_EQ(m->tipo, TM_DESCONOCIDO);
        EXPECT_FALSE(c.IsPrincipal(m->id));
        EXPECT_EQ(c.GetSiguiente(m->id), nullptr);
    }
    // Counts main missions without a next one: two would give the campaign two ends, and none
    // would leave it without one.
    int32_t ultimas = 0;
    for (int32_t i = 0; i < c.GetNumMisiones(); ++i)
        ultimas += c.IsPrincipal(c.GetMisionPorIndice(i)->id) && !c.GetSiguiente(c.GetMisionPorIndice(i)->id);
    EXPECT_EQ(ultimas, 1) << "one mission ends the campaign";
    // The globals point at locals of this test, so they are cleared before those go.
    g_pGestorParser = nullptr;
    g_pGestorFicheros = nullptr;
    gestor.Free();
}

} // namespace

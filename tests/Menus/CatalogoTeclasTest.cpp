// The key catalogue: letters and groups read from the three files, the shown entries, and the mapping
// file written back from the shipped one (repeats, appended entries, copied chords, cleared groups).
#include <gtest/gtest.h>

#include "../EngineGrafico/AyudaLibrerias.h"
#include "../utils/EntornoFicheros.h"
#include "EngineGrafico/Cache/CFactoriaGRL.h"
#include "Menus/Teclas/CCatalogoTeclas.h"

#include <algorithm>

namespace {

// A layout whose backpack list holds: the pistol (its action listed twice in the shipped mapping), the
// knife and its hidden throwing pair, a crouch button whose key is "KEY_*", a button whose picture
// the library lacks, a button without picture, a digit key and one whose action the mapping lacks.
constexpr const char* kInterfaz = R"([
  .DUENOS (
    ( ( BOTON [ .ELEM MAPA .BMPS P .JVKEY "MAPA" .TURVANOS ( TODOS ) ] ) )
    (
      ( BOTON [ .ELEM PISTOLA .BMPS P .JVKEY "BOTON_PISTOLA" .HTIP "HPIS" .TURVANOS ( ESPIA GRUPO ) ] )
      ( BOTON [ .ELEM CUCHILLO .BMPS P .JVKEY "BOTON_CUCHILLO" .TURVANOS ( RATERO TODOS ) ] )
      ( BOTON [ .ELEM CUCHILLO_LANZABLE .BMPS P .JVKEY "BOTON_CUCHILLO" .TURVANOS ( TODOS ) ] )
      ( BOTON [ .ELEM AGACHARSE .BMPS P .JVKEY "BOTON_AGACHARSE" .TURVANOS ( TODOS NADIE ) ] )
      ( BOTON [ .ELEM GRANADA .BMPS SINIMAGEN .JVKEY "BOTON_GRANADA" .TURVANOS ( TODOS ) ] )
      ( BOTON [ .ELEM SALIR .JVKEY "BOTON_SOLTAR" ] )
    )
    (
      ( BOTON [ .ELEM RIFLE .BMPS P .JVKEY "BOTON_RIFLE" .TURVANOS ( TURVANO ) ] )
      ( BOTON [ .ELEM BOTIQUIN .BMPS P .JVKEY "BOTON_BOTIQUIN" .TURVANOS ( ALIADOS ) ] )
    )
  )
  .BOTONES (
    [ .INFOBOTON ( P ( ( OTRA "" ) ) ) .LIBRERIA "PRUEBA.GRL" ]
    [ .INFOBOTON ( P ( ( BOT "" ) ) ) .LIBRERIA "PRUEBA.GRL" ]
    [ .INFOBOTON ( SINIMAGEN ( ( FALTA "" ) ) ) .LIBRERIA "PRUEBA.GRL" ]
  )
])";

constexpr const char* kGrupos = R"([ .GRUPOS_TECLAS_ACCIONES (
  ( "BOTON_PISTOLA" 7 )
  ( "BOTON_RIFLE" 7 )
  ( "BOTON_CUCHILLO" 2 )
) ])";

constexpr const char* kDefecto = R"([
  .RANGOS_JOYSTICK ( 10 20 )
  .MAPEADO_JVKEYS (
    ( "BOTON_PISTOLA" ( "KEY_P" ) )
    ( "ZOOM_OUT" ( "KEY_CONTROL" "KEY_SUB" ) )
    ( "BOTON_PISTOLA" ( "KEY_P" ) )
    ( "BOTON_CUCHILLO" ( "KEY_K" ) )
    ( "BOTON_AGACHARSE" ( "KEY_*" ) )
    ( "BOTON_GRANADA" ( "KEY_B" ) )
    ( "BOTON_RIFLE" ( "KEY_CONTROL" "KEY_R" ) )
    ( "BOTON_SOLTAR" ( "KEY_J" ) )
    ( "MAPA" ( "KEY_M" ) )
  )
])";

class CatalogoTeclas : public EntornoFicheros {
protected:
    void SetUp() override {
        EntornoFicheros::SetUp();
        auto bot = prueba::ImagenGRL("BOT", 2, 2, {grl::FilaPlana({1, 2}), grl::FilaPlana({3, 4})});
        Escribe("DATA/INTERFAZ/PRUEBA.GRL", grl::EscribeGRL({bot}, {prueba::PaletaGRL()}, 101));
        Escribe("DATA/INTERFAZ/INTERFAZ.MSB", kInterfaz);
        Escribe("DATA/INTERFAZ/GRUPOSACCIONES.MSB", kGrupos);
        Escribe("DATA/INTERFAZ/MAPEADOINPUT.MSB", kDefecto);
        factoria.Init();
        g_pFactoriaGRL = &factoria;
    }
    void TearDown() override {
        c.Free();
        CCatalogoTeclas::SetValidador(nullptr);
        g_pFactoriaGRL = nullptr;
        factoria.Free();
        EntornoFicheros::TearDown();
    }
    const EntradaTecla& E(int i) const { return c.GetEntradas()[size_t(i)]; }
    static std::vector<std::string> Lineas(const std::string& s) {
        std::vector<std::string> r;
        size_t i = 0;
        while (i < s.size()) {
            size_t j = s.find('\n', i);
            if (j == std::string::npos) j = s.size();
            r.push_back(s.substr(i, j - i));
            i = j + 1;
        }
        return r;
    }
    CFactoriaGRL factoria;
    CCatalogoTeclas c;
};

TEST_F(CatalogoTeclas, EntriesTakeTheirLettersGroupsOwnersAndPictures) {
    ASSERT_TRUE(c.Load(false));
    ASSERT_EQ(c.GetNumEntradas(), 8) << "owner lists 1 to 3; list 0 is not read";
    struct Fila {
        const char* accion;
        char letra;
        int32_t grupo;
        uint32_t duenos;
        bool visible;
    } filas[] = {
        {"BOTON_PISTOLA", 'P', 7, 0x21, true},
        {"BOTON_CUCHILLO", 'K', 2, 0x1FC, true},   // TODOS drops the bits named before it
        {"BOTON_CUCHILLO", 'K', 2, 0x1FC, false},  // the throwing knife shares the knife's key
        {"BOTON_AGACHARSE", 0, 8, 0x1FC, true},    // "KEY_*" is no key; unknown names add nothing
        {"BOTON_GRANADA", 'B', 9, 0x1FC, false},   // its picture is not in the library
        {"BOTON_SOLTAR", 'J', 10, 0, false},       // no picture named: never shown
        {"BOTON_RIFLE", 0, 7, 0x100, true},        // a chord's first input is no letter
        {"BOTON_BOTIQUIN", 0, 11, 0x200, true},    // absent from the mapping
    };
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(E(i).accion, filas[i].accion);
        EXPECT_EQ(E(i).letra, filas[i].letra);
        EXPECT_EQ(E(i).grupo, filas[i].grupo);
        EXPECT_EQ(E(i).duenos, filas[i].duenos);
        EXPECT_EQ(c.IsVisible(i), filas[i].visible);
    }
    EXPECT_EQ(E(0).tooltip, 0x48504953u);
    EXPECT_EQ(c.GetNumGrupos(), 12) << "numbers read are kept, gaps included; the rest follow the highest";
    EXPECT_EQ(c.GetLetraGrupo(7), 'P');
    EXPECT_EQ(c.CuentaGrupo(7), 2);
    EXPECT_EQ(c.CuentaGrupo(2), 1);
    EXPECT_EQ(c.GetGrupoDeLetra('K'), 2);
    EXPECT_EQ(c.GetGrupoDeLetra('B'), -1) << "only shown entries count";
    EXPECT_EQ(c.GetItemPareja(E(2).item), E(1).item);
    EXPECT_EQ(c.GetItemPareja(E(1).item), 0);
}

TEST_F(CatalogoTeclas, AMissingFileOrSectionLeavesItEmpty) {
    const std::pair<const char*, const char*> ficheros[] = {{"DATA/INTERFAZ/GRUPOSACCIONES.MSB", kGrupos},
                                                           {"DATA/INTERFAZ/MAPEADOINPUT.MSB", kDefecto},
                                                           {"DATA/INTERFAZ/INTERFAZ.MSB", kInterfaz}};
    for (const auto& [fichero, bueno] : ficheros) {
        SCOPED_TRACE(fichero);
        Escribe(fichero, "[ .OTRA ( 1 ) ]");
        EXPECT_FALSE(c.Load(false));
        EXPECT_EQ(c.GetNumEntradas(), 0);
        EXPECT_EQ(c.GetNumGrupos(), -1);
        Escribe(fichero, bueno);
    }
    EXPECT_TRUE(c.Load(false));
}

TEST_F(CatalogoTeclas, TheWrittenMappingFollowsTheShippedOneWithTheCataloguesLetters) {
    ASSERT_TRUE(c.Load(false));
    c.SetLetraGrupo(7, 'Q');   // the pistol and the rifle
    c.SetLetraGrupo(2, 0);     // the knife loses its key
    c.SetLetraGrupo(8, '7');   // crouch gets a digit
    c.SetLetraGrupo(-1, 'Z');  // ignored
    c.SetLetraGrupo(11, 200);  // ignored
    const std::vector<std::string> esperado = {
        "[",
        "  .RANGOS_JOYSTICK ( 10 20 0 )",
        "  .MAPEADO_JVKEYS ",
        "  (",
        "    ( BOTON_PISTOLA ( KEY_Q ) )",
        "    ( ZOOM_OUT ( KEY_CONTROL KEY_SUB ) )",
        "    ( BOTON_AGACHARSE ( KEY_7 ) )",
        "    ( BOTON_GRANADA ( KEY_B ) )",
        "    ( BOTON_RIFLE ( KEY_Q ) )",
        "    ( BOTON_SOLTAR ( KEY_J ) )",
        "    ( MAPA ( KEY_M ) )",
        "",
        "  )",
        "]",
    };
    EXPECT_EQ(Lineas(c.TextoMapeado()), esperado);

    // Written and read back: the player's letters, and the appended entry once it has one.
    c.SetLetraGrupo(11, 'H');
    ASSERT_EQ(c.SaveMapeado(), 0);
    CCatalogoTeclas leido;
    ASSERT_TRUE(leido.Load(false));
    EXPECT_EQ(leido.GetLetraGrupo(7), 'Q');
    EXPECT_EQ(leido.GetLetraGrupo(2), 0);
    EXPECT_EQ(leido.GetLetraGrupo(8), '7');
    EXPECT_EQ(leido.GetLetraGrupo(11), 'H');
    const std::string texto = leido.TextoMapeado();
    EXPECT_NE(texto.find("    ( MAPA ( KEY_M ) )\n    ( BOTON_BOTIQUIN ( KEY_H ) )\n\n  )"), std::string::npos) << texto;

    // The shipped keys, whatever the player's file holds; and a player's file the mapper refuses is
    // not read for letters either.
    ASSERT_TRUE(leido.Load(true));
    EXPECT_EQ(leido.GetLetraGrupo(7), 'P');
    CCatalogoTeclas::SetValidador([](const char*) { return false; });
    ASSERT_TRUE(leido.Load(false));
    EXPECT_EQ(leido.GetLetraGrupo(2), 'K');
}

// Letters the shipped file gives to actions the catalogue does not list stay theirs: the catalogue
// names their holder, a player's file that gave one to a group too is mended on reading (the group goes
// back to its shipped letter when that is free, else to none), and no line is written twice, not even
// for an action whose button is in several owner lists.
TEST_F(CatalogoTeclas, LettersOfUnlistedActionsAreNeverTakenTwice) {
    ASSERT_TRUE(c.Load(false));
    EXPECT_EQ(c.GetAccionFija('J'), "BOTON_SOLTAR") << "its button has no picture";
    EXPECT_EQ(c.GetAccionFija('M'), "MAPA") << "owner list 0 is not read";
    EXPECT_EQ(c.GetAccionFija('B'), "BOTON_GRANADA") << "its picture is not in the library";
    EXPECT_EQ(c.GetAccionFija('P'), "");
    EXPECT_EQ(c.GetAccionFija('K'), "");

    struct Caso {
        const char* usuario;
        char pistola, cuchillo;
        const char* traza;
    } casos[] = {
        {R"(( "BOTON_PISTOLA" ( "KEY_J" ) ) ( "BOTON_CUCHILLO" ( "KEY_K" ) ))", 'P', 'K',
         "da la tecla J a dos acciones; el grupo 7 vuelve a la P"},
        {R"(( "BOTON_PISTOLA" ( "KEY_J" ) ) ( "BOTON_CUCHILLO" ( "KEY_P" ) ))", 0, 'P',
         "da la tecla J a dos acciones; el grupo 7 queda sin tecla"},
        {R"(( "BOTON_PISTOLA" ( "KEY_K" ) ) ( "BOTON_CUCHILLO" ( "KEY_K" ) ))", 'P', 'K',
         "da la tecla K a dos acciones; el grupo 7 vuelve a la P"},
        {R"(( "BOTON_PISTOLA" ( "KEY_Q" ) ) ( "BOTON_CUCHILLO" ( "KEY_P" ) ))", 'Q', 'P', nullptr},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.usuario);
        trazas.clear();
        Escribe("OUTPUT/MAPEADOINPUT.MSB",
                std::string("[ .MAPEADO_JVKEYS ( ( \"BOTON_SOLTAR\" ( \"KEY_J\" ) ) ") + k.usuario + " ) ]");
        ASSERT_TRUE(c.Load(false));
        EXPECT_EQ(c.GetLetraGrupo(7), k.pistola);
        EXPECT_EQ(c.GetLetraGrupo(2), k.cuchillo);
        EXPECT_EQ(TrazaContiene(k.traza ? k.traza : "a dos acciones"), k.traza != nullptr);
    }

    // The crouch button in two owner lists, as the demo's is.
    std::string interfaz = kInterfaz;
    const std::string agachar = R"(( BOTON [ .ELEM AGACHARSE .BMPS P .JVKEY "BOTON_AGACHARSE" .TURVANOS ( TODOS NADIE ) ] ))";
    const size_t lista3 = interfaz.find("( BOTON [ .ELEM RIFLE");
    ASSERT_NE(lista3, std::string::npos);
    interfaz.insert(lista3, agachar + "\n      ");
    Escribe("DATA/INTERFAZ/INTERFAZ.MSB", interfaz);
    ASSERT_TRUE(c.Load(true));
    // Not in the groups file, each button has a group of its own; both get the same letter.
    c.SetLetraGrupo(8, 'C');
    c.SetLetraGrupo(11, 'C');
    const std::vector<std::string> lineas = Lineas(c.TextoMapeado());
    for (const std::string& l : lineas) {
        if (l.rfind("    ( ", 0) != 0) continue;
        EXPECT_EQ(std::count(lineas.begin(), lineas.end(), l), 1) << l;
    }
    EXPECT_EQ(std::count(lineas.begin(), lineas.end(), "    ( BOTON_AGACHARSE ( KEY_C ) )"), 1);
}

} // namespace

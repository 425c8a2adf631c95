// Macros: expansion with defaults and conditionals, nested calls, the library cache, errors and limits.
#include "EntornoFicheros.h"

#include "utils/Etiquetas/CLexerEtiquetas.h"
#include "utils/Etiquetas/CMacros.h"

namespace {

// Serialises a tree back to text, so two trees can be compared by content whatever spacing and
// line breaks their sources had.
std::string ComoTexto(const CNodoEtiqueta* nodo) {
    CBufferTexto b;
    nodo->WriteTexto(&b);
    return b.GetTexto();
}

// Starts a test with a set of macro files, some of them broken. The library is left for the test
// to Init before its first parse.
class Macros : public EntornoFicheros {
protected:
    void SetUp() override {
        EntornoFicheros::SetUp();
        // A P line declares a parameter, and words after its name are the default. Text from
        // $$ARMA to the next $$ stays only if ARMA has a value, and text from $$!ARMA only if it
        // has none. ARMA has no default, so a call without it yields .DESARMADO 1. Names match
        // whatever their case: $nombre finds NOMBRE and $POS finds Pos.
        Escribe("DATA/MACROS/SOLDADO.MAC", "# Soldado con equipo\r\n"
                                           "P NOMBRE\r\n"
                                           "P Pos ( 0 0 )\r\n"
                                           "P ARMA\r\n"
                                           "P * VIDA 100\r\n"
                                           "---[ .NOMBRE $nombre .POS $POS .VIDA $VIDA "
                                           "$$ARMA .ARMA $ARMA $$ $$!ARMA .DESARMADO 1 $$"
                                           " .EQUIPO MACRO equipo TIPO $NOMBRE ENDMACRO ]");
        Escribe("DATA/MACROS/EQUIPO.MAC", "P TIPO basico\n---[ .TIPO $TIPO ]");
        // The next files each break at a different stage. MAL uses $B, which it never declares, so
        // expansion fails. ROTA expands but leaves its bracket open, so parsing the result fails.
        // SINSEP lacks the --- between parameters and body, so it does not load.
        Escribe("DATA/MACROS/MAL.MAC", "P A\n---[ .A $A .B $B ]");
        Escribe("DATA/MACROS/ROTA.MAC", "P A\n---[ .A $A");
        Escribe("DATA/MACROS/SINSEP.MAC", "P A\n[ .A $A ]");
        // The body calls the macro itself, so only a nesting limit can end the expansion.
        Escribe("DATA/MACROS/BUCLE.MAC", "---MACRO BUCLE ENDMACRO");
        // This file exists one folder above the macros. A call that reaches for it must therefore
        // fail because of its name, not because the file is missing.
        Escribe("DATA/FUERA.MAC", "---1");
    }

    // Parses one value with the fixture's library. The caller owns the returned node and must
    // delete it. On an error whatever was built is deleted and null is returned, so a caller can
    // test the pointer alone and read the reason in errores.
    CNodoEtiqueta* Parsea(const char* texto, CErrorParser& errores) {
        CLexerEtiquetas lexer;
        lexer.Init(texto, false);
        CNodoEtiqueta* nodo = CGestorParser::ParseValor(&lexer, &errores, &biblioteca);
        if (errores.bError) {
            delete nodo;
            nodo = nullptr;
        }
        return nodo;
    }

    CBibliotecaMacros biblioteca;
};

TEST_F(Macros, NestedMacrosAndConditionalsParseToTheExpectedTree) {
    biblioteca.Init();
    CErrorParser errores;
    // The first call gives ARMA, so .ARMA fusil is kept and .DESARMADO dropped; the second omits
    // it and gets the reverse. Both pass their name on to the nested EQUIPO call, which turns it
    // into .TIPO. Argument values may be nested lists or whole bracketed nodes.
    CNodoEtiqueta* nodo = Parsea("[ .UNO MACRO SOLDADO nombre Pepe POS ( 1 ( 2 ) ) ARMA fusil ENDMACRO\n"
                                 "  .DOS MACRO soldado NOMBRE Juan pos [ .X [ .Y 1 ] ] ENDMACRO ]",
                                 errores);
    ASSERT_NE(nodo, nullptr) << errores.szMensaje << " line " << errores.linea << " "
                             << (trazas.empty() ? "" : trazas[0]);
    // The expected tree is written out without macros and parsed with no library, so it does not
    // depend on the expansion under test.
    CFicheroEtiquetas* esperado = parser.ParseTexto(
        "[ .UNO [ .NOMBRE Pepe .POS ( 1 ( 2 ) ) .VIDA 100 .ARMA fusil .EQUIPO [ .TIPO Pepe ] ]"
        "  .DOS [ .NOMBRE Juan .POS [ .X [ .Y 1 ] ] .VIDA 100 .DESARMADO 1 .EQUIPO [ .TIPO Juan ] ] ]",
        nullptr);
    ASSERT_NE(esperado, nullptr);
    EXPECT_EQ(ComoTexto(nodo), ComoTexto(esperado->GetRaiz()));
    EXPECT_STREQ(nodo->GetHijo("UNO")->GetCadenaPtr("VIDA", nullptr), "100")
        << "a flagged default ends in a blank";
    // Each macro file is read once, whatever the case of the calls.
    EXPECT_EQ(biblioteca.GetNumMacros(), 2);
    // The two trees are freed differently: the document goes back to the parser that made it,
    // while the bare node from Parsea belongs to the test.
    parser.Release(esperado);
    delete nodo;
}

// Calls as the game builds them at run time (units, mines, items, uniforms), through one mission library.
TEST_F(Macros, CallsBuiltByTheGameExpand) {
    // BandoInicial is flagged with * and has no default, so leaving it out selects the NEUTRAL
    // branch. Angulo falls back to 0.
    Escribe("DATA/MACROS/MINA.MAC",
            "# Mina: la crea el juego al colocarla\r\n"
            "P Token\r\n"
            "P PosMundo\r\n"
            "P * BandoInicial\r\n"
            "P Angulo 0\r\n"
            "---\r\n"
            "[ .CLASE MINA .TOKEN $Token .POS $PosMundo .ANGULO $Angulo\r\n"
            "  $$BandoInicial .BANDO $BandoInicial $$ $$!BandoInicial .BANDO NEUTRAL $$ ]\r\n");
    // The default of Vigilador is a whole bracketed node, not a single word.
    Escribe("DATA/MACROS/PATRULLE.MAC", "P Bando\nP Token\nP PosMundo\nP Angulo\nP Anima\n"
                                        "P Vigilador [ .LONG_NORMAL 100 ]\n"
                                        "---[ .BANDO $Bando .TOKEN $Token .POS $PosMundo .ANGULO $Angulo"
                                        " .ANIMA $Anima .VIGILADOR $Vigilador ]");
    // $Token is replaced inside the quotes too, and the blank after it survives: T_3 gives "T_3 ".
    Escribe("DATA/MACROS/TABACO.MAC", "P Token\nP NumCigarros 10\nP PosMundo\n"
                                      "---[ .TOKEN \"$Token \" .CIGARROS $NumCigarros .POS $PosMundo ]");
    // The body is nothing but another macro call that forwards two of the parameters. BandoTraje
    // is accepted but does not show in the result, and the 10 in .CIGARROS comes from the default
    // in TABACO.
    Escribe("DATA/MACROS/UNIFORME_ALEMAN.MAC", "P Token\nP PosMundo\nP BandoTraje\n"
                                               "---MACRO TABACO Token $Token PosMundo $PosMundo ENDMACRO");
    // A call and the macro-free text it must be equivalent to.
    struct Caso {
        const char* llamada;
        const char* esperado;
    };
    const Caso casos[] = {
        {" MACRO MINA  Token 13ANIM13_7  PosMundo [ .XYZ ( 1.500000 -2.000000 0.250000 ) .ESC EXTERIOR ]"
         "  BandoInicial ALEMAN  ENDMACRO ",
         "[ .CLASE MINA .TOKEN 13ANIM13_7 .POS [ .XYZ ( 1.500000 -2.000000 0.250000 ) .ESC EXTERIOR ]"
         " .ANGULO 0 .BANDO ALEMAN ]"},
        {" MACRO mina  Token M2  PosMundo [ .XYZ ( 0 0 0 ) .ESC EXTERIOR ]  ENDMACRO",
         "[ .CLASE MINA .TOKEN M2 .POS [ .XYZ ( 0 0 0 ) .ESC EXTERIOR ] .ANGULO 0 .BANDO NEUTRAL ]"},
        {" MACRO PATRULLE Bando ALIADO Token P1 PosMundo [ .XYZ ( 1 2 3 ) .ESC CASA ] Angulo 90.000000"
         " Anima [ .NOMBRE_ANI SOLDADO .ASPECTO GRIS ] Vigilador [ .LONG_CORTA 10.000000 .AMPL_CORTA"
         " 45.000000 ] ENDMACRO",
         "[ .BANDO ALIADO .TOKEN P1 .POS [ .XYZ ( 1 2 3 ) .ESC CASA ] .ANGULO 90.000000"
         " .ANIMA [ .NOMBRE_ANI SOLDADO .ASPECTO GRIS ] .VIGILADOR [ .LONG_CORTA 10.000000"
         " .AMPL_CORTA 45.000000 ] ]"},
        {" MACRO TABACO  Token T_3  NumCigarros 20  PosMundo [ .XYZ ( 0 0 0 ) .ESC EXTERIOR ]  ENDMACRO",
         "[ .TOKEN \"T_3 \" .CIGARROS 20 .POS [ .XYZ ( 0 0 0 ) .ESC EXTERIOR ] ]"},
        {" MACRO UNIFORME_ALEMAN  Token U_Hans  PosMundo [ .XYZ ( 5 6 7 ) .ESC EXTERIOR ]  BandoTraje EJE"
         "  ENDMACRO ",
         "[ .TOKEN \"U_Hans \" .CIGARROS 10 .POS [ .XYZ ( 5 6 7 ) .ESC EXTERIOR ] ]"},
    };
    // Init runs once, before the loop, so the cases share one cache and the count at the end
    // covers them together.
    biblioteca.Init();
    for (const Caso& c : casos) {
        CFicheroEtiquetas* doc = parser.ParseTexto(c.llamada, &biblioteca);
        CFicheroEtiquetas* esperado = parser.ParseTexto(c.esperado, nullptr);
        ASSERT_NE(doc, nullptr) << c.llamada << (trazas.empty() ? "" : trazas.back());
        ASSERT_NE(esperado, nullptr) << c.esperado;
        EXPECT_EQ(ComoTexto(doc->GetRaiz()), ComoTexto(esperado->GetRaiz())) << c.llamada;
        parser.Release(doc);
        parser.Release(esperado);
    }
    // Five calls touch four files: MINA is called twice in different case, and TABACO is reached
    // both directly and through UNIFORME_ALEMAN.
    EXPECT_EQ(biblioteca.GetNumMacros(), 4) << "each file is read once per mission library";
}

TEST_F(Macros, FailedCallsReportWhereTheyStand) {
    struct Caso {
        const char* texto;
        const char* mensaje;
    };
    // The message tells which stage failed: reading the call, loading the file, expanding the body
    // or parsing the expanded text. SOLDADO without arguments loads, but has no value for NOMBRE,
    // which its body uses outside any conditional.
    const Caso casos[] = {
        {"MACRO", "No he encontrado el nombre de fichero del la macro\n"},
        {"MACRO EQUIPO [ ENDMACRO", "Buscaba un nombre de parametro y no lo encontre\n"},
        {"MACRO EQUIPO TIPO [ 1 ENDMACRO",
         "El parametro de la macro no tiene valor o se produjo un error al leerlo\n"},
        {"MACRO EQUIPO TIPO 1", "No he encontrado 'ENDMACRO'\n"},
        {"MACRO NOHAY ENDMACRO", "Error al cargar macro\n"},
        {"MACRO SINSEP ENDMACRO", "Error al cargar macro\n"},
        {"MACRO SOLDADO ENDMACRO", "Error expansion macro\n"},
        {"MACRO MAL A 1 ENDMACRO", "Error expansion macro\n"},
        {"MACRO ROTA A 1 ENDMACRO", "Error al parsear la macro ya expandida\n"},
        {"[ .A 1\n .B MACRO BUCLE ENDMACRO ]", "Error al parsear la macro ya expandida\n"},
        {"MACRO X\\..\\..\\FUERA ENDMACRO", "Error al cargar macro\n"},
        {"MACRO \\DATA\\FUERA ENDMACRO", "Error al cargar macro\n"},
    };
    for (const Caso& c : casos) {
        biblioteca.Init();
        CErrorParser errores;
        EXPECT_EQ(Parsea(c.texto, errores), nullptr) << c.texto;
        EXPECT_STREQ(errores.szMensaje, c.mensaje) << c.texto;
    }
    // BUCLE ends with the same message as ROTA, and the two FUERA calls with the same one as a
    // missing file. Only the trace shows that the nesting limit and the name check were what
    // stopped them.
    EXPECT_TRUE(TrazaContiene("macros anidadas"));
    EXPECT_TRUE(TrazaContiene("nombre no valido"));

    // A failure inside a document is reported at the call's MACRO keyword.
    biblioteca.Init();
    CErrorParser errores;
    // The result can be ignored because Parsea returns null after an error, leaving nothing to
    // delete.
    Parsea("[ .A 1\n   .B MACRO NOHAY ENDMACRO ]", errores);
    // Lines count from 1. On the second line three blanks, .B, a blank and MACRO make 11
    // characters, which is the column reported.
    EXPECT_EQ(errores.linea, 2);
    EXPECT_EQ(errores.columna, 11) << "just after the MACRO keyword";
}

TEST_F(Macros, NamesStayInsideTheMacroFolder) {
    // Subfolders are allowed, but a name may not climb out with a .. step, even after going down
    // first, nor start at a root or name a drive. Only a whole .. step counts, so ..X is an
    // ordinary name. The empty name is refused.
    const std::pair<const char*, bool> casos[] = {
        {"SOLDADO", true},   {"UNIDADES\\SOLDADO", true}, {"..\\FUERA", false}, {"A\\..\\..\\B", false},
        {"\\ETC\\X", false}, {"/etc/x", false},           {"C:X", false},       {"", false},
        {"..X", true},
    };
    for (const auto& [nombre, valido] : casos)
        EXPECT_EQ(IsNombreMacroValido(nombre), valido) << nombre;
}

} // namespace

// The mission script's language without a world: typed values and their conversions, the operators,
// variables and terms, the order table's signatures, structured control run through the member-script
// runner, its bounds, and load errors that name what is missing.
#include "Juego/Intendencia/Grupos/CCriterioSeleccion.h"
#include "Juego/Intendencia/Grupos/CDefinicionScript.h"
#include "Juego/Intendencia/Grupos/CEjecutorMiembro.h"
#include "Juego/Intendencia/Grupos/FuncionesScript.h"
#include "Juego/Intendencia/Grupos/TablaOrdenesScript.h"
#include "Juego/Intendencia/Grupos/ValoresScript.h"
#include "Juego/Intendencia/Grupos/VariablesScript.h"
#include "Juego/Intendencia/UtilesGuion.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"
#include "utils/Etiquetas/CGestorParser.h"

#include "../../utils/EntornoFicheros.h"
#include "../FlujoPrueba.h"

#include <cstring>
#include <string>

namespace {

// Fixture for the whole language: it turns text into parsed nodes, nodes into values or
// definitions, and definitions into running scripts. The nodes it hands out belong to parsed
// documents, so every document is kept in docs until the test body has finished.
class Lenguaje : public EntornoFicheros {
protected:
    void TearDown() override {
        // The test body has returned by now and its local values, definitions and runners are
        // gone, so nothing still in use points into the nodes released here.
        for (CFicheroEtiquetas* d : docs)
            g_pGestorParser->Release(d);
        EntornoFicheros::TearDown();
    }
    // The root of a parsed text; the document lives until the test ends.
    const CNodoEtiqueta* Nodo(const std::string& texto) {
        CFicheroEtiquetas* d = g_pGestorParser->ParseTexto(texto.c_str(), nullptr);
        // An ASSERT macro can't be used in a function that returns a value, so a failed parse is
        // recorded here and null goes back to the caller.
        EXPECT_NE(d, nullptr) << texto;
        if (!d) return nullptr;
        docs.push_back(d);
        return d->GetRaiz();
    }
    // A single item: "( x )" parsed, its item 0.
    const CNodoEtiqueta* Item(const std::string& texto) {
        // The added parentheses let one helper read bare words and lists alike: "5" becomes "( 5
        // )" and gives the word, while "( 1 2 3 )" becomes "( ( 1 2 3 ) )" and gives the inner
        // list as one node.
        const CNodoEtiqueta* r = Nodo("( " + texto + " )");
        return r ? r->GetItem(0) : nullptr;
    }
    std::string Texto(const CDatoScript& d) {
        char b[128];
        d.ToTexto(b, sizeof b);
        return b;
    }
    // A member script from its definition's body; its load result.
    int32_t Carga(CDefinicionScript& def, const std::string& cuerpo) {
        // The load error is kept outside the definition, so text left by an earlier load could
        // satisfy a later search for a name. Clearing it ties the message to this load.
        ClearErrorCarga();
        return def.Load(nullptr, Nodo("[ .NOMBRE PRUEBA .SIMPLE 0 " + cuerpo + " ]"), 0);
    }
    // Runs a script until it waits at its first action order (or ends) and answers the runner.
    void Corre(CEjecutorMiembro& e, CDefinicionScript& def) {
        e.Init();
        CLanzamientoScript l;
        // The runner keeps this pointer and later answers it from GetDefinicion, so the definition
        // has to outlive the runner. The tests declare the definition first, which makes it the
        // last to be destroyed.
        l.definicion = &def;
        CEstadoEjecutor estado;
        e.Start(l, &estado);
        // A failed assertion leaves only this helper, not the calling test, which goes on with its
        // own checks.
        ASSERT_EQ(l.tomado, 1);
    }
    int32_t Var(CEjecutorMiembro& e, const char* nombre) {
        CDatoScript* d = e.GetVariables().GetDato(e.GetVariables().FindIndice(nombre));
        // -999 stands for a name that has no datum, or for a datum without a single value, such as
        // a list. No test expects that number, so a mistyped variable name shows up as a failure.
        return d && d->valor ? d->valor->entero : -999;
    }
    std::vector<CFicheroEtiquetas*> docs;
};

TEST_F(Lenguaje, ValuesReadPrintAndTestTrueByTheirKind) {
    // Truth depends on the kind: the number -5 is false while the angle -90 is true, and a plain
    // string is false whatever it says. Flag lists keep the words they know even when another word
    // makes the read fail, so "( REACTIVO_OIR_SONIDOS BAILAR )" reports an error and still holds
    // the first flag.
    const struct {
        int32_t tipo;
        const char* fuente;
        int32_t lee; // 0 reads
        const char* texto;
        bool cierto;
    } casos[] = {
        {TDS_NUMERO, "0", 0, "0", false},
        {TDS_NUMERO, "1", 0, "1", true},
        {TDS_NUMERO, "-5", 0, "-5", false},
        {TDS_NUMERO, "cinco", 1, "0", false},
        {TDS_ANGULO, "270", 0, "-90", true},
        {TDS_ANGULO, "90", 0, "90", true},
        {TDS_BOOL, "TRUE", 0, "TRUE", true},
        {TDS_BOOL, "false", 0, "FALSE", false},
        {TDS_BOOL, "SI", 1, "FALSE", false},
        {TDS_CADENA, "HOLA", 0, "HOLA", false},
        {TDS_ETIQUETA, "INICIO", 0, "INICIO", false},
        {TDS_ESTADOLOGICO, "TUMBADO", 0, "TUMBADO", true},
        {TDS_ESTADOLOGICO, "VOLANDO", 0, "EL_INVALIDO", false},
        {TDS_FLAGSREACT, "( REACTIVO_OIR_SONIDOS SALIR_DEL_SITIO )", 0, "REACTIVO_OIR_SONIDOS SALIR_DEL_SITIO ", true},
        {TDS_FLAGSREACT, "( REACTIVO_OIR_SONIDOS BAILAR )", 1, "REACTIVO_OIR_SONIDOS ", true},
        {TDS_BICHO, "-", 0, "-", false},
        {TDS_MIEMBRO, "CENTINELA", 0, "CENTINELA", false},
        {TDS_NUMERO, "( TDS_NUMERO 7 )", 0, "7", true},
        {15, "( 1 2 3 )", 0, "1 2 3 ", false},
    };
    for (const auto& c : casos) {
        CDatoScript d;
        // Only zero against nonzero is compared, so the particular error code is free to change.
        // The text and truth checks run after failed reads too, which fixes what a datum holds
        // then: "cinco" fails as a number and leaves 0.
        EXPECT_EQ(ParseDato(Item(c.fuente), d, c.tipo, {}) != 0, c.lee != 0) << c.fuente;
        EXPECT_EQ(Texto(d), c.texto) << c.fuente;
        EXPECT_EQ(d.IsCierto(), c.cierto) << c.fuente;
    }
    // A creature named "-" binds to nothing without failing.
    CDatoScript guion;
    ParseDato(Item("-"), guion, TDS_BICHO, {});
    EXPECT_EQ(guion.Resolve(), 0);
    // A position without a sector.
    CValorScript p(TDS_POSXYZESC);
    // Each coordinate prints five wide with one decimal. 1.25 is exact in binary, so it is a true
    // tie and rounds to the even digit, giving 1.2 and not 1.3.
    p.pos[0] = 1.25f, p.pos[1] = -2, p.pos[2] = 300;
    char b[64];
    p.ToTexto(b, sizeof b);
    EXPECT_STREQ(b, "(  1.2  -2.0 300.0 -1<SECTOR NULL>)");
    // The boolean words of IRAPOS's third argument.
    CDatoScript corre;
    // The first word means true and the second false. The pair replaces the usual words instead of
    // adding to them, which is why TRUE is refused below.
    const CPalabrasBool palabras{"CORRIENDO", "ANDANDO"};
    EXPECT_EQ(ParseDato(Item("CORRIENDO"), corre, TDS_BOOL, {}, palabras), 0);
    EXPECT_TRUE(corre.IsCierto());
    EXPECT_NE(ParseDato(Item("TRUE"), corre, TDS_BOOL, {}, palabras), 0);
}

TEST_F(Lenguaje, EveryOperatorComparesAndConvertsAsItsTypesSay) {
    // Both fields are filled so that the type alone decides which one counts. The angle 270 has
    // entero 0 and the number -90 has angulo 0, so the two can compare equal only through a real
    // conversion, never by reading the same raw field on both sides.
    auto V = [](int32_t tipo, int32_t n, uint32_t ang = 0) {
        CValorScript v(tipo);
        v.entero = n;
        v.angulo = ang;
        return v;
    };
    const CValorScript n0 = V(TDS_NUMERO, 0), n5 = V(TDS_NUMERO, 5), n7 = V(TDS_NUMERO, 7),
                       m90 = V(TDS_NUMERO, -90), a270 = V(TDS_ANGULO, 0, GradosAAnguloScript(270)),
                       si = V(TDS_BOOL, 1), no = V(TDS_BOOL, 0);
    CValorScript t1(TDS_CADENA), t2(TDS_CADENA);
    std::strcpy(t1.nombre, "Puente");
    std::strcpy(t2.nombre, "PUENTE");
    // The operator number is the index FindOperador returns. 0 needs both operands true, 1 needs
    // either, 2 negates and 3 tests a lone operand, so the last two take a null second operand.
    // From 4 on they compare: strings ignore case, and a number against a string is unequal, not
    // an error.
    const struct {
        const CValorScript *a, *b;
        int32_t op;
        bool r;
    } casos[] = {
        {&si, &no, 0, false}, {&si, &si, 0, true},   {&no, &si, 1, true},   {&no, &no, 1, false},
        {&si, nullptr, 2, false}, {&no, nullptr, 2, true}, {&n5, nullptr, 3, true}, {&n0, nullptr, 3, false},
        {&n5, &n5, 4, true},  {&n5, &n7, 5, true},   {&n7, &n5, 5, false},  {&n7, &n5, 6, true},
        {&n5, &n7, 7, true},  {&n5, &n5, 8, true},   {&n5, &n7, 8, false},  {&n5, &n7, 9, true},
        {&n7, &n5, 9, false}, {&a270, &m90, 4, true}, {&a270, &n0, 5, true}, {&m90, &a270, 4, true},
        {&t1, &t2, 4, true},  {&t1, &t2, 5, false},  {&n5, &t1, 4, false},  {&n5, &t1, 7, true},
    };
    for (const auto& c : casos) {
        CValorScript r(TDS_BOOL);
        // Starting from the opposite of the expected answer means an operator that leaves the
        // result untouched fails its case.
        r.entero = 1 - int32_t(c.r); // the wrong answer first
        r.ApplyOperador(c.a, c.op, c.b);
        EXPECT_EQ(r.entero != 0, c.r) << "operator " << c.op;
    }
    int32_t operandos = 0;
    EXPECT_EQ(FindOperador("||", &operandos), 1);
    EXPECT_EQ(operandos, 2);
    EXPECT_EQ(FindOperador("!", &operandos), 2);
    EXPECT_EQ(operandos, 1);
    EXPECT_EQ(FindOperador("=<", &operandos), -1);
}

TEST_F(Lenguaje, ListsTypesAndHolders) {
    CDatoScript l;
    ASSERT_EQ(ParseDato(Item("( 10 11 12 )"), l, 15, {}), 0);
    // With true the index wraps round the length, so 7 in a list of three is 7 mod 3 = 1 and gives
    // 11. With false an index outside the list gives the last element, and that holds for -1 as
    // well as for 7.
    EXPECT_EQ(l.lista->GetElemento(7, true)->valor->entero, 11);
    EXPECT_EQ(l.lista->GetElemento(7, false)->valor->entero, 12);
    EXPECT_EQ(l.lista->GetElemento(-1, false)->valor->entero, 12);
    CDatoScript cuatro;
    cuatro.SetTipo(TDS_NUMERO);
    cuatro.valor->entero = 4;
    // Writing at the index equal to the length appends, so 3 takes the list from three to four
    // elements. Index 9 would leave a gap, and that write changes nothing.
    l.lista->SetElemento(cuatro, 3);
    EXPECT_EQ(l.lista->GetNum(), 4);
    l.lista->SetElemento(cuatro, 9);
    EXPECT_EQ(l.lista->GetNum(), 4);
    CDatoScript vacia;
    vacia.SetTipo(15);
    // Wrapping has nothing to land on in an empty list, so the answer is null. Code that reads an
    // element has to test the pointer before using its value.
    EXPECT_EQ(vacia.lista->GetElemento(0, true), nullptr);
    // The same single type again resets the value; a name outside the table is no type.
    CDatoScript n;
    n.SetTipo(TDS_NUMERO);
    n.valor->entero = 3;
    EXPECT_EQ(n.SetTipo(TDS_NUMERO), 0);
    EXPECT_EQ(n.valor->entero, 0);
    EXPECT_NE(n.SetTipoPorNombre("TDS_ENTERO"), 0);
    // Type names ignore case, and the braces are part of the name: they mark the list type, which
    // has its own number. GetTipoElemento goes the other way, from a list type to the type of its
    // elements.
    EXPECT_EQ(FindTipo("tds_bicho{}"), 12);
    EXPECT_EQ(GetTipoElemento(17), TDS_POSXYZESC);
    EXPECT_STREQ(GetNombreTipo(9), "TDS_MIEMBRO");
    // A mixed list's elements say their own types.
    CDatoScript mixta;
    ASSERT_EQ(ParseDato(Item("( ( TDS_NUMERO 1 ) ( TDS_CADENA A ) )"), mixta, TDS_MULTITIPO, {}), 0);
    EXPECT_EQ(mixta.lista->elementos[1]->GetTipo(), TDS_CADENA);
    // Bare values are refused in a mixed list because nothing says what type each one has.
    EXPECT_NE(ParseDato(Item("( 1 2 )"), mixta, TDS_MULTITIPO, {}), 0);
}

TEST_F(Lenguaje, VariablesNestAndTermsCompileAgainstThem) {
    CListaVariablesScript grupo, script;
    ASSERT_EQ(grupo.Declare(Nodo("( TDS_NUMERO X TDS_CADENA Nombre )")), 0);
    // Lookups go on into the group's variables after the script's own, in one run of indices: the
    // script's X is 0 and L is 1, the group's X is 2 and Nombre is 3. The name X finds only the
    // first, but the hidden one still answers at index 2.
    script.Init(&grupo);
    ASSERT_EQ(script.Declare(Nodo("( TDS_BOOL X TDS_NUMERO{} L )")), 0);
    EXPECT_EQ(script.FindIndice("x"), 0) << "the script's own variable wins";
    EXPECT_EQ(script.FindIndice("Nombre"), 3) << "the group's follow the script's";
    EXPECT_EQ(script.GetTipo(2), TDS_NUMERO);
    // Odd counts declare nothing; an unknown type keeps the pairs before it.
    CListaVariablesScript mala;
    EXPECT_NE(mala.Declare(Nodo("( TDS_NUMERO A TDS_NUMERO )")), 0);
    EXPECT_EQ(mala.GetNum(), 0);
    EXPECT_NE(mala.Declare(Nodo("( TDS_NUMERO A TDS_RARO B TDS_NUMERO C )")), 0);
    EXPECT_EQ(mala.GetNum(), 1);

    script.GetDato(1)->lista->SetTipo(15);
    for (int32_t v : {10, 11, 12}) {
        CDatoScript d;
        d.SetTipo(TDS_NUMERO);
        d.valor->entero = v;
        // Each pass writes at the current length, which is the append position, so the list ends
        // as 10, 11, 12.
        script.GetDato(1)->lista->SetElemento(d, script.GetDato(1)->lista->GetNum());
    }
    // Single braces wrap and double braces stop at the last element: 4 mod 3 = 1 gives 11, and 5
    // gives 12. With mismatched braces the opening one decides, so "{ 4 }}" wraps like "{ 4 }".
    const struct {
        const char* fuente;
        int32_t esperado;
    } elementos[] = {{"( $L { 4 } )", 11}, {"( $L {{ 5 }} )", 12}, {"( $L { 4 }} )", 11}};
    for (const auto& c : elementos) {
        CArgumentoScript a;
        ASSERT_EQ(a.Compile(Item(c.fuente), TDS_NUMERO, &script, {}), 0) << c.fuente;
        EXPECT_EQ(a.Evaluate(&script)->valor->entero, c.esperado) << c.fuente;
    }
    // Assigning at the length appends; beyond it nothing changes.
    CArgumentoScript tres, cinco;
    ASSERT_EQ(tres.Compile(Item("( $L { 3 } )"), TDS_NUMERO, &script, {}), 0);
    ASSERT_EQ(cinco.Compile(Item("( $L {{ 5 }} )"), TDS_NUMERO, &script, {}), 0);
    CDatoScript siete;
    siete.SetTipo(TDS_NUMERO);
    siete.valor->entero = 7;
    // The length is 3 at this point, so index 3 appends the 7 and the length becomes 4. Index 5 is
    // still beyond that, so the second assignment does nothing, although the same term reads the
    // last element when it is evaluated.
    tres.Assign(siete, &script);
    cinco.Assign(siete, &script);
    EXPECT_EQ(script.GetDato(1)->lista->GetNum(), 4);

    // Expressions: the right operand takes the left one's type; "!" only where a boolean goes.
    CArgumentoScript expr, no, mal;
    // Index 9 stops at the last element, which is now the appended 7, and 7 > 5 holds.
    ASSERT_EQ(expr.Compile(Item("( ( $L {{ 9 }} ) > 5 )"), TDS_BOOL, &script, {}), 0);
    EXPECT_TRUE(expr.Evaluate(&script)->IsCierto());
    // X here is the script's own boolean, never assigned and so false. The group's number of the
    // same name is hidden.
    ASSERT_EQ(no.Compile(Item("( ! $X )"), TDS_BOOL, &script, {}), 0);
    EXPECT_TRUE(no.Evaluate(&script)->IsCierto());
    EXPECT_NE(mal.Compile(Item("( ! $X )"), TDS_NUMERO, &script, {}), 0);
    // Errors name what is missing.
    const struct {
        const char* fuente;
        int32_t tipo;
        const char* nombra;
    } errores[] = {{"$Nadie", TDS_NUMERO, "Nadie"},
                   {"$X", TDS_NUMERO, "X"},
                   {"( %GetNada ( 1 ) )", TDS_NUMERO, "GetNada"},
                   {"( $X =! 1 )", TDS_BOOL, "TDS_BOOL"},
                   {"( %GetNumGrupo ( A B ) )", TDS_NUMERO, "argumentos"}};
    for (const auto& c : errores) {
        // Without this, the message of the previous case could supply the name that this case
        // looks for.
        ClearErrorCarga();
        CArgumentoScript a;
        EXPECT_NE(a.Compile(Item(c.fuente), c.tipo, &script, {}), 0) << c.fuente;
        EXPECT_NE(GetErrorCarga().find(c.nombra), std::string::npos) << GetErrorCarga();
    }
    // Nesting deeper than a script needs is refused, not recursed into.
    std::string hondo = "1";
    for (int i = 0; i < 40; ++i)
        hondo = "( ! " + hondo + " )";
    CArgumentoScript h;
    EXPECT_NE(h.Compile(Item(hondo), TDS_BOOL, &script, {}), 0);
}

TEST_F(Lenguaje, TheOrderTableBindsDefaultsWordsAndOverloads) {
    CListaVariablesScript vars;
    ASSERT_EQ(vars.Declare(Nodo("( TDS_NUMERO N TDS_BOOL B TDS_CADENA T )")), 0);
    // Follows the path a script's order takes: find the word, settle the overload, then bind the
    // arguments against the variables. An empty result means failure, and a null descriptor tells
    // the caller that the failure came before binding.
    auto Orden = [&](const char* palabra, const std::string& args, const CDescOrdenScript** desc) {
        const CNodoEtiqueta* n = Nodo("( " + args + " )");
        *desc = FindOrden(palabra);
        // Overloads share one word and are told apart by the type of the first argument and the
        // number of items. "$N 4" picks the number form of SETVAR, while "$B TRUE" matches no form
        // of ADDVAR and leaves the descriptor null.
        if (*desc && (*desc)->sobrecargada)
            *desc = FindSobrecarga(*desc, TipoDeArgumento(n->GetItem(0), &vars), n->GetNumItems());
        std::vector<std::unique_ptr<CArgumentoScript>> salida;
        if (!*desc) return std::vector<std::unique_ptr<CArgumentoScript>>{};
        // A failed bind may leave some arguments already in the vector, so it is emptied to keep
        // size 0 as the sign of failure.
        if (BindArgumentos(n, 0, n->GetNumItems(), (*desc)->args, &vars, {}, salida) != 0) salida.clear();
        return salida;
    };
    const CDescOrdenScript* d = nullptr;
    auto irapos = Orden("irapos", "( 1 2 3 EXTERIOR )", &d);
    // The position has no world here; the defaults are what this checks.
    EXPECT_EQ(d->id, 38);
    EXPECT_EQ(d->args.numOpcionales, 3);
    auto ir = Orden("ESPERAR_TIEMPO", "5", &d);
    // Binding fills the full signature, not just what was written, so a position means the same
    // argument either way. One value written here gives two arguments, none for "//" gives five,
    // and two for PON_ANIM_COSTUMBRISTA give nine.
    ASSERT_EQ(ir.size(), 2u);
    EXPECT_STREQ(ir[1]->Evaluate(&vars)->valor->nombre, "*");
    auto comentario = Orden("//", "", &d);
    ASSERT_EQ(comentario.size(), 5u);
    EXPECT_STREQ(comentario[4]->Evaluate(&vars)->valor->nombre, "_");
    auto anim = Orden("PON_ANIM_COSTUMBRISTA", "1 A", &d);
    ASSERT_EQ(anim.size(), 9u);
    EXPECT_EQ(anim[2]->Evaluate(&vars)->valor->entero, 1);
    EXPECT_STREQ(anim[7]->Evaluate(&vars)->valor->nombre, "*");
    EXPECT_FALSE(Orden("SETVAR", "$N $T", &d).size()) << "a number wants a number";
    EXPECT_EQ(Orden("SETVAR", "$N 4", &d).size(), 2u);
    Orden("ADDVAR", "$B TRUE", &d);
    EXPECT_EQ(d, nullptr) << "no ADDVAR for booleans";
    EXPECT_EQ(Orden("NOTIFICA_APLICACION", "HOLA CON_GLOG", &d).size(), 2u);
    EXPECT_FALSE(Orden("NOTIFICA_APLICACION", "HOLA TRUE", &d).size());
    // 0 is a real order id, so a missing order is told by the null pointer and not by the number.
    EXPECT_EQ(FindOrden("goto")->id, 0);
    EXPECT_EQ(FindOrden("NO_EXISTE"), nullptr);
}

TEST_F(Lenguaje, StructuredControlRunsThroughTheRunner) {
    const struct {
        const char* nombre;
        const char* cuerpo;
        const char* var;
        int32_t esperado;
    } casos[] = {
        {"IF true", "! IF ( $C == 1 ) ! SETVAR $R 10 ! ELSE ! SETVAR $R 20 ! ENDIF", "R", 10},
        {"IF false", "! SETVAR $C 0 ! IF ( $C == 1 ) ! SETVAR $R 10 ! ELSE ! SETVAR $R 20 ! ENDIF", "R", 20},
        {"IF without ELSE", "! SETVAR $C 0 ! SETVAR $R 5 ! IF ( $C == 1 ) ! SETVAR $R 10 ! ENDIF", "R", 5},
        {"IF GOTO ENDIF", "! IF ( $C == 1 ) GOTO SALTO ENDIF _ETIQUETA_NULA_ ! SETVAR $R 1 ! : SALTO ! ADDVAR $R 2",
         "R", 2},
        {"FOR 1 TO 3", "! FOR $I 1 TO 3 ! ADDVAR $R 1 ! NEXT", "R", 3},
        {"FOR leaves the counter past the end", "! FOR $I 1 TO 3 ! NEXT", "I", 4},
        {"FOR 5 TO 3", "! FOR $I 5 TO 3 ! ADDVAR $R 1 ! NEXT", "R", 0},
        {"WHILE_DO", "! WHILE_DO ( $R < 4 ) ! ADDVAR $R 1 ! END_WHILE_DO", "R", 4},
        {"DO WHILE runs once", "! DO ! ADDVAR $R 1 ! WHILE ( $R < 0 )", "R", 1},
        {"GOSUB-less GOTO loop", "! : A ! ADDVAR $R 1 ! IF ( $R < 6 ) GOTO A ENDIF _ETIQUETA_NULA_", "R", 6},
    };
    for (const auto& c : casos) {
        CDefinicionScript def;
        // The closing ESPERAR_INFINITO holds the script at a known order, so its variables can
        // still be read once the body is done.
        ASSERT_EQ(Carga(def, std::string(".VARIABLES ( TDS_NUMERO C TDS_NUMERO R TDS_NUMERO I ) .ORDENES ( ! SETVAR $C 1 ") +
                                 c.cuerpo + " ! ESPERAR_INFINITO )"),
                  0)
            << c.nombre << ": " << GetErrorCarga();
        CEjecutorMiembro e;
        Corre(e, def);
        // 37 is the id of ESPERAR_INFINITO. Checking it shows that control left the body by its
        // end instead of stopping at some order inside it.
        EXPECT_EQ(e.GetOrdenActual(), 37) << c.nombre << " waits at its end";
        EXPECT_EQ(Var(e, c.var), c.esperado) << c.nombre;
    }
}

TEST_F(Lenguaje, DefinitionsThatCannotLoadNameWhatIsWrong) {
    // Labels ignore case, so A and a clash as repeated. _ETIQUETA_NULA_ is reserved for "no jump"
    // and can't be declared as a label. An IF or FOR left open is an error at load, and so is a
    // body without an ORDENES block.
    const struct {
        const char* cuerpo;
        const char* nombra;
    } casos[] = {
        {".ORDENES ( ! GOTO NINGUNA )", "NINGUNA"},
        {".ORDENES ( ! BAILA )", "BAILA"},
        {".ORDENES ( ! SETVAR $Nadie 1 )", "Nadie"},
        {".ORDENES ( ! : A ! : a )", "repetida"},
        {".ORDENES ( ! : _ETIQUETA_NULA_ )", "_ETIQUETA_NULA_"},
        {".VARIABLES ( TDS_NUMERO X ) .ORDENES ( ! IF ( $X == 1 ) ! SETVAR $X 2 )", "IF sin cerrar"},
        {".VARIABLES ( TDS_NUMERO X ) .ORDENES ( ! FOR $X 1 TO 3 )", "FOR sin cerrar"},
        {".VARIABLES ( TDS_NUMERO X ) .ORDENES ( ! ESPERAR_TIEMPO ( %GetNada ( 1 ) ) )", "GetNada"},
        {".CRISELBI ( CUALQUIERA FLAGS ( DISPONIBLES RARO ) ) .ORDENES ( ! FIN )", "RARO"},
        {"", "ORDENES"},
    };
    for (const auto& c : casos) {
        CDefinicionScript def;
        EXPECT_NE(Carga(def, c.cuerpo), 0) << c.cuerpo;
        EXPECT_NE(GetErrorCarga().find(c.nombra), std::string::npos) << c.cuerpo << " -> " << GetErrorCarga();
    }
    // Eleven nested IFs: the eleventh is refused by its stack and the definition fails at its end.
    std::string ifs = ".VARIABLES ( TDS_NUMERO X ) .ORDENES ( ";
    for (int i = 0; i < 11; ++i)
        ifs += "! IF ( $X == 1 ) ";
    // As many ENDIF as IF are written, so the text itself is balanced and the depth is what makes
    // the load fail.
    for (int i = 0; i < 11; ++i)
        ifs += "! ENDIF ";
    CDefinicionScript hondo;
    EXPECT_NE(Carga(hondo, ifs + ")"), 0);
}

TEST_F(Lenguaje, AScriptThatNeverWaitsIsStoppedWithATraceLine) {
    // Two ways of never waiting: the first loop carries out an ADDVAR on each pass, while the
    // second has only a label and a jump, with no action to run. Each has its own trace line,
    // checked below.
    CDefinicionScript inmediata, control;
    ASSERT_EQ(Carga(inmediata, ".VARIABLES ( TDS_NUMERO X ) .ORDENES ( ! : A ! ADDVAR $X 1 ! GOTO A )"), 0);
    ASSERT_EQ(Carga(control, ".ORDENES ( ! : A ! GOTO A )"), 0);
    for (CDefinicionScript* d : {&inmediata, &control}) {
        CEjecutorMiembro e;
        Corre(e, *d);
        // No Step has been called, so the bound acts inside Start. A script that loops without
        // waiting can't hold up the caller that launches it.
        EXPECT_TRUE(e.IsTerminado());
    }
    EXPECT_TRUE(TrazaContiene("ordenes sin esperar; se para"));
    EXPECT_TRUE(TrazaContiene("no tiene orden que ejecutar; se para"));
}

TEST_F(Lenguaje, ARunnerKeepsSuspendedScriptsAndReturnsIntoTheirWait) {
    CDefinicionScript base, sub;
    ASSERT_EQ(Carga(base, ".VARIABLES ( TDS_NUMERO X ) .ORDENES ( ! SETVAR $X 3 ! ESPERAR_TIEMPO 50 ! SETVAR $X 4 ! "
                          "ESPERAR_INFINITO )"),
              0);
    ASSERT_EQ(Carga(sub, ".ORDENES ( ! GLOG HOLA ! ESPERAR_TIEMPO 1 ! FIN )"), 0);
    CEjecutorMiembro e;
    Corre(e, base);
    EXPECT_EQ(e.GetOrdenActual(), 36);
    CLanzamientoScript encima;
    encima.definicion = &sub;
    // This makes the runner put the base script aside as a frame, with its variables and its
    // place, instead of ending it. The sub-script then runs at once up to its own wait.
    encima.mantenerAnterior = 1;
    e.Start(encima, nullptr);
    EXPECT_EQ(e.GetNumMarcos(), 1);
    e.Step(); // the sub-script's wait is over: FIN, back into the base's wait, which repeats
    EXPECT_EQ(e.GetNumMarcos(), 0);
    EXPECT_EQ(e.GetDefinicion(), &base);
    EXPECT_EQ(e.GetOrdenActual(), 36);
    // X still being 3 shows that the return neither ran past the base's wait nor lost its
    // variables.
    EXPECT_EQ(Var(e, "X"), 3);
    // This Step ends the repeated wait, so the base moves on to SETVAR $X 4 and stops at its final
    // order.
    e.Step();
    EXPECT_EQ(Var(e, "X"), 4);
    // Replaced without keeping: the stack goes and the status records the end.
    CEstadoEjecutor estado;
    CLanzamientoScript otro;
    otro.definicion = &sub;
    e.Start(otro, &estado);
    EXPECT_EQ(estado.definicionEnCurso, &sub);
    EXPECT_EQ(estado.definicionTerminada, &base);
}

TEST_F(Lenguaje, BuiltInFunctionsGiveTheirStatedResults) {
    ResetResultadosFunciones();
    CListaVariablesScript vars;
    ASSERT_EQ(vars.Declare(Nodo("( TDS_CADENA{} L TDS_NUMERO N )")), 0);
    ParseDato(Item("( A B C )"), *vars.GetDato(0), 16, {});
    // A single value counts as a list of one, so GetLongLista of N gives 1. String searches ignore
    // case and count from 0, so b is found at 1 in A B C. A string, group or script that isn't
    // found gives -1.
    const struct {
        const char* fuente;
        int32_t tipo;
        int64_t esperado;
    } casos[] = {
        {"( %GetLongLista ( $L ) )", TDS_NUMERO, 3},
        {"( %GetLongLista ( $N ) )", TDS_NUMERO, 1},
        {"( %GetIndiceCadena ( b $L ) )", TDS_NUMERO, 1},
        {"( %GetIndiceCadena ( Z $L ) )", TDS_NUMERO, -1},
        {"( %GetNumGrupo ( NADIE ) )", TDS_NUMERO, -1},
        {"( %GetNumScript ( 4 X ) )", TDS_NUMERO, -1},
        {"( %GetDificultad ( 3 ) )", TDS_NUMERO, 0},
    };
    for (const auto& c : casos) {
        CArgumentoScript a;
        ASSERT_EQ(a.Compile(Item(c.fuente), c.tipo, &vars, {}), 0) << c.fuente << ": " << GetErrorCarga();
        EXPECT_EQ(a.Evaluate(&vars)->valor->entero, c.esperado) << c.fuente;
    }
    // The angle between two points, with the 32-bit 1/pi: a half turn is 27 units short.
    CValorScript origen(TDS_POSXYZESC), oeste(TDS_POSXYZESC), sur(TDS_POSXYZESC);
    oeste.pos[0] = -1;
    sur.pos[1] = -1;
    // A full turn is 2^32 units with zero along +x. West is half a turn, 2147483648 - 27 =
    // 2147483621. South is minus a quarter, -1073741824, and falls short by 14, half of 27 rounded
    // up.
    const struct {
        const CValorScript* b;
        int32_t esperado;
    } angulos[] = {{&oeste, int32_t(2147483648u - 27u)}, {&sur, -1073741824 + 14}};
    for (const auto& c : angulos) {
        CListaVariablesScript p;
        ASSERT_EQ(p.Declare(Nodo("( TDS_POSXYZESC A TDS_POSXYZESC B )")), 0);
        // The points are written straight into the variables, so no position text with a sector
        // has to be parsed without a world.
        p.GetDato(0)->valor->CopyFrom(origen);
        p.GetDato(1)->valor->CopyFrom(*c.b);
        CArgumentoScript a;
        ASSERT_EQ(a.Compile(Item("( %GetAnguloEntrePos ( $A $B ) )"), TDS_ANGULO, &p, {}), 0) << GetErrorCarga();
        EXPECT_EQ(int32_t(a.Evaluate(&p)->valor->angulo), c.esperado);
    }
    // Only "LIBRE" and "OCUPADA" fit the boolean of the free-position search, and both may be left out.
    CListaVariablesScript pp;
    ASSERT_EQ(pp.Declare(Nodo("( TDS_POSPREDEF{} P )")), 0);
    pp.GetDato(0)->lista->SetTipo(11);
    CArgumentoScript libre, cierto, corto;
    EXPECT_EQ(libre.Compile(Item("( %GetNumPosPredefLibreUOcupada ( $P OCUPADA 7 ) )"), TDS_NUMERO, &pp, {}), 0);
    EXPECT_NE(cierto.Compile(Item("( %GetNumPosPredefLibreUOcupada ( $P TRUE ) )"), TDS_NUMERO, &pp, {}), 0);
    EXPECT_EQ(corto.Compile(Item("( %GetNumPosPredefLibreUOcupada ( $P ) )"), TDS_NUMERO, &pp, {}), 0);
    EXPECT_EQ(corto.Evaluate(&pp)->valor->entero, 0) << "an empty list gives the start 0";
    EXPECT_EQ(FindFuncion("getlonglista"), 25);
    EXPECT_EQ(GetTipoResultadoFuncion(22), TDS_ANGULO) << "GetCantElementosLista answers an angle";
}

TEST_F(Lenguaje, CriteriaReadTheirKindCountAndFlags) {
    const struct {
        const char* fuente;
        int32_t error, tipo, cantidad;
        uint32_t flags;
    } casos[] = {
        {"( CUALQUIERA CANT TODOS )", 0, 0, -1, 4},
        {"( CUALQUIERA FLAGS ( INVERTIR ) )", 0, 0, 1, 4 | 0x40000000},
        {"( MAS_CERCANO_A_MI CANT 2 FLAGS ( SINSCRIPT ) )", 0, 5, 2, 6},
        {"( BICHO CENTINELA FLAGS ( DISPONIBLES ) )", 0, 1, 1, 5},
        {"( CON_SCRIPT FLAGS ( CLEAR_DISPONIBLES ) )", 0, 4, 1, 4},
        {"( CON_SCRIPT RONDA CANT 2 )", 0, 4, 2, 5},
        {"( CON_ACTITUD 3 FLAGS ( SINSCRIPT ) )", 0, 3, 1, 6},
        {"( CUALQUIERA FLAGS ( DISPONIBLES RARO ) )", 1, 0, 1, 5},
        {"( CUALQUIERA CANT )", 1, 0, 1, 4},
        {"( NINGUNO )", 1, -9, 0, 0},
    };
    for (const auto& c : casos) {
        int32_t error = 0;
        auto k = CCriterioSeleccion::Load(Item(c.fuente), true, &error);
        EXPECT_EQ(error, c.error) << c.fuente;
        // -9 is this table's own mark for "no criterion". Only the unknown kind gives null; a bad
        // flag or a CANT without a number reports an error but still returns a criterion holding
        // what was read.
        if (c.tipo == -9) {
            EXPECT_EQ(k, nullptr);
            continue;
        }
        ASSERT_NE(k, nullptr) << c.fuente;
        EXPECT_EQ(k->tipo, c.tipo) << c.fuente;
        EXPECT_EQ(k->cantidad, c.cantidad) << c.fuente;
        EXPECT_EQ(k->flags, c.flags) << c.fuente;
    }
    // The attitude and the script's name, when given, follow the keyword.
    int32_t error = 0;
    EXPECT_STREQ(CCriterioSeleccion::Load(Item("( CON_SCRIPT RONDA )"), true, &error)->script, "RONDA");
    EXPECT_EQ(CCriterioSeleccion::Load(Item("( CON_ACTITUD 3 )"), true, &error)->actitud, 3);
    // -1 tells that no attitude was written, which keeps it apart from a given attitude of 0 or
    // more.
    EXPECT_EQ(CCriterioSeleccion::Load(Item("( CON_ACTITUD )"), true, &error)->actitud, -1);
}

TEST_F(Lenguaje, ARunnerSavesExactlyAndRefusesEveryTruncation) {
    CDefinicionScript def;
    // The script is saved in the middle of a wait, with a number already set and a list variable
    // still empty, so the bytes cover a run in progress and both shapes of variable.
    ASSERT_EQ(Carga(def, ".VARIABLES ( TDS_NUMERO X TDS_CADENA{} L ) .ORDENES ( ! SETVAR $X 7 ! ESPERAR_TIEMPO 5 ! FIN )"),
              0);
    CEjecutorMiembro e;
    Corre(e, def);
    CFlujoPrueba f;
    // A runner whose script has no group saves its definition as absent: the save is of the runner's
    // own fields and its variables.
    ASSERT_EQ(e.Serialize(1, &f), 0);
    const std::vector<uint8_t> bytes = f.Datos();
    // Tries every length from 0 to one byte short of the whole, so a cut in the middle of any
    // field is covered. Each try uses a fresh runner, and a refused load must leave it without a
    // script instead of half filled.
    for (size_t corte = 0; corte < bytes.size(); ++corte) {
        CFlujoPrueba t(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(corte)));
        CEjecutorMiembro otro;
        otro.Init();
        EXPECT_NE(otro.Serialize(0, &t), 0) << "cut at " << corte;
        EXPECT_FALSE(otro.HasScript());
    }
}

} // namespace

// Tag-tree text: typed getters, angles, syntax, parser errors and nesting limits.
#include "EntornoFicheros.h"

#include "utils/Etiquetas/CLexerEtiquetas.h"
#include "utils/Etiquetas/CMacros.h"
#include "utils/Etiquetas/CNodosTexto.h"
#include "utils/Geometria/CPoligono2D.h"

#include <cstdint>
#include <cstring>
#include <random>
#include <string>

namespace {

// Pins down how tag text is read: what each typed getter answers for good, missing and unsuitable
// values, how words, quotes and comments are split, and which message and line each error gives.
// Parsea runs the general parse on a string and returns the node tree with its error record; on
// success the caller owns the tree and deletes it. Documents made by the fixture's parser are
// released through it instead. The last tests send the same texts through both routes and compare
// them with Resume, which folds a tree and its child lookups into one number.
struct Resultado {
    CNodoEtiqueta* nodo;
    CErrorParser errores;
};

// One parse through the parser entry, keeping the error record.
Resultado Parsea(const char* texto) {
    // The macro library and the lexer live only for this call, while the tree is read after it, so
    // the nodes must not depend on either.
    CBibliotecaMacros macros;
    macros.Init();
    CLexerEtiquetas lexer;
    lexer.Init(texto, false);
    Resultado r;
    r.nodo = CGestorParser::ParseValor(&lexer, &r.errores, &macros);
    // A failed parse may still hand back part of a tree. It is deleted here and set to null, so
    // callers can test nodo alone and have nothing to free after an error.
    if (r.errores.bError) {
        delete r.nodo;
        r.nodo = nullptr;
    }
    return r;
}

class Etiquetas : public EntornoFicheros {};

TEST_F(Etiquetas, TypedGettersConvertOrFallBackToDefaults) {
    CFicheroEtiquetas* doc = parser.ParseTexto(
        "[ .N 12abc .L letras .T TRUE .UNO 1 .NEG -3 .MEDIO 0.7 .F 1.5e2 .HEX 0x10 .V2 ( 1 2 ) .V3 ( 1 2 3 )"
        "  .P ( 4.5 -2 ) .S [ .X 1 ] .LARGO \"0123456789012345678901234567890123456789\" ]",
        nullptr);
    ASSERT_NE(doc, nullptr);
    const CNodoEtiqueta* r = doc->GetRaiz();
    // Numbers are read from the start of the word as far as they go: "12abc" gives 12 and "letras"
    // gives 0. The default of 99 is for a missing key only.
    EXPECT_EQ(r->GetInt("N", 99), 12);
    EXPECT_EQ(r->GetInt("L", 99), 0) << "a child of the wrong kind gives the neutral value, not the default";
    EXPECT_EQ(r->GetInt("NADA", 99), 99);
    EXPECT_EQ(r->GetInt("MEDIO", 99), 0);
    EXPECT_FLOAT_EQ(r->GetFloat("F", 0), 150.0f);
    // Hexadecimal is not understood: reading "0x10" stops at the x and gives 0, not 16 and not the
    // default of 7.
    EXPECT_FLOAT_EQ(r->GetFloat("HEX", 7), 0.0f);
    // A 1 with 149 zeros is 1e149, and the exponent -140 brings it down to 1e9. Stopping at some
    // number of digits, or overflowing before the exponent is applied, would give another value.
    std::string largo = "1" + std::string(149, '0') + "e-140";
    EXPECT_FLOAT_EQ(CNodoValorTexto(largo.c_str()).ToFloat(), 1e9f) << "every digit and the exponent count";
    EXPECT_FLOAT_EQ(r->GetFloat("S", 7), 0.0f) << "a section where a number belongs converts as any node";
    // A flag is the integer value compared with zero. TRUE is a word without digits and reads
    // false, -3 reads true, and 0.7 loses its fraction and reads false. The defaults are the
    // opposite of the expected answers, so they cannot pass for them.
    EXPECT_FALSE(r->GetBool("T", true));
    EXPECT_TRUE(r->GetBool("UNO", false));
    EXPECT_TRUE(r->GetBool("NEG", false));
    EXPECT_FALSE(r->GetBool("MEDIO", true));
    EXPECT_TRUE(r->GetBool("NADA", true));

    float v[3] = {9, 9, 9};
    // A list of two where three are needed gives three zeros, neither the defaults nor 1 2 0. The
    // defaults are kept for a missing key, as the 5 6 7 below shows.
    r->GetVector3("V2", v, 5, 5, 5);
    EXPECT_EQ(std::vector<float>(v, v + 3), (std::vector<float>{0, 0, 0}));
    r->GetVector3("V3", v, 5, 5, 5);
    EXPECT_EQ(std::vector<float>(v, v + 3), (std::vector<float>{1, 2, 3}));
    r->GetVector3("NADA", v, 5, 6, 7);
    EXPECT_EQ(std::vector<float>(v, v + 3), (std::vector<float>{5, 6, 7}));
    float p[2];
    r->GetPunto("P", p, 0, 0);
    EXPECT_EQ(p[0], 4.5f);
    EXPECT_EQ(p[1], -2.0f);
    // The notice starts at -1 so that both answers must have been written: 0 when the key is there
    // and 1 when the defaults were used. The 4.5 is cut to 4.
    int32_t par[2], aviso = -1;
    r->GetParEnterosConAviso("P", par, &aviso, 7, 8);
    EXPECT_EQ(par[0], 4);
    EXPECT_EQ(aviso, 0);
    r->GetParEnterosConAviso("NADA", par, &aviso, 7, 8);
    EXPECT_EQ(par[1], 8);
    EXPECT_EQ(aviso, 1);

    char nombre[32];
    // LARGO has 40 characters and the name buffer 32, so 31 are kept and the last byte is the
    // terminator.
    r->GetNombre32("LARGO", nombre, nullptr);
    EXPECT_EQ(strlen(nombre), 31u);
    r->GetNombre32("NADA", nombre, nullptr);
    EXPECT_STREQ(nombre, "");
    // Defaults are cut to the buffer just as values are: five bytes hold "defe" and the
    // terminator.
    char corto[5];
    r->GetCadena("NADA", corto, sizeof(corto), "defecto");
    EXPECT_STREQ(corto, "defe");
    EXPECT_STREQ(r->GetCadenaPtr("S", "def"), "def") << "never the null text of a section";
    EXPECT_STREQ(r->GetCadenaPtr("L", "def"), "letras");

    char* dinamica = nullptr;
    r->GetCadenaDinamica("L", &dinamica, nullptr);
    EXPECT_STREQ(dinamica, "letras");
    // A missing key with a null default leaves the pointer on the shared empty text; the check
    // compares addresses, not contents. CopyCadenaDinamica32 then puts a copy cut to 31 characters
    // in its place, which FreeCadenaDinamica releases.
    r->GetCadenaDinamica("NADA", &dinamica, nullptr);
    EXPECT_EQ(dinamica, g_szCadenaVaciaCompartida);
    r->GetHijo("LARGO")->CopyCadenaDinamica32(&dinamica);
    EXPECT_EQ(strlen(dinamica), 31u);
    FreeCadenaDinamica(&dinamica);
    parser.Release(doc);
}

TEST_F(Etiquetas, AnglesAreBinaryFractionsOfATurn) {
    // An angle no data means (infinite, not a number, a million turns) is refused and leaves the angle.
    const std::pair<const char*, uint32_t> casos[] = {
        {"360", 0},          {"45", 0x20000000}, {"-45", 0xE0000000}, {"-90", 0xC0000000},
        {"270", 0xC0000000}, {"60", 0x2AAAAAAA}, {"1e30", 1},         {"0", 0},
        {"1e39", 1},         {"-4e8", 1},
    };
    // A turn is 2^32 units, so 45 degrees is 2^32 / 8 = 0x20000000, 360 wraps round to 0, and -90
    // equals 270. Sixty degrees is 715827882.67 units, cut to 0x2AAAAAAA. The 1 marks a refusal:
    // the angle starts at 1 and must stay there. "1e39" is too large for a float, and "-4e8" is
    // over a million turns.
    for (const auto& [texto, esperado] : casos) {
        uint32_t a = 1;
        EXPECT_EQ(CNodoValorTexto(texto).ToAngulo(&a), esperado != 1) << texto;
        EXPECT_EQ(a, esperado) << texto;
    }
    // The constants follow the same scale: 2^32 / 36 cut to an integer for 10 degrees, and 3/8 and
    // 7/8 of a turn for the others.
    EXPECT_EQ(ANGULO_10, 0x071C71C7u);
    EXPECT_EQ(ANGULO_135, 0x60000000u);
    EXPECT_EQ(ANGULO_315, 0xE0000000u);
}

TEST_F(Etiquetas, SyntaxOfCommentsWordsAndQuotes) {
    std::string tag300(300, 'T');
    std::string texto = "/* uno /* dos */ sigue */ [ .A \"con blancos [ ] # dentro\" # comentario\n"
                        " .a 1.5/*x .B ( ) .C [ ] ." +
                        tag300 + " 7 .x.y z ] [ .IGNORADO 1 ] # fin";
    Resultado r = Parsea(texto.c_str());
    ASSERT_NE(r.nodo, nullptr) << r.errores.szMensaje;
    EXPECT_STREQ(r.nodo->GetCadenaPtr("A", nullptr), "con blancos [ ] # dentro");
    EXPECT_STREQ(r.nodo->GetCadenaPtr("a", nullptr), "1.5/*x");
    EXPECT_EQ(r.nodo->GetHijo("B")->GetNumItems(), 0);
    EXPECT_NE(r.nodo->GetHijo("C"), nullptr);
    // The tag was written with 300 letters and is found under its first 255, the length that words
    // are cut to.
    EXPECT_EQ(r.nodo->GetInt(std::string(255, 'T').c_str(), 0), 7);
    EXPECT_STREQ(r.nodo->GetCadenaPtr("x.y", nullptr), "z");
    delete r.nodo;

    // Tight forms: brackets and quotes end words, "#" right after a word starts a comment.
    const std::pair<const char*, const char*> pegados[] = {
        {"[.A(1 2)]", "2"},  {"[.A\"x y\"]", "x y"},      {"[ .A 7#nota ]\n]", "7"},
        {"[ .A \"\" ]", ""}, {"[ .A ( 1 2 )/*c*/]", "2"}, {"[\r\n\t.A\t( 1\r\n2 )\r\n]", "2"},
    };
    // In "[ .A 7#nota ]\n]" the first bracket belongs to the comment, and the one on the next line
    // closes the section.
    for (const auto& [texto, esperado] : pegados) {
        Resultado t = Parsea(texto);
        ASSERT_NE(t.nodo, nullptr) << texto << ": " << t.errores.szMensaje;
        const CNodoEtiqueta* a = t.nodo->GetHijo("A");
        ASSERT_NE(a, nullptr) << texto;
        // Lists in the table have two items and are checked by the second, which shows that both
        // were split; other values are checked by their own text.
        const char* valor = a->GetNumItems() ? a->GetItem(1)->ToCadenaPtr() : a->ToCadenaPtr();
        EXPECT_STREQ(valor, esperado) << texto;
        delete t.nodo;
    }
    // Quoted texts have the same limit as tags: 300 letters give 255.
    std::string cita = "\"" + std::string(300, 'q') + "\"";
    r = Parsea(cita.c_str());
    ASSERT_NE(r.nodo, nullptr);
    EXPECT_EQ(strlen(r.nodo->ToCadenaPtr()), 255u);
    delete r.nodo;

    r = Parsea("/* a /* b */ c */ 5");
    ASSERT_NE(r.nodo, nullptr);
    EXPECT_EQ(r.nodo->ToInt(), 5);
    delete r.nodo;
}

TEST_F(Etiquetas, ParseErrorsReportTheirMessageAndLine) {
    struct Caso {
        const char* texto;
        const char* mensaje;
        int linea;
    };
    const Caso casos[] = {
        {"[ .A 1\n .B 2\n", "Esperaba un tag o ']' y no le he encontrado\n", 3},
        {"[ .A 1\n .B 2", "Esperaba un tag o ']' y no le he encontrado\n", 2},
        {"[ .A 1 .A 2 ]", "Tag duplicado\n", 1},
        {"[ A ]", "Esperaba un tag o ']' y no le he encontrado\n", 1},
        {"( 1 2", "No he encontrado ')'\n", 1},
        {")", "Buscaba [ ,( o Valor y no lo encontre\n", 1},
        {"", "Buscaba [ ,( o Valor y no lo encontre\n", 1},
        {"[ .A ]", "Buscaba [ ,( o Valor y no lo encontre\n", 1},
        {"[\n .A \"abierta\n\" ]", "Encontre \\n,\\r, o el final y no encontre las comillas finales\n", 2},
        {"( 1 \"sin fin", "No he encontrado ')'\n", 1},
        {"[ .A 1 .B [ .C ( 1 ] ]", "Buscaba [ ,( o Valor y no lo encontre\n", 1},
    };
    for (const Caso& c : casos) {
        Resultado r = Parsea(c.texto);
        EXPECT_EQ(r.nodo, nullptr) << c.texto;
        EXPECT_STREQ(r.errores.szMensaje, c.mensaje) << c.texto;
        EXPECT_EQ(r.errores.linea, c.linea) << c.texto;
    }
    // The same mistake through the parser manager gives a null document, and its message goes to
    // the trace.
    EXPECT_EQ(parser.ParseTexto("[ .A 1 .A 2 ]", nullptr), nullptr);
    EXPECT_TRUE(TrazaContiene("Tag duplicado"));
}

// Texts that other subsystems build at run time, filled in as they fill them.
TEST_F(Etiquetas, TextsBuiltByTheGameParse) {
    Resultado llama = Parsea(
        "[  .TOKEN Bill_L  .POS [ .XYZ ( 0 0 0 ) .ESC EXTERIOR ]  .VOLCOLISION ( Poligono  [ .VERTICES (  "
        "(     0.000000   -7.500000        )  (     0.000000   7.500000        )  (   40.000000           "
        "7.500000        )  (   40.000000           -7.500000        ) )  .ALTURA 12.000000 ] ) "
        ".COMPORTAMIENTO ( ComporLlama [ .LANZALLAMAS_DUENO Bill ] )  ] ");
    ASSERT_NE(llama.nodo, nullptr) << llama.errores.szMensaje;
    // A volume is a list of two: the name of its kind, then a section with its data. The vertices
    // are therefore read from item 1, and the uneven blanks between their numbers must not matter.
    const CNodoEtiqueta* volumen = llama.nodo->GetHijo("VOLCOLISION");
    ASSERT_EQ(volumen->GetNumItems(), 2);
    EXPECT_STREQ(volumen->GetItem(0)->ToCadenaPtr(), "Poligono");
    CPoligono2D poligono;
    volumen->GetItem(1)->GetVertices(poligono);
    ASSERT_EQ(poligono.GetNum(), 4);
    EXPECT_EQ(poligono[2].x, 40.0f);
    EXPECT_EQ(poligono[3].y, -7.5f);
    EXPECT_EQ(volumen->GetItem(1)->GetFloat("ALTURA", 0), 12.0f);
    // The start value 1 and the default 5 both differ from the expected 0, so a vector left
    // unwritten or filled from the defaults would not pass.
    float xyz[3] = {1, 1, 1};
    llama.nodo->GetHijo("POS")->GetVector3("XYZ", xyz, 5, 5, 5);
    EXPECT_EQ(xyz[0] + xyz[1] + xyz[2], 0.0f);
    EXPECT_STREQ(llama.nodo->GetHijo("COMPORTAMIENTO")->GetItem(1)->GetCadenaPtr("LANZALLAMAS_DUENO", ""),
                 "Bill");
    delete llama.nodo;

    Resultado molotov =
        Parsea("   [    .TOKEN M1    .POS [ .XYZ ( 10.500000 -3.250000 0.000000 ) .ESC SOTANO ]"
               "    .VOLCOLISION ( Cilindro [ .RADIO 35 .ALTURA 20 ] )    .TIPOCOLISION "
               "ATRAVESABLE    .ZONASELECCION ( Cilindro [ .RADIO 35 .ALTURA 20 ] )    "
               ".COMPORTAMIENTO ( ComporExplosionMolotov [ .LANZADOR XOXO ] )  ] ");
    ASSERT_NE(molotov.nodo, nullptr) << molotov.errores.szMensaje;
    molotov.nodo->GetHijo("POS")->GetVector3("XYZ", xyz, 0, 0, 0);
    EXPECT_EQ(xyz[1], -3.25f);
    EXPECT_EQ(molotov.nodo->GetHijo("ZONASELECCION")->GetItem(1)->GetInt("RADIO", 0), 35);
    delete molotov.nodo;

    // Script argument lists: words that are not numbers stay texts, "-" and "*" are plain values.
    Resultado guion =
        Parsea("( TDS_MIEMBRO Yo TDS_NUMERO EsteScript ( NORMAL ANDANDO FALSE ) ( - ) ( * ) ( -1 ) )");
    ASSERT_NE(guion.nodo, nullptr) << guion.errores.szMensaje;
    // The eight items are four words and four lists. "-" alone is a text, while "-1" in the last
    // list is a number.
    ASSERT_EQ(guion.nodo->GetNumItems(), 8);
    EXPECT_FALSE(guion.nodo->GetItem(4)->GetItem(2)->ToBool()) << "FALSE reads as 0";
    EXPECT_STREQ(guion.nodo->GetItem(5)->GetItem(0)->ToCadenaPtr(), "-");
    EXPECT_STREQ(guion.nodo->GetItem(6)->GetItem(0)->ToCadenaPtr(), "*");
    EXPECT_EQ(guion.nodo->GetItem(7)->GetItem(0)->ToInt(), -1);
    delete guion.nodo;
}

// Both tags live in one section without a duplicate error, and each lookup finds its own value.
TEST_F(Etiquetas, TagsDifferingInCaseAreDistinct) {
    Resultado r = Parsea("[ .a 1 .A 2 ]");
    ASSERT_NE(r.nodo, nullptr);
    EXPECT_EQ(r.nodo->GetInt("a", 0), 1);
    EXPECT_EQ(r.nodo->GetInt("A", 0), 2);
    delete r.nodo;
}

TEST_F(Etiquetas, DeepNestingIsRefusedWithoutExhaustingTheStack) {
    // The two prefixes nest sections and lists in turn. With 100000 openings the parse must stop
    // at its level limit, not at the end of the text, which would report a missing bracket
    // instead.
    for (const char* abre : {"[ .A ", "( "}) {
        std::string texto;
        for (int i = 0; i < 100000; ++i)
            texto += abre;
        Resultado r = Parsea(texto.c_str());
        EXPECT_EQ(r.nodo, nullptr);
        EXPECT_STREQ(r.errores.szMensaje, "Demasiados niveles anidados\n");
    }
    // The innermost value counts as a level: MAX_NIVEL_ETIQUETAS - 1 lists and the 1 inside them
    // reach the limit exactly and are accepted.
    std::string justo;
    for (int i = 0; i < MAX_NIVEL_ETIQUETAS - 1; ++i)
        justo += "( ";
    justo += "1";
    for (int i = 0; i < MAX_NIVEL_ETIQUETAS - 1; ++i)
        justo += " )";
    Resultado r = Parsea(justo.c_str());
    EXPECT_NE(r.nodo, nullptr) << r.errores.szMensaje;
    delete r.nodo;
    // A plain value one level too deep in a document is refused where its tag ends, before the scan goes
    // on to it.
    std::string hondo;
    for (int i = 0; i < MAX_NIVEL_ETIQUETAS; ++i)
        hondo += "[ .A ";
    EXPECT_EQ(parser.ParseTexto((hondo + "\n1").c_str(), nullptr), nullptr);
    EXPECT_TRUE(TrazaContiene("linea 1 columna 999: Demasiados niveles anidados"));
}

// Random documents, mostly well formed and some cut or mangled, with sections wide enough to reach the
// parser's tag index: the written-back tree, every child lookup and every error (message, line and
// column) fold into one digest, fixed from the parser before it was made linear.
std::string DocumentoAleatorio(std::mt19937& azar, int nivel) {
    // Takes the raw output of mt19937, which the C++ standard fixes, instead of a standard
    // distribution, whose results differ between libraries. The digest depends on each draw and on
    // their order: one call more or less changes all the documents that follow.
    auto tira = [&](uint32_t n) { return uint32_t(azar() % n); };
    static const char* const kValores[] = {"1",    "-2.5", "\"dos palabras\"", "x", "1e3", "\"\"",
                                           "0x10", "abc"};
    // 0 is a list, 1 a section and 2 a plain value. From level 3 on only values are made, which
    // ends the recursion.
    uint32_t forma = nivel > 2 ? 2 : tira(3);
    if (forma == 2) return kValores[tira(8)];
    std::string t = forma ? "[" : "(";
    // About half of the list and section roots get 40 to 339 children; the other containers get 0
    // to 4.
    uint32_t n = nivel == 0 && tira(2) ? 40 + tira(300) : tira(5);
    for (uint32_t i = 0; i < n; ++i) {
        // The tag number is normally the child's position. Once in 2n draws it is taken from 0 to
        // i instead and may repeat an earlier tag, so a section of any width gets about half a
        // redraw on average and many stay free of duplicates. Each seventh child has a small "t",
        // which mixes tags that differ in case.
        if (forma)
            t += std::string(" .") + (i % 7 ? "T" : "t") + std::to_string(tira(n * 2) ? i : tira(i + 1));
        t += tira(5) == 0 ? "\n" : " ";
        if (tira(12) == 0) t += "/* nota /* anidada */ */ ";
        // The newline ends the comment; without it the child added next would be swallowed.
        if (tira(15) == 0) t += "# linea\n";
        t += DocumentoAleatorio(azar, nivel + 1);
    }
    return t + (forma ? " ]" : " )");
}

void Resume(const CNodoEtiqueta* n, uint64_t& digest) {
    // Each byte is folded in by xor and a multiplication, so order counts. The closing 0xff
    // separates the strings: "ab" then "c" gives another number than "a" then "bc". Reading
    // through unsigned char keeps bytes above 127 from being sign-extended.
    auto mezcla = [&](const std::string& s) {
        for (unsigned char c : s)
            digest = (digest ^ c) * 0x100000001b3ull;
        digest = (digest ^ 0xff) * 0x100000001b3ull;
    };
    CBufferTexto texto;
    n->WriteTexto(&texto);
    mezcla(texto.GetTexto());
    // The generator's widest section ends at number 339, so counting to 399 also asks for tags
    // that are missing. Only direct children are looked up; deeper ones count through the written
    // text.
    for (int i = 0; i < 400; ++i)
        for (const char* prefijo : {"T", "t"}) {
            const CNodoEtiqueta* hijo = n->GetHijo((prefijo + std::to_string(i)).c_str());
            // "?" stands for a missing child. One that exists gives its item count and its text,
            // or "-" when it has none, so a missing child and an empty one differ.
            mezcla(hijo ? std::to_string(hijo->GetNumItems()) +
                              (hijo->ToCadenaPtr() ? hijo->ToCadenaPtr() : "-")
                        : "?");
        }
}

TEST_F(Etiquetas, RandomCorpusParsesAsItAlwaysHas) {
    std::mt19937 azar(17);
    uint64_t digest = 0xcbf29ce484222325ull;
    int validos = 0;
    for (int i = 0; i < 300; ++i) {
        std::string texto = DocumentoAleatorio(azar, 0);
        // Of each three documents one stays whole, one is cut at a random length, possibly to
        // nothing, and one has a single byte replaced by a bracket, dot, quote or newline.
        if (i % 3 == 1) texto.resize(azar() % (texto.size() + 1));
        if (i % 3 == 2 && !texto.empty()) texto[azar() % texto.size()] = "[]().\"\n"[azar() % 7];
        Resultado r = Parsea(texto.c_str());
        CFicheroEtiquetas* doc = parser.ParseTexto(texto.c_str(), nullptr);
        ASSERT_EQ(doc != nullptr, r.nodo != nullptr) << texto;
        if (r.nodo) {
            ++validos;
            // Both trees are folded from the same starting digest, so equal results mean equal
            // text and lookups. One of them then carries on into the next document.
            uint64_t porNodo = digest, porDocumento = digest;
            Resume(r.nodo, porNodo);
            Resume(doc->GetRaiz(), porDocumento);
            ASSERT_EQ(porNodo, porDocumento) << texto;
            digest = porNodo;
            delete r.nodo;
            parser.Release(doc);
        } else {
            std::string error = std::string(r.errores.szMensaje) + std::to_string(r.errores.linea) + ":" +
                                std::to_string(r.errores.columna) + r.errores.szLineaTexto;
            for (unsigned char c : error)
                digest = (digest ^ c) * 0x100000001b3ull;
        }
    }
    // Guards the corpus itself: if nearly all the texts were refused, the digest would say little
    // about trees.
    EXPECT_GT(validos, 100);
    // One number stands for all the trees and errors, so a difference does not tell which document
    // changed. A change in the generator or in Resume alters it as well.
    EXPECT_EQ(digest, 12586367694379460947ull);
}

// Documents at the edges of what a document may hold read the same through the document (which reads
// plain ones straight from the text) as through the general parse, or fail in both.
TEST_F(Etiquetas, EdgeDocumentsReadAlikeThroughBothParses) {
    // Gives n lists around a value, n + 1 levels in all, so n = MAX_NIVEL_ETIQUETAS - 1 is the
    // deepest that fits.
    auto anidado = [](int n) { return std::string(size_t(n), '(') + "1" + std::string(size_t(n), ')'); };
    // Forty children, T0 to T39. The cases below take off the last bracket and add one more child:
    // T3 and T30 repeat an early and a late tag, and T40 is new.
    auto ancho = [] {
        std::string t = "[";
        for (int i = 0; i < 40; ++i)
            t += " .T" + std::to_string(i) + " " + std::to_string(i);
        return t + " ]";
    };
    // Texts that must be refused stand among the good ones, since both parses have to agree on
    // them too. The literal after "\xb1" is split because a hex escape takes all the hex digits
    // that follow, and the "a" of "and" is one.
    const std::string casos[] = {
        "/* uno /* dos */ sigue */ [ .A \"con blancos [ ] # dentro\" # c\n .a 1.5/*x .B ( ) .C [ ] .x.y z ]",
        "[.A(1 2)]", "[.A\"x y\"]", "[ .A 7#nota ]\n]", "[\r\n\t.A\t( 1\r\n2 )\r\n]", "  palabra  ",
        "[ .A ( ( 1 ) [ .B 2 ] \"x\" y ) ]", "[ .A 1 .A 2 ]", ancho(), ancho() + "[ .T3 ]",
        "[ ." + std::string(255, 'T') + " 7 ]", "[ ." + std::string(256, 'T') + " 7 ]",
        "\"" + std::string(255, 'q') + "\"", "\"" + std::string(256, 'q') + "\"", "[ .A \"abierta\n ]",
        "[ .A MACRO ]", "( ENDMACRO )", "[ .A .B ]", "( . )", "[ .A 1", "( 1 ]", "", "/* sin cerrar",
        anidado(MAX_NIVEL_ETIQUETAS - 1), anidado(MAX_NIVEL_ETIQUETAS), "[ .A \xc3\xb1" "and\xfa ]",
        // Empty lists at the depth limit and past it.
        std::string(MAX_NIVEL_ETIQUETAS, '(') + std::string(MAX_NIVEL_ETIQUETAS, ')'),
        std::string(MAX_NIVEL_ETIQUETAS + 1, '(') + std::string(MAX_NIVEL_ETIQUETAS + 1, ')'),
        // A repeated tag among others of its length; records whose tags change at the same places, and
        // sections deeper than the readers keep their recent tags for.
        "[ .VIDA 1 .RUTA 2 .VIDA 3 ]", "( [ .AB 1 .CD 2 ] [ .CD 3 .AB 4 ] [ .AB 5 .CDE 6 ] [ .AB 7 .CD 8 ] )",
        "[ .A [ .B [ .C [ .D [ .E [ .F [ .G [ .H [ .I [ .J 1 .K 2 ] .L 3 ] ] ] ] ] ] ] ] .M 4 ]",
        // A wide section repeating a tag of its first children, one of its later ones, or none.
        ancho().substr(0, ancho().size() - 1) + ".T3 9 ]", ancho().substr(0, ancho().size() - 1) + ".T30 9 ]",
        ancho().substr(0, ancho().size() - 1) + ".T40 9 ]",
        // Short values of every length, among other bytes and at the very end of the text.
        "( a bc def ghij klmno pqrstu vwxyzab )", "[ .A \"\" .B \"q\" .C \"r s\" ]", "ab", "( 1 22 333 )",
        // Lists of lists and values, past the first few items either way.
        "( ( 1 ) 2 3 4 5 6 7 8 ( 9 ) 10 )", "( 1 2 3 4 5 6 7 8 ( 9 ) [ .A 1 ] )", "( ( ) [ ] ( ( ) ) )",
    };
    for (const std::string& texto : casos) {
        Resultado r = Parsea(texto.c_str());
        CFicheroEtiquetas* doc = parser.ParseTexto(texto.c_str(), nullptr);
        ASSERT_EQ(doc != nullptr, r.nodo != nullptr) << texto;
        // Refused by both is agreement, and there is no tree to compare or free.
        if (!r.nodo) continue;
        // Only the two digests of one text are compared with each other, so they can start from
        // zero and no fixed number has to be updated when a case is added.
        uint64_t porNodo = 0, porDocumento = 0;
        Resume(r.nodo, porNodo);
        Resume(doc->GetRaiz(), porDocumento);
        EXPECT_EQ(porNodo, porDocumento) << texto;
        delete r.nodo;
        parser.Release(doc);
    }
}

} // namespace

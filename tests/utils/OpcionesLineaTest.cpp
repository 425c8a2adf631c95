/*
 * Exercises a parser that cuts a command line into options, each a name after a dash plus the text
 * that follows as its value. Parse fills the list, Find and GetValores look options up by name in
 * any case, and Free empties it. Names are stored in upper case, while values keep theirs.
 */
#include "utils/COpcionesLinea.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using Pares = std::vector<std::pair<std::string, std::string>>;

// Copies the options into strings in list order, so the result outlives the parser, which is local
// to this function.
Pares Opciones(const char* linea) {
    COpcionesLinea o;
    EXPECT_EQ(o.Parse(linea), 0);
    Pares p;
    CIteradorLista<COpcionLinea*> it;
    for (it.Begin(o.GetOpciones(), true); !it.IsFin(); it.Next())
        p.emplace_back(it.GetActual()->m_nombre, it.GetActual()->m_valor);
    return p;
}
} // namespace

TEST(OpcionesLinea, ParseTable) {
    struct Caso {
        const char* linea;
        Pares esperado;
    };
    // In -A-B the dash ends the name and B becomes its value. In -A -B the blank ends the name
    // first, so the dash opens a second option. Text before the first dash is dropped.
    const Caso casos[] = {
        {"-em  mision1 ", {{"EM", "mision1"}}},
        {"-Warp 3 -NoDraw", {{"WARP", "3"}, {"NODRAW", ""}}},
        {"", {}},
        {"sin guion alguno", {}},
        {"-A-B", {{"A", "B"}}},
        {"-A -B", {{"A", ""}, {"B", ""}}},
        {"texto ignorado -X 1", {{"X", "1"}}},
        {"--", {}},
        {"-Warp -5", {{"WARP", ""}, {"5", ""}}}, // a '-' in a value always starts an option
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Opciones(c.linea), c.esperado) << c.linea;
}

TEST(OpcionesLinea, FindIgnoresCaseAndFindsTheFirst) {
    COpcionesLinea o;
    o.Parse("-Em uno -EM dos");
    ASSERT_NE(o.Find("eM"), nullptr);
    EXPECT_STREQ(o.Find("em")->m_valor, "uno");
    EXPECT_EQ(o.Find("Rolling"), nullptr);
    EXPECT_EQ(o.Find(nullptr), nullptr);
    o.Free();
    EXPECT_EQ(o.Find("EM"), nullptr);
}

TEST(OpcionesLinea, GetValoresSplitsCutsAndCounts) {
    COpcionesLinea o;
    o.Parse("-Warp 3 7 -FXFile PALETA_MUY_LARGA.FX");
    char a[16] = "?", b[16] = "?";
    int num = -1;
    EXPECT_EQ(o.GetValores("Warp", &num, 1, a, sizeof(a)), 0);
    EXPECT_EQ(num, 1);
    EXPECT_STREQ(a, "3");
    EXPECT_EQ(o.GetValores("warp", &num, 2, a, sizeof(a), b, sizeof(b)), 0);
    EXPECT_EQ(num, 2);
    EXPECT_STREQ(b, "7");
    // Six bytes leave room for five letters and the terminator.
    char corto[6];
    EXPECT_EQ(o.GetValores("FXFile", &num, 1, corto, sizeof(corto)), 0);
    EXPECT_STREQ(corto, "PALET");
    // Asking for more words than buffers given never writes past them.
    EXPECT_EQ(o.GetValores("Warp", &num, 5, a, sizeof(a)), 0);
    EXPECT_EQ(num, 1);
    // A missing option returns 1 and also resets the count, so num never keeps the previous
    // answer.
    EXPECT_EQ(o.GetValores("Rolling", &num, 1, a, sizeof(a)), 1);
    EXPECT_EQ(num, 0);
}

TEST(OpcionesLinea, OverlongNamesAndValuesAreCut) {
    COpcionesLinea o;
    std::string linea = "-" + std::string(300, 'N') + " " + std::string(300, 'v');
    o.Parse(linea.c_str());
    // Both parts are cut at 255 characters. The 45 surplus letters of the name are dropped and do
    // not spill into the value.
    const COpcionLinea* r = o.Find(std::string(255, 'N').c_str());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(std::string(r->m_valor), std::string(255, 'v'));
}

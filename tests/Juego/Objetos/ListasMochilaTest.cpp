// The backpack lists of a unit description: read when present and whole, absent without the block, and
// a list that is not a list of names failing with the file and the unit named.
#include <gtest/gtest.h>

#include "Juego/Objetos/ListasMochila.h"
#include "tests/utils/EntornoFicheros.h"

namespace {

// Feeds small unit descriptions to the backpack list reader and checks its result, its flags and
// its traces. The helper wraps a fragment in a token block, parses it, hands the root to the
// reader and releases the tree before returning. The reader answers 0 when the lists are read or
// the block is absent, and 1 when a list is malformed.
class ListasMochila : public EntornoFicheros {
protected:
    // The lists of a description given as text; the reader's result.
    int32_t Lee(const std::string& descripcion, CListasMochila* listas) {
        CFicheroEtiquetas* d = parser.ParseTexto(("[ .TOKEN S " + descripcion + " ]").c_str(), nullptr);
        EXPECT_NE(d, nullptr) << descripcion;
        // EXPECT_NE does not stop the helper, so null needs its own way out. The -1 matches
        // neither the 0 nor the 1 the tests expect, so unparsed text cannot pass for a refusal by
        // the reader.
        if (!d) return -1;
        const int32_t r = LeeListasMochila(d->GetRaiz(), "DATA\\MISIONES\\X.MIS", "S", listas);
        // The tests compare the lists after this release, so they must not point into the tree.
        parser.Release(d);
        return r;
    }
};

TEST_F(ListasMochila, ReadsBothListsOnlyWhenTheBlockNamesThem) {
    struct Caso {
        const char* descripcion;
        bool presente, hayBasicos, hayItems;
        std::vector<std::string> basicos, items;
    };
    // A list's flag tells an empty list from a missing one: the last row has both flags set and no
    // names, while the row before it asks for basic items without giving JUEGO_BASICO and leaves
    // hayBasicos false.
    const Caso casos[] = {
        {"", false, false, false, {}, {}},
        {".MOCHILA [ .JUEGO_BASICO ( IT_AGACHARSE_S ) ]", false, false, false, {}, {}},
        {".MOCHILA [ .JUEGO_BASICO ( IT_AGACHARSE_S IT_SALIR_S ) .DATOS_MOCHILA [ .TIENE_ITEMS_BASICOS 1 "
         ".ITEMS ( IT_PISTOLA_S ) ] ]",
         true, true, true, {"IT_AGACHARSE_S", "IT_SALIR_S"}, {"IT_PISTOLA_S"}},
        // Without a true "TIENE_ITEMS_BASICOS" the basic list is not taken.
        {".MOCHILA [ .JUEGO_BASICO ( IT_SALIR_S ) .DATOS_MOCHILA [ .ITEMS ( IT_PISTOLA_S ) ] ]", true, false, true,
         {}, {"IT_PISTOLA_S"}},
        {".MOCHILA [ .DATOS_MOCHILA [ .TIENE_ITEMS_BASICOS 1 ] ]", true, false, false, {}, {}},
        {".MOCHILA [ .JUEGO_BASICO ( ) .DATOS_MOCHILA [ .TIENE_ITEMS_BASICOS 1 .ITEMS ( ) ] ]", true, true, true,
         {}, {}},
    };
    for (const Caso& c : casos) {
        CListasMochila l;
        ASSERT_EQ(Lee(c.descripcion, &l), 0) << c.descripcion;
        EXPECT_EQ(l.presente, c.presente) << c.descripcion;
        EXPECT_EQ(l.hayBasicos, c.hayBasicos) << c.descripcion;
        EXPECT_EQ(l.hayItems, c.hayItems) << c.descripcion;
        EXPECT_EQ(l.basicos, c.basicos) << c.descripcion;
        EXPECT_EQ(l.items, c.items) << c.descripcion;
    }
}

TEST_F(ListasMochila, AListThatIsNotOfNamesFailsNamingTheFileAndTheUnit) {
    std::string largo = ".MOCHILA [ .DATOS_MOCHILA [ .ITEMS (";
    // The bound is inclusive, which writes MAX_ITEMS + 1 names, one more than a list may hold.
    for (int i = 0; i <= CListasMochila::MAX_ITEMS; ++i)
        largo += " IT_PISTOLA_S";
    largo += " ) ] ]";
    // A name of exactly TAM_NOMBRE characters is already too long.
    const std::string nombreLargo(CListasMochila::TAM_NOMBRE, 'X');
    // In the JUEGO_BASICO 7 case the item list is good, yet the bad basic list still fails the
    // whole read.
    const std::string casos[] = {
        ".MOCHILA [ .DATOS_MOCHILA [ .ITEMS IT_PISTOLA_S ] ]",
        ".MOCHILA [ .DATOS_MOCHILA [ .ITEMS ( IT_PISTOLA_S ( IT_CUCHILLO_S ) ) ] ]",
        ".MOCHILA [ .DATOS_MOCHILA [ .ITEMS ( [ .A 1 ] ) ] ]",
        ".MOCHILA [ .DATOS_MOCHILA [ .ITEMS ( \"\" ) ] ]",
        ".MOCHILA [ .DATOS_MOCHILA [ .ITEMS ( " + nombreLargo + " ) ] ]",
        ".MOCHILA [ .JUEGO_BASICO 7 .DATOS_MOCHILA [ .TIENE_ITEMS_BASICOS 1 .ITEMS ( IT_PISTOLA_S ) ] ]",
        largo,
    };
    for (const std::string& c : casos) {
        // Without this, the message left by an earlier case would satisfy the trace check below.
        trazas.clear();
        CListasMochila l;
        EXPECT_EQ(Lee(c, &l), 1) << c;
        EXPECT_TRUE(TrazaContiene("DATA\\MISIONES\\X.MIS: S: MOCHILA")) << c;
    }
}

} // namespace

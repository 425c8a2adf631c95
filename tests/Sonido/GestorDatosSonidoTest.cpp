// The sound list and the choice of a code's file.
#include "EntornoSonido.h"

namespace {

class GestorDatosSonido : public EntornoSonido {};

// Short form for the tests: turns a code's letters into the number that the list and the lookups
// use.
uint32_t C(const char* s) {
    return CodigoSonido(s);
}

TEST_F(GestorDatosSonido, ListItemsAreRegisteredOrSkipped) {
    // These two codes fall in the same hash bucket, so finding each one below with its own file
    // shows that a collision neither hides nor replaces an entry.
    EXPECT_EQ(CGestorDatosSonido::Hash(C("PAT1")), CGestorDatosSonido::Hash(C("TAP1")));
    EscribeLista("[ .FLI \"PAT1\" .TIEMPO 300 .MULTIPLE 1 .WAV ( \"A.WAV\" \"B\" ) ]"
                 "[ .FLI \"AB\" .WAV ( \"A.WAV\" ) ]"
                 "[ .FLI \"AB-C\" .WAV ( \"A.WAV\" ) ]"
                 "[ .FLI \"TAP1\" ]"
                 "[ .FLI \"LARGO\" .WAV ( \"A.WAV\" ) ]"
                 "[ .FLI \"TAP1\" .WAV ( \"C.WAV\" ) ]");
    // The first folder is given without its final backslash, which Init adds. None of the listed
    // WAV files exist here, and Init still succeeds because it doesn't load them.
    ASSERT_EQ(datos.Init("DATA\\SONIDOS", "DATA\\SONIDOS\\"), 0);
    EXPECT_STREQ(datos.GetCarpetaSonidos(), "DATA\\SONIDOS\\");
    // This counts the items read, the skipped ones included, so it can be higher than the number
    // registered.
    EXPECT_EQ(datos.GetNumItemsLista(), 6);
    EXPECT_EQ(datos.GetNumRegistrados(), 4);
    CGestorDatosSonido::CEntrada* e = datos.FindEntrada(C("PAT1"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->tiempo, 300);
    EXPECT_TRUE(e->multiple);
    EXPECT_STREQ(datos.GetNombreFichero(C("PAT1")), "A.WAV");
    EXPECT_EQ(datos.FindEntrada(C("AB-C")), nullptr);
    EXPECT_NE(datos.FindEntrada(C("LARG")), nullptr) << "a longer code registers its first four";
    EXPECT_STREQ(datos.GetNombreFichero(C("TAP1")), "C.WAV");
    EXPECT_TRUE(TrazaContiene("skipped"));
}

TEST_F(GestorDatosSonido, MissingOrBadListFailsAndAnEmptyOneDoesNot) {
    // The same manager is used throughout: a failed Init must leave it able to start again, as the
    // last call here does.
    EXPECT_NE(datos.Init("DATA\\SONIDOS\\", "DATA\\SONIDOS\\"), 0);
    EXPECT_FALSE(datos.IsInicializado());
    Escribe("DATA/SONIDOS/SONIDOS.LIS", "[ .OTRA ( ) ]");
    EXPECT_NE(datos.Init("DATA\\SONIDOS\\", "DATA\\SONIDOS\\"), 0);
    Escribe("DATA/SONIDOS/SONIDOS.LIS", "[ .SONIDOS ( [ .FLI ");
    EXPECT_NE(datos.Init("DATA\\SONIDOS\\", "DATA\\SONIDOS\\"), 0);
    EscribeLista("");
    EXPECT_EQ(datos.Init("DATA\\SONIDOS\\", "DATA\\SONIDOS\\"), 0);
    EXPECT_EQ(datos.GetNumRegistrados(), 0);
}

TEST_F(GestorDatosSonido, FilesLoadOnUseAndNeverRepeatTheLastChoice) {
    // The lengths tell the files apart later: 10 frames are 40 bytes and 12 are 48.
    EscribeWav("A.WAV", 10, {}, 100);
    EscribeWav("C.WAV", 12, {}, 300);
    EscribeLista("[ .FLI \"DOS1\" .WAV ( \"A.WAV\" \"C.WAV\" ) ]"
                 "[ .FLI \"TRE1\" .WAV ( \"A.WAV\" \"FALTA.WAV\" \"C.WAV\" ) ]");
    ASSERT_EQ(datos.Init("DATA\\SONIDOS\\", "DATA\\SONIDOS\\"), 0);
    EXPECT_EQ(datos.GetNumCargados(), 0);
    CDatosSonido* anterior = nullptr;
    // With two files, never repeating the last choice means strict alternation, so both have been
    // loaded after the second call.
    for (int i = 0; i < 40; ++i) {
        CDatosSonido* s = datos.GetSonido(C("DOS1"));
        ASSERT_NE(s, nullptr);
        EXPECT_NE(s, anterior);
        anterior = s;
    }
    EXPECT_EQ(datos.GetNumCargados(), 2);
    // The failed file leaves an empty slot at the end, which plays nothing.
    datos.CargaSonido(C("TRE1"));
    CGestorDatosSonido::CEntrada* e = datos.FindEntrada(C("TRE1"));
    // numCargados counts the empty slot too. The sounds that loaded move to the front in list
    // order, so C.WAV is at 1 although it is third in the list.
    ASSERT_EQ(e->numCargados, 3);
    EXPECT_EQ(e->cargados[0]->longitud, 40u);
    EXPECT_EQ(e->cargados[1]->longitud, 48u);
    EXPECT_EQ(e->cargados[2], nullptr);
    int nulos = 0;
    for (int i = 0; i < 30; ++i)
        nulos += datos.GetSonido(C("TRE1")) == nullptr;
    EXPECT_GT(nulos, 0);
    // Two for each code: A.WAV and C.WAV are loaded again for TRE1 rather than shared with DOS1,
    // and the empty slot isn't counted.
    EXPECT_EQ(datos.GetNumCargados(), 4);
    // Unloading drops the sounds but keeps the list's entries, so the next request loads the files
    // again.
    datos.UnloadAll();
    EXPECT_EQ(datos.GetNumCargados(), 0);
    EXPECT_NE(datos.GetSonido(C("DOS1")), nullptr) << "loaded again";
    // A null result has two causes, an unknown code or the empty slot of a failed file, so callers
    // must expect it even for a registered code.
    EXPECT_EQ(datos.GetSonido(C("NADA")), nullptr);
}

} // namespace

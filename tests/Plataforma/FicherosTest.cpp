// Platform files: case-insensitive lookup with either separator, attributes, folders, rename, delete,
// listing.
#include "Plataforma/Ficheros.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <utility>

namespace {

// Builds a small folder tree under /tmp for each test and calls the plat file functions on it with
// names whose case and separators differ from those on disk. The std::filesystem calls and streams
// play the outside party: they make, remove and rename entries without plat's knowledge, and plat
// must then find what is really there. Each name is appended to base, which is spelt exactly as on
// disk, so only the part after it needs folding.
class FicherosPlataforma : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the six X in place, so this has to be a writable
        // array and not a pointer to a literal.
        char plantilla[] = "/tmp/zelmar_plat_XXXXXX";
        ASSERT_NE(mkdtemp(plantilla), nullptr);
        base = plantilla;
        std::filesystem::create_directories(base + "/Data/Str");
        std::ofstream(base + "/Data/Str/Global.str") << "hola";
    }
    void TearDown() override {
        // Entries can't be removed from a folder without write and search permission, so the
        // owner's rights are added back to base before remove_all.
        std::filesystem::permissions(base, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add);
        std::filesystem::remove_all(base);
    }
    std::string base;
};

TEST_F(FicherosPlataforma, UpperCaseBackslashNamesFindMixedCaseFiles) {
    for (const char* nombre : {"\\DATA\\STR\\GLOBAL.STR", "/data/str/global.str", "\\Data/STR\\global.STR"}) {
        FILE* f = plat::AbrirFichero((base + nombre).c_str(), "rb");
        ASSERT_NE(f, nullptr) << nombre;
        // Eight zeroed bytes with only four read leave a terminator for the string comparison.
        char texto[8] = {};
        EXPECT_EQ(fread(texto, 1, 4, f), 4u);
        EXPECT_STREQ(texto, "hola");
        fclose(f);
    }
    // When the last name doesn't exist, the folders before it still take their disk spelling and
    // the name stays as typed, so a new file lands in the existing Data/Str.
    EXPECT_EQ(plat::ResolverRuta((base + "\\DATA\\STR\\NUEVO.TXT").c_str()), base + "/Data/Str/NUEVO.TXT");
    EXPECT_EQ(plat::AbrirFichero((base + "\\DATA\\NADA.TXT").c_str(), "rb"), nullptr);
    EXPECT_EQ(plat::AbrirFichero((base + "\\DATA").c_str(), "rb"), nullptr) << "a folder is not a file";
}

// Names spelt as on disk and names in another case or with the other separator come out alike.
TEST_F(FicherosPlataforma, ExactAndFoldedNamesResolveAlike) {
    // Runs of separators shrink to one and a trailing one is kept. "." and ".." stay in the text,
    // while the names around them are still folded: /DATA/./STR/../STR/GLOBAL.STR becomes
    // /Data/./Str/../Str/Global.str. Below a folder that doesn't exist, the rest is left as typed.
    const std::pair<std::string, std::string> casos[] = {
        {"/Data/Str/Global.str", "/Data/Str/Global.str"},
        {"\\DATA\\STR\\GLOBAL.STR", "/Data/Str/Global.str"},
        {"//Data\\\\Str//Global.str", "/Data/Str/Global.str"},
        {"/Data/./Str/../Str/Global.str", "/Data/./Str/../Str/Global.str"},
        {"/DATA/./STR/../STR/GLOBAL.STR", "/Data/./Str/../Str/Global.str"},
        {"/Data/Str/", "/Data/Str/"},
        {"/data/str/", "/Data/Str/"},
        {"/Data/Nuevo.txt", "/Data/Nuevo.txt"},
        {"/DATA/NUEVO.TXT", "/Data/NUEVO.TXT"},
        {"/Data/Str/GLOBAL.STR", "/Data/Str/Global.str"},
        {"/Data/Str/..", "/Data/Str/.."},
        {"/Data/Nada/Nuevo.txt", "/Data/Nada/Nuevo.txt"},
    };
    for (const auto& [ruta, esperada] : casos)
        EXPECT_EQ(plat::ResolverRuta((base + ruta).c_str()), base + esperada) << ruta;
}

// Each folder's names are read once; what others change on disk afterwards is still seen: a file made,
// a file or a folder removed and made again under another case.
TEST_F(FicherosPlataforma, NamesChangedOnDiskAfterALookupAreFoundAsTheyAreNow) {
    // Gives the file's text, or "(none)" when it can't be opened, so a missing file isn't taken
    // for an empty one.
    auto lee = [&](const char* nombre) {
        FILE* f = plat::AbrirFichero((base + nombre).c_str(), "rb");
        if (!f) return std::string("(none)");
        char texto[8] = {};
        const size_t n = fread(texto, 1, sizeof(texto) - 1, f);
        fclose(f);
        return std::string(texto, n);
    };
    EXPECT_EQ(lee("\\DATA\\STR\\GLOBAL.STR"), "hola");
    // This miss comes before Otro.str is made, so names remembered from this lookup lack it; the
    // next lookup passes only if the folder is looked at again.
    EXPECT_EQ(lee("\\DATA\\STR\\OTRO.STR"), "(none)");
    std::ofstream(base + "/Data/Str/Otro.str") << "otro";
    EXPECT_EQ(lee("\\DATA\\STR\\OTRO.STR"), "otro");
    // The spelling found earlier, Global.str, is now dead. The content tells the files apart:
    // "hola" was the old one, "de" is the new one.
    std::filesystem::remove(base + "/Data/Str/Global.str");
    std::ofstream(base + "/Data/Str/GLOBAL.str") << "de";
    EXPECT_EQ(lee("\\DATA\\STR\\GLOBAL.STR"), "de");
    EXPECT_EQ(plat::GetAtributosFichero((base + "\\data\\str\\global.str").c_str()),
              plat::FILE_ATTRIBUTE_NORMAL);
    // The folder once found for STR now answers to STRINGS, and a new sTr takes its place. A
    // remembered path to Str would lead nowhere, so both names must be resolved afresh.
    std::filesystem::rename(base + "/Data/Str", base + "/Data/STRINGS");
    std::filesystem::create_directories(base + "/Data/sTr");
    std::ofstream(base + "/Data/sTr/Global.STR") << "nueva";
    EXPECT_EQ(lee("\\DATA\\STR\\GLOBAL.STR"), "nueva");
    EXPECT_EQ(lee("\\DATA\\STRINGS\\OTRO.STR"), "otro");
    // Our own removal and a new file under another case: the new name is the one asked for.
    EXPECT_EQ(plat::BorrarFichero((base + "\\DATA\\STRINGS\\OTRO.STR").c_str()), 0);
    FILE* f = plat::AbrirFichero((base + "\\DATA\\STRINGS\\otro.str").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fclose(f);
    EXPECT_TRUE(std::filesystem::exists(base + "/Data/STRINGS/otro.str"));
}

TEST_F(FicherosPlataforma, AttributesFollowWritePermission) {
    std::string fichero = base + "\\DATA\\STR\\GLOBAL.STR";
    EXPECT_EQ(plat::GetAtributosFichero(fichero.c_str()), plat::FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(plat::SetAtributosFichero(fichero.c_str(), plat::FILE_ATTRIBUTE_READONLY), 0);
    EXPECT_EQ(plat::GetAtributosFichero(fichero.c_str()), plat::FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(plat::SetAtributosFichero(fichero.c_str(), plat::FILE_ATTRIBUTE_NORMAL), 0);
    EXPECT_EQ(plat::GetAtributosFichero(fichero.c_str()), plat::FILE_ATTRIBUTE_NORMAL);
    // A folder is tested by its bit alone, so other attributes beside it don't matter, whereas the
    // file checks above want the exact value.
    EXPECT_TRUE(plat::GetAtributosFichero((base + "\\DATA").c_str()) & plat::FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(plat::GetAtributosFichero((base + "\\NO\\HAY").c_str()), plat::INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(plat::SetAtributosFichero((base + "\\NO\\HAY").c_str(), plat::FILE_ATTRIBUTE_NORMAL), 0);
}

TEST_F(FicherosPlataforma, FoldersRenameDeleteAndList) {
    EXPECT_EQ(plat::CrearCarpeta((base + "\\OUTPUT").c_str()), 0);
    EXPECT_EQ(plat::CrearCarpeta((base + "\\output").c_str()), 0) << "an existing folder is success";
    EXPECT_NE(plat::CrearCarpeta((base + "\\NO\\HAY").c_str()), 0);

    // The source is folded to Global.str, while the target doesn't exist yet and keeps the typed
    // G.TMP, as the listing below shows.
    EXPECT_EQ(plat::RenombrarFichero((base + "\\DATA\\STR\\GLOBAL.STR").c_str(),
                                     (base + "\\OUTPUT\\G.TMP").c_str()),
              0);
    std::vector<plat::EntradaCarpeta> entradas;
    ASSERT_EQ(plat::ListarCarpeta(base.c_str(), entradas), 0);
    // Two entries also prove that creating "output" made no second folder beside OUTPUT. The
    // assertion stops the test before a shorter list is indexed.
    ASSERT_EQ(entradas.size(), 2u);
    EXPECT_EQ(entradas[0].nombre, "Data");
    EXPECT_EQ(entradas[1].nombre, "OUTPUT");
    EXPECT_TRUE(entradas[1].carpeta);
    // The vector still holds two entries here; a size of one afterwards means that listing
    // replaces the old content and doesn't append.
    ASSERT_EQ(plat::ListarCarpeta((base + "\\output").c_str(), entradas), 0);
    ASSERT_EQ(entradas.size(), 1u);
    EXPECT_EQ(entradas[0].nombre, "G.TMP");
    EXPECT_FALSE(entradas[0].carpeta);

    EXPECT_EQ(plat::BorrarFichero((base + "\\OUTPUT\\g.tmp").c_str()), 0);
    // The second deletion fails because the name is gone, which also leaves OUTPUT empty for
    // BorrarCarpeta.
    EXPECT_NE(plat::BorrarFichero((base + "\\OUTPUT\\g.tmp").c_str()), 0);
    EXPECT_EQ(plat::BorrarCarpeta((base + "\\OUTPUT").c_str()), 0);
    EXPECT_NE(plat::ListarCarpeta((base + "\\OUTPUT").c_str(), entradas), 0);
}

} // namespace

// File manager and pack archives: lookup order, byte-exact reads, the line rule and damaged packs.
#include "EntornoFicheros.h"

#include "Plataforma/Ficheros.h"
#include "utils/CIdNombre.h"
#include "utils/Ficheros/CFicheroPack.h"
#include "utils/Ficheros/EscritorPack.h"
#include "utils/LittleEndian.h"

#include <cstring>
#include <random>

namespace {

// The standard fixes the output of mt19937, so a seed gives the same bytes on every run and a
// failed comparison can be repeated. Each byte keeps the low 8 bits of one 32-bit draw.
std::vector<uint8_t> Aleatorios(size_t n, uint32_t semilla) {
    std::mt19937 r(semilla);
    std::vector<uint8_t> v(n);
    for (uint8_t& b : v)
        b = uint8_t(r());
    return v;
}

// The bytes come in by value and are moved into the node, so a caller that passes a named vector
// keeps its own copy to compare with later.
CFuentePack Fichero(const char* nombre, std::vector<uint8_t> datos) {
    CFuentePack f;
    f.nombre = nombre;
    f.datos = std::move(datos);
    return f;
}

// The folder mark is set explicitly, so a folder with no children is still a folder and not an
// empty file.
CFuentePack Carpeta(const char* nombre, std::vector<CFuentePack> hijos) {
    CFuentePack c;
    c.nombre = nombre;
    c.bCarpeta = true;
    c.hijos = std::move(hijos);
    return c;
}

// Stores the characters without a closing zero: "primero" becomes 7 bytes.
CFuentePack Texto(const char* nombre, const std::string& texto) {
    return Fichero(nombre, std::vector<uint8_t>(texto.begin(), texto.end()));
}

// One raw directory record, for packs laid out by hand.
void Registro(std::vector<uint8_t>& pack, const char* nombre, uint32_t tipo, uint32_t tam, uint32_t offset) {
    // A record is 48 bytes: the name in 0 to 35, then type, size and offset as little-endian words
    // at 36, 40 and 44. The zeroed array pads short names; a name of 36 characters or more fills
    // its field and leaves no closing zero.
    uint8_t r[48] = {};
    memcpy(r, nombre, std::min<size_t>(strlen(nombre), 36));
    le::Store32(r + 36, tipo);
    le::Store32(r + 40, tam);
    le::Store32(r + 44, offset);
    pack.insert(pack.end(), r, r + 48);
}

// Asks for 16 bytes more than the size, so a read that ran past the end would come back as a
// longer vector and fail the comparison. For a 1000-byte file the buffer is 1016 and the result
// must shrink to 1000.
std::vector<uint8_t> LeeTodo(CFichero* f) {
    std::vector<uint8_t> v(size_t(f->GetSize()) + 16);
    v.resize(f->Read(v.data(), uint32_t(v.size())));
    return v;
}

class Ficheros : public EntornoFicheros {};

TEST_F(Ficheros, PackedFolderReadsBackByteExactWholeAndByteByByte) {
    std::vector<uint8_t> cursor = Aleatorios(1000, 1), mapa = Aleatorios(77, 2), vacio;
    CFuentePack raiz = Carpeta("DATA", {Texto("A.TXT", "primero"),
                                        Carpeta("INTERFAZ", {Fichero("CURSOR.GRL", cursor),
                                                             Carpeta("SUB", {Fichero("MAPA.BIN", mapa)})}),
                                        Fichero("VACIO.DAT", vacio)});
    std::vector<uint8_t> pack = EscribePack(raiz);
    ASSERT_FALSE(pack.empty());
    ASSERT_EQ(gestor.MountPack(Escribe("DATA.PCK", pack).c_str()), 0);

    // The stored bytes differ from the plain ones: the scrambling is applied.
    EXPECT_EQ(std::search(pack.begin(), pack.end(), cursor.begin(), cursor.end()), pack.end());

    // The second path is in lower case while the pack holds upper-case names, so lookup has to
    // ignore case. The empty file must open too, and read as zero bytes.
    for (auto [nombre, esperado] :
         {std::pair{"DATA\\INTERFAZ\\CURSOR.GRL", &cursor}, std::pair{"data\\interfaz\\sub\\mapa.bin", &mapa},
          std::pair{"DATA\\VACIO.DAT", &vacio}}) {
        CFichero* f = gestor.Open(nombre, 0);
        ASSERT_NE(f, nullptr) << nombre;
        EXPECT_EQ(LeeTodo(f), *esperado) << nombre;
        // Byte by byte, backwards, so every read seeks.
        for (int32_t i = int32_t(esperado->size()) - 1; i >= 0; --i) {
            f->Seek(i, SEEK_DESDE_INICIO);
            uint8_t b = 0;
            ASSERT_EQ(f->Read(&b, 1), 1u);
            // Going backwards means each byte has to be unscrambled from its position alone, with
            // no help from the read before it.
            ASSERT_EQ(b, (*esperado)[size_t(i)]) << nombre << " at " << i;
        }
        gestor.Close(f);
    }
    EXPECT_EQ(gestor.GetTamano("DATA\\INTERFAZ\\CURSOR.GRL"), 1000);
    EXPECT_EQ(gestor.Open("DATA\\INTERFAZ\\NADA.GRL", 0), nullptr);
}

TEST_F(Ficheros, LooseFileBeatsPacksAndFirstMountedPackWins) {
    // The packs hold the same path and differ only in the text, so the text that comes back tells
    // which source answered.
    auto pack = [](const char* texto) { return EscribePack(Carpeta("DATA", {Texto("A.TXT", texto)})); };
    // DATA3 is mounted first and must win over DATA: the order of the mounts decides, not the file
    // name.
    ASSERT_EQ(gestor.MountPack(Escribe("DATA3.PCK", pack("tres")).c_str()), 0);
    ASSERT_EQ(gestor.MountPack(Escribe("DATA.PCK", pack("uno")).c_str()), 0);
    auto lee = [&](const char* nombre) {
        CFichero* f = gestor.Open(nombre, 0);
        // A missing file gets its own text, so it can't be mistaken for an empty one.
        if (!f) return std::string("(nada)");
        std::vector<uint8_t> v = LeeTodo(f);
        gestor.Close(f);
        return std::string(v.begin(), v.end());
    };
    EXPECT_EQ(lee("DATA\\A.TXT"), "tres");
    // The disk file appears after both packs are mounted and still wins, so the disk has to be
    // looked at on each Open and not just once at mount time.
    Escribe("data/a.txt", "disco");
    EXPECT_EQ(lee("data\\a.txt"), "disco");

    // Writing never reaches the packs: it creates the disk file (upper-cased), and reads then find it.
    CFichero* nuevo = gestor.Open("DATA\\B.TXT", 1);
    ASSERT_NE(nuevo, nullptr);
    EXPECT_EQ(nuevo->GetHandle() != nullptr, true);
    // The result is 2 although six bytes reach the file, as the read below shows, so it can't be
    // taken as the length written.
    EXPECT_EQ(nuevo->WriteLinea("hola"), 2);
    gestor.Close(nuevo);
    EXPECT_EQ(lee("DATA\\B.TXT"), "hola\r\n");
    // The new file lands in the lower-case data folder that already exists, although the path
    // asked for DATA.
    EXPECT_TRUE(std::filesystem::exists(carpeta + "/data/B.TXT"));
}

TEST_F(Ficheros, HandLaidPackWithFolderBetweenFiles) {
    // Root run: file, folder (its run right after its record), the folder's end, another file, the root's
    // end.
    std::vector<uint8_t> pack;
    // Seven records of 48 bytes put the data at 336. The root's run starts at 48 and SUB's at 144,
    // and the three texts lie at 336, 339 and 342.
    Registro(pack, "DATA", 1, 0, 48);
    Registro(pack, "A.TXT", 0, 3, 336);
    // Type 7 instead of 1: the pack must still load this record as a folder.
    Registro(pack, "SUB", 7, 0, 144);
    Registro(pack, "C.TXT", 0, 3, 342);
    Registro(pack, "", 255, 0, 0);
    // The root's run goes on at 240, after SUB's run in 144 to 239. The counts below check that
    // this file goes to the root and C.TXT to SUB, not both to one folder.
    Registro(pack, "B.TXT", 0, 3, 339);
    Registro(pack, "", 255, 0, 0);
    ASSERT_EQ(pack.size(), 336u);
    const char* datos = "aaabbbccc";
    pack.insert(pack.end(), datos, datos + 9);
    // Scrambling is given the place of the bytes in the pack, 336 here, which has to be the place
    // they are later read from.
    MezclaPack(pack.data() + 336, 9, 336);

    CFicheroPack p;
    ASSERT_EQ(p.Mount(Escribe("H.PCK", pack).c_str()), 0);
    ASSERT_EQ(p.GetRaiz()->GetFicheros().size(), 2u);
    ASSERT_EQ(p.GetRaiz()->GetCarpetas().size(), 1u);
    EXPECT_EQ(p.GetRaiz()->GetCarpetas()[0]->GetFicheros().size(), 1u);
    ASSERT_NE(p.FindEntrada("DATA\\SUB\\C.TXT"), nullptr);
    // Offsets count from the start of the pack and not from the start of the data: 336 + 6 = 342.
    EXPECT_EQ(p.FindEntrada("DATA\\SUB\\C.TXT")->offset, 342u);
    EXPECT_NE(p.FindEntrada("DATA\\B.TXT"), nullptr);
    // Near misses, one rule each: another root, a wrong separator, one letter too many in the root
    // or the subfolder, a real file in the wrong folder, and an empty path. A lookup that compared
    // only prefixes would let some of them through.
    for (const char* ausente :
         {"OTRO\\A.TXT", "DATA_A.TXT", "DATAS\\A.TXT", "DATA\\SUBX\\C.TXT", "DATA\\C.TXT", ""})
        EXPECT_EQ(p.FindEntrada(ausente), nullptr) << ausente;

    char b[4] = {};
    // The read starts three bytes into the scrambled area and still gives plain text. The fourth,
    // zeroed byte of the buffer ends the string for the comparison.
    EXPECT_EQ(p.ReadEnOffset(339, b, 3), 3u);
    EXPECT_STREQ(b, "bbb");
}

TEST_F(Ficheros, ReadsAndSeeksAreClampedToTheFileOnDiskAndInPacks) {
    std::vector<uint8_t> datos = Aleatorios(50, 3);
    // The same 50 bytes go into a pack and onto the disk, so a single set of expectations holds
    // both kinds of file to the same behaviour.
    ASSERT_EQ(gestor.MountPack(Escribe("P.PCK", EscribePack(Carpeta("D", {Fichero("F", datos)}))).c_str()),
              0);
    Escribe("SUELTO", datos);
    for (const char* nombre : {"D\\F", "SUELTO"}) {
        SCOPED_TRACE(nombre);
        CFichero* f = gestor.Open(nombre, 0);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Write("x", 1), 0u);
        // From 40 only 10 of the 50 bytes are left, so a read of 100 delivers 10 and the next one
        // 0.
        f->Seek(40, SEEK_DESDE_INICIO);
        uint8_t buffer[100];
        EXPECT_EQ(f->Read(buffer, 100), 10u);
        EXPECT_TRUE(f->IsEof());
        EXPECT_EQ(f->Read(buffer, 100), 0u);
        f->Seek(-5, SEEK_DESDE_INICIO);
        EXPECT_EQ(f->Tell(), 0);
        // The distance is added to the end, so a positive one points past it and is cut back to
        // 50. Below, 50 - 60 is cut to 0, while 50 - 8 = 42 is in range and kept.
        f->Seek(5, SEEK_DESDE_FINAL);
        EXPECT_EQ(f->Tell(), 50);
        f->Seek(-60, SEEK_DESDE_ACTUAL);
        EXPECT_EQ(f->Tell(), 0);
        f->Seek(-8, SEEK_DESDE_FINAL);
        EXPECT_EQ(f->Tell(), 42);
        gestor.Close(f);
    }
    // Close has to accept null, the value a failed Open returns.
    gestor.Close(nullptr);
}

TEST_F(Ficheros, LinesEndAtCrLfOrEitherAloneOnDiskAndInPacks) {
    struct Caso {
        const char* texto;
        int capacidad;
        std::vector<std::string> lineas;
    };
    // The capacity includes the closing zero: with 4, three characters fit, so "abcdefgh" comes
    // out as "abc", "def" and "gh" over three reads. Two line feeds in a row enclose an empty
    // line, but CR LF counts as one ending.
    const Caso casos[] = {
        {"abc\rdef", 64, {"abc", "def"}},
        {"abc\r\ndef\n", 64, {"abc", "def"}},
        {"abc\n\ndef", 64, {"abc", "", "def"}},
        {"abcdefgh\r\nij", 4, {"abc", "def", "gh", "ij"}},
    };
    for (const Caso& c : casos) {
        // Packs stay mounted through the loop and the first one mounted wins, so each case needs a
        // name of its own, L0.TXT, L1.TXT and so on. All of them have the root P, so a lookup must
        // go on to later packs when an earlier P lacks the file.
        std::string nombre = "L" + std::to_string(&c - casos) + ".TXT";
        Escribe(nombre, c.texto);
        ASSERT_EQ(gestor.MountPack(
                      Escribe(nombre + ".PCK", EscribePack(Carpeta("P", {Texto(nombre.c_str(), c.texto)})))
                          .c_str()),
                  0);
        for (std::string ruta : {nombre, "P\\" + nombre}) {
            CFichero* f = gestor.Open(ruta.c_str(), 0);
            ASSERT_NE(f, nullptr) << ruta;
            std::vector<std::string> leidas;
            char linea[64];
            // The limit of 10 ends the loop even if the end is never reported; the longest case
            // has four lines.
            while (!f->IsEof() && leidas.size() < 10) {
                f->ReadLinea(linea, c.capacidad);
                // An empty result at the end of the file is not a line, but a last line without an
                // ending, such as "def" in "abc\rdef", is kept.
                if (f->IsEof() && !*linea) break;
                leidas.push_back(linea);
            }
            EXPECT_EQ(leidas, c.lineas) << ruta;
            gestor.Close(f);
        }
    }
}

TEST_F(Ficheros, AFileThatFailsToReadIsAtItsEnd) {
    // Reading this process's memory from offset 0 fails with an error, never with the end of the file.
    CFichero* f = gestor.OpenDisco("/proc/self/mem", 0);
    if (!f) GTEST_SKIP() << "no /proc/self/mem";
    // The buffer starts with text in it, so the empty string below shows that a failed read still
    // writes the closing zero.
    char linea[16] = "x";
    f->ReadLinea(linea, sizeof(linea));
    EXPECT_STREQ(linea, "");
    // Callers loop until IsEof, as the line test above does, so a read error that did not count as
    // the end would keep them looping forever.
    EXPECT_TRUE(f->IsEof());
    gestor.Close(f);
}

TEST_F(Ficheros, DamagedPacksDoNotMount) {
    auto conRaiz = [](std::vector<uint8_t> resto) {
        std::vector<uint8_t> p;
        Registro(p, "DATA", 1, 0, 48);
        p.insert(p.end(), resto.begin(), resto.end());
        return p;
    };
    std::vector<uint8_t> bueno = EscribePack(Carpeta("DATA", {Texto("A.TXT", "hola")}));

    // 100 bytes keep two whole records and only 4 bytes of the third.
    std::vector<uint8_t> cortado(bueno.begin(), bueno.begin() + 100);

    std::vector<uint8_t> sinTerminador = bueno;
    // Fills all 36 name bytes of the second record, so the name has no closing zero.
    memset(sinTerminador.data() + 48, 'A', 36);

    std::vector<uint8_t> fueraDelFichero = bueno;
    // Changes the size field of the second record: 1000 bytes from its offset run past the end of
    // this small pack.
    le::Store32(fueraDelFichero.data() + 48 + 40, 1000);

    std::vector<uint8_t> bucle;
    Registro(bucle, "DATA", 1, 0, 48);
    Registro(bucle, "OTRA", 1, 0, 48); // a folder whose run is its own parent's
    Registro(bucle, "", 255, 0, 0);

    std::vector<uint8_t>
        abanico; // two folders sharing one run that holds them both: exponential without a cap
    // Each visit to the run enters it twice more, so level n holds 2^n folders, already 1024 at
    // level 10. A limit on depth alone would leave too much work.
    Registro(abanico, "DATA", 1, 0, 48);
    Registro(abanico, "X", 1, 0, 48);
    Registro(abanico, "Y", 1, 0, 48);
    Registro(abanico, "", 255, 0, 0);

    CFuentePack profundo = Carpeta("DATA", {});
    // Wraps the folder from the inside out, two times more than the limit. The outermost one then
    // gets the usual root name, so that the depth is the only thing wrong.
    for (int i = 0; i < PACK_MAX_PROFUNDIDAD + 2; ++i)
        profundo = Carpeta("C", {std::move(profundo)});
    profundo.nombre = "DATA";

    std::vector<uint8_t> carpetaFuera;
    Registro(carpetaFuera, "DATA", 1, 0, 48);
    // Adding one record to this offset gives 0x80000020, past the largest signed 32-bit number, so
    // a bounds check done in that type would overflow.
    Registro(carpetaFuera, "SUB", 1, 0, 0x7FFFFFF0);
    Registro(carpetaFuera, "", 255, 0, 0);

    std::vector<uint8_t> raizSinTerminador = bueno;
    memset(raizSinTerminador.data(), 'R', 36);

    const std::pair<const char*, std::vector<uint8_t>> casos[] = {
        {"cortado", cortado},
        {"sin terminador", sinTerminador},
        {"fuera", fueraDelFichero},
        {"bucle", bucle},
        {"abanico", abanico},
        {"profundo", EscribePack(profundo)},
        {"carpeta fuera", carpetaFuera},
        {"raiz sin terminador", raizSinTerminador},
        {"solo raiz", conRaiz({})},
    };
    for (const auto& [nombre, datos] : casos) {
        // Emptied for each case, so a line left by the case before can't stand in for the one this
        // pack must cause.
        trazas.clear();
        EXPECT_EQ(gestor.MountPack(Escribe("MALO.PCK", datos).c_str()), 1) << nombre;
        EXPECT_FALSE(trazas.empty()) << nombre;
    }
    // A refused pack must leave nothing behind in the list of mounted ones.
    EXPECT_EQ(gestor.GetNumPacks(), 0);
    EXPECT_EQ(gestor.MountPack((carpeta + "/NO_EXISTE.PCK").c_str()), 1);

    // Shorter than one record: mounts with nothing in it.
    ASSERT_EQ(gestor.MountPack(Escribe("CORTO.PCK", std::string("PACK")).c_str()), 0);
    EXPECT_EQ(gestor.Open("DATA\\A.TXT", 0), nullptr);
}

TEST_F(Ficheros, ReadChecksumCoversDiskBytesAsStored) {
    std::vector<uint8_t> datos = Aleatorios(300, 4);
    std::vector<uint8_t> pack = EscribePack(Carpeta("D", {Fichero("F", datos)}));
    ASSERT_EQ(gestor.MountPack(Escribe("P.PCK", pack).c_str()), 0);
    // Reads the offset field of the second record, the file F, to find where its stored bytes
    // begin.
    uint32_t offset = le::Load32(pack.data() + 48 + 44);

    // Switched on and set to zero after the mount, so the sum covers only the reads of this file.
    gestor.crcActivo = true;
    gestor.crcLectura = 0;
    CFichero* f = gestor.Open("D\\F", 0);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(LeeTodo(f), datos);
    gestor.Close(f);
    // The expected sum is taken over the scrambled bytes in the pack, not over the plain ones.
    // LeeTodo asks for 316 bytes, but only the 300 delivered count.
    EXPECT_EQ(gestor.crcLectura, Crc32(pack.data() + offset, 300));

    // With the switch off, a second full read must leave the sum as it was.
    gestor.crcActivo = false;
    f = gestor.Open("D\\F", 0);
    LeeTodo(f);
    gestor.Close(f);
    EXPECT_EQ(gestor.crcLectura, Crc32(pack.data() + offset, 300));
}

TEST_F(Ficheros, PathsAndAttributesUnderTheBaseFolder) {
    char ruta[8];
    gestor.GetRutaCompleta("DATA\\X", ruta, sizeof(ruta));
    // Eight bytes hold seven characters and the closing zero, so a path that is too long is cut
    // and not refused. The comparison needs a base folder path of at least six characters.
    EXPECT_EQ(std::string(ruta), (carpeta + "/").substr(0, 7));
    char completa[MAX_RUTA];
    gestor.GetRutaCompleta("DATA\\X", completa, sizeof(completa));
    // The base and the name are only joined here: the backslash stays as given.
    EXPECT_EQ(std::string(completa), carpeta + "/DATA\\X");

    Escribe("DATA/VAR.DAT", "x");
    EXPECT_EQ(gestor.GetAtributos("DATA\\VAR.DAT"), plat::FILE_ATTRIBUTE_NORMAL);
    plat::SetAtributosFichero((carpeta + "/DATA/VAR.DAT").c_str(), plat::FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(gestor.GetAtributos("DATA\\VAR.DAT"), plat::FILE_ATTRIBUTE_READONLY);
    // Given just the name, this goes back to normal attributes and so clears the read-only mark.
    gestor.SetAtributos("DATA\\VAR.DAT");
    EXPECT_EQ(gestor.GetAtributos("DATA\\VAR.DAT"), plat::FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(gestor.GetAtributos("DATA\\NADA"), plat::INVALID_FILE_ATTRIBUTES);
    // A missing file is -1, because 0 is the size of a file that exists and is empty.
    EXPECT_EQ(gestor.GetTamano("DATA\\NADA"), -1);
    // This call takes the whole path, unlike GetTamano, which takes one under the base folder.
    EXPECT_EQ(gestor.GetTamanoDisco((carpeta + "/DATA/VAR.DAT").c_str()), 1);
}

} // namespace

using GuardadoSeguro = EntornoFicheros;

TEST_F(GuardadoSeguro, ReplacesTheFileWhateverHoldsTheOldAsideName) {
    Escribe("OUTPUT/A.CFG", "viejo");
    const std::string datos = "nuevo";
    ASSERT_EQ(gestor.GuardaSeguro("OUTPUT\\A.CFG", datos.data(), uint32_t(datos.size())), 0);
    std::ifstream f1(carpeta + "/OUTPUT/A.CFG");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f1), {}), "nuevo");
    EXPECT_FALSE(std::filesystem::exists(carpeta + "/OUTPUT/A.CFG.TMP"));

    // A folder left with the aside name of older versions does not stand in the way; a failing
    // write at every step is the platform layer's own test.
    std::filesystem::create_directories(carpeta + "/OUTPUT/A.CFG.TMP/dentro");
    // The aside name is now a folder with something in it, which a plain file create or remove
    // can't clear. The new text is also one byte shorter than the old, so anything left of "nuevo"
    // would show.
    EXPECT_EQ(gestor.GuardaSeguro("OUTPUT\\A.CFG", "otro", 4), 0);
    std::ifstream f2(carpeta + "/OUTPUT/A.CFG");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f2), {}), "otro");
}

// Sector files: every format word loads the same scenario, bad files are refused whole, the
// loader's life cycle, the derived border bits, and point location against a brute-force search.
#include "EscenarioPrueba.h"
#include "Sintetico.h"

#include "Juego/Geometria/CArrayEscenarios.h"
#include "tests/utils/EntornoFicheros.h"
#include "utils/Geometria/Solapes.h"
#include "utils/LittleEndian.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

using namespace prueba;

namespace {

// One way of writing a sector file: the format word and the grid tag handed to Compila. The loops
// over kFormatos expect the same scenario from each pair.
struct Formato {
    int32_t palabra;
    int32_t tag;
};
// Word 0 is tried once, with tag 0; words 1 and 2 are each tried with both tags. A row added here
// is picked up by the fixture's format test and by the demo scenario's.
const Formato kFormatos[] = {
    {0, 0}, {1, TAG_REJILLA_HASH}, {1, TAG_REJILLA_HAS2}, {2, TAG_REJILLA_HASH}, {2, TAG_REJILLA_HAS2}};

// Scans only the borders of s, so swapping the arguments gives the border on the other side. The
// first match wins, and null means that s has no border naming vecino. The result points at the
// sector's own border, not at a copy.
CBordeSector* BordeHacia(CSector* s, CSector* vecino) {
    for (int32_t i = 0; i < s->numBordes; ++i)
        if (s->bordes[i].GetVecino() == vecino) return &s->bordes[i];
    return nullptr;
}

} // namespace

TEST(CargaSectores, EveryFormatLoadsTheSameScenarioAndTheDumpRoundTrips) {
    const std::string texto = TextoEscenario();
    auto base = Carga(Compila(texto, 0));
    ASSERT_TRUE(base);
    // This text is the yardstick for the other formats, so the comparison covers just what
    // DumpEscenario writes. The point queries below exercise the grids as well: 11 by 11 points at
    // height 100 for each format, compared by sector number because the pointers belong to
    // different scenarios, with -1 for no sector.
    const std::string dump = DumpEscenario(*base);
    for (const Formato& f : kFormatos) {
        auto e = Carga(Compila(texto, f.palabra, f.tag));
        ASSERT_TRUE(e) << f.palabra;
        EXPECT_EQ(DumpEscenario(*e), dump) << "format " << f.palabra << " tag " << f.tag;
        // Every format answers point queries alike, whatever the order of its cell lists.
        for (float x = 5; x < 400; x += 37)
            for (float y = 5; y < 300; y += 29)
                EXPECT_EQ(e->GetSectorBajo(x, y, 100) ? e->GetSectorBajo(x, y, 100)->numero : -1,
                          base->GetSectorBajo(x, y, 100) ? base->GetSectorBajo(x, y, 100)->numero : -1);
    }
    // The dump compiles back to the same scenario.
    auto otra = Carga(Compila(dump, 2));
    ASSERT_TRUE(otra);
    // The base came from format 0 and this one from its dump through format 2, so equal texts mean
    // that nothing the dump writes is lost on the way back.
    EXPECT_EQ(DumpEscenario(*otra), dump);
    // Twelve plain sectors and one overlay make 13, numbered 0 to 12. The cases in
    // BadFilesAreRefusedWhole lean on this: 13 is the first sector number out of range there.
    // Growing the fixture means revisiting them.
    EXPECT_EQ(base->numPrincipal, 12u);
    EXPECT_EQ(base->numDobles, 1u);
    EXPECT_STREQ(base->nombre, "exterior");
    // Zone names are matched by exact case, and -1 is the answer for a name that is not there.
    EXPECT_EQ(base->FindZona("puente"), 1);
    EXPECT_EQ(base->FindZona("PUENTE"), -1);
}

TEST(CargaSectores, LinkingDerivesStepsAndDrops) {
    auto e = Carga(Compila(TextoEscenario(), 2));
    ASSERT_TRUE(e);
    CSector* s = e->principal;
    CSector* puente = e->dobles;
    // The pad's border toward the road was taken over by the bridge: level, no step.
    CBordeSector* padPuente = &s[0].bordes[1];
    ASSERT_EQ(padPuente->GetVecino(), puente);
    EXPECT_EQ(padPuente->alturaEscalon, 0.0f);
    // Following the twin twice and coming back to the start is the mark of a mutual pair. The
    // road's border below fails this same check, since the pad's side is now linked to the bridge.
    EXPECT_EQ(padPuente->gemelo->gemelo, padPuente);
    // The road's own border still names the pad, one way: a climbable step of 30.
    CBordeSector* caminoPad = BordeHacia(&s[1], &s[0]);
    ASSERT_NE(caminoPad, nullptr);
    EXPECT_NE(caminoPad->gemelo->gemelo, caminoPad);
    EXPECT_EQ(caminoPad->alturaEscalon, 30.0f);
    // Grass to west pad: mutual twins, 30 up: climbable.
    CBordeSector* hierbaPad = BordeHacia(&s[4], &s[0]);
    ASSERT_NE(hierbaPad, nullptr);
    EXPECT_TRUE(hierbaPad->HasFlag(FlagBorde::ESCALON));
    EXPECT_FALSE(hierbaPad->HasFlag(FlagBorde::BAJADA));
    // The same edge seen from the pad: each side carries its own bits, so what is a step up from
    // the grass is a way down from here.
    EXPECT_TRUE(BordeHacia(&s[0], &s[4])->HasFlag(FlagBorde::BAJADA));
    // Ledge top (60) to the field: drop of exactly 60 sets 22, not 23 (more than 60 needed).
    CBordeSector* cornisa = BordeHacia(&s[6], &s[7]);
    EXPECT_TRUE(cornisa->HasFlag(FlagBorde::CAIDA));
    EXPECT_FALSE(cornisa->HasFlag(FlagBorde::CAIDA_ALTA));
    EXPECT_FALSE(cornisa->HasFlag(FlagBorde::ESCALON)) << "60 is beyond a climbable step";
    // Shore into water 50 below: a drop into water counts from 40.
    EXPECT_TRUE(BordeHacia(&s[8], &s[9])->HasFlag(FlagBorde::CAIDA));
    EXPECT_FALSE(BordeHacia(&s[8], &s[9])->HasFlag(FlagBorde::CAIDA_ALTA)) << "water never gets bit 23";
    // Outer edges have no twin and an infinite step.
    EXPECT_EQ(s[0].bordes[0].gemelo, nullptr);
    // A border without a twin must not read as level, which would be 0, so it holds this constant
    // instead.
    EXPECT_EQ(s[0].bordes[0].alturaEscalon, SIN_ESCALON_ALTURA);
}

TEST(CargaSectores, FlatPlanesSnapToWholeHeights) {
    std::string t = "[ .VERTICES ( ( 0 0 ) ( 10 0 ) ( 10 10 ) ( 0 10 ) ) .SECTORES ( "
                    "[ .V ( 0 1 2 3 ) .PLANO ( 0 0 12.97 ) .FLAGS ( TRANSITABLE ) ] ) ]";
    // 12.97 lies 0.03 from 13 and snaps to it; 12.90, a tenth away, stays as written. The limit
    // lies somewhere between the two and is not pinned closer here.
    EXPECT_EQ(Carga(Compila(t, 0))->principal[0].c, 13.0f);
    t.replace(t.find("12.97"), 5, "12.90");
    EXPECT_EQ(Carga(Compila(t, 0))->principal[0].c, 12.9f);
    // The edits build on one another: this search finds its text only because the previous replace
    // left 12.90 in place. The 9 is the length of the text searched for; the new text is longer,
    // which replace allows.
    t.replace(t.find("0 0 12.90"), 9, "0.5 0 12.97");
    EXPECT_EQ(Carga(Compila(t, 0))->principal[0].c, 12.97f) << "a sloped plane keeps c";
}

// Offsets of the fixture's file, computed from its layout.
struct Disposicion {
    // Byte offsets from the start of the file to the first vertex, the first border, the first
    // sector and the grid block.
    size_t vertices, bordes, sectores, rejilla;
};

// Walks the file by its own counts, so the offsets follow the fixture if it grows. The zone count
// sits at byte 8 and each zone takes 32 bytes: with one zone, cabeza is 12 + 32 + 32 = 76 and the
// vertices start at 92.
static Disposicion Disposicion2(const std::vector<uint8_t>& f) {
    const int32_t zonas = le::LoadI32(&f[8]);
    const size_t cabeza = 12 + size_t(zonas) * 32 + 32;
    const int32_t nv = le::LoadI32(&f[cabeza]), nb = le::LoadI32(&f[cabeza + 4]),
                  ns = le::LoadI32(&f[cabeza + 8]);
    Disposicion d;
    // Four 32-bit counts stand here: vertices, borders, sectors and overlays. The last is not
    // needed to find the offsets, but the bad-file cases patch it at cabeza + 12.
    d.vertices = cabeza + 16;
    d.bordes = d.vertices + size_t(nv) * 8;
    d.sectores = d.bordes + size_t(nb) * 20;
    d.rejilla = d.sectores;
    // Sector records vary in length, so the grid is reached only by stepping over each one. A
    // record opens with its border count and takes 64 bytes plus 4 per border: 80 for a sector of
    // four. The offset serves as the cursor, and the count is read before it moves.
    for (int32_t i = 0; i < ns; ++i)
        d.rejilla += 64 + 4 * size_t(le::LoadI32(&f[d.rejilla]));
    return d;
}

TEST(CargaSectores, BadFilesAreRefusedWhole) {
    const std::vector<uint8_t> bueno = Compila(TextoEscenario(), 2, TAG_REJILLA_HAS2);
    const Disposicion d = Disposicion2(bueno);
    const size_t cabeza = d.vertices - 16;
    struct Caso {
        const char* nombre;
        // Where the 32-bit word to overwrite starts, counted from the beginning of the file.
        size_t offset;
        uint32_t valor;
        const char* motivo = nullptr; // what the refusal must say, where it matters
    };
    const float nan = std::nanf("");
    // The table patches raw words, so the floats go in as their bit patterns; a plain conversion
    // to uint32_t would not keep them. 3e30 is finite, so a check for NaN and infinity alone would
    // let it through: that row needs a limit on size.
    uint32_t bitsNan, bitsEnorme;
    memcpy(&bitsNan, &nan, 4);
    const float enorme = 3e30f;
    memcpy(&bitsEnorme, &enorme, 4);
    // One word is changed per row, at offsets that follow the layout. A border holds its two
    // vertices at +0 and +4 and its neighbour at +12. A sector's list of border numbers starts at
    // +64. The grid block has its tag at +0, the HAS2 total at +4, columns and rows at +12 and
    // +16, then the first cell's count at +20 and its first sector number at +24.
    const Caso casos[] = {
        {"version", 4, 2},
        {"zone count above 64", 8, 65},
        {"negative vertex count", cabeza, 0xFFFFFFFF},
        {"vertex count past the data", cabeza, 100000},
        {"border count past the data", cabeza + 4, 1000000},
        {"sector count 0", cabeza + 8, 0},
        {"overlay count above sectors", cabeza + 12, 14},
        {"NaN vertex", d.vertices, bitsNan},
        {"huge vertex", d.vertices + 4, bitsEnorme},
        {"border vertex out of range", d.bordes, 20},
        {"neighbour out of range", d.bordes + 12, 13},
        {"sector with 21 borders", d.sectores, 21, "sector 0: 21 bordes, mas de 20"},
        {"negative border count", d.sectores, 0xFFFFFFFF, "sector 0: numero de bordes negativo (-1)"},
        {"outline not closed", d.bordes + 4, 2, "sector 0: contorno abierto"},
        {"border number out of range", d.sectores + 64, 52},
        {"border listed twice", d.sectores + 68, 0},
        {"NaN plane", d.sectores + 20, bitsNan},
        {"bad grid tag", d.rejilla, 0x48415333},
        {"HAS2 total past the data", d.rejilla + 4, 0x7FFFFFFF},
        {"grid columns", d.rejilla + 12, 99},
        {"grid rows", d.rejilla + 16, 1},
        {"grid cell count", d.rejilla + 20, 0xFFFF},
        {"grid sector number", d.rejilla + 24, 13},
        // A zeroed count leaves the cell's sector numbers to be read as counts: the parse shifts
        // and no longer ends with the file.
        {"grid cell count zeroed", d.rejilla + 20, 0, "8 bytes tras el bloque de rejilla"},
    };
    for (const Caso& c : casos) {
        // Each case starts from a fresh copy of the good file and an empty scenario, so a refusal
        // comes from this row's word and not from an earlier patch.
        std::vector<uint8_t> f = bueno;
        ASSERT_LT(c.offset + 4, f.size()) << c.nombre;
        le::Store32(&f[c.offset], c.valor);
        CEscenario e;
        const char* motivo = nullptr;
        EXPECT_NE(LoadEscenarioSectores(e, f.data(), f.size(), &motivo), 0) << c.nombre;
        ASSERT_NE(motivo, nullptr) << c.nombre;
        if (c.motivo) {
            EXPECT_STREQ(motivo, c.motivo) << c.nombre;
        }
        // Even when the bad word is in the grid, the last block of the file, the scenario must be
        // left neither marked as built nor holding a grid.
        EXPECT_FALSE(e.construido) << c.nombre;
        EXPECT_FALSE(e.rejilla.IsCreada()) << c.nombre;
    }
    // Every truncation fails, and so do bytes past the grid block.
    for (size_t n = 0; n < bueno.size(); n += 7) {
        // Lengths go 0, 7, 14 and so on, starting with the empty file. As 7 and 4 share no factor,
        // the cuts fall both between 32-bit words and at each offset inside them. The null last
        // argument shows that a caller may do without the reason.
        CEscenario e;
        EXPECT_NE(LoadEscenarioSectores(e, bueno.data(), n, nullptr), 0) << n;
    }
    std::vector<uint8_t> largo = bueno;
    // The file is good up to its old end and the four bytes added are zeros, so only the surplus
    // length can be the cause of the refusal.
    largo.resize(largo.size() + 4);
    CEscenario e;
    const char* motivo = nullptr;
    EXPECT_NE(LoadEscenarioSectores(e, largo.data(), largo.size(), &motivo), 0);
    EXPECT_STREQ(motivo, "4 bytes tras el bloque de rejilla");
}

// A good square (sector 0) and, after it, the outline under test (sector 1).
static std::string ConContorno(const char* vertices, const char* contorno) {
    // Vertices 0 to 3 belong to the good square, so the extra ones are numbered from 4. With a
    // good sector 0 in front, a message naming sector 1 shows that the loader reports the one at
    // fault and not merely the first.
    return std::string("[ .VERTICES ( ( 0 0 ) ( 10 0 ) ( 10 10 ) ( 0 10 ) ") + vertices +
           " ) .SECTORES ( [ .V ( 0 1 2 3 ) .ALTURA 0 ] [ .V ( " + contorno + " ) .ALTURA 5 ] ) ]";
}

TEST(CargaSectores, OutlinesTheWalksCannotFollowAreRefusedNamingTheSector) {
    struct Caso {
        const char* vertices;
        const char* contorno;
        // The exact refusal expected, or null for an outline that must load.
        const char* motivo;
    };
    // With x to the right and y up, a good outline turns left. Case 2 goes from (0, 10) to (10,
    // -5), whose cross product is -100: clockwise. Case 3 encloses a positive area but turns right
    // at (25, 2), so it is concave and not clockwise. The folded edge goes from (10, 0) to (-5,
    // 0), with cross product 0 just like a straight-through vertex; only the reversed direction
    // tells them apart. A repeated vertex counts by position as well as by number: 4 and 7 both at
    // (20, 0), or 5 listed twice.
    const Caso casos[] = {
        {"", "0 1 2 3", nullptr},
        {"( 20 0 ) ( 20 10 ) ( 30 5 )", "4 5 6", "sector 1: contorno en sentido horario"},
        {"( 20 0 ) ( 30 0 ) ( 25 2 ) ( 25 10 )", "4 5 6 7", "sector 1: contorno concavo"},
        // A five-pointed star turns left at every corner but goes round twice.
        {"( 30 0 ) ( 40 7 ) ( 36 20 ) ( 24 20 ) ( 20 7 )", "4 6 8 5 7", "sector 1: contorno que se cruza"},
        // A straight-through vertex (an edge split at a doorway) keeps the outline convex.
        {"( 20 0 ) ( 25 0 ) ( 30 0 ) ( 25 8 )", "4 5 6 7", nullptr},
        {"( 20 0 ) ( 20 5 ) ( 20 10 ) ( 30 5 )", "4 5 6 7", "sector 1: contorno en sentido horario"},
        // An edge that runs back along the one before folds the outline over itself.
        {"( 20 0 ) ( 30 0 ) ( 25 0 ) ( 25 8 )", "4 5 6 7", "sector 1: contorno que se cruza"},
        {"( 20 0 ) ( 30 0 ) ( 30 10 ) ( 20 0 )", "4 5 6 7", "sector 1: vertice repetido"},
        {"( 20 0 ) ( 30 0 ) ( 30 10 )", "4 5 6 5", "sector 1: vertice repetido"},
        {"( 20 0 ) ( 30 0 )", "4 5", "sector 1: contorno de menos de 3 bordes"},
    };
    for (const Caso& c : casos) {
        const std::vector<uint8_t> f = Compila(ConContorno(c.vertices, c.contorno), 0);
        CEscenario e;
        const char* motivo = nullptr;
        EXPECT_EQ(LoadEscenarioSectores(e, f.data(), f.size(), &motivo) != 0, c.motivo != nullptr)
            << c.contorno;
        if (c.motivo) {
            EXPECT_STREQ(motivo, c.motivo) << c.contorno;
        }
    }
    // The compiler refuses them too, whatever the format it is asked for.
    const std::string fuente = testing::TempDir() + "horario.txt",
                      salida = testing::TempDir() + "horario.sec";
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the compiler is started.
    std::ofstream(fuente) << ConContorno(casos[1].vertices, casos[1].contorno);
    for (const char* formato : {" 0", " 2"}) {
        // The format string brings its own leading space. 2>&1 joins the error output to the pipe,
        // since popen reads only the standard output and the message must be caught whichever of
        // the two it is written to.
        const std::string orden = std::string(ZELMAR_TOOLS_DIR) + "/compilador_sectores " + fuente + " " +
                                  salida + formato + " 2>&1";
        FILE* p = popen(orden.c_str(), "r");
        ASSERT_NE(p, nullptr);
        char linea[256] = {};
        const bool hay = fgets(linea, sizeof(linea), p) != nullptr;
        // pclose waits for the tool and returns its status, so non-zero stands for a refusal. Only
        // the first line was read from the pipe, so the reason has to be in that line.
        EXPECT_NE(pclose(p), 0) << formato;
        EXPECT_TRUE(hay && strstr(linea, casos[1].motivo)) << formato << ": " << linea;
    }
}

// Bounds or lists beyond what a scenario can need are refused at once, naming the cap, instead of
// allocating gigabytes of cells.
TEST(CargaSectores, GridsPastTheirCapsAreRefused) {
    // A single sector in a tiny file, but at 64 units a cell its bounds ask for 4094 x 4094 cells,
    // nearly 16.8 million. The cost comes from the coordinates, not from the file's size.
    const std::string cuadrado = "[ .VERTICES ( ( 0 0 ) ( 262000 0 ) ( 262000 262000 ) ( 0 262000 ) ) "
                                 ".SECTORES ( [ .V ( 0 1 2 3 ) .ALTURA 0 ] ) ]";
    const std::vector<uint8_t> grande = Compila(cuadrado, 0);
    CEscenario e;
    const char* motivo = nullptr;
    EXPECT_NE(LoadEscenarioSectores(e, grande.data(), grande.size(), &motivo), 0);
    EXPECT_TRUE(motivo && strstr(motivo, "MAX_CELDAS")) << (motivo ? motivo : "");
    // Fifty floors stacked over 313 x 313 cells: within the cell cap, past the entry cap.
    std::string pisos = "[ .VERTICES ( ( 0 0 ) ( 20000 0 ) ( 20000 20000 ) ( 0 20000 ) ) .SECTORES (";
    // Each floor spans the whole grid and is listed in every cell: 50 x 313 x 313 is about 4.9
    // million entries.
    for (int i = 0; i < 50; ++i)
        pisos += " [ .V ( 0 1 2 3 ) .ALTURA " + std::to_string(i * 10) + " ]";
    pisos += " ) ]";
    const std::vector<uint8_t> apilados = Compila(pisos, 0);
    // Checked first so that the refusal below can only be put down to the entries. motivo still
    // holds the earlier message at that point, but that one names MAX_CELDAS and would not satisfy
    // the search for MAX_ENTRADAS.
    ASSERT_LE(CRejillaSectores::CuentaCeldas(0, 0, 20000, 20000), CRejillaSectores::MAX_CELDAS);
    CEscenario otro;
    EXPECT_NE(LoadEscenarioSectores(otro, apilados.data(), apilados.size(), &motivo), 0);
    EXPECT_TRUE(motivo && strstr(motivo, "MAX_ENTRADAS")) << (motivo ? motivo : "");
    EXPECT_FALSE(otro.rejilla.IsCreada());
}

// Adds nothing to EntornoFicheros; TEST_F takes the suite's name from the class, so this gives the
// loader's tests their own.
class CargadorSectores : public EntornoFicheros {};

TEST_F(CargadorSectores, AFailedFileDiscardsTheWholeSetAndNamesItself) {
    Escribe("A.SEC", Compila(TextoEscenario(), 1, TAG_REJILLA_HASH));
    std::vector<uint8_t> malo = Compila(TextoEscenario(), 0);
    // Three bytes off the end leave a file that is good until its last word.
    malo.resize(malo.size() - 3);
    Escribe("MALO.SEC", malo);
    CCargadorSectores c;
    ASSERT_EQ(c.Init(2), 0);
    EXPECT_EQ(c.LoadFichero("A.SEC", 0), 0);
    EXPECT_EQ(c.GetArray(), nullptr) << "handed over only when every scenario is read";
    EXPECT_NE(c.LoadFichero("MALO.SEC", 1), 0);
    EXPECT_TRUE(TrazaContiene("MALO.SEC"));
    // A.SEC is a good file and loaded before, so what fails here is the set: after one bad file it
    // takes no more scenarios.
    EXPECT_NE(c.LoadFichero("A.SEC", 1), 0) << "the set was discarded";
    EXPECT_EQ(c.GetArray(), nullptr);
    EXPECT_NE(c.LoadFichero("NOEXISTE.SEC", 0), 0);
}

TEST_F(CargadorSectores, TheArrayGoesToTheWorldAndOverlaysCoverWhatLiesUnder) {
    Escribe("A.SEC", Compila(TextoEscenario(), 2));
    Escribe("B.SEC", Compila(TextoEscenario(), 0));
    CCargadorSectores c;
    ASSERT_EQ(c.Init(2), 0);
    ASSERT_EQ(c.LoadFichero("A.SEC", 0), 0);
    EXPECT_NE(c.LoadFichero("B.SEC", 0), 0) << "a scenario is read once";
    // A second Init starts a new set, so index 0 can be read again after the refusal above.
    ASSERT_EQ(c.Init(2), 0);
    ASSERT_EQ(c.LoadFichero("A.SEC", 0), 0);
    ASSERT_EQ(c.LoadFichero("B.SEC", 1), 0);
    // The caller owns the array from here on, hence the unique_ptr.
    std::unique_ptr<CArrayEscenarios> mundo(c.GetArray());
    ASSERT_TRUE(mundo);
    EXPECT_EQ(mundo->GetNum(), 2u);
    // The loader can still mark the sectors after handing the array over, but this has to come
    // before its Free. The checks below then read the array after Free, which must leave it alone.
    c.MarcaCubiertos();
    c.Free();
    CEscenario* e = mundo->Get(1);
    EXPECT_STREQ(e->fichero, "B.SEC");
    EXPECT_EQ(mundo->GetIndice(e), 1);
    // The flag goes to the sector with an overlay above its area. Sharing an edge with the bridge
    // is not enough, and the overlay itself is not marked.
    EXPECT_TRUE(e->principal[1].HasFlags(FlagSector::CUBIERTO)) << "the road under the bridge";
    EXPECT_FALSE(e->principal[0].HasFlags(FlagSector::CUBIERTO)) << "a pad only touches the bridge";
    EXPECT_FALSE(e->principal[3].HasFlags(FlagSector::CUBIERTO));
    EXPECT_FALSE(e->dobles[0].HasFlags(FlagSector::CUBIERTO));
}

TEST(LocalizacionPuntos, StackedFloorsAndBounds) {
    auto e = Carga(Compila(TextoEscenario(), 2));
    ASSERT_TRUE(e);
    CSector* camino = &e->principal[1];
    CSector* puente = e->dobles;
    EXPECT_EQ(e->GetSectorBajo(150, 50, 10), camino);
    // The bridge's floor is at 30. From 29.95 it is 0.05 above and still taken; from 29.8 it is
    // 0.2 above, past the tolerance of 0.1 that the brute-force search below also uses, and the
    // road is found instead.
    EXPECT_EQ(e->GetSectorBajo(150, 50, 29.95f), puente) << "a floor 0.05 above still counts";
    EXPECT_EQ(e->GetSectorBajo(150, 50, 29.8f), camino);
    EXPECT_EQ(e->GetSectorBajo(150, 50, 100), puente);
    EXPECT_EQ(e->GetSectorEncima(150, 50, 10), puente);
    EXPECT_EQ(e->GetSectorEncima(150, 50, 30), nullptr) << "a floor at the height itself is not above";
    EXPECT_EQ(e->GetSectorSinDoble(150, 50), camino);
    // The bounds are half open: the minimum belongs to the scenario and the maximum does not, so
    // 400 is out while 399.9 is in.
    EXPECT_EQ(e->GetSector(400, 50), nullptr) << "maximum x is outside";
    EXPECT_EQ(e->GetSector(-1, 50), nullptr);
    EXPECT_NE(e->GetSector(399.9f, 299.9f), nullptr);
    // Walking keeps the floor the walker is on.
    EXPECT_EQ(e->GetSectorRecorrido({50, 50}, {150, 50}, &e->principal[0]), puente);
    EXPECT_EQ(e->GetSectorRecorrido({250, 50}, {150, 60}, &e->principal[2]), puente);
    EXPECT_EQ(e->GetSectorRecorrido({150, 150}, {150, 50}, &e->principal[5]), camino);
    EXPECT_EQ(e->GetSectorRecorrido({50, 50}, {60, 60}, &e->principal[0]), &e->principal[0]);
    // The first passable sector along a ray from inside the wall block.
    CPunto3D p;
    EXPECT_EQ(e->GetSectorTransitableEnRayo({150, 150, 0}, {1, 0}, &e->principal[5], &p), &e->principal[6]);
    EXPECT_NEAR(p.x, 200.2f, 0.01f);
    // The height is that of the floor found, the ledge at 60, and not the 0 the ray started from.
    EXPECT_EQ(p.z, 60.0f);
}

TEST(LocalizacionPuntos, MatchesABruteForceSearch) {
    CDescripcionSectores d = EscenarioSintetico(24, 18, 64, 20, 40, 7);
    // Sector corners right on cell corners and edges: every cell they touch must list them.
    for (int i = 0; i < 25 * 19; i += 3)
        d.vertices[i] = {std::round(d.vertices[i].x / 64) * 64, std::round(d.vertices[i].y / 64) * 64};
    auto e = Carga(EscribeSectores(d, 0, 0, nullptr));
    ASSERT_TRUE(e);
    Azar az(99);
    const uint32_t total = e->GetNumSectores();
    for (int n = 0; n < 100000; ++n) {
        // Ten units of margin on each side bring in points outside the scenario, where the lookups
        // must return null.
        float x = az.Entre(e->minX - 10, e->maxX + 10), y = az.Entre(e->minY - 10, e->maxY + 10);
        // Of every eight points, one falls exactly on a vertex, one has its x on a cell line and
        // six stay random. The exact hits are where a sector missing from a neighbouring cell's
        // list would show.
        if (n % 8 == 0) {
            const CPunto2D& v = d.vertices[az.Next() % d.vertices.size()];
            x = v.x;
            y = v.y;
        } else if (n % 4 == 0) {
            x = std::round(x / 64) * 64; // on a cell line
        }
        const float z = az.Entre(-20, 220);
        bool alguno = false;
        // Keeps the smallest height above a floor among the sectors holding the point, and 1e30
        // means none qualified. With floors at 0 and 30, z = 29.95 gives 29.95 and -0.05, so the
        // floor at 30 wins; z = 29.8 gives -0.2 for it, which is rejected, and 29.8 remains.
        float minimo = 1e30f;
        for (uint32_t i = 0; i < total; ++i) {
            const CSector* s = e->GetSectorPorNumero(i);
            if (!s->ContainsPunto(x, y)) continue;
            alguno = true;
            const float dz = z - s->GetAltura(x, y);
            if (dz > -0.1f && dz < minimo) minimo = dz;
        }
        const bool dentro = x >= e->minX && x < e->maxX && y >= e->minY && y < e->maxY;
        CSector* s = e->GetSector(x, y);
        // Several sectors may hold the point, on a shared edge or on stacked floors, so this
        // compares only whether one is found; the next check makes sure it does hold the point.
        ASSERT_EQ(s != nullptr, alguno && dentro) << x << " " << y;
        if (s) {
            ASSERT_TRUE(s->ContainsPunto(x, y));
        }
        CSector* bajo = e->GetSectorBajo(x, y, z);
        ASSERT_EQ(bajo != nullptr, dentro && minimo < 1e30f) << x << " " << y << " " << z;
        if (bajo) {
            const float dz = z - bajo->GetAltura(x, y);
            ASSERT_TRUE(bajo->ContainsPunto(x, y));
            // A floor within 0.1 of z is accepted even if another is closer still; beyond that it
            // must be the nearest. Exact equality works because both sides come from the same
            // expression on the same values.
            ASSERT_TRUE(dz <= 0.1f || dz == minimo) << x << " " << y << " " << z;
        }
    }
}

TEST(LocalizacionPuntos, EachCellListsEverySectorItsOutlineTouches) {
    CDescripcionSectores d = EscenarioSintetico(24, 18, 64, 20, 40, 7);
    for (int i = 0; i < 25 * 19; i += 3)
        d.vertices[i] = {std::round(d.vertices[i].x / 64) * 64, std::round(d.vertices[i].y / 64) * 64};
    // Long slivers across many cells, one edge along a cell line.
    const CPunto2D astillas[][3] = {{{10, 10}, {1400, 1100}, {1390, 1120}},
                                    {{1500, 20}, {1530, 40}, {64, 1150}},
                                    {{128, 640}, {1536, 640}, {1536, 645}}};
    for (const auto& a : astillas) {
        CSectorDescrito s;
        for (const CPunto2D& p : a) {
            // The index is taken before the vertex is pushed, so it is the one the new vertex will
            // have.
            s.vertices.push_back(int32_t(d.vertices.size()));
            d.vertices.push_back(p);
        }
        // The slivers are overlays at height 300, appended after the sectors already described,
        // and so join the part of each cell's list that comes first.
        s.flags = uint32_t(FlagSector::TRANSITABLE | FlagSector::DOBLE | FlagSector::PLANO);
        s.c = 300;
        s.flagsBordes.assign(3, 0);
        d.sectores.push_back(s);
    }
    auto e = Carga(EscribeSectores(d, 0, 0, nullptr));
    ASSERT_TRUE(e);
    const CRejillaSectores& g = e->rejilla;
    for (int32_t f = 0; f < g.GetFilas(); ++f)
        for (int32_t c = 0; c < g.GetColumnas(); ++c) {
            // The rule itself: each sector whose outline touches the cell, among the cells of its
            // box (from its minimum's cell to the cell of its maximum + 1), overlays first.
            std::vector<CSector*> esperados;
            const CPunto2D min{g.GetXCelda(c), g.GetYCelda(f)}, max{g.GetXCelda(c + 1), g.GetYCelda(f + 1)};
            for (uint32_t i = 0; i < e->GetNumSectores(); ++i) {
                // Starts at the first overlay and wraps round to the plain sectors: with 12 plain
                // and 1 overlay, i = 0 gives 12, i = 1 gives 0 and i = 12 gives 11.
                CSector* s = e->GetSectorPorNumero((i + e->numPrincipal) % e->GetNumSectores());
                int32_t c0, f0, c1, f1;
                g.GetCelda(s->minX, s->minY, &c0, &f0);
                // The extra 1 only widens the range of candidate cells; whether the outline
                // touches the cell still decides.
                g.GetCelda(s->maxX + 1, s->maxY + 1, &c1, &f1);
                CPunto2D contorno[MAX_BORDES_SECTOR];
                if (c >= c0 && c <= c1 && f >= f0 && f <= f1 &&
                    TocaPoligonoRectangulo(min, max, contorno, s->GetContorno(contorno)))
                    esperados.push_back(s);
            }
            CSector** lista;
            const uint32_t n = g.GetCeldaSectores(c, f, &lista);
            // Compares pointers one by one, so the order of the list counts as well as its
            // contents.
            ASSERT_EQ(std::vector<CSector*>(lista, lista + n), esperados) << c << " " << f;
        }
}

TEST(CargaSectores, TheDemoScenarioCompilesInEveryFormat) {
    const std::string ruta = std::string(ZELMAR_SOURCE_DIR) + "/demo/fuentes/EXTERIOR.SEC.txt";
    std::ifstream f(ruta);
    ASSERT_TRUE(f.good());
    const std::string texto((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::string dump;
    for (const Formato& fm : kFormatos) {
        auto e = Carga(Compila(texto, fm.palabra, fm.tag));
        ASSERT_TRUE(e);
        // The first format sets the reference and is compared with itself; the later ones are
        // compared with it.
        if (dump.empty()) dump = DumpEscenario(*e);
        EXPECT_EQ(DumpEscenario(*e), dump);
    }
    auto e = Carga(Compila(texto, 2));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->numDobles, 1u);
    // Every centre locates its own sector (the bridge's centre, at its height, the bridge).
    for (uint32_t i = 0; i < e->GetNumSectores(); ++i) {
        CSector* s = e->GetSectorPorNumero(i);
        // One unit above the centre is clear of the 0.1 tolerance, so the sector's own floor lies
        // below the point without reaching up to a floor well above it.
        EXPECT_EQ(e->GetSectorBajo(s->cx, s->cy, s->cz + 1), s) << i;
    }
}

// Two squares side by side, the right one's floor given by its heights at the shared edge's ends.
static std::unique_ptr<CEscenario> DosSectores(float abajo, float arriba, const char* medio = "TIERRA") {
    // The right square's plane through (100, 0, abajo) and (100, 100, arriba), level along x.
    const float b = (arriba - abajo) / 100;
    // The plane's three numbers are its slopes along x and y and its height at the origin. For
    // heights 20 and -20, b is -0.4 and the floor goes from 20 at y = 0 to -20 at y = 100. Both
    // squares use vertices 1 and 2, which makes that edge the shared one.
    std::string t =
        "[ .VERTICES ( ( 0 0 ) ( 100 0 ) ( 100 100 ) ( 0 100 ) ( 200 0 ) ( 200 100 ) ) .SECTORES ( "
        "[ .V ( 0 1 2 3 ) .ALTURA 0 .FLAGS ( TRANSITABLE ) ] "
        "[ .V ( 1 4 5 2 ) .PLANO ( 0 " +
        std::to_string(b) + " " + std::to_string(abajo) + " ) .FLAGS ( TRANSITABLE ) .MEDIO " + medio +
        " ] ) ]";
    return Carga(Compila(t, 0));
}

TEST(CargaSectores, StepAndDropBitsTable) {
    struct Caso {
        float abajo, arriba;
        const char* medio;
        bool escalon, bajada, caida;
    };
    // The rows sit on both sides of each limit: a step counts from 15 up to 50, so 14.9 and 50.1
    // do not. The floor from 20 to -20 crosses the left square's level, which makes a way down but
    // no step. A drop of 50 is a fall only into water; on land, 60 is.
    const Caso casos[] = {
        {14.9f, 14.9f, "TIERRA", false, false, false}, {15, 15, "TIERRA", true, false, false},
        {50, 50, "TIERRA", true, false, false},        {50.1f, 50.1f, "TIERRA", false, false, false},
        {20, -20, "TIERRA", false, true, false},       {-50, -50, "TIERRA", true, true, false},
        {-50, -50, "AGUA", false, true, true},         {-60, -60, "TIERRA", false, true, true},
        {0.1f, 0.15f, "TIERRA", false, false, false},
    };
    for (const Caso& c : casos) {
        auto e = DosSectores(c.abajo, c.arriba, c.medio);
        ASSERT_TRUE(e);
        // Border 1 of the left square runs from vertex 1 to vertex 2, the shared edge. That square
        // lies at 0, so the table's heights are the differences as seen from it.
        const CBordeSector& b = e->principal[0].bordes[1];
        ASSERT_NE(b.gemelo, nullptr);
        EXPECT_EQ(b.HasFlag(FlagBorde::ESCALON), c.escalon) << c.abajo << " " << c.arriba << " " << c.medio;
        EXPECT_EQ(b.HasFlag(FlagBorde::BAJADA), c.bajada) << c.abajo << " " << c.arriba << " " << c.medio;
        EXPECT_EQ(b.HasFlag(FlagBorde::CAIDA), c.caida) << c.abajo << " " << c.arriba << " " << c.medio;
    }
    EXPECT_EQ(DosSectores(0.1f, 0.15f)->principal[0].bordes[1].alturaEscalon, 0.0f)
        << "below 0.2 counts as level";
}

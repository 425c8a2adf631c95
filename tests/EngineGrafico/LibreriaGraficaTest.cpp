// Picture libraries: both file versions, every row coding, lookups, references, and malformed files
// that must fail to load.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "EngineGrafico/Libreria/Mezclas16.h"
#include "Plataforma/Traza.h"
#include "tests/EngineGrafico/AyudaLibrerias.h"
#include "tests/EngineGrafico/ReferenciaRGB565.h"
#include "utils/LittleEndian.h"

namespace {

using grl::Translucido;
// Library files are encoded in memory with grl::EscribeGRL, loaded through LoadMemoria and judged
// by their lookups, links and decoded pixels. Fixture supplies one set of pictures that can be
// written in either file version, and Dibuja turns row 0 of a loaded picture into RGB565 pixels to
// compare with reference blends. The failure tests start from encoded bytes and patch fields at
// fixed offsets: the header takes 24 bytes, a picture record 76 and a palette record 44.
// CapturaTraza holds the loader's messages while it is in scope.
constexpr int T = grl::TRANSPARENTE;

// A library holding one picture of each coding, a kind 4 picture, a reference and two palettes.
struct Fixture {
    std::vector<int> plana = {T, Translucido(5), 6, 7, T, 4};
    // Pairs of colour index and weight. Weight 16 is the plain colour, and lower weights are
    // expected to blend at twice their value: 8 here becomes 16 in the reference call.
    std::vector<std::pair<int, int>> alfa = {{T, 0}, {4, 16}, {6, 8}, {T, 0}};
    std::vector<int> cuatro = {3, 4, T, 6, 7, 8};
    // The 4-bit coding is tested with weight 15 as its highest, which the decoding test expects to
    // blend as 30.
    std::vector<std::pair<int, int>> cuatroAlfa = {{4, 15}, {T, 0}, {6, 8}};
    std::vector<int> textura = {T, Translucido(5), 6};

    std::vector<grl::Imagen> Imagenes() const {
        auto conHot = [](grl::Imagen im, int x, int y) {
            im.hotX = x;
            im.hotY = y;
            return im;
        };
        // The reference has no rows of its own, so its height is set by hand. Its offsets differ
        // from zero, and one is negative, so that a lost field or a lost sign shows up.
        grl::Imagen ref = prueba::ImagenGRL("Ref", 5, 6, {});
        ref.referida = 0;
        ref.refX = 11;
        ref.refY = -3;
        ref.alto = 2;
        // The order matters: referida 0 means the first entry, Plana, and the version test draws
        // entries 0 to 4 and leaves out the reference at 5.
        return {
            conHot(prueba::ImagenGRL("Plana", 2, 6, {grl::FilaPlana(plana), grl::FilaPlana(plana)}), 3, -2),
            prueba::ImagenGRL("Alfa", 2 | 0x100, 4, {grl::FilaAlfa(alfa)}),
            prueba::ImagenGRL("Cuatro", 2 | 0x40, 6, {grl::Fila4Bits(cuatro)}),
            prueba::ImagenGRL("CuatroAlfa", 2 | 0x40 | 0x100, 3, {grl::Fila4BitsAlfa(cuatroAlfa)}),
            prueba::ImagenGRL("Textura", 4, 3, {grl::FilaPlana(textura)}),
            ref};
    }
    std::vector<uint8_t> Bytes(uint32_t version) const {
        return grl::EscribeGRL(Imagenes(), {prueba::PaletaGRL("Principal"), prueba::PaletaGRL("Otra")},
                               version);
    }
};

// Row 0 drawn in mode 1 over black.
std::vector<uint16_t> Dibuja(CLibreriaGrafica& lib, const char* nombre) {
    // A missing picture, row routine or palette gives an empty vector, which cannot equal a list
    // of expected pixels.
    CImagen* im = lib.GetImagen(nombre);
    if (!im) return {};
    // The buffer starts black, so a transparent pixel reads back as 0 and a blend is a blend over
    // 0.
    std::vector<uint16_t> d(im->m_ancho, 0);
    RutinaFila r = im->GetRutinaFila(MODO_NORMAL, 32, 0, false, false);
    if (!r || !im->m_paleta) return {};
    // The ramps are built for RGB565 before GetRampa16 is read, so the routine writes colours in
    // the same layout as the reference values.
    lib.BuildRampasPaletas(g_FormatoRGB565);
    r(im, 0, d.data(), int32_t(d.size()), 0, 0, im->m_paleta->GetRampa16(0), nullptr);
    return d;
}

// Appends trace output to texto for as long as the object lives. It must stay at one address,
// because the registered callback holds a pointer to the string.
struct CapturaTraza {
    CapturaTraza() {
        // The lambda captures nothing and reaches the string through the user pointer.
        plat::SetCapturaTraza([](const char* l, void* u) { static_cast<std::string*>(u)->append(l); },
                              &texto);
    }
    // Unhooking here keeps the trace from writing into a string that has been destroyed.
    ~CapturaTraza() { plat::SetCapturaTraza(nullptr, nullptr); }
    std::string texto;
};

} // namespace

TEST(LibreriaGrafica, BothVersionsLoadTheSamePictures) {
    Fixture f;
    CLibreriaGrafica v100, v101;
    auto b100 = f.Bytes(100), b101 = f.Bytes(101);
    ASSERT_EQ(v100.LoadMemoria(b100.data(), b100.size()), 0);
    ASSERT_EQ(v101.LoadMemoria(b101.data(), b101.size()), 0);
    ASSERT_EQ(v100.GetNumImagenes(), 6u);
    for (uint32_t i = 0; i < 6; i++) {
        const CInfoImagenGRL *a = v100.GetInfoImagen(i), *b = v101.GetInfoImagen(i);
        EXPECT_STREQ(a->nombre, b->nombre);
        EXPECT_EQ(a->flags, b->flags);
        EXPECT_EQ(a->ancho, b->ancho);
        EXPECT_EQ(a->hotX, b->hotX);
        EXPECT_EQ(a->hotY, b->hotY);
        // Entry 5 is the reference, which has no row routine to draw with, so its fields are
        // checked separately below.
        if (i < 5) {
            EXPECT_EQ(Dibuja(v100, a->nombre), Dibuja(v101, b->nombre)) << a->nombre;
        }
    }
    // Version 100 has no reference fields: they read as 0, and 0 points at the first picture.
    auto* r100 = static_cast<CImagenReferencia*>(v100.GetImagen("Ref"));
    // The casts rely on kind 5 being loaded as CImagenReferencia; static_cast does not check it.
    auto* r101 = static_cast<CImagenReferencia*>(v101.GetImagen("Ref"));
    EXPECT_EQ(r100->m_refX, 0);
    EXPECT_EQ(r101->m_refX, 11);
    EXPECT_EQ(r101->m_refY, -3);
    EXPECT_EQ(r101->m_referida, v101.GetImagen("Plana"));
    // A reference hands out no row routine even when it is bound to a picture; whoever draws it
    // has to go through m_referida.
    EXPECT_EQ(r100->GetRutinaFila(1, 16, 0, false, false), nullptr);
}

TEST(LibreriaGrafica, EveryCodingDecodesToItsPixels) {
    Fixture f;
    CLibreriaGrafica lib;
    auto b = f.Bytes(101);
    ASSERT_EQ(lib.LoadMemoria(b.data(), b.size()), 0);
    auto p = prueba::PaletaVariada();
    // Columns 0 and 4 are transparent and stay black, and column 1 is translucent, so it is colour
    // 5 mixed half and half with black.
    EXPECT_EQ(Dibuja(lib, "Plana"),
              (std::vector<uint16_t>{0, ref::MediaRapida(0, p[5]), p[6], p[7], 0, p[4]}));
    EXPECT_EQ(Dibuja(lib, "Alfa"), (std::vector<uint16_t>{0, p[4], ref::Peso(0, p[6], 16), 0}));
    // 4-bit pixels add on cleared low bits; over black that is the colour without its low bits.
    std::vector<uint16_t> cuatro;
    // The mask 0xf7de clears bits 11, 5 and 0, the lowest bit of red, green and blue: 0xffff would
    // become 0xf7de. A negative entry can only be T here, since the row has no translucent pixels.
    for (int i : f.cuatro)
        cuatro.push_back(i < 0 ? 0 : uint16_t(p[size_t(i)] & 0xf7de));
    EXPECT_EQ(Dibuja(lib, "Cuatro"), cuatro);
    EXPECT_EQ(Dibuja(lib, "CuatroAlfa"),
              (std::vector<uint16_t>{ref::Peso(0, p[4], 30), 0, ref::Peso(0, p[6], 16)}));
    EXPECT_EQ(lib.GetImagen("Plana")->m_hotX, 3);
    EXPECT_EQ(lib.GetImagen("Plana")->m_hotY, -2);
    // The 8-bit copy of a kind 4 picture: transparent 255, translucent index + 128, opaque the index.
    auto* tex = static_cast<CImagenRLE*>(lib.GetImagen("Textura"));
    ASSERT_NE(tex->GetCopia8(), nullptr);
    EXPECT_EQ(std::vector<uint8_t>(tex->GetCopia8(), tex->GetCopia8() + 3),
              (std::vector<uint8_t>{255, 133, 6}));
    uint8_t fila[6];
    // Reads columns 1 to 5 of row 0 as plain indexes. The translucent 5 loses its mark and the
    // transparent pixel becomes 0, unlike the 8-bit copy, where they are 133 and 255.
    lib.GetImagen("Plana")->GetFila(fila, 0, 1, 5);
    EXPECT_EQ(std::vector<uint8_t>(fila, fila + 5), (std::vector<uint8_t>{5, 6, 7, 0, 4}));
}

TEST(LibreriaGrafica, LookupsAndPaletteBinding) {
    auto plana = grl::FilaPlana({1, 2});
    grl::Imagen sinPaleta = prueba::ImagenGRL("SinPaleta", 2 | 0x10, 2, {plana});
    sinPaleta.paleta = 99; // ignored: nothing is bound
    grl::Imagen segunda = prueba::ImagenGRL("doble", 2, 2, {plana});
    // The second picture of the same name uses the other palette, so the palette found through the
    // name tells which of the two was returned.
    segunda.paleta = 1;
    // Forty characters are more than the file keeps of a name, which lets the lookup below try a
    // query that differs only beyond the kept part.
    std::string largo(40, 'N');
    auto b = grl::EscribeGRL({prueba::ImagenGRL("Doble", 2, 2, {plana}), segunda, sinPaleta,
                              prueba::ImagenGRL(largo.c_str(), 2, 2, {plana})},
                             {prueba::PaletaGRL("P0"), prueba::PaletaGRL("P1")});
    CLibreriaGrafica lib;
    ASSERT_EQ(lib.LoadMemoria(b.data(), b.size()), 0);
    // Names match without regard to case, and among duplicates the lowest index wins.
    EXPECT_EQ(lib.FindImagen("DOBLE"), 0);
    EXPECT_EQ(lib.GetImagen("doble")->m_paleta, lib.GetPaleta("p0"));
    EXPECT_EQ(lib.GetImagen("SINPALETA")->m_paleta, nullptr);
    // The query has 43 characters and still finds entry 3, so it is compared over the kept length
    // only.
    EXPECT_EQ(lib.FindImagen((largo + "XYZ").c_str()), 3);
    EXPECT_EQ(lib.GetImagen("nada"), nullptr);
    EXPECT_EQ(lib.GetPaleta("P2"), nullptr);

    auto soloPaletas = grl::EscribeGRL({}, {prueba::PaletaGRL("P0")});
    // Loading into a library in use replaces its contents: the earlier pictures are gone
    // afterwards, although this file has none to put in their place.
    ASSERT_EQ(lib.LoadMemoria(soloPaletas.data(), soloPaletas.size()), 0);
    EXPECT_EQ(lib.GetImagen("Doble"), nullptr);
    EXPECT_NE(lib.GetPaleta("P0"), nullptr);
    lib.Free();
    // A second Free on an emptied library must do no harm.
    lib.Free();
    EXPECT_EQ(lib.GetNumPaletas(), 0u);
}

TEST(LibreriaGrafica, IndexesThatReachNoEarlierEntryBindNothing) {
    grl::Imagen a = prueba::ImagenGRL("A", 5, 2, {}),
                b = prueba::ImagenGRL("B", 2, 2, {grl::FilaPlana({1, 2})}),
                fuera = prueba::ImagenGRL("Fuera", 5, 2, {}),
                sinPaleta = prueba::ImagenGRL("SinPaleta", 2, 2, {grl::FilaPlana({1, 2})});
    a.referida = 1; // a later image
    // There are four pictures and one palette, so index 7 and palettes 3 and 1 are all out of
    // range. Palette 1 is the boundary case, one past the only valid index 0.
    fuera.referida = 7;
    fuera.paleta = 3;
    sinPaleta.paleta = 1;
    CapturaTraza traza;
    CLibreriaGrafica lib;
    auto bytes = grl::EscribeGRL({a, b, fuera, sinPaleta}, {prueba::PaletaGRL()});
    // A link that cannot be bound does not fail the load. It leaves a null pointer that code using
    // the picture must check for.
    ASSERT_EQ(lib.LoadMemoria(bytes.data(), bytes.size()), 0);
    EXPECT_EQ(static_cast<CImagenReferencia*>(lib.GetImagen("A"))->m_referida, nullptr);
    EXPECT_EQ(static_cast<CImagenReferencia*>(lib.GetImagen("Fuera"))->m_referida, nullptr);
    EXPECT_EQ(lib.GetImagen("Fuera")->m_paleta, nullptr);
    EXPECT_EQ(lib.GetImagen("SinPaleta")->m_paleta, nullptr);
    // B keeps its default palette index, which shows that the bad links beside it did not disturb
    // a good one.
    EXPECT_NE(lib.GetImagen("B")->m_paleta, nullptr);
}

TEST(LibreriaGrafica, MalformedFilesFailWithAnEmptyLibrary) {
    auto buena = [] {
        return grl::EscribeGRL({prueba::ImagenGRL("A", 2, 4, {grl::FilaPlana({1, 2, T, 3})})},
                               {prueba::PaletaGRL()});
    };
    // The sum is 144. The data area opens with the size of the picture's row data, followed at
    // kDatos + 4 by the row offset table.
    const size_t kDatos = 24 + 76 + 44; // where the data area starts in the good file
    // One way to break a good file: que names it in a failure message and estropea edits the bytes
    // in place.
    struct Caso {
        const char* que;
        std::function<void(std::vector<uint8_t>&)> estropea;
    };
    // Offsets from 24 fall in the picture record: 32 is the data offset, 44 the kind, 48 the width
    // and 52 the height. The row holds four pixels, so width 1 makes its runs too long and width 9
    // too short.
    std::vector<Caso> casos = {
        {"short header", [](auto& b) { b.resize(20); }},
        {"unknown version", [](auto& b) { le::Store32(&b[4], 102); }},
        {"huge image count", [](auto& b) { le::Store32(&b[8], 0x10000000); }},
        {"huge palette count", [](auto& b) { le::Store32(&b[12], 0xffffffff); }},
        {"unknown kind", [](auto& b) { le::Store32(&b[24 + 44], 3); }},
        {"data offset past the file", [](auto& b) { le::Store32(&b[24 + 32], 0x7ffffff0); }},
        {"row data size past the file", [&](auto& b) { le::Store32(&b[kDatos], 0x40000000); }},
        {"huge width", [](auto& b) { le::Store32(&b[24 + 48], 0x7fffffff); }},
        {"huge height", [](auto& b) { le::Store32(&b[24 + 52], 100000); }},
        {"row offset past the row data", [&](auto& b) { le::Store32(&b[kDatos + 4], 200); }},
        {"a run longer than the width", [](auto& b) { le::Store32(&b[24 + 48], 1); }},
        {"runs shorter than the width", [](auto& b) { le::Store32(&b[24 + 48], 9); }},
        {"pixel index past the colours",
         [&](auto& b) {
             // Field 40 of the palette record is its colour count. With two colours the valid
             // indexes are 0 and 1.
             le::Store32(&b[24 + 76 + 40], 2); // the palette keeps two colours; the picture uses index 3
         }},
        {"truncated palette", [](auto& b) { b.erase(b.end() - 10, b.end()); }},
    };
    for (const Caso& c : casos) {
        // Each case breaks a fresh copy, so a refusal is due to that one edit.
        std::vector<uint8_t> b = buena();
        c.estropea(b);
        CapturaTraza traza;
        CLibreriaGrafica lib;
        EXPECT_EQ(lib.LoadMemoria(b.data(), b.size()), 1) << c.que;
        EXPECT_EQ(lib.GetNumImagenes(), 0u) << c.que;
        EXPECT_EQ(lib.GetNumPaletas(), 0u) << c.que;
    }
    // The unedited bytes must load, or the refusals above would prove nothing.
    std::vector<uint8_t> b = buena();
    CLibreriaGrafica lib;
    EXPECT_EQ(lib.LoadMemoria(b.data(), b.size()), 0);
    // Any truncation of a good file fails cleanly.
    for (size_t n = 0; n < b.size(); n++)
        EXPECT_EQ(CLibreriaGrafica().LoadMemoria(b.data(), n), 1) << n;
}

// Eight texture pictures of 16384 x 4096 that all point at one block of rows: some 18 KB of file
// asking for over 500 MB of pixels. The library is refused before anything is allocated for them.
TEST(LibreriaGrafica, ASmallLibraryCannotAskForGigabytes) {
    std::vector<grl::Imagen> imagenes;
    for (int i = 0; i < 8; ++i) {
        grl::Imagen im = prueba::ImagenGRL(("T" + std::to_string(i)).c_str(), 4, 16384, {});
        // The height is claimed without supplying rows. Each picture asks for 16384 x 4096 =
        // 67108864 pixels, and the eight together for 536870912.
        im.alto = 4096;
        imagenes.push_back(im);
    }
    std::vector<uint8_t> b = grl::EscribeGRL(imagenes, {prueba::PaletaGRL()});
    const size_t kDatos = 24 + 8 * 76 + 44;
    for (int i = 0; i < 8; ++i)
        le::Store32(&b[24 + 76 * size_t(i) + 32], 0); // one shared block: its size, then the row table
    le::Store32(&b[kDatos], 16);
    // The size is 676 + 4 + 16384 + 16 + 768 = 17848 bytes, below the limit of 18432. The file has
    // room for what its records point at, so it is not refused merely for being short.
    b.resize(kDatos + 4 + 4096 * 4 + 16 + 768, 0);
    ASSERT_LT(b.size(), 18u * 1024);
    CapturaTraza traza;
    CLibreriaGrafica lib;
    EXPECT_EQ(lib.LoadMemoria(b.data(), b.size()), 1);
    // The message must speak of pixels, which tells this refusal from one for another malformed
    // field.
    EXPECT_NE(traza.texto.find("pixels"), std::string::npos) << traza.texto;
    EXPECT_EQ(lib.GetNumImagenes(), 0u);
}

namespace {

// One-row pictures written by the plain row coder load for every width and mix of pixel classes,
// including runs longer than 255 and rows that end in each class.
TEST(LibreriaGrafica, OneRowPlainPicturesOfEveryShapeLoad) {
    const int T = grl::TRANSPARENTE;
    // Single pixels of each class come first, then short rows that end in an opaque, a transparent
    // and a translucent pixel.
    std::vector<std::vector<int>> filas = {
        {5},       {T},       {grl::Translucido(5)},
        {T, 1, 2}, {1, 2, T}, {grl::Translucido(1), 2, T, grl::Translucido(3)}};
    // A one-byte count holds at most 255, so 256 needs a second run of 1 and 511 needs 255 + 255 +
    // 1.
    for (int ancho : {255, 256, 300, 511, 700}) {
        filas.push_back(std::vector<int>(size_t(ancho), 7));
        filas.push_back(std::vector<int>(size_t(ancho), T));
        std::vector<int> mezcla;
        // Columns 0 to 2 are transparent, 3 to 88 opaque, and 89 and 90 translucent, with later
        // stretches repeating at both periods. The mask keeps the index within a byte: column 256
        // uses index 0.
        for (int i = 0; i < ancho; i++)
            mezcla.push_back(i % 97 < 3 ? T : i % 89 < 2 ? grl::Translucido(i & 255) : i & 255);
        filas.push_back(mezcla);
    }
    // The same rows are tried as kind 2 and as kind 4, since both are written with the plain
    // coder.
    for (uint32_t flags : {2u, 4u})
        for (const auto& fila : filas) {
            CLibreriaGrafica lib;
            auto bytes = grl::EscribeGRL(
                {prueba::ImagenGRL("FILA", flags, uint32_t(fila.size()), {grl::FilaPlana(fila)})},
                {prueba::PaletaGRL()});
            EXPECT_EQ(lib.LoadMemoria(bytes.data(), bytes.size()), 0)
                << flags << " " << fila.size() << " " << fila[0];
            EXPECT_NE(lib.GetImagen("FILA"), nullptr) << flags << " " << fila.size();
        }
}

} // namespace

// Bitmap fonts: the three file kinds read through the file manager, their checks against the file,
// measuring, the case rule, the shared Unicode store and the row writers.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "../utils/EntornoFicheros.h"
#include "EngineGrafico/Fuentes/CFuente.h"
#include "EngineGrafico/Libreria/CImagen.h"
#include "FuentesPrueba.h"

namespace {

// Writes small generated fonts to the test's file tree, loads them through CFuente::Create and
// checks measuring, damage handling and row drawing against hand-computed values. The extension in
// the name picks the font class, so Carga needs a name with the right one. Two things outlive a
// single font: the current font set, which changes case and width rules, and the glyph store that
// Unicode fonts share. TearDown therefore puts the set back to 0, and the tests that load Unicode
// fonts for sharing or damage check that the store's use count returns to 0.
class Fuentes : public EntornoFicheros {
protected:
    void TearDown() override {
        CFuente::SetJuegoFuentes(0);
        EntornoFicheros::TearDown();
    }
    std::unique_ptr<CFuente> Carga(const std::string& nombre, const std::vector<uint8_t>& bytes) {
        Escribe("DATA/FONTS/" + nombre, bytes);
        return std::unique_ptr<CFuente>(CFuente::Create(("DATA\\FONTS\\" + nombre).c_str()));
    }
};

TEST_F(Fuentes, MaskFontMeasuresWithItsRecordsAndTheCaseRule) {
    auto f = Carga("M.FNM", fnt::Escribe(prueba::FuenteMascara()));
    // The null test comes first because Create returns null for an extension it does not know.
    ASSERT_TRUE(f && f->IsCargada() && !f->IsVacia());
    EXPECT_EQ(f->GetTipoGlifos(), -1);
    EXPECT_EQ(f->GetAltoLinea(), 10);
    EXPECT_EQ(f->GetAscenso(), CFuente::kSinAscensoComun); // '-' sits lower than the letters
    EXPECT_EQ(f->GetMaxDesplazamientoY(), 4);
    // An advance is glyph width plus spacing, 3 + 1 = 4 for 'A'.
    EXPECT_EQ(f->GetAvance('A'), 4);
    EXPECT_EQ(f->GetAvance('z'), 1); // absent: the spacing alone
    // Without lower case "ab" is measured as "AB"; font set 2 never upper-cases.
    EXPECT_EQ(f->GetAnchoTexto(u"ab"), 8);
    CFuente::SetJuegoFuentes(2);
    // With set 2 the letters stay lower case. Both are absent from the font, so each adds the
    // spacing of 1 alone.
    EXPECT_EQ(f->GetAnchoTexto(u"ab"), 2);
    CFuente::SetJuegoFuentes(0);
    // A tab takes the three characters after it as an escape: in "A\t900B" just A and B count, 4 +
    // 4. A newline starts a new line, and the widest line gives the width.
    struct Caso {
        const char16_t* texto;
        int32_t ancho;
    } casos[] = {
        {u"AB", 8},      {u"A\nAB", 8}, // the widest line
        {u"A\t900B", 8},                // an escape takes no room
        {u"A\t90", 4},                  // a tab without three characters ends the text
        {u"", 0},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(f->GetAnchoTexto(c.texto), c.ancho) << int(c.texto[0]);
    int32_t caja[4];
    // The 20 is the baseline of the first line: 'A' rises 4 above it, so the box starts at 16. The
    // second baseline is 10 lower, at 30, which gives the height 30 - 16 = 14. The width is that
    // of "A-", 4 + 4.
    EXPECT_EQ(f->GetCajaTexto(5, 20, u"A-\nA", caja), 14);
    EXPECT_EQ(caja[0], 5);
    EXPECT_EQ(caja[1], 16);
    EXPECT_EQ(caja[2], 8);
    // 'A' spans 4 rows above the baseline and '-' lies within them, so one line measures 4 and not
    // the line height of 10.
    EXPECT_EQ(f->GetAltoTexto(u"A-"), 4);
}

TEST_F(Fuentes, LineHeightZeroIsComputedFromTheCharacterSetBox) {
    // A stored height of 0 is a valid request to compute it, unlike the negative height that the
    // damage test has rejected.
    auto f = Carga("M.FNM", fnt::Escribe(prueba::FuenteMascara(0)));
    // Box of "AB -": tops at -4, bottoms at 0 -> h = 4, 4 + 4 / 4.
    EXPECT_EQ(f->GetAltoLinea(), 5);
}

TEST_F(Fuentes, UnknownExtensionGivesNoFontAndAMissingFileAnEmptyOne) {
    EXPECT_EQ(CFuente::Create("DATA\\FONTS\\X.TTF"), nullptr);
    EXPECT_EQ(CFuente::Create("SINPUNTO"), nullptr);
    // A known extension still yields an object when the file is missing. It counts as loaded and
    // empty, measures 2 for each absent character, and the trace names the file.
    std::unique_ptr<CFuente> f(CFuente::Create("DATA\\FONTS\\NOESTA.FNC"));
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->IsCargada());
    EXPECT_TRUE(f->IsVacia());
    EXPECT_EQ(f->GetAnchoTexto(u"AB"), 4);
    EXPECT_TRUE(TrazaContiene("NOESTA.FNC"));
}

// Each case breaks one field or length of a valid file. Whatever the damage, the result has to be
// an empty, usable font and a trace, never a null pointer or a half-filled font.
TEST_F(Fuentes, DamagedFilesLoadEmptyAndSaySo) {
    using Mutacion = std::function<void(std::vector<uint8_t>&)>;
    auto mascara = fnt::Escribe(prueba::FuenteMascara());
    auto color = fnt::Escribe(prueba::FuenteColor());
    auto unicode = fnt::Escribe(prueba::FuenteUnicode());
    // Glyph records start at byte 276 and take 16 bytes, so 276 + 16 x 4 = 340 is the first field
    // after the table. The lambda that uses n captures it by reference, so n must outlive the
    // cases.
    const size_t n = 4; // glyphs of the mask font
    struct Caso {
        const char* nombre;
        const std::vector<uint8_t>* base;
        // Changes a copy of the base file in place. Values such as 0x7fffffff lie far outside the
        // file, while 0xffffffff would wrap round if a 32-bit sum were checked. The palette has 36
        // colours, so index 200 is out of range.
        Mutacion muta;
    } casos[] = {
        {"T.FNM", &mascara, [](auto& v) { v.resize(200); }},
        {"T.FNM", &mascara, [](auto& v) { v.pop_back(); }},
        {"T.FNM", &mascara, [](auto& v) { std::fill(v.begin() + 4, v.begin() + 264, 'A'); }},
        {"T.FNM", &mascara, [&](auto& v) { le::Store32(v.data() + 276 + 16 * n, 0x7fffffff); }},
        {"T.FNM", &mascara, [](auto& v) { le::Store32(v.data() + 276 + 4, 0xffffffffu); }}, // height -1
        {"T.FNM", &mascara, [](auto& v) { le::Store32(v.data(), 0xfffffff0u); }},
        {"T.FNM", &mascara, [](auto& v) { le::Store32(v.data() + 264, 0x08000001u); }}, // extra advance
        {"T.FNM", &mascara, [](auto& v) { le::Store32(v.data() + 268, 0xfffffff6u); }}, // line height -10
        {"T.FNC", &color, [](auto& v) { le::Store32(v.data() + 276 + 32 + 8, 1000); }}, // palette size
        {"T.FNC", &color, [](auto& v) { le::Store32(v.data() + 276 + 32, 0x10000); }},  // glyph offset
        {"T.FNC", &color,
         [](auto& v) { *std::find(v.rbegin(), v.rend(), 35) = 200; }}, // index beyond the palette
        {"T.BFT", &unicode, [](auto& v) { le::Store32(v.data() + 8 + 2, 0x7fffff00); }},
        {"T.BFT", &unicode, [](auto& v) { le::Store32(v.data() + 8 + 2, 0xffffffffu); }},
        {"T.BFT", &unicode, [](auto& v) { le::Store32(v.data() + 4, 0xffffff); }},
        {"T.BFT", &unicode, [](auto& v) { v.resize(5); }},
    };
    int i = 0;
    for (const Caso& c : casos) {
        // The copy keeps the three base files intact for the cases that follow.
        std::vector<uint8_t> v = *c.base;
        c.muta(v);
        // Cleared so that the message found below can come from this load alone.
        trazas.clear();
        auto f = Carga(c.nombre, v);
        ASSERT_TRUE(f) << i;
        EXPECT_TRUE(f->IsCargada()) << i;
        EXPECT_TRUE(f->IsVacia()) << i;
        EXPECT_TRUE(TrazaContiene("danada")) << i;
        EXPECT_FALSE(f->IsDibujable('A')) << i;
        i++;
    }
    // Each font was destroyed at the end of its pass, so a count above 0 would mean that a failed
    // Unicode load kept its hold on the store.
    EXPECT_EQ(CFuenteUnicode::GetUsosAlmacen(), 0);
}

TEST_F(Fuentes, UnicodeFontsShareTheFirstLoadedGlyphs) {
    Escribe("DATA/FONTS/U1.BFT", fnt::Escribe(prueba::FuenteUnicode(30)));
    fnt::Fuente otra = prueba::FuenteUnicode();
    // The second font holds a single glyph under another code, which shows whether its own glyphs
    // are ever taken.
    otra.glifos.resize(1);
    otra.glifos[0].codigo = 'Z';
    Escribe("DATA/FONTS/U2.BFT", fnt::Escribe(otra));
    // The order matters: U1 is created first and fills the store, so U2 can draw U+4E00 but not
    // its own 'Z'. The line height still belongs to each font.
    std::unique_ptr<CFuente> a(CFuente::Create("DATA\\FONTS\\U1.BFT"));
    std::unique_ptr<CFuente> b(CFuente::Create("DATA\\FONTS\\U2.BFT"));
    EXPECT_EQ(CFuenteUnicode::GetUsosAlmacen(), 2);
    EXPECT_EQ(a->GetAltoLinea(), 30);
    EXPECT_EQ(a->GetAscenso(), 30);
    EXPECT_TRUE(b->IsDibujable(0x4e00));
    EXPECT_FALSE(b->IsDibujable('Z'));
    // A page is the high byte of the code: U+4E00 lies in page 0x4e, and nothing was loaded for
    // page 0x4f.
    EXPECT_TRUE(b->TienePagina(0x4e));
    EXPECT_FALSE(b->TienePagina(0x4f));
    // Widths: a glyph's advance byte, a space 9 (14 in set 1), an absent character 32.
    EXPECT_EQ(a->GetAnchoCaracter(0x4e00), 20);
    EXPECT_EQ(a->GetAnchoCaracter(0x4e01), 32);
    EXPECT_EQ(a->GetAltoCaracter(0x4e00), 23);
    // 20 for the glyph present plus 32 for the absent one.
    EXPECT_EQ(a->GetAnchoTexto(u"\u4e00\u4e01"), 52);
    CFuente::SetJuegoFuentes(1);
    EXPECT_EQ(a->GetAltoCaracter(0x4e00), 26);
    // The font that filled the store goes first. The glyphs must survive it, because b still draws
    // from them, and be released with the last user.
    a.reset();
    EXPECT_EQ(CFuenteUnicode::GetUsosAlmacen(), 1);
    EXPECT_TRUE(b->IsDibujable(0x4e00));
    b.reset();
    EXPECT_EQ(CFuenteUnicode::GetUsosAlmacen(), 0);
}

TEST_F(Fuentes, MaskRowsBlendByModeOnEveryDestination) {
    auto f = Carga("M.FNM", fnt::Escribe(prueba::FuenteMascara()));
    // Row 1 of 'A' is "#+#": full, half, full.
    const uint16_t c = 0xf800, d = 0x07ff;
    // Halves both colours and adds them. The mask 0x7bef clears the bits that the shift pushed
    // from one channel into the next; here 0x7800 + 0x03ef = 0x7bef.
    const uint16_t media = uint16_t(((c >> 1) & 0x7bef) + ((d >> 1) & 0x7bef));
    // The expected values run over the three pixels full, half, full. In mode 3 a full pixel is
    // drawn at half strength and a half one not at all. Mode 5 adds: 0xf800 + 0x07ff = 0xffff. In
    // the 8-bit rows, index 194 goes with alpha 0xc0 and 254 with 0xff.
    struct Caso {
        int32_t modo;
        uint16_t esperado16[3];
        uint32_t alfa32[3];
        uint8_t indice8[3];
    } casos[] = {
        {1, {c, media, c}, {0xff, 0xc0, 0xff}, {254, 194, 254}},
        {3, {media, d, media}, {0xc0, 0, 0xc0}, {194, 0, 194}},
        {5, {0xffff, uint16_t(0x7800 | d), 0xffff}, {0xc0, 0xc0, 0xc0}, {194, 194, 194}},
        {2, {d, d, d}, {0xff, 0xc0, 0xff}, {254, 194, 254}}, // pixel minus colour: no red to take
    };
    for (const Caso& k : casos) {
        uint16_t fila16[3] = {d, d, d};
        uint32_t fila32[3] = {};
        uint8_t fila8[3] = {};
        f->DrawFila16('A', 1, fila16, 3, 0, c, k.modo);
        f->DrawFila32('A', 1, fila32, 3, 0, 0x123456, k.modo, nullptr);
        f->DrawFila8('A', 1, fila8, 3, 0, 0, k.modo, nullptr);
        for (int i = 0; i < 3; i++) {
            EXPECT_EQ(fila16[i], k.esperado16[i]) << k.modo << i;
            EXPECT_EQ(fila32[i] >> 24, k.alfa32[i]) << k.modo << i;
            // A pixel with alpha 0 was not written, so it keeps its initial 0 instead of the
            // colour.
            EXPECT_EQ(fila32[i] & 0xffffff, k.alfa32[i] ? 0x123456u : 0u);
            EXPECT_EQ(fila8[i], k.indice8[i]) << k.modo << i;
        }
    }
    // A row from column 1 of 2 pixels, and rows or columns outside the glyph write nothing.
    uint8_t fila8[4] = {9, 9, 9, 9};
    // Four pixels are asked for, but from column 1 the glyph has just two left, half and full. The
    // row must stop there and leave the third byte at 9.
    f->DrawFila8('A', 1, fila8, 4, 1, 0, 1, nullptr);
    EXPECT_EQ(fila8[0], 194);
    EXPECT_EQ(fila8[1], 254);
    EXPECT_EQ(fila8[2], 9);
    // The four calls miss in turn by a row below the glyph, a row above it, a column past its
    // width and a character the font lacks.
    f->DrawFila8('A', 4, fila8, 4, 0, 0, 1, nullptr);
    f->DrawFila8('A', -1, fila8, 4, 0, 0, 1, nullptr);
    f->DrawFila8('A', 0, fila8, 4, 3, 0, 1, nullptr);
    f->DrawFila8('C', 0, fila8, 4, 0, 0, 1, nullptr);
    EXPECT_EQ(fila8[2], 9);
}

TEST_F(Fuentes, UnicodeRowsCountPixelsAcrossRunsAndOnlyDrawInTheirModes) {
    auto f = Carga("U.BFT", fnt::Escribe(prueba::FuenteUnicode()));
    uint8_t fila[32];
    std::fill(fila, fila + 32, 7);
    // Unlike the mask font, a Unicode row also writes its blank pixels: the 16 half pixels give 32
    // and the rest are set to 0, replacing the 7.
    f->DrawFila8(0x4e00, 1, fila, 32, 0, 0, 1, nullptr);
    EXPECT_EQ(fila[0], 32);
    EXPECT_EQ(fila[15], 32);
    EXPECT_EQ(fila[16], 0);
    EXPECT_EQ(fila[31], 0);
    std::fill(fila, fila + 32, 7);
    // Starts inside a run: columns 14 and 15 still belong to the half run and 16 and 17 are blank.
    // The fifth byte is beyond the count and keeps its 7.
    f->DrawFila8(0x4e00, 1, fila, 4, 14, 0, 1, nullptr);
    EXPECT_EQ(fila[0], 32);
    EXPECT_EQ(fila[1], 32);
    EXPECT_EQ(fila[2], 0);
    EXPECT_EQ(fila[4], 7);
    // One entry per coverage level, 0 to 63. A full pixel has level 63, so mode 6 writes 0x1000 +
    // 63.
    uint32_t tabla[64];
    for (uint32_t i = 0; i < 64; i++)
        tabla[i] = 0x1000 + i;
    uint32_t fila32[32] = {};
    f->DrawFila32(0x4e00, 0, fila32, 32, 0, 0, 6, tabla);
    EXPECT_EQ(fila32[31], 0x1000u + 63);
    uint32_t intacta[32] = {};
    // Mode 5 draws nothing for a Unicode font, so the buffer stays at 0.
    f->DrawFila32(0x4e00, 0, intacta, 32, 0, 0, 5, tabla);
    EXPECT_EQ(intacta[0], 0u);
}

TEST_F(Fuentes, ColourGlyphsBecomePicturesWithTheirPaletteRamps) {
    auto f = Carga("C.FNC", fnt::Escribe(prueba::FuenteColor()));
    // The cast is valid because the extension .FNC makes Create return a colour font.
    auto* c = static_cast<CFuenteColor*>(f.get());
    ASSERT_FALSE(f->IsVacia());
    EXPECT_TRUE(f->IsImagenes());
    EXPECT_TRUE(f->TieneMinusculas());
    ASSERT_NE(c->GetImagen('X'), nullptr);
    EXPECT_EQ(c->GetImagen('X')->m_hotY, 2);
    EXPECT_EQ(c->GetImagen('o'), nullptr);
    EXPECT_EQ(c->GetColorPaleta(0, 0), 0xffff0000u);
    EXPECT_EQ(c->GetColorPaleta(1, 1), 0xff00ff00u); // 255 x 1.4 saturates
    uint8_t t8[2 * 2];
    // 255 marks untouched texels. The glyph's fourth pixel is transparent and must leave its mark
    // in place.
    std::fill(t8, t8 + 4, 255);
    c->DrawCaracterTextura8('X', t8, 2, 0, 0, 2, 2, 0);
    EXPECT_EQ(t8[0], 35);
    EXPECT_EQ(t8[1], 34);
    EXPECT_EQ(t8[2], 34);
    EXPECT_EQ(t8[3], 255);
    uint32_t t32[4] = {};
    c->DrawCaracterTextura32('X', t32, 2, 1, 0, 1, 2, 0); // from column 1, one column wide
    // Kind 3 packs one colour by 255 levels: index i is colour 0 at alpha 1 + i.
    EXPECT_EQ(t32[0], 0x23ff0000u);
    EXPECT_EQ(t32[2], 0u);
}

TEST(FuentesSlots, EveryNameHasOneSlotInEverySet) {
    EXPECT_STREQ(GetFicheroFuente(FUENTE_GRANDE, 0), "DATA\\FONTS\\Large.fnc");
    // A set without names of its own, such as 7, uses those of set 0.
    EXPECT_STREQ(GetFicheroFuente(FUENTE_GRANDE, 7), "DATA\\FONTS\\Large.fnc");
    EXPECT_STREQ(GetFicheroFuente(FUENTE_GRANDE, 1), "DATA\\FONTS\\FONT_UNICODE.BFT");
    EXPECT_STREQ(GetFicheroFuente(FUENTE_TERMINAL, 2), "DATA\\FONTS\\FONT_UNICODE_ESLAVA.BFT");
    // Set 2 does not replace every slot: this one is still a mask font file.
    EXPECT_STREQ(GetFicheroFuente(FUENTE_PEQUENA8, 2), "DATA\\FONTS\\Font_8.fnm");
    // NUM_FUENTES is one past the last slot and gives null rather than a read beyond the table.
    EXPECT_EQ(GetFicheroFuente(NUM_FUENTES, 0), nullptr);
}

} // namespace

// Text through the device's work texture: glyph placement and colour escapes, the same picture with
// palettised textures on and off, boxed text line counts, and texts larger than the work texture.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "../utils/EntornoFicheros.h"
#include "Dibujo2DPrueba.h"
#include "EngineGrafico/Fuentes/CFuente.h"
#include "EngineGrafico/Fuentes/TextoSuperficie.h"
#include "EngineGrafico/Fuentes/FuenteSistema.h"
#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/EscritorBMP.h"
#include "FuentesPrueba.h"
#include "GoldenBMP.h"

namespace {

// An RGB565 picture written as a 32-bit BMP and compared byte for byte with tests/fixtures/texto/;
// ZELMAR_ACTUALIZA_GOLDEN=1 stores the new picture instead.
void ComparaGolden(const std::vector<uint16_t>& im, int32_t ancho, int32_t alto, const std::string& nombre,
                   const std::string& etiqueta) {
    std::vector<uint32_t> vista(im.size());
    for (size_t i = 0; i < im.size(); ++i) {
        const uint32_t p = im[i];
        vista[i] = ((p >> 11) * 255 / 31) << 16 | ((p >> 5 & 63) * 255 / 63) << 8 | (p & 31) * 255 / 31;
    }
    SCOPED_TRACE(etiqueta);
    ComparaGoldenBMP(CDescBMP{nullptr, vista.data(), nullptr, ancho, alto, 32, 0}, "texto/" + nombre);
}

class Texto : public Dibujo2DPrueba {
protected:
    void SetUp() override {
        Dibujo2DPrueba::SetUp();
        char plantilla[] = "/tmp/zelmar_texto_XXXXXX";
        ASSERT_NE(mkdtemp(plantilla), nullptr);
        m_carpeta = plantilla;
        m_gestor.Init((m_carpeta + "/").c_str());
        g_pGestorFicheros = &m_gestor;
        m_buffer.Create(kLado, kLado);
        m_superficie.SetBuffer(&m_buffer);
    }
    void TearDown() override {
        m_mascara.reset();
        m_unicode.reset();
        m_color.reset();
        g_pGestorFicheros = nullptr;
        m_gestor.Free();
        std::filesystem::remove_all(m_carpeta);
        CFuente::SetJuegoFuentes(0);
        Dibujo2DPrueba::TearDown();
    }
    std::unique_ptr<CFuente> Carga(const char* nombre, const fnt::Fuente& f) {
        auto bytes = fnt::Escribe(f);
        std::ofstream(m_carpeta + "/" + nombre, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return std::unique_ptr<CFuente>(CFuente::Create(nombre));
    }
    void CargaFuentes() {
        m_mascara = Carga("M.FNM", prueba::FuenteMascara());
        m_color = Carga("C.FNC", prueba::FuenteColor());
        m_unicode = Carga("U.BFT", prueba::FuenteUnicode());
    }
    // The back buffer after one frame of `dibuja`, on a black background unless told.
    template <class F> std::vector<uint16_t> Captura(F&& dibuja, uint32_t fondo = 0xff000000) {
        Empieza(fondo);
        dibuja();
        Termina();
        std::vector<uint16_t> v;
        for (int y = 0; y < kLado; y++)
            for (int x = 0; x < kLado; x++)
                v.push_back(Pixel(x, y));
        return v;
    }
    void SinP8() {
        d3d::CConfiguracionAdaptador c = d3d::GetConfiguracionAdaptador();
        c.formatos[0] = false;
        d3d::SetConfiguracionAdaptador(c);
        ASSERT_EQ(0, Crea());
    }

    std::string m_carpeta;
    CGestorFicheros m_gestor;
    CBufferMemoria16 m_buffer;
    CSuperficieDibujo m_superficie;
    std::unique_ptr<CFuente> m_mascara, m_color, m_unicode;
};

TEST_F(Texto, EscapesColourTheGlyphsAndLowerCaseIsDrawnUpperCased) {
    CargaFuentes();
    auto imagen =
        Captura([&] { m_superficie.DrawTexto(m_mascara.get(), 10, 20, 0xff00ff00, u"\t900ab\t999A", 1); });
    // Baseline 4 (the largest y offset): 'A' row 0 ".#." starts at y 16; 'B' follows at x 14.
    auto px = [&](int x, int y) { return imagen[size_t(y) * kLado + x]; };
    EXPECT_EQ(px(11, 16), 0xf800);
    EXPECT_EQ(px(10, 16), 0x0000);
    EXPECT_EQ(px(14, 16), 0xf800);
    EXPECT_EQ(px(18, 17), 0xffff); // the second 'A', white after the second escape
    // The half pixel of 'A' row 1 is red at alpha 0xC0 over black.
    EXPECT_NEAR(px(11, 17) >> 11, 23, 1);
    EXPECT_EQ(px(11, 17) & 0x7ff, 0);
    // A letter, a line feed and a letter: one line, side by side.
    auto dos = Captura([&] { m_superficie.DrawTexto(m_mascara.get(), 10, 20, 0xffffffff, u"A\nA", 1); });
    EXPECT_EQ(dos[size_t(16) * kLado + 15], 0xffff);
}

TEST_F(Texto, TheSamePictureWithPalettisedTexturesOnAndOff) {
    const char16_t* textos[] = {u"AB -\t090BA", u"Xo X", u"\u4e00A\u4e01A"};
    std::vector<std::vector<uint16_t>> con;
    CargaFuentes();
    const CFuente* fuentes[] = {m_mascara.get(), m_color.get(), m_unicode.get()};
    for (int i = 0; i < 3; i++)
        con.push_back(Captura([&] { m_superficie.DrawTexto(fuentes[i], 3, 30, 0xffff8040, textos[i], 1); }));
    m_mascara.reset();
    m_color.reset();
    m_unicode.reset();
    SinP8();
    CargaFuentes();
    const CFuente* fuentes2[] = {m_mascara.get(), m_color.get(), m_unicode.get()};
    for (int i = 0; i < 3; i++) {
        auto sin = Captura([&] { m_superficie.DrawTexto(fuentes2[i], 3, 30, 0xffff8040, textos[i], 1); });
        size_t distintos = 0, dibujados = 0;
        for (size_t k = 0; k < sin.size(); k++) {
            distintos += sin[k] != con[size_t(i)][k];
            dibujados += sin[k] != 0;
        }
        EXPECT_EQ(distintos, 0u) << i;
        EXPECT_GT(dibujados, 3u) << i;
    }
}

// The outline passes of a title (the success window's): mode 2 takes the colour away from what lies
// under the full pixels (white leaves black), mode 3 averages them with it; neither draws the plain
// colour, with palettised textures or without.
TEST_F(Texto, SubtractiveAndAverageModesDarkenAndHalveOnTheDevice) {
    for (bool p8 : {true, false}) {
        SCOPED_TRACE(p8 ? "P8" : "ARGB");
        if (!p8) {
            m_mascara.reset();
            m_color.reset();
            m_unicode.reset();
            SinP8();
        }
        CargaFuentes();
        auto resta = Captura([&] { m_superficie.DrawTexto(m_mascara.get(), 10, 20, 0xffffffff, u"A", 2); },
                             0xff808080);
        auto media = Captura([&] { m_superficie.DrawTexto(m_mascara.get(), 10, 20, 0xffffffff, u"A", 3); });
        // 'A' row 0 ".#." at y 16: its full pixel at x 11, the background at x 10.
        EXPECT_EQ(resta[size_t(16) * kLado + 11], 0x0000);
        EXPECT_NE(resta[size_t(16) * kLado + 10], 0x0000);
        EXPECT_NEAR(media[size_t(16) * kLado + 11] >> 11, 16, 1);
        EXPECT_NEAR(media[size_t(16) * kLado + 11] >> 5 & 63, 32, 2);
        // A font of coloured glyphs averages its glyphs with the background too.
        auto brillo = [](const std::vector<uint16_t>& im) {
            uint32_t b = 0;
            for (uint16_t p : im)
                b += (p >> 11) + (p >> 5 & 63) / 2 + (p & 31);
            return b;
        };
        const uint32_t lleno =
            brillo(Captura([&] { m_superficie.DrawTexto(m_color.get(), 10, 20, 0xffffffff, u"X", 1); }));
        const uint32_t medio =
            brillo(Captura([&] { m_superficie.DrawTexto(m_color.get(), 10, 20, 0xffffffff, u"X", 3); }));
        EXPECT_GT(lleno, 0u);
        EXPECT_NEAR(double(medio) / double(lleno), 0.5, 0.15);
    }
}

TEST_F(Texto, BoxedTextLineCounts) {
    CargaFuentes();
    // Advances: letters 4, space 3; the box is 12 wide.
    struct Caso {
        const char16_t* texto;
        int32_t ancho;
        int32_t saltar;
        bool cortaEnEspacios;
        int32_t lineas;
    } casos[] = {
        {u"AB AB AB", 12, 0, true, 3},
        {u"AB AB AB", 100, 0, true, 1},
        {u"AB AB AB", 100, 1, true, 0},
        {u"AB\nAB\r\nAB", 100, 0, true, 3},
        {u"ABABABAB", 12, 0, true, 3},  // a first word longer than the box is cut
        {u"AB AB AB", 12, 0, false, 2}, // wraps after the character that reaches the box: "AB A", "B AB"
        {u"ABAB", 1, 0, true, 4},       // narrower than a character: one a line
        {u"", 12, 0, true, 0},
        {u"AB AB AB", 12, 2, true, 1},
        {u"AB \t900AB AB", 20, 0, true, 2}, // the escape's digits take no width
        {u"AB\x1a\nCD", 100, 0, true, 2},   // 26 ends the text: its empty line is the last
    };
    for (const Caso& c : casos) {
        Empieza(0xff000000);
        int32_t n = m_superficie.DrawTextoCaja(m_mascara.get(), 0, 0, c.ancho, 0, c.saltar, false, 0xffffffff,
                                               c.texto, true, 1, false, c.cortaEnEspacios);
        EXPECT_EQ(Dev()->GetRegistro().size(), 0u);
        Termina();
        EXPECT_EQ(n, c.lineas) << c.ancho << " " << c.saltar << " " << c.cortaEnEspacios << " "
                               << int(c.texto[0]);
    }
}

TEST_F(Texto, HangingIndentAndJustifiedLines) {
    CargaFuentes();
    // "- AB AB" wraps at 14: the next line starts two spaces in.
    Empieza(0xff000000);
    m_superficie.DrawTextoCaja(m_mascara.get(), 0, 0, 14, 0, 0, false, 0xffffffff, u"- AB AB AB", false, 1,
                               true, true);
    Termina();
    // Line 2 starts after two spaces (6 pixels): its 'A' top row pixel is at x 7, y 10 + 4 - 4.
    EXPECT_EQ(Pixel(7, 10), 0xffff);
    EXPECT_EQ(Pixel(1, 10), 0x0000);
    // Justified: the space grows so the last letter ends at the box's right edge.
    Empieza(0xff000000);
    m_superficie.DrawTextoJustificado(m_mascara.get(), 0, 10, 20, 0xffffffff, u"A A", 1);
    Termina();
    EXPECT_EQ(Pixel(1, 6), 0xffff);
    EXPECT_EQ(Pixel(19 - 2, 6), 0xffff); // 'A' at 20 - 4 + 1 = 17 (advance includes 1 of spacing)
}

TEST_F(Texto, TextsBeyondTheWorkTextureAreClipped) {
    CargaFuentes();
    std::u16string largo(3000, u'A');
    std::u16string escapes;
    for (int i = 0; i < 400; i++)
        escapes += u"\t" + std::u16string(1, char16_t(u'0' + i % 10)) + u"90A";
    escapes += u"\t9"; // a tab next to the end
    Empieza(0xff000000);
    m_superficie.DrawTexto(m_mascara.get(), 0, 10, 0xffffffff, largo.c_str(), 1);
    m_superficie.DrawTexto(m_mascara.get(), 0, 10, 0xffffffff, escapes.c_str(), 1);
    m_superficie.DrawTexto(m_unicode.get(), 0, 10, 0xffffffff, largo.c_str(), 1);
    EXPECT_EQ(Dev()->GetRegistro().size(), 3u);
    m_superficie.DrawTextoCaja(m_mascara.get(), 0, 0, 100, 60, 0, true, 0xffffffff, largo.c_str(), false, 1,
                               true, true);
    DrawTextoFormatoW(&m_superficie, m_mascara.get(), 0, 0, 0xffffffff, 0, "%s %d", "%s%s%n", 5);
    Termina();
    EXPECT_NE(Pixel(1, 6), 0x0000);
}

// Every text operation once, on a grey background so shadows and half pixels show.
void DibujaEscena(CSuperficieDibujo& s, const CFuente* mascara, const CFuente* color,
                  const CFuente* unicode) {
    s.DrawTexto(mascara, 2, 8, 0xffffffff, u"AB\t900AB\t090A -B", 1);
    s.DrawTextoCentrado(mascara, 64, 14, 0xff40c0ff, u"BA AB", 1);
    s.DrawTextoCaja(mascara, 2, 18, 30, 0, 0, true, 0xffffff00, u"- AB AB AB BA AB", false, 1, true, true);
    s.DrawTexto(color, 70, 24, 0xffffffff, u"XoX X", 1);
    s.DrawTexto(unicode, 40, 40, 0xff00ff80, u"\u4e00A\u4e01A", 1);
    s.DrawTextoSistema(2, 60, 0xffffffff, 0xff000000, "Ab1 \t900red\t099cyan");
    s.DrawTextoSistema(-5, 78, 0xffffff00, 0xff0000ff, "clip");
    s.DrawTextoSistema(100, 120, 0xffffffff, 0xff000000, "low");
    DrawTextoFormato(&s, 2, 96, 0xff80ff80, 0xff000000, "%d%% %s", 42, "%n%s");
}

TEST_F(Texto, GoldenImagesWithPalettisedTexturesOnAndOff) {
    CargaFuentes();
    auto con = Captura([&] { DibujaEscena(m_superficie, m_mascara.get(), m_color.get(), m_unicode.get()); });
    ComparaGolden(con, kLado, kLado, "dispositivo", "P8");
    m_mascara.reset();
    m_color.reset();
    m_unicode.reset();
    SinP8();
    CargaFuentes();
    auto sin = Captura([&] { DibujaEscena(m_superficie, m_mascara.get(), m_color.get(), m_unicode.get()); });
    ComparaGolden(sin, kLado, kLado, "dispositivo", "ARGB");
}

TEST_F(Texto, BuiltInFontDrawsWithItsShadowAndEscapesInOneQuad) {
    // 'A' rows 1-2 are ".###." in columns 2-4: at (10, 20) its row 1 is y 21, x 12-14.
    auto im = Captura([&] { m_superficie.DrawTextoSistema(10, 20, 0xffff0000, 0xff0000ff, "A\t090A"); });
    auto px = [&](int x, int y) { return im[size_t(y) * kLado + x]; };
    EXPECT_EQ(px(12, 21), 0xf800);
    EXPECT_EQ(px(14, 21), 0xf800);
    EXPECT_NEAR(px(15, 21) & 0x1f, 16, 1) << "the shadow: one column right, blue at half alpha";
    EXPECT_EQ(px(15, 21) >> 5, 0);
    EXPECT_EQ(px(11, 21), 0);
    EXPECT_EQ(px(20, 21), 0x07e0) << "the second glyph in the escape's green";
    EXPECT_EQ(px(12, 16 + 20), 0) << "16 rows only";

    Empieza(0xff000000);
    m_superficie.DrawTextoSistema(0, 0, 0xffffffff, 0, "one quad for any length");
    m_superficie.DrawTextoSistema(0, 0, 0xffffffff, 0, "");
    m_superficie.DrawTextoSistema(0, 0, 0xffffffff, 0, nullptr);
    EXPECT_EQ(Dev()->GetRegistro().size(), 1u);
    // Beyond the work texture and the palette: 3,000 characters and 300 escapes are cut, not overrun.
    std::string largo(3000, 'W'), escapes;
    for (int i = 0; i < 300; i++)
        escapes += "\t" + std::to_string(i % 10) + "99x";
    escapes += "\t9";
    m_superficie.DrawTextoSistema(-3, -7, 0xffffffff, 0, largo.c_str());
    m_superficie.DrawTextoSistema(0, 100, 0xffffffff, 0, escapes.c_str());
    Termina();
}

TEST_F(Texto, BuiltInGlyphsStraightIntoTheSoftwareBuffer) {
    // Every glyph once, 16 a row, then one cut by each edge of a clip rectangle.
    CSuperficieDibujo sub;
    ASSERT_EQ(sub.SetBufferRect(&m_buffer, {4, 4, 120, 120}), 0);
    CDescriptorBuffer* d = nullptr;
    ASSERT_EQ(m_buffer.Lock(&d), 0);
    for (int32_t y = 0; y < kLado; y++)
        std::fill_n(reinterpret_cast<uint16_t*>(d->bits + size_t(y) * size_t(d->pitch)), kLado,
                    uint16_t(0x18e3));
    m_buffer.Unlock(&d);
    for (int c = 0; c < 256; c++)
        sub.DrawCaracterSistema((c % 16) * 7, (c / 16) * 7, uint8_t(c), uint16_t(0xffff - c * 97));
    sub.DrawCaracterSistema(-3, 110, 'A', 0xf800);
    sub.DrawCaracterSistema(116, 110, 'A', 0x07e0);
    sub.DrawCaracterSistema(60, -9, 0xdb, 0x001f);
    sub.DrawCaracterSistema(60, 112, 0xdb, 0x001f);
    std::vector<uint16_t> im;
    ASSERT_EQ(m_buffer.Lock(&d), 0);
    for (int32_t y = 0; y < kLado; y++)
        for (int32_t x = 0; x < kLado; x++)
            im.push_back(reinterpret_cast<const uint16_t*>(d->bits + size_t(y) * size_t(d->pitch))[x]);
    m_buffer.Unlock(&d);
    EXPECT_EQ(im[size_t(4 + 112 + 7) * kLado + 4 + 60], 0x001f) << "the full block's last visible row";
    EXPECT_EQ(im[size_t(4 + 119) * kLado + 4 + 60], 0x001f);
    ComparaGolden(im, kLado, kLado, "software", "RGB565");
    EXPECT_EQ(kGlifosSistema[0xdb][0], 0xff);
    EXPECT_EQ(kGlifosSistema['A'][0], 0);
}

TEST_F(Texto, FontGlyphsStraightIntoTheSoftwareBufferMatchAPerPixelModel) {
    // Colour glyph 'Q' 3 x 3 at y offset 2: opaque indices 0 (red), 1 (green), 10 (blue), translucent 10.
    fnt::Fuente fc;
    fc.tipo = fnt::FNC;
    fc.tipoGlifos = 3;
    fc.colores = {255, 0, 0, 0, 200, 0};
    for (int i = 2; i < 10; i++)
        fc.colores.insert(fc.colores.end(), {30, 30, 30});
    fc.colores.insert(fc.colores.end(), {0, 0, 150});
    fc.glifos.push_back({'Q', 3, 3, 2, true, {"01.", "aA1", ".a0"}});
    auto color = Carga("Q.FNC", fc);
    CargaFuentes();
    const uint16_t fondo = 0x8410;
    auto rampa = [&](int i, bool brillo) {
        auto canal = [&](int k) {
            return std::min(int(float(fc.colores[size_t(i) * 3 + k]) * (brillo ? 1.4f : 1.0f)), 255);
        };
        return uint16_t((canal(0) >> 3) << 11 | (canal(1) >> 2) << 5 | canal(2) >> 3);
    };
    auto media = [](uint16_t a, uint16_t b) { return uint16_t(((a >> 1) & 0x7bef) + ((b >> 1) & 0x7bef)); };
    // The model: what one glyph character leaves over the background.
    auto modeloColor = [&](char c, bool brillo) -> uint16_t {
        if (c == '.') return fondo;
        if (c >= 'A' && c <= 'Z') return media(fondo, rampa(c - 'A' + 10, brillo));
        return rampa(c >= 'a' ? c - 'a' + 10 : c - '0', brillo);
    };
    const uint16_t tinta = 0x07ff;
    auto modeloMascara = [&](char c) { return c == '#' ? tinta : c == '+' ? media(fondo, tinta) : fondo; };
    struct Caso {
        const CFuente* fuente;
        const fnt::Glifo* glifo;
        uint32_t c;
        int32_t x, y, modo;
    };
    const fnt::Fuente mascara = prueba::FuenteMascara();
    const Caso casos[] = {
        {color.get(), &fc.glifos[0], 'Q', 5, 10, 1},
        {color.get(), &fc.glifos[0], 'Q', 5, 10, 0x11},      // the brightened palette row
        {color.get(), &fc.glifos[0], 'Q', -1, 1, 1},         // cut by the clip's left and top edges
        {color.get(), &fc.glifos[0], 'Q', 8, 11, 0x101},     // mirrored, cut at the right and bottom
        {m_mascara.get(), &mascara.glifos[0], 'A', 4, 6, 1}, // mask rows through the 16-bit writer
        {m_mascara.get(), &mascara.glifos[1], 'B', 9, 14, 1},
    };
    // A 10 x 12 clip rectangle at (20, 30) of the buffer.
    CSuperficieDibujo sub;
    ASSERT_EQ(sub.SetBufferRect(&m_buffer, {20, 30, 10, 12}), 0);
    for (const Caso& k : casos) {
        CDescriptorBuffer* d = nullptr;
        ASSERT_EQ(m_buffer.Lock(&d), 0);
        auto px = [&](int32_t x, int32_t y) -> uint16_t& {
            return reinterpret_cast<uint16_t*>(d->bits + size_t(y) * size_t(d->pitch))[x];
        };
        for (int32_t y = 0; y < kLado; y++)
            for (int32_t x = 0; x < kLado; x++)
                px(x, y) = fondo;
        m_buffer.Unlock(&d);
        sub.DrawCaracter(k.fuente, k.x, k.y, k.c, tinta, k.modo);
        ASSERT_EQ(m_buffer.Lock(&d), 0);
        int distintos = 0;
        for (int32_t y = 0; y < kLado; y++)
            for (int32_t x = 0; x < kLado; x++) {
                // Glyph column and row under this pixel, when inside the clip.
                const int32_t lx = x - 20, ly = y - 30;
                int32_t gx = lx - k.x, gy = ly - (k.y - k.glifo->despY);
                if (k.modo & 0x100) gx = k.glifo->ancho - 1 - gx;
                char c = '.';
                if (lx >= 0 && lx < 10 && ly >= 0 && ly < 12 && gx >= 0 && gx < k.glifo->ancho && gy >= 0 &&
                    gy < k.glifo->alto)
                    c = k.glifo->filas[size_t(gy)][size_t(gx)];
                const uint16_t esperado =
                    k.fuente == color.get() ? modeloColor(c, (k.modo & 0x10) != 0) : modeloMascara(c);
                distintos += px(x, y) != esperado;
            }
        m_buffer.Unlock(&d);
        EXPECT_EQ(distintos, 0) << char(k.c) << " at " << k.x << ", " << k.y << " mode " << k.modo;
    }
    // Nothing for a glyph without a picture, an absent character or a font that is not there.
    sub.DrawCaracter(m_color.get(), 0, 5, 'o', tinta, 1);
    sub.DrawCaracter(color.get(), 0, 5, 'Z', tinta, 1);
    sub.DrawCaracter(nullptr, 0, 5, 'Q', tinta, 1);
}

} // namespace

// The drawn cursor and reference-picture blits through the device: composition of the three pictures,
// clipping at the window's edge, opacity, the temporary palette; and the magnifier lens.
#include "tests/EngineGrafico/Dibujo2DPrueba.h"

#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/CPaleta.h"
#include "EngineGrafico/Libreria/Dibujo2D/CCursorDibujado.h"
#include "EngineGrafico/Libreria/Dibujo2D/CEfectoLupa.h"
#include "EngineGrafico/Libreria/Dibujo2D/DibujoReferencia.h"

namespace {

// Draws reference pictures, the composed cursor and the lens on a software device, then checks the
// pixels presented and the logged draw calls. Each test builds a pool texture, wraps it with
// Referencia, and draws between Empieza, which clears the target and the log, and Termina, which
// presents. Vertex colours and the log are read after the draw they describe, pixels after
// Termina. The pictures hold pointers to textures and palettes local to the test, which must
// outlive the draws.
class Dibujo2DCursor : public Dibujo2DPrueba {
protected:
    void SetUp() override {
        Dibujo2DPrueba::SetUp();
        // The surface takes its bounds from this buffer, the same 128-pixel square as the viewport
        // set by Empieza, so surface coordinates equal screen pixels.
        ASSERT_EQ(0, m_ventana.Create(kLado, kLado));
        m_superficie.SetBuffer(&m_ventana);
    }
    // A reference picture over a whole texture of ancho x alto texels.
    void Referencia(CImagenReferencia& ref, CImagenMemoria& textura, int32_t slot, uint32_t ancho,
                    uint32_t alto) {
        // The picture's own storage is only 1 x 1; the texels drawn come from the pool slot
        // assigned next.
        ASSERT_EQ(0, textura.Create(1, 1, 16));
        textura.m_slotTextura = slot;
        ref.m_flags = 5;
        ref.m_ancho = ancho;
        ref.m_alto = alto;
        // A hot spot of zero makes the draw position the picture's top-left corner, which the
        // expected pixels count on.
        ref.m_hotX = ref.m_hotY = 0;
        ref.m_referida = &textura;
    }
    // Reads the first vertex of the latest batch. The colour sits 16 bytes in, after the four
    // floats x, y, z and rhw.
    uint32_t ColorUltimoVertice() {
        const CVerticesDinamicos& b = m_disp->GetVerticesDinamicos(VERT_RHW_COLOR_TEX1);
        uint32_t color;
        std::memcpy(&color, b.buffer->GetDatos() + size_t(b.inicioLote) * b.stride + 16, 4);
        return color;
    }

    CBufferMemoria16 m_ventana;
    CSuperficieDibujo m_superficie;
};

// Texel column x carries red level x (RGB565 red = x for x < 32).
uint32_t Columnas(uint32_t x, uint32_t) {
    // The factor 8 makes up for the three low bits RGB565 drops: column 5 gives 40, stored as 5,
    // and column 31 gives 248, stored as 31.
    return 0xFF000000u | (x * 8) << 16;
}

TEST_F(Dibujo2DCursor, CortadoEnElBordeIzquierdo) {
    CImagenReferencia flecha;
    CImagenMemoria textura;
    Referencia(flecha, textura, CreaTextura(32, 8, Columnas), 32, 8);
    CCursorDibujado cursor;
    ASSERT_EQ(0, cursor.Init(&m_ventana));
    cursor.m_flags |= CCursorDibujado::FLAG_VISIBLE;
    cursor.SetImagenes(&flecha, &flecha, nullptr);
    // Starting at -5 cuts five of the 32 columns: 27 remain, pixel 0 shows column 5, pixel 26
    // shows column 31, and pixel 27 keeps the blue background.
    cursor.SetPosicion(-5, 10, 0);
    Empieza(0xFF0000FF);
    cursor.Draw(nullptr);
    Termina();
    const CRectangulo& r = cursor.GetUltimoRect();
    EXPECT_EQ(0, r.x);
    EXPECT_EQ(27, r.ancho);
    EXPECT_EQ(8, r.alto);
    EXPECT_EQ(5 << 11, Pixel(0, 10));
    EXPECT_EQ(31 << 11, Pixel(26, 17));
    EXPECT_EQ(0x001F, Pixel(27, 10));
    EXPECT_EQ(1u, Dev()->GetRegistro().size());
}

TEST_F(Dibujo2DCursor, CompuestoDeTresImagenes) {
    CImagenReferencia flecha, insignia, herramienta;
    CImagenMemoria t1, t2, t3;
    Referencia(flecha, t1, CreaTextura(8, 8, [](uint32_t, uint32_t) { return 0xFFFF0000u; }), 8, 8);
    Referencia(insignia, t2, CreaTextura(4, 4, [](uint32_t, uint32_t) { return 0xFF00FF00u; }), 4, 4);
    Referencia(herramienta, t3, CreaTextura(8, 8, [](uint32_t, uint32_t) { return 0xFF0000FFu; }), 8, 8);
    CCursorDibujado cursor;
    ASSERT_EQ(0, cursor.Init(&m_ventana));
    cursor.SetImagenes(&herramienta, &flecha, &insignia);
    cursor.SetPosicion(40, 40, 0);
    Empieza(0xFF000000);
    cursor.Draw(nullptr); // not visible yet
    EXPECT_TRUE(Dev()->GetRegistro().empty());
    cursor.m_flags |= CCursorDibujado::FLAG_VISIBLE | CCursorDibujado::FLAG_SEGUNDO;
    cursor.Draw(nullptr);
    Termina();
    EXPECT_EQ(3u, Dev()->GetRegistro().size());
    // Draw uses up this flag, so it has to be set again before another draw that needs it.
    EXPECT_FALSE(cursor.m_flags & CCursorDibujado::FLAG_SEGUNDO);
    EXPECT_EQ(0xF800, Pixel(40, 40));     // arrow
    // The arrow covers rows 40 to 47, so green at row 46 also shows that the badge is drawn over
    // it.
    EXPECT_EQ(0x07E0, Pixel(40, 46));     // badge 6 down
    EXPECT_EQ(0x001F, Pixel(56, 44));     // tool 16 right, 4 down, on top
    EXPECT_EQ(0x0000, Pixel(40 + 8, 40)); // between arrow and tool
}

TEST_F(Dibujo2DCursor, OpacidadYRechazos) {
    CImagenReferencia ref;
    CImagenMemoria textura;
    Referencia(ref, textura, CreaTextura(8, 8, Columnas), 8, 8);
    Empieza(0);
    EXPECT_EQ(0, DrawImagenTransparente(m_superficie, 2, 2, &ref, nullptr, 0.5f));
    // Half opacity is 127.5, cut down to 127 (0x7F). The vertex's RGB stays zero, yet the
    // texture's red still reaches the screen below, so this colour carries opacity without
    // tinting.
    EXPECT_EQ(0x7F000000u, ColorUltimoVertice());
    const CRectangulo sub{2, 0, 3, 3};
    EXPECT_EQ(0, DrawImagenTransparente(m_superficie, 20, 2, &ref, &sub, 1.0f));
    EXPECT_EQ(0xFF000000u, ColorUltimoVertice());
    // x = 128 is the first column past the surface, so nothing is left to draw.
    EXPECT_EQ(1, DrawImagenTransparente(m_superficie, kLado, 0, &ref, nullptr, 1.0f)); // outside
    EXPECT_EQ(1, DrawImagenTransparente(m_superficie, 0, 0, &textura, nullptr, 1.0f)); // no reference
    EXPECT_EQ(1, DrawImagenTransparente(m_superficie, 0, 0, nullptr, nullptr, 1.0f));
    Termina();
    EXPECT_EQ(2 << 11, Pixel(20, 2)); // the sub-rectangle starts at column 2
    EXPECT_EQ(0, Pixel(23, 2));
}

TEST_F(Dibujo2DCursor, PaletaPropiaSoloCuandoDifiere) {
    uint32_t verde[256] = {};
    verde[0] = 0xFF00FF00u;
    int32_t slot = Pool()->CreateTexturaPaletizada(d3d::D3DFMT_P8, 8, 8, 0, verde);
    // Every texel uses index 0, so palette entry 0 alone decides the colour seen.
    std::vector<uint8_t> indices(64, 0);
    Pool()->UploadTextura(slot, indices.data());
    CPaleta paletaTextura, roja;
    ASSERT_EQ(0, paletaTextura.Create(1, 1));
    ASSERT_EQ(0, roja.Create(1, 1));
    roja.GetColores()[0] = 255;
    CImagenReferencia ref;
    CImagenMemoria textura;
    Referencia(ref, textura, slot, 8, 8);
    textura.m_paleta = &paletaTextura;

    // Noted before both draws; an equal value afterwards means the slot borrowed for the red
    // palette was returned.
    int32_t siguiente = Pool()->GetSiguientePaleta();
    // Same palette object as the texture's, so the device palette made with the texture is used.
    // Green was written only there, never into this object, which is how the pixel tells the two
    // apart.
    ref.m_paleta = &paletaTextura;
    Empieza(0);
    EXPECT_EQ(0, DrawImagenTransparente(m_superficie, 0, 0, &ref, nullptr, 1.0f));
    ref.m_paleta = &roja;
    EXPECT_EQ(0, DrawImagenTransparente(m_superficie, 20, 0, &ref, nullptr, 1.0f));
    Termina();
    EXPECT_EQ(0x07E0, Pixel(1, 1));  // the texture's own palette
    EXPECT_EQ(0xF800, Pixel(21, 1)); // the reference picture's colours
    const auto& log = Dev()->GetRegistro();
    ASSERT_EQ(2u, log.size());
    EXPECT_NE(log[0].paletaActual, log[1].paletaActual);
    EXPECT_EQ(siguiente, Pool()->GetSiguientePaleta()); // the temporary slot went back
}

TEST_F(Dibujo2DCursor, GiradaSobreElPuntoCaliente) {
    CImagenReferencia ref;
    CImagenMemoria textura;
    Referencia(ref, textura, CreaTextura(8, 2, Columnas), 8, 2);
    Empieza(0);
    EXPECT_EQ(0, DrawImagenGirada(m_superficie, 50, 50, &ref, nullptr, 1));
    Termina();
    // A quarter turn stands the row of columns up: column k lands k pixels below the hot spot.
    EXPECT_EQ(0, Pixel(50, 50) >> 11);
    // The turn sends (x, y) to (-y, x), so the picture's rows extend left of the hot spot and
    // column 5 is read at x 49.
    EXPECT_EQ(5, Pixel(49, 55) >> 11);
    // Unturned, column 2 would land here with red 2.
    EXPECT_EQ(0, Pixel(52, 50));
}

TEST_F(Dibujo2DCursor, LupaAmpliaElCentro) {
    CEfectoLupa lupa;
    ASSERT_EQ(0, lupa.Init());
    EXPECT_EQ(96, lupa.GetTamano());
    EXPECT_FLOAT_EQ(0.09375f, lupa.GetCoordenadas()[72]);
    EXPECT_EQ(36, lupa.GetIndices()[179 - 1]);
    Empieza(0);
    // A white 8 x 8 block about (64, 64) on black.
    d3d::D3DLOCKED_RECT bloqueo;
    // The block is painted straight into the back buffer after the clear, so the lens has a
    // picture to enlarge. Pitch counts bytes, hence the row step comes before the cast to 16-bit
    // pixels.
    ASSERT_EQ(0, Dev()->GetBackBufferDirecto()->LockRect(&bloqueo, nullptr, 0));
    for (int y = 60; y < 68; y++)
        for (int x = 60; x < 68; x++)
            reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(bloqueo.pBits) + y * bloqueo.Pitch)[x] = 0xFFFF;
    Dev()->GetBackBufferDirecto()->UnlockRect();
    EXPECT_TRUE(lupa.Draw(m_superficie, 64, 64, 1.0f));
    EXPECT_FALSE(lupa.Draw(m_superficie, -200, -200, 1.0f)); // square outside the surface
    EXPECT_FALSE(lupa.Draw(m_superficie, 64, 64, 6.0f));     // 576 square: larger than a page
    Termina();
    EXPECT_EQ(0xFFFF, Pixel(64, 64));
    // The block ends at x 67, so white at 70 can only come from enlargement.
    EXPECT_EQ(0xFFFF, Pixel(70, 64)); // 6 pixels out shows about 3 texels out
    EXPECT_EQ(0xFFFF, Pixel(64, 58));
    // Still inside the lens, whose half side is 48, but what it shows here lies beyond the white
    // block.
    EXPECT_EQ(0x0000, Pixel(64 + 40, 64));
}

} // namespace

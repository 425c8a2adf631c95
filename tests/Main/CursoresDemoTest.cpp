// The demo's cursor library, written from its text source: the cursor table finds its pictures there,
// as rectangles of textured sheets, and falls back to the arrow for the rest.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "EngineGrafico/Libreria/Dibujo2D/CCursorDibujado.h"
#include "Main/Cursores/CGestorCursores.h"
#include "tests/utils/FicheroMemoria.h"
#include "tools/EscritorGRL.h"
#include "utils/LittleEndian.h"

namespace {

// The demo sources of the source tree.
std::string RutaDemo(const char* fichero) {
    return std::string(ZELMAR_SOURCE_DIR) + "/demo/fuentes/" + fichero;
}

TEST(CursoresDemo, LaTablaEncuentraSusImagenesEnLaLibreria) {
    std::ifstream entrada(RutaDemo("NUEVOSCURSORES.txt"));
    ASSERT_TRUE(entrada.good()) << RutaDemo("NUEVOSCURSORES.txt");
    grl::Fuente fuente;
    std::string error;
    ASSERT_TRUE(grl::LeeFuente(entrada, fuente, error)) << error;
    std::vector<uint8_t> bytes = grl::EscribeGRL(fuente.imagenes, fuente.paletas, fuente.version);
    CLibreriaGrafica lib;
    ASSERT_EQ(0, lib.LoadMemoria(bytes.data(), bytes.size()));
    CGestorCursores cursores;
    ASSERT_EQ(0, cursores.Load(&lib));

    // Every cursor picture is a reference into a textured sheet, inside it, with the sheet's palette.
    for (int32_t id : {1, 3, 6, 12, 75}) {
        const CImagen* imagen = cursores.GetImagen(id);
        ASSERT_NE(nullptr, imagen) << id;
        ASSERT_EQ(5u, imagen->GetTipo()) << id;
        const auto* ref = static_cast<const CImagenReferencia*>(imagen);
        ASSERT_NE(nullptr, ref->m_referida) << id;
        EXPECT_EQ(4u, ref->m_referida->GetTipo()) << id;
        EXPECT_LE(ref->m_refX + int32_t(ref->m_ancho), int32_t(ref->m_referida->m_ancho)) << id;
        EXPECT_EQ(ref->m_referida->m_paleta, ref->m_paleta) << id;
        EXPECT_NE(nullptr, ref->m_paleta) << id;
    }
    EXPECT_EQ(lib.GetImagen("Flecha"), cursores.GetImagen(1));
    EXPECT_EQ(lib.GetImagen("Pistola"), cursores.GetImagen(3));
    EXPECT_EQ(lib.GetImagen("Flecha"), cursores.GetImagen(2)); // "enganche" is not in the demo
    EXPECT_EQ(nullptr, cursores.GetImagen(28));
    EXPECT_EQ(lib.GetImagen("CONTORNOLUPA"), cursores.GetImagenContorno(28));
    EXPECT_EQ(lib.GetImagen("NCONTORNOLUPA"), cursores.GetImagenContorno(29));
    EXPECT_NE(nullptr, cursores.GetImagenContorno(28));
}

} // namespace

namespace {

std::vector<uint8_t> LibreriaCursoresDemo() {
    std::ifstream entrada(RutaDemo("NUEVOSCURSORES.txt"));
    grl::Fuente fuente;
    std::string error;
    EXPECT_TRUE(grl::LeeFuente(entrada, fuente, error)) << error;
    return grl::EscribeGRL(fuente.imagenes, fuente.paletas, fuente.version);
}

} // namespace

// The arrow's record is the third of the directory: its width at byte 224, its hot spot x at 232.
TEST(CursoresDemo, ARecordWithAnImpossibleWidthIsRefused) {
    std::vector<uint8_t> bytes = LibreriaCursoresDemo();
    ASSERT_EQ(0, memcmp(bytes.data() + 24 + 2 * 76, "Flecha", 7));
    le::Store32(bytes.data() + 224, 0x7FFFFFFF);
    CCapturaTraza traza;
    CLibreriaGrafica lib;
    EXPECT_EQ(1, lib.LoadMemoria(bytes.data(), bytes.size()));
    EXPECT_NE(std::string::npos, traza.texto.find("2147483647x")) << traza.texto;
}

TEST(CursoresDemo, AHotSpotFarOutsideThePictureClipsWithoutOverflow) {
    std::vector<uint8_t> bytes = LibreriaCursoresDemo();
    CLibreriaGrafica lib;
    CBufferMemoria16 ventana;
    ASSERT_EQ(0, ventana.Create(64, 48));
    for (uint32_t hotX : {0x80000000u, 0x7FFFFFFFu}) {
        le::Store32(bytes.data() + 232, hotX);
        ASSERT_EQ(0, lib.LoadMemoria(bytes.data(), bytes.size()));
        CGestorCursores cursores;
        ASSERT_EQ(0, cursores.Load(&lib));
        CCursorDibujado cursor;
        ASSERT_EQ(0, cursor.Init(&ventana));
        cursor.m_flags |= CCursorDibujado::FLAG_VISIBLE;
        cursor.SetImagenes(cursores.GetImagen(kCursorFlecha), cursores.GetImagen(kCursorFlecha), nullptr);
        for (int32_t x : {-1000000, 0, 10, 1000000}) {
            cursor.SetPosicion(x, 10, 0);
            cursor.Draw(nullptr);
            // The arrow lies some two thousand million pixels away: nothing of it is ever on screen.
            EXPECT_EQ(0, cursor.GetUltimoRect().ancho) << hotX << " " << x;
        }
    }
}

// Textured library pictures: kind 4 pictures get their texture through the device on the device path and
// none without it, and a reference picture into one draws with the library's colours; the texture
// pictures of kind 2 pictures, made once per library.
#include "tests/EngineGrafico/Dibujo2DPrueba.h"

#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/D3D/EnlaceTexturasD3D.h"
#include "EngineGrafico/Libreria/Dibujo2D/DibujoReferencia.h"
#include "tools/EscritorGRL.h"

#include <sstream>

namespace {

grl::Imagen Imagen(const char* nombre, uint32_t tipo, uint32_t ancho, uint32_t alto) {
    grl::Imagen im;
    im.nombre = nombre;
    im.flags = tipo;
    im.ancho = ancho;
    im.alto = alto;
    return im;
}

// Colours 0 red, 1 green, 2 blue, 3 white. "HOJA" (kind 4, 8 x 2) holds the pixels of "Flecha", a
// reference to its columns 2..5; "SUELTA" is a plain kind 2 picture.
std::vector<uint8_t> LibreriaHoja() {
    grl::Paleta pal{"PAL", {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255}};
    const int T = grl::TRANSPARENTE, t2 = grl::Translucido(2);
    grl::Imagen hoja = Imagen("HOJA", 4, 8, 2);
    hoja.filas = {grl::FilaPlana({0, 0, 1, 1, t2, t2, T, T}), grl::FilaPlana({3, 3, 3, 3, T, T, T, T})};
    grl::Imagen flecha = Imagen("Flecha", 5, 4, 2);
    flecha.refX = 2;
    flecha.referida = 0;
    grl::Imagen suelta = Imagen("SUELTA", 2, 2, 1);
    suelta.filas = {grl::FilaPlana({1, 2})};
    return grl::EscribeGRL({hoja, flecha, suelta}, {pal});
}

class LibreriaTexturas : public Dibujo2DPrueba, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        d3d::CConfiguracionAdaptador config;
        config.registrarDibujos = true;
        config.formatos[0] = GetParam(); // P8
        d3d::SetConfiguracionAdaptador(config);
        RegistraDibujo2D();
        m_disp = new CDispositivoD3D();
        g_pDispositivoD3D = m_disp;
        ASSERT_EQ(0, m_disp->Create(CDescModoVideo{kLado, kLado, 16, 0}, nullptr));
        SetEnlaceTexturasImagen(GetEnlaceTexturasD3D());
    }
    void TearDown() override {
        m_lib.Free();
        SetEnlaceTexturasImagen(nullptr);
        Dibujo2DPrueba::TearDown();
    }
    CLibreriaGrafica m_lib;
};

TEST_P(LibreriaTexturas, HojaConTexturaYReferenciaDibujada) {
    uint64_t bytesAntes = Pool()->GetBytesTexturas();
    std::vector<uint8_t> bytes = LibreriaHoja();
    ASSERT_EQ(0, m_lib.LoadMemoria(bytes.data(), bytes.size()));
    CImagen* hoja = m_lib.GetImagen("HOJA");
    ASSERT_NE(-1, hoja->m_slotTextura);
    CTexturaD3D* t = Pool()->GetTextura(hoja->m_slotTextura);
    ASSERT_NE(nullptr, t);
    if (GetParam()) {
        EXPECT_EQ(uint32_t(d3d::D3DFMT_P8), t->m_formato);
        EXPECT_NE(-1, hoja->m_slotPaletaTextura);
        int32_t pitch = 0;
        const uint8_t* texels = t->Lock(nullptr, &pitch);
        ASSERT_NE(nullptr, texels);
        std::vector<uint8_t> fila0(texels, texels + 8);
        t->Unlock();
        EXPECT_EQ((std::vector<uint8_t>{0, 0, 1, 1, 130, 130, 255, 255}), fila0);
    } else {
        EXPECT_EQ(uint32_t(d3d::D3DFMT_A8R8G8B8), t->m_formato);
        EXPECT_EQ(-1, hoja->m_slotPaletaTextura);
    }

    // The colours reach the texture although the palette was bound before they were read.
    CBufferMemoria16 ventana;
    ASSERT_EQ(0, ventana.Create(kLado, kLado));
    CSuperficieDibujo superficie;
    superficie.SetBuffer(&ventana);
    Empieza(0xFF000000u);
    EXPECT_EQ(0, DrawImagenTransparente(superficie, 10, 10, m_lib.GetImagen("Flecha"), nullptr, 1.0f));
    Termina();
    EXPECT_EQ(0x07E0, Pixel(10, 10));
    EXPECT_EQ(0x07E0, Pixel(11, 10));
    uint16_t medio = Pixel(12, 10); // translucent blue over black
    EXPECT_EQ(0, medio & 0xFFE0);
    EXPECT_GT(medio & 0x1F, 8);
    EXPECT_LT(medio & 0x1F, 24);
    EXPECT_EQ(0xFFFF, Pixel(10, 11));
    EXPECT_EQ(0, Pixel(12, 11));
    EXPECT_EQ(0, Pixel(14, 10));

    // Texture pictures: only the kind 2 picture gets one, once.
    ASSERT_EQ(0, m_lib.CreateImagenesTextura());
    CImagenTextura* suelta = m_lib.GetImagenTextura("suelta");
    ASSERT_NE(nullptr, suelta);
    EXPECT_NE(-1, suelta->m_slotColor);
    EXPECT_EQ(nullptr, m_lib.GetImagenTextura("HOJA"));
    EXPECT_EQ(nullptr, m_lib.GetImagenTextura("Flecha"));
    int32_t slot = suelta->m_slotColor;
    ASSERT_EQ(0, m_lib.CreateImagenesTextura());
    EXPECT_EQ(suelta, m_lib.GetImagenTextura("SUELTA"));
    EXPECT_EQ(slot, suelta->m_slotColor);

    m_lib.Free();
    EXPECT_EQ(bytesAntes, Pool()->GetBytesTexturas());
    EXPECT_EQ(nullptr, Pool()->GetTextura(slot));
}

INSTANTIATE_TEST_SUITE_P(ConYSinP8, LibreriaTexturas, ::testing::Bool());

// The software path: no link to the device, so no textures, and nothing fails.
TEST(LibreriaTexturasSinDispositivo, SinTexturas) {
    std::vector<uint8_t> bytes = LibreriaHoja();
    CLibreriaGrafica lib;
    ASSERT_EQ(0, lib.LoadMemoria(bytes.data(), bytes.size()));
    const auto* hoja = static_cast<const CImagenRLE*>(lib.GetImagen("HOJA"));
    EXPECT_EQ(-1, hoja->m_slotTextura);
    ASSERT_NE(nullptr, hoja->GetCopia8());
    EXPECT_EQ(130, hoja->GetCopia8()[4]);
    EXPECT_EQ(nullptr, lib.GetImagenTextura("SUELTA")); // not made yet
    ASSERT_EQ(0, lib.CreateImagenesTextura());
    CImagenTextura* suelta = lib.GetImagenTextura("SUELTA");
    ASSERT_NE(nullptr, suelta);
    EXPECT_EQ(-1, suelta->m_slotColor);
    EXPECT_EQ(2u, suelta->m_ancho);
    EXPECT_EQ(nullptr, lib.GetImagenTextura("NADA"));
    lib.Restore(); // still no device: nothing to make
    EXPECT_EQ(-1, suelta->m_slotColor);
}

// The writer's source: textured sheets, references to them and runs of a pixel, and the sources it refuses.
TEST(FuenteGRL, HojasYReferencias) {
    std::istringstream buena("COLORES P 0 0 0  255 255 255\n"
                             "TEXTURA HOJA 0 3 1\n"
                             "0 t1 .\n"
                             "REFERENCIA R HOJA 1 0 2 1 1 0\n"
                             "TEXTURA TIRAS 0 6 1\n"
                             "3x1 0 2x.\n");
    grl::Fuente f;
    std::string error;
    ASSERT_TRUE(grl::LeeFuente(buena, f, error)) << error;
    std::vector<uint8_t> bytes = grl::EscribeGRL(f.imagenes, f.paletas, f.version);
    CLibreriaGrafica lib;
    ASSERT_EQ(0, lib.LoadMemoria(bytes.data(), bytes.size()));
    const auto* hoja = static_cast<const CImagenRLE*>(lib.GetImagen("HOJA"));
    ASSERT_EQ(4u, hoja->GetTipo());
    EXPECT_EQ(0, hoja->GetCopia8()[0]);
    EXPECT_EQ(129, hoja->GetCopia8()[1]);
    EXPECT_EQ(255, hoja->GetCopia8()[2]);
    const auto* ref = static_cast<const CImagenReferencia*>(lib.GetImagen("R"));
    EXPECT_EQ(hoja, ref->m_referida);
    EXPECT_EQ(1, ref->m_refX);
    EXPECT_EQ(1, ref->m_hotX);
    EXPECT_EQ(&hoja->m_paleta[0], ref->m_paleta);
    const auto* tiras = static_cast<const CImagenRLE*>(lib.GetImagen("TIRAS"));
    ASSERT_NE(tiras, nullptr);
    EXPECT_EQ(std::vector<uint8_t>(tiras->GetCopia8(), tiras->GetCopia8() + 4), (std::vector<uint8_t>{1, 1, 1, 0}));

    const char* malas[] = {
        "COLORES P 0 0\n",                                                 // not whole colours
        "COLORES P 0 0 300\n",                                             // channel out of range
        "COLORES P 1 2 3\nTEXTURA H 0 1 1\n128\n",                         // texture index past 127
        "COLORES P 1 2 3\nTEXTURA H 1 1 1\n0\n",                           // no such palette
        "COLORES P 1 2 3\nREFERENCIA R H 0 0 1 1\nTEXTURA H 0 1 1\n0\n",   // refers forward
        "COLORES P 1 2 3\nTEXTURA H 0 2 1\n0 0\nREFERENCIA R H 1 0 2 1\n", // rectangle leaves the sheet
        "COLORES P 1 2 3\nIMAGEN I 0 2 1\n0 x\n",                          // bad pixel
        "COLORES P 1 2 3\nIMAGEN I 0 2 2\n0 0\n",                          // rows missing
        "COLORES P 1 2 3\nIMAGEN I 0 2 1\n0x0 0 0\n",                      // a run of none
        "COLORES P 1 2 3\nIMAGEN I 0 2 1\n3x0\n",                          // a run past the row
        "COLORES P 1 2 3\nIMAGEN I 0 2 1\n2xq\n",                          // a run of no pixel
        "COLORES P 1 2 3\nIMAGEN I 0 2 1\n99999x0\n",                      // a run too long
        "DIBUJO X\n",                                                      // unknown order
    };
    for (const char* mala : malas) {
        std::istringstream in(mala);
        grl::Fuente g;
        EXPECT_FALSE(grl::LeeFuente(in, g, error)) << mala;
    }
}

} // namespace

// The portraits' heads drawn through the software device into their rectangles: the frame moves the
// head, nothing outside the rectangle is touched, the gas mask shows or hides, and a health aspect swaps
// the head's materials.
#include <gtest/gtest.h>

#include <functional>

#include "EngineGrafico/Libreria/CModoVideo.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Mallas/CGestorMateriales.h"
#include "Interfaz/ControlTerminal/CRetratoAnimado.h"
#include "Interfaz/ControlTerminal/CSecuencias3D.h"
#include "Interfaz/Mando/TablaExpresiones.h"
#include "Juego/Modelos/CRecursoABI.h"
#include "Plataforma/D3D/Direct3D.h"
#include "tests/EngineGrafico/MallasPrueba.h"
#include "tests/utils/EntornoFicheros.h"

namespace {

constexpr int32_t kLado = 64;
constexpr uint32_t kFondo = 0xFF008000; // green: no material of the head is green

// A head on a neck with a gas mask in front of its face; "INQUIETO" turns the head about the neck. The
// materials differ in size: the shared list lets materials of one size share their pixels.
std::vector<uint8_t> Cabeza() {
    const std::string t = "FLAGS 0\n"
                          "MATERIAL PIEL 64 64 1 LISO 180\nPALETA 180 200 160 120\n"
                          "MATERIAL HERIDA 32 32 1 LISO 181\nPALETA 181 220 20 20\n"
                          "MATERIAL FILTRO 16 16 1 LISO 182\nPALETA 182 40 40 40\n"
                          "NODO CUELLO -1 0 0 0\nNODO CABEZA 0 0 0 4\nNODO MASCARA 1 0 0 4\n"
                          "SUBMALLA CABEZA\n"
                          "CAJA 0 -2 -2 0 2 2 4 0\nCAJA 1 -5 -5 4 5 5 14 0\nCAJA 2 5 -4 5 7 4 10 2\n"
                          "ANIMACION QUIETO 9 0\nROT 1 0 0 0 0\nROT 1 9 0 0 0\n"
                          "ANIMACION INQUIETO 8 0\nROT 1 0 0 0 0\nROT 1 8 0 0 0.5\n";
    modeloabi::Modelo m;
    std::string error;
    EXPECT_TRUE(modeloabi::Parse(t, m, error)) << error;
    return modeloabi::Escribe(m);
}

struct Imagen {
    std::vector<uint32_t> rgb; // 0xRRGGBB per pixel
    uint32_t At(int32_t x, int32_t y) const { return rgb[size_t(y * kLado + x)]; }
};

bool Rojo(uint32_t c) {
    const uint32_t r = c >> 16 & 255, g = c >> 8 & 255, b = c & 255;
    return r > 60 && r > 2 * g && r > 2 * b;
}
bool Gris(uint32_t c) {
    const int32_t r = int32_t(c >> 16 & 255), g = int32_t(c >> 8 & 255), b = int32_t(c & 255);
    return r < 90 && g < 90 && b < 90 && std::abs(r - g) < 24 && std::abs(g - b) < 24;
}
// Skin, lit or shaded: warm, red above green above blue.
bool Piel(uint32_t c) {
    const uint32_t r = c >> 16 & 255, g = c >> 8 & 255, b = c & 255;
    return r > 60 && r > g && g > b && !Rojo(c);
}

class CabezasRetrato : public EntornoFicheros {
protected:
    void SetUp() override {
        EntornoFicheros::SetUp();
        Escribe("DATA/ANIMS/ABI/CABEZA.ABI", Cabeza());
        Escribe("DATA/ANIMS/CABEZA.FAC", "[ .ASPECTOS ( [ .NOMBRE \"Herido\" .TRADUCCIONES ( ( \"PIEL\" \"HERIDA\" ) "
                                         "( \"PIEL\" \"NINGUNO\" ) ) ] [ .NOMBRE \"Ahogado\" ] ) ]");
        Escribe("DATA/ANIMS/SECUENCIAS3D.MSB",
                "[ .SECUENCIAS ( [ .ID \"CARATURVANO\" .DESPLAZAMIENTO ( 0 0 ) .ABI \"CABEZA\" ] ) ]");
        d3d::CConfiguracionAdaptador config;
        d3d::SetConfiguracionAdaptador(config);
        m_disp = std::make_unique<CDispositivoD3D>();
        g_pDispositivoD3D = m_disp.get();
        ASSERT_EQ(0, m_disp->Create(CDescModoVideo{kLado, kLado, 16, 0}, nullptr));
        ASSERT_EQ(s.Load(true), 0);
    }
    void TearDown() override {
        s.Free();
        GetMaterialesCompartidos().Free();
        m_disp.reset();
        g_pDispositivoD3D = nullptr;
        d3d::ResetConfiguracionAdaptador();
        EntornoFicheros::TearDown();
    }
    // A frame cleared to green, with the scene's depth at its nearest, so that only a rectangle whose
    // depth is cleared again lets the head through.
    Imagen Dibuja(const std::function<void()>& dibujo) {
        m_disp->SetRenderTarget(-1);
        m_disp->SetViewport(CRectD3D{0, 0, kLado, kLado}, 0.0f, 1.0f);
        m_disp->Clear(true, true, kFondo, 0.0f);
        m_disp->BeginFrame();
        m_disp->BeginScene();
        dibujo();
        m_disp->EndScene();
        m_disp->EndFrame();
        EXPECT_EQ(0, m_disp->Present());
        Imagen im;
        for (int32_t y = 0; y < kLado; ++y)
            for (int32_t x = 0; x < kLado; ++x) {
                const uint16_t p = m_disp->GetDispositivo()->GetCaptura().GetPixel(x, y);
                im.rgb.push_back(uint32_t(p >> 11 & 31) << 19 | uint32_t(p >> 5 & 63) << 10 | uint32_t(p & 31) << 3);
            }
        return im;
    }
    // The face at rest or turning, at a frame of its animation.
    Imagen Retrato(const char* expresion, int32_t frame, bool mascara) {
        CSecuencias3D::CPose pose;
        pose.valida = true;
        pose.indice = s.GetIndiceAnimacion(1, expresion);
        pose.frame = frame;
        return Dibuja([&] { EXPECT_EQ(0, s.Draw(pose, 1, mascara, kRect)); });
    }
    static int32_t Cuenta(const Imagen& im, bool (*es)(uint32_t)) {
        int32_t n = 0;
        for (int32_t y = kRect.y; y < kRect.y + kRect.alto; ++y)
            for (int32_t x = kRect.x; x < kRect.x + kRect.ancho; ++x)
                n += es(im.At(x, y)) ? 1 : 0;
        return n;
    }
    static bool FueraIntacto(const Imagen& im) {
        for (int32_t y = 0; y < kLado; ++y)
            for (int32_t x = 0; x < kLado; ++x) {
                const bool dentro = x >= kRect.x && x < kRect.x + kRect.ancho && y >= kRect.y &&
                                    y < kRect.y + kRect.alto;
                if (!dentro && im.At(x, y) != (kFondo & 0xF8FCF8u & 0xFFFFFF)) return false;
            }
        return true;
    }

    static constexpr CRectD3D kRect{20, 12, 28, 36};
    std::unique_ptr<CDispositivoD3D> m_disp;
    CSecuencias3D s;
};

TEST_F(CabezasRetrato, TheHeadMovesWithItsFrameInsideItsRectangleOnly) {
    const Imagen quieto = Retrato("INQUIETO", 0, true);
    const Imagen girado = Retrato("INQUIETO", 6, true);
    EXPECT_GT(Cuenta(quieto, Piel), 40) << "the head shows through the scene's depth";
    EXPECT_TRUE(FueraIntacto(quieto));
    EXPECT_TRUE(FueraIntacto(girado));
    EXPECT_NE(quieto.rgb, girado.rgb) << "another frame, another pose";
    EXPECT_EQ(Retrato("INQUIETO", 0, true).rgb, quieto.rgb) << "the same frame, the same pixels";
    // The device's viewport is given back for what draws after the head.
    CRectD3D vp{};
    float minZ = 0, maxZ = 0;
    ASSERT_TRUE(m_disp->GetViewport(&vp, &minZ, &maxZ));
    EXPECT_EQ(vp.ancho, kLado);
    EXPECT_EQ(vp.alto, kLado);
}

TEST_F(CabezasRetrato, TheGasMaskShowsOnlyWhenWornAndAWoundSwapsTheSkin) {
    EXPECT_GT(Cuenta(Retrato("QUIETO", 0, true), Gris), 20);
    EXPECT_EQ(Cuenta(Retrato("QUIETO", 0, false), Gris), 0);

    EXPECT_EQ(Cuenta(Retrato("QUIETO", 0, false), Rojo), 0);
    ASSERT_TRUE(s.SetAspecto(1, 3)); // "Herido"
    const Imagen herido = Retrato("QUIETO", 0, false);
    EXPECT_GT(Cuenta(herido, Rojo), 40);
    EXPECT_EQ(Cuenta(herido, Piel), 0);
    EXPECT_TRUE(TrazaContiene("CABEZA.FAC")) << "a swap to a material the head lacks is named";
    // An aspect the file lists without swaps, or does not list, shows the head's own materials.
    for (int32_t aspecto : {1, 2, 0}) {
        ASSERT_TRUE(s.SetAspecto(1, aspecto));
        EXPECT_EQ(Cuenta(Retrato("QUIETO", 0, false), Rojo), 0) << aspecto;
    }
}

TEST_F(CabezasRetrato, TheExpressionTableIsBuiltWithTheSequencesAndGoesWithThem) {
    EXPECT_EQ(TablaExpresiones::GetSecuenciaExpresion(1, 2), s.GetIndiceAnimacion(1, "INQUIETO"));
    EXPECT_EQ(TablaExpresiones::GetValorExpresion(1, 1), 10);
    s.Free();
    EXPECT_EQ(TablaExpresiones::GetSecuenciaExpresion(1, 2), -1);
}

TEST_F(CabezasRetrato, AHeadWithoutAspectFileRefusesAspectsAndNothingDrawsWithoutADevice) {
    CRetratoAnimado sinFichero;
    CRecursoABI recurso;
    ASSERT_EQ(recurso.Load("DATA\\ANIMS\\ABI\\CABEZA.ABI", 0), 0);
    ASSERT_EQ(sinFichero.Load(&recurso, "CABEZA.ABI"), 0); // no folder: no aspect file to look for
    EXPECT_FALSE(sinFichero.SetAspecto(3));
    EXPECT_FALSE(sinFichero.HasAspectos());
    EXPECT_TRUE(sinFichero.HasMascara());
    g_pDispositivoD3D = nullptr;
    EXPECT_NE(sinFichero.Draw(kRect, 0, 0), 0);
    g_pDispositivoD3D = m_disp.get();
}

} // namespace

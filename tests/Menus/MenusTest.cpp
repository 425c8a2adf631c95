// The menu graphics set and the mission title card through the software device: the draw log of a page
// change frame by frame, the pictures back after a device reset, and the cards' timing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../EngineGrafico/AyudaLibrerias.h"
#include "../EngineGrafico/Dibujo2DPrueba.h"
#include "EngineGrafico/Cache/CFactoriaGRL.h"
#include "EngineGrafico/Libreria/D3D/CTexturaD3D.h"
#include "Menus/CGraficosMenu.h"
#include "Menus/CRotuloMision.h"
#include "utils/Ficheros/CGestorFicheros.h"

namespace {

class BotonPrueba : public IWidgetMenu {
public:
    CRectangulo rect{100, 100, 40, 20};
    bool visible = true, encima = false;
    CRectangulo GetRectMenu() const override { return rect; }
    bool IsVisibleMenu() const override { return visible; }
    bool IsActivoMenu() const override { return true; }
    bool IsEncimaMenu() const override { return encima; }
};

grl::Imagen Cuadro(const char* nombre, uint32_t lado, int indice) {
    std::vector<std::vector<uint8_t>> filas;
    for (uint32_t y = 0; y < lado; y++)
        filas.push_back(grl::FilaPlana(std::vector<int>(lado, indice)));
    return prueba::ImagenGRL(nombre, 2, lado, filas);
}

class Menus : public Dibujo2DPrueba {
protected:
    void SetUp() override {
        Dibujo2DPrueba::SetUp();
        char plantilla[] = "/tmp/zelmar_menus_XXXXXX";
        ASSERT_NE(mkdtemp(plantilla), nullptr);
        m_carpeta = plantilla;
        Escribe("DATA/MENUS/MenuGraficoPrincipal.GRL",
                grl::EscribeGRL({Cuadro("M_ZelmarIII", 32, 3), Cuadro("M_FondoBoton_0", 8, 4),
                                 Cuadro("M_FondoBoton_0_Mask", 8, 200), Cuadro("M_IlumBoton_0", 8, 5),
                                 Cuadro("M_SelectBoton_0", 8, 6), Cuadro("M_Recuadro", 2000, 1)},
                                {prueba::PaletaGRL()}));
        Escribe("DATA/INTENDENCIA/GeneralIntendenciaHard.GRL",
                grl::EscribeGRL({Cuadro("AI_Banda_Fondo", 16, 7), Cuadro("AI_Banda_Fondo_Il", 16, 8),
                                 Cuadro("AI_Fondo_Rojo", 16, 9)},
                                {prueba::PaletaGRL()}));
        m_gestor.Init((m_carpeta + "/").c_str());
        g_pGestorFicheros = &m_gestor;
        m_factoria.Init();
        g_pFactoriaGRL = &m_factoria;
    }
    void TearDown() override {
        m_factoria.Free();
        g_pFactoriaGRL = nullptr;
        g_pGestorFicheros = nullptr;
        m_gestor.Free();
        std::filesystem::remove_all(m_carpeta);
        Dibujo2DPrueba::TearDown();
    }
    void Escribe(const std::string& relativo, const std::vector<uint8_t>& bytes) {
        std::filesystem::path ruta = std::filesystem::path(m_carpeta) / relativo;
        std::filesystem::create_directories(ruta.parent_path());
        std::ofstream(ruta, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // Texture factor alphas of the frame's draw calls.
    std::vector<uint32_t> Alfas() {
        std::vector<uint32_t> v;
        for (const auto& r : Dev()->GetRegistro())
            v.push_back(r.estado.render[d3d::D3DRS_TEXTUREFACTOR] >> 24);
        return v;
    }
    uint8_t PrimerTexel(int32_t slot) {
        CTexturaD3D* t = Pool()->GetTextura(slot);
        int32_t pitch = 0;
        uint8_t* p = t ? t->Lock(nullptr, &pitch) : nullptr;
        uint8_t v = p ? p[0] : 0;
        if (p) t->Unlock();
        return v;
    }

    std::string m_carpeta;
    CGestorFicheros m_gestor;
    CFactoriaGRL m_factoria;
};

TEST_F(Menus, ThreeButtonsSlideInThenFadeOutAcrossAPageChange) {
    CGraficosMenu menu;
    ASSERT_EQ(menu.Init(0), 0);
    // The textures are made on a picture's first draw: until then the menu keeps its library.
    EXPECT_EQ(m_factoria.GetNumLibrerias(), 1u);
    EXPECT_EQ(menu.GetImagen(15).slot, -1);
    EXPECT_TRUE(TieneImagenMenu(menu.GetImagen(15)));
    EXPECT_FALSE(TieneImagenMenu(menu.GetImagen(16))); // not in the library
    Empieza(0xff000000);
    DrawQuadImagenMenu(menu.GetImagen(52), 0, 0, 8, 8, 1.0f);
    Termina();
    EXPECT_FALSE(TieneImagenMenu(menu.GetImagen(52))); // larger than 1024: no texture, nothing drawn
    EXPECT_TRUE(Dev()->GetRegistro().empty());
    BotonPrueba botones[3];
    for (int i = 0; i < 3; i++) {
        botones[i].rect.y = 100 + 30 * i;
        menu.SetElementoBoton(i, 1, &botones[i], 15, 32, 38, true, 0, 0, 100, 1.0f);
    }
    menu.SetElementoFijo(3, 2, 15, -1, -1, true, 50, 60, 100, 1.0f);
    menu.SetPagina(1);
    menu.SetPagina(1); // the current page again restarts nothing
    // Base alpha of button 0, the number of draw calls and the transition flag, frame by frame.
    const uint32_t base[15] = {48, 96, 144, 192, 240, 255, 255, 159, 63, 0, 0, 0, 0, 0, 0};
    const uint8_t transicion[15] = {1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1};
    for (int f = 0; f < 15; f++) {
        if (f == 7) menu.SetPagina(2);
        Empieza(0xff000000);
        menu.Draw(nullptr);
        auto alfas = Alfas();
        Termina();
        // Background, then base, flash and highlight of each element drawn.
        const size_t llamadas = f < 14 ? 10 : 1 + 9 + 1;
        ASSERT_EQ(alfas.size(), llamadas) << f;
        EXPECT_EQ(alfas[0], 255u) << f;
        EXPECT_EQ(alfas[1], base[f]) << f;
        EXPECT_EQ(alfas[3], 0u) << f; // highlight: not hovered
        EXPECT_EQ(menu.m_transicion, transicion[f]) << f;
        // Grids while sliding (frames 0-5 in, 7-11 out: the sixth step out lands below 0), quads at rest.
        const bool rejilla = (f <= 5) || (f >= 7 && f <= 11);
        EXPECT_EQ(Dev()->GetRegistro()[1].tipo, rejilla ? d3d::D3DPT_TRIANGLELIST : d3d::D3DPT_TRIANGLESTRIP)
            << f;
        if (f == 14) {
            EXPECT_EQ(alfas[10], 48u); // the new page starts on the frame the old one goes
        }
        if (f == 0) {
            ASSERT_GE(menu.GetImagen(15).slot, 0);
            EXPECT_GE(menu.GetImagen(15).slotMascara, 0);
        }
    }
    // A forced device reset: every picture drawn again comes back with its pixels.
    m_disp->ResetDispositivo(CDescModoVideo{kLado, kLado, 16, 0});
    Empieza(0xff000000);
    menu.Draw(nullptr);
    Termina();
    ASSERT_GE(menu.GetImagen(0).slot, 0);
    ASSERT_GE(menu.GetImagen(15).slot, 0);
    EXPECT_EQ(PrimerTexel(menu.GetImagen(0).slot), 3);
    EXPECT_EQ(PrimerTexel(menu.GetImagen(15).slot), 4);
    EXPECT_EQ(PrimerTexel(menu.GetImagen(15).slotMascara), 200);
    menu.Free();
    EXPECT_EQ(m_factoria.GetNumLibrerias(), 0u); // the library went back to the cache
}

TEST_F(Menus, BlackPageFadesToFullOpacityOnItsSixthFrame) {
    CGraficosMenu menu;
    menu.Init(0);
    menu.SetPagina(26);
    CBufferMemoria16 buffer;
    buffer.Create(kLado, kLado);
    CSuperficieDibujo s;
    s.SetBuffer(&buffer);
    std::vector<uint32_t> fundido;
    for (int f = 0; f < 7; f++) {
        Empieza(0xffffffff);
        menu.Draw(&s);
        size_t antes = Dev()->GetRegistro().size();
        menu.DrawFundido(&s);
        EXPECT_EQ(antes, 0u); // no background and no elements on the black page
        fundido.push_back(Dev()->GetRegistro().size() - antes);
        Termina();
    }
    EXPECT_EQ(fundido[0], 0u);
    EXPECT_EQ(Pixel(3, 3), 0); // frame 6: 6 x 48 > 255, full black
}

TEST_F(Menus, TitleCardsFinishOnTheirFrames) {
    struct Caso {
        int32_t tipo;
        int32_t fin;
    } casos[] = {{0, 68}, {1, 116}, {6, 253}, {7, 0}};
    static std::vector<std::string> sonidos;
    sonidos.clear();
    CRotuloMision::SetSonido([](const char* id, float) { sonidos.push_back(id); });
    for (const Caso& c : casos) {
        CRotuloMision r;
        ASSERT_EQ(r.Init(c.tipo, u"TITULO", u"SUB"), 0);
        int32_t f = 0;
        while (!r.m_terminado && f < 400) {
            r.Update();
            Empieza(0xff000000);
            r.Draw(nullptr);
            Termina();
            f = r.GetFotogramas();
        }
        EXPECT_EQ(f, c.fin) << c.tipo;
    }
    EXPECT_EQ(sonidos, (std::vector<std::string>{"SIMI", "SMFA", "SJTE"}));
    CRotuloMision::SetSonido(nullptr);
}

TEST_F(Menus, StandardCardFlashesOnFramesElevenToFifteen) {
    CRotuloMision r;
    ASSERT_EQ(r.InitMision(0, -1), 0);
    std::vector<uint32_t> destellos;
    for (int f = 1; f <= 17; f++) {
        r.Update();
        Empieza(0xff000000);
        r.Draw(nullptr);
        auto alfas = Alfas();
        Termina();
        if (alfas.size() > 1) destellos.push_back(alfas[1]);
    }
    EXPECT_EQ(destellos, (std::vector<uint32_t>{96, 192, 223, 127, 31}));
}

TEST_F(Menus, CardWithoutItsPicturesOrTextsFails) {
    CRotuloMision r;
    EXPECT_EQ(r.Init(0, nullptr, u"SUB"), 1);
    EXPECT_FALSE(r.IsCargado());
    std::u16string largo(100, u'X');
    ASSERT_EQ(r.Init(0, largo.c_str(), u"SUB"), 0);
    EXPECT_EQ(std::u16string(r.GetTitulo()).size(), 63u);
    std::filesystem::remove(m_carpeta + "/DATA/INTENDENCIA/GeneralIntendenciaHard.GRL");
    CRotuloMision otra;
    EXPECT_EQ(otra.Init(0, u"T", u"S"), 1);
}

} // namespace

// The water overlay's tiles on the device: paletted or RGB565 textures holding the tile texels, made
// again after a device reset and for the night overlay; none on the software path; a view's meshes
// drawn over the tile view with the tile's texture.
#include "D3DPrueba.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "EngineGrafico/Escenario/CCapaAgua.h"
#include "EngineGrafico/Fondo3D/CMallaOndulada.h"
#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/CPaleta.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/D3D/CCurvasColor.h"
#include "tools/EscritorEscenario.h"
#include "utils/Ficheros/CGestorFicheros.h"

namespace fs = std::filesystem;
using namespace d3d;

namespace {

// The writer's tiles: texel i of tile t is (i + t) & 255; colour k of tile t's palette is (256t + k) x 97.
uint16_t ColorFichero(uint32_t t, uint32_t k) {
    return uint16_t((t * 256 + k) * 97);
}

class AguaDispositivo : public D3DPrueba {
protected:
    void SetUp() override {
        D3DPrueba::SetUp();
        char plantilla[] = "/tmp/zelmar_aguaXXXXXX";
        carpeta = std::string(mkdtemp(plantilla)) + "/";
        ficheros.Init(carpeta.c_str());
        anterior = g_pGestorFicheros;
        g_pGestorFicheros = &ficheros;
        CSuperficieDibujo::SetAceleracion2D(true);
        Escribe("E.H2O", esg::EscribeAgua(2, {{{"RIO", 1}, {"lago", 0}}}));
    }
    void TearDown() override {
        capa.Free();
        g_pGestorFicheros = anterior;
        fs::remove_all(carpeta);
        CSuperficieDibujo::SetAceleracion2D(true);
        D3DPrueba::TearDown();
    }
    void Escribe(const std::string& nombre, const std::vector<uint8_t>& datos) {
        std::ofstream(carpeta + nombre, std::ios::binary)
            .write(reinterpret_cast<const char*>(datos.data()), std::streamsize(datos.size()));
    }
    // Texels of tile t that differ from what `esperado(index)` says a texel of index i must hold.
    template <class F> size_t Diferentes(uint32_t t, F esperado) {
        CTexturaD3D* tex = Pool()->GetTextura(capa.GetTextura(t));
        if (!tex) return SIZE_MAX;
        int32_t pitch = 0;
        const uint8_t* d = tex->Lock(nullptr, &pitch);
        if (!d) return SIZE_MAX;
        size_t n = 0;
        for (uint32_t y = 0; y < 256; ++y)
            for (uint32_t x = 0; x < 256; ++x) {
                const uint8_t i = uint8_t(y * 256 + x + t);
                if (capa.GetFormato() == CCapaAgua::FORMATO_PALETA)
                    n += d[size_t(y) * pitch + x] != i;
                else
                    n += reinterpret_cast<const uint16_t*>(d + size_t(y) * pitch)[x] != esperado(t, i);
            }
        tex->Unlock();
        return n;
    }
    // Device palette entries of tile t that are not the file's colours widened to 8 bits.
    size_t PaletaDiferente(uint32_t t, uint16_t (*color)(uint32_t, uint32_t)) {
        PALETTEENTRY e[256];
        Dev()->GetPaletteEntries(uint32_t(Pool()->GetTextura(capa.GetTextura(t))->m_slotPaleta), e);
        size_t n = 0;
        for (uint32_t k = 0; k < 256; ++k) {
            const uint16_t c = color(t, k);
            n += e[k].peRed != (c >> 11) << 3 || e[k].peGreen != ((c >> 5) & 63) << 2 ||
                 e[k].peBlue != (c & 31) << 3 || e[k].peFlags != 255;
        }
        return n;
    }

    std::string carpeta;
    CGestorFicheros ficheros;
    CGestorFicheros* anterior = nullptr;
    CCapaAgua capa;
};

} // namespace

TEST_F(AguaDispositivo, TexturasPaletizadasORGB565SegunElDispositivo) {
    ASSERT_EQ(0, capa.Load("E.H2O"));
    ASSERT_EQ(CCapaAgua::FORMATO_PALETA, capa.GetFormato());
    for (uint32_t t = 0; t < 2; ++t) {
        EXPECT_EQ(D3DFMT_P8, Pool()->GetTextura(capa.GetTextura(t))->m_formato);
        EXPECT_EQ(0u, Diferentes(t, ColorFichero)) << t;
        EXPECT_EQ(0u, PaletaDiferente(t, ColorFichero)) << t;
    }
    // Without 8-bit paletted textures each index goes through the tile's palette into RGB565.
    capa.Free();
    CConfiguracionAdaptador config;
    config.formatos[0] = false;
    SetConfiguracionAdaptador(config);
    ASSERT_EQ(0, Crea());
    ASSERT_EQ(0, capa.Load("E.H2O"));
    ASSERT_EQ(CCapaAgua::FORMATO_RGB565, capa.GetFormato());
    for (uint32_t t = 0; t < 2; ++t) {
        EXPECT_EQ(D3DFMT_R5G6B5, Pool()->GetTextura(capa.GetTextura(t))->m_formato);
        EXPECT_EQ(0u, Diferentes(t, ColorFichero)) << t;
    }
    // The overlay's textures go with it.
    const uint64_t bytes = Pool()->GetBytesTexturas();
    capa.Free();
    EXPECT_EQ(bytes - 2 * 256 * 256 * 2, Pool()->GetBytesTexturas());
    EXPECT_EQ(-1, capa.GetTextura(0));
}

TEST_F(AguaDispositivo, UnResetYElAguaDeNocheRehacenLasTexturas) {
    ASSERT_EQ(0, capa.Load("E.H2O"));
    const uint64_t bytes = Pool()->GetBytesTexturas();
    m_disp->ResetDispositivo(CDescModoVideo{m_lado, m_lado, 16, 0});
    EXPECT_EQ(0, capa.ActualizaTexturas());
    EXPECT_EQ(bytes, Pool()->GetBytesTexturas()); // made again, not added
    for (uint32_t t = 0; t < 2; ++t) {
        EXPECT_EQ(0u, Diferentes(t, ColorFichero)) << t;
        EXPECT_EQ(0u, PaletaDiferente(t, ColorFichero)) << t;
    }
    // The night overlay's own palettes reach the textures.
    std::vector<uint8_t> noche = esg::EscribeAgua(2, {{{"RIO", 1}, {"lago", 0}}});
    const size_t paletas = 8 + 4 + 2 * 65536;
    for (uint32_t k = 0; k < 2 * 256; ++k)
        le::Store16(&noche[paletas + 4 * k], uint16_t(k * 31 + 5));
    Escribe("E_SUST.H2O", noche);
    ASSERT_EQ(0, capa.Load("E_SUST.H2O"));
    auto colorNoche = [](uint32_t t, uint32_t k) { return uint16_t((t * 256 + k) * 31 + 5); };
    for (uint32_t t = 0; t < 2; ++t)
        EXPECT_EQ(0u, PaletaDiferente(t, colorNoche)) << t;
    EXPECT_EQ(bytes, Pool()->GetBytesTexturas());
}

TEST_F(AguaDispositivo, PaletasDeTeselaYCurvasDelFondo) {
    CSuperficieDibujo::SetAceleracion2D(false);
    ASSERT_EQ(0, capa.Load("E.H2O"));
    // The software path makes no textures, but keeps the palettes.
    EXPECT_EQ(CCapaAgua::FORMATO_NINGUNO, capa.GetFormato());
    EXPECT_EQ(-1, capa.GetTextura(0));
    const CPaleta* p = capa.GetPaletaTesela(1);
    ASSERT_NE(nullptr, p);
    for (uint32_t k = 0; k < 256; ++k) {
        EXPECT_EQ(ColorFichero(1, k), p->GetRampa16(0)[k]) << k;
        EXPECT_EQ(ColorFichero(1, k), p->GetRampa16(1)[k]) << k;
    }
    // The background's curves reach row 1 only; without them row 1 is plain again.
    CCurvasColor gris;
    gris.InitTinte(0, 0, 0, CCurvasColor::TINTE);
    capa.SetFondo(&gris);
    size_t cambiados = 0;
    for (uint32_t k = 0; k < 256; ++k) {
        cambiados += p->GetRampa16(1)[k] != ColorFichero(1, k);
        EXPECT_EQ(ColorFichero(1, k), p->GetRampa16(0)[k]);
    }
    EXPECT_GT(cambiados, 0u);
    capa.SetFondo(nullptr);
    EXPECT_EQ(ColorFichero(1, 7), p->GetRampa16(1)[7]);
    // Nothing is drawn off the device path.
    ASSERT_EQ(0, capa.LoadItems(0));
    CBufferMemoria16 b;
    ASSERT_EQ(0, b.Create(64, 64));
    CSuperficieDibujo s;
    s.SetBuffer(&b);
    Dev()->VaciaRegistro();
    const float origen[2] = {0, 0};
    capa.Draw(&s, 0, origen, CVistaTeselasOndulada{}, 1.0f);
    EXPECT_TRUE(Dev()->GetRegistro().empty());
}

TEST_F(AguaDispositivo, LasMallasDeUnaVistaSeDibujanConSuTesela) {
    ASSERT_EQ(0, capa.Load("E.H2O"));
    ASSERT_EQ(0, capa.LoadItems(0));
    const float vel[2] = {0.5f, 0.25f};
    capa.SetItem(0, "rio", vel, 0, 100, 1);
    CBufferMemoria16 b;
    ASSERT_EQ(0, b.Create(64, 64));
    CSuperficieDibujo s;
    s.SetBufferRect(&b, {4, 4, 50, 50});
    m_disp->SetViewport({0, 0, 64, 64}, 0.0f, 1.0f);
    m_disp->Clear(true, true, 0xFF000000u, 1.0f);
    m_disp->BeginFrame();
    m_disp->BeginScene();
    Dev()->VaciaRegistro();
    const CVerticeAgua antes = capa.GetVista(0).items[0].vertices[1];
    const float origen[2] = {2.7f, -1.2f};
    capa.Draw(&s, 0, origen, CVistaTeselasOndulada{}, 0.5f);
    const auto& log = Dev()->GetRegistro();
    ASSERT_EQ(2u, log.size());
    // The first item names tile 1, the second tile 0.
    for (uint32_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(log[i].indexado);
        EXPECT_EQ(D3DPT_TRIANGLELIST, log[i].tipo);
        EXPECT_EQ(2u, log[i].numPrimitivas);
        EXPECT_EQ(Pool()->GetTextura(capa.GetTextura(1 - i))->GetTextura(), log[i].texturas[1]);
    }
    // A drawn frame moves the phases on by the vertex's speeds and the texture position by the wobble.
    const CVerticeAgua& v = capa.GetVista(0).items[0].vertices[1];
    EXPECT_FLOAT_EQ(antes.fase[0] + antes.velocidad[0], v.fase[0]);
    EXPECT_NEAR(v.uReposo + 7.0 * std::cos(antes.fase[0] * 3.14159265358979 / 180.0), v.u, 1e-3);
    m_disp->EndScene();
    m_disp->EndFrame();
    // Unusable arguments draw nothing.
    Dev()->VaciaRegistro();
    const float malo[2] = {std::nanf(""), 0};
    capa.Draw(&s, 0, malo, CVistaTeselasOndulada{}, 1.0f);
    capa.Draw(&s, 7, origen, CVistaTeselasOndulada{}, 1.0f);
    EXPECT_TRUE(Dev()->GetRegistro().empty());
}

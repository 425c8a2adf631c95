// Palettes: ramps by factors, the brightness transform, row counts, and the effect ramps of the FX
// palette library.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "EngineGrafico/Libreria/CPaleta.h"
#include "EngineGrafico/Libreria/CPaletasFX.h"
#include "EngineGrafico/Libreria/D3D/CCurvasColor.h"
#include "tests/EngineGrafico/AyudaLibrerias.h"

TEST(Paleta, RampByFactorsClampsAndCoversTheAskedRange) {
    CPaleta p;
    ASSERT_EQ(p.Create(256, 2), 0);
    for (int i = 0; i < 256; i++) {
        p.GetColores()[i * 3] = 200;
        p.GetColores()[i * 3 + 1] = 100;
        p.GetColores()[i * 3 + 2] = 50;
    }
    p.BuildRampa(g_FormatoRGB565, 2, 2, 2, 1, 10, -1);
    uint16_t esperado = uint16_t((255 >> 3) << 11 | (200 >> 2) << 5 | (100 >> 3));
    EXPECT_EQ(p.GetRampa16(1)[9], 0);
    EXPECT_EQ(p.GetRampa16(1)[10], esperado);
    EXPECT_EQ(p.GetRampa16(1)[255], esperado);
    EXPECT_EQ(p.GetRampa16(0)[10], 0);
    // Same count keeps the cache; another count drops it.
    uint16_t* cache = p.GetRampa16(0);
    EXPECT_EQ(p.SetNumRampas(2), 0);
    EXPECT_EQ(p.GetRampa16(0), cache);
    EXPECT_EQ(p.SetNumRampas(3), 0);
    EXPECT_EQ(p.GetRampa16(0), nullptr);
    EXPECT_EQ(p.SetNumRampas(0), 1);
    EXPECT_EQ(CPaleta().Create(0, 1), 1);
}

TEST(Paleta, RampThroughColourCurvesPacksTheCurvedColours) {
    CPaleta p;
    ASSERT_EQ(0, p.Create(4, 2));
    const uint8_t colores[12] = {9, 9, 9, 255, 255, 255, 0, 0, 0, 100, 50, 200};
    std::copy(colores, colores + 12, p.GetColores());
    CCurvasColor tinte;
    tinte.InitTinte(255, 0, 0, CCurvasColor::TINTE); // red scaled by the colour's lightness
    p.BuildRampaTransformada(g_FormatoRGB565, 1.0f, tinte, 1, 1, -1);
    const uint16_t* fila = p.GetRampa16(1);
    EXPECT_EQ(0, fila[0]); // before the first colour asked for
    EXPECT_EQ(0xF800, fila[1]);
    EXPECT_EQ(0, fila[2]);
    EXPECT_EQ((116 >> 3) << 11, fila[3]); // 255 x 350 / 765, truncated
    EXPECT_EQ(0, p.GetRampa16(0)[1]);     // other rows untouched

    // Curves with a factor beyond 1 saturate; the FX format drops green's lowest bit.
    CCurvasColor curvas;
    curvas.InitCurvas(1, CCurvasColor::CURVAS);
    curvas.m_curvas[0] = {7, 2, {{0, 0}, {255, 255}}};
    p.BuildRampaTransformada(g_FormatoFX, 2.0f, curvas, 0, 3, 1);
    EXPECT_EQ(25 << 11 | 12 << 6 | 31, p.GetRampa16(0)[3]); // (200, 100, 255)
    EXPECT_EQ(0, p.GetRampa16(0)[2]);
}

// Every colour of a ramp, eight at a time or one by one, is its channels scaled, truncated, clamped to
// 0..255 and packed, whatever the factor (above 1, below 0, fractional) and wherever the range starts.
TEST(Paleta, EveryRampColourIsItsChannelsScaledClampedAndPacked) {
    CPaleta p;
    ASSERT_EQ(p.Create(256, 1), 0);
    for (int i = 0; i < 256 * 3; i++)
        p.GetColores()[i] = uint8_t(i * 37 + i / 3);
    const struct {
        float r, g, b;
    } factores[] = {{1, 1, 1}, {0.5f, 2, 0.3337f}, {0, -1, 255}, {1.0f / 64, 0.99f, 1.5f}};
    for (const FormatoPixel* f : {&g_FormatoRGB565, &g_FormatoFX})
        for (const auto& k : factores) {
            p.BuildRampa(*f, 0, 0, 0, 0, 0, -1);
            p.BuildRampa(*f, k.r, k.g, k.b, 0, 3, 250);
            const uint16_t* fila = p.GetRampa16(0);
            for (int i = 0; i < 256; i++) {
                const uint8_t* c = p.GetColores() + i * 3;
                const auto canal = [](uint8_t v, float factor, int der, int izq) {
                    const int r = std::clamp(int(float(v) * factor), 0, 255);
                    return (r >> der) << izq;
                };
                const uint16_t esperado =
                    i < 3 || i >= 253 ? 0
                                      : uint16_t(canal(c[0], k.r, f->desplDerR, f->desplIzqR) +
                                                 canal(c[1], k.g, f->desplDerG, f->desplIzqG) +
                                                 canal(c[2], k.b, f->desplDerB, f->desplIzqB));
                ASSERT_EQ(fila[i], esperado) << "colour " << i << " factors " << k.r << " " << k.g << " " << k.b;
            }
        }
}

TEST(Paleta, SmallPalettesStillGiveRowsWideEnoughForAnyIndex) {
    CPaleta p;
    ASSERT_EQ(p.Create(4, 1), 0);
    p.BuildRampa(g_FormatoRGB565, 1, 1, 1, 0, 0, -1);
    EXPECT_GE(p.GetPasoFila(), 256u);
    EXPECT_EQ(p.GetRampa16(0)[255], 0); // inside the row, and black
}

TEST(Paleta, BrightnessTransformRunsFromBlackThroughTheColours) {
    uint8_t colores[6] = {200, 100, 50, 255, 255, 255};
    uint16_t fila[2];
    CTransformacionColor* t = GetTransformacionBrillo();
    t->BuildRampa16(16, 32, fila, colores, 2);
    EXPECT_EQ(fila[0], uint16_t((200 & 0xf8) << 8 | (100 & 0xfc) << 3 | 50 >> 3));
    EXPECT_EQ(fila[1], 0xffff);
    t->BuildRampa16(0, 32, fila, colores, 2);
    EXPECT_EQ(fila[0], 0);
    t->BuildRampa16(31, 32, fila, colores, 2);
    EXPECT_GT(fila[0] >> 11, 200 >> 3); // brighter than the colour
}

namespace {
std::vector<uint8_t> g_bytesFX;
CLibreriaGrafica* CargaDesdeMemoria(const char*) {
    auto* lib = new CLibreriaGrafica;
    if (lib->LoadMemoria(g_bytesFX.data(), g_bytesFX.size())) {
        delete lib;
        return nullptr;
    }
    return lib;
}
void Libera(CLibreriaGrafica* lib) {
    delete lib;
}
} // namespace

TEST(PaletasFX, EffectRampsAreBuiltForThePalettesPresent) {
    // No "Shock16" here: the others are still built.
    g_bytesFX = grl::EscribeGRL(
        {}, {prueba::PaletaGRL("Reddish32"), prueba::PaletaGRL("Gray32"), prueba::PaletaGRL("Corriente")});
    CPaletasFX::SetCargador(CargaDesdeMemoria, Libera);
    CPaletasFX fx;
    ASSERT_EQ(fx.Load("DATA\\FX\\FX.GRL"), 0);
    EXPECT_TRUE(fx.IsCargada());
    CLibreriaGrafica* lib = fx.GetLibreria();
    CPaleta* rojiza = lib->GetPaleta("Reddish32");
    CPaleta* gris = lib->GetPaleta("Gray32");
    ASSERT_EQ(rojiza->GetNumFilas(), 32u);
    auto p = prueba::PaletaVariada();
    // The last reddish row is the colours themselves in the FX format (lowest green bit 0).
    for (int i = 0; i < 256; i++)
        ASSERT_EQ(rojiza->GetRampa16(31)[i], p[size_t(i)] & 0xffdf) << i;
    // The last grey row is half brightness.
    EXPECT_EQ(gris->GetRampa16(31)[4], uint16_t((127 >> 3) << 11 | (127 >> 3) << 6 | (127 >> 3)));
    // A plain palette keeps row 0 as RGB565.
    EXPECT_EQ(lib->GetPaleta("Corriente")->GetRampa16(0)[6], p[6]);
    fx.Free();
    EXPECT_FALSE(fx.IsCargada());

    g_bytesFX = grl::EscribeGRL({}, {prueba::PaletaGRL("Shock16")});
    ASSERT_EQ(fx.Load("X"), 0);
    CPaleta* choque = fx.GetLibreria()->GetPaleta("Shock16");
    // Row 0 lights colours 0 to trunc(256 x 0.12109375) - 1 with a rising ramp, halved at its end.
    const uint16_t* f0 = choque->GetRampa16(0);
    EXPECT_EQ(f0[29], uint16_t((int(0.3f * 30 / 31 * 255) / 8) * 0x841));
    EXPECT_EQ(f0[30], uint16_t((int(0.15f * 255) / 8) * 0x841));
    EXPECT_EQ(f0[31], 0);
    for (int j = 0; j < 255; j++)
        EXPECT_EQ(choque->GetRampa16(15)[j], 0);
    g_bytesFX.clear();
    EXPECT_EQ(fx.Load("X"), 1);
    CPaletasFX::SetCargador(nullptr, nullptr);
}

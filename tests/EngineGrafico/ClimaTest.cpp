// Weather: the rain and snow picture loops, thunder and the lightning flash, their layers in the draw
// log, the shared textures, and the splashes a rainy tick scatters on the scenario's ground.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../Juego/Geometria/EscenarioPrueba.h"
#include "../utils/EntornoFicheros.h"
#include "AyudaLibrerias.h"
#include "EngineGrafico/Cache/CFactoriaGRL.h"
#include "EngineGrafico/Clima/CEfectoLluvia.h"
#include "EngineGrafico/Clima/CEfectoNieve.h"
#include "EngineGrafico/Clima/IClima.h"
#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/CModoVideo.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Libreria/D3D/CGestorTexturas.h"
#include "Juego/Mundo/CSueloEscenario.h"
#include "Plataforma/D3D/Direct3D.h"
#include "utils/LittleEndian.h"

namespace {

// The arguments of one PlaySonidoEx call, kept so that the thunder can be counted and checked.
struct Sonido {
    std::string codigo;
    int32_t escenario, grupo;
    float volumen, factor;
};
struct Anim {
    float p[3];
    std::string libreria;
};

// The world as the effects see it: a test sets the lightning counter and the scenario, runs ticks
// and draws, and then reads the sounds and animations that were asked for.
class MundoFalso : public IMundoClima {
public:
    int32_t GetContadorRayos() const override { return rayos; }
    void PlaySonidoEx(const char* c, int32_t e, int32_t g, float v, float f) override {
        sonidos.push_back({c, e, g, v, f});
    }
    // Ground exists for scenario 0 alone, and only once a test has built one; otherwise the effect
    // gets null. The wrapper is pointed at the scenario again on each call, so a test may set it
    // at any time, and it is mutable because this method is const.
    const ISueloClima* GetSuelo(int32_t e) const override {
        suelo.SetEscenario(escenario.get());
        return e == 0 && escenario ? &suelo : nullptr;
    }
    void AddAnim2D(int32_t, const float* p, const char* l) override {
        anims.push_back({{p[0], p[1], p[2]}, l});
    }
    int32_t rayos = 0;
    std::vector<Sonido> sonidos;
    std::vector<Anim> anims;
    std::unique_ptr<CEscenario> escenario;
    mutable CSueloEscenario suelo;
};

// A view of 800 x 600 whose screen points are the world's (x, y).
class RenderFalso : public IRenderClima {
public:
    void GetTamanoVista(int32_t* a, int32_t* h) const override {
        *a = ancho;
        *h = alto;
    }
    float GetEscala() const override { return 1.0f; }
    // Only x and y are written; the height in m[2] is left as the caller had it.
    void PantallaAMundo(float x, float y, float* m) const override {
        m[0] = x;
        m[1] = y;
    }
    int32_t GetTexturaFondo() const override { return -1; }
    // The same size as the buffer made in the fixture's SetUp. The splash counts expected below
    // depend on it.
    int32_t ancho = 800, alto = 600;
};

// Sectors of the given heights side by side, each 400 wide and 600 deep.
std::unique_ptr<CEscenario> Franjas(const std::vector<int>& alturas) {
    const int n = int(alturas.size());
    std::string t = "[ .NOMBRE lluvia .VERTICES (";
    for (int j = 0; j <= 1; ++j)
        for (int i = 0; i <= n; ++i)
            t += " ( " + std::to_string(i * 400) + " " + std::to_string(j * 600) + " )";
    t += " ) .SECTORES (\n";
    // Vertices run row by row, n + 1 to a row, and a sector goes round its four corners. With n =
    // 2 the rows are 0 1 2 and 3 4 5, so sector 0 is 0 1 4 3 and sector 1 is 1 2 5 4; they share
    // the border 1-4 at x = 400.
    for (int i = 0; i < n; ++i)
        t += "[ .V ( " + std::to_string(i) + " " + std::to_string(i + 1) + " " + std::to_string(n + 2 + i) +
             " " + std::to_string(n + 1 + i) + " ) .ALTURA " + std::to_string(alturas[size_t(i)]) +
             " .FLAGS ( TRANSITABLE ) ]\n";
    t += ") ]\n";
    return prueba::Carga(prueba::Compila(t, 0));
}

// The first texel of picture i is i + 1, so no two pictures are alike. Zero gives a library file
// with no pictures in it.
std::vector<uint8_t> Libreria(uint32_t imagenes) {
    std::vector<grl::Imagen> v;
    for (uint32_t i = 0; i < imagenes; ++i)
        v.push_back(prueba::ImagenGRL(("F" + std::to_string(i)).c_str(), 2, 2,
                                      {grl::FilaPlana({int(i) + 1, 0}), grl::FilaPlana({0, 1})}));
    return grl::EscribeGRL(v, {prueba::PaletaGRL()}, 101);
}

// Effects are locals of the test bodies, so they are destroyed before TearDown takes away the
// device and the factory they use.
class Clima : public EntornoFicheros {
protected:
    void SetUp() override {
        EntornoFicheros::SetUp();
        Escribe("DATA/ATM/ATMLluviaHard.GRL", Libreria(8));
        Escribe("DATA/ATM/ATMNieveHard.GRL", Libreria(3));
        factoria.Init();
        g_pFactoriaGRL = &factoria;
        d3d::CConfiguracionAdaptador config;
        // Set before the device is created, so that it keeps the log of draws the tests read.
        config.registrarDibujos = true;
        d3d::SetConfiguracionAdaptador(config);
        disp = std::make_unique<CDispositivoD3D>();
        g_pDispositivoD3D = disp.get();
        ASSERT_EQ(0, disp->Create(CDescModoVideo{64, 64, 16, 0}, nullptr));
        ASSERT_EQ(0, buffer.Create(800, 600));
        sup.SetBuffer(&buffer);
    }
    void TearDown() override {
        disp.reset();
        g_pDispositivoD3D = nullptr;
        d3d::ResetConfiguracionAdaptador();
        g_pFactoriaGRL = nullptr;
        factoria.Free();
        EntornoFicheros::TearDown();
    }
    d3d::CDispositivo* Dev() { return disp->GetDispositivo(); }
    // The log must not be empty. The reference points into the log, so a test that draws again
    // before looking should copy the entry.
    const d3d::CRegistroDibujo& Ultimo() { return Dev()->GetRegistro().back(); }
    // The first vertex's field at a byte offset, of the last batch of a format.
    float CampoVertice(int32_t formato, uint32_t vertice, uint32_t offset) {
        const CVerticesDinamicos& v = disp->GetVerticesDinamicos(formato);
        // A batch starts inicioLote vertices into the shared buffer. In VERT_RHW_COLOR_TEX2 the
        // texture pairs start at byte 20 (16 of position, 4 of colour) and byte 28; in
        // VERT_RHW_TEX1 the one pair starts at byte 16.
        return le::LoadF32(v.buffer->GetDatos() + (v.inicioLote + vertice) * v.stride + offset);
    }

    CFactoriaGRL factoria;
    std::unique_ptr<CDispositivoD3D> disp;
    CBufferMemoria16 buffer;
    CSuperficieDibujo sup;
    MundoFalso mundo;
    RenderFalso render;
};

} // namespace

TEST_F(Clima, RainLoopsOverAllButTheLastPictureAndCopiesTheLightningCounter) {
    CEfectoLluvia lluvia;
    ASSERT_EQ(0, lluvia.Init(&mundo, &render, 0, 0));
    std::vector<int32_t> vistos;
    for (int i = 0; i < 9; ++i) {
        mundo.rayos = 100 + i;
        // The effect reads the counter in Tick, so a new value in the world has no effect until
        // the next tick.
        lluvia.Tick(false);
        vistos.push_back(lluvia.GetFotograma());
        EXPECT_EQ(100 + i, lluvia.GetRayo());
    }
    // Eight pictures give a loop of seven, 0 to 6: the seventh tick is back at 0 and picture 7 is
    // never shown.
    EXPECT_EQ((std::vector<int32_t>{1, 2, 3, 4, 5, 6, 0, 1, 2}), vistos);
    CEfectoNieve nieve;
    ASSERT_EQ(0, nieve.Init());
    vistos.clear();
    for (int i = 0; i < 4; ++i) {
        nieve.Tick();
        vistos.push_back(nieve.GetFotograma());
    }
    // Snow, unlike rain, uses its last picture too: three pictures, and the third tick is back at
    // 0.
    EXPECT_EQ((std::vector<int32_t>{1, 2, 0, 1}), vistos);
}

TEST_F(Clima, MissingOrEmptyLibrariesLeaveTheEffectUninitialised) {
    CEfectoLluvia fuerte; // heavy rain has no library here
    EXPECT_EQ(1, fuerte.Init(&mundo, &render, 0, 1));
    EXPECT_FALSE(fuerte.IsInicializado());
    Escribe("DATA/ATM/ATMNieveHard.GRL", Libreria(0));
    CEfectoNieve nieve;
    EXPECT_EQ(1, nieve.Init());
    EXPECT_FALSE(nieve.IsInicializado());
    // A failed Init must not keep a use of any library, or the factory would still count one here.
    EXPECT_EQ(0u, factoria.GetNumLibrerias());
    // Drawing an effect whose Init failed is allowed and does nothing.
    nieve.Draw(&sup, 0, 1.0f);
    EXPECT_TRUE(Dev()->GetRegistro().empty());
}

// Only the top byte, the blend alpha, changes. It is full up to 11, falls by 0x20 a count from
// 0xDF at 12 to 0x5F at 16, climbs back to 0xBF at 19 and is full again from 20.
TEST_F(Clima, LightningFlashTable) {
    const struct {
        int32_t rayo;
        uint32_t factor;
    } casos[] = {{10, 0xFFFFFFE0}, {11, 0xFFFFFFE0}, {12, 0xDFFFFFE0}, {15, 0x7FFFFFE0}, {16, 0x5FFFFFE0},
                 {17, 0x7FFFFFE0}, {19, 0xBFFFFFE0}, {20, 0xFFFFFFE0}, {200, 0xFFFFFFE0}};
    for (const auto& c : casos)
        EXPECT_EQ(c.factor, CEfectoLluvia::GetFactorRayo(c.rayo)) << c.rayo;
}

TEST_F(Clima, ThunderStartsOnEveryDrawAtSeventeen) {
    CEfectoLluvia lluvia;
    ASSERT_EQ(0, lluvia.Init(&mundo, &render, 0, 0));
    disp->BeginScene();
    for (int32_t rayo : {16, 17, 18}) {
        mundo.rayos = rayo;
        lluvia.Tick(false);
        lluvia.Draw(&sup, 0, 1.0f);
    }
    // Of the counts 16, 17 and 18 only 17 plays a sound.
    ASSERT_EQ(1u, mundo.sonidos.size());
    mundo.rayos = 17;
    lluvia.Tick(false);
    lluvia.Draw(&sup, 0, 1.0f);
    // The sound belongs to the draw, not to the tick: two draws after one tick at 17 add two
    // sounds, which makes three in all.
    lluvia.Draw(&sup, 1, 1.0f);
    disp->EndScene();
    ASSERT_EQ(3u, mundo.sonidos.size());
    for (const Sonido& s : mundo.sonidos) {
        EXPECT_TRUE(s.codigo == "TRN1" || s.codigo == "TRN2" || s.codigo == "TRN3") << s.codigo;
        EXPECT_EQ(3, s.grupo);
        EXPECT_GE(s.volumen, 0.63f);
        EXPECT_LE(s.volumen, 1.0f);
        EXPECT_EQ(1.0f, s.factor);
    }
    // The sound comes from the rain's own generator seeded from "LLUVIA": the same run gives the same codes.
    CEfectoLluvia otra;
    ASSERT_EQ(0, otra.Init(&mundo, &render, 0, 0));
    CAleatorio a;
    a.Set("LLUVIA");
    const char* codigos[5] = {"TRN1", "TRN1", "TRN2", "TRN3", "TRN3"};
    // The first number of the generator picks the first thunder, so ticks without rain must not
    // take any number from it. TRN1 and TRN3 fill two of the five places each, TRN2 one.
    EXPECT_EQ(codigos[a.Next() % 5], mundo.sonidos[0].codigo);
}

TEST_F(Clima, LayersInTheDrawLog) {
    CEfectoLluvia lluvia;
    CEfectoNieve nieve;
    ASSERT_EQ(0, lluvia.Init(&mundo, &render, 0, 0));
    ASSERT_EQ(0, nieve.Init());
    const float camara[3] = {100, 50, 0};
    lluvia.SetCamara(camara);
    nieve.SetCamara(camara);
    mundo.rayos = 16;
    lluvia.Tick(false);
    nieve.Tick();
    disp->BeginScene();
    lluvia.Draw(&sup, 0, 1.0f);
    ASSERT_EQ(1u, Dev()->GetRegistro().size());
    // Copied, because the snow drawn below adds to the log.
    const d3d::CRegistroDibujo rl = Ultimo();
    EXPECT_EQ(d3d::D3DPT_TRIANGLESTRIP, rl.tipo);
    EXPECT_EQ(2u, rl.numPrimitivas);
    // Lightning count 16 is the lowest point of the flash table, so a factor that ignored the
    // counter would show here.
    EXPECT_EQ(0x5FFFFFE0u, rl.estado.render[d3d::D3DRS_TEXTUREFACTOR]);
    EXPECT_EQ(uint32_t(d3d::D3DBLEND_ONE), rl.estado.render[d3d::D3DRS_DESTBLEND]);
    EXPECT_EQ(uint32_t(d3d::D3DTOP_BLENDFACTORALPHA), rl.estado.etapas[1][d3d::D3DTSS_COLOROP]);
    // The picture shown, 1 after one tick, in its own texture.
    const CTexturaClima& compartida = CEfectoLluvia::GetTexturaCompartida();
    ASSERT_GE(compartida.fotogramas.size(), 2u);
    EXPECT_EQ(disp->GetGestorTexturas()->GetTextura(compartida.fotogramas[1])->GetTextura(), rl.texturas[1]);
    // First pair: the screen point / 1024; second: u0 = (trunc(tick + 0.8 x camera x + 1) mod 256) / 256.
    EXPECT_FLOAT_EQ(800.0f / 1024.0f, CampoVertice(VERT_RHW_COLOR_TEX2, 3, 20));
    // One tick and camera x = 100 give 1 + 80 + 1 = 82.
    EXPECT_FLOAT_EQ(82.0f / 256.0f, CampoVertice(VERT_RHW_COLOR_TEX2, 0, 28));
    nieve.Draw(&sup, 0, 1.0f);
    disp->EndScene();
    const d3d::CRegistroDibujo rn = Ultimo();
    EXPECT_EQ(d3d::D3DPT_TRIANGLESTRIP, rn.tipo);
    // Snow is given no world at Init, so the lightning count of 16 leaves its factor alone.
    EXPECT_EQ(0xFF000000u, rn.estado.render[d3d::D3DRS_TEXTUREFACTOR]);
    EXPECT_EQ(uint32_t(d3d::D3DBLEND_ONE), rn.estado.render[d3d::D3DRS_DESTBLEND]);
    // Snow over 800 x 600 spans u0 .. u0 + 1.0.
    const float u0 = CampoVertice(VERT_RHW_TEX1, 0, 16), u1 = CampoVertice(VERT_RHW_TEX1, 1, 16);
    // The same tick and camera as the rain give one less here, 81.
    EXPECT_FLOAT_EQ(81.0f / 256.0f, u0);
    EXPECT_FLOAT_EQ(u0 + 1.0f, u1);
    EXPECT_FLOAT_EQ(1.0f, CampoVertice(VERT_RHW_TEX1, 3, 20));
}

// Each picture of the loop is converted into a texture of its own once: views showing different pictures,
// and the loop coming round again, convert nothing more.
TEST_F(Clima, ViewsShareTheTexturesAndEachPictureIsConvertedOnce) {
    CEfectoLluvia a, b;
    ASSERT_EQ(0, a.Init(&mundo, &render, 0, 0));
    ASSERT_EQ(0, b.Init(&mundo, &render, 0, 0));
    const CTexturaClima& t = CEfectoLluvia::GetTexturaCompartida();
    const int32_t slot = t.slot;
    ASSERT_GE(slot, 0);
    EXPECT_EQ(2, t.usos);
    // The rain's last picture is left out of the loop: 8 - 1 = 7 pictures shown.
    const int32_t limite = int32_t(t.libreria->GetNumImagenes()) - 1;
    // With a loop of one picture, the first two textures compared below would be the same.
    ASSERT_GE(limite, 2);
    std::vector<const void*> texturas;
    const int32_t antes = t.conversiones;
    disp->BeginScene();
    for (int32_t vuelta = 0; vuelta < 3 * limite; ++vuelta) {
        a.Tick(false);
        a.Draw(&sup, 0, 1.0f);
        texturas.push_back(Ultimo().texturas[1]);
        b.Draw(&sup, 0, 1.0f); // b still shows picture 0
        // After b's draw the last picture used is 0 again, so the two views switch pictures at
        // every draw. With a single shared texture, each switch would mean another conversion.
        EXPECT_EQ(0, t.subida);
    }
    disp->EndScene();
    // Over 21 rounds a shows 1 to 6 and 0, while b shows 0 throughout: seven different pictures,
    // so seven conversions.
    EXPECT_EQ(limite, t.conversiones - antes) << "the pictures shown, once each";
    EXPECT_NE(texturas[0], texturas[1]);
    // Entry 0 was drawn after one tick and entry 7 after eight; 8 mod 7 = 1, so both are picture
    // 1.
    EXPECT_EQ(texturas[0], texturas[size_t(limite)]) << "the loop comes round to the same texture";
    a.Free();
    // The textures belong to all the rain effects together: b still uses them after a is freed,
    // and the last Free gives them up.
    EXPECT_EQ(slot, t.slot);
    b.Free();
    EXPECT_EQ(-1, t.slot);
    EXPECT_EQ(0, t.usos);
    EXPECT_TRUE(t.fotogramas.empty());
}

TEST_F(Clima, TwentyFourSplashesAt800x600OnFlatGround) {
    EXPECT_EQ(24, CEfectoLluvia::GetNumChapoteos(800, 600));
    // A small view may get no splashes at all.
    EXPECT_EQ(0, CEfectoLluvia::GetNumChapoteos(100, 100));
    // Two strips of 400 x 600 cover the whole 800 x 600 view, so each point picked on the screen
    // has floor under it. Equal heights leave no drop at their shared border.
    mundo.escenario = Franjas({0, 0});
    ASSERT_TRUE(mundo.escenario);
    CEfectoLluvia lluvia;
    ASSERT_EQ(0, lluvia.Init(&mundo, &render, 0, 0));
    lluvia.Tick(false);
    // A tick without rain moves the picture on but scatters nothing.
    EXPECT_TRUE(mundo.anims.empty());
    lluvia.Tick(true);
    // No sector offers an edge, so only the plain splashes are made, each 3 above the floor.
    ASSERT_EQ(24u, mundo.anims.size());
    for (const Anim& a : mundo.anims) {
        EXPECT_FLOAT_EQ(3.0f, a.p[2]);
        EXPECT_GE(a.p[0], 0.0f);
        EXPECT_LE(a.p[0], 800.0f);
        EXPECT_LE(a.p[1], 600.0f);
        EXPECT_TRUE(a.libreria == "chapoteosA.AN2" || a.libreria == "chapoteosB.AN2" ||
                    a.libreria == "chapoteosC.AN2" || a.libreria == "GOTA.AN2");
    }
    // A flat sector without edges leaves the edge location at the probe height.
    float p[3];
    // The result is not null even though no edge was found. The sign of that is the height, still
    // ALTURA_SONDA, and the rainy tick above made no splash from such a place.
    ASSERT_NE(nullptr, lluvia.BuscaSitioChapoteo(true, p));
    EXPECT_EQ(CEfectoLluvia::ALTURA_SONDA, p[2]);
}

TEST_F(Clima, EdgeSplashesLieOnTheDropBetweenTwoFloors) {
    // A plateau at 200 beside ground at 0: the shared border is a drop seen from the plateau and a wall
    // seen from the ground; both put the splash on the border at the ground's height.
    mundo.escenario = Franjas({200, 0});
    ASSERT_TRUE(mundo.escenario);
    CEfectoLluvia lluvia;
    ASSERT_EQ(0, lluvia.Init(&mundo, &render, 0, 0));
    lluvia.Tick(true);
    uint32_t borde = 0;
    for (const Anim& a : mundo.anims) {
        // Plain splashes lie 3 above floors at 200 or 0, so a height of exactly 0 can only be an
        // edge splash.
        if (a.p[2] == 0.0f) {
            ++borde;
            // The outer borders of the scenario do not count as edges: each of these splashes is
            // on the shared border at x = 400.
            EXPECT_FLOAT_EQ(400.0f, a.p[0]);
        } else {
            EXPECT_TRUE(a.p[2] == 3.0f || a.p[2] == 203.0f) << a.p[2];
        }
    }
    // Either strip touches the drop, so each of the 24 tries for an edge succeeds; with the 24
    // plain splashes that makes 48.
    EXPECT_EQ(24u, borde);
    EXPECT_EQ(48u, mundo.anims.size());
}

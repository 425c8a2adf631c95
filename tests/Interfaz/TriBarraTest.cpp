// The soldier's three gauges and a portrait's upright life bar: which pictures a frame draws in which order, how much of each shows, and
// the demo panel's gauges built from their pictures (a layout without them builds none).
#include "InterfazDemo.h"

#include "EngineGrafico/Cache/CFactoriaGRL.h"
#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"

#include "Interfaz/ControlTerminal/CElementoTerminal.h"
#include "Interfaz/ControlTerminal/CVentanaTerminal.h"

#include <array>
#include <cstring>
#include <string>

namespace prueba {
namespace {

using Trazos = std::vector<std::pair<int32_t, int32_t>>;

// Takes its arrays by value so that each case can be written as plain lists; index 0 to 2 is the
// same gauge in all of them. The result is copied into pairs, which compare with == and print when
// a case fails.
Trazos Plan(std::array<int32_t, 3> niveles, std::array<int32_t, 3> orden, std::array<uint8_t, 3> mostrados,
            bool cristal, std::array<bool, 3> hay = {true, true, true}) {
    Trazos t;
    for (const auto& x :
         CVentanaTriBarra::GetTrazos(niveles.data(), orden.data(), mostrados.data(), cristal, hay.data()))
        t.emplace_back(x.imagen, x.nivel);
    return t;
}

// Picture numbers as GetTrazos returns them: the first three are also the gauges' indices in the
// input arrays, and the glass follows them.
constexpr int32_t OX = 0, ES = 1, RE = 2, CR = 3;

// Each value in orden is the position of the gauge at that index, not a list of gauges: 2 0 1 puts
// effort first, resistance second and oxygen on top. Gauges sharing a position yield one stroke,
// from the lowest index that is shown and has a picture. The glass, at level 100, follows any
// drawn gauge, or comes alone when asked for.
TEST(TriBarra, TheOrderDecidesWhichGaugeLiesOverWhichAndTheGlassComesLast) {
    const struct {
        const char* que;
        Trazos plan, esperado;
    } casos[] = {
        {"levels clamped", Plan({150, -5, 50}, {0, 1, 2}, {1, 1, 1}, false), {{OX, 100}, {ES, 0}, {RE, 50}, {CR, 100}}},
        {"orders 2 0 1", Plan({10, 20, 30}, {2, 0, 1}, {1, 1, 1}, false), {{ES, 20}, {RE, 30}, {OX, 10}, {CR, 100}}},
        {"all at 0: oxygen", Plan({10, 20, 30}, {0, 0, 0}, {1, 1, 1}, false), {{OX, 10}, {CR, 100}}},
        {"all at 0, oxygen hidden", Plan({10, 20, 30}, {0, 0, 0}, {0, 1, 1}, false), {{ES, 20}, {CR, 100}}},
        {"no picture, the next", Plan({10, 20, 30}, {0, 0, 0}, {1, 1, 1}, false, {false, true, true}), {{ES, 20}, {CR, 100}}},
        {"all off", Plan({10, 20, 30}, {0, 1, 2}, {0, 0, 0}, false), {}},
        {"only the glass", Plan({10, 20, 30}, {0, 1, 2}, {0, 0, 0}, true), {{CR, 100}}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(c.plan, c.esperado) << c.que;
    // A gauge fills upwards by whole rows.
    EXPECT_EQ(CVentanaTriBarra::GetFilasNivel(50, 48), 24);
    // The division drops the fraction: 33 * 48 / 100 is 15.84, which gives 15 rows.
    EXPECT_EQ(CVentanaTriBarra::GetFilasNivel(33, 48), 15);
    // Levels outside 0 to 100 are clamped, so the count stays between no rows and the full height.
    EXPECT_EQ(CVentanaTriBarra::GetFilasNivel(150, 48), 48);
    EXPECT_EQ(CVentanaTriBarra::GetFilasNivel(-5, 48), 0);
}

class TriBarraDemo : public InterfazDemo {
protected:
    void SetUp() override {
        InterfazDemo::SetUp();
        // A failure here ends SetUp before the global pointer is set; the test body is then
        // skipped, but TearDown still runs.
        ASSERT_EQ(factoria.Init(), 0);
        g_pFactoriaGRL = &factoria;
    }
    void TearDown() override {
        // The base is torn down while the global still points to the factory. The pointer is
        // cleared afterwards because the factory is a member and dies with the fixture.
        InterfazDemo::TearDown();
        g_pFactoriaGRL = nullptr;
    }
    // Returns null when the soldier has no controller, there is no terminal, or his owner holds no
    // item 111, so callers must check it.
    CElementoTerminal* Gauges(CBicho* b) {
        CControladorMochila* c = interfaz->FindControlador(b);
        return c && interfaz->GetTerminal() ? interfaz->GetTerminal()->FindElemento(c->GetDueno(), 111) : nullptr;
    }
    // The widget drawn on the software path into an 800 x 600 screen; its pixels by widget position.
    struct CDibujo {
        std::vector<uint16_t> pixels;
        int32_t x = 0, y = 0;
        // Shifts widget coordinates by the widget's screen corner into rows of 800 pixels without
        // padding. Nothing checks the range, so the point must fall on the 800 x 600 screen.
        uint16_t operator()(int32_t px, int32_t py) const { return pixels[size_t(y + py) * 800 + size_t(x + px)]; }
    };
    // If the buffer cannot be created or locked, the pixels stay all zero, so a test expecting a
    // gauge colour fails instead of reading stray memory.
    static CDibujo Dibuja(CVentanaTerminal& v) {
        CDibujo d{std::vector<uint16_t>(800 * 600), v.GetRect().x, v.GetRect().y};
        CBufferMemoria16 pantalla;
        if (pantalla.Create(800, 600) != 0) return d;
        CSuperficieDibujo s;
        s.SetBuffer(&pantalla);
        // The acceleration switch is static and shared by all surfaces, so its value is saved here
        // and put back right after drawing; otherwise later tests would inherit the software path.
        const bool dispositivo = CSuperficieDibujo::IsAceleracion2D();
        CSuperficieDibujo::SetAceleracion2D(false);
        v.Draw(&s);
        CSuperficieDibujo::SetAceleracion2D(dispositivo);
        CDescriptorBuffer* b = nullptr;
        if (pantalla.Lock(&b) != 0 || !b) return d;
        // Copied row by row because the buffer's pitch may be larger than 800 pixels; the copy
        // closes any such gap.
        for (int32_t fila = 0; fila < 600; ++fila)
            std::memcpy(&d.pixels[size_t(fila) * 800], b->bits + size_t(fila) * size_t(b->pitch), 800 * 2);
        pantalla.Unlock(&b);
        return d;
    }
    CFactoriaGRL factoria;
};

// The demo's gauge colours in RGB565 (tools/pinta_tribarra.py).
constexpr uint16_t Rgb565(int r, int g, int b) {
    // Keeps the top 5, 6 and 5 bits of red, green and blue. For 60, 120, 220 that is 7, 30 and 27,
    // packed as 0x3BDB.
    return uint16_t((r >> 3) << 11 | (g >> 2) << 5 | b >> 3);
}
constexpr uint16_t kOxigeno = Rgb565(60, 120, 220), kEsfuerzo = Rgb565(230, 170, 40), kFrio = Rgb565(200, 230, 250);

TEST_F(TriBarraDemo, ASoldiersPanelShowsItsGaugesFromTheirPicturesFillingUpwards) {
    ASSERT_TRUE(Carga(0));
    CBicho* soldado = Bicho("SOLDADO_1");
    CElementoTerminal* e = Gauges(soldado);
    ASSERT_NE(e, nullptr);
    CVentanaTerminal* v = e->GetVentana();
    ASSERT_NE(v, nullptr);
    // The plate gives the size.
    EXPECT_EQ(v->GetRect().ancho, 34);
    EXPECT_EQ(v->GetRect().alto, 48);

    interfaz->SeleccionaBicho(soldado);
    interfaz->Update();
    CEstadoItemInterfaz estado;
    estado.item = 111;
    estado.presente = 1;
    const int32_t niveles[3] = {50, 100, 0}, orden[3] = {0, 1, 2};
    const uint8_t mostrados[3] = {1, 1, 0};
    std::copy(std::begin(niveles), std::end(niveles), estado.niveles);
    std::copy(std::begin(orden), std::end(orden), estado.posiciones);
    std::copy(std::begin(mostrados), std::end(mostrados), estado.mostrados);
    // No Update runs between this call and the drawing, so the picture is taken from the state
    // just set.
    v->SetEstado(estado);
    const CDibujo pixel = Dibuja(*v);
    // Oxygen at half shows its lower half only, effort whole, the hidden cold gauge not at all.
    EXPECT_EQ(pixel(5, 30), kOxigeno);
    // Level 50 of 48 rows fills 24, rows 24 to 47: row 30 above lies inside the fill and row 20
    // over it.
    EXPECT_NE(pixel(5, 20), kOxigeno);
    EXPECT_EQ(pixel(15, 20), kEsfuerzo);
    EXPECT_EQ(pixel(15, 6), kEsfuerzo);
    EXPECT_NE(pixel(25, 30), kFrio);
}

TEST_F(TriBarraDemo, AGaugeWithoutOneOfItsPicturesIsNotBuilt) {
    ASSERT_TRUE(Carga(0));
    // The plate and the three gauge pictures are the same in every case, so only the glass decides
    // whether the element is built.
    const std::string bloque = ".LIBRERIA \"TRIBARRA.GRL\" .NOMBRECHAPA CHAPATRIBARRA .NOMBREBARRAOXIGENO BARRAOXIGENO"
                               " .NOMBREBARRAESFUERZO BARRAESFUERZO .NOMBREBARRARESISTENCIA BARRARESISTENCIA"
                               " .COORDS ( 0 0 )";
    const struct {
        const char* que;
        std::string extra;
        bool construido;
    } casos[] = {
        {"all pictures", " .CRISTAL CRISTALTRIBARRA", true},
        {"a glass of no picture", " .CRISTAL NOHAY", false},
        {"the glass by its own name, absent", "", false},
    };
    for (const auto& c : casos) {
        const std::string texto = "[ .DUENOS ( ( ( TRIBARRA [ .ELEM TRIBARRAS " + bloque + c.extra + " ] ) ) ) ]";
        // A fresh description for each case, so an element built by an earlier one cannot be found
        // by a later one.
        CDescripcionInterfaz terminal;
        // Loading must succeed even where a picture is absent: the element is dropped when it is
        // built, not when the text is read.
        ASSERT_EQ(terminal.Load(nullptr, texto.c_str()), 0) << c.que;
        terminal.BuildItem(5, 0, 111);
        EXPECT_EQ(terminal.FindElemento(5, 111) != nullptr, c.construido) << c.que;
    }
}

TEST(BarraVidaRetrato, TheLifeBarFillsUpwardsBesideTheFace) {
    const struct {
        int32_t vida, alto;
        CRectangulo esperado;
    } casos[] = {{100, 40, {70, 9, 6, 40}}, {0, 40, {70, 49, 6, 0}}, {50, 40, {70, 29, 6, 20}}, {130, 40, {70, 9, 6, 40}}};
    for (const auto& c : casos) {
        // The bottom edge stays at row 49 while the top moves: life 50 of 40 rows gives 20 rows
        // starting at 29. Life 0 gives an empty rectangle at 49, and 130 counts as 100.
        const CRectangulo r = CVentanaCara::GetRectVida(c.vida, 6, c.alto);
        EXPECT_EQ((std::array<int32_t, 4>{r.x, r.y, r.ancho, r.alto}),
                  (std::array<int32_t, 4>{c.esperado.x, c.esperado.y, c.esperado.ancho, c.esperado.alto}))
            << c.vida;
    }
}

TEST_F(TriBarraDemo, APortraitsLifeBarShowsItsLevelInItsPicture) {
    ASSERT_TRUE(Carga(0));
    CElementoTerminal* e = interfaz->GetTerminal()->FindElemento(0, CSupraInterfaz::GetItemCara(Bicho("SOLDADO_1")));
    ASSERT_NE(e, nullptr);
    CVentanaTerminal* v = e->GetVentana();
    ASSERT_NE(v, nullptr);
    CEstadoItemInterfaz estado;
    estado.item = e->GetItem();
    estado.presente = 1;
    estado.nivel = 50;
    v->SetEstado(estado);
    const CDibujo pixel = Dibuja(*v);
    // Half a 40-row bar: rows 29 to 48 filled, the frame's empty inside above.
    EXPECT_EQ(pixel(72, 40), Rgb565(72, 200, 72));
    // Same column as the sample above, within the bar's columns 70 to 75, but row 20 lies between
    // the bar's top at 9 and the fill's start at 29.
    EXPECT_EQ(pixel(72, 20), Rgb565(70, 24, 20));
}

} // namespace
} // namespace prueba

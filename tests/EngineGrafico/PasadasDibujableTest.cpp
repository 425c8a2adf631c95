// The walks of a drawable's graphic objects per pass (which objects each pass visits), the bars drawn over
// a drawable in both forms, the glow handed to the objects and the depth rows behind a unit.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "EngineGrafico/Efectos/CTinte.h"
#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Engine/CProyeccion.h"
#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/Mezclas16.h"
#include "EngineGrafico/Render/CEncuadre.h"
#include "EngineGrafico/Render/PasadasDibujable.h"
#include "tools/EscenarioSintetico.h"

namespace {

// Records which operations reached it.
class CObjetoCuenta : public CObjetoGrafico {
public:
    explicit CObjetoCuenta(std::string* log, char id) : m_log(log), m_id(id) {
        for (CRectPantalla& r : m_rectDibujo)
            r = {0, 0, 4, 4};
    }
    void Update(int32_t, const CProyeccion*, const float*, int32_t, const CVistaDibujo*, int32_t) override {}
    bool PrepareDispositivo(CSuperficieDibujo*, int32_t, const CProyeccion*, const CVistaDibujo*, void*,
                            int32_t, int32_t) override {
        return Anota('1');
    }
    bool PrepareDispositivo2(CSuperficieDibujo*, int32_t, const CProyeccion*) override { return Anota('L'); }
    void DrawSoftware(CSuperficieDibujo*, int32_t, const CProyeccion*, const CVistaDibujo*,
                      const CRectPantalla*, void*) override {
        Anota('S');
    }
    void DrawHardware(CSuperficieDibujo*, int32_t, const CProyeccion*, const CVistaDibujo*, void*) override {
        Anota('H');
    }
    void AddRenderList(CSuperficieDibujo*, int32_t, const CProyeccion*) override { Anota('R'); }
    void DrawExtra(CSuperficieDibujo*, int32_t, const CProyeccion*, int32_t) override { Anota('E'); }

private:
    bool Anota(char pase) {
        *m_log += pase;
        *m_log += m_id;
        return m_id == 'b';
    }
    std::string* m_log;
    char m_id;
};

// A software surface over a filled buffer.
struct CLienzo {
    static constexpr int32_t W = 96, H = 64;
    static constexpr uint16_t FONDO = 0x39E7;
    CBufferMemoria16 buffer;
    CSuperficieDibujo s;
    CLienzo() {
        CSuperficieDibujo::SetAceleracion2D(false);
        buffer.Create(W, H);
        s.SetBuffer(&buffer);
        LlenaBuffer(buffer, FONDO);
    }
    ~CLienzo() { CSuperficieDibujo::SetAceleracion2D(true); }
    std::vector<uint16_t> Px() { return LeeBuffer(buffer); }
};

uint16_t En(const std::vector<uint16_t>& v, int32_t x, int32_t y) {
    EXPECT_TRUE(x >= 0 && y >= 0 && x < CLienzo::W && y < CLienzo::H) << x << "," << y;
    return x >= 0 && y >= 0 && x < CLienzo::W && y < CLienzo::H ? v[size_t(y) * CLienzo::W + x] : 0;
}

// Checks a bar w x h inside its outline at (x0, y0): `lleno` columns in `color`, the rest grey, and the
// outline averaged with the background exactly once per pixel (or absent).
void ComparaBarra(const std::vector<uint16_t>& v, int32_t x0, int32_t y0, int32_t w, int32_t h, int32_t lleno,
                  uint16_t color, bool marco) {
    const uint16_t gris = RGB565De(128, 128, 128);
    const uint16_t borde = marco ? GetMediaRapida16(CLienzo::FONDO, 0) : CLienzo::FONDO;
    for (int32_t y = y0; y <= y0 + h + 1; ++y)
        for (int32_t x = x0; x <= x0 + w + 1; ++x) {
            const bool dentro = x > x0 && x <= x0 + w && y > y0 && y <= y0 + h;
            const uint16_t esperado = !dentro ? borde : x <= x0 + lleno ? color : gris;
            ASSERT_EQ(esperado, En(v, x, y)) << "at " << x << "," << y;
        }
    // Nothing outside the outline.
    EXPECT_EQ(CLienzo::FONDO, En(v, x0 - 1, y0));
    EXPECT_EQ(CLienzo::FONDO, En(v, x0 + w + 2, y0 + h + 1));
    EXPECT_EQ(CLienzo::FONDO, En(v, x0, y0 + h + 2));
}

// A drawable with an owner, standing at the origin with a cylinder of height 30.
struct CDibujablePrueba {
    CDibujable d;
    int dueno = 0;
    CDibujablePrueba() {
        d.Init();
        d.m_pDueno = &dueno;
        d.m_contorno.SetCilindro(5.0f, 30.0f);
    }
};

// A top-down camera whose picture point is the world point plus the origin.
struct CCamaraCenital {
    CProyeccionCamara p;
    CCamaraCenital() {
        const float origen[3] = {48.0f, 40.0f, 0.0f};
        p.Init(0, 0x40000000, origen);
    }
};

} // namespace

TEST(PasadasDibujable, CadaPasadaVisitaSusObjetos) {
    std::string log;
    CDibujable d;
    d.Init();
    ASSERT_EQ(0, d.SetNumElementos(3));
    d.SetElemento(new CObjetoCuenta(&log, 'a'), 0);
    d.SetElemento(new CObjetoCuenta(&log, 'b'), 1);
    d.SetElemento(new CObjetoCuenta(&log, 'c'), 2);
    for (uint32_t i = 0; i < 3; ++i)
        d.GetElemento(i)->m_flags |= 1;
    d.m_objetoExcluido = 1;
    CLienzo l;
    CRegistroOclusion registro;
    registro.estado = CRegistroOclusion::COMPLETO;
    const CVistaDibujo info{0};
    struct {
        const char* nombre;
        std::function<void()> pasada;
        const char* esperado;
    } casos[] = {
        {"first", [&] { DrawPasada1(&d, &l.s, 0, nullptr, &info, nullptr, 0, false); }, "1a1b1c"},
        {"render list", [&] { DrawListaRender(&d, &l.s, 0, nullptr); }, "LaLbLc"},
        {"software", [&] { DrawPasadaSoftware(&d, &l.s, 0, nullptr, &info, nullptr); }, "SaSc"},
        {"hardware", [&] { DrawPasadaHardware(&d, &l.s, 0, nullptr, &info, &registro); }, "HaHc"},
        {"render", [&] { DrawPasadaRender(&d, &l.s, 0, nullptr); }, "RaRc"},
        {"reflection", [&] { DrawPasadaReflejo(&d, &l.s, 0, nullptr, 12); }, "EaEc"},
    };
    for (const auto& c : casos) {
        log.clear();
        c.pasada();
        EXPECT_EQ(c.esperado, log) << c.nombre;
    }
    // Only the excluded object answers that it drew: the first pass marks the drawable all the same.
    DrawPasada1(&d, &l.s, 0, nullptr, &info, nullptr, 0, false);
    EXPECT_TRUE(d.m_flags & CDibujable::FL_PRIMER_PASE);
    // An object without a draw rectangle is left out of the second pass.
    d.GetElemento(2)->m_rectDibujo[0].ancho = 0;
    log.clear();
    DrawPasadaSoftware(&d, &l.s, 0, nullptr, &info, nullptr);
    EXPECT_EQ("Sa", log);
}

TEST(PasadasDibujable, RellenoYColoresDeLaBarra) {
    struct {
        int32_t maximo, valor, lleno;
        uint16_t color;
        bool marco;
    } casos[] = {
        {100, 100, 30, RGB565De(0, 255, 0), false}, // full: pure green
        {100, 0, 0, 0, true},                       // empty: grey
        {3, 1, 10, RGB565De(170, 85, 0), true},     // a third
        {0, 5, 0, 0, true},                         // maximum 0: empty, no division
        {10, 25, 30, RGB565De(0, 255, 0), false},   // past the maximum: held full
        {10, -4, 0, 0, false},                      // below 0: held empty
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.maximo) + "/" + std::to_string(c.valor));
        CLienzo l;
        DrawBarraEn(&l.s, 10, 20, 30, 4, c.maximo, c.valor, c.marco);
        ComparaBarra(l.Px(), 10, 20, 30, 4, c.lleno, c.color, c.marco);
    }
}

TEST(PasadasDibujable, BarraSobreElDibujable) {
    CCamaraCenital cam;
    CDibujablePrueba p;
    p.d.m_posDibujo[0] = 3.0f;
    p.d.m_posDibujo[1] = -6.0f;
    p.d.m_barra.Set(4, 4);
    float pantalla[2];
    const float punto[3] = {3.0f, -6.0f, 50.0f};
    cam.p.TransformPunto2D(pantalla, punto);
    const int32_t px = int32_t(std::ceil(pantalla[0])), py = int32_t(std::ceil(pantalla[1]));
    {
        // Zoom 1 without an offset: 30 x 4, 15 pixels left of the projected point, 2 above it.
        CLienzo l;
        DrawBarra(&p.d, &l.s, &cam.p, nullptr);
        ComparaBarra(l.Px(), px - 15, py - 2, 30, 4, 30, RGB565De(0, 255, 0), false);
    }
    {
        // The framing's zoom scales it; the outline follows the bar's byte.
        CEncuadre2D e;
        const float pos[2] = {pantalla[0] - 24.0f, pantalla[1] - 20.0f};
        e.Init(2.0f, pos);
        p.d.m_barra.SetMarco(1);
        CLienzo l;
        DrawBarra(&p.d, &l.s, &cam.p, &e);
        float s[2];
        e.ImagenAPantalla(s, pantalla);
        ComparaBarra(l.Px(), int32_t(std::ceil(s[0])) - 30, int32_t(std::ceil(s[1])) - 4, 60, 8, 60,
                     RGB565De(0, 255, 0), true);
    }
    {
        // The 3D form: always 30 x 4 and outlined, its top row at the projected row.
        CLienzo l;
        p.d.m_barra.SetMarco(0);
        DrawBarra3D(&p.d, &l.s, &cam.p);
        ComparaBarra(l.Px(), int32_t(std::floor(pantalla[0])) - 15, int32_t(std::floor(pantalla[1])), 30, 4,
                     30, RGB565De(0, 255, 0), true);
    }
    {
        // An owner of kind 2 has its bar at the base, not over the outline's height.
        CLienzo l;
        p.d.m_tipoDueno = 2;
        DrawBarra(&p.d, &l.s, &cam.p, nullptr);
        float b[2];
        const float base[3] = {3.0f, -6.0f, 20.0f};
        cam.p.TransformPunto2D(b, base);
        ComparaBarra(l.Px(), int32_t(std::ceil(b[0])) - 15, int32_t(std::ceil(b[1])) - 2, 30, 4, 30,
                     RGB565De(0, 255, 0), false);
        p.d.m_tipoDueno = 0;
    }
    {
        // With an offset: 22 x 3 around the offset point.
        CLienzo l;
        const float offset[3] = {0.0f, 0.0f, 40.0f};
        p.d.m_barra.SetOffset(offset);
        DrawBarra(&p.d, &l.s, &cam.p, nullptr);
        float o[2];
        const float q[3] = {3.0f, -6.0f, 40.0f};
        cam.p.TransformPunto2D(o, q);
        ComparaBarra(l.Px(), int32_t(std::floor(o[0] - 11.5f)), int32_t(std::floor(o[1] - 2.49f)), 22, 3, 22,
                     RGB565De(0, 255, 0), false);
    }
    {
        // Without an owner nothing is drawn.
        CLienzo l;
        p.d.m_pDueno = nullptr;
        DrawBarra(&p.d, &l.s, &cam.p, nullptr);
        DrawBarra3D(&p.d, &l.s, &cam.p);
        for (uint16_t v : l.Px())
            ASSERT_EQ(CLienzo::FONDO, v);
    }
}

TEST(PasadasDibujable, TinteMientrasDura) {
    std::string log;
    CDibujable d;
    d.Init();
    ASSERT_EQ(0, d.SetNumElementos(2));
    d.SetElemento(new CObjetoCuenta(&log, 'a'), 0);
    d.SetElemento(new CObjetoCuenta(&log, 'b'), 1);
    EXPECT_FALSE(UpdateTinte(&d)); // no glow state yet
    int mundo = 0;
    ASSERT_EQ(0, CreateTinte(&d, &mundo));
    SetTinte(&d, CTinte::FIJO, 255, 0, 0, 0);
    EXPECT_TRUE(UpdateTinte(&d));
    EXPECT_EQ(d.m_pTinte, d.GetElemento(0)->m_pResalte);
    EXPECT_EQ(d.m_pTinte, d.GetElemento(1)->m_pResalte);
    SetTinte(&d, CTinte::APAGADO, 0, 0, 0, 0);
    EXPECT_FALSE(UpdateTinte(&d));
    EXPECT_EQ(nullptr, d.GetElemento(0)->m_pResalte);
    // A second glow replaces the first (the old one is released with it).
    ASSERT_EQ(0, CreateTinte(&d, &mundo));
    SetModoActivo(&d, 0);
    EXPECT_EQ(0, d.GetModoDibujo());
}

TEST(PasadasDibujable, FilasDeProfundidad) {
    std::vector<uint16_t> tabla(4096, 7);
    ASSERT_TRUE(LlenaFilasProfundidad(tabla.data(), tabla.size(), 3, 4, 1000.0f, 1400.0f));
    // 1200, then + (400 / 4 + 1) per row; an odd width writes its last column too.
    const uint16_t filas[4] = {1200, 1301, 1402, 1503};
    for (int32_t y = 0; y < 4; ++y) {
        for (int32_t x = 0; x < 3; ++x)
            EXPECT_EQ(filas[y], tabla[size_t(y) * 512 + x]);
        EXPECT_EQ(7, tabla[size_t(y) * 512 + 3]);
    }
    EXPECT_FALSE(LlenaFilasProfundidad(tabla.data(), tabla.size(), 513, 2, 0.0f, 0.0f));
    EXPECT_FALSE(LlenaFilasProfundidad(tabla.data(), tabla.size(), 10, 9, 0.0f, 0.0f)); // past the table
    EXPECT_FALSE(LlenaFilasProfundidad(tabla.data(), tabla.size(), 0, 2, 0.0f, 0.0f));
}

TEST(PasadasDibujable, EscalasDeRectangulosYAnclajes) {
    const CRectPantalla r{3, -5, 11, 7};
    const CRectPantalla t = EscalaTamanoRect(r, 0.5f);
    EXPECT_EQ((std::vector<int32_t>{3, -5, 6, 4}), (std::vector<int32_t>{t.x, t.y, t.ancho, t.alto}));
    const CRectPantalla e = EscalaRect(r, 0.5f);
    EXPECT_EQ((std::vector<int32_t>{2, -2, 6, 4}), (std::vector<int32_t>{e.x, e.y, e.ancho, e.alto}));
    const int32_t a[2] = {5, -3};
    int32_t s[2];
    EscalaAnclaje(a, 0.5f, s);
    EXPECT_EQ(3, s[0]);
    EXPECT_EQ(-2, s[1]);
}

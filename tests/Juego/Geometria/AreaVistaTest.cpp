// The sight area against a brute-force reference: on generated cell maps (open floor, occluder blocks,
// raised platforms, a cliff, a map hole with solid edges) every floor point sampled inside the cone is
// covered by the area exactly when a sight line from the eye to that point reaches it, apart from a
// thin margin along sector borders and the cone's own edges.
#include "EscenarioPrueba.h"

#include "Juego/Geometria/CAreaVista.h"

#include <cmath>
#include <functional>
#include <string>

using namespace prueba;

namespace {

constexpr float kPi = 3.14159265f;

uint32_t Binario(float grados) {
    return uint32_t(int64_t(double(grados) / 180.0 * 2147483648.0));
}

struct Celda {
    float altura = 0;
    const char* flags = "TRANSITABLE";
    bool hueco = false; // no sector: a hole in the map
};

// nx x ny cells of `lado` units; the callback gives each cell its floor and flags.
std::unique_ptr<CEscenario> Mapa(int nx, int ny, float lado, const std::function<Celda(int, int)>& celda) {
    std::string t = "[ .NOMBRE prueba .VERTICES (";
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i)
            t += " ( " + std::to_string(int(i * lado)) + " " + std::to_string(int(j * lado)) + " )";
    t += " ) .SECTORES (\n";
    auto v = [nx](int x, int y) { return std::to_string(y * (nx + 1) + x); };
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const Celda c = celda(i, j);
            if (c.hueco) continue;
            t += "[ .V ( " + v(i, j) + " " + v(i + 1, j) + " " + v(i + 1, j + 1) + " " + v(i, j + 1) +
                 " ) .ALTURA " + std::to_string(int(c.altura)) + " .FLAGS ( " + c.flags + " ) ]\n";
        }
    t += ") ]\n";
    auto e = Carga(Compila(t, 2));
    if (e) e->MarcaBordesPared(true, false);
    return e;
}

struct Resultado {
    int muestras = 0, desacuerdos = 0, vistos = 0, ocultos = 0;
    int bandaMal = 0;
};

// Samples the cone on a 4-unit grid. Points within `margen` of a sector border, of the cone's sides or
// of its range are left out: there the area's polygons and a single sight line may fairly differ.
Resultado Compara(const CEscenario& e, const CAreaVista& area, const CDatosVistaArea& v, float margen) {
    Resultado r;
    const float h = float(int32_t(v.rumbo)) * kPi / 2147483648.0f;
    const float a = float(v.mediaAmplitud) * kPi / 2147483648.0f;
    for (float x = 1.0f; x < 1000; x += 4.0f)
        for (float y = 1.0f; y < 1000; y += 4.0f) {
            const float dx = x - v.ojo[0], dy = y - v.ojo[1];
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d < 1.0f || d > v.alcance - margen) continue;
            float dif = std::atan2(dy, dx) - h;
            while (dif > kPi)
                dif -= 2 * kPi;
            while (dif < -kPi)
                dif += 2 * kPi;
            if (std::fabs(dif) > a || (a - std::fabs(dif)) * d < margen) continue;
            CSector* s = e.GetSectorBajo(x, y, 1e8f);
            if (!s) continue;
            bool cerca = false;
            for (int32_t k = 0; k < s->numBordes && !cerca; ++k) {
                const CBordeSector* b = s->GetBorde(k);
                const float bx = b->v1->x - b->v0->x, by = b->v1->y - b->v0->y;
                const float l = std::sqrt(bx * bx + by * by);
                cerca = l > 0 && std::fabs(bx * (y - b->v0->y) - by * (x - b->v0->x)) / l < margen;
            }
            if (cerca) continue;
            const float z = s->GetAltura(x, y);
            const bool ref = !s->HasFlags(FlagSector::OCLUSOR) &&
                             e.IsSegmentoLibre({v.ojo[0], v.ojo[1], v.ojo[2]}, {x, y, z + 50.0f});
            int32_t clave = -1;
            const bool cubre = area.Cubre(x, y, &clave);
            ++r.muestras;
            (ref ? r.vistos : r.ocultos) += 1;
            if (ref != cubre) {
                ++r.desacuerdos;
                if (getenv("AREA_DEBUG")) printf("%g %g ref %d\n", x, y, ref);
            }
            if (cubre && std::fabs(d - v.alcanceCercano) > margen && clave != (d < v.alcanceCercano ? 2 : 1))
                ++r.bandaMal;
        }
    return r;
}

CDatosVistaArea Vista(CEscenario& e, float x, float y, float alturaOjo, float rumbo, float media, float alcance) {
    CDatosVistaArea v;
    v.sector = e.GetSectorBajo(x, y, 1e8f);
    v.ojo[0] = x;
    v.ojo[1] = y;
    v.ojo[2] = (v.sector ? v.sector->GetAltura(x, y) : 0.0f) + alturaOjo;
    v.rumbo = Binario(rumbo);
    v.mediaAmplitud = Binario(media);
    v.alcance = alcance;
    v.alcanceCercano = alcance * 0.5f;
    return v;
}

} // namespace

TEST(AreaVista, AgreesWithBruteForceSightLinesOnGeneratedMaps) {
    struct Caso {
        const char* que;
        std::function<Celda(int, int)> celda;
        float ox, oy, ojo, rumbo, media, alcance;
        int minOcultos; // the map must hide at least this many samples
    } casos[] = {
        {"open floor", [](int, int) { return Celda{}; }, 30, 500, 50, 0, 30, 450, 0},
        {"occluder blocks",
         [](int i, int j) {
             return (i == 3 && j >= 9 && j <= 10) || (i == 6 && j == 7) ? Celda{0, "OCLUSOR HASTA_TECHO"} : Celda{};
         },
         30, 500, 50, 0, 35, 450, 200},
        {"occluder seen aslant",
         [](int i, int j) { return i == 5 && j == 5 ? Celda{0, "OCLUSOR HASTA_TECHO"} : Celda{}; }, 40, 40, 50,
         45, 30, 500, 100},
        {"raised platform hides the floor behind it",
         [](int i, int j) { return i == 4 && j >= 8 && j <= 11 ? Celda{90, "TRANSITABLE"} : Celda{}; }, 30, 500, 50,
         0, 30, 450, 200},
        {"eye on a cliff looks down past its edge",
         [](int i, int) { return i < 3 ? Celda{120, "TRANSITABLE"} : Celda{}; }, 60, 500, 50, 0, 30, 450, 50},
        {"hole in the map with solid edges",
         [](int i, int j) {
             Celda c;
             c.hueco = i == 5 && j >= 8 && j <= 11;
             return c;
         },
         30, 500, 50, 0, 30, 450, 100},
        {"low step is seen over",
         [](int i, int j) { return i == 4 && j >= 8 && j <= 11 ? Celda{20, "TRANSITABLE"} : Celda{}; }, 30, 500, 50,
         0, 30, 450, 0},
    };
    for (const Caso& c : casos) {
        auto e = Mapa(20, 20, 50, c.celda);
        ASSERT_TRUE(e) << c.que;
        CAreaVista area;
        ASSERT_EQ(area.Init(), 0);
        const CDatosVistaArea v = Vista(*e, c.ox, c.oy, c.ojo, c.rumbo, c.media, c.alcance);
        ASSERT_TRUE(v.sector) << c.que;
        ASSERT_TRUE(area.Update(v)) << c.que;
        const Resultado r = Compara(*e, area, v, 3.0f);
        EXPECT_GT(r.muestras, 1000) << c.que;
        EXPECT_GE(r.ocultos, c.minOcultos) << c.que;
        // A sector is seen or not as a whole through its corners, and ledge shadows are planes: a few
        // samples where a sight line grazes a corner may differ.
        EXPECT_LE(r.desacuerdos, r.muestras / 100) << c.que << ": " << r.desacuerdos << " of " << r.muestras
                                                   << " (seen " << r.vistos << ", hidden " << r.ocultos << ")";
        EXPECT_EQ(r.bandaMal, 0) << c.que;
    }
}

TEST(AreaVista, RecomputesOnlyWhenTheSightMovesEnoughToShowOrAsks) {
    auto e = Mapa(10, 10, 50, [](int, int) { return Celda{}; });
    ASSERT_TRUE(e);
    CAreaVista area;
    CDatosVistaArea v = Vista(*e, 30, 250, 50, 0, 30, 300);
    EXPECT_FALSE(area.Update(v)) << "an unbound area computes nothing";
    ASSERT_EQ(area.Init(), 0);
    EXPECT_TRUE(area.Update(v));
    EXPECT_EQ(area.GetNumRecalculos(), 1);
    EXPECT_FALSE(area.GetPoligonos().empty());
    EXPECT_TRUE(area.Update(v)) << "an unchanged sight keeps its result";
    EXPECT_EQ(area.GetNumRecalculos(), 1);
    // A walker's eye a step along, or a heading that wavers, keeps the result; more than that redoes it.
    struct Paso {
        float dx, dz, giro;
        bool redoes;
    };
    const Paso pasos[] = {{1.5f, 0, 0, false}, {0, 1.5f, 0, false}, {0, 0, 0.3f, false},   {0, 0, -0.3f, false},
                          {2.5f, 0, 0, true},  {0, 2.5f, 0, true},  {0, 0, 0.5f, true},    {0, 0, -0.5f, true}};
    for (const Paso& p : pasos) {
        CDatosVistaArea w = v;
        w.ojo[0] += p.dx;
        w.ojo[2] += p.dz;
        w.rumbo = Binario(p.giro);
        const int32_t antes = area.GetNumRecalculos();
        EXPECT_TRUE(area.Update(w));
        EXPECT_EQ(area.GetNumRecalculos(), antes + (p.redoes ? 1 : 0)) << p.dx << " " << p.dz << " " << p.giro;
        area.Update(v);
    }
    const int32_t hechos = area.GetNumRecalculos();
    v.recalcula = true;
    EXPECT_TRUE(area.Update(v));
    EXPECT_EQ(area.GetNumRecalculos(), hechos + 1) << "the sight asked for it";
    v.recalcula = false;
    v.alcance = 301;
    EXPECT_TRUE(area.Update(v));
    EXPECT_EQ(area.GetNumRecalculos(), hechos + 2) << "the reach is compared exactly";
    // An eye without a sector keeps the last result.
    const size_t antes = area.GetPoligonos().size();
    v.sector = nullptr;
    v.rumbo = Binario(20);
    EXPECT_FALSE(area.Update(v));
    EXPECT_EQ(area.GetPoligonos().size(), antes);
    // Cleared, the same sight counts as new again.
    area.Clear();
    v = Vista(*e, 30, 250, 50, 10, 30, 300);
    EXPECT_TRUE(area.Update(v));
    EXPECT_EQ(area.GetNumRecalculos(), hechos + 3);
}

TEST(AreaVista, EyeInsideAnOccluderOrSightOfNoTriangleSeesNoFloor) {
    auto e = Mapa(6, 6, 50, [](int i, int j) { return i == 0 && j == 2 ? Celda{0, "OCLUSOR"} : Celda{}; });
    ASSERT_TRUE(e);
    CAreaVista area;
    ASSERT_EQ(area.Init(), 0);
    CDatosVistaArea v = Vista(*e, 25, 125, 50, 0, 30, 200);
    ASSERT_TRUE(v.sector && v.sector->HasFlags(FlagSector::OCLUSOR));
    EXPECT_TRUE(area.Update(v));
    EXPECT_TRUE(area.GetPoligonos().empty());
    v = Vista(*e, 25, 25, 50, 0, 30, 200);
    v.tipo = 2;
    EXPECT_TRUE(area.Update(v));
    EXPECT_TRUE(area.GetPoligonos().empty());
}

TEST(AreaVista, LedgeShadowNeedsMoreThanTwentyFiveUnits) {
    // A border whose floors differ by 30 at one end is a ledge; 20 at both ends is not.
    for (const auto& [alto, sombras] : {std::pair{30, true}, std::pair{20, false}}) {
        auto e = Mapa(10, 4, 50, [alto](int i, int) { return Celda{i >= 3 ? float(alto) : 0.0f}; });
        ASSERT_TRUE(e);
        CAreaVista area;
        ASSERT_EQ(area.Init(), 0);
        ASSERT_TRUE(area.Update(Vista(*e, 25, 100, 50, 0, 30, 400)));
        EXPECT_EQ(area.GetNumEscalones() > 0, sombras) << alto;
    }
}

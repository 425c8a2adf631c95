// A synthetic scenario for the point-location tests and benchmarks: a jittered grid of cells, each
// split into two triangles with sloped floors, with overlay rectangles stacked above.
#pragma once

#include "Juego/Geometria/CSector.h"
#include "Juego/Geometria/EscritorSectores.h"

#include <cstdint>

namespace prueba {

// Small deterministic generator (the C library's formula).
struct Azar {
    uint32_t s;
    explicit Azar(uint32_t semilla) : s(semilla) {}
    uint32_t Next() {
        s = s * 214013u + 2531011u;
        return (s >> 16) & 0x7FFF;
    }
    float Entre(float a, float b) { return a + (b - a) * float(Next()) / 32767.0f; }
};

// nx x ny cells of lado units; jitter moves the inner vertices; dobles overlay rectangles. A jitter
// under a quarter of lado keeps every triangle counter-clockwise; past it a triangle can fold over
// its neighbours, and the loader refuses such an outline.
inline CDescripcionSectores EscenarioSintetico(int nx, int ny, float lado, float jitter, int dobles,
                                               uint32_t semilla) {
    Azar az(semilla);
    CDescripcionSectores d;
    d.nombre = "sintetico";
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) {
            const bool borde = i == 0 || j == 0 || i == nx || j == ny;
            const float jx = borde ? 0 : az.Entre(-jitter, jitter),
                        jy = borde ? 0 : az.Entre(-jitter, jitter);
            d.vertices.push_back({i * lado + jx, j * lado + jy});
        }
    auto v = [&](int i, int j) { return j * (nx + 1) + i; };
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const int a = v(i, j), b = v(i + 1, j), c = v(i + 1, j + 1), e = v(i, j + 1);
            const bool diag = (i + j) & 1;
            for (int t = 0; t < 2; ++t) {
                CSectorDescrito s;
                if (diag)
                    s.vertices = t == 0 ? std::vector<int32_t>{a, b, c} : std::vector<int32_t>{a, c, e};
                else
                    s.vertices = t == 0 ? std::vector<int32_t>{a, b, e} : std::vector<int32_t>{b, c, e};
                s.flags = uint32_t(FlagSector::TRANSITABLE);
                s.a = az.Entre(-0.05f, 0.05f);
                s.b = az.Entre(-0.05f, 0.05f);
                s.c = az.Entre(-5, 5);
                s.flagsBordes.assign(3, 0);
                d.sectores.push_back(s);
            }
        }
    for (int k = 0; k < dobles; ++k) {
        const float x0 = az.Entre(0, nx * lado - 60), y0 = az.Entre(0, ny * lado - 60);
        const float w = az.Entre(10, 60), h = az.Entre(10, 60);
        const int32_t base = int32_t(d.vertices.size());
        d.vertices.push_back({x0, y0});
        d.vertices.push_back({x0 + w, y0});
        d.vertices.push_back({x0 + w, y0 + h});
        d.vertices.push_back({x0, y0 + h});
        CSectorDescrito s;
        s.vertices = {base, base + 1, base + 2, base + 3};
        s.flags = uint32_t(FlagSector::TRANSITABLE | FlagSector::DOBLE | FlagSector::PLANO);
        s.c = az.Entre(20, 200);
        s.flagsBordes.assign(4, 0);
        d.sectores.push_back(s);
    }
    return d;
}

} // namespace prueba

// The wall places a soldier may take cover at: free floor on rings around the enemy, in the open from
// him, with a wall on one of its four sides; the second point runs along that wall.
#include "Juego/Contratos/ParedesSoldado.h"

#include "Juego/Geometria/CEscenario.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/UtilesCompor/Unidad/PosicionUnidad.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float RADIOS[] = {90.0f, 140.0f, 200.0f};
constexpr int32_t DIRECCIONES = 16;
// A wall this near the free place makes it a cover.
constexpr float ALCANCE_PARED = 22.0f;

float Dist2(const float* a, const float* b) {
    const float dx = a[0] - b[0], dy = a[1] - b[1];
    return dx * dx + dy * dy;
}

} // namespace

bool BuscarParapetos(const float* enemigo, CSector* sectorEnemigo, const float* soldado,
                     std::vector<CCandidatoPared>* lista) {
    CMundo* m = GetMundo();
    if (!enemigo || !sectorEnemigo || !lista || !m) return false;
    const int32_t esc = GetServiciosMundo()->GetEscenarioSector(sectorEnemigo);
    const CEscenario* e = m->GetEscenario(esc);
    if (!e) return false;
    for (float r : RADIOS)
        for (int32_t i = 0; i < DIRECCIONES; ++i) {
            const float a = 6.2831853f * float(i) / float(DIRECCIONES);
            float p[3] = {enemigo[0] + r * std::cos(a), enemigo[1] + r * std::sin(a), enemigo[2] + 50.0f};
            CSector* s = GetServiciosMundo()->GetSectorBajo(esc, p);
            if (!s) continue;
            p[2] = GetServiciosMundo()->GetAlturaPlano(s, p[0], p[1]);
            // A wall on one of the four sides of the free place, the line from the enemy to it open.
            const CPunto3D desde{enemigo[0], enemigo[1], enemigo[2]}, hasta{p[0], p[1], p[2]};
            CSector* fin = nullptr;
            CPunto3D alto{};
            CBordeSector* borde = nullptr;
            if (!e->IsLineaLibre(desde, hasta, sectorEnemigo, 15.0f, 15.0f, &fin, &alto, &borde)) continue;
            for (int32_t k = 0; k < 4; ++k) {
                const float b = a + 1.5707963f * float(k);
                const CPunto3D sonda{p[0] + ALCANCE_PARED * std::cos(b), p[1] + ALCANCE_PARED * std::sin(b), p[2]};
                if (e->IsLineaLibre(hasta, sonda, s, 15.0f, 15.0f, &fin, &alto, &borde)) continue;
                CCandidatoPared c;
                c.pos[0] = p[0];
                c.pos[1] = p[1];
                c.pos[2] = p[2];
                c.sector = s;
                // Along the wall: a quarter turn from the way to it.
                c.segundo[0] = p[0] + 20.0f * std::cos(b + 1.5707963f);
                c.segundo[1] = p[1] + 20.0f * std::sin(b + 1.5707963f);
                c.segundo[2] = p[2];
                lista->push_back(c);
                break;
            }
        }
    if (soldado)
        std::stable_sort(lista->begin(), lista->end(), [&](const CCandidatoPared& x, const CCandidatoPared& y) {
            return Dist2(x.pos, soldado) < Dist2(y.pos, soldado);
        });
    return true;
}

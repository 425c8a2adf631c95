// The path search's large maps (an open grid, a maze, two open scenarios joined by doors, of about
// 5,000 or 10,000 sectors) and the fingerprint of the search's results on one of them: the benchmark
// times the search on these maps, and a test holds the fingerprints, so that a change to the search's
// speed is seen to leave its paths as they were.
#pragma once

#include "Juego/Caminos/CBuscadorCaminos.h"
#include "Juego/Geometria/AccesoMovimiento.h"
#include "Juego/Geometria/CCreadorTramosPared.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Objetos/CBicho.h"
#include "tools/MapasCaminos.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace mapas {

enum EMapaGrande { ABIERTO = 0, LABERINTO = 1, DOBLE = 2 };

struct CMapaGrande {
    CArrayEscenarios escenarios;
    CMapaDoble doble;
    CArrayEscenarios* array = nullptr;
    int nx = 0, ny = 0;
    std::vector<CSector*> transitables;

    CSector* Celda(int e, int c, int r) const {
        return array->Get(uint32_t(e))->GetSectorPorIndice(uint32_t(r * nx + c));
    }

    // A map of about `miles` thousand sectors (5 or 10); the door-joined one splits them over its two
    // scenarios. The single-scenario maps have their far corner walled in: a request there floods the
    // whole map and fails. The doors enter the process-wide passage registry.
    void Crea(int tipo, int miles) {
        const bool grande = miles >= 10;
        if (tipo == DOBLE) {
            nx = ny = grande ? 71 : 50;
            doble.Crea(nx, ny, 4, 3);
            array = &doble.escenarios;
        } else {
            CEscenario* e = new CEscenario[1];
            escenarios.Set(e, 1);
            // The maze's generator wants odd sides.
            nx = !grande ? 71 : tipo == ABIERTO ? 100 : 101;
            ny = !grande ? 71 : tipo == ABIERTO ? 100 : 99;
            CargaEn(tipo == ABIERTO ? Abierto(nx, ny, 9) : Laberinto(nx, ny, 9), *e);
            array = &escenarios;
            const int c = nx - 2, r = ny - 2;
            e->GetSectorPorIndice(uint32_t(r * nx + c))->SetFlags(FlagSector::TRANSITABLE);
            Celda(0, c - 1, r)->ClearFlags(FlagSector::TRANSITABLE);
            Celda(0, c + 1, r)->ClearFlags(FlagSector::TRANSITABLE);
            Celda(0, c, r - 1)->ClearFlags(FlagSector::TRANSITABLE);
            Celda(0, c, r + 1)->ClearFlags(FlagSector::TRANSITABLE);
        }
        for (uint32_t e = 0; e < array->GetNum(); ++e)
            for (uint32_t i = 0; i < array->Get(e)->numPrincipal; ++i) {
                CSector* s = array->Get(e)->GetSectorPorIndice(i);
                if (s->HasFlags(FlagSector::TRANSITABLE)) transitables.push_back(s);
            }
    }
};

// Obstacles that split a map into section groups: circles of radius 30 on every fourth cell corner of
// the first scenario, each cutting the four sectors round it, handed to the wall-run builder once.
struct CObstaculosGrupos {
    std::vector<std::unique_ptr<CBicho>> bichos;
    std::vector<CBicho*> lista;
    CCreadorTramosPared creador;

    void Coloca(const CMapaGrande& m) {
        for (int r = 2; r < m.ny - 2; r += 4)
            for (int c = 2; c < m.nx - 2; c += 4) {
                CSector* s = m.Celda(0, c, r);
                if (!s->HasFlags(FlagSector::TRANSITABLE)) continue;
                auto f = new Cilindro;
                f->InitCilindro(30, 30);
                bichos.push_back(std::make_unique<CBicho>());
                CBicho* b = bichos.back().get();
                // The cell's first corner: the circle reaches into the four cells round it.
                const float pos[3] = {s->bordes[0].v0->x + 0.5f, s->bordes[0].v0->y + 0.5f, 0};
                b->SetPosicion(pos, s, 0);
                b->AsignaVolumenColision(f);
                lista.push_back(b);
            }
        creador.Reset();
        for (CBicho* b : lista)
            creador.AddBichoEsquivable(b);
        creador.Update(lista, {});
    }
};

// The fingerprint of `peticiones` requests between random passable sectors, with the capability
// flags and movement types the search distinguishes: each result, each path's elements (sector by its
// place in the scenarios), exit borders, sections and cost bits folded into one number. Two builds
// that give the same fingerprint found the same paths (in lockstep every machine must). With `cerca`
// each goal lies at most 7 cells from its start, in the same scenario: the search prices such requests
// its own way.
inline uint64_t HuellaBusquedas(const CMapaGrande& m, CBicho& b, int peticiones, bool cerca = false) {
    const uint32_t kFlags[] = {0,
                               FL_USA_TRANSFERS,
                               FL_USA_TRANSFERS | FL_NO_USA_AUTOTRANSFERS,
                               FL_USA_ESCALAS | FL_USA_ENCARAMARSE | FL_USA_VALLAS,
                               FL_USA_SALTO_DE_ACANTILADOS | FL_USA_SECTORES_DE_SALTO,
                               FL_USA_MODO_3D};
    const int32_t kTipos[] = {TMOV_MANEJABLE, TMOV_MANEJABLE_ANFIBIO, TMOV_AUTOMATICO};
    CAzar az(41);
    uint64_t h = 1469598103934665603ull;
    auto mezcla = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    for (int n = 0; n < peticiones; ++n) {
        CSector* a = m.transitables[az.Next() * 7919u % m.transitables.size()];
        CSector* z = m.transitables[az.Next() * 6007u % m.transitables.size()];
        if (cerca) {
            const CEscenario* esc = a->escenario;
            const int k = esc->GetIndiceSector(a), c = k % m.nx + int(az.Next() % 15) - 7,
                      r = k / m.nx + int(az.Next() % 15) - 7;
            const int e = m.array->GetIndice(esc);
            z = m.Celda(e, c < 0 ? 0 : c >= m.nx ? m.nx - 1 : c, r < 0 ? 0 : r >= m.ny ? m.ny - 1 : r);
            if (!z->HasFlags(FlagSector::TRANSITABLE)) z = a;
        }
        const uint32_t flags = kFlags[az.Next() % 6];
        const int32_t tipo = kTipos[az.Next() % 3];
        float pa[3], pz[3];
        CParMapas::Centro(a, pa);
        CParMapas::Centro(z, pz);
        pa[0] += float(az.Next() % 60) - 30.0f;
        pz[1] += float(az.Next() % 60) - 30.0f;
        b.SetPosicion(pa, a, 0);
        CCamino c;
        mezcla(uint64_t(CBuscadorCaminos::FindCamino(&b, a, pa, z, pz, &c, tipo, flags, nullptr, 0, 1, -1.0f)));
        uint32_t coste;
        std::memcpy(&coste, &c.coste, sizeof(coste));
        mezcla(uint64_t(c.num) << 32 | coste);
        for (int32_t i = 0; i < c.num; ++i) {
            const CElementoCamino& el = c.elementos[i];
            const CEscenario* esc = el.sector ? el.sector->escenario : nullptr;
            const int64_t sector = esc ? int64_t(m.array->GetIndice(esc)) << 20 | esc->GetIndiceSector(el.sector) : -1;
            mezcla(uint64_t(sector) ^ uint64_t(uint32_t(el.tipo)) << 40);
            mezcla(uint64_t(uint32_t(el.indice)) << 32 | uint32_t(el.bordeSalida));
            mezcla(uint64_t(uint32_t(el.tramoSalida)));
        }
    }
    return h;
}

} // namespace mapas

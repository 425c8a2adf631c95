// Writes the path search's test maps (an open grid and a maze, plain or split into section groups by
// circle or box obstacles) and the search's answers to random requests on them, as plain text lines, so
// that a program of its own can read the same geometry and check the answers by its own method.
//   volcado_caminos <output file> [requests per map]
// Lines: M name; S sector flags cx cy cz medium; B sector border x0 y0 x1 y1 neighbour twin step flags;
// T sector border section ax ay bx by group; G sector key closing-count then x0 y0 x1 y1 per segment;
// O x y radius (a circle obstacle); Q count then x y per outline point (a polygon obstacle); P request
// start(x y z sector) goal(x y z sector) result direct cost count, then E kind sector exit-border
// exit-section per element. Floats keep every bit of the value.
#include "Juego/Caminos/CBuscadorCaminos.h"
#include "Juego/Caminos/CCamino.h"
#include "Juego/Caminos/CPasosCamino.h"
#include "Juego/Geometria/CSubPoligono.h"
#include "Juego/Geometria/CTramoBorde.h"
#include "Plataforma/Traza.h"
#include "tools/MapasBusqueda.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

int32_t Indice(const CEscenario* e, const CSector* s) {
    return s ? e->GetIndiceSector(s) : -1;
}

void VuelcaGeometria(FILE* f, const CEscenario* e) {
    for (uint32_t i = 0; i < e->numPrincipal; ++i) {
        const CSector* s = e->GetSectorPorIndice(i);
        std::fprintf(f, "S %u %llx %.9g %.9g %.9g %u\n", i, (unsigned long long)s->GetFlags(), s->cx, s->cy,
                     s->cz, unsigned(s->medio));
        for (int32_t b = 0; b < s->numBordes; ++b) {
            const CBordeSector* bo = s->GetBorde(b);
            const CBordeSector* g = bo->gemelo;
            const int32_t vecino = g ? Indice(e, g->sector) : -1;
            const int32_t gemelo = g ? int32_t(g - g->sector->bordes) : -1;
            std::fprintf(f, "B %u %d %.9g %.9g %.9g %.9g %d %d %.9g %x\n", i, b, bo->v0->x, bo->v0->y, bo->v1->x,
                         bo->v1->y, vecino, gemelo, bo->alturaEscalon, bo->flags);
            if (!bo->tramos) continue;
            for (int32_t j = 0; j < bo->tramos->num; ++j) {
                const CTramoBorde& t = bo->tramos->tramos[j];
                std::fprintf(f, "T %u %d %d %.9g %.9g %.9g %.9g %d\n", i, b, j, t.ax, t.ay, t.bx, t.by, t.grupo);
            }
        }
        if (!s->subpoligonos) continue;
        for (uint32_t k = 0; k < s->subpoligonos->GetNum(); ++k) {
            const CSubPoligono* p = (*s->subpoligonos)[k];
            std::fprintf(f, "G %u %d %d", i, p->numero, p->numCierres);
            for (int32_t c = 0; c < p->numCierres; ++c)
                std::fprintf(f, " %.9g %.9g %.9g %.9g", p->cierres[c].x0, p->cierres[c].y0, p->cierres[c].x1,
                             p->cierres[c].y1);
            std::fprintf(f, "\n");
        }
    }
}

// Requests between random passable sectors, half of them a few cells apart (the search prices near
// requests its own way), from points off the centres so that some fall beside an obstacle.
void VuelcaPeticiones(FILE* f, const mapas::CMapaGrande& m, CBicho& b, int peticiones, uint32_t semilla) {
    const CEscenario* e = m.array->Get(0);
    mapas::CAzar az(semilla);
    for (int n = 0; n < peticiones; ++n) {
        CSector* a = m.transitables[az.Next() * 7919u % m.transitables.size()];
        CSector* z = m.transitables[az.Next() * 6007u % m.transitables.size()];
        if (n % 2) {
            const int k = e->GetIndiceSector(a), c = k % m.nx + int(az.Next() % 13) - 6,
                      r = k / m.nx + int(az.Next() % 13) - 6;
            z = m.Celda(0, c < 0 ? 0 : c >= m.nx ? m.nx - 1 : c, r < 0 ? 0 : r >= m.ny ? m.ny - 1 : r);
            if (!z->HasFlags(FlagSector::TRANSITABLE)) z = a;
        }
        float pa[3], pz[3];
        mapas::CParMapas::Centro(a, pa);
        mapas::CParMapas::Centro(z, pz);
        pa[0] += float(az.Next() % 80) - 40.0f;
        pa[1] += float(az.Next() % 80) - 40.0f;
        pz[0] += float(az.Next() % 80) - 40.0f;
        pz[1] += float(az.Next() % 80) - 40.0f;
        b.SetPosicion(pa, a, 0);
        CCamino c;
        const int32_t r = CBuscadorCaminos::FindCamino(&b, a, pa, z, pz, &c, TMOV_MANEJABLE, FL_USA_TRANSFERS,
                                                       nullptr, 0, 1, -1.0f);
        std::fprintf(f, "P %.9g %.9g %.9g %d %.9g %.9g %.9g %d %d %d %.9g %d\n", pa[0], pa[1], pa[2],
                     Indice(e, a), pz[0], pz[1], pz[2], Indice(e, z), r, int(c.directo), c.coste, c.num);
        for (int32_t i = 0; i < c.num; ++i) {
            const CElementoCamino& el = c.elementos[i];
            std::fprintf(f, "E %d %d %d %d\n", el.tipo, Indice(e, el.sector), el.bordeSalida, el.tramoSalida);
        }
    }
}

// Circles of radius 30 at cell centres, on the middle of cell borders and on corners, overlapping
// along some borders; or thin boxes laid across cells, which cut a cell into two groups.
struct CObstaculosDensos {
    std::vector<std::unique_ptr<CBicho>> bichos;
    std::vector<CBicho*> lista;
    CCreadorTramosPared creador;

    void Pon(CSector* s, float x, float y, CForma* f, uint32_t angulo = 0) {
        bichos.push_back(std::make_unique<CBicho>());
        CBicho* b = bichos.back().get();
        const float pos[3] = {x, y, 0};
        b->SetPosicion(pos, s, angulo);
        b->AsignaVolumenColision(f);
        lista.push_back(b);
    }
    static CForma* Circulo() {
        auto f = new Cilindro;
        f->InitCilindro(30, 30);
        return f;
    }
    // A thin box 130 long and 16 wide, its outline clockwise: laid across a cell it cuts it in two.
    static CForma* Caja() {
        auto f = new Poligono;
        const CPunto2D p[4] = {{-65, 8}, {65, 8}, {65, -8}, {-65, -8}};
        f->InitPoligono(30, 4, p);
        return f;
    }
    void Coloca(const mapas::CMapaGrande& m, bool cajas) {
        for (int r = 1; r < m.ny - 1; ++r)
            for (int c = 1; c < m.nx - 1; ++c) {
                CSector* s = m.Celda(0, c, r);
                if (!s->HasFlags(FlagSector::TRANSITABLE)) continue;
                const float x0 = s->bordes[0].v0->x, y0 = s->bordes[0].v0->y;
                if (cajas) {
                    // Every fifth cell, across it one way or the other or aslant.
                    if ((c + 2 * r) % 5 == 0)
                        Pon(s, x0 + 50.5f, y0 + 50.5f, Caja(), uint32_t((c + r) % 3) * 0x20000000u);
                    continue;
                }
                if (c % 3 == 1 && r % 3 == 1) Pon(s, x0 + 50.5f, y0 + 50.5f, Circulo());
                if (c % 3 == 2 && r % 3 == 0) Pon(s, x0 + 50.5f, y0 + 0.5f, Circulo());
                if (c % 4 == 0 && r % 4 == 2) Pon(s, x0 + 0.5f, y0 + 0.5f, Circulo());
            }
        creador.Reset();
        for (CBicho* b : lista)
            creador.AddBichoEsquivable(b);
        creador.Update(lista, {});
    }
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "use: volcado_caminos <output file> [requests per map]\n");
        return 2;
    }
    const int peticiones = argc > 2 ? std::atoi(argv[2]) : 500;
    if (peticiones <= 0) {
        std::fprintf(stderr, "volcado_caminos: the request count must be positive\n");
        return 2;
    }
    FILE* f = std::fopen(argv[1], "w");
    if (!f) {
        std::fprintf(stderr, "volcado_caminos: cannot write %s\n", argv[1]);
        return 1;
    }
    static CPasosCamino& pasos = GetPasosCamino();
    (void)pasos;
    plat::SetCapturaTraza([](const char*, void*) {}, nullptr);
    CBuscadorCaminos::Init(2 * 10000);
    CBicho b;
    const struct {
        const char* nombre;
        int tipo;
        int grupos; // 0 none, 1 the benchmark's corner circles, 2 the dense ones, 3 boxes
    } kMapas[] = {{"abierto", mapas::ABIERTO, 0},
                  {"abierto_obstaculos", mapas::ABIERTO, 1},
                  {"abierto_densos", mapas::ABIERTO, 2},
                  {"abierto_cajas", mapas::ABIERTO, 3},
                  {"laberinto", mapas::LABERINTO, 0},
                  {"laberinto_obstaculos", mapas::LABERINTO, 1},
                  {"laberinto_densos", mapas::LABERINTO, 2}};
    uint32_t semilla = 101;
    for (const auto& k : kMapas) {
        auto m = std::make_unique<mapas::CMapaGrande>();
        m->Crea(k.tipo, 5);
        auto obstaculos = std::make_unique<mapas::CObstaculosGrupos>();
        auto densos = std::make_unique<CObstaculosDensos>();
        if (k.grupos == 1) obstaculos->Coloca(*m);
        if (k.grupos >= 2) densos->Coloca(*m, k.grupos == 3);
        std::fprintf(f, "M %s %d %d\n", k.nombre, m->nx, m->ny);
        VuelcaGeometria(f, m->array->Get(0));
        for (CBicho* o : k.grupos == 1 ? obstaculos->lista : densos->lista)
            if (CForma* forma = o->GetVolumenColision(); forma && forma->tipo == CForma::TIPO_POLIGONO) {
                const float* q = o->GetPosicion();
                const CPoligonoAristas& p = forma->GetPoligonoMundo({q[0], q[1], q[2]}, o->GetAngulo());
                std::fprintf(f, "Q %d", p.GetNum());
                for (int32_t i = 0; i < p.GetNum(); ++i)
                    std::fprintf(f, " %.9g %.9g", p[i].x, p[i].y);
                std::fprintf(f, "\n");
            } else {
                std::fprintf(f, "O %.9g %.9g %.9g\n", o->GetPosicion()[0], o->GetPosicion()[1], 30.0f);
            }
        VuelcaPeticiones(f, *m, b, peticiones, semilla++);
        // Both maps' sectors go with the map: the search must not keep stamps of them.
        obstaculos.reset();
        densos.reset();
        m.reset();
    }
    CBuscadorCaminos::Free();
    return std::fclose(f) == 0 ? 0 : 1;
}

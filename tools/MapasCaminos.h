// Maps for the path search: the fixture pair of scenarios (a hall with a pocket per passage kind,
// and a small second scenario reached through a door and an auto-transfer pair), and a generator of
// large maps (open grid, maze, two scenarios joined by doors). Everything is made of square cells,
// one sector each, and is deterministic.
#pragma once

#include "Juego/Caminos/CPasosCamino.h"
#include "Juego/Geometria/CArrayEscenarios.h"
#include "Juego/Geometria/CCargadorSectores.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSubPoligono.h"
#include "Juego/Geometria/CTramoBorde.h"
#include "Juego/Geometria/EscritorSectores.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace mapas {

// A cell of the text plans:
//   '.' floor     '#' wall (not passable)   'c' crouch-only   'w' barbed wire   'X' closed to searches
//   's' shore     '~' water                 'P' plateau (100) 'L' ledge (60)    'J' jumpable pit (-30)
//   'p' pit floor (-30)                      'D' door sector   'T' auto-transfer
//   'I' interior door (closed: not passable)  'K' jumpable pit (-60)
struct CCelda {
    uint32_t flags = 0;
    uint8_t medio = MEDIO_TIERRA;
    float altura = 0.0f;
};

inline CCelda Celda(char c) {
    CCelda k;
    const uint32_t T = uint32_t(FlagSector::TRANSITABLE);
    k.flags = T;
    switch (c) {
    case '#':
        k.flags = 0;
        break;
    case 'c':
        k.flags |= uint32_t(FlagSector::SOLOAGACHADO);
        break;
    case 'w':
        k.flags |= uint32_t(FlagSector::ALAMBRADA);
        break;
    case 'X':
        k.flags |= uint32_t(FlagSector::CERRADO_BUSQUEDA);
        break;
    case 's':
        k.medio = MEDIO_ORILLA;
        break;
    case '~':
        k.medio = MEDIO_AGUA;
        break;
    case 'P':
        k.altura = 100.0f;
        break;
    case 'L':
        k.altura = 60.0f;
        break;
    case 'J':
        k.flags |= uint32_t(FlagSector::SALTABLE);
        k.altura = -30.0f;
        break;
    case 'p':
        k.altura = -30.0f;
        break;
    case 'T':
        k.flags |= uint32_t(FlagSector::AUTOTRANSFER_PEATONES);
        break;
    case 'I':
        k.flags = uint32_t(FlagSector::SECTOR_PUERTA_INTERIOR);
        break;
    case 'K':
        k.flags |= uint32_t(FlagSector::SALTABLE);
        k.altura = -60.0f;
        break;
    default:
        break;
    }
    return k;
}

// A grid of nx x ny cells of `lado` units; cell (c, r) spans [c lado, (c+1) lado) x [r lado, (r+1) lado)
// and is sector number r nx + c. `celda` gives each cell.
template <class FCelda>
CDescripcionSectores Cuadricula(const char* nombre, int nx, int ny, float lado, FCelda celda) {
    CDescripcionSectores d;
    d.nombre = nombre;
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i)
            d.vertices.push_back({i * lado, j * lado});
    auto v = [nx](int i, int j) { return j * (nx + 1) + i; };
    for (int r = 0; r < ny; ++r)
        for (int c = 0; c < nx; ++c) {
            const CCelda k = celda(c, r);
            CSectorDescrito s;
            s.vertices = {v(c, r), v(c + 1, r), v(c + 1, r + 1), v(c, r + 1)};
            s.flags = k.flags;
            s.medio = k.medio;
            s.c = k.altura;
            s.flagsBordes.assign(4, 0);
            d.sectores.push_back(s);
        }
    return d;
}

// Loads a description as the game loads a sector file; null when it does not load.
inline bool CargaEn(const CDescripcionSectores& d, CEscenario& e) {
    std::string error;
    const std::vector<uint8_t> datos = EscribeSectores(d, 2, TAG_REJILLA_HAS2, &error);
    if (datos.empty()) return false;
    const char* motivo = nullptr;
    return LoadEscenarioSectores(e, datos.data(), datos.size(), &motivo) == 0 && e.construido;
}

// Borders of a cell: 0 south, 1 east, 2 north, 3 west (the outline's order).
enum { SUR = 0, ESTE = 1, NORTE = 2, OESTE = 3 };

// The fixture pair. Scenario A, 20 x 10 cells of 100 units, row 9 on top; east of the hall an annex
// whose two columns meet only through an interior door (16,7) and a split sector (16,1) whose west and
// east halves are apart, with a ladder-access object in (17,6) up to a plateau (18,6) and a pit (18,5)
// to jump down into:
inline const char* const kPlanoA[10] = {
    "####################", // 9
    "#.#.#.#~~s.#########", // 8  pockets: crouch, wire, closed, water crossing
    "#c#w#X#s####L##.I..#", // 7  their way in; the ledge; the interior door
    "#.............#.#.P#", // 6  the hall; the annex's plateau
    "#.............#.#.K#", // 5  the pit to jump down into
    "#...............#..#", // 4  the way into the annex
    "#.............#.#..#", // 3
    "##P###J#D#TT###.#..#", // 2  plateau, jumpable pit, door, auto-transfer pair
    "#.PP~#p########.V..#", // 1  fence pocket, plateau, water under the cliff, pit floor; the split sector
    "####################", // 0
};
// Scenario B: 6 x 5 cells of 100 units, all floor.
constexpr int kAnchoA = 20, kAltoA = 10, kAnchoB = 6, kAltoB = 5;

struct CParMapas {
    CArrayEscenarios escenarios;
    CEscenario* a = nullptr;
    CEscenario* b = nullptr;
    CTransferCamino transfer;
    CPuertaCamino puerta;
    CEscalaCamino escala;
    int valla = 1;         // stands for the fence object
    int entidadEscala = 1; // stands for the ladder entity
    CPuertaInteriorCamino interior;
    CEscalaCamino escalaAcceso;
    // The split sector: two section groups (west and east of x = 1650) and its borders' sections.
    CSegmentoCierre cierres[2] = {{1650, 100, 1650, 200}, {1650, 200, 1650, 100}};
    CSubPoligono grupos[2];
    CArrayPunteros<CSubPoligono> listaGrupos;
    CTramoBorde tramos[6];
    CListaTramos listasTramos[4];

    // The process-wide passage list points into this pair: a real door freed later scans it.
    CParMapas() = default;
    CParMapas(const CParMapas&) = delete;
    CParMapas& operator=(const CParMapas&) = delete;
    ~CParMapas() { GetPasosCamino().Clear(); }

    static CTramoBorde Tramo(float ax, float ay, float bx, float by, int32_t grupo) {
        CTramoBorde t;
        t.ax = ax;
        t.ay = ay;
        t.bx = bx;
        t.by = by;
        t.grupo = grupo;
        return t;
    }
    CSector* A(int c, int r) const { return a->GetSectorPorIndice(uint32_t(r * kAnchoA + c)); }
    CSector* B(int c, int r) const { return b->GetSectorPorIndice(uint32_t(r * kAnchoB + c)); }
    static void Centro(const CSector* s, float* p) {
        p[0] = s->cx;
        p[1] = s->cy;
        p[2] = s->cz;
    }

    // Loads both scenarios and enters their passages; false when a scenario does not load.
    bool Crea() {
        CEscenario* esc = new CEscenario[2];
        escenarios.Set(esc, 2);
        a = &esc[0];
        b = &esc[1];
        const auto dA = Cuadricula("fixture_a", kAnchoA, kAltoA, 100.0f,
                                   [](int c, int r) { return Celda(kPlanoA[kAltoA - 1 - r][c]); });
        const auto dB = Cuadricula("fixture_b", kAnchoB, kAltoB, 100.0f, [](int, int) { return Celda('.'); });
        if (!CargaEn(dA, *a) || !CargaEn(dB, *b)) return false;
        std::strcpy(a->nombre, "FIXTURE_A");
        std::strcpy(b->nombre, "FIXTURE_B");
        CPasosCamino& pasos = GetPasosCamino();
        pasos.Clear();
        // The ledge's wall can be climbed from the hall: marked by hand, since the loader marks only
        // steps of 15 to 50 and the ledge stands 60 high, so that its cliff can be jumped down too.
        A(12, 6)->bordes[NORTE].flags |= FlagBorde::ESCALON;
        // The auto-transfer pair leads to one place of B.
        transfer.destino = B(4, 3);
        Centro(transfer.destino, transfer.punto);
        pasos.SetTransfer(A(10, 2), &transfer);
        pasos.SetTransfer(A(11, 2), &transfer);
        // The door takes its user to B.
        puerta.destino = B(1, 1);
        Centro(puerta.destino, puerta.punto);
        Centro(A(8, 2), puerta.posicion);
        pasos.SetPuerta(A(8, 2), &puerta);
        // A ladder on the cliff between the hall and the plateau.
        escala.sector1 = A(2, 3);
        escala.sector2 = A(2, 2);
        escala.borde2 = &A(2, 3)->bordes[SUR];
        escala.borde1 = &A(2, 2)->bordes[NORTE];
        escala.punto1[0] = 250.0f;
        escala.punto1[1] = 305.0f;
        escala.punto1[2] = 0.0f;
        escala.punto2[0] = 250.0f;
        escala.punto2[1] = 295.0f;
        escala.punto2[2] = 100.0f;
        escala.longitud = 100.0f;
        pasos.SetEscala(escala.borde2, &escala);
        pasos.SetEscala(escala.borde1, &escala);
        // A fence from the hall over the wall into the pocket below.
        CEnlaceValla v;
        v.a[0] = 150.0f;
        v.a[1] = 310.0f;
        v.b[0] = 150.0f;
        v.b[1] = 150.0f;
        v.lejano = A(1, 1);
        v.valla = &valla;
        pasos.AddValla(A(1, 3), v);
        escala.escala = reinterpret_cast<CBicho*>(&entidadEscala);
        CreaAnexo();
        return true;
    }

    // The annex's passages: the interior door, the ladder access and the split sector.
    void CreaAnexo() {
        CPasosCamino& pasos = GetPasosCamino();
        interior.bytes[0] = 1;
        interior.sector1 = A(15, 7);
        interior.sector2 = A(17, 7);
        const float lado1[3] = {1590, 750, 0}, lado2[3] = {1710, 750, 0};
        std::memcpy(interior.punto1, lado1, sizeof(lado1));
        std::memcpy(interior.punto2, lado2, sizeof(lado2));
        pasos.SetPuertaInterior(A(16, 7), &interior);
        escalaAcceso.sector1 = A(17, 6);
        escalaAcceso.sector2 = A(18, 6);
        const float p1[3] = {1750, 650, 0}, p2[3] = {1850, 650, 100};
        std::memcpy(escalaAcceso.punto1, p1, sizeof(p1));
        std::memcpy(escalaAcceso.punto2, p2, sizeof(p2));
        escalaAcceso.longitud = 100.0f;
        CAccesoEscala acceso;
        acceso.escala = &escalaAcceso;
        acceso.extremo2 = 1;
        acceso.posicion[0] = 1780;
        acceso.posicion[1] = 650;
        pasos.AddAccesoEscala(A(17, 6), acceso);
        // Borders of a cell run south, east, north, west; each lists its sections in its own direction.
        CSector* v = A(16, 1);
        for (int g = 0; g < 2; ++g) {
            grupos[g].numero = g;
            grupos[g].numCierres = 1;
            grupos[g].cierres = &cierres[g];
            listaGrupos.Add(&grupos[g]);
        }
        v->subpoligonos = &listaGrupos;
        tramos[0] = Tramo(1600, 100, 1650, 100, 0);
        tramos[1] = Tramo(1650, 100, 1700, 100, 1);
        tramos[2] = Tramo(1700, 100, 1700, 200, 1);
        tramos[3] = Tramo(1700, 200, 1650, 200, 1);
        tramos[4] = Tramo(1650, 200, 1600, 200, 0);
        tramos[5] = Tramo(1600, 200, 1600, 100, 0);
        listasTramos[SUR] = {2, &tramos[0]};
        listasTramos[ESTE] = {1, &tramos[2]};
        listasTramos[NORTE] = {2, &tramos[3]};
        listasTramos[OESTE] = {1, &tramos[5]};
        for (int b = 0; b < 4; ++b)
            v->bordes[b].tramos = &listasTramos[b];
    }
};

// --- large maps ------------------------------------------------------------------------------

struct CAzar {
    uint32_t s;
    explicit CAzar(uint32_t semilla) : s(semilla) {}
    uint32_t Next() {
        s = s * 214013u + 2531011u;
        return (s >> 16) & 0x7FFF;
    }
};

// An open grid with a scattering of wall cells (one in `huecos`), nx x ny.
inline CDescripcionSectores Abierto(int nx, int ny, uint32_t semilla, int huecos = 12) {
    CAzar az(semilla);
    std::vector<char> plano(size_t(nx * ny), '.');
    for (char& c : plano)
        if (az.Next() % uint32_t(huecos) == 0) c = '#';
    plano[0] = plano[size_t(nx * ny - 1)] = '.';
    return Cuadricula("abierto", nx, ny, 100.0f,
                      [&](int c, int r) { return Celda(plano[size_t(r * nx + c)]); });
}

// A maze: cells at odd coordinates are rooms, carved by a depth-first walk; the rest are walls.
inline CDescripcionSectores Laberinto(int nx, int ny, uint32_t semilla) {
    CAzar az(semilla);
    std::vector<char> plano(size_t(nx * ny), '#');
    auto at = [&](int c, int r) -> char& { return plano[size_t(r * nx + c)]; };
    std::vector<std::pair<int, int>> pila{{1, 1}};
    at(1, 1) = '.';
    const int dc[4] = {2, -2, 0, 0}, dr[4] = {0, 0, 2, -2};
    while (!pila.empty()) {
        auto [c, r] = pila.back();
        int opciones[4], n = 0;
        for (int k = 0; k < 4; ++k) {
            const int c2 = c + dc[k], r2 = r + dr[k];
            if (c2 > 0 && r2 > 0 && c2 < nx - 1 && r2 < ny - 1 && at(c2, r2) == '#') opciones[n++] = k;
        }
        if (!n) {
            pila.pop_back();
            continue;
        }
        const int k = opciones[az.Next() % uint32_t(n)];
        at(c + dc[k] / 2, r + dr[k] / 2) = '.';
        at(c + dc[k], r + dr[k]) = '.';
        pila.push_back({c + dc[k], r + dr[k]});
    }
    return Cuadricula("laberinto", nx, ny, 100.0f, [&](int c, int r) { return Celda(at(c, r)); });
}

// Two open scenarios of nx x ny joined by `numPuertas` doors along the first one's east side.
struct CMapaDoble {
    CArrayEscenarios escenarios;
    std::vector<CPuertaCamino> puertas;
    int nx = 0, ny = 0;

    CMapaDoble() = default;
    CMapaDoble(const CMapaDoble&) = delete;
    CMapaDoble& operator=(const CMapaDoble&) = delete;
    ~CMapaDoble() { GetPasosCamino().Clear(); }

    bool Crea(int anchoX, int altoY, int numPuertas, uint32_t semilla) {
        nx = anchoX;
        ny = altoY;
        CEscenario* esc = new CEscenario[2];
        escenarios.Set(esc, 2);
        if (!CargaEn(Abierto(nx, ny, semilla), esc[0]) || !CargaEn(Abierto(nx, ny, semilla + 1), esc[1]))
            return false;
        puertas.assign(size_t(numPuertas), CPuertaCamino());
        for (int i = 0; i < numPuertas; ++i) {
            const int r = (2 * i + 1) * ny / (2 * numPuertas);
            CSector* desde = esc[0].GetSectorPorIndice(uint32_t(r * nx + nx - 1));
            CSector* hasta = esc[1].GetSectorPorIndice(uint32_t(r * nx));
            desde->SetFlags(FlagSector::TRANSITABLE);
            hasta->SetFlags(FlagSector::TRANSITABLE);
            CPuertaCamino& p = puertas[size_t(i)];
            p.destino = hasta;
            CParMapas::Centro(hasta, p.punto);
            CParMapas::Centro(desde, p.posicion);
            GetPasosCamino().SetPuerta(desde, &p);
        }
        return true;
    }
};

} // namespace mapas

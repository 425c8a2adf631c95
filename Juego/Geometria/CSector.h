// The floor records of a scenario: sectors (convex floor polygons with one plane, a flag set, a
// medium and a zone set), their directed borders, and the scenario's named zones.
#pragma once

#include "utils/Contenedores/CArrayPunteros.h"
#include "utils/Geometria/CPoligono2D.h"

#include <cstdint>

class CEscenario;
class CSector;
class CRefColisionable;
class CBicho;
struct CSubPoligono;
struct CListaTramos;

// Sector flag bits (the file gives the low 32).
namespace FlagSector {
constexpr uint64_t TRANSITABLE = 1ull << 0;
constexpr uint64_t OCLUSOR = 1ull << 1;
constexpr uint64_t PLANO = 1ull << 2;
constexpr uint64_t DOBLE = 1ull << 3;
constexpr uint64_t NOVISTAS = 1ull << 4;
constexpr uint64_t SOLOAGACHADO = 1ull << 5;
constexpr uint64_t OCLUSOREXPLOS = 1ull << 6;
constexpr uint64_t RALENTIZA = 1ull << 7;
constexpr uint64_t ENTERRABLE = 1ull << 8;
constexpr uint64_t ESCALERA = 1ull << 9;
constexpr uint64_t DEJAN_HUELLAS = 1ull << 10;
constexpr uint64_t ALAMBRADA = 1ull << 11;
constexpr uint64_t SOLO_CANIJOS = 1ull << 12;
constexpr uint64_t SECTOR_VALLA = 1ull << 13;
constexpr uint64_t VALLA_OCLUSORA = 1ull << 14;
constexpr uint64_t SOMBRA = 1ull << 15;
constexpr uint64_t HASTA_TECHO = 1ull << 16;
constexpr uint64_t FUERA_MAPA = 1ull << 17;
constexpr uint64_t NO_ACANTILADO = 1ull << 19;
constexpr uint64_t SALTABLE = 1ull << 20;
constexpr uint64_t COLCHONETA = 1ull << 21;
constexpr uint64_t INTR_VEHICULOS = 1ull << 22;
constexpr uint64_t MUERTE_INST = 1ull << 23;
constexpr uint64_t CUBIERTO = 1ull << 24;
constexpr uint64_t HAY_BICHOS_ESQUIV = 1ull << 25;
constexpr uint64_t AUTOTRANSFER_PEATONES = 1ull << 26;
constexpr uint64_t AUTOTRANSFER_VEHICULOS = 1ull << 27;
constexpr uint64_t SECTOR_PUERTA_INTERIOR = 1ull << 28;
constexpr uint64_t CERRADO_BUSQUEDA = 1ull << 29; // closed to path searches
constexpr uint64_t PROX_INTRANS = 1ull << 31;
} // namespace FlagSector

// The flag-name table of data files and scripts: bit number of a name (case ignored); an unknown
// name gives bit 0 and sets *error.
int32_t GetBitFlagSector(const char* nombre, bool* error);

// Border flag bits: 0-5 from the file, the rest computed at load and by the wall marking.
namespace FlagBorde {
constexpr uint32_t IGUALA_GEMELO = 1u << 0;
constexpr uint32_t SIN_ESCALON = 1u << 1;
constexpr uint32_t SIN_PARED = 1u << 3;
constexpr uint32_t SIN_CAIDA = 1u << 4;
constexpr uint32_t SIN_CAIDA_ALTA = 1u << 5;
constexpr uint32_t DE_FICHERO = IGUALA_GEMELO | SIN_ESCALON | SIN_PARED | SIN_CAIDA | SIN_CAIDA_ALTA;
constexpr uint32_t OCUPADO = 1u << 16;   // an object spanning the pair stands on it
constexpr uint32_t BLOQUEADO = 1u << 17; // the world closed the pair
constexpr uint32_t BAJADA = 1u << 18;
constexpr uint32_t ESCALON = 1u << 19; // a step of 15 to 50 between passable twins: it can be climbed
constexpr uint32_t PARED = 1u << 20;
constexpr uint32_t PARED_GOLPEABLE = 1u << 21;
constexpr uint32_t CAIDA = 1u << 22;
constexpr uint32_t CAIDA_ALTA = 1u << 23;
constexpr uint32_t PARED_AGRUPABLE = 1u << 24;
// Set by the map objects for the path search: no jump over this border.
constexpr uint32_t SIN_SALTO = 1u << 6;
} // namespace FlagBorde

// Media of a sector.
enum : uint8_t { MEDIO_TIERRA = 0, MEDIO_NIEVE = 1, MEDIO_AGUA = 2, MEDIO_ORILLA = 3, MEDIO_SUBMARINO = 4 };
inline bool IsMedioAgua(uint8_t medio) {
    return medio == MEDIO_AGUA || medio == MEDIO_SUBMARINO;
}

constexpr float SIN_ESCALON_ALTURA = 100000000.0f; // step height of a border without twin
constexpr int32_t MAX_BORDES_SECTOR = 20;

class CBordeSector {
public:
    float alturaEscalon = SIN_ESCALON_ALTURA;
    uint32_t flags = 0;
    uint32_t marca = 0;
    CSector* enlace = nullptr; // the neighbour named by the file, while linking
    CBicho* ocupante = nullptr;
    CListaTramos* tramos = nullptr; // open sections of a split sector; owned by their builder
    CBordeSector* gemelo = nullptr;
    CSector* sector = nullptr;
    int16_t grupoPared = -1;
    const CPunto2D* v0 = nullptr;
    const CPunto2D* v1 = nullptr;

    // The sector across, null for an outer edge.
    CSector* GetVecino() const { return gemelo ? gemelo->sector : nullptr; }
    bool HasFlag(uint32_t f) const { return (flags & f) != 0; }

    // Occupancy and blocking of the border pairs that ladders and the world close (bits 16 and 17).
    bool Bloquea(CBicho* objeto);
    bool Desbloquea();
    bool Ocupa(CBicho* objeto);
    bool Libera();
    void SetFlags(uint32_t valor) { flags = valor; }
    void AddFlags(uint32_t mascara) { flags |= mascara; }
    void ClearFlags(uint32_t mascara) { flags &= ~mascara; }
};

class CSector {
public:
    CArrayPunteros<CRefColisionable>* obstaculos = nullptr;
    // The section groups of a sector whose free area obstacles split; empty or null when whole. The
    // path search closes a split sector group by group.
    CArrayPunteros<CSubPoligono>* subpoligonos = nullptr; // owned by the obstacle builder
    CArrayPunteros<uint32_t>* entradas = nullptr;         // entries of other parts; each starts with its mark
    float a = 0, b = 0, c = 0;
    float cx = 0, cy = 0, cz = 0;
    uint16_t primerBorde = 0xFFFF;
    uint16_t numero = 0;
    uint64_t zonas = 0;
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    CBicho* transferencia = nullptr;
    uint32_t marca = 0;
    uint32_t marca2 = 0;

private:
    // Written only through the setters below, which move the scenario's flag counter: what keeps a
    // copy of the flags (the path search) knows from the counter whether its copy still holds.
    uint64_t m_flags = 0;

public:
    CEscenario* escenario = nullptr;
    // During a path search, the open node that stands for the sector (valid while selloNodo is the
    // search's number).
    uint32_t selloNodo = 0;
    int32_t nodoAbierto = -1;
    uint16_t numBordes = 0;
    uint16_t ocupacion = 0; // the 16-bit word some movement kinds test
    float velocidadCorriente = 0;
    uint8_t direccionCorriente = 0;
    uint8_t medio = 0;
    uint8_t terreno = 0;
    CBordeSector* bordes = nullptr; // the sector's first border in the scenario's array
    // The outline's vertices in one run (first vertex, then each border's second vertex), kept by
    // the scenario so containment reads one or two cache lines.
    const CPunto2D* contorno = nullptr;

    void Init(uint16_t n, CEscenario* esc, uint16_t num);
    void Release();
    void ClearObstaculos();
    void ResetMarcas();

    CBordeSector* GetBorde(int32_t i) const { return bordes + i; }
    float GetAltura(float x, float y) const { return (m_flags & FlagSector::PLANO) ? c : a * x + b * y + c; }
    uint64_t GetFlags() const { return m_flags; }
    bool HasFlags(uint64_t f) const { return (m_flags & f) != 0; }
    void SetFlags(uint64_t f) { ReemplazaFlags(m_flags | f); }
    void ClearFlags(uint64_t f) { ReemplazaFlags(m_flags & ~f); }
    // The whole word at once; the one writer of the flags.
    void ReemplazaFlags(uint64_t f);
    bool IsAcuatico() const {
        return medio == MEDIO_AGUA || medio == MEDIO_ORILLA || medio == MEDIO_SUBMARINO;
    }

    bool ContainsPunto(float x, float y) const;
    // Writes numBordes + 1 points: the first vertex, then the second vertex of every border.
    void CopiaContorno(CPunto2D* puntos) const;
    bool ContainsPunto(const CPunto2D& p) const { return ContainsPunto(p.x, p.y); }
    // Moves x and y towards the centre by paso, or by half the squared distance when nearer,
    // never past the centre.
    void MovePuntoHaciaCentro(float* x, float* y, float paso) const;
    void MovePuntoHaciaCentro(CPunto3D& p, float paso) const { MovePuntoHaciaCentro(&p.x, &p.y, paso); }

    // The outline as its borders' first vertices (at most 20), for the zone and grid tests.
    int32_t GetContorno(CPunto2D* puntos) const;
    void MarcaZonaSiSolapa(int32_t zona, const CPoligonoAristas& poligono);

    bool CompartenVertice(const CSector& otro) const;
    bool SolapaCon(const CSector& otro) const;
    // The sectors an overlay sector covers; 0 on success.
    int RecogeVecinos(CArrayPunteros<CSector>& lista);

    // Neighbours: whether a border leads to the sector, the first such border, and a border's
    // neighbour in the outline at one of its ends (the next one at its second vertex).
    bool IsVecino(const CSector* otro) const;
    CBordeSector* GetBordeCon(const CSector* otro) const;
    CBordeSector* GetBordeContiguo(const CBordeSector* borde, const CPunto2D* vertice) const;
    // Sub-polygons: the first containing a point (-1 none), and their visits in a marking pass.
    int32_t FindSubPoligono(const CPunto2D& p) const;
    void GetSubPoligono(int32_t numero);
    bool HasSubPoligono(int32_t numero) const;
    bool IsDividido() const { return subpoligonos && subpoligonos->GetNum() > 0; }
    // Whether the zone set holds any zone of a list (a count, then zone indices).
    bool HasZonaDeLista(const int32_t* lista) const;
    // The water current: speed, and direction kept in 1/256 of a turn.
    void SetCorriente(float velocidad, uint32_t direccion);
    void GetCorriente(CPunto2D* vector) const;
    // The visibility bit the sight area leaves on the sectors it tested (flag bit 32).
    void SetMarcaBit32(bool activo) {
        if (activo)
            SetFlags(1ull << 32);
        else
            ClearFlags(1ull << 32);
    }
    bool GetMarcaBit32() const { return (m_flags >> 32) & 1u; }
    // A flat floor at the height; the step of every border (and its twin's) follows. It moves the
    // flag counter too, since the floor's plane is copied with the flags.
    void SetAlturaPlana(float altura);
};

// A scenario's zone record: zone i is the zone whose bit i stands in a sector's zone set.
class CZonaSectores {
public:
    int32_t valores[2] = {}; // cleared by Init; nothing else reads them
    char nombre[32] = {};
    uint8_t enUso = 0;     // the record holds a name
    uint8_t flags[5] = {}; // per-side occupancy bytes read by the map zones
    // Names longer than 31 characters are cut; always terminated.
    void SetNombre(const char* n);
    int32_t Init(const char* n) {
        SetNombre(n);
        valores[0] = valores[1] = 0;
        return 0;
    }
    // Whether the record held a name; it holds none afterwards.
    bool Free() {
        const bool tenia = enUso != 0;
        enUso = 0;
        return tenia;
    }
};
// The world's name for the same record.
using CZonaEscenario = CZonaSectores;

// The containment rule over n + 1 outline points (the last closing on the first): the point is
// inside when the outline's directions from it reach all four quadrants, a diagonal jump settled
// by its side. Inline: the point lookups spend half their time here.
inline bool ContienePuntoContorno(const CPunto2D* p, int32_t n, float x, float y) {
    float c = p[0].x - x, d = p[0].y - y;
    if (c == 0 && d == 0) return true;
    int q = (c < 0 ? 1 : 0) | (d < 0 ? 2 : 0);
    unsigned mascara = 1u << q;
    static constexpr int kHorario[4] = {1, 3, 0, 2};
    static constexpr int kAntihorario[4] = {2, 0, 3, 1};
    for (int32_t i = 1; i <= n; ++i) {
        const float f = p[i].x - x, g = p[i].y - y;
        if (f == 0 && g == 0) return true;
        const int nq = (f < 0 ? 1 : 0) | (g < 0 ? 2 : 0);
        if ((q ^ nq) == 3) mascara |= 1u << (d * f <= c * g ? kHorario[q] : kAntihorario[q]);
        mascara |= 1u << nq;
        if (mascara == 15) return true;
        q = nq;
        c = f;
        d = g;
    }
    return mascara == 15;
}

// Bit n of a set of 32-bit words.
namespace CConjuntoBits {
inline bool Test(const uint32_t* conjunto, uint32_t n) {
    return (conjunto[n >> 5] >> (n & 31)) & 1u;
}
inline bool Test(uint64_t conjunto, uint32_t n) {
    return n < 64 && ((conjunto >> n) & 1u);
}
} // namespace CConjuntoBits

// Whether a zone index of the sector's scenario holds the sector (a negative index never does).
inline bool IsSectorEnZona(const CSector* sector, int32_t zona) {
    return sector && zona >= 0 && CConjuntoBits::Test(sector->zonas, uint32_t(zona));
}

// Crossings of a ray S + t D with a border's edge and a sector's outline; -10000 for none.
constexpr float SIN_PARAMETRO = -10000.0f;
float GetParamSalidaBorde(const CBordeSector* borde, const CPunto2D& s, const CPunto2D& d);
float GetParamEntradaBorde(const CBordeSector* borde, const CPunto2D& s, const CPunto2D& d);
float GetParamCruceBorde(const CBordeSector* borde, const CPunto2D& s, const CPunto2D& d);
float GetSalidaSector(const CSector* sector, const CPunto2D& s, const CPunto2D& d, CBordeSector** borde);
float GetEntradaSector(const CSector* sector, const CPunto2D& s, const CPunto2D& d, CBordeSector** borde);
bool GetPuntoMedioCruce(const CPunto2D& p0, const CPunto2D& p1, const CSector* sector, CPunto2D* medio);

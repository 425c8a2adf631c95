// The path search: straight walk, best-first search over sectors and passages, failure cache.
#include "Juego/Caminos/CBuscadorCaminos.h"

#include "Juego/Caminos/CAdyacenciaBusqueda.h"
#include "Juego/Caminos/CPasosCamino.h"
#include "Juego/Geometria/AccesoMovimiento.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CRecorridoSectores.h"
#include "Juego/Geometria/PruebasSegmento.h"
#include "Juego/Geometria/SectoresBajoForma.h"
#include "Juego/Geometria/CSubPoligono.h"
#include "Juego/Geometria/CTramoBorde.h"
#include "Juego/Geometria/SustitutosMundo.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"

#include <algorithm>
#include <cmath>
#if defined(__SSE__)
#include <immintrin.h>
#endif
#include <cstring>
#include <memory>
#include <new>

namespace {

// The request flags that let a search pass over a border some other way than walking across it.
constexpr uint32_t kPasosBorde = FL_USA_ESCALAS | FL_USA_ENCARAMARSE | FL_USA_SALTO_DE_ACANTILADOS |
                                 FL_USA_SALTO_DE_ACANTILADOS_A_AGUA | FL_USA_SECTORES_DE_SALTO;

// The geometry's height-clearance test of a segment, under the name the search asks for it.
bool TestSegmentoAlturas(const CPunto3D& s, const CPunto3D& e, CSector* inicio, float holgura) {
    return TestSubidaSegmento(s, e, inicio, holgura);
}

constexpr float COSTE_IMPOSIBLE = 3.4e38f;
constexpr float DISTANCIA_CERCA2 = 1440000.0f;
constexpr int32_t SITUACION_ESCALA = 2, SITUACION_TUMBADO = 11;
constexpr uint64_t F_TRANSITABLE = FlagSector::TRANSITABLE, F_AGACHADO = FlagSector::SOLOAGACHADO,
                   F_FUERA = FlagSector::FUERA_MAPA, F_SALTABLE = FlagSector::SALTABLE,
                   F_AUTO = FlagSector::AUTOTRANSFER_PEATONES,
                   F_PUERTA_INT = FlagSector::SECTOR_PUERTA_INTERIOR,
                   F_CERRADO = FlagSector::CERRADO_BUSQUEDA, F_ALAMBRADA = FlagSector::ALAMBRADA;

// A heap entry carries its node's order so that sifting reads no node, and the node's dense sector
// number so that the head's crossings can be loaded before it is expanded.
struct CEntradaMonticulo {
    uint64_t clave; // see Clave
    int32_t nodo;
    int32_t id;
};
// The open list's order (f ascending, then the newest first) as one unsigned key: f's bits made
// monotonic (negatives flipped whole, the rest with the sign bit set; -0 taken as +0 since it compares
// equal), then the sequence number reversed. Children are then chosen without branches.
uint64_t Clave(float f, uint32_t secuencia) {
    const float cero = f + 0.0f;
    uint32_t b;
    std::memcpy(&b, &cero, sizeof(b));
    b ^= uint32_t(int32_t(b) >> 31) | 0x80000000u;
    return (uint64_t(b) << 32) | uint32_t(~secuencia);
}
// Clave for an f of the plain expansion, a sum of distances and so never negative nor -0 (its g
// starts at +0): the same key without the sign's cases.
uint64_t ClaveLlana(float f, uint32_t secuencia) {
    uint32_t b;
    std::memcpy(&b, &f, sizeof(b));
    return (uint64_t(b | 0x80000000u) << 32) | uint32_t(~secuencia);
}
// Two children to a parent, siblings side by side in half a line (the array is placed so that entry 1
// starts a line). A heap of a search's frontier fits the first-level cache: fewer comparisons a level
// matter more than fewer levels.
// An entry stands for its node while the node's sequence number is the one in its key: a node taken
// out of the list, or put back in with a better f, leaves its old entry behind, dropped when it reaches
// the top. Removal and relaxation then move no entries, and no entry keeps a position in the nodes.
uint32_t SecuenciaDe(const CEntradaMonticulo& x) {
    return ~uint32_t(x.clave);
}

struct CEnlaces {
    CNodoBusqueda* anterior = nullptr;
    CNodoBusqueda* siguiente = nullptr;
};

// Where the open node of a group of a split sector lies: a table probed by sector and group, valid
// for the search whose stamp it carries, so that a proposal into a group finds its node without
// walking the open list.
struct CEntradaGrupo {
    const CSector* sector = nullptr;
    int32_t grupo = -1;
    int32_t nodo = -1;
    uint32_t sello = 0;
};
constexpr uint32_t TAM_GRUPOS = 4096;

struct CEstado {
    std::unique_ptr<CNodoBusqueda[]> nodos;
    int32_t capacidad = 0;
    int32_t usados = 0;
    bool disponible = false;
    bool literal = false;
    // The literal list's links, apart from the nodes: the heap never reads them.
    CNodoBusqueda centinela;
    std::unique_ptr<CEnlaces[]> enlaces;
    CEnlaces enlacesCentinela;
    std::unique_ptr<CEntradaMonticulo[]> reservaMonticulo;
    CEntradaMonticulo* monticulo = nullptr; // within reservaMonticulo, siblings line-aligned
    int32_t tamMonticulo = 0;
    CAdyacenciaBusqueda ady;
    int32_t numMonticulo = 0;
    // The head being expanded still sits on top (CierraCabeza): the first push takes its place.
    bool cimaPendiente = false;
    uint32_t secuencia = 0;
    float maxG = 0.0f;
    bool hayCostes = false;
    CDatosBusqueda datos;
    // The request's requirements with the movement type's defaults, as two masks, and its medium
    // rule: the access test of every crossing without walking the record bit by bit.
    uint32_t debe = 0, noDebe = 0;
    int32_t reglaMedio = 0;
    const CTipoMovimiento* tipo = nullptr;
    // The world's passages, taken once per search rather than through the accessor per expansion.
    const CPasosCamino* pasos = nullptr;
    // The request takes the plain expansion (see PreparaLlano); the neighbour flags that refuse a
    // crossing in it, and the creature's posture, which no search changes.
    bool llano = false;
    uint32_t rechazo = 0;
    int32_t situacion = 0;
    // The movement type's climb and drop, and the last neighbour flags and medium the plain access test
    // passed: the floor of a map is mostly of one kind, whose test is then taken once a search.
    float subida = 0.0f, bajada = 0.0f;
    uint32_t flagsAceptados = 0;
    uint8_t medioAceptado = 0;
    bool hayAceptado = false;
    // The plain crossings carry this request's access verdicts (CAdyacenciaBusqueda::UsaClase).
    bool accesosMarcados = false;
    // The goal sector is an auto-transfer: another one of the same destination may end the search.
    bool metaAuto = false;
    CEstadisticasBusqueda estadisticas;
    CBusquedaFallida cache[CBuscadorCaminos::TAM_CACHE_FALLOS];
    int32_t escritura = 0, antiguo = 0, numCache = 0;
    // The group nodes' table; past three quarters full the search walks the open list instead.
    std::unique_ptr<CEntradaGrupo[]> grupos;
    uint32_t selloGrupos = 0;
    uint32_t numGrupos = 0;
    bool gruposLlenos = false;
    // A request that cannot leave the islands its start reaches is answered without its flood.
    bool islas = true;
};

// At namespace scope rather than in E(): every access in the search's inner loops would otherwise
// test the local static's guard first.
CEstado g_estado;
CEstado& E() {
    return g_estado;
}

// --- small geometry --------------------------------------------------------------------------

// The square root of a sum of squares, by the one correctly rounded instruction std::sqrt also takes,
// without its test for a negative argument (errno's library call): every distance of a search.
[[gnu::always_inline]] inline float RaizSuma(float x) {
#if defined(__SSE__)
    return _mm_cvtss_f32(_mm_sqrt_ss(_mm_set_ss(x)));
#else
    return std::sqrt(x);
#endif
}
float Dist2D(float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    return RaizSuma(dx * dx + dy * dy);
}
float Dist3D(const float* a, const float* b) {
    const float dx = b[0] - a[0], dy = b[1] - a[1], dz = b[2] - a[2];
    return RaizSuma(dx * dx + dy * dy + dz * dz);
}
const float* Centro(const CSector* s) {
    return &s->cx;
}
int32_t IndiceBorde(const CSector* s, const CBordeSector* b) {
    if (!s || !b || b < s->bordes || b >= s->bordes + s->numBordes) return -1;
    return int32_t(b - s->bordes);
}
const CBordeSector* Borde(const CSector* s, int32_t i) {
    return s && i >= 0 && i < s->numBordes ? &s->bordes[i] : nullptr;
}
void Medio(const CBordeSector* b, float* x, float* y) {
    *x = (b->v0->x + b->v1->x) * 0.5f;
    *y = (b->v0->y + b->v1->y) * 0.5f;
}
int32_t NumTramos(const CListaTramos* l) {
    return l && l->tramos ? l->num : 0;
}
int32_t NumTramos(const CBordeSector* b) {
    return b ? NumTramos(b->tramos) : 0;
}

// An opening: a whole border, or one of its sections.
struct CAbertura {
    float x0, y0, x1, y1;
};
// Section `tramo` of a border's list, or the whole border (x0, y0)-(x1, y1).
CAbertura Abertura(const CListaTramos* l, int32_t tramo, float x0, float y0, float x1, float y1) {
    if (tramo >= 0 && tramo < NumTramos(l)) {
        const CTramoBorde& t = l->tramos[tramo];
        return {t.ax, t.ay, t.bx, t.by};
    }
    return {x0, y0, x1, y1};
}
CAbertura Abertura(const CBordeSector* b, int32_t tramo) {
    return Abertura(b->tramos, tramo, b->v0->x, b->v0->y, b->v1->x, b->v1->y);
}
// The adjacency's copy of a border, on its own side or on its twin's.
CAbertura AberturaPropia(const CAristaBusqueda& a, int32_t tramo) {
    return Abertura(a.tramos, tramo, a.x0, a.y0, a.x1, a.y1);
}
CAbertura AberturaGemela(const CAristaBusqueda& a, int32_t tramo) {
    return Abertura(a.tramosGemelo, tramo, a.gx0, a.gy0, a.gx1, a.gy1);
}
float Largo(const CAbertura& a) {
    return Dist2D(a.x0, a.y0, a.x1, a.y1);
}
void Medio(const CAbertura& a, float* x, float* y) {
    *x = (a.x0 + a.x1) * 0.5f;
    *y = (a.y0 + a.y1) * 0.5f;
}
// A point projected on the opening from (x0, y0) along (dx, dy), kept between 5% and 95% of it.
void Proyecta(float x0, float y0, float dx, float dy, const float* p, float* x, float* y) {
    const float l2 = dx * dx + dy * dy;
    float t = 0.05f;
    if (l2 > 0.0f) {
        t = ((p[0] - x0) * dx + (p[1] - y0) * dy) / l2;
        if (!(t >= 0.05f)) t = 0.05f; // a degenerate projection (NaN) lands on the 5% point too
        if (t > 0.95f) t = 0.95f;
    }
    *x = x0 + t * dx;
    *y = y0 + t * dy;
}
// Proyecta onto an opening known to be long enough to cross (its squared run over 4), or onto a point
// (a run of 0: the projection is then 0/0, taken as the 5% point, the point itself).
[[gnu::always_inline]] inline void ProyectaUtil(float x0, float y0, float dx, float dy, const float* p, float* x,
                                                float* y) {
    float t = ((p[0] - x0) * dx + (p[1] - y0) * dy) / (dx * dx + dy * dy);
    if (!(t >= 0.05f)) t = 0.05f;
    if (t > 0.95f) t = 0.95f;
    *x = x0 + t * dx;
    *y = y0 + t * dy;
}
void Proyecta(const CAbertura& a, const float* p, float* x, float* y) {
    Proyecta(a.x0, a.y0, a.x1 - a.x0, a.y1 - a.y0, p, x, y);
}
bool IsAcuatico(uint8_t medio) {
    return medio == MEDIO_AGUA || medio == MEDIO_ORILLA || medio == MEDIO_SUBMARINO;
}
bool IsAguaEspecial(const CSector* s) {
    return IsAcuatico(s->medio);
}
const CTipoMovimiento* Tipo() {
    return GetTipoMovimiento(E().datos.tipoMovimiento);
}
bool Anfibio() {
    const CTipoMovimiento* t = Tipo();
    return t && (t->flags & TMOV_FLAG_ANFIBIO);
}
int32_t Situacion() {
    return E().datos.bicho ? E().datos.bicho->GetPostura() : 0;
}

// --- stamps ----------------------------------------------------------------------------------

bool Cerrado(const CSector* s) {
    const int32_t id = E().ady.Id(s);
    return id >= 0 && E().ady.Cerrado(id);
}
void Cierra(CSector* s) {
    const int32_t id = E().ady.Id(s);
    if (id >= 0) E().ady.Cierra(id);
}
bool Usable(const CSector* s) {
    return s && !Cerrado(s) && !s->HasFlags(F_CERRADO);
}

// CSector::HasSubPoligono and GetSubPoligono for a split sector, in line: every crossing into one and
// every expansion of one asks them.
bool GrupoCerrado(const CSector* t, int32_t g) {
    const CArrayPunteros<CSubPoligono>& l = *t->subpoligonos;
    for (uint32_t i = 0; t->escenario && i < l.GetNum(); ++i)
        if (l[i]->numero == g) return l[i]->marca == t->escenario->selloSectores;
    return false;
}
void CierraGrupo(CSector* t, int32_t g) {
    if (!t->subpoligonos) return;
    const CArrayPunteros<CSubPoligono>& l = *t->subpoligonos;
    for (uint32_t i = 0; t->escenario && i < l.GetNum(); ++i)
        if (l[i]->numero == g) {
            l[i]->marca = t->escenario->selloSectores;
            return;
        }
}

// Section groups: a split sector is closed group by group; a target without a group (or in a whole
// sector) is the whole sector.
int32_t GrupoDePunto(const CSector* s, const float* p) {
    return s && p && s->IsDividido() ? s->FindSubPoligono(CPunto2D{p[0], p[1]}) : -1;
}
bool CerradoDestino(const CSector* s, int32_t g) {
    return s->IsDividido() && g != -1 ? GrupoCerrado(s, g) : Cerrado(s);
}
void CierraDestino(CSector* s, int32_t g) {
    if (s->IsDividido() && g != -1)
        CierraGrupo(s, g);
    else
        Cierra(s);
}
bool UsableDestino(const CSector* s, int32_t g) {
    return s && !CerradoDestino(s, g) && !s->HasFlags(F_CERRADO);
}
int32_t GrupoTramo(const CListaTramos* l, int32_t j) {
    return j >= 0 && j < NumTramos(l) ? l->tramos[j].grupo : -1;
}
int32_t GrupoTramo(const CBordeSector* b, int32_t j) {
    return GrupoTramo(b->tramos, j);
}
int32_t GrupoPrimerTramo(const CBordeSector* b) {
    return GrupoTramo(b, 0);
}
int32_t GrupoUltimoTramo(const CBordeSector* b) {
    return GrupoTramo(b, NumTramos(b) - 1);
}
// The target group of a passage over border b into its twin's sector: the group of the twin's first
// section when that sector is split.
int32_t GrupoGemelo(const CBordeSector* b) {
    const CSector* t = b->GetVecino();
    return t && t->IsDividido() ? GrupoPrimerTramo(b->gemelo) : -1;
}

// --- the open list ---------------------------------------------------------------------------

CEnlaces& Enlaces(const CNodoBusqueda* n) {
    CEstado& e = E();
    return n == &e.centinela ? e.enlacesCentinela : e.enlaces[n - e.nodos.get()];
}

bool Antes(const CEntradaMonticulo& a, const CEntradaMonticulo& b) {
    return a.clave < b.clave;
}

// Entry x sifted up from the hole at i.
[[gnu::always_inline]] inline void SubeMonticulo(int32_t i, const CEntradaMonticulo x) {
    CEntradaMonticulo* m = E().monticulo;
    while (i > 0) {
        const int32_t p = (i - 1) >> 1;
        if (!Antes(x, m[p])) break;
        m[i] = m[p];
        i = p;
    }
    m[i] = x;
}

// Entry x sifted down from the hole at i.
[[gnu::always_inline]] inline void BajaMonticulo(int32_t i, const CEntradaMonticulo x) {
    CEstado& e = E();
    CEntradaMonticulo* m = e.monticulo;
    const int32_t n = e.numMonticulo;
    for (;;) {
        int32_t h = 2 * i + 1;
        if (h >= n) break;
        if (h + 1 < n && m[h + 1].clave < m[h].clave) ++h;
        if (!(m[h].clave < x.clave)) break;
        m[i] = m[h];
        i = h;
    }
    m[i] = x;
}

// The head taken out. The last entry, which belongs near the bottom, is not weighed on the way down: the
// hole goes down the least children to a leaf and the entry climbs from there, most often not at all.
// Keys are unique (no two entries share a sequence number), so any arrangement pops the same order.
[[gnu::always_inline]] inline void QuitaCimaEnLinea() {
    CEstado& e = E();
    const int32_t n = --e.numMonticulo;
    if (n <= 0) return;
    CEntradaMonticulo* m = e.monticulo;
    const CEntradaMonticulo x = m[n];
    // A key above every other where the last entry stood: a last child without a sibling is then weighed
    // against it without a bound test (the array keeps a spare entry past its size for it).
    m[n].clave = ~uint64_t(0);
    int32_t i = 0;
    for (;;) {
        int32_t h = 2 * i + 1;
        if (h >= n) break;
        h += m[h + 1].clave < m[h].clave;
        m[i] = m[h];
        i = h;
    }
    while (i > 0) {
        const int32_t p = (i - 1) >> 1;
        if (!(x.clave < m[p].clave)) break;
        m[i] = m[p];
        i = p;
    }
    m[i] = x;
}

void QuitaCima() {
    QuitaCimaEnLinea();
}

bool Vigente(const CEntradaMonticulo& x) {
    return E().nodos[x.nodo].secuencia == SecuenciaDe(x);
}

// A full array keeps only the entries that still stand for their nodes, heaped again: at most one
// to a node, so half the array is then free.
void CompactaMonticulo() {
    CEstado& e = E();
    e.estadisticas.compactaciones++;
    CEntradaMonticulo* m = e.monticulo;
    int32_t n = 0;
    for (int32_t i = 0; i < e.numMonticulo; ++i)
        if (Vigente(m[i])) m[n++] = m[i];
    e.numMonticulo = n;
    for (int32_t i = (n - 2) / 2; i >= 0 && n > 1; --i)
        BajaMonticulo(i, m[i]);
}

void IndexaNodo(CNodoBusqueda* n) {
    if (!IsElementoSector(n->elemento.tipo) || !n->elemento.sector || n->grupo != -1) return;
    if (n->id < 0) n->id = E().ady.Id(n->elemento.sector);
    const bool todo = n->elemento.tipo == ELEM_SECTOR || n->elemento.tipo == ELEM_TRANSFER;
    if (n->id >= 0) E().ady.SetNodo(n->id, int32_t(n - E().nodos.get()), todo ? n->f : __builtin_nanf(""));
}

// The heap's part of InsertaAbierto, for a node whose f and sequence are set.
[[gnu::always_inline]] inline bool EmpujaMonticulo(CNodoBusqueda* n, uint64_t clave) {
    CEstado& e = E();
    const CEntradaMonticulo x{clave, int32_t(n - e.nodos.get()), n->id};
    if (e.cimaPendiente) {
        // The head's pop and this push as one sift from the top: a node pushed by its parent's
        // expansion is most often the next head, and then moves no entry at all.
        e.cimaPendiente = false;
        BajaMonticulo(0, x);
        return true;
    }
    if (e.numMonticulo == e.tamMonticulo) {
        CompactaMonticulo();
        if (e.numMonticulo == e.tamMonticulo) {
            n->secuencia = 0;
            e.estadisticas.poolAgotado = 1;
            return false;
        }
    }
    SubeMonticulo(e.numMonticulo++, x);
    return true;
}

// The head, being expanded, leaves the heap at the first push of its expansion or at its end
// (SueltaCabeza), whichever comes first; anything else that reads the heap in between lets it go first.
void CierraCabeza() {
    E().cimaPendiente = true;
}
[[gnu::always_inline]] inline void SueltaCabeza() {
    CEstado& e = E();
    if (!e.cimaPendiente) return;
    e.cimaPendiente = false;
    QuitaCimaEnLinea();
}

// False when the heap is full even once compacted (only a heap smaller than the pool can be).
bool InsertaAbierto(CNodoBusqueda* n) {
    CEstado& e = E();
    n->f = n->g + n->h;
    n->secuencia = ++e.secuencia;
    if (e.literal) {
        CNodoBusqueda* p = Enlaces(&e.centinela).siguiente;
        while (p != &e.centinela && p->f < n->f)
            p = Enlaces(p).siguiente;
        Enlaces(n).siguiente = p;
        Enlaces(n).anterior = Enlaces(p).anterior;
        Enlaces(Enlaces(p).anterior).siguiente = n;
        Enlaces(p).anterior = n;
        return true;
    }
    return EmpujaMonticulo(n, Clave(n->f, n->secuencia));
}

void QuitaAbierto(CNodoBusqueda* n) {
    CEstado& e = E();
    if (e.literal) {
        CEnlaces& l = Enlaces(n);
        if (!l.anterior) return;
        Enlaces(l.anterior).siguiente = l.siguiente;
        Enlaces(l.siguiente).anterior = l.anterior;
        l = {};
    } else {
        if (n->secuencia == 0) return;
        SueltaCabeza();
        // The head leaves at once; any other node's entry is dropped when it reaches the top.
        const CEntradaMonticulo& cima = e.monticulo[0];
        if (cima.nodo == int32_t(n - e.nodos.get()) && SecuenciaDe(cima) == n->secuencia) QuitaCima();
        n->secuencia = 0;
    }
    if (IsElementoSector(n->elemento.tipo) && n->id >= 0 &&
        e.ady.GetNodo(n->id) == int32_t(n - e.nodos.get()))
        e.ady.SetNodo(n->id, -1, __builtin_nanf(""));
}

// The heap's head, its stale entries dropped on the way.
[[gnu::always_inline]] inline CNodoBusqueda* CabezaMonticulo() {
    CEstado& e = E();
    while (e.numMonticulo && !Vigente(e.monticulo[0]))
        QuitaCima();
    return e.numMonticulo ? &e.nodos[e.monticulo[0].nodo] : nullptr;
}
CNodoBusqueda* Cabeza() {
    CEstado& e = E();
    if (e.literal) {
        CNodoBusqueda* primero = Enlaces(&e.centinela).siguiente;
        return primero == &e.centinela ? nullptr : primero;
    }
    return CabezaMonticulo();
}

uint32_t HashGrupo(const CSector* s, int32_t g) {
    const uint64_t k = (uint64_t(reinterpret_cast<uintptr_t>(s)) >> 3) * 0x9E3779B97F4A7C15ull + uint32_t(g);
    return uint32_t(k ^ (k >> 29)) & (TAM_GRUPOS - 1);
}

// The table's slot for (s, g): its own, or the free one where it would go; null without a table.
CEntradaGrupo* SlotGrupo(const CSector* s, int32_t g) {
    CEstado& e = E();
    if (!e.grupos) return nullptr;
    for (uint32_t i = HashGrupo(s, g);; i = (i + 1) & (TAM_GRUPOS - 1)) {
        CEntradaGrupo& x = e.grupos[i];
        if (x.sello != e.selloGrupos || (x.sector == s && x.grupo == g)) return &x;
    }
}

// Records the open node of a group. A group keeps the node it has while that one is still open.
void IndexaGrupo(CNodoBusqueda* n) {
    CEstado& e = E();
    if (n->grupo == -1 || e.gruposLlenos || e.literal) return;
    if (n->elemento.tipo != ELEM_SECTOR && n->elemento.tipo != ELEM_TRANSFER) return;
    CEntradaGrupo* x = SlotGrupo(n->elemento.sector, n->grupo);
    if (!x || e.numGrupos >= TAM_GRUPOS / 4 * 3) {
        e.gruposLlenos = true;
        return;
    }
    if (x->sello == e.selloGrupos && x->nodo >= 0 && e.nodos[x->nodo].secuencia != 0) return;
    if (x->sello != e.selloGrupos) e.numGrupos++;
    *x = {n->elemento.sector, n->grupo, int32_t(n - e.nodos.get()), e.selloGrupos};
}

void VaciaAbiertos() {
    CEstado& e = E();
    if (++e.selloGrupos == 0) {
        for (uint32_t i = 0; e.grupos && i < TAM_GRUPOS; ++i)
            e.grupos[i].sello = 0;
        e.selloGrupos = 1;
    }
    e.numGrupos = 0;
    e.gruposLlenos = false;
    e.enlacesCentinela = {&e.centinela, &e.centinela};
    e.numMonticulo = 0;
    e.cimaPendiente = false;
    // Sequence 0 marks a node out of the heap.
    e.secuencia = 0;
    e.usados = 0;
    e.maxG = 0.0f;
}

CNodoBusqueda* AddNodoAbierto(const CNodoBusqueda& nodo) {
    CEstado& e = E();
    if (e.usados >= e.capacidad) {
        e.estadisticas.poolAgotado = 1;
        return nullptr;
    }
    CNodoBusqueda* n = &e.nodos[e.usados++];
    *n = nodo;
    if (e.literal) Enlaces(n) = {};
    if (!InsertaAbierto(n)) {
        --e.usados;
        return nullptr;
    }
    IndexaNodo(n);
    IndexaGrupo(n);
    // The cost list only ever answered its largest g: a running maximum gives the same answer.
    if (e.hayCostes && (e.usados == 1 || n->g > e.maxG)) e.maxG = n->g;
    e.estadisticas.creados++;
    return n;
}

bool IsNodoDe(const CNodoBusqueda* p, const CSector* s, int32_t g) {
    return (p->elemento.tipo == ELEM_SECTOR || p->elemento.tipo == ELEM_TRANSFER) &&
           p->elemento.sector == s && p->grupo == g;
}

// The open node standing for the whole sector s of dense number id.
CNodoBusqueda* FindNodoAbiertoId(const CSector* s, int32_t id) {
    CEstado& e = E();
    const int32_t i = id >= 0 ? e.ady.GetNodo(id) : -1;
    if (i < 0) return nullptr;
    CNodoBusqueda* n = &e.nodos[i];
    return IsNodoDe(n, s, -1) ? n : nullptr;
}

// The open node of a sector kind (0 or 1) standing for sector s at group g. At most one open node
// stands for a target, since a push closes it: the heap finds the one the list finds.
CNodoBusqueda* FindNodoAbierto(const CSector* s, int32_t g = -1) {
    CEstado& e = E();
    if (e.literal) {
        for (CNodoBusqueda* p = Enlaces(&e.centinela).siguiente; p != &e.centinela; p = Enlaces(p).siguiente)
            if (IsNodoDe(p, s, g)) return p;
        return nullptr;
    }
    if (g != -1 && !e.gruposLlenos) {
        const CEntradaGrupo* x = SlotGrupo(s, g);
        if (!x || x->sello != e.selloGrupos || x->nodo < 0) return nullptr;
        CNodoBusqueda* n = &e.nodos[x->nodo];
        return n->secuencia != 0 && IsNodoDe(n, s, g) ? n : nullptr;
    }
    if (g != -1) {
        for (int32_t i = 0; i < e.numMonticulo; ++i)
            if (Vigente(e.monticulo[i]) && IsNodoDe(&e.nodos[e.monticulo[i].nodo], s, g))
                return &e.nodos[e.monticulo[i].nodo];
        return nullptr;
    }
    return FindNodoAbiertoId(s, e.ady.Id(s));
}

// --- costs -----------------------------------------------------------------------------------

// The section of a twin that faces section j of a border.
int32_t TramoEnfrentado(const CListaTramos* gemelo, int32_t j) {
    const int32_t n = NumTramos(gemelo);
    return j >= 0 && j < n ? n - 1 - j : -1;
}
int32_t TramoEnfrentado(const CBordeSector* gemelo, int32_t j) {
    return TramoEnfrentado(gemelo->tramos, j);
}

// Whether a node reached from an element of this kind entered over a border of the element's sector:
// a crossing, or a passage over a border (ladder, climb, cliff, jumpable sector, jump down). A ladder
// access, a door transfer and a fence name an object, a placeholder or a link instead.
bool EntraPorBorde(int32_t tipo) {
    return IsElementoSector(tipo) || tipo == ELEM_ESCALA || tipo == ELEM_ENCARAMARSE ||
           tipo == ELEM_ACANTILADO || tipo == ELEM_SECTOR_SALTO || tipo == ELEM_SALTO;
}

// The border (and section) through which node n entered its sector, in that sector's numbering; -1
// when it did not come over a border, or over one whose twin lies elsewhere (a jump down lands
// beyond the jumpable sector).
int32_t GetEntradaNodo(const CNodoBusqueda* n, int32_t* tramo) {
    *tramo = -1;
    if (!n->padre || !EntraPorBorde(n->padre->elemento.tipo)) return -1;
    const CBordeSector* b = Borde(n->padre->elemento.sector, n->bordeEntrada);
    if (!b || !b->gemelo) return -1;
    *tramo = TramoEnfrentado(b->gemelo, n->tramoEntrada);
    return IndiceBorde(n->elemento.sector, b->gemelo);
}
const float* PuntoReferencia(const CNodoBusqueda* n) {
    if (n->padre && n->padre->elemento.tipo == ELEM_PUERTA_TRANSFER) {
        const CPuertaCamino* p = GetPasosCamino().GetPuerta(n->padre->elemento.sector);
        if (p) return p->punto;
    }
    return E().datos.puntoInicio;
}

// What every crossing out of one node shares: the point its steps are priced from (on the opening it
// came in by, or its reference point) and, for a near goal, that opening's length.
struct CEntrada {
    float px, py;
    float largo;
};
// The point on the opening the node came in by, as the costs of a near or a far goal take it.
[[gnu::always_inline]] inline CEntrada PuntoEntrada(const CAbertura& p) {
    CEntrada ent{0.0f, 0.0f, 0.0f};
    if (E().datos.cerca) {
        Medio(p, &ent.px, &ent.py);
        ent.largo = Largo(p);
    } else {
        Proyecta(p, E().datos.puntoFinal, &ent.px, &ent.py);
    }
    return ent;
}
CEntrada GetEntrada(const CNodoBusqueda* actual, const CCruceBusqueda* cruces,
                    const CAristaBusqueda* aristas) {
    if (actual->bordeLlegada >= 0) {
        // Came over a crossing: its border on this side is the sector's own border.
        const CCruceBusqueda& c = cruces[actual->bordeLlegada];
        if (!(c.bits & CCruceBusqueda::TRAMOS)) return PuntoEntrada({c.x0, c.y0, c.x1, c.y1});
        const CAristaBusqueda& a = aristas[actual->bordeLlegada];
        return PuntoEntrada(AberturaPropia(a, TramoEnfrentado(a.tramos, actual->tramoEntrada)));
    }
    int32_t tramo;
    const CBordeSector* b = Borde(actual->elemento.sector, GetEntradaNodo(actual, &tramo));
    if (b) return PuntoEntrada(Abertura(b, tramo));
    // The reference point is read only without an opening: the parent's record stays unread.
    const float* ref = PuntoReferencia(actual);
    return {ref[0], ref[1], 0.0f};
}

// `largoQ`: the length of opening q when it is known already, else negative.
float CosteCruce(const CEntrada& ent, const CSectorBusqueda& s, const CSectorBusqueda& n,
                 const CSector* desde, int32_t salida, const CAbertura& q, int32_t situacion, float largoQ) {
    const CDatosBusqueda& d = E().datos;
    float qx, qy, factor = 1.0f;
    if (d.cerca) {
        Medio(q, &qx, &qy);
        const float w = (ent.largo + (largoQ >= 0.0f ? largoQ : Largo(q))) * 0.5f;
        if (w > 125.0f) factor = 125.0f / w;
    } else {
        Proyecta(q, d.puntoFinal, &qx, &qy);
    }
    float coste = Dist2D(ent.px, ent.py, qx, qy) * factor;
    if (d.flags & FL_USA_MODO_3D) coste += 5.0f * desde->bordes[salida].alturaEscalon;
    if (s.medio == MEDIO_ORILLA && n.medio == MEDIO_AGUA) coste *= 10.0f;
    if (situacion != SITUACION_TUMBADO) {
        const bool agachadoS = s.flags & F_AGACHADO, agachadoN = n.flags & F_AGACHADO;
        if (agachadoS) coste *= 5.0f;
        if (agachadoS != agachadoN) coste += 100.0f;
    }
    return coste;
}

// The estimate for sector element s entered by opening a.
float EstimaAbertura(const CSector* s, const CAbertura& a) {
    const CDatosBusqueda& d = E().datos;
    float mx, my;
    if (d.cerca) {
        Proyecta(a, d.puntoFinal, &mx, &my);
        return Dist2D(mx, my, d.puntoFinal[0], d.puntoFinal[1]);
    }
    Medio(a, &mx, &my);
    if (s == d.sectorFinal) return Dist2D(mx, my, d.puntoFinal[0], d.puntoFinal[1]);
    return Dist2D(mx, my, s->cx, s->cy) + Dist2D(s->cx, s->cy, d.puntoFinal[0], d.puntoFinal[1]);
}

// The estimate for sector element s entered over its border b (-1: not over a border), section tramo.
float EstimaSector(const CSector* s, int32_t b, int32_t tramo = -1) {
    const CBordeSector* borde = Borde(s, b);
    if (!borde) return Dist3D(Centro(s), E().datos.puntoFinal);
    return EstimaAbertura(s, Abertura(borde, tramo));
}

float DistCentroBorde(const CSector* centro, const CBordeSector* b) {
    float mx, my;
    Medio(b, &mx, &my);
    return Dist2D(centro->cx, centro->cy, mx, my);
}

// Estimate of the border passages (climb, cliff, jump down): from the border's midpoint at the goal
// sector's floor to the goal sector's centre, plus the step.
float EstimaBorde(const CBordeSector* b) {
    const CSector* meta = E().datos.sectorFinal;
    float p[3];
    Medio(b, &p[0], &p[1]);
    p[2] = meta->GetAltura(p[0], p[1]);
    return Dist3D(p, Centro(meta)) + 2.5f * b->alturaEscalon;
}

// --- ladders ---------------------------------------------------------------------------------

bool AmbosAlternativos(const CEscalaCamino* e) {
    return e->alternativo1 && e->alternativo2;
}
// Where a creature steps onto the ladder from sector s.
const float* PuntoSubida(const CEscalaCamino* e, const CSector* s) {
    if (!e->alternativo1 && !e->alternativo2) return s == e->sector2 ? e->punto2 : e->punto1;
    return e->alternativo2 ? e->punto1 : e->punto2;
}
// Where a creature leaves the ladder into sector s.
const float* PuntoBajada(const CEscalaCamino* e, const CSector* s) {
    if (e->alternativo1) return e->puntoAlternativo1;
    if (e->alternativo2) return e->puntoAlternativo2;
    return s == e->sector1 ? e->punto1 : e->punto2;
}
// The far point of a ladder taken from sector s.
const float* PuntoLejano(const CEscalaCamino* e, const CSector* s) {
    if (e->alternativo1) return e->puntoAlternativo1;
    if (e->alternativo2) return e->puntoAlternativo2;
    return s == e->sector2 ? e->punto1 : e->punto2;
}
// The end a ladder-access object leads to: its sector and point.
CSector* DestinoAcceso(const CAccesoEscala& a, const float** punto) {
    const CEscalaCamino* e = a.escala;
    if (a.extremo2) {
        *punto = e->alternativo2 ? e->puntoAlternativo2 : e->punto2;
        return e->alternativo2 ? e->alternativo2 : e->sector2;
    }
    *punto = e->alternativo1 ? e->puntoAlternativo1 : e->punto1;
    return e->alternativo1 ? e->alternativo1 : e->sector1;
}
const CAccesoEscala* Acceso(const CSector* s, int32_t i) {
    const CPasosSector* p = GetPasosCamino().Get(s);
    return p && i >= 0 && i < int32_t(p->accesos.size()) && p->accesos[size_t(i)].escala
               ? &p->accesos[size_t(i)]
               : nullptr;
}

// --- pushes ----------------------------------------------------------------------------------

CNodoBusqueda Sucesor(CNodoBusqueda* actual, int32_t tipo, CSector* sector, int32_t indice, float paso,
                      float h, int32_t bordeEntrada, int32_t grupo = -1, int32_t tramo = -1) {
    CNodoBusqueda n;
    n.padre = actual;
    n.profundidad = actual->profundidad + 1;
    n.g = actual->g + paso;
    n.h = h;
    n.bordeEntrada = bordeEntrada;
    n.tramoEntrada = tramo;
    n.grupo = grupo;
    n.elemento.tipo = tipo;
    n.elemento.sector = sector;
    n.elemento.indice = indice;
    return n;
}

void Relaja(CNodoBusqueda* abierto, const CNodoBusqueda& propuesto) {
    if (!(propuesto.g + propuesto.h < abierto->f)) return;
    QuitaAbierto(abierto);
    abierto->g = propuesto.g;
    abierto->h = propuesto.h;
    abierto->elemento = propuesto.elemento;
    abierto->bordeEntrada = propuesto.bordeEntrada;
    abierto->tramoEntrada = propuesto.tramoEntrada;
    abierto->grupo = propuesto.grupo;
    abierto->id = propuesto.id;
    abierto->bordeLlegada = propuesto.bordeLlegada;
    abierto->padre = propuesto.padre;
    abierto->profundidad = propuesto.profundidad;
    // A node the open list has no room for again is dropped, as a node the pool has no room for.
    if (InsertaAbierto(abierto)) IndexaNodo(abierto);
}

// A sector node for its target (sector and group): pushed and closed when the target is open, else
// the open node that stands for it is relaxed. A closed target whose node was already expanded is
// never reopened.
void PushSector(const CNodoBusqueda& n) {
    CSector* t = n.elemento.sector;
    const bool cerrado =
        n.id >= 0 && (n.grupo == -1 || !t->IsDividido()) ? E().ady.Cerrado(n.id) : CerradoDestino(t, n.grupo);
    if (!cerrado) {
        AddNodoAbierto(n);
        if (n.grupo == -1 && n.id >= 0) {
            // Ties go to the newest node, so a node pushed now is often the next one expanded.
            E().ady.Cierra(n.id);
            E().ady.PrefetchCruces(n.id);
        } else {
            CierraDestino(t, n.grupo);
        }
        return;
    }
    if (!E().literal && n.grupo == -1 && n.id >= 0) {
        // The open node's f lies beside the sector's marks: a proposal that does not better it (or a
        // sector without a node that stands for it whole) reads no node.
        if (n.g + n.h < E().ady.GetF(n.id)) Relaja(&E().nodos[E().ady.GetNodo(n.id)], n);
        return;
    }
    if (CNodoBusqueda* abierto = FindNodoAbierto(t, n.grupo)) Relaja(abierto, n);
}

// --- tests of the passages -------------------------------------------------------------------

enum { MEDIO_TIERRA_FIRME = 0, MEDIO_AGUA_U_ORILLA = 1, MEDIO_CUALQUIERA = 2 };

void PreparaAcceso() {
    CEstado& e = E();
    CRequisitosSector r = e.datos.requisitos;
    CompletaRequisitosMovimiento(e.datos.tipoMovimiento, &r);
    e.debe = r.tocados & r.definidos & r.valores;
    e.noDebe = r.tocados & r.definidos & ~r.valores;
    e.tipo = GetTipoMovimiento(e.datos.tipoMovimiento);
    e.pasos = &GetPasosCamino();
    switch (e.datos.tipoMovimiento) {
    case TMOV_MANEJABLE:
    case TMOV_MANEJABLE_AGACHADO:
    case TMOV_AUTOMATICO:
        e.reglaMedio = MEDIO_TIERRA_FIRME;
        break;
    case TMOV_MANEJABLE_BUCEANDO:
    case TMOV_MANEJABLE_NADANDO:
    case TMOV_AUTOMATICO_BUCEANDO:
    case TMOV_AUTOMATICO_NADANDO:
        e.reglaMedio = MEDIO_AGUA_U_ORILLA;
        break;
    default:
        e.reglaMedio = MEDIO_CUALQUIERA;
    }
}

// IsSectorAccesible for the request's movement type and requirements; a closed interior door is
// entered without its passable bit.
// On the search's copy of the sector's flags and medium; the record is read only for the occupancy
// word the automatic movement tests.
bool Accesible(const CSectorBusqueda& d, const CSector* s, bool puertaCerrada = false) {
    const CEstado& e = E();
    const uint32_t f = d.flags;
    if ((!puertaCerrada && !(f & F_TRANSITABLE)) || ((f & F_FUERA) && !e.datos.fueraMapa)) return false;
    if ((f & e.debe) != e.debe || (f & e.noDebe)) return false;
    switch (e.reglaMedio) {
    case MEDIO_TIERRA_FIRME:
        return !IsMedioAgua(d.medio) && (e.datos.tipoMovimiento != TMOV_AUTOMATICO || s->ocupacion == 0);
    case MEDIO_AGUA_U_ORILLA:
        return IsAcuatico(d.medio);
    default:
        return true;
    }
}
bool Accesible(const CSector* s, bool puertaCerrada = false) {
    return Accesible(CAdyacenciaBusqueda::Lee(s), s, puertaCerrada);
}

bool IsPuertaCerrada(const CSector* s) {
    return s->HasFlags(F_PUERTA_INT) && !s->HasFlags(F_TRANSITABLE);
}
// The objects whose record makes a sector a passage of its own are the interior doors, which stand in
// interior-door sectors: other sectors skip the look-up.
bool IsSectorObjeto(const CSector* s, uint32_t flags) {
    if (!(flags & F_PUERTA_INT)) return false;
    const CPuertaInteriorCamino* p = GetPasosCamino().GetPuertaInterior(s);
    return p && p->bytes[0];
}
bool ObjetoEnPunto(CSector* s, const float* p) {
    return FindObjetoEnPuntoSector(s, CPunto2D{p[0], p[1]}) != nullptr;
}

// The twin's sector of a border passage, usable at the group of the twin's first section.
CSector* GemeloUsable(const CBordeSector* b) {
    CSector* t = b->GetVecino();
    if (!t) return nullptr;
    if (t->IsDividido() && NumTramos(b->gemelo) == 0) return nullptr;
    return UsableDestino(t, GrupoGemelo(b)) ? t : nullptr;
}

CSector* TestEscala(const CSector* s, const CBordeSector* b, CEscalaCamino** escala) {
    const CDatosBusqueda& d = E().datos;
    if (!(d.flags & FL_USA_ESCALAS)) return nullptr;
    CEscalaCamino* e = GetPasosCamino().GetEscala(b);
    if (!e || e->desactivada || AmbosAlternativos(e)) return nullptr;
    CSector* lejano = nullptr;
    const CBordeSector* bordeLejano = nullptr;
    if (b == e->borde2 && s == e->sector1) {
        lejano = e->sector2;
        bordeLejano = e->borde1;
    } else if (b == e->borde1 && s == e->sector2) {
        lejano = e->sector1;
        bordeLejano = e->borde2;
    }
    if (!lejano) return nullptr;
    if (lejano->IsDividido()) {
        const float* punto = lejano == e->sector2 ? e->punto2 : e->punto1;
        if (!UsableDestino(lejano, GrupoPrimerTramo(bordeLejano)) || ObjetoEnPunto(lejano, punto))
            return nullptr;
    } else if (!Usable(lejano)) {
        return nullptr;
    }
    *escala = e;
    return lejano;
}

CSector* TestEncaramarse(const CBordeSector* b) {
    if (!(E().datos.flags & FL_USA_ENCARAMARSE) || !b->HasFlag(FlagBorde::ESCALON)) return nullptr;
    CSector* t = b->GetVecino();
    return t && t->HasFlags(F_TRANSITABLE) ? GemeloUsable(b) : nullptr;
}

// The drop into a sector below from a sector of medium `desde`: into water, or onto land from `altura`
// up; shared by the cliff jump and the jump down.
bool CaidaValida(const CSector* desde, const CSector* hasta, float altura, bool bordeValido) {
    const CDatosBusqueda& d = E().datos;
    if (IsAguaEspecial(desde)) return false;
    const bool agua = (d.flags & FL_USA_SALTO_DE_ACANTILADOS_A_AGUA) && bordeValido &&
                      hasta->medio == MEDIO_AGUA && altura >= 0.0f;
    const bool tierra =
        (d.flags & FL_USA_SALTO_DE_ACANTILADOS) && hasta->medio != MEDIO_AGUA && altura >= 50.0f;
    return agua || tierra;
}

CSector* TestAcantilado(const CSector* s, const CBordeSector* b) {
    const CDatosBusqueda& d = E().datos;
    if (!(d.flags & (FL_USA_SALTO_DE_ACANTILADOS | FL_USA_SALTO_DE_ACANTILADOS_A_AGUA))) return nullptr;
    CSector* t = b->GetVecino();
    if (!t || t->HasFlags(F_CERRADO | F_PUERTA_INT) || s->HasFlags(F_PUERTA_INT) || !Accesible(t) ||
        b->HasFlag(FlagBorde::SIN_SALTO))
        return nullptr;
    const float h = b->alturaEscalon;
    const bool acantilado = b->HasFlag(FlagBorde::BAJADA);
    // Onto land only over a cliff border; into water over a cliff or a level border.
    if (!acantilado && t->medio != MEDIO_AGUA) return nullptr;
    return CaidaValida(s, t, h, acantilado || std::fabs(h) <= 0.1f) ? GemeloUsable(b) : nullptr;
}

// The jump down from a border next to a jumpable sector onto the sector under the border's exit point.
CSector* TestSalto(const CSector* s, const CBordeSector* b) {
    const CDatosBusqueda& d = E().datos;
    if (!(d.flags & FL_USA_SECTORES_DE_SALTO) || !(d.flags & FL_USA_SALTO_DE_ACANTILADOS)) return nullptr;
    const CSector* t = b->GetVecino();
    if (!t || !t->HasFlags(F_SALTABLE)) return nullptr;
    int32_t indice = -1;
    CSector* abajo = GetSectorBajoBorde(b, &indice);
    if (!abajo || abajo->HasFlags(F_CERRADO | F_PUERTA_INT) || s->HasFlags(F_PUERTA_INT) ||
        !Accesible(abajo) || b->HasFlag(FlagBorde::SIN_SALTO))
        return nullptr;
    float mx, my;
    Medio(b, &mx, &my);
    const float caida = s->GetAltura(mx, my) - abajo->GetAltura(mx, my);
    if (!CaidaValida(s, abajo, caida, true)) return nullptr;
    const int32_t grupo = abajo->IsDividido() ? GrupoPrimerTramo(Borde(abajo, indice)) : -1;
    return UsableDestino(abajo, grupo) ? abajo : nullptr;
}

CSector* TestSectorSalto(const CBordeSector* b) {
    if (!(E().datos.flags & FL_USA_SECTORES_DE_SALTO)) return nullptr;
    CSector* t = b->GetVecino();
    return t && t->HasFlags(F_SALTABLE) ? GemeloUsable(b) : nullptr;
}

// The geometry's step test over a border (IsBordeAccesible), on the adjacency's copy of its vertices;
// the step into a neighbour of the same block was worked out when the floors were copied.
bool EscalonAccesible(const CSectorBusqueda& f, const CSectorBusqueda& t, const CCruceBusqueda& a) {
    const CTipoMovimiento* k = E().tipo;
    if (!k) return false;
    const float h = a.idVecino >= 0 ? a.escalon : AlturaEscalon(f, t, a.x0, a.y0, a.x1, a.y1);
    return h >= 0 ? !(h > k->subida) : !(-h > k->bajada);
}

// The crossing of border `indice` of s into its neighbour, as the adjacency gives it.
// On the copies of both sectors (ds, dn) and the packed crossing c.
bool TestCruce(const CNodoBusqueda* actual, const CSector* s, const CSectorBusqueda& ds, int32_t indice,
               const CCruceBusqueda& c, CSector* n, const CSectorBusqueda& dn) {
    const CDatosBusqueda& d = E().datos;
    if (!n || (dn.flags & F_CERRADO)) return false;
    if ((dn.flags & F_AUTO) && (d.flags & FL_NO_USA_AUTOTRANSFERS)) return false;
    const bool puertaCerrada = !(dn.flags & F_TRANSITABLE);
    if (puertaCerrada) {
        // A closed interior door is opened on the way when it is not locked. Its record is looked up
        // only for a door sector the request may open: every wall of a maze is closed too.
        if (!(d.flags & FL_USA_PUERTAS_INTERIORES) || !(dn.flags & F_PUERTA_INT)) return false;
        const CPuertaInteriorCamino* p = GetPasosCamino().GetPuertaInterior(n);
        if (!p || p->bytes[1] || p->bytes[3] || (p->bytes[5] && !d.jugador)) return false;
        if (d.jugador && d.sectorInicio->escenario != s->escenario) return false;
    }
    if ((d.flags & FL_NO_USAR_SECTORES_AGACHADO) && (dn.flags & F_AGACHADO)) return false;
    const int32_t tipo = d.tipoMovimiento;
    // The amphibious rules of the geometry's transition test take the long way; the rest is the
    // access test of the sector and the step test of the border.
    const bool anfibia = tipo == TMOV_AUTOMATICO_ANFIBIO || tipo == TMOV_MANEJADO_SIGUIENTE_OBJETIVO ||
                         (tipo == TMOV_MANEJABLE_ANFIBIO && (IsAcuatico(ds.medio) || IsAcuatico(dn.medio)));
    if (!anfibia && Accesible(dn, n, puertaCerrada) && EscalonAccesible(ds, dn, c)) return true;
    if (!anfibia && !Anfibio()) return false;
    CTransicion t;
    t.desde.tipo = actual->elemento.tipo == ELEM_SECTOR_OBJETO ? ELEM_SECTOR : actual->elemento.tipo;
    t.desde.sector = const_cast<CSector*>(s);
    t.hasta.tipo = ELEM_SECTOR;
    t.hasta.sector = n;
    t.indiceBorde = indice;
    if (anfibia && IsTransicionAccesible(tipo, t, &d.requisitos, puertaCerrada, d.fueraMapa != 0, false))
        return true;
    return Anfibio() && IsTransicionOrillaAgua(t);
}

// The group a crossing over border b (section `tramo`) of s enters in n.
int32_t GrupoCruce(const CSector* s, const CSector* n, const CAristaBusqueda& a, int32_t tramo) {
    const CListaTramos* g = a.tramosGemelo;
    const int32_t enfrente = NumTramos(g) ? GrupoTramo(g, tramo < 0 ? 0 : TramoEnfrentado(g, tramo)) : -1;
    if (s->HasFlags(F_PUERTA_INT) && NumTramos(a.tramos) == 0) {
        // Out of a door sector: the group of the door's side that lies in n.
        const CPuertaInteriorCamino* p = GetPasosCamino().GetPuertaInterior(s);
        if (!p) return -1;
        if (p->sector1 == n) return GrupoDePunto(n, p->punto1);
        if (p->sector2 == n) return GrupoDePunto(n, p->punto2);
        return -1;
    }
    return enfrente;
}

// `autoTransfer`: s has the pedestrian auto-transfer flag.
bool TestPuerta(const CSector* s, bool autoTransfer, const CPasosSector* pasos, int32_t grupo,
                const CPuertaCamino** salida) {
    const CDatosBusqueda& d = E().datos;
    if (autoTransfer || !(d.flags & FL_USA_TRANSFERS) || !pasos) return false;
    const CPuertaCamino* p = pasos->puerta;
    if (!p || !p->destino || p->bloqueos[0] || p->bloqueos[1]) return false;
    if (d.tipoMovimiento != TMOV_MANEJADO_SIGUIENTE_OBJETIVO) {
        if (d.jugador ? (p->ocupada || p->ocupadaJugador || p->restringidaJugador) : p->ocupada) return false;
        if (p->soloTumbado && Situacion() != SITUACION_TUMBADO) return false;
        if (p->soloCanijos && !(d.bicho && (d.bicho->GetFlags(1) & (1u << 9)))) return false;
    }
    if (!UsableDestino(p->destino, GrupoDePunto(p->destino, p->punto))) return false;
    if (grupo != -1 && grupo != GrupoDePunto(s, p->posicion)) return false;
    *salida = p;
    return true;
}

// --- expansion -------------------------------------------------------------------------------

// What one expansion of a sector node shares: the node, its sector and group, and the opening it
// came in by (read once, on the first crossing).
struct CExpansion {
    CNodoBusqueda* actual;
    CSector* s;
    int32_t grupo;
    bool dividido;
    // The adjacency's crossings of s, packed and in full, and its copy of s. Taken again after
    // anything that may add a scenario to the adjacency (and so move its arrays).
    const CAristaBusqueda* aristas;
    const CCruceBusqueda* cruces;
    CSectorBusqueda datos;
    int32_t situacion;
    // Filled by the first crossing and unread before: no constructor clears the whole record, which
    // on every expansion was a block store costing more than the rest of the set-up.
    CEntrada entrada;
    bool entradaHecha;
    // Set with the entry (and unread before): the sector's crossing records for a near goal's costs
    // in a plain expansion, and, when the node came in over a whole border, the steps from it into the
    // plain crossings (null otherwise, or for a far goal).
    const CCruceCerca* cercas;
    const float* pasosCerca;

    CExpansion(CNodoBusqueda* a, CSector* sector, const CSectorBusqueda& d, int32_t sit)
        : actual(a), s(sector), grupo(a->grupo), dividido(d.dividido), aristas(nullptr), cruces(nullptr),
          datos(d), situacion(sit), entradaHecha(false) {}
    // The plain expansion's: a whole sector, of which only the flags and medium are read (and set)
    // until the full copy is taken; its group, split mark and posture are set with it (Amplia).
    CExpansion(CNodoBusqueda* a, CSector* sector, uint32_t flags, uint8_t medio)
        : actual(a), s(sector), cruces(nullptr), entradaHecha(false) {
        datos.flags = flags;
        datos.medio = medio;
    }
};

void Ancla(CExpansion& x) {
    x.aristas = E().ady.Aristas(x.actual->id);
    x.cruces = E().ady.Cruces(x.actual->id);
}

// What the plain expansion's record leaves unset, for what reaches past its plain crossings.
void Amplia(CExpansion& x) {
    x.grupo = x.actual->grupo;
    x.dividido = false;
    x.situacion = E().situacion;
}
// The plain expansion starts from the sector's flags and medium alone; what reaches past the plain
// crossing reads the full copy first.
void Completa(CExpansion& x) {
    x.datos = E().ady.Sector(x.actual->id);
    Amplia(x);
    if (!x.cruces) Ancla(x);
}
// The full crossings of the sector, anchored on first use.
const CCruceBusqueda* Cruces(CExpansion& x) {
    if (!x.cruces) Ancla(x);
    return x.cruces;
}

// The group a crossing enters: none unless a section list lies on either side or s is a door.
int32_t GrupoCruce(const CExpansion& x, int32_t i, const CSector* n, int32_t tramo) {
    if (!(x.cruces[i].bits & (CCruceBusqueda::TRAMOS | CCruceBusqueda::TRAMOS_GEMELO)) &&
        !(x.datos.flags & F_PUERTA_INT))
        return -1;
    return GrupoCruce(x.s, n, x.aristas[i], tramo);
}

// What a sector node for target (t, group g; id its dense number) would do, by PushSector's tests in
// its order: open a group's first node, relax the open node left in *abierto, or nothing whatever its
// costs (the target was closed and nothing open stands for it any more); DESTINO_PUSH leaves the
// answer to PushSector (the literal list, a full groups' table, a whole sector still open).
enum EDestino { DESTINO_PUSH, DESTINO_NUEVO_SECTOR, DESTINO_NUEVO_GRUPO, DESTINO_RELAJA, DESTINO_NADA };
[[gnu::always_inline]] inline EDestino Destino(const CSector* t, int32_t g, int32_t id, CNodoBusqueda** abierto) {
    CEstado& e = E();
    if (e.literal) return DESTINO_PUSH;
    if (g == -1 || !t->IsDividido()) {
        // A group of a whole sector is looked up in the groups' table.
        if (id < 0 || g != -1) return DESTINO_PUSH;
        const CMarcaSector& m = e.ady.Marca(e.ady.Celda(id));
        if (!e.ady.Cerrada(m)) return DESTINO_NUEVO_SECTOR;
        // Without a node that stands for it whole no proposal compares below its f (NaN).
        if (std::isnan(m.f)) return DESTINO_NADA;
        *abierto = &e.nodos[m.nodo];
        return DESTINO_RELAJA;
    }
    if (!GrupoCerrado(t, g)) return DESTINO_NUEVO_GRUPO;
    if (e.gruposLlenos) return DESTINO_PUSH;
    // FindNodoAbierto's look-up in the groups' table.
    const CEntradaGrupo* x = SlotGrupo(t, g);
    CNodoBusqueda* n = x && x->sello == e.selloGrupos && x->nodo >= 0 ? &e.nodos[x->nodo] : nullptr;
    *abierto = n && n->secuencia != 0 && IsNodoDe(n, t, g) ? n : nullptr;
    return *abierto ? DESTINO_RELAJA : DESTINO_NADA;
}

// AddNodoAbierto for a group's first node: written straight into its slot of the pool (a group node
// has no sector index to set), then heaped and recorded in the groups' table.
void AddNodoGrupo(const CNodoBusqueda& nodo) {
    CEstado& e = E();
    if (e.usados >= e.capacidad) {
        e.estadisticas.poolAgotado = 1;
        return;
    }
    CNodoBusqueda* n = &e.nodos[e.usados++];
    *n = nodo;
    n->f = n->g + n->h;
    n->secuencia = ++e.secuencia;
    if (!EmpujaMonticulo(n, Clave(n->f, n->secuencia))) {
        --e.usados;
        return;
    }
    IndexaGrupo(n);
    if (e.hayCostes && (e.usados == 1 || n->g > e.maxG)) e.maxG = n->g;
    e.estadisticas.creados++;
}

// The ordinary crossing over border i (section `tramo`, -1 for the whole border) into n, of which dn
// is the copy. A whole border's openings on both sides come from the packed crossing.
// Cruza once its target's group and what a push would do there are known.
void CruzaHacia(CExpansion& x, int32_t i, int32_t tramo, CSector* n, const CSectorBusqueda& dn, int32_t grupo,
                EDestino destino, CNodoBusqueda* abierto) {
    const CDatosBusqueda& d = E().datos;
    const CCruceBusqueda& c = x.cruces[i];
    if (!x.entradaHecha) {
        x.entrada = GetEntrada(x.actual, x.cruces, x.aristas);
        x.entradaHecha = true;
        x.cercas = x.actual->id >= 0 ? E().ady.Cercas(E().ady.Primera(x.actual->id)) : nullptr;
        x.pasosCerca = nullptr;
    }
    const CAbertura propia =
        tramo < 0 ? CAbertura{c.x0, c.y0, c.x1, c.y1} : AberturaPropia(x.aristas[i], tramo);
    const float paso =
        CosteCruce(x.entrada, x.datos, dn, x.s, i, propia, x.situacion, tramo < 0 ? c.largo : -1.0f);
    float h;
    if (tramo < 0 && !d.cerca) {
        // The estimate from the twin's midpoint (EstimaAbertura), on the copies.
        h = n == d.sectorFinal ? Dist2D(c.gmx, c.gmy, d.puntoFinal[0], d.puntoFinal[1])
                               : c.gemeloCentro + Dist2D(dn.cx, dn.cy, d.puntoFinal[0], d.puntoFinal[1]);
    } else {
        const CAristaBusqueda& a = x.aristas[i];
        h = EstimaAbertura(n, AberturaGemela(a, TramoEnfrentado(a.tramosGemelo, tramo)));
    }
    const int32_t tipo = IsSectorObjeto(n, dn.flags) ? ELEM_SECTOR_OBJETO : ELEM_SECTOR;
    CNodoBusqueda sucesor = Sucesor(x.actual, tipo, n, -1, paso, h, i, grupo, tramo);
    sucesor.id = c.idVecino;
    sucesor.bordeLlegada = c.indiceGemelo;
    // PushSector's own steps, its tests already answered.
    if (destino == DESTINO_NUEVO_GRUPO) {
        AddNodoGrupo(sucesor);
        CierraGrupo(n, grupo);
    } else if (destino == DESTINO_NUEVO_SECTOR) {
        AddNodoAbierto(sucesor);
        E().ady.Cierra(sucesor.id);
        E().ady.PrefetchCruces(sucesor.id);
    } else if (destino == DESTINO_RELAJA) {
        if (grupo != -1 || sucesor.g + sucesor.h < E().ady.GetF(sucesor.id)) Relaja(abierto, sucesor);
    } else {
        PushSector(sucesor);
    }
}

void Cruza(CExpansion& x, int32_t i, int32_t tramo, CSector* n, const CSectorBusqueda& dn) {
    const int32_t grupo = GrupoCruce(x, i, n, tramo);
    // Most crossings into a split sector reach a group already expanded: nothing to price.
    CNodoBusqueda* abierto = nullptr;
    const EDestino destino = Destino(n, grupo, x.cruces[i].idVecino, &abierto);
    if (destino != DESTINO_NADA) CruzaHacia(x, i, tramo, n, dn, grupo, destino, abierto);
}

// The crossing of a border of a split sector: over the sections that bound the node's group, or over
// the whole border (a door sector, or one section spanning the border).
void CruzaDividido(CExpansion& x, int32_t i, CSector* n, const CSectorBusqueda& dn) {
    const CDatosBusqueda& d = E().datos;
    const CBordeSector* b = &x.s->bordes[i];
    const CListaTramos* l = b->tramos;
    const bool puertas = IsPuertaCerrada(x.s) || IsPuertaCerrada(n);
    bool porTramos = l != nullptr && l->num != 1;
    if (l && l->num == 1) {
        const CTramoBorde& t = l->tramos[0];
        porTramos = t.ax != b->v0->x || t.ay != b->v0->y || t.bx != b->v1->x || t.by != b->v1->y;
    }
    if (!porTramos) {
        if (IsPuertaCerrada(x.s) || (NumTramos(b) && GrupoPrimerTramo(b) == x.grupo)) Cruza(x, i, -1, n, dn);
        return;
    }
    if (NumTramos(b) == 0) {
        if (!(d.flags & FL_USA_PUERTAS_INTERIORES) ||
            (d.jugador && d.sectorInicio->escenario != x.s->escenario))
            return;
        CSector* puerta = IsPuertaCerrada(x.s) ? x.s : IsPuertaCerrada(n) ? n : nullptr;
        const CPuertaInteriorCamino* p = puerta ? GetPasosCamino().GetPuertaInterior(puerta) : nullptr;
        if (!p) return;
        const CSector* otro = puerta == x.s ? n : x.s;
        const float* lado = p->sector1 == otro ? p->punto1 : p->sector2 == otro ? p->punto2 : nullptr;
        if (puerta == x.s || (lado && x.grupo == GrupoDePunto(x.s, lado))) Cruza(x, i, -1, n, dn);
        return;
    }
    for (int32_t j = 0; j < l->num; ++j) {
        const CTramoBorde& t = l->tramos[j];
        const float dx = t.bx - t.ax, dy = t.by - t.ay;
        if (puertas || (t.grupo == x.grupo && dx * dx + dy * dy >= 0.09f)) Cruza(x, i, j, n, dn);
    }
}

// The passages over border i other than the ordinary crossing: ladder, climb, cliff jump, jump down and
// jumpable neighbour. In a split sector each needs the border's first section to bound the group.
void PasosBorde(CExpansion& x, int32_t i) {
    const CDatosBusqueda& d = E().datos;
    CSector* s = x.s;
    const CBordeSector* b = &s->bordes[i];
    if (x.dividido && GrupoPrimerTramo(b) != x.grupo) return;
    CEscalaCamino* escala = nullptr;
    if (TestEscala(s, b, &escala)) {
        const float paso = Dist3D(Centro(s), PuntoSubida(escala, s)) + escala->longitud * 0.5f;
        const float h = Dist3D(PuntoLejano(escala, s), Centro(d.sectorFinal)) + escala->longitud * 0.5f;
        AddNodoAbierto(Sucesor(x.actual, ELEM_ESCALA, s, i, paso, h, i));
    }
    if (TestEncaramarse(b)) {
        const float paso = DistCentroBorde(s, b) + 2.5f * b->alturaEscalon;
        AddNodoAbierto(Sucesor(x.actual, ELEM_ENCARAMARSE, s, i, paso, EstimaBorde(b), i));
    }
    if (TestAcantilado(s, b))
        AddNodoAbierto(Sucesor(x.actual, ELEM_ACANTILADO, s, i, DistCentroBorde(s, b), EstimaBorde(b), i));
    if (TestSalto(s, b))
        AddNodoAbierto(Sucesor(x.actual, ELEM_SALTO, s, i, DistCentroBorde(s, b), EstimaBorde(b), i));
    if (TestSectorSalto(b)) {
        const float paso = DistCentroBorde(s, b) + 1.5f * b->alturaEscalon;
        AddNodoAbierto(Sucesor(x.actual, ELEM_SECTOR_SALTO, s, i, paso, 75.0f, i));
    }
}

void PasosSector(const CExpansion& x, bool auto_, const CPasosSector* pasos);

// TestCruce for a plain request (see PreparaLlano) into a passable neighbour of the block, from the
// neighbour's flags and medium and the crossing's step.
bool CruceLlanoAccesible(uint32_t f, uint8_t medio, float escalon) {
    CEstado& e = E();
    if (!e.hayAceptado || f != e.flagsAceptados || medio != e.medioAceptado) {
        if ((f & e.rechazo) || (f & e.debe) != e.debe) return false;
        if (e.reglaMedio == MEDIO_TIERRA_FIRME ? IsMedioAgua(medio)
                                               : e.reglaMedio == MEDIO_AGUA_U_ORILLA && !IsAcuatico(medio))
            return false;
        e.hayAceptado = true;
        e.flagsAceptados = f;
        e.medioAceptado = medio;
    }
    return escalon >= 0 ? !(escalon > e.subida) : !(-escalon > e.bajada);
}

// CruceLlanoAccesible for any request of a kind, as the adjacency marks its plain crossings.
bool VeredictoLlano(const CClaseAcceso& c, uint32_t f, uint8_t medio, float escalon) {
    if ((f & c.rechazo) || (f & c.debe) != c.debe) return false;
    if (c.reglaMedio == MEDIO_TIERRA_FIRME ? IsMedioAgua(medio)
                                           : c.reglaMedio == MEDIO_AGUA_U_ORILLA && !IsAcuatico(medio))
        return false;
    return escalon >= 0 ? !(escalon > c.subida) : !(-escalon > c.bajada);
}

// The head of a non-empty heap is the likeliest next expansion, unless a node pushed now takes its
// place: its node and what its expansion reads first are loaded early.
void PrefetchCabeza() {
    const CEstado& e = E();
    const CEntradaMonticulo& c = e.monticulo[0];
    __builtin_prefetch(&e.nodos[c.nodo]);
    if (c.id >= 0) e.ady.PrefetchCruces(c.id);
}

void ExpandSector(CNodoBusqueda* actual) {
    CEstado& e = E();
    const CDatosBusqueda& d = e.datos;
    CSector* s = actual->elemento.sector;
    if (actual->id < 0) actual->id = e.ady.Id(s);
    // The sector's record is not read here: its copy answers, so that an expansion touches only the
    // adjacency's arrays.
    CExpansion x(actual, s, e.ady.Sector(actual->id), e.situacion);
    Ancla(x);
    if (x.dividido && x.grupo != -1)
        CierraGrupo(s, x.grupo);
    else
        e.ady.Cierra(actual->id);
    QuitaAbierto(actual);
    // The new head is the likeliest next expansion, unless a node pushed now takes its place.
    if (e.numMonticulo) PrefetchCabeza();
    const bool auto_ = x.datos.flags & F_AUTO;
    if (!auto_) {
        // Without passages over borders, a border offers only its crossing: one into nothing, or into
        // a whole sector already expanded, is passed over before its length is read.
        const bool pasosBorde = d.flags & kPasosBorde;
        // The neighbours' records lie far apart: their loads are started together, twins first, so
        // that the loop below waits on one miss rather than on a chain of them per border.
        const int32_t numBordes = x.datos.numBordes;
        for (int32_t i = 0; i < numBordes; ++i) {
            const int32_t id = x.cruces[i].idVecino;
            if (id >= 0 && !(x.cruces[i].bits & CCruceBusqueda::MURO)) {
                e.ady.Prefetch(id);
                __builtin_prefetch(&e.ady.Sector(id));
            }
        }
        for (int32_t i = 0; i < numBordes; ++i) {
            // A wall offers no crossing to any request: without passages over borders it is not read.
            if (!pasosBorde && (x.cruces[i].bits & CCruceBusqueda::MURO)) continue;
            int32_t id = x.cruces[i].idVecino;
            CSector* vecino = nullptr;
            if (id >= 0) {
                // Same scenario, same array: the neighbour's record is found without reading anything.
                vecino = s + (id - actual->id);
            } else if ((x.cruces[i].bits & CCruceBusqueda::OTRO_BLOQUE) && (vecino = x.aristas[i].vecino)) {
                // A twin outside the scenario's block: its own scenario's block, built when first seen.
                id = e.ady.Id(vecino);
                Ancla(x);
            }
            const bool vecinoCerrado = vecino && id >= 0 && e.ady.Cerrado(id) && std::isnan(e.ady.GetF(id)) &&
                                       !e.ady.Sector(id).dividido;
            if (!pasosBorde && (!vecino || vecinoCerrado)) continue;
            if (!x.cruces[i].util) continue;
            if (pasosBorde) {
                PasosBorde(x, i);
                Ancla(x);
            }
            // A whole neighbour already expanded offers nothing, whatever the crossing's tests would say.
            if (vecinoCerrado) continue;
            // Copied, not referred to: a crossing's push may add a scenario to the adjacency.
            const CSectorBusqueda dn = id >= 0  ? e.ady.Sector(id)
                                       : vecino ? CAdyacenciaBusqueda::Lee(vecino)
                                                : CSectorBusqueda();
            // A plain request into a passable neighbour of the block takes the plain crossing's test.
            const bool cruza = e.llano && x.cruces[i].idVecino >= 0 && (dn.flags & F_TRANSITABLE)
                                   ? CruceLlanoAccesible(dn.flags, dn.medio, x.cruces[i].escalon)
                                   : TestCruce(actual, s, x.datos, i, x.cruces[i], vecino, dn);
            if (cruza) {
                if (x.dividido)
                    CruzaDividido(x, i, vecino, dn);
                else
                    Cruza(x, i, -1, vecino, dn);
            }
        }
    }
    PasosSector(x, auto_, e.pasos->Get(s));
}

// The passages of the sector itself, after its crossings: ladder accesses, the pedestrian
// auto-transfer, the door transfer and the fences; `pasos` is the sector's entry in the registry.
void PasosSector(const CExpansion& x, bool auto_, const CPasosSector* pasos) {
    CEstado& e = E();
    const CDatosBusqueda& d = e.datos;
    CNodoBusqueda* actual = x.actual;
    CSector* s = x.s;
    // Ladder-access objects of a whole sector.
    if (!auto_ && !x.dividido && (d.flags & FL_USA_ESCALAS) && pasos) {
        for (int32_t i = 0; i < int32_t(pasos->accesos.size()); ++i) {
            const CAccesoEscala* a = Acceso(s, i);
            const float* punto = nullptr;
            CSector* t = a ? DestinoAcceso(*a, &punto) : nullptr;
            if (!t || Cerrado(t)) continue;
            const float medio = a->escala->longitud * 0.5f;
            const float paso = Dist3D(Centro(s), a->posicion) + medio;
            const float h = Dist3D(punto, Centro(d.sectorFinal)) + medio;
            AddNodoAbierto(Sucesor(actual, ELEM_ACCESO_ESCALA, s, i, paso, h, i));
        }
    }
    // Pedestrian auto-transfer.
    if (auto_ && d.bicho && (x.grupo == -1 || !x.dividido || x.grupo == d.grupoInicio)) {
        const CTransferCamino* t = GetPasosCamino().GetTransfer(s);
        if (t && t->destino && UsableDestino(t->destino, GrupoDePunto(t->destino, t->punto)))
            PushSector(
                Sucesor(actual, ELEM_TRANSFER, t->destino, -1, 0.0f, EstimaSector(t->destino, -1), -1));
    }
    const CPuertaCamino* puerta = nullptr;
    if (TestPuerta(s, auto_, pasos, x.dividido ? x.grupo : -1, &puerta)) {
        const float paso = Dist2D(s->cx, s->cy, puerta->posicion[0], puerta->posicion[1]);
        const float h = Dist3D(puerta->punto, Centro(d.sectorFinal));
        AddNodoAbierto(Sucesor(actual, ELEM_PUERTA_TRANSFER, s, -1, paso, h, -1));
    }
    if (!auto_) {
        const int32_t numVallas = pasos ? int32_t(pasos->vallas.size()) : 0;
        for (int32_t i = 0; i < numVallas; ++i) {
            const CEnlaceValla& v = pasos->vallas[i];
            if (!v.valla) continue;
            if (!((d.flags & FL_USA_VALLAS) || ((d.flags & FL_USA_VALLAS_ESPECIALES) && v.especial)))
                continue;
            CSector* l = v.lejano;
            if (!l || !l->HasFlags(F_TRANSITABLE) || !Accesible(l) || l->HasFlags(F_ALAMBRADA | F_AGACHADO))
                continue;
            if (l->IsDividido() ? ObjetoEnPunto(l, v.b) || !UsableDestino(l, GrupoDePunto(l, v.b))
                                : !Usable(l))
                continue;
            const float paso = Dist2D(s->cx, s->cy, v.a[0], v.a[1]) + 299.0f;
            const float h = Dist3D(v.a, v.b) + (l == d.sectorFinal ? Dist3D(v.b, d.puntoFinal)
                                                                   : Dist3D(v.b, Centro(d.sectorFinal)));
            AddNodoAbierto(Sucesor(actual, ELEM_VALLA, s, i, paso, h, i));
        }
    }
}

// A ladder taken: both ends (or an end and its alternative), each pushed when open.
void ExpandEscala(CNodoBusqueda* actual) {
    CSector* s = actual->elemento.sector;
    const int32_t i = actual->elemento.indice;
    CEscalaCamino* e = GetPasosCamino().GetEscala(Borde(s, i));
    // The node leaves the open list whatever the ladder offers, so that a dead ladder cannot hold the
    // head of the list.
    if (!e || AmbosAlternativos(e) || (IsAguaEspecial(e->sector1) && !Accesible(e->sector1)) ||
        (IsAguaEspecial(e->sector2) && !Accesible(e->sector2))) {
        QuitaAbierto(actual);
        return;
    }
    struct {
        CSector* sector;
        int32_t grupo;
    } candidatos[2];
    if (e->alternativo1) {
        candidatos[0] = {e->alternativo1, GrupoDePunto(e->alternativo1, e->puntoAlternativo1)};
        candidatos[1] = {e->sector2, GrupoUltimoTramo(e->borde1)};
    } else if (e->alternativo2) {
        candidatos[0] = {e->alternativo2, GrupoDePunto(e->alternativo2, e->puntoAlternativo2)};
        candidatos[1] = {e->sector1, GrupoUltimoTramo(e->borde2)};
    } else {
        candidatos[0] = {e->sector1, GrupoUltimoTramo(e->borde2)};
        candidatos[1] = {e->sector2, GrupoUltimoTramo(e->borde1)};
    }
    for (const auto& c : candidatos) {
        CSector* t = c.sector;
        if (!t || CerradoDestino(t, c.grupo)) continue;
        const float paso = Dist3D(Centro(t), PuntoBajada(e, t)) + e->longitud * 0.5f;
        PushSector(Sucesor(actual, ELEM_SECTOR, t, -1, paso, EstimaSector(t, -1), i < 0 ? 0 : i, c.grupo));
    }
    QuitaAbierto(actual);
}

// The far side of a passage element: a sector node with the passage's step priced from the far side.
void ExpandPaso(CNodoBusqueda* actual) {
    const CDatosBusqueda& d = E().datos;
    CSector* s = actual->elemento.sector;
    const int32_t tipo = actual->elemento.tipo;
    const int32_t i = actual->elemento.indice;
    if (tipo == ELEM_ESCALA) {
        ExpandEscala(actual);
        return;
    }
    QuitaAbierto(actual);
    auto empuja = [&](CSector* t, float paso, int32_t grupo) {
        if (!t) return;
        PushSector(Sucesor(actual, ELEM_SECTOR, t, -1, paso, EstimaSector(t, -1), i < 0 ? 0 : i, grupo));
    };
    switch (tipo) {
    case ELEM_ACCESO_ESCALA: {
        const CAccesoEscala* a = Acceso(s, i);
        const float* punto = nullptr;
        CSector* t = a ? DestinoAcceso(*a, &punto) : nullptr;
        if (t) empuja(t, Dist3D(Centro(t), punto) + a->escala->longitud * 0.5f, GrupoDePunto(t, punto));
        return;
    }
    case ELEM_PUERTA_TRANSFER: {
        const CPuertaCamino* p = GetPasosCamino().GetPuerta(s);
        if (p && p->destino)
            empuja(p->destino, Dist2D(p->destino->cx, p->destino->cy, p->punto[0], p->punto[1]),
                   GrupoDePunto(p->destino, p->punto));
        return;
    }
    case ELEM_VALLA: {
        const CPasosSector* pasos = GetPasosCamino().Get(s);
        if (!pasos || i < 0 || i >= int32_t(pasos->vallas.size())) return;
        const CEnlaceValla& v = pasos->vallas[i];
        CSector* t = v.lejano;
        if (!t) return;
        const float* desde = t == d.sectorFinal ? d.puntoFinal : Centro(t);
        empuja(t, Dist2D(desde[0], desde[1], v.b[0], v.b[1]) + 299.0f, GrupoDePunto(t, v.b));
        return;
    }
    case ELEM_ENCARAMARSE:
    case ELEM_ACANTILADO:
    case ELEM_SECTOR_SALTO:
    case ELEM_SALTO: {
        const CBordeSector* b = Borde(s, i);
        if (!b) return;
        int32_t indice = -1;
        CSector* t = tipo == ELEM_SALTO ? GetSectorBajoBorde(b, &indice) : b->GetVecino();
        if (!t) return;
        float paso = DistCentroBorde(t, b);
        if (tipo == ELEM_ENCARAMARSE) paso += 2.5f * b->alturaEscalon;
        if (tipo == ELEM_SECTOR_SALTO) paso += 1.5f * b->alturaEscalon;
        empuja(t, paso, t->IsDividido() ? GrupoUltimoTramo(b->gemelo) : -1);
        return;
    }
    default:
        return;
    }
}

// The parts of a request that every crossing of the plain expansion would otherwise test again: it
// takes no passage over a border, prices in 2D, walks (a crossing is the access test and the step test
// alone, with no amphibious rule and no occupancy) and keeps its open list in the heap.
void PreparaLlano() {
    CEstado& e = E();
    const CDatosBusqueda& d = e.datos;
    const int32_t t = d.tipoMovimiento;
    e.llano = !e.literal && e.tipo && !(d.flags & (kPasosBorde | FL_USA_MODO_3D)) &&
              t != TMOV_AUTOMATICO && t != TMOV_AUTOMATICO_ANFIBIO && t != TMOV_MANEJADO_SIGUIENTE_OBJETIVO &&
              t != TMOV_MANEJABLE_ANFIBIO && !(e.tipo->flags & TMOV_FLAG_ANFIBIO);
    e.rechazo = uint32_t(F_CERRADO) | e.noDebe | (d.fueraMapa ? 0u : uint32_t(F_FUERA)) |
                ((d.flags & FL_NO_USA_AUTOTRANSFERS) ? uint32_t(F_AUTO) : 0u) |
                ((d.flags & FL_NO_USAR_SECTORES_AGACHADO) ? uint32_t(F_AGACHADO) : 0u);
    e.situacion = Situacion();
    e.hayAceptado = false;
    if (e.tipo) {
        e.subida = e.tipo->subida;
        e.bajada = e.tipo->bajada;
    }
    e.metaAuto = d.sectorFinal->HasFlags(F_AUTO);
}

// TestCruce for a plain request into a passable neighbour of the block, on the neighbour's marks
// and the plain crossing; a closed door goes to TestCruce on the full copies.
// `marcados`: CEstado::accesosMarcados, which no search changes.
[[gnu::always_inline]] inline bool CruceLlano(CExpansion& x, const CCruceLlano& c, CSector* n, const CMarcaSector& mn,
                                              bool marcados) {
    const uint32_t f = mn.flags;
    if (!(f & F_TRANSITABLE)) {
        Completa(x);
        return TestCruce(x.actual, x.s, x.datos, c.borde, x.cruces[c.borde], n, E().ady.Sector(mn.id));
    }
    if (marcados) return c.bits & CCruceLlano::ACCESIBLE;
    return CruceLlanoAccesible(f, mn.medio, c.escalon);
}

// The entry point of a plain expansion (GetEntrada), from the border the node came in by when it came
// in over a whole one: for a far goal, the goal projected on it; for a near one, its midpoint, and its
// length.
void EntradaLlana(CExpansion& x) {
    const CDatosBusqueda& d = E().datos;
    const int32_t llegada = x.actual->bordeLlegada;
    x.entradaHecha = true;
    x.entrada.largo = 0.0f;
    x.cercas = E().ady.Cercas(E().ady.Primera(x.actual->id));
    x.pasosCerca = nullptr;
    const CCruceCerca* k = llegada >= 0 ? &x.cercas[llegada] : nullptr;
    if (!k || k->fila < 0) {
        Cruces(x);
        x.entrada = GetEntrada(x.actual, x.cruces, x.aristas);
    } else if (d.cerca) {
        x.entrada.px = k->mx;
        x.entrada.py = k->my;
        x.entrada.largo = k->largo;
        x.pasosCerca = E().ady.PasosCerca(k->fila);
    } else {
        ProyectaUtil(k->x0, k->y0, k->dx, k->dy, d.puntoFinal, &x.entrada.px, &x.entrada.py);
    }
}

// Cruza over a whole border without sections for a plain request, the sector's plain crossing
// `indice`: the same costs, worked out in the same order, and the node written straight into its slot
// of the pool.
void CruzaLlano(CExpansion& x, const CCruceLlano& c, int32_t indice, CSector* n, const CMarcaSector& mn) {
    CEstado& e = E();
    const CDatosBusqueda& d = e.datos;
    float paso;
    const CCruceCerca* k = nullptr;
    if (d.cerca) {
        // Midpoint to midpoint, scaled down on wide openings (CosteCruce); between two whole borders,
        // as the adjacency worked it out.
        k = &x.cercas[c.borde];
        paso = x.pasosCerca ? x.pasosCerca[indice]
                            : PasoCerca(x.entrada.px, x.entrada.py, x.entrada.largo, k->mx, k->my, k->largo);
    } else {
        float qx, qy;
        ProyectaUtil(c.x0, c.y0, c.dx, c.dy, d.puntoFinal, &qx, &qy);
        paso = Dist2D(x.entrada.px, x.entrada.py, qx, qy);
    }
    if (c.bits & CCruceLlano::COSTE) {
        if (x.datos.medio == MEDIO_ORILLA && mn.medio == MEDIO_AGUA) paso *= 10.0f;
        if (e.situacion != SITUACION_TUMBADO) {
            const bool agachadoS = x.datos.flags & F_AGACHADO, agachadoN = mn.flags & F_AGACHADO;
            if (agachadoS) paso *= 5.0f;
            if (agachadoS != agachadoN) paso += 100.0f;
        }
    }
    float h;
    if (k) {
        // The goal projected on the twin's whole opening (EstimaAbertura).
        float mx, my;
        ProyectaUtil(k->hx, k->hy, k->hdx, k->hdy, d.puntoFinal, &mx, &my);
        h = Dist2D(mx, my, d.puntoFinal[0], d.puntoFinal[1]);
    } else if (n == d.sectorFinal) {
        const CCruceBusqueda& cc = Cruces(x)[c.borde];
        h = Dist2D(cc.gmx, cc.gmy, d.puntoFinal[0], d.puntoFinal[1]);
    } else {
        h = c.gemeloCentro + Dist2D(mn.cx, mn.cy, d.puntoFinal[0], d.puntoFinal[1]);
    }
    const int32_t tipo = IsSectorObjeto(n, mn.flags) ? ELEM_SECTOR_OBJETO : ELEM_SECTOR;
    CNodoBusqueda* actual = x.actual;
    const int32_t idv = mn.id;
    const int32_t i = c.borde;
    if (e.ady.Cerrada(mn)) {
        CNodoBusqueda propuesto = Sucesor(actual, tipo, n, -1, paso, h, i);
        propuesto.id = idv;
        propuesto.bordeLlegada = c.indiceGemelo;
        if (propuesto.g + propuesto.h < e.ady.GetF(mn)) Relaja(&e.nodos[mn.nodo], propuesto);
        return;
    }
    if (e.usados >= e.capacidad) {
        e.estadisticas.poolAgotado = 1;
        e.ady.CierraCelda(c.celdaVecino);
    } else {
        CNodoBusqueda* m = &e.nodos[e.usados++];
        m->g = actual->g + paso;
        m->h = h;
        m->padre = actual;
        m->elemento.sector = n;
        m->elemento.tipo = tipo;
        m->elemento.indice = -1;
        m->profundidad = actual->profundidad + 1;
        m->bordeEntrada = i;
        m->tramoEntrada = -1;
        m->grupo = -1;
        m->id = idv;
        m->bordeLlegada = c.indiceGemelo;
        m->f = m->g + h;
        m->secuencia = ++e.secuencia;
        if (!EmpujaMonticulo(m, ClaveLlana(m->f, m->secuencia))) {
            --e.usados;
            e.ady.CierraCelda(c.celdaVecino);
        } else {
            // Closes the neighbour as well.
            e.ady.SetNodoCelda(c.celdaVecino, int32_t(m - e.nodos.get()),
                               tipo == ELEM_SECTOR ? m->f : __builtin_nanf(""));
            if (e.hayCostes && (e.usados == 1 || m->g > e.maxG)) e.maxG = m->g;
            e.estadisticas.creados++;
        }
    }
    e.ady.PrefetchCelda(c.celdaVecino);
}

// ExpandSector for a whole sector whose crossings all stay in its block, under a plain request: the
// same pushes in the same order. False, with nothing done, for any other sector.
bool ExpandSectorLlano(CNodoBusqueda* actual) {
    CEstado& e = E();
    CSector* s = actual->elemento.sector;
    if (actual->id < 0) actual->id = e.ady.Id(s);
    const int32_t id = actual->id;
    if (id < 0) return false;
    const int32_t celda = e.ady.Celda(id);
    const CMarcaSector& ms = e.ady.Marca(celda);
    if (!(ms.bits & CMarcaSector::LLANO)) return false;
    // The sector's full copy stays unread unless a crossing needs more than the plain one.
    CExpansion x(actual, s, ms.flags, ms.medio);
    // QuitaAbierto for the head: only the heap's head is expanded here (the plain expansion never runs
    // over the literal list), and Cabeza has just found its entry standing on top.
    e.ady.CierraExpandido(celda, e.monticulo[0].nodo);
    CierraCabeza();
    actual->secuencia = 0;
    // Walls, borders too short and borders without a twin are not among them.
    const CCruceLlano* llanos = e.ady.Llanos(celda);
    const int32_t num = ms.numLlanos;
    const bool conPasos = ms.bits & CMarcaSector::PASOS;
    for (int32_t k = 0; k < num; ++k) {
        const CCruceLlano& c = llanos[k];
        const CMarcaSector& mn = e.ady.Marca(c.celdaVecino);
        if (!mn.dividido && e.ady.SinNodo(mn)) continue;
        CSector* n = s + (mn.id - id);
        if (!CruceLlano(x, c, n, mn, e.accesosMarcados)) continue;
        if ((c.bits & (CCruceBusqueda::TRAMOS | CCruceBusqueda::TRAMOS_GEMELO)) || (x.datos.flags & F_PUERTA_INT)) {
            // Into a split sector's group already expanded: the full copies stay unread.
            Cruces(x);
            const int32_t grupo = GrupoCruce(x, c.borde, n, -1);
            CNodoBusqueda* abierto = nullptr;
            const EDestino destino = Destino(n, grupo, x.cruces[c.borde].idVecino, &abierto);
            if (destino == DESTINO_NADA) continue;
            Completa(x);
            const CSectorBusqueda dn = e.ady.Sector(mn.id);
            CruzaHacia(x, c.borde, -1, n, dn, grupo, destino, abierto);
        } else {
            if (!x.entradaHecha) EntradaLlana(x);
            CruzaLlano(x, c, k, n, mn);
        }
    }
    // Without an entry in the registry a sector that is no auto-transfer has no passage of its own.
    if (!conPasos) return true;
    if (const CPasosSector* pasos = e.pasos->Get(s)) {
        Amplia(x);
        PasosSector(x, false, pasos);
    }
    return true;
}

// `llano`: the request takes the plain expansion (CEstado::llano, which no search changes).
[[gnu::always_inline]] inline void ExpandNodo(CNodoBusqueda* actual, bool llano) {
    CEstado& e = E();
    e.estadisticas.expandidos++;
    if (!IsElementoSector(actual->elemento.tipo))
        ExpandPaso(actual);
    else if (llano && ExpandSectorLlano(actual)) {
        SueltaCabeza();
        // The next head is the likeliest next expansion: its node and first reads are loaded early.
        if (e.numMonticulo) PrefetchCabeza();
    } else {
        ExpandSector(actual);
    }
}

// --- goal, path, cache -----------------------------------------------------------------------

bool MismoDestinoTransfer(const CSector* a, const CSector* b) {
    if (!a->HasFlags(F_AUTO) || !b->HasFlags(F_AUTO)) return false;
    const CTransferCamino* ta = GetPasosCamino().GetTransfer(a);
    const CTransferCamino* tb = GetPasosCamino().GetTransfer(b);
    return ta && tb && ta->destino && ta->destino == tb->destino;
}

bool IsMeta(const CNodoBusqueda* n) {
    CDatosBusqueda& d = E().datos;
    // Nearly every head: another sector than the goal's, which no other one may stand for.
    if (n->elemento.sector != d.sectorFinal && !E().metaAuto) return false;
    if (n->elemento.tipo != ELEM_SECTOR && n->elemento.tipo != ELEM_TRANSFER) return false;
    CSector* s = n->elemento.sector;
    if (s != d.sectorFinal && E().metaAuto && MismoDestinoTransfer(d.sectorFinal, s)) {
        d.sectorFinal = s;
        std::memcpy(d.puntoFinal, Centro(s), sizeof(d.puntoFinal));
        return true;
    }
    return s == d.sectorFinal && (d.grupoFinal == -1 || d.grupoFinal == n->grupo);
}

int32_t BuildCamino(const CNodoBusqueda* meta) {
    CDatosBusqueda& d = E().datos;
    CCamino* c = d.camino;
    if (c->Alloc(meta->profundidad) != 0) return 1;
    const CNodoBusqueda* siguiente = nullptr;
    int32_t i = meta->profundidad - 1;
    // The elements were made as a fresh element is: only what the nodes give is written.
    for (const CNodoBusqueda* n = meta; n && i >= 0; n = n->padre, --i) {
        CElementoCamino& el = c->elementos[i];
        el.tipo = n->elemento.tipo;
        el.sector = n->elemento.sector;
        el.indice = n->elemento.indice;
        if (siguiente) {
            el.bordeSalida = siguiente->bordeEntrada;
            el.tramoSalida = siguiente->tramoEntrada;
        }
        el.posicion = i;
        siguiente = n;
    }
    c->sectorInicio = d.sectorInicio;
    std::memcpy(c->puntoInicio, d.puntoInicio, sizeof(c->puntoInicio));
    c->sectorFinal = d.sectorFinal;
    std::memcpy(c->puntoFinal, d.puntoFinal, sizeof(c->puntoFinal));
    c->bicho = d.bicho;
    c->coste = meta->g;
    return 0;
}

bool MismaBusqueda(const CBusquedaFallida& a, const CBusquedaFallida& b) {
    return a.sectorInicio == b.sectorInicio && a.grupoInicio == b.grupoInicio &&
           a.sectorFinal == b.sectorFinal && a.grupoFinal == b.grupoFinal &&
           a.tipoMovimiento == b.tipoMovimiento && a.flags == b.flags &&
           a.requisitos.tocados == b.requisitos.tocados && a.requisitos.valores == b.requisitos.valores &&
           a.requisitos.definidos == b.requisitos.definidos;
}

CBusquedaFallida Clave(CSector* si, const float* pi, CSector* sf, const float* pf, int32_t tipo,
                       uint32_t flags, const CRequisitosSector* r) {
    CBusquedaFallida k;
    k.sectorInicio = si;
    k.grupoInicio = GrupoDePunto(si, pi);
    k.sectorFinal = sf;
    k.grupoFinal = GrupoDePunto(sf, pf);
    k.tipoMovimiento = tipo;
    k.flags = flags;
    if (r) k.requisitos = *r;
    return k;
}

bool EnCache(const CBusquedaFallida& k) {
    const CEstado& e = E();
    for (int32_t n = 0, i = e.antiguo; n < e.numCache; ++n, i = (i + 1) % CBuscadorCaminos::TAM_CACHE_FALLOS)
        if (MismaBusqueda(e.cache[i], k)) return true;
    return false;
}

void AnotaFallo(const CBusquedaFallida& k) {
    CEstado& e = E();
    constexpr int32_t N = CBuscadorCaminos::TAM_CACHE_FALLOS;
    e.cache[e.escritura] = k;
    e.escritura = (e.escritura + 1) % N;
    if (e.numCache >= N - 1) e.antiguo = (e.antiguo + 1) % N;
    if (e.numCache < N) e.numCache++;
}

bool SituacionValida(int32_t s) {
    static const int32_t kValidas[] = {1, 2, 5, 6, 11, 12, 13, 16, 17, 24, 26, 27, 28, 29, 46};
    for (int32_t v : kValidas)
        if (v == s) return true;
    return false;
}

// --- straight walk ---------------------------------------------------------------------------

bool FiltroFueraMapa(CSector* s) {
    return !s->HasFlags(F_AUTO);
}
bool FiltroDentroMapa(CSector* s) {
    return !s->HasFlags(F_AUTO | F_FUERA);
}

// Walks the sectors of the segment; false when one of them stops the straight walk, or when the
// walk does not end in the goal sector.
bool RecorridoLibre(const CPunto3D& a, const CPunto3D& b, CSector* inicio, CSector* meta, bool anfibio) {
    CRecorridoSectores r;
    r.Init();
    if (r.Start(a, b, inicio) != 0) return false;
    CSector* ultimo = inicio;
    if (!inicio->HasFlags(F_TRANSITABLE) || inicio->HasFlags(F_CERRADO)) return false;
    while (r.Next()) {
        CSector* s = r.actual;
        if (!s) return false;
        if (!s->HasFlags(F_TRANSITABLE) || s->HasFlags(F_CERRADO)) return false;
        if (anfibio && r.anterior) {
            const bool aguaA = r.anterior->medio == MEDIO_AGUA, aguaS = s->medio == MEDIO_AGUA;
            const bool tierraA = r.anterior->medio == MEDIO_TIERRA || r.anterior->medio == MEDIO_ORILLA;
            const bool tierraS = s->medio == MEDIO_TIERRA || s->medio == MEDIO_ORILLA;
            if ((aguaA && tierraS) || (tierraA && aguaS)) return false;
        }
        ultimo = s;
    }
    return ultimo == meta;
}

// 0 with the path made direct; 1 when the walk is blocked. May move the goal onto an auto-transfer
// sector with the same destination.
int32_t TestDirecto(bool conTransfer, bool conAnfibio) {
    CDatosBusqueda& d = E().datos;
    const CTipoMovimiento* tipo = Tipo();
    if (!tipo || d.sectorInicio->escenario != d.sectorFinal->escenario) return 1;
    const CPunto3D a{d.puntoInicio[0], d.puntoInicio[1], d.puntoInicio[2]};
    CPunto3D b{d.puntoFinal[0], d.puntoFinal[1], d.puntoFinal[2]};
    CBordeSector* bloqueo = nullptr;
    CPunto3D parada{0, 0, 0};
    const bool libre = TestMovimientoTipoFiltro(a, b, d.sectorInicio, d.tipoMovimiento,
                                                d.fueraMapa ? FiltroFueraMapa : FiltroDentroMapa, d.bicho,
                                                &parada, nullptr, &d.requisitos, &bloqueo, false);
    if (!libre) {
        if (!conTransfer || !bloqueo || !bloqueo->GetVecino()) return 1;
        const float h = bloqueo->alturaEscalon;
        const bool subible =
            h < tipo->subida || (bloqueo->HasFlag(FlagBorde::BAJADA) &&
                                 ((d.flags & FL_USA_SALTO_DE_ACANTILADOS) || h < tipo->bajada));
        CSector* otro = bloqueo->GetVecino();
        if (!subible || !MismoDestinoTransfer(d.sectorFinal, otro)) return 1;
        d.sectorFinal = otro;
        otro->MovePuntoHaciaCentro(&parada.x, &parada.y, 0.2f);
        d.puntoFinal[0] = parada.x;
        d.puntoFinal[1] = parada.y;
        d.puntoFinal[2] = otro->GetAltura(parada.x, parada.y);
        b = {d.puntoFinal[0], d.puntoFinal[1], d.puntoFinal[2]};
    }
    if ((d.flags & FL_USA_MODO_3D) && !TestSegmentoAlturas(a, b, d.sectorInicio, 35.0f)) return 1;
    if (!RecorridoLibre(a, b, d.sectorInicio, d.sectorFinal, conAnfibio && (tipo->flags & TMOV_FLAG_ANFIBIO)))
        return 1;
    CCamino* c = d.camino;
    c->Reset();
    c->directo = 1;
    c->segundo = 0;
    c->sectorInicio = d.sectorInicio;
    c->sectorFinal = d.sectorFinal;
    std::memcpy(c->puntoInicio, d.puntoInicio, sizeof(c->puntoInicio));
    std::memcpy(c->puntoFinal, d.puntoFinal, sizeof(c->puntoFinal));
    c->bicho = d.bicho;
    return 0;
}

// A creature on a ladder starts on the ladder its engine holds, at the ladder's second end; with no
// ladder the search finds nothing.
void StartNodoEscala() {
    CDatosBusqueda& d = E().datos;
    CMotor* motor = d.bicho->GetMotor();
    const CEscalaCamino* e = motor ? GetPasosCamino().FindEscala(motor->GetEscalaActual()) : nullptr;
    if (!e || !e->sector2) return;
    CNodoBusqueda inicio;
    inicio.elemento.tipo = ELEM_ESCALA;
    inicio.elemento.sector = e->sector2;
    inicio.elemento.indice = IndiceBorde(e->sector2, e->borde1);
    inicio.tramoEntrada = -1;
    inicio.grupo = d.grupoInicio;
    AddNodoAbierto(inicio);
}

// A request that crosses borders only, by the plain rules (no passage over a border, no amphibious
// transition, which may enter what the plain access test refuses), between two sectors of one
// scenario that lie in different islands: its search would close every sector it reaches and fail.
// A heap smaller than the default may run out on such a flood, as the pool might on islands larger
// than it: those keep their search, and with it their report of the exhaustion.
bool SinSalida() {
    CEstado& e = E();
    const CDatosBusqueda& d = e.datos;
    const int32_t t = d.tipoMovimiento;
    if (!e.islas || d.modo != 0 || (d.flags & kPasosBorde) || !e.tipo || (e.tipo->flags & TMOV_FLAG_ANFIBIO) ||
        t == TMOV_AUTOMATICO_ANFIBIO || t == TMOV_MANEJADO_SIGUIENTE_OBJETIVO ||
        t == TMOV_MANEJABLE_ANFIBIO || d.sectorInicio->escenario != d.sectorFinal->escenario ||
        e.tamMonticulo < 2 * e.capacidad)
        return false;
    return e.ady.Separados(e.ady.Id(d.sectorInicio), e.ady.Id(d.sectorFinal), e.capacidad);
}

void PreparaDatos(CBicho* bicho, CSector* si, const float* pi, CSector* sf, const float* pf, CCamino* camino,
                  int32_t tipo, uint32_t flags, const CRequisitosSector* r, uint8_t jugador, float limite) {
    CDatosBusqueda& d = E().datos;
    d = CDatosBusqueda();
    std::memcpy(d.puntoInicio, pi, sizeof(d.puntoInicio));
    std::memcpy(d.puntoFinal, pf, sizeof(d.puntoFinal));
    d.sectorInicio = si;
    d.sectorFinal = sf;
    d.camino = camino;
    d.tipoMovimiento = tipo;
    d.flags = flags;
    if (r) d.requisitos = *r;
    d.jugador = jugador;
    d.limiteCoste = limite;
    d.bicho = bicho;
    const float dx = pf[0] - pi[0], dy = pf[1] - pi[1], dz = pf[2] - pi[2];
    d.cerca = si->escenario == sf->escenario && dx * dx + dy * dy + dz * dz < DISTANCIA_CERCA2;
    d.fueraMapa = (flags & FL_USA_SECTORES_FUERA_MAPA) || si->HasFlags(F_FUERA);
    PreparaAcceso();
}

} // namespace

int32_t CBuscadorCaminos::Init(int32_t capacidad, int32_t entradasMonticulo) {
    CEstado& e = E();
    Free();
    if (capacidad <= 0) return 1;
    e.nodos.reset(new (std::nothrow) CNodoBusqueda[size_t(capacidad)]);
    // By default room for a relaxation per node before the heap must be compacted. A compaction keeps
    // at most one entry to each open node but the one being inserted, so from the pool's size on the
    // array always has room after it.
    const int32_t tam = entradasMonticulo > 0 ? entradasMonticulo : 2 * capacidad;
    e.reservaMonticulo.reset(new (std::nothrow) CEntradaMonticulo[size_t(tam) + 4]);
    e.enlaces.reset(new (std::nothrow) CEnlaces[size_t(capacidad)]);
    e.grupos.reset(new (std::nothrow) CEntradaGrupo[TAM_GRUPOS]);
    e.selloGrupos = 0;
    if (!e.nodos || !e.reservaMonticulo || !e.enlaces || !e.grupos) {
        Free();
        return 1;
    }
    static_assert(sizeof(CEntradaMonticulo) == 16 && alignof(CEntradaMonticulo) == 8);
    CEntradaMonticulo* m = e.reservaMonticulo.get();
    while ((reinterpret_cast<uintptr_t>(m + 1) & 63) != 0)
        ++m;
    e.monticulo = m;
    e.tamMonticulo = tam;
    e.capacidad = capacidad;
    e.disponible = true;
    return 0;
}

void CBuscadorCaminos::Free() {
    CEstado& e = E();
    e.nodos.reset();
    e.reservaMonticulo.reset();
    e.monticulo = nullptr;
    e.tamMonticulo = 0;
    e.enlaces.reset();
    e.grupos.reset();
    e.capacidad = e.usados = e.numMonticulo = 0;
    e.disponible = false;
}

bool CBuscadorCaminos::IsDisponible() {
    return E().disponible;
}

void CBuscadorCaminos::SetListaLiteral(bool literal) {
    E().literal = literal;
}

void CBuscadorCaminos::SetIslas(bool islas) {
    E().islas = islas;
}

const CEstadisticasBusqueda& CBuscadorCaminos::GetEstadisticas() {
    return E().estadisticas;
}

int32_t CBuscadorCaminos::FindCamino(CBicho* bicho, CSector* si, const float* pi, CSector* sf,
                                     const float* pf, CCamino* camino, int32_t tipo, uint32_t flags,
                                     const CRequisitosSector* r, uint8_t jugador, uint8_t compruebaSituacion,
                                     float limite) {
    CEstado& e = E();
    const CBusquedaFallida clave = Clave(si, pi, sf, pf, tipo, flags, r);
    const bool usaCache = jugador != 0;
    e.estadisticas = {};
    if (camino) camino->Reset();
    const bool rechazo = !bicho || !si || !pi || !sf || !pf || !camino || !sf->HasFlags(F_TRANSITABLE) ||
                         (compruebaSituacion && !SituacionValida(bicho->GetPostura()));
    if (rechazo) {
        if (usaCache && limite < 0.0f) AnotaFallo(clave);
        return 1;
    }
    if (usaCache && EnCache(clave)) return 1;

    PreparaDatos(bicho, si, pi, sf, pf, camino, tipo, flags, r, jugador, limite);
    CDatosBusqueda& d = e.datos;
    const int32_t t = bicho->GetTipoObjeto();
    if ((t == TPB_SOLDADO || t == TPB_PATRULLERO) && bicho->GetPostura() != SITUACION_TUMBADO)
        d.flags |= FL_NO_USAR_SECTORES_AGACHADO;
    d.modo = compruebaSituacion && bicho->GetPostura() == SITUACION_ESCALA ? 2 : 0;
    d.segundo = compruebaSituacion && (bicho->GetPostura() == 14 || bicho->GetPostura() == 15);

    if (d.modo == 0 && TestDirecto(true, true) == 0) return 0;

    // The goal may have moved onto another auto-transfer sector of the same destination only in a
    // direct path; the search starts from the request again.
    d.sectorFinal = sf;
    std::memcpy(d.puntoFinal, pf, sizeof(d.puntoFinal));
    camino->Reset();
    PreparaLlano();
    e.hayCostes = limite >= 0.0f;
    VaciaAbiertos();
    // The geometry's stamping pass closes sectors; the node index of a sector is valid for this
    // search only.
    StartMarcaSectores(si->escenario);
    e.ady.NuevaBusqueda(e.pasos);
    e.accesosMarcados =
        e.llano && e.ady.UsaClase({e.rechazo, e.debe, e.reglaMedio, e.subida, e.bajada}, VeredictoLlano);
    int32_t resultado = 1;
    d.grupoInicio = GrupoDePunto(si, pi);
    d.grupoFinal = GrupoDePunto(sf, pf);
    if (e.disponible && d.modo == 0 && SinSalida()) {
        // Nothing to expand: the request fails as its flood would.
    } else if (e.disponible && d.modo == 0) {
        CNodoBusqueda inicio;
        inicio.elemento.tipo = ELEM_SECTOR;
        inicio.elemento.sector = si;
        inicio.tramoEntrada = -1;
        inicio.grupo = d.grupoInicio;
        CierraDestino(si, d.grupoInicio);
        AddNodoAbierto(inicio);
    } else if (e.disponible) {
        StartNodoEscala();
    }
    // What no expansion changes, taken once rather than at every head.
    const bool literal = e.literal, llano = e.llano, hayCostes = e.hayCostes;
    for (CNodoBusqueda* cabeza = literal ? Cabeza() : CabezaMonticulo(); cabeza;
         cabeza = literal ? Cabeza() : CabezaMonticulo()) {
        if (IsMeta(cabeza)) {
            resultado = BuildCamino(cabeza);
            if (resultado == 0) camino->segundo = d.segundo;
            break;
        }
        if (hayCostes && e.maxG > limite) break;
        ExpandNodo(cabeza, llano);
    }
    ResetMarcaSectores();
    if (resultado != 0) {
        camino->Reset();
        if (e.estadisticas.poolAgotado)
            plat::Traza("Buscador de caminos: sin nodos libres (%d) en una busqueda fallida", e.capacidad);
        if (usaCache && limite < 0.0f) AnotaFallo(clave);
    }
    return resultado;
}

int32_t CBuscadorCaminos::FindCaminoDirecto(CBicho* bicho, CSector* si, const float* pi, CSector* sf,
                                            const float* pf, CCamino* camino, int32_t tipo, uint32_t flags,
                                            const CRequisitosSector* r, uint8_t jugador) {
    const CBusquedaFallida clave = Clave(si, pi, sf, pf, tipo, flags, r);
    const bool usaCache = jugador != 0;
    if (si && pi && sf && pf && camino && sf->HasFlags(F_TRANSITABLE)) {
        if (usaCache && EnCache(clave)) return 1;
        if ((!bicho || bicho->GetPostura() != SITUACION_ESCALA) && si->escenario == sf->escenario) {
            CCamino provisional;
            PreparaDatos(bicho, si, pi, sf, pf, &provisional, tipo, flags, r, jugador, -1.0f);
            if (TestDirecto(false, false) == 0) {
                camino->Reset();
                camino->directo = 1;
                camino->sectorInicio = si;
                camino->sectorFinal = sf;
                std::memcpy(camino->puntoInicio, pi, sizeof(camino->puntoInicio));
                std::memcpy(camino->puntoFinal, pf, sizeof(camino->puntoFinal));
                camino->bicho = bicho;
                return 0;
            }
        }
    }
    if (usaCache) AnotaFallo(clave);
    return 1;
}

int32_t CBuscadorCaminos::GetNumBusquedasFallidas() {
    return E().numCache;
}

const CBusquedaFallida* CBuscadorCaminos::GetBusquedaFallida(int32_t n) {
    const CEstado& e = E();
    if (n < 0 || n >= e.numCache) return nullptr;
    constexpr int32_t N = TAM_CACHE_FALLOS;
    return &e.cache[((e.escritura - 1 - n) % N + N) % N];
}

void ClearCacheBusquedas() {
    CEstado& e = E();
    e.numCache = e.escritura = e.antiguo = 0;
}

CSector* GetSectorBajoBorde(const CBordeSector* b, int32_t* borde) {
    *borde = -1;
    if (!b || !b->sector || !b->sector->escenario || !b->v0 || !b->v1) return nullptr;
    const float dx = b->v1->x - b->v0->x, dy = b->v1->y - b->v0->y;
    const float l = std::sqrt(dx * dx + dy * dy);
    if (!(l > 0.0f)) return nullptr;
    // The outlines run counter-clockwise: outward is to the right of the border, one unit beyond it.
    const float x = (b->v0->x + b->v1->x) * 0.5f + dy / l, y = (b->v0->y + b->v1->y) * 0.5f - dx / l;
    CSector* s = b->sector->escenario->GetSector(x, y);
    if (!s || s == b->sector) return nullptr;
    float mejor = 0.0f;
    for (int32_t i = 0; i < s->numBordes; ++i) {
        const CBordeSector& c = s->bordes[i];
        const float ex = c.v1->x - c.v0->x, ey = c.v1->y - c.v0->y, l2 = ex * ex + ey * ey;
        float t = l2 > 0.0f ? ((x - c.v0->x) * ex + (y - c.v0->y) * ey) / l2 : 0.0f;
        t = t < 0.0f ? 0.0f : t > 1.0f ? 1.0f : t;
        const float px = c.v0->x + t * ex - x, py = c.v0->y + t * ey - y, d2 = px * px + py * py;
        if (*borde < 0 || d2 < mejor) {
            mejor = d2;
            *borde = i;
        }
    }
    return s;
}

// The sector file reader: header, zones, vertices, file borders, sector records with their
// outlines, the optional grid block, then border linking and the derived border bits.
#include "Juego/Geometria/CCargadorSectores.h"

#include "Juego/Geometria/CArrayEscenarios.h"
#include "Juego/Geometria/CEscenario.h"
#include "Plataforma/Traza.h"
#include "utils/Ficheros/CGestorFicheros.h"
#include "utils/LittleEndian.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

// Border records stay here in file order, as indices, until a sector lists them. Only then does
// Load turn them into CBordeSector entries with pointers, placed in sector order.
struct CBordeFichero {
    // Both ends are vertex numbers; vecino is a sector number, or -1 when nothing lies across the
    // border.
    int32_t v0, v1, vecino;
    uint32_t flags;
};

// A refusal that names what it refuses; it stays valid until the next load on this thread.
const char* Mensaje(const char* formato, ...) __attribute__((format(printf, 1, 2)));
const char* Mensaje(const char* formato, ...) {
    // One buffer per thread: a second call overwrites the text of the first, so a message must be
    // used or copied before the next one is made. Longer texts are cut at 159 characters.
    thread_local char texto[160];
    va_list args;
    va_start(args, formato);
    vsnprintf(texto, sizeof(texto), formato, args);
    va_end(args);
    return texto;
}

// The half-turn an edge direction points into: 0 for angles in [0, pi), 1 for [pi, 2 pi).
int Semiplano(double dx, double dy) {
    // The x axis is split so that each direction has one half: (1, 0) gives 0 and (-1, 0) gives 1.
    // DefectoContorno counts full rounds by the passage from 1 back to 0.
    return dy > 0 || (dy == 0 && dx > 0) ? 0 : 1;
}

// Why an outline cannot be walked, or null. The walks, the grid and the containment rule assume a
// closed, convex, counter-clockwise outline: every turn left or straight on (a wall split at a
// doorway keeps a straight-through vertex), never right and never back, and the edge directions
// going once round (all-left turns that go round twice draw a star).
const char* DefectoContorno(const CBordeSector* b, int32_t n) {
    if (n < 3) return "contorno de menos de 3 bordes";
    for (int32_t i = 0; i < n; ++i) {
        // Ends are compared by coordinates, not by vertex number, so two separate vertices at the
        // same spot still close the outline.
        const CPunto2D &fin = *b[i].v1, &sig = *b[(i + 1) % n].v0;
        if (fin.x != sig.x || fin.y != sig.y) return "contorno abierto";
    }
    // With the outline known to be closed, distinct start points also mean that no edge has zero
    // length, which the turn test below relies on.
    for (int32_t i = 0; i < n; ++i)
        for (int32_t j = i + 1; j < n; ++j)
            if (b[i].v0->x == b[j].v0->x && b[i].v0->y == b[j].v0->y) return "vertice repetido";
    // For a counter-clockwise square the edges (1,0), (0,1), (-1,0), (0,-1) fall in halves 0, 0,
    // 1, 1. The only passage from 1 to 0 is at the wrap, so vueltas ends at 1; a five-pointed star
    // ends at 2.
    int32_t derecha = 0, izquierda = 0, vueltas = 0;
    for (int32_t i = 0; i < n; ++i) {
        const CPunto2D &p = *b[i].v0, &q = *b[(i + 1) % n].v0, &r = *b[(i + 2) % n].v0;
        // Differences and products of floats are exact in double: the signs are the true ones.
        const double ax = double(q.x) - p.x, ay = double(q.y) - p.y;
        const double bx = double(r.x) - q.x, by = double(r.y) - q.y;
        // The cross product of consecutive edges: positive for a left turn, negative for a right
        // turn, zero when they are parallel.
        const double giro = ax * by - ay * bx;
        // An edge that turns back along the one before folds the outline over itself.
        if (giro == 0 && ax * bx + ay * by < 0) return "contorno que se cruza";
        if (giro < 0) ++derecha;
        if (giro > 0) ++izquierda;
        vueltas += Semiplano(ax, ay) == 1 && Semiplano(bx, by) == 0;
    }
    // Tested before the concave case so that a convex clockwise outline, which has right turns
    // only, is reported by its direction.
    if (izquierda == 0) return "contorno en sentido horario";
    if (derecha > 0) return "contorno concavo";
    if (vueltas != 1) return "contorno que se cruza";
    return nullptr;
}

// The limit itself is accepted on both sides; NaN and infinities are not.
bool CoordenadaValida(float v) {
    return std::isfinite(v) && std::fabs(v) <= CCargadorSectores::MAX_COORDENADA;
}

float Longitud(const CBordeSector& b) {
    const float dx = b.v1->x - b.v0->x, dy = b.v1->y - b.v0->y;
    return std::sqrt(dx * dx + dy * dy);
}

// Height differences under 0.2 count as level, so small mismatches between two planes produce
// neither a step nor a descent. Larger ones keep their sign.
float Dif(float d) {
    return std::fabs(d) < 0.2f ? 0.0f : d;
}

// Compares the planes of the two sectors at both ends of the border to get its step height and its
// ESCALON and BAJADA bits. The twin must already be linked, which is why EnlazaBordes calls this
// after its search.
void CalculaBorde(CBordeSector& b, CSector& s) {
    // The bit is derived, so whatever the file held is dropped before the early return for borders
    // without a twin.
    b.flags &= ~FlagBorde::ESCALON;
    CBordeSector* t = b.gemelo;
    if (!t) {
        b.alturaEscalon = SIN_ESCALON_ALTURA;
        return;
    }
    CSector& n = *t->sector;
    const float h0 = s.GetAltura(b.v0->x, b.v0->y), h1 = s.GetAltura(b.v1->x, b.v1->y);
    const float g0 = n.GetAltura(b.v0->x, b.v0->y), g1 = n.GetAltura(b.v1->x, b.v1->y);
    // Positive means the neighbour is higher at that end. With own heights 0 and 0 and neighbour
    // heights 20 and 30, d0 = 20, d1 = 30 and the step is 30, inside the 15 to 50 range tested
    // below.
    const float d0 = Dif(g0 - h0), d1 = Dif(g1 - h1);
    const float escalon = std::fmax(std::fabs(d0), std::fabs(d1));
    b.alturaEscalon = escalon;
    const bool doble = s.HasFlags(FlagSector::DOBLE);
    // An overlay sector imposes its result on the twin. That twin may be in the main set, whose
    // own pass ran earlier.
    if (doble) t->alturaEscalon = escalon;
    // Opposite signs mean the planes cross along the border: up at one end, down at the other.
    // That is not treated as a step, whatever its size.
    const bool signos = (d0 > 0 && d1 < 0) || (d0 < 0 && d1 > 0);
    // The twin must also point back into this sector; a one-way link never gets the bit here.
    if (s.HasFlags(FlagSector::TRANSITABLE) && !IsMedioAgua(s.medio) && n.HasFlags(FlagSector::TRANSITABLE) &&
        !IsMedioAgua(n.medio) && !signos && escalon >= 15 && escalon <= 50 &&
        !b.HasFlag(FlagBorde::SIN_ESCALON) && !t->HasFlag(FlagBorde::SIN_ESCALON) && t->gemelo &&
        t->gemelo->sector == &s)
        b.flags |= FlagBorde::ESCALON;
    if (doble) t->flags = (t->flags & ~FlagBorde::ESCALON) | (b.flags & FlagBorde::ESCALON);
    if (d0 < 0 || d1 < 0) b.flags |= FlagBorde::BAJADA;
}

// Finds the twin of each border by searching the neighbour it names, then derives the step data.
// It is called once per set, but a named neighbour may lie in the other set, so a call can change
// borders outside its own array.
void EnlazaBordes(CSector* sectores, uint32_t n) {
    for (uint32_t i = 0; i < n; ++i) {
        CSector& s = sectores[i];
        for (int32_t k = 0; k < s.numBordes; ++k) {
            CBordeSector& b = s.bordes[k];
            if (!b.enlace) {
                b.gemelo = nullptr;
            } else {
                CSector& v = *b.enlace;
                for (int32_t j = 0; j < v.numBordes; ++j) {
                    CBordeSector& c = v.bordes[j];
                    // Outlines all run counter-clockwise, so two neighbours walk their shared edge
                    // in opposite directions: a border from vertex 4 to 7 matches one from 7 to 4.
                    // Pointers are compared, so both must use the same vertex entries, not just
                    // equal coordinates.
                    if (c.v0 != b.v1 || c.v1 != b.v0) continue;
                    b.gemelo = &c;
                    // Both directions are set at once because CalculaBorde, run right after for b,
                    // checks that the twin points back.
                    c.gemelo = &b;
                    // Where an overlay borders a main sector, the main sector's border is
                    // redirected to name the overlay as its neighbour.
                    if (s.HasFlags(FlagSector::DOBLE) && !v.HasFlags(FlagSector::DOBLE)) c.enlace = &s;
                    // The flag ends up on both sides if either one had it.
                    if (b.HasFlag(FlagBorde::IGUALA_GEMELO))
                        c.flags |= FlagBorde::IGUALA_GEMELO;
                    else if (c.HasFlag(FlagBorde::IGUALA_GEMELO))
                        b.flags |= FlagBorde::IGUALA_GEMELO;
                    break;
                }
            }
            CalculaBorde(b, s);
        }
    }
    // A later match can take a border's twin over: the climbable bit stays on mutual twins only.
    for (uint32_t i = 0; i < n; ++i) {
        CSector& s = sectores[i];
        for (int32_t k = 0; k < s.numBordes; ++k) {
            CBordeSector& b = s.bordes[k];
            if (!b.gemelo || !b.gemelo->sector) continue;
            CSector& v = *b.gemelo->sector;
            // Both sides of the pair are checked, which also reaches borders of v when v belongs
            // to the other set.
            for (int32_t j = 0; j < v.numBordes; ++j) {
                CBordeSector& c = v.bordes[j];
                if (b.HasFlag(FlagBorde::ESCALON) && b.gemelo->gemelo != &b) b.flags &= ~FlagBorde::ESCALON;
                if (c.HasFlag(FlagBorde::ESCALON) && c.gemelo && c.gemelo->gemelo != &c)
                    c.flags &= ~FlagBorde::ESCALON;
            }
        }
    }
}

// Marks CAIDA on the upper side of borders at least 20 long where the ground beyond is far enough
// below. It reads the twins, so linking must be finished.
void MarcaCaidas(CSector* sectores, uint32_t n) {
    for (uint32_t i = 0; i < n; ++i) {
        CSector& s = sectores[i];
        for (int32_t k = 0; k < s.numBordes; ++k) {
            CBordeSector& b = s.bordes[k];
            if (!b.gemelo || !b.gemelo->sector || b.HasFlag(FlagBorde::SIN_CAIDA)) continue;
            CSector& v = *b.gemelo->sector;
            if (Longitud(b) < 20) continue;
            if (!(v.GetAltura(b.v0->x, b.v0->y) < s.GetAltura(b.v0->x, b.v0->y))) continue;
            if (!s.HasFlags(FlagSector::TRANSITABLE | FlagSector::SECTOR_VALLA) ||
                !v.HasFlags(FlagSector::TRANSITABLE))
                continue;
            // The height difference of two planes varies linearly along the border, so the smaller
            // end value is the least drop anywhere on it. From a floor at 100 onto ground at 45
            // and 20 the drops are 55 and 80, giving 55: enough for the limit of 40 over
            // MEDIO_AGUA, not for the 60 used elsewhere.
            const float caida = std::fmin(s.GetAltura(b.v0->x, b.v0->y) - v.GetAltura(b.v0->x, b.v0->y),
                                          s.GetAltura(b.v1->x, b.v1->y) - v.GetAltura(b.v1->x, b.v1->y));
            if (caida >= (v.medio == MEDIO_AGUA ? 40.0f : 60.0f)) b.flags |= FlagBorde::CAIDA;
        }
    }
}

// Like MarcaCaidas, with other limits: borders from 12 long count, water on either side rules the
// border out, and the first height test is made at the midpoint instead of at v0.
void MarcaCaidasAltas(CSector* sectores, uint32_t n) {
    for (uint32_t i = 0; i < n; ++i) {
        CSector& s = sectores[i];
        for (int32_t k = 0; k < s.numBordes; ++k) {
            CBordeSector& b = s.bordes[k];
            if (!b.gemelo || !b.gemelo->sector || b.HasFlag(FlagBorde::SIN_CAIDA_ALTA)) continue;
            CSector& v = *b.gemelo->sector;
            if (Longitud(b) < 12) continue;
            const float mx = (b.v0->x + b.v1->x) / 2, my = (b.v0->y + b.v1->y) / 2;
            if (!(v.GetAltura(mx, my) < s.GetAltura(mx, my))) continue;
            if (!s.HasFlags(FlagSector::TRANSITABLE | FlagSector::SECTOR_VALLA) || IsMedioAgua(s.medio))
                continue;
            if (!v.HasFlags(FlagSector::TRANSITABLE) || IsMedioAgua(v.medio)) continue;
            const float caida = std::fmin(s.GetAltura(b.v0->x, b.v0->y) - v.GetAltura(b.v0->x, b.v0->y),
                                          s.GetAltura(b.v1->x, b.v1->y) - v.GetAltura(b.v1->x, b.v1->y));
            // Strictly more than 60 at both ends. A drop of exactly 60 onto dry ground can get
            // CAIDA but not CAIDA_ALTA.
            if (caida > 60) b.flags |= FlagBorde::CAIDA_ALTA;
        }
    }
}

// The scenario block, read into arrays that go to the scenario only when all of it is sound.
class CLectorEscenario {
public:
    CLectorEscenario(CEscenario& e, const uint8_t* datos, size_t tam) : m_e(e), m_l(datos, tam) {}

    int Load(const char** motivo);

private:
    // Keeps the reason for Load to pass on, and returns 1 so that a failing step can report and
    // leave in one statement.
    int Error(const char* m) {
        m_motivo = m;
        return 1;
    }
    int LoadRejilla(int32_t numSectores, bool zonas8);

    CEscenario& m_e;
    le::Lector m_l;
    const char* m_motivo = nullptr;
    // 0 means no grid block follows the sectors; 2 selects the shorter sector record.
    int32_t m_formato = 0;
    // Sectors numbered below this are the main set; those from it onwards are overlays.
    int32_t m_numPrincipal = 0;
    // Borrowed address of the sector array, taken before the array is passed to Build so that
    // LoadRejilla can still turn sector numbers into pointers.
    CSector* m_sectores = nullptr;
};

// Reads the stored cell lists into the scenario's grid. Build must have run, since the grid is
// laid out from the scenario's limits. Under the HAS2 tag all lists are slices of one shared
// array; under the HASH tag each cell gets its own allocation.
int CLectorEscenario::LoadRejilla(int32_t numSectores, bool) {
    CRejillaSectores& g = m_e.rejilla;
    int32_t tag, total = 0, nada, columnas, filas;
    if (!m_l.I32(tag)) return Error("bloque de rejilla truncado");
    if (tag != TAG_REJILLA_HASH && tag != TAG_REJILLA_HAS2) return Error("etiqueta de rejilla desconocida");
    const bool compartida = tag == TAG_REJILLA_HAS2;
    // Each entry takes 4 bytes in the file, so the count is held against the remaining bytes
    // before anything is allocated. Dividing the remainder avoids overflowing a product.
    if (compartida && (!m_l.I32(total) || total < 0 || size_t(total) > m_l.Quedan() / 4))
        return Error("total de entradas de rejilla no valido");
    if (total > CRejillaSectores::MAX_ENTRADAS)
        return Error(Mensaje("la rejilla lista %d entradas, mas que MAX_ENTRADAS (%lld)", total,
                             static_cast<long long>(CRejillaSectores::MAX_ENTRADAS)));
    if (!m_l.I32(nada) || !m_l.I32(columnas) || !m_l.I32(filas)) return Error("bloque de rejilla truncado");
    CSector** compartido = nullptr;
    if (compartida && total > 0) {
        compartido = static_cast<CSector**>(AllocMemoria(size_t(total) * sizeof(CSector*)));
        if (!compartido) return Error("sin memoria para la rejilla");
    }
    g.Free();
    g.InitLimites(m_e.minX, m_e.minY, m_e.maxX, m_e.maxY, compartido);
    // The lists carry no cell coordinates, only their order. With other dimensions they would land
    // in the wrong cells.
    if (columnas != g.GetColumnas() || filas != g.GetFilas())
        return Error("dimensiones de rejilla distintas de las del escenario");
    if (g.CreaTablasVacias(columnas, filas) != 0) return Error("rejilla demasiado grande");
    // usados is the next free slot of the shared array; entradas counts the entries of both
    // layouts, in 64 bits so that the sum cannot wrap.
    int32_t usados = 0;
    int64_t entradas = 0;
    int res = 0;
    // Cells come row by row. Errors in here set res and leave the loops instead of returning, so
    // OrdenaCeldas still runs on what was filled.
    for (int32_t f = 0; f < filas && res == 0; ++f)
        for (int32_t c = 0; c < columnas && res == 0; ++c) {
            int32_t n;
            // Cell counts are kept in 16 bits, and 0xFFFF itself is refused too, so the longest
            // list has 65534 entries.
            if (!m_l.I32(n) || n < 0 || size_t(n) > m_l.Quedan() / 4 || n >= 0xFFFF) {
                res = Error("celda de rejilla no valida");
                break;
            }
            if (n == 0) continue;
            entradas += n;
            if (entradas > CRejillaSectores::MAX_ENTRADAS) {
                res = Error(Mensaje("la rejilla lista mas entradas que MAX_ENTRADAS (%lld)",
                                    static_cast<long long>(CRejillaSectores::MAX_ENTRADAS)));
                break;
            }
            CCeldaRejilla& celda = *g.GetCeldaSector(c, f);
            CSector** destino;
            if (compartida) {
                // Compared with what is left, not by adding: with a total of 10 and 7 used, a list
                // of 4 exceeds the 3 remaining and is refused.
                if (n > total - usados) {
                    res = Error("la rejilla pasa de su total de entradas");
                    break;
                }
                destino = compartido + usados;
                g.SetCeldaCompartida(c, f, destino, uint16_t(n));
                usados += n;
            } else {
                celda.entradas = static_cast<void**>(AllocMemoria(size_t(n) * sizeof(void*)));
                if (!celda.entradas) {
                    res = Error("sin memoria para la rejilla");
                    break;
                }
                celda.capacidad = uint16_t(n);
                // The count is in place before the entries are, so every slot has to be written
                // even when a number turns out to be bad.
                celda.num = uint16_t(n);
                destino = reinterpret_cast<CSector**>(celda.entradas);
            }
            for (int32_t k = 0; k < n; ++k) {
                int32_t num = -1;
                // The result is not checked because the count was already held against the bytes
                // left for the whole list.
                m_l.I32(num);
                if (num < 0 || num >= numSectores) {
                    res = Error("numero de sector no valido en la rejilla");
                    // The rest of the list must still point at something real.
                    for (; k < n; ++k)
                        destino[k] = &m_sectores[0];
                    break;
                }
                destino[k] = &m_sectores[num];
            }
        }
    g.OrdenaCeldas();
    // Bytes left over mean the counts were not the ones written: the lists would be shifted.
    if (res == 0 && m_l.Quedan() != 0)
        res = Error(Mensaje("%zu bytes tras el bloque de rejilla", m_l.Quedan()));
    return res;
}

// Reads header, zones, vertices, borders and sectors into local owners, so a refusal before Build
// releases them on return. Build then moves the data into the scenario, and grid, links and
// derived bits are worked out there. Refusals use the comma operator: set the reason, return 1.
int CLectorEscenario::Load(const char** motivo) {
    int32_t version;
    if (!m_l.I32(m_formato) || !m_l.I32(version)) return *motivo = "cabecera truncada", 1;
    if (version != 1) return *motivo = "version distinta de 1", 1;
    const bool zonas8 = m_formato == 2;

    int32_t numZonas;
    if (!m_l.I32(numZonas) || numZonas < 0 || numZonas > CCargadorSectores::MAX_ZONAS)
        return *motivo = "numero de zonas no valido", 1;
    std::unique_ptr<CZonaSectores[]> zonas(new (std::nothrow) CZonaSectores[numZonas > 0 ? numZonas : 1]);
    if (!zonas) return *motivo = "sin memoria", 1;
    for (int32_t i = 0; i < numZonas; ++i) {
        // The 33rd byte stays zero, so a name that fills all 32 bytes is still terminated.
        char n[33] = {};
        if (!m_l.Leer(n, 32)) return *motivo = "zonas truncadas", 1;
        zonas[i].Init(n);
    }
    char nombre[33] = {};
    int32_t numVertices, numBordes, numSectores, numDobles;
    if (!m_l.Leer(nombre, 32) || !m_l.I32(numVertices) || !m_l.I32(numBordes) || !m_l.I32(numSectores) ||
        !m_l.I32(numDobles))
        return *motivo = "cabecera de escenario truncada", 1;
    // A vertex is two floats, 8 bytes. With 800 bytes left, at most 100 vertices can be declared,
    // which bounds the allocation by the real size of the data.
    if (numVertices <= 0 || size_t(numVertices) > m_l.Quedan() / 8)
        return *motivo = "numero de vertices no valido", 1;
    if (numBordes < 0 || numBordes > CCargadorSectores::MAX_BORDES || size_t(numBordes) > m_l.Quedan() / 20)
        return *motivo = "numero de bordes no valido", 1;
    if (numSectores <= 0 || numSectores > CCargadorSectores::MAX_SECTORES)
        return *motivo = "numero de sectores no valido", 1;
    if (numDobles < 0 || numDobles >= numSectores) return *motivo = "numero de sectores dobles no valido", 1;
    // Overlays come last: with 100 sectors and 8 overlays, 0 to 91 are main and 92 to 99 overlays.
    // The earlier test leaves at least one main sector.
    m_numPrincipal = numSectores - numDobles;

    std::unique_ptr<CPunto2D[]> vertices(new (std::nothrow) CPunto2D[numVertices]);
    std::vector<CBordeFichero> fb;
    // Filled in the order in which sectors claim borders, so each sector's borders are contiguous
    // and can be addressed from its first one.
    std::unique_ptr<CBordeSector[]> bordes(new (std::nothrow) CBordeSector[numBordes > 0 ? numBordes : 1]);
    std::unique_ptr<CSector[]> sectores(new (std::nothrow) CSector[numSectores]);
    if (!vertices || !bordes || !sectores) return *motivo = "sin memoria", 1;
    m_sectores = sectores.get();
    for (int32_t i = 0; i < numVertices; ++i) {
        m_l.F32(vertices[i].x);
        m_l.F32(vertices[i].y);
        if (!CoordenadaValida(vertices[i].x) || !CoordenadaValida(vertices[i].y))
            return *motivo = "vertice con coordenada no valida", 1;
    }
    fb.resize(size_t(numBordes));
    for (int32_t i = 0; i < numBordes; ++i) {
        int32_t nada;
        m_l.I32(fb[i].v0);
        m_l.I32(fb[i].v1);
        // This word is not used, but it must be read to stay in step with the 20-byte record.
        m_l.I32(nada);
        m_l.I32(fb[i].vecino);
        m_l.U32(fb[i].flags);
        // Checked once here; the sector loop then indexes vertices and sectors with these numbers
        // without testing again.
        if (fb[i].v0 < 0 || fb[i].v0 >= numVertices || fb[i].v1 < 0 || fb[i].v1 >= numVertices)
            return *motivo = "borde con vertice inexistente", 1;
        if (fb[i].vecino < -1 || fb[i].vecino >= numSectores)
            return *motivo = "borde con vecino inexistente", 1;
    }

    CEscenario& e = m_e;
    std::vector<uint8_t> usado(size_t(numBordes), 0);
    // Next free position in bordes, and so the first border of the sector being read.
    int32_t r = 0;
    const size_t tamRegistro = zonas8 ? 64 : 72;
    for (int32_t k = 0; k < numSectores; ++k) {
        CSector& s = sectores[k];
        // Initialised with no borders first, so a sector that leaves the loop early with n = 0 is
        // still a valid empty one.
        s.Init(0, &e, uint16_t(k));
        uint8_t reg[72];
        if (!m_l.Leer(reg, tamRegistro)) return *motivo = "sector truncado", 1;
        const int32_t n = le::LoadI32(reg);
        if (n < 0) return *motivo = Mensaje("sector %d: numero de bordes negativo (%d)", k, n), 1;
        if (n > MAX_BORDES_SECTOR) return *motivo = Mensaje("sector %d: %d bordes, mas de 20", k, n), 1;
        // An empty sector has no border list after its record, and the rest of the record is
        // ignored.
        if (n == 0) continue;
        if (n > numBordes - r) return *motivo = "los sectores listan mas bordes que el fichero", 1;
        s.Init(uint16_t(n), &e, uint16_t(k));
        // Fits in 16 bits because r never passes numBordes, which is at most MAX_BORDES.
        s.primerBorde = uint16_t(r);
        s.bordes = &bordes[r];
        s.medio = reg[4];
        s.terreno = reg[5];
        s.ReemplazaFlags(le::Load32(reg + 8));
        s.a = le::LoadF32(reg + 12);
        s.b = le::LoadF32(reg + 16);
        s.c = le::LoadF32(reg + 20);
        s.zonas = le::Load64(reg + 32);
        // The box moves with the record size. The float at caja + 8, between the two corners, is
        // not read.
        const uint8_t* caja = reg + (zonas8 ? 40 : 48);
        s.minX = le::LoadF32(caja);
        s.minY = le::LoadF32(caja + 4);
        s.maxX = le::LoadF32(caja + 12);
        s.maxY = le::LoadF32(caja + 16);
        if (!std::isfinite(s.a) || !std::isfinite(s.b) || !std::isfinite(s.c) || std::fabs(s.c) > 1e7f ||
            std::fabs(s.a) > 1e4f || std::fabs(s.b) > 1e4f)
            return *motivo = "plano de sector no valido", 1;
        if (!CoordenadaValida(s.minX) || !CoordenadaValida(s.minY) || !CoordenadaValida(s.maxX) ||
            !CoordenadaValida(s.maxY) || s.minX > s.maxX || s.minY > s.maxY)
            return *motivo = "caja de sector no valida", 1;
        // Level floors within 0.05 of a whole height are snapped to it: 127.97 becomes 128, while
        // 127.9 stays. Sloping planes are left alone.
        if (s.a == 0 && s.b == 0) {
            const float redondo = std::floor(s.c + 0.5f);
            if (std::fabs(redondo - s.c) < 0.05f) s.c = redondo;
        }
        float sx = 0, sy = 0, sz = 0;
        for (int32_t j = 0; j < n; ++j) {
            int32_t f;
            if (!m_l.I32(f)) return *motivo = "lista de bordes truncada", 1;
            if (f < 0 || f >= numBordes) return *motivo = "numero de borde no valido", 1;
            // A border holds a single sector pointer, so two sectors may not claim the same
            // record.
            if (usado[f]) return *motivo = "borde listado por dos sectores", 1;
            usado[f] = 1;
            CBordeSector& b = bordes[r + j];
            b.flags = fb[f].flags;
            b.v0 = &vertices[fb[f].v0];
            b.v1 = &vertices[fb[f].v1];
            const int32_t v = fb[f].vecino;
            // The neighbour may not have been read yet; its address is already fixed because the
            // whole array was allocated beforehand.
            b.enlace = v < 0 ? nullptr : &sectores[v];
            b.gemelo = nullptr;
            b.sector = &s;
            b.grupoPared = -1;
            b.tramos = nullptr;
            b.alturaEscalon = SIN_ESCALON_ALTURA;
            sx += b.v0->x;
            sy += b.v0->y;
        }
        // Reached only with a full outline in place, and before r advances past it. It also
        // guarantees n of at least 3.
        if (const char* defecto = DefectoContorno(&bordes[r], n))
            return *motivo = Mensaje("sector %d: %s", k, defecto), 1;
        s.cx = sx / float(n);
        s.cy = sy / float(n);
        // Vertices carry no height, so the centre's height is the average of the sector's plane
        // over its corners.
        for (int32_t j = 0; j < n; ++j)
            sz += s.GetAltura(bordes[r + j].v0->x, bordes[r + j].v0->y);
        s.cz = sz / float(n);
        r += n;
    }
    // The cell tables follow from the bounds (taken as CEscenario::CalculaLimites takes them):
    // absurd bounds are refused here, before Build allocates four tables over them.
    float x0 = 100000000.0f, y0 = 100000000.0f, x1 = -10000.0f, y1 = -10000.0f;
    for (int32_t k = 0; k < numSectores; ++k) {
        const CSector& s = sectores[k];
        // Empty sectors never had a box read, so they must not stretch the limits.
        if (s.numBordes == 0) continue;
        x0 = std::fmin(x0, s.minX);
        y0 = std::fmin(y0, s.minY);
        x1 = std::fmax(x1, s.maxX);
        y1 = std::fmax(y1, s.maxY);
    }
    const int64_t celdas = CRejillaSectores::CuentaCeldas(x0, y0, x1, y1);
    if (celdas > CRejillaSectores::MAX_CELDAS)
        return *motivo = Mensaje("los limites piden %lld celdas de rejilla, mas que MAX_CELDAS (%lld)",
                                 static_cast<long long>(celdas),
                                 static_cast<long long>(CRejillaSectores::MAX_CELDAS)),
               1;
    // A sector's overlay flag must match the set it lies in: the walks rely on it.
    for (int32_t k = 0; k < numSectores; ++k)
        if (sectores[k].HasFlags(FlagSector::DOBLE) != (k >= m_numPrincipal)) {
            // The position in the file decides, and the flag is corrected to match it in both
            // directions.
            if (k >= m_numPrincipal)
                sectores[k].SetFlags(FlagSector::DOBLE);
            else
                sectores[k].ClearFlags(FlagSector::DOBLE);
        }

    memcpy(e.nombre, nombre, sizeof(e.nombre) - 1);
    e.nombre[sizeof(e.nombre) - 1] = 0;
    std::unique_ptr<CZonaSectores[]> sinZonas;
    // From here on the scenario itself is being filled, so a later failure needs the e.Free() in
    // LoadEscenarioSectores to undo it.
    if (e.Build(uint32_t(numVertices), uint32_t(m_numPrincipal), uint32_t(numDobles), uint32_t(numZonas),
                uint32_t(numBordes), vertices, sectores, numZonas > 0 ? zonas : sinZonas, bordes) != 0)
        return *motivo = "el escenario no tiene celdas", 1;

    if (m_formato != 0 && LoadRejilla(numSectores, zonas8) != 0) {
        *motivo = m_motivo;
        return 1;
    }
    // Runs for every format, including those that brought their own grid block, and its result
    // decides whether loading goes on.
    const int rejilla = e.BuildRejilla();
    if (rejilla == CRejillaSectores::DEMASIADAS_ENTRADAS)
        return *motivo = Mensaje("los contornos tocan mas celdas que MAX_ENTRADAS (%lld)",
                                 static_cast<long long>(CRejillaSectores::MAX_ENTRADAS)),
               1;
    if (rejilla != 0 || !e.rejilla.IsCreada()) return *motivo = "no se pudo crear la rejilla", 1;
    // The main set goes first so that overlays, linked second, have the last word on the borders
    // they share with it. The drop passes wait for both calls because the second can still change
    // twins of the first.
    EnlazaBordes(e.principal, e.numPrincipal);
    EnlazaBordes(e.dobles, e.numDobles);
    MarcaCaidas(e.principal, e.numPrincipal);
    MarcaCaidas(e.dobles, e.numDobles);
    MarcaCaidasAltas(e.principal, e.numPrincipal);
    // The neighbour named by the file was only needed to find twins; after this, the way across a
    // border is gemelo and its sector.
    for (uint32_t k = 0; k < e.numBordes; ++k) {
        e.bordes[k].enlace = nullptr;
        e.bordes[k].marca = 0;
    }
    return 0;
}

} // namespace

int LoadEscenarioSectores(CEscenario& e, const uint8_t* datos, size_t tam, const char** motivo) {
    const char* m = nullptr;
    // Refused before the reader exists, so the failure path below cannot free a scenario that was
    // already complete.
    if (e.construido) {
        m = "escenario ya leido";
        if (motivo) *motivo = m;
        return 1;
    }
    CLectorEscenario lector(e, datos, tam);
    const int res = lector.Load(&m);
    if (res != 0) e.Free(); // nothing half-built stays behind
    // On success this stores null, so the caller never sees an old reason.
    if (motivo) *motivo = m;
    return res;
}

// Starts over with room for 1 to 4096 scenarios. Either both allocations succeed or neither is
// kept, and m_inicializado is set only at the end.
int CCargadorSectores::Init(uint32_t n) {
    Free();
    if (n == 0 || n > 4096) return 1;
    m_arraySet = new (std::nothrow) CArrayEscenarios;
    m_escenarios = new (std::nothrow) CEscenario[n];
    if (!m_arraySet || !m_escenarios) {
        delete m_arraySet;
        delete[] m_escenarios;
        m_arraySet = nullptr;
        m_escenarios = nullptr;
        return 1;
    }
    m_num = n;
    m_leidos = 0;
    m_tomado = false;
    m_entregado = false;
    m_inicializado = true;
    return 0;
}

// The message is written before everything is discarded and stays readable through GetUltimoError.
// With the array gone, later loads also fail until Init is called again.
int CCargadorSectores::Falla(const char* nombre, const char* motivo) {
    snprintf(m_error, sizeof(m_error), "%s: %s", nombre ? nombre : "?", motivo ? motivo : "error");
    plat::Traza("Fichero de sectores %s", m_error);
    Descarta();
    return 1;
}

// Deletes what the loader holds without freeing the scenarios twice. Comparing pointers settles
// who owns them, even when Set has reported a failure.
void CCargadorSectores::Descarta() {
    // The array set owns the scenarios once it holds them.
    if (m_arraySet && m_arraySet->GetEscenarios() == m_escenarios) m_escenarios = nullptr;
    m_entregado = false;
    delete[] m_escenarios;
    delete m_arraySet;
    m_escenarios = nullptr;
    m_arraySet = nullptr;
    m_num = 0;
}

int CCargadorSectores::LoadFichero(const char* ruta, uint32_t i) {
    if (!m_escenarios) return Falla(ruta, "el cargador no tiene escenarios");
    if (!g_pGestorFicheros) return Falla(ruta, "sin gestor de ficheros");
    CFichero* f = g_pGestorFicheros->Open(ruta, 0);
    if (!f) return Falla(ruta, "no existe");
    const int32_t tam = f->GetSize();
    std::vector<uint8_t> datos(tam > 0 ? size_t(tam) : 0);
    const uint32_t leidos = tam > 0 ? f->Read(datos.data(), uint32_t(tam)) : 0;
    // Closed before the size and the read are judged, so no failure leaves the file open.
    g_pGestorFicheros->Close(f);
    if (tam <= 0 || leidos != uint32_t(tam)) return Falla(ruta, "no se pudo leer");
    return LoadMemoria(datos.data(), datos.size(), ruta, i);
}

int CCargadorSectores::LoadMemoria(const uint8_t* datos, size_t tam, const char* nombre, uint32_t i) {
    if (!m_escenarios) return Falla(nombre, "el cargador no tiene escenarios");
    // Even a wrong index goes through Falla and so discards the scenarios already read.
    if (i >= m_num) return Falla(nombre, "indice de escenario fuera del array");
    CEscenario& e = m_escenarios[i];
    if (e.construido) return Falla(nombre, "escenario ya leido");
    e.array = m_arraySet;
    const char* motivo = nullptr;
    if (LoadEscenarioSectores(e, datos, tam, &motivo) != 0) return Falla(nombre, motivo);
    snprintf(e.fichero, sizeof(e.fichero), "%s", nombre ? nombre : "");
    m_leidos++;
    // Handover depends on how many were read, not on which index came last, so the files may
    // arrive in any order.
    if (m_leidos == m_num) {
        if (m_arraySet->Set(m_escenarios, m_num) != 0)
            return Falla(nombre, "el array no acepta los escenarios");
        m_entregado = true;
    }
    m_tomado = true;
    return 0;
}

CEscenario* CCargadorSectores::GetEscenario(uint32_t i) const {
    return m_escenarios && i < m_num ? &m_escenarios[i] : nullptr;
}

// Marks the neighbours of every overlay sector as CUBIERTO. It needs at least one successful load
// and works until Free, since m_escenarios still points at the array after the handover.
void CCargadorSectores::MarcaCubiertos() {
    if (!m_inicializado || !m_tomado || !m_escenarios) return;
    for (uint32_t i = 0; i < m_num; ++i) {
        CEscenario& e = m_escenarios[i];
        for (uint32_t k = 0; k < e.numDobles; ++k) {
            CArrayPunteros<CSector> vecinos;
            e.dobles[k].RecogeVecinos(vecinos);
            for (uint32_t j = 0; j < vecinos.GetNum(); ++j)
                vecinos[j]->SetFlags(FlagSector::CUBIERTO);
        }
    }
}

// After the handover this only forgets the pointers, so the caller must fetch GetArray first. The
// destructor takes the same path.
void CCargadorSectores::Free() {
    // Handed over, the array set and its scenarios are the world's; anything else is ours.
    if (!m_entregado) Descarta();
    m_escenarios = nullptr;
    m_arraySet = nullptr;
    m_inicializado = false;
    m_tomado = false;
    m_entregado = false;
    m_num = 0;
}

// The point locator: records, the choice of each cell's split and the sub-cells' candidate lists.
#include "Juego/Geometria/CLocalizadorSectores.h"

#include "Juego/Geometria/CRejillaSectores.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

// How far a rounded normal can take the line off the edge within the record's reach: each
// component is off by at most 2^-15.
double ErrorNormales(const CSector* s, double margen);

// What the build needs of a record's outline, in double: the products of float differences are
// then exact, so every sign below is the true one.
struct CGeometria {
    CPunto2D p[MAX_BORDES_SECTOR + 1];
    int32_t n = 0;        // edges; 0 when the sector holds no point
    bool convexo = false; // closed, convex, counter-clockwise, going once round (straight-on vertices too)
    double minX, maxX, minY, maxY;
};

// A sub-cell's reach, widened by a record's margin; +-LEJOS stands for no bound.
struct CRect {
    double x0, y0, x1, y1;
};
constexpr double LEJOS = 1e30;

// The half-turn an edge direction points into.
int Semiplano(double dx, double dy) {
    return dy > 0 || (dy == 0 && dx > 0) ? 0 : 1;
}

// A straight-on vertex (an edge split where a doorway meets it) leaves the outline convex: its two
// edges lie on one line, which every test below reads twice.
bool IsConvexo(const CPunto2D* p, int32_t n) {
    if (n < 3 || p[n].x != p[0].x || p[n].y != p[0].y) return false;
    int32_t vueltas = 0, izquierda = 0;
    for (int32_t i = 0; i < n; ++i) {
        const CPunto2D &a = p[i], &b = p[i + 1], &c = p[(i + 2) % n];
        const double ax = double(b.x) - a.x, ay = double(b.y) - a.y;
        const double bx = double(c.x) - b.x, by = double(c.y) - b.y;
        const double giro = ax * by - ay * bx;
        if (giro < 0 || (giro == 0 && !(ax * bx + ay * by > 0))) return false;
        izquierda += giro > 0;
        vueltas += Semiplano(ax, ay) == 1 && Semiplano(bx, by) == 0;
    }
    return vueltas == 1 && izquierda >= 3;
}

// Where a corner lies against an edge: > 0 left (inside a counter-clockwise outline).
inline double Lado(const CPunto2D& a, const CPunto2D& b, double x, double y) {
    return (double(b.x) - a.x) * (y - a.y) - (double(b.y) - a.y) * (x - a.x);
}

// Whether the outline may hold a point of the rectangle. For a convex outline an edge that leaves
// every corner strictly outside separates them; for any other, the box alone decides.
bool Toca(const CGeometria& g, const CRect& r) {
    if (g.n == 0 || g.minX > r.x1 || g.maxX < r.x0 || g.minY > r.y1 || g.maxY < r.y0) return false;
    if (!g.convexo) return true;
    for (int32_t i = 0; i < g.n; ++i) {
        const CPunto2D &a = g.p[i], &b = g.p[i + 1];
        if (Lado(a, b, r.x0, r.y0) < 0 && Lado(a, b, r.x1, r.y0) < 0 && Lado(a, b, r.x0, r.y1) < 0 &&
            Lado(a, b, r.x1, r.y1) < 0)
            return false;
    }
    return true;
}

// Whether the convex outline and its box hold the whole rectangle with every corner strictly
// inside every edge.
bool Contiene(const CGeometria& g, const CRect& r) {
    if (!g.convexo || r.x0 < g.minX || r.x1 > g.maxX || r.y0 < g.minY || r.y1 > g.maxY) return false;
    for (int32_t i = 0; i < g.n; ++i) {
        const CPunto2D &a = g.p[i], &b = g.p[i + 1];
        if (!(Lado(a, b, r.x0, r.y0) > 0 && Lado(a, b, r.x1, r.y0) > 0 && Lado(a, b, r.x0, r.y1) > 0 &&
              Lado(a, b, r.x1, r.y1) > 0))
            return false;
    }
    return true;
}

// The outline the containment rule reads (CSector::ContainsPunto), or none.
void LeeGeometria(const CSector* s, CGeometria& g) {
    g.minX = s->minX;
    g.maxX = s->maxX;
    g.minY = s->minY;
    g.maxY = s->maxY;
    g.n = 0;
    if (s->numBordes == 0 || s->numBordes > MAX_BORDES_SECTOR || !(s->contorno || s->bordes)) return;
    g.n = s->numBordes;
    if (s->contorno)
        std::copy(s->contorno, s->contorno + g.n + 1, g.p);
    else
        s->CopiaContorno(g.p);
    g.convexo = IsConvexo(g.p, g.n);
}

// How far beyond its box a point the lookups test against a record may lie: anywhere in a sub-cell
// (64 units at most) the sector touches with the margin, and a unit more for the rounding of the
// point's offsets. The build checks it for every sub-cell that tests the record.
double Holgura(double margen) {
    return 64 + margen + 1;
}

// A normal's component in steps of 2^-15, off by at most one step.
int16_t Paso(double v) {
    return int16_t(std::clamp(std::round(v * 32768), -32767.0, 32767.0));
}

// The record's edge lines, when the box holds the convex outline (the rule then answers false
// outside the box, so the box test the lines skip could not have said otherwise) and the rounded
// normals, over the record's reach, stray by no more than error; cerca says that every sub-cell
// that tests it lies within that reach.
CFichaBordes Bordes(const CSector* s, const CGeometria& g, bool cerca, double margen, double error) {
    CFichaBordes f{};
    bool enCaja = cerca && g.n > 0;
    for (int32_t i = 0; i <= g.n; ++i)
        enCaja = enCaja && g.p[i].x >= s->minX && g.p[i].x <= s->maxX && g.p[i].y >= s->minY &&
                 g.p[i].y <= s->maxY;
    if (!g.convexo || !enCaja || g.n > CFichaBordes::MAX_BORDES || ErrorNormales(s, margen) > error) return f;
    for (int32_t i = 0; i < CFichaBordes::MAX_BORDES; ++i) {
        if (i >= g.n) {
            f.bordeC[i] = 1e30f;
            continue;
        }
        const double ex = double(g.p[i + 1].x) - g.p[i].x, ey = double(g.p[i + 1].y) - g.p[i].y;
        const double l = std::sqrt(ex * ex + ey * ey);
        f.normalA[i] = Paso(-ey / l);
        f.normalB[i] = Paso(ex / l);
        // Through the first vertex along the rounded normal, so that its error grows only with
        // the distance from the vertex.
        f.bordeC[i] = float(-(f.normalA[i] * double(CFichaBordes::PASO_NORMAL) * g.p[i].x +
                              f.normalB[i] * double(CFichaBordes::PASO_NORMAL) * g.p[i].y));
    }
    return f;
}

bool CercaDe(const CGeometria& g, int32_t ax, int32_t ay, int32_t lado, float x0, float y0, int32_t alcanceX,
             int32_t alcanceY, double margen) {
    // The part of the sub-cell inside the grid, where the lookups use the lines.
    if (ax > alcanceX || ay > alcanceY) return true;
    const double h = Holgura(margen);
    const double x1 = double(x0) + std::min(ax + lado, alcanceX + 1),
                 y1 = double(y0) + std::min(ay + lado, alcanceY + 1);
    return double(x0) + ax >= g.minX - h && x1 <= g.maxX + h && double(y0) + ay >= g.minY - h &&
           y1 <= g.maxY + h;
}

double ErrorNormales(const CSector* s, double margen) {
    // The farthest such point from a vertex, which the box holds, is under the sum of the reach's
    // sides.
    const double alcance = (double(s->maxX) - s->minX) + (double(s->maxY) - s->minY) + 4 * Holgura(margen);
    return std::sqrt(2.0) / 32768 * alcance;
}

// A sub-cell candidate while the cell is split: its record, and whether it is whole.
constexpr uint32_t ENTERA = 1u << 31;

} // namespace

bool CLocalizadorSectores::CodificaCelda(const std::vector<std::vector<uint32_t>>& subs,
                                         const std::vector<uint32_t>& lista, uint32_t anchoRegistro,
                                         std::vector<uint32_t>& posicion, std::vector<uint16_t>& ficha) {
    std::vector<uint32_t> locales{0};
    for (const std::vector<uint32_t>& sub : subs)
        for (uint32_t k : sub)
            posicion[k & ~ENTERA] = 1;
    // The cell's order, so that places grow as the sub-cells' lists do.
    for (uint32_t k : lista)
        if (posicion[k] == 1) {
            posicion[k] = uint32_t(locales.size()) + 1;
            locales.push_back(k);
        }
    auto suelta = [&] {
        for (uint32_t k : locales)
            posicion[k] = 0;
    };
    if (locales.size() > ESCAPE) {
        suelta();
        return false;
    }
    const size_t inicioLocales = subs.size();
    const size_t inicioListas = inicioLocales + (locales.size() << anchoRegistro);
    ficha.assign(inicioListas, 0);
    for (size_t j = 1; j < locales.size(); ++j) {
        ficha[inicioLocales + (j << anchoRegistro)] = uint16_t(locales[j]);
        if (anchoRegistro) ficha[inicioLocales + (j << anchoRegistro) + 1] = uint16_t(locales[j] >> 16);
    }
    bool cabe = true;
    std::vector<uint16_t> entradas;
    std::vector<size_t> listas;
    for (size_t i = 0; i < subs.size(); ++i) {
        const std::vector<uint32_t>& sub = subs[i];
        bool enLinea = sub.size() <= EN_LINEA;
        for (uint32_t k : sub)
            enLinea = enLinea && posicion[k & ~ENTERA] - 1 <= MAX_LOCAL_EN_LINEA;
        if (enLinea) {
            uint32_t codigo = 0;
            for (size_t k = 0; k < sub.size(); ++k)
                codigo |= (posicion[sub[k] & ~ENTERA] - 1) << (4 * k) | (sub[k] & ENTERA ? 1u : 0u)
                                                                            << (12 + k);
            ficha[i] = uint16_t(codigo);
            continue;
        }
        // Sub-cells round a vertex often list the same candidates: they share one list.
        entradas.clear();
        entradas.push_back(uint16_t(sub.size()));
        for (uint32_t k : sub)
            entradas.push_back(uint16_t((posicion[k & ~ENTERA] - 1) | (k & ENTERA ? ESCAPE : 0)));
        size_t donde = ficha.size();
        for (size_t l : listas)
            if (std::equal(entradas.begin(), entradas.end(), ficha.begin() + ptrdiff_t(l),
                           ficha.begin() + ptrdiff_t(std::min(ficha.size(), l + entradas.size())))) {
                donde = l;
                break;
            }
        if (donde == ficha.size()) {
            listas.push_back(donde);
            ficha.insert(ficha.end(), entradas.begin(), entradas.end());
        }
        cabe = cabe && donde < ESCAPE;
        ficha[i] = uint16_t(ESCAPE | (donde & (ESCAPE - 1)));
    }
    suelta();
    return cabe;
}


CFichaPlano FichaPlano(const CSector* s) {
    return {s->a, s->b, s->c, s->HasFlags(FlagSector::PLANO) ? 1u : 0u};
}

void CLocalizadorSectores::Free() {
    m_columnas = m_filas = 0;
    m_nodos = {};
    m_fichas = {};
    m_anchoRegistro = 0;
    m_mascaraRegistro = 0xFFFF;
    m_bordes = {};
    m_planos = {};
    m_sectores = {};
    m_primero = nullptr;
    m_numRegistros = 0;
    m_x0 = m_y0 = m_x1 = m_y1 = 0;
    m_tolerancia = 0;
    std::fill(std::begin(m_celdasNivel), std::end(m_celdasNivel), 0u);
    m_numSubceldas = 0;
    m_sinPrueba = 0;
}

int CLocalizadorSectores::Build(const CCeldaRejilla* celdas, int32_t columnas, int32_t filas, float x0,
                                float y0, int32_t alcanceX, int32_t alcanceY) {
    Free();
    if (!celdas || columnas <= 0 || filas <= 0) return 1;
    const size_t numCeldas = size_t(columnas) * size_t(filas);
    // Past this budget cells stay whole, as a whole grid of the deepest cells could pass the
    // 30 bits a cell's word gives its record.
    const size_t maxSubceldas = std::min<size_t>(size_t(1) << 24, std::max<size_t>(numCeldas * 16, 1u << 20));
    try {
        std::vector<CSector*> sectores;
        for (size_t i = 0; i < numCeldas; ++i)
            for (uint32_t k = 0; celdas[i].HasLista() && k < celdas[i].num; ++k)
                sectores.push_back(static_cast<CSector*>(celdas[i].entradas[k]));
        std::sort(sectores.begin(), sectores.end());
        sectores.erase(std::unique(sectores.begin(), sectores.end()), sectores.end());
        if (sectores.size() >= ENTERA - 1) return 1;
        // Record numbers in 16 bits when they all fit.
        if (sectores.size() > 0xFFFF) {
            m_anchoRegistro = 1;
            m_mascaraRegistro = 0xFFFFFFFFu;
        }
        std::vector<CGeometria> geometrias(sectores.size() + 1);
        double mayor = std::max({1.0, std::fabs(double(x0)) + alcanceX, std::fabs(double(y0)) + alcanceY});
        for (size_t i = 0; i < sectores.size(); ++i) {
            CGeometria& g = geometrias[i + 1];
            LeeGeometria(sectores[i], g);
            mayor =
                std::max({mayor, std::fabs(g.minX), std::fabs(g.maxX), std::fabs(g.minY), std::fabs(g.maxY)});
        }
        // The lines' float sums err by under 2^-19 of the largest coordinate; the rule's own
        // products can take a point nearer an edge than 2^-21 of its length to either side; and a
        // sub-cell's bounds are known to the rounding of a float difference. The margin the
        // sub-cells' lists are drawn with covers all three four times over.
        const double margen = float(mayor / 65536);
        // The rounded normals add their own error, which grows with a record's reach. The
        // tolerance covers that of every record with edge lines on top of the margin; a sector so
        // large that its error would pass four margins keeps no lines, so that one such sector
        // does not widen everyone's band.
        double error = 0;
        for (size_t i = 0; i < sectores.size(); ++i) {
            const double e = ErrorNormales(sectores[i], margen);
            if (e <= 4 * margen) error = std::max(error, e);
        }
        m_tolerancia = float(margen + error);
        m_x0 = x0;
        m_y0 = y0;
        m_x1 = float(double(x0) + alcanceX + 1);
        m_y1 = float(double(y0) + alcanceY + 1);
        m_columnas = columnas;
        m_filas = filas;
        m_nodos.resize(numCeldas);
        std::vector<uint32_t> lista;
        std::vector<std::vector<uint32_t>> subs;         // per sub-cell: record | ENTERA
        std::vector<uint8_t> lejos(sectores.size() + 1); // tested where its lines are not exact enough
        std::vector<uint32_t> posicion(sectores.size() + 1);
        std::vector<uint16_t> ficha;
        for (int32_t r = 0; r < filas; ++r)
            for (int32_t c = 0; c < columnas; ++c) {
                const CCeldaRejilla& celda = celdas[size_t(r) * size_t(columnas) + size_t(c)];
                lista.clear();
                for (uint32_t k = 0; celda.HasLista() && k < celda.num; ++k) {
                    CSector* s = static_cast<CSector*>(celda.entradas[k]);
                    lista.push_back(
                        uint32_t(std::lower_bound(sectores.begin(), sectores.end(), s) - sectores.begin()) +
                        1);
                }
                // The sub-cells' lists at a depth; true when each names at most three candidates
                // and tests at most one.
                auto divide = [&](uint32_t nivel) {
                    const int32_t lado = 64 >> nivel, cortes = 1 << nivel;
                    subs.assign(size_t(cortes) * size_t(cortes), {});
                    bool basta = true;
                    for (int32_t sy = 0; sy < cortes; ++sy)
                        for (int32_t sx = 0; sx < cortes; ++sx) {
                            // The offsets whose whole part falls in the sub-cell; the first
                            // sub-cell and the one of the farthest reach also take the points
                            // the lookups clamp into them.
                            const int32_t ax = 64 * c + lado * sx, ay = 64 * r + lado * sy;
                            const CRect base{
                                ax == 0 ? -LEJOS : double(x0) + ax, ay == 0 ? -LEJOS : double(y0) + ay,
                                alcanceX >= ax && alcanceX < ax + lado ? LEJOS : double(x0) + ax + lado,
                                alcanceY >= ay && alcanceY < ay + lado ? LEJOS : double(y0) + ay + lado};
                            std::vector<uint32_t>& sub = subs[size_t(sy) * size_t(cortes) + size_t(sx)];
                            uint32_t probar = 0;
                            for (uint32_t k : lista) {
                                const CGeometria& g = geometrias[k];
                                const CRect rr{base.x0 - margen, base.y0 - margen, base.x1 + margen,
                                               base.y1 + margen};
                                if (!Toca(g, rr)) continue;
                                const bool entera = Contiene(g, rr);
                                sub.push_back(k | (entera ? ENTERA : 0));
                                if (!entera && !lejos[k])
                                    lejos[k] = !CercaDe(g, ax, ay, lado, x0, y0, alcanceX, alcanceY, margen);
                                probar += !entera;
                            }
                            basta = basta && sub.size() <= EN_LINEA && probar <= 1;
                        }
                    return basta;
                };
                uint32_t nivel = 0;
                while (!divide(nivel) && nivel < MAX_NIVEL &&
                       m_numSubceldas + size_t(4) * subs.size() <= maxSubceldas)
                    ++nivel;
                // A cell too crowded for its record's 15-bit places and offsets splits less.
                while (!CodificaCelda(subs, lista, m_anchoRegistro, posicion, ficha)) {
                    if (nivel == 0) {
                        Free();
                        return 1;
                    }
                    divide(--nivel);
                }
                if (m_fichas.size() + ficha.size() > 0x3FFFFFFFu) {
                    Free();
                    return 1;
                }
                m_nodos[size_t(r) * size_t(columnas) + size_t(c)] = uint32_t(m_fichas.size()) | nivel << 30;
                m_fichas.insert(m_fichas.end(), ficha.begin(), ficha.end());
                ++m_celdasNivel[nivel];
                m_numSubceldas += uint32_t(subs.size());
                for (const std::vector<uint32_t>& sub : subs)
                    m_sinPrueba += !sub.empty() && std::all_of(sub.begin(), sub.end(),
                                                               [](uint32_t k) { return (k & ENTERA) != 0; });
            }
        // The spare word the last narrow entry's 32-bit read reaches.
        m_fichas.push_back(0);
        m_fichas.shrink_to_fit();
        // Record 0 holds no point: every line far outside.
        m_bordes.assign(1, CFichaBordes{});
        std::fill(std::begin(m_bordes[0].bordeC), std::end(m_bordes[0].bordeC), -1e30f);
        m_planos.assign(1, CFichaPlano{});
        m_bordes.reserve(sectores.size() + 1);
        m_planos.reserve(sectores.size() + 1);
        for (size_t i = 0; i < sectores.size(); ++i) {
            m_bordes.push_back(Bordes(sectores[i], geometrias[i + 1], !lejos[i + 1], margen, error));
            m_planos.push_back(FichaPlano(sectores[i]));
        }
        m_numRegistros = uint32_t(sectores.size());
        // Sectors that follow one another in one array are found by their place; otherwise by
        // their addresses.
        bool seguidos = !sectores.empty();
        for (size_t i = 1; seguidos && i < sectores.size(); ++i)
            seguidos =
                reinterpret_cast<uintptr_t>(sectores[i]) - reinterpret_cast<uintptr_t>(sectores[i - 1]) ==
                sizeof(CSector);
        if (seguidos) {
            m_primero = sectores[0];
        } else {
            m_sectores.reserve(sectores.size() + 1);
            m_sectores.push_back(nullptr);
            m_sectores.insert(m_sectores.end(), sectores.begin(), sectores.end());
        }
    } catch (const std::bad_alloc&) {
        Free();
        return 1;
    }
    return 0;
}

void CLocalizadorSectores::ActualizaPlano(const CSector* s) {
    if (m_numRegistros == 0) return;
    size_t i = 0;
    if (m_sectores.empty()) {
        const uintptr_t d = reinterpret_cast<uintptr_t>(s) - reinterpret_cast<uintptr_t>(m_primero);
        if (d % sizeof(CSector) || d / sizeof(CSector) >= m_numRegistros) return;
        i = d / sizeof(CSector) + 1;
    } else {
        auto it = std::lower_bound(m_sectores.begin() + 1, m_sectores.end(), s,
                                   [](const CSector* a, const CSector* b) { return a < b; });
        if (it == m_sectores.end() || *it != s) return;
        i = size_t(it - m_sectores.begin());
    }
    m_planos[i] = FichaPlano(Sector(uint32_t(i)));
}

size_t CLocalizadorSectores::GetBytes() const {
    return m_nodos.capacity() * sizeof(uint32_t) + m_fichas.capacity() * sizeof(uint16_t) +
           m_bordes.capacity() * sizeof(CFichaBordes) + m_planos.capacity() * sizeof(CFichaPlano) +
           m_sectores.capacity() * sizeof(CSector*);
}

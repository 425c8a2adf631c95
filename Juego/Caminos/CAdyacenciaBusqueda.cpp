// The search's adjacency and marks: built per scenario on first sight, keyed by the scenario's
// geometry version, so that a rebuilt scenario (or a new one where an old one stood) gets its own.
#include "Juego/Caminos/CAdyacenciaBusqueda.h"

#include "Juego/Caminos/CPasosCamino.h"

#include "Juego/Geometria/CEscenario.h"

#include <cmath>
#include <cstring>

namespace {
// Scenarios kept before the caches are dropped at the start of a search: a world holds a few, and
// the ones that went are never asked for again.
constexpr size_t MAX_ESCENARIOS = 16;
} // namespace

void CAdyacenciaBusqueda::NuevaBusqueda(const CPasosCamino* pasos) {
    if (m_escenarios.size() > MAX_ESCENARIOS) {
        m_escenarios.clear();
        m_primera.clear();
        m_celda.clear();
        m_aristas.clear();
        m_cruces.clear();
        m_cercas.clear();
        m_pasosCerca.clear();
        m_sectores.clear();
        m_punteros.clear();
        m_celdas.clear();
        m_ultima = -1;
        m_islasHechas = false;
        m_hayClase = false;
        m_hayOtra = false;
    }
    if (++m_generacion == 0) {
        // The stamps only: the copies beside them stand until the flag counter moves.
        for (const int32_t c : m_celda)
            m_celdas[size_t(c)].marca.sello = 0;
        m_generacion = 1;
    }
    m_sinNodo = uint64_t(0xFFFFFFFFu) << 32 | m_generacion;
    if (pasos != m_pasos || (pasos && pasos->GetVersionFiltro() != m_versionPasos)) {
        m_pasos = pasos;
        m_versionPasos = pasos ? pasos->GetVersionFiltro() : 0;
        for (size_t id = 0; id < m_celda.size(); ++id) {
            CMarcaSector& m = m_celdas[size_t(m_celda[id])].marca;
            m.bits = uint8_t((m.bits & ~CMarcaSector::PASOS) |
                             (PuedeTenerPasos(int32_t(id)) ? CMarcaSector::PASOS : 0));
        }
        m_islasHechas = false;
    }
    const uint32_t entradas = pasos ? pasos->GetVersionEntradas() : 0;
    if (entradas != m_versionEntradas) {
        m_versionEntradas = entradas;
        m_islasHechas = false;
    }
}

bool CAdyacenciaBusqueda::PuedeTenerPasos(int32_t id) const {
    return !m_pasos || m_pasos->Quizas(m_punteros[size_t(id)]);
}

int32_t CAdyacenciaBusqueda::Id(const CSector* s) {
    const CEscenario* e = s ? s->escenario : nullptr;
    if (!e || e->GetNumSectores() == 0) return -1;
    const CSector* base = e->GetSectorPorNumero(0);
    int32_t k = m_ultima;
    if (k < 0 || m_escenarios[size_t(k)].version != e->versionGeometria ||
        m_escenarios[size_t(k)].base != base) {
        k = -1;
        for (size_t i = 0; i < m_escenarios.size() && k < 0; ++i)
            if (m_escenarios[i].version == e->versionGeometria && m_escenarios[i].base == base)
                k = int32_t(i);
        if (k < 0) k = Registra(e);
        m_ultima = k;
    }
    CEntrada& x = m_escenarios[size_t(k)];
    if (x.versionFlags != e->versionFlags) {
        x.versionFlags = e->versionFlags;
        CopiaSectores(x);
        Reordena();
    }
    const ptrdiff_t local = s - x.base;
    return local >= 0 && local < x.num ? x.primero + int32_t(local) : -1;
}

int32_t CAdyacenciaBusqueda::Registra(const CEscenario* e) {
    CEntrada x;
    x.version = e->versionGeometria;
    x.versionFlags = e->versionFlags;
    x.base = e->GetSectorPorNumero(0);
    x.num = int32_t(e->GetNumSectores());
    x.primero = int32_t(m_sectores.size());
    m_primera.resize(size_t(x.primero + x.num));
    m_sectores.resize(size_t(x.primero + x.num));
    m_punteros.resize(size_t(x.primero + x.num));
    for (int32_t i = 0; i < x.num; ++i) {
        CSector* s = const_cast<CSector*>(x.base + i);
        m_punteros[size_t(x.primero + i)] = s;
        m_primera[size_t(x.primero + i)] = int32_t(m_aristas.size());
        for (int32_t j = 0; j < s->numBordes; ++j) {
            const CBordeSector& b = s->bordes[j];
            CAristaBusqueda a;
            a.x0 = b.v0->x, a.y0 = b.v0->y, a.x1 = b.v1->x, a.y1 = b.v1->y;
            const float dx = a.x1 - a.x0, dy = a.y1 - a.y0;
            a.util = dx * dx + dy * dy > 4.0f;
            a.tramos = b.tramos;
            if (CSector* v = b.GetVecino()) {
                const ptrdiff_t local = v - x.base;
                a.vecino = v;
                a.gemelo = b.gemelo;
                a.tramosGemelo = b.gemelo->tramos;
                a.idVecino = local >= 0 && local < x.num ? x.primero + int32_t(local) : -1;
                a.indiceGemelo = int16_t(b.gemelo - v->bordes);
                a.gx0 = b.gemelo->v0->x, a.gy0 = b.gemelo->v0->y;
                a.gx1 = b.gemelo->v1->x, a.gy1 = b.gemelo->v1->y;
            }
            m_aristas.push_back(a);
            CCruceBusqueda c;
            c.idVecino = a.idVecino;
            c.indiceGemelo = a.indiceGemelo;
            c.util = a.util;
            c.bits = uint8_t((a.tramos ? CCruceBusqueda::TRAMOS : 0) |
                             (a.tramosGemelo ? CCruceBusqueda::TRAMOS_GEMELO : 0) |
                             (a.vecino && a.idVecino < 0 ? CCruceBusqueda::OTRO_BLOQUE : 0));
            const float espejo[4] = {a.x1, a.y1, a.x0, a.y0}, gemelo[4] = {a.gx0, a.gy0, a.gx1, a.gy1};
            if (a.vecino && std::memcmp(espejo, gemelo, sizeof espejo) == 0) c.bits |= CCruceBusqueda::ESPEJO;
            c.x0 = a.x0, c.y0 = a.y0, c.x1 = a.x1, c.y1 = a.y1;
            c.gmx = (a.gx0 + a.gx1) * 0.5f;
            c.gmy = (a.gy0 + a.gy1) * 0.5f;
            // Worked out as the search's own distances are, so that a cost read from here has the
            // same bits as one worked out during the search.
            c.largo = std::sqrt(dx * dx + dy * dy);
            if (a.vecino) {
                const float ex = a.vecino->cx - c.gmx, ey = a.vecino->cy - c.gmy;
                c.gemeloCentro = std::sqrt(ex * ex + ey * ey);
            }
            m_cruces.push_back(c);
            CCruceCerca k;
            k.x0 = c.x0, k.y0 = c.y0;
            k.dx = c.x1 - c.x0, k.dy = c.y1 - c.y0;
            // An opening of no length projects anything on its 5% point: kept as that point with no run,
            // so that a projection on it needs no test of the length first (ProyectaUtil).
            if (!(k.dx * k.dx + k.dy * k.dy > 0.0f)) {
                k.x0 += 0.05f * k.dx, k.y0 += 0.05f * k.dy;
                k.dx = k.dy = 0.0f;
            }
            k.mx = (c.x0 + c.x1) * 0.5f;
            k.my = (c.y0 + c.y1) * 0.5f;
            k.largo = c.largo;
            k.hx = a.gx0, k.hy = a.gy0;
            k.hdx = a.gx1 - a.gx0, k.hdy = a.gy1 - a.gy0;
            if (!(k.hdx * k.hdx + k.hdy * k.hdy > 0.0f)) {
                k.hx += 0.05f * k.hdx, k.hy += 0.05f * k.hdy;
                k.hdx = k.hdy = 0.0f;
            }
            m_cercas.push_back(k);
        }
    }
    CopiaSectores(x);
    Reordena();
    m_escenarios.push_back(x);
    return int32_t(m_escenarios.size() - 1);
}

CSectorBusqueda CAdyacenciaBusqueda::Lee(const CSector* s) {
    CSectorBusqueda d{};
    d.flags = uint32_t(s->GetFlags());
    d.medio = s->medio;
    d.dividido = s->IsDividido();
    d.numBordes = s->numBordes;
    d.a = s->a, d.b = s->b, d.c = s->c;
    d.cx = s->cx, d.cy = s->cy;
    return d;
}

namespace {
float Altura(const CSectorBusqueda& s, float x, float y) {
    return (s.flags & FlagSector::PLANO) ? s.c : s.a * x + s.b * y + s.c;
}
} // namespace

float AlturaEscalon(const CSectorBusqueda& f, const CSectorBusqueda& t, float x0, float y0, float x1, float y1) {
    const float menor = 1.1754944e-38f;
    float h2 = Altura(t, x1, y1) - Altura(f, x1, y1);
    if (!(std::fabs(h2) > menor)) h2 = -menor;
    const float h1 = Altura(t, x0, y0) - Altura(f, x0, y0);
    return std::fabs(h2) < std::fabs(h1) ? h1 : h2;
}

void CAdyacenciaBusqueda::CopiaSectores(const CEntrada& x) {
    for (int32_t i = 0; i < x.num; ++i)
        m_sectores[size_t(x.primero + i)] = Lee(x.base + i);
    // What the crossings read of their neighbours' flags and floors, for the neighbours in the block.
    constexpr uint32_t PASO = uint32_t(FlagSector::TRANSITABLE | FlagSector::SECTOR_PUERTA_INTERIOR);
    for (int32_t i = 0; i < x.num; ++i) {
        const int32_t id = x.primero + i;
        CSectorBusqueda& s = m_sectores[size_t(id)];
        CCruceBusqueda* c = &m_cruces[size_t(m_primera[size_t(id)])];
        s.enBloque = s.numBordes <= 16;
        s.cruzables = 0;
        for (int32_t j = 0; j < s.numBordes; ++j) {
            if (c[j].bits & CCruceBusqueda::OTRO_BLOQUE) s.enBloque = 0;
            if (c[j].idVecino < 0) continue;
            const CSectorBusqueda& n = m_sectores[size_t(c[j].idVecino)];
            c[j].bits = uint8_t((c[j].bits & ~CCruceBusqueda::MURO) | ((n.flags & PASO) ? 0 : CCruceBusqueda::MURO));
            c[j].escalon = AlturaEscalon(s, n, c[j].x0, c[j].y0, c[j].x1, c[j].y1);
            if (j < 16 && c[j].util && !(c[j].bits & CCruceBusqueda::MURO)) s.cruzables |= uint16_t(1u << j);
        }
    }
}

void CAdyacenciaBusqueda::Reordena() {
    constexpr uint32_t PASO = uint32_t(FlagSector::TRANSITABLE | FlagSector::SECTOR_PUERTA_INTERIOR);
    const size_t num = m_sectores.size();
    std::vector<CCeldaBusqueda> celdas;
    std::vector<int32_t> celda(num, -1);
    celdas.reserve(m_celdas.size() > num ? m_celdas.size() : 2 * num);
    for (int pase = 0; pase < 2; ++pase)
        for (size_t id = 0; id < num; ++id) {
            const CSectorBusqueda& s = m_sectores[id];
            if (((s.flags & PASO) != 0) != (pase == 0)) continue;
            celda[id] = int32_t(celdas.size());
            CCeldaBusqueda c{};
            CMarcaSector& m = c.marca;
            m.sello = 0;
            m.nodo = -1;
            m.f = 0.0f;
            if (id < m_celda.size()) {
                // A scenario seen for the first time in the middle of a search leaves the others' marks
                // as they were.
                const CMarcaSector& antes = m_celdas[size_t(m_celda[id])].marca;
                m.sello = antes.sello, m.nodo = antes.nodo, m.f = antes.f;
            }
            m.id = int32_t(id);
            m.flags = s.flags;
            m.medio = s.medio;
            m.dividido = s.dividido;
            const bool llano =
                s.enBloque && !s.dividido && !(s.flags & uint32_t(FlagSector::AUTOTRANSFER_PEATONES));
            m.bits = uint8_t((s.enBloque ? CMarcaSector::EN_BLOQUE : 0) |
                             (PuedeTenerPasos(int32_t(id)) ? CMarcaSector::PASOS : 0) |
                             (llano ? CMarcaSector::LLANO : 0));
            m.numLlanos = 0;
            m.cx = s.cx, m.cy = s.cy;
            celdas.push_back(c);
            if (!s.enBloque) continue;
            // The mask's crossings in the mask's order, so that the plain expansion pushes what the
            // mask walk pushed. The neighbour's cell is set once every sector has its own.
            const CCruceBusqueda* cruces = &m_cruces[size_t(m_primera[id])];
            for (uint32_t k = s.cruzables; k; k &= k - 1) {
                const CCruceBusqueda& a = cruces[__builtin_ctz(k)];
                CCeldaBusqueda d{};
                CCruceLlano& l = d.cruce;
                l.celdaVecino = a.idVecino;
                l.indiceGemelo = a.indiceGemelo;
                l.borde = uint8_t(__builtin_ctz(k));
                l.bits = a.bits;
                // What CruzaLlano's posture and medium rules read, from both sides' copies.
                const CSectorBusqueda& n = m_sectores[size_t(a.idVecino)];
                constexpr uint32_t AGACHADO = uint32_t(FlagSector::SOLOAGACHADO);
                if ((s.medio == MEDIO_ORILLA && n.medio == MEDIO_AGUA) || ((s.flags | n.flags) & AGACHADO))
                    l.bits |= CCruceLlano::COSTE;
                l.x0 = a.x0, l.y0 = a.y0;
                l.dx = a.x1 - a.x0, l.dy = a.y1 - a.y0;
                l.gemeloCentro = a.gemeloCentro;
                l.escalon = a.escalon;
                celdas.push_back(d);
                celdas[size_t(celda[id])].marca.numLlanos++;
            }
        }
    // A near goal's steps from each whole border of a sector into each of its plain crossings.
    std::vector<float> pasos;
    pasos.reserve(m_pasosCerca.size());
    for (size_t id = 0; id < num; ++id) {
        const int32_t c = celda[id];
        const int32_t numLlanos = celdas[size_t(c)].marca.numLlanos;
        CCruceCerca* cercas = &m_cercas[size_t(m_primera[id])];
        const CCruceBusqueda* cruces = &m_cruces[size_t(m_primera[id])];
        for (int32_t j = 0; j < m_sectores[id].numBordes; ++j) {
            CCruceCerca& a = cercas[j];
            a.fila = -1;
            if (!m_sectores[id].enBloque || (cruces[j].bits & CCruceBusqueda::TRAMOS)) continue;
            a.fila = int32_t(pasos.size());
            for (int32_t k = 1; k <= numLlanos; ++k) {
                const CCruceCerca& b = cercas[celdas[size_t(c + k)].cruce.borde];
                pasos.push_back(PasoCerca(a.mx, a.my, a.largo, b.mx, b.my, b.largo));
            }
        }
        for (int32_t k = 1; k <= numLlanos; ++k) {
            CCruceLlano& l = celdas[size_t(c + k)].cruce;
            l.celdaVecino = celda[size_t(l.celdaVecino)];
        }
    }
    m_pasosCerca.swap(pasos);
    m_celdas.swap(celdas);
    m_celda.swap(celda);
    m_islasHechas = false;
    if (m_hayClase) MarcaAccesos();
}

bool CAdyacenciaBusqueda::UsaClase(const CClaseAcceso& clase, FVeredictoAcceso veredicto) {
    if (m_hayClase && clase == m_clase && veredicto == m_veredicto) return true;
    // Another kind takes the marks over once it is asked for twice running: requests that alternate
    // kinds do not mark every crossing each time.
    const bool repetida = m_hayOtra && clase == m_otra;
    m_hayOtra = true;
    m_otra = clase;
    if (m_hayClase && !repetida) return false;
    m_hayOtra = false;
    m_hayClase = true;
    m_clase = clase;
    m_veredicto = veredicto;
    MarcaAccesos();
    return true;
}

void CAdyacenciaBusqueda::MarcaAccesos() {
    // Each sector's marks followed by its plain crossings.
    for (size_t i = 0; i < m_celdas.size(); i += 1 + m_celdas[i].marca.numLlanos) {
        for (size_t k = 1; k <= m_celdas[i].marca.numLlanos; ++k) {
            CCruceLlano& l = m_celdas[i + k].cruce;
            const CMarcaSector& n = m_celdas[size_t(l.celdaVecino)].marca;
            const bool pasa = m_veredicto(m_clase, n.flags, n.medio, l.escalon);
            l.bits = uint8_t((l.bits & ~CCruceLlano::ACCESIBLE) | (pasa ? CCruceLlano::ACCESIBLE : 0));
        }
    }
}

// A sector that may lead elsewhere than into the neighbours of its own block: the registry holds an
// entry for it (asked for certain, not through its filter, whose false answers would leave most large
// islands open), it is an auto-transfer, a border's twin lies in another scenario, or it is split into
// section groups (each group a node of its own).
bool CAdyacenciaBusqueda::SaleDeIsla(int32_t id) const {
    const CSectorBusqueda& s = m_sectores[size_t(id)];
    if ((s.flags & uint32_t(FlagSector::AUTOTRANSFER_PEATONES)) || s.dividido || !m_pasos ||
        m_pasos->HasEntrada(m_punteros[size_t(id)]))
        return true;
    const CCruceBusqueda* c = &m_cruces[size_t(m_primera[size_t(id)])];
    for (int32_t j = 0; j < s.numBordes; ++j)
        if (c[j].bits & CCruceBusqueda::OTRO_BLOQUE) return true;
    return false;
}

void CAdyacenciaBusqueda::HazIslas() {
    constexpr uint32_t PASO = uint32_t(FlagSector::TRANSITABLE | FlagSector::SECTOR_PUERTA_INTERIOR);
    const int32_t num = int32_t(m_sectores.size());
    std::vector<int32_t>& padre = m_isla;
    padre.assign(size_t(num), -1);
    for (int32_t id = 0; id < num; ++id)
        if (m_sectores[size_t(id)].flags & PASO) padre[size_t(id)] = id;
    auto raiz = [&padre](int32_t i) {
        while (padre[size_t(i)] != i) {
            padre[size_t(i)] = padre[size_t(padre[size_t(i)])];
            i = padre[size_t(i)];
        }
        return i;
    };
    // A crossing into a sector that may be entered stays in the block and carries no wall mark; one
    // long enough on either side joins the two.
    for (int32_t id = 0; id < num; ++id) {
        if (padre[size_t(id)] < 0) continue;
        const CCruceBusqueda* c = &m_cruces[size_t(m_primera[size_t(id)])];
        for (int32_t j = 0; j < m_sectores[size_t(id)].numBordes; ++j) {
            if (c[j].idVecino < 0 || !c[j].util || (c[j].bits & CCruceBusqueda::MURO)) continue;
            const int32_t a = raiz(id), b = raiz(c[j].idVecino);
            if (a != b) padre[size_t(a < b ? b : a)] = a < b ? a : b;
        }
    }
    m_tamIsla.assign(size_t(num), 0);
    m_islaAbierta.assign(size_t(num), 0);
    for (int32_t id = 0; id < num; ++id) {
        if (padre[size_t(id)] < 0) continue;
        const int32_t r = raiz(id);
        padre[size_t(id)] = r;
        m_tamIsla[size_t(r)]++;
        if (SaleDeIsla(id)) m_islaAbierta[size_t(r)] = 1;
    }
    m_islasHechas = true;
}

bool CAdyacenciaBusqueda::Separados(int32_t a, int32_t b, int32_t maxNodos) {
    if (a < 0 || b < 0 || a == b) return false;
    if (!m_islasHechas) HazIslas();
    const int32_t meta = m_isla[size_t(b)];
    if (meta < 0 || m_islaAbierta[size_t(meta)] || SaleDeIsla(a)) return false;
    // The start's own island, or, from a sector no search enters (a unit standing on a wall), the
    // islands its crossings lead into.
    int64_t nodos = 1;
    auto llega = [&](int32_t isla) {
        nodos += m_tamIsla[size_t(isla)];
        return isla != meta && !m_islaAbierta[size_t(isla)];
    };
    if (m_isla[size_t(a)] >= 0) return llega(m_isla[size_t(a)]) && nodos <= maxNodos;
    const CCruceBusqueda* c = &m_cruces[size_t(m_primera[size_t(a)])];
    for (int32_t j = 0; j < m_sectores[size_t(a)].numBordes; ++j) {
        if (c[j].idVecino < 0 || !c[j].util || (c[j].bits & CCruceBusqueda::MURO)) continue;
        if (!llega(m_isla[size_t(c[j].idVecino)])) return false;
    }
    return nodos <= maxNodos;
}

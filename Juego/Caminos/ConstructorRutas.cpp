// The route builder: crossing points found by a funnel through each run of walked sectors, passage points
// from the passage records, and the medium changes along the way.
#include "Juego/Caminos/ConstructorRutas.h"

#include "Juego/Caminos/CPasosCamino.h"
#include "Juego/Caminos/CRequisitosSector.h"
#include "Juego/Caminos/CRuta.h"
#include "Juego/Geometria/AccesoMovimiento.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Geometria/CRefColisionable.h"
#include "Juego/Geometria/CRecorridoSectores.h"
#include "Juego/Geometria/CTramoBorde.h"
#include "Juego/Objetos/CBicho.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

bool IsTramoAndado(int32_t tipo) {
    return tipo == ELEM_SECTOR || tipo == ELEM_ENCARAMARSE || tipo == ELEM_ACANTILADO ||
           tipo == ELEM_SECTOR_SALTO || tipo == ELEM_SALTO;
}
bool IniciaTramo(int32_t tipo) {
    return IsTramoAndado(tipo) || tipo == ELEM_TRANSFER;
}

void Copia(float* d, const float* s) {
    std::memcpy(d, s, 3 * sizeof(float));
}

// Where the route passes between a sector element and a passage element.
void PuntoTransicion(const CElementoCamino& a, const CElementoCamino& b, float* p) {
    const bool entrando = IsElementoSector(a.tipo);
    const CElementoCamino& esp = entrando ? b : a;
    const CElementoCamino& sec = entrando ? a : b;
    p[0] = p[1] = p[2] = 0.0f;
    const CPasosCamino& pasos = GetPasosCamino();
    switch (esp.tipo) {
    case ELEM_ESCALA: {
        const CEscalaCamino* e = esp.sector && esp.indice >= 0 && esp.indice < esp.sector->numBordes
                                     ? pasos.GetEscala(&esp.sector->bordes[esp.indice])
                                     : nullptr;
        if (e) Copia(p, sec.sector == e->sector1 ? e->punto1 : e->punto2);
        return;
    }
    case ELEM_ACCESO_ESCALA: {
        // In by the access object, out at the ladder end it leads to.
        const CPasosSector* s = pasos.Get(esp.sector);
        if (!s || esp.indice < 0 || esp.indice >= int32_t(s->accesos.size())) return;
        const CAccesoEscala& a = s->accesos[size_t(esp.indice)];
        if (entrando || !a.escala)
            Copia(p, a.posicion);
        else if (a.extremo2)
            Copia(p, a.escala->alternativo2 ? a.escala->puntoAlternativo2 : a.escala->punto2);
        else
            Copia(p, a.escala->alternativo1 ? a.escala->puntoAlternativo1 : a.escala->punto1);
        return;
    }
    case ELEM_PUERTA_TRANSFER: {
        const CPuertaCamino* d = pasos.GetPuerta(esp.sector);
        if (d) Copia(p, entrando ? d->posicion : d->punto);
        return;
    }
    case ELEM_VALLA: {
        const CPasosSector* s = pasos.Get(esp.sector);
        if (s && esp.indice >= 0 && esp.indice < int32_t(s->vallas.size()))
            Copia(p, entrando ? s->vallas[esp.indice].a : s->vallas[esp.indice].b);
        return;
    }
    default:
        if (sec.sector) Copia(p, &sec.sector->cx);
        return;
    }
}

CBordeSector* BordeCruce(const CElementoCamino& a, const CElementoCamino& b) {
    if (a.tipo != ELEM_SECTOR || b.tipo != ELEM_SECTOR || !a.sector || a.bordeSalida < 0 ||
        a.bordeSalida >= a.sector->numBordes)
        return nullptr;
    return &a.sector->bordes[a.bordeSalida];
}

// A crossing's opening: the whole border, or the section of it the path leaves by.
struct CPortal {
    const CBordeSector* borde = nullptr;
    const CTramoBorde* tramo = nullptr;
    float ax = 0, ay = 0, bx = 0, by = 0;
};
CPortal Portal(const CBordeSector* b, int32_t tramo) {
    CPortal p;
    p.borde = b;
    if (!b) return p;
    if (b->tramos && b->tramos->tramos && tramo >= 0 && tramo < b->tramos->num) {
        const CTramoBorde& t = b->tramos->tramos[tramo];
        p.tramo = &t;
        p.ax = t.ax, p.ay = t.ay, p.bx = t.bx, p.by = t.by;
    } else {
        p.ax = b->v0->x, p.ay = b->v0->y, p.bx = b->v1->x, p.by = b->v1->y;
    }
    return p;
}

// Squared plan distance from a point to a segment.
float Distancia2Segmento(float px, float py, float ax, float ay, float bx, float by) {
    const float vx = bx - ax, vy = by - ay, l2 = vx * vx + vy * vy;
    float t = l2 > 0.0f ? ((px - ax) * vx + (py - ay) * vy) / l2 : 0.0f;
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    const float dx = ax + t * vx - px, dy = ay + t * vy - py;
    return dx * dx + dy * dy;
}

// Ground near a crossing point is blocked when some border within the clearance of it, reached from
// the sector outward through such borders, is a wall, leads where the movement type may not go or is a
// step it cannot take (a raised paving's edge: a walker grazing it is held off and stops short). Each
// sector is visited once, and no more than 1000 of them.
bool IsSueloBloqueado(int32_t tipo, CSector* s, float px, float py, float c) {
    if (!s || !s->escenario) return false;
    static std::vector<CSector*> pila; // scratch of the main thread's route building
    pila.clear();
    StartMarcaSectores(s->escenario);
    s->marca = s->escenario->selloSectores;
    pila.push_back(s);
    bool bloqueado = false;
    for (int32_t visitados = 0; !pila.empty() && !bloqueado && visitados < 1000; ++visitados) {
        CSector* x = pila.back();
        pila.pop_back();
        for (int32_t i = 0; i < x->numBordes && !bloqueado; ++i) {
            const CBordeSector& b = x->bordes[i];
            if (Distancia2Segmento(px, py, b.v0->x, b.v0->y, b.v1->x, b.v1->y) > c * c) continue;
            CSector* v = b.GetVecino();
            if (!v || !IsSectorAccesible(tipo, v, nullptr, false, false) || !IsBordeAccesible(tipo, x, v, &b)) {
                bloqueado = true;
            } else if (v->escenario && v->marca != v->escenario->selloSectores) {
                v->marca = v->escenario->selloSectores;
                pila.push_back(v);
            }
        }
    }
    ResetMarcaSectores();
    return bloqueado;
}

// The crossing of opening o by the line through p and q (its middle when they are parallel), kept
// away from the opening's ends: by the clearance (or half the opening, when shorter) from an end near
// which the ground is blocked or an obstacle stands, else only off the end itself.
void PuntoEnPortal(int32_t tipo, const CPortal& o, const float* p, const float* q, float holgura,
                   float* salida) {
    const float ax = o.ax, ay = o.ay, bx = o.bx - ax, by = o.by - ay;
    const float l = std::sqrt(bx * bx + by * by);
    float t = 0.5f;
    const float dx = q[0] - p[0], dy = q[1] - p[1];
    const float den = dx * by - dy * bx;
    if (std::fabs(den) > 1e-9f) {
        t = ((ax - p[0]) * dy - (ay - p[1]) * dx) / den;
    } else if (l > 0.0f) {
        t = ((p[0] - ax) * bx + (p[1] - ay) * by) / (l * l);
    }
    if (!(t >= 0.0f)) t = 0.0f;
    if (t > 1.0f) t = 1.0f;
    if (l > 0.0f) {
        // Within the clearance of an end that needs clearing: the clearance from it.
        const float m = std::fmin(holgura / l, 0.5f);
        const bool cercaA = t * l < holgura, cercaB = (1.0f - t) * l < holgura;
        const bool bloqueado = (cercaA || cercaB) && IsSueloBloqueado(tipo, o.borde ? o.borde->sector : nullptr,
                                                                       ax + t * bx, ay + t * by, holgura);
        const bool limpiaA = cercaA && (bloqueado || (o.tramo && (o.tramo->obstaculoA.bicho || o.tramo->obstaculoA.objeto)));
        const bool limpiaB = cercaB && (bloqueado || (o.tramo && (o.tramo->obstaculoB.bicho || o.tramo->obstaculoB.objeto)));
        if (limpiaA)
            t = m;
        else if (limpiaB)
            t = 1.0f - m;
        // On open ground a point off the very end: a creature never walks over a vertex exactly.
        const float fuera = o.tramo ? 0.01f / l : 0.01f;
        if (!limpiaA && !limpiaB && t * l < 0.01f) t = fuera;
        if (!limpiaA && !limpiaB && (1.0f - t) * l < 0.01f) t = 1.0f - fuera;
    }
    salida[0] = ax + t * bx;
    salida[1] = ay + t * by;
}

// The funnel's state: an apex and the two edges (plan vectors from it) of the cone of directions that
// still pass through every portal taken so far.
struct CCono {
    bool valido = false;
    float ax = 0, ay = 0;
    float dx = 0, dy = 0; // right edge
    float ix = 0, iy = 0; // left edge
};

float Cruz(float ax, float ay, float bx, float by) {
    return ax * by - ay * bx;
}

CCono Cono(float ax, float ay, float ix, float iy, float dx, float dy) {
    CCono c;
    c.ax = ax, c.ay = ay;
    c.dx = dx - ax, c.dy = dy - ay;
    c.ix = ix - ax, c.iy = iy - ay;
    c.valido = Cruz(c.dx, c.dy, c.ix, c.iy) >= 0.0f;
    return c;
}

enum { FUERA = 0, A_LA_IZQUIERDA = 1, A_LA_DERECHA = 2, DENTRO = 3 };

int32_t Clasifica(const CCono& c, float x, float y) {
    const bool derecha = Cruz(c.dx, c.dy, x, y) >= 0.0f, izquierda = Cruz(x, y, c.ix, c.iy) >= 0.0f;
    if (derecha && izquierda) return DENTRO;
    if (!derecha && izquierda) return A_LA_DERECHA;
    if (derecha && !izquierda) return A_LA_IZQUIERDA;
    return FUERA;
}

// C narrowed by N (same apex): 3 to 6 overlap (C takes the overlap), 1 or 2 N lies wholly to the
// left or right of C, 0 neither.
int32_t Intersecta(CCono& c, const CCono& n) {
    const int32_t f = Clasifica(c, n.ix, n.iy), h = Clasifica(c, n.dx, n.dy);
    if (f == A_LA_IZQUIERDA) {
        if (h == A_LA_DERECHA) return 4;
        if (h == DENTRO) {
            c.dx = n.dx, c.dy = n.dy;
            return 5;
        }
        return h;
    }
    if (f == DENTRO) {
        if (h == A_LA_DERECHA) {
            c.ix = n.ix, c.iy = n.iy;
            return 6;
        }
        if (h == DENTRO) {
            c = n;
            return 3;
        }
        return h;
    }
    return f;
}

float Angulo(float x, float y) {
    const float a = std::atan2(y, x) * 57.29578f;
    return a < 0.0f ? a + 360.0f : a;
}
float DistanciaAngular(float a, float b) {
    const float d = std::fabs(a - b);
    return d > 180.0f ? 360.0f - d : d;
}

// Where the string passes an obstacle that bounds an end of a section, seen from the apex: the tangent
// point of its footprint on the opening's side (turning left round the obstacle at the start, the right
// end, and right round the one at the end). False, and the section's own end kept, when the obstacle
// has no footprint or the apex gives no tangent.
bool TangenteObstaculo(const CRefColisionable& o, bool inicio, float ax, float ay, float* x, float* y) {
    CForma* f = o.GetForma();
    if (!f || !(o.bicho || o.objeto)) return false;
    const CPunto3D c = o.GetPosicion();
    if (f->tipo == CForma::TIPO_CILINDRO) {
        const float ux = c.x - ax, uy = c.y - ay, d = std::sqrt(ux * ux + uy * uy), r = f->radio;
        if (!(d > r) || !(r > 0.0f)) return false;
        const float a = std::asin(r / d) * (inicio ? 1.0f : -1.0f), l = std::sqrt(d * d - r * r);
        const float cs = std::cos(a), sn = std::sin(a);
        *x = ax + (cs * ux - sn * uy) / d * l;
        *y = ay + (sn * ux + cs * uy) / d * l;
        return true;
    }
    if (f->tipo != CForma::TIPO_POLIGONO) return false;
    // The vertex that turns farthest from the direction to the end, on the opening's side.
    const float dx = *x - ax, dy = *y - ay, dl = std::sqrt(dx * dx + dy * dy);
    if (!(dl > 0.0f)) return false;
    float cs, sn;
    GetSenoCoseno(o.GetAngulo(), &cs, &sn);
    bool hay = false;
    float mejor = -2.0f, bx = 0, by = 0;
    for (int32_t i = 0; i < f->puntos.GetNum(); ++i) {
        const float px = f->puntos[i].x, py = f->puntos[i].y;
        const float vx = c.x + (cs * px - sn * py) - ax, vy = c.y + (sn * px + cs * py) - ay;
        const float v2 = vx * vx + vy * vy, cruz = Cruz(dx, dy, vx, vy);
        if (v2 < 0.25f || (inicio ? !(cruz > 0.0f) : !(cruz < 0.0f))) continue;
        // The larger the turn, the smaller the cosine.
        const float desvio = -(dx * vx + dy * vy) / (dl * std::sqrt(v2));
        if (desvio > mejor) {
            mejor = desvio;
            bx = vx + ax, by = vy + ay;
            hay = true;
        }
    }
    if (hay) *x = bx, *y = by;
    return hay;
}

// The cone from an apex through a portal. Seen from inside the sector a border's first vertex (a
// section's start) is on the right. A whole border seen from on or behind its line gives no cone: the
// nearer vertex and the far vertex of the sector's other border at it stand in for its ends.
CCono ConoPortal(const CPortal& o, int32_t tramo, float ax, float ay) {
    if (tramo >= 0 && o.tramo) {
        // A section's end bounded by an obstacle stands where the string would touch the obstacle.
        float sx = o.ax, sy = o.ay, ex = o.bx, ey = o.by;
        TangenteObstaculo(o.tramo->obstaculoA, true, ax, ay, &sx, &sy);
        TangenteObstaculo(o.tramo->obstaculoB, false, ax, ay, &ex, &ey);
        return Cono(ax, ay, ex, ey, sx, sy);
    }
    CCono c = Cono(ax, ay, o.bx, o.by, o.ax, o.ay);
    if (c.valido || tramo >= 0 || !o.borde || !o.borde->sector) return c;
    const CSector* s = o.borde->sector;
    const int32_t i = int32_t(o.borde - s->bordes), n = s->numBordes;
    const float d0 = (o.ax - ax) * (o.ax - ax) + (o.ay - ay) * (o.ay - ay);
    const float d1 = (o.bx - ax) * (o.bx - ax) + (o.by - ay) * (o.by - ay);
    if (d1 < d0) {
        // The second vertex is nearer: the next border starts at it.
        const CBordeSector& sig = s->bordes[(i + 1) % n];
        return Cono(ax, ay, o.bx, o.by, sig.v1->x, sig.v1->y);
    }
    const CBordeSector& ant = s->bordes[(i + n - 1) % n];
    return Cono(ax, ay, ant.v0->x, ant.v0->y, o.ax, o.ay);
}

// One run j .. k-1 of walked points from entry e to exit x: a string pulled through the portals by a
// funnel, each crossing where the string cuts its portal, kept `holgura` from the opening's ends.
void Suaviza(CRuta* r, CCamino* c, int32_t j, int32_t k, float holgura, const float* e, const float* x,
             uint8_t tresD, int32_t tipo) {
    const int32_t n = k - 1 - j; // portals
    if (n <= 0) return;
    std::vector<CPortal> portales(static_cast<size_t>(n));
    std::vector<uint8_t> hecho(static_cast<size_t>(n), 0);
    std::vector<float> pts(size_t(n) * 2);
    for (int32_t m = 0; m < n; ++m) {
        const CElementoCamino& el = c->elementos[j + m];
        portales[m] = Portal(el.sector && el.bordeSalida >= 0 && el.bordeSalida < el.sector->numBordes
                                 ? &el.sector->bordes[el.bordeSalida]
                                 : nullptr,
                             el.tramoSalida);
    }
    auto tramo = [&](int32_t m) { return c->elementos[j + m].tramoSalida; };
    // Crossing on portal m along direction (dx, dy) from the apex.
    auto emite = [&](int32_t m, float ax, float ay, float dx, float dy) {
        const float p[2] = {ax, ay}, q[2] = {ax + dx, ay + dy};
        if (portales[m].borde) {
            PuntoEnPortal(tipo, portales[m], p, q, holgura, &pts[size_t(m) * 2]);
            hecho[m] = 1;
        }
    };
    CCono cono;
    int32_t q = 0;
    for (int32_t i = 0;;) {
        for (; i < n; ++i) {
            if (!portales[i].borde) continue;
            if (!cono.valido) {
                // From the last crossing placed, or from the run's entry.
                const float* apice = e;
                for (int32_t m = i - 1; m >= 0 && apice == e; --m)
                    if (hecho[m]) apice = &pts[size_t(m) * 2];
                cono = ConoPortal(portales[i], tramo(i), apice[0], apice[1]);
                q = i;
                continue;
            }
            const CCono nuevo = ConoPortal(portales[i], tramo(i), cono.ax, cono.ay);
            int32_t codigo;
            if (!nuevo.valido) {
                codigo = Clasifica(cono, nuevo.dx, nuevo.dy);
                if (codigo != A_LA_IZQUIERDA && codigo != A_LA_DERECHA)
                    codigo = Clasifica(cono, nuevo.ix, nuevo.iy);
                if (codigo != A_LA_IZQUIERDA && codigo != A_LA_DERECHA) {
                    const float li = Angulo(nuevo.ix, nuevo.iy);
                    codigo = DistanciaAngular(li, Angulo(cono.ix, cono.iy)) <
                                     DistanciaAngular(li, Angulo(cono.dx, cono.dy))
                                 ? A_LA_IZQUIERDA
                                 : A_LA_DERECHA;
                }
            } else {
                codigo = Intersecta(cono, nuevo);
            }
            if (codigo == A_LA_IZQUIERDA || codigo == A_LA_DERECHA) {
                // The string bends round the edge it leaves by: a crossing on the cone's first portal,
                // and a new cone from there.
                if (codigo == A_LA_IZQUIERDA)
                    emite(q, cono.ax, cono.ay, cono.ix, cono.iy);
                else
                    emite(q, cono.ax, cono.ay, cono.dx, cono.dy);
                cono.valido = false;
                i = q;
            }
        }
        if (!cono.valido) break;
        const float vx = x[0] - cono.ax, vy = x[1] - cono.ay;
        const int32_t lado = Clasifica(cono, vx, vy);
        if (lado == DENTRO) {
            for (int32_t m = q; m < n; ++m)
                if (!hecho[m]) emite(m, cono.ax, cono.ay, vx, vy);
            break;
        }
        if (lado == A_LA_DERECHA)
            emite(q, cono.ax, cono.ay, cono.dx, cono.dy);
        else
            emite(q, cono.ax, cono.ay, cono.ix, cono.iy);
        cono.valido = false;
        i = q + 1;
    }
    for (int32_t m = 0; m < n; ++m) {
        CSegmentoRuta& s = r->segmentos[j + m];
        float p[3];
        if (hecho[m]) {
            p[0] = pts[size_t(m) * 2];
            p[1] = pts[size_t(m) * 2 + 1];
        } else if (portales[m].borde) {
            PuntoEnPortal(tipo, portales[m], e, x, holgura, p);
        } else {
            Copia(p, x);
        }
        const CSector* sector = c->elementos[j + m].sector;
        float z = sector ? sector->GetAltura(p[0], p[1]) : x[2];
        const CSector* otro = portales[m].borde ? portales[m].borde->GetVecino() : nullptr;
        if (tresD && otro) z = std::fmax(z, otro->GetAltura(p[0], p[1]));
        s.posicion[0] = p[0];
        s.posicion[1] = p[1];
        s.posicion[2] = z;
        s.borde = const_cast<CBordeSector*>(portales[m].borde);
        s.abertura = c->elementos[j + m].tramoSalida;
    }
}

} // namespace

int32_t ConstruyeRutaRecta(int32_t tipoMovimiento, CRuta* ruta, CCamino* c, float holgura,
                           uint8_t tresD) {
    if (!ruta || !c || !c->sectorInicio) return 1;
    const CPunto3D a{c->puntoInicio[0], c->puntoInicio[1], c->puntoInicio[2]};
    const CPunto3D b{c->puntoFinal[0], c->puntoFinal[1], c->puntoFinal[2]};
    std::vector<CBordeSector*> cruces;
    CRecorridoSectores rec;
    rec.Init();
    if (rec.Start(a, b, c->sectorInicio) == 0) {
        while (rec.Next())
            if (rec.borde) cruces.push_back(rec.borde);
    }
    if (ruta->Alloc(uint32_t(cruces.size()) + 1) != 0) return 1;
    ruta->recta = 1;
    ruta->primero.sector = c->sectorInicio;
    Copia(ruta->inicio, c->puntoInicio);
    Copia(ruta->fin, c->puntoFinal);
    ruta->sectorFinal = c->sectorFinal;
    ruta->pararPrimero = c->segundo;
    for (size_t t = 0; t < cruces.size(); ++t) {
        CSegmentoRuta& s = ruta->segmentos[t];
        CBordeSector* borde = cruces[t];
        s.punto.sector = borde->GetVecino();
        s.borde = borde;
        float p[2];
        PuntoEnPortal(tipoMovimiento, Portal(borde, -1), c->puntoInicio, c->puntoFinal, holgura, p);
        float z = borde->sector->GetAltura(p[0], p[1]);
        if (tresD && s.punto.sector) z = std::fmax(z, s.punto.sector->GetAltura(p[0], p[1]));
        s.posicion[0] = p[0];
        s.posicion[1] = p[1];
        s.posicion[2] = z;
    }
    return 0;
}

int32_t MarcaCambiosMedio(CBicho* /*bicho*/, CRuta* ruta) {
    if (!ruta) return 1;
    for (uint32_t i = 0; i < ruta->num; ++i) {
        CElementoCamino& desde = ruta->GetPunto(i);
        const CSector* a = desde.sector;
        const CSector* b = ruta->segmentos[i].punto.sector;
        if (!a || !b || a == b) continue;
        const bool aguaA = IsMedioAgua(a->medio), aguaB = IsMedioAgua(b->medio);
        const bool agachA = a->HasFlags(FlagSector::SOLOAGACHADO),
                   agachB = b->HasFlags(FlagSector::SOLOAGACHADO);
        int32_t medio = -1;
        if (!aguaA && aguaB)
            medio = b->medio == MEDIO_SUBMARINO ? MEDIO_CAMINO_BUCEAR : MEDIO_CAMINO_NADAR;
        else if (aguaA && !aguaB)
            medio = MEDIO_CAMINO_A_PIE;
        else if (!agachA && agachB)
            medio = MEDIO_CAMINO_REPTAR;
        else if (agachA && !agachB)
            medio = MEDIO_CAMINO_A_PIE;
        if (medio < 0) continue;
        desde.cambioMedio = 1;
        desde.medio = medio;
        Copia(desde.puntoMedio, ruta->segmentos[i].posicion);
    }
    return 0;
}

int32_t ConstruyeRuta(CBicho* bicho, CRuta* ruta, CCamino* c, float holgura, int32_t tipo, uint8_t tresD,
                      uint32_t flags) {
    if (!bicho || !ruta || !c) return 1;
    if (c->directo) {
        if (ConstruyeRutaRecta(tipo, ruta, c, holgura, tresD) != 0) return 1;
    } else {
        if (c->num <= 0 || ruta->Alloc(uint32_t(c->num)) != 0) return 1;
        ruta->recta = 0;
        ruta->primero = c->elementos[0];
        for (int32_t i = 1; i < c->num; ++i)
            ruta->segmentos[i - 1].punto = c->elementos[i];
        Copia(ruta->inicio, c->puntoInicio);
        Copia(ruta->fin, c->puntoFinal);
        ruta->sectorFinal = c->sectorFinal;
        ruta->pararPrimero = c->segundo;
        const int32_t cuenta = c->num - 1;
        for (int32_t j = 0; j < cuenta;) {
            const CElementoCamino& el = c->elementos[j];
            if (IniciaTramo(el.tipo)) {
                int32_t k = j + 1;
                while (k < c->num && IsTramoAndado(c->elementos[k].tipo))
                    ++k;
                float entrada[3], salida[3];
                if (j == 0)
                    Copia(entrada, c->puntoInicio);
                else if (el.tipo == ELEM_TRANSFER) {
                    const CTransferCamino* t = GetPasosCamino().GetTransfer(c->elementos[j - 1].sector);
                    Copia(entrada, t ? t->punto : &el.sector->cx);
                } else
                    PuntoTransicion(c->elementos[j - 1], el, entrada);
                if (k == c->num)
                    Copia(salida, c->puntoFinal);
                else if (c->elementos[k].tipo == ELEM_TRANSFER)
                    Copia(salida, &c->elementos[k - 1].sector->cx);
                else
                    PuntoTransicion(c->elementos[k - 1], c->elementos[k], salida);
                Suaviza(ruta, c, j, k, holgura, entrada, salida, tresD, tipo);
                if (k < c->num) {
                    CSegmentoRuta& s = ruta->segmentos[k - 1];
                    Copia(s.posicion, salida);
                    s.borde = BordeCruce(c->elementos[k - 1], s.punto);
                }
                j = k;
            } else {
                CSegmentoRuta& s = ruta->segmentos[j];
                PuntoTransicion(el, c->elementos[j + 1], s.posicion);
                s.borde = BordeCruce(el, s.punto);
                ++j;
            }
        }
    }
    if (MarcaCambiosMedio(bicho, ruta) != 0) return 1;
    if (!bicho->GetSector()) return 1;
    if ((flags & FL_LLEVAR_JUNTO_A_SECTOR_AUTOTRANSFER) && ruta->sectorFinal &&
        ruta->sectorFinal->HasFlags(FlagSector::AUTOTRANSFER_PEATONES) && ruta->num > 0) {
        float p[3];
        if (ruta->num > 1) {
            ruta->sectorFinal = ruta->GetPunto(ruta->num - 1).sector;
            Copia(p, ruta->segmentos[ruta->num - 1].posicion);
        } else {
            ruta->sectorFinal = bicho->GetSector();
            Copia(p, ruta->segmentos[0].posicion);
        }
        ruta->num--;
        ruta->sectorFinal->MovePuntoHaciaCentro(&p[0], &p[1], 2.0f);
        p[2] = ruta->sectorFinal->GetAltura(p[0], p[1]);
        Copia(ruta->fin, p);
    }
    return 0;
}

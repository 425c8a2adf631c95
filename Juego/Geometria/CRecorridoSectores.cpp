// The sector walker and the placement of units near a wanted point.
#include "Juego/Geometria/CRecorridoSectores.h"

#include "Juego/Contratos/MotorBicho.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/ContactoFormas.h"
#include "Juego/Geometria/CRefColisionable.h"
#include "Juego/Geometria/SectoresBajoForma.h"
#include "Juego/Caminos/CRequisitosSector.h"
#include "Juego/Geometria/SustitutosMundo.h"
#include "Juego/Objetos/CBicho.h"

#include <cmath>

// The walk follows a + t (b - a), with t from 0 at a to 1 at b. Without a starting sector it
// returns 1 and stays inactive.
int CRecorridoSectores::Start(const CPunto3D& a, const CPunto3D& b, CSector* inicio) {
    activo = false;
    tAnterior = 0;
    puntoBajada = {0, 0, 0};
    sectorBajada = nullptr;
    pasos = 0;
    if (!inicio) return 1;
    parado = false;
    dx = b.x - a.x;
    dy = b.y - a.y;
    dz = b.z - a.z;
    actual = inicio;
    anterior = nullptr;
    borde = nullptr;
    // With no horizontal movement there is no edge to cross: t = 1 makes the first Avanza return
    // false, so the walk ends in the starting sector.
    if (a.x == b.x && a.y == b.y) {
        t = 1;
        activo = true;
        return 0;
    }
    t = 0;
    anterior = inicio;
    x0 = a.x;
    y0 = a.y;
    z0 = a.z;
    escenario = inicio->escenario;
    activo = true;
    return 0;
}

int CRecorridoSectores::Start2D(const CPunto2D& a, const CPunto2D& b, CSector* inicio) {
    if (!inicio || !inicio->ContainsPunto(a)) {
        activo = false;
        return 1;
    }
    const int r = Start({a.x, a.y, 0}, {b.x, b.y, 0}, inicio);
    dz = 0;
    return r;
}

// Moves t to where the line leaves the current sector, without changing sector; Next and
// NextBajando do that. On a line of 100 units, an exit at 40 gives t = 0.4 and true; if the next
// sector's exit is at 130, t becomes 1.3 and the answer is false, as the destination lies inside
// that sector. An exit at exactly 1 still crosses.
bool CRecorridoSectores::Avanza() {
    if (t >= 1 || parado) return false;
    // A malformed outline could send the walk back and forth: the parameter must not go back,
    // and the number of steps is bounded.
    if (++pasos > MAX_PASOS) {
        parado = true;
        return false;
    }
    tAnterior = t;
    const float nuevo = GetSalidaSector(actual, {x0, y0}, {dx, dy}, &borde);
    if (borde && nuevo < tAnterior) {
        parado = true;
        return false;
    }
    t = nuevo;
    return !(t > 1);
}

// Crosses only through an edge with a neighbour. At an open edge the walk is marked as stopped and
// actual remains the last sector reached; anterior then equals actual, which GetPuntoCorte relies
// on to choose its sector.
bool CRecorridoSectores::Next() {
    if (!Avanza()) return false;
    anterior = actual;
    if (borde && borde->gemelo && borde->gemelo->sector) {
        actual = borde->gemelo->sector;
        return true;
    }
    parado = true;
    return false;
}

// Like Next, but an open edge of a DOBLE sector may lead down to another sector. anterior changes
// only when a sector is really entered.
bool CRecorridoSectores::NextBajando() {
    if (!Avanza()) return false;
    if (borde && borde->gemelo && borde->gemelo->sector) {
        anterior = actual;
        actual = borde->gemelo->sector;
        return true;
    }
    if (actual->HasFlags(FlagSector::DOBLE) && escenario) {
        const float x = x0 + t * dx, y = y0 + t * dy;
        const float h = actual->GetAltura(x, y);
        // The search starts one unit under the floor at the exit point, so that the sector being
        // left is not at the height asked for. t is kept, and the next step measures the exit from
        // the lower sector.
        CSector* s = escenario->GetSectorBajo(x, y, h - 1.0f);
        if (s) {
            anterior = actual;
            actual = s;
            sectorBajada = s;
            puntoBajada = {x, y, s->GetAltura(x, y)};
            return true;
        }
    }
    parado = true;
    return false;
}

// The exit is taken along the whole line, so the point can lie beyond b when the current sector
// contains the destination.
void CRecorridoSectores::GetPuntoSalida(CPunto2D* p) const {
    const float s = GetSalidaSector(actual, {x0, y0}, {dx, dy}, nullptr);
    *p = {x0 + s * dx, y0 + s * dy};
}

// Gives a point just inside the sector entered, 0.2 units past the crossing: on a line of 100
// units with t = 0.4, c is 0.402. The height is interpolated along the line, not read from the
// floor.
void CRecorridoSectores::GetPuntoAvanzado(CPunto3D* p) const {
    const float l = std::sqrt(dx * dx + dy * dy);
    const float c = t + (l > 0 ? 0.2f / l : 0.0f);
    *p = {x0 + c * dx, y0 + c * dy, z0 + c * dz};
    if (actual->ContainsPunto(p->x, p->y)) return;
    // The sector is too thin there for the 0.2 step, so the point goes halfway between its entry t
    // and its exit s.
    const float s = GetSalidaSector(actual, {x0, y0}, {dx, dy}, nullptr);
    const float m = (s + t) / 2;
    *p = {x0 + m * dx, y0 + m * dy, z0 + m * dz};
}

// A point already in the current sector passes unchanged. Otherwise the crossing point, nudged
// inwards, replaces x and y, while salida's z is left as the caller set it.
void CRecorridoSectores::AjustaPuntoAlSector(CPunto3D* salida, const CPunto3D& p) const {
    if (actual->ContainsPunto(p.x, p.y)) {
        *salida = p;
        return;
    }
    salida->x = x0 + t * dx;
    salida->y = y0 + t * dy;
    actual->MovePuntoHaciaCentro(&salida->x, &salida->y, 0.2f);
}

void CRecorridoSectores::GetPuntoCorte(CPunto3D* p) const {
    // A cut this close to the start gives the start itself, with its own height, so no nudge moves
    // it.
    if (t < 0.001f) {
        *p = {x0, y0, z0};
        return;
    }
    CSector* s = anterior ? anterior : actual;
    p->x = x0 + t * dx;
    p->y = y0 + t * dy;
    s->MovePuntoHaciaCentro(&p->x, &p->y, 0.2f);
    p->z = s->GetAltura(p->x, p->y);
}

// The counterpart of GetPuntoAvanzado, 0.2 units before the crossing. If the last edge has a
// neighbour, the sector before it is anterior; at an open edge it is still actual.
void CRecorridoSectores::GetPuntoCorteRetirado(CPunto3D* p) const {
    CSector* ref = (borde && borde->gemelo && borde->gemelo->sector && anterior) ? anterior : actual;
    if (t < 0.001f) {
        *p = {x0, y0, z0};
        return;
    }
    const float l = std::sqrt(dx * dx + dy * dy);
    const float c = t - (l > 0 ? 0.2f / l : 0.0f);
    *p = {x0 + c * dx, y0 + c * dy, z0 + c * dz};
    if (ref->ContainsPunto(p->x, p->y)) return;
    // When the step back leaves the reference sector, the point halfway between its entry and the
    // crossing is used instead.
    const float e = GetEntradaSector(ref, {x0, y0}, {dx, dy}, nullptr);
    const float m = (e + t) / 2;
    *p = {x0 + m * dx, y0 + m * dy, z0 + m * dz};
}

// ---- allowed positions ----

bool IsSectorPermitido(CSector* s, const CBicho* u, int32_t modo, uint32_t flagsBusqueda) {
    if (!s || !s->HasFlags(FlagSector::TRANSITABLE) || s->HasFlags(FlagSector::FUERA_MAPA)) return false;
    // Without a unit the test is that of a standing one, so wire is refused, and crouch-only
    // sectors too unless the search flag admits them.
    const int32_t postura = u ? u->GetPostura() : POSTURA_DE_PIE;
    if (s->HasFlags(FlagSector::ALAMBRADA) && !(postura == POSTURA_AGACHADO && u && u->GetMotor() &&
                                                PasaAlambradaMotor(u->GetMotor())))
        return false;
    if (s->HasFlags(FlagSector::SOLOAGACHADO) && postura != POSTURA_AGACHADO &&
        !(flagsBusqueda & FL_USA_BUSQUEDA_ALTERNATIVA_SECTORES_SOLOAGACHADOS))
        return false;
    // Only swimming and diving postures look at the medium. Mode 4 lets a swimmer take a sector of
    // any medium that passed the tests above.
    if (postura == POSTURA_NADANDO) return s->medio == MEDIO_ORILLA || s->medio == MEDIO_AGUA || modo == 4;
    if (postura == POSTURA_BUCEANDO) return s->medio == MEDIO_AGUA || s->medio == MEDIO_SUBMARINO;
    return true;
}

bool IsSectorTransitableEnMapa(CSector* s) {
    return s && s->HasFlags(FlagSector::TRANSITABLE) &&
           !s->HasFlags(FlagSector::FUERA_MAPA | FlagSector::ALAMBRADA);
}

// Projects p onto a-b and returns whether the foot falls within it; if not, the result is 2 units
// in from the nearer end. For a = (0,0), b = (10,0): p = (4,3) gives (4,0) and true, p = (-3,4)
// gives (2,0) and false.
bool ProyectaPuntoEnBorde(const CPunto2D& p, const CPunto2D& a, const CPunto2D& b, CPunto2D* salida) {
    const float ex = b.x - a.x, ey = b.y - a.y;
    const float l2 = ex * ex + ey * ey;
    const float punto = (p.x - a.x) * ex + (p.y - a.y) * ey;
    float u = 0;
    // Divides only when the quotient fits a float; an edge of zero length keeps u = 0 and yields
    // a.
    if (punto != 0 && l2 * 3.4028235e38f > std::fabs(punto)) u = punto / l2;
    const float l = std::sqrt(l2);
    if (u < 0) {
        *salida = l > 0 ? CPunto2D{a.x + ex / l * 2, a.y + ey / l * 2} : a;
        return false;
    }
    if (u > 1) {
        *salida = l > 0 ? CPunto2D{b.x - ex / l * 2, b.y - ey / l * 2} : b;
        return false;
    }
    *salida = {a.x + u * ex, a.y + u * ey};
    return true;
}

namespace {

float DistanciaBorde(const CPunto2D& p, const CPunto2D& a, const CPunto2D& b) {
    const float ex = b.x - a.x, ey = b.y - a.y;
    const float l2 = ex * ex + ey * ey;
    // An edge of zero length gets u = -1, which skips the division by its length and leaves the
    // distance to its ends.
    const float u = l2 > 0 ? ((p.x - a.x) * ex + (p.y - a.y) * ey) / l2 : -1;
    if (u >= 0 && u <= 1) return std::fabs(ex * (p.y - a.y) - ey * (p.x - a.x)) / std::sqrt(l2);
    const float da = std::hypot(p.x - a.x, p.y - a.y), db = std::hypot(p.x - b.x, p.y - b.y);
    return da < db ? da : db;
}

// The comparison is strict, so of equally near edges the first in the outline wins. A null sector
// yields false, and the outputs are written only when an edge is found.
template <class F>
bool BordeMasCercano(const CPunto2D& p, CSector* s, F acepta, CSector** vecino, CPunto2D* a, CPunto2D* b) {
    float mejor = 3.4028235e38f;
    bool hay = false;
    for (int32_t i = 0; s && i < s->numBordes; ++i) {
        CSector* n = s->bordes[i].GetVecino();
        if (!n || !acepta(n)) continue;
        const float d = DistanciaBorde(p, *s->bordes[i].v0, *s->bordes[i].v1);
        if (d < mejor) {
            mejor = d;
            hay = true;
            *vecino = n;
            *a = *s->bordes[i].v0;
            *b = *s->bordes[i].v1;
        }
    }
    return hay;
}

// Steps 3.1 to 3.5 of the placement: just across the border a-b into n.
template <class F>
CSector* CruzaBorde(const CPunto3D& p, CSector* s, CSector* n, const CPunto2D& a, const CPunto2D& b,
                    F permitido, CPunto3D* punto) {
    CPunto2D q;
    ProyectaPuntoEnBorde({p.x, p.y}, a, b, &q);
    const float l = std::hypot(b.x - a.x, b.y - a.y);
    if (!(l > 0)) return nullptr;
    // The normal points to the left of a-b, so subtracting it steps out of an outline that runs
    // counter-clockwise. For a = (0,0), b = (10,0) and q = (4,0), nn is (0,1) and d is (4,-12), 12
    // units across the border.
    const CPunto2D nn{-(b.y - a.y) / l, (b.x - a.x) / l};
    CPunto2D d{q.x - 12 * nn.x, q.y - 12 * nn.y};
    CSector* k = s->escenario->GetSectorDestino2D({p.x, p.y}, d, s);
    if (k != n) {
        // The step can end in a sector other than n. A permitted one is taken as it is; otherwise,
        // also when there is none, d is recomputed for n from the points on both sides of the
        // border.
        if (permitido(k))
            n = k;
        else
            GetPuntoMedioCruce(d, {q.x + 12 * nn.x, q.y + 12 * nn.y}, n, &d);
    }
    *punto = {d.x, d.y, n->GetAltura(d.x, d.y)};
    return n;
}

} // namespace

bool FindBordePermitidoMasCercano(const CPunto2D& p, CSector* s, const CBicho* u, PredicadoSectorUnidad pred,
                                  CSector** vecino, CPunto2D* a, CPunto2D* b, int32_t modo, uint32_t flags) {
    return BordeMasCercano(
        p, s, [&](CSector* n) { return pred(n, u, modo, flags); }, vecino, a, b);
}

bool FindBordeMasCercano(const CPunto2D& p, CSector* s, PredicadoSector pred, CSector** vecino, CPunto2D* a,
                         CPunto2D* b) {
    return BordeMasCercano(
        p, s, [&](CSector* n) { return pred(n); }, vecino, a, b);
}

// Tests the sectors entered on the way, not the starting one, and always with mode 0 and no search
// flags. The outputs hold a place only when it returns true.
bool BuscaSectorPermitidoHacia(const CPunto3D& desde, const CPunto3D& hacia, CSector* s, const CBicho* u,
                               CPunto3D* punto, CSector** sector) {
    CRecorridoSectores r;
    r.Init();
    *sector = nullptr;
    if (r.Start(desde, hacia, s) != 0) return false;
    bool encontrado = false;
    while (r.NextBajando()) {
        if (IsSectorPermitido(r.actual, u, 0, 0)) {
            encontrado = true;
            // The loop condition runs once more after this, so Stop must end the walk while
            // leaving actual and t as they are for GetPuntoAvanzado.
            r.Stop();
        }
    }
    if (encontrado) {
        r.GetPuntoAvanzado(punto);
        *sector = r.actual;
    }
    r.Release();
    return encontrado;
}

// Tries in order the sector itself, its nearest permitted neighbour, and the way towards the
// unit's own position. A swimming unit skips the neighbours. Once a permitted border is found,
// CruzaBorde's answer is final, even if null.
bool GetPosicionPermitida(const CPunto3D& p, CSector* s, const CBicho* u, CSector** sector, CPunto3D* punto,
                          int32_t modo, uint32_t flags) {
    *sector = nullptr;
    if (!s) return false;
    CSector* n;
    CPunto2D a, b;
    if (IsSectorPermitido(s, u, modo, flags)) {
        *punto = p;
        *sector = s;
    } else if ((!u || u->GetPostura() != POSTURA_NADANDO) &&
               FindBordePermitidoMasCercano({p.x, p.y}, s, u, IsSectorPermitido, &n, &a, &b, modo, flags)) {
        *sector = CruzaBorde(
            p, s, n, a, b, [&](CSector* k) { return IsSectorPermitido(k, u, modo, flags); }, punto);
    } else if (u && u->GetSector() && u->GetSector()->escenario == s->escenario) {
        BuscaSectorPermitidoHacia(p, u->GetPunto(), s, u, punto, sector);
    }
    // If an object already occupies the point, a free place is searched with that object's own
    // shape and angle. When none is found the position stays as it was and still counts as a
    // success.
    if (*sector && (*sector)->HasFlags(FlagSector::HAY_BICHOS_ESQUIV)) {
        CRefColisionable* ref = FindObjetoEnPuntoSector(*sector, {punto->x, punto->y});
        CForma* forma = ref ? ref->GetForma() : nullptr;
        if (forma) {
            CPunto3D desplazamiento{0, 0, 0};
            CSector* nuevo = nullptr;
            if (BuscaPosicionLibre(&desplazamiento, *punto, *sector, 1.0f, forma, ref->GetPosicion(),
                                   ref->GetAngulo(), 1.0f, modo, nullptr, &nuevo) &&
                nuevo) {
                punto->x += desplazamiento.x;
                punto->y += desplazamiento.y;
                punto->z = nuevo->GetAltura(punto->x, punto->y);
                *sector = nuevo;
            }
        }
    }
    return *sector != nullptr;
}

// The version without a unit: it tries only the sector and its nearest passable neighbour, with no
// walk and no check for objects at the point.
bool GetPosicionTransitable(const CPunto3D& p, CSector* s, CSector** sector, CPunto3D* punto) {
    *sector = nullptr;
    if (!s) return false;
    if (IsSectorTransitableEnMapa(s)) {
        *punto = p;
        *sector = s;
        return true;
    }
    CSector* n;
    CPunto2D a, b;
    if (!FindBordeMasCercano({p.x, p.y}, s, IsSectorTransitableEnMapa, &n, &a, &b)) return false;
    *sector = CruzaBorde(p, s, n, a, b, IsSectorTransitableEnMapa, punto);
    return *sector != nullptr;
}

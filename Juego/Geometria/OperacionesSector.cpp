// Operations on single sectors and borders: neighbours, sub-polygons, zones, currents, the flat-floor
// change, the occupancy bits of border pairs, and the drops, jumps and standing points across a border.
#include "Juego/Geometria/OperacionesSector.h"

#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSubPoligono.h"
#include "Juego/Geometria/PruebasSegmento.h"
#include "Juego/Contratos/ParesBordes.h"
#include "Juego/Objetos/CBicho.h"

#include <algorithm>
#include <cmath>

namespace {

// Unit left normal of a border: it points into the border's own sector.
CPunto2D NormalIzquierda(const CBordeSector* b) {
    const float vx = b->v1->x - b->v0->x, vy = b->v1->y - b->v0->y, l = std::sqrt(vx * vx + vy * vy);
    // A border running along +x, from (0,0) to (4,0), gives (0,1). A border of zero length gives
    // (0,0), so a shift along the normal leaves the point where it was instead of dividing by
    // zero.
    return l > 0 ? CPunto2D{-vy / l, vx / l} : CPunto2D{0, 0};
}

// A null sector is accepted and fails, so callers can pass a border's sector unchecked.
bool IsSectorDeSalto(const CSector* s) {
    return s && s->HasFlags(FlagSector::TRANSITABLE) && !s->HasFlags(FlagSector::ALAMBRADA) &&
           !s->HasFlags(FlagSector::SOLO_CANIJOS);
}

bool Transitable(CSector* s) {
    return s->HasFlags(FlagSector::TRANSITABLE);
}

// The 0.2 pull towards a sector's centre, with the floor height there.
CPunto3D HaciaCentro(const CSector* s, CPunto2D p) {
    s->MovePuntoHaciaCentro(&p.x, &p.y, 0.2f);
    return {p.x, p.y, s->GetAltura(p.x, p.y)};
}

// P + d n, or the point just inside where the ray leaves the sector (0.2 back, or half way when nearer).
CPunto2D PuntoEnLado(const CSector* s, const CPunto3D& p, const CPunto2D& n, float d) {
    const CPunto2D q{p.x + d * n.x, p.y + d * n.y};
    if (s->ContainsPunto(q)) return q;
    const float salida = GetSalidaSector(s, {p.x, p.y}, n, nullptr);
    // Example with d = 12: when the sector ends 8 units along the ray the point is placed at 7.8,
    // and when it ends at 0.15 the point is placed at 0.075, because a full 0.2 pull-back would
    // put it behind p.
    const float t = salida > 0.2f ? salida - 0.2f : salida / 2;
    return {p.x + t * n.x, p.y + t * n.y};
}

// The approach points of the first three variants.
void PuntosBorde(const CBordeSector* e, const CPunto3D& p, float dCerca, float dLejos, const CSector* lejano,
                 CPunto3D* cerca, CPunto3D* lejos) {
    // A border without a sector leaves both outputs untouched, and a null far sector leaves the
    // far one untouched, so callers must initialise them if they read them regardless.
    const CSector* s = e->sector;
    if (!s) return;
    const CPunto2D n = NormalIzquierda(e);
    if (cerca) {
        const CPunto2D q = PuntoEnLado(s, p, n, dCerca);
        *cerca = {q.x, q.y, s->GetAltura(p.x + dCerca * n.x, p.y + dCerca * n.y)};
    }
    // The far point uses the reversed normal, since the normal of e points away from the sector
    // across.
    if (lejos && lejano) {
        const CPunto2D q = PuntoEnLado(lejano, p, {-n.x, -n.y}, dLejos);
        *lejos = {q.x, q.y, lejano->GetAltura(q.x, q.y)};
    }
}

} // namespace

// ---- sectors ----

bool CSector::IsVecino(const CSector* otro) const {
    return GetBordeCon(otro) != nullptr;
}

// Neighbours are found through the twin, the border record on the other side. When two sectors
// share several borders, the first in list order is returned.
CBordeSector* CSector::GetBordeCon(const CSector* otro) const {
    for (int32_t i = 0; bordes && i < numBordes; ++i)
        if (bordes[i].gemelo && bordes[i].gemelo->sector == otro) return &bordes[i];
    return nullptr;
}

// The borders are treated as a ring. With 4 borders, asking for border 3 at its v1 gives border 0,
// and asking for border 0 at its other end gives border 3. The vertex is compared by address, not
// by coordinates, and anything other than v1 is taken as the v0 end.
CBordeSector* CSector::GetBordeContiguo(const CBordeSector* borde, const CPunto2D* vertice) const {
    // The range check must come first: the index below is a pointer difference, which has meaning
    // only for a border stored in this sector's own array.
    if (!bordes || numBordes == 0 || borde < bordes || borde >= bordes + numBordes) return nullptr;
    const int32_t i = int32_t(borde - bordes);
    if (vertice == borde->v1) return &bordes[(i + 1) % numBordes];
    return &bordes[(i + numBordes - 1) % numBordes];
}

// Returns the number stored in the sub-polygon, not its index in the list, and -1 when none
// contains the point. If several contain it, the first in the list wins.
int32_t CSector::FindSubPoligono(const CPunto2D& p) const {
    for (uint32_t i = 0; subpoligonos && i < subpoligonos->GetNum(); ++i)
        if ((*subpoligonos)[i]->Contiene(p.x, p.y)) return (*subpoligonos)[i]->numero;
    return -1;
}

// Marks sub-polygon n with the scenario's current stamp. HasSubPoligono compares against the same
// stamp, so once the stamp changes, older marks stop counting without having to be cleared.
void CSector::GetSubPoligono(int32_t n) {
    for (uint32_t i = 0; subpoligonos && escenario && i < subpoligonos->GetNum(); ++i)
        if ((*subpoligonos)[i]->numero == n) {
            (*subpoligonos)[i]->marca = escenario->selloSectores;
            return;
        }
}

// The first entry with number n decides, as in GetSubPoligono, so both methods look at the same
// entry if a number is repeated.
bool CSector::HasSubPoligono(int32_t n) const {
    for (uint32_t i = 0; subpoligonos && escenario && i < subpoligonos->GetNum(); ++i)
        if ((*subpoligonos)[i]->numero == n) return (*subpoligonos)[i]->marca == escenario->selloSectores;
    return false;
}

// The first element of the list is its length: {2, 7, 9} tests zones 7 and 9. A null or empty list
// matches nothing.
bool CSector::HasZonaDeLista(const int32_t* lista) const {
    if (!lista) return false;
    for (int32_t i = 0; i < lista[0]; ++i)
        if (IsSectorEnZona(this, lista[1 + i])) return true;
    return false;
}

// The direction comes in as a binary angle in which 2^32 is a full turn, and it is read as signed.
// It is stored in one byte, 256 steps to the turn: 0x40000000 is 90 degrees and becomes 64, while
// 0xC0000000 is -90 degrees, becomes -64 and is masked to 192.
void CSector::SetCorriente(float velocidad, uint32_t direccion) {
    velocidadCorriente = velocidad;
    const double grados = double(int32_t(direccion)) * 180.0 / 2147483648.0;
    // The cast to float matters. For 90 degrees the double product is 63.999999, which would
    // truncate to 63; as a float it rounds to 64 before the truncation.
    direccionCorriente = uint8_t(int32_t(float(grados * 0.7111111)) & 0xFF);
}

void CSector::GetCorriente(CPunto2D* v) const {
    const double grados = double(direccionCorriente) * 360.0 / 256.0;
    const uint32_t binario = uint32_t(int64_t(grados * 4294967296.0 / 360.0));
    const double a = double(binario) * 2.0 * 3.14159265358979 / 4294967296.0;
    *v = {float(velocidadCorriente * std::cos(a)), float(velocidadCorriente * std::sin(a))};
}

void CSector::SetAlturaPlana(float altura) {
    // The new plane has to be in place before the grid refresh at the end, which is handed this
    // sector.
    a = b = 0;
    c = altura;
    if (escenario) ++escenario->versionFlags;
    for (int32_t i = 0; bordes && i < numBordes; ++i) {
        CBordeSector& x = bordes[i];
        const CSector* t = x.GetVecino();
        float escalon = SIN_ESCALON_ALTURA;
        // The neighbour's floor may slope, so both ends of the border are measured and the larger
        // gap is kept. With a new height of 10 and a neighbour at 4 and 13, the gaps are 6 and 3
        // and the step is 6.
        if (t)
            escalon = std::max(std::fabs(altura - t->GetAltura(x.v0->x, x.v0->y)),
                               std::fabs(altura - t->GetAltura(x.v1->x, x.v1->y)));
        x.alturaEscalon = escalon;
        // The twin gets the same value, so a walk from either side meets the same step.
        if (x.gemelo) x.gemelo->alturaEscalon = escalon;
    }
    // The point lookups read the floor from their own copy.
    if (escenario) escenario->rejilla.ActualizaPlano(this);
}

// ---- border pairs ----

CBordeSector* const* GetParOcupacion(const CBicho* objeto) {
    // The cast is unchecked: the object must be of a kind whose type data is a border pair. A null
    // object or one without type data gives null, which callers take as having no pair.
    auto* d = objeto ? static_cast<CParBordesObjeto*>(objeto->GetDatosTipo()) : nullptr;
    return d ? d->ocupacion : nullptr;
}

// The object is checked but not stored, unlike in Ocupa, and just this border is changed. False
// for a border that is already blocked tells the caller that it did not take the block.
bool CBordeSector::Bloquea(CBicho* objeto) {
    if (!objeto || !objeto->GetDatosTipo() || HasFlag(FlagBorde::BLOQUEADO)) return false;
    flags |= FlagBorde::BLOQUEADO;
    return true;
}

bool CBordeSector::Desbloquea() {
    if (!HasFlag(FlagBorde::BLOQUEADO)) return false;
    flags &= ~FlagBorde::BLOQUEADO;
    return true;
}

// Takes both borders of the object's pair or neither. Each must be free before anything is
// written, so a refusal leaves no half-occupied pair behind.
bool CBordeSector::Ocupa(CBicho* objeto) {
    CBordeSector* const* par = GetParOcupacion(objeto);
    if (!par || ocupante) return false;
    CBordeSector* otro = par[0] == this ? par[1] : par[0];
    if (!otro || otro->ocupante) return false;
    for (CBordeSector* b : {this, otro}) {
        b->flags |= FlagBorde::OCUPADO;
        b->ocupante = objeto;
    }
    return true;
}

bool CBordeSector::Libera() {
    CBordeSector* const* par = GetParOcupacion(ocupante);
    // The pair is reached through the occupant, so it has to be read before the loop clears that
    // pointer. With no occupant there is no pair, and this border alone is cleared.
    CBordeSector* otro = par ? (par[0] == this ? par[1] : par[0]) : nullptr;
    // A partner that has no occupant any more is replaced by null and skipped below.
    for (CBordeSector* b : {this, otro && otro->ocupante ? otro : nullptr}) {
        if (!b) continue;
        b->flags &= ~FlagBorde::OCUPADO;
        b->ocupante = nullptr;
    }
    return true;
}

// ---- single borders ----

void GetPuntoMasCercanoBorde(const CPunto2D& p, const CBordeSector* b, CPunto2D* salida) {
    // The ends are copied and p is read in full before the output is written, so the output may be
    // the same object as p.
    const CPunto2D a = *b->v0, e = *b->v1;
    const float vx = e.x - a.x, vy = e.y - a.y, l2 = vx * vx + vy * vy;
    const float punto = (p.x - a.x) * vx + (p.y - a.y) * vy;
    // Guards the division below. A border of zero length makes the left side 0, the test fails and
    // v0 is returned. For long borders the product with the largest float may become infinite,
    // which still compares as greater.
    if (punto == 0 || !(l2 * 3.4028235e38f > std::fabs(punto))) {
        *salida = a;
        return;
    }
    // For a border from (0,0) to (10,0) and p = (3,4), the product is 30 and the squared length
    // 100, so u is 0.3 and the result (3,0). Values of u outside 0 to 1 give the nearer end.
    const float u = punto / l2;
    *salida = u <= 0 ? a : u >= 1 ? e : CPunto2D{a.x + u * vx, a.y + u * vy};
}

// The height of p is copied, not read from the floor, so a caller that needs the floor must look
// it up at the result. A border without a sector gives the full distance, unclipped.
void GetPuntoPerpendicularBorde(const CBordeSector* b, const CPunto3D& p, float d, CPunto3D* q) {
    const CPunto2D n = NormalIzquierda(b);
    *q = {p.x + d * n.x, p.y + d * n.y, p.z};
    if (!b->sector || b->sector->ContainsPunto(q->x, q->y)) return;
    const float s = GetSalidaSector(b->sector, {p.x, p.y}, n, nullptr);
    *q = {p.x + s / 2 * n.x, p.y + s / 2 * n.y, p.z};
}

// The drop flags are read from the twin, the border as seen from the far side. Without lugar they
// settle the answer; with it, a walkable sector must also be found at the landing place.
bool GetPuntoTrasBorde(const CBordeSector* e, const CPunto3D& p, bool lugar) {
    const CBordeSector* t = e ? e->gemelo : nullptr;
    if (!t || !t->HasFlag(FlagBorde::CAIDA) || t->HasFlag(FlagBorde::OCUPADO) || !IsSectorDeSalto(e->sector))
        return false;
    if (!lugar) return true;
    if (!t->sector || !t->sector->escenario) return false;
    CPunto3D q;
    GetPuntoPerpendicularBorde(t, p, 200.0f, &q);
    const float h = t->sector->GetAltura(q.x, q.y);
    const float dx = q.x - p.x, dy = q.y - p.y, l = std::sqrt(dx * dx + dy * dy);
    // Stretches the distance l to 1.02 l + 22.14, so a reach of 200 is probed at 226.14. With l =
    // 0 the factor has no effect, since dx and dy are 0 too.
    const float k = l > 0 ? 1.02f + 22.14f / l : 1.02f;
    const CSector* s = t->sector->escenario->GetSectorBajo(p.x + dx * k, p.y + dy * k, h);
    return s && s->HasFlags(FlagSector::TRANSITABLE);
}

// Requires the occupied flag that GetPuntoTrasBorde refuses, so for a given state of the border
// the two tests cannot both be true.
bool IsBordeCaida(const CBordeSector* e) {
    const CBordeSector* t = e ? e->gemelo : nullptr;
    return t && t->HasFlag(FlagBorde::CAIDA) && t->HasFlag(FlagBorde::OCUPADO);
}

namespace {

// Shared by IsBordeCruzable and IsBordeSaltable, which differ just in the height limit. The
// landing sector must exist and its point lie within 40 units of p in the plane, 1600 being 40
// squared.
bool PruebaSalto(const CBordeSector* e, const CPunto3D& p, bool altura) {
    const CBordeSector* t = e ? e->gemelo : nullptr;
    if (!t || !t->HasFlag(FlagBorde::CAIDA_ALTA) || t->HasFlag(FlagBorde::BLOQUEADO) ||
        !IsSectorDeSalto(e->sector) || !t->sector)
        return false;
    // Both sectors are known to be non-null here, thanks to the previous test: IsSectorDeSalto
    // rejects a null one on the near side.
    if (altura && std::fabs(e->sector->GetAltura(p.x, p.y) - t->sector->GetAltura(p.x, p.y)) > 314.0f)
        return false;
    CPunto3D llegada;
    CSector* sector = nullptr;
    GetPuntoAterrizaje(e, p, &llegada, &sector);
    const float dx = llegada.x - p.x, dy = llegada.y - p.y;
    return sector && dx * dx + dy * dy <= 1600.0f;
}

} // namespace

// Adds to the jump test the limit of 314 between the two floors at p.
bool IsBordeCruzable(const CBordeSector* e, const CPunto3D& p) {
    return PruebaSalto(e, p, true);
}

// The same jump test with no limit on the height difference.
bool IsBordeSaltable(const CBordeSector* e, const CPunto3D& p) {
    return PruebaSalto(e, p, false);
}

// Works on the twin, whose normal points into the far sector. On the early returns the sector
// stays null and the point is not written, so callers must test the sector before they use the
// point.
void GetPuntoAterrizaje(const CBordeSector* e, const CPunto3D& p, CPunto3D* punto, CSector** sector) {
    *sector = nullptr;
    const CBordeSector* t = e ? e->gemelo : nullptr;
    CSector* l = t ? t->sector : nullptr;
    if (!l || !l->escenario) return;
    const CEscenario* esc = l->escenario;
    const CPunto2D n = NormalIzquierda(t);
    if (l->HasFlags(FlagSector::TRANSITABLE)) {
        const float vx = t->v1->x - t->v0->x, vy = t->v1->y - t->v0->y, l2 = vx * vx + vy * vy;
        const float punto2 = (p.x - t->v0->x) * vx + (p.y - t->v0->y) * vy;
        // Projects p onto the border as a fraction of its length and clamps it to the ends. A
        // border of zero length gives 0, that is v0.
        float u = l2 * 3.4028235e38f > std::fabs(punto2) && l2 > 0 ? punto2 / l2 : 0.0f;
        u = std::min(1.0f, std::max(0.0f, u));
        const CPunto3D f = HaciaCentro(l, {t->v0->x + u * vx, t->v0->y + u * vy});
        const CPunto3D g{f.x + 10 * n.x, f.y + 10 * n.y, f.z};
        CSector* alcanzado = nullptr;
        CPunto3D parada;
        // From just inside the border the unit tries to advance 10 units. If a step, sector or
        // obstacle stops it, it lands where it was stopped. A floor at g more than 3 away from f.z
        // also fails the test, and then f itself is the landing point.
        if (esc->TestMovimientoSinImpacto(f, g, l, 15, 15, Transitable, &alcanzado, &parada, nullptr,
                                          nullptr)) {
            *punto = g;
            *sector = alcanzado;
        } else {
            *punto = parada;
            *sector = alcanzado;
        }
        return;
    }
    // Beyond an impassable lower sector: the first walkable sector along the normal.
    CPunto2D cerca;
    GetPuntoMasCercanoBorde({p.x, p.y}, t, &cerca);
    const CPunto3D f = HaciaCentro(l, cerca);
    const CPunto3D g{f.x + 22.14f * n.x, f.y + 22.14f * n.y, f.z};
    // The probe 22.14 units further on may already lie beyond the impassable strip. If its sector
    // is walkable, the landing is there and no search is needed.
    CSector* k = esc->GetSectorDestino(f, g, l);
    if (!k) return;
    if (k->HasFlags(FlagSector::TRANSITABLE)) {
        *punto = {g.x, g.y, k->GetAltura(g.x, g.y)};
        *sector = k;
        return;
    }
    CBordeSector* bloqueo = nullptr;
    float s = 0;
    // TestSegmentoRuta returns false when it does enter a walkable sector, so a true result means
    // that there is no landing. The border found is the one crossed to enter, hence its neighbour
    // is the landing sector. An s of 0.03 means 30 units beyond g.
    if (TestSegmentoRuta({g.x, g.y}, {g.x + 1000 * n.x, g.y + 1000 * n.y}, k, &bloqueo, &s) || !bloqueo ||
        !bloqueo->GetVecino())
        return;
    *sector = bloqueo->GetVecino();
    *punto = HaciaCentro(*sector, {g.x + s * 1000 * n.x, g.y + s * 1000 * n.y});
}

void BuscaSectorBajoBorde(const CBordeSector* e, CSector** sector, int32_t* intentos) {
    *sector = nullptr;
    *intentos = 0;
    const CSector* s = e ? e->sector : nullptr;
    CSector* t = e ? e->GetVecino() : nullptr;
    if (!s || !t || !s->escenario) return;
    const CPunto3D m{(e->v0->x + e->v1->x) / 2, (e->v0->y + e->v1->y) / 2,
                     (s->GetAltura(e->v0->x, e->v0->y) + s->GetAltura(e->v1->x, e->v1->y)) / 2};
    // The probe is moved slightly into the far side so that it does not sit on the border. The
    // vector w leads from it back to the border's midpoint.
    CPunto3D q = m;
    t->MovePuntoHaciaCentro(q, 0.2f);
    const CPunto2D w{m.x - q.x, m.y - q.y};
    // Each try goes 2 lower, down to 10 below the starting height. The count is 5 when nothing is
    // found and 0 when the border has no neighbour to search.
    for (int32_t i = 1; i <= 5; ++i) {
        *intentos = i;
        q.z -= 2.0f;
        CSector* x = s->escenario->GetSectorBajo(q.x, q.y, q.z);
        if (!x) continue;
        CBordeSector* salida = nullptr;
        // A sector other than the neighbour is accepted when the ray back towards the border
        // leaves it straight into the sector of e, which shows that it adjoins that side.
        if (x == t || (GetSalidaSector(x, {q.x, q.y}, w, &salida) != SIN_PARAMETRO && salida &&
                       salida->GetVecino() == s)) {
            *sector = x;
            return;
        }
    }
}

void GetPuntosBorde12(const CBordeSector* e, const CPunto3D& p, CPunto3D* cerca, CPunto3D* lejos) {
    if (e) PuntosBorde(e, p, 12.0f, 18.2f, e->GetVecino(), cerca, lejos);
}

void GetPuntosBorde12Bajo(const CBordeSector* e, const CPunto3D& p, CPunto3D* cerca, CPunto3D* lejos) {
    if (!e) return;
    CSector* bajo = nullptr;
    int32_t intentos;
    // When no sector is found, bajo stays null and PuntosBorde writes just the near point.
    BuscaSectorBajoBorde(e, &bajo, &intentos);
    PuntosBorde(e, p, 12.0f, 18.2f, bajo, cerca, lejos);
}

void GetPuntosBordeEscalon(const CBordeSector* e, const CPunto3D& p, CPunto3D* cerca, CPunto3D* lejos) {
    if (!e) return;
    // Crossing downwards, the near point is close to the edge and the far one well out (5 and
    // 19.7757); otherwise they are 12 and 10.
    const bool bajada = e->HasFlag(FlagBorde::BAJADA);
    PuntosBorde(e, p, bajada ? 5.0f : 12.0f, bajada ? 19.7757f : 10.0f, e->GetVecino(), cerca, lejos);
}

void GetPuntosBordeAgua(const CBordeSector* e, const CPunto3D& p, CPunto3D* cerca, CPunto3D* cerca2,
                        CPunto3D* lejos) {
    CSector* s = e ? e->sector : nullptr;
    CSector* t = e ? e->GetVecino() : nullptr;
    // All three outputs are required here, unlike in the other variants; if one is null, none is
    // written.
    if (!cerca || !cerca2 || !lejos || !s || !t || !s->escenario) return;
    const CEscenario* esc = s->escenario;
    const CPunto2D n = NormalIzquierda(e);
    CPunto3D ps{p.x, p.y, p.z}, pt{p.x, p.y, p.z};
    // The point p lies on the border, so each walk starts from a copy pulled into its own sector.
    s->MovePuntoHaciaCentro(ps, 0.2f);
    t->MovePuntoHaciaCentro(pt, 0.2f);

    const CPunto3D nn{p.x + 25 * n.x, p.y + 25 * n.y, s->GetAltura(p.x + 25 * n.x, p.y + 25 * n.y)};
    CPunto3D objetivo = nn;
    if (!s->ContainsPunto(nn.x, nn.y)) {
        const float d = GetSalidaSector(s, {p.x, p.y}, n, nullptr);
        objetivo = HaciaCentro(s, {p.x + d * n.x, p.y + d * n.y});
        objetivo.z = nn.z;
    }
    CPunto3D parada;
    // The huge limits switch off the step rule, leaving the sector filter, the obstacles and the
    // final floor check. Both near outputs receive the same point: the target if the way is free,
    // else the stop.
    const bool libre = esc->TestMovimientoSinImpacto(
        ps, objetivo, s, 1e8f, 1e8f,
        [](CSector* x) {
            return x->HasFlags(FlagSector::TRANSITABLE) && x->medio != MEDIO_AGUA &&
                   !x->HasFlags(FlagSector::ALAMBRADA);
        },
        nullptr, &parada, nullptr, nullptr);
    *cerca = *cerca2 = libre ? objetivo : parada;

    // Since nn is 25 units on the land side, going back 50 gives the point 25 units on the water
    // side.
    CPunto3D f{nn.x - 50 * n.x, nn.y - 50 * n.y, 0};
    if (!t->ContainsPunto(f.x, f.y)) {
        const float d = GetSalidaSector(t, {p.x, p.y}, {-n.x, -n.y}, nullptr);
        f = HaciaCentro(t, {p.x - d * n.x, p.y - d * n.y});
    }
    // The height is needed before the test, because the walk checks its end against the floor. It
    // is read again afterwards, as the stop point may have replaced f.
    f.z = t->GetAltura(f.x, f.y);
    if (!esc->TestMovimientoSinImpacto(
            pt, f, t, 1e8f, 1e8f,
            [](CSector* x) { return x->HasFlags(FlagSector::TRANSITABLE) && x->medio == MEDIO_AGUA; },
            nullptr, &parada, nullptr, nullptr))
        f = parada;
    f.z = t->GetAltura(f.x, f.y);
    *lejos = f;
}

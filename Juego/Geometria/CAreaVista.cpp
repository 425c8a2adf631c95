// The sight area's walk: the cone, the sectors seen from the eye, and the shadows of what blocks the
// view (occluder sectors, walls, ledges). The clipping of the sector outlines is CAreaVistaRecortes.cpp.
#include "Juego/Geometria/CAreaVista.h"

#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
// Floors that differ by more than this at a border's end make a ledge.
constexpr float kEscalon = 25.0f;
// How high above the floor a sight test aims.
constexpr float kAlturaPrueba = 50.0f;
// Stacked sectors under one eye: more is a malformed scenario.
constexpr int32_t kMaxApilados = 64;

// A full turn is 2^32, and the signed cast puts the result between -pi and pi: 0x40000000 gives
// pi/2, 0xC0000000 gives -pi/2.
float Radianes(uint32_t angulo) {
    return float(double(int32_t(angulo)) * kPi / 2147483648.0);
}

// Positive when b lies counterclockwise of a: (1,0) and (0,1) give 1.
float Cruz(float ax, float ay, float bx, float by) {
    return ax * by - ay * bx;
}

// The two ends of an edge as seen from the eye: the one on the right, then the one on the left.
void OrdenaVistos(const float* ojo, const CPunto2D& a, const CPunto2D& b, const CPunto2D** r, const CPunto2D** l) {
    const bool izq = Cruz(a.x - ojo[0], a.y - ojo[1], b.x - ojo[0], b.y - ojo[1]) > 0.0f;
    *r = izq ? &a : &b;
    *l = izq ? &b : &a;
}

// The open wedge the eye cannot see past an edge: beyond it, between the rays through its ends.
CAreaVista::CCuna Cuna(const float* ojo, const CPunto2D& a, const CPunto2D& b) {
    // The line directions matter. The near line runs from the right end to the left, so the eye is
    // on its left and the hidden ground on its right, while the wedge lies to the left of both
    // rays.
    const CPunto2D *r, *l;
    OrdenaVistos(ojo, a, b, &r, &l);
    CAreaVista::CCuna c;
    c.cerca.Set(r->x, r->y, l->x, l->y);
    c.rayoL.Set(l->x, l->y, ojo[0], ojo[1]);
    c.rayoR.Set(ojo[0], ojo[1], r->x, r->y);
    return c;
}

} // namespace

// The small reserves do not make the area usable: Update refuses to work until Init has set
// m_bInit.
CAreaVista::CAreaVista() {
    m_cunas.reserve(8);
    m_visibles.reserve(8);
    m_poligonos.reserve(8);
    m_escalones.reserve(8);
}

int32_t CAreaVista::Init() {
    Free();
    m_cunas.reserve(100);
    m_visibles.reserve(100);
    m_poligonos.reserve(100);
    m_escalones.reserve(100);
    m_bInit = 1;
    return 0;
}

void CAreaVista::Free() {
    m_cunas = {};
    m_visibles = {};
    m_poligonos = {};
    m_escalones = {};
    m_sellos = {};
    m_visibilidad = {};
    m_muestras = {};
    OlvidaMuestras();
    m_pEscenario = nullptr;
    m_bInit = 0;
    m_ultimoTipo = 87;
}

// Unlike Free, this keeps the area initialised. Setting the last kind to 87 makes HaCambiado
// report a change for the cone kinds 0 and 1, so an emptied area is not mistaken for a standing
// result.
void CAreaVista::Clear() {
    m_cunas.clear();
    m_visibles.clear();
    m_poligonos.clear();
    m_escalones.clear();
    OlvidaMuestras();
    m_pEscenario = nullptr;
    m_ultimoTipo = 87;
}

// A walking creature's eye moves every tick by less than anything the area shows: the last result stands
// while the eye stays within kMovimientoOjo of where it was computed and the cone's axis within kGiro;
// the cone's opening, reach and kind are compared exactly.
constexpr float kMovimientoOjo = 2.0f;
constexpr uint32_t kGiro = 1u << 22; // about a third of a degree

bool CAreaVista::HaCambiado(const CDatosVistaArea& v) const {
    const float dx = v.ojo[0] - m_ojo[0], dy = v.ojo[1] - m_ojo[1], dz = v.ojo[2] - m_ojo[2];
    // The unsigned difference wraps, and the smaller of it and its negation is the turn either way
    // round. From 0xFFFFFFF0 to 0x10 it is 0x20, not nearly a full circle.
    const uint32_t giro = v.rumbo - m_ultimoRumbo;
    // The negated comparison makes a NaN eye position count as a change.
    return !(dx * dx + dy * dy + dz * dz < kMovimientoOjo * kMovimientoOjo) ||
           std::min(giro, 0u - giro) >= kGiro || v.mediaAmplitud != m_ultimaAmplitud ||
           v.tipo != m_ultimoTipo || v.alcance != m_ultimoAlcance;
}

// True means that the stored area answers for this view, whether recomputed now or still standing.
// Without a sector or scenario nothing is recomputed, and the result tells whether the old area
// still fits.
bool CAreaVista::Update(const CDatosVistaArea& v) {
    if (!m_bInit) return false;
    const bool cambio = HaCambiado(v);
    if (!v.sector || !v.sector->escenario) return !cambio;
    if (!cambio && !v.recalcula) return true;
    for (int i = 0; i < 3; ++i)
        m_ojo[i] = v.ojo[i];
    m_pEscenario = v.sector->escenario;
    m_ultimoAlcance = v.alcance;
    m_ultimaAmplitud = v.mediaAmplitud;
    m_ultimoRumbo = v.rumbo;
    m_ultimoTipo = v.tipo;
    // A near reach of zero or less means the full reach, and a larger one is cut to it: 500 with a
    // reach of 300 becomes 300.
    m_alcanceCercano = v.alcanceCercano > 0.0f ? std::min(v.alcanceCercano, v.alcance) : v.alcance;
    ++m_recalculos;
    m_poligonos.clear();
    // Only the triangular cones cover a floor area; a sight that looks every way has none to show.
    if (v.tipo != 0 && v.tipo != 1) {
        m_bCono = 0;
        m_visibles.clear();
        m_cunas.clear();
        m_escalones.clear();
        return true;
    }
    m_rumbo = Radianes(v.rumbo);
    m_medio = Radianes(v.mediaAmplitud);
    BuildCono(v.ojo);
    // Needs the axis and side lines that BuildCono has just set. It fills m_visibles, m_cunas and
    // m_escalones together, before the polygons are made and cut.
    RecorreSectores(v.sector);
    for (const CEntradaVisible& e : m_visibles) {
        // Hidden entries stay in the list because the walk passes through them, but they give no
        // polygon.
        if (e.oculto) continue;
        CPoligonoVista p;
        p.sector = e.sector;
        p.clave = 2;
        for (int32_t k = 0; k < e.sector->numBordes && k < CPoligonoVista::MAX_PUNTOS; ++k) {
            const CPunto2D* a = e.sector->GetBorde(k)->v0;
            p.p[k][0] = a->x;
            p.p[k][1] = a->y;
            p.p[k][2] = e.sector->GetAltura(a->x, a->y);
            p.n = k + 1;
        }
        RecortaCono(&p);
        m_poligonos.push_back(p);
    }
    RestaCunas();
    RestaEscalones();
    BuildBandas();
    return true;
}

void CAreaVista::BuildCono(const float apice[3]) {
    for (int i = 0; i < 3; ++i)
        m_apice[i] = apice[i];
    const float c = std::cos(m_medio);
    // The side is longer than the reach so that the far edge crosses the axis at the reach itself:
    // 100 at a half angle of 60 degrees gives sides of 200. Near or beyond 90 degrees the division
    // would blow up or turn negative, so the plain reach is used.
    m_lado = c > 1e-4f ? m_ultimoAlcance / c : m_ultimoAlcance;
    // The axis has the length of the side, not 1; AddSombraPlano uses just the sign of its dot
    // products.
    m_eje[0] = m_lado * std::cos(m_rumbo);
    m_eje[1] = m_lado * std::sin(m_rumbo);
    const float px = apice[0] + m_lado * std::cos(m_rumbo + m_medio);
    const float py = apice[1] + m_lado * std::sin(m_rumbo + m_medio);
    const float qx = apice[0] + m_lado * std::cos(m_rumbo - m_medio);
    const float qy = apice[1] + m_lado * std::sin(m_rumbo - m_medio);
    // Clockwise, so that the inside is on the kept side of the three lines.
    m_lados[0].Set(px, py, qx, qy);
    m_lados[1].Set(apice[0], apice[1], px, py);
    m_lados[2].Set(qx, qy, apice[0], apice[1]);
    m_bCono = 1;
}

// A coarse test: true when both ends lie strictly beyond the same line. A segment passing outside
// a corner of the cone can still count as inside, which costs extra work but loses no sector.
bool CAreaVista::IsFueraCono(float ax, float ay, float bx, float by) const {
    for (const CLineaCorte& l : m_lados)
        if (l.Lado(ax, ay) > 0.0f && l.Lado(bx, by) > 0.0f) return true;
    return false;
}

// A sector is marked when its stamp equals the current pass number, so starting a pass need not
// clear the array.
bool CAreaVista::IsMarcado(const CSector* s) const {
    return s->numero < m_sellos.size() && m_sellos[s->numero] == m_sello;
}

void CAreaVista::Marca(const CSector* s) {
    if (s->numero < m_sellos.size()) m_sellos[s->numero] = m_sello;
}

void CAreaVista::SetVisible(const CSector* s, bool v) {
    if (s->numero < m_visibilidad.size()) m_visibilidad[s->numero] = v ? 1 : 0;
}

// The values are not cleared between passes, so they mean something just for sectors set during
// the current one.
bool CAreaVista::GetVisible(const CSector* s) const {
    return s->numero < m_visibilidad.size() && m_visibilidad[s->numero] != 0;
}

// Tries the centre first, then the corners with even index, then the odd ones, which spreads the
// early tests around the outline. With six borders the order is 0, 2, 4, 1, 3, 5. One free line is
// enough.
bool CAreaVista::IsSectorVisible(const CSector* s) const {
    const CEscenario* e = s->escenario;
    if (!e) return false;
    const CPunto3D ojo{m_ojo[0], m_ojo[1], m_ojo[2]};
    if (e->IsSegmentoLibre(ojo, {s->cx, s->cy, s->GetAltura(s->cx, s->cy) + kAlturaPrueba})) return true;
    float ux = s->cx, uy = s->cy;
    for (int32_t par = 0; par < 2; ++par)
        for (int32_t k = par; k < s->numBordes; k += 2) {
            const CPunto2D* v = s->GetBorde(k)->v0;
            // Skips a corner within 15 units on both axes of the last point tried. After
            // (100,100), (110,112) is skipped and (116,100) is tested.
            if (std::fabs(v->x - ux) < 15.0f && std::fabs(v->y - uy) < 15.0f) continue;
            float x = v->x, y = v->y;
            const float z = s->GetAltura(x, y) + kAlturaPrueba;
            // The point is drawn inwards after its height was taken, so the aim keeps the height
            // of the corner itself.
            s->MovePuntoHaciaCentro(&x, &y, 0.2f);
            if (e->IsSegmentoLibre(ojo, {x, y, z})) return true;
            // Set just for tested corners, so a run of close corners cannot be skipped one after
            // another without limit.
            ux = v->x, uy = v->y;
        }
    return false;
}

// The two records differ on purpose of use: a NOVISTAS sector is hidden and gives no polygon, yet
// its stored visibility still reflects the sight test, which the walk reads. Unseen sectors are
// appended too, so the walk goes on beyond them.
void CAreaVista::AddVisible(CSector* s) {
    const bool visible = IsSectorVisible(s);
    Marca(s);
    SetVisible(s, visible);
    m_visibles.push_back({s, uint8_t(!visible ? 1 : (s->HasFlags(FlagSector::NOVISTAS) ? 1 : 0))});
}

void CAreaVista::RecorreSectores(CSector* e0) {
    m_cunasOclusor = 0;
    m_cunas.clear();
    m_visibles.clear();
    m_poligonos.clear();
    m_escalones.clear();
    // An eye inside an occluder sees nothing; the lists have just been emptied and stay so.
    if (e0->HasFlags(FlagSector::OCLUSOR)) return;
    const CEscenario* esc = e0->escenario;
    const size_t n = esc->GetNumSectores();
    if (m_sellos.size() != n) {
        m_sellos.assign(n, 0);
        m_visibilidad.assign(n, 0);
        m_sello = 0;
    }
    // When the counter wraps to 0 it would match sectors never stamped, and later numbers could
    // match old stamps, so the array is cleared and counting restarts at 1.
    if (++m_sello == 0) {
        std::fill(m_sellos.begin(), m_sellos.end(), 0);
        m_sello = 1;
    }
    SetVisible(e0, true);
    CSector* previo = nullptr;
    // Goes down through the floors stacked under the eye, starting far above them; each search
    // begins 1 unit below the floor just found. A repeated sector ends the descent.
    CSector* s = esc->GetSectorBajo(m_ojo[0], m_ojo[1], 1e8f);
    for (int32_t i = 0; s && s != previo && i < kMaxApilados; ++i) {
        if (!IsMarcado(s)) AddVisible(s);
        previo = s;
        s = esc->GetSectorBajo(m_ojo[0], m_ojo[1], s->GetAltura(m_ojo[0], m_ojo[1]) - 1.0f);
    }
    // The descent may not have met the eye's own sector, which must be a starting point all the
    // same.
    if (!IsMarcado(e0)) AddVisible(e0);
    // Double sectors are seeded here when a border may touch the cone, so that they do not depend
    // on being reached through a neighbour.
    for (uint32_t i = 0; CSector* d = esc->GetSectorDoble(i); ++i) {
        if (IsMarcado(d)) continue;
        for (int32_t k = 0; k < d->numBordes; ++k) {
            const CBordeSector* b = d->GetBorde(k);
            if (!IsFueraCono(b->v0->x, b->v0->y, b->v1->x, b->v1->y)) {
                AddVisible(d);
                break;
            }
        }
    }
    // The list grows while it is walked: each sector is appended once, when first marked.
    for (size_t i = 0; i < m_visibles.size(); ++i) {
        // The pointer is copied out because AddVisible may reallocate the list during this pass
        // over the borders.
        CSector* sec = m_visibles[i].sector;
        const bool visible = GetVisible(sec);
        for (int32_t k = 0; k < sec->numBordes; ++k) {
            const CBordeSector* b = sec->GetBorde(k);
            const CPunto2D& a = *b->v0;
            const CPunto2D& c = *b->v1;
            // Skipping the border also stops the walk from crossing it, which keeps the search
            // near the cone.
            if (IsFueraCono(a.x, a.y, c.x, c.y)) continue;
            CLineaCorte linea;
            linea.Set(a.x, a.y, c.x, c.y);
            const bool ojoFuera = linea.Lado(m_ojo[0], m_ojo[1]) < 0.0f;
            CSector* vecino = b->GetVecino();
            // An occluder gets its shadow once, at the first border that meets it. It is not
            // appended to the list, so the walk does not continue through it.
            if (vecino && vecino->HasFlags(FlagSector::OCLUSOR)) {
                if (!IsMarcado(vecino)) {
                    Marca(vecino);
                    SetVisible(vecino, IsSectorVisible(vecino));
                    AddSombraOclusor(vecino);
                }
                continue;
            }
            if (vecino) {
                if (!IsMarcado(vecino)) AddVisible(vecino);
                const bool escalon =
                    std::fabs(sec->GetAltura(a.x, a.y) - vecino->GetAltura(a.x, a.y)) > kEscalon ||
                    std::fabs(sec->GetAltura(c.x, c.y) - vecino->GetAltura(c.x, c.y)) > kEscalon;
                if (!escalon) continue;
                const CBordeSector* gemelo = b->gemelo;
                if (ojoFuera && gemelo) {
                    // The ledge seen across the neighbour from a sector beyond it.
                    const int32_t nv = vecino->numBordes;
                    // The pointer difference gives the twin's index, which requires the twin to
                    // lie in the neighbour's own border array.
                    const int32_t ti = int32_t(gemelo - vecino->bordes);
                    // Takes the borders after and before the twin. Adding nv - 1 instead of -1
                    // keeps the remainder from going negative: with four borders and index 0 it
                    // visits 1 and 3.
                    for (int32_t paso : {1, nv - 1}) {
                        const CBordeSector* adj = vecino->GetBorde((ti + paso) % nv);
                        const CSector* lejano = adj->GetVecino();
                        if (!lejano || lejano == e0) continue;
                        CLineaCorte l2;
                        l2.Set(adj->v0->x, adj->v0->y, adj->v1->x, adj->v1->y);
                        if (l2.Lado(m_ojo[0], m_ojo[1]) < 0.0f) AddSombraEscalon(sec, b, lejano);
                    }
                }
                // With the eye outside, the neighbour handles the ledge when its own turn comes,
                // seeing it from inside. If the twin does not point back to this border that
                // cannot be relied on, so the shadow is added here.
                if (!ojoFuera || (gemelo && gemelo->gemelo != b)) AddSombraEscalon(sec, b, nullptr);
                continue;
            }
            if (visible && sec->HasFlags(FlagSector::DOBLE | FlagSector::CUBIERTO)) MuestreaBordeDoble(sec, b);
            if (b->HasFlag(FlagBorde::PARED) && !sec->HasFlags(FlagSector::CUBIERTO) && ojoFuera) AddCunaPared(b);
        }
    }
}

// Builds one wedge from the occluder's silhouette: the two corners where borders facing the eye
// meet borders facing away. Outlines with fewer than 3 borders, or more than the array holds, cast
// nothing.
void CAreaVista::AddSombraOclusor(const CSector* o) {
    const int32_t n = o->numBordes;
    if (n > 63 || n < 3) return;
    bool cara[63];
    for (int32_t k = 0; k < n; ++k) {
        const CBordeSector* b = o->GetBorde(k);
        CLineaCorte l;
        l.Set(b->v0->x, b->v0->y, b->v1->x, b->v1->y);
        cara[k] = l.Lado(m_ojo[0], m_ojo[1]) < 0.0f;
    }
    const CPunto2D* v1 = nullptr;
    const CPunto2D* v2 = nullptr;
    for (int32_t k = 0; k < n; ++k) {
        // The index wraps so that a facing run may span the end of the list. With borders 3 and 0
        // of four facing the eye, v1 is the start of border 3 and v2 the start of border 1.
        const bool antes = cara[(k + n - 1) % n];
        if (cara[k] && !antes && !v1) v1 = o->GetBorde(k)->v0;
        if (!cara[k] && antes && !v2) v2 = o->GetBorde(k)->v0;
    }
    // Without both changes of facing there is no silhouette, as when the eye is inside the
    // outline.
    if (!v1 || !v2) return;
    m_cunas.push_back(Cuna(m_ojo, *v1, *v2));
    ++m_cunasOclusor;
}

void CAreaVista::AddCunaPared(const CBordeSector* b) {
    m_cunas.push_back(Cuna(m_ojo, *b->v0, *b->v1));
}

// Orders the two floors as seen from the eye, the near one first. A given lejano stands in for the
// direct neighbour as the other floor.
void CAreaVista::AddSombraEscalon(const CSector* s, const CBordeSector* b, const CSector* lejano) {
    const CSector* otro = lejano ? lejano : b->GetVecino();
    if (!otro) return;
    // Occluders already cast a wedge of their own.
    if (b->sector->HasFlags(FlagSector::OCLUSOR) || (b->gemelo && b->gemelo->sector->HasFlags(FlagSector::OCLUSOR)))
        return;
    CLineaCorte linea;
    linea.Set(b->v0->x, b->v0->y, b->v1->x, b->v1->y);
    const bool ojoFuera = linea.Lado(m_ojo[0], m_ojo[1]) < 0.0f;
    const CSector* primero = ojoFuera ? otro : s;
    const CSector* segundo = ojoFuera ? s : otro;
    const CPunto2D& a = *b->v0;
    const CPunto2D& c = *b->v1;
    const float fa = primero->GetAltura(a.x, a.y), fc = primero->GetAltura(c.x, c.y);
    const float sa = segundo->GetAltura(a.x, a.y), sc = segundo->GetAltura(c.x, c.y);
    const float f1 = std::min(fa, fc), f2 = std::max(fa, fc), s1 = std::min(sa, sc), s2 = std::max(sa, sc);
    // Compares the lowest end of one floor with the highest of the other. Floors of 0 and 10
    // against 20 and 22 differ by at most 22 and cast nothing; against 20 and 30 the gap of 30
    // does.
    if (std::fabs(s2 - f1) <= kEscalon && std::fabs(s1 - f2) <= kEscalon) return;
    AddSombraPlano(primero, segundo, b);
}

// Stores the plane through the eye and the ledge's higher floor as z = a*x + b*y + c, lowered by
// the test height so that it compares directly with floors. For an eye at (0,0,150) and a ledge
// 100 high at x = 100, running across the view, the plane starts at 100 and falls by half a unit
// per unit, so at x = 200 it is at 0.
void CAreaVista::AddSombraPlano(const CSector* primero, const CSector* segundo, const CBordeSector* b) {
    const float* e = m_ojo;
    const CPunto2D *pr, *pl;
    OrdenaVistos(e, *b->v0, *b->v1, &pr, &pl);
    const CPunto2D& r = *pr;
    const CPunto2D& l = *pl;
    const float hr = std::max(primero->GetAltura(r.x, r.y), segundo->GetAltura(r.x, r.y));
    const float hl = std::max(primero->GetAltura(l.x, l.y), segundo->GetAltura(l.x, l.y));
    const float p0[3] = {e[0], e[1], e[2] - kAlturaPrueba};
    const float u[3] = {r.x - p0[0], r.y - p0[1], hr - kAlturaPrueba - p0[2]};
    const float w[3] = {l.x - p0[0], l.y - p0[1], hl - kAlturaPrueba - p0[2]};
    const float nx = u[1] * w[2] - u[2] * w[1], ny = u[2] * w[0] - u[0] * w[2], nz = u[0] * w[1] - u[1] * w[0];
    // An eye on the ledge's own line sees along it: no plane, no shadow.
    if (std::fabs(nz) < 1e-6f) return;
    CSombraEscalon s;
    s.a = -nx / nz;
    s.b = -ny / nz;
    s.c = p0[2] - s.a * p0[0] - s.b * p0[1];
    s.linea.Set(r.x, r.y, l.x, l.y);
    s.ladoL.Set(e[0], e[1], l.x, l.y);
    s.ladoR.Set(r.x, r.y, e[0], e[1]);
    // Each side ray is flagged for use when its end is not behind the eye along the cone's axis; a
    // ledge with both ends behind is dropped.
    s.hayL = (l.x - e[0]) * m_eje[0] + (l.y - e[1]) * m_eje[1] >= 0.0f;
    s.hayR = (r.x - e[0]) * m_eje[0] + (r.y - e[1]) * m_eje[1] >= 0.0f;
    if (!s.hayL && !s.hayR) return;
    s.primero = primero;
    s.segundo = segundo;
    s.borde = b;
    m_escalones.push_back(s);
}

// The index holds offsets into the sample list, so the two must be emptied together.
void CAreaVista::OlvidaMuestras() {
    m_muestras.clear();
    m_indiceMuestras.clear();
    m_escenarioMuestras = nullptr;
    m_baseMuestras = nullptr;
}

// Caches the samples by border address, so the cache is dropped when the scenario, the address of
// its first sector or its geometry version changes. The returned pointer holds until a later call
// adds samples or empties the list.
const CAreaVista::CMuestraBorde* CAreaVista::GetMuestras(CSector* s, const CBordeSector* b, int32_t* num) {
    const CEscenario* esc = s->escenario;
    const CSector* base = esc->GetSectorPorNumero(0);
    if (esc != m_escenarioMuestras || base != m_baseMuestras || esc->versionGeometria != m_versionMuestras) {
        OlvidaMuestras();
        m_escenarioMuestras = esc;
        m_baseMuestras = base;
        m_versionMuestras = esc->versionGeometria;
    }
    // The pair is the first sample's offset and the count, which is filled in after the walk. A
    // border that finds nothing keeps its entry with count 0 and is not walked again.
    auto [it, nuevo] = m_indiceMuestras.try_emplace(b, uint32_t(m_muestras.size()), 0u);
    if (nuevo) {
        // What lies just outside the border depends on the geometry alone: walked once, 101 points out
        // along its outer (right) normal by 0.1 units, each sector kept the first time it follows another.
        const CPunto2D& a = *b->v0;
        const CPunto2D& c = *b->v1;
        const float dx = c.x - a.x, dy = c.y - a.y;
        const float largo = std::sqrt(dx * dx + dy * dy);
        // Dividing by the length needs a border that is not a point, which MuestreaBordeDoble
        // checks before calling. A border along +x gives the offset (0, -0.1).
        const float ox = 0.1f * dy / largo, oy = -0.1f * dx / largo;
        const CSector* anterior = nullptr;
        for (int32_t i = 0; i <= 100; ++i) {
            const float t = float(i) * 0.01f;
            const float x = a.x + t * dx + ox, y = a.y + t * dy + oy;
            const float z = s->GetAltura(x, y);
            CSector* otro = esc->GetSectorBajo(x, y, z + 1.0f);
            // Just consecutive repeats are dropped, so a sector met again after another one is
            // listed twice.
            if (!otro || otro == s || otro == anterior) continue;
            anterior = otro;
            m_muestras.push_back({otro, z});
        }
        it->second.second = uint32_t(m_muestras.size()) - it->second.first;
    }
    *num = int32_t(it->second.second);
    return m_muestras.data() + it->second.first;
}

void CAreaVista::MuestreaBordeDoble(CSector* s, const CBordeSector* b) {
    const CPunto2D& a = *b->v0;
    const CPunto2D& c = *b->v1;
    const float dx = c.x - a.x, dy = c.y - a.y;
    if (!s->escenario || !(dx * dx + dy * dy > 0.0f)) return;
    CLineaCorte linea;
    linea.Set(a.x, a.y, c.x, c.y);
    const bool ojoDentro = linea.Lado(m_ojo[0], m_ojo[1]) > 0.0f;
    int32_t num = 0;
    const CMuestraBorde* muestras = GetMuestras(s, b, &num);
    for (int32_t i = 0; i < num; ++i) {
        CSector* otro = muestras[i].sector;
        const float z = muestras[i].z;
        // Comes before the eye tests, so the sector below joins the walk even when this border
        // casts no shadow on it.
        if (!IsMarcado(otro)) AddVisible(otro);
        if (!ojoDentro || m_ojo[2] < z) continue;
        const float oa = s->GetAltura(a.x, a.y), oc = s->GetAltura(c.x, c.y);
        const float sa = otro->GetAltura(a.x, a.y), sc = otro->GetAltura(c.x, c.y);
        const float o1 = std::min(oa, oc), o2 = std::max(oa, oc), s1 = std::min(sa, sc), s2 = std::max(sa, sc);
        // The eye must be above both floors or below both. With floors at 100 and 20, an eye at
        // 150 qualifies and one at 60 does not.
        const bool porEncima = m_ojo[2] > o2 && m_ojo[2] > s2, porDebajo = m_ojo[2] < o2 && m_ojo[2] < s2;
        if (!porEncima && !porDebajo) continue;
        if (std::fabs(s2 - o1) <= kEscalon && std::fabs(s1 - o2) <= kEscalon) continue;
        AddSombraPlano(s, otro, b);
    }
}

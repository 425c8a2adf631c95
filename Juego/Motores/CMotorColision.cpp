// The engines' collision test against other units: what a step runs into, the destruction of what a
// destroying vehicle hits, the push of units that are not heavier, and the steering round heavier ones.
#include "Juego/Geometria/CForma.h"
#include "Juego/Geometria/SectoresBajoForma.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Motores/RanurasColision.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"

#include <algorithm>
#include <cmath>

// Walks the world's units for one proposed step and answers whether the step is blocked, trying to
// clear the way as it goes. TestColision drives it: a hit on a unit of equal or higher collision
// type goes to Empuja, which gives the other engine an impulse and then lets it check its own
// move, while a hit on a lower type goes to Esquiva, which turns this unit instead. Because these
// responses can lead back into TestColision, two process-wide counters hold them in: one bounds
// the nesting, the other allows each engine one attempt to push or steer per pass.
int32_t CMotor::s_pasadaColision = 0;
int32_t CMotor::s_anidamientoColision = 0;

namespace {

constexpr int32_t MAX_ANIDAMIENTO = 3;
// Sizes the fixed per-corner arrays in Empuja, so CContorno must never report more corners than
// this.
constexpr int32_t MAX_ESQUINAS = 10;

CPunto3D Posicion(const CRegistroMovimiento* r) {
    return {r->pos[0], r->pos[1], r->pos[2]};
}
// The signed cast maps the turn to -pi..pi: 0x40000000 gives pi/2 and 0xC0000000 gives -pi/2.
float Radianes(uint32_t a) {
    return float(double(int32_t(a)) * (3.14159265358979 / 2147483648.0));
}

// Walks the world's unit list in order; f returns true to stop.
template <class F> void RecorreBichos(F f) {
    CMundo* mundo = GetMundo();
    if (!mundo) return;
    CLista<CBicho*>& lista = mundo->GetBichos().GetElementos();
    // The walk ends on coming back to the head node. The link is read after f returns, so f must
    // not free the node it is visiting.
    for (CNodoListaBase* n = lista.GetPrimerNodo(); n != lista.GetCabeza(); n = n->m_sig)
        if (f(static_cast<CNodoLista<CBicho*>*>(n)->m_item)) return;
}

struct CContorno {
    CPoligonoAristas aristas;
    int32_t n = 0;
    // Wraps past the last corner, so edge i runs from Esquina(i) to Esquina(i + 1) and the last
    // edge closes the outline. It divides by n, so callers reject outlines of fewer than 3 corners
    // first.
    CPunto2D Esquina(int32_t i) const { return {aristas[i % n].x, aristas[i % n].y}; }
    // The mean of the corners, not the centre of the area; an empty outline gives the origin.
    CPunto2D Centroide() const {
        CPunto2D c{0, 0};
        for (int32_t i = 0; i < n; ++i) {
            c.x += aristas[i].x;
            c.y += aristas[i].y;
        }
        return n ? CPunto2D{c.x / float(n), c.y / float(n)} : c;
    }
    void Build(const CForma* f, const CPunto3D& p, uint32_t angulo, float escala) {
        GetPoligonoMundoEscalado(aristas, f, p, angulo, escala);
        // An outline with more corners is cut here, and its closing edge then joins corner 9 to
        // corner 0.
        n = std::min(aristas.GetNum(), MAX_ESQUINAS);
    }
};

// One crossing of a family: the corners and edge involved and the two fractions.
struct CCruce {
    bool hay = false;
    int32_t i = 0, j = 0;
    float s = 0, r = 0;
};

float Longitud(const CPunto2D& v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}
float Angulo(const CPunto2D& v) {
    return float(std::atan2(double(v.y), double(v.x)));
}

// Foot of the perpendicular from a point on the line of an edge (its first corner when it has no length).
CPunto2D PieArista(const CPunto2D& a, const CPunto2D& b, const CPunto2D& p) {
    const float vx = b.x - a.x, vy = b.y - a.y, l2 = vx * vx + vy * vy;
    // Written as a negation so that a NaN length also returns here instead of reaching the
    // division.
    if (!(l2 > 0)) return a;
    // u is not clamped, so the foot may lie beyond the edge: for the edge (0,0)-(4,0) and the
    // point (6,3), u is 1.5 and the foot is (6,0).
    const float u = ((p.x - a.x) * vx + (p.y - a.y) * vy) / l2;
    return {a.x + u * vx, a.y + u * vy};
}

} // namespace

bool CMotor::TestColision(CRegistroMovimiento* r, CBicho* ignorar) {
    // Pushes make the pushed engine test its own move, which may push again: the depth is bounded, and
    // every return lowers the counter.
    s_anidamientoColision++;
    struct CBaja {
        ~CBaja() { s_anidamientoColision--; }
    } baja;
    // The fourth nested call reports a collision without testing anything, so a long chain of
    // pushes ends as blocked rather than recursing on.
    if (s_anidamientoColision > MAX_ANIDAMIENTO) return true;
    if (!r || !m_pBicho || !m_pBicho->GetVolumenColision() || !m_pBicho->GetSector()) return false;
    if (ignorar == m_pBicho) return false;

    bool bloqueado = false;
    RecorreBichos([&](CBicho* c) {
        if (c == m_pBicho || c == ignorar) return false;
        CMotor* otro = c->GetMotor();
        // Units on foot are never obstacles here; of the units without engine only buildings are.
        if (otro ? otro->m_tipo == 0 : c->m_tipoColision != 0) return false;
        if (!otro) {
            bloqueado = ranuras::TestColisionCon(this, r, c);
            return bloqueado;
        }
        // From here on the other unit has an engine, which AvisaDestruccion relies on.
        if (!ranuras::TestColisionCon(this, r, c)) return false;
        bloqueado = true;
        AvisaDestruccion(r, c);
        // This engine has already responded in this pass, so the hit simply blocks. The stamp is
        // set before Empuja and Esquiva run because either can re-enter this test on the same
        // engine.
        if (m_selloColision == s_pasadaColision) return true;
        m_selloColision = s_pasadaColision;
        const bool mueve = r->dx != 0 || r->dy != 0;
        const int32_t propio = m_pBicho->m_tipoColision, suyo = c->m_tipoColision;
        // A higher collision type means a lighter unit, so equals and lighter ones are pushed. A
        // step without velocity pushes nothing and stays blocked.
        if (suyo >= propio && mueve) {
            int32_t limite = std::min(propio, suyo);
            // In a nested test the ignored unit can lower the limit, and Empuja then uses the
            // stronger impulse even between equals: types 2 and 2 with an ignored unit of type 1
            // give limit 1.
            if (ignorar) limite = std::min(limite, ignorar->m_tipoColision);
            // A successful push clears the flag and the walk goes on to the next unit; a second
            // hit in the same pass then blocks at the stamp.
            bloqueado = !Empuja(r, c, limite);
        } else if (suyo < propio && mueve) {
            // The flag stays true even if the turn succeeds: Esquiva applies its own corrected
            // step, and the step asked for still counts as blocked.
            Esquiva(*r, c, 22.5f);
        }
        return bloqueado;
    });
    return bloqueado;
}

// A plain query: it stops at the first overlap with any other unit, with or without engine, and
// neither pushes, steers nor touches the counters.
bool CMotor::TestColisionBichos(CRegistroMovimiento* r) {
    if (!r || !m_pBicho || !m_pBicho->GetVolumenColision()) return false;
    bool choca = false;
    RecorreBichos([&](CBicho* c) {
        choca = c != m_pBicho && ranuras::TestColisionCon(this, r, c);
        return choca;
    });
    return choca;
}

// Sends at most one impact per hit. The reverse case is looked at only when this unit does not
// qualify as the destroyer by its flags and speed, so a failed heading test in the first case does
// not fall through to the second.
void CMotor::AvisaDestruccion(CRegistroMovimiento* r, CBicho* c) {
    CMotor* otro = c->GetMotor();
    // Whether the unit at `desde` moving with velocity `v` heads at `hacia` (less than 90 degrees off).
    auto DeFrente = [](const float* v, const CPunto2D& desde, const CPunto2D& hacia) {
        const uint32_t rumbo = RumboVector(hacia.x - desde.x, hacia.y - desde.y);
        // 0x40000000 is a quarter turn. The difference is widened to 64 bits because the absolute
        // value of a half turn, -2^31, does not fit in 32.
        return std::abs(int64_t(DiferenciaRumbo(rumbo, RumboVector(v[0], v[1])))) < 0x40000000;
    };
    const CPunto2D yo{r->pos[0], r->pos[1]}, el{c->GetPosicion()[0], c->GetPosicion()[1]};
    if (m_bDestruye && otro->m_bDestruible && GetVelocidad() > 0) {
        if (DeFrente(GetVectorVelocidad(), yo, el)) EnviaImpactoSalvaje(c, m_pBicho);
    } else if (otro->m_bDestruye && m_bDestruible && otro->GetVelocidad() > 0) {
        if (DeFrente(otro->GetVectorVelocidad(), el, yo)) EnviaImpactoSalvaje(m_pBicho, c);
    }
}

// Finds a contact point p and a push vector h from how the two outlines cross, turns them into an
// impulse for C, and returns true only if C could move out of the way. A false return leaves the
// caller's step blocked.
bool CMotor::Empuja(CRegistroMovimiento* r, CBicho* c, int32_t limitePeso) {
    CForma* fe = m_pBicho->GetVolumenColision();
    CForma* fc = c->GetVolumenColision();
    CMotor* motorC = c->GetMotor();
    if (!fe || !fc || !motorC) return false;
    const CPunto3D pc{c->GetPosicion()[0], c->GetPosicion()[1], c->GetPosicion()[2]};
    CContorno e0, e1, c0, cg;
    e0.Build(fe, m_pBicho->GetPunto(), m_pBicho->GetAngulo(), 1.0f);
    e1.Build(fe, Posicion(r), r->angulo, 1.0f);
    c0.Build(fc, pc, c->GetAngulo(), 1.0f);
    cg.Build(fc, pc, c->GetAngulo(), 1.15f);
    const int32_t ne = std::min(e0.n, e1.n), nc = c0.n;
    // Crossings found on the enlarged outline are later used as edge indices into c0, so both
    // outlines of C must have the same number of corners.
    if (ne < 3 || nc < 3 || cg.n != nc) return false;

    CPunto2D camino[MAX_ESQUINAS];
    CPunto2D media{0, 0};
    for (int32_t i = 0; i < ne; ++i) {
        // How far each corner travels in this step. With a turn the corners move differently,
        // which is why the push is taken from the corners involved and not from the step as a
        // whole.
        camino[i] = {e1.Esquina(i).x - e0.Esquina(i).x, e1.Esquina(i).y - e0.Esquina(i).y};
        media.x += camino[i].x;
        media.y += camino[i].y;
    }
    // Accepts indices just outside the range: with 4 corners, -1 gives corner 3 and 4 gives corner
    // 0.
    auto Camino = [&](int32_t i) { return camino[((i % ne) + ne) % ne]; };
    const CPunto2D centroC = c0.Centroide();

    // The three families of crossings, one kept per corner.
    CCruce f1[MAX_ESQUINAS], f2[MAX_ESQUINAS], f3[MAX_ESQUINAS];
    // f1 holds where a corner's path first enters C, f3 the same against C enlarged by 15 percent,
    // and f2, for each corner of C, an edge of the moved outline that cuts the line from C's
    // centre to that corner.
    for (int32_t i = 0; i < ne; ++i) {
        const CPunto2D a = e0.Esquina(i), b = e1.Esquina(i);
        for (int32_t j = 0; j < nc; ++j) {
            float s, t;
            if (CruzanSegmentos(a, b, c0.Esquina(j), c0.Esquina(j + 1), &s, &t) &&
                (!f1[i].hay || s < f1[i].s))
                f1[i] = {true, i, j, s, t};
            if (CruzanSegmentos(a, b, cg.Esquina(j), cg.Esquina(j + 1), &s, &t) &&
                (!f3[i].hay || s < f3[i].s))
                f3[i] = {true, i, j, s, t};
            if (!f2[j].hay &&
                CruzanSegmentos(centroC, c0.Esquina(j), e1.Esquina(i), e1.Esquina(i + 1), &s, &t))
                f2[j] = {true, i, j, s, t};
        }
    }
    // Counts the corners with a crossing and hands back the first two in corner order. The
    // pointers stay null when there are fewer, so the cases below may read a1 only if n1 is at
    // least 1 and b1 only if it is at least 2; the same holds for f2 and f3.
    auto Cuenta = [](const CCruce* f, int32_t n, const CCruce** primero, const CCruce** segundo) {
        int32_t k = 0;
        for (int32_t i = 0; i < n; ++i) {
            if (!f[i].hay) continue;
            if (k == 0 && primero) *primero = &f[i];
            if (k == 1 && segundo) *segundo = &f[i];
            k++;
        }
        return k;
    };
    const CCruce *a1 = nullptr, *b1 = nullptr, *a2 = nullptr, *b2 = nullptr, *a3 = nullptr;
    int32_t n1 = Cuenta(f1, ne, &a1, &b1), n2 = Cuenta(f2, nc, &a2, &b2);
    const int32_t n3 = Cuenta(f3, ne, &a3, nullptr);
    const float m = Angulo(media);

    // With one crossing in each family only one may decide the contact. The family with the larger
    // intrusion is kept, a tie going to C's corner, so the pair 1 and 1 never reaches the cases
    // below.
    if (n1 == 1 && n2 == 1) {
        const float intrusionE = Longitud(Camino(a1->i)) * (1 - a1->s);
        const CPunto2D radio{c0.Esquina(a2->j).x - centroC.x, c0.Esquina(a2->j).y - centroC.y};
        const float intrusionC = std::fabs(std::cos(m - Angulo(radio))) * Longitud(radio) * (1 - a2->r);
        if (intrusionE > intrusionC)
            n2 = 0;
        else
            n1 = 0;
    }

    CPunto2D p, h;
    auto Suma = [](const CPunto2D& x, float kx, const CPunto2D& y, float ky) {
        return CPunto2D{kx * x.x + ky * y.x, kx * x.y + ky * y.y};
    };
    auto PorEsquinaC = [&]() {
        p = c0.Esquina(a2->j);
        h = Suma(Camino(a2->i), a2->s, Camino(a2->i - 1), 1 - a2->s);
    };
    auto PorAristaComun = [&]() {
        p = PieArista(c0.Esquina(a1->j), c0.Esquina(a1->j + 1), {pc.x, pc.y});
        h = Suma(Camino(a1->i), 0.15f, Camino(b1->i), 0.15f);
    };
    if (n1 == 1 && (n2 == 0 || n2 == 2)) {
        // One corner has entered C but two reach the enlarged outline, so the contact is treated
        // as edge against edge: p moves to the foot of the perpendicular from C's position, and h
        // takes 0.15 of each of two neighbouring corners' moves.
        if (n3 == 2) {
            p = PieArista(c0.Esquina(a3->j), c0.Esquina(a3->j + 1), {pc.x, pc.y});
            h = Suma(Camino(a1->i), 0.15f, Camino(a1->i + 1), 0.15f);
        } else {
            const CPunto2D q = e0.Esquina(a1->i);
            // A single corner strikes: the contact is the point of its path where it meets C's
            // edge.
            p = Suma(q, 1.0f, Camino(a1->i), a1->s);
            h = Camino(a1->i);
        }
    } else if (n1 == 0 && n2 == 1) {
        PorEsquinaC();
    } else if (n1 == 2 && n2 == 0 && a1->j == b1->j) {
        PorAristaComun();
    } else if (n1 == 2 && n2 == 1) {
        if (a1->j == b1->j)
            PorAristaComun();
        else
            PorEsquinaC();
    } else if ((n1 == 0 || n1 == 2) && n2 == 2) {
        const CPunto2D x = c0.Esquina(a2->j), y = c0.Esquina(b2->j);
        p = {0.5f * (x.x + y.x), 0.5f * (x.y + y.y)};
        h = Suma(Camino(a2->i - 1), 1 - a2->s, Camino(a2->i), a2->s);
    } else {
        // No usable contact, for example no crossings at all or two corners entering through
        // different edges. C gets no impulse and this unit does not steer.
        return false;
    }

    // The impulse: stronger against a lighter unit, weaker the more it glances off C.
    const float d = std::sqrt(r->dx * r->dx + r->dy * r->dy);
    const float v = Angulo(h), b = Angulo({centroC.x - p.x, centroC.y - p.y}), hc = Radianes(c->GetAngulo());
    const int32_t propio = m_pBicho->m_tipoColision, suyo = c->m_tipoColision;
    // Ten times the push when C is lighter than this unit or than the limit passed in: types 2
    // against 3 give 10, while 2 against 2 with limit 2 gives 1.
    const float k = (propio < suyo || limitePeso < suyo) ? 10.0f : 1.0f;
    const float cv = std::fabs(std::cos(hc - v));
    // Scales the push from 0 to 1. Pushed along its own heading and through its centre, C gets the
    // full 1; pushed squarely from the side through its centre, 0.03 * 0.03 = 0.0009. The absolute
    // cosines treat front and back alike.
    const float a = (0.97f * cv + 0.03f) * (0.97f * cv * std::fabs(std::cos(hc - b)) + 0.03f) *
                    std::fabs(std::cos(v - b));
    CImpulsoMotor impulso;
    impulso.empujador = m_pBicho;
    for (int i = 0; i < 3; ++i)
        impulso.punto[i] = r->pos[i];
    impulso.dx = d * 0.0194f * k * a * h.x;
    impulso.dy = d * 0.0194f * k * a * h.y;
    // No turn when the push points through C's centre, and at most 0.998 * d degrees when it is
    // perpendicular to the line from the contact to the centre.
    impulso.giro = GradosABinario(0.998f * d * std::sin(b - v));
    ranuras::AplicaImpulso(motorC, &impulso);

    CRegistroMovimiento rc;
    rc.angulo = c->GetAngulo();
    for (int i = 0; i < 3; ++i)
        rc.pos[i] = c->GetPosicion()[i];
    rc.sector = c->GetSector();
    // The impulse has to be delivered before this check. C's new place must suit its own engine
    // and also clear this unit's footprint at the end of the step; only then are position and
    // heading applied.
    if (ranuras::IsPosicionValida(motorC, &rc, m_pBicho) &&
        !ranuras::TestColisionBicho(motorC, &rc, m_pBicho, r->pos, r->angulo)) {
        ranuras::AplicaPosicion(motorC, &rc);
        ranuras::AplicaRumbo(motorC, &rc);
        return true;
    }
    Esquiva(*r, c, 15.0f);
    return false;
}

// Looks for the smallest turn that brings the one corner touching C just past its edge, and
// applies the turned step only if it is free of the scenario and of the other units.
void CMotor::Esquiva(const CRegistroMovimiento& r, CBicho* c, float limiteGrados) {
    CMotor* motorC = c->GetMotor();
    CForma* fe = m_pBicho->GetVolumenColision();
    CForma* fc = c->GetVolumenColision();
    if (!motorC || !ranuras::TieneRegistro(motorC) || !fe || !fc) return;
    CContorno e, k;
    e.Build(fe, Posicion(&r), r.angulo, 1.0f);
    k.Build(fc, {c->GetPosicion()[0], c->GetPosicion()[1], c->GetPosicion()[2]}, c->GetAngulo(), 1.0f);
    if (e.n < 3 || k.n < 3) return;
    const CPunto2D o{r.pos[0], r.pos[1]};

    // The one corner of E that meets an edge of C, nearest first.
    int32_t cruces = 0, esquina = -1, arista = -1;
    float mejor = 2.0f;
    for (int32_t i = 0; i < e.n; ++i)
        for (int32_t j = 0; j < k.n; ++j) {
            float s;
            if (!CruzanSegmentos(o, e.Esquina(i), k.Esquina(j), k.Esquina(j + 1), &s)) continue;
            cruces++;
            if (s < mejor) {
                mejor = s;
                esquina = i;
                arista = j;
            }
        }
    // Several crossings, whether from two corners or from one line through two edges, have no
    // single corner to turn clear, so nothing is done.
    if (cruces != 1) return;

    // The circle about the point through that corner, cut with the line of C's edge.
    const CPunto2D q = e.Esquina(esquina), a = k.Esquina(arista), b = k.Esquina(arista + 1);
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y, fx = double(a.x) - o.x,
                 fy = double(a.y) - o.y;
    // Turning about o keeps the corner at distance rho, so the turns that put it on the edge's
    // line are the roots t of |a + t * (b - a) - o| = rho.
    const double rho2 = (double(q.x) - o.x) * (double(q.x) - o.x) + (double(q.y) - o.y) * (double(q.y) - o.y);
    const double A = dx * dx + dy * dy, B = 2 * (fx * dx + fy * dy), C = fx * fx + fy * fy - rho2;
    const double disc = B * B - 4 * A * C;
    if (!(A > 0) || disc < 0) return;
    const double t1 = (-B - std::sqrt(disc)) / (2 * A), t2 = (-B + std::sqrt(disc)) / (2 * A);
    // t1 is never greater than t2, so this asks that the stretch between the roots overlaps the
    // edge, 0 to 1. One root may still lie outside it: -0.5 and 0.5 pass.
    if (!(t2 >= 0 && t1 < 1)) return;
    const uint32_t rumboEsquina = RumboVector(q.x - o.x, q.y - o.y);
    auto Giro = [&](double t) {
        return DiferenciaRumbo(RumboVector(float(a.x + t * dx) - o.x, float(a.y + t * dy) - o.y),
                               rumboEsquina);
    };
    const int32_t g1 = Giro(t1), g2 = Giro(t2);
    int32_t giro = std::abs(int64_t(g2)) < std::abs(int64_t(g1)) ? g2 : g1;
    // One degree more in the same direction takes the corner past the line instead of leaving it
    // on it. The limit applies to the sum: a turn of 14.5 degrees becomes 15.5 and is dropped
    // under a limit of 15.
    giro += giro < 0 ? -int32_t(GRADO_BINARIO) : int32_t(GRADO_BINARIO);
    if (std::abs(int64_t(giro)) > int64_t(GradosABinario(limiteGrados))) giro = 0;

    CRegistroMovimiento nuevo = r;
    // Unsigned addition, so a negative turn wraps correctly through zero.
    nuevo.angulo = r.angulo + uint32_t(giro);
    if (!ranuras::IsPosicionLibre(this, &nuevo) && (!nuevo.sector || !TestMovimientoForma(&nuevo))) return;
    // C is tested separately because the general test is told to ignore it. That nested call adds
    // to the depth and may itself push other units.
    if (ranuras::TestColisionBicho(this, &nuevo, c, c->GetPosicion(), c->GetAngulo()) ||
        TestColision(&nuevo, c))
        return;
    ranuras::AplicaRumbo(this, &nuevo);
    ranuras::AplicaPosicion(this, &nuevo);
}

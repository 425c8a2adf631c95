// The facade map: conversions between the world and the wall's coordinates, rectangles and blocked
// base spans, the hanging adjustment and the saved form.
#include "Juego/Objetos/Fachadas/FachadaMap.h"

#include "Juego/Objetos/Fachadas/CInfoFachada.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Plataforma/Traza.h"
#include "utils/Contadores.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cfloat>
#include <cmath>

namespace {

// Rectangle and span tests include their borders, so a point moved exactly onto a border would
// still count as inside. This margin carries it past.
constexpr float MARGEN = 0.1f;
constexpr float BAJA_COLGADO = 26.58f;
// Projecting downwards stops this far above the base line instead of on it.
constexpr float SOBRE_BASE = 21.32f;
constexpr float FUERA = 12.0f;

// As in Serialize, a nonzero e saves and zero loads. The flag travels as a 32-bit integer, and any
// nonzero value read counts as present.
int32_t SerializePresente(int32_t e, bool* presente, CFlujoGrabacion* f) {
    int32_t v = *presente ? 1 : 0;
    if (SerializeI32(e, &v, f) != 0) return 1;
    *presente = v != 0;
    return 0;
}

} // namespace

// Leaves m_origen, m_dir and m_normal as they were, but a zero m_largo makes
// GetPuntoMasCercanoBase clamp every u to 0 until Marco runs again. The facade and the creatures
// are not owned, so only the pointers go.
void CFachadaMap::Free() {
    m_valido = 0;
    m_fachada = nullptr;
    m_contorno.clear();
    m_poligono.Resize(0);
    m_intervalos.clear();
    m_rectangulos.clear();
    m_construido = 0;
    m_siguienteId = 0;
    m_min[0] = m_min[1] = m_max[0] = m_max[1] = 0;
    m_pendiente = 0;
    m_largo = 0;
}

// Sets up the wall's axes from the first two vertices, in plan only. The normal is the base
// direction turned a quarter clockwise: (1,0) gives (0,-1). On failure the old frame is left
// untouched.
bool CFachadaMap::Marco(const CInfoFachada* fachada) {
    if (!fachada || fachada->vertices.size() < 2) return false;
    const CPunto3D& a = fachada->vertices[0];
    const CPunto3D& b = fachada->vertices[1];
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float l = std::sqrt(dx * dx + dy * dy);
    // A base of no length has no direction to measure u along.
    if (!(l > 0) || !std::isfinite(l)) return false;
    m_origen[0] = a.x, m_origen[1] = a.y, m_origen[2] = a.z;
    m_dir[0] = dx / l, m_dir[1] = dy / l;
    m_normal[0] = dy / l, m_normal[1] = -dx / l;
    m_largo = l;
    return true;
}

// Attaches a facade and recomputes the frame while keeping outline, spans and rectangles, unlike
// Init, which empties them.
void CFachadaMap::SetFachada(CInfoFachada* fachada) {
    m_fachada = fachada;
    if (!Marco(fachada)) m_valido = 0;
}

int32_t CFachadaMap::Init(CInfoFachada* fachada) {
    Free();
    // The frame must exist before the loop below, which converts each vertex with it. Success also
    // guarantees the two outline points that the slope reads.
    if (!Marco(fachada)) return 1;
    m_fachada = fachada;
    m_valido = 1;
    m_min[0] = m_min[1] = FLT_MAX;
    m_max[0] = m_max[1] = -FLT_MAX;
    for (const CPunto3D& p : fachada->vertices) {
        const float w[3] = {p.x, p.y, p.z};
        float uv[2];
        GetPuntoMasCercanoBase(w, uv);
        m_contorno.push_back({uv[0], uv[1]});
        for (int k = 0; k < 2; k++) {
            m_min[k] = std::fmin(m_min[k], uv[k]);
            m_max[k] = std::fmax(m_max[k], uv[k]);
        }
    }
    const float du = m_contorno[1].x - m_contorno[0].x;
    // Height gained per unit of u along the base: a rise of 20 over a length of 100 gives 0.2.
    // AjustaPunto uses it to find the base line under a point.
    m_pendiente = du != 0 ? (m_contorno[1].y - m_contorno[0].y) / du : 0.0f;
    ConstruyePoligono();
    return 0;
}

void CFachadaMap::ConstruyePoligono() {
    if (m_poligono.Resize(int32_t(m_contorno.size())) != 0) return;
    for (size_t i = 0; i < m_contorno.size(); i++)
        m_poligono[int32_t(i)] = m_contorno[i];
}

// u is the distance along the base in plan, clamped to its ends; v is the height above the first
// vertex, not clamped. With origin (10,0,5), direction (1,0) and length 100, the point
// (130,-12,55) gives u 100 and v 50. The distance from the wall is lost.
void CFachadaMap::GetPuntoMasCercanoBase(const float mundo[3], float uv[2]) const {
    if (!mundo || !uv) return;
    float t = (mundo[0] - m_origen[0]) * m_dir[0] + (mundo[1] - m_origen[1]) * m_dir[1];
    t = std::fmax(0.0f, std::fmin(t, m_largo));
    uv[0] = t;
    uv[1] = mundo[2] - m_origen[2];
}

void CFachadaMap::FachadaA3D(const float uv[2], float mundo[3]) const {
    if (!uv || !mundo) return;
    mundo[0] = m_origen[0] + uv[0] * m_dir[0];
    mundo[1] = m_origen[1] + uv[0] * m_dir[1];
    mundo[2] = m_origen[2] + uv[1];
}

void CFachadaMap::FachadaA3DFuera(const float uv[2], float mundo[3]) const {
    FachadaA3D(uv, mundo);
    if (!uv || !mundo) return;
    mundo[0] += FUERA * m_normal[0];
    mundo[1] += FUERA * m_normal[1];
}

// Adds a rectangle and returns its id, or -1 when the map is invalid, already built or full, or
// the span is refused. Doors and low rectangles also block their stretch of the base; normal ones
// do not.
int32_t CFachadaMap::Crea(int32_t tipo, const float arribaIzq[3], const float abajoDer[3]) {
    if (!m_valido || m_construido || !arribaIzq || !abajoDer ||
        int32_t(m_rectangulos.size()) >= MAX_RECTANGULOS)
        return -1;
    CRectangulo r;
    r.tipo = tipo;
    float uv[2];
    GetPuntoMasCercanoBase(arribaIzq, uv);
    r.uIzq = uv[0], r.vArriba = uv[1];
    GetPuntoMasCercanoBase(abajoDer, uv);
    r.uDer = uv[0], r.vAbajo = uv[1];
    if (tipo != RECT_NORMAL) {
        if (r.uIzq >= r.uDer) return -1;
        // Touching counts as a clash: with 0 to 50 taken, a span starting at 50 is refused.
        for (const CIntervalo& i : m_intervalos)
            if ((r.uIzq >= i.desde && r.uIzq <= i.hasta) || (r.uDer >= i.desde && r.uDer <= i.hasta))
                return -1;
        m_intervalos.push_back({r.uIzq, r.uDer});
    }
    r.id = m_siguienteId;
    m_siguienteId = PasoId(m_siguienteId);
    m_rectangulos.push_back(std::move(r));
    // r was moved from, so the id is read from the stored copy.
    return m_rectangulos.back().id;
}

int32_t CFachadaMap::CreaRectangulo(const float a[3], const float b[3]) {
    return Crea(RECT_NORMAL, a, b);
}
int32_t CFachadaMap::CreaRectanguloBajo(const float a[3], const float b[3]) {
    return Crea(RECT_BAJO, a, b);
}
int32_t CFachadaMap::CreaRectanguloPuerta(const float a[3], const float b[3]) {
    return Crea(RECT_PUERTA, a, b);
}

// Stores the bare pointer without taking ownership. Refuses a null creature, an unknown id, a full
// rectangle or a map already built.
bool CFachadaMap::AddBichoRectangulo(int32_t id, CBicho* bicho) {
    if (m_construido || !bicho) return false;
    for (CRectangulo& r : m_rectangulos)
        if (r.id == id) {
            if (int32_t(r.bichos.size()) >= MAX_BICHOS_RECTANGULO) return false;
            r.bichos.push_back(bicho);
            return true;
        }
    return false;
}

bool CFachadaMap::AddBichosRectangulo(int32_t id, const std::vector<CBicho*>& bichos) {
    for (CBicho* b : bichos)
        if (!AddBichoRectangulo(id, b)) {
            // A failure empties the rectangle's whole list, including creatures added by earlier
            // calls, so no partial group remains.
            for (CRectangulo& r : m_rectangulos)
                if (r.id == id) r.bichos.clear();
            return false;
        }
    return true;
}

bool CFachadaMap::IsPuntoDentroUV(float u, float v) const {
    return m_valido && m_poligono.GetNum() >= 3 && m_poligono.IsPuntoDentro(u, v);
}

bool CFachadaMap::IsPuntoDentro(const float mundo[3]) const {
    if (!m_valido || !mundo) return false;
    float uv[2];
    GetPuntoMasCercanoBase(mundo, uv);
    return IsPuntoDentroUV(uv[0], uv[1]);
}

// Borders are included, and where rectangles overlap the one created first answers. The lower
// border applies to every kind here, unlike in AjustaPunto.
const CFachadaMap::CRectangulo* CFachadaMap::FindRectangulo(float u, float v) const {
    for (const CRectangulo& r : m_rectangulos)
        if (u >= r.uIzq && u <= r.uDer && v >= r.vAbajo && v <= r.vArriba) return &r;
    return nullptr;
}

bool CFachadaMap::IsPuntoLibre(const float mundo[3]) const {
    if (!m_valido || !mundo) return false;
    float uv[2];
    GetPuntoMasCercanoBase(mundo, uv);
    return IsPuntoDentroUV(uv[0], uv[1]) && !FindRectangulo(uv[0], uv[1]);
}

// Moves u to the nearer end of the blocked span holding it, margin included, and leaves v alone.
// With a span from 40 to 60, u 45 is 5.1 from 39.9 and 15.1 from 60.1, so it becomes 39.9.
bool CFachadaMap::SacaDeIntervalo(float uv[2]) const {
    if (!uv || uv[0] < 0) return false;
    for (const CIntervalo& i : m_intervalos)
        if (uv[0] >= i.desde - MARGEN && uv[0] <= i.hasta + MARGEN) {
            const float izq = i.desde - MARGEN, der = i.hasta + MARGEN;
            uv[0] = std::fabs(uv[0] - izq) < std::fabs(der - uv[0]) ? izq : der;
            return true;
        }
    return false;
}

int32_t CFachadaMap::ProyectaVertical(const float uv[2], bool arriba, float salida[2],
                                      int32_t* arista) const {
    const int32_t n = int32_t(m_contorno.size());
    if (!uv || !salida || n < 4) return 1;
    auto altura = [&](int32_t i, float u, float* v) {
        const CPunto2D& a = m_contorno[size_t(i)];
        const CPunto2D& b = m_contorno[size_t((i + 1) % n)];
        // Both ends are included, so a u exactly on a shared vertex is answered by the earlier
        // edge.
        if (u < std::fmin(a.x, b.x) || u > std::fmax(a.x, b.x)) return false;
        // A vertical edge answers with its lower end.
        *v = b.x != a.x ? a.y + (u - a.x) * (b.y - a.y) / (b.x - a.x) : std::fmin(a.y, b.y);
        return true;
    };
    float v = 0;
    if (arriba) {
        // Edge i joins vertices i and i + 1. Edge 0 is the base, 1 and n - 1 are the sides, and
        // the rest form the top. From (100,300) to (0,200), u 25 gives v 225.
        for (int32_t i = 2; i <= n - 2; i++)
            if (altura(i, uv[0], &v)) {
                salida[0] = uv[0], salida[1] = v;
                if (arista) *arista = i - 2;
                return 0;
            }
        return 1;
    }
    if (!altura(0, uv[0], &v)) return 1;
    salida[0] = uv[0], salida[1] = v + SOBRE_BASE;
    return 0;
}

// Expects a point inside the rectangle and moves it past the nearest border. l, d, t and b are its
// distances to the left, right, top and bottom.
void CFachadaMap::PushFueraRectangulo(const CRectangulo& r, float uv[2]) const {
    const float u = uv[0], v = uv[1];
    const float l = u - r.uIzq, d = r.uDer - u, t = r.vArriba - v, b = v - r.vAbajo;
    // Doors and low rectangles have no way out below, so b plays no part. With u 40 to 60 and the
    // top at 100, the point (45,98) has l 5 and t 2, and leaves upwards at (44.9,100.1).
    if (r.tipo != RECT_NORMAL) {
        if (l < d) {
            if (t < l)
                uv[0] = u - MARGEN, uv[1] = r.vArriba + MARGEN;
            else
                uv[0] = r.uIzq - MARGEN, uv[1] = v + MARGEN;
        } else if (t < d) {
            uv[0] = u + MARGEN, uv[1] = r.vArriba + MARGEN;
        } else {
            uv[0] = r.uDer + MARGEN, uv[1] = v + MARGEN;
        }
        return;
    }
    const bool derecha = l >= d;
    const float lado = derecha ? d : l;
    const float haciaLado = derecha ? r.uDer + MARGEN : r.uIzq - MARGEN;
    const float paso = derecha ? MARGEN : -MARGEN;
    // The nearer of top and bottom competes with the nearer side, and the side wins ties. In a
    // rectangle of u 40 to 60 and v 100 to 200, (57,190) is 3 from the right and 10 from the top,
    // so it goes to (60.1,190.1).
    if (t >= b) {
        if (lado <= b)
            uv[0] = haciaLado, uv[1] = v - MARGEN;
        else
            uv[0] = u + paso, uv[1] = r.vAbajo - MARGEN;
    } else if (lado <= t) {
        uv[0] = haciaLado, uv[1] = v + MARGEN;
    } else {
        uv[0] = u + paso, uv[1] = r.vArriba + MARGEN;
    }
}

// Brings a point to a valid place on the facade: out of a rectangle when inside the outline, back
// to its border when outside. arista gets a top edge number only when the point was brought to the
// top; otherwise it is -1.
void CFachadaMap::AjustaPunto(const float mundo[3], float salida[3], int32_t* arista, bool colgado) const {
    if (!m_valido || !mundo || !salida) return;
    if (arista) *arista = -1;
    float uv[2];
    GetPuntoMasCercanoBase(mundo, uv);
    // The drop comes before the tests, so a hanging creature is checked at the lowered height, not
    // at the point given.
    if (colgado) uv[1] -= BAJA_COLGADO;
    bool movido = false;
    if (IsPuntoDentroUV(uv[0], uv[1])) {
        for (const CRectangulo& r : m_rectangulos) {
            // Doors and low rectangles are taken to reach down without limit, so a point under
            // their lower border also counts as inside. This matches PushFueraRectangulo, which
            // does not send such points down.
            const bool dentro = uv[0] >= r.uIzq && uv[0] <= r.uDer && uv[1] <= r.vArriba &&
                                (r.tipo != RECT_NORMAL || uv[1] >= r.vAbajo);
            if (dentro) {
                PushFueraRectangulo(r, uv);
                movido = true;
                break;
            }
        }
    } else if (m_contorno.size() >= 4) {
        movido = true;
        const CPunto2D& p0 = m_contorno[0];
        const CPunto2D& p1 = m_contorno[1];
        // The last vertex is the top of the left side and vertex 2 the top of the right one.
        const float altoIzq = m_contorno.back().y, altoDer = m_contorno[2].y;
        const float base = (uv[0] - p0.x) * m_pendiente + p0.y;
        if (uv[0] < p0.x) {
            uv[0] = 0, uv[1] = std::fmax(0.0f, std::fmin(uv[1], altoIzq));
        } else if (uv[0] > p1.x) {
            uv[0] = p1.x, uv[1] = std::fmax(0.0f, std::fmin(uv[1], altoDer));
        } else if (uv[1] < base) {
            uv[1] = base;
        } else {
            float abajo[2];
            int32_t e = -1;
            if (ProyectaVertical(uv, true, abajo, &e) == 0) {
                uv[0] = abajo[0], uv[1] = abajo[1];
                if (arista) *arista = e;
            }
        }
    }
    // A standing point that needed no change is returned as given, keeping its real distance from
    // the wall. Converting it through uv would place it at the hanging distance.
    if (!movido && !colgado) {
        salida[0] = mundo[0], salida[1] = mundo[1], salida[2] = mundo[2];
        return;
    }
    FachadaA3DFuera(uv, salida);
}

void CFachadaMap::GetTamano(float* ancho, float* alto) const {
    if (ancho) *ancho = std::fabs(m_max[0] - m_min[0]);
    if (alto) *alto = std::fabs(m_max[1] - m_min[1]);
}

int32_t CFachadaMap::Serialize(int32_t e, CFlujoGrabacion* f) {
    // Kept aside because Free, called next when loading, clears m_fachada.
    CInfoFachada* fachada = m_fachada;
    if (!e) Free();
    // A failed load leaves an empty map, while a failed save leaves the map as it was.
    auto falla = [&]() {
        if (!e) Free();
        return 1;
    };
    if (SerializeU8(e, &m_valido, f) != 0) return falla();
    // An invalid map is saved as this flag alone, and loading one ends here with everything
    // cleared.
    if (!m_valido) return 0;
    int32_t n = int32_t(m_contorno.size());
    if (SerializeF32(e, &m_min[0], f) | SerializeF32(e, &m_min[1], f) | SerializeF32(e, &m_max[0], f) |
        SerializeF32(e, &m_max[1], f) | SerializeF32(e, &m_pendiente, f) | SerializeI32(e, &n, f))
        return falla();
    // Checked before the vector is sized, so a damaged count cannot cause a huge allocation. The
    // span, rectangle and creature counts below follow the same rule.
    if (n < 0 || n > MAX_PUNTOS) return falla();
    bool hay = n > 0;
    if (SerializePresente(e, &hay, f) != 0) return falla();
    if (!e) m_contorno.assign(hay ? size_t(n) : 0, CPunto2D{0, 0});
    for (CPunto2D& p : m_contorno)
        if (SerializeF32(e, &p.x, f) | SerializeF32(e, &p.y, f)) return falla();
    int32_t ni = int32_t(m_intervalos.size());
    hay = ni > 0;
    if (SerializeI32(e, &ni, f) != 0 || ni < 0 || ni > MAX_RECTANGULOS || SerializePresente(e, &hay, f) != 0)
        return falla();
    if (!e) m_intervalos.assign(hay ? size_t(ni) : 0, CIntervalo{});
    for (CIntervalo& i : m_intervalos)
        if (SerializeF32(e, &i.desde, f) | SerializeF32(e, &i.hasta, f)) return falla();
    int32_t nr = int32_t(m_rectangulos.size());
    hay = nr > 0;
    if (SerializeI32(e, &nr, f) != 0 || nr < 0 || nr > MAX_RECTANGULOS || SerializePresente(e, &hay, f) != 0)
        return falla();
    if (!e) m_rectangulos.assign(hay ? size_t(nr) : 0, CRectangulo{});
    for (CRectangulo& r : m_rectangulos) {
        int32_t nb = int32_t(r.bichos.size());
        if (SerializeI32(e, &r.id, f) | SerializeI32(e, &r.tipo, f) | SerializeF32(e, &r.uIzq, f) |
            SerializeF32(e, &r.vArriba, f) | SerializeF32(e, &r.uDer, f) | SerializeF32(e, &r.vAbajo, f) |
            SerializeI32(e, &nb, f))
            return falla();
        // Applies to saving as well as loading, so a new rectangle kind outside RECT_PUERTA to
        // RECT_BAJO would make both fail.
        if (r.tipo < RECT_PUERTA || r.tipo > RECT_BAJO || nb < 0 || nb > MAX_BICHOS_RECTANGULO)
            return falla();
        if (!e) r.bichos.assign(size_t(nb), nullptr);
        for (CBicho*& b : r.bichos)
            if (SerializeRefBicho(e, &b, f) != 0) return falla();
    }
    // The next id may not be negative, since -1 is how Crea reports failure.
    if (SerializeU8(e, &m_construido, f) != 0 || SerializeI32(e, &m_siguienteId, f) != 0 ||
        (!e && CompruebaRango(m_siguienteId, 0, INT32_MAX, "facade rectangle id") != 0))
        return falla();
    // The polygon is rebuilt from the outline rather than stored. The frame is not stored either,
    // so SetFachada has to run after a load before points are converted.
    if (!e) {
        m_valido = 1;
        m_fachada = fachada;
        ConstruyePoligono();
    }
    return 0;
}

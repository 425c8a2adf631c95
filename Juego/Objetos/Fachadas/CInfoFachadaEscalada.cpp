// The questions the climbing code asks a facade: where a creature at its foot takes hold, where moves
// up, down and sideways end (and whether a corner leads onto the next facade), what stands on the top
// edge reached, and how to pass round the rectangles. World points in, hanging positions out.
#include "Juego/Objetos/Fachadas/CInfoFachada.h"

#include "Juego/Geometria/CForma.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/Fachadas/RayoCursor.h"
#include "Juego/Volumenes/CInfoValla.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// FUERA has the same value as the constant of that name in FachadaMap.cpp. Corner targets, built
// here by hand, therefore hang as far from the wall as those from FachadaA3DFuera; change both
// together.
constexpr float BAJA_VALLA = 24.42f, BAJA_SALIDA = 44.29f, FUERA = 12.0f;
// Angles are 32-bit fractions of a full turn of 2^32: 0x20000000 is 45 degrees, 0x15555555 is 30
// and 0x80000000 is 180.
constexpr uint32_t OCTAVO_VUELTA = 0x20000000u, DOCEAVO_VUELTA = 0x15555555u, MEDIA_VUELTA = 0x80000000u;

void Copia(const float* a, float* b) {
    b[0] = a[0], b[1] = a[1], b[2] = a[2];
}

} // namespace

// Answers 0 without a creature or a collision volume, which makes the drainpipe case of
// ElementoArista leave the point at the height of the edge.
float CInfoFachada::GetAlturaManos(const CBicho* bicho) {
    // The hands of a hanging creature are as high above its position as its footprint is tall.
    const CForma* f = bicho ? bicho->GetVolumenColision() : nullptr;
    return f ? f->altura : 0.0f;
}

int32_t CInfoFachada::GetCoordBicho(const CBicho* bicho, float uv[2]) const {
    if (!bicho || !uv || !m_mapa) return 1;
    m_mapa->GetPuntoMasCercanoBase(bicho->GetPosicion(), uv);
    return 0;
}

// Moves a point out of a blocked base span, keeping its height. Outside any span the point comes
// back unprojected unless siempreFuera asks for the hanging distance, so its own distance from the
// wall survives.
void CInfoFachada::AjustaABase(const float punto[3], float salida[3], bool siempreFuera) const {
    if (!punto || !salida || !m_mapa) return;
    float uv[2];
    m_mapa->GetPuntoMasCercanoBase(punto, uv);
    // SacaDeIntervalo rewrites uv in place when it answers true, so the conversions below use the
    // moved position.
    if (m_mapa->SacaDeIntervalo(uv)) {
        if (siempreFuera)
            m_mapa->FachadaA3DFuera(uv, salida);
        else
            m_mapa->FachadaA3D(uv, salida);
        return;
    }
    if (siempreFuera)
        m_mapa->FachadaA3DFuera(uv, salida);
    else
        Copia(punto, salida);
}

int32_t CInfoFachada::RodeaHacia(const float desde[3], const float hasta[3], float salida[3]) const {
    if (!desde || !hasta || !salida || !m_mapa) return 1;
    float a[2], b[2], uv[2];
    m_mapa->GetPuntoMasCercanoBase(desde, a);
    m_mapa->GetPuntoMasCercanoBase(hasta, b);
    const int32_t r = m_mapa->RodeaRectangulos(a, b, uv);
    m_mapa->FachadaA3DFuera(uv, salida);
    return r;
}

// Finds where a sideways move ends. The horizontal ray gives the ordinary target. If it stops at
// the facade's side, the neighbour joined at that height is looked up, and a sharp enough corner
// replaces the target with one point on each wall. objetivo2 is written only when *esquina is
// true; *siguiente can be set without it, when the walls meet almost in line.
int32_t CInfoFachada::GetDesplazamientoLateral(const CBicho* dueno, const float inicio[3], bool derecha,
                                               float objetivo[3], float objetivo2[3],
                                               CInfoFachada** siguiente, bool* esquina, bool* detras) const {
    if (!dueno || !inicio || !objetivo || !objetivo2 || !siguiente || !esquina || !detras || !m_mapa)
        return 1;
    *siguiente = nullptr;
    *esquina = *detras = false;
    float uv[2], parada[2];
    m_mapa->GetPuntoMasCercanoBase(inicio, uv);
    bool alcanzado = false, lado = false;
    m_mapa->RayoHorizontal(uv, derecha, parada, &alcanzado, &lado);
    m_mapa->FachadaA3DFuera(parada, objetivo);
    if (!alcanzado || !lado) return 0;
    float e[3];
    // Taken on the wall's plane, not out from it, because each of the two corner targets adds the
    // normal of its own wall.
    m_mapa->FachadaA3D(parada, e);
    for (const CConexion& c : derecha ? m_derecha : m_izquierda) {
        // The two corner points may come in either height order, hence the min and max. Corners at
        // 300 and 100 accept a stop from 100 to 300, both ends included.
        const float lo = std::fmin(c.esquinaBaja[2], c.esquinaAlta[2]),
                    hi = std::fmax(c.esquinaBaja[2], c.esquinaAlta[2]);
        if (c.fachada && e[2] >= lo && e[2] <= hi) {
            *siguiente = c.fachada;
            break;
        }
    }
    if (!*siguiente) return 0;
    const CConexion* esq = nullptr;
    for (int lista = 0; lista < 2 && !esq; lista++)
        for (const CConexion& c : lista == 0 ? m_derecha : m_izquierda)
            if (c.fachada && c.fachada->numero == (*siguiente)->numero) {
                esq = &c;
                break;
            }
    // An inner corner counts when it opens more than 45 degrees, an outer one when it falls short
    // of a half turn by more than 30. An outer opening of 135 degrees falls 45 short and counts;
    // one of 157.5 falls 22.5 short and does not.
    if (!esq) return 0;
    *esquina = (esq->interior && esq->anguloApertura > OCTAVO_VUELTA) ||
               (!esq->interior && MEDIA_VUELTA - esq->anguloApertura > DOCEAVO_VUELTA);
    if (!*esquina) return 0;
    // Away from the corner along each facade's base, then out of each wall.
    auto dirBase = [](const CInfoFachada* f, bool invertir, float d[3]) {
        CPunto3D a, b;
        f->GetBase3D(&a, &b);
        double x = double(b.x) - a.x, y = double(b.y) - a.y, z = double(b.z) - a.z;
        // A base of no length skips the division and yields a zero direction, so that target is
        // moved only along the normal.
        const double l = std::sqrt(x * x + y * y + z * z);
        if (l > 0) x /= l, y /= l, z /= l;
        const double s = invertir ? -1.0 : 1.0;
        d[0] = float(s * x), d[1] = float(s * y), d[2] = float(s * z);
    };
    float d[3], d2[3];
    // The flags are opposite because the shared corner is at the end of one base and at the start
    // of the other.
    dirBase(this, derecha, d);
    dirBase(*siguiente, !derecha, d2);
    const float* n = GetNormalFuera();
    const float* n2 = (*siguiente)->GetNormalFuera();
    for (int i = 0; i < 3; i++) {
        // The normal is added in plan only; height changes just with the slope of the base. Moving
        // right along +x with normal (0,-1), a corner at (100,0,50) gives objetivo (88,-12,50).
        objetivo[i] = e[i] + FUERA * d[i] + (i < 2 ? FUERA * n[i] : 0.0f);
        objetivo2[i] = e[i] + FUERA * d2[i] + (i < 2 ? FUERA * n2[i] : 0.0f);
    }
    float mov[3];
    // mov points the way the creature travels. With the target at x 88, a start at x 95 moving
    // right gives 88 - 95 = -7, so *detras is true: the creature is already closer to the corner
    // than the target and has to step back.
    dirBase(this, !derecha, mov);
    *detras = (double(objetivo[0]) - inicio[0]) * mov[0] + (double(objetivo[1]) - inicio[1]) * mov[1] < 0;
    return 0;
}

// Looks up the first element on a top edge and lowers punto from the edge to where a creature
// hangs below it. With no element it touches none of its outputs, so callers clear tipo and objeto
// first.
void CInfoFachada::ElementoArista(const CBicho* bicho, int32_t arista, float punto[3], int32_t* tipo,
                                  void** objeto, bool soloAltura) const {
    const CElemento* el = nullptr;
    for (const CElemento& x : m_elementos)
        if (x.arista == arista) {
            el = &x;
            break;
        }
    if (!el) return;
    *tipo = el->tipo;
    *objeto = el->objeto;
    if (el->tipo == ELEM_VALLA) {
        const auto* valla = static_cast<const CInfoValla*>(el->objeto);
        // A fence is measured from its own position when the full adjustment is wanted, otherwise
        // from the height already in punto. An edge at 300 then gives 275.58.
        punto[2] = soloAltura || !valla ? punto[2] - BAJA_VALLA : valla->posIni[2] - BAJA_VALLA;
    } else if (el->tipo == ELEM_CANALON) {
        punto[2] -= GetAlturaManos(bicho);
    } else if (el->tipo == ELEM_SALIDA) {
        punto[2] -= BAJA_SALIDA;
    }
}

// Moving up needs tipo and objeto and may end on an element; moving down ignores both and reports
// suelo instead. A failed ray returns its code with objetivo unwritten.
int32_t CInfoFachada::GetDesplazamientoVertical(const CBicho* bicho, const float inicio[3], bool arriba,
                                                float objetivo[3], int32_t* tipo, void** objeto, bool* suelo,
                                                bool* baja) const {
    if (!inicio || !objetivo || !m_mapa || (arriba && (!tipo || !objeto))) return 1;
    if (arriba) *tipo = 0, *objeto = nullptr;
    if (baja) *baja = false;
    float uv[2], fin[2];
    m_mapa->GetPuntoMasCercanoBase(inicio, uv);
    int32_t arista = -1;
    const int32_t r = arriba ? m_mapa->RayoVertical(uv, true, fin, &arista, nullptr)
                             : m_mapa->RayoVertical(uv, false, fin, nullptr, suelo);
    if (r != 0) return r;
    m_mapa->FachadaA3DFuera(fin, objetivo);
    if (!arriba) return 0;
    // Top edges are numbered from 0, starting at vertex 2; the base and the two sides are not
    // counted. Five vertices give 5 - 3 = 2 top edges, 0 and 1.
    const int32_t numAristas = int32_t(vertices.size()) - 3;
    if (arista >= 0 && arista < numAristas) ElementoArista(bicho, arista, objetivo, tipo, objeto, true);
    // ElementoArista may have lowered the target below the start, so a move up can really lead
    // down. Equal heights count as down too.
    if (baja) *baja = !(inicio[2] < objetivo[2]);
    return 0;
}

// Free means inside the outline and in no rectangle, while IsPuntoDentro looks at the outline
// alone.
bool CInfoFachada::IsPuntoLibre(const float punto[3]) const {
    return punto && m_mapa && m_mapa->IsPuntoLibre(punto);
}

bool CInfoFachada::IsPuntoDentro(const float punto[3]) const {
    return punto && m_mapa && m_mapa->IsPuntoDentro(punto);
}

void CInfoFachada::AjustaPuntoElemento(const CBicho* bicho, const float punto[3], float salida[3],
                                       int32_t* tipo, void** objeto, bool colgado) const {
    if (!punto || !salida || !tipo || !objeto || !m_mapa) return;
    *tipo = 0;
    *objeto = nullptr;
    int32_t arista = -1;
    m_mapa->AjustaPunto(punto, salida, &arista, colgado);
    const int32_t numAristas = int32_t(vertices.size()) - 3;
    // AjustaPunto reports an edge only for a point it brought down to the top; in other cases its
    // first result stands.
    if (arista < 0 || arista >= numAristas) return;
    ElementoArista(bicho, arista, salida, tipo, objeto, false);
    if (*tipo < ELEM_VALLA || *tipo > ELEM_SALIDA) return;
    const float ajustado[3] = {salida[0], salida[1], salida[2]};
    // The lowered point may now lie in a rectangle, so it is adjusted again. The hanging drop
    // applies here too: an exit on an edge at 300 gives 255.71, then 229.13 with colgado.
    m_mapa->AjustaPunto(ajustado, salida, &arista, colgado);
}

void CInfoFachada::AjustaPuntoBajoElemento(const CBicho* bicho, const float punto[3], float salida[3],
                                           int32_t* tipo, void** objeto) const {
    if (!punto || !salida || !tipo || !objeto || !m_mapa) return;
    *tipo = 0;
    *objeto = nullptr;
    // The point names the top edge it stands on or over (an exit lies on the edge itself, where a hanging
    // point would fall inside the face): the edge straight above it, whatever the face holds in between.
    float uv[2], borde[2];
    int32_t arista = -1;
    m_mapa->GetPuntoMasCercanoBase(punto, uv);
    // ProyectaVertical looks only at the outline. With no top edge above the point, salida stays
    // unwritten and *tipo is 0.
    if (m_mapa->ProyectaVertical(uv, true, borde, &arista) != 0) return;
    const int32_t numAristas = int32_t(vertices.size()) - 3;
    if (arista < 0 || arista >= numAristas) return;
    float bajo[3];
    m_mapa->FachadaA3DFuera(borde, bajo);
    ElementoArista(bicho, arista, bajo, tipo, objeto, false);
    // Clearing both outputs lets the caller read a zero *tipo as "salida was not written".
    if (*tipo < ELEM_VALLA || *tipo > ELEM_SALIDA) {
        *tipo = 0;
        *objeto = nullptr;
        return;
    }
    m_mapa->AjustaPunto(bajo, salida, &arista, false);
}

// Finds the element facing a point. In plan, the line through the point along the wall's normal
// picks the first top edge it crosses. If that edge is bare, the element whose edge has the end
// nearest to the crossing is taken, and salida gets that vertex instead of the crossing.
const CInfoFachada::CElemento* CInfoFachada::FindElementoFrente(const float punto[3], float salida[3]) const {
    if (!punto || vertices.size() < 4) return nullptr;
    const double ox = punto[0], oy = punto[1], nx = m_normalFuera[0], ny = m_normalFuera[1];
    const int32_t n = int32_t(vertices.size());
    for (int32_t i = 2; i <= n - 2; i++) {
        const CPunto3D& a = vertices[size_t(i)];
        const CPunto3D& b = vertices[size_t(i + 1)];
        const double ex = double(b.x) - a.x, ey = double(b.y) - a.y;
        // Zero when the edge runs along the normal or has no extent in plan. With normal (0,-1),
        // an edge from (100,0) to (0,0) and the point (30,-50), den is -100 and s is -70 / -100 =
        // 0.7, so the crossing is at x 30.
        const double den = nx * ey - ny * ex;
        if (den == 0) continue;
        // The edge parameter where the line through the point along the normal meets it.
        const double s = ((double(a.x) - ox) * ny - (double(a.y) - oy) * nx) / den;
        if (s < 0 || s > 1) continue;
        const float c[3] = {float(a.x + s * ex), float(a.y + s * ey), float(a.z + s * (double(b.z) - a.z))};
        if (const CElemento* el = FindElementoArista(i - 2)) {
            if (salida) Copia(c, salida);
            return el;
        }
        if (n <= 3) return nullptr;
        const CElemento* mejor = nullptr;
        double mejorD2 = std::numeric_limits<double>::infinity();
        float mejorPunto[3] = {};
        for (int32_t j = 2; j <= n - 2; j++) {
            const CElemento* el = FindElementoArista(j - 2);
            if (!el) continue;
            for (int32_t k = j; k <= j + 1; k++) {
                const CPunto3D& p = vertices[size_t(k)];
                const double d2 = (p.x - c[0]) * double(p.x - c[0]) + (p.y - c[1]) * double(p.y - c[1]) +
                                  (p.z - c[2]) * double(p.z - c[2]);
                // The strict comparison keeps the earlier edge when two vertices are equally near,
                // such as one shared by neighbouring edges.
                if (d2 < mejorD2) {
                    mejorD2 = d2;
                    mejor = el;
                    mejorPunto[0] = p.x, mejorPunto[1] = p.y, mejorPunto[2] = p.z;
                }
            }
        }
        if (mejor && salida) Copia(mejorPunto, salida);
        return mejor;
    }
    return nullptr;
}

bool CInfoFachada::PuedeBajarAlSuelo(const CBicho* bicho) const {
    if (!bicho || !m_mapa) return false;
    float uv[2], fin[2];
    m_mapa->GetPuntoMasCercanoBase(bicho->GetPosicion(), uv);
    bool suelo = false;
    return m_mapa->RayoVertical(uv, false, fin, nullptr, &suelo) == 0 && suelo;
}

// Gives the hanging position at the top edge over the creature. Rectangles in between are ignored,
// and the point is not lowered for an element standing there.
int32_t CInfoFachada::GetPuntoArriba(const CBicho* bicho, float salida[3]) const {
    if (!bicho || !salida || !m_mapa) return 1;
    float uv[2], arriba[2];
    m_mapa->GetPuntoMasCercanoBase(bicho->GetPosicion(), uv);
    if (m_mapa->ProyectaVertical(uv, true, arriba, nullptr) != 0) return 1;
    m_mapa->FachadaA3DFuera(arriba, salida);
    return 0;
}

bool CInfoFachada::IsPickSobreBorde(const int32_t* punto, const CProyeccion& camara, float salida[3]) const {
    if (!punto || !salida || !m_mapa) return false;
    CPunto3D a, b;
    GetBase3D(&a, &b);
    const CRayoCursor rayo(camara, punto);
    float u, t;
    // u is the fraction of the base where the sight line crosses it, from 0 at a to 1 at b;
    // outside that range the pick passes beside the facade.
    if (!rayo.Cruza(a, b, &u, &t) || u < 0 || u > 1) return false;
    // On the wall's plane, at the height of the sight line there.
    const float p[3] = {a.x + u * (b.x - a.x), a.y + u * (b.y - a.y), rayo.r1[2] - t * 200.0f};
    if (!m_mapa->IsPuntoSobreBorde(p)) return false;
    Copia(p, salida);
    return true;
}

namespace {

// The kind of the last element on the first top edge the pick crosses; 0 for none.
int32_t TipoElementoEnPick(const CInfoFachada& f, const int32_t* punto, const CProyeccion& camara) {
    if (!punto || f.GetNumElementos() == 0) return 0;
    const int32_t arista = CRayoCursor(camara, punto).PrimeraArista(f.vertices, nullptr);
    // A negative edge means the pick crossed none. The number goes straight to the element lookup,
    // so both must count top edges the same way.
    const CInfoFachada::CElemento* e = arista >= 0 ? f.FindElementoArista(arista) : nullptr;
    return e ? e->tipo : 0;
}

} // namespace

bool CInfoFachada::IsSalidaEnPick(const int32_t* punto, const CProyeccion& camara) const {
    return TipoElementoEnPick(*this, punto, camara) == ELEM_SALIDA;
}

bool CInfoFachada::IsVallaEnPick(const int32_t* punto, const CProyeccion& camara) const {
    return TipoElementoEnPick(*this, punto, camara) == ELEM_VALLA;
}

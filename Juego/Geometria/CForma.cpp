// Footprint shapes: reading, placement of a polygon, overlap tests and the saved form.
#include "Juego/Geometria/CForma.h"

#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Geometria/Solapes.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"
#include "utils/LittleEndian.h"
#include "utils/Memoria/Memoria.h"

#include <cmath>
#include <cstring>
#include <new>

// Sets up footprint shapes from code, tagged nodes or a save stream, places polygons in the world
// and tests them for overlap. The tests choose their method by tipo, while Serialize goes by the
// class of the object. Polygon tests compare bounding circles first and ask GetPoligonoMundo for
// the exact outline only if those meet. That outline is cached in the shape and rebuilt when sucio
// is set or the placement differs from the last one, so the queries change the shape they are
// given.
CForma::~CForma() {
    SueltaFlags();
}

void CForma::SueltaFlags() {
    FreeMemoria(flagsVertices);
    // The null pointer keeps a later call, such as the destructor after Free, from releasing the
    // same block twice. It also means that no vertex has a restriction.
    flagsVertices = nullptr;
}

// Keeps tipo, the points and the cached radii; only the flags of a polygon are released.
void CForma::Free() {
    inicializado = false;
    if (tipo == TIPO_POLIGONO) SueltaFlags();
}

int CForma::Init(int32_t t, float h) {
    tipo = t;
    altura = h;
    inicializado = true;
    return 0;
}

int CForma::InitCilindro(float h, float r) {
    Free();
    // tipo changes only after Free, which reads the old value to decide whether vertex flags must
    // go.
    tipo = TIPO_CILINDRO;
    altura = h;
    radio = r;
    inicializado = true;
    return 0;
}

// Copies the points as given, without the finiteness and orientation checks of Poligono::Read, so
// the caller must supply a valid clockwise outline. A count of zero or less, null points or a
// failed Resize returns 1 and leaves the shape uninitialised.
int CForma::InitPoligono(float h, int32_t n, const CPunto2D* p) {
    Free();
    // Free skips the flags when the old tipo was not a polygon, and flags left over would be
    // applied to the new vertices.
    SueltaFlags();
    radioCache = radio2Cache = RADIO_SIN_CALCULAR;
    tipo = TIPO_POLIGONO;
    altura = h;
    inicializado = true;
    sucio = true;
    if (n <= 0 || !p || puntos.Resize(n) != 0) {
        inicializado = false;
        return 1;
    }
    memcpy(puntos.GetPuntos(), p, size_t(n) * sizeof(CPunto2D));
    return 0;
}

int CForma::InitPoligonoDesde(float h, const CPoligono2D& p) {
    if (p.GetNum() <= 0) {
        Free();
        return 1;
    }
    return InitPoligono(h, p.GetNum(), p.GetPuntos());
}

int CForma::SetVertice(int32_t i, const CPunto2D& p) {
    if (i < 0 || i >= puntos.GetNum()) return 1;
    puntos[i] = p;
    // One moved vertex can raise or lower the largest distance, so both radii are dropped and
    // worked out again from all the points.
    radioCache = radio2Cache = RADIO_SIN_CALCULAR;
    GetRadio();
    return 0;
}

// Bit 0 of a vertex flag forbids the clockwise scrape and bit 1 the anticlockwise one: a flag of 2
// allows the first and refuses the second. Without flags both are allowed; an index out of range
// is refused.
bool CForma::PuedeArrascarHorario(int32_t i) const {
    return i >= 0 && i < puntos.GetNum() && (!flagsVertices || !(flagsVertices[i] & 1u));
}
bool CForma::PuedeArrascarAntihorario(int32_t i) const {
    return i >= 0 && i < puntos.GetNum() && (!flagsVertices || !(flagsVertices[i] & 2u));
}

// For a polygon this is the distance from the origin of its own frame, not from its centroid, to
// the farthest vertex: points (3,4) and (1,0) give 5. That makes it a bound that holds at any
// angle. Points and base shapes give 0.
float CForma::GetRadio() {
    switch (tipo) {
    case TIPO_CILINDRO:
        return radio;
    case TIPO_POLIGONO:
        if (radioCache != RADIO_SIN_CALCULAR && radio2Cache != RADIO_SIN_CALCULAR) return radioCache;
        {
            float m = 0;
            for (int32_t i = 0; i < puntos.GetNum(); ++i) {
                const float d = puntos[i].x * puntos[i].x + puntos[i].y * puntos[i].y;
                if (d > m) m = d;
            }
            radioCache = std::sqrt(m);
            radio2Cache = radioCache * radioCache;
        }
        return radioCache;
    default:
        return 0;
    }
}

float CForma::GetRadio2() {
    switch (tipo) {
    case TIPO_CILINDRO:
        return radio * radio;
    case TIPO_POLIGONO:
        // Called for its side effect: it fills radio2Cache if either cached radius is still unset.
        GetRadio();
        return radio2Cache;
    default:
        return 0;
    }
}

void GetSenoCoseno(uint32_t angulo, float* c, float* s) {
    // The signed 32-bit range covers one full turn, with 2^31 standing for pi: 0x40000000 gives a
    // quarter turn and 0xC0000000 minus a quarter. The angle therefore wraps by plain integer
    // overflow.
    const double theta = double(int32_t(angulo)) * 3.14159265358979323846 / 2147483648.0;
    *c = float(std::cos(theta));
    *s = float(std::sin(theta));
}

const CPoligonoAristas& CForma::GetPoligonoMundo(const CPunto3D& p, uint32_t angulo) {
    // The comparison is exact, so the smallest move rebuilds the outline. Height is part of the
    // key although the outline uses only x and y.
    if (!sucio && p.x == posCache.x && p.y == posCache.y && p.z == posCache.z && angulo == angCache)
        return mundo;
    sucio = false;
    GetPoligonoMundoEscalado(mundo, this, p, angulo, 1.0f);
    posCache = p;
    angCache = angulo;
    return mundo;
}

// Zero rebuilds the outline at the last cached placement; any other value does nothing. sucio is
// left alone, so if it is set the next GetPoligonoMundo rebuilds again.
int CForma::RecalculaPoligonoMundo(int32_t mantener) {
    if (!mantener) GetPoligonoMundoEscalado(mundo, this, posCache, angCache, 1.0f);
    return 0;
}

void GetPoligonoMundoEscalado(CPoligonoAristas& contorno, const CForma* f, const CPunto3D& p, uint32_t angulo,
                              float escala) {
    const int32_t n = f->puntos.GetNum();
    if (contorno.Resize(n) != 0) return;
    float c, s;
    GetSenoCoseno(angulo, &c, &s);
    for (int32_t i = 0; i < n; ++i) {
        const float px = f->puntos[i].x, py = f->puntos[i].y;
        // Rotates and scales about the shape's origin, then moves to the placement. With scale 2,
        // a quarter turn and placement (10,20), the point (1,0) lands at about (10,22).
        contorno[i].x = p.x + escala * (c * px - s * py);
        contorno[i].y = p.y + escala * (s * px + c * py);
    }
    // Must come after the last vertex is written, since it readies the outline for the tests from
    // its final points.
    contorno.Prepare();
}

// Same placement at scale 1 into a plain polygon, with no Prepare step. If Resize fails, no vertex
// is written.
void GetPoligono2DMundo(CPoligono2D& d, const CForma* f, const CPunto3D& p, uint32_t angulo) {
    const int32_t n = f->puntos.GetNum();
    if (d.Resize(n) != 0) return;
    float c, s;
    GetSenoCoseno(angulo, &c, &s);
    for (int32_t i = 0; i < n; ++i) {
        const float px = f->puntos[i].x, py = f->puntos[i].y;
        d[i] = {p.x + (c * px - s * py), p.y + (s * px + c * py)};
    }
}

// ---- reading ----

int CForma::ReadAltura(const CNodoEtiqueta* nodo, int32_t t) {
    // Runs before tipo is replaced, so a polygon being read again loses its old flags. If ALTURA
    // is missing, the old tipo and altura stay but the shape is uninitialised.
    Free();
    const CNodoEtiqueta* h = nodo ? nodo->GetHijo("ALTURA") : nullptr;
    if (!h) {
        inicializado = false;
        return 1;
    }
    altura = h->ToFloat();
    tipo = t;
    inicializado = true;
    return 0;
}

int CForma::Read(const CNodoEtiqueta* nodo) {
    return ReadAltura(nodo, TIPO_BASE);
}
int Punto::Read(const CNodoEtiqueta* nodo) {
    return ReadAltura(nodo, TIPO_PUNTO);
}

int Cilindro::Read(const CNodoEtiqueta* nodo) {
    if (ReadAltura(nodo, TIPO_CILINDRO) != 0) return 1;
    // nodo cannot be null here, because ReadAltura has already failed on a null node.
    const CNodoEtiqueta* r = nodo->GetHijo("RADIO");
    if (!r) return 1;
    radio = r->ToFloat();
    return 0;
}

int Poligono::Read(const CNodoEtiqueta* nodo) {
    SueltaFlags();
    radioCache = radio2Cache = RADIO_SIN_CALCULAR;
    int res = ReadAltura(nodo, TIPO_POLIGONO);
    const CNodoEtiqueta* v = res == 0 ? nodo->GetHijo("VERTICES") : nullptr;
    const int32_t n = v ? v->GetNumItems() : 0;
    if (res == 0 && n > 0) {
        if (puntos.Resize(n) != 0) {
            res = 1;
        } else {
            flagsVertices = static_cast<uint32_t*>(AllocMemoria(size_t(n) * sizeof(uint32_t)));
            if (!flagsVertices) res = 1;
            for (int32_t i = 0; res == 0 && i < n; ++i) {
                const CNodoEtiqueta* item = v->GetItem(i);
                if (!item) {
                    res = 1;
                    break;
                }
                flagsVertices[i] = 0;
                float p[2];
                item->ToPunto(p);
                puntos[i] = {p[0], p[1]};
            }
            // An obstacle's footprint is cut into the sectors: a vertex off the map's numbers or one that
            // repeats its neighbour (an edge of no length) would leave the cut nothing to walk round.
            for (int32_t i = 0; res == 0 && i < n; ++i) {
                // The last vertex is compared with the first, so an outline closed by repeating
                // its first point is refused. A single vertex is its own neighbour and is refused
                // too.
                const CPunto2D &a = puntos[i], &b = puntos[(i + 1) % n];
                if (!std::isfinite(a.x) || !std::isfinite(a.y)) {
                    plat::Traza("Poligono: el vertice %d no es un numero finito", int(i));
                    res = 1;
                } else if (a.x == b.x && a.y == b.y) {
                    plat::Traza("Poligono: el vertice %d repite el siguiente", int(i));
                    res = 1;
                }
            }
            bool invertido = false;
            if (res == 0) {
                // A reversal is recognised by a change in vertex 0. This works because the loop
                // above has made sure that the first and last vertices differ.
                const CPunto2D primero = puntos[0];
                if (!FixOrientacionHoraria(puntos)) {
                    plat::Traza("Poligono: contorno concavo, plano o que se cruza");
                    res = 1;
                } else {
                    invertido = puntos[0].x != primero.x || puntos[0].y != primero.y;
                }
            }
            static const char* const kListas[2] = {"VERTICES_CLOCKWISE_NOARRASCAR",
                                                   "VERTICES_ANTICLOCKWISE_NOARRASCAR"};
            // The position in the list gives the bit, 1 for the clockwise list and 2 for the
            // other, as the PuedeArrascar methods expect.
            for (int k = 0; res == 0 && k < 2; ++k) {
                const CNodoEtiqueta* lista = nodo->GetHijo(kListas[k]);
                for (int32_t j = 0; lista && j < lista->GetNumItems(); ++j) {
                    const CNodoEtiqueta* item = lista->GetItem(j);
                    const int32_t i = item ? item->ToInt() : -1;
                    if (i < 0 || i >= n)
                        continue; // outside the format: ignored rather than written past the array
                    // The lists number the vertices in file order, so after a reversal the index
                    // is mirrored: with n = 4, vertex 1 is now vertex 2.
                    flagsVertices[invertido ? n - 1 - i : i] |= 1u << k;
                }
            }
            if (res != 0) SueltaFlags();
        }
    }
    posCache = {1e8f, 1e8f, 1e8f};
    sucio = true;
    // ReadAltura had already marked the shape as initialised before the vertices were checked, so
    // a failure has to take that back.
    if (res != 0) inicializado = false;
    return res;
}

// ---- overlap tests ----

bool CForma::ContainsPunto(const CPunto2D& q, CForma* f, const CPunto3D& p, uint32_t angulo) {
    const float dx = q.x - p.x, dy = q.y - p.y;
    const float d2 = dx * dx + dy * dy;
    // A null shape becomes -1 and falls to the default, which contains nothing. Height plays no
    // part in this test.
    switch (f ? f->tipo : -1) {
    case TIPO_CILINDRO:
        return f->radio * f->radio >= d2;
    case TIPO_POLIGONO:
        // The squared radius rejects distant points first, which avoids rebuilding the placed
        // outline for them.
        return f->GetRadio2() >= d2 && f->GetPoligonoMundo(p, angulo).IsPuntoDentro(q.x, q.y);
    case TIPO_PUNTO:
        // A point shape is given a reach of 4 units, compared as a square: a distance of exactly 4
        // still counts.
        return d2 <= 16;
    default:
        return false;
    }
}

bool IntersectaCirculoForma(const CPunto2D& centro, float r, CForma* f, const CPunto3D& p, uint32_t angulo) {
    const float dx = centro.x - p.x, dy = centro.y - p.y;
    const float d2 = dx * dx + dy * dy;
    switch (f ? f->tipo : -1) {
    case CForma::TIPO_CILINDRO:
        return (r + f->radio) * (r + f->radio) >= d2;
    case CForma::TIPO_POLIGONO: {
        // The radii are added before squaring: 5 and 10 reach 15, so the limit is 225, not 125.
        const float rr = r + f->GetRadio();
        return rr * rr >= d2 && CirculoIntersectaPoligono(centro, r, f->GetPoligonoMundo(p, angulo));
    }
    case CForma::TIPO_PUNTO:
        // Here a point shape has no reach of its own; only the circle's radius counts.
        return r * r >= d2;
    default:
        return false;
    }
}

bool IntersectaFormas(CForma* a, const CPunto3D& pa, uint32_t anguloA, CForma* b, const CPunto3D& pb,
                      uint32_t anguloB) {
    if (!a || !b) return false;
    // Each shape spans from its placement height up by altura. Touching spans still count: with a
    // at 0 and 10 high, b at 10 goes on to the plan test and b at 10.5 does not.
    if (pb.z + b->altura < pa.z || pa.z + a->altura < pb.z) return false;
    const float dx = pa.x - pb.x, dy = pa.y - pb.y;
    const float d2 = dx * dx + dy * dy;
    using F = CForma;
    const int32_t ta = a->tipo, tb = b->tipo;
    auto cuadrado = [](float v) { return v * v; };
    if (ta == F::TIPO_CILINDRO) {
        if (tb == F::TIPO_CILINDRO) return cuadrado(a->radio + b->radio) >= d2;
        if (tb == F::TIPO_POLIGONO)
            return cuadrado(a->radio + b->GetRadio()) >= d2 &&
                   CirculoIntersectaPoligono({pa.x, pa.y}, a->radio, b->GetPoligonoMundo(pb, anguloB));
        if (tb == F::TIPO_PUNTO) return cuadrado(a->radio) >= d2;
        return false;
    }
    if (ta == F::TIPO_POLIGONO) {
        if (tb == F::TIPO_CILINDRO)
            return cuadrado(a->GetRadio() + b->radio) >= d2 &&
                   CirculoIntersectaPoligono({pb.x, pb.y}, b->radio, a->GetPoligonoMundo(pa, anguloA));
        if (tb == F::TIPO_POLIGONO) {
            if (!(cuadrado(a->GetRadio() + b->GetRadio()) >= d2)) return false;
            // The same object on both sides shares one cached outline: compare with a copy.
            CPoligonoAristas ca = a->GetPoligonoMundo(pa, anguloA);
            return IntersectPoligonos(ca, b->GetPoligonoMundo(pb, anguloB));
        }
        if (tb == F::TIPO_PUNTO)
            return a->GetRadio2() >= d2 && a->GetPoligonoMundo(pa, anguloA).IsPuntoDentro(pb.x, pb.y);
        return false;
    }
    if (ta == F::TIPO_PUNTO) {
        if (tb == F::TIPO_CILINDRO) return cuadrado(b->radio) >= d2;
        if (tb == F::TIPO_POLIGONO)
            return b->GetRadio2() >= d2 && b->GetPoligonoMundo(pb, anguloB).IsPuntoDentro(pa.x, pa.y);
        if (tb == F::TIPO_PUNTO) return d2 <= 16;
    }
    // Reached when a is a base shape, or a point against a base shape; base shapes overlap
    // nothing.
    return false;
}

// ---- saved form ----

namespace {

// One routine for both directions keeps reading and writing in the same order. The value travels
// as four little-endian bytes, and a failed read leaves *v untouched.
int32_t Mueve32(CFlujoGrabacion* f, int32_t escribe, uint32_t* v) {
    uint8_t b[4];
    if (escribe) le::Store32(b, *v);
    if (SerializeDatos(f, escribe, b, 4) != 0) return 1;
    if (!escribe) *v = le::Load32(b);
    return 0;
}
int32_t MueveF(CFlujoGrabacion* f, int32_t escribe, float* v) {
    uint32_t u;
    // The bits are copied, not converted, so a float returns exactly as it was saved.
    memcpy(&u, v, 4);
    if (Mueve32(f, escribe, &u) != 0) return 1;
    memcpy(v, &u, 4);
    return 0;
}
int32_t MueveI(CFlujoGrabacion* f, int32_t escribe, int32_t* v) {
    uint32_t u = uint32_t(*v);
    if (Mueve32(f, escribe, &u) != 0) return 1;
    *v = int32_t(u);
    return 0;
}

} // namespace

// The order of the calls is the saved format, so moving one breaks existing saves. The class of
// the object decides which fields follow tipo and altura, so a shape must be read into the class
// that wrote it.
int CForma::Serialize(int32_t escribe, CFlujoGrabacion* f) {
    if (!escribe) {
        tipo = 0;
        altura = 0;
        if (dynamic_cast<Poligono*>(this)) {
            // The flags must go before reading, because the pointer is overwritten further down if
            // the stream holds new ones.
            SueltaFlags();
            sucio = false;
        }
    }
    uint8_t ini = inicializado ? 1 : 0;
    if (SerializeDatos(f, escribe, &ini, 1) != 0) return 1;
    if (!escribe) inicializado = ini != 0;
    // An uninitialised shape takes a single byte in the stream.
    if (!ini) return 0;
    if (MueveI(f, escribe, &tipo) != 0 || MueveF(f, escribe, &altura) != 0) return 1;
    if (dynamic_cast<Cilindro*>(this)) return MueveF(f, escribe, &radio);
    if (!dynamic_cast<Poligono*>(this)) return 0;

    auto falla = [&]() {
        SueltaFlags();
        inicializado = false;
        return 1;
    };
    if (!escribe) puntos.Resize(0);
    if (SerializeArrayPares(escribe, &puntos, f) != 0) return falla();
    const int32_t n = puntos.GetNum();
    uint32_t presente = flagsVertices ? 1 : 0;
    if (Mueve32(f, escribe, &presente) != 0) return falla();
    if (presente) {
        if (!escribe) {
            // At least one entry is requested, so an empty polygon does not ask for zero bytes.
            flagsVertices = static_cast<uint32_t*>(AllocMemoria(size_t(n > 0 ? n : 1) * sizeof(uint32_t)));
            if (!flagsVertices) return falla();
        }
        for (int32_t i = 0; i < n; ++i)
            if (Mueve32(f, escribe, &flagsVertices[i]) != 0) return falla();
    }
    // Layout: position at 0, 4 and 8, angle at 12, the dirty byte at 16, radii at 20 and 24. Bytes
    // 17 to 19 are padding, and the zero fill gives them a fixed value when written.
    uint8_t bloque[28] = {};
    if (escribe) {
        le::StoreF32(bloque, posCache.x);
        le::StoreF32(bloque + 4, posCache.y);
        le::StoreF32(bloque + 8, posCache.z);
        le::Store32(bloque + 12, angCache);
        bloque[16] = sucio ? 1 : 0;
        le::StoreF32(bloque + 20, radioCache);
        le::StoreF32(bloque + 24, radio2Cache);
    }
    if (SerializeDatos(f, escribe, bloque, 28) != 0) return falla();
    if (!escribe) {
        // The place, then the two radii; the angle and the dirty byte lie between.
        constexpr int kFloats[5] = {0, 4, 8, 20, 24};
        // The floats are gathered here first, so the cached fields change only once all five have
        // been accepted.
        float v[5];
        for (int k = 0; k < 5; ++k)
            if (LeeF32(bloque + kFloats[k], &v[k]) != 0) return falla();
        posCache = {v[0], v[1], v[2]};
        angCache = le::Load32(bloque + 12);
        sucio = bloque[16] != 0;
        radioCache = v[3];
        radio2Cache = v[4];
        // The outline itself is not saved. It is rebuilt here because, with sucio read as false,
        // GetPoligonoMundo would return mundo as it stands.
        GetPoligonoMundoEscalado(mundo, this, posCache, angCache, 1.0f);
    }
    return 0;
}

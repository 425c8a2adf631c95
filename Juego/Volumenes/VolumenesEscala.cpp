// The ladder and hook volumes.
#include "Juego/Volumenes/VolumenesEscala.h"

#include "EngineGrafico/Engine/CProyeccion.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Contratos/RegistrosMapa.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Geometria/Solapes.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>
#include <cmath>

// Pi comes out as about 2^31. The step through int64_t lets a negative angle wrap: -pi/2 gives
// about -2^30, which becomes about 3221225472, the same direction as 270 degrees. Converting a
// negative double straight to uint32_t would be undefined.
uint32_t RadianesABinario(double radianes) {
    const float r = static_cast<float>(radianes);
    return static_cast<uint32_t>(static_cast<int64_t>(double(r) * 2147483648.0 * double(0.31830987f)));
}

// Resets only the fields declared in Gancho. The common part is left to Libera and ClearComun, and
// the ladder's m_desvio is cleared by Escala::Serialize.
void Gancho::Limpia() {
    m_semiAnchura = m_alturaEscala = 0.0f;
    m_igualInvertida = 0;
    m_angulo = 0;
    m_pBicho = nullptr;
    m_alturaCaja = m_radioCaja = 0.0f;
}

// The data gives only the half-width and the flag. Height, angle and entity stay at zero until
// Engancha fills them. Without SEMI_ANCHURA the result is 1 and the fields stay cleared.
int32_t Gancho::Read(CNodoEtiqueta* nodo) {
    Libera();
    Limpia();
    if (!nodo || !nodo->GetHijo("SEMI_ANCHURA")) return 1;
    m_semiAnchura = nodo->GetFloat("SEMI_ANCHURA", 0.0f);
    m_igualInvertida = nodo->GetBool("IGUAL_CUANDO_INVERTIDA", false);
    ClearComun();
    // Limpia has just set the height to 0, so the root is simply the half-width here. Engancha
    // computes the radius again once it knows the length.
    m_comun.radio = RadioEntero(
        std::sqrt(m_semiAnchura * m_semiAnchura + (m_alturaEscala / 2) * (m_alturaEscala / 2)));
    m_valido = 1;
    return 0;
}

// The record is looked up on each call and not kept, so the tests follow the entity's present
// state, such as being unfolded or placed.
const CDatosEscalaVolumen* Gancho::GetDatos() const {
    return GetDatosEscalaVolumen(m_pBicho);
}

// A refused entity changes nothing. An accepted one is stored even when its record is missing and
// the result is 1, so a result of 1 does not mean that m_pBicho kept its old value.
int32_t Gancho::Engancha(CBicho* bicho, bool aceptado, bool plegado) {
    if (!bicho || !aceptado) return 1;
    m_pBicho = bicho;
    m_alturaCaja = 10.0f;
    m_radioCaja = 12.0f;
    const CDatosEscalaVolumen* d = GetDatos();
    if (!d) return 1;
    // While folded only the angle matters, since the tests then use the small box. Length and
    // radius keep their values.
    if (plegado) {
        m_angulo = bicho->GetAngulo();
        return 0;
    }
    int32_t r = 1;
    // The length is taken when the thing has its own angle or the first height is above the
    // second. Heights 120 and 40 take it; 40 and 40 do not, and the result stays 1 although angle
    // and radius are still updated below.
    if (d->anguloPropio || d->alturas[0] > d->alturas[1]) {
        m_alturaEscala = d->longitud;
        r = 0;
    }
    if (d->anguloPropio || !d->borde || !d->borde->v0 || !d->borde->v1) {
        m_angulo = bicho->GetAngulo();
    } else {
        const CPunto2D a = *d->borde->v0, b = *d->borde->v1;
        // Angle of the border's normal (-dy, dx). A border from (0, 0) to (10, 0) gives atan2(10,
        // 0), 90 degrees, about 2^30.
        m_angulo = RadianesABinario(std::atan2(double(b.x - a.x), double(-(b.y - a.y))));
    }
    // Half the diagonal of the face: height 80 and half-width 30 give sqrt(1600 + 900) = 50.
    m_comun.radio = RadioEntero(
        std::sqrt((m_alturaEscala / 2) * (m_alturaEscala / 2) + m_semiAnchura * m_semiAnchura));
    return r;
}

int32_t Gancho::SetGancho(CBicho* bicho) {
    const CDatosEscalaVolumen* d = GetDatosEscalaVolumen(bicho);
    return Engancha(bicho, bicho && bicho->GetTipoObjeto() == TPB_GANCHO, d && !d->desplegado);
}

// With no entity the kind is irrelevant, because Engancha refuses a null pointer first. The folded
// condition is the same one IsCajaPequena tests later.
int32_t Escala::SetEscalera(CBicho* bicho) {
    const int32_t t = bicho ? bicho->GetTipoObjeto() : -1;
    const CDatosEscalaVolumen* d = GetDatosEscalaVolumen(bicho);
    return Engancha(bicho, t == TPB_ESCALA || t == TPB_ESCALA_ENROLLABLE || t == TPB_ESCALA_SABANA,
                    d && d->portatil && !d->colocada);
}

// Only the sign of the rotated y is used, so the border normal need not have unit length. Exactly
// edge-on, where y is 0, counts as not facing. Without a usable border the entity's present angle
// is preferred to the stored one.
bool Gancho::MiraCamara(const CProyeccion& camara) const {
    const CDatosEscalaVolumen* d = GetDatos();
    float f[2];
    if (d && !d->anguloPropio && d->borde && d->borde->v0 && d->borde->v1) {
        const CPunto2D a = *d->borde->v0, b = *d->borde->v1;
        f[0] = -(b.y - a.y);
        f[1] = b.x - a.x;
    } else {
        const double e = Radianes(m_pBicho ? m_pBicho->GetAngulo() : m_angulo);
        f[0] = -float(std::cos(e));
        f[1] = -float(std::sin(e));
    }
    float v[2];
    camara.Rota2D(v, f);
    return v[1] > 0;
}

// Projects two opposite corners of a box turned with the camera. With the sizes set by Engancha it
// reaches from 12 below the position to 22 above it. The result is x, y, width, height.
void Gancho::GetRectCaja(const CProyeccion& camara, int32_t* rect) const {
    float cg, sg;
    GetGiroCamara(camara, &cg, &sg);
    const float r = m_radioCaja, cx = r * cg, cy = r * sg;
    const float* o = m_comun.pos;
    const float primero[3] = {o[0] + cx, o[1] + cy, o[2] - r};
    const float ultimo[3] = {o[0] - cx, o[1] - cy, o[2] + m_alturaCaja + r};
    float q0[2], q3[2];
    camara.TransformPunto2D(q0, primero);
    camara.TransformPunto2D(q3, ultimo);
    // Rounding outwards keeps the whole box covered: edges at 10.3 and 34.2 become 10 and 35, a
    // width of 25.
    rect[0] = int32_t(std::floor(q3[0]));
    rect[1] = int32_t(std::floor(q3[1]));
    rect[2] = int32_t(std::ceil(q0[0])) - rect[0];
    rect[3] = int32_t(std::ceil(q0[1])) - rect[1];
}

// Writes the corners in order round the face: base, top, top, base. Only the two top points take
// the shift. At angle 0 the base points are (x, y - s) and (x, y + s).
void Gancho::Cara(CPunto3D* p, float dx, float dy) const {
    const double a = Radianes(m_angulo);
    const float s = m_semiAnchura, sa = float(std::sin(a)), ca = float(std::cos(a));
    const float* o = m_comun.pos;
    const float h = m_alturaEscala;
    // a - 90 degrees is (sin a, -cos a).
    const CPunto2D f1{o[0] + s * sa, o[1] - s * ca}, f2{o[0] - s * sa, o[1] + s * ca};
    p[0] = {f1.x, f1.y, o[2]};
    p[1] = {f1.x - dx, f1.y - dy, o[2] + h};
    p[2] = {f2.x - dx, f2.y - dy, o[2] + h};
    p[3] = {f2.x, f2.y, o[2]};
}

// Screen y grows downwards, so the top is ymin. Outlines taller than 25 use a band of 25, shorter
// ones their upper half: 100 to 180 gives the limit 125, 100 to 120 gives 110. The outline must
// have at least one point.
bool Gancho::EnCima(const CPoligono2DFijo& c, const int32_t* punto) {
    float ymin = c[0].y, ymax = c[0].y;
    for (int32_t i = 1; i < c.GetNum(); i++) {
        ymin = std::min(ymin, c[i].y);
        ymax = std::max(ymax, c[i].y);
    }
    const float limite = ymax - ymin > 25.0f ? ymin + 25.0f : (ymin + ymax) / 2;
    return float(punto[1]) <= limite;
}

static void RectAContorno(const int32_t* r, CPoligono2DFijo& contorno) {
    contorno.Resize(4);
    contorno[0] = {float(r[0]), float(r[1])};
    contorno[1] = {float(r[0] + r[2]), float(r[1])};
    contorno[2] = {float(r[0] + r[2]), float(r[1] + r[3])};
    contorno[3] = {float(r[0]), float(r[1] + r[3])};
}

// An empty outline with the result true means there is nothing to show. False is left for a
// projection that fails.
bool Gancho::GetContorno(const CProyeccion& camara, CPoligono2DFijo& contorno) {
    const CDatosEscalaVolumen* d = GetDatos();
    if (!d) {
        contorno.Resize(0);
        return true;
    }
    if (!d->desplegado) {
        int32_t r[4];
        GetRectCaja(camara, r);
        RectAContorno(r, contorno);
        return true;
    }
    // Seen from behind a hook shows nothing.
    if (!MiraCamara(camara) && !m_igualInvertida) {
        contorno.Resize(0);
        return true;
    }
    CPunto3D p[4];
    Cara(p, 0.0f, 0.0f);
    return ProyectaContorno(camara, p, 4, contorno);
}

bool Gancho::TestPunto(const CProyeccion& camara, const int32_t* punto, const int32_t*) {
    const CDatosEscalaVolumen* d = GetDatos();
    if (!d) return false;
    if (!d->desplegado) {
        int32_t r[4];
        GetRectCaja(camara, r);
        return IsPuntoEnRect(r, punto);
    }
    CPoligono2DFijo c;
    return GetContorno(camara, c) && IsPuntoEnContorno(c, punto);
}

bool Gancho::TestRectangulo(const CProyeccion& camara, const int32_t* rect, const int32_t*) {
    const CDatosEscalaVolumen* d = GetDatos();
    if (!d) return false;
    if (!d->desplegado) {
        int32_t r[4];
        GetRectCaja(camara, r);
        return SolapanRects(r, rect);
    }
    CPoligono2DFijo c;
    // From behind GetContorno succeeds with no points, so the count is checked before the overlap
    // test.
    return GetContorno(camara, c) && c.GetNum() > 0 && SolapaRectanguloPoligono(rect, c);
}

bool Gancho::TestCimaGancho(const CProyeccion& camara, const int32_t* punto) {
    const CDatosEscalaVolumen* d = GetDatos();
    if (!d || !d->desplegado) return false;
    CPoligono2DFijo c;
    if (!GetContorno(camara, c) || !IsPuntoEnContorno(c, punto)) return false;
    if (!MiraCamara(camara) && !m_igualInvertida) return false;
    return EnCima(c, punto);
}

void Gancho::GetVertices(CPunto3D* salida, const CProyeccion&) const {
    CPunto3D p[4];
    Cara(p, 0.0f, 0.0f);
    // The last two points are swapped against Cara, which turns the perimeter order into a strip
    // order where three consecutive points form a triangle.
    salida[0] = p[0];
    salida[1] = p[1];
    salida[2] = p[3];
    salida[3] = p[2];
}

// The sequence of fields is the record's layout and serves both directions, so reading and writing
// cannot drift apart. An invalid volume stores only its common part.
int32_t Gancho::SerializeGancho(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) {
        Libera();
        Limpia();
    }
    if (SerializeComun(bEscribe, flujo) != 0) return 1;
    if (!m_valido) return 0;
    if (SerializeF32(bEscribe, &m_semiAnchura, flujo) != 0 ||
        SerializeF32(bEscribe, &m_alturaEscala, flujo) != 0 ||
        SerializeByteConRelleno(bEscribe, &m_igualInvertida, flujo) != 0 ||
        SerializeU32(bEscribe, &m_angulo, flujo) != 0 || SerializeRefBicho(bEscribe, &m_pBicho, flujo) != 0 ||
        SerializeF32(bEscribe, &m_alturaCaja, flujo) != 0 ||
        SerializeF32(bEscribe, &m_radioCaja, flujo) != 0) {
        // A failed read drops the half-filled fields; a failed write leaves the volume in memory
        // untouched.
        if (!bEscribe) {
            Limpia();
            Libera();
        }
        return 1;
    }
    return 0;
}

int32_t Gancho::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    return SerializeGancho(bEscribe, flujo);
}

// --- Escala ----------------------------------------------------------------------------------

bool Escala::IsCajaPequena() const {
    const CDatosEscalaVolumen* d = GetDatos();
    return d && d->portatil && !d->colocada;
}

// The record is used without a null check, so callers must have tested GetDatos first. The outline
// is the top seen from behind, the leaning face, or a raised quad for an automatic ladder not yet
// placed.
bool Escala::GetContornoEnPie(const CProyeccion& camara, CPoligono2DFijo& contorno) const {
    const CDatosEscalaVolumen* d = GetDatos();
    const double a = Radianes(m_angulo);
    const float ca = float(std::cos(a)), sa = float(std::sin(a)), s = m_semiAnchura, h = m_alturaEscala;
    const float* o = m_comun.pos;
    CPunto3D p[4];
    if (!MiraCamara(camara) && !m_igualInvertida) {
        // From behind: the ladder's top as a flat rectangle 20 units deep.
        const float c0x = o[0] - 10 * ca, c0y = o[1] - 10 * sa, c1x = o[0] + 10 * ca, c1y = o[1] + 10 * sa;
        const float wx = s * sa, wy = -s * ca;
        p[0] = {c0x + wx, c0y + wy, o[2] + h};
        p[1] = {c1x + wx, c1y + wy, o[2] + h};
        p[2] = {c1x - wx, c1y - wy, o[2] + h};
        p[3] = {c0x - wx, c0y - wy, o[2] + h};
    } else if (!d->automatica || d->colocada) {
        Cara(p, m_desvio[0], m_desvio[1]);
    } else {
        // This quad stands on top of the ladder's height, 55 units high and 1.45 times as wide: a
        // half-width of 20 gives 29 to each side, 58 in all.
        const float g = 1.45f * s;
        const CPunto2D g1{o[0] + g * sa, o[1] - g * ca}, g2{o[0] - g * sa, o[1] + g * ca};
        p[0] = {g1.x, g1.y, o[2] + h};
        p[1] = {g1.x, g1.y, o[2] + h + 55};
        p[2] = {g2.x, g2.y, o[2] + h + 55};
        p[3] = {g2.x, g2.y, o[2] + h};
    }
    return ProyectaContorno(camara, p, 4, contorno);
}

bool Escala::GetContorno(const CProyeccion& camara, CPoligono2DFijo& contorno) {
    if (!GetDatos()) {
        contorno.Resize(0);
        return true;
    }
    if (IsCajaPequena()) {
        int32_t r[4];
        GetRectCaja(camara, r);
        RectAContorno(r, contorno);
        return true;
    }
    return GetContornoEnPie(camara, contorno);
}

bool Escala::TestPunto(const CProyeccion& camara, const int32_t* punto, const int32_t*) {
    const CDatosEscalaVolumen* d = GetDatos();
    if (!d) return false;
    // The small box also serves while sabana and enCama are both set, although IsCajaPequena may
    // be false then.
    if (IsCajaPequena() || (d->sabana && d->enCama)) {
        int32_t r[4];
        GetRectCaja(camara, r);
        return IsPuntoEnRect(r, punto);
    }
    CPoligono2DFijo c;
    return GetContornoEnPie(camara, c) && IsPuntoEnContorno(c, punto);
}

bool Escala::TestRectangulo(const CProyeccion& camara, const int32_t* rect, const int32_t*) {
    const CDatosEscalaVolumen* d = GetDatos();
    if (!d) return false;
    if (IsCajaPequena() || (d->sabana && d->enCama)) {
        int32_t r[4];
        GetRectCaja(camara, r);
        return SolapanRects(r, rect);
    }
    CPoligono2DFijo c;
    return GetContornoEnPie(camara, c) && SolapaRectanguloPoligono(rect, c);
}

bool Escala::TestCimaEscala(const CProyeccion& camara, const int32_t* punto) {
    const CDatosEscalaVolumen* d = GetDatos();
    if (!d || IsCajaPequena()) return false;
    CPoligono2DFijo c;
    if (!GetContornoEnPie(camara, c) || !IsPuntoEnContorno(c, punto)) return false;
    // From behind the outline is the ladder's top, so a point can lie inside it and still get
    // false here. The facing is waived while sabana and enCama are both set.
    if (!(d->sabana && d->enCama) && !MiraCamara(camara) && !m_igualInvertida) return false;
    return EnCima(c, punto);
}

int32_t Escala::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    // Cleared before anything can fail, so a reading that stops early does not keep an old shift.
    if (!bEscribe) m_desvio[0] = m_desvio[1] = 0.0f;
    if (SerializeGancho(bEscribe, flujo) != 0) return 1;
    if (!m_valido) return 0;
    if (SerializeF32s(bEscribe, m_desvio, 2, flujo) != 0) {
        // The shift follows the shared part in the record. Losing it makes the volume invalid even
        // though that part was read.
        m_valido = 0;
        return 1;
    }
    return 0;
}

// The cylinder, disc, rectangle and upright-disc volumes.
#include "Juego/Volumenes/VolumenesCirculo.h"

#include "EngineGrafico/Engine/CProyeccion.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Etiquetas/GradosDato.h"
#include "utils/Geometria/Solapes.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>

// Builds each shape from world points around m_comun.pos and projects them into a screen outline
// that serves both drawing and click tests. The setters share one order: release, store the
// dimensions, clear the common block, set its radius, mark valid. Each Read calls its setter first
// and ReadPosFija last, because the setter would wipe the fixed place. The radius left in the
// common block feeds the circle test of HitPantalla, so it has to enclose the shape. Each
// Serialize handles the common block first and its own fields only while the volume is valid.
int32_t GradosDatoABinario(float grados) {
    return static_cast<int32_t>(GradosDatoAVuelta(double(grados)));
}

namespace {

// The node's ANGULO (degrees, default 0) as a binary angle; false, with a trace, when it is no angle.
bool LeeAngulo(const CNodoEtiqueta* nodo, int32_t* angulo) {
    double grados = 0.0;
    // On failure the output is not written and the callers give up before touching their volume.
    if (!LeeGradosDato(nodo, "ANGULO", "Volumen", &grados)) return false;
    *angulo = GradosDatoABinario(float(grados));
    return true;
}

} // namespace

// --- VolumenCilindro -------------------------------------------------------------------------

int32_t VolumenCilindro::Read(CNodoEtiqueta* nodo) {
    SetDimensiones(nodo ? nodo->GetFloat("RADIO", 10.0f) : 10.0f,
                   nodo ? nodo->GetFloat("ALTURA", 50.0f) : 50.0f);
    ReadPosFija(nodo);
    return 0;
}

int32_t VolumenCilindro::SetDimensiones(float radio, float altura) {
    Libera();
    m_angulo = 0;
    m_radio = radio;
    m_altura = altura;
    ClearComun();
    // The default 10 by 50 cylinder gives sqrt(100 + 625) = 26.9, stored as 26.
    m_comun.radio = RadioEntero(GetRadioEnvolvente());
    m_valido = 1;
    return 0;
}

// Unlike SetDimensiones this keeps position, scenario and fixed flag; only the enclosing radius
// has to follow the new height.
void VolumenCilindro::SetAltura(float altura) {
    m_altura = altura;
    m_comun.radio = RadioEntero(GetRadioEnvolvente());
}

// Half the diagonal of the upright section through the axis: the distance from mid-height to the
// rim of either end.
float VolumenCilindro::GetRadioEnvolvente() const {
    return std::sqrt(m_radio * m_radio + (m_altura * 0.5f) * (m_altura * 0.5f));
}

// The upright section along the camera's yaw, as a ring: two bottom corners, then two top ones.
// GetRectPantalla relies on p[0] and p[2] being opposite corners.
void VolumenCilindro::Esquinas(const CProyeccion& camara, CPunto3D* p) const {
    float cg, sg;
    GetGiroCamara(camara, &cg, &sg);
    const float cx = m_radio * cg, cy = m_radio * sg;
    // Lengthens the section at both ends to cover the round caps as seen at the camera's pitch.
    // With radius 10 and a pitch sine of 0.5, a height of 50 spans -5 to 55.
    const float k = m_radio * camara.GetSinPitch();
    const float* o = m_comun.pos;
    p[0] = {o[0] + cx, o[1] + cy, o[2] - k};
    p[1] = {o[0] - cx, o[1] - cy, o[2] - k};
    p[2] = {o[0] - cx, o[1] - cy, o[2] + m_altura + k};
    p[3] = {o[0] + cx, o[1] + cy, o[2] + m_altura + k};
}

bool VolumenCilindro::GetContorno(const CProyeccion& camara, CPoligono2DFijo& contorno) {
    CPunto3D p[4];
    Esquinas(camara, p);
    return ProyectaContorno(camara, p, 4, contorno);
}

// An outline that cannot be projected counts as a miss. The centre passed in is not needed here.
bool VolumenCilindro::TestPunto(const CProyeccion& camara, const int32_t* punto, const int32_t*) {
    CPoligono2DFijo c;
    return GetContorno(camara, c) && IsPuntoEnContorno(c, punto);
}

bool VolumenCilindro::TestRectangulo(const CProyeccion& camara, const int32_t* rect, const int32_t*) {
    CPoligono2DFijo c;
    return GetContorno(camara, c) && SolapaRectanguloPoligono(rect, c);
}

void VolumenCilindro::GetRectPantalla(const CProyeccion& camara, int32_t* rect) const {
    CPunto3D p[4];
    Esquinas(camara, p);
    float q0[2], q2[2];
    const float a[3] = {p[0].x, p[0].y, p[0].z}, b[3] = {p[2].x, p[2].y, p[2].z};
    camara.TransformPunto2D(q0, a);
    camara.TransformPunto2D(q2, b);
    // p[2] gives the left and upper edges and p[0] the right and lower ones, rounded outward to
    // whole pixels: (10.3, 20.7) and (30.2, 60.1) give {10, 20, 21, 41}.
    rect[0] = int32_t(std::floor(q2[0]));
    rect[1] = int32_t(std::floor(q2[1]));
    rect[2] = int32_t(std::ceil(q0[0])) - rect[0];
    rect[3] = int32_t(std::ceil(q0[1])) - rect[1];
}

// Overlap is only a quick rejection. A hit needs one corner of the screen box that lies both in
// the region and in the selection.
bool VolumenCilindro::TestRectanguloEnRegion(const CProyeccion& camara, const int32_t* sel, const int32_t*,
                                             const CPoligono2D& region) {
    int32_t r[4];
    GetRectPantalla(camara, r);
    if (!SolapanRects(r, sel)) return false;
    const int32_t esquinas[4][2] = {
        {r[0], r[1]}, {r[0] + r[2], r[1]}, {r[0], r[1] + r[3]}, {r[0] + r[2], r[1] + r[3]}};
    for (const auto& e : esquinas)
        if (region.IsPuntoDentro(float(e[0]), float(e[1])) && IsPuntoEnRect(sel, e)) return true;
    return false;
}

// Rounder outline than GetContorno: two rings of 10 points, 36 degrees apart, joined by UneAnillos
// into 12 points when the ring's left and right extremes differ.
bool VolumenCilindro::GetContornoFino(const CProyeccion& camara, CPoligono2DFijo& contorno) {
    CPoligono2DFijo abajo, arriba;
    abajo.Resize(10);
    arriba.Resize(10);
    const float k = m_radio * camara.GetSinPitch();
    const float* o = m_comun.pos;
    for (int32_t i = 0; i < 10; i++) {
        const double a =
            Radianes(static_cast<uint32_t>(static_cast<int64_t>(i * 36.0 * 2147483648.0 / 180.0)));
        const float x = o[0] + m_radio * float(std::cos(a)), y = o[1] + m_radio * float(std::sin(a));
        const float p0[3] = {x, y, o[2] - k}, p1[3] = {x, y, o[2] + m_altura + k};
        float s[2];
        camara.TransformPunto2D(s, p0);
        // Both rings take the same index for the same direction, as UneAnillos requires.
        abajo[i] = {s[0], s[1]};
        camara.TransformPunto2D(s, p1);
        arriba[i] = {s[0], s[1]};
    }
    UneAnillos(abajo, arriba, contorno);
    return true;
}

// Writes six points, so GetNumVertices has to agree with it.
void VolumenCilindro::GetVertices(CPunto3D* salida, const CProyeccion& camara) const {
    const float k = m_radio * camara.GetSinPitch();
    const float* o = m_comun.pos;
    auto punto = [&](uint32_t cuartos, float z) {
        float c, s;
        GetGiroCamara(camara, &c, &s, cuartos);
        return CPunto3D{o[0] + m_radio * c, o[1] + m_radio * s, z};
    };
    const float arriba = o[2] + m_altura + k, abajo = o[2] - k;
    // Quarter turn 3 is the side IsOculto treats as nearer the camera. The far side is sampled
    // only at the top and the near side only at the bottom, which follows the silhouette seen from
    // above.
    salida[0] = punto(0, arriba);
    salida[1] = punto(1, arriba);
    salida[2] = punto(2, arriba);
    salida[3] = punto(2, abajo);
    salida[4] = punto(3, abajo);
    salida[5] = punto(0, abajo);
}

int32_t VolumenCilindro::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    // The shape's fields are zeroed before loading, so an invalid or broken record leaves no old
    // dimensions behind.
    if (!bEscribe) {
        Libera();
        m_angulo = 0;
        m_radio = m_altura = 0.0f;
    }
    if (SerializeComun(bEscribe, flujo) != 0) return 1;
    if (!m_valido) return 0;
    // This order is the saved format: angle, radius, height.
    if (SerializeU32(bEscribe, &m_angulo, flujo) != 0 || SerializeF32(bEscribe, &m_radio, flujo) != 0 ||
        SerializeF32(bEscribe, &m_altura, flujo) != 0) {
        m_valido = 0;
        return 1;
    }
    return 0;
}

// --- Charco ----------------------------------------------------------------------------------

int32_t Charco::Read(CNodoEtiqueta* nodo) {
    SetRadio(nodo ? nodo->GetInt("RADIO", 0) : 0);
    ReadPosFija(nodo);
    return 0;
}

// Stores the radius twice: m_radioCharco shapes the outline and the vertices, m_comun.radio serves
// the common screen tests. They must stay equal.
void Charco::SetRadio(int32_t radio) {
    Libera();
    m_radioCharco = radio;
    ClearComun();
    m_comun.radio = radio;
    m_valido = 1;
}

// A flat circle of 20 points at the height of pos; one point behind the near plane in a 3D
// scenario discards the whole outline.
bool Charco::GetContorno(const CProyeccion& camara, CPoligono2DFijo& contorno) {
    CPunto3D p[20];
    const float* o = m_comun.pos;
    for (int32_t k = 0; k < 20; k++) {
        const double a = AnguloCirculo20(k);
        p[k] = {o[0] + float(m_radioCharco * std::cos(a)), o[1] + float(m_radioCharco * std::sin(a)), o[2]};
    }
    return ProyectaContorno(camara, p, 20, contorno);
}

bool Charco::TestPunto(const CProyeccion& camara, const int32_t* punto, const int32_t*) {
    CPoligono2DFijo c;
    return GetContorno(camara, c) && IsPuntoEnContorno(c, punto);
}

// Only the projected centre, supplied by TestRectanguloPantalla, decides; a selection that merely
// touches the rim does not count.
bool Charco::TestRectangulo(const CProyeccion&, const int32_t* rect, const int32_t* centro) {
    return IsPuntoEnRect(rect, centro);
}

void Charco::GetVertices(CPunto3D* salida, const CProyeccion&) const {
    const float* o = m_comun.pos;
    const float r = float(m_radioCharco);
    salida[0] = {o[0] + r, o[1], o[2]};
    salida[1] = {o[0], o[1] + r, o[2]};
    salida[2] = {o[0] - r, o[1], o[2]};
    salida[3] = {o[0], o[1] - r, o[2]};
    // A fifth point above the centre at the owner's height: while it is in view, IsOculto does not
    // call the disc hidden, even if its rim is covered. GetNumVertices has to count it.
    salida[4] = {o[0], o[1], o[2] + m_comun.altura};
}

int32_t Charco::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) {
        Libera();
        m_radioCharco = 0;
    }
    if (SerializeComun(bEscribe, flujo) != 0) return 1;
    if (!m_valido) return 0;
    // Saved apart from the common radius, since the outline is built from this field.
    if (SerializeI32(bEscribe, &m_radioCharco, flujo) != 0) {
        m_valido = 0;
        return 1;
    }
    return 0;
}

// --- CharcoRectangular -----------------------------------------------------------------------

int32_t CharcoRectangular::Read(CNodoEtiqueta* nodo) {
    int32_t ancho = 0, alto = 0, angulo = 0;
    CNodoEtiqueta* a = nodo ? nodo->GetHijo("ANCHO") : nullptr;
    if (a) {
        // "ALTO" and "ANGULO" are read only when "ANCHO" exists, and the angle only when "ALTO"
        // does too; whatever is skipped stays 0.
        ancho = a->ToInt();
        if (CNodoEtiqueta* h = nodo->GetHijo("ALTO")) {
            alto = h->ToInt();
            // Leaves before SetRectangulo, so a bad angle keeps the volume as it was, valid flag
            // included.
            if (!LeeAngulo(nodo, &angulo)) return 1;
        }
    }
    SetRectangulo(ancho, alto, angulo);
    ReadPosFija(nodo);
    return 0;
}

void CharcoRectangular::SetRectangulo(int32_t ancho, int32_t alto, int32_t angulo) {
    Libera();
    m_ancho = ancho;
    m_alto = alto;
    m_angulo = angulo;
    ClearComun();
    // The longer side always encloses the rectangle: 40 by 30 has a half diagonal of 25 and stores
    // 40.
    m_comun.radio = ancho > alto ? ancho : alto;
    m_valido = 1;
}

void CharcoRectangular::Esquinas(CPunto3D* p) const {
    // Halved toward minus infinity, as an arithmetic shift does.
    const int32_t hw = m_ancho >> 1, hh = m_alto >> 1;
    const double a = Radianes(uint32_t(m_angulo));
    const float c = float(std::cos(a)), s = float(std::sin(a));
    const float esquinas[4][2] = {
        {-float(hw), float(hh)}, {float(hw), float(hh)}, {float(hw), -float(hh)}, {-float(hw), -float(hh)}};
    const float* o = m_comun.pos;
    for (int i = 0; i < 4; i++) {
        const float x = esquinas[i][0], y = esquinas[i][1];
        // Turns the corner about the centre, then moves it to pos. For 40 by 30 at 90 degrees,
        // corner (-20, 15) becomes (-15, -20).
        p[i] = {x * c - y * s + o[0], x * s + y * c + o[1], o[2]};
    }
}

bool CharcoRectangular::GetContorno(const CProyeccion& camara, CPoligono2DFijo& contorno) {
    CPunto3D p[4];
    Esquinas(p);
    return ProyectaContorno(camara, p, 4, contorno);
}

bool CharcoRectangular::TestPunto(const CProyeccion& camara, const int32_t* punto, const int32_t*) {
    CPoligono2DFijo c;
    return GetContorno(camara, c) && IsPuntoEnContorno(c, punto);
}

// The centre decides, but the outline must also project: a corner behind the near plane in 3D
// rejects the selection.
bool CharcoRectangular::TestRectangulo(const CProyeccion& camara, const int32_t* rect,
                                       const int32_t* centro) {
    CPoligono2DFijo c;
    return GetContorno(camara, c) && IsPuntoEnRect(rect, centro);
}

void CharcoRectangular::GetVertices(CPunto3D* salida, const CProyeccion&) const {
    Esquinas(salida);
}

// Same scheme as the disc: old dimensions are dropped before loading, then width, height and angle
// follow the common block.
int32_t CharcoRectangular::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) {
        Libera();
        m_ancho = m_alto = m_angulo = 0;
    }
    if (SerializeComun(bEscribe, flujo) != 0) return 1;
    if (!m_valido) return 0;
    if (SerializeI32(bEscribe, &m_ancho, flujo) != 0 || SerializeI32(bEscribe, &m_alto, flujo) != 0 ||
        SerializeI32(bEscribe, &m_angulo, flujo) != 0) {
        m_valido = 0;
        return 1;
    }
    return 0;
}

// --- CircularVertical ------------------------------------------------------------------------

int32_t CircularVertical::Read(CNodoEtiqueta* nodo) {
    int32_t radio = 0, angulo = 0;
    if (CNodoEtiqueta* r = nodo ? nodo->GetHijo("RADIO") : nullptr) {
        radio = r->ToInt();
        // As with the rectangle, a bad angle returns before the volume is changed; without "RADIO"
        // the angle is not even read.
        if (!LeeAngulo(nodo, &angulo)) return 1;
    }
    SetCirculo(radio, angulo);
    ReadPosFija(nodo);
    return 0;
}

void CircularVertical::SetCirculo(int32_t radio, int32_t angulo) {
    Libera();
    m_radioDisco = radio;
    m_angulo = angulo;
    ClearComun();
    m_comun.radio = radio;
    m_valido = 1;
}

// a runs around the disc and m_angulo turns its horizontal diameter on the ground. With radius 10
// and m_angulo 0, a = 0 gives an offset of (10, 0, 0) and a = 90 degrees gives (0, 0, 10).
CPunto3D CircularVertical::PuntoDisco(double a) const {
    const double t = Radianes(uint32_t(m_angulo));
    const float r = float(m_radioDisco), ca = float(std::cos(a));
    const float* o = m_comun.pos;
    return {o[0] + r * ca * float(std::cos(t)), o[1] + r * ca * float(std::sin(t)),
            o[2] + r * float(std::sin(a))};
}

bool CircularVertical::GetContorno(const CProyeccion& camara, CPoligono2DFijo& contorno) {
    CPunto3D p[20];
    for (int32_t k = 0; k < 20; k++)
        p[k] = PuntoDisco(AnguloCirculo20(k));
    return ProyectaContorno(camara, p, 20, contorno);
}

bool CircularVertical::TestPunto(const CProyeccion& camara, const int32_t* punto, const int32_t*) {
    CPoligono2DFijo c;
    return GetContorno(camara, c) && IsPuntoEnContorno(c, punto);
}

bool CircularVertical::TestRectangulo(const CProyeccion&, const int32_t* rect, const int32_t* centro) {
    return IsPuntoEnRect(rect, centro);
}

// Steps of a quarter turn, kept unsigned because k = 3 gives 0xC0000000: one side, the top, the
// other side, the bottom.
void CircularVertical::GetVertices(CPunto3D* salida, const CProyeccion&) const {
    for (int32_t k = 0; k < 4; k++)
        salida[k] = PuntoDisco(Radianes(uint32_t(k) * 0x40000000u));
}

int32_t CircularVertical::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) {
        Libera();
        m_radioDisco = m_angulo = 0;
    }
    if (SerializeComun(bEscribe, flujo) != 0) return 1;
    if (!m_valido) return 0;
    // Radius before angle; a failure on either clears the valid flag, so a half-read disc is never
    // used as loaded.
    if (SerializeI32(bEscribe, &m_radioDisco, flujo) != 0 || SerializeI32(bEscribe, &m_angulo, flujo) != 0) {
        m_valido = 0;
        return 1;
    }
    return 0;
}

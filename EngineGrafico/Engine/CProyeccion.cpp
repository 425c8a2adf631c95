// The two view transforms and their saved records.
#include "EngineGrafico/Engine/CProyeccion.h"

#include "utils/Geometria/Finitos.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cfloat>
#include <cmath>

namespace {
// Turns world points into screen points and back, once through a plain rotation and once through a
// 4x4 perspective matrix. The Init calls work out the matrices, and the transforms then read what
// was stored, so a view must be initialised before it is used. In the perspective kind the matrix
// works on axes (x, -z, y) of the world: points are swapped before the matrix and swapped back
// after its inverse. A change of zoom repeats the whole setup, because eye, matrices and near
// plane all depend on it.
const float g_puntoCero[3] = {0.0f, 0.0f, 0.0f};

// Row-vector 4x4 matrices, as the device's matrix helpers lay them out.
void Multiplica(float* r, const float* a, const float* b) {
    // The product is built apart, so r may be the same array as a or b.
    float t[16];
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++) {
            float s = 0.0f;
            for (int k = 0; k < 4; k++)
                s += a[i * 4 + k] * b[k * 4 + j];
            t[i * 4 + j] = s;
        }
    for (int i = 0; i < 16; i++)
        r[i] = t[i];
}

// Gauss-Jordan in double; a singular matrix leaves the identity.
void Invierte(float* r, const float* m) {
    double a[4][8];
    // The right half starts as the identity; the row steps that reduce the left half to the
    // identity turn the right half into the inverse.
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 8; j++)
            a[i][j] = j < 4 ? m[i * 4 + j] : (j - 4 == i ? 1.0 : 0.0);
    for (int c = 0; c < 4; c++) {
        int p = c;
        // The largest entry left in the column becomes the pivot, which keeps the division below
        // away from zero and tiny values while a better row exists.
        for (int i = c + 1; i < 4; i++)
            if (std::fabs(a[i][c]) > std::fabs(a[p][c])) p = i;
        if (std::fabs(a[p][c]) < 1e-30) {
            for (int i = 0; i < 16; i++)
                r[i] = i % 5 == 0 ? 1.0f : 0.0f;
            return;
        }
        for (int j = 0; j < 8; j++)
            std::swap(a[c][j], a[p][j]);
        // Copied first, because the loop overwrites a[c][c] itself; f below is copied for the same
        // reason.
        const double d = a[c][c];
        for (int j = 0; j < 8; j++)
            a[c][j] /= d;
        // Clearing the column above the pivot as well as below it leaves no back substitution to
        // do.
        for (int i = 0; i < 4; i++)
            if (i != c) {
                const double f = a[i][c];
                for (int j = 0; j < 8; j++)
                    a[i][j] -= f * a[c][j];
            }
    }
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            r[i * 4 + j] = static_cast<float>(a[i][j + 4]);
}

// A zero vector stays zero instead of being divided by its length.
void Normaliza(float* v) {
    const float l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (l > 0.0f)
        for (int i = 0; i < 3; i++)
            v[i] /= l;
}

// r must not be the same array as a or b: its first components are written before the last ones
// have been computed.
void Cruz(float* r, const float* a, const float* b) {
    r[0] = a[1] * b[2] - a[2] * b[1];
    r[1] = a[2] * b[0] - a[0] * b[2];
    r[2] = a[0] * b[1] - a[1] * b[0];
}

float Punto3(const float* a, const float* b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

void MiraRH(float* m, const float* ojo, const float* objetivo, const float* arriba) {
    // z points from the target back to the eye, so the view looks along its own -z.
    float z[3] = {ojo[0] - objetivo[0], ojo[1] - objetivo[1], ojo[2] - objetivo[2]}, x[3], y[3];
    Normaliza(z);
    Cruz(x, arriba, z);
    Normaliza(x);
    // z and x are perpendicular and of unit length, so y needs no normalising.
    Cruz(y, z, x);
    const float f[16] = {x[0],
                         y[0],
                         z[0],
                         0,
                         x[1],
                         y[1],
                         z[1],
                         0,
                         x[2],
                         y[2],
                         z[2],
                         0,
                         -Punto3(x, ojo),
                         -Punto3(y, ojo),
                         -Punto3(z, ojo),
                         1};
    for (int i = 0; i < 16; i++)
        m[i] = f[i];
}

// Depth comes out as 0 at zn and 1 at zf after the division by w. The -1 puts the distance ahead
// of the eye into w, and that division is what makes distant things smaller.
void PerspectivaRH(float* m, float l, float r, float b, float t, float zn, float zf) {
    const float f[16] = {2 * zn / (r - l),
                         0,
                         0,
                         0,
                         0,
                         2 * zn / (t - b),
                         0,
                         0,
                         (l + r) / (r - l),
                         (t + b) / (t - b),
                         zf / (zn - zf),
                         -1,
                         0,
                         0,
                         zn * zf / (zn - zf),
                         0};
    for (int i = 0; i < 16; i++)
        m[i] = f[i];
}

// [x y z 1] x M, divided by w (0 for a point at infinity).
void TransformaCoord(float* r, const float* v, const float* m) {
    float t[4];
    for (int j = 0; j < 4; j++)
        t[j] = v[0] * m[j] + v[1] * m[4 + j] + v[2] * m[8 + j] + m[12 + j];
    // With w at 0 the coordinates stay undivided, so no infinity or NaN comes from the division.
    const float w = t[3] != 0.0f ? t[3] : 1.0f;
    for (int j = 0; j < 3; j++)
        r[j] = t[j] / w;
}

} // namespace

// The signed value spans half a turn each way: 2^30 gives pi/2 and INT32_MIN gives -pi.
double AnguloARadianes(int32_t angulo) {
    return angulo * (2.0 * M_PI / 4294967296.0);
}

namespace {
// Quarter turns are exact in binary angles: their sines and cosines are kept exact too, so a camera
// straight down has a pitch cosine of 0, not of a rounding remainder.
void SenoCoseno(int32_t angulo, float* seno, float* coseno) {
    // Taken as unsigned, the top two bits count quarter turns: 0x40000000 gives index 1, sine 1
    // and cosine 0, while -2^30 gives index 3, sine -1 and cosine 0.
    const uint32_t a = static_cast<uint32_t>(angulo);
    if ((a & 0x3FFFFFFFu) == 0) {
        static const float s[4] = {0.0f, 1.0f, 0.0f, -1.0f}, c[4] = {1.0f, 0.0f, -1.0f, 0.0f};
        *seno = s[a >> 30];
        *coseno = c[a >> 30];
        return;
    }
    const double r = AnguloARadianes(angulo);
    *seno = static_cast<float>(std::sin(r));
    *coseno = static_cast<float>(std::cos(r));
}
} // namespace

// The default for kinds without an eye point: a shared constant, so the pointer is never null and
// stays valid.
const float* CProyeccion::GetOjo() const {
    return g_puntoCero;
}

// --- Camera kind -----------------------------------------------------------------------------

int32_t CProyeccionCamara::Init(int32_t yaw, int32_t pitch, const float* origen) {
    float cy, sy, cp, sp;
    SenoCoseno(yaw, &sy, &cy);
    SenoCoseno(pitch, &sp, &cp);
    m_yaw = yaw;
    m_pitch = pitch;
    // Row 0 is the screen's right and row 2 its down direction. Row 1 serves for depth, but with
    // its first two terms negated on use. At yaw 0 and pitch 0 a point 1 higher lands 1 row
    // further up, and depth grows along world y.
    const float f[3][3] = {{cy, sy, 0.0f}, {cp * sy, -cp * cy, -sp}, {sy * sp, -cy * sp, -cp}};
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            m[i][j] = f[i][j];
    for (int i = 0; i < 3; i++)
        m_origen[i] = origen[i];
    m_bInicializada = 1;
    return 0;
}

// Reads just two floats of origen; the depth offset becomes 0.
int32_t CProyeccionCamara::Init2D(int32_t yaw, int32_t pitch, const float* origen) {
    const float o[3] = {origen[0], origen[1], 0.0f};
    return Init(yaw, pitch, o);
}

void CProyeccionCamara::TransformVector(float* s, const float* p) const {
    // The term for p[2] is left out because m[0][2] is 0: height never moves a point sideways.
    s[0] = m[0][0] * p[0] + m[0][1] * p[1];
    s[1] = m[2][0] * p[0] + m[2][1] * p[1] + m[2][2] * p[2];
    s[2] = m[1][2] * p[2] - (m[1][0] * p[0] + m[1][1] * p[1]);
}

void CProyeccionCamara::TransformPunto(float* s, const float* p) const {
    TransformVector(s, p);
    for (int i = 0; i < 3; i++)
        s[i] += m_origen[i];
}

void CProyeccionCamara::TransformPunto2D(float* s, const float* p) const {
    float t[3];
    TransformPunto(t, p);
    s[0] = t[0];
    s[1] = t[1];
}

void CProyeccionCamara::TransformPuntoEntero(int32_t* s, const float* p) const {
    float t[2];
    TransformPunto2D(t, p);
    // Rounding down keeps the pixel grid even across zero: -0.5 goes to -1, where a plain cast
    // would give 0.
    s[0] = EnteroAcotado(std::floor(t[0]));
    s[1] = EnteroAcotado(std::floor(t[1]));
}

// Undoes TransformPunto for a known height z. The screen gives the parts along rows 0 and 2; a is
// the negated depth, solved so that the height comes out as z. Looking straight down, m[1][2] is
// -1 and m[2][2] is 0, so a is simply z.
void CProyeccionCamara::DesTransforma(float* s, const float* pantalla, float z) const {
    const float dy = pantalla[1] - m_origen[1], dx = pantalla[0] - m_origen[0];
    // Looking level (pitch 0) no screen row stands for a height: the point at depth 0 is taken.
    const float a = m[1][2] != 0.0f ? (dy * m[2][2] - z) / m[1][2] : 0.0f;
    s[0] = a * m[1][0] + dy * m[2][0] + dx * m[0][0];
    s[1] = a * m[1][1] + dy * m[2][1] + dx * m[0][1];
    s[2] = z;
}

float CProyeccionCamara::GetTanPitch() const {
    // Straight down the tangent has no value: the largest float of its sign stands for it.
    if (m[2][2] == 0.0f) return m[1][2] <= 0.0f ? FLT_MAX : -FLT_MAX;
    return m[1][2] / m[2][2];
}

float CProyeccionCamara::GetPitchRadianes() const {
    const float c = -m[2][2];
    // The clamp keeps acos within its domain, where it would otherwise return NaN. The result lies
    // in 0 to pi, so a pitch and its negative give the same value.
    return static_cast<float>(std::acos(c > 1.0f ? 1.0f : c < -1.0f ? -1.0f : c));
}

// Undoes GetAltoVertical. Looking straight down a height has no extent on screen, so h is returned
// as it came.
float CProyeccionCamara::DeshazAltoVertical(float h, const float*) const {
    const float c = GetCosPitch();
    return c != 0.0f ? h / c : h;
}

// Turns by yaw alone, pitch left out: at a quarter turn (1, 0) becomes (0, -1).
void CProyeccionCamara::Rota2D(float* s, const float* v) const {
    const float cy = m[0][0], sy = m[0][1];
    s[0] = cy * v[0] + sy * v[1];
    s[1] = cy * v[1] - sy * v[0];
}

void CProyeccionCamara::GetMatriz(float* s) const {
    // Rows in the order right, down, depth, with the signs of row 1 already applied: multiplying a
    // vector by this matrix gives the same as TransformVector.
    const float f[9] = {m[0][0], m[0][1], m[0][2], m[2][0], m[2][1], m[2][2], -m[1][0], -m[1][1], m[1][2]};
    for (int i = 0; i < 9; i++)
        s[i] = f[i];
}

// --- Perspective kind ------------------------------------------------------------------------

int32_t CProyeccionPerspectiva::s_anchoPantalla = 800;
// Read at each plain Init, so a change reaches an existing view only when Init runs again; Rebuild
// keeps the size stored in the view.
int32_t CProyeccionPerspectiva::s_altoPantalla = 600;

int32_t CProyeccionPerspectiva::InitCompleto(int32_t yaw, int32_t pitch, float zoom, float tx, float ty,
                                             float tz, int32_t ancho, int32_t alto, float fov, float,
                                             float cerca, float lejos, bool usarCerca) {
    m_yaw = yaw;
    m_pitch = pitch;
    m_zoom = zoom;
    m_objetivo[0] = tx;
    m_objetivo[1] = ty;
    m_objetivo[2] = tz;
    m_ancho = ancho;
    m_alto = alto;
    m_fov = fov;
    m_lejos = lejos;
    // The aspect comes from the size given here, not from the unnamed parameter; a height of 0
    // gives 1.
    m_aspecto = alto != 0 ? static_cast<float>(ancho) / static_cast<float>(alto) : 1.0f;
    if (usarCerca) {
        m_cerca = cerca;
        // The field of view is doubled only in this branch, and the doubled value is the one kept.
        m_fov *= 2.0f;
    } else {
        m_cerca = 30.0f;
    }
    // Needs m_zoom, stored above: zoom 1 puts the eye 600 from the target.
    const float d = GetDistanciaOjo();
    const double y = AnguloARadianes(yaw), p = AnguloARadianes(pitch);
    // The eye sits on a sphere around the target. At yaw 0 and pitch 0 it is d back along world y;
    // a positive pitch raises it.
    m_ojo[0] = tx + d * static_cast<float>(std::cos(p) * std::sin(y));
    m_ojo[1] = ty + d * static_cast<float>(-std::cos(p) * std::cos(y));
    m_ojo[2] = tz + d * static_cast<float>(std::sin(p));
    const float ojo[3] = {m_ojo[0], -m_ojo[2], m_ojo[1]};
    const float objetivo[3] = {tx, -tz, ty};
    // World up, written in the swapped axes (x, -z, y).
    const float arriba[3] = {0.0f, -1.0f, 0.0f};
    float vista[16], proy[16];
    MiraRH(vista, ojo, objetivo, arriba);
    const float s = std::sin(m_fov / 2.0f), c = std::cos(m_fov / 2.0f);
    // Half sizes of the view at the near plane. Dividing by 800 for both width and height fixes
    // the scale per pixel, so a larger view shows more instead of stretching. For 800 x 600, field
    // 1 and near 30, w is about 16.4 and h about 12.3.
    const float w = s * ancho * m_cerca / (c * 800.0f), h = s * alto * m_cerca / (c * 800.0f);
    PerspectivaRH(proy, -w, w, -h, h, m_cerca, m_lejos);
    // Vectors are rows, so the view matrix comes first and the projection second.
    Multiplica(m_matriz, vista, proy);
    Invierte(m_inversa, m_matriz);
    float dir[3] = {tx - m_ojo[0], ty - m_ojo[1], tz - m_ojo[2]};
    Normaliza(dir);
    const float pc[3] = {m_ojo[0] + m_cerca * dir[0], m_ojo[1] + m_cerca * dir[1],
                         m_ojo[2] + m_cerca * dir[2]};
    for (int i = 0; i < 3; i++)
        m_planoCerca[i] = dir[i];
    // The normal points away from the eye, so the plane gives 0 at distance m_cerca, positive
    // beyond it and -m_cerca at the eye itself.
    m_planoCerca[3] = -Punto3(dir, pc);
    m_bInicializada = 1;
    return 0;
}

int32_t CProyeccionPerspectiva::Init(int32_t yaw, int32_t pitch, const float* o) {
    return InitCompleto(yaw, pitch, 1.0f, o[0], o[1], o[2], s_anchoPantalla, s_altoPantalla, 1.0f,
                        4.0f / 3.0f, 1.0f, 2750.0f, false);
}

int32_t CProyeccionPerspectiva::Init2D(int32_t yaw, int32_t pitch, const float* origen) {
    const float o[3] = {origen[0], origen[1], 0.0f};
    return Init(yaw, pitch, o);
}

void CProyeccionPerspectiva::TransformPunto2(float* s, const float* p) const {
    const float d[3] = {p[0], -p[2], p[1]};
    TransformaCoord(s, d, m_matriz);
}

void CProyeccionPerspectiva::TransformPunto(float* s, const float* p) const {
    float n[3];
    TransformPunto2(n, p);
    // From -1..1 to pixels: in an 800 x 600 view (0, 0) lands on (400, 300). The row is flipped
    // because screen rows grow downwards.
    s[0] = (n[0] + 1.0f) * m_ancho / 2.0f;
    s[1] = (1.0f - n[1]) * m_alto / 2.0f;
    s[2] = n[2];
}

void CProyeccionPerspectiva::TransformPunto2D(float* s, const float* p) const {
    float t[3];
    TransformPunto(t, p);
    s[0] = t[0];
    s[1] = t[1];
}

void CProyeccionPerspectiva::TransformPuntoEntero(int32_t* s, const float* p) const {
    float t[2];
    TransformPunto2D(t, p);
    // The cast cuts towards zero, so -0.5 gives 0, unlike the rounding down of the camera kind.
    s[0] = static_cast<int32_t>(t[0]);
    s[1] = static_cast<int32_t>(t[1]);
}

void CProyeccionPerspectiva::DesTransforma(float* s, const float* pantalla, float z) const {
    const float mw = m_ancho / 2.0f, mh = m_alto / 2.0f;
    // Only the line through the eye and the pixel matters, so the depth given here just picks some
    // point on it. A view of size 0 takes the centre instead of dividing by 0.
    const float n[3] = {mw != 0.0f ? (pantalla[0] - mw) / mw : 0.0f,
                        mh != 0.0f ? -(pantalla[1] - mh) / mh : 0.0f, m_cerca};
    float q[3];
    TransformaCoord(q, n, m_inversa);
    const float* e = m_ojo;
    // A ray parallel to the ground never reaches the height: the point under the eye is taken.
    const float den = -q[1] - e[2];
    const float t = den != 0.0f ? (z - e[2]) / den : 0.0f;
    s[0] = e[0] + (q[0] - e[0]) * t;
    s[1] = e[1] + (q[2] - e[1]) * t;
    s[2] = z;
}

float CProyeccionPerspectiva::GetTanPitch() const {
    const double p = AnguloARadianes(m_pitch);
    const double c = std::cos(p);
    // The cosine of a quarter turn in double is a tiny remainder, not 0, so a limit decides here
    // where the camera kind can compare exactly.
    if (std::fabs(c) < 1e-7) return std::sin(p) >= 0 ? FLT_MAX : -FLT_MAX;
    return static_cast<float>(std::tan(p));
}
float CProyeccionPerspectiva::GetCosYaw() const {
    return static_cast<float>(std::cos(AnguloARadianes(m_yaw)));
}
float CProyeccionPerspectiva::GetSinYaw() const {
    return static_cast<float>(std::sin(AnguloARadianes(m_yaw)));
}
float CProyeccionPerspectiva::GetSinPitch() const {
    return static_cast<float>(std::sin(AnguloARadianes(m_pitch)));
}
float CProyeccionPerspectiva::GetCosPitch() const {
    return static_cast<float>(std::cos(AnguloARadianes(m_pitch)));
}
float CProyeccionPerspectiva::GetPitchRadianes() const {
    return static_cast<float>(AnguloARadianes(m_pitch));
}

float CProyeccionPerspectiva::GetProfundidad(const float* p) const {
    float t[3];
    TransformPunto2(t, p);
    return t[2];
}

float CProyeccionPerspectiva::GetAltoPantalla(float h, const float* p) const {
    const float a[3] = {p[0], p[1] + h, p[2]}, b[3] = {p[0], p[1] - h, p[2]};
    float sa[3], sb[3];
    TransformPunto(sa, a);
    TransformPunto(sb, b);
    return sa[0] - sb[0];
}

float CProyeccionPerspectiva::GetAltoVertical(float h, const float* p) const {
    const float a[3] = {p[0], p[1], p[2] + h};
    float sp[3], sa[3];
    TransformPunto(sp, p);
    TransformPunto(sa, a);
    // Rows grow downwards, so a raised point that lands further up gives a positive result. It
    // depends on p, since the same height covers fewer pixels further away.
    return sp[1] - sa[1];
}

void CProyeccionPerspectiva::Rota2D(float* s, const float* v) const {
    const float cy = GetCosYaw(), sy = GetSinYaw();
    s[0] = cy * v[0] + sy * v[1];
    s[1] = cy * v[1] - sy * v[0];
}

float CProyeccionPerspectiva::DistanciaPlanoCerca(float x, float y, float z) const {
    return m_planoCerca[0] * x + m_planoCerca[1] * y + m_planoCerca[2] * z + m_planoCerca[3];
}

void CProyeccionPerspectiva::Rebuild() {
    // The stored field of view already includes any doubling; passing false keeps it from being
    // doubled again.
    InitCompleto(m_yaw, m_pitch, m_zoom, m_objetivo[0], m_objetivo[1], m_objetivo[2], m_ancho, m_alto, m_fov,
                 m_aspecto, m_cerca, m_lejos, false);
}

// Zoom moves the eye and leaves the field of view alone, so the eye, both matrices and the near
// plane must be worked out anew.
void CProyeccionPerspectiva::SetZoom(float zoom) {
    m_zoom = zoom;
    Rebuild();
}

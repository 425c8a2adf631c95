// The wall, fence, facade, panel and extruded-rectangle volumes.
#include "Juego/Volumenes/VolumenesPared.h"

#include "EngineGrafico/Engine/CProyeccion.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Contratos/RegistrosMapa.h"
#include "Juego/Objetos/Fachadas/CInfoFachada.h"
#include "Juego/Volumenes/CInfoValla.h"
#include "Juego/Volumenes/CServiciosVolumenes.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Geometria/Solapes.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>
#include <cmath>

namespace {

// The unit normal (-(b.y - a.y), b.x - a.x) of a segment, (0, 0) for a point.
void NormalUnidad(float ax, float ay, float bx, float by, float* nx, float* ny) {
    // From (0, 0) to (3, 4) the vector is (-4, 3) with length 5, so the normal is (-0.8, 0.6).
    const float x = -(by - ay), y = bx - ax, l = std::sqrt(x * x + y * y);
    *nx = l > 0 ? x / l : 0.0f;
    *ny = l > 0 ? y / l : 0.0f;
}

// Reports no failure, unlike Proyecta, so it suits outlines that must always come out.
void ProyectaF(const CProyeccion& camara, const CPunto3D& p, CPunto2D* s) {
    const float w[3] = {p.x, p.y, p.z};
    float r[2];
    camara.TransformPunto2D(r, w);
    *s = {r[0], r[1]};
}

} // namespace

// Turns the cursor into a line of sight through two heights and finds where, seen from above, it
// crosses the segment a-b. The result is the point on the upright plane over that segment.
bool PuntoBajoCursor(const CProyeccion& camara, const int32_t* punto, const CPunto3D& a, const CPunto3D& b,
                     CPunto3D* salida) {
    const float cursor[2] = {float(punto[0]), float(punto[1])};
    float r1[3], r2[3];
    camara.DesTransforma(r1, cursor, 100.0f);
    camara.DesTransforma(r2, cursor, -100.0f);
    const float ex = b.x - a.x, ey = b.y - a.y, lx = r2[0] - r1[0], ly = r2[1] - r1[1];
    const float den = lx * ey - ly * ex;
    // Zero means that the line of sight runs parallel to the segment in plan, or that a and b
    // share the same x and y. The output is then left unwritten.
    if (den == 0) return false;
    // r1 + s l = a + u e
    const float wx = a.x - r1[0], wy = a.y - r1[1];
    // s runs along the line of sight and u along the segment. Both heights are 200 apart, so s =
    // 0.25 puts the point 50 below r1.
    const float s = (wx * ey - wy * ex) / den, u = (wx * ly - wy * lx) / den;
    // Beyond either end the end point itself is returned, with its own height and not that of the
    // line of sight.
    if (u < 0)
        *salida = a;
    else if (u > 1)
        *salida = b;
    else
        *salida = {a.x + u * ex, a.y + u * ey, r1[2] - 200.0f * s};
    return true;
}

// --- Pared -----------------------------------------------------------------------------------

bool Pared::Mide(CPunto2D* a, CPunto2D* b, float* z, float* w) const {
    // Reads the floor heights afresh on each call, so the outline follows sectors whose height
    // changes. It fails before writing its outputs when the border lacks a sector on either side
    // or an end point.
    const CSector* propio = m_borde ? m_borde->sector : nullptr;
    const CSector* otro = m_borde ? m_borde->GetVecino() : nullptr;
    if (!propio || !otro || !m_borde->v0 || !m_borde->v1) return false;
    *a = *m_borde->v0;
    *b = *m_borde->v1;
    // z holds the heights of the border's own sector and w those of its neighbour; index 0 is v0
    // and index 1 is v1.
    z[0] = propio->GetAltura(a->x, a->y);
    z[1] = propio->GetAltura(b->x, b->y);
    w[0] = otro->GetAltura(a->x, a->y);
    w[1] = otro->GetAltura(b->x, b->y);
    return true;
}

// Places the volume at the middle of the wall and sizes its radius to hold the shapes GetContorno
// can draw.
int32_t Pared::SetPared(CBordeSector* borde) {
    Libera();
    ClearComun();
    m_valido = 1;
    m_borde = borde;
    CPunto2D a, b;
    float z[2], w[2];
    // A border that cannot be measured is still accepted and stays valid, but GetContorno fails
    // for it as long as Mide does.
    if (!Mide(&a, &b, z, w)) return 0;
    // Rejects a wall whose floors cross, with the own sector lower at one end and higher at the
    // other. Heights z = {0, 50} against w = {20, 20} are refused; z = {0, 20} passes, since the
    // floors merely meet at one end.
    if ((z[0] < w[0] || z[1] < w[1]) && (z[0] > w[0] || z[1] > w[1])) {
        m_valido = 0;
        return 1;
    }
    const float c[3] = {(a.x + b.x) / 2, (a.y + b.y) / 2, (z[0] + z[1] + w[0] + w[1]) / 4};
    float nx, ny;
    // The outline may be a strip reaching 10 units to either side of the border, so the radius has
    // to cover those offset points at both ends and both heights.
    NormalUnidad(a.x, a.y, b.x, b.y, &nx, &ny);
    nx *= 10, ny *= 10;
    float mayor = 0;
    for (int e = 0; e < 2; e++) {
        const CPunto2D& p = e == 0 ? a : b;
        for (float signo : {1.0f, -1.0f})
            for (float altura : {z[e], w[e]}) {
                const float dx = p.x + signo * nx - c[0], dy = p.y + signo * ny - c[1], dz = altura - c[2];
                // Squares are compared and one root is taken at the end, which finds the same
                // farthest point.
                mayor = std::max(mayor, dx * dx + dy * dy + dz * dz);
            }
    }
    m_comun.radio = RadioEntero(std::sqrt(mayor));
    SetPosicion(c, 0.0f);
    return 0;
}

bool Pared::GetContorno(const CProyeccion& camara, CPoligono2DFijo& contorno) {
    CPunto2D a, b;
    float z[2], w[2];
    if (!m_valido || !Mide(&a, &b, z, w)) return false;
    float nx, ny;
    NormalUnidad(a.x, a.y, b.x, b.y, &nx, &ny);
    const float u[2] = {nx, ny};
    float vista[2];
    camara.Rota2D(vista, u);
    const float s = vista[1];
    CPunto3D p[4];
    // The sign of the normal's y in view tells which side is seen. When the wall rises towards the
    // viewer's side by more than the 0.1 margin, the upright face between the two floors is drawn;
    // otherwise a flat strip along the higher edge.
    if ((s < -0.1f && z[0] < w[0]) || (s > 0.1f && z[0] > w[0])) {
        p[0] = {a.x, a.y, z[0]};
        p[1] = {a.x, a.y, w[0]};
        p[2] = {b.x, b.y, w[1]};
        p[3] = {b.x, b.y, z[1]};
    } else if (z[0] >= w[0]) {
        // The strip is 20 units wide and lies at the own sector's height, the higher one here.
        p[0] = {a.x - 10 * nx, a.y - 10 * ny, z[0]};
        p[1] = {a.x + 10 * nx, a.y + 10 * ny, z[0]};
        p[2] = {b.x + 10 * nx, b.y + 10 * ny, z[1]};
        p[3] = {b.x - 10 * nx, b.y - 10 * ny, z[1]};
    } else {
        // The neighbour is higher in this case, so the strip takes its heights, and the two sides
        // are listed the other way round.
        p[0] = {a.x + 10 * nx, a.y + 10 * ny, w[0]};
        p[1] = {a.x - 10 * nx, a.y - 10 * ny, w[0]};
        p[2] = {b.x - 10 * nx, b.y - 10 * ny, w[1]};
        p[3] = {b.x + 10 * nx, b.y + 10 * ny, w[1]};
    }
    contorno.Resize(4);
    for (int i = 0; i < 4; i++)
        ProyectaF(camara, p[i], &contorno[i]);
    return true;
}

bool Pared::TestPunto(const CProyeccion& camara, const int32_t* punto, const int32_t*) {
    CPoligono2DFijo c;
    return GetContorno(camara, c) && IsPuntoEnContorno(c, punto);
}

int32_t Pared::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) {
        Libera();
        m_borde = nullptr;
    }
    if (SerializeComun(bEscribe, flujo) != 0) return 1;
    if (!m_valido) return 0;
    // The border as its index in the array of the volume's scenario, -1 for none.
    CEscenario* esc = GetServiciosVolumenes()->GetEscenario(m_comun.escenario);
    // The scenario looked up above depends on m_comun.escenario, which SerializeComun must have
    // read first.
    int32_t indice = -1;
    // Only a pointer inside the scenario's array has an index: one equal to bordes + 7 is written
    // as 7, and one outside the array is written as -1.
    if (bEscribe && m_borde && esc && m_borde >= esc->bordes && m_borde < esc->bordes + esc->numBordes)
        indice = int32_t(m_borde - esc->bordes);
    if (SerializeI32(bEscribe, &indice, flujo) != 0) {
        m_valido = 0;
        return 1;
    }
    if (!bEscribe && indice >= 0) {
        // An index past the end makes the load fail. An index of -1 is no error: the volume stays
        // valid with a null border.
        if (!esc || uint32_t(indice) >= esc->numBordes) {
            m_valido = 0;
            return 1;
        }
        m_borde = &esc->bordes[indice];
    }
    return 0;
}

// --- VolumenValla ----------------------------------------------------------------------------

void VolumenValla::Normal(float* nx, float* ny) const {
    // Needs a non-null m_valla, which both callers check. Scaling the unit normal by 3 makes the
    // fence 6 units thick in its outline.
    NormalUnidad(m_valla->posIni[0], m_valla->posIni[1], m_valla->posFin[0], m_valla->posFin[1], nx, ny);
    *nx *= 3;
    *ny *= 3;
}

// A null fence is accepted and gives a valid volume without an outline.
int32_t VolumenValla::SetValla(CInfoValla* valla) {
    Libera();
    ClearComun();
    m_valido = 1;
    m_valla = valla;
    if (!valla) return 0;
    const float* a = valla->posIni;
    const float* b = valla->posFin;
    const float h = valla->altura;
    const float c[3] = {(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2 + h / 2};
    float nx, ny;
    Normal(&nx, &ny);
    // Distance from the centre to one corner of the box. A fence from (0, 0, 0) to (80, 0, 0) with
    // height 40 gives sqrt(40 x 40 + 3 x 3 + 20 x 20), about 44.8.
    const float dx = a[0] - c[0] + nx, dy = a[1] - c[1] + ny, dz = h / 2;
    m_comun.radio = RadioEntero(std::sqrt(dx * dx + dy * dy + dz * dz));
    SetPosicion(c, 0.0f);
    return 0;
}

// Builds the silhouette of the fence as a thin box: the lower edge runs from the leftmost to the
// rightmost base corner, then the upper edge comes back.
bool VolumenValla::GetContorno(const CProyeccion& camara, CPoligono2DFijo& contorno) {
    if (!m_valido || !m_valla) return false;
    const float* a = m_valla->posIni;
    const float* b = m_valla->posFin;
    const float z = a[2], h = m_valla->altura;
    float nx, ny;
    Normal(&nx, &ny);
    // The corners go round the footprint in order, which the index arithmetic modulo 4 below
    // depends on.
    const CPunto2D base[4] = {
        {a[0] + nx, a[1] + ny}, {a[0] - nx, a[1] - ny}, {b[0] - nx, b[1] - ny}, {b[0] + nx, b[1] + ny}};
    CPunto2D abajo[4], arriba[4];
    // One corner that cannot be projected discards the whole outline, so a partial polygon is
    // never returned.
    for (int i = 0; i < 4; i++)
        if (!Proyecta(camara, base[i].x, base[i].y, z, &abajo[i]) ||
            !Proyecta(camara, base[i].x, base[i].y, z + h, &arriba[i]))
            return false;
    // g becomes the leftmost base corner and k the rightmost. Strict comparisons keep the lower
    // index when two share the same x.
    int g = 0, k = 0;
    for (int i = 1; i < 4; i++) {
        if (abajo[i].x < abajo[g].x) g = i;
        if (abajo[i].x > abajo[k].x) k = i;
    }
    // Number of corners met going forward from g to k, both included. With g = 3 and k = 1 it is
    // (1 - 3 + 4) % 4 + 1 = 3: corners 3, 0 and 1 below, then 1, 2 and 3 above.
    const int n = (k - g + 4) % 4 + 1;
    // When the corner after k has the same screen x, the upper edge starts from that one instead.
    const int inicioArriba = abajo[(k + 1) % 4].x == abajo[k].x ? k + 1 : k;
    contorno.Resize(2 * n);
    for (int i = 0; i < n; i++) {
        contorno[i] = abajo[(g + i) % 4];
        contorno[n + i] = arriba[(inicioArriba + i) % 4];
    }
    return true;
}

bool VolumenValla::TestPunto(const CProyeccion& camara, const int32_t* punto, const int32_t*) {
    CPoligono2DFijo c;
    return GetContorno(camara, c) && IsPuntoEnContorno(c, punto);
}

// The fence is stored by name and looked up again on loading, so the name has to be known to the
// volume services by then.
int32_t VolumenValla::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) {
        Libera();
        m_valla = nullptr;
    }
    if (SerializeComun(bEscribe, flujo) != 0) return 1;
    if (!m_valido) return 0;
    char nombre[32] = {};
    if (bEscribe && m_valla) {
        // Copies a fixed 31 characters and closes the buffer itself, so a longer name is cut and
        // the text is always terminated.
        std::copy(m_valla->nombre, m_valla->nombre + 31, nombre);
        nombre[31] = 0;
    }
    if (SerializeNombreValla(bEscribe, nombre, flujo) != 0) {
        m_valido = 0;
        return 1;
    }
    if (!bEscribe && nombre[0]) {
        m_valla = GetServiciosVolumenes()->FindValla(nombre);
        // A stored name that finds no fence makes the load fail, whereas a record without a name
        // leaves m_valla null and the volume valid.
        if (!m_valla) {
            m_valido = 0;
            return 1;
        }
    }
    return 0;
}

// --- VolumenFachada --------------------------------------------------------------------------

uint8_t VolumenFachada::Libera() {
    // The flag belongs to this class, so it is dropped here before the base releases its part. The
    // facade pointer and indices are not touched; callers reset those.
    m_tieneFachada = 0;
    return CVolumenEspecial::Libera();
}

// Chooses three vertices that show which way the face turns and sizes the radius round the mean of
// the vertices. A null or empty facade gives 1 and leaves the volume released with no facade.
int32_t VolumenFachada::SetFachada(CInfoFachada* fachada) {
    Libera();
    m_fachada = nullptr;
    if (!fachada || fachada->vertices.empty()) return 1;
    const std::vector<CPunto3D>& v = fachada->vertices;
    const int32_t n = int32_t(v.size());
    // These stay in force if no real corner is found. GetContorno checks the first and third
    // against the vertex count before using them.
    m_indices[0] = 0, m_indices[1] = 1, m_indices[2] = 2;
    auto unidad = [](const CPunto3D& p, const CPunto3D& q, float* u) {
        u[0] = q.x - p.x, u[1] = q.y - p.y, u[2] = q.z - p.z;
        const float l = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
        // Written as a negated comparison so that a NaN length is refused along with zero.
        if (!(l > 0)) return false;
        for (int i = 0; i < 3; i++)
            u[i] /= l;
        return true;
    };
    // Looks for the first two consecutive edges that change direction, wrapping round at the last
    // vertex. For (0, 0, 0), (10, 0, 0), (20, 0, 0) the dot product is 1 and the angle 0, so the
    // search moves on.
    for (int32_t j = 0; j < n; j++) {
        const int32_t d = (j + 1) % n, e = (d + 1) % n;
        float u1[3], u2[3];
        // A repeated vertex gives no direction: it cannot tell the face's turn.
        if (!unidad(v[j], v[d], u1) || !unidad(v[d], v[e], u2)) continue;
        // Rounding can push the product of two unit vectors slightly above 1, where acos gives
        // NaN. NaN differs from 0, so without the clamp a straight run could pass for a corner.
        const float dot = std::clamp(u1[0] * u2[0] + u1[1] * u2[1] + u1[2] * u2[2], -1.0f, 1.0f);
        if (std::acos(dot) != 0) {
            m_indices[0] = j, m_indices[1] = d, m_indices[2] = e;
            break;
        }
    }
    // The centre is the mean of the vertices and not the middle of their box, so the radius is
    // measured to the farthest vertex.
    float c[3] = {};
    for (const CPunto3D& p : v) {
        c[0] += p.x, c[1] += p.y, c[2] += p.z;
    }
    for (float& x : c)
        x /= float(n);
    float mayor = 0;
    for (const CPunto3D& p : v)
        mayor = std::max(mayor, (p.x - c[0]) * (p.x - c[0]) + (p.y - c[1]) * (p.y - c[1]) +
                                    (p.z - c[2]) * (p.z - c[2]));
    ClearComun();
    m_comun.radio = RadioEntero(std::sqrt(mayor));
    m_valido = 1;
    m_tieneFachada = 1;
    m_fachada = fachada;
    SetPosicion(c, 0.0f);
    return 0;
}

bool VolumenFachada::GetContorno(const CProyeccion& camara, CPoligono2DFijo& contorno) {
    if (!m_valido || !m_fachada) return false;
    const std::vector<CPunto3D>& v = m_fachada->vertices;
    const int32_t n = int32_t(v.size());
    // The indices may come from a saved record, so they are compared with the present number of
    // vertices. The middle one is not used here.
    if (n == 0 || m_indices[0] >= n || m_indices[2] >= n) return false;
    CPoligono2DFijo tmp;
    // The outline has a fixed capacity; a facade with too many vertices for it has no outline.
    if (tmp.Resize(n) != 0) return false;
    for (int32_t i = 0; i < n; i++) {
        // With zonaSelCrece the vertices from the third on are raised by 100, so the area grows
        // while the first two stay: a height of 150 becomes 250.
        const float z = v[i].z + (m_fachada->zonaSelCrece && i >= 2 ? 100.0f : 0.0f);
        if (!Proyecta(camara, v[i].x, v[i].y, z, &tmp[i])) return false;
    }
    // The face counts as seen from the front when the first chosen vertex lies left of the third
    // on screen.
    if (tmp[m_indices[0]].x < tmp[m_indices[2]].x)
        contorno = tmp;
    else
        contorno.Resize(0); // seen from behind
    return true;
}

bool VolumenFachada::TestRectangulo(const CProyeccion& camara, const int32_t* rect, const int32_t*) {
    CPoligono2DFijo c;
    // A facade seen from behind gives true with no points, hence the check of the count.
    return GetContorno(camara, c) && c.GetNum() > 0 && SolapaRectanguloPoligono(rect, c);
}

bool VolumenFachada::TestPunto(const CProyeccion& camara, const int32_t* punto, const int32_t*) {
    CPoligono2DFijo c;
    if (!GetContorno(camara, c) || !IsPuntoEnContorno(c, punto)) return false;
    CPunto3D a, b, p;
    // Lying inside the outline is not enough. The cursor is also carried onto the plane over the
    // facade's base, and the facade decides whether that point belongs to its face.
    m_fachada->GetBase3D(&a, &b);
    return PuntoBajoCursor(camara, punto, a, b, &p) && m_fachada->IsPuntoEnCara(p);
}

int32_t VolumenFachada::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) {
        Libera();
        m_fachada = nullptr;
        m_indices[0] = 0, m_indices[1] = 1, m_indices[2] = 2;
    }
    if (SerializeComun(bEscribe, flujo) != 0) return 1;
    if (!m_valido) return 0;
    int32_t indice = bEscribe ? GetServiciosVolumenes()->GetIndiceFachada(m_fachada) : -1;
    if (bEscribe && !m_fachada) indice = -1;
    // Once one value fails, bien stops the remaining ones from being read or written.
    bool bien = SerializeI32(bEscribe, &indice, flujo) == 0;
    for (int32_t& i : m_indices)
        bien = bien && SerializeI32(bEscribe, &i, flujo) == 0;
    if (bien && !bEscribe && indice >= 0) {
        // An index that no longer yields a facade fails the load. With -1 this step is skipped,
        // leaving a valid volume whose flag is 0.
        m_fachada = GetServiciosVolumenes()->GetFachada(indice);
        bien = m_fachada != nullptr;
        m_tieneFachada = bien;
    }
    if (!bien) {
        m_valido = 0;
        m_tieneFachada = 0;
        return 1;
    }
    return 0;
}

// --- Mampara ---------------------------------------------------------------------------------

int32_t Mampara::SetMampara(const float* p, const float* q, float altura, bool dobleCara) {
    // The panel stands on the line from p to q. Both points are copied, so the caller's arrays
    // need not outlive the call.
    Libera();
    for (int i = 0; i < 3; i++) {
        m_extremo1[i] = p[i];
        m_extremo2[i] = q[i];
    }
    m_alturaPanel = altura;
    m_dobleCara = dobleCara;
    // The centre lies midway between p and the top above q, so the distance to p is half the
    // diagonal. With p = (0, 0, 0), q = (60, 0, 0) and height 80 the centre is (30, 0, 40) and the
    // distance 50.
    const float c[3] = {(p[0] + q[0]) / 2, (p[1] + q[1]) / 2, (p[2] + q[2] + altura) / 2};
    const float dx = c[0] - p[0], dy = c[1] - p[1], dz = c[2] - p[2];
    ClearComun();
    m_comun.radio = RadioEntero(std::sqrt(dx * dx + dy * dy + dz * dz));
    m_valido = 1;
    SetPosicion(c, 0.0f);
    return 0;
}

bool Mampara::GetContorno(const CProyeccion& camara, CPoligono2DFijo& contorno) {
    if (!m_valido) return false;
    const float* a = m_extremo1;
    const float* b = m_extremo2;
    // A one-sided panel has an outline only while its first end is left of the second on screen.
    // From the other side the result is false, not an empty outline.
    if (!m_dobleCara) {
        CPunto2D sa, sb;
        ProyectaF(camara, {a[0], a[1], a[2]}, &sa);
        ProyectaF(camara, {b[0], b[1], b[2]}, &sb);
        if (!(sa.x < sb.x)) return false;
    }
    const float h = m_alturaPanel;
    const CPunto3D p[4] = {
        {a[0], a[1], a[2]}, {b[0], b[1], b[2]}, {b[0], b[1], b[2] + h}, {a[0], a[1], a[2] + h}};
    return ProyectaContorno(camara, p, 4, contorno);
}

bool Mampara::TestPunto(const CProyeccion& camara, const int32_t* punto, const int32_t*) {
    CPoligono2DFijo c;
    if (!GetContorno(camara, c)) return false;
    if (!m_dobleCara && c[0].x > c[2].x) return false;
    return IsPuntoEnContorno(c, punto);
}

bool Mampara::TestRectangulo(const CProyeccion& camara, const int32_t* rect, const int32_t*) {
    CPoligono2DFijo c;
    return GetContorno(camara, c) && SolapaRectanguloPoligono(rect, c);
}

// Strip order, both base points and then both top points, unlike the perimeter order used in
// GetContorno.
void Mampara::GetVertices(CPunto3D* salida, const CProyeccion&) const {
    const float* a = m_extremo1;
    const float* b = m_extremo2;
    salida[0] = {a[0], a[1], a[2]};
    salida[1] = {b[0], b[1], b[2]};
    salida[2] = {a[0], a[1], a[2] + m_alturaPanel};
    salida[3] = {b[0], b[1], b[2] + m_alturaPanel};
}

int32_t Mampara::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) {
        // Everything is cleared before reading, so an invalid record, which stops after the common
        // part, leaves no old panel behind.
        Libera();
        for (int i = 0; i < 3; i++)
            m_extremo1[i] = m_extremo2[i] = 0.0f;
        m_alturaPanel = 0.0f;
        m_dobleCara = 0;
    }
    if (SerializeComun(bEscribe, flujo) != 0) return 1;
    if (!m_valido) return 0;
    if (SerializeF32s(bEscribe, m_extremo1, 3, flujo) != 0 ||
        SerializeF32s(bEscribe, m_extremo2, 3, flujo) != 0 ||
        SerializeF32(bEscribe, &m_alturaPanel, flujo) != 0 ||
        SerializeU8(bEscribe, &m_dobleCara, flujo) != 0) {
        m_valido = 0;
        return 1;
    }
    return 0;
}

// --- LinExtru --------------------------------------------------------------------------------

void LinExtru::Limpia() {
    m_ocultarInvertido = 0;
    m_anchDer = m_anchIzq = m_altura = m_despZ = m_despAtras = 0.0f;
    m_angulo = 0;
}

// Does not set a position: Esquinas works from m_comun.pos, so the rectangle follows wherever the
// volume is placed.
int32_t LinExtru::SetLinExtru(float altura, float anchDer, float anchIzq, float despZ, float despAtras,
                              uint32_t angulo, bool ocultarInvertido) {
    Libera();
    m_altura = altura;
    m_anchDer = anchDer;
    m_anchIzq = anchIzq;
    m_despZ = despZ;
    m_despAtras = despAtras;
    m_angulo = angulo;
    m_ocultarInvertido = ocultarInvertido;
    // The sides may differ, so the wider one counts. The full height is used because the rectangle
    // rises from its base and is not centred: height 20, shift back 10 and width 20 give sqrt(400
    // + 100 + 400) = 30.
    const float w = std::max(anchDer, anchIzq);
    ClearComun();
    m_comun.radio = RadioEntero(std::sqrt(altura * altura + despAtras * despAtras + w * w));
    m_valido = 1;
    return 0;
}

int32_t LinExtru::SetLinExtruSimetrica(float altura, float anchura, float despZ, float despAtras,
                                       uint32_t angulo, bool ocultarInvertido) {
    // The full width is shared between the sides: 60 gives 30 to each.
    return SetLinExtru(altura, anchura / 2, anchura / 2, despZ, despAtras, angulo, ocultarInvertido);
}

int32_t LinExtru::Read(CNodoEtiqueta* nodo) {
    Libera();
    Limpia();
    if (!nodo || !nodo->GetHijo("ALTURA")) return 1;
    float der = nodo->GetFloat("ANCHDER", 0.0f), izq = nodo->GetFloat("ANCHIZQ", 0.0f);
    const float w = nodo->GetFloat("ANCHURA", 0.0f);
    // ANCHURA counts only when both side widths are 0, and it then goes whole to each side: 30
    // gives a rectangle 60 wide. With no width at all the reading fails.
    if (der == 0 && izq == 0) {
        if (w == 0) return 1;
        der = izq = w;
    }
    return SetLinExtru(nodo->GetFloat("ALTURA", 0.0f), der, izq, nodo->GetFloat("DESP_Z", 0.0f),
                       nodo->GetFloat("DESP_ATRAS", 0.0f), 0, nodo->GetBool("OCULTAR_INVERTIDO", false));
}

// Writes five points, so the array must hold five: the corners in perimeter order and then a point
// at mid-height on the axis. At angle 0 the base moves back along x, with the right side at y -
// m_anchDer and the left at y + m_anchIzq.
void LinExtru::Esquinas(CPunto3D* p) const {
    const double a = Radianes(m_angulo);
    const float c = float(std::cos(a)), s = float(std::sin(a));
    const float* o = m_comun.pos;
    const float bx = o[0] - m_despAtras * c, by = o[1] - m_despAtras * s;
    // a - 90 degrees is (sin a, -cos a); a + 90 degrees is (-sin a, cos a).
    const float z0 = o[2] + m_despZ, z1 = z0 + m_altura;
    const float dx = bx + m_anchDer * s, dy = by - m_anchDer * c;
    const float ix = bx - m_anchIzq * s, iy = by + m_anchIzq * c;
    p[0] = {dx, dy, z0};
    p[1] = {dx, dy, z1};
    p[2] = {ix, iy, z1};
    p[3] = {ix, iy, z0};
    p[4] = {bx, by, o[2] + m_altura / 2 + m_despZ};
}

bool LinExtru::GetContorno(const CProyeccion& camara, CPoligono2DFijo& contorno) {
    if (!m_valido) return false;
    CPunto3D p[5];
    Esquinas(p);
    // Only the four corners form the outline; the fifth point is left out.
    return ProyectaContorno(camara, p, 4, contorno);
}

bool LinExtru::TestPunto(const CProyeccion& camara, const int32_t* punto, const int32_t*) {
    CPoligono2DFijo c;
    if (!GetContorno(camara, c)) return false;
    // With the flag set, a rectangle whose right side shows to the right of its left side is
    // treated as reversed and cannot be hit.
    if (m_ocultarInvertido && c[0].x > c[2].x) return false;
    return IsPuntoEnContorno(c, punto);
}

bool LinExtru::TestRectangulo(const CProyeccion& camara, const int32_t* rect, const int32_t*) {
    CPoligono2DFijo c;
    return GetContorno(camara, c) && SolapaRectanguloPoligono(rect, c);
}

void LinExtru::GetVertices(CPunto3D* salida, const CProyeccion&) const {
    CPunto3D p[5];
    Esquinas(p);
    salida[0] = p[0];
    salida[1] = p[1];
    // The last two corners are swapped to give strip order, and the axis point goes last.
    salida[2] = p[3];
    salida[3] = p[2];
    salida[4] = p[4];
}

int32_t LinExtru::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) {
        Libera();
        Limpia();
    }
    if (SerializeComun(bEscribe, flujo) != 0) return 1;
    if (!m_valido) return 0;
    // The right width precedes the left one in the record. This order is the layout for both
    // directions, so changing it would misread existing records.
    if (SerializeByteConRelleno(bEscribe, &m_ocultarInvertido, flujo) != 0 ||
        SerializeF32(bEscribe, &m_anchDer, flujo) != 0 || SerializeF32(bEscribe, &m_anchIzq, flujo) != 0 ||
        SerializeF32(bEscribe, &m_altura, flujo) != 0 || SerializeF32(bEscribe, &m_despZ, flujo) != 0 ||
        SerializeF32(bEscribe, &m_despAtras, flujo) != 0 || SerializeU32(bEscribe, &m_angulo, flujo) != 0) {
        m_valido = 0;
        return 1;
    }
    return 0;
}

// The special volumes' common block, screen tests, occlusion test and the sphere shape.
#include "Juego/Volumenes/VolumenesBasicos.h"

#include "EngineGrafico/Engine/CProyeccion.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Volumenes/CServiciosVolumenes.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>
#include <memory>

namespace {
// The empty world: its methods return null, 0, false or -1, so callers need no check for a world
// that was not installed.
CServiciosVolumenes g_vacios;
CServiciosVolumenes* g_servicios = &g_vacios;
} // namespace

CServiciosVolumenes* GetServiciosVolumenes() {
    return g_servicios;
}

// The pointer is kept, not owned. The installer keeps its object alive until another one, or null,
// replaces it.
void SetServiciosVolumenes(CServiciosVolumenes* s) {
    g_servicios = s ? s : &g_vacios;
}

// The cast makes the angle signed, so the upper half of the unsigned range reaches AnguloARadianes
// as negative angles.
double Radianes(uint32_t angulo) {
    return AnguloARadianes(static_cast<int32_t>(angulo));
}

// Returns radians. The binary angle goes through int64 because from k = 10 it no longer fits
// int32: k = 5 gives 2^30, a quarter turn, while k = 10 gives 2^31.
double AnguloCirculo20(int32_t k) {
    return Radianes(static_cast<uint32_t>(static_cast<int64_t>(k * 18.0 * 2147483648.0 / 180.0)));
}

// Only the low two bits of cuartos count, so 4 turns equal 0. One quarter turn maps (c, s) to (-s,
// c); with c = 1, s = 0 the cases give (1, 0), (0, 1), (-1, 0), (0, -1).
void GetGiroCamara(const CProyeccion& camara, float* coseno, float* seno, uint32_t cuartos) {
    const float c = camara.GetCosYaw(), s = camara.GetSinYaw();
    switch (cuartos & 3) {
    case 0:
        *coseno = c, *seno = s;
        break;
    case 1:
        *coseno = -s, *seno = c;
        break;
    case 2:
        *coseno = -c, *seno = -s;
        break;
    default:
        *coseno = s, *seno = -c;
        break;
    }
}

// Point k of both rings must be the same prism edge, listed in the same direction, because indices
// found on the bottom ring are reused on the top one.
void UneAnillos(const CPoligono2DFijo& abajo, const CPoligono2DFijo& arriba, CPoligono2DFijo& contorno) {
    const int32_t n = abajo.GetNum();
    if (n <= 0 || arriba.GetNum() != n) {
        contorno.Resize(0);
        return;
    }
    // i becomes the rightmost point and m the leftmost; on equal x the one with the larger y wins.
    int32_t i = 0, m = 0;
    for (int32_t k = 1; k < n; k++) {
        const CPunto2D& p = abajo[k];
        if (p.x > abajo[i].x || (p.x == abajo[i].x && p.y > abajo[i].y)) i = k;
        if (p.x < abajo[m].x || (p.x == abajo[m].x && p.y > abajo[m].y)) m = k;
    }
    // Both arcs include their two end points, so distinct extremes give n + 2 points. With n = 4,
    // i = 0, m = 2 the bottom gives 2, 3, 0 and the top 0, 1, 2.
    const int32_t bajos = (i - m + n) % n + 1, altos = (m - i + n) % n + 1;
    if (contorno.Resize(bajos + altos) != 0) return;
    int32_t o = 0;
    for (int32_t k = 0; k < bajos; k++)
        contorno[o++] = abajo[(m + k) % n];
    for (int32_t k = 0; k < altos; k++)
        contorno[o++] = arriba[(i + k) % n];
}

bool IsPuntoEnContorno(const CPoligono2DFijo& contorno, const int32_t* punto) {
    return contorno.GetNum() > 0 && contorno.IsPuntoDentro(float(punto[0]), float(punto[1]));
}

bool IsPuntoEnRect(const int32_t* r, const int32_t* p) {
    return p[0] >= r[0] && p[0] < r[0] + r[2] && p[1] >= r[1] && p[1] < r[1] + r[3];
}

// Strict comparisons: rectangles that only share an edge do not overlap, such as {0, 0, 10, 10}
// and {10, 0, 5, 5}.
bool SolapanRects(const int32_t* a, const int32_t* b) {
    return a[0] < b[0] + b[2] && b[0] < a[0] + a[2] && a[1] < b[1] + b[3] && b[1] < a[1] + a[3];
}

int32_t SerializeByteConRelleno(int32_t bEscribe, uint8_t* valor, CFlujoGrabacion* flujo) {
    if (SerializeU8(bEscribe, valor, flujo) != 0) return 1;
    // Written as zeros; when reading, the bytes are consumed and dropped. They keep the saved
    // block at its 28 bytes.
    uint8_t relleno[3] = {};
    return SerializeDatos(flujo, bEscribe, relleno, 3);
}

uint8_t CVolumenEspecial::Libera() {
    const uint8_t antes = m_valido;
    m_valido = 0;
    return antes;
}

// ClearComun also drops any fixed place, position and scenario, so a second Read starts from
// scratch.
int32_t CVolumenEspecial::Read(CNodoEtiqueta* nodo) {
    Libera();
    ClearComun();
    m_comun.radio = nodo ? nodo->GetInt("RADIO", 20) : 20;
    m_valido = 1;
    return 0;
}

// Runs after the common block has been cleared and filled, since ClearComun would erase what it
// sets. Without a "POSFIJA" child nothing changes.
void CVolumenEspecial::ReadPosFija(CNodoEtiqueta* nodo) {
    CNodoEtiqueta* fija = nodo ? nodo->GetHijo("POSFIJA") : nullptr;
    if (!fija) return;
    char escenario[32];
    fija->GetVector3("XYZ", m_comun.pos, 0.0f, 0.0f, 0.0f);
    fija->GetCadena("ESC", escenario, sizeof(escenario), "");
    m_comun.escenario = GetServiciosMundo()->GetNumEscenario(escenario);
    // From here on SetPosicion leaves pos alone and updates only the height.
    m_comun.fija = 1;
}

void CVolumenEspecial::SetPosicion(const float* pos, float altura) {
    if (!m_comun.fija)
        for (int i = 0; i < 3; i++)
            m_comun.pos[i] = pos[i];
    m_comun.altura = altura;
}

int32_t CVolumenEspecial::SetRadio(int32_t radio) {
    Libera();
    ClearComun();
    m_comun.radio = radio;
    m_valido = 1;
    return 0;
}

// Returns 0 for an invalid volume too, having handled only the flag. Derived Serialize methods
// therefore test m_valido before going on to their own fields.
int32_t CVolumenEspecial::SerializeComun(int32_t bEscribe, CFlujoGrabacion* flujo) {
    // Reading starts from an empty block, so a failed load cannot leave old values marked as
    // valid.
    if (!bEscribe) {
        m_valido = 0;
        ClearComun();
    }
    if (SerializeU8(bEscribe, &m_valido, flujo) != 0) return 1;
    if (!m_valido) return 0;
    if (SerializeI32(bEscribe, &m_comun.radio, flujo) != 0 ||
        SerializeI32(bEscribe, &m_comun.escenario, flujo) != 0 ||
        SerializeByteConRelleno(bEscribe, &m_comun.fija, flujo) != 0 ||
        SerializeF32s(bEscribe, m_comun.pos, 3, flujo) != 0 ||
        SerializeF32(bEscribe, &m_comun.altura, flujo) != 0) {
        m_valido = 0;
        return 1;
    }
    return 0;
}

int32_t CVolumenEspecial::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) Libera();
    return SerializeComun(bEscribe, flujo);
}

bool CVolumenEspecial::Proyecta(const CProyeccion& camara, float x, float y, float z,
                                CPunto2D* salida) const {
    const float p[3] = {x, y, z};
    float s[2];
    camara.TransformPunto2D(s, p);
    salida->x = s[0];
    salida->y = s[1];
    // The screen point is written even when the result is false. The near plane matters only in 3D
    // scenarios.
    return !GetServiciosVolumenes()->IsEscenario3D(m_comun.escenario) ||
           camara.DistanciaPlanoCerca(x, y, z) >= 0;
}

bool CVolumenEspecial::ProyectaContorno(const CProyeccion& camara, const CPunto3D* puntos, int32_t n,
                                        CPoligono2DFijo& contorno) const {
    // Built aside so that a failed projection leaves the caller's outline as it was.
    CPoligono2DFijo tmp;
    if (tmp.Resize(n) != 0) return false;
    for (int32_t i = 0; i < n; i++)
        if (!Proyecta(camara, puntos[i], &tmp[i])) return false;
    contorno = tmp;
    return true;
}

bool CVolumenEspecial::GetContorno(const CProyeccion& camara, CPoligono2DFijo& contorno) {
    CPunto3D p[20];
    const float* c = m_comun.pos;
    for (int32_t k = 0; k < 20; k++) {
        const double a = AnguloCirculo20(k);
        p[k] = {c[0] + float(m_comun.radio * std::cos(a)), c[1] + float(m_comun.radio * std::sin(a)), c[2]};
    }
    return ProyectaContorno(camara, p, 20, contorno);
}

void CVolumenEspecial::GetVertices(CPunto3D* salida, const CProyeccion& camara) const {
    const float* c = m_comun.pos;
    const float r = float(m_comun.radio);
    for (uint32_t k = 0; k < 4; k++) {
        float ca, sa;
        GetGiroCamara(camara, &ca, &sa, k);
        salida[k] = {c[0] + r * ca, c[1] + r * sa, c[2]};
    }
}

void CVolumenEspecial::ProyectaCentro(int32_t* salida, const CProyeccion& camara) const {
    const float p[3] = {m_comun.pos[0], m_comun.pos[1], m_comun.pos[2] + GetSemiAltura()};
    camara.TransformPuntoEntero(salida, p);
}

bool CVolumenEspecial::TestRectanguloEnRegion(const CProyeccion&, const int32_t*, const int32_t*,
                                              const CPoligono2D&) {
    return true;
}

// Fills centro as well as returning the distance. Both points are raised by GetSemiAltura, so the
// distance measures the radius alone.
float CVolumenEspecial::DistanciaPantalla(const CProyeccion& camara, int32_t* centro) const {
    ProyectaCentro(centro, camara);
    float cg, sg;
    GetGiroCamara(camara, &cg, &sg);
    const float r = float(m_comun.radio);
    const float e[3] = {m_comun.pos[0] + r * cg, m_comun.pos[1] + r * sg, m_comun.pos[2] + GetSemiAltura()};
    int32_t b[2];
    camara.TransformPuntoEntero(b, e);
    const float dx = float(b[0] - centro[0]), dy = float(b[1] - centro[1]);
    return std::sqrt(dx * dx + dy * dy);
}

void CVolumenEspecial::GetRadioPantalla(const CProyeccion& camara, int32_t* radio, int32_t* centro) const {
    *radio = RadioEntero(DistanciaPantalla(camara, centro));
}

// Tests run from cheap to costly: circle, shape, then the rays of IsOculto. The circle uses
// m_comun.radio, so a derived shape must store a radius that encloses it or clicks near its edge
// are lost.
bool CVolumenEspecial::HitPantalla(const CProyeccion& camara, const int32_t* punto) {
    int32_t c[2];
    const float d = DistanciaPantalla(camara, c);
    const int64_t px = int64_t(punto[0]) - c[0], py = int64_t(punto[1]) - c[1];
    // Squares are compared, which avoids a root; the rim counts as inside: d = 10 accepts an
    // offset of (6, 8).
    if (double(d) * d < double(px * px + py * py)) return false;
    return TestPunto(camara, punto, c) && !IsOculto(camara);
}

bool CVolumenEspecial::TestRectanguloPantalla(const CProyeccion& camara, const int32_t* rect) {
    int32_t c[2];
    ProyectaCentro(c, camara);
    return TestRectangulo(camara, rect, c) && !IsOculto(camara);
}

bool CVolumenEspecial::TestRectanguloPantallaEnRegion(const CProyeccion& camara, const int32_t* rect,
                                                      const CPoligono2D& region) {
    int32_t c[2];
    ProyectaCentro(c, camara);
    return TestRectanguloEnRegion(camara, rect, c, region) && !IsOculto(camara);
}

// The outputs are cleared first, so each early return, a failed allocation included, leaves null
// and 0.
void CVolumenEspecial::GetVerticesNuevos(CPunto3D** salida, int32_t* num, const CProyeccion& camara) const {
    *salida = nullptr;
    *num = 0;
    const int32_t n = GetNumVertices();
    if (n <= 0) return;
    auto* v = new (std::nothrow) CPunto3D[size_t(n)];
    if (!v) return;
    GetVertices(v, camara);
    *salida = v;
    *num = n;
}

// One vertex in view is enough to return false. Doubtful cases, such as no scenario, no memory or
// a ray without a sector, also count as visible.
bool CVolumenEspecial::IsOculto(const CProyeccion& camara) const {
    const CEscenario* esc = GetServiciosVolumenes()->GetEscenario(m_comun.escenario);
    const int32_t n = GetNumVertices();
    if (!esc || n <= 0) return false;
    // Shapes of up to 64 vertices avoid the heap; GetVertices must fill exactly GetNumVertices
    // points.
    CPunto3D pila[64];
    std::unique_ptr<CPunto3D[]> monton;
    CPunto3D* v = pila;
    if (n > 64) {
        monton.reset(new (std::nothrow) CPunto3D[size_t(n)]);
        if (!monton) return false;
        v = monton.get();
    }
    GetVertices(v, camara);
    float ct, st;
    GetGiroCamara(camara, &ct, &st, 3); // the yaw less a quarter turn
    for (int32_t i = 0; i < n; i++) {
        const float p[3] = {v[i].x, v[i].y, v[i].z};
        float pantalla[2];
        camara.TransformPunto2D(pantalla, p);
        CSector* sector;
        CPunto3D h;
        CBordeSector* borde;
        float param, altura;
        // Casts a ray through the vertex's own pixel; h is where the scenery is met.
        if (!esc->PickRayo(pantalla, camara, &sector, &h, &borde, &param, &altura) || !sector) return false;
        // A positive component along this direction puts the vertex in front of the scenery, hence
        // visible.
        if ((v[i].x - h.x) * ct + (v[i].y - h.y) * st > 0) return false;
        const float dx = v[i].x - h.x, dy = v[i].y - h.y, dz = v[i].z - h.z;
        // Scenery within 60 units of the vertex does not hide it: a hit 50 away gives 2500 against
        // 3600. The negated test also makes a NaN distance count as visible.
        if (!(dx * dx + dy * dy + dz * dz > 60.0f * 60.0f)) return false;
    }
    return true;
}

// The prism, screen-polygon, screen-rectangle and fixed-square volumes.
#include "Juego/Volumenes/VolumenesPoligono.h"

#include "EngineGrafico/Engine/CProyeccion.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Geometria/Solapes.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>

// --- Poly3d ----------------------------------------------------------------------------------

int32_t Poly3d::Read(CNodoEtiqueta* nodo) {
    Libera();
    m_poligono.Resize(0);
    m_angulo = 0;
    if (!nodo) return 1;
    m_alturaPrisma = nodo->GetFloat("ALTURA", 50.0f);
    if (CNodoEtiqueta* rect = nodo->GetHijo("RECT")) {
        float a = rect->GetFloat("ANCHURA", 0.0f) / 2, b = rect->GetFloat("LONGITUD", 0.0f) / 2;
        if (!(a > 0) || !(b > 0)) a = b = 1.0f;
        m_poligono.Resize(4);
        m_poligono[0] = {-b, -a};
        m_poligono[1] = {b, -a};
        m_poligono[2] = {b, a};
        m_poligono[3] = {-b, a};
    } else {
        nodo->GetVertices(m_poligono);
        if (!FixOrientacionPoligono(m_poligono)) {
            m_poligono.Resize(0);
            return 1;
        }
    }
    float mayor = 0.0f;
    for (int32_t i = 0; i < m_poligono.GetNum(); i++) {
        const CPunto2D& p = m_poligono[i];
        const float d = m_alturaPrisma * m_alturaPrisma + p.x * p.x + p.y * p.y;
        if (d > mayor) mayor = d;
    }
    ClearComun();
    m_comun.radio = static_cast<int32_t>(std::sqrt(mayor));
    m_valido = 1;
    ReadPosFija(nodo);
    return 0;
}

CPunto2D Poly3d::Gira(const CPunto2D& p) const {
    const double a = Radianes(m_angulo);
    const float c = float(std::cos(a)), s = float(std::sin(a));
    return {p.x * c - p.y * s + m_comun.pos[0], p.x * s + p.y * c + m_comun.pos[1]};
}

bool Poly3d::GetContorno(const CProyeccion& camara, CPoligono2DFijo& contorno) {
    const int32_t n = m_poligono.GetNum();
    if (n == 0) return true;
    CPoligono2DFijo abajo, arriba;
    if (abajo.Resize(n) != 0 || arriba.Resize(n) != 0) return false;
    const float z = m_comun.pos[2];
    for (int32_t i = 0; i < n; i++) {
        const CPunto2D p = Gira(m_poligono[i]);
        if (!Proyecta(camara, p.x, p.y, z, &abajo[i]) ||
            !Proyecta(camara, p.x, p.y, z + m_alturaPrisma, &arriba[i]))
            return false;
    }
    UneAnillos(abajo, arriba, contorno);
    return true;
}

bool Poly3d::TestPunto(const CProyeccion& camara, const int32_t* punto, const int32_t*) {
    CPoligono2DFijo c;
    return GetContorno(camara, c) && IsPuntoEnContorno(c, punto);
}

bool Poly3d::TestRectangulo(const CProyeccion& camara, const int32_t* rect, const int32_t*) {
    CPoligono2DFijo c;
    return GetContorno(camara, c) && SolapaRectanguloPoligono(rect, c);
}

void Poly3d::GetVertices(CPunto3D* salida, const CProyeccion&) const {
    const int32_t n = m_poligono.GetNum();
    const float z = m_comun.pos[2];
    for (int32_t i = 0; i < n; i++) {
        const CPunto2D p = Gira(m_poligono[i]);
        salida[i] = {p.x, p.y, z};
        salida[n + i] = {p.x, p.y, z + m_alturaPrisma};
    }
    salida[2 * n] = {m_comun.pos[0], m_comun.pos[1], z + m_alturaPrisma};
}

int32_t Poly3d::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) {
        Libera();
        m_poligono.Resize(0);
        m_angulo = 0;
        m_alturaPrisma = 0.0f;
    }
    if (SerializeComun(bEscribe, flujo) != 0) return 1;
    if (!m_valido) return 0;
    if (SerializeU32(bEscribe, &m_angulo, flujo) != 0 ||
        SerializeF32(bEscribe, &m_alturaPrisma, flujo) != 0 ||
        SerializeArrayPares(bEscribe, &m_poligono, flujo) != 0) {
        m_valido = 0;
        return 1;
    }
    return 0;
}

// --- PolySapelo ------------------------------------------------------------------------------

uint8_t PolySapelo::Libera() {
    m_poligonos.clear();
    return CVolumenEspecial::Libera();
}

int32_t PolySapelo::Read(CNodoEtiqueta* nodo) {
    Libera();
    if (!nodo) return 1;
    m_absoluto = nodo->GetInt("ABSOLUTO", 1) == 1;
    CNodoEtiqueta* lista = nodo->GetHijo("POLIGONOS");
    const int32_t n = lista ? lista->GetNumItems() : 0;
    // The outline is the third polygon: fewer cannot be drawn.
    if (n < 3) return 1;
    m_poligonos.resize(size_t(n));
    for (int32_t i = 0; i < n; i++)
        if (CNodoEtiqueta* item = lista->GetItem(i)) item->GetVertices(m_poligonos[size_t(i)]);
    double cx = 0, cy = 0;
    if (m_absoluto) {
        const CPoligono2D& ultimo = m_poligonos.back();
        if (ultimo.GetNum() == 0) {
            m_poligonos.clear();
            return 1;
        }
        for (int32_t i = 0; i < ultimo.GetNum(); i++) {
            cx += ultimo[i].x;
            cy += ultimo[i].y;
        }
        cx /= ultimo.GetNum();
        cy /= ultimo.GetNum();
    }
    int32_t radio = 0;
    for (const CPoligono2D& p : m_poligonos) {
        double mayor = 0;
        for (int32_t i = 0; i < p.GetNum(); i++) {
            const double dx = p[i].x - cx, dy = p[i].y - cy;
            if (dx * dx + dy * dy > mayor) mayor = dx * dx + dy * dy;
        }
        const int32_t r = static_cast<int32_t>(std::sqrt(mayor));
        if (r > radio) radio = r;
    }
    ClearComun();
    m_centro[0] = static_cast<int32_t>(cx);
    m_centro[1] = static_cast<int32_t>(cy);
    m_comun.radio = radio;
    m_valido = 1;
    return 0;
}

void PolySapelo::SetPosicion(const float* pos, float altura) {
    if (!m_absoluto) CVolumenEspecial::SetPosicion(pos, altura);
}

void PolySapelo::ProyectaCentro(int32_t* salida, const CProyeccion& camara) const {
    if (m_absoluto) {
        salida[0] = m_centro[0];
        salida[1] = m_centro[1];
        return;
    }
    CVolumenEspecial::ProyectaCentro(salida, camara);
}

bool PolySapelo::GetContorno(const CProyeccion& camara, CPoligono2DFijo& contorno) {
    // A saved volume comes back without its polygons: nothing to draw until it is read again.
    if (m_poligonos.size() < 3) {
        contorno.Resize(0);
        return true;
    }
    int32_t c[2] = {0, 0};
    if (!m_absoluto) ProyectaCentro(c, camara);
    const CPoligono2D& p = m_poligonos[2];
    contorno.Resize(p.GetNum());
    for (int32_t i = 0; i < contorno.GetNum(); i++)
        contorno[i] = {p[i].x + float(c[0]), p[i].y + float(c[1])};
    return true;
}

// --- Bitmap and Poliedro ---------------------------------------------------------------------

// Both keep the sphere's reading of "RADIO", so that their screen circle has a size.
int32_t Bitmap::Read(CNodoEtiqueta* nodo) {
    for (int32_t& v : m_rect)
        v = 0;
    return CVolumenEspecial::Read(nodo);
}

bool Bitmap::GetContorno(const CProyeccion& camara, CPoligono2DFijo& contorno) {
    int32_t c[2];
    ProyectaCentro(c, camara);
    const int32_t* r = m_rect;
    contorno.Resize(4);
    contorno[0] = {float(r[0] + c[0]), float(r[1] + c[1])};
    contorno[1] = {float(r[0] + r[2] + c[0]), float(r[1] + c[1])};
    contorno[2] = {float(r[0] + r[2] + c[0]), float(r[1] + r[3] + c[1])};
    contorno[3] = {float(r[0] + c[0]), float(r[1] + r[3] + c[1])};
    return true;
}

int32_t Poliedro::Read(CNodoEtiqueta* nodo) {
    return CVolumenEspecial::Read(nodo);
}

bool Poliedro::GetContorno(const CProyeccion& camara, CPoligono2DFijo& contorno) {
    int32_t c[2];
    ProyectaCentro(c, camara);
    const float x = float(c[0]), y = float(c[1]);
    contorno.Resize(4);
    contorno[0] = {x - 10, y - 10};
    contorno[1] = {x + 10, y - 10};
    contorno[2] = {x + 10, y + 10};
    contorno[3] = {x - 10, y + 10};
    return true;
}

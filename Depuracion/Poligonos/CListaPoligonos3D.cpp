// The debug painter's steps: the eye, the projection, the shading, the sort and the back faces.
#include "Depuracion/Poligonos/CListaPoligonos3D.h"

#include "EngineGrafico/Engine/CDibujable.h"
#include "Sonido/CLienzoDebug.h"

#include <algorithm>
#include <cmath>

namespace {

// Collects polygons and scenario drawables, then orders and paints them farthest first, so that
// nearer items cover farther ones. Init empties the list and sets the view, the Add methods append
// items, and the caller writes a polygon's world points through the returned pointer before Draw.
// Draw runs Prepare, which fills the screen points, centres, distances and shades that the
// painting loop then reads. Angles are binary: 2^31 is half a turn, so 2^30 converts here to pi/2.
float Radianes(int32_t angulo) {
    return float(double(angulo) * 3.14159265358979323846 / 2147483648.0);
}

} // namespace

void CListaPoligonos3D::Init(Proyector proyecta, int32_t giro, int32_t inclinacion) {
    m_proyecta = std::move(proyecta);
    m_giro = giro;
    m_inclinacion = inclinacion;
    m_items.clear();
    m_items.reserve(5000);
}

// The item lives on the heap, so the returned pointer survives both growth of the list and the
// sort; the next Init frees it.
CPoligono3D* CListaPoligonos3D::AddPoligono(int32_t modo, bool ocultarTrasera, int32_t n, uint32_t relleno,
                                            uint32_t contorno, bool sombrear) {
    if (n < 1) return nullptr;
    auto p = std::make_unique<CPoligono3D>();
    p->puntos.assign(size_t(3 * n), 0.0f);
    p->numPuntos = n;
    p->relleno = relleno;
    p->contorno = contorno;
    p->sombrear = sombrear;
    p->modo = modo;
    p->ocultarTrasera = ocultarTrasera;
    m_items.push_back(std::move(p));
    return m_items.back().get();
}

// The item keeps numPuntos at 0, so projection, shading, back-face test and outline pass over it;
// GetPunto must not be called on it.
CPoligono3D* CListaPoligonos3D::AddDibujable(CDibujable* dibujable) {
    auto p = std::make_unique<CPoligono3D>();
    p->dibujable = dibujable;
    m_items.push_back(std::move(p));
    return m_items.back().get();
}

void CListaPoligonos3D::Prepare() {
    // The eye stands far out against the camera's heading, so the farthest faces paint first.
    const int32_t psi = int32_t(uint32_t(m_giro) - (1u << 30));
    // The unsigned subtraction above may wrap, as angles do. With m_giro and the tilt at 0, psi is
    // a quarter turn back and the eye lands near (0, -50000, 0).
    const float a = Radianes(psi), t = Radianes(m_inclinacion);
    m_ojo[0] = 50000.0f * std::cos(a) * std::cos(t);
    m_ojo[1] = 50000.0f * std::sin(a) * std::cos(t);
    m_ojo[2] = 50000.0f * std::sin(t);
    for (const std::unique_ptr<CPoligono3D>& item : m_items) {
        CPoligono3D& p = *item;
        p.pantalla.assign(size_t(2 * p.numPuntos), 0.0f);
        p.centro[0] = p.centro[1] = p.centro[2] = 0.0f;
        for (int32_t i = 0; i < p.numPuntos; ++i) {
            const float* w = p.GetPunto(i);
            // One point that fails to project hides the whole polygon, and so does a missing
            // projector.
            if (!m_proyecta || !m_proyecta(w, &p.pantalla[size_t(2 * i)])) p.visible = false;
            for (int k = 0; k < 3; ++k)
                p.centro[k] += w[k] / float(p.numPuntos);
        }
        if (p.dibujable) {
            // A drawable stands for its footprint's top: a cylinder's height above its place, a polygon
            // just over it.
            const CDibujable& d = *p.dibujable;
            for (int k = 0; k < 3; ++k)
                p.centro[k] = d.m_pos[k];
            const uint32_t tipo = d.m_contorno.GetTipo();
            if (tipo == CContornoBase::TIPO_CILINDRO)
                p.centro[2] += d.m_contorno.GetAlturaCilindro();
            else if (tipo == CContornoBase::TIPO_POLIGONO)
                p.centro[2] += 1.0f;
        }
        const float d[3] = {p.centro[0] - m_ojo[0], p.centro[1] - m_ojo[1], p.centro[2] - m_ojo[2]};
        p.distancia = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        p.sombra = 0;
        if (p.numPuntos >= 3) {
            const float* p0 = p.GetPunto(0);
            const float* p1 = p.GetPunto(1);
            const float* p2 = p.GetPunto(2);
            const float e1[3] = {p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]};
            const float e2[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
            // Normal from the first two edges only, so its sign follows the order of the points.
            // If the first three lie on one line its length is 0 and the shade stays 0. A normal
            // of (0, 0, 1) gives about 0.58.
            const float nx = e1[1] * e2[2] - e1[2] * e2[1], ny = e1[2] * e2[0] - e1[0] * e2[2],
                        nz = e1[0] * e2[1] - e1[1] * e2[0];
            const float largo = std::sqrt(nx * nx + ny * ny + nz * nz);
            // The light comes from (1, 1, 1).
            if (largo > 0.0f) p.sombra = (nx + ny + nz) / largo / std::sqrt(3.0f);
        }
    }
    // Farthest first; equal distances keep the order this exchange leaves them in.
    const size_t n = m_items.size();
    // Only the owning pointers are exchanged, so item addresses hold while indexes change. Writing
    // i + 1 < n keeps an empty list from wrapping below zero.
    for (size_t i = 0; i + 1 < n; ++i)
        for (size_t j = i; j < n; ++j)
            if (m_items[j]->distancia > m_items[i]->distancia) std::swap(m_items[i], m_items[j]);
    for (const std::unique_ptr<CPoligono3D>& item : m_items) {
        CPoligono3D& p = *item;
        if (!p.ocultarTrasera || p.numPuntos < 3) continue;
        const float* s = p.pantalla.data();
        // Cross product of the first two screen edges. (0,0), (10,0), (10,10) gives 100 and is
        // hidden; the same corners in reverse order give -100 and stay.
        const float c = (s[5] - s[3]) * (s[2] - s[0]) - (s[3] - s[1]) * (s[4] - s[2]);
        // Nearly edge-on faces stay.
        if (c > 0.1f) p.visible = false;
    }
}

uint32_t CListaPoligonos3D::CanalSombreado(uint32_t canal, float sombra, float altura) {
    const float c = float(canal);
    const int64_t a = int64_t(c / 4.0f * (sombra + 1.0f) * 0.5f);
    const int64_t tope = int64_t(0.75f * c);
    // For a channel of 200 at height 0 this part is 75 of at most 150; a shade of 1 adds 50,
    // giving 125. Heights from 200 up reach the full share, those from -200 down add nothing.
    const int64_t b = std::clamp<int64_t>(int64_t(0.75f * c * (altura + 200.0f) * 0.0025f), 0, tope);
    return uint32_t(std::clamp<int64_t>(a + b, 0, int64_t(canal)));
}

void CListaPoligonos3D::Draw(CLienzoDebug* lienzo, const PintorDibujable& pintaDibujable) {
    Prepare();
    if (!lienzo) return;
    for (const std::unique_ptr<CPoligono3D>& item : m_items) {
        const CPoligono3D& p = *item;
        if (!p.visible) continue;
        if (p.dibujable) {
            if (pintaDibujable) pintaDibujable(p.dibujable);
            continue;
        }
        uint32_t r = (p.relleno >> 16) & 0xFF, g = (p.relleno >> 8) & 0xFF, b = p.relleno & 0xFF;
        if (p.sombrear) {
            r = CanalSombreado(r, p.sombra, p.centro[2]);
            g = CanalSombreado(g, p.sombra, p.centro[2]);
            b = CanalSombreado(b, p.sombra, p.centro[2]);
        }
        // The fill is forced opaque, while the outline colour goes through as given. Items of one
        // or two points get only their lines.
        if (p.numPuntos >= 3)
            lienzo->Poligono(p.numPuntos, p.pantalla.data(), 0xFF000000u | r << 16 | g << 8 | b, p.modo);
        for (int32_t i = 0; i < p.numPuntos; ++i) {
            const int32_t j = (i + 1) % p.numPuntos;
            lienzo->Linea(int32_t(p.pantalla[size_t(2 * i)]), int32_t(p.pantalla[size_t(2 * i + 1)]),
                          int32_t(p.pantalla[size_t(2 * j)]), int32_t(p.pantalla[size_t(2 * j + 1)]),
                          p.contorno);
        }
    }
}

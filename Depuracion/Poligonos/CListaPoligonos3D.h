// A small painter for debug geometry over a world view, without the depth buffer: flat polygons sorted
// by their distance from an eye far out along the view's camera, back faces hidden, shaded by their
// facing and height, and painted farthest first. It lives for the drawing of one page.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CDibujable;
class CLienzoDebug;

struct CPoligono3D {
    std::vector<float> puntos;   // x, y, z per point, written by the caller after adding
    std::vector<float> pantalla; // x, y per point, filled when the list is prepared
    int32_t numPuntos = 0;
    uint32_t relleno = 0, contorno = 0; // ARGB
    bool visible = true;
    float centro[3] = {};
    float distancia = 0;
    float sombra = 0;
    bool sombrear = false;
    int32_t modo = 3;
    bool ocultarTrasera = false;
    // A drawable of the scenario sorted among the polygons (no points of its own); not owned.
    CDibujable* dibujable = nullptr;

    float* GetPunto(int32_t i) { return &puntos[size_t(3 * i)]; }
};

class CListaPoligonos3D {
public:
    // A world point to surface coordinates; false when it cannot be projected.
    using Proyector = std::function<bool(const float mundo[3], float pantalla[2])>;

    // The view's projection and its camera's turn and tilt (binary angles).
    void Init(Proyector proyecta, int32_t giro, int32_t inclinacion);
    // A polygon of n points, visible, for the caller to fill in; null for n < 1.
    CPoligono3D* AddPoligono(int32_t modo, bool ocultarTrasera, int32_t n, uint32_t relleno,
                             uint32_t contorno, bool sombrear);
    // A drawable of the scenario, sorted by its place among the polygons.
    CPoligono3D* AddDibujable(CDibujable* dibujable);
    // Eye, screen points, centres, distances, shades, the sort farthest first and the back faces.
    void Prepare();
    // Who paints a drawable item in its turn; without one drawables are sorted but not painted.
    using PintorDibujable = std::function<void(CDibujable*)>;
    // Prepare, then paint every visible item in order.
    void Draw(CLienzoDebug* lienzo, const PintorDibujable& pintaDibujable = {});

    int32_t GetNum() const { return int32_t(m_items.size()); }
    CPoligono3D* Get(int32_t i) const { return m_items[size_t(i)].get(); }
    const float* GetOjo() const { return m_ojo; }
    // A channel as a shaded polygon paints it: a quarter by its facing, the rest by its height.
    static uint32_t CanalSombreado(uint32_t canal, float sombra, float altura);

private:
    Proyector m_proyecta;
    int32_t m_giro = 0, m_inclinacion = 0;
    float m_ojo[3] = {};
    std::vector<std::unique_ptr<CPoligono3D>> m_items;
};

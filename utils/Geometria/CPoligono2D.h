// Flat polygons in world units and the tests on them: point inside, overlap of two polygons
// or of a polygon and a rectangle, where a segment crosses a convex outline, orientation.
// Points follow each other around the outline and the last joins the first.
#pragma once

#include <cstdint>

struct CPunto2D {
    float x, y;
};
struct CPunto3D {
    float x, y, z;
};

// Heap array of points.
class CPoligono2D {
public:
    CPoligono2D() = default;
    ~CPoligono2D() { Resize(0); }
    CPoligono2D(const CPoligono2D& otro) { *this = otro; }
    CPoligono2D& operator=(const CPoligono2D& otro);

    // Room for n points (contents not kept when n changes); 0 when the polygon has points after.
    int Resize(int32_t n);
    int32_t GetNum() const { return m_num; }
    CPunto2D* GetPuntos() { return m_puntos; }
    const CPunto2D* GetPuntos() const { return m_puntos; }
    CPunto2D& operator[](int32_t i) { return m_puntos[i]; }
    const CPunto2D& operator[](int32_t i) const { return m_puntos[i]; }

    bool IsPuntoDentro(float x, float y) const;

    // Result flags of CortaSegmento.
    enum {
        CORTE_FALLA = 1,
        CORTE_CORTA = 2,
        CORTE_EMPIEZA_DENTRO = 4,
        CORTE_ACABA_DENTRO = 8,
    };
    // Where origin + t * displacement, t in 0..1, enters and leaves this convex polygon.
    int CortaSegmento(float ox, float oy, float dx, float dy, float* tEntrada, float* tSalida,
                      int32_t* aristaEntrada, int32_t* aristaSalida) const;

    // Rotation by a binary angle combined with a mirror of the y axis, then the offset.
    void Transforma(CPoligono2D* destino, float ox, float oy, uint32_t angulo) const;

private:
    int32_t m_num = 0;
    CPunto2D* m_puntos = nullptr;
};

// Keeps up to 20 points inside the object; more go to the heap.
template <class TPunto> class CPoligonoFijo {
public:
    static constexpr int32_t MAX_INTERNOS = 20;

    CPoligonoFijo() = default;
    ~CPoligonoFijo() { Resize(0); }
    CPoligonoFijo(const CPoligonoFijo& otro) { *this = otro; }
    CPoligonoFijo& operator=(const CPoligonoFijo& otro);

    int Resize(int32_t n);
    int32_t GetNum() const { return m_num; }
    TPunto* GetPuntos() { return m_puntos; }
    const TPunto* GetPuntos() const { return m_puntos; }
    TPunto& operator[](int32_t i) { return m_puntos[i]; }
    const TPunto& operator[](int32_t i) const { return m_puntos[i]; }
    bool IsEnHeap() const { return m_puntos && m_puntos != m_internos; }

private:
    int32_t m_num = 0;
    TPunto* m_puntos = nullptr;
    TPunto m_internos[MAX_INTERNOS];
};

class CPoligono2DFijo : public CPoligonoFijo<CPunto2D> {
public:
    bool IsPuntoDentro(float x, float y) const;
    // Rectangle {x, y, width, height}: true when the outlines cross or one holds a point of the other.
    bool IntersectRect(int32_t x, int32_t y, int32_t ancho, int32_t alto) const;
    void Transforma(CPoligono2DFijo* destino, float ox, float oy, uint32_t angulo) const;
};

using CPoligono3DFijo = CPoligonoFijo<CPunto3D>;

// Edge form for outlines tested very often: each edge keeps its line A x + B y + C = 0.
struct CAristaPoligono {
    float x, y;
    float a, b, c;
};

class CPoligonoAristas {
public:
    CPoligonoAristas() = default;
    ~CPoligonoAristas() { Resize(0); }
    CPoligonoAristas(const CPoligonoAristas& otro) { *this = otro; }
    CPoligonoAristas& operator=(const CPoligonoAristas& otro);

    int Resize(int32_t n);
    // After the caller stored the points: drops repeated points and computes the lines;
    // fewer than 3 points left empties the polygon.
    void Prepare();
    bool IsPuntoDentro(float x, float y) const;

    int32_t GetNum() const { return m_num; }
    CAristaPoligono* GetAristas() { return m_aristas; }
    const CAristaPoligono* GetAristas() const { return m_aristas; }
    CAristaPoligono& operator[](int32_t i) { return m_aristas[i]; }
    const CAristaPoligono& operator[](int32_t i) const { return m_aristas[i]; }

private:
    int32_t m_num = 0;
    CAristaPoligono* m_aristas = nullptr;
};

// Winding test: inside or on the outline, for either orientation and non-convex outlines.
bool IsPuntoEnPoligono(const CPunto2D* puntos, int32_t num, float x, float y);
bool IntersectPoligonos(const CPoligonoAristas& a, const CPoligonoAristas& b);

// The first non-zero turn of a convex outline (its sign is the orientation); 0 when there are
// fewer than 3 points or the outline is degenerate or not convex.
float GetOrientacionConvexo(const CPunto2D* puntos, int32_t num);
inline float GetOrientacionConvexo(const CPoligono2D& p) {
    return GetOrientacionConvexo(p.GetPuntos(), p.GetNum());
}
inline float GetOrientacionConvexo(const CPoligono2DFijo& p) {
    return GetOrientacionConvexo(p.GetPuntos(), p.GetNum());
}
// False for orientation 0; otherwise makes the outline positive (or negative) and answers true.
bool FixOrientacionPoligono(CPunto2D* puntos, int32_t num);
bool FixOrientacionPoligonoNegativa(CPunto2D* puntos, int32_t num);
inline bool FixOrientacionPoligono(CPoligono2D& p) {
    return FixOrientacionPoligono(p.GetPuntos(), p.GetNum());
}
inline bool FixOrientacionPoligono(CPoligono2DFijo& p) {
    return FixOrientacionPoligono(p.GetPuntos(), p.GetNum());
}
inline bool FixOrientacionPoligonoNegativa(CPoligono2D& p) {
    return FixOrientacionPoligonoNegativa(p.GetPuntos(), p.GetNum());
}
inline bool FixOrientacionPoligonoNegativa(CPoligono2DFijo& p) {
    return FixOrientacionPoligonoNegativa(p.GetPuntos(), p.GetNum());
}

// Sets a vector of three floats to 0.
inline void InitVector2Nulo(float* v) {
    v[0] = v[1] = v[2] = 0.0f;
}

// Real roots of a t^2 + b t + c = 0, how many (0, 1 or 2), stored with r1 <= r2.
int CalculaRaicesCuadratica(float a, float b, float c, float* r1, float* r2);
// Where start + t * displacement meets the circle; how many of those t lie in 0..1. The roots
// are stored (t1 <= t2) whenever there are any.
int IntersectSegmentoCirculo(float x, float y, float dx, float dy, float cx, float cy, float radio2,
                             float* t1, float* t2);

// Template members.
#include "utils/Memoria/Memoria.h"

#include <cstring>

template <class TPunto> int CPoligonoFijo<TPunto>::Resize(int32_t n) {
    if (n < 0) n = 0;
    if (n != m_num) {
        if (IsEnHeap()) FreeMemoria(m_puntos);
        m_puntos = nullptr;
        m_num = 0;
        if (n > MAX_INTERNOS)
            m_puntos = static_cast<TPunto*>(AllocMemoria(size_t(n) * sizeof(TPunto)));
        else if (n > 0)
            m_puntos = m_internos;
        if (m_puntos) m_num = n;
    }
    return m_num > 0 ? 0 : 1;
}

template <class TPunto> CPoligonoFijo<TPunto>& CPoligonoFijo<TPunto>::operator=(const CPoligonoFijo& otro) {
    if (this != &otro && Resize(otro.m_num) == 0)
        std::memcpy(m_puntos, otro.m_puntos, size_t(m_num) * sizeof(TPunto));
    return *this;
}

// Part records: the outline of a drawable or scenery element as one camera sees it (screen
// rectangle, picking silhouette, footprint in the camera's ground frame) and the comparison that
// sorts parts into drawing order.
#pragma once

#include <cstdint>

#include "EngineGrafico/Engine/CObjetoGrafico.h"
#include "utils/Geometria/CPoligono2D.h"

class CProyeccion;

// What a projection needs of the camera.
struct CContextoCamara {
    int32_t perspectiva = 0; // 1 for scenarios with generated views
    int32_t yaw = 0, pitch = 0;
    const CProyeccion* proyeccion = nullptr;
};

struct CLineaArista {
    float a, b, c; // a x + b y + c, positive outside a counter-clockwise footprint's edge
};

class CParteDibujable {
public:
    static constexpr uint32_t TIPO_NINGUNO = 0, TIPO_CILINDRO = 1, TIPO_POLIGONO = 2;
    static constexpr uint32_t INCLINADO = 0x10, SENTIDO = 0x20, SIEMPRE_DELANTE = 0x100,
                              SIEMPRE_DETRAS = 0x200;

    CParteDibujable() = default;
    ~CParteDibujable() { Free(); }
    CParteDibujable(const CParteDibujable&) = delete;
    CParteDibujable& operator=(const CParteDibujable&) = delete;

    void SetCilindro(const float* pos, float radio, float altura);
    // 1 when the edge lines cannot be had.
    int32_t SetPoligono(const float* pos, int32_t numAristas, const float* plano);
    void SetOrden(int32_t k);
    void Free();

    // -1 (p is behind: draw p first), 0 or 1, for a ground-frame point.
    int32_t ComparaPunto(const float* p) const;
    // -1 when a is drawn before b, 1 after, 0 undecided.
    static int32_t Compara(const CParteDibujable& a, const CParteDibujable& b);

    uint32_t GetTipo() const { return flags & 0xF; }
    // The level of the top: the top-height field for a sloped top, -d for a level one.
    float GetAlturaTope() const { return (flags & INCLINADO) ? alturaTope : -plano[3]; }

    int32_t palabra = 0;
    uint32_t flags = 0;
    float pos[3] = {};
    float plano[4] = {0.0f, 0.0f, 1.0f, 0.0f};
    CRectPantalla rect = RECT_VACIO;
    CPoligonoAristas silueta;
    float radio = 0.0f;
    int32_t numAristas = 0;
    CLineaArista* aristas = nullptr;
    float izq[2] = {}, der[2] = {};
    float alturaTope = 0.0f;
};

// The route a creature follows: the path's elements as points, each with the position at which the
// route reaches it and, between walked points, the border crossed there.
#pragma once

#include "Juego/Caminos/CCamino.h"

#include <cstdint>

class CBordeSector;
class CSector;
class CFlujoGrabacion;

struct CSegmentoRuta {
    CElementoCamino punto;
    CBordeSector* borde = nullptr;
    int32_t abertura = -1;
    float posicion[3] = {};
};

class CRuta {
public:
    CRuta() = default;
    ~CRuta() { Free(); }
    CRuta(const CRuta&) = delete;
    CRuta& operator=(const CRuta&) = delete;

    int32_t Init();
    void Free();
    void Clear();
    void Reset();
    // n points: n - 1 blank segments; 1 when they cannot be allocated.
    int32_t Alloc(uint32_t n);

    const CElementoCamino& GetPunto(uint32_t i) const { return i == 0 ? primero : segmentos[i - 1].punto; }
    CElementoCamino& GetPunto(uint32_t i) { return i == 0 ? primero : segmentos[i - 1].punto; }
    // Where the route reaches point i: the start position for point 0.
    const float* GetPosicion(uint32_t i) const { return i == 0 ? inicio : segmentos[i - 1].posicion; }
    float GetLongitud();
    float GetLongitud2D();
    float GetLongitudTramo2D(uint32_t i) const;
    int32_t GetNumPuertas() const;

    // The saved form; a failed load leaves the route uninitialised and without segments.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    uint32_t num = 0;
    uint8_t iniciado = 0;
    CElementoCamino primero;
    float inicio[3] = {};
    float fin[3] = {};
    CSector* sectorFinal = nullptr;
    CSegmentoRuta* segmentos = nullptr;
    uint8_t pararPrimero = 0;
    uint8_t hayAbertura = 0;
    uint8_t recta = 0;
    uint8_t longitud3DValida = 0;
    uint8_t longitud2DValida = 0;
    float longitud3D = 0.0f;
    float longitud2D = 0.0f;

private:
    float Suma(bool tresD) const;
};

// A border by its owning sector's reference and its index there, -1 for none.
int32_t SerializeRefBorde(int32_t bEscribe, CBordeSector** borde, CFlujoGrabacion* flujo);

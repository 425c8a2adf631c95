// What the player units' actions ask of the world viewer's dramatic (picture-in-picture) views: file a
// view about a unit and take it away by the id it was given. The viewer hands its implementation down
// when it starts; without one no view opens and every request answers -1.
#pragma once

#include <cstdint>

class CBicho;

class IVistasDramaticas {
public:
    virtual ~IVistasDramaticas() = default;
    // The view's id, -1 when refused.
    virtual int32_t AddVista(CBicho* bicho, int32_t tipo, CBicho* objetivo, int32_t rumbo, int32_t altura) = 0;
    virtual void RemoveVista(int32_t id) = 0;
};

IVistasDramaticas* GetVistasDramaticas();
void SetVistasDramaticas(IVistasDramaticas* vistas);

// What the player units' actions ask of the world viewer's dramatic (picture-in-picture) views: file a
// view about a unit and take it away by the id it was given. The viewer hands its implementation down
// when it starts; without one no view opens and every request answers -1.
#pragma once

#include <cstdint>

class CBicho;
class CSector;

class IVistasDramaticas {
public:
    virtual ~IVistasDramaticas() = default;
    // The view's id, -1 when refused.
    virtual int32_t AddVista(CBicho* bicho, int32_t tipo, CBicho* objetivo, int32_t rumbo, int32_t altura) = 0;
    virtual void RemoveVista(int32_t id) = 0;
    // Whether a world view shows the unit now; a viewer that shows none answers false.
    virtual bool IsBichoVisible(const CBicho* /*bicho*/) const { return false; }
    // A fixed camera on a world point, turned, tilted and zoomed as the active view is now; its id, -1
    // when refused.
    virtual int32_t AddVistaPunto(CBicho* /*bicho*/, const float* /*punto*/, CSector* /*sector*/,
                                  int32_t /*escenario*/) {
        return -1;
    }
};

IVistasDramaticas* GetVistasDramaticas();
void SetVistasDramaticas(IVistasDramaticas* vistas);

// What a soldier's script asks of the world viewer besides the dramatic views themselves: whether one of
// the world views already shows a creature, and a view looking from a camera place. The viewer hands its
// implementation down when it starts; without one no creature counts as shown and no view opens.
#pragma once

#include <cstdint>

class CBicho;
class CSector;

class IVistasScript {
public:
    virtual ~IVistasScript() = default;
    virtual bool IsBichoVisible(const CBicho* bicho) const = 0;
    // A view from the point (its sector and scenario) turned and tilted by binary angles; its id, or -1
    // when refused.
    virtual int32_t AddVistaDesde(CBicho* bicho, const float punto[3], CSector* sector, int32_t escenario,
                                  uint32_t giro, uint32_t inclinacion, float zoom) = 0;
};

IVistasScript* GetVistasScript();
void SetVistasScript(IVistasScript* vistas);

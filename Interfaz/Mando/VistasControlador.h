// What a unit's controller asks of the world viewer for its dramatic views and its kept camera: the
// active view's angles, whether a point shows in it, and the dramatic-view requests. The mission's
// viewer answers unless a test installs its own.
#pragma once

#include <cstdint>

class CBicho;
struct CPeticionDramatica;

class IVistasControlador {
public:
    virtual ~IVistasControlador() = default;
    // The active view's rotation and tilt; false without an active view.
    virtual bool GetAngulos(uint32_t* giro, uint32_t* inclinacion) const = 0;
    // Whether the point of that scenario shows inside the active view.
    virtual bool IsEnVista(int32_t escenario, const float punto[3]) const = 0;
    // A queued dramatic camera view for the unit: its id, -1 when refused.
    virtual int32_t AddVistaCamara(CBicho* bicho, const CPeticionDramatica& camara) = 0;
    virtual void RemoveVista(int32_t id) = 0;
};

// Never null: the installed one, else the running mission's viewer (which answers nothing without a
// viewer).
IVistasControlador& GetVistasControlador();
void SetVistasControlador(IVistasControlador* vistas);

// What a unit's controller asks of the world viewer for its dramatic views and its kept camera: the
// active view's angles, whether a point shows in it, and the dramatic-view requests. The mission's
// viewer answers unless a test installs its own.
#pragma once

#include <cstdint>

class CBicho;
struct CPeticionDramatica;

// The mission's mouse-look mode as the unit controllers read it each tick: on, suspended, the mouse's
// movement of the tick and the mission's tick count.
struct CMiradaRaton {
    bool activa = false, suspendida = false;
    int32_t dx = 0, dy = 0;
    int32_t tick = 0;
};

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
    // The active view's scenario and its number in the viewer, -1 without an active view.
    virtual int32_t GetEscenarioActivo() const = 0;
    virtual int32_t GetNumeroActiva() const = 0;
    // The interface asks the mission to show a scenario: the active view goes there, onto the point,
    // unless it already shows it.
    virtual void MuestraEscenario(int32_t escenario, const float punto[3]) = 0;
    // The active view's free animated zoom between two factors: the view's number, -1 without one;
    // and the animation of a view stopped by its number.
    virtual int32_t StartZoom(float desde, float hasta) = 0;
    virtual void StopZoom(int32_t vista) = 0;
    virtual CMiradaRaton GetMiradaRaton() const = 0;
    // The screen pixel where a point of the active view's scenario is drawn; a point outside the view
    // has the view moved onto it first. False without an active view on that scenario.
    virtual bool ProyectaPantalla(int32_t /*escenario*/, const float* /*punto*/, int32_t* /*x*/, int32_t* /*y*/) {
        return false;
    }
};

// Never null: the installed one, else the running mission's viewer (which answers nothing without a
// viewer).
IVistasControlador& GetVistasControlador();
void SetVistasControlador(IVistasControlador* vistas);

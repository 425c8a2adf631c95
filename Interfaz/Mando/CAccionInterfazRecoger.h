// The take-back tool: a click on a rolled or sheet ladder hung at the window the unit stands at (or, for
// one hung on a wall border, with the unit at no window), or on a hook hung at that window, orders the
// unit to take it, which rolls it up first. The controller gives it to a unit at a window.
#pragma once

#include "Interfaz/Mando/CAccionInterfaz.h"

class CAccionInterfazRecoger : public CAccionInterfaz {
public:
    static constexpr int32_t CURSOR_SI = 16, CURSOR_NO = 1;

    bool IsAplicable(CBicho* objetivo, CBicho* bicho) override;
    int32_t GetCursor(const CSeleccionMundo* pick, CBicho* bicho) override;
    void OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) override;
    void OnEventoInterfaz(const CEventoEntrada& evento, CBicho* bicho) override;
    bool IsFinConBoton2(CBicho* /*bicho*/) override { return false; }
    // The take order for an applicable ladder or hook nobody is on; false for anything else.
    bool OrdenRecoger(CBicho* objetivo, CBicho* bicho, COrdenBicho* orden);
};

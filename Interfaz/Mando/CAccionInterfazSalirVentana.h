// The tool of a unit leaning out of a window or passage: a click on a hung ladder, rope ladder or hook
// climbs out onto it, on the window's cable (near its line) swings out onto the cable, on a facade he
// may climb climbs out onto it; elsewhere he squeezes through what he leans out of, or drops out to the
// ground below. Releasing button 2 stops leaning out.
#pragma once

#include "Interfaz/Mando/CAccionInterfaz.h"

class CAccionInterfazSalirVentana : public CAccionInterfaz {
public:
    static constexpr int32_t CURSOR_ESCALA = 71, CURSOR_CABLE = 50, CURSOR_FACHADA = 26;
    // How near the cable's line a click must fall to take the unit out onto it.
    static constexpr float DISTANCIA_CABLE = 3.5f;

    bool IsAplicable(CBicho* objetivo, CBicho* bicho) override;
    bool IsAplicableObjeto(CAreaBase* area, CBicho* bicho) override;
    int32_t GetCursor(const CSeleccionMundo* pick, CBicho* bicho) override;
    void OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) override;
    // The controller's "leave" event: as releasing button 2, but a unit attached to nothing and at no
    // window only stops walking.
    void OnEventoInterfaz(const CEventoEntrada& evento, CBicho* bicho) override;
    // The order a click at the pick gives: verb 0 for none.
    static void OrdenSalida(const CSeleccionMundo& pick, CBicho* bicho, COrdenBicho* orden);
    static int32_t VerboDejar(const CBicho* bicho);
};

// The blow tool: a click on an enemy soldier or unit who is up orders the unit to knock him out; a click on
// a wall that can be knocked on knocks on it (hard on a double click, from the wall when the unit stands
// pressed to it); elsewhere it walks there. Releasing button 2 stops a walk under way.
#pragma once

#include "Interfaz/Mando/CAccionInterfaz.h"

class CAccionInterfazGolpear : public CAccionInterfaz {
public:
    static constexpr int32_t CURSOR_GOLPEA = 111, CURSOR_NO_GOLPEA = 112;

    bool IsAplicable(CBicho* objetivo, CBicho* bicho) override;
    int32_t GetCursor(const CSeleccionMundo* pick, CBicho* bicho) override;
    void OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) override;
    // A controller's event naming an entity: the blow at it when it applies.
    void OnEventoInterfaz(const CEventoEntrada& evento, CBicho* bicho) override;
    bool IsFinConBoton2(CBicho* bicho) override { return !AccionInterfaz::IsOrdenEnCurso(bicho); }
};

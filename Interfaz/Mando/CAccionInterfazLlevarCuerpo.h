// The tool of a unit carrying a body: a click on the floor walks him there with his load, on water
// throws a dead body in; a window with ground beyond it, a ladder access or a burial pit takes the
// body; a door he may pass and an interior door he may open are used on the way. Button 2 stops him.
#pragma once

#include "Interfaz/Mando/CAccionInterfaz.h"

class CAccionInterfazLlevarCuerpo : public CAccionInterfaz {
public:
    static constexpr int32_t CURSOR_NORMAL = 1, CURSOR_PASO = 64, CURSOR_DEJAR = 18;

    bool IsAplicable(CBicho* objetivo, CBicho* bicho) override;
    int32_t GetCursor(const CSeleccionMundo* pick, CBicho* bicho) override;
    void OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) override;
    bool IsFinConBoton2(CBicho* /*bicho*/) override { return false; }
};

// The tool of a unit pressed flat against a wall: a click on a wall he may slide along sends him along
// it to the clicked point, a click on the floor elsewhere or button 2 takes him off the wall. He never
// runs while pressed to it.
#pragma once

#include "Interfaz/Mando/CAccionInterfaz.h"

class CAccionInterfazPegadoPared : public CAccionInterfaz {
public:
    static constexpr int32_t CURSOR = 1;

    int32_t GetCursor(const CSeleccionMundo* /*pick*/, CBicho* /*bicho*/) override { return CURSOR; }
    void OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) override;
    bool IsFinConBoton2(CBicho* /*bicho*/) override { return false; }
};

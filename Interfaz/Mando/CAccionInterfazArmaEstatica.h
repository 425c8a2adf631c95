// The static gun's tool: the controller's tool while its unit sits at a gun emplacement. A click on a
// unit fires the gun at it, anywhere else on the ground at the point; releasing the second button
// takes the unit off the gun.
#pragma once

#include "Interfaz/Mando/CAccionInterfaz.h"

class CAccionInterfazArmaEstatica : public CAccionInterfaz {
public:
    int32_t GetCursor(const CSeleccionMundo* pick, CBicho* bicho) override;
    void OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) override;
};

// Whether the unit sits at a static gun, so that its controller fires it with this tool.
bool IsBichoEnArmaEstatica(const CBicho* bicho);

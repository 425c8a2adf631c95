// The climbing item tools: the grappling hook's (hang it on the border or window under the cursor, or
// lay its rope along the ground between two clicked points) and the rolled ladder's (hang it on the
// border or out of the window under the cursor).
#pragma once

#include "Interfaz/Mando/CAccionInterfaz.h"

class CBordeSector;

class CAccionInterfazGarfio : public CAccionInterfaz {
public:
    static constexpr int32_t CURSOR_NO = 169, CURSOR_SI = 170;

    bool IsAplicable(CBicho* objetivo, CBicho* bicho) override;
    int32_t GetCursor(const CSeleccionMundo* pick, CBicho* bicho) override;
    void OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) override;
    bool IsFinConBoton2(CBicho* bicho) override;
};

class CAccionInterfazEscalaEnrollable : public CAccionInterfaz {
public:
    static constexpr int32_t CURSOR_SI = 138, CURSOR_NO = 139;

    bool IsAplicable(CBicho* objetivo, CBicho* bicho) override;
    int32_t GetCursor(const CSeleccionMundo* pick, CBicho* bicho) override;
    void OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) override;
};

namespace AccionInterfaz {
// The border the pick points at: the one the view ray hit, else the picked floor's border nearest the
// picked point within a few units. `cruzable` asks that a hook can be hung on it, else that a ladder
// finds a passable point across it.
CBordeSector* GetBordePick(const CSeleccionMundo& pick, bool cruzable);
} // namespace AccionInterfaz

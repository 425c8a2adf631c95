// The climbing item tools: the grappling hook's (hang it on the border or window under the cursor, or
// lay its rope along the ground between two clicked points), the rolled ladder's and the sheet ladder's
// (hang it on the border or out of the window under the cursor).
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
    void OnEventoInterfaz(const CEventoEntrada& evento, CBicho* bicho) override;
};

// The knotted sheets go out of any window with a window record (the world says at the drop whether they
// hang there) or down a wall border; a click on a window given by the controller lets them out there.
class CAccionInterfazEscalaSabanas : public CAccionInterfaz {
public:
    static constexpr int32_t CURSOR_SI = 175, CURSOR_NO = 176;

    bool IsAplicable(CBicho* objetivo, CBicho* bicho) override;
    int32_t GetCursor(const CSeleccionMundo* pick, CBicho* bicho) override;
    void OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) override;
    void OnEventoInterfaz(const CEventoEntrada& evento, CBicho* bicho) override;
};

namespace AccionInterfaz {
// The border the pick points at: the one the view ray hit, else the picked floor's border nearest the
// picked point within a few units. `cruzable` asks that a hook can be hung on it, else that a ladder
// finds a passable point across it.
CBordeSector* GetBordePick(const CSeleccionMundo& pick, bool cruzable);
} // namespace AccionInterfaz

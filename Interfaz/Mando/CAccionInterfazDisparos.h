// The firing tools that are not an item's own weapon: the shot with whatever weapon kind the unit holds
// (its tool in the aggressive mode) and the harpoon, which fires at an enemy it reaches or at any
// point of floor its fire test allows.
#pragma once

#include "Interfaz/Mando/CAccionInterfaz.h"

class CDummy;

class CAccionInterfazDisparoArma : public CAccionInterfaz {
public:
    static constexpr int32_t CURSOR_SI = 151, CURSOR_NO = 152;
    int32_t GetCursor(const CSeleccionMundo* pick, CBicho* bicho) override;
    void OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) override;
    // The weapon kind in the unit's hands, 0 for none.
    static int32_t GetTipoArma(const CBicho* bicho);
};

class CAccionInterfazArpon : public CAccionInterfaz {
public:
    static constexpr int32_t CURSOR_SI = 151, CURSOR_NO = 152;
    bool IsAplicable(CBicho* objetivo, CBicho* bicho) override;
    int32_t GetCursor(const CSeleccionMundo* pick, CBicho* bicho) override;
    void OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) override;
    void OnEventoInterfaz(const CEventoEntrada& evento, CBicho* bicho) override;
    bool IsFinConBoton2(CBicho* bicho) override;
};

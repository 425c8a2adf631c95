// The tools that talk to an enemy soldier face to face: the badge (a disguised unit of enough rank holds
// a calm soldier's attention, or walks on holding it) and the interrogation (a walk up to a soldier who
// can be questioned).
#pragma once

#include "Interfaz/Mando/CAccionInterfaz.h"

class CAccionInterfazInsignia : public CAccionInterfaz {
public:
    static constexpr int32_t CURSOR_SI = 34, CURSOR_NO = 33;
    bool IsAplicable(CBicho* objetivo, CBicho* bicho) override;
    int32_t GetCursor(const CSeleccionMundo* pick, CBicho* bicho) override;
    void OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) override;
    void OnEventoInterfaz(const CEventoEntrada& evento, CBicho* bicho) override;
    bool IsFinConBoton2(CBicho* bicho) override { return !AccionInterfaz::IsOrdenEnCurso(bicho); }

    // The rank an entity shows (0 none, 1 private, 2 corporal, 3 officer): an enemy soldier's is his
    // uniform's; a player unit's, the enemy uniform it wears while it passes for one of them.
    static int32_t GetRango(const CBicho* bicho);
    // An enemy soldier's calm (0) or alerted state; -1 for any entity that is not an enemy soldier.
    static int32_t GetEstadoSoldado(const CBicho* bicho);
};

class CAccionInterfazInterrogar : public CAccionInterfaz {
public:
    // The examine tool's pair: a soldier to question, nothing to question.
    static constexpr int32_t CURSOR_SI = 39, CURSOR_NO = 37;
    bool IsAplicable(CBicho* objetivo, CBicho* bicho) override;
    int32_t GetCursor(const CSeleccionMundo* pick, CBicho* bicho) override;
    void OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) override;
    void OnEventoInterfaz(const CEventoEntrada& evento, CBicho* bicho) override;
    bool IsFinConBoton2(CBicho* bicho) override { return !AccionInterfaz::IsOrdenEnCurso(bicho); }
};

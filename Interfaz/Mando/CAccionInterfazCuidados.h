// The tools that send a unit to another entity to tend to it or look at it: the medkit (a wounded
// unit of the same side) and the examine tool (bodies, opened boxes, friendly units, switches, and
// the doors and windows the unit may look through). Both keep the selection while current: a click on
// one of the player's own units is for the tool.
#pragma once

#include "Interfaz/Mando/CAccionInterfaz.h"

class CAccionInterfazBotiquin : public CAccionInterfaz {
public:
    static constexpr int32_t CURSOR_SI = 76, CURSOR_NO = 77;
    bool IsAplicable(CBicho* objetivo, CBicho* bicho) override;
    int32_t GetCursor(const CSeleccionMundo* pick, CBicho* bicho) override;
    void OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) override;
    void OnEventoInterfaz(const CEventoEntrada& evento, CBicho* bicho) override;
    bool IsParaBichosPropios() override { return true; }
    bool IsFinConBoton2(CBicho* bicho) override { return !AccionInterfaz::IsOrdenEnCurso(bicho); }
};

class CAccionInterfazExaminar : public CAccionInterfaz {
public:
    // Cursors: a transfer, a soldier, a box, anything else; with no target a transfer sector or none.
    static constexpr int32_t CURSOR_TRANSFER = 40, CURSOR_SOLDADO = 39, CURSOR_CAJA = 38, CURSOR_OTRO = 36,
                             CURSOR_NADA = 37;
    bool IsAplicable(CBicho* objetivo, CBicho* bicho) override;
    int32_t GetCursor(const CSeleccionMundo* pick, CBicho* bicho) override;
    void OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) override;
    void OnEventoInterfaz(const CEventoEntrada& evento, CBicho* bicho) override;
    bool IsParaBichosPropios() override { return true; }
    bool IsFinConBoton2(CBicho* bicho) override { return !AccionInterfaz::IsOrdenEnCurso(bicho); }
    // The verb a click on an applicable entity gives (0 for none).
    static int32_t GetVerboObjetivo(const CBicho* objetivo, const CBicho* bicho);
};

// The silent tools that reach an enemy: the rope, with which the unit walks up to an enemy who can be
// strangled and strangles him (elsewhere it walks to the point); the syringe, with which it walks up to
// an enemy who can take a dose while the syringe holds one; and the throwing knife, thrown at an enemy
// or his dummy that the unit can reach from where it stands or from its window. A release of button 2
// stops the rope's and the syringe's walk.
#pragma once

#include "Interfaz/Mando/CAccionInterfaz.h"

class CAccionInterfazCuerda : public CAccionInterfaz {
public:
    static constexpr int32_t CURSOR_SI = 179, CURSOR_NO = 180;
    bool IsAplicable(CBicho* objetivo, CBicho* bicho) override;
    int32_t GetCursor(const CSeleccionMundo* pick, CBicho* bicho) override;
    void OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) override;
    bool IsFinConBoton2(CBicho* bicho) override { return !AccionInterfaz::IsOrdenEnCurso(bicho); }
};

class CAccionInterfazJeringuilla : public CAccionInterfaz {
public:
    static constexpr int32_t CURSOR_SI = 103, CURSOR_NO = 104;
    bool IsAplicable(CBicho* objetivo, CBicho* bicho) override;
    int32_t GetCursor(const CSeleccionMundo* pick, CBicho* bicho) override;
    void OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) override;
    void OnEventoInterfaz(const CEventoEntrada& evento, CBicho* bicho) override;
    bool IsFinConBoton2(CBicho* bicho) override { return !AccionInterfaz::IsOrdenEnCurso(bicho); }
    // The unit's first syringe holds a dose.
    static bool IsCargada(const CBicho* bicho);
};

class CAccionInterfazCuchilloLanzable : public CAccionInterfaz {
public:
    // Over a target that can be hit, over a free point only (a click there sends nothing), and over
    // nothing it can take.
    static constexpr int32_t CURSOR_BLANCO = 9, CURSOR_PUNTO = 8, CURSOR_NO = 7;
    bool IsAplicable(CBicho* objetivo, CBicho* bicho) override;
    int32_t GetCursor(const CSeleccionMundo* pick, CBicho* bicho) override;
    void OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) override;
    void OnEventoInterfaz(const CEventoEntrada& evento, CBicho* bicho) override;

private:
    bool IsBichoAlcanzable(CBicho* objetivo, CBicho* bicho);
    bool IsDummyAlcanzable(const CSeleccionMundo& pick, CBicho* bicho);
    bool IsPuntoAlcanzable(const CSeleccionMundo& pick, CBicho* bicho);
};

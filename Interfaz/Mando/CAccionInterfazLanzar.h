// The throwing tools (grenade, molotov, gas bomb): a click on a point the throw reaches throws there, a
// click on a window, a door, a ladder or a ladder access it reaches throws through it into what lies
// beyond; the grenade and the molotov also throw at a soldier's feet. Either order ends the tool and
// gives the hand back; button 2 stops a walk under way.
#pragma once

#include "Interfaz/Mando/CAccionInterfaz.h"

class CAccionInterfazLanzar : public CAccionInterfaz {
public:
    struct CParametros {
        int32_t tipoObjeto;  // what the unit must carry
        int32_t verboPunto, verboTransfer;
        int32_t cursorTransfer, cursorPunto, cursorNo;
        int32_t filaBicho;   // the interaction row towards a soldier or a ladder access
        bool cargada;        // the first such object must hold a count (the grenade)
        bool gas;            // the gas bomb: no soldiers, a ladder access needs its ladder
    };
    static const CParametros GRANADA, MOLOTOV, BOMBA_GAS;

    int32_t Init(const CParametros& p);
    bool IsAplicable(CBicho* objetivo, CBicho* bicho) override;
    int32_t GetCursor(const CSeleccionMundo* pick, CBicho* bicho) override;
    void OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) override;
    bool IsParaBichosPropios() override { return false; }
    const CParametros& GetParametros() const { return m_p; }

    // Whether the throw reaches the entity (by its kind) or, without one, the picked point.
    bool IsAlcanzable(const CSeleccionMundo& pick, CBicho* bicho);

private:
    bool IsBichoAlcanzable(CBicho* objetivo, CBicho* bicho);
    bool IsPuntoAlcanzable(const CSeleccionMundo& pick, CBicho* bicho);
    CParametros m_p{};
};

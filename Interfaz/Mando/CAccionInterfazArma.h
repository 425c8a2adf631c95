// The firearm tool: while it is the unit's tool a click fires the weapon at the unit, the dummy or the
// point under the cursor when the weapon's fire test allows it, and the cursor says beforehand whether it
// does; control with a release of button 2 turns the unit towards the point.
#pragma once

#include "Interfaz/Mando/CAccionInterfaz.h"

class CAccionInterfazArma : public CAccionInterfaz {
public:
    struct CParametros {
        int32_t cursorNo = 0, cursorSi = 0;
        // The weapon's object kind, which the fire tests take.
        int32_t tipoArma = 0;
        int32_t aBicho = 0, aDummy = 0, aPosicion = 0;
        // Whether the weapon's fire tests decide the cursor and the click (the sniper rifle's tool still
        // fires at whatever living unit is under the cursor and leaves reach to the unit).
        bool pruebaDisparo = true;
        // Whether control with a release of button 2 turns the unit (the machine gun's tool does not).
        bool giraConControl = true;
    };

    int32_t Init(const CParametros& parametros);
    bool IsAplicable(CBicho* objetivo, CBicho* bicho) override;
    int32_t GetCursor(const CSeleccionMundo* pick, CBicho* bicho) override;
    void OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) override;
    bool IsParaBichosPropios() override { return false; }
    const CParametros& GetParametros() const { return m_parametros; }

protected:
    // The order a click at the pick gives (verb 0 when the weapon refuses every target under it).
    void OrdenDisparo(const CSeleccionMundo& pick, CBicho* bicho, COrdenBicho* orden);
    // The release of button 2: control turns the unit to a point of its scenario; anything else gives
    // no order (the weapon's item holsters it when the tool ends).
    void OrdenSoltar(const CEntradaInterfaz& entrada, CBicho* bicho, COrdenBicho* orden);

private:
    CParametros m_parametros;
};

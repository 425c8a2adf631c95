// The weapon-use controller a firing component fires through: one per carried weapon, it turns a shot
// at a creature, an object or a point into the weapon's effects. Until the combat subsystem gives the
// real ones, a stand-in in Juego/Provisionales/ traces each shot and harms nothing.
// The player units' forms of the same calls are aliases of these: Dispara (straight ahead),
// DisparaAPuntoB, DisparaAPuntoOtroEscenario, DisparaAObjeto and DisparaDesdeVentana.
#pragma once

#include <cstdint>

class CBicho;
class CSector;

class CControladorArma {
public:
    virtual ~CControladorArma() = default;
    virtual void Update() {}
    virtual void Dispara() = 0;
    virtual void DisparaAPunto(const float* pos, CSector* sector) = 0;
    virtual void DisparaAPuntoOtroEscenario(const float* pos, CSector* sector, int32_t escenario) = 0;
    virtual void DisparaAPuntoB(const float* pos, CSector* sector) = 0;
    virtual void DisparaAPuntoBOtroEscenario(const float* pos, CSector* sector, int32_t escenario) = 0;
    virtual void DisparaABicho(CBicho* bicho, const float* pos, CSector* sector) = 0;
    virtual void DisparaABichoOtroEscenario(CBicho* bicho, const float* pos, CSector* sector) = 0;
    virtual void DisparaAObjeto(CBicho* objeto, const float* pos, CSector* sector) = 0;
    virtual void DisparaAObjetoOtroEscenario(CBicho* objeto, const float* pos, CSector* sector) = 0;
    virtual void DisparaAPosicion(const float* pos, CSector* sector) = 0;
    virtual void DisparaDesdeVentana(const float* pos, CSector* sector) = 0;
};

// The controller of a weapon kind 1..8 held by a creature; null when none can be made. The caller owns it.
CControladorArma* CreateControladorArma(int32_t tipoArma, CBicho* tirador);

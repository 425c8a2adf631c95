// What the unit services need of the command interface's per-unit controllers: the active one, the
// multiple-selection one, finding a unit's controller, and the notices a script sends (a unit left
// the selection, a unit's controller is to become active) and the view centring on a unit. The
// command interface replaces these bodies, keeping the names; their recording stand-in lives in
// Juego/Provisionales/ until then.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CBicho;

class IControladorUnidad {
public:
    virtual ~IControladorUnidad() = default;
    // The unit it controls (the multiple-selection controller: none).
    virtual CBicho* GetBicho() const = 0;
    virtual bool HasBicho(const CBicho* bicho) const = 0;
    virtual CBicho* GetBichoActual() const = 0;
    virtual void SetBichoActual(CBicho* bicho, int32_t escenario) = 0;
};

IControladorUnidad* GetControladorUnidadActivo();
IControladorUnidad* GetControladorUnidadMultiple();
IControladorUnidad* FindControladorUnidad(const CBicho* bicho);
void AvisaBichoDeseleccionado(CBicho* bicho);
void ActivaControladorBicho(CBicho* bicho);
// The view centres on the unit (no scenario hint).
void CentraVistaEnBicho(CBicho* bicho);

// The stand-in's controllers, given by a test (null for none), and the notices it recorded.
void SetControladoresProvisionales(IControladorUnidad* activo, IControladorUnidad* multiple,
                                   std::vector<IControladorUnidad*> todos);
std::vector<std::string>& GetAvisosInterfazProvisional();

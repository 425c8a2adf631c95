// What the unit services need of the command interface's per-unit controllers: the active one, the
// multiple-selection one, finding a unit's controller, and the notices a script sends (a unit left
// the selection, a unit's controller is to become active). The command interface connects itself
// while it runs; with none connected there is no controller and the notices go nowhere.
#pragma once

#include <cstdint>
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

// What the interface does when a unit service tells it of a unit.
class IAvisosControladores {
public:
    virtual ~IAvisosControladores() = default;
    // A script took the unit out of the selection: it leaves the active selection.
    virtual void QuitaBicho(CBicho* bicho) = 0;
    // A script asks for the unit's own controller to become the active one.
    virtual void ActivaControladorBicho(CBicho* bicho) = 0;
};

IControladorUnidad* GetControladorUnidadActivo();
IControladorUnidad* GetControladorUnidadMultiple();
IControladorUnidad* FindControladorUnidad(const CBicho* bicho);
void AvisaBichoDeseleccionado(CBicho* bicho);
void ActivaControladorBicho(CBicho* bicho);
// The view centres on the unit (no scenario hint).
void CentraVistaEnBicho(CBicho* bicho);

// The controllers the interface holds now (null for none) and who hears the notices (null: nobody).
void SetControladoresInterfaz(IControladorUnidad* activo, IControladorUnidad* multiple,
                              std::vector<IControladorUnidad*> todos, IAvisosControladores* avisos);

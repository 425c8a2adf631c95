// Stand-ins of the mission script's operations and conditions; the scripting subsystem replaces them.
#pragma once

#include "Juego/Contratos/GuionMision.h"
#include "Juego/Provisionales/ClaseProvisional.h"

#include <cstdint>

// Names the script's operations and conditions by passing each class name with its base,
// COperacionScript or CCondicionScript, to the one macro, and ends with a script section object
// whose methods are empty. The names are what other code refers to, so a real class takes over by
// keeping its name and dropping its line here. The section object keeps no state, so its calls may
// come in any order and as often as wanted.
ZELMAR_CLASE_PROVISIONAL(OperCambiaFlagIntendencia, COperacionScript);
ZELMAR_CLASE_PROVISIONAL(OperMataBicho, COperacionScript);
ZELMAR_CLASE_PROVISIONAL(OperLanzaEvento, COperacionScript);
ZELMAR_CLASE_PROVISIONAL(OperActivaAlarma, COperacionScript);
ZELMAR_CLASE_PROVISIONAL(OperInfoJug, COperacionScript);
ZELMAR_CLASE_PROVISIONAL(OperScriptDestrucciones, COperacionScript);
ZELMAR_CLASE_PROVISIONAL(OperNotificaBriefing, COperacionScript);
ZELMAR_CLASE_PROVISIONAL(OperInsEnInventario, COperacionScript);
ZELMAR_CLASE_PROVISIONAL(OperSustituyeBicho, COperacionScript);
ZELMAR_CLASE_PROVISIONAL(OperLanzaSonido, COperacionScript);
ZELMAR_CLASE_PROVISIONAL(OperHazNoPintablesBichosEnZona, COperacionScript);
ZELMAR_CLASE_PROVISIONAL(OperTeletransporta, COperacionScript);
ZELMAR_CLASE_PROVISIONAL(OperResucitaBicho, COperacionScript);
ZELMAR_CLASE_PROVISIONAL(OperLanzaScript, COperacionScript);
ZELMAR_CLASE_PROVISIONAL(OperActivaChuminada, COperacionScript);
ZELMAR_CLASE_PROVISIONAL(OperOperaSobreListas, COperacionScript);
ZELMAR_CLASE_PROVISIONAL(OperTeleportBicho, COperacionScript);
// From here on the base is CCondicionScript; a condition listed under the operations' base would
// be a different type to the code that evaluates it.
ZELMAR_CLASE_PROVISIONAL(CondBichoMuerto, CCondicionScript);
ZELMAR_CLASE_PROVISIONAL(CondBichosMuertos, CCondicionScript);
ZELMAR_CLASE_PROVISIONAL(CondFlagIntendencia, CCondicionScript);
ZELMAR_CLASE_PROVISIONAL(CondZonaConSoldados, CCondicionScript);
ZELMAR_CLASE_PROVISIONAL(CondBichoEnZona, CCondicionScript);
ZELMAR_CLASE_PROVISIONAL(CondBichosEnZona, CCondicionScript);
ZELMAR_CLASE_PROVISIONAL(CondEvento, CCondicionScript);
ZELMAR_CLASE_PROVISIONAL(CondListaEventos, CCondicionScript);
ZELMAR_CLASE_PROVISIONAL(CondInfoJug, CCondicionScript);
ZELMAR_CLASE_PROVISIONAL(CondBichosEnBichos, CCondicionScript);
ZELMAR_CLASE_PROVISIONAL(CondTipoBichoEnBichos, CCondicionScript);
ZELMAR_CLASE_PROVISIONAL(CondMisionNoAbortada, CCondicionScript);
ZELMAR_CLASE_PROVISIONAL(CondBichosVivosGS, CCondicionScript);
ZELMAR_CLASE_PROVISIONAL(CondBichoVacio, CCondicionScript);
ZELMAR_CLASE_PROVISIONAL(CondLineaVisibilidad, CCondicionScript);
ZELMAR_CLASE_PROVISIONAL(CondBichoEntraEnZona, CCondicionScript);
ZELMAR_CLASE_PROVISIONAL(CondBichoColocadoEnZona, CCondicionScript);
ZELMAR_CLASE_PROVISIONAL(CondBichoEntraEnEscenario, CCondicionScript);
ZELMAR_CLASE_PROVISIONAL(CondBichoSeleccionado, CCondicionScript);
ZELMAR_CLASE_PROVISIONAL(CondBichoInexistente, CCondicionScript);
ZELMAR_CLASE_PROVISIONAL(CondTrajePuesto, CCondicionScript);

// The mission script of "INTENDENCIA": the stand-in reads nothing and does nothing.
class CSeccionesScriptProvisional : public ISeccionesScript {
public:
    int32_t Load(const CNodoEtiqueta* /*nodo*/) override { return 0; }
    void Update() override {}
    // The event code is dropped and not queued: nothing sent here can be picked up by a later
    // Update.
    void SendEvento(uint32_t /*codigo*/) override {}
};

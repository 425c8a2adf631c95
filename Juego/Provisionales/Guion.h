// Stand-ins of the mission script's operations and conditions; the scripting subsystem replaces them.
#pragma once

#include "Juego/Provisionales/ClaseProvisional.h"

#include <cstdint>

class COperacionScript {
public:
    virtual ~COperacionScript() = default;
};
class CCondicionScript {
public:
    virtual ~CCondicionScript() = default;
};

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

class CNodoEtiqueta;

// The mission script of "INTENDENCIA": the stand-in reads nothing, keeps no state and counts its
// steps and events so the world and mission can be watched.
class CSeccionesScript {
public:
    virtual ~CSeccionesScript() = default;
    virtual int32_t Load(const CNodoEtiqueta* /*nodo*/) { return 0; }
    virtual void Update() { m_pasos++; }
    // A mission event, a four-character code packed in 32 bits.
    virtual void SendEvento(uint32_t codigo) {
        m_ultimoEvento = codigo;
        m_eventos++;
    }
    int32_t GetNumPasos() const { return m_pasos; }
    int32_t GetNumEventos() const { return m_eventos; }
    uint32_t GetUltimoEvento() const { return m_ultimoEvento; }

private:
    int32_t m_pasos = 0;
    int32_t m_eventos = 0;
    uint32_t m_ultimoEvento = 0;
};

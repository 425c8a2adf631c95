// The "REACTS" section: zones of a scenario that send an event and set an alarm sounding when a noise
// of a counted kind is raised on one of their sectors; of several alarms set off, only one is heard.
#pragma once

#include "Juego/Intendencia/UtilesGuion.h"

#include <cstdint>
#include <vector>

class CNodoEtiqueta;
class CSeccionesScript;
struct CRuido;

class CReaccionesRuido {
public:
    enum { SOLO_EXPLOSIONES = 0, TODO_PELIGRO = 1, NO_DISPAROS = 2 };
    struct CEntrada {
        int32_t escenario = -1;
        int32_t alarma = -1;
        int32_t zona = -1;
        int32_t filtro = NO_DISPAROS;
        uint32_t evento = 0;
    };
    void SetGuion(CSeccionesScript* guion) { m_pGuion = guion; }
    int32_t Load(const CNodoEtiqueta* nodo);
    void Free();
    void OnRuido(const CRuido& ruido);
    static bool PasaFiltro(int32_t filtro, int32_t tipo);
    int32_t Serialize(CCursorGrabacion& c);
    const std::vector<CEntrada>& GetEntradas() const { return m_entradas; }
    int32_t GetUltimaAlarma() const { return m_ultimaAlarma; }

private:
    CSeccionesScript* m_pGuion = nullptr;
    bool m_cargado = false;
    std::vector<CEntrada> m_entradas;
    int32_t m_ultimaAlarma = -1;
};

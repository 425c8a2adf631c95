// Two small tables of the mission script: the bank of named scripted routes ("BANCORUTAS") and the
// demo-mode record ("MODODEMO") that makes a mission send an event and run a countdown.
#pragma once

#include "Juego/Caminos/RutasPasos.h"

#include <cstdint>
#include <memory>
#include <vector>

class CNodoEtiqueta;
class CCursorGrabacion;
class CFlujoGrabacion;

class CGestorRutas {
public:
    // Always 0: a route that does not read is left out.
    int32_t Load(const CNodoEtiqueta* nodo);
    void Free();
    // Exact, case-sensitive name.
    CRutaPasos* FindRuta(const char* nombre) const;
    int32_t GetNum() const { return int32_t(m_rutas.size()); }
    // The flag byte, the count and each route as it saves itself.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

private:
    uint8_t m_cargado = 0;
    std::vector<std::unique_ptr<CRutaPasos>> m_rutas;
};

class CModoDemo {
public:
    void Reset() { m_d.cargado = 0; }
    int32_t Load(const CNodoEtiqueta* nodo);
    // Sends the start event through `envia` (when one is set) and starts the countdown.
    void Start(void (*envia)(void*, uint32_t), void* dato);
    int32_t Tick();
    bool IsActivado() const { return m_d.cargado && m_d.hayModo; }
    bool IsCorriendo() const { return m_d.corriendo != 0; }
    bool IsExpirado() const { return m_d.expirado != 0; }
    int32_t GetDuracion() const { return m_d.duracion; }
    uint32_t GetEvento() const { return m_d.evento; }
    // The 20-byte record.
    void Serialize(CCursorGrabacion& c);

private:
    struct {
        uint8_t cargado = 0, corriendo = 0, expirado = 0, hayModo = 0, hayEvento = 0;
        int32_t duracion = 0, cuenta = 0;
        uint32_t evento = 0;
    } m_d;
};

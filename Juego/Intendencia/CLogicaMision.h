// The hook through which a mission can add logic of its own; every mission-logic code builds this base,
// which lets every event through and does nothing else.
#pragma once

#include "Juego/Intendencia/UtilesGuion.h"

#include <cstdint>

class CNodoEtiqueta;
class CBicho;

// Final while no mission adds logic of its own: the script's per-event calls into it then cost nothing.
class CLogicaMision final {
public:
    virtual ~CLogicaMision() = default;
    virtual int32_t Load(const CNodoEtiqueta* /*nodo*/) { return 0; }
    virtual void Restore() {}
    virtual int32_t Init() {
        m_inicializada = 1;
        return 0;
    }
    virtual bool Consulta(int32_t /*argumento*/) { return false; }
    virtual void OnEvento(uint32_t /*codigo*/) {}
    virtual void OnMuerte(CBicho* /*bicho*/) {}
    virtual void OnMeteObjeto(CBicho* /*objeto*/, CBicho* /*contenedor*/) {}
    // A soldier's lost chase (the creature and where he chased it); no caller reads the answer.
    virtual bool TestLogicaMision(CBicho* /*bicho*/, const float* /*pos*/) { return false; }
    virtual void Update() {}
    virtual void Start() {}
    // False stops the event's delivery.
    virtual bool FiltraEvento(uint32_t /*codigo*/) { return true; }
    virtual int32_t Serialize(CCursorGrabacion& c) {
        c.U8(m_inicializada);
        if (m_inicializada) c.U8(m_inicializada);
        return c.Resultado();
    }
    uint8_t IsInicializada() const { return m_inicializada; }

private:
    uint8_t m_inicializada = 0;
};

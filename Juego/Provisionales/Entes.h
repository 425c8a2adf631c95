// Stand-ins of the bodiless entities (patrols, squads); the patrol subsystem replaces them.
#pragma once

#include "Juego/Provisionales/ClaseProvisional.h"

#include "utils/Referencias/CReceptorMensajes.h"

class CNodoEtiqueta;

class Ente : public CReceptorMensajes {
public:
    void RecibeMensaje(int32_t /*codigo*/, void* /*datos*/) override {}
    // Reads its definition; 0 on success.
    virtual int32_t Load(const CNodoEtiqueta* /*nodo*/) { return 0; }
    // The world's start step after a load and its per-tick step while active.
    virtual void Start() {}
    virtual void Tick() {}
    // Bit 0: active (ticked by the world).
    uint32_t m_flags = 1;
};

ZELMAR_CLASE_PROVISIONAL(EntePatrulla, Ente);
ZELMAR_CLASE_PROVISIONAL(EnteEscuadra, Ente);

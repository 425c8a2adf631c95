// What the world asks of a bodiless entity (patrol, squad): its definition, its start and its tick.
// The registry makes them by class name.
#pragma once

#include "utils/Referencias/CReceptorMensajes.h"

#include <cstdint>

class CNodoEtiqueta;
class CFlujoGrabacion;

class Ente : public CReceptorMensajes {
public:
    // Reads its definition; 0 on success.
    virtual int32_t Load(const CNodoEtiqueta* nodo) = 0;
    // The world's start step after a load and its per-tick step while active.
    virtual void Start() = 0;
    virtual void Tick() = 0;
    // Its part of a saved game: the flag word, then what the class keeps. 0 on success.
    virtual int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);
    // Bit 0: active (ticked by the world).
    uint32_t m_flags = 1;
};

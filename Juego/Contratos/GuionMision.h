// What the world and the mission ask of the mission script: the families of its operations and
// conditions, which the registry makes by class name, and the script of "INTENDENCIA" itself.
#pragma once

#include <cstdint>

class CNodoEtiqueta;

class COperacionScript {
public:
    virtual ~COperacionScript() = default;
};
class CCondicionScript {
public:
    virtual ~CCondicionScript() = default;
};

class ISeccionesScript {
public:
    virtual ~ISeccionesScript() = default;
    // Reads the script; 0 on success.
    virtual int32_t Load(const CNodoEtiqueta* nodo) = 0;
    // One world tick.
    virtual void Update() = 0;
    // A mission event, a four-character code packed in 32 bits.
    virtual void SendEvento(uint32_t codigo) = 0;
};

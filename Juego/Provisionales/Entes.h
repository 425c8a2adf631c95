// Stand-ins of the bodiless entities (patrols); the patrol subsystem replaces them.
#pragma once

#include "Juego/Contratos/EntesMundo.h"

class EnteProvisional : public Ente {
public:
    void RecibeMensaje(int32_t /*codigo*/, void* /*datos*/) override {}
    int32_t Load(const CNodoEtiqueta* /*nodo*/) override { return 0; }
    void Start() override {}
    void Tick() override {}
};

class EntePatrulla : public EnteProvisional {};

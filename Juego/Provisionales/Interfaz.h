// Stand-ins of the terminal's screens for the running mission: each part exists,
// takes its steps, and does nothing else, until its subsystem replaces it.
#pragma once

#include "Juego/Contratos/InterfazMando.h"

class CSecuencias3DProvisional : public ISecuencias3D {
public:
    int Load(bool) override { return 0; }
    void PostCarga() override {}
};

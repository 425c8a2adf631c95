// Stand-in of the smell; the enemy-perception subsystem replaces it.
#pragma once

#include "Juego/Contratos/SentidosBicho.h"

#include <cstdint>

class OlfatoProvisional : public Olfato {
public:
    void SetBicho(CBicho* bicho, float valor) override {
        m_pBicho = bicho;
        m_valor = valor;
    }
    void Update() override {}
};

// What a unit asks of its three senses: the sight cone and the hearing (the enemy-perception
// subsystem's own classes) and the smell. The registry makes them by class name.
#pragma once

#include "Juego/Comportamientos/AS_Sentidos/Oido.h"
#include "Juego/Comportamientos/AS_Sentidos/Vista.h"

#include <cstdint>

class CBicho;

class Olfato {
public:
    virtual ~Olfato() = default;
    virtual void SetBicho(CBicho* bicho, float valor) = 0;
    virtual void Update() = 0;
    void Activa(bool activa) { m_bActiva = activa; }
    bool IsActiva() const { return m_bActiva; }

protected:
    CBicho* m_pBicho = nullptr;
    float m_valor = 0.0f;
    bool m_bActiva = false;
};

// The tools that units carry and use on the world, and the medical items: they keep the tool's state
// and give the entity its kind and its tool-class bit; the use lies in the user actions.
#pragma once

#include "Juego/Comportamientos/ComporRegistrados.h"

// A tool without kind data whose state never changes after reading.
class CComporHerramientaSimple : public CComporConRegistro {
public:
    CComporHerramientaSimple(int32_t tipo, uint32_t bit) : m_tipo(tipo), m_bit(bit) {}
    int32_t SetBicho(CBicho* bicho) override;

protected:
    // The entity's saved kind stays as it was saved.
    void LiberaPropio() override {}
    int32_t SerializePropio(int32_t, CFlujoGrabacion*) override { return 0; }

private:
    int32_t m_tipo;
    uint32_t m_bit;
};

class ComporCuchillo : public CComporHerramientaSimple {
public:
    ComporCuchillo();
};

// Stand-ins of the three senses; the enemy-perception subsystem replaces them.
#pragma once

#include "Juego/Provisionales/ClaseProvisional.h"

#include <cstdint>

class CBicho;
class CNodoEtiqueta;

// The sight cone. Switched on and off by its unit; the stand-in sees nothing.
class VistaTriangular {
public:
    virtual ~VistaTriangular() = default;
    virtual int32_t Load(CNodoEtiqueta* /*nodo*/, CBicho* bicho) {
        m_pBicho = bicho;
        return 0;
    }
    virtual void Update() {}
    virtual void RecalculaCono() {}
    void Activa(bool activa) { m_bActiva = activa; }
    bool IsActiva() const { return m_bActiva; }

protected:
    CBicho* m_pBicho = nullptr;
    bool m_bActiva = false;
};

class Oido {
public:
    virtual ~Oido() = default;
    virtual void SetBicho(CBicho* bicho) { m_pBicho = bicho; }
    virtual void Update() {}
    void Activa(bool activa) { m_bActiva = activa; }
    bool IsActiva() const { return m_bActiva; }

protected:
    CBicho* m_pBicho = nullptr;
    bool m_bActiva = false;
};

class Olfato {
public:
    virtual ~Olfato() = default;
    virtual void SetBicho(CBicho* bicho, float valor) {
        m_pBicho = bicho;
        m_valor = valor;
    }
    virtual void Update() {}
    void Activa(bool activa) { m_bActiva = activa; }
    bool IsActiva() const { return m_bActiva; }

protected:
    CBicho* m_pBicho = nullptr;
    float m_valor = 0.0f;
    bool m_bActiva = false;
};

// What a unit asks of its three senses: the sight cone, the hearing and the smell. The perception
// subsystem builds them; the registry makes them by class name.
#pragma once

#include <cstdint>

class CBicho;
class CNodoEtiqueta;

// The sight cone. Switched on and off by its unit.
class VistaTriangular {
public:
    virtual ~VistaTriangular() = default;
    // Reads its definition for its unit; 0 on success.
    virtual int32_t Load(CNodoEtiqueta* nodo, CBicho* bicho) = 0;
    virtual void Update() = 0;
    virtual void RecalculaCono() = 0;
    void Activa(bool activa) { m_bActiva = activa; }
    bool IsActiva() const { return m_bActiva; }

    // The kinds of entity flags the sight looks for (the kind masks' interest test).
    uint64_t GetMascaraInteres() const { return m_mascaraInteres; }
    uint64_t m_mascaraInteres = ~uint64_t(0);

protected:
    CBicho* m_pBicho = nullptr;
    bool m_bActiva = false;
};

class Oido {
public:
    virtual ~Oido() = default;
    virtual void SetBicho(CBicho* bicho) = 0;
    virtual void Update() = 0;
    void Activa(bool activa) { m_bActiva = activa; }
    bool IsActiva() const { return m_bActiva; }

protected:
    CBicho* m_pBicho = nullptr;
    bool m_bActiva = false;
};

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

// The animators' contract: what a unit asks of its 3D animator (made by class name through the
// registry) and of the 2D sprite animation of objects. Each operation's default does nothing, so an
// animator overrides what it drives.
#pragma once

#include <cstdint>

class CBicho;
class CNodoEtiqueta;
class CSector;

class Animador {
public:
    virtual ~Animador() = default;
    // (unit token, parameter node, scenario, flag) -> 0 on success.
    virtual int32_t Init(const char* /*token*/, CNodoEtiqueta* /*nodo*/, int32_t /*escenario*/,
                         int32_t /*flag*/) {
        return 0;
    }
    virtual void SetBicho(CBicho* bicho) { m_pBicho = bicho; }
    virtual void UpdatePose(CSector* /*sector*/, uint32_t /*angulo*/, const float* /*pos*/,
                            int32_t /*flag*/) {}
    virtual void UpdateTinteSector(CSector* /*sector*/) {}
    virtual void SetEscenario(int32_t /*escenario*/) {}
    virtual void PreparaPoseModelo() {}
    virtual void ReenganchaAcoplado() {}
    virtual void CalculaPoseSiVisible(uint32_t /*angulo*/, const float* /*pos*/, CSector* /*sector*/,
                                      int32_t /*escenario*/) {}
    virtual void ResetPose() {}
    virtual void OcultaMalla(const char* /*malla*/) {}
    virtual void SetTipoIndicador(int32_t tipo) { m_tipoIndicador = tipo; }

    // Cleared while an aim pose drives the model; the animator then plays no animation of its own.
    uint8_t m_bAnimacionPropia = 1;
    // Set each tick from the engine's creature test (or the ground under the unit).
    uint8_t m_bEnSombra = 0;
    int32_t m_tipoIndicador = 0;

protected:
    CBicho* m_pBicho = nullptr;
};

// The 2D sprite animation of objects, not made by the registry.
class CAnimador2d {
public:
    virtual ~CAnimador2d() = default;
    virtual void Reset() { m_bAbierto = false; }
    // Opens the animation in a scenario from its parameter node; 0 on success.
    virtual int32_t Open(int32_t escenario, CNodoEtiqueta* nodo) {
        m_escenario = escenario;
        m_bAbierto = nodo != nullptr;
        return m_bAbierto ? 0 : 1;
    }
    virtual void Update() {}
    virtual void SetEscenario(int32_t escenario) { m_escenario = escenario; }
    virtual void SetPosicion(const float* /*pos*/, uint32_t /*angulo*/) {}
    bool IsAbierto() const { return m_bAbierto; }
    int32_t m_tipoIndicador = 0;

protected:
    bool m_bAbierto = false;
    int32_t m_escenario = -1;
};

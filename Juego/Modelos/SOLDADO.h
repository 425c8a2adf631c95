// The human model type: the aim, spine, torso and look joints bent on top of any animation, and a unit
// carried by a vehicle placed at the vehicle's anchor.
#pragma once

#include <cstdint>

#include "Juego/Modelos/CModelo.h"

constexpr int32_t NUM_ARTICULACIONES = 8;
constexpr uint32_t MAX_ID_ARTICULACION = 20;

// Joint record flags.
constexpr uint32_t ART_ANGULO0 = 0x1, ART_ANGULO1 = 0x2, ART_ANGULO2 = 0x4;
constexpr uint32_t ART_RELATIVA = 0x8;  // the rotation is relative to the animation
constexpr uint32_t ART_PORTADOR = 0x10; // carrier mode
constexpr uint32_t ART_DOMINA0 = 0x40, ART_DOMINA1 = 0x80, ART_DOMINA2 = 0x100;

struct CArticulacion {
    float angulo[3] = {0, 0, 0};
    float maximo[3], minimo[3];
    float pivote[3] = {0, 0, 0};
    uint32_t flags = 0;
    uint8_t bPivote = 0;
    CArticulacion();
    // Brings the angles inside their limits; a dominant angle near its limit narrows the others by up to 30%.
    void Limita();
};

// The record of a joint id, -1 for none (ids 20 and above have none).
int32_t GetRegistroArticulacion(uint32_t id);

class CControlArticulaciones : public CControlHuesos {
public:
    CControlArticulaciones();
    bool IsHuesoControlado(uint32_t hueso) override;
    void CalculaHueso(uint32_t hueso, CTransformNodo* nodo, const CTransformNodo* padre, const float* r,
                      const float* o) override;
    bool IsMaterialAnimado(int32_t) override { return false; }
    bool HasMaterialesAnimados() override { return false; }

    // The record of a joint id; null for an id without one.
    CArticulacion* GetArticulacion(uint32_t id);
    void Controla(uint32_t id, bool si) {
        if (si)
            m_mascara |= 1u << id;
        else
            m_mascara &= ~(1u << id);
    }

    uint32_t m_mascara = 0;
    CArticulacion m_articulaciones[NUM_ARTICULACIONES];
    uint32_t m_idApunte = 0, m_idTorso = 5, m_idMirada = 11;
    const CPuntosPortador* m_portador = nullptr;
};

// Dirty flags of the human model: which values were ever set and are rebuilt after a load.
constexpr uint32_t SOLDADO_MIRADA = 0x1, SOLDADO_TORSO = 0x2, SOLDADO_FLEXION_APUNTE = 0x4,
                   SOLDADO_ANGULOS_APUNTE = 0x8, SOLDADO_FLEXION_COMPARTIDA = 0x10, SOLDADO_GIROS = 0x20,
                   SOLDADO_PIVOTE = 0x40;
constexpr int32_t TAM_BLOQUE_SOLDADO = 64;

class SOLDADO : public CModelo {
public:
    ~SOLDADO() override { Free(); }
    int32_t Init(CDescripcionFigura* figura) override;
    void Free() override;
    CControlHuesos* GetControlHuesos() override { return m_control; }
    void ActivaControlManual(bool on) override;
    void SetMirada(bool on, const float* punto) override;
    void SetGiroTorso(bool on, int32_t angulo) override;
    void SetAnguloArticulacion(float x) override;
    void SetGirosArticulaciones(float a, float b) override;
    void SetAngulosArticulacion(float a, float b) override;
    void SetFlexion(float a, float b) override;
    void SetPivoteArticulacion(const float* punto) override;
    void SetAnguloPivoteArticulacion(int32_t angulo) override;
    void QuitaPivoteArticulacion() override;
    void SetPortador(const CPuntosPortador* p) override {
        if (m_control) m_control->m_portador = p;
    }
    void QuitaPortador() override {
        if (m_control) m_control->m_portador = nullptr;
    }
    bool HasPortador() const override { return m_control && m_control->m_portador; }
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    CControlArticulaciones* GetControl() const { return m_control; }
    uint32_t GetFlags() const { return m_flags; }

private:
    void Limpia();
    void SujetaTorso(bool si);
    void AplicaFlexionApunte();
    void AplicaAngulosApunte();
    void AplicaGiros();
    void AplicaPivote();

    CControlArticulaciones* m_control = nullptr;
    uint32_t m_flags = 0;
    uint8_t m_bManual = 0;
    float m_mirada[3] = {0, 0, 0};
    int32_t m_giroTorso = 0;
    float m_flexionApunte = 0;
    float m_angulosApunte[2] = {0, 0};
    float m_giros[2] = {0, 0};
    uint8_t m_bTorsoSujeto = 0;
    float m_pivote[3] = {0, 0, 0};
    int32_t m_anguloPivote = 0;
};

// The crocodile's model type: its pelvis pitches and its spine, neck and four tail bones bend on top of
// the animation, as its walking engine turns it.
#pragma once

#include <cstdint>

#include "Juego/Modelos/CModelo.h"

class CDescripcionFigura;

// Bones of the crocodile in the order of the saved indices: spine, neck, pelvis, then the tail's four.
enum : int32_t {
    HUESO_COCO_ESPINA = 0,
    HUESO_COCO_CUELLO,
    HUESO_COCO_PELVIS,
    HUESO_COCO_COLA,
    HUESO_COCO_COLA1,
    HUESO_COCO_COLA2,
    HUESO_COCO_COLA3,
    NUM_HUESOS_COCODRILO
};
constexpr uint32_t COCODRILO_INCLINACION = 0x1, COCODRILO_TORSIONES = 0x2;

class CControlCocodrilo : public CControlHuesos {
public:
    bool IsHuesoControlado(uint32_t hueso) override;
    void CalculaHueso(uint32_t hueso, CTransformNodo* nodo, const CTransformNodo* padre, const float* r,
                      const float* o) override;
    bool IsMaterialAnimado(int32_t) override { return false; }
    bool HasMaterialesAnimados() override { return false; }

    // The bone index of each crocodile bone, -1 when the figure lacks it.
    int32_t huesos[NUM_HUESOS_COCODRILO] = {-1, -1, -1, -1, -1, -1, -1};
    // Radians: the pelvis's pitch, then the bends in bone order (the pelvis's own slot unused).
    float valores[NUM_HUESOS_COCODRILO] = {};

private:
    int32_t Hueso(uint32_t indice) const;
};

class COCODRILO : public CModelo {
public:
    ~COCODRILO() override { Free(); }
    int32_t Init(CDescripcionFigura* figura) override;
    void Free() override;
    CControlHuesos* GetControlHuesos() override { return m_control; }
    void SetInclinacionRaiz(float radianes) override;
    // Spine, neck, tail, tail 1, tail 2, tail 3.
    void SetTorsiones(float espina, float cuello, float cola, float cola1, float cola2, float cola3) override;
    void BindHuesos(CDescripcionFigura* figura) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    CControlCocodrilo* GetControl() const { return m_control; }
    uint32_t GetFlags() const { return m_flags; }
    float GetInclinacion() const { return m_inclinacion; }
    const float* GetTorsiones() const { return m_torsiones; }

private:
    void Aplica();

    CControlCocodrilo* m_control = nullptr;
    uint32_t m_flags = 0;
    float m_inclinacion = 0;
    float m_torsiones[6] = {};
    int32_t m_huesos[NUM_HUESOS_COCODRILO] = {-1, -1, -1, -1, -1, -1, -1};
};

// The searchlight, whose lamp turns about its own axis, and the lift, whose two doors slide apart.
#pragma once

#include <cstdint>

#include "Juego/Modelos/ModeloConControl.h"

// Both bits may be 0x1 because each model tests only its own m_flags. The flags are written to the
// save, so a changed bit value would make older saves read differently.
constexpr uint32_t FOCO_GIRO = 0x1, ASCENSOR_APERTURA = 0x1;

class CControlFoco : public CControlVehiculo {
public:
    // An unbound lamp is -1, which becomes 0xFFFFFFFF in the unsigned comparison; the sign test
    // stops it from matching a bone number of that value. A zero angle leaves the bone to the
    // animation.
    bool IsHuesoControlado(uint32_t hueso) override { return hueso == uint32_t(lampara) && lampara >= 0 && giro != 0; }
    void CalculaHueso(uint32_t hueso, CTransformNodo* nodo, const CTransformNodo* padre, const float* r,
                      const float* o) override;

    int32_t lampara = -1;
    float giro = 0; // radians
};

class FOCO : public CModeloConControl<CControlFoco> {
public:
    void SetGiroFoco(float radianes) override;
    void BindHuesos(CDescripcionFigura* figura) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

protected:
    void Limpia() override;
    void Aplica() override;

private:
    float m_giro = 0;
    // Kept in the model as well as in the control, because Aplica replaces the whole control and
    // needs the index to fill it again.
    int32_t m_hueso = -1;
};

// The lift's bones in the order of its saved indices.
enum : int32_t { ASCENSOR_CABINA = 0, ASCENSOR_PUERTA_IZ, ASCENSOR_PUERTA_DER, NUM_HUESOS_ASCENSOR };

class CControlAscensor : public CControlVehiculo {
public:
    bool IsHuesoControlado(uint32_t hueso) override;
    void CalculaHueso(uint32_t hueso, CTransformNodo* nodo, const CTransformNodo* padre, const float* r,
                      const float* o) override;

    int32_t huesos[NUM_HUESOS_ASCENSOR] = {-1, -1, -1};
    // Distance each door moves from local Y zero, in opposite directions, so the gap between their
    // positions is twice this value.
    float apertura = 0;
};

class ASCENSOR : public CModeloConControl<CControlAscensor> {
public:
    void SetAperturaPuertas(float apertura) override;
    void BindHuesos(CDescripcionFigura* figura) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

protected:
    void Limpia() override;
    void Aplica() override;

private:
    float m_apertura = 0;
    int32_t m_huesos[NUM_HUESOS_ASCENSOR] = {-1, -1, -1};
};

// Turns one angle (a turret, a gun's barrel) towards a target with a top angular speed and a constant
// angular acceleration, braking first when the target moves to the other side, or step by step while a
// turn control is held. Angles are 32-bit binary angles that wrap.
#pragma once

#include <cstdint>

class CFlujoGrabacion;

class CControlGiro {
public:
    enum : int32_t { MODO_QUIETO = 0, MODO_BUSCANDO = 1, MODO_PASO = 2 };

    void Reset();
    void Init(uint32_t angulo);
    // Rates in degrees per tick (and per tick squared), tolerance in degrees; 0.
    int32_t Configure(uint32_t angulo, float velocidadMax, float aceleracion, float tolerancia);
    void SetObjetivo(uint32_t angulo, bool masCorto);
    void GiraNegativo() { Gira(0); }
    void GiraPositivo() { Gira(1); }
    void Stop() { m_modo = MODO_QUIETO; }
    void Update();
    // Positive while turning towards larger angles.
    int32_t GetVelocidad() const;
    void Free() { m_bActivo = 0; }

    bool IsActivo() const { return m_bActivo != 0; }
    int32_t GetModo() const { return m_modo; }
    uint32_t GetAngulo() const { return m_angulo; }
    bool IsGirando() const { return m_modo != MODO_QUIETO; }

    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

private:
    void Gira(uint8_t direccion);
    void Avanza();

    uint8_t m_bActivo = 0;
    int32_t m_modo = MODO_QUIETO;
    uint32_t m_angulo = 0;
    uint32_t m_velocidad = 0;
    uint8_t m_bInvirtiendo = 0;
    float m_tolerancia = 1.0f;
    uint32_t m_objetivo = 0;
    uint32_t m_velocidadMax = 0;
    uint32_t m_aceleracion = 0;
    uint8_t m_direccion = 1;
    uint8_t m_paso = 0;
};

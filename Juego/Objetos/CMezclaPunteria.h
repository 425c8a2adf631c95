// A unit's aim pose: while it lives, the unit's figure plays a fire animation blended with its up or
// down variant, weighted by how steeply the target lies above or below the unit's eyes, and the
// animator plays no animation of its own.
#pragma once

#include <cstdint>

class CBicho;
class CFlujoGrabacion;

class CMezclaPunteria {
public:
    // The fire or draw animation of one of the four weapons (a draw becomes its fire animation); 0, or
    // 1 for any other animation or a figure that lacks the fire, up or down animation.
    int32_t Start(CBicho* bicho, const float* objetivo, int32_t animacion, bool sostener);
    // One tick; false once a shot's animation has run out (a held aim goes on).
    bool Update();
    void Stop();
    void SetObjetivo(const float* objetivo);

    // The presence byte, the unit, then the 40-byte block (which repeats the presence byte).
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    bool IsValido() const { return m_bValido != 0; }
    CBicho* GetBicho() const { return m_pBicho; }
    const float* GetObjetivo() const { return m_objetivo; }
    int32_t GetFrame() const { return m_frame; }
    bool IsSostenido() const { return m_bSostener != 0; }
    int32_t GetAnimDisparo() const { return m_animDisparo; }
    int32_t GetAnimArriba() const { return m_animArriba; }
    int32_t GetAnimAbajo() const { return m_animAbajo; }
    float GetPeso() const { return m_peso; }
    // The pitch weight toward the target for the current fire animation.
    float CalculaPeso() const;

private:
    float AlturaOjos() const;

    uint8_t m_bValido = 0;
    CBicho* m_pBicho = nullptr;
    float m_objetivo[3] = {};
    int32_t m_frame = 0;
    uint8_t m_bSostener = 0;
    int32_t m_animDisparo = -1;
    int32_t m_animArriba = -1;
    int32_t m_animAbajo = -1;
    float m_peso = 0.0f;
    // The partner the figure blends with now; not saved: after a load the next tick starts the blend
    // afresh, which only concerns the drawing.
    int32_t m_companera = -1;
};

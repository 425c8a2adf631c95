// The firing animation controller of a soldier's firing component: plays the aim, fire and holster
// animations of his weapon in his posture (the wall's lean-out and fire when he is pressed against a
// wall), the matching window animation on his dummy, keeps his collision height in step with the
// posture, and after a shot or a raise holds the aim on its last frame.
#pragma once

#include <cstdint>

class CBicho;
class CEstadoAnimacionUnidad;
class CFlujoGrabacion;

class CControlEnganchePared {
public:
    enum Modo : int32_t { PARADO = 0, APUNTANDO = 1, ENFUNDANDO = 2, DISPARANDO = 3, MANTENIENDO = 4 };

    int32_t Init(CBicho* bicho, CEstadoAnimacionUnidad* postura);
    void Free();
    void Reset();
    // The unit and posture again, the state kept (after a load); the uniform is the one the unit wears.
    void Enlaza(CBicho* bicho, CEstadoAnimacionUnidad* postura) {
        m_pBicho = bicho;
        m_pPostura = postura;
        TomaUniformeDelBicho();
    }
    // A uniform (animation set and aspect id) other than the one worn: it is kept, the running
    // animation stops, the mode goes back to 0 and the unit and its dummy take its animation set. True
    // when it changed.
    bool CambiaUniforme(const char* animaciones, int32_t aspecto);
    const char* GetAnimacionesUniforme() const { return m_uniforme; }
    int32_t GetAspectoUniforme() const { return m_aspectoUniforme; }
    void SetModo(int32_t modo, const float* objetivo);
    void Update(const float* objetivo);
    void Stop();
    void StopModo() {
        Stop();
        m_modo = PARADO;
    }
    void AjustaAltura();
    void StopDummy();
    void SetContraPared(bool si) { m_bContraPared = si ? 1 : 0; }

    int32_t GetModo() const { return m_modo; }
    int32_t GetFrame() const { return m_frame; }
    int32_t GetNumFrames() const { return m_numFrames; }
    int32_t GetAnimBicho() const { return m_animBicho; }
    int32_t GetAnimDummy() const { return m_animDummy; }
    bool IsAcabada() const { return m_frame >= m_numFrames; }

    // The initialised byte; when set: mode, frame counter, frame count, the unit's and the dummy's
    // animations, the target and the wall byte.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

private:
    void PlayUna(int32_t anim, bool sostener);
    void PlayDummy(int32_t anim, bool sostener);
    void Empieza(int32_t anim);
    // The uniform is what the unit's figure wears: a saved game gives it back with the figure.
    void TomaUniformeDelBicho();

    uint8_t m_bInicializado = 0;
    CBicho* m_pBicho = nullptr;
    CEstadoAnimacionUnidad* m_pPostura = nullptr;
    int32_t m_modo = PARADO;
    int32_t m_frame = 0;
    int32_t m_numFrames = 0;
    int32_t m_animBicho = -1;
    int32_t m_animDummy = -1;
    float m_objetivo[3] = {};
    uint8_t m_bContraPared = 0;
    char m_uniforme[32] = {};
    int32_t m_aspectoUniforme = 0;
};

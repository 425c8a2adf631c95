// The animation player a behaviour embeds: one catalogue animation at a time on its creature, the
// ticks it has left, its timed marks and a noise raised at its first mark.
#pragma once

#include <cstdint>

// Declares a player that its owner readies with Init, attaches with SetBicho, starts with Play or
// PlayConRuido and then advances with Update until GetEstado is no longer REPRODUCIENDO. Init has
// to come before SetBicho, because its Reset drops the creature.
class CBicho;
class CFlujoGrabacion;

class CReproductorAnimacion {
public:
    // These values go into the saved form, and Serialize accepts the range from REPRODUCIENDO to
    // PARADA when reading, so a new state must fit that check.
    enum Estado : int32_t { REPRODUCIENDO = 1, TERMINADA = 2, PARADA = 3 };

    void Init() {
        Reset();
        m_bActivo = 1;
    }
    // Lowers the flag only; the creature pointer and the countdown stay as they were.
    void Free() { m_bActivo = 0; }
    void Reset();
    bool IsActivo() const { return m_bActivo != 0; }
    int32_t SetBicho(CBicho* bicho) {
        m_pBicho = bicho;
        return 0;
    }
    void ClearBicho() { m_pBicho = nullptr; }

    int32_t Play(int32_t animacion);
    void PlayConRuido(int32_t animacion, uint32_t codigoRuido, float parametroRuido);
    void SetRuido(uint32_t codigoRuido, float parametroRuido) {
        m_codigoRuido = codigoRuido;
        m_parametroRuido = parametroRuido;
    }
    void DisparaRuido();
    void Stop();
    void Update();

    int32_t GetNumFrames(int32_t animacion) const;
    int32_t GetMarcaTiempo(int32_t animacion, const char* nombre) const;
    bool IsEnMarca(int32_t animacion, const char* nombre) const;
    bool IsEnFrame(int32_t animacion, int32_t frame) const;
    bool TieneMarcas(int32_t animacion) const;
    bool TieneMarca(int32_t animacion, const char* nombre) const;

    int32_t GetEstado() const { return m_estado; }
    int32_t GetAnimacion() const { return m_animacion; }
    int32_t GetCuenta() const { return m_cuenta; }
    uint32_t GetCodigoRuido() const { return m_codigoRuido; }

    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

private:
    uint8_t m_bActivo = 0;
    // Not owned: ClearBicho or Reset must drop it before the creature goes.
    CBicho* m_pBicho = nullptr;
    int32_t m_animacion = -1;
    // Zero means that no noise is pending.
    uint32_t m_codigoRuido = 0;
    float m_parametroRuido = 1e8f;
    int32_t m_cuenta = -1;
    int32_t m_estado = TERMINADA;
};

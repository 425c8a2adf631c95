// The parachute jump: the walking engine drops the unit from high above a point, the unit hangs from its
// canopy out of the world's selection, sight and collision lists until it lands, and the action ends once
// the canopy lies on the ground and the landing animation has played.
#pragma once

#include "Juego/AccionesUsuario/CAccionUsuario.h"

#include <cstdint>

class AUSaltarParacaidas : public CAccionUsuario {
public:
    enum EFase : int32_t {
        FASE_QUIETO = 0,
        FASE_CAYENDO = 1,
        FASE_ATERRIZADO = 2,
    };
    static constexpr int32_t TIPO = 78;

    int32_t Load(CNodoEtiqueta* nodo) override;
    void Tick() override;
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    bool IsInterrumpible() override { return true; }
    int32_t GetTipo() const override { return TIPO; }
    void TakeResultado(InfoManejable*) override {}
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }

private:
    int32_t m_fase = FASE_QUIETO;
};

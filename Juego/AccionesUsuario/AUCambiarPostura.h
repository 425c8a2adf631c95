// Crouching and standing up: an animated change through the movement manager's transition program
// while the unit is on foot or lying, an immediate one in every other situation.
#pragma once

#include "Juego/AccionesUsuario/CAccionUsuario.h"

class AUCambiarPostura : public CAccionUsuario {
public:
    enum EFase : int32_t { FASE_QUIETO = 0, FASE_CAMBIANDO = 1 };
    static constexpr int32_t TIPO = 30;
    static constexpr int32_t POSTURA_DE_PIE = 0, POSTURA_AGACHADA = 4;
    // The unit's crouched mark, in its state word.
    static constexpr uint32_t EST_AGACHADO = 0x40;

    int32_t Load(CNodoEtiqueta* nodo) override;
    void Tick() override;
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    bool IsInterrumpible() override { return true; }
    bool IsInterrumpiblePorCarrera() override { return true; }
    bool IsTeletransportable() override { return true; }
    int32_t GetTipo() const override { return TIPO; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    int32_t GetPosturaObjetivo() const { return m_posturaObjetivo; }

private:
    void Agacha();
    void Levanta();
    void CambiaA(int32_t postura);

    int32_t m_fase = FASE_QUIETO;
    int32_t m_posturaObjetivo = POSTURA_DE_PIE;
};

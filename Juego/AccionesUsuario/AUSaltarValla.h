// Jumping a fence: the unit walks to the better of the fence's two sides given, stands up when it lies,
// and lets the walking engine jump over; a landing raises the jump's noise.
#pragma once

#include "Juego/AccionesUsuario/CAccionUsuario.h"

#include <cstdint>

class CInfoValla;
struct CBarandaSalto;

class AUSaltarValla : public CAccionUsuario {
public:
    enum EFase : int32_t {
        FASE_QUIETO = 0,
        FASE_ACERCANDOSE = 1,
        FASE_SALTANDO = 2,
        FASE_LEVANTANDOSE = 3,
        FASE_FRENANDO = 5,
    };
    static constexpr int32_t TIPO = 16;
    // The ability bit the action publishes while it is carried.
    static constexpr uint32_t PUEDE_SALTAR_VALLA = 0x100u;

    int32_t Load(CNodoEtiqueta* nodo) override;
    void Tick() override;
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    bool IsInterrumpible() override { return m_fase != FASE_SALTANDO; }
    int32_t GetTipo() const override { return TIPO; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    CInfoValla* GetValla() const { return m_valla; }

    // The railing the walking engine jumps for a fence: its line, its height and the sides it may be
    // jumped from (toward the right is from the left of start to end).
    static void GetBaranda(const CInfoValla& valla, CBarandaSalto* baranda);

private:
    void Acercate(const COrdenBicho& orden);
    void Salta();

    int32_t m_fase = FASE_QUIETO;
    CInfoValla* m_valla = nullptr;
};

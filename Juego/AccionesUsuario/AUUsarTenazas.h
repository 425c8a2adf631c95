// Cutting a fence with wire cutters: the unit walks to the fence's access point on its side, turns to
// it and plays the cutting animation; at its cutting mark the fence is told it is cut and the mission
// hears of it. An electrified fence shocks the unit instead, which ends the action uncut.
#pragma once

#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "utils/Referencias/CReferencia.h"

class AUUsarTenazas : public CAccionUsuario {
public:
    enum EFase : int32_t { FASE_QUIETO = 0, FASE_YENDO = 1, FASE_GIRANDO = 2, FASE_CORTANDO = 3, FASE_FRENANDO = 4 };
    static constexpr uint32_t EVENTO_CORTADA = 0x46414354; // 'FACT'

    int32_t Load(CNodoEtiqueta* nodo) override;
    void Tick() override;
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    bool RecibeMensaje(int32_t codigo, void* datos) override;
    void Start(const COrdenBicho* orden) override;
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    int32_t GetTipo() const override { return 36; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    bool IsCortada() const { return m_bCortada != 0; }

private:
    void Limpia();
    void Corta();
    int32_t Animacion() const;
    void SueltaTenazas();

    int32_t m_fase = FASE_QUIETO;
    CRefBicho m_alambrada;
    uint8_t m_bCortada = 0;
};

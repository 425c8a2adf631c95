// Injecting a unit with the syringe the unit carries: the target freezes, then takes one dose at the
// injection's timed frame; every injection uses up one of the syringe's doses. What a dose does is the
// target's own business.
#pragma once

#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "utils/Referencias/CReferencia.h"

#include <cstdint>

class AUUsarJeringuilla : public CAccionUsuario {
public:
    enum EFase : int32_t {
        FASE_QUIETO = 0,
        FASE_ACERCANDOSE = 1,
        FASE_GIRANDO = 2,
        FASE_INYECTANDO = 3,
        FASE_FRENANDO = 4
    };
    static constexpr int32_t TIPO = 45;
    // To the target: it freezes; one dose (data: the injecting unit).
    static constexpr int32_t MSG_QUIETO = 215, MSG_DOSIS = 214;

    int32_t Load(CNodoEtiqueta* nodo) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    bool RecibeMensaje(int32_t codigo, void* datos) override;
    void Tick() override;
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    bool IsInterrumpible() override { return m_fase != FASE_INYECTANDO; }
    int32_t GetTipo() const override { return TIPO; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    CBicho* GetVictima() const { return m_victima.Get(); }
    bool IsInyectada() const { return m_bInyectada != 0; }

private:
    void Limpia();
    CBicho* GetJeringuilla() const;
    int32_t GetAnimacion() const;
    void Inyecta();
    void Dosis();

    int32_t m_fase = FASE_QUIETO;
    CRefBicho m_victima;
    uint8_t m_bInyectada = 0;
};

// Taking a soldier out without killing him: knocking him out with a blow, a push or a bottle broken
// on his head (the victim gets the attacker's stun time and a noise rises where he stands), and tying
// and gagging a soldier who lies stunned.
#pragma once

#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "utils/Referencias/CReferencia.h"

#include <cstdint>

class AUAtontar : public CAccionUsuario {
public:
    enum EFase : int32_t {
        FASE_QUIETO = 0,
        FASE_ACERCANDOSE = 1,
        FASE_GIRANDO = 2,
        FASE_GOLPEANDO = 3,
        FASE_FRENANDO = 4
    };
    static constexpr int32_t TIPO = 50;
    // The message that stuns, with the ticks it lasts.
    static constexpr int32_t MSG_ATONTADO = 144;

    int32_t Load(CNodoEtiqueta* nodo) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    void Tick() override;
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    bool IsInterrumpible() override { return m_fase != FASE_GOLPEANDO; }
    int32_t GetTipo() const override { return TIPO; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    CBicho* GetVictima() const { return m_victima.Get(); }
    bool IsGolpeDado() const { return m_bGolpeDado != 0; }
    int32_t GetTipoBotella() const { return m_tipoBotella; }
    // The attacker's animation: by his own situation (lying or not), the victim's being down and
    // whether the blow is a push.
    static const char* GetNombreAnimacion(bool atacanteTumbado, bool victimaCaida, bool empuja);

private:
    void Limpia();
    // Whether the bottle the blow needs is there; a missing plain bottle falls back on a drugged one.
    bool CompruebaBotella();
    int32_t GetAnimacion() const;
    void Golpe();

    int32_t m_fase = FASE_QUIETO;
    CRefBicho m_victima;
    uint8_t m_bGolpeDado = 0;
    uint8_t m_bEmpuja = 0;
    uint8_t m_bIniciada = 0;
    uint8_t m_bBotellas = 0;
    int32_t m_tipoBotella = 0;
};

class AUAmordazar : public CAccionUsuario {
public:
    enum EFase : int32_t { FASE_QUIETO = 0, FASE_ACERCANDOSE = 1, FASE_GIRANDO = 2, FASE_AMORDAZANDO = 3 };
    static constexpr int32_t TIPO = 66;
    static constexpr int32_t MSG_AMORDAZADO = 145;

    int32_t Load(CNodoEtiqueta* nodo) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    void Tick() override;
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    bool IsInterrumpible() override { return true; }
    int32_t GetTipo() const override { return TIPO; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    CBicho* GetVictima() const { return m_victima.Get(); }
    // A soldier lies stunned while bit 20 of his second flag word is set.
    static bool IsAtontado(const CBicho* victima);

private:
    void Limpia();

    int32_t m_fase = FASE_QUIETO;
    CRefBicho m_victima;
    uint8_t m_bIniciada = 0;
};

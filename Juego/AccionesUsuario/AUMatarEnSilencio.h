// The silent kills: breaking a soldier's neck from behind and strangling one with a rope. Both walk
// the unit up to the victim and deliver the kill as an impact with its death cause, as the knife does,
// without a weapon's sound.
#pragma once

#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "utils/Referencias/CReferencia.h"

#include <cstdint>

// The neck break: behind the victim, turned the way he looks, matched to his posture, then one joint
// animation. It gives up as soon as an enemy side sees the attacker, and never reports a result.
class AURomperCuello : public CAccionUsuario {
public:
    enum EFase : int32_t {
        FASE_QUIETO = 0,
        FASE_DETRAS = 1,
        FASE_GIRANDO = 2,
        FASE_LEVANTANDOSE = 3,
        FASE_AGACHANDOSE = 4,
        FASE_ACERCANDOSE = 5,
        FASE_ROMPIENDO = 6,
        FASE_FRENANDO = 7,
    };
    static constexpr int32_t TIPO = 44;
    // How far behind the victim the unit first goes.
    static constexpr float kDistanciaDetras = 30.0f;

    int32_t Load(CNodoEtiqueta* nodo) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    void Tick() override;
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    bool IsInterrumpible() override { return false; }
    int32_t GetTipo() const override { return TIPO; }
    void TakeResultado(InfoManejable* /*info*/) override {}
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    CBicho* GetVictima() const { return m_victima.Get(); }
    bool IsSujeta() const { return m_bSujeta != 0; }
    bool IsAcoplada() const { return m_bAcoplada != 0; }
    // The point kDistanciaDetras behind a unit, against its heading.
    static void GetPuntoDetras(const CBicho* victima, float* punto);

private:
    void Limpia();
    bool IsVictimaValida() const;
    void Sujeta();
    void SueltaVictima();
    void EmpiezaAcercamiento();
    void Rompe();

    int32_t m_fase = FASE_QUIETO;
    CRefBicho m_victima;
    uint8_t m_bSujeta = 0;
    uint8_t m_bAcoplada = 0;
};

// The garrotte: up to the victim with the rope, a check that the attacker stands behind him (within
// ninety degrees of his heading), then the strangling, which no other order interrupts.
class AUMatarConCuerda : public CAccionUsuario {
public:
    enum EFase : int32_t {
        FASE_QUIETO = 0,
        FASE_ACERCANDOSE = 1,
        FASE_GIRANDO = 2,
        FASE_ESTRANGULANDO = 3,
        FASE_FRENANDO = 4,
    };
    static constexpr int32_t TIPO = 85;

    int32_t Load(CNodoEtiqueta* nodo) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    bool RecibeMensaje(int32_t codigo, void* datos) override;
    void Tick() override;
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    bool IsInterrumpible() override { return m_fase != FASE_ESTRANGULANDO; }
    int32_t GetTipo() const override { return TIPO; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    CBicho* GetVictima() const { return m_victima.Get(); }
    bool IsGolpeDado() const { return m_bGolpeDado != 0; }
    // Whether an attacker's heading lies within ninety degrees either side of the victim's, both as
    // binary angles, the limits truncated and compared unsigned.
    static bool IsRumboPorDetras(uint32_t rumboAtacante, uint32_t rumboVictima);

private:
    void Limpia();
    CBicho* GetCuerda() const;
    bool IsVictimaViva() const;
    void Estrangula();
    void Golpe();

    int32_t m_fase = FASE_QUIETO;
    CRefBicho m_victima;
    uint8_t m_bGolpeDado = 0;
};

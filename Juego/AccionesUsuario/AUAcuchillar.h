// The knife attack: the unit walks up to an enemy, and either cuts his throat from behind in one
// joint animation or stabs him from the side at a timed frame; the blow is an impact with its death
// cause. Verb "V_ACUCHILLA" starts or retargets it; "V_DEJA_DE_IR" stops the approach.
#pragma once

#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "utils/Referencias/CReferencia.h"

class AUAcuchillar : public CAccionUsuario {
public:
    enum EFase : int32_t {
        FASE_QUIETO = 0,
        FASE_ACERCANDOSE = 1,
        FASE_A_PUNTO_MANEJO = 2,
        FASE_POR_DETRAS = 3,
        FASE_COSTADO = 4,
        FASE_CUELLO = 5,
        FASE_FRENANDO = 6
    };

    void Clear() override;
    int32_t Load(CNodoEtiqueta* nodo) override;
    void Tick() override;
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    bool IsInterrumpible() override { return true; }
    int32_t GetTipo() const override { return 2; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    CBicho* GetVictima() const { return m_victima.Get(); }
    // Whether the attacker stands behind the victim: the victim faces away within 23 degrees, on
    // level ground, upright and on his own feet.
    static bool IsPorDetras(const CBicho* atacante, const CBicho* victima);
    // Whether a victim is down: its condition word says so, or its posture is low (2 or 4), or,
    // without a posture, it lies on the ground. The silent kills share it.
    static bool IsCaida(const CBicho* victima);

private:
    void LimpiaFase();
    void Aproxima(uint8_t correr);
    void StartCostado();
    void StartCuello();
    void Golpe(int32_t causa, bool sonido);
    void SueltaVictima();
    CBicho* GetCuchillo() const;

    int32_t m_fase = FASE_QUIETO;
    CRefBicho m_victima;
    uint8_t m_bCorrer = 0;
    uint8_t m_reservado = 0;
    int32_t m_frameGolpe = 0;
    uint8_t m_bGolpeDado = 0;
    int32_t m_animacion = -1;
};

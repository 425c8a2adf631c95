// The decoy actions: setting the carried decoy down near a chosen point (on the unit's side), and
// switching the set-down decoy on and off from afar through its remote control.
#pragma once

#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "utils/Referencias/CReferencia.h"

class CSector;

class AUPonerSenuelo : public CAccionUsuario {
public:
    enum EFase : int32_t { FASE_QUIETO = 0, FASE_YENDO = 1, FASE_SOLTANDO = 2 };

    int32_t Load(CNodoEtiqueta* nodo) override;
    void Tick() override;
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    int32_t GetTipo() const override { return 9; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    bool IsSoltado() const { return m_bSoltado != 0; }

private:
    void Limpia();
    void Inicia(const COrdenBicho& orden);
    // Sets the decoy down at its place, while it still lies in an inventory.
    void Deja();
    int32_t AnimacionSoltar() const;

    int32_t m_fase = FASE_QUIETO;
    CRefBicho m_senuelo;
    float m_lugar[3] = {};
    CSector* m_pSectorLugar = nullptr;
    uint8_t m_bSoltado = 0;
    int32_t m_animacion = -1;
};

class AUManejarSenuelo : public CAccionUsuario {
public:
    // Messages to the remote control, which passes them to its decoy.
    static constexpr int32_t MSG_ENCIENDE = 48, MSG_APAGA = 49;
    // The decoy is nearer than this (squared) for the near status bits.
    static constexpr float DISTANCIA2_CERCA = 360000.0f;

    bool OnNuevaOrden(const COrdenBicho* orden) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    void End(int32_t modo) override;
    bool IsActiva() override { return false; }
    bool IsTeletransportable() override { return true; }
    int32_t GetTipo() const override { return 8; }
    void TakeResultado(InfoManejable* info) override;

    // The decoy the unit's remote control is linked to (none without a control).
    CBicho* GetSenuelo() const;
};

// Disarming by hand: a diving unit swims to an active sea mine and disarms it, and a unit walks to a
// live detonator and disarms it, which raises the detonator's mission event.
#pragma once

#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "utils/Referencias/CReferencia.h"

class AUDesactivarMinaMarina : public CAccionUsuario {
public:
    enum EFase : int32_t { FASE_QUIETO = 0, FASE_YENDO = 1, FASE_GIRANDO = 2, FASE_DESACTIVANDO = 3 };

    int32_t Load(CNodoEtiqueta* nodo) override;
    void Tick() override;
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    int32_t GetTipo() const override { return 46; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }

private:
    void Limpia();
    bool Activa() const;

    int32_t m_fase = FASE_QUIETO;
    CRefBicho m_mina;
    uint8_t m_bAvisada = 0;
};

class AUDesactivarDetonador : public CAccionUsuario {
public:
    enum EFase : int32_t { FASE_QUIETO = 0, FASE_YENDO = 1, FASE_GIRANDO = 2, FASE_DESACTIVANDO = 3, FASE_FRENANDO = 4 };

    int32_t Load(CNodoEtiqueta* nodo) override;
    void Tick() override;
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    int32_t GetTipo() const override { return 83; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    bool IsHecho() const { return m_bHecho != 0; }
    // A detonator still armed: its behaviour is active.
    static bool IsVivo(const CBicho* detonador);

private:
    void Limpia();
    void Desactiva();

    int32_t m_fase = FASE_QUIETO;
    uint8_t m_bHecho = 0;
    CRefBicho m_detonador;
};

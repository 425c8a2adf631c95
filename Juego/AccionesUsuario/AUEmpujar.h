// Pushing an enemy over: the unit walks up to him, turns to him and pushes him with its animation. He
// is told the pusher is coming (and holds his fire), is knocked down by the push, and is told when it
// is over.
#pragma once

#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "utils/Referencias/CReferencia.h"

#include <cstdint>

class AUEmpujar : public CAccionUsuario {
public:
    enum EFase : int32_t { FASE_QUIETO = 0, FASE_ACERCANDOSE = 1, FASE_GIRANDO = 2, FASE_EMPUJANDO = 3 };
    static constexpr int32_t TIPO = 57;
    // To the victim: the pusher comes, the push, the push is over.
    static constexpr int32_t MSG_VIENE = 152, MSG_EMPUJON = 151, MSG_FIN = 153;

    int32_t Load(CNodoEtiqueta* nodo) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    void Tick() override;
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    bool IsInterrumpible() override { return m_fase != FASE_EMPUJANDO; }
    int32_t GetTipo() const override { return TIPO; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    CBicho* GetVictima() const { return m_victima.Get(); }

private:
    bool IsEnemigo() const;

    int32_t m_fase = FASE_QUIETO;
    CRefBicho m_victima;
};

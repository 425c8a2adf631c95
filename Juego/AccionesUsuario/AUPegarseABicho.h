// Shadowing an enemy: the unit walks up behind him and sticks to his back, following his every step,
// and may steal from him while stuck. He ignores the thief while stuck; any soldier who sees the unit
// stuck breaks the contact.
#pragma once

#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "utils/Referencias/CReferencia.h"

#include <cstdint>

class AUPegarseABicho : public CAccionUsuario {
public:
    enum EFase : int32_t { FASE_QUIETO = 0, FASE_ACERCANDOSE = 1, FASE_LEVANTANDOSE = 2, FASE_PEGADO = 3, FASE_ROBANDO = 4 };
    static constexpr int32_t TIPO = 56;
    // To the victim: a unit sticks to him, leaves him. To the action: a soldier saw the unit stuck.
    static constexpr int32_t MSG_PEGADO = 169, MSG_DESPEGADO = 170, MSG_DESCUBIERTO = 171;

    int32_t Load(CNodoEtiqueta* nodo) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    bool RecibeMensaje(int32_t codigo, void* datos) override;
    void Tick() override;
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    int32_t GetTipo() const override { return TIPO; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    CBicho* GetVictima() const { return m_victima.Get(); }
    bool IsSoltado() const { return m_soltado != 0; }

private:
    bool IsVictimaValida() const;
    void Pegate(CBicho* victima);
    void Roba();
    void DejaDeExaminar();

    int32_t m_fase = FASE_QUIETO;
    CRefBicho m_victima;
    uint8_t m_soltado = 0;
};

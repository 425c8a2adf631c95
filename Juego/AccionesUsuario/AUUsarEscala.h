// The ladder action: takes a player unit to a ladder and over it (the walk to its far end runs up or
// down the ladder as a leg of the route), and climbs, turns back or holds the unit on it when asked.
#pragma once

#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "utils/Referencias/CReferencia.h"

class AUUsarEscala : public CAccionUsuario {
public:
    enum EFase : int32_t { FASE_QUIETO = 0, FASE_YENDO = 1, FASE_TREPANDO = 4, FASE_PARADO = 10, FASE_FRENANDO = 9 };

    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t Attach(CBicho* bicho, ComporUsuario* compor) override;
    void Tick() override;
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    bool IsInterrumpible() override { return m_fase != FASE_TREPANDO; }
    int32_t GetTipo() const override { return 12; }
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    CBicho* GetEscala() const { return m_escala.Get(); }

private:
    void Limpia();
    void Usa(const COrdenBicho& orden);
    // A command for the unit on a ladder: climb up, climb down, or hold still.
    void Manda(int32_t verbo);

    int32_t m_fase = FASE_QUIETO;
    CRefBicho m_escala;
};

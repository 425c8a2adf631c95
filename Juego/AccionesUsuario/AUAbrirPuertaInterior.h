// Opening and closing an interior door: the unit walks to the door's access point on its side, turns
// to the door and sends it the open or close message; a key-locked door is unlocked on the way when
// the unit may (its side plays without keys, or it carries one).
#pragma once

#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "utils/Referencias/CReferencia.h"

class AUAbrirPuertaInterior : public CAccionUsuario {
public:
    enum EFase : int32_t { FASE_QUIETO = 0, FASE_YENDO = 1, FASE_GIRANDO = 2 };

    int32_t Load(CNodoEtiqueta* nodo) override;
    void Tick() override;
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    int32_t GetTipo() const override { return 52; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    bool IsAbriendo() const { return m_bAbriendo != 0; }
    // Closing: the door is open. Opening: it is shut and either not key-locked, or the unit may open
    // its lock.
    bool PuedeUsarPuerta() const;

private:
    void Limpia();
    void SueltaLlave();
    bool SinLlavePropia() const;

    int32_t m_fase = FASE_QUIETO;
    CRefBicho m_puerta;
    uint8_t m_bAbriendo = 0;
    uint8_t m_bConLlave = 0;
};

// The lift action: walks a player unit to the lift's access at the stop where it stands, turns it to
// face the platform, puts it on the platform's seat, sends the lift up or down at the player's order
// and takes the unit off again at the stop it reached.
#pragma once

#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "utils/Referencias/CReferencia.h"

class AUUsarAscensor : public CAccionUsuario {
public:
    enum EFase : int32_t {
        FASE_QUIETO = 0,
        FASE_YENDO = 1,
        FASE_DENTRO = 2,
        FASE_VIAJANDO = 3,
        FASE_GIRANDO = 4,
        FASE_FRENANDO = 5,
    };
    static constexpr int32_t TIPO = 41;

    void Clear() override;
    int32_t Load(CNodoEtiqueta* nodo) override;
    void Tick() override;
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    bool IsInterrumpible() override { return m_fase != FASE_DENTRO && m_fase != FASE_VIAJANDO; }
    int32_t GetTipo() const override { return TIPO; }
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    CBicho* GetAscensor() const { return m_ascensor.Get(); }

private:
    void Limpia();
    void Aproxima(CBicho* ascensor);
    void Entra(CBicho* ascensor);
    void Sal();
    bool IsAscensorEnMarcha(CBicho* ascensor) const;

    int32_t m_fase = FASE_QUIETO;
    CRefBicho m_ascensor;
};

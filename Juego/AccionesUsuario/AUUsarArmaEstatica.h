// The static weapon action: walks a player unit to a gun emplacement, seats it, passes its fire
// orders to the gun (which answers whether it fired, and later that the shot is over) and takes it out.
#pragma once

#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "utils/Referencias/CReferencia.h"

class AUUsarArmaEstatica : public CAccionUsuario {
public:
    enum EFase : int32_t {
        FASE_QUIETO = 0,
        FASE_YENDO = 1,
        FASE_SENTADO = 2,
        FASE_LEVANTANDOSE = 3,
        FASE_FRENANDO = 4,
    };

    void Clear() override;
    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t Attach(CBicho* bicho, ComporUsuario* compor) override;
    void Tick() override;
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    bool RecibeMensaje(int32_t codigo, void* datos) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    bool IsInterrumpible() override { return !(m_fase == FASE_SENTADO && m_bDisparando); }
    int32_t GetTipo() const override { return 20; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    CBicho* GetArma() const { return m_arma.Get(); }
    bool IsDisparando() const { return m_bDisparando != 0; }
    // Whether the gun may fire at the point: its kind word picks the test; an unknown kind never may.
    bool EnCampoDeTiro(const float* punto) const;

private:
    void Limpia();
    void Usa(const COrdenBicho& orden);
    void Dispara(const float* punto);
    void Sienta();

    int32_t m_fase = FASE_QUIETO;
    CRefBicho m_arma;
    uint8_t m_bDisparando = 0;
};

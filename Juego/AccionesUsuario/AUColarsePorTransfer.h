// The squeeze action: walks a player unit to a window it may slip through, faces it and lets the
// walking engine carry it through; the window and its twin leave the selectable list meanwhile and the
// world view follows the unit to the other side.
#pragma once

#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "utils/Referencias/CReferencia.h"

class AUColarsePorTransfer : public CAccionUsuario {
public:
    enum EFase : int32_t {
        FASE_QUIETO = 0,
        FASE_YENDO = 1,
        FASE_ESPERANDO = 2,
        FASE_LEVANTANDOSE = 3,
        FASE_COLANDOSE = 4,
        FASE_FRENANDO = 5,
    };

    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t Attach(CBicho* bicho, ComporUsuario* compor) override;
    void Tick() override;
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    bool IsInterrumpible() override { return m_fase != FASE_COLANDOSE; }
    int32_t GetTipo() const override { return 40; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    CBicho* GetVentana() const { return m_ventana.Get(); }
    bool IsVentanaInhabilitada() const { return m_bInhabilitada != 0; }

private:
    void Limpia();
    void Cuela(const COrdenBicho& orden);
    bool Admite() const;

    int32_t m_fase = FASE_QUIETO;
    int32_t m_ultimoEscenario = -1;
    uint8_t m_bInhabilitada = 0;
    CRefBicho m_ventana;
};

// Leaving by a hatch: the unit walks to the hatch, stands up if it lies down, and asks the hatch to let
// it out; the hatch answers at once whether it will, and tells the unit when it is done.
#pragma once

#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "Juego/Contratos/SalidaEscotilla.h"
#include "utils/Referencias/CReferencia.h"

#include <cstdint>

class AUUsarEscotilla : public CAccionUsuario {
public:
    enum EFase : int32_t { FASE_QUIETO = 0, FASE_YENDO = 1, FASE_SALIENDO = 2, FASE_LEVANTANDOSE = 3, FASE_LLEGANDO = 4 };
    static constexpr int32_t TIPO = 34;
    // To the hatch: let this unit out (data: CPeticionSalida, whose reply it writes). From the hatch:
    // done.
    static constexpr int32_t MSG_PIDE_SALIDA = MSG_PIDE_SALIDA_ESCOTILLA, MSG_SALIDA_HECHA = MSG_SALIDA_ESCOTILLA_HECHA;
    using CPeticionSalida = CPeticionSalidaEscotilla;

    int32_t Load(CNodoEtiqueta* nodo) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    bool RecibeMensaje(int32_t codigo, void* datos) override;
    void Tick() override;
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    bool IsInterrumpible() override { return m_fase != FASE_SALIENDO; }
    bool IsTeletransportable() override { return m_fase != FASE_YENDO && m_fase != FASE_SALIENDO; }
    int32_t GetTipo() const override { return TIPO; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    CBicho* GetVictima() const { return m_escotilla.Get(); }

private:
    void PideSalida();

    int32_t m_fase = FASE_QUIETO;
    CRefBicho m_escotilla;
};

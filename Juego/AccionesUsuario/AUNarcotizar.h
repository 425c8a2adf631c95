// Drugging a bottle or a piece of dog food with the narcotics the unit carries: in the world the unit
// walks to the object, squats and works on it; inside the inventory (the narcotics dropped on the
// object) it happens at once. The object gets one dose and the narcotics lose one; what a drugged
// object does to whoever takes it is its own business.
#pragma once

#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "utils/Referencias/CReferencia.h"

#include <cstdint>

class AUNarcotizar : public CAccionUsuario {
public:
    enum EFase : int32_t {
        FASE_QUIETO = 0,
        FASE_ACERCANDOSE = 1,
        FASE_GIRANDO = 2,
        FASE_AGACHANDOSE = 3,
        FASE_TRABAJANDO = 4,
        FASE_LEVANTANDOSE = 5
    };
    static constexpr int32_t TIPO = 76;
    // To the drugged object (no data).
    static constexpr int32_t MSG_NARCOTIZADO = 235;

    int32_t Load(CNodoEtiqueta* nodo) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    void Tick() override;
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    bool IsInterrumpible() override { return true; }
    int32_t GetTipo() const override { return TIPO; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    CBicho* GetVictima() const { return m_objetivo.Get(); }
    bool IsDosisDada() const { return m_bDosis != 0; }
    // A bottle or a piece of dog food takes narcotics.
    static bool IsNarcotizable(const CBicho* objeto);

private:
    void Limpia();
    bool IsObjetivoValido() const;
    // One dose from the given narcotics (the unit's own when null) into the target.
    void Dosis(CBicho* objetivo, CBicho* narcoticos);
    void DesdeInventario(const COrdenBicho* orden);

    int32_t m_fase = FASE_QUIETO;
    CRefBicho m_objetivo;
    uint8_t m_bDosis = 0;
};

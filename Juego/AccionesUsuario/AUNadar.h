// Swimming at the surface: the unit swims to a clicked point of the water (walking to it first from
// the shore), climbs out at a point of the shore, crouched or upright, or swims into a water transfer.
#pragma once

#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "utils/Referencias/CReferencia.h"

#include <cstdint>

class CSector;

class AUNadar : public CAccionUsuario {
public:
    enum EFase : int32_t {
        FASE_QUIETO = 0,
        FASE_ANDANDO_AL_AGUA = 1,
        FASE_NADANDO = 2,
        FASE_A_LA_SALIDA = 3,
        FASE_FRENANDO = 5,
        FASE_SALIENDO = 6,
        FASE_TRANSFER = 8,
    };
    static constexpr int32_t TIPO = 14;

    int32_t Load(CNodoEtiqueta* nodo) override;
    void Tick() override;
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    int32_t GetTipo() const override { return TIPO; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }

private:
    void NadaAPunto(const COrdenBicho& orden);
    void SalDelAgua(const COrdenBicho& orden);
    // Upright for a run order, crouched otherwise, before climbing out or into a transfer.
    void PosturaSalida(uint8_t correr);
    void NadaATransfer(const COrdenBicho& orden);
    void TickSalida(int32_t estado);
    void Limpia();

    int32_t m_fase = FASE_QUIETO;
    float m_puntoSalida[3] = {};
    CSector* m_sectorSalida = nullptr;
    uint8_t m_bSoloDeBuzo = 0;
    uint8_t m_bAgachado = 0;
    CRefBicho m_transfer;
};

// Climbing onto a ledge: the unit walks to the better of two points, one on each side of a border
// between two sectors, stands up when it lies, and lets the walking engine climb over the border from
// the sector it reached into the other. While the action runs it takes every order sent to the unit.
#pragma once

#include "Juego/AccionesUsuario/CAccionUsuario.h"

#include <cstdint>

class CBordeSector;
class CSector;

class AUEncaramarse : public CAccionUsuario {
public:
    enum EFase : int32_t {
        FASE_QUIETO = 0,
        FASE_ACERCANDOSE = 1,
        FASE_ENCARAMANDOSE = 2,
        FASE_LEVANTANDOSE = 3,
    };
    static constexpr int32_t TIPO = 19;
    // The ability bit the action publishes while it is carried.
    static constexpr uint32_t PUEDE_ENCARAMARSE = 0x200u;

    int32_t Load(CNodoEtiqueta* nodo) override;
    void Tick() override;
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    bool IsInterrumpible() override { return m_fase != FASE_ENCARAMANDOSE; }
    int32_t GetTipo() const override { return TIPO; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    CBordeSector* GetBorde() const { return m_borde; }
    // Where a climb from `desde` over the border comes down: just across it, on the far floor.
    static bool GetPuntoLlegada(const CBordeSector* borde, const float* desde, float* llegada);

private:
    void Acercate(const COrdenBicho& orden);
    void Encaramate();

    int32_t m_fase = FASE_QUIETO;
    uint32_t m_flagsInfo = 0;
    CBordeSector* m_borde = nullptr;
};

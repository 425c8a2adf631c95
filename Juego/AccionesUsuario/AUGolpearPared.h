// Knocking on a wall to draw the guards: the unit walks to a spot of a knockable wall and turns to it,
// or slides along the wall it is pressed against, and knocks; at the knock a noise rises at the spot,
// plain or hard, which the guards within its reach hear as a knock on a wall.
#pragma once

#include "Juego/AccionesUsuario/CAccionUsuario.h"

#include <cstdint>

class CBordeSector;
class CSector;

class AUGolpearPared : public CAccionUsuario {
public:
    enum EFase : int32_t {
        FASE_QUIETO = 0,
        FASE_ANDANDO = 1,
        FASE_DESLIZANDO = 2,
        FASE_GIRANDO = 3,
        FASE_GOLPEANDO = 4,
        FASE_PARANDO = 5,
    };
    static constexpr int32_t TIPO = 51;

    int32_t Load(CNodoEtiqueta* nodo) override;
    void Tick() override;
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    int32_t GetTipo() const override { return TIPO; }
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    bool IsGolpeado() const { return m_golpeado != 0; }
    // The heading that faces the wall from in front of it.
    static uint32_t GetRumboPared(const CBordeSector* pared);

private:
    bool IsGolpeable() const;
    int32_t GetAnimacion() const;
    void Golpea();
    void Limpia();

    int32_t m_fase = FASE_QUIETO;
    float m_punto[3] = {};
    CSector* m_sector = nullptr;
    CBordeSector* m_pared = nullptr;
    uint32_t m_rumbo = 0;
    uint8_t m_golpeado = 0;
    uint8_t m_fuerte = 0;
    uint8_t m_desdePared = 0;
};

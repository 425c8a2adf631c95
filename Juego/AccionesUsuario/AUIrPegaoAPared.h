// Against a wall: the unit walks to a spot in front of a wall, presses its back flat to it, side-steps
// along it, changes to another wall and steps off.
#pragma once

#include "Juego/AccionesUsuario/CAccionUsuario.h"

#include <cstdint>

class CBordeSector;
class CSector;

class AUIrPegaoAPared : public CAccionUsuario {
public:
    enum EFase : int32_t {
        FASE_QUIETO = 0,
        FASE_ACERCANDOSE = 1,
        FASE_MOVIENDOSE = 2,
        FASE_PEGADO = 3,
        FASE_DESPEGANDOSE = 4,
        FASE_CAMBIANDO = 6,
        MAX_FASE = 7,
    };
    static constexpr int32_t TIPO = 22;

    int32_t Load(CNodoEtiqueta* nodo) override;
    void Tick() override;
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    int32_t GetTipo() const override { return TIPO; }
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    CBordeSector* GetPared() const { return m_pared; }

private:
    void Copia(const COrdenBicho& orden);
    bool Acercate();

    CBordeSector* m_pared = nullptr;
    float m_destino[3] = {};
    CSector* m_sector = nullptr;
    int32_t m_fase = FASE_QUIETO;
    uint8_t m_correr = 0;
};

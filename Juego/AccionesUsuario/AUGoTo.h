// The go-to action every player unit carries: walks or runs the unit to a clicked point through its
// owner's movement services, brakes it on "V_DEJA_DE_IR", and stays running until the movement
// arrives (2) or fails (4).
#pragma once

#include "Juego/AccionesUsuario/CAccionUsuario.h"

class CSector;

class AUGoTo : public CAccionUsuario {
public:
    enum EFase : int32_t { FASE_QUIETO = 0, FASE_YENDO = 1, FASE_FRENANDO = 2, FASE_PAD = 3 };

    int32_t Load(CNodoEtiqueta* nodo) override;
    void Tick() override;
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    bool IsInterrumpible() override;
    int32_t GetTipo() const override { return 1; }
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;
    int32_t GetResultadoFin() const override { return m_estadoFin; }

    int32_t GetFase() const { return m_fase; }
    bool GetSaltar() const { return m_bSaltar != 0; }

private:
    void IrAPunto(const COrdenBicho& orden);
    void Termina(int32_t estadoMovimiento);
    // A run reported arrived farther than 2 units from the point walks the last stretch once.
    bool TramoFinal();

    int32_t m_fase = FASE_QUIETO;
    uint8_t m_bPadVivo = 0;
    uint8_t m_bSaltar = 0;
    // The movement status the last walk ended with (2 arrived, 4 failed), for the owner's trace; not
    // part of the saved form, since it is read only when the walk ends.
    int32_t m_estadoFin = 0;
    // The ordered point and sector, and whether the last stretch was walked.
    float m_punto[3] = {};
    CSector* m_sector = nullptr;
    uint8_t m_bTramoFinal = 0;
};

// Throwing the knife at a unit, a unit's dummy or a point: the blow is at once (an impact with the
// knife's death cause), and the knife drops where it can lie by the victim.
#pragma once

#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "utils/Referencias/CReferencia.h"

#include <cstdint>

class CSector;

class AULanzarCuchillo : public CAccionUsuario {
public:
    enum EFase : int32_t { FASE_QUIETO = 0, FASE_LANZANDO = 1, FASE_LANZADO = 2 };
    static constexpr int32_t TIPO = 79;

    int32_t Load(CNodoEtiqueta* nodo) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    void Tick() override;
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    bool IsInterrumpible() override { return true; }
    bool IsTeletransportable() override { return true; }
    int32_t GetTipo() const override { return TIPO; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }

private:
    void Limpia();
    int32_t GetAnimacion() const;
    void Suelta();
    // Where the knife lies after a hit on a unit: by the unit (or its vehicle), on ground the thrower
    // may stand on, else at the thrower's feet.
    void GetLugarCaida(CBicho* victima, float* pos, CSector** sector) const;

    int32_t m_fase = FASE_QUIETO;
    CRefBicho m_bicho;
    // A dummy is held through its unit.
    CRefBicho m_duenoDummy;
    float m_punto[3] = {};
    CSector* m_sector = nullptr;
};

// The door action: walks a player unit through a door into the place beyond it (on foot through the
// door's passage, crouched through one for small units, or into water), then lets the world view
// follow the unit there.
#pragma once

#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "utils/Referencias/CReferencia.h"

struct CDatosPuerta;

class AUUsarTransfer : public CAccionUsuario {
public:
    enum EFase : int32_t {
        FASE_QUIETO = 0,
        FASE_YENDO = 1,
        FASE_AGACHANDOSE = 2,
        FASE_LEVANTANDOSE = 3,
        FASE_FRENANDO = 4,
        FASE_A_INTERIOR = 5,
        FASE_LEVANTA_INTERIOR = 6,
    };

    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t Attach(CBicho* bicho, ComporUsuario* compor) override;
    void Tick() override;
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    bool IsInterrumpible() override { return true; }
    int32_t GetTipo() const override { return 5; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    bool IsCruzado() const { return m_bCruzado != 0; }
    CBicho* GetTransfer() const { return m_transfer.Get(); }

private:
    void Limpia();
    void Usa(const COrdenBicho& orden);
    void Cruza();
    const CDatosPuerta* Registro() const;
    bool IsPasoPequeno(const CDatosPuerta& d) const;

    int32_t m_fase = FASE_QUIETO;
    uint8_t m_bAgachadoPorEl = 0;
    uint8_t m_bCruzado = 0;
    CRefBicho m_transfer;
};

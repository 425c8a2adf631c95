// The ladder action: takes a player unit to a ladder and over it (the walk to its far end runs up or
// down the ladder as a leg of the route), and climbs, turns back or holds the unit on it when asked. A
// ladder that leads into another scenario is taken whole by the walking engine once the unit stands at
// its foot, or at its access there (a manhole over a cellar's ladder).
#pragma once

#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "utils/Referencias/CReferencia.h"

class AUUsarEscala : public CAccionUsuario {
public:
    enum EFase : int32_t {
        FASE_QUIETO = 0, FASE_YENDO = 1, FASE_MONTANDO = 3, FASE_TREPANDO = 4, FASE_PARADO = 10, FASE_FRENANDO = 9
    };

    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t Attach(CBicho* bicho, ComporUsuario* compor) override;
    void Tick() override;
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    bool IsInterrumpible() override { return m_fase != FASE_TREPANDO && m_fase != FASE_MONTANDO; }
    int32_t GetTipo() const override { return 12; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    CBicho* GetEscala() const { return m_escala.Get(); }
    CBicho* GetAcceso() const { return m_acceso.Get(); }

private:
    void Limpia();
    void Usa(const COrdenBicho& orden);
    void UsaAcceso(const COrdenBicho& orden);
    // At the foot or the access: the walking engine takes the unit over the ladder into its other scenario.
    void Monta();
    // A command for the unit on a ladder: climb up, climb down, or hold still.
    void Manda(int32_t verbo);

    int32_t m_fase = FASE_QUIETO;
    CRefBicho m_escala;
    CRefBicho m_acceso;
    // Set while the walk ends at the foot or the access, from where the engine takes the ladder whole.
    uint8_t m_montar = 0;
    int32_t m_escenarioInicio = -1;
};

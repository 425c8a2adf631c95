// The heavy machine gun on foot: the unit goes to the gun (on its stand or on the floor), takes it up,
// walks with it, fires sweeping bursts at points, and sets it down on a stand; any other end puts the
// gun on the floor beside the unit. Carrying it is a lasting state: the action stays current with it.
#pragma once

#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "Juego/UtilesCompor/Armas/CRafagaBarrido.h"
#include "utils/Referencias/CReferencia.h"

#include <cstdint>

class CSector;

class AUAndarConMetrallon : public CAccionUsuario {
public:
    enum EFase : int32_t {
        FASE_INACTIVA = 0,
        FASE_YENDO = 1,
        FASE_ANDANDO = 2,
        FASE_LEVANTANDOSE = 3,
        FASE_CON_METRALLON = 4,
        FASE_DISPARANDO = 5,
        FASE_GIRANDO = 6,
        FASE_A_ATRIL = 7,
    };
    static constexpr int32_t TIPO = 84;
    // Five degrees either side of the heading, as a binary angle: within it the burst starts at once.
    static constexpr uint32_t kAnguloDelante = 59652323u;
    // The burst's noise: a shot's kind, its radius and its life in ticks.
    static constexpr int32_t kTipoRuido = 1;
    static constexpr float kRadioRuido = 600.0f;
    static constexpr int32_t kVidaRuido = 20;

    int32_t Load(CNodoEtiqueta* nodo) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    void Tick() override;
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_INACTIVA; }
    int32_t GetTipo() const override { return TIPO; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    CBicho* GetMetrallon() const { return m_metrallon.Get(); }
    int32_t GetCuentaDisparo() const { return m_cuentaDisparo; }
    bool IsCargado() const;

private:
    void Limpia();
    void Coge(const COrdenBicho& orden);
    void AndaCon(const COrdenBicho& orden);
    void Apunta(const COrdenBicho& orden);
    void VaAAtril(const COrdenBicho& orden);
    void Para();
    void Rafaga();
    void Toma();
    void DejaEnAtril();
    void DejaEnSuelo();
    bool IsLibre() const;
    bool IsDelante() const;

    int32_t m_fase = FASE_INACTIVA;
    float m_objetivo[3] = {};
    CSector* m_pSectorObjetivo = nullptr;
    int32_t m_cuentaDisparo = 0;
    CRefBicho m_metrallon;
    CRefBicho m_atril;
    // The sweep the burst fires; it keeps running while the firing animation plays.
    CRafagaBarrido m_rafaga;
};

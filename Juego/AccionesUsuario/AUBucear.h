// Diving: a swimmer dives into the scenario its water leads down to, a diver swims to a point under
// water, is steered by the pad, surfaces into the scenario above, and peeks at the surface.
#pragma once

#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "utils/Referencias/CReferencia.h"

#include <cstdint>

class CSector;
struct CLugar;

class AUBucear : public CAccionUsuario {
public:
    enum EFase : int32_t {
        FASE_QUIETO = 0,
        FASE_SUMERGIRSE = 1,
        FASE_BUCEANDO = 2,
        FASE_PAD = 4,
        FASE_TRANSFER = 5,
        FASE_EMERGIENDO = 6,
        FASE_ASOMANDOSE = 7,
    };
    static constexpr int32_t TIPO = 17;
    // The owner's order to go under water by itself.
    static constexpr int32_t MSG_SUMERGETE = 217;

    int32_t Load(CNodoEtiqueta* nodo) override;
    void Tick() override;
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    bool RecibeMensaje(int32_t codigo, void* datos) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    void StartMensaje(int32_t codigo, void* datos) override { RecibeMensaje(codigo, datos); }
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    int32_t GetTipo() const override { return TIPO; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    bool IsAsomado() const { return m_bAsomado != 0; }
    int32_t GetEscenarioSalida() const { return m_escenarioSalida; }

private:
    // The point under the unit on the floor of the scenario its water dives into; false without one.
    bool GetPuntoBuceo(int32_t destino, float* punto) const;
    void Sumergete();
    void Emerge();
    void BuceaAPunto(const COrdenBicho& orden);
    void BuceaATransfer(const COrdenBicho& orden);
    void Asomate();
    void TickAsomado();
    CLugar LugarAsomado() const;
    void Limpia();
    void LimpiaTodo();

    int32_t m_fase = FASE_QUIETO;
    int32_t m_escenarioDestino = -1;
    int32_t m_escenarioSalida = -1;
    uint8_t m_bAsomado = 0;
    uint8_t m_bPadVivo = 0;
    CRefBicho m_transfer;
    float m_puntoAsomado[3] = {};
    CSector* m_sectorAsomado = nullptr;
};

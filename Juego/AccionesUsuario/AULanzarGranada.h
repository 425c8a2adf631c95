// Throwing a grenade, a molotov cocktail or a gas bomb at a point or through a door into what lies
// beyond. The action only plays the throw and lets the object go: the object's own behaviour flies,
// lands and sets it off once it gets the launch message.
#pragma once

#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "utils/Referencias/CReferencia.h"

#include <cstdint>

class CSector;

class AULanzarGranada : public CAccionUsuario {
public:
    enum EFase : int32_t {
        FASE_QUIETO = 0,
        FASE_LANZANDO = 1,
        FASE_LANZADA = 2,
        FASE_MIRANDO_VENTANA = 3,
    };
    static constexpr int32_t TIPO = 25;
    // Five degrees of facing as a binary angle.
    static constexpr uint32_t kToleranciaEncaro = 59652323;

    int32_t Load(CNodoEtiqueta* nodo) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    void Tick() override;
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    bool IsInterrumpible() override { return true; }
    bool IsTeletransportable() override { return false; }
    int32_t GetTipo() const override { return TIPO; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    int32_t GetTipoArma() const { return m_tipoArma; }
    bool IsLanzada() const { return m_bLanzada != 0; }
    const float* GetPunto() const { return m_punto; }
    // The object kind a throwing verb throws (31, 48, 87), 0 for a verb this action does not take.
    static int32_t GetTipoArmaVerbo(int32_t verbo);
    // Where a throw through a transfer lands: a door's way out beyond it. False for every other object.
    static bool GetPuntoTransfer(CBicho* transfer, float* punto, CSector** sector);

private:
    void Limpia();
    bool IsDisponible() const;
    void LanzaAPunto(const float* punto, CSector* sector);
    void LanzaPorTransfer(CBicho* transfer);
    // The throwing animation of the unit's posture (standing or crouched), -1 in any other.
    int32_t GetAnimacionLanzamiento() const;
    void PlayLanzamiento();
    void Suelta();
    bool IsEnVentana() const;

    int32_t m_fase = FASE_QUIETO;
    int32_t m_tipoArma = 31;
    float m_punto[3] = {};
    CSector* m_sector = nullptr;
    uint8_t m_reservado = 0;
    uint8_t m_bLanzada = 0;
    uint8_t m_bPorTransfer = 0;
    CRefBicho m_transfer;
};

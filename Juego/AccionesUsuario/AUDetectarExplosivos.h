// The mine detector: the unit takes it out, stands or walks with it (to a point or a pad step at a
// time) and reveals to its side every armed mine within the detector's range and its own blast radius;
// it puts the detector away on order or when anything ends the action.
#pragma once

#include "Juego/AccionesUsuario/CAccionUsuario.h"

class CSector;

class AUDetectarExplosivos : public CAccionUsuario {
public:
    enum EFase : int32_t {
        FASE_GUARDADO = 0,
        FASE_FUERA = 1,
        FASE_ANDANDO = 2,
        FASE_LEVANTANDOSE = 3,
        FASE_SACANDO = 4,
        FASE_SACANDO_PARA_ANDAR = 5,
        FASE_GUARDANDO = 6,
        FASE_PAD = 7,
    };
    // The message that makes a mine known to the detecting unit's side.
    static constexpr int32_t MSG_REVELA = 127;
    // The margin the detector adds to a mine's own blast radius squared.
    static constexpr float MARGEN_DETECCION = 5000.0f;

    int32_t Load(CNodoEtiqueta* nodo) override;
    void Tick() override;
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_GUARDADO; }
    bool IsTeletransportable() override { return true; }
    int32_t GetTipo() const override { return 26; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    float GetRadio2() const { return m_radio2; }
    // The squared distance at which the unit's detector sees the explosive: 1e8 when they are in
    // different scenarios or the explosive lies beyond its own blast radius (plus the margin).
    static float GetDistancia2Detectable(const CBicho* unidad, const CBicho* explosivo);
    // Tells every armed mine within range that the unit's side knows of it; how many were told.
    int32_t Barre();
    // The walking engine's hand mode while the detector is swept.
    static constexpr int32_t MANOS_DETECTOR = 2;

private:
    void Manos(int32_t modo);
    void Limpia();
    bool SacaDetector();
    void SueltaDetector();
    void AndaA(const float* punto, CSector* sector, uint8_t correr);

    int32_t m_fase = FASE_GUARDADO;
    float m_radio2 = 0.0f;
    float m_destino[3] = {};
    CSector* m_pSectorDestino = nullptr;
    uint8_t m_carrera = 0;
    uint8_t m_bPasoPad = 0;
};

// A scenery entity that sends up a steady column of smoke (a burning ruin, a chimney without a model):
// one particle emitter in a drawable of its scenario, fed a constant number of particles a tick on
// average.
#pragma once

#include "EngineGrafico/Efectos/CEmisorNubeHumo.h"
#include "Juego/Comportamientos/CComportamiento.h"
#include "Juego/Efectos/CDibujoEmisor.h"
#include "utils/CAleatorio.h"

#include <cstdint>

class ComporColumnaHumo : public CComportamiento {
public:
    static constexpr int32_t NUM_TAMANOS = 7;

    ~ComporColumnaHumo() override;
    int32_t Reset() override;
    void Tick() override;
    int32_t Load(CNodoEtiqueta* nodo) override;
    void ClearBicho() override {}
    void Restaura() override;
    void OnInsertaEnMundo() override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    // The picture of a stored size (0..6): "Smoke10" .. "Smoke35", then "Smoke".
    static const char* GetNombreImagen(int32_t tamano);

    int32_t GetTamano() const { return m_tamano; }
    float GetArrastre() const { return m_arrastre; }
    bool HasEmisor() const { return m_hayEmisor; }
    // The particles the last tick gave the emitter.
    int32_t GetEmitidas() const { return m_emitidas; }
    const CDibujoEmisor& GetDibujo() const { return m_dibujo; }

private:
    void Limpia();
    void Construye();

    int32_t m_cantidad = 0, m_duracion = 40, m_tamano = 6, m_radio = 15;
    uint8_t m_oscuro = 0;
    float m_pos[3] = {};
    float m_ritmo = 0, m_arrastre = 0;
    // The picture side: rebuilt from the fields above, never saved.
    CEmisorNubeHumo m_emisor;
    CDibujoEmisor m_dibujo;
    CAleatorio m_azar;
    bool m_hayEmisor = false;
    int32_t m_emitidas = 0;
};

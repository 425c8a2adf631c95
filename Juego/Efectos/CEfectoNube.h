// What the gas cloud, the flames and the smoke can's trail share: one cloud emitter at a point, drawn
// through one drawable, stepped by the object's own generator (seeded from its kind and number, never
// from what is drawn). An object read from the mission's list holds no emitter: it ends at its first tick.
#pragma once

#include "EngineGrafico/Efectos/CEmisorNubeHumo.h"
#include "Juego/Efectos/CDibujoEmisor.h"
#include "Juego/Objetos/Animados/ObjetoMapaAnimado.h"
#include "utils/CAleatorio.h"

#include <cstdint>

class CEfectoNube : public CObjetoEspecialMapa {
public:
    static constexpr int32_t MAX_POOL = 4096;

    explicit CEfectoNube(int32_t tipo) : CObjetoEspecialMapa(tipo) {}
    ~CEfectoNube() override { FreeNube(); }
    void Free() override;
    bool HasEmisor() const { return m_preparado; }
    const CEmisorNubeHumo& GetEmisor() const { return m_emisor; }
    CDibujable* GetDibujable() const { return m_dibujo.Get(); }

protected:
    // The emitter of the pool and life with the picture (none headless: the cloud runs alike), at the
    // point, with its drawable in the layer; the generator seeded from the kind's name and the number.
    // 0, or 1 with nothing held for a pool or life out of range.
    int32_t PreparaNube(int32_t escenario, const float* pos, int32_t tamPool, int32_t vida, const char* imagen,
                        uint8_t sustractivo, float radio, float altura, int32_t capa);
    void FreeNube();
    void Paso() {
        m_emisor.Paso(m_azar);
        m_dibujo.Marca();
    }
    void ResetPropio() override { FreeNube(); }

    CEmisorNubeHumo m_emisor;
    CDibujoEmisor m_dibujo;
    CAleatorio m_azar;
    bool m_preparado = false;
};

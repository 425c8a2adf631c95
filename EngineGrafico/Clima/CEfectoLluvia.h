// Rain: an animated picture library from "DATA\ATM\" drawn over a world view's background, lightning
// flashes and thunder timed by the weather manager, and splashes scattered on the scenario's ground.
#pragma once

#include <cstdint>

#include "EngineGrafico/Clima/TexturaClima.h"
#include "utils/CAleatorio.h"

class CLibreriaGrafica;
class CSuperficieDibujo;
class CSectorSuelo;
class ISueloClima;
class IMundoClima;
class IRenderClima;

class CEfectoLluvia {
public:
    static constexpr int32_t RAYO_TRUENO = 17;
    static constexpr uint32_t MAX_PAREDES = 32, MAX_CAIDAS = 32, MAX_EXTERIORES = 30;
    static constexpr float ALTURA_SONDA = 10000.0f;

    CEfectoLluvia() = default;
    ~CEfectoLluvia() { Free(); }
    CEfectoLluvia(const CEfectoLluvia&) = delete;
    CEfectoLluvia& operator=(const CEfectoLluvia&) = delete;

    // kind 0 normal rain, 1 heavy rain. 0 when the library was found and holds pictures; 1 otherwise.
    int Init(IMundoClima* mundo, IRenderClima* render, int32_t escenario, int32_t tipo);
    void Free();
    void PrepareTextura();
    void Tick(bool chapoteos);
    void SetCamara(const float* posicion) {
        m_camaraX = posicion[0];
        m_camaraY = posicion[1];
    }
    void Draw(CSuperficieDibujo* superficie, int32_t camara, float escala);

    // The texture factor of a lightning value: the flash darkens the layer's alpha over values 11..19.
    static uint32_t GetFactorRayo(int32_t rayo);
    // Splashes a tick makes for a view: 5 per 100,000 square pixels.
    static int32_t GetNumChapoteos(int32_t ancho, int32_t alto);
    // A random location on the ground under the view: plain mode on the floor, edge mode at a drop, wall or
    // outer edge of the sector found. Null when no sector lies under the drawn point.
    const CSectorSuelo* BuscaSitioChapoteo(bool borde, float* posicion);
    void CreateChapoteo(const float* posicion, const CSectorSuelo* sector, bool borde);

    bool IsInicializado() const { return m_inicializado != 0; }
    int32_t GetFotograma() const { return m_fotograma; }
    int32_t GetRayo() const { return m_rayo; }
    CAleatorio& GetAleatorio() { return m_aleatorio; }
    static const CTexturaClima& GetTexturaCompartida() { return s_textura; }

private:
    uint8_t m_inicializado = 0;
    float m_camaraX = 0, m_camaraY = 0;
    CAleatorio m_aleatorio;
    IRenderClima* m_render = nullptr;
    int32_t m_escenario = 0;
    int32_t m_tipo = 0;
    int32_t m_limiteFotograma = 0;
    int32_t m_fotograma = 0;
    int32_t m_rayo = 200;
    uint32_t m_ticks = 0;
    CLibreriaGrafica* m_libreria = nullptr;
    IMundoClima* m_mundo = nullptr;

    static CTexturaClima s_textura;
};

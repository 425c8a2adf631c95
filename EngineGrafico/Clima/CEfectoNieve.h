// Falling snow: one animated picture library from "DATA\ATM\" drawn as a textured layer over a world view,
// scrolled sideways with the camera.
#pragma once

#include <cstdint>

#include "EngineGrafico/Clima/TexturaClima.h"

class CLibreriaGrafica;
class CSuperficieDibujo;

class CEfectoNieve {
public:
    CEfectoNieve() = default;
    ~CEfectoNieve() { Free(); }
    CEfectoNieve(const CEfectoNieve&) = delete;
    CEfectoNieve& operator=(const CEfectoNieve&) = delete;

    // 0 when the library was found and holds pictures; 1 otherwise (the effect stays uninitialised).
    int Init();
    void Free();
    void PrepareTextura();
    void Tick();
    void SetCamara(const float* posicion) {
        m_camaraX = posicion[0];
        m_camaraY = posicion[1];
    }
    void Draw(CSuperficieDibujo* superficie, int32_t camara, float escala);

    bool IsInicializado() const { return m_inicializado != 0; }
    int32_t GetFotograma() const { return m_fotograma; }
    uint32_t GetTicks() const { return m_ticks; }
    static const CTexturaClima& GetTexturaCompartida() { return s_textura; }

private:
    uint8_t m_inicializado = 0;
    float m_camaraX = 0, m_camaraY = 0;
    int32_t m_numImagenes = 0;
    int32_t m_fotograma = 0;
    uint32_t m_ticks = 0;
    CLibreriaGrafica* m_libreria = nullptr;

    static CTexturaClima s_textura;
};

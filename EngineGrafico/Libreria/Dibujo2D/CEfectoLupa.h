// The magnifier lens: the square of the frame around a point is copied into the screen atlas and drawn
// back as a disc whose centre is enlarged.
#pragma once

#include <cstdint>
#include <memory>

#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/Dibujo2D/ConstruccionQuads.h"

struct CPlazaAtlas;

class CEfectoLupa {
public:
    static constexpr int32_t kNumPuntos = 37; // three rings of 12, then the centre
    static constexpr int32_t kNumIndices = 180;

    CEfectoLupa() = default;
    ~CEfectoLupa() { Free(); }

    int Init();
    void Free();
    static int32_t GetTamano() { return 96; }
    static int32_t GetRadio() { return 48; }

    // Centred at (x, y) of the surface; false when nothing was drawn.
    bool Draw(const CSuperficieDibujo& superficie, int32_t x, int32_t y, float escala);
    // (x, y) on the screen; the second texture lies over the disc's square, offset by (origenX, origenY).
    bool DrawConTextura(const CSuperficieDibujo& superficie, int32_t x, int32_t y, float escala,
                        const CSegundaTextura& segunda, float origenX, float origenY);

    bool IsCreado() const { return m_creado != 0; }
    const float* GetPosiciones() const { return m_posiciones.get(); }
    const float* GetCoordenadas() const { return m_coordenadas.get(); }
    const uint16_t* GetIndices() const { return m_indices.get(); }

private:
    // Steps 1 to 4 of a draw: the frame's square around (cx, cy) of the surface into the screen atlas.
    bool CopiaCuadrado(const CSuperficieDibujo& superficie, int32_t cx, int32_t cy, float escala,
                       CPlazaAtlas& plaza);
    bool CopiaIndices();

    uint8_t m_creado = 0;
    std::unique_ptr<float[]> m_posiciones;  // 37 x (x, y)
    std::unique_ptr<float[]> m_coordenadas; // 37 x (u, v)
    std::unique_ptr<uint16_t[]> m_indices;
};

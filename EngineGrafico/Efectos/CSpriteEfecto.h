// A sprite of the effects: one picture of a library standing on the drawable's projected position (its
// hot spot there), scaled and drawn in a blend mode; it shows nothing while it has no picture.
#pragma once

#include "EngineGrafico/Engine/CObjetoGrafico.h"

#include <cstdint>

class CImagen;

class CSpriteEfecto : public CObjetoGrafico {
public:
    CSpriteEfecto(int32_t modo, float escala);

    void SetImagen(const CImagen* imagen) { m_imagen = imagen; }
    const CImagen* GetImagen() const { return m_imagen; }
    float GetEscala() const { return m_escala; }
    int32_t GetModo() const { return m_modoSprite; }
    void SetModo(int32_t modo) { m_modoSprite = modo; }
    // A world offset from the drawable's point: an overlay stands above its owner's sprite.
    void SetDesplazamiento(const float* d) {
        for (int k = 0; k < 3; ++k)
            m_desplazamiento[k] = d[k];
    }
    // The alpha it is drawn with: the one set on it, else full.
    int32_t GetAlfaEfecto() const { return (m_flags & 0x2) ? m_alfa : 255; }

    void Update(int32_t camara, const CProyeccion* proyeccion, const float* pos, int32_t angulo,
                const CVistaDibujo* vista, int32_t pase) override;
    void DrawSoftware(CSuperficieDibujo* superficie, int32_t camara, const CProyeccion* proyeccion,
                      const CVistaDibujo* vista, const CRectPantalla* recorte, void* mascara) override;
    void DrawHardware(CSuperficieDibujo* superficie, int32_t camara, const CProyeccion* proyeccion,
                      const CVistaDibujo* vista, void* extra) override;

protected:
    // Where the hot spot lands on the drawing surface and at what zoom; false when nothing is placed.
    bool PuntoDibujo(int32_t camara, float* p, float* zoom) const;

private:
    float m_desplazamiento[3] = {};
    const CImagen* m_imagen = nullptr;
    int32_t m_modoSprite;
    float m_escala;
};

// A library picture drawn through the device as one quad with its hot spot at the screen point, in a
// blend mode (1 plain, 2 subtracted, 5 added) with the colour's alpha; false when it could not be placed.
bool DrawImagenEfectoDispositivo(CSuperficieDibujo& superficie, const CImagen* imagen, const float* punto,
                                 float escala, int32_t modo, uint32_t color);

// The palette row a palettised picture is drawn with to show the alpha (0..255): darker rows weigh less.
uint32_t FilaAlfaEfecto(const CImagen* imagen, int32_t alfa);

// The screen point of a picture point of the current renderer's framing, and its zoom (1 and the point
// itself without a framing).
float ImagenAPantallaActual(const float* imagen, float* pantalla);

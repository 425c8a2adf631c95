// Background fog: the fog record a tile view keeps for the scenario it shows, and the fog levels 0..255
// it gives per background pixel (the tiles' fog textures), per screen point (animated by the mission
// tick), per model and as a gradient band over a view.
#pragma once

#include <cstdint>

struct CRectangulo;

// The global fog colour (initially 217, 218, 238); the last view prepared sets it.
void SetColorNiebla(uint8_t rojo, uint8_t verde, uint8_t azul);
void GetColorNiebla(uint8_t rgb[3]);
// The running mission's tick count for the drifting fog; no mission: activa false.
void SetTickNiebla(bool activa, uint32_t tick);

class CNieblaFondo {
public:
    // modo 3.0 or more: a flat level of 150; otherwise a gradient from 273.7 at the top of the view to
    // -35.8 at its bottom. A view height of 0 counts as 1.
    void Init(float modo, float referencia, float paso, float altoVista, float offsetPlano,
              float escalaPlano);
    // Depth fog of one depth sample on a picture row.
    int32_t GetNivelProfundidad(uint32_t altura, int32_t fila) const;
    // 255 minus the fog of each of a tile's 64 x 64 depths, written into the texture in its format;
    // nothing without a texture or in another format.
    void FillTexturaNiebla(const uint16_t* alturas, int32_t slotTextura, int32_t primeraFila) const;
    // The same levels into a 64 x 64 byte table (what the texture receives as alpha).
    void FillTablaNiebla(const uint16_t* alturas, int32_t primeraFila, uint8_t* salida) const;
    int32_t GetNivelAnimado(float x, float y, int32_t scrollX, int32_t scrollY, float zoom) const;
    int32_t GetNivelFila(float fila) const;
    int32_t GetNivelPunto(float fila, uint32_t altura, int32_t filaImagen) const;

    uint8_t m_rojo = 0, m_verde = 0, m_azul = 0;
    float m_referencia = 0;
    float m_base = 0;
    float m_pendiente = 0;
    float m_paso = 0;
    float m_escala = 0;
    float m_offset = 0;
};

// Fog level of a model: depth is the model point's depth against the camera plane, pendientePlano the
// plane record's first value.
int32_t GetIntensidadSombra(const CNieblaFondo* niebla, float profundidad, float altura, float filaPantalla,
                            float pendientePlano);
// The fog band over a rectangle through the device: opaque at `alfa` along the top, clear at
// height x fraccion below it.
void DrawDegradadoNiebla(const CRectangulo& rect, float alfa, float fraccion);

// The device texture one weather kind shares across all its effects, and the screen quad they draw.
#pragma once

#include <cstdint>

class CLibreriaGrafica;
class CSuperficieDibujo;

struct CTexturaClima {
    int32_t slot = -1;   // -1 none
    int32_t usos = 0;    // effects holding it
    int32_t subida = -1; // picture uploaded into it, -1 none
};

constexpr uint32_t LADO_TEXTURA_CLIMA = 256;

// Makes the shared texture (256 x 256, palettised with the library's palette at alpha 255, or A8R8G8B8
// without palettes) or refreshes its palette; forgets the uploaded picture unless told to keep it.
void PrepareTexturaClima(CTexturaClima& t, const CLibreriaGrafica* libreria, bool conservaSubida);
// Uploads a picture of the library unless it is the one already there.
void SubeFotogramaClima(CTexturaClima& t, const CLibreriaGrafica* libreria, int32_t fotograma);
// One effect lets go; the last releases the texture.
void SueltaTexturaClima(CTexturaClima& t);
// A weather library from the picture-library cache; null (and released) when missing or without pictures,
// which would leave nothing to loop over.
CLibreriaGrafica* LoadLibreriaClima(const char* ruta);
// An effect's library and its hold on the shared texture go.
void SueltaClima(CTexturaClima& t, CLibreriaGrafica*& libreria);
// The horizontal texture start of the weather layer: (trunc(tick + camera x x 0.8 + extra) mod 256) / 256.
float GetU0Clima(uint32_t tick, float camaraX, float extra);
// Whether the device can be drawn with.
bool IsDispositivoClima();

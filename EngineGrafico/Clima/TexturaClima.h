// The device texture one weather kind shares across all its effects, and the screen quad they draw.
#pragma once

#include <cstdint>

class CLibreriaGrafica;
class CSuperficieDibujo;

#include <vector>

// Each picture of the loop gets a texture of its own the first time it is shown and is never converted
// again: a loop of a few pictures would otherwise convert one every frame.
struct CTexturaClima {
    int32_t slot = -1;                          // the first picture's texture, -1 none
    int32_t usos = 0;                           // effects holding it
    int32_t subida = -1;                        // picture last shown, -1 none
    std::vector<int32_t> fotogramas;            // each picture's texture (the first is `slot`), -1 none yet
    std::vector<bool> subidos;                  // whether each picture is in its texture
    const CLibreriaGrafica* libreria = nullptr; // whose pictures and palette the textures hold
    int32_t conversiones = 0;                   // pictures converted into textures so far
};

constexpr uint32_t LADO_TEXTURA_CLIMA = 256;

// Makes the shared texture (256 x 256, palettised with the library's palette at alpha 255, or A8R8G8B8
// without palettes) or refreshes the textures' palette; forgets the converted pictures unless told to keep
// them, and a library's palette already there is kept as it is.
void PrepareTexturaClima(CTexturaClima& t, const CLibreriaGrafica* libreria, bool conservaSubida);
// The texture holding a picture of the library, converting it only the first time; -1 none.
int32_t SubeFotogramaClima(CTexturaClima& t, const CLibreriaGrafica* libreria, int32_t fotograma);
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

// The device's six shared texture atlases, the text work texture and the placement cache: their set-up
// around device resets, the per-frame emptying, and the pictures placed and drawn through them.
#pragma once

#include <cstdint>

#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/D3D/CAtlasTexturas.h"
#include "EngineGrafico/Libreria/Dibujo2D/ConstruccionQuads.h"

class CCacheAtlas;
class CImagen;
class CImagenRLE;

constexpr uint32_t kLadoPaginaAtlas = 512;
constexpr int32_t kNumAtlas = 6;
constexpr uint32_t kAnchoTexturaTrabajo = 1024, kAltoTexturaTrabajo = 64;

enum AtlasDispositivo : int32_t {
    ATLAS_FRAME = 1,          // pictures and graphic objects, emptied every frame
    ATLAS_MODELOS = 2,        // 3D models drawn into textures, every frame
    ATLAS_ESCENA = 3,         // as 1, kept until InvalidateAtlas
    ATLAS_MODELOS_ESCENA = 4, // as 2, kept until InvalidateAtlas
    ATLAS_IMAGENES = 5,       // run-length pictures in ARGB and background tiles, every frame
    ATLAS_PANTALLA = 6,       // R5G6B5 copies of screen pixels, every frame
};

int CreateAtlas();
void RestoreAtlas();
void ReleaseAtlas();
void FreeAtlas();
void EmptyAtlasFrame();
void InvalidateAtlas();

// Atlas 6; false when it is refused.
bool PlaceRectAtlas(uint32_t ancho, uint32_t alto, CPlazaAtlas* plaza);
// Atlases 1 to 5.
bool PlaceRectAtlas(int32_t atlas, uint32_t ancho, uint32_t alto, CPlazaAtlas* plaza);
CAtlasTexturas* GetAtlas(int32_t atlas); // 1..6, null otherwise or before CreateAtlas

int32_t GetTexturaTrabajo();
uint32_t GetFormatoAtlas();
CCacheAtlas* GetCacheAtlas();

// The placement as a texture rectangle for the quad builders.
CPlazaTextura GetPlazaTextura(const CPlazaAtlas& plaza);

// 0, or 1 when the picture or placement is missing, it has no pixel data, or the atlas has no room.
int UploadImagenAtlas(const CImagenRLE* imagen, CPlazaAtlas* plaza);
int UploadImagenAtlasFrame(const CImagenRLE* imagen, CPlazaAtlas* plaza);
// A picture whose ARGB texels its owner keeps (`ancho` x `alto`, rows contiguous), placed in the picture
// atlas once a frame (the cache knows it by `imagen`); 0, or 1 without texels or room.
int UploadTexelesAtlas(const CImagen* imagen, const uint32_t* argb, uint32_t ancho, uint32_t alto,
                       CPlazaAtlas* plaza);
// Draws rows of RGB565 pixels (contiguous) at (x, y) of the surface; false when there is no room.
bool DrawImagenHardware(const CSuperficieDibujo& superficie, const uint16_t* pixels, uint32_t ancho,
                        uint32_t alto, int32_t x, int32_t y, uint32_t color);
// The caller applies the state block first. segunda: null for one texture.
void DrawSprite(const CSuperficieDibujo& superficie, const CPlazaAtlas& plaza, int32_t slotTextura, float x,
                float y, float escala, float zoom, float profundidad, uint32_t color,
                const CSegundaTextura* segunda = nullptr, float origenX = 0, float origenY = 0);

// Hangs the atlases and the render lists on the device's set-up, resets and frames.
void RegistraDibujo2D();

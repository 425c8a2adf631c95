// The device path's occlusion preparation of a unit in the first pass of a picture frame: the record with
// its atlas region, filled with the unit's depth against the background's depth layers (from a depth ramp,
// or from a 3D model's depth silhouette), kept in the device's occlusion cache for static units.
#pragma once

#include <cstdint>

#include "EngineGrafico/Render/CRegistroOclusion.h"

class CColeccionMascaras;
class CDibujable;
class CProyeccion;
struct CRampaProfundidad;
struct CSegundaTextura;

// Takes the record's values; with a non-zero state or failed flag that is all (true). Otherwise a region of
// (w + 2) x (h + 2) from the frame atlas (the scene atlas when cacheable) becomes the record's, less its
// 1-pixel border; false (failed set) when it is 512 or more either way or does not fit.
bool InitRegistroOclusion(CRegistroOclusion& r, int32_t estado, int32_t fallido, const CRectPantalla& caja,
                          const float* posicion, IVistaMosaico* mosaico, const float* valoresCamara,
                          int32_t camara, bool cacheable);

// Set when a cacheable unit's occlusion found no atlas room; the renderer empties the long-lived atlases.
bool IsDesbordeAtlas();
void ClearDesbordeAtlas();

// The record's mask from a depth ramp over the record's box (at the tile view's scale); false when it
// could not be written (no region, no tile view, the texture refused its lock).
bool SetOclusionRampa(CRegistroOclusion& r, const CRampaProfundidad& rampa, float escala);
// The same from a 512-wide table of 16-bit depths.
bool SetOclusionTabla(CRegistroOclusion& r, const uint16_t* tabla);

// The preparation for one drawable (see the file's comment): cache lookup by (drawable, camera, tile scale),
// the set-up its occlusion kind asks for, and the record stored back into the cache.
void PrepararOclusion(CDibujable* d, int32_t vista, int32_t camara, const CProyeccion* proyeccion,
                      IVistaMosaico* mosaico, const float* valoresCamara);

// Folds the scenery masks over the record's box (`mascaras`, rows and columns from the box's corner) into the
// record's mask, each texel keeping the larger coverage, so the one mask hides the unit behind both; `escala`
// is the record's texels per screen pixel. A full record that got no mask this frame (no ramp was chosen)
// takes a frame atlas region for the masks alone. False when nothing was folded: no masks, a failed or simple
// record, no room, or a refused lock.
bool FundeMascarasOclusion(CRegistroOclusion& r, CColeccionMascaras* mascaras, float escala);

// The second texture a sprite draws through: the record's mask region when the record is full and holds
// one (state 0, not failed); false for a failed, simple or absent record, drawn without a mask.
bool GetMascaraDibujo(const CRegistroOclusion* r, float escala, CSegundaTextura& mascara);

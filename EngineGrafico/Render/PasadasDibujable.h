// The walks over a drawable's graphic objects that the renderer's passes make: the first pass of a picture
// frame, the software and device drawing of its second pass, and the render-list passes of 3D frames.
#pragma once

#include <cstddef>
#include <cstdint>

class CColeccionMascaras;
class CDibujable;
class CEncuadre;
class IVistaMosaico;
class CProyeccion;
class CSuperficieDibujo;
struct CImagenModelo3D;
struct CRectPantalla;
struct CRegistroOclusion;
struct CTablaSombra;
struct CVistaDibujo;

// Every object, the excluded one included, prepares or draws its image for the view; any that does marks
// the drawable drawn in the first pass (flag 0x8).
void DrawPasada1(CDibujable* d, CSuperficieDibujo* s, int32_t vista, const CProyeccion* proyeccion,
                 const CVistaDibujo* info, IVistaMosaico* mosaico, int32_t detalle, bool ajeno);
// The same for the render lists of 3D frames.
void DrawListaRender(CDibujable* d, CSuperficieDibujo* s, int32_t vista, const CProyeccion* proyeccion);
// Every object but the excluded one that has a draw rectangle: software drawing through the selection of the
// masks over that rectangle (none without masks).
void DrawPasadaSoftware(CDibujable* d, CSuperficieDibujo* s, int32_t vista, const CProyeccion* proyeccion,
                        const CVistaDibujo* info, CColeccionMascaras* mascaras);
// A model's rendered image at its main rectangle (picture pixels), through the framing, leaving out the
// pixels the masks cover and those with no alpha.
void DrawImagenModelo(CSuperficieDibujo* s, const CImagenModelo3D& imagen, const CRectPantalla& rect,
                      CColeccionMascaras* mascaras, const CEncuadre* encuadre);
void DrawPasadaHardware(CDibujable* d, CSuperficieDibujo* s, int32_t vista, const CProyeccion* proyeccion,
                        const CVistaDibujo* info, CRegistroOclusion* registro);
void DrawPasadaRender(CDibujable* d, CSuperficieDibujo* s, int32_t vista, const CProyeccion* proyeccion);
// Every object but the excluded one draws its reflection below the given height.
void DrawPasadaReflejo(CDibujable* d, CSuperficieDibujo* s, int32_t vista, const CProyeccion* proyeccion,
                       int32_t alturaReflejo);
// The depth silhouette of every 3D model of the drawable into the occlusion depth table; each cell keeps
// the largest depth written.
void DrawProfundidadModelos(CDibujable* d, int32_t camara, const CTablaSombra& tabla, float escalaTeselas,
                            const float* offset);
// The depth rows behind a unit's silhouette: every row of `ancho` cells (pitch 512) holds one value, from
// arriba + 200 stepping by (abajo - arriba) / filas + 1 per row. False when the box does not fit the
// table of `celdas` cells.
bool LlenaFilasProfundidad(uint16_t* tabla, size_t celdas, int32_t ancho, int32_t filas, float arriba,
                           float abajo);

// The bar over a drawable, in the second pass of picture frames: 30 x 4 at zoom 1 above the base
// outline, or 22 x 3 at the offset; nothing without an owner.
void DrawBarra(const CDibujable* d, CSuperficieDibujo* s, const CProyeccion* proyeccion,
               const CEncuadre* encuadre);
// The same in 3D frames: always 30 x 4 and outlined.
void DrawBarra3D(const CDibujable* d, CSuperficieDibujo* s, const CProyeccion* proyeccion);
// A bar's rows and outline with its corner at (x0, y0), w x h inside the outline.
void DrawBarraEn(CSuperficieDibujo* s, int32_t x0, int32_t y0, int32_t w, int32_t h, int32_t maximo,
                 int32_t valor, bool marco);

// An opaque colour as the primitives read it: ARGB through the device, RGB565 in software.
uint32_t GetColorOpaco(uint32_t r, uint32_t g, uint32_t b);

// The mode enable byte: 0 forces the objects' drawing mode to 0 at the next update.
void SetModoActivo(CDibujable* d, uint8_t activo);
// A new glow state bound to the drawable and the world context; 1 when out of memory.
int32_t CreateTinte(CDibujable* d, void* contexto);
void SetTinte(CDibujable* d, int32_t tipo, uint8_t r, uint8_t g, uint8_t b, uint8_t mezcla);
// Advances the glow and hands it to every object while it runs (null after); whether it runs.
bool UpdateTinte(CDibujable* d);

// Rectangles and anchors at the tile view's scale, for the occlusion set-up: width and height scaled and
// rounded up; all four values scaled and rounded up; an anchor scaled and rounded to nearest.
CRectPantalla EscalaTamanoRect(const CRectPantalla& r, float f);
CRectPantalla EscalaRect(const CRectPantalla& r, float f);
void EscalaAnclaje(const int32_t* anclaje, float f, int32_t* salida);

// The walks over a drawable's graphic objects that the renderer's passes make: the first pass of a picture
// frame, the software and device drawing of its second pass, and the render-list passes of 3D frames.
#pragma once

#include <cstdint>

class CColeccionMascaras;
class CDibujable;
class IVistaMosaico;
class CProyeccion;
class CSuperficieDibujo;
struct CRegistroOclusion;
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
void DrawPasadaHardware(CDibujable* d, CSuperficieDibujo* s, int32_t vista, const CProyeccion* proyeccion,
                        const CVistaDibujo* info, CRegistroOclusion* registro);
void DrawPasadaRender(CDibujable* d, CSuperficieDibujo* s, int32_t vista, const CProyeccion* proyeccion);

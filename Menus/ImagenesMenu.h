// Pictures of the menu graphics and the title card as device textures: loading from a cached library,
// release, the quads they are drawn with, and the widgets the menu elements follow.
#pragma once

#include <cstdint>

#include "EngineGrafico/Cache/CFactoriaGRL.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"

class CImagen;
class CLibreriaGrafica;

struct CImagenMenu {
    // Mutable for a deferred load, whose first draw makes the textures.
    mutable int32_t slot = -1;
    mutable int32_t slotMascara = -1;
    int32_t ancho = 0, alto = 0;
    int32_t hotX = 0, hotY = 0;
    // A deferred load's picture, its mask and their textures' format, until the first draw.
    mutable const CImagen* pendiente = nullptr;
    mutable const CImagen* pendienteMascara = nullptr;
    int32_t formato = -1;
};

// P8 when the device has it, else A8R8G8B8; -1 without a device or either format.
int32_t GetFormatoMenus();
// The picture and its "%s_Mask" into textures of the format; false (slots -1) when the picture is not in
// the library or its texture cannot be made. `diferida`: the textures are made when the picture is first
// drawn (a run that never draws the menu never converts its pictures), so the library must stay loaded
// until the picture is released; it answers true for any picture the library has.
bool LoadImagenMenu(const CLibreriaGrafica* libreria, const char* nombre, int32_t formato,
                    CImagenMenu& imagen, bool diferida = false);
void ReleaseImagenMenu(CImagenMenu& imagen);
// Whether the picture has a texture to draw, or will make one when drawn.
inline bool TieneImagenMenu(const CImagenMenu& imagen) {
    return imagen.slot >= 0 || imagen.pendiente;
}

// A picture's quad of the pre-transformed textured format, the texture on stage 0 and its mask (if any)
// on stage 1; u and v span the fraction f of the width and the whole height.
void DrawQuadImagenMenu(const CImagenMenu& imagen, float izquierda, float arriba, float ancho, float alto,
                        float fraccion);
// The same rectangle as a grid of columns x filas cells, as a triangle list.
void DrawRejillaImagenMenu(const CImagenMenu& imagen, float izquierda, float arriba, float ancho, float alto,
                           float fraccion, int32_t columnas, int32_t filas);

// What a menu element reads of the widget it follows.
class IWidgetMenu {
public:
    virtual ~IWidgetMenu() = default;
    virtual CRectangulo GetRectMenu() const = 0;
    virtual bool IsVisibleMenu() const = 0;
    virtual bool IsActivoMenu() const = 0;
    virtual bool IsEncimaMenu() const = 0;
    // Labels: their own highlight flag.
    virtual bool IsIluminadoMenu() const { return false; }
    // Lists: visible rows and the distance from one row to the next.
    virtual int32_t GetFilasVisiblesMenu() const { return 0; }
    virtual int32_t GetPasoFilaMenu() const { return 0; }
};

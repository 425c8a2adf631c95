// A full-screen 16-bit picture in memory (a JPEG read whole, or a frame taken from the display), drawn
// at the screen's corner through a device texture when there is a device, else on the drawing surface.
#pragma once

#include "Menus/ImagenesMenu.h"

class CImagen;
class CImagenMemoria;
class CSuperficieDibujo;

class CTexturaPantalla {
public:
    CTexturaPantalla() = default;
    ~CTexturaPantalla() { Release(); }
    CTexturaPantalla(const CTexturaPantalla&) = delete;
    CTexturaPantalla& operator=(const CTexturaPantalla&) = delete;

    // The picture's texture made again (after a device reset too); none for a picture that is not a
    // 16-bit memory picture, without a device or when the device cannot make it.
    void Make(const CImagen* imagen);
    void Release();
    bool IsTextura() const { return m_textura.slot >= 0; }
    // Opaque, its top-left corner at the clip rectangle's.
    void Draw(CSuperficieDibujo* superficie, const CImagen* imagen) const;

private:
    CImagenMenu m_textura;
};

// Everything drawn so far this frame, into a 16-bit picture of the frame's size: the device's back
// buffer when a device draws the frame, else the surface's pixels. False when neither can be read.
bool CapturaFotograma(CSuperficieDibujo* superficie, CImagenMemoria* destino);

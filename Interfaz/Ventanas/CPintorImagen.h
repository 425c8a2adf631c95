// Draws library pictures on the interface's surfaces, on either drawing path: the software path draws
// them through the picture's palette turned to 16-bit colours; the device path gets the picture drawn
// through the same colours into memory first. The colours of the last palette are kept for the next
// picture of the same library. The windows that draw them hold their libraries through CLibreriaUsada.
#pragma once

#include <cstdint>

#include "EngineGrafico/Libreria/CPaleta.h"

class CImagen;
class CLibreriaGrafica;
class CSuperficieDibujo;

class CPintorImagen {
public:
    // The picture with its top-left corner at (x, y) of the surface; nothing without a picture or
    // palette.
    void Draw(CSuperficieDibujo& s, int32_t x, int32_t y, const CImagen* i);

private:
    CPaleta m_paleta;
    const CPaleta* m_origen = nullptr;
};

// One use of a picture library of the shared cache, held from Take to Release (or the holder's end).
class CLibreriaUsada {
public:
    CLibreriaUsada() = default;
    ~CLibreriaUsada() { Release(); }
    CLibreriaUsada(const CLibreriaUsada&) = delete;
    CLibreriaUsada& operator=(const CLibreriaUsada&) = delete;

    // Takes the library when none is held; false when there is no cache or it cannot be read.
    bool Take(const char* ruta);
    void Release();
    bool IsTomada() const { return m_libreria != nullptr; }
    // The picture of that name with pixels, or null.
    const CImagen* GetImagen(const char* nombre) const;

private:
    CLibreriaGrafica* m_libreria = nullptr;
};

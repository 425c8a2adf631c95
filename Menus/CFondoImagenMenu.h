// A screen's background picture: one picture of a menu library the picture cache holds, drawn at the
// screen's corner through the device (or the drawing surface without one) until it is let go.
#pragma once

#include <cstdint>
#include <string>

#include "Menus/ImagenesMenu.h"

class CImagen;
class CLibreriaGrafica;
class CSuperficieDibujo;

class CFondoImagenMenu {
public:
    CFondoImagenMenu() = default;
    ~CFondoImagenMenu() { Free(); }
    CFondoImagenMenu(const CFondoImagenMenu&) = delete;
    CFondoImagenMenu& operator=(const CFondoImagenMenu&) = delete;

    // The picture of the library (a path the cache looks up under its animations folder); false, and
    // no background, when either is missing.
    bool Set(const char* libreria, const char* imagen) { return Pon(libreria, imagen, true); }
    // The same for a library named by its own path from the install folder.
    bool SetRuta(const char* ruta, const char* imagen) { return Pon(ruta, imagen, false); }
    void Free();
    // After the device was reset: the picture's texture is made again.
    void Recargar();
    void Draw(CSuperficieDibujo* superficie) const { DrawEn(superficie, 0, 0); }
    // At (x, y) of the screen instead of its corner.
    void DrawEn(CSuperficieDibujo* superficie, int32_t x, int32_t y) const;

    bool IsPuesto() const { return m_imagen != nullptr; }
    int32_t GetAncho() const;
    int32_t GetAlto() const;
    const std::string& GetNombre() const { return m_nombre; }

private:
    bool Pon(const char* libreria, const char* imagen, bool deAnimaciones);

    CLibreriaGrafica* m_libreria = nullptr;
    const CImagen* m_imagen = nullptr;
    CImagenMenu m_textura;
    std::string m_nombre;
};

// Draws library pictures on the interface's surfaces, on either drawing path: the software path draws
// them through the picture's palette turned to 16-bit colours; the device path gets the picture drawn
// through the same colours into memory first. The colours of the last palette are kept for the next
// picture of the same library, and on the device path the pictures painted through them: a window draws the
// same pictures frame after frame, and only a changed one is painted again. The windows that draw them hold
// their libraries through CLibreriaUsada.
#pragma once

#include <cstdint>
#include <vector>

#include "EngineGrafico/Libreria/CPaleta.h"

class CImagen;
class CLibreriaGrafica;
class CSuperficieDibujo;

class CPintorImagen {
public:
    // The picture with its hot spot at (x, y) of the surface, on both paths; nothing without a picture
    // or palette.
    void Draw(CSuperficieDibujo& s, int32_t x, int32_t y, const CImagen* i);
    // How many pictures were painted into memory for the device path since this painter was made.
    uint32_t GetPintadas() const { return m_pintadas; }

private:
    struct CCopia {
        const CImagen* imagen = nullptr;
        uint32_t ancho = 0, alto = 0;
        std::vector<uint16_t> filas;
    };
    // The painted copy of the picture, painted now when there is none current; null when it cannot be.
    const CCopia* Copia(const CImagen* i);

    CPaleta m_paleta;
    const CPaleta* m_origen = nullptr;
    std::vector<CCopia> m_copias;
    uint32_t m_liberadas = 0; // the freed libraries' count the copies were made under
    uint32_t m_pintadas = 0;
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

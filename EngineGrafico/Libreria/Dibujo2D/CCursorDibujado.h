// The mouse cursor that the application draws itself each frame: up to three pictures composed at the
// mouse position in the main window's frame.
#pragma once

#include <cstdint>

#include "EngineGrafico/Libreria/CSuperficieDibujo.h"

class CBufferPixels;
class CImagen;

class CCursorDibujado {
public:
    enum : uint32_t {
        FLAG_CREADO = 0x1,
        FLAG_VISIBLE = 0x2,
        FLAG_APLICACION = 0x4,
        FLAG_SEGUNDO = 0x100, // cleared by every Draw
    };
    static constexpr int32_t kPosicionFuera = 1000000;

    // Turns a window position into the relative mouse's cursor when that mode is on.
    using FuncionConversion = void (*)(int32_t* x, int32_t* y);

    CCursorDibujado() = default;
    ~CCursorDibujado() { Free(); }

    // ventana: the main window's frame (its pixel buffer gives the size); usable while it is created.
    int Init(CBufferPixels* ventana);
    void Free();
    void SetPosicion(int32_t x, int32_t y, int32_t z);
    void Draw(CSuperficieDibujo* superficie);

    void SetImagenes(CImagen* principal, CImagen* segunda, CImagen* tercera) {
        m_principal = principal;
        m_segunda = segunda;
        m_tercera = tercera;
    }
    void SetConvertido(bool activo) { m_convertido = activo; }
    static void SetConversion(FuncionConversion funcion);

    uint32_t m_flags = 0;
    CImagen* m_principal = nullptr;
    CImagen* m_segunda = nullptr; // the plain arrow
    CImagen* m_tercera = nullptr; // a small badge

    int32_t GetX() const { return m_x; }
    int32_t GetY() const { return m_y; }
    const CRectangulo& GetUltimoRect() const { return m_ultimoRect; }

private:
    CBufferPixels* m_ventana = nullptr;
    int32_t m_x = kPosicionFuera, m_y = kPosicionFuera, m_z = 0;
    CRectangulo m_ultimoRect{0, 0, 0, 0};
    bool m_convertido = false;
    CSuperficieDibujo m_superficie;
};

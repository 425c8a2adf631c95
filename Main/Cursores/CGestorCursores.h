// Mouse cursors: the fixed table of 183 cursor ids with their frame lists and outline pictures, and the
// manager CGestorCursores that binds them to the cursor picture library and steps their animation.
#pragma once

#include <cstdint>

class CImagen;
class CLibreriaGrafica;

// One frame of a cursor's animation; a list ends with a record without name.
struct CFrameCursor {
    int32_t duracion; // frames
    const char* nombre;
    CImagen* imagen; // filled by CGestorCursores::Load
};

struct CCursor {
    int32_t id;
    CFrameCursor* frames;
    int32_t reemplazable;
    CFrameCursor* frameActual;
    int32_t cuentaFrame;
    int32_t modoContorno; // 0 none, 1 or 2: a lens outline instead of an arrow
    const char* nombreContorno;
    CImagen* imagenContorno;
};

constexpr int32_t kNumCursores = 183;
constexpr int32_t kCursorFlecha = 1;
constexpr int32_t kCursorSustituto = 75; // shown instead of the replaceable ones when asked

class CGestorCursores {
public:
    CGestorCursores() : m_cargado(0) {}
    ~CGestorCursores() { m_cargado = 0; }

    // Binds every frame and outline to the picture of its name in the library (none when missing).
    int Load(const CLibreriaGrafica* libreria);
    CImagen* GetImagen(int32_t id) const;
    CImagen* GetImagenContorno(int32_t id) const;
    int32_t GetModoContorno(int32_t id) const;
    void Reset(int32_t id);
    // True when the current frame changed.
    bool Step(int32_t id);

    bool IsCargado() const { return m_cargado != 0; }
    // The application mirrors the configuration's "NOVIOLETAS" option here.
    static void SetNoVioletas(bool activo);

private:
    uint8_t m_cargado;
};

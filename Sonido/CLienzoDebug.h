// Where the sound debug pages draw: lines of 8 x 16 debug text, filled bars, ellipses and lines at
// pixel positions. One form draws on a drawing surface; the other keeps the text, so a page can be
// read back or written to the trace channel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CSuperficieDibujo;

// The colours the pages use (ARGB).
constexpr uint32_t COLOR_DEBUG_BLANCO = 0xFFFFFFFFu;
constexpr uint32_t COLOR_DEBUG_ROJO = 0xFFFF0000u;
constexpr uint32_t COLOR_DEBUG_VERDE = 0xFF00FF00u;
constexpr uint32_t COLOR_DEBUG_CIAN = 0xFF00FFFFu;
constexpr uint32_t COLOR_DEBUG_AMARILLO = 0xFFFFFF00u;
constexpr uint32_t COLOR_DEBUG_NARANJA = 0xFFFF8040u;

class CLienzoDebug {
public:
    virtual ~CLienzoDebug() = default;
    virtual void Texto(int32_t x, int32_t y, uint32_t color, const char* texto) = 0;
    virtual void Barra(int32_t x, int32_t y, int32_t ancho, int32_t alto, uint32_t color) = 0;
    virtual void Elipse(int32_t x, int32_t y, int32_t rx, int32_t ry, uint32_t color) = 0;
    // An upright cylinder's outline: the ellipse at (x, y), its copy `alto` pixels higher and the two
    // sides, in the surface's blend mode.
    virtual void Cilindro(int32_t x, int32_t y, int32_t rx, int32_t ry, int32_t alto, uint32_t color,
                          int32_t modo) = 0;
    virtual void Linea(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t color) = 0;
    // A filled convex polygon of n points (x, y pairs) in the surface's blend mode; either winding.
    virtual void Poligono(int32_t n, const float* xy, uint32_t color, int32_t modo) = 0;
    // printf into one line of at most 2,000 bytes; the data goes in as arguments, never as the format.
    void Printf(int32_t x, int32_t y, uint32_t color, const char* formato, ...)
        __attribute__((format(printf, 5, 6)));
};

// Draws on a surface through its built-in debug font and 2D primitives.
class CLienzoSuperficie : public CLienzoDebug {
public:
    explicit CLienzoSuperficie(CSuperficieDibujo* superficie) : m_pSuperficie(superficie) {}
    void Texto(int32_t x, int32_t y, uint32_t color, const char* texto) override;
    void Barra(int32_t x, int32_t y, int32_t ancho, int32_t alto, uint32_t color) override;
    void Elipse(int32_t x, int32_t y, int32_t rx, int32_t ry, uint32_t color) override;
    void Cilindro(int32_t x, int32_t y, int32_t rx, int32_t ry, int32_t alto, uint32_t color,
                  int32_t modo) override;
    void Linea(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t color) override;
    void Poligono(int32_t n, const float* xy, uint32_t color, int32_t modo) override;

private:
    CSuperficieDibujo* m_pSuperficie;
};

// Keeps every text with its place and colour, in drawing order, and counts the shapes.
class CLienzoTexto : public CLienzoDebug {
public:
    struct CLinea {
        int32_t x, y;
        uint32_t color;
        std::string texto;
    };
    void Texto(int32_t x, int32_t y, uint32_t color, const char* texto) override;
    void Barra(int32_t x, int32_t y, int32_t ancho, int32_t alto, uint32_t color) override;
    void Elipse(int32_t, int32_t, int32_t, int32_t, uint32_t) override { ++m_numElipses; }
    void Cilindro(int32_t x, int32_t y, int32_t rx, int32_t ry, int32_t alto, uint32_t color,
                  int32_t modo) override {
        m_cilindros.push_back({x, y, rx, ry, alto, color, modo});
    }
    void Linea(int32_t, int32_t, int32_t, int32_t, uint32_t) override { ++m_numLineas; }
    void Poligono(int32_t n, const float* xy, uint32_t color, int32_t modo) override;

    const std::vector<CLinea>& GetLineas() const { return m_lineas; }
    // The text drawn at that line's y, left to right, joined by single spaces; empty when none.
    std::string GetFila(int32_t y) const;
    // Every text as a trace line "y x: text", top to bottom.
    void Traza() const;

    struct CBarra {
        int32_t x, y, ancho, alto;
        uint32_t color;
    };
    std::vector<CBarra> m_barras;
    struct CRelleno {
        std::vector<float> xy;
        uint32_t color;
        int32_t modo;
    };
    std::vector<CRelleno> m_rellenos;
    struct CCilindro {
        int32_t x, y, rx, ry, alto;
        uint32_t color;
        int32_t modo;
    };
    std::vector<CCilindro> m_cilindros;
    int m_numElipses = 0;
    int m_numLineas = 0;

private:
    std::vector<CLinea> m_lineas;
};

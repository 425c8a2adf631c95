// The sound debug pages' two drawing forms.
#include "Sonido/CLienzoDebug.h"

#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Rasterizador/PoligonosSoftware.h"
#include "Plataforma/Traza.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace {

// The 2D primitives take ARGB on the device path and an RGB565 pixel on the software one.
uint32_t ColorPrimitiva(uint32_t argb) {
    // For the software path alpha is dropped and the channels shrink to 5, 6 and 5 bits:
    // 0xFFFF8040 gives 31, 32 and 8, packed as 0xFC08.
    if (CSuperficieDibujo::IsAceleracion2D()) return argb;
    const uint32_t r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    return (r >> 3) << 11 | (g >> 2) << 5 | b >> 3;
}

constexpr uint32_t kSombra = 0xFF000000u;
constexpr int32_t kModoCopia = 1;

} // namespace

// Formats once for both drawing forms and hands the result to the virtual Texto. Longer text is
// cut to 1999 characters plus the terminator.
void CLienzoDebug::Printf(int32_t x, int32_t y, uint32_t color, const char* formato, ...) {
    char linea[2000];
    va_list args;
    va_start(args, formato);
    std::vsnprintf(linea, sizeof(linea), formato, args);
    va_end(args);
    Texto(x, y, color, linea);
}

// The text colour goes on as ARGB, without the conversion that the shapes get.
void CLienzoSuperficie::Texto(int32_t x, int32_t y, uint32_t color, const char* texto) {
    if (m_pSuperficie) m_pSuperficie->DrawTextoSistema(x, y, color, kSombra, texto);
}
void CLienzoSuperficie::Barra(int32_t x, int32_t y, int32_t ancho, int32_t alto, uint32_t color) {
    if (m_pSuperficie && ancho > 0 && alto > 0)
        m_pSuperficie->FillRect(CRectangulo{x, y, ancho, alto}, ColorPrimitiva(color), kModoCopia);
}
// Uses the same surface call as Cilindro, with a height of 0.
void CLienzoSuperficie::Elipse(int32_t x, int32_t y, int32_t rx, int32_t ry, uint32_t color) {
    if (m_pSuperficie) m_pSuperficie->DrawElipse(x, y, rx, ry, 0, ColorPrimitiva(color), kModoCopia);
}
void CLienzoSuperficie::Cilindro(int32_t x, int32_t y, int32_t rx, int32_t ry, int32_t alto, uint32_t color,
                                 int32_t modo) {
    if (m_pSuperficie) m_pSuperficie->DrawElipse(x, y, rx, ry, alto, ColorPrimitiva(color), modo);
}
void CLienzoSuperficie::Linea(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t color) {
    if (m_pSuperficie) m_pSuperficie->DrawLinea(x0, y0, x1, y1, ColorPrimitiva(color), kModoCopia);
}
void CLienzoSuperficie::Poligono(int32_t n, const float* xy, uint32_t color, int32_t modo) {
    if (!m_pSuperficie || n < 3 || !xy) return;
    std::vector<ParFloat> p(static_cast<size_t>(n));
    double area = 0;
    for (int32_t i = 0; i < n; ++i) {
        p[size_t(i)] = {xy[2 * i], xy[2 * i + 1]};
        const int32_t j = (i + 1) % n;
        // Shoelace sum, twice the signed area. The points (0,0), (10,0), (10,10) add up to 100, so
        // that outline is reversed; the opposite order gives -100 and stays as it is.
        area += double(xy[2 * i]) * xy[2 * j + 1] - double(xy[2 * j]) * xy[2 * i + 1];
    }
    // The software fill walks its left side forward from the top vertex: it takes one winding only.
    if (area > 0) std::reverse(p.begin(), p.end());
    // Longer outlines go as fans of at most the fill's points, all sharing the first point.
    const int32_t maximo = int32_t(MAX_VERTICES_POLIGONO);
    // Each fan repeats the last point of the one before, so no gap is left. With a maximum of 8
    // and 12 points, the first takes points 0 to 7 and the second takes point 0 and 7 to 11. The
    // step needs a maximum above 2 to advance.
    for (int32_t inicio = 0; inicio + 2 < n; inicio += maximo - 2) {
        const int32_t cuenta = std::min(maximo, n - inicio);
        ParFloat abanico[MAX_VERTICES_POLIGONO];
        abanico[0] = p[0];
        for (int32_t k = 1; k < cuenta; ++k)
            abanico[k] = p[size_t(inicio + k)];
        m_pSuperficie->FillPoligono(uint32_t(cuenta), abanico, ColorPrimitiva(color), modo, 0);
        if (inicio + cuenta >= n) break;
    }
}

// Copies the 2 * n coordinates as given, with no change of winding and no splitting into fans.
void CLienzoTexto::Poligono(int32_t n, const float* xy, uint32_t color, int32_t modo) {
    if (n > 0 && xy) m_rellenos.push_back({std::vector<float>(xy, xy + 2 * n), color, modo});
}

void CLienzoTexto::Texto(int32_t x, int32_t y, uint32_t color, const char* texto) {
    // A null text is kept as an empty one, since a std::string must not be built from a null
    // pointer.
    m_lineas.push_back({x, y, color, texto ? texto : ""});
}
void CLienzoTexto::Barra(int32_t x, int32_t y, int32_t ancho, int32_t alto, uint32_t color) {
    m_barras.push_back({x, y, ancho, alto, color});
}

std::string CLienzoTexto::GetFila(int32_t y) const {
    std::vector<const CLinea*> fila;
    for (const CLinea& l : m_lineas)
        if (l.y == y) fila.push_back(&l);
    // Texts may be drawn in any order: "b" at x 80 and then "a" at x 8 read back as "a b". Those
    // at the same x keep their drawing order.
    std::stable_sort(fila.begin(), fila.end(), [](const CLinea* a, const CLinea* b) { return a->x < b->x; });
    std::string r;
    for (const CLinea* l : fila)
        r += (r.empty() ? "" : " ") + l->texto;
    return r;
}

void CLienzoTexto::Traza() const {
    // Sorts pointers, so m_lineas itself stays in drawing order.
    std::vector<const CLinea*> orden;
    for (const CLinea& l : m_lineas)
        orden.push_back(&l);
    std::stable_sort(orden.begin(), orden.end(), [](const CLinea* a, const CLinea* b) {
        return a->y != b->y ? a->y < b->y : a->x < b->x;
    });
    for (const CLinea* l : orden)
        plat::Traza("%4d %4d: %s", int(l->y), int(l->x), l->texto.c_str());
}

// Polygon set-up and edge walking of the software path, and its entry points: each runs the one set-up
// (facing test, rows, gradients, exact edge stepping) and hands one span per row to a span routine.
#pragma once

#include <cstdint>

#include "EngineGrafico/Rasterizador/EstadoSpan.h"

constexpr uint32_t MAX_VERTICES_POLIGONO = 32;

// {x, y, packed depth word}: depth in bits 0-15, a second value in bits 16-30.
struct VerticeV12P {
    float x, y;
    uint32_t z;
};
// {x, y, float depth in depth units}.
struct VerticeV12Z {
    float x, y, z;
};
// {x, y, z, u, v, 4 bytes not read}.
struct VerticeV24UV {
    float x, y, z, u, v;
    uint32_t libre;
};
// Texture coordinates in texel units x 65536.
struct ParUV {
    float u, v;
};
struct PuntoP8 {
    int32_t x, y;
};
struct ParFloat {
    float x, y;
};

// One edge being walked.
struct LadoPoligono {
    int32_t x;      // first pixel (left side) or first pixel past the span (right side)
    int32_t pasoX;  // whole step per row
    int32_t pasoX2; // pasoX + 1, or pasoX - 1 for a negative slope
    float error, fraccion, complemento;
};

// The edge walker's state, shared by every set-up.
struct EstadoLados {
    LadoPoligono ladoIzq, ladoDer;
    int32_t uIzq, vIzq, zIzq;
    int32_t incIzq1[3];
    int32_t incIzq2[3];
    float pasoUF, pasoVF, pasoZF;
    float pasoUyF, pasoVyF, pasoZyF;
    int32_t pasoZy;
};
extern EstadoLados g_EstadoLados;

// Moves a side's end vertex on to the next edge: forward (index + 1) or backward, past the vertices whose
// row is r. Answers the edge's start a; fin becomes its end.
template <class FilaDe>
inline void SiguienteArista(uint32_t n, uint32_t& fin, int32_t r, bool adelante, FilaDe&& filaDe,
                            uint32_t& a) {
    uint32_t b = fin, guarda = n;
    do {
        a = b;
        b = adelante ? (b + 1) % n : (b + n - 1) % n;
    } while (filaDe(b) == r && --guarda > 0);
    fin = b;
}

// The edge set-up without interpolants and one row's step of a side, for the fills of the drawing
// context: the side's first pixel is ceiling(x) - 1 on the lower boundary of row floor(ya).
void ArrancaLado(LadoPoligono& lado, float xa, float ya, float xb, float yb);
bool AvanzaLado(LadoPoligono& lado);
// The textured fills of the drawing context: u and v gradients (texel units x 65536) from points 0, 1 and
// n - 1 into EstadoLados and EstadoSpan (flat when those points span no area), then the left side set up
// carrying u and v from its start point, and its row step. The caller has checked the points.
void PreparaGradientesUV(uint32_t n, const ParFloat* puntos, const ParUV* uv);
void ArrancaLadoIzqUV(float xa, float ya, float xb, float yb, float ua, float va);
void AvanzaLadoIzqUV();

// Float to integer, exact for whole numbers; NaN gives 0 and values beyond the 32-bit range saturate.
int32_t FloorRaster(float x);
int32_t CeilRaster(float x);
int32_t TruncRaster(float x);

// Textured polygon over 32-bit depth cells: group 39 (k = 0) or 41, entry m. False when it faces away,
// the entry is empty or the input is unusable (n outside 3..32, coordinates not finite).
bool DrawPoligonoTexturaZ32(uint32_t n, const VerticeV12P* v, const ParUV* uv, uint16_t* destino,
                            int32_t pitch, const uint8_t* texels, uint32_t columnas, uint32_t filas,
                            const uint16_t* paleta, int32_t k, int32_t m, uint32_t* bufferZ32);
// Groups 43/45: test without storing.
bool DrawPoligonoTexturaZ32Test(uint32_t n, const VerticeV12P* v, const ParUV* uv, uint16_t* destino,
                                int32_t pitch, const uint8_t* texels, uint32_t columnas, uint32_t filas,
                                const uint16_t* paleta, int32_t k, int32_t m, uint32_t* bufferZ32);
// Clockwise polygons; only the depth half of the cells is stored (groups 47/49).
bool DrawPoligonoTexturaZ32Inverso(uint32_t n, const VerticeV12P* v, const ParUV* uv, uint16_t* destino,
                                   int32_t pitch, const uint8_t* texels, uint32_t columnas, uint32_t filas,
                                   const uint16_t* paleta, int32_t k, int32_t m, uint32_t* bufferZ32);
bool DrawPoligonoTexturaZ32Indirecto(uint32_t n, const VerticeV12P* const* v, const ParUV* const* uv,
                                     uint16_t* destino, int32_t pitch, const uint8_t* texels,
                                     uint32_t columnas, uint32_t filas, const uint16_t* paleta, int32_t k,
                                     int32_t m, uint32_t* bufferZ32);
bool DrawTrianguloTexturaZ32(const VerticeV12P* const* v, const ParUV* const* uv, uint16_t* destino,
                             int32_t pitch, const uint8_t* texels, uint32_t columnas, uint32_t filas,
                             const uint16_t* paleta, int32_t ignorado, uint32_t* bufferZ32);
bool DrawTrianguloTexturaZ32Filtro(const VerticeV12P* const* v, const ParUV* const* uv, uint16_t* destino,
                                   int32_t pitch, const uint8_t* texels, uint32_t columnas, uint32_t filas,
                                   const uint16_t* paleta, int32_t k, uint32_t* bufferZ32);
// Flat polygon over 32-bit cells, group 34 + tipo (0 store, 1 punch the depth, 2 test only, 3 second value).
bool DrawPoligonoColorZ32(uint32_t n, const VerticeV12P* v, uint16_t* destino, int32_t pitch, uint16_t color,
                          int32_t m, uint32_t* bufferZ32, int32_t tipo);
// Flat polygon at the constant depth 65500, behind everything nearer.
bool DrawPoligonoColorFondo(uint32_t n, const VerticeV12Z* v, uint16_t* destino, int32_t pitch,
                            uint16_t color, uint32_t* bufferZ32);
bool DrawPoligonoColorFondoIndirecto(uint32_t n, const VerticeV12Z* const* v, uint16_t* destino,
                                     int32_t pitch, uint16_t color, uint32_t* bufferZ32);
// Flat polygon with an optional 16-bit depth buffer: group 4 + 1 (buffer) + 2 (escribeZ).
void DrawPoligonoColorZ16(uint32_t n, const VerticeV12Z* v, uint16_t* destino, int32_t pitch, uint16_t color,
                          int32_t m, uint16_t* bufferZ, uint32_t escribeZ);
void DrawPoligonoColorZ16Indirecto(uint32_t n, const VerticeV12Z* const* v, uint16_t* destino, int32_t pitch,
                                   uint16_t color, int32_t m, uint16_t* bufferZ, uint32_t escribeZ);
// Textured polygon, linear (tira low byte 0) or strip layout, optional 16-bit depth buffer.
void DrawPoligonoTexturaZ16(uint32_t n, const VerticeV12Z* v, const ParUV* uv, uint16_t* destino,
                            int32_t pitch, const uint8_t* texels, uint32_t columnas, uint32_t filas,
                            const uint16_t* paleta, uint32_t tira, int32_t k, int32_t m, uint16_t* bufferZ);
void DrawPoligonoTexturaZ16UV(uint32_t n, const VerticeV24UV* v, uint16_t* destino, int32_t pitch,
                              const uint8_t* texels, uint32_t columnas, uint32_t filas,
                              const uint16_t* paleta, uint32_t tira, int32_t k, int32_t m, uint16_t* bufferZ);
// Back to front, facing decided by the caller, who passes the two edges from vertex 0 and the facing
// value; the pairs are scaled in place. Copy, five-tap filtered copy, and copy skipping texel 0.
void DrawTrianguloTextura(const VerticeV12Z* const* v, const ParUV* const* uv, uint16_t* destino,
                          int32_t pitch, const uint8_t* texels, uint32_t columnas, uint32_t filas,
                          const uint16_t* paleta, ParFloat* ladoN, ParFloat* lado1, float a,
                          int32_t ignorado);
void DrawTrianguloTexturaFiltro(const VerticeV12Z* const* v, const ParUV* const* uv, uint16_t* destino,
                                int32_t pitch, const uint8_t* texels, uint32_t columnas, uint32_t filas,
                                const uint16_t* paleta, ParFloat* ladoN, ParFloat* lado1, float a, int32_t k);
void DrawTrianguloTexturaClave(const VerticeV12Z* const* v, const ParUV* const* uv, uint16_t* destino,
                               int32_t pitch, const uint8_t* texels, uint32_t columnas, uint32_t filas,
                               const uint16_t* paleta, ParFloat* ladoN, ParFloat* lado1, float a,
                               int32_t ignorado);
void DrawPoligonoTextura(uint32_t n, const VerticeV12Z* const* v, const ParUV* const* uv, uint16_t* destino,
                         int32_t pitch, const uint8_t* texels, uint32_t columnas, uint32_t filas,
                         const uint16_t* paleta, ParFloat* ladoN, ParFloat* lado1, float a, int32_t ignorado);
void DrawPoligonoTexturaFiltro(uint32_t n, const VerticeV12Z* const* v, const ParUV* const* uv,
                               uint16_t* destino, int32_t pitch, const uint8_t* texels, uint32_t columnas,
                               uint32_t filas, const uint16_t* paleta, ParFloat* ladoN, ParFloat* lado1,
                               float a, int32_t k);
// Integer polygon into an 8-bit buffer.
void FillPoligono8(uint32_t n, const PuntoP8* p, uint8_t* destino, int32_t pitch, uint8_t color);

// The key-colour span behind DrawTrianguloTexturaClave (not a table entry).
void SpanTexturaClave();

// The 2D drawing context (a pixel buffer and a clip rectangle inside it) and the small colour and
// vector helpers that go with it.
#pragma once

#include <cstdint>

class CBufferPixels;
class CColeccionMascaras;
class CConjuntoMascaras;
class CProyeccion;
struct CZonaOclusion;
class CFuente;
class CFuenteFondoPoligono;
class CFuenteMascaraPoligono;
struct ParFloat;
struct ParUV;
struct CTexturaPoligono;
class CImagen;
class CImagenMemoria;
class CPaleta;

struct CRectangulo {
    int32_t x, y, ancho, alto;
};

class CSuperficieDibujo {
public:
    CSuperficieDibujo() : m_buffer(nullptr), m_clip{0, 0, 0, 0} {}

    int SetBuffer(CBufferPixels* buffer);
    // The rectangle is in buffer coordinates; it is cut to the buffer.
    int SetBufferRect(CBufferPixels* buffer, const CRectangulo& rect);
    // The rectangle is in the parent's local coordinates; it is cut to the parent's clip rectangle.
    int SetSubSuperficie(const CSuperficieDibujo& padre, const CRectangulo& rect);
    void ClearBuffer() { m_buffer = nullptr; }

    // Local rectangle to buffer coordinates, cut to the clip rectangle; offset gets the columns and
    // rows cut away on the left and top. False when nothing is left (then dst and offset are partial).
    bool ClipRect(CRectangulo& dst, int32_t offset[2], const CRectangulo& rect) const;
    // Outcode of a local point: 1 left, 2 right, 4 above, 8 below.
    uint8_t GetCodigoRecorte(int32_t x, int32_t y) const;

    CBufferPixels* GetBuffer() const { return m_buffer; }
    const CRectangulo& GetClip() const { return m_clip; }

    // 2D primitives, positions relative to the clip rectangle. The colour is ARGB on the device path and
    // its low 16 bits an RGB565 pixel on the software path; the path follows the hardware-acceleration
    // setting (see SetAceleracion2D). Only the low four bits of the mode count.
    void FillRect(const CRectangulo& rect, uint32_t color, int32_t modo);
    void FillFueraRect(const CRectangulo& rect, uint32_t color, int32_t modo);
    void DrawPixel(int32_t x, int32_t y, uint32_t color, int32_t modo);
    void DrawLineaH(int32_t x, int32_t y, int32_t largo, uint32_t color, int32_t modo);
    void DrawLineaV(int32_t x, int32_t y, int32_t largo, uint32_t color, int32_t modo);
    void DrawLinea(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color, int32_t modo);
    void DrawMarco(const CRectangulo& rect, uint32_t color, int32_t modo);
    void DrawMarcoGrueso(const CRectangulo& rect, uint32_t color, uint32_t cuenta, int32_t modo);
    void DrawCilindro(int32_t x, int32_t y, int32_t rx, int32_t ry, int32_t alto, uint32_t colorArriba,
                      uint32_t colorLados, uint32_t colorBase, int32_t modo);
    void DrawElipse(int32_t x, int32_t y, int32_t rx, int32_t ry, int32_t alto, uint32_t color, int32_t modo);

    // Convex polygon fills (at most 32 points, positions relative to the clip rectangle). The software
    // path fills counter-clockwise polygons only (a quad of the other winding draws nothing there) and
    // draws nothing in the depth-tested modes 0 and 6..10, whose depth state it does not prepare.
    // 0 when nothing could be drawn, else the last buffer or device result.
    int32_t FillPoligono(uint32_t n, const ParFloat* puntos, uint32_t color, int32_t modo, int32_t nivel);
    // Through a mask (origin in local coordinates): where the mask covers a segment, or per pixel by the
    // mask value; with `invertir` only the uncovered pixels. The scaled form reads the mask at 1 / escala.
    void FillPoligonoMascara(uint32_t n, const ParFloat* puntos, float origenX, float origenY, uint32_t color,
                             CFuenteMascaraPoligono* mascara, bool invertir, int32_t modo);
    void FillPoligonoMascaraEscalada(uint32_t n, const ParFloat* puntos, float origenX, float origenY,
                                     float escala, uint32_t color, CFuenteMascaraPoligono* mascara,
                                     bool invertir, int32_t modo);
    // One of the two above by the scale, or the plain fill without a usable mask (nothing when inverted).
    void DrawPoligonoMascara(uint32_t n, const ParFloat* puntos, float origenX, float origenY, float escala,
                             uint32_t color, CFuenteMascaraPoligono* mascara, bool invertir, int32_t modo);
    // The colour polygon hidden where the background lies in front of the plane of its 3D points (three
    // floats each, projected by the camera transform onto background pixels and depths): over the zone
    // (narrower than 512 pixels) a mask is built, 0 where the plane is in front of the background's depth
    // (with a margin of 150), else 2, and the polygon is drawn through it together with the list's masks
    // (background pixels, the mask origin being where background pixel (0, 0) lies). The list is left as
    // it was.
    void DrawPoligonoOcluido(uint32_t n, const ParFloat* puntos, const float* puntos3D,
                             const CZonaOclusion& zona, const CProyeccion* proyeccion,
                             CFuenteFondoPoligono* fondo, float origenX, float origenY, float escala,
                             uint32_t color, CConjuntoMascaras* mascaras, bool invertir, int32_t modo);
    // Textured fills, software path only; u and v per point in texel units x 65536, blend modes 1..5, the
    // filtered form averaging five texels. The masked forms read linear-layout textures only: where the mask
    // covers a segment the whole span, else the pixels whose mask value is not 2 (only those that are 2
    // with `invertir`, which leaves covered segments untouched).
    void FillPoligonoTextura(uint32_t n, const ParFloat* puntos, const ParUV* uv,
                             const CTexturaPoligono* textura, bool filtrado, int32_t modo);
    void FillPoligonoTexturaMascara(uint32_t n, const ParFloat* puntos, const ParUV* uv,
                                    const CTexturaPoligono* textura, float origenX, float origenY,
                                    CFuenteMascaraPoligono* mascara, bool filtrado, bool invertir,
                                    int32_t modo);
    void FillPoligonoTexturaMascaraEscalada(uint32_t n, const ParFloat* puntos, const ParUV* uv,
                                            const CTexturaPoligono* textura, float origenX, float origenY,
                                            float escala, CFuenteMascaraPoligono* mascara, bool filtrado,
                                            bool invertir, int32_t modo);
    void DrawPoligonoTexturaMascara(uint32_t n, const ParFloat* puntos, const ParUV* uv,
                                    const CTexturaPoligono* textura, float origenX, float origenY,
                                    float escala, CFuenteMascaraPoligono* mascara, bool filtrado,
                                    bool invertir, int32_t modo);
    // Fills textured with a copy of the background, software path only. Texel (u, v) (x 65536) is the
    // background under local point (u, v) read at the source offset; the scaled forms read the background
    // at 1 / escala about the source origin (offset + (u - origin) / escala). Masked forms skip the pixels
    // whose mask value is 2 where the mask does not cover the segment.
    void FillPoligonoFondo(uint32_t n, const ParFloat* puntos, const ParUV* uv, CFuenteFondoPoligono* fondo,
                           int32_t offsetX, int32_t offsetY);
    void FillPoligonoFondoEscalado(uint32_t n, const ParFloat* puntos, const ParUV* uv,
                                   CFuenteFondoPoligono* fondo, int32_t offsetX, int32_t offsetY,
                                   float origenX, float origenY, float escala);
    void FillPoligonoFondoMascara(uint32_t n, const ParFloat* puntos, const ParUV* uv,
                                  CFuenteFondoPoligono* fondo, int32_t offsetX, int32_t offsetY,
                                  CFuenteMascaraPoligono* mascara);
    void FillPoligonoFondoMascaraEscalado(uint32_t n, const ParFloat* puntos, const ParUV* uv,
                                          CFuenteFondoPoligono* fondo, int32_t offsetX, int32_t offsetY,
                                          float origenX, float origenY, float escala,
                                          CFuenteMascaraPoligono* mascara);

    // Text, always through the device's text work texture; y is the baseline. Colours ARGB.
    void DrawTexto(const CFuente* fuente, int32_t x, int32_t y, uint32_t color, const char16_t* texto,
                   int32_t modo);
    void DrawTextoCentrado(const CFuente* fuente, int32_t x, int32_t y, uint32_t color, const char16_t* texto,
                           int32_t modo);
    void DrawTextoJustificado(const CFuente* fuente, int32_t x, int32_t y, int32_t ancho, uint32_t color,
                              const char16_t* texto, int32_t modo);
    // Word-wrapped text in a box; the number of lines when soloContar, else 0.
    int32_t DrawTextoCaja(const CFuente* fuente, int32_t x, int32_t y, int32_t ancho, int32_t alto,
                          int32_t saltar, bool justificar, uint32_t color, const char16_t* texto,
                          bool soloContar, int32_t modo, bool sangria, bool cortaEnEspacios);
    // 8-bit text in the built-in 8 x 16 font with a shadow one pixel right (colours ARGB).
    void DrawTextoSistema(int32_t x, int32_t y, uint32_t color, uint32_t sombra, const char* texto);
    // One font glyph straight into the RGB565 buffer, its baseline at (x, y): whole-glyph fonts draw their
    // picture (the mode as its flags), mask fonts their rows in the low 16 bits of the colour.
    void DrawCaracter(const CFuente* fuente, int32_t x, int32_t y, uint32_t c, uint32_t color, int32_t modo);
    // One built-in glyph's set pixels straight into the RGB565 buffer.
    void DrawCaracterSistema(int32_t x, int32_t y, uint8_t c, uint16_t color);

    // Pictures on the software path, positions local to the clip rectangle. Flags: the blend mode in the
    // low four bits, MODO_BIT_ESPEJO mirrors. The masks are asked in the picture's own pixels, relative to
    // its unclipped top-left corner (times escalaMascara); a row they report hidden is skipped.
    int DrawImagen(int32_t x, int32_t y, const CImagen* imagen, uint32_t filaPaleta, const CPaleta* paleta,
                   uint32_t flags, int32_t parametroFila, uint32_t segundaPaleta,
                   CColeccionMascaras* mascaras, int32_t nivel, float escalaMascara);
    void DrawImagenEscalada(float x, float y, float escala, const CImagen* imagen, uint32_t filaPaleta,
                            const CPaleta* paleta, uint32_t flags, int32_t parametroFila,
                            uint32_t segundaPaleta, CColeccionMascaras* mascaras, int32_t nivel,
                            float escalaMascara);
    // Rows shifted right by a wave of the phase; the uncovered start of a row takes the fill colour.
    void DrawImagenOndulada(float x, float y, float escala, float fase, uint16_t colorRelleno,
                            const CImagen* imagen, uint32_t filaPaleta, const CPaleta* paleta, uint32_t flags,
                            CColeccionMascaras* mascaras, int32_t nivel);
    // The coverage of the masks over a rectangle, filled with an RGB565 colour (masks relative to x, y).
    void DrawMascara(float x, float y, float escala, int32_t ancho, int32_t alto, uint16_t color,
                     CColeccionMascaras* mascaras, int32_t modo);
    // Grabs the clip rectangle into a 16-bit picture (re-created at that size when needed); 0 on success.
    int CopiaAImagen(CImagenMemoria* imagen);
    // Grabs the picture-sized rectangle at (x, y) into the picture's matching pixels; 0 on success.
    int CopiaRectAImagen(CImagenMemoria* imagen, int32_t x, int32_t y);
    // Every pixel of the clip rectangle toward the RGB565 colour by factor 0..1 (in 32 steps).
    void FundeColor(float factor, uint16_t color);

    // Which path the primitives take; the application sets it from its configuration.
    static void SetAceleracion2D(bool dispositivo) { s_dispositivo = dispositivo; }
    static bool IsAceleracion2D() { return s_dispositivo; }

private:
    void FillRectSoftware(const CRectangulo& rect, uint16_t color, int32_t modo);

    CBufferPixels* m_buffer;
    CRectangulo m_clip;
    static bool s_dispositivo;
};

// a << 24 | r << 16 | g << 8 | b, from the low byte of each argument.
uint32_t GetColorARGB(uint32_t r, uint32_t g, uint32_t b, uint32_t a);
// 0x00RRGGBB and an alpha to a << 24 | BB << 16 | GG << 8 | RR.
uint32_t GetColorABGR(uint32_t rgb, uint32_t a);
float GetModuloCuadrado(const float v[3]);
// s of a·s + c·t = e, b·s + d·t = f; 0 when the system has no single solution.
float GetSolucionCramer(float a, float b, float c, float d, float e, float f);

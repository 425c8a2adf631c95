// The 2D drawing context (a pixel buffer and a clip rectangle inside it) and the small colour and
// vector helpers that go with it.
#pragma once

#include <cstdint>

class CBufferPixels;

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

private:
    CBufferPixels* m_buffer;
    CRectangulo m_clip;
};

// a << 24 | r << 16 | g << 8 | b, from the low byte of each argument.
uint32_t GetColorARGB(uint32_t r, uint32_t g, uint32_t b, uint32_t a);
// 0x00RRGGBB and an alpha to a << 24 | BB << 16 | GG << 8 | RR.
uint32_t GetColorABGR(uint32_t rgb, uint32_t a);
float GetModuloCuadrado(const float v[3]);
// s of a·s + c·t = e, b·s + d·t = f; 0 when the system has no single solution.
float GetSolucionCramer(float a, float b, float c, float d, float e, float f);

// The texture entry of the texture pool: one single-level device texture with its description, so it
// can be released before a device reset and made again after it.
#pragma once

#include <cstdint>

#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "Plataforma/D3D/Recursos.h"
#include "Plataforma/D3D/TiposD3D.h"

// Bytes a texel of a device format takes, 0 for formats the game does not fill.
uint32_t BytesPorPixelFormato(uint32_t formato);

class CTexturaD3D {
public:
    CTexturaD3D();
    ~CTexturaD3D() { Free(); }
    CTexturaD3D(const CTexturaD3D&) = delete;
    CTexturaD3D& operator=(const CTexturaD3D&) = delete;

    // 0 when the device made the texture; 1 when it did not (no device, size or format refused), and the
    // entry then holds nothing.
    int Create(uint32_t formato, uint32_t ancho, uint32_t alto, uint32_t flags, int32_t slotPaleta,
               bool paletizada);
    void Free();
    // The first texel of the whole texture (rect null) or of a rectangle; null when the rectangle is empty,
    // leaves the texture, or the lock is refused. `pitch` receives the bytes from one row to the next.
    uint8_t* Lock(const CRectD3D* rect, int32_t* pitch);
    void Unlock();
    // Device objects go, the description stays (before a reset); Restore makes them again (after it).
    void Release();
    int Restore();
    void Bind(uint32_t etapa);
    // Copies a whole picture of width x height texels in the texture's own format, rows contiguous; with
    // an A8R8G8B8 texture and a palette of 256 colours the source bytes are indices into it.
    int Upload(const void* pixels, const uint32_t* paleta);
    // 256 colours stored blue, green, red, alpha. -1 without a palette slot.
    int SetPaleta(const uint32_t* colores);

    bool IsCreada() const { return m_creada != 0; }
    bool IsPaletizada() const { return m_paletizada != 0; }
    d3d::CTextura* GetTextura() const { return m_textura; }
    d3d::CSuperficie* GetSuperficie() const { return m_superficie; }

    uint8_t m_creada;
    uint8_t m_paletizada;
    uint16_t m_ancho;
    uint16_t m_alto;
    uint16_t m_bytesPixel;
    uint32_t m_uso;
    uint32_t m_formato;
    float m_invAncho;
    float m_invAlto;
    d3d::CTextura* m_textura;
    d3d::CSuperficie* m_superficie;
    int32_t m_slotPaleta;

private:
    int CreaObjetos();
    void SueltaObjetos();
    bool m_bloqueada;
};

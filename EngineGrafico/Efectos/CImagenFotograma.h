// A 16-bit picture whose owner rewrites its pixels (a video clip's current frame). The software renderer
// reads the pixels themselves; the device draws a texture of the picture's own, which is written again
// only when the owner marks a new frame or the device lost its contents, never made anew each frame.
#pragma once

#include "EngineGrafico/Libreria/CImagen.h"

#include <cstdint>

class CImagenFotograma : public CImagenMemoria {
public:
    CImagenFotograma() = default;
    ~CImagenFotograma() override;
    CImagenFotograma(const CImagenFotograma&) = delete;
    CImagenFotograma& operator=(const CImagenFotograma&) = delete;

    // R5G6B5 pixels, not cleared; 1 for a bad size or no memory.
    int Create(uint32_t ancho, uint32_t alto);
    void Free() override;
    // The pixels changed: the texture takes them at its next draw.
    void MarcaCambio() { ++m_version; }
    // The pool slot of the texture that holds the current pixels from its corner; -1 without a usable
    // device, room or texture.
    int32_t GetTexturaDispositivo() const;
    // Times the texture was written.
    uint32_t GetNumSubidas() const { return m_numSubidas; }
    // The texture's side for a picture side: the power of two that holds it.
    static uint32_t LadoTextura(uint32_t lado);

private:
    void SueltaTextura() const;

    uint32_t m_version = 1;
    // The texture and what it was made and written for; a pool of another generation owns no slot of ours.
    mutable int32_t m_slot = -1;
    mutable uint32_t m_generacionPool = 0;
    mutable uint32_t m_generacionFallida = 0;
    mutable uint32_t m_creacionesDispositivo = 0;
    mutable uint32_t m_versionSubida = 0;
    mutable uint32_t m_numSubidas = 0;
};

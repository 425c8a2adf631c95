// A plain R5G6B5 surface in memory: the back buffer of the software path while no 3D device is
// plugged in, and the hook through which finished frames reach the window.
#pragma once

#include "Plataforma/MemoriaCero.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace plat {

// Receives each presented frame; the window layer installs one. Without one, frames stay in memory.
using Presentador = std::function<void(const uint16_t* pixels, int ancho, int alto, int pitch)>;
void SetPresentador(Presentador presentador);
// Whether a presenter is installed: without one a frame need not be in memory to be presented.
bool HayPresentador();
// Hands a frame to the presenter, if one is installed; rows are `pitch` bytes apart.
void Presenta(const uint16_t* pixels, int ancho, int alto, int pitch);

class CSuperficieMemoria {
public:
    CSuperficieMemoria() = default;
    ~CSuperficieMemoria() { Free(); }
    CSuperficieMemoria(const CSuperficieMemoria&) = delete;
    CSuperficieMemoria& operator=(const CSuperficieMemoria&) = delete;

    // 0 on success; 1 for a size outside 1..16384 or no memory. Pixels start black.
    int Create(int ancho, int alto);
    void Free();

    // Rows are `pitch` bytes apart (a multiple of 4, at least ancho x 2).
    int Lock(uint16_t** bits, int* pitch);
    void Unlock() {}

    // Hands the whole surface to the presenter; 1 when the surface does not exist.
    int Present() const;

    int GetAncho() const { return m_ancho; }
    int GetAlto() const { return m_alto; }
    int GetPitch() const { return m_pitch; }
    const uint16_t* GetPixels() const { return Pixeles(); }
    // Trades memory with a block of rows `pitch` bytes apart holding a frame of this surface's size: the
    // surface shows that frame and the block gets what the surface held. False (nothing traded) when the
    // block's layout is not the surface's.
    bool IntercambiaMemoria(CMemoriaCero& bloque, int pitch);
    uint16_t GetPixel(int x, int y) const;

private:
    uint16_t* Pixeles() { return reinterpret_cast<uint16_t*>(m_memoria.data()); }
    const uint16_t* Pixeles() const { return reinterpret_cast<const uint16_t*>(m_memoria.data()); }
    // Zeroed by the system: a large surface's pages cost nothing until the first frame writes them.
    CMemoriaCero m_memoria;
    int m_ancho = 0;
    int m_alto = 0;
    int m_pitch = 0;
};

} // namespace plat

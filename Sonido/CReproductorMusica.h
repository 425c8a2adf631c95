// The music player of the whole run. The game's music plays as streams, so no file is ever
// loaded here: the player only exists, stops and follows the last buffer volume.
#pragma once

#include <cstdint>

class CReproductorMusica {
public:
    ~CReproductorMusica() { Free(); }
    // 0 when the player is ready.
    int Init();
    void Free();
    // Non-zero when nothing could be stopped; the player stays usable.
    int Stop();
    // Hundredths of a decibel, -10000..0.
    void SetVolumen(int32_t mB);
    int32_t GetVolumen() const { return m_volumen; }
    bool IsInicializado() const { return m_bInicializado; }

private:
    bool m_bInicializado = false;
    bool m_bCargado = false;
    int32_t m_volumen = 0;
};

extern CReproductorMusica* g_pReproductorMusica;

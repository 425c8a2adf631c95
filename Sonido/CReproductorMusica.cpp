// The inert music player.
#include "Sonido/CReproductorMusica.h"

#include <algorithm>

// Keeps a music player's state without playing anything; as no method sets m_bCargado to true,
// Stop returns 1.
CReproductorMusica* g_pReproductorMusica = nullptr;

int CReproductorMusica::Init() {
    Free();
    m_bInicializado = true;
    return 0;
}

void CReproductorMusica::Free() {
    m_bInicializado = false;
    m_bCargado = false;
}

int CReproductorMusica::Stop() {
    return m_bInicializado && m_bCargado ? 0 : 1;
}

void CReproductorMusica::SetVolumen(int32_t mB) {
    m_volumen = std::clamp(mB, -10000, 0);
}

// The transient status line.
#include "utils/CMensajeMomentaneo.h"

#include <cstring>

// Set copies a text and restarts a countdown, Tick lowers it by one per call, and GetTexto returns
// the text until it reaches zero.
CMensajeMomentaneo* g_pMensajeMomentaneo = nullptr;

int CMensajeMomentaneo::Init() {
    m_cuentaAtras = 0;
    m_texto[0] = 0;
    m_inicializado = true;
    return 0;
}

void CMensajeMomentaneo::Set(const char* texto) {
    // The length stops at 255, so the terminator still fits in the array.
    size_t n = texto ? strnlen(texto, MAX_CARACTERES) : 0;
    if (n) std::memcpy(m_texto, texto, n);
    m_texto[n] = 0;
    m_cuentaAtras = FRAMES_VISIBLE;
}

void CMensajeMomentaneo::Tick() {
    if (m_cuentaAtras > 0) --m_cuentaAtras;
}

const char* CMensajeMomentaneo::GetTexto() const {
    return m_cuentaAtras > 0 ? m_texto : nullptr;
}

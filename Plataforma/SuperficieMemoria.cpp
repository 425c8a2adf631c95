// The memory back buffer and the presenter hook.
#include "Plataforma/SuperficieMemoria.h"

#include <mutex>

namespace plat {

namespace {
std::mutex g_mutexPresentador;
Presentador g_presentador;
} // namespace

void SetPresentador(Presentador presentador) {
    std::lock_guard<std::mutex> cerrojo(g_mutexPresentador);
    g_presentador = std::move(presentador);
}

int CSuperficieMemoria::Create(int ancho, int alto) {
    // Emptying first means a refused size leaves the surface with zero sizes, not with the old
    // frame.
    Free();
    if (ancho <= 0 || alto <= 0 || ancho > 16384 || alto > 16384) return 1;
    // Rounds the row up to a multiple of 4 bytes: a width of 5 needs 10 bytes and gets 12, a width
    // of 6 needs exactly 12.
    int pitch = (ancho * 2 + 3) & ~3;
    size_t n = size_t(pitch / 2) * size_t(alto);
    if (!m_memoria.Reserva(n * sizeof(uint16_t))) return 1;
    // It is made to be written whole.
    PueblaPaginas(m_memoria.data(), n * sizeof(uint16_t));
    // Sizes are set only once the memory is held, so a failed reservation leaves them at 0.
    m_ancho = ancho;
    m_alto = alto;
    m_pitch = pitch;
    return 0;
}

void CSuperficieMemoria::Free() {
    m_memoria.Libera();
    m_ancho = m_alto = m_pitch = 0;
}

int CSuperficieMemoria::Lock(uint16_t** bits, int* pitch) {
    if (!Pixeles()) return 1;
    if (bits) *bits = Pixeles();
    if (pitch) *pitch = m_pitch;
    return 0;
}

bool HayPresentador() {
    std::lock_guard<std::mutex> cerrojo(g_mutexPresentador);
    return bool(g_presentador);
}

void Presenta(const uint16_t* pixels, int ancho, int alto, int pitch) {
    // A copy of the presenter keeps the lock short when a thread presents while another installs one.
    Presentador presentador;
    {
        std::lock_guard<std::mutex> cerrojo(g_mutexPresentador);
        presentador = g_presentador;
    }
    // Called with the lock released: the mutex is not recursive, so a presenter that calls
    // SetPresentador or HayPresentador would otherwise deadlock.
    if (presentador) presentador(pixels, ancho, alto, pitch);
}

int CSuperficieMemoria::Present() const {
    if (!Pixeles()) return 1;
    Presenta(Pixeles(), m_ancho, m_alto, m_pitch);
    return 0;
}

bool CSuperficieMemoria::IntercambiaMemoria(CMemoriaCero& bloque, int pitch) {
    if (!Pixeles() || pitch != m_pitch || bloque.size() != m_memoria.size()) return false;
    m_memoria.Intercambia(bloque);
    return true;
}

uint16_t CSuperficieMemoria::GetPixel(int x, int y) const {
    if (!Pixeles() || x < 0 || y < 0 || x >= m_ancho || y >= m_alto) return 0;
    // The pitch is in bytes and the pointer steps in 16-bit pixels, hence the half: with pitch 12,
    // pixel (1, 2) is at index 2 * 6 + 1 = 13.
    return Pixeles()[size_t(y) * size_t(m_pitch / 2) + size_t(x)];
}

} // namespace plat

// Zeroed memory as the system hands it over, for screen buffers, textures and vertex buffers: the pages of a
// large block cost nothing until written, so a short run that never touches most of them never pays for them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

namespace plat {

// n zero bytes (n > 0), or null without memory. A large block is mapped straight from the system, with no
// allocator record written into its first page, and goes back in one call: a block that is never used costs
// two system calls and no page.
void* ReservaCero(size_t n);
// Gives back a block of ReservaCero, with the size it was asked for; null does nothing.
void LiberaCero(void* p, size_t n);

// Maps now, in one call, the pages of a fresh zeroed block that is about to be written whole: one fault
// per page costs far more. Only a hint; a host that cannot do it leaves the pages to fault.
void PueblaPaginas(void* p, size_t n);

// A ReservaCero block that gives itself back.
class CMemoriaCero {
public:
    CMemoriaCero() = default;
    ~CMemoriaCero() { Libera(); }
    CMemoriaCero(const CMemoriaCero&) = delete;
    CMemoriaCero& operator=(const CMemoriaCero&) = delete;

    // n zero bytes in place of what was held (n 0: one byte, so that data() is never null); false without
    // memory, and then it holds nothing.
    bool Reserva(size_t n);
    void Libera();
    // Each block goes to the other holder: a buffer and its copy trade places without copying a byte.
    void Intercambia(CMemoriaCero& otra) noexcept {
        std::swap(m_p, otra.m_p);
        std::swap(m_n, otra.m_n);
        std::swap(m_reservado, otra.m_reservado);
    }
    uint8_t* data() { return m_p; }
    const uint8_t* data() const { return m_p; }
    size_t size() const { return m_n; }

private:
    uint8_t* m_p = nullptr;
    size_t m_n = 0;
    size_t m_reservado = 0;
};

} // namespace plat

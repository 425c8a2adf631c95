// Zeroed blocks: small ones from the C allocator, large ones mapped from the system.
#include "Plataforma/MemoriaCero.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>

namespace plat {

namespace {
// Below this the allocator's own pools serve better than a mapping of whole pages.
constexpr size_t MAPEO_MINIMO = 64 * 1024;

// Under the address sanitizer every block comes from the allocator, which guards its ends and reports a
// block never given back.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool MAPEA = false;
#else
constexpr bool MAPEA = true;
#endif

bool Mapeado(size_t n) {
    return MAPEA && n >= MAPEO_MINIMO;
}
} // namespace

void* ReservaCero(size_t n) {
    if (n == 0) return nullptr;
    if (!Mapeado(n)) return std::calloc(n, 1);
    void* p = mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return p == MAP_FAILED ? nullptr : p;
}

void LiberaCero(void* p, size_t n) {
    if (!p) return;
    if (Mapeado(n))
        munmap(p, n);
    else
        std::free(p);
}

void PueblaPaginas(void* p, size_t n) {
    const uintptr_t pagina = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t desde = (uintptr_t(p) + pagina - 1) & ~(pagina - 1);
    const uintptr_t hasta = (uintptr_t(p) + n) & ~(pagina - 1);
    if (hasta > desde) madvise(reinterpret_cast<void*>(desde), hasta - desde, MADV_POPULATE_WRITE);
}

bool CMemoriaCero::Reserva(size_t n) {
    Libera();
    const size_t pedido = n ? n : 1;
    m_p = static_cast<uint8_t*>(ReservaCero(pedido));
    if (!m_p) return false;
    m_n = n;
    m_reservado = pedido;
    return true;
}

void CMemoriaCero::Libera() {
    LiberaCero(m_p, m_reservado);
    m_p = nullptr;
    m_n = m_reservado = 0;
}

} // namespace plat

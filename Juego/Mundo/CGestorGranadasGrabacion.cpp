// The grenades in flight in a saved game.
#include "Juego/Mundo/CGestorGranadas.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <memory>
#include <vector>

namespace {

// More than can ever fly at once.
constexpr int32_t kMaxGranadas = 4096;

// Writes the grenades in flight to a saved game and rebuilds them from it, using one routine per
// grenade for both directions. A read goes through a temporary vector and reaches the manager's
// list only when every grenade has been read.
int32_t SerializeGranada(int32_t e, CGranadaEnVuelo& g, CFlujoGrabacion* f) {
    return SerializeF32s(e, g.pos, 3, f) | SerializeRefEnte(e, &g.sector, f) |
           SerializeI32(e, &g.retardo, f) | SerializeF32(e, &g.valor, f) | SerializeRefBicho(e, &g.fuente, f);
}

} // namespace

int32_t CGestorGranadas::Serialize(int32_t e, CFlujoGrabacion* f) {
    // Free also clears the flag, so any later failure return leaves an empty, uninitialised
    // manager.
    if (!e) Free();
    uint8_t inicializado = m_inicializado;
    if (SerializeU8(e, &inicializado, f) != 0) return 1;
    if (!inicializado) return 0;
    uint8_t otraVez = inicializado;
    int32_t n = int32_t(m_granadas.GetNumElementos());
    if (SerializeU8(e, &otraVez, f) != 0 || SerializeI32(e, &n, f) != 0) return 1;
    if (e) {
        for (CNodoListaBase* nodo = m_granadas.GetPrimerNodo(); nodo != m_granadas.GetCabeza();
             nodo = nodo->m_sig)
            if (SerializeGranada(1, *static_cast<CNodoLista<CGranadaEnVuelo*>*>(nodo)->m_item, f) != 0)
                return 1;
        return 0;
    }
    if (n < 0 || n > kMaxGranadas) {
        plat::Traza("Granadas: la partida guarda %d en vuelo", n);
        return 1;
    }
    // The vector owns what has been read so far, so an early return frees it all.
    std::vector<std::unique_ptr<CGranadaEnVuelo>> leidas;
    for (int32_t i = 0; i < n; ++i) {
        auto g = std::make_unique<CGranadaEnVuelo>();
        if (SerializeGranada(0, *g, f) != 0) return 1;
        leidas.push_back(std::move(g));
    }
    for (std::unique_ptr<CGranadaEnVuelo>& g : leidas) {
        if (!m_granadas.Add(g.get())) {
            Free();
            return 1;
        }
        // Ownership passes only after the list has accepted the pointer; releasing earlier would
        // leak on a refused Add, and never releasing would delete the grenade twice.
        g.release();
    }
    m_inicializado = 1;
    return 0;
}

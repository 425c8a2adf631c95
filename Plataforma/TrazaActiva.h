// The trace channel's switch, kept apart from the channel's own header: the channel is on from the
// start; while it is off a line costs one test and nothing is formatted nor written, and callers
// whose arguments cost something to build test it first.
#pragma once

#include <atomic>

namespace plat {

namespace detalle {
extern std::atomic<bool> g_trazaActiva;
} // namespace detalle

// Inline: the script asks it at every event it delivers.
inline bool TrazaActiva() {
    return detalle::g_trazaActiva.load(std::memory_order_relaxed);
}
void SetTrazaActiva(bool activa);
// A line already made, passed on as it is (nothing formatted): for callers that trace often.
void TrazaTexto(const char* linea);

} // namespace plat

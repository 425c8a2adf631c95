// The bone trace buffer.
#include "Juego/Mundo/TrazasHuesos.h"

#include <vector>

namespace {

// Holds the bone traces in a buffer sized once at set-up, where g_num tells how many leading
// entries are current.
std::vector<CTrazaHueso> g_trazas;
uint32_t g_num = 0;

} // namespace

int InitTrazasHuesos() {
    g_trazas.assign(MAX_TRAZAS_HUESOS, CTrazaHueso{});
    g_num = 0;
    return 0;
}

void FreeTrazasHuesos() {
    g_trazas.clear();
    g_trazas.shrink_to_fit();
    g_num = 0;
}

int AddTrazaHueso(const CTrazaHueso& traza) {
    // A freed buffer has size zero, so this test covers both refusals.
    if (g_num >= g_trazas.size()) return 1;
    g_trazas[g_num++] = traza;
    return 0;
}

uint32_t GetNumTrazasHuesos() {
    return g_num;
}

const CTrazaHueso* GetTrazaHueso(uint32_t i) {
    return i < g_num ? &g_trazas[i] : nullptr;
}

void ResetTrazasHuesos() {
    g_num = 0;
}

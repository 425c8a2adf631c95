/*
 * Expands the verb list into one constant table and answers lookups by id, bounds-checked, or by
 * exact name, scanned in table order.
 */
#include "Juego/Ordenes/CVerboOrden.h"

#include <cstring>

namespace {

const CVerboOrden g_verbos[CVerboOrden::NUM_VERBOS] = {
#define VERBO(id, nombre, tipo, subtipo) {#nombre, id, 1, tipo, subtipo},
#include "Juego/Ordenes/VerbosOrden.inc"
#undef VERBO
};

} // namespace

const CVerboOrden* CVerboOrden::Get(int32_t id) {
    if (id < 0 || id >= NUM_VERBOS) return nullptr;
    // Position stands for id here, so a list entry out of place would return another verb.
    return &g_verbos[id];
}

int32_t CVerboOrden::Find(const char* nombre) {
    if (!nombre) return -1;
    for (const CVerboOrden& v : g_verbos)
        if (std::strcmp(v.nombre, nombre) == 0) return v.id;
    return -1;
}

const char* CVerboOrden::GetNombre(int32_t id) {
    const CVerboOrden* v = Get(id);
    return v ? v->nombre : "V_DESCONOCIDO";
}

// The verbs of the player's orders. A verb's argument kind fixes how the order's eleven words are laid
// out and how the order byte message carries them; the table is indexed by the verb's id.
#pragma once

#include <cstdint>

enum EVerboOrden : int32_t {
#define VERBO(id, nombre, tipo, subtipo) nombre = id,
#include "Juego/Ordenes/VerbosOrden.inc"
#undef VERBO
};

struct CVerboOrden {
    static constexpr int32_t NUM_VERBOS = 328;

    const char* nombre;
    int32_t id;
    // The order byte message carries the run flag byte (every verb does).
    uint8_t conFlag;
    int32_t tipoArgumento;
    int32_t subtipo;

    // Null for an id outside the table.
    static const CVerboOrden* Get(int32_t id);
    // -1 for a name no verb has (compared exactly).
    static int32_t Find(const char* nombre);
    // The verb's name, or "V_DESCONOCIDO" for an id outside the table, so a trace line never reads
    // out of bounds.
    static const char* GetNombre(int32_t id);
};

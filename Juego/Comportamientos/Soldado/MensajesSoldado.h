// Every message code the enemy soldier knows: those he acts on and those he lets pass, each of the
// latter with why. A code missing from the table is no message of his.
#pragma once

#include <cstddef>
#include <cstdint>

struct CMensajeSoldado {
    int32_t codigo;
    bool atiende;       // false: known and let pass
    const char* motivo; // what he does with it, or why he lets it pass
};

// The table in rising code order.
const CMensajeSoldado* GetTablaMensajesSoldado(size_t* n);
// The row of the code; null when the code is not his.
const CMensajeSoldado* FindMensajeSoldado(int32_t codigo);

// What the statistics' files share: the network player slot that owns a unit, and the saturating sum.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

class CBicho;

// The slot (0..11) of the network player who owns the unit in the ownership table; -1 outside a
// network game, for a unit without an owner, or an owner that is not in the player table.
int32_t JugadorPropietario(const CBicho* bicho);

// A counter that reached the top stays there: a long game never wraps it to a negative count.
inline void Suma(int32_t& contador, int64_t valor) {
    const int64_t r = int64_t(contador) + valor;
    contador = int32_t(
        std::clamp<int64_t>(r, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

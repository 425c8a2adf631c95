/*
 * Keeps a credit per player that each admitted message lowers by one and elapsed time refills up
 * to a ceiling.
 */
#include "Red/CupoRed.h"

#include "Red/CTablaJugadoresRed.h"

#include <algorithm>

bool CCupoRed::Admite(int32_t id, int64_t ahora, int64_t frecuencia) {
    auto it = std::find_if(m_cupos.begin(), m_cupos.end(), [&](const CCupo& c) { return c.id == id; });
    if (it == m_cupos.end()) {
        // Only the table's players send: a record for each, never more.
        if (m_cupos.size() >= size_t(CTablaJugadoresRed::NUM_REGISTROS)) m_cupos.clear();
        m_cupos.push_back({id, m_seguidos, ahora});
        it = m_cupos.end() - 1;
    }
    const int64_t paso = std::max<int64_t>(1, frecuencia / std::max(1, m_porSegundo));
    const int64_t pasos = (ahora - it->desde) / paso;
    if (pasos > 0) {
        it->credito = int32_t(std::min<int64_t>(m_seguidos, it->credito + pasos));
        // Moves on by whole steps only, so the remainder counts towards the next credit: with a
        // step of 100, 250 elapsed adds 2 and leaves 50.
        it->desde += pasos * paso;
    }
    if (it->credito <= 0) return false;
    --it->credito;
    return true;
}

// What each player may send of one sort: a run of messages in a row, then one more for each part of a
// second that passes, as no honest machine sends faster. The one who goes past it is the caller's to
// let go.
#pragma once

#include <cstdint>
#include <vector>

class CCupoRed {
public:
    // `seguidos` in a row; the run refills by `porSegundo` a second.
    CCupoRed(int32_t seguidos, int32_t porSegundo) : m_seguidos(seguidos), m_porSegundo(porSegundo) {}
    // Whether player `id` may send one more at `ahora` (a counter running at `frecuencia` a second).
    bool Admite(int32_t id, int64_t ahora, int64_t frecuencia);
    void Clear() { m_cupos.clear(); }

private:
    struct CCupo {
        int32_t id = -1;
        int32_t credito = 0;
        int64_t desde = 0;
    };
    int32_t m_seguidos, m_porSegundo;
    std::vector<CCupo> m_cupos;
};

// The unit's own part of a save beside the engine's record, and a hash of its place, for the tests that
// save a moving unit and go on with it in a fresh world.
#pragma once

#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"

#include <cstdint>
#include <cstring>

// The unit's own part of a save (place, sector, heading, posture), which the object model's record
// carries beside the engine's; sectors by number so that they land in the other world's map.
struct CPoseUnidad {
    float pos[3];
    int32_t numero, escenario;
    uint32_t angulo;
    int32_t postura;
};

inline CPoseUnidad Pose(const CBicho& b) {
    CPoseUnidad p{};
    std::memcpy(p.pos, b.GetPosicion(), sizeof(p.pos));
    GetServiciosMundo()->GetRefSector(b.GetSector(), &p.numero, &p.escenario);
    p.angulo = b.GetAngulo();
    p.postura = b.GetPostura();
    return p;
}

inline void Coloca(CBicho& b, const CPoseUnidad& p) {
    b.SetPosicion(p.pos, GetServiciosMundo()->BuscaSector(p.numero, p.escenario), p.angulo);
    b.SetPostura(p.postura);
}

// FNV-1a over the bits of the position and the heading.
inline uint64_t Hash(const CBicho& b) {
    uint8_t bytes[16];
    std::memcpy(bytes, b.GetPosicion(), 12);
    const uint32_t a = b.GetAngulo();
    std::memcpy(bytes + 12, &a, 4);
    uint64_t h = 1469598103934665603ull;
    for (uint8_t c : bytes)
        h = (h ^ c) * 1099511628211ull;
    return h;
}

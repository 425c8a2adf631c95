// The explosion parameters the shooting tests ask for, from the explosion table (a test may lay its own
// values over a kind's).
#include "Juego/Efectos/TablasExplosion.h"

#include <array>
#include <cstddef>
#include <map>

namespace {

std::map<int32_t, std::array<float, 3>>& Explosiones() {
    static std::map<int32_t, std::array<float, 3>> tabla;
    return tabla;
}

} // namespace

// Values 0..2 are the kind's first fields: its number, the blast's start radius and its reach.
float GetDatoExplosion(int32_t tipo, int32_t i) {
    if (i < 0 || i > 2) return 0.0f;
    auto it = Explosiones().find(tipo);
    if (it != Explosiones().end()) return it->second[std::size_t(i)];
    if (tipo < 0 || tipo >= NUM_TIPOS_EXPLOSION) return 0.0f;
    const DatosExplosion& d = GetDatosExplosion(tipo);
    return i == 0 ? float(d.tipo) : i == 1 ? d.valorA : d.radio;
}

void SetDatosExplosion(int32_t tipo, float v0, float v1, float v2) {
    Explosiones()[tipo] = {v0, v1, v2};
}

// The children list and explosion parameters, until the world and the effects keep them.
#include "Juego/Contratos/NinosYExplosiones.h"

#include <array>
#include <cstddef>
#include <map>

namespace {

// Holds the children list and three floats for each explosion type in function statics, built on
// first use; setters replace the previous content whole.
std::vector<CBicho*>& Ninos() {
    static std::vector<CBicho*> ninos;
    return ninos;
}
std::map<int32_t, std::array<float, 3>>& Explosiones() {
    static std::map<int32_t, std::array<float, 3>> tabla;
    return tabla;
}

} // namespace

const std::vector<CBicho*>& GetListaNinos() {
    return Ninos();
}

// The vector object stays the same, so references from GetListaNinos see the new list, but
// iterators into the old one are lost.
void SetListaNinos(std::vector<CBicho*> ninos) {
    Ninos() = std::move(ninos);
}

// An unknown type or an index outside 0 to 2 gives 0.
float GetDatoExplosion(int32_t tipo, int32_t i) {
    auto it = Explosiones().find(tipo);
    return it == Explosiones().end() || i < 0 || i > 2 ? 0.0f : it->second[std::size_t(i)];
}

void SetDatosExplosion(int32_t tipo, float v0, float v1, float v2) {
    Explosiones()[tipo] = {v0, v1, v2};
}

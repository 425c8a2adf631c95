// The entities' interaction masks, until the entity keeps them.
#include "Juego/Contratos/MascarasBicho.h"

#include <unordered_map>

namespace {

// Keeps the interaction masks in a table keyed by the entity's address, so an entry must be
// cleared before that address serves another entity.
std::unordered_map<const CBicho*, CMascarasBicho>& Tabla() {
    static std::unordered_map<const CBicho*, CMascarasBicho> tabla;
    return tabla;
}

} // namespace

// Creates a default entry on first use; the reference stays valid until that entity is cleared.
CMascarasBicho& GetMascarasBicho(const CBicho* bicho) {
    return Tabla()[bicho];
}

// Returns a copy and adds no entry.
CMascarasBicho FindMascarasBicho(const CBicho* bicho) {
    auto it = Tabla().find(bicho);
    return it == Tabla().end() ? CMascarasBicho() : it->second;
}

void ClearMascarasBicho(const CBicho* bicho) {
    Tabla().erase(bicho);
}

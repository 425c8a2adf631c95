// Stand-in registry of the strategic positions: every live position, found by name or by holder.
#include "Juego/Contratos/MovimientoUnidad.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {
// Positions enter this list in their constructor and leave it in their destructor, so the searches
// see exactly the live ones, in order of construction. A unit is tied to a position by two
// pointers, reservadaPor while it is on its way and ocupante once there: ReservaPosicion sets the
// first, OcupaPosicion turns it into the second, and ReleaseAtril clears both.
std::vector<CPosicionEstrategica*>& Vivas() {
    static std::vector<CPosicionEstrategica*> v;
    return v;
}
} // namespace

const std::vector<CPosicionEstrategica*>& GetPosicionesEstrategicas() {
    return Vivas();
}

CPosicionEstrategica::CPosicionEstrategica() {
    Vivas().push_back(this);
}

CPosicionEstrategica::~CPosicionEstrategica() {
    auto& v = Vivas();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

// A null or empty name finds nothing, so unnamed positions cannot match; among equal names the
// oldest position wins.
CPosicionEstrategica* BuscaPosicionEstrategica(const char* nombre) {
    if (!nombre || !nombre[0]) return nullptr;
    for (CPosicionEstrategica* p : Vivas())
        if (std::strcmp(p->GetNombre(), nombre) == 0) return p;
    return nullptr;
}

CPosicionEstrategica* GetPosicionDeBicho(const CBicho* bicho) {
    if (!bicho) return nullptr;
    for (CPosicionEstrategica* p : Vivas())
        if (p->ocupante == bicho || p->reservadaPor == bicho) return p;
    return nullptr;
}

// Refused if another unit reserves or occupies the place; repeating one's own reservation
// succeeds.
bool ReservaPosicion(CBicho* bicho, CPosicionEstrategica* posicion) {
    if (!bicho || !posicion) return false;
    if ((posicion->reservadaPor && posicion->reservadaPor != bicho) ||
        (posicion->ocupante && posicion->ocupante != bicho))
        return false;
    posicion->reservadaPor = bicho;
    return true;
}

// Takes the place without asking who held it; the refusal happens in ReservaPosicion.
void OcupaPosicion(CBicho* bicho, CPosicionEstrategica* posicion) {
    if (!bicho || !posicion) return;
    posicion->ocupante = bicho;
    posicion->reservadaPor = nullptr;
}

void ReleaseAtril(CBicho* bicho) {
    for (CPosicionEstrategica* p : Vivas()) {
        if (p->ocupante == bicho) p->ocupante = nullptr;
        if (p->reservadaPor == bicho) p->reservadaPor = nullptr;
    }
}

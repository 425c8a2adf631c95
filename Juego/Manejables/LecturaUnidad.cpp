// Kept apart from the tests that read the map objects' records, whose contract names a class the
// player unit's movement contract names too.
#include "Juego/Manejables/LecturaUnidad.h"

#include "Juego/Manejables/ComporUsuario.h"

const InfoManejable* lectura::Info(const CBicho* b) {
    auto* c = b ? dynamic_cast<ComporUsuario*>(b->GetComportamiento()) : nullptr;
    return c ? &c->GetInfo() : nullptr;
}

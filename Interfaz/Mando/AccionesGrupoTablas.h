// The group go tool's answers for an entity under the cursor, as pure functions of what the entity
// offers the selected units: the cursor, the verb of a click, and which units a hiding place or a
// vehicle takes when it has less room than the selection.
#pragma once

#include "Juego/Contratos/FuenteManejables.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace TablasGrupo {

// What the entity offers the whole selection.
struct CObjetivoGrupo {
    int32_t tipo = 0;
    // Every unit passes the use test (the entity's use mask against the unit's), or the seat test
    // (a seat the unit may take, not held by enemies).
    bool todosUso = false;
    bool todosAsiento = false;
    // What the entity offers the first unit: its door record, a vehicle's kind and lift state.
    CObjetivoMano o;
    // Every unit may pass the door, and it is not shut against the group.
    bool puertaUsable = false;
    // The door stands in a submerged sector.
    bool sumergida = false;
};

// The cursor over the entity; `cursorHerramienta` when the selection can do nothing with it.
int32_t Cursor(const CObjetivoGrupo& g, int32_t cursorHerramienta);
// The door cursor of the group (doors and sector doors alike).
int32_t CursorPuerta(const CObjetivoGrupo& g);
// The verb a click on the entity gives the group; 0 for none.
int32_t Verbo(const CObjetivoGrupo& g);

// Which units (by index in the selection) get a boarding order: all when the free seats suffice,
// else the crew members in order, one per free seat, then the other units that may sit as crew.
std::vector<size_t> EligeMontan(const std::vector<bool>& tripulacion, const std::vector<bool>& puedeTripular,
                                int32_t asientosLibres);
// Which units hide: in order, those the place admits, up to its free room.
std::vector<size_t> EligeEscondidos(const std::vector<bool>& admitidos, int32_t plazasLibres);

} // namespace TablasGrupo

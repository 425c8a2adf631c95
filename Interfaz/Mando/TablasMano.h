// The hand tool's decision tables: the cursor it shows and the order it gives for whatever lies under
// the mouse, as pure functions of the unit's record, its movement state and what the entity offers.
#pragma once

#include "Juego/Contratos/FuenteManejables.h"

#include <cstdint>

namespace TablasMano {

// What lies under the cursor besides the entity.
struct CSuelo {
    // A facade the unit can climb, a water or submerged sector, a water surface (kind 2), a sector
    // that moves pedestrians by itself.
    bool paredAplicable = false;
    bool agua = false;
    bool superficieAgua = false;
    bool autotransfer = false;
};

// The cursor over an entity of kind `tipo` (0: none under the cursor); `o` holds what it offers.
int32_t Cursor(int32_t cursorDefecto, const CEstadoManejable& e, int32_t modo, int32_t tipo,
               const CObjetivoMano& o, const CSuelo& suelo);

// The cursor of a use, of a door and of a sector door.
int32_t CursorUso(int32_t tipo, const CObjetivoMano& o, const CEstadoManejable& e);
int32_t CursorPuerta(const CObjetivoMano& o, const CEstadoManejable& e);
int32_t CursorPuertaSector(const CObjetivoMano& o, const CEstadoManejable& e);

// The order a click on an entity the hand accepts gives; 0 for none. `sinSitio` is set when a carried
// object does not fit the inventory (the unit says so).
int32_t VerboInteraccion(int32_t tipo, const CObjetivoMano& o, const CEstadoManejable& e, int32_t modo,
                         bool correr, bool* sinSitio);
int32_t VerboUso(int32_t tipo, const CObjetivoMano& o, const CEstadoManejable& e, int32_t modo, bool correr);
int32_t VerboCarga(int32_t tipo, const CObjetivoMano& o, const CEstadoManejable& e, bool* sinSitio);

} // namespace TablasMano

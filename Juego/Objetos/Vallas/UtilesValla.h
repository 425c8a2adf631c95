// What both fences share: sector flags changed through the world's sector-change manager (so that a
// saved game and the path search hear of them), and an access point's saved form.
#pragma once

#include "Juego/Contratos/DatosObjetosMapa.h"

#include <cstdint>

class CFlujoGrabacion;
class CSector;

namespace UtilesValla {

// Raises or clears the flags of the sector; nothing for no sector.
void CambiaFlags(CSector* sector, uint64_t flags, bool poner);
int32_t SerializeLugar(int32_t bEscribe, CLugar& lugar, CFlujoGrabacion* flujo);

} // namespace UtilesValla

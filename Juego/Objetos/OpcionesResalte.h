// The mission's highlight options: the bits the local player's held highlight keys raise (1 and 2 the
// interesting objects, 4 the enemies, 16 the friends). Only the local player's screen reads them: the
// outlines they choose are drawn, never saved, and nothing of the simulation looks at them.
#pragma once

#include <cstdint>

namespace resalte {

constexpr uint32_t OBJETOS = 0x1, OBJETOS_B = 0x2, ENEMIGOS = 0x4, ENEMIGOS_ESCENARIO = 0x8, AMIGOS = 0x10;

uint32_t GetOpciones();
void SetOpciones(uint32_t bits);

} // namespace resalte

// The bone traces: up to 500 lines and crosses in world coordinates that developer code records while a
// frame is drawn, for the debug page that draws them over the world views. Set up with each mission,
// emptied before every drawn frame; the game itself records none.
#pragma once

#include <cstdint>

struct CTrazaHueso {
    float a[3] = {}, b[3] = {};
    int32_t tipo = 0; // 1 a cross at a; any other a line from a to b
    int32_t escenario = 0;
    uint8_t componentes[3] = {255, 255, 255};
};

constexpr uint32_t MAX_TRAZAS_HUESOS = 500;

// 0 on success; a second call leaves one empty buffer.
int InitTrazasHuesos();
// Until the next set-up every add is refused.
void FreeTrazasHuesos();
// 0 when recorded; 1 when the buffer is full or not set up.
int AddTrazaHueso(const CTrazaHueso& traza);
uint32_t GetNumTrazasHuesos();
// Null from the count on.
const CTrazaHueso* GetTrazaHueso(uint32_t i);
void ResetTrazasHuesos();

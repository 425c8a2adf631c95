// The mouse a mission's dramatic views ask for while the player drives his unit's view (the direct
// control): captured, the system cursor hidden and only the relative movement read, or confined to a
// rectangle where a cursor of the game's own moves. The game screens carry the request out each frame
// and hand back the movement they read.
#pragma once

#include <cstdint>

struct CPeticionRaton {
    bool captura = false;
    bool confina = false;
    int32_t rectX = 0, rectY = 0, rectAncho = 0, rectAlto = 0;
    // Where the captured mouse rests (the dramatic window's centre).
    int32_t puntoX = 0, puntoY = 0;
    // The relative movement of the last frame, read while captured without a rectangle.
    int32_t dx = 0, dy = 0;

    // Direct control on: the mouse captured and free to look around until a view confines it to its
    // window. Off: the mouse goes back.
    void SetCaptura(bool activa) {
        captura = activa;
        confina = false;
        dx = dy = 0;
    }
    void SetRectangulo(int32_t x, int32_t y, int32_t ancho, int32_t alto) {
        confina = true;
        rectX = x;
        rectY = y;
        rectAncho = ancho;
        rectAlto = alto;
    }
    void SetPunto(int32_t x, int32_t y) {
        puntoX = x;
        puntoY = y;
    }
};

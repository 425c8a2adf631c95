// The start context of an input recording: mission, display size, the application's play settings and
// the two option bytes, written at the head of every recording and checkpoint header.
#pragma once

#include <cstdint>

#include "Main/Aplicacion/CGestorAplicacion.h"

class CFichero;

struct CContextoGrabacion {
    // Display sizes a recording may ask for; anything else marks a damaged file.
    static constexpr int32_t kLadoMaximo = 8192;

    int32_t mision = -1;
    int32_t ancho = 0;
    int32_t alto = 0;
    CAjustesAplicacion ajustes;
    uint8_t opcionA = 0;
    uint8_t opcionB = 0;

    void Init() { *this = CContextoGrabacion{}; }
    // The mission and options given, the display size and settings of the running program.
    void Capture(int32_t mision, uint8_t opcionA, uint8_t opcionB);
    void Write(CFichero& fichero) const;
    // 0 on success; 1 for a short or damaged context (the context is then left as it was).
    int Read(CFichero& fichero);
    // The display switches to the recorded size and the application takes the settings back.
    void Apply() const;
};

// The display-mode record shared by the main window and the video mode.
#pragma once

#include <cstdint>

struct CDescModoVideo {
    int32_t ancho = 0;
    int32_t alto = 0;
    int32_t bits = 0; // 0 while no mode is set
    uint8_t pantallaCompleta = 0;
};

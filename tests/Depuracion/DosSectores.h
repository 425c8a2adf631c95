// Two 10-unit squares side by side from (x, y), sharing the border from (x + 10, y) to (x + 10, y + 10):
// the left sector's second border and the right one's fourth, twins both ways unless told otherwise.
#pragma once

#include "Juego/Geometria/CSector.h"

struct CDosSectores {
    CPunto2D v[6];
    CBordeSector b[8];
    CSector s[2];

    CDosSectores(float x, float y, bool reciprocos = true)
        : v{{x, y}, {x + 10, y}, {x + 10, y + 10}, {x, y + 10}, {x + 20, y}, {x + 20, y + 10}} {
        const int32_t ends[8][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {1, 4}, {4, 5}, {5, 2}, {2, 1}};
        for (int32_t i = 0; i < 8; ++i) {
            b[i].v0 = &v[ends[i][0]];
            b[i].v1 = &v[ends[i][1]];
            b[i].sector = &s[i / 4];
        }
        b[1].gemelo = &b[7];
        if (reciprocos) b[7].gemelo = &b[1];
        for (int32_t i = 0; i < 2; ++i) {
            s[i].bordes = &b[4 * i];
            s[i].numBordes = 4;
            s[i].numero = uint16_t(i);
        }
    }
    CDosSectores(const CDosSectores&) = delete;
    CDosSectores& operator=(const CDosSectores&) = delete;
};

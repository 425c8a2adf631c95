// The route along cables that a creature hanging from a cable follows: its waypoints and the point it
// is at. The engine owns one while it moves on cables.
#pragma once

#include <cstdint>
#include <vector>

class CCable;

struct CPuntoRutaCable {
    float pos[3] = {};
    CCable* cable = nullptr;
    uint8_t marca = 0;
};

class CRutaCable {
public:
    std::vector<CPuntoRutaCable> puntos;
    float puntoActual[3] = {};
    uint8_t marcaActual = 0;
};

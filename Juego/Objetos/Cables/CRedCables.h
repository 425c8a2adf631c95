// The network of the world's cables joined at shared posts, and the search of a route along it from a
// point on one cable to a point on another.
#pragma once

#include <cstdint>

class CCable;
class CRutaCable;

struct CNodoRedCable {
    static constexpr int32_t MAX_ENLACES = 5;
    CCable* enlacesInicio[MAX_ENLACES] = {};
    int32_t numInicio = 0;
    CCable* enlacesFin[MAX_ENLACES] = {};
    int32_t numFin = 0;
    float longitud = 0.0f;
    CCable* cable = nullptr;
    uint8_t visitado = 0;
    // Links past the room of an end are refused (and counted) instead of written past it.
    int32_t rechazados = 0;
};

namespace CRedCables {
// Builds the network from the world's cables (at the end of a mission's load and after a restore).
void Build();
void Clear();
// The route from a point on the start cable to a point on the end cable, the end point first and the
// first passage point last; a null route is created. False when there is none (the route then holds
// only its origin).
bool BuscaRuta(const float* inicio, CCable* cableInicio, const float* fin, CCable* cableFin,
               CRutaCable*& ruta);
int32_t GetNumNodos();
const CNodoRedCable* GetNodo(int32_t i);
} // namespace CRedCables

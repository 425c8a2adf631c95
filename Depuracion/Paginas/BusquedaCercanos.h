// The facades and fences around a unit: those whose base meets the region a unit at a position with a
// heading reaches (two short rays at 60 degrees either side, lines at 20 degrees out to the radius,
// closed by an arc), with the two points 12 units off the base on either side nearest the unit and
// whether a unit may act from each.
#pragma once

#include <cstdint>
#include <vector>

struct CRegionCercanos {
    // The outline from the end of the left ray round the arc to the end of the right one; the unit's
    // position closes it.
    static constexpr int32_t NUM = 7;
    float p[NUM][3];
    float e[3];

    CRegionCercanos(const float posicion[3], uint32_t angulo, float radio = 200.0f);
    bool Contiene(float x, float y) const;
    // Whether the segment a-b has a point in the region.
    bool Toca(const float a[3], const float b[3]) const;
};

struct CCercano {
    const void* objeto = nullptr;
    uint8_t lado1 = 0;
    float punto1[3] = {};
    uint8_t lado2 = 0;
    float punto2[3] = {};
};

// Side 1 of a fence is its left (from start to end), usable when it may be jumped from there; side 1 of
// a facade is its outer face, usable when its base can be reached from the ground.
std::vector<CCercano> FindVallasCercanas(int32_t escenario, const float posicion[3], uint32_t angulo, float radio);
std::vector<CCercano> FindFachadasCercanas(int32_t escenario, const float posicion[3], uint32_t angulo,
                                           float radio);

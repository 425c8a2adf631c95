// A floor triangle painted for the local screen: the views of its scenario draw it over the scene.
#pragma once

#include <cstdint>

struct CTrianguloColor {
    int32_t escenario;
    uint32_t color; // 0xAARRGGBB, added to what lies under it
    float v[3][3];
};

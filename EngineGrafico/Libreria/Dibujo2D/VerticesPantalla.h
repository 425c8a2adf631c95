// Vertex records of the dynamic vertex buffers that the 2D drawing writes: untransformed coloured (format
// 0) and pre-transformed screen vertices (formats 4, 6 and 7), laid out as the device reads them.
#pragma once

#include <cstdint>

struct CVerticeMundoColor { // format 0
    float x, y, z;
    uint32_t color;
};
struct CVerticeColor { // format 4
    float x, y, z, rhw;
    uint32_t color;
};
struct CVerticeTextura { // format 6
    float x, y, z, rhw;
    uint32_t color;
    float u, v;
};
struct CVerticeTextura2 { // format 7
    float x, y, z, rhw;
    uint32_t color;
    float u, v;
    float u2, v2;
};
static_assert(sizeof(CVerticeMundoColor) == 16);
static_assert(sizeof(CVerticeColor) == 20);
static_assert(sizeof(CVerticeTextura) == 28);
static_assert(sizeof(CVerticeTextura2) == 36);

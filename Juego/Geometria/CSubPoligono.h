// A free part of a sector cut by obstacles: its number, the segments that close it off from the rest
// of the sector, and the mark of the last sector-marking pass that visited it. The obstacle builder
// owns the sector's array of them.
#pragma once

#include <cstdint>

struct CSegmentoCierre {
    float x0, y0, x1, y1;
};

struct CSubPoligono {
    int32_t numero = 0;
    int32_t numCierres = 0;
    CSegmentoCierre* cierres = nullptr;
    uint32_t marca = 0;

    // Strictly to the left of every closing segment; none closes off nothing.
    bool Contiene(float x, float y) const {
        for (int32_t i = 0; i < numCierres; ++i) {
            const CSegmentoCierre& c = cierres[i];
            if (!((c.x1 - c.x0) * (y - c.y0) - (c.y1 - c.y0) * (x - c.x0) > 0)) return false;
        }
        return true;
    }
};

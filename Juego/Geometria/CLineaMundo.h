// A line object of the world: two end points, as a line area's band reads them.
#pragma once

struct CLineaMundo {
    float a[3] = {};
    float b[3] = {};
};

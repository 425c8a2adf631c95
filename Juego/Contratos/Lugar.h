// A place in the world: a point and the floor sector under it. Every floor names places, so the
// record lives here rather than with the entity that stands in one.
#pragma once

class CSector;

struct CLugar {
    float pos[3] = {};
    CSector* sector = nullptr;
};

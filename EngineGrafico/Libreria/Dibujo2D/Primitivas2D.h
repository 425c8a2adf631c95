// The blend arithmetic and device state choice of the surface's 2D primitives, for their callers' tests
// and for the menus that draw with the same rules.
#pragma once

#include <cstdint>

// New RGB565 pixel of a primitive from colour c over pixel p (modes by their low four bits): 1 copy,
// 3 half and half, 5 additive, every other value colour minus pixel floored at 0.
uint16_t GetMezclaPrimitiva(uint32_t c, uint32_t p, int32_t modo);
// Render-state block of a mode on the device path; mode 3 also sets the colour's alpha to 0x80.
int32_t GetEstadoPrimitiva(int32_t modo, uint32_t& color);
// Segments of an ellipse outline with these radii.
int32_t GetSegmentosElipse(int32_t rx, int32_t ry);

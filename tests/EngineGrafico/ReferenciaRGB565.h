// Per-channel reference blends for the drawing tests, written from the channel arithmetic rather than
// from the packed-word tricks of the code under test.
#pragma once

#include <algorithm>
#include <cstdint>

namespace ref {

template <class F> inline uint16_t PorCanal(uint16_t d, uint16_t s, F f) {
    int r = f(d >> 11, s >> 11, 31), g = f((d >> 5) & 63, (s >> 5) & 63, 63), b = f(d & 31, s & 31, 31);
    return uint16_t(r << 11 | g << 5 | b);
}
// Saturated per channel; an overflow of blue also lights the lowest green bit, of green the lowest red.
inline uint16_t Suma(uint16_t d, uint16_t s) {
    uint16_t v = PorCanal(d, s, [](int a, int b, int m) { return std::min(a + b, m); });
    if ((d & 31) + (s & 31) > 31) v |= 1 << 5;
    if (((d >> 5) & 63) + ((s >> 5) & 63) > 63) v |= 1 << 11;
    return v;
}
inline uint16_t Resta(uint16_t d, uint16_t s) {
    return PorCanal(d, s, [](int a, int b, int) { return std::max(a - b, 0); });
}
inline uint16_t Media(uint16_t d, uint16_t s) {
    return PorCanal(d, s, [](int a, int b, int) { return (a + b) / 2; });
}
// The fast average drops each channel's lowest bit before adding.
inline uint16_t MediaRapida(uint16_t d, uint16_t s) {
    return PorCanal(d, s, [](int a, int b, int) { return (a >> 1) + (b >> 1); });
}
inline uint16_t Peso(uint16_t d, uint16_t s, int w) {
    return PorCanal(d, s, [w](int a, int b, int) { return (w * b + (32 - w) * a) >> 5; });
}
inline uint16_t Tinte(uint16_t s, int nivel, uint16_t c) {
    return Peso(c, s, nivel);
}

} // namespace ref

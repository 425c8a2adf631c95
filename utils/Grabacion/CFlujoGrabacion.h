// The save stream: the one byte stream through which every saved class moves its fields.
#pragma once

#include <cstdint>

// Implementations: the memory containers and the compressed streams.
class CFlujoGrabacion {
public:
    virtual ~CFlujoGrabacion() = default;
    // Fills up to n bytes; returns how many were delivered (fewer than n at the end of the data),
    // or -1 once the stream has found its data corrupt or could not be read.
    virtual int32_t Read(void* buffer, int32_t n) = 0;
    // Appends n bytes; returns n, or -1 when they could not be stored.
    virtual int32_t Write(const void* buffer, int32_t n) = 0;
};

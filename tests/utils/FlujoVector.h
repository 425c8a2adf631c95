// Test helper: a save stream over a byte vector; reads stop at its end.
#pragma once

#include "utils/Grabacion/CFlujoGrabacion.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

struct FlujoVector : CFlujoGrabacion {
    std::vector<uint8_t> datos;
    size_t pos = 0;
    int32_t Read(void* b, int32_t n) override {
        const size_t k = std::min(size_t(n), datos.size() - pos);
        if (k) std::memcpy(b, datos.data() + pos, k);
        pos += k;
        return int32_t(k);
    }
    int32_t Write(const void* b, int32_t n) override {
        datos.insert(datos.end(), static_cast<const uint8_t*>(b), static_cast<const uint8_t*>(b) + n);
        return n;
    }
};

// The one set of little-endian helpers for every file and wire format.
#pragma once

#include <cstdint>
#include <cstring>

namespace le {

// The Load and Store functions build values byte by byte with shifts, so they give the same result
// on any host byte order and need no alignment; the caller guarantees the bytes exist. Lector adds
// that guarantee over a range: its typed reads go through Leer, which checks the room left, copies
// and advances, and then decode with the Load functions.
inline uint16_t Load16(const void* p) {
    const uint8_t* b = static_cast<const uint8_t*>(p);
    return static_cast<uint16_t>(b[0] | (b[1] << 8));
}
inline uint32_t Load32(const void* p) {
    const uint8_t* b = static_cast<const uint8_t*>(p);
    // Each byte is widened before its shift, because a byte of 0x80 or more moved 24 places would
    // not fit a signed int. Bytes 78 56 34 12 give 0x12345678.
    return uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
}
inline uint64_t Load64(const void* p) {
    const uint8_t* b = static_cast<const uint8_t*>(p);
    return uint64_t(Load32(b)) | (uint64_t(Load32(b + 4)) << 32);
}
inline int16_t LoadI16(const void* p) { return static_cast<int16_t>(Load16(p)); }
inline int32_t LoadI32(const void* p) { return static_cast<int32_t>(Load32(p)); }
inline float LoadF32(const void* p) {
    uint32_t u = Load32(p);
    float f;
    // Copying the bits avoids reading an integer through a float pointer, which the aliasing rules
    // forbid.
    memcpy(&f, &u, 4);
    return f;
}

inline void Store16(void* p, uint16_t v) {
    uint8_t* b = static_cast<uint8_t*>(p);
    b[0] = uint8_t(v);
    b[1] = uint8_t(v >> 8);
}
inline void Store32(void* p, uint32_t v) {
    uint8_t* b = static_cast<uint8_t*>(p);
    b[0] = uint8_t(v);
    b[1] = uint8_t(v >> 8);
    b[2] = uint8_t(v >> 16);
    b[3] = uint8_t(v >> 24);
}
inline void Store64(void* p, uint64_t v) {
    uint8_t* b = static_cast<uint8_t*>(p);
    Store32(b, uint32_t(v));
    Store32(b + 4, uint32_t(v >> 32));
}
inline void StoreF32(void* p, float f) {
    uint32_t u;
    memcpy(&u, &f, 4);
    Store32(p, u);
}

// Checked reader over a byte range: every read reports whether the bytes were there.
class Lector {
public:
    // Only the pointer is kept, so the bytes must outlive the reader.
    Lector(const void* datos, size_t tam) : m_p(static_cast<const uint8_t*>(datos)), m_tam(tam) {}
    bool U8(uint8_t& v) { return Leer(&v, 1); }
    bool U16(uint16_t& v) {
        uint8_t b[2];
        if (!Leer(b, 2)) return false;
        v = Load16(b);
        return true;
    }
    bool U32(uint32_t& v) {
        uint8_t b[4];
        if (!Leer(b, 4)) return false;
        v = Load32(b);
        return true;
    }
    bool I32(int32_t& v) {
        uint32_t u;
        if (!U32(u)) return false;
        v = static_cast<int32_t>(u);
        return true;
    }
    bool F32(float& v) {
        uint8_t b[4];
        if (!Leer(b, 4)) return false;
        v = LoadF32(b);
        return true;
    }
    bool Leer(void* destino, size_t n) {
        // Comparing with what is left cannot wrap, as m_pos + n could, since m_pos never passes
        // m_tam. A refused read moves nothing.
        if (n > m_tam - m_pos) return false;
        if (n) memcpy(destino, m_p + m_pos, n);
        m_pos += n;
        return true;
    }
    bool Saltar(size_t n) {
        if (n > m_tam - m_pos) return false;
        m_pos += n;
        return true;
    }
    size_t Posicion() const { return m_pos; }
    size_t Quedan() const { return m_tam - m_pos; }
    const uint8_t* Actual() const { return m_p + m_pos; }

private:
    const uint8_t* m_p;
    size_t m_tam;
    size_t m_pos = 0;
};

} // namespace le

// Temporary stand-in for the file object until the file manager lands.
#pragma once

#include <cstdint>

constexpr int SEEK_DESDE_ACTUAL = 0;
constexpr int SEEK_DESDE_INICIO = 1;
constexpr int SEEK_DESDE_FINAL = 2;

class CFichero {
public:
    virtual ~CFichero() = default;
    virtual uint32_t Read(void* buffer, uint32_t n) = 0;
    virtual uint32_t Write(const void* buffer, uint32_t n) = 0;
    virtual int Seek(int32_t offset, int whence) = 0;
    virtual int32_t Tell() = 0;
    virtual int32_t GetSize() = 0;
};

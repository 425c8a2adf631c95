// A file object over a byte vector: what a compressed stream writes into and reads back from memory.
#pragma once

#include "utils/Ficheros/CFichero.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

class CFicheroMemoria : public CFichero {
public:
    CFicheroMemoria() { m_bAbierto = true; }
    explicit CFicheroMemoria(std::vector<uint8_t> datos) : m_datos(std::move(datos)) { m_bAbierto = true; }

    uint32_t Read(void* buffer, uint32_t n) override {
        const uint32_t k = uint32_t(std::min<size_t>(n, m_datos.size() - m_pos));
        if (k) std::memcpy(buffer, m_datos.data() + m_pos, k);
        m_pos += k;
        return k;
    }
    const uint8_t* ReadEnSitio(uint32_t n) override {
        if (!m_bEnSitio || n > m_datos.size() - m_pos) return nullptr;
        m_pos += n;
        return m_datos.data() + m_pos - n;
    }
    uint32_t Write(const void* buffer, uint32_t n) override {
        if (m_pos + n > m_limite) return 0;
        if (m_pos + n > m_datos.size()) m_datos.resize(m_pos + n);
        if (n) std::memcpy(m_datos.data() + m_pos, buffer, n);
        m_pos += n;
        return n;
    }
    int Seek(int32_t offset, int whence) override {
        const int64_t base = whence == SEEK_DESDE_ACTUAL  ? int64_t(m_pos)
                             : whence == SEEK_DESDE_FINAL ? int64_t(m_datos.size())
                                                          : 0;
        m_pos = size_t(std::clamp<int64_t>(base + offset, 0, int64_t(m_datos.size())));
        return 0;
    }
    void ReadLinea(char* buffer, int capacidad) override { LeerLineaPorBytes(buffer, capacidad); }
    bool IsEof() override { return m_pos >= m_datos.size(); }
    int32_t Tell() override { return int32_t(m_pos); }
    int32_t GetSize() override { return int32_t(m_datos.size()); }

    std::vector<uint8_t> m_datos;
    size_t m_pos = 0;
    size_t m_limite = SIZE_MAX; // writes that would pass this many bytes fail
    bool m_bEnSitio = true;     // false: behaves as a file on disk, whose bytes come only through Read
};

// The byte source the picture readers take: an open file of the file manager or a block in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "utils/Ficheros/CFichero.h"

class CFuenteBytes {
public:
    virtual ~CFuenteBytes() = default;
    // Bytes delivered, fewer at the end.
    virtual uint32_t Read(void* destino, uint32_t n) = 0;
    // Absolute position; 1 when it lies past the end.
    virtual int Seek(uint32_t posicion) = 0;
    virtual uint32_t Tell() = 0;
    virtual uint32_t GetSize() = 0;
};

class CFuenteMemoria : public CFuenteBytes {
public:
    CFuenteMemoria(const void* datos, size_t tam)
        : m_datos(static_cast<const uint8_t*>(datos)), m_tam(tam > 0xffffffffu ? 0xffffffffu : uint32_t(tam)) {}
    uint32_t Read(void* destino, uint32_t n) override {
        uint32_t quedan = m_tam - m_pos;
        if (n > quedan) n = quedan;
        if (n) memcpy(destino, m_datos + m_pos, n);
        m_pos += n;
        return n;
    }
    int Seek(uint32_t posicion) override {
        if (posicion > m_tam) return 1;
        m_pos = posicion;
        return 0;
    }
    uint32_t Tell() override { return m_pos; }
    uint32_t GetSize() override { return m_tam; }

private:
    const uint8_t* m_datos;
    uint32_t m_tam;
    uint32_t m_pos = 0;
};

// An open file of the file manager; the file stays the caller's.
class CFuenteFichero : public CFuenteBytes {
public:
    explicit CFuenteFichero(CFichero* fichero) : m_fichero(fichero) {}
    uint32_t Read(void* destino, uint32_t n) override { return m_fichero ? m_fichero->Read(destino, n) : 0; }
    int Seek(uint32_t posicion) override {
        if (!m_fichero || posicion > GetSize() || posicion > 0x7fffffffu) return 1;
        return m_fichero->Seek(int32_t(posicion), SEEK_DESDE_INICIO) ? 1 : 0;
    }
    uint32_t Tell() override {
        int32_t p = m_fichero ? m_fichero->Tell() : 0;
        return p < 0 ? 0 : uint32_t(p);
    }
    uint32_t GetSize() override {
        int32_t t = m_fichero ? m_fichero->GetSize() : 0;
        return t < 0 ? 0 : uint32_t(t);
    }

private:
    CFichero* m_fichero;
};

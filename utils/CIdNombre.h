// CRC-32 (MSB first, polynomial 0x04C11DB7, start 0, no final inversion) and the name ids
// built from it: two names are compared by comparing two words.
#pragma once

#include <cstddef>
#include <cstdint>

// CRC over the bytes, from *crc when continuar is set, else from 0; stores and returns it.
uint32_t Crc32(const void* datos, size_t longitud, uint32_t* crc, bool continuar);
inline uint32_t Crc32(const void* datos, size_t longitud) {
    uint32_t crc = 0;
    return Crc32(datos, longitud, &crc, false);
}

class CIdNombre {
public:
    CIdNombre() = default;
    ~CIdNombre() { Clear(); }

    // The id of the name as given (case matters); 0. A null name leaves the id invalid: 1.
    int Set(const char* nombre);
    void Clear() {
        m_valido = false;
        m_id = 0;
    }

    bool IsValido() const { return m_valido; }
    uint32_t GetId() const { return m_id; }
    bool operator==(const CIdNombre& otro) const { return m_valido == otro.m_valido && m_id == otro.m_id; }
    bool operator!=(const CIdNombre& otro) const { return !(*this == otro); }

private:
    bool m_valido = false;
    uint32_t m_id = 0;
};

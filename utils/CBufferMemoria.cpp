// Bounded byte buffer for packed data.
#include "utils/CBufferMemoria.h"

#include "utils/LittleEndian.h"
#include "utils/Memoria/Memoria.h"

#include "Plataforma/Traza.h"

#include <cstring>

// Keeps one block of memory, owned or borrowed, with a single position that appends and reads
// share, so data just written is read back after SetPosicion(0). Alloc comes first: it drops the
// previous contents before trying the new mode, and a failed call therefore leaves the buffer
// empty. The position never exceeds m_tam, which lets the other methods compute the bytes left by
// plain subtraction. m_mayor remembers how far the valid data reaches.
int CBufferMemoria::Alloc(uint32_t n, const void* fuente, int modo) {
    if (m_propio) FreeMemoria(m_datos);
    m_datos = nullptr;
    m_propio = false;
    m_tam = m_posicion = m_mayor = 0;
    switch (modo) {
    case MODO_COPIA:
        if (!fuente && n) break;
        m_datos = static_cast<uint8_t*>(AllocMemoria(n));
        if (m_datos && n) std::memcpy(m_datos, fuente, n);
        m_propio = true;
        m_mayor = n;
        break;
    case MODO_ADOPTA:
        m_datos = static_cast<uint8_t*>(const_cast<void*>(fuente));
        m_propio = true;
        m_mayor = n;
        break;
    case MODO_VACIO:
        m_datos = static_cast<uint8_t*>(AllocMemoria(n));
        m_propio = true;
        break;
    case MODO_PRESTADO:
        m_datos = static_cast<uint8_t*>(const_cast<void*>(fuente));
        m_mayor = n;
        break;
    default:
        break;
    }
    // The modes set m_propio and m_mayor before knowing whether there is a block, so a null result
    // has to undo both here.
    if (!m_datos) {
        m_propio = false;
        m_mayor = 0;
        return 1;
    }
    m_tam = n;
    return 0;
}

// Borrowed data is left alone, pointer and size included; just an owned block is released and
// reset.
void CBufferMemoria::Free() {
    if (m_datos && m_propio) {
        FreeMemoria(m_datos);
        m_datos = nullptr;
        m_tam = m_posicion = m_mayor = 0;
        m_propio = false;
    }
}

uint32_t CBufferMemoria::Append(const void* fuente, uint32_t n) {
    if (!fuente) return ERROR_APPEND;
    size_t bytes = n ? n : std::strlen(static_cast<const char*>(fuente)) + 1;
    // Comparing with the space left, instead of adding to the position, cannot overflow for a huge
    // n.
    if (!m_datos || bytes > size_t(m_tam - m_posicion)) {
        plat::Traza("CBufferMemoria: %zu bytes no caben (posicion %u de %u)", bytes, m_posicion, m_tam);
        return ERROR_APPEND;
    }
    std::memcpy(m_datos + m_posicion, fuente, bytes);
    m_posicion += uint32_t(bytes);
    // Rewinding to patch earlier bytes must not shorten the data: 10 bytes written, SetPosicion(0)
    // and 4 more leave the position at 4 and m_mayor at 10.
    if (m_posicion > m_mayor) m_mayor = m_posicion;
    return m_posicion;
}

uint32_t CBufferMemoria::AppendW(const char16_t* fuente, uint32_t n) {
    if (!fuente) return ERROR_APPEND;
    size_t unidades = n;
    if (!unidades) {
        while (fuente[unidades])
            ++unidades;
        ++unidades;
    }
    // The space is halved rather than the count doubled, so nothing overflows; 5 bytes left admit
    // 2 units.
    if (!m_datos || unidades > size_t(m_tam - m_posicion) / 2) {
        plat::Traza("CBufferMemoria: %zu unidades no caben (posicion %u de %u)", unidades, m_posicion, m_tam);
        return ERROR_APPEND;
    }
    for (size_t i = 0; i < unidades; ++i)
        le::Store16(m_datos + m_posicion + 2 * i, uint16_t(fuente[i]));
    m_posicion += uint32_t(unidades * 2);
    if (m_posicion > m_mayor) m_mayor = m_posicion;
    return m_posicion;
}

const char* CBufferMemoria::ReadCadena(uint32_t n) {
    if (!m_datos) return nullptr;
    const uint32_t quedan = m_tam - m_posicion;
    const char* p = reinterpret_cast<const char*>(m_datos + m_posicion);
    if (n == 0) {
        if (quedan == 0) return p;
        const void* fin = std::memchr(p, 0, quedan);
        if (!fin) {
            plat::Traza("CBufferMemoria: texto sin terminar en la posicion %u", m_posicion);
            return nullptr;
        }
        // The terminator is consumed too: "ab" advances the position by 3.
        n = uint32_t(static_cast<const char*>(fin) - p) + 1;
    } else if (n > quedan) {
        plat::Traza("CBufferMemoria: lectura de %u bytes pasa del final (posicion %u de %u)", n, m_posicion,
                    m_tam);
        return nullptr;
    }
    m_posicion += n;
    return p;
}

const char16_t* CBufferMemoria::ReadCadenaW(uint32_t n) {
    if (!m_datos) return nullptr;
    const uint32_t quedan = (m_tam - m_posicion) / 2;
    const uint8_t* p = m_datos + m_posicion;
    if (n == 0) {
        if (quedan == 0) return reinterpret_cast<const char16_t*>(p);
        uint32_t i = 0;
        // Both bytes must be zero to end the text, so a unit such as 0x0100 does not stop it;
        // going by bytes also works at odd positions.
        while (i < quedan && (p[2 * i] | p[2 * i + 1]) != 0)
            ++i;
        if (i == quedan) {
            plat::Traza("CBufferMemoria: texto ancho sin terminar en la posicion %u", m_posicion);
            return nullptr;
        }
        n = i + 1;
    } else if (n > quedan) {
        plat::Traza("CBufferMemoria: lectura de %u unidades pasa del final (posicion %u de %u)", n,
                    m_posicion, m_tam);
        return nullptr;
    }
    m_posicion += n * 2;
    return reinterpret_cast<const char16_t*>(p);
}

bool CBufferMemoria::SetPosicion(uint32_t posicion) {
    // The position just past the last byte is valid and means that nothing is left.
    if (posicion > m_tam) return false;
    m_posicion = posicion;
    return true;
}

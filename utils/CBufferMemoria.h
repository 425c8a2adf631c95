// Growable byte buffer through which network messages and other packed data are written and
// read. Every append and read is bounded by the buffer's size: one that does not fit fails and
// leaves the position where it was.
#pragma once

#include <cstdint>

class CBufferMemoria {
public:
    enum EModo {
        MODO_COPIA = 0,    // a new owned buffer holding a copy of the source
        MODO_ADOPTA = 1,   // the source becomes the owned data (it came from AllocMemoria)
        MODO_VACIO = 2,    // a new owned empty buffer
        MODO_PRESTADO = 3, // the source is used in place and never released here
    };
    // What Append and AppendW return when the data does not fit.
    static constexpr uint32_t ERROR_APPEND = 0xFFFFFFFFu;

    CBufferMemoria() = default;
    ~CBufferMemoria() { Free(); }
    CBufferMemoria(const CBufferMemoria&) = delete;
    CBufferMemoria& operator=(const CBufferMemoria&) = delete;

    // 0 when the buffer has data afterwards, 1 otherwise.
    int Alloc(uint32_t n, const void* fuente, int modo);
    void Free();

    // Copies n bytes at the position (n = 0: a terminated 8-bit text with its terminator) and
    // returns the new position; ERROR_APPEND, with nothing written, when they do not fit.
    uint32_t Append(const void* fuente, uint32_t n);
    // The same for n UTF-16 code units (n = 0: a terminated UTF-16 text), 2 bytes each.
    uint32_t AppendW(const char16_t* fuente, uint32_t n);

    // The bytes at the position, advancing by n (n = 0: a text terminated inside the buffer,
    // terminator included). Null, position unchanged, when they are not all inside the buffer.
    const char* ReadCadena(uint32_t n);
    // The same for UTF-16 code units. The result may be unaligned: read it through memcpy
    // or le::Load16 unless the position is known to be even.
    const char16_t* ReadCadenaW(uint32_t n);

    const uint8_t* GetDatos() const { return m_datos; }
    uint8_t* GetDatos() { return m_datos; }
    uint32_t GetTam() const { return m_tam; }
    uint32_t GetPosicion() const { return m_posicion; }
    // False, position unchanged, past the end.
    bool SetPosicion(uint32_t posicion);
    uint32_t GetMayor() const { return m_mayor; }
    bool IsPropio() const { return m_propio; }

private:
    uint8_t* m_datos = nullptr;
    uint32_t m_tam = 0;
    uint32_t m_posicion = 0;
    uint32_t m_mayor = 0;
    bool m_propio = false;
};

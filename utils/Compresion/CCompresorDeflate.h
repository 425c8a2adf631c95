// The compressed save stream: DEFLATE with hash chains and lazy matching, framed by a CRC-32.
#pragma once

#include "utils/Compresion/CCodificadorHuffman.h"
#include "utils/Grabacion/CFlujoGrabacion.h"

#include <cstdint>

// File: the CRC-32 of the uncompressed bytes (4 bytes, little-endian), then the DEFLATE blocks.
class CCompresorDeflate : public CFlujoGrabacion {
public:
    CCompresorDeflate() = default;
    ~CCompresorDeflate() override;
    CCompresorDeflate(const CCompresorDeflate&) = delete;
    CCompresorDeflate& operator=(const CCompresorDeflate&) = delete;

    // Starts a stream on an open file (closing the current one first). 0, or 1 when the buffers
    // cannot be had or the file cannot be written.
    int32_t Open(CFichero* fichero);
    // Appends n bytes to the stream; n, or -1 when the stream is not open or has failed.
    int32_t Write(const void* datos, int32_t n) override;
    // A compressing stream delivers nothing.
    int32_t Read(void*, int32_t) override { return -1; }
    // Ends the stream and writes the CRC over its placeholder. 0 when every byte reached the file.
    int32_t Close();

    bool IsOpen() const { return m_bAbierto; }

private:
    struct CEstado;
    void Libera();
    void ProcesaPieza(const uint8_t* datos, int32_t n);
    void Desliza();
    void Comprime(bool bCerrando);
    int LongestMatch(unsigned candidato);
    void EmiteSiLleno(bool bLleno);
    void EmiteBloque(bool bFinal);

    CEstado* m_pEstado = nullptr;
    CFichero* m_pFichero = nullptr;
    uint32_t m_crc = 0;
    bool m_bAbierto = false;
    bool m_bError = false;
};

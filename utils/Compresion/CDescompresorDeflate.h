// Reading side of the compressed saves: DEFLATE decoding 32 KB at a time, checked against the CRC.
#pragma once

#include "utils/Ficheros/CFichero.h"
#include "utils/Grabacion/CFlujoGrabacion.h"

#include <cstdint>

class CDescompresorDeflate : public CFlujoGrabacion {
public:
    CDescompresorDeflate() = default;
    ~CDescompresorDeflate() override;
    CDescompresorDeflate(const CDescompresorDeflate&) = delete;
    CDescompresorDeflate& operator=(const CDescompresorDeflate&) = delete;

    // Starts reading an open file positioned at its start. 0, or 1 when it is too short to hold
    // the CRC or the buffers cannot be had.
    int32_t Open(CFichero* fichero);
    // Delivers the next n uncompressed bytes; fewer at the end of the data, -1 (now and for every
    // later call) when the data is corrupt or truncated, or its CRC does not match.
    int32_t Read(void* destino, int32_t n) override;
    // A decompressing stream stores nothing.
    int32_t Write(const void*, int32_t) override { return -1; }

    // One decoding-table entry: op 16 literal, 15 end of block, 99 invalid, above 16 a sub-table
    // of (op - 16) more bits at index val, else the extra bits of a length or distance of base val.
    struct CEntrada {
        uint8_t op;
        uint8_t bits;
        uint16_t val;
    };

private:
    struct CEstado;
    void Libera();
    // Decodes a piece into destino, which stays the reach back of the next one: 32 KB, or more where
    // stored data runs on, up to limite (at least 32 KB), or less at the end of the data. The count,
    // or -1 on an error.
    int32_t DecodificaPieza(uint8_t* destino, uint32_t limite);
    // The next piece into the buffer of ours not holding the piece before; false on an error.
    bool DecodificaPropia();
    bool Decodifica();
    // Decodes Huffman symbols while input and window room are plentiful; leaves every unusual case
    // (end of block, bad code, the edges of the buffers) to Decodifica.
    void DecodificaRapido();
    bool IniciaBloque();
    bool LeeTablasDinamicas();
    bool Error(const char* motivo);

    CEstado* m_pEstado = nullptr;
    CFichero* m_pFichero = nullptr;
    bool m_bAbierto = false;
    bool m_bError = false;
};

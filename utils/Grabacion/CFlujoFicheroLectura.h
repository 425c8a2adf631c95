// A saved game read straight from its open file, a piece at a time: nothing the size of the file is
// ever taken in memory, and a file that ends before its container says gives a read error.
#pragma once

#include "utils/Grabacion/CFlujoGrabacion.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class CFichero;

// The largest saved game the game writes, and so the largest it reads: the whole container, header
// and payload. A save is built in memory before it is written, so this also bounds what a save may
// take there.
constexpr uint32_t kMaxTamanoPartida = 64u << 20;

class CFlujoFicheroLectura : public CFlujoGrabacion {
public:
    // Hands out the file's bytes from `inicio` up to `fin` (offsets in the file, fin within its size).
    // The file stays the caller's and must stay open while the stream is read.
    CFlujoFicheroLectura(CFichero* fichero, int32_t inicio, int32_t fin);
    ~CFlujoFicheroLectura() override;
    CFlujoFicheroLectura(const CFlujoFicheroLectura&) = delete;
    CFlujoFicheroLectura& operator=(const CFlujoFicheroLectura&) = delete;

    // Up to n bytes (fewer only at `fin`), or -1 once the file has failed to give what it holds.
    int32_t Read(void* destino, int32_t n) override;
    int32_t Write(const void*, int32_t) override { return -1; }

    // The bytes left before `fin`.
    int64_t GetQuedan() const { return m_fin - m_pos; }

private:
    static constexpr size_t kPieza = 65536;

    bool Rellena();

    CFichero* m_pFichero;
    int64_t m_pos;
    int64_t m_fin;
    std::unique_ptr<uint8_t[]> m_pieza;
    size_t m_enPieza = 0;
    size_t m_usados = 0;
    bool m_bError = false;
};

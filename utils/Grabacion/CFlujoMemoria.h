// The saved-game memory streams and their "SAVT" file container.
#pragma once

#include "utils/Ficheros/CFichero.h"
#include "utils/Grabacion/CFlujoGrabacion.h"

#include <cstddef>
#include <cstdint>

// Container: 0x54564153 ("SAVT"), the payload length L, then the L payload bytes (little-endian).
constexpr uint32_t kMarcaSAVT = 0x54564153;

// Builds a whole saved game in a buffer that grows in steps, then writes it in one piece.
class CFlujoMemoriaEscritura : public CFlujoGrabacion {
public:
    CFlujoMemoriaEscritura(size_t capacidadInicial, size_t paso);
    ~CFlujoMemoriaEscritura() override;
    CFlujoMemoriaEscritura(const CFlujoMemoriaEscritura&) = delete;
    CFlujoMemoriaEscritura& operator=(const CFlujoMemoriaEscritura&) = delete;

    // n, or -1 when the buffer could not grow; after such a loss the container is never written.
    int32_t Write(const void* datos, int32_t n) override;
    int32_t Read(void*, int32_t) override { return -1; }
    // Writes the container; 0, or 1 for no file, a failed write or a payload that lost bytes.
    int32_t SaveFichero(CFichero* fichero);

    size_t GetTamano() const { return m_nPos; }
    size_t GetCapacidad() const { return m_nCapacidad; }
    const uint8_t* GetDatos() const { return m_pDatos; }

private:
    uint8_t* m_pDatos = nullptr;
    size_t m_nPos = 0;
    size_t m_nCapacidad = 0;
    size_t m_nPaso = 0;
    bool m_bPerdido = false;
};

// Holds a loaded container's payload and hands it out in order.
class CFlujoMemoriaLectura : public CFlujoGrabacion {
public:
    CFlujoMemoriaLectura() = default;
    ~CFlujoMemoriaLectura() override;
    CFlujoMemoriaLectura(const CFlujoMemoriaLectura&) = delete;
    CFlujoMemoriaLectura& operator=(const CFlujoMemoriaLectura&) = delete;

    // Loads a container from an open file; 0, or 1 (with an empty stream) when the file is missing,
    // is not a container, announces no payload or more than it holds, or cannot be read.
    int32_t LoadFichero(CFichero* fichero);
    // Copies up to n of the bytes left; the rest of the destination keeps its content.
    int32_t Read(void* destino, int32_t n) override;
    int32_t Write(const void*, int32_t) override { return -1; }

    size_t GetQuedan() const { return m_nTamano - m_nPos; }

private:
    void Libera();

    uint8_t* m_pDatos = nullptr;
    size_t m_nPos = 0;
    size_t m_nTamano = 0;
};

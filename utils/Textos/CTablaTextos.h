// Localized text tables: UTF-16 ".STR" files of texts named by four-character identifiers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "utils/Contenedores/CLista.h"

// Identifier of a four-character key: the first character in the most significant byte ("DXE1" -> 0x44584531).
constexpr uint32_t IdTexto(const char (&clave)[5]) {
    return (uint32_t(uint8_t(clave[0])) << 24) | (uint32_t(uint8_t(clave[1])) << 16) |
           (uint32_t(uint8_t(clave[2])) << 8) | uint32_t(uint8_t(clave[3]));
}

// Longest text an entry keeps; the rest up to its closing quote is skipped.
constexpr int MAX_TEXTO_TABLA = 2047;

class CTablaTextos {
public:
    CTablaTextos() = default;
    ~CTablaTextos() { Free(); }

    int Init();
    void Free();
    // Reads the file through the file manager. 0 on success, 1 when it cannot be read.
    int Load(const char* nombre);
    // Parses a whole .STR file already in memory.
    int LoadMemoria(const uint8_t* datos, size_t tam);

    // The first entry's text, or a shared single blank with *error = 1 when there is none.
    const char16_t* GetTexto(uint32_t id, int* error) const;
    const char16_t* GetTextoPorClave(const char* clave, int* error) const;

    bool IsCargada() const { return m_bCargada; }
    int GetNumEntradas() const { return static_cast<int>(m_entradas.GetNumElementos()); }

private:
    struct Entrada {
        uint32_t id;
        std::u16string texto;
    };
    bool m_bCargada = false;
    CLista<Entrada*> m_entradas;
};

extern CTablaTextos* g_pTablaTextos;

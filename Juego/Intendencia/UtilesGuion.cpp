// The mission script's shared helpers.
#include "Juego/Intendencia/UtilesGuion.h"

#include "Plataforma/Traza.h"
#include "Plataforma/TrazaActiva.h"
#include "utils/Grabacion/SerializacionValores.h"
#include "utils/LittleEndian.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <strings.h>

// Packs event texts into codes, traces and copies names, and moves save fields in either direction
// through one cursor. The cursor's field methods reach the stream through Bytes, directly or by
// way of U8, U32 or I32. Bytes sets m_fallo when fewer bytes move than asked, and nothing here
// clears it again.
uint32_t CodigoEvento(const char* texto) {
    uint32_t codigo = 0;
    for (int i = 0; i < 4; ++i) {
        // The length test keeps the loop from reading past the terminator: "AB" gives 0x41420000.
        const uint8_t c = texto && std::strlen(texto) > size_t(i) ? uint8_t(texto[i]) : 0;
        codigo |= uint32_t(c) << (24 - 8 * i);
    }
    return codigo;
}

std::string TextoCodigo(uint32_t codigo) {
    std::string t(4, '.');
    for (int i = 0; i < 4; ++i) {
        const char c = char((codigo >> (24 - 8 * i)) & 0xFF);
        // Codes outside 32..126 stay as dots, so 0x41420000 gives "AB.." and a real dot looks the
        // same as a hidden byte.
        if (c >= 32 && c < 127) t[size_t(i)] = c;
    }
    return t;
}

void TrazaGuion(const char* formato, ...) {
    if (!plat::TrazaActiva()) return;
    char linea[512];
    va_list args;
    va_start(args, formato);
    std::vsnprintf(linea, sizeof(linea), formato, args);
    va_end(args);
    plat::Traza("Guion: %s", linea);
}

bool MismoNombre(const char* a, const char* b) {
    return a && b && strcasecmp(a, b) == 0;
}

void CopiaNombre(char* destino, int32_t tam, const char* origen) {
    if (tam <= 0) return;
    // Zeroing first and copying at most tam - 1 bytes leaves the last byte 0: with tam 4, "abcdef"
    // becomes "abc". A null origen leaves an empty text.
    std::memset(destino, 0, size_t(tam));
    if (origen) std::strncpy(destino, origen, size_t(tam - 1));
}

void CCursorGrabacion::Bytes(void* datos, int32_t n) {
    if (m_fallo || n <= 0) return;
    const int32_t r = m_escribe ? m_flujo->Write(datos, n) : m_flujo->Read(datos, n);
    if (r != n) m_fallo = true;
}

void CCursorGrabacion::U8(uint8_t& v) {
    Bytes(&v, 1);
}

void CCursorGrabacion::Bool(bool& v) {
    uint8_t b = v ? 1 : 0;
    U8(b);
    if (!m_escribe && !m_fallo) v = b != 0;
}

void CCursorGrabacion::U32(uint32_t& v) {
    // The shifts fix the byte order whatever the host: 0x01020304 is saved as 04 03 02 01.
    uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    Bytes(b, 4);
    if (!m_escribe && !m_fallo)
        v = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

void CCursorGrabacion::I32(int32_t& v) {
    uint32_t u = uint32_t(v);
    U32(u);
    if (!m_escribe && !m_fallo) v = int32_t(u);
}

void CCursorGrabacion::F32(float& v) {
    uint8_t b[4];
    le::StoreF32(b, v);
    Bytes(b, 4);
    if (!m_escribe && !m_fallo && LeeF32(b, &v) != 0) m_fallo = true;
}

void CCursorGrabacion::Relleno(int32_t n) {
    uint8_t cero[64] = {};
    while (n > 0 && !m_fallo) {
        const int32_t k = n > 64 ? 64 : n;
        // On reading, the skipped bytes land in cero; 150 bytes go as 64, 64 and 22.
        Bytes(cero, k);
        n -= k;
    }
}

void CCursorGrabacion::Nombre(char* nombre, int32_t n) {
    if (m_escribe) {
        // Bytes past the terminator are written as zeros, so equal names save equal bytes.
        char copia[256] = {};
        const int32_t k = n < 256 ? n : 256;
        std::strncpy(copia, nombre, size_t(k));
        Bytes(copia, k);
        if (n > k) Relleno(n - k);
        return;
    }
    Bytes(nombre, n);
    if (n > 0) nombre[n - 1] = 0;
}

void CCursorGrabacion::Texto(std::string& texto, bool* presente) {
    const bool hay = presente ? *presente : true;
    int32_t p = hay ? 1 : 0;
    I32(p);
    if (presente && !m_escribe) *presente = p != 0;
    if (m_fallo || p == 0) {
        if (!m_escribe) texto.clear();
        return;
    }
    int32_t n = int32_t(texto.size()) + 1;
    // The text "abc" is saved as the words 1 and 4, then its three letters and a zero.
    I32(n);
    if (m_fallo) return;
    if (m_escribe) {
        Bytes(texto.data(), n - 1);
        uint8_t cero = 0;
        U8(cero);
        return;
    }
    // The length is checked before it sizes the string, so a bad one allocates nothing.
    if (n < 1 || n > 65536) {
        m_fallo = true;
        return;
    }
    std::string leido(size_t(n), '\0');
    Bytes(leido.data(), n);
    if (m_fallo || leido.back() != 0) {
        m_fallo = true;
        return;
    }
    leido.pop_back();
    texto = leido.c_str();
}

void CCursorGrabacion::Cuenta(int32_t& n, int32_t max) {
    I32(n);
    // A rejected n keeps the value read, so test Fallo before using it as a loop bound.
    if (!m_escribe && !m_fallo && (n < 0 || n > max)) m_fallo = true;
}

bool CCursorGrabacion::Presencia(bool presente) {
    int32_t p = presente ? 1 : 0;
    I32(p);
    return !m_fallo && p != 0;
}

// Debugger trace, key state, cursor position, local time texts and file copy.
#include "utils/Sistema.h"

#include "Plataforma/Cursor.h"
#include "Plataforma/Ficheros.h"
#include "Plataforma/Teclado.h"
#include "Plataforma/Traza.h"

#include <cstdio>
#include <ctime>

namespace {
// All fields 0 when the local time cannot be had.
std::tm HoraLocal() {
    std::tm hora{};
    const std::time_t ahora = std::time(nullptr);
    if (!localtime_r(&ahora, &hora)) hora = std::tm{};
    return hora;
}

// Three two-digit fields and their separators in the 9-byte buffer.
char* EscribeTrio(char* buffer, char separador, int a, int b, int c) {
    // The remainder holds each field to two digits, so the text is 8 characters plus the
    // terminator and fills the 9 bytes exactly.
    std::snprintf(buffer, 9, "%02u%c%02u%c%02u", unsigned(a) % 100u, separador, unsigned(b) % 100u, separador,
                  unsigned(c) % 100u);
    return buffer;
}
} // namespace

int TraceDebugger(const char* texto) {
    // The text goes in as an argument, so a percent sign inside it is not read as a format.
    if (texto) plat::Traza("%s", texto);
    return 0;
}

int16_t GetEstadoTecla(int teclaVirtual) {
    return plat::GetKeyState(teclaVirtual);
}

bool GetPosicionCursor(plat::POINT* punto) {
    return punto && plat::GetCursorPos(punto);
}

bool SetPosicionCursor(int x, int y) {
    return plat::SetCursorPos(x, y);
}

char* GetHoraTexto(char* buffer) {
    if (!buffer) return buffer;
    const std::tm t = HoraLocal();
    return EscribeTrio(buffer, ':', t.tm_hour, t.tm_min, t.tm_sec);
}

char* GetFechaTexto(char* buffer) {
    if (!buffer) return buffer;
    const std::tm t = HoraLocal();
    // tm_mon counts from 0 and tm_year from 1900: a tm_year of 124 is cut to 24 by EscribeTrio.
    return EscribeTrio(buffer, '/', t.tm_mon + 1, t.tm_mday, t.tm_year);
}

bool CopiaFichero(const char* origen, const char* destino, bool failSiExiste) {
    if (!origen || !destino) return false;
    // Tested before the destination is opened, because opening with "wb" empties an existing file.
    if (failSiExiste && plat::GetAtributosFichero(destino) != plat::INVALID_FILE_ATTRIBUTES) return false;
    FILE* entrada = plat::AbrirFichero(origen, "rb");
    if (!entrada) return false;
    // Opened only once the source is open, so a missing source leaves the destination untouched.
    FILE* salida = plat::AbrirFichero(destino, "wb");
    bool correcto = salida != nullptr;
    char bloque[8192];
    while (correcto) {
        const size_t n = std::fread(bloque, 1, sizeof(bloque), entrada);
        if (n && std::fwrite(bloque, 1, n, salida) != n) correcto = false;
        // A short read is the end of the file or an error, and ferror tells them apart. A source
        // of exactly 8192 bytes takes a second pass that reads 0 bytes and writes nothing.
        if (n < sizeof(bloque)) {
            if (std::ferror(entrada)) correcto = false;
            break;
        }
    }
    std::fclose(entrada);
    // Closing flushes what is still buffered, so a failed write may show up only here.
    if (salida && std::fclose(salida) != 0) correcto = false;
    if (!correcto) plat::Traza("CopiaFichero: no se pudo copiar %s en %s", origen, destino);
    return correcto;
}

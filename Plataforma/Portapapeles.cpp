// Clipboard text through the host: the game's 8-bit texts are Latin-1, the host's are UTF-8.
#include "Plataforma/Portapapeles.h"
#include "Plataforma/Ventana.h"
#include "Plataforma/VentanaInterno.h"

#include "Plataforma/BibliotecaSDL.h"

#include <mutex>
#include <string>

namespace plat {

namespace {

// Under null video the clipboard lives in the process, as the host layer's own does without a display.
struct Nulo {
    std::mutex cerrojo;
    std::string texto;
};

// The static is built on the first call, so both clipboard functions share one instance. Hold its
// lock while reading or writing the text.
Nulo& PortapapelesNulo() {
    static Nulo n;
    return n;
}

} // namespace

int SetTextoPortapapeles(const char* texto) {
    // Null text gives 0, but an empty string goes on and replaces the clipboard with empty text.
    if (!texto || InitVideo() != 0) return 0;
    std::string utf8;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(texto); *p; ++p) {
        if (*p < 0x80) {
            utf8 += char(*p);
        } else {
            // Latin-1 codes equal the first 256 Unicode code points, so two bytes are enough from
            // 0x80 up: 0xE9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
            utf8 += char(0xC0 | (*p >> 6));
            utf8 += char(0x80 | (*p & 0x3F));
        }
    }
    if (interno::IsSinHost()) {
        std::lock_guard<std::mutex> l(PortapapelesNulo().cerrojo);
        PortapapelesNulo().texto = utf8;
        return 1;
    }
    return Sdl().SDL_SetClipboardText(utf8.c_str()) == 0 ? 1 : 0;
}

bool GetTextoPortapapeles(char* buffer, int longitud) {
    if (!buffer || longitud <= 0 || InitVideo() != 0) return false;
    std::string nulo;
    char* texto;
    if (interno::IsSinHost()) {
        std::lock_guard<std::mutex> l(PortapapelesNulo().cerrojo);
        // Copied under the lock, because another thread may replace the shared string once the
        // lock is released; the pointer below refers to this local copy.
        nulo = PortapapelesNulo().texto;
        texto = nulo.data();
    } else {
        texto = Sdl().SDL_GetClipboardText();
    }
    if (!texto) return false;
    Latin1DeUtf8(texto, buffer, longitud);
    bool hay = texto[0] != '\0';
    // Only text from the host is freed; under null video the pointer belongs to the local string.
    if (texto != nulo.data()) Sdl().SDL_free(texto);
    return hay;
}

int Latin1DeUtf8(const char* utf8, char* buffer, int longitud) {
    if (!buffer || longitud <= 0) return 0;
    int n = 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8 ? utf8 : "");
    while (*p && n < longitud - 1) {
        unsigned cp;
        if (*p < 0x80) {
            cp = *p++;
        } else if ((*p & 0xE0) == 0xC0 && (p[1] & 0xC0) == 0x80) {
            // 0xC3 0xA9 gives (3 << 6) | 0x29 = 0xE9. Two bytes reach 0x7FF, so the result may
            // still lie outside Latin-1 and is tested when stored.
            cp = ((p[0] & 0x1Fu) << 6) | (p[1] & 0x3Fu);
            p += 2;
        } else {
            // Characters outside Latin-1 become '?'; skip the whole sequence.
            cp = '?';
            // Stepping over one byte first means even a stray continuation byte moves the loop on.
            ++p;
            while ((*p & 0xC0) == 0x80)
                ++p;
        }
        buffer[n++] = char(cp < 256 ? cp : '?');
    }
    buffer[n] = '\0';
    return n;
}

} // namespace plat

// The BMP writer and the screenshot numbering.
#include "EngineGrafico/Libreria/EscritorBMP.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <system_error>

#include "EngineGrafico/Libreria/Mezclas16.h"
#include "Plataforma/Traza.h"
#include "utils/LittleEndian.h"

namespace {

// Both entry points check this before opening a file, so an unusable description creates nothing
// on disk. The name is left out because WriteCaptura builds its own.
bool DescripcionValida(const CDescBMP& d) {
    return d.pixels && d.ancho > 0 && d.alto > 0 && d.ancho <= 65535 && d.alto <= 65535 &&
           (d.bitsPixel == 8 || d.bitsPixel == 16 || d.bitsPixel == 24 || d.bitsPixel == 32);
}

int Escribe(FILE* f, const CDescBMP& d) {
    uint32_t bytesPixel = uint32_t(d.bitsPixel) / 8;
    size_t paso = d.pitch > 0 ? size_t(d.pitch) : size_t(d.ancho) * bytesPixel;
    // BMP rows are padded to a multiple of four bytes: 5 pixels take 15 bytes, and (15 + 3) & ~3
    // gives 16.
    uint32_t bytesFila = (uint32_t(d.ancho) * 3 + 3) & ~3u;
    uint32_t tamImagen = bytesFila * uint32_t(d.alto);
    uint8_t cabecera[54] = {'B', 'M'};
    // The file size counts the 54 header bytes, the image and the two zero bytes written after the
    // last row.
    le::Store32(cabecera + 2, 54 + tamImagen + 2);
    le::Store32(cabecera + 10, 54);
    le::Store32(cabecera + 14, 40);
    le::Store32(cabecera + 18, uint32_t(d.ancho));
    le::Store32(cabecera + 22, uint32_t(d.alto));
    le::Store16(cabecera + 26, 1);
    le::Store16(cabecera + 28, 24);
    le::Store32(cabecera + 34, tamImagen);
    le::Store32(cabecera + 38, 72);
    le::Store32(cabecera + 42, 72);
    if (fwrite(cabecera, 1, 54, f) != 54) return 0;
    // Zeroed once and reused for every row; the pixel loops write only the first ancho x 3 bytes,
    // so the padding stays zero.
    std::unique_ptr<uint8_t[]> fila(new (std::nothrow) uint8_t[bytesFila]());
    if (!fila) return 0;
    const uint8_t* pixels = static_cast<const uint8_t*>(d.pixels);
    // A positive height in the header means rows are stored bottom up, so the last source row goes
    // out first.
    for (int32_t y = d.alto - 1; y >= 0; y--) {
        const uint8_t* s = pixels + size_t(y) * paso;
        uint8_t* o = fila.get();
        // One depth per picture: the choice is made per row, the pixels copied without it.
        switch (d.bitsPixel) {
        case 32:
        case 24:
            for (int32_t x = 0; x < d.ancho; x++)
                memcpy(o + size_t(x) * 3, s + size_t(x) * bytesPixel, 3);
            break;
        case 16:
            for (int32_t x = 0; x < d.ancho; x++) {
                uint32_t c = RGBDe565(le::Load16(s + size_t(x) * 2));
                o[x * 3] = uint8_t(c);
                o[x * 3 + 1] = uint8_t(c >> 8);
                o[x * 3 + 2] = uint8_t(c >> 16);
            }
            break;
        default:
            // Without a palette the row stays black as it was made.
            if (d.paleta)
                for (int32_t x = 0; x < d.ancho; x++)
                    memcpy(o + size_t(x) * 3, d.paleta + size_t(s[x]) * 3, 3);
            break;
        }
        if (fwrite(fila.get(), 1, bytesFila, f) != bytesFila) return 0;
    }
    const uint8_t relleno[2] = {0, 0};
    return fwrite(relleno, 1, 2, f) == 2 ? 1 : 0;
}

// Takes ownership of f and closes it on every path, which lets Escribe return early. Buffered data
// may reach the disk only in fclose, so a failure there also makes the result 0.
int EscribeCerrando(FILE* f, const CDescBMP& d) {
    int resultado = Escribe(f, d);
    if (fclose(f) != 0) resultado = 0;
    return resultado;
}

} // namespace

int WriteBMP(const CDescBMP& d) {
    // Checked before the open, since "wb" empties an existing file.
    if (!d.nombre || !DescripcionValida(d)) return 0;
    FILE* f = fopen(d.nombre, "wb");
    if (!f) return 0;
    return EscribeCerrando(f, d);
}

int WriteCaptura(const char* carpetaInstalacion, const CDescBMP& frame, char* ruta, int capacidad) {
    if (!DescripcionValida(frame)) return 0;
    // A null or empty folder becomes ".", which also keeps back() valid on the next line.
    std::string carpeta = carpetaInstalacion && *carpetaInstalacion ? carpetaInstalacion : ".";
    if (carpeta.back() != '/') carpeta += '/';
    carpeta += "OUTPUT/CAPTURAS/";
    std::error_code ec;
    // The error code is not examined: if the folder is missing, the fopen below fails and reports
    // it.
    std::filesystem::create_directories(carpeta, ec);
    for (int n = 1; n <= 999999; n++) {
        char nombre[32];
        snprintf(nombre, sizeof(nombre), "CP%06d.BMP", n);
        std::string completo = carpeta + nombre;
        // Exclusive creation: a number taken meanwhile by another writer is skipped, never replaced.
        FILE* f = fopen(completo.c_str(), "wbx");
        if (!f) {
            // Only a taken number moves on to the next; any other error ends the search.
            if (errno == EEXIST) continue;
            plat::Traza("Captura: no se pudo crear %s", completo.c_str());
            return 0;
        }
        if (!EscribeCerrando(f, frame)) return 0;
        if (ruta && capacidad > 0) {
            strncpy(ruta, completo.c_str(), size_t(capacidad) - 1);
            // strncpy adds no terminator when it cuts the path; a capacity of 10 keeps 9
            // characters and this zero.
            ruta[capacidad - 1] = 0;
        }
        return n;
    }
    return 0;
}

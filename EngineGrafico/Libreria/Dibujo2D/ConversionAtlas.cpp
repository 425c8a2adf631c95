// Run-length rows to ARGB texels: 16-bit rows, and palettised rows in their four variants (plain, 8-bit
// alpha pairs, 4-bit alpha pairs and nibble-packed). Counts are cut at the row's width and a row whose
// data ends early leaves its remaining texels transparent.
#include "EngineGrafico/Libreria/Dibujo2D/ConversionAtlas.h"

#include "EngineGrafico/Libreria/CImagen.h"
#include "EngineGrafico/Libreria/CPaleta.h"
#include "utils/LittleEndian.h"

#include <cstring>

namespace {

constexpr uint32_t kOpaco = 0xFF000000u, kMedio = 0x7F000000u;

uint32_t ARGBDe565(uint16_t c) {
    return uint32_t(c >> 11) << 19 | uint32_t((c >> 5) & 0x3f) << 10 | uint32_t(c & 0x1f) << 3;
}

// Reads one row's runs. `datos` walks the row; `fin` bounds the picture's data.
class CLectorFila {
public:
    CLectorFila(const uint8_t* datos, const uint8_t* fin) : m_p(datos), m_fin(fin) {}
    bool Quedan(uint32_t n) const { return m_p && uint64_t(m_fin - m_p) >= n; }
    uint8_t Byte() { return *m_p++; }
    const uint8_t* m_p;
    const uint8_t* m_fin;
};

enum class Variante { Plana, ParesAlfa8, ParesAlfa4, Nibbles, Bits16 };

Variante GetVariante(uint32_t flags) {
    if (flags & IMG_16BITS) return Variante::Bits16;
    if (flags & IMG_ALFA) return (flags & IMG_4BITS) ? Variante::Nibbles : Variante::ParesAlfa4;
    if (flags & IMG_TEXTURA) return Variante::ParesAlfa8;
    return Variante::Plana;
}

void ConvierteFila(Variante var, CLectorFila& r, uint32_t ancho, const uint32_t* tabla, uint32_t* d) {
    uint32_t col = 0;
    int clase = 0;
    bool pintada = false; // nibble-packed: runs alternate, starting transparent
    while (col < ancho && r.Quedan(1)) {
        uint32_t n = r.Byte();
        if (n > ancho - col) n = ancho - col;
        bool pares = var == Variante::ParesAlfa8 || var == Variante::ParesAlfa4;
        // Pair rows carry data in kinds 1 and 3 only; the others in every kind but 0.
        bool transparente = var == Variante::Nibbles ? !pintada : (clase == 0 || (pares && clase == 2));
        if (!transparente) {
            uint32_t bytesTexel = (pares || var == Variante::Bits16) ? 2 : 1;
            if (!r.Quedan(n * bytesTexel)) return;
            for (uint32_t k = 0; k < n; k++, col++) {
                switch (var) {
                case Variante::Bits16: {
                    uint16_t c = uint16_t(r.m_p[0] | r.m_p[1] << 8);
                    r.m_p += 2;
                    d[col] = ARGBDe565(c) | (clase == 2 ? kOpaco : kMedio);
                    break;
                }
                case Variante::Plana:
                    d[col] = (tabla[r.Byte()] & 0xFFFFFFu) | (clase == 2 ? kOpaco : kMedio);
                    break;
                case Variante::ParesAlfa8: {
                    uint32_t c = tabla[r.Byte()] & 0xFFFFFFu;
                    d[col] = c | uint32_t(r.Byte()) << 24;
                    break;
                }
                case Variante::ParesAlfa4: {
                    uint32_t c = tabla[r.Byte()] & 0xFFFFFFu;
                    uint32_t nivel = r.Byte();
                    d[col] = c | (nivel < 16 ? nivel * 16 : 255u) << 24;
                    break;
                }
                case Variante::Nibbles: {
                    uint8_t b = r.Byte();
                    d[col] = tabla[16 * (b & 15) + (b >> 4)];
                    break;
                }
                }
            }
        } else {
            col += n;
        }
        if (var == Variante::Nibbles) {
            if (n) pintada = !pintada;
        } else {
            clase = (clase + 1) & 3;
        }
    }
}

} // namespace

int ConvierteImagenARGB(const CImagenRLE* imagen, uint32_t* destino, uint32_t pasoFila) {
    if (!imagen || !destino || !imagen->m_ancho || !imagen->GetBloque() || !(imagen->m_flags & 2)) return 1;
    uint32_t flags = imagen->m_flags;
    Variante var = GetVariante(flags);

    uint32_t tabla[256] = {};
    const CPaleta* paleta = imagen->m_paleta;
    if (var != Variante::Bits16 && paleta && paleta->GetColores()) {
        const uint8_t* rgb = paleta->GetColores();
        uint32_t num = paleta->GetNumColores() < 256 ? paleta->GetNumColores() : 256;
        auto color = [&](uint32_t i) {
            return i < num ? uint32_t(rgb[3 * i]) << 16 | uint32_t(rgb[3 * i + 1]) << 8 | rgb[3 * i + 2] : 0u;
        };
        if (var == Variante::Nibbles) {
            for (uint32_t c = 0; c < 16; c++)
                for (uint32_t j = 0; j < 16; j++)
                    tabla[16 * c + j] = color(c) | (j * 16) << 24;
        } else {
            for (uint32_t i = 0; i < 256; i++)
                tabla[i] = color(i);
        }
    }

    const uint8_t* bloque = imagen->GetBloque();
    const uint8_t* datos = bloque + 4 * size_t(imagen->m_alto);
    const uint8_t* fin = bloque + imagen->GetTamBloque();
    for (uint32_t fila = 0; fila < imagen->m_alto; fila++) {
        uint32_t* d = destino + size_t(fila) * pasoFila;
        std::memset(d, 0, size_t(imagen->m_ancho) * 4);
        uint32_t offset = le::Load32(bloque + size_t(fila) * 4);
        CLectorFila r(offset < imagen->GetTamDatos() ? datos + offset : nullptr, fin);
        ConvierteFila(var, r, imagen->m_ancho, tabla, d);
    }
    return 0;
}

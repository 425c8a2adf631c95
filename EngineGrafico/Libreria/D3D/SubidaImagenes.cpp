// Row decoding of run-length pictures for texture uploads and the conversion of each texel into the
// destination's format.
#include "EngineGrafico/Libreria/D3D/SubidaImagenes.h"

#include <cstring>

#include "EngineGrafico/Libreria/CImagen.h"
#include "EngineGrafico/Libreria/D3D/CGestorTexturas.h"
#include "Plataforma/Traza.h"
#include "utils/LittleEndian.h"

using namespace d3d;

namespace {

enum Variante { VAR_16BITS, VAR_PLANA, VAR_PARES8, VAR_PARES4, VAR_NIBBLES };

Variante GetVariante(uint32_t flags) {
    if (flags & IMG_16BITS) return VAR_16BITS;
    if ((flags & IMG_ALFA) && (flags & IMG_4BITS)) return VAR_NIBBLES;
    if (flags & IMG_ALFA) return VAR_PARES4;
    if (flags & IMG_TEXTURA) return VAR_PARES8;
    return VAR_PLANA; // 4-bit indices without alpha are read as plain rows too
}

// Calls f(column, kind, value, alpha) for every pixel the row covers; kind 0 is transparent. For the
// 16-bit variant value is the RGB565 pixel; otherwise the palette index (nibble-packed: the swapped byte).
// Stops, answering false, when the row's data runs out.
template <class F>
bool RecorreFila(Variante var, const uint8_t* p, const uint8_t* fin, uint32_t ancho, F&& f) {
    uint32_t col = 0;
    uint32_t tipo = 0;
    while (col < ancho) {
        if (p >= fin) return false;
        uint32_t n = *p++;
        if (n > ancho - col) n = ancho - col;
        if (var == VAR_NIBBLES) {
            if (tipo == 1) {
                if (size_t(fin - p) < n) return false;
                for (uint32_t i = 0; i < n; i++) {
                    uint8_t b = p[i];
                    f(col + i, 1u, uint32_t(uint8_t(b << 4 | b >> 4)), uint32_t(b >> 4) * 16);
                }
                p += n;
            } else {
                for (uint32_t i = 0; i < n; i++)
                    f(col + i, 0u, 0u, 0u);
            }
            // An empty run keeps the state.
            if (n) tipo ^= 1;
            col += n;
            continue;
        }
        bool conDatos = tipo != 0 && (var == VAR_PLANA || var == VAR_16BITS || tipo != 2);
        if (!conDatos) {
            for (uint32_t i = 0; i < n; i++)
                f(col + i, 0u, 0u, 0u);
        } else {
            size_t bytes = size_t(n) * (var == VAR_PLANA ? 1 : 2);
            if (size_t(fin - p) < bytes) return false;
            for (uint32_t i = 0; i < n; i++) {
                switch (var) {
                case VAR_16BITS:
                    f(col + i, tipo, uint32_t(le::Load16(p + 2 * i)), 0u);
                    break;
                case VAR_PLANA:
                    f(col + i, tipo, uint32_t(p[i]), 0u);
                    break;
                case VAR_PARES8:
                    f(col + i, tipo, uint32_t(p[2 * i]), uint32_t(p[2 * i + 1]));
                    break;
                default: {
                    uint32_t nivel = p[2 * i + 1];
                    f(col + i, tipo, uint32_t(p[2 * i]), nivel < 16 ? nivel * 16 : 255u);
                    break;
                }
                }
            }
            p += bytes;
        }
        col += n;
        tipo = (tipo + 1) & 3;
    }
    return true;
}

void Escribe16(uint8_t* d, uint32_t v) {
    le::Store16(d, uint16_t(v));
}
void Escribe32(uint8_t* d, uint32_t v) {
    le::Store32(d, v);
}

// An ARGB colour in a texture format; false for a format these routines do not write.
bool EscribeColor(uint32_t formato, uint8_t* d, uint32_t argb) {
    uint32_t a = argb >> 24, r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    switch (formato) {
    case D3DFMT_A8R8G8B8:
        Escribe32(d, argb);
        return true;
    case D3DFMT_R5G6B5:
        Escribe16(d, (r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
        return true;
    case D3DFMT_A1R5G5B5:
        Escribe16(d, (a >> 7) << 15 | (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3));
        return true;
    case D3DFMT_A4R4G4B4:
        Escribe16(d, (a >> 4) << 12 | (r >> 4) << 8 | (g >> 4) << 4 | (b >> 4));
        return true;
    default:
        return false;
    }
}

// 16-bit pixels become 32-bit colours: the channels shifted up, alpha 255 in kind 2 and 128 in kinds 1 and 3.
uint32_t Color16(uint32_t p, uint32_t tipo) {
    uint32_t alfa = tipo == 2 ? 255u : 128u;
    return alfa << 24 | ((p >> 11) & 31) << 19 | ((p >> 5) & 63) << 10 | (p & 31) << 3;
}

// Converts one row into `destino` in `formato`; texels this variant and format do not handle stay as they
// were.
void ConvertFilaImagen(Variante var, uint32_t formato, const uint32_t* paleta, const uint8_t* p,
                       const uint8_t* fin, uint32_t ancho, uint8_t* destino) {
    uint32_t bpp = BytesPorPixelFormato(formato);
    if (!bpp) return;
    RecorreFila(var, p, fin, ancho, [&](uint32_t col, uint32_t tipo, uint32_t valor, uint32_t alfa) {
        uint8_t* d = destino + size_t(col) * bpp;
        if (var == VAR_16BITS) {
            // Written in the texture's own format.
            if (tipo == 0)
                EscribeColor(formato, d, 0);
            else if (formato == D3DFMT_R5G6B5)
                Escribe16(d, valor);
            else
                EscribeColor(formato, d, Color16(valor, tipo));
            return;
        }
        if (formato == D3DFMT_P8) {
            if (var == VAR_PLANA || var == VAR_NIBBLES) *d = tipo ? uint8_t(valor) : 0;
            return;
        }
        if (formato == D3DFMT_R5G6B5 && var != VAR_PLANA) return;
        if (formato != D3DFMT_A8R8G8B8 && formato != D3DFMT_R5G6B5) return;
        uint32_t color = 0;
        if (tipo) {
            uint32_t c = paleta[valor & 0xFF];
            switch (var) {
            case VAR_PLANA:
                color = (tipo & 1) ? (c & 0x00FFFFFFu) | ((c >> 25) << 24) : c;
                break;
            case VAR_NIBBLES:
                color = c;
                break;
            default:
                color = (c & 0x00FFFFFFu) | alfa << 24;
                break;
            }
        }
        EscribeColor(formato, d, color);
    });
}

const CImagenRLE* ComoRLE(const CImagen* imagen) {
    if (!imagen || !(imagen->m_flags & 2) || imagen->GetTipo() != 2 || !imagen->m_ancho) return nullptr;
    return dynamic_cast<const CImagenRLE*>(imagen);
}

// Calls f(row, data, end) for every row whose offset lies inside the row data.
template <class F> bool ParaFilas(const CImagenRLE* img, F&& f) {
    const uint8_t* bloque = img->GetBloque();
    if (!bloque) return false;
    const uint8_t* datos = bloque + size_t(img->m_alto) * 4;
    const uint8_t* fin = datos + img->GetTamDatos();
    for (uint32_t fila = 0; fila < img->m_alto; fila++) {
        uint32_t offset = le::Load32(bloque + size_t(fila) * 4);
        if (offset >= img->GetTamDatos()) {
            plat::Traza("SubidaImagenes: fila %u fuera de los datos", fila);
            continue;
        }
        f(fila, datos + offset, fin);
    }
    return true;
}

void PaletaPorDefecto(const CImagen* img, Variante var, uint32_t* salida) {
    memset(salida, 0, 256 * 4);
    CGestorTexturas::BuildPaletaD3D(img->m_paleta, salida, 255,
                                    var == VAR_NIBBLES ? PALETA_REJILLA_16 : PALETA_ALFA_FIJA);
}

int Convierte(const CImagenRLE* img, uint8_t* destino, int32_t paso, uint32_t formato,
              const uint32_t* paleta) {
    Variante var = GetVariante(img->m_flags);
    uint32_t propia[256];
    if (!paleta && var != VAR_16BITS) {
        PaletaPorDefecto(img, var, propia);
        paleta = propia;
    }
    ParaFilas(img, [&](uint32_t fila, const uint8_t* p, const uint8_t* fin) {
        ConvertFilaImagen(var, formato, paleta, p, fin, img->m_ancho, destino + ptrdiff_t(fila) * paso);
    });
    return 0;
}

int ConvierteAlfa(const CImagenRLE* img, uint8_t* destino, int32_t paso, uint32_t formato) {
    uint32_t bpp = BytesPorPixelFormato(formato);
    if (!bpp) return 0;
    ParaFilas(img, [&](uint32_t fila, const uint8_t* p, const uint8_t* fin) {
        uint8_t* linea = destino + ptrdiff_t(fila) * paso;
        RecorreFila(VAR_PLANA, p, fin, img->m_ancho, [&](uint32_t col, uint32_t tipo, uint32_t v, uint32_t) {
            uint8_t* d = linea + size_t(col) * bpp;
            switch (formato) {
            case D3DFMT_A8R8G8B8:
                if (tipo)
                    d[3] = uint8_t(v);
                else
                    Escribe32(d, 0);
                break;
            case D3DFMT_A4R4G4B4:
                Escribe16(d, tipo ? (v & 0xF0) << 8 : 0);
                break;
            case D3DFMT_A8:
            case D3DFMT_P8:
                *d = tipo ? uint8_t(v) : 0;
                break;
            case D3DFMT_A8L8:
                Escribe16(d, tipo ? v << 8 : 0);
                break;
            default:
                break;
            }
        });
    });
    return 0;
}

CTexturaD3D* Textura(int32_t slot) {
    CGestorTexturas* pool = g_pDispositivoD3D ? g_pDispositivoD3D->GetGestorTexturas() : nullptr;
    return pool ? pool->GetTextura(slot) : nullptr;
}

} // namespace

uint32_t LadoTextura(uint32_t lado) {
    for (uint32_t l = 16; l <= 1024; l *= 2)
        if (lado <= l) return l;
    return 0;
}

int UploadImagenTextura(const CImagen* imagen, int32_t slot, int32_t x, int32_t y, const uint32_t* paleta) {
    const CImagenRLE* img = ComoRLE(imagen);
    if (!img) return 1;
    CTexturaD3D* t = Textura(slot);
    CRectD3D rect{x, y, int32_t(img->m_ancho), int32_t(img->m_alto)};
    int32_t pitch = 0;
    uint8_t* bits = t ? t->Lock(&rect, &pitch) : nullptr;
    if (!bits) {
        plat::Traza("UploadImagenTextura: la textura %d no se pudo bloquear", slot);
        return 1;
    }
    // Rows step by the pitch of the lock: a texture's rows may be longer than its width.
    Convierte(img, bits, pitch, t->m_formato, paleta);
    t->Unlock();
    return 0;
}

int UploadImagenEnTextura(const CImagen* imagen, int32_t slot, int32_t x, int32_t y) {
    const CImagenRLE* img = ComoRLE(imagen);
    if (!img) return 1;
    CTexturaD3D* t = Textura(slot);
    CRectD3D rect{x, y, int32_t(img->m_ancho), int32_t(img->m_alto)};
    int32_t pitch = 0;
    uint8_t* bits = t ? t->Lock(&rect, &pitch) : nullptr;
    if (!bits) {
        plat::Traza("UploadImagenEnTextura: la textura %d no se pudo bloquear", slot);
        return 1;
    }
    ConvierteAlfa(img, bits, pitch, t->m_formato);
    t->Unlock();
    return 0;
}

int CopyImagenEnBuffer(const CImagen* imagen, uint8_t* buffer, int32_t pasoFila, uint32_t formato,
                       const uint32_t* paleta) {
    const CImagenRLE* img = ComoRLE(imagen);
    if (!img || !buffer) return 1;
    return Convierte(img, buffer, pasoFila, formato, paleta);
}

int CopyImagenAlfaEnBuffer(const CImagen* imagen, uint8_t* buffer, int32_t pasoFila, uint32_t formato) {
    const CImagenRLE* img = ComoRLE(imagen);
    if (!img || !buffer) return 1;
    return ConvierteAlfa(img, buffer, pasoFila, formato);
}

// Row decoding of run-length pictures for texture uploads and the conversion of each texel into the
// destination's format.
#include "EngineGrafico/Libreria/D3D/SubidaImagenes.h"

#include <cstring>

#include "EngineGrafico/Libreria/CImagen.h"
#include "EngineGrafico/Libreria/D3D/CGestorTexturas.h"
#include "EngineGrafico/Libreria/D3D/FilasDispositivo.h"
#include "EngineGrafico/Libreria/Mezclas16.h"
#include "Plataforma/Traza.h"
#include "utils/LittleEndian.h"

using namespace d3d;

namespace {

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
        Escribe16(d, RGB565De(r, g, b));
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
uint32_t Color16(uint32_t p, int clase) {
    uint32_t alfa = clase == CLASE_OPACO ? 255u : 128u;
    return alfa << 24 | RGBDe565(p);
}

// Converts one row into `destino` in `formato`; texels this variant and format do not handle stay as they
// were.
void ConvertFilaImagen(VarianteFila var, uint32_t formato, const uint32_t* paleta, const uint8_t* p,
                       const uint8_t* fin, uint32_t ancho, uint8_t* destino) {
    uint32_t bpp = BytesPorPixelFormato(formato);
    if (!bpp) return;
    RecorreFilaDispositivo(var, p, fin, ancho, [&](uint32_t col, int clase, uint32_t valor, uint32_t alfa) {
        uint8_t* d = destino + size_t(col) * bpp;
        if (var == VAR_16BITS) {
            // Written in the texture's own format.
            if (clase == 0)
                EscribeColor(formato, d, 0);
            else if (formato == D3DFMT_R5G6B5)
                Escribe16(d, valor);
            else
                EscribeColor(formato, d, Color16(valor, clase));
            return;
        }
        if (formato == D3DFMT_P8) {
            if (var == VAR_PLANA || var == VAR_4BITS || var == VAR_NIBBLES) *d = clase ? uint8_t(valor) : 0;
            return;
        }
        bool plana = var == VAR_PLANA || var == VAR_4BITS;
        if (formato == D3DFMT_R5G6B5 && !plana) return;
        if (formato != D3DFMT_A8R8G8B8 && formato != D3DFMT_R5G6B5) return;
        uint32_t color = 0;
        if (clase) {
            uint32_t c = paleta[valor & 0xFF];
            if (plana)
                color = clase == CLASE_TRANSLUCIDO ? (c & 0x00FFFFFFu) | ((c >> 25) << 24) : c;
            else if (var == VAR_NIBBLES)
                color = c;
            else
                color = (c & 0x00FFFFFFu) | alfa << 24;
        }
        EscribeColor(formato, d, color);
    });
}

// The texel each (class, value) of a row becomes, already in the destination's format, for the variants
// and formats where it depends on nothing else; the rows then take one load and one store a texel, where the
// choices above, made again for every texel, were most of a menu's start.
struct CTablaTexels {
    uint32_t texel[3][256];
    uint32_t bpp;
};

bool PreparaTabla(VarianteFila var, uint32_t formato, const uint32_t* paleta, CTablaTexels& t) {
    const bool plana = var == VAR_PLANA || var == VAR_4BITS;
    if (!plana && var != VAR_NIBBLES) return false;
    t.bpp = BytesPorPixelFormato(formato);
    if (formato == D3DFMT_P8) {
        for (uint32_t v = 0; v < 256; v++) {
            t.texel[0][v] = 0;
            t.texel[CLASE_TRANSLUCIDO][v] = t.texel[CLASE_OPACO][v] = v;
        }
        return t.bpp == 1;
    }
    if (!(formato == D3DFMT_A8R8G8B8 || (formato == D3DFMT_R5G6B5 && plana)) || !paleta) return false;
    for (int clase = 0; clase < 3; clase++)
        for (uint32_t v = 0; v < 256; v++) {
            uint32_t color = 0;
            if (clase) {
                const uint32_t c = paleta[v];
                color = plana && clase == CLASE_TRANSLUCIDO ? (c & 0x00FFFFFFu) | ((c >> 25) << 24) : c;
            }
            uint8_t bytes[4] = {};
            EscribeColor(formato, bytes, color);
            t.texel[clase][v] = le::Load32(bytes);
        }
    return t.bpp == 2 || t.bpp == 4;
}

// Plain rows a run at a time: a transparent run is zeros in every format, an indexed one its indices
// themselves, and otherwise one table row serves the whole run.
void ConvertFilaPlana(uint32_t formato, const CTablaTexels& t, const uint8_t* p, const uint8_t* fin,
                      uint32_t ancho, uint8_t* destino) {
    constexpr unsigned k = RECORRE_TRANSPARENTES | RECORRE_RECORTA;
    const uint32_t bpp = t.bpp;
    RecorreTramos<CodPlana, k>(p, fin, ancho, [&](uint32_t col, int clase, const uint8_t* d, uint32_t n) {
        uint8_t* o = destino + size_t(col) * bpp;
        if (!d) {
            memset(o, 0, size_t(n) * bpp);
        } else if (formato == D3DFMT_P8) {
            memcpy(o, d, n);
        } else {
            const uint32_t* fila = t.texel[clase];
            if (bpp == 4)
                for (uint32_t i = 0; i < n; i++)
                    Escribe32(o + size_t(i) * 4, fila[d[i]]);
            else
                for (uint32_t i = 0; i < n; i++)
                    Escribe16(o + size_t(i) * 2, fila[d[i]]);
        }
    });
}

template <uint32_t Bpp>
void ConvertFilaTabla(VarianteFila var, const CTablaTexels& t, const uint8_t* p, const uint8_t* fin,
                      uint32_t ancho, uint8_t* destino) {
    RecorreFilaDispositivo(var, p, fin, ancho, [&](uint32_t col, int clase, uint32_t valor, uint32_t) {
        uint8_t* d = destino + size_t(col) * Bpp;
        const uint32_t texel = t.texel[clase][valor & 0xFF];
        if constexpr (Bpp == 4)
            Escribe32(d, texel);
        else if constexpr (Bpp == 2)
            Escribe16(d, texel);
        else
            *d = uint8_t(texel);
    });
}

const CImagenRLE* ComoRLE(const CImagen* imagen) {
    if (!imagen || !(imagen->m_flags & 2) || imagen->GetTipo() != 2 || !imagen->m_ancho) return nullptr;
    return dynamic_cast<const CImagenRLE*>(imagen);
}

void PaletaPorDefecto(const CImagen* img, VarianteFila var, uint32_t* salida) {
    memset(salida, 0, 256 * 4);
    CGestorTexturas::BuildPaletaD3D(img->m_paleta, salida, 255,
                                    var == VAR_NIBBLES ? PALETA_REJILLA_16 : PALETA_ALFA_FIJA);
}

int Convierte(const CImagenRLE* img, uint8_t* destino, int32_t paso, uint32_t formato,
              const uint32_t* paleta) {
    VarianteFila var = GetVarianteFila(img->m_flags);
    uint32_t propia[256];
    if (!paleta && var != VAR_16BITS) {
        PaletaPorDefecto(img, var, propia);
        paleta = propia;
    }
    // The table costs its 768 entries before the first texel: a smaller picture (the per-frame atlas
    // uploads many) converts texel by texel instead.
    const bool grande = uint64_t(img->m_ancho) * img->m_alto >= 3 * 256;
    CTablaTexels tabla;
    if (var != VAR_16BITS && grande && PreparaTabla(var, formato, paleta, tabla)) {
        ParaFilasDispositivo(*img, [&](uint32_t fila, const uint8_t* p, const uint8_t* fin) {
            uint8_t* linea = destino + ptrdiff_t(fila) * paso;
            if (var == VAR_PLANA)
                ConvertFilaPlana(formato, tabla, p, fin, img->m_ancho, linea);
            else if (tabla.bpp == 4)
                ConvertFilaTabla<4>(var, tabla, p, fin, img->m_ancho, linea);
            else if (tabla.bpp == 2)
                ConvertFilaTabla<2>(var, tabla, p, fin, img->m_ancho, linea);
            else
                ConvertFilaTabla<1>(var, tabla, p, fin, img->m_ancho, linea);
        });
        return 0;
    }
    ParaFilasDispositivo(*img, [&](uint32_t fila, const uint8_t* p, const uint8_t* fin) {
        ConvertFilaImagen(var, formato, paleta, p, fin, img->m_ancho, destino + ptrdiff_t(fila) * paso);
    });
    return 0;
}

int ConvierteAlfa(const CImagenRLE* img, uint8_t* destino, int32_t paso, uint32_t formato) {
    uint32_t bpp = BytesPorPixelFormato(formato);
    if (!bpp) return 0;
    ParaFilasDispositivo(*img, [&](uint32_t fila, const uint8_t* p, const uint8_t* fin) {
        uint8_t* linea = destino + ptrdiff_t(fila) * paso;
        RecorreFilaDispositivo(VAR_PLANA, p, fin, img->m_ancho,
                               [&](uint32_t col, int clase, uint32_t v, uint32_t) {
                                   uint8_t* d = linea + size_t(col) * bpp;
                                   switch (formato) {
                                   case D3DFMT_A8R8G8B8:
                                       if (clase)
                                           d[3] = uint8_t(v);
                                       else
                                           Escribe32(d, 0);
                                       break;
                                   case D3DFMT_A4R4G4B4:
                                       Escribe16(d, clase ? (v & 0xF0) << 8 : 0);
                                       break;
                                   case D3DFMT_A8:
                                   case D3DFMT_P8:
                                       *d = clase ? uint8_t(v) : 0;
                                       break;
                                   case D3DFMT_A8L8:
                                       Escribe16(d, clase ? v << 8 : 0);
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

// Locks the picture's rectangle at (x, y) of the slot's texture and hands the texels, their pitch and
// format to `convierte`; rows step by the pitch of the lock, as a texture's rows may be longer than its
// width.
template <class F>
int SubeImagen(const CImagen* imagen, int32_t slot, int32_t x, int32_t y, const char* quien, F&& convierte) {
    const CImagenRLE* img = ComoRLE(imagen);
    if (!img) return 1;
    CTexturaD3D* t = Textura(slot);
    CRectD3D rect{x, y, int32_t(img->m_ancho), int32_t(img->m_alto)};
    int32_t pitch = 0;
    uint8_t* bits = t ? t->Lock(&rect, &pitch) : nullptr;
    if (!bits) {
        plat::Traza("%s: la textura %d no se pudo bloquear", quien, slot);
        return 1;
    }
    convierte(img, bits, pitch, t->m_formato);
    t->Unlock();
    return 0;
}

int UploadImagenTextura(const CImagen* imagen, int32_t slot, int32_t x, int32_t y, const uint32_t* paleta) {
    return SubeImagen(imagen, slot, x, y, "UploadImagenTextura",
                      [&](const CImagenRLE* img, uint8_t* bits, int32_t pitch, uint32_t formato) {
                          Convierte(img, bits, pitch, formato, paleta);
                      });
}

int UploadImagenEnTextura(const CImagen* imagen, int32_t slot, int32_t x, int32_t y) {
    return SubeImagen(imagen, slot, x, y, "UploadImagenEnTextura", ConvierteAlfa);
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

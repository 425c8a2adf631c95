// Writer of "FCDE" streamed background files (header only, shared by the escritor_fcde tool, the tests,
// the fuzz seeds and the benchmark): colour blocks coded against the file's own colour levels, coded
// height layers, one level record per zoom index.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "utils/LittleEndian.h"

namespace fcde {

constexpr uint32_t LADO = 64;
constexpr uint32_t ABSENTE = 0xFFFFFFFFu;

// A picture: RGB888 per pixel, row by row, and optional heights (two layers, 0 nearest).
struct Imagen {
    uint32_t ancho = 0, alto = 0;
    std::vector<uint8_t> rgb;           // 3 bytes a pixel
    std::vector<uint16_t> capa1, capa2; // empty: every height 0
    std::vector<uint8_t> ausentes;      // per tile of the full-scale level: 1 leaves that tile out
};

struct Camara {
    Imagen imagen;
    std::vector<uint32_t> zooms{0}; // zoom indices of its levels, 0..5
    int32_t valorA = 0, valorB = 0;
    float cerca = 10.0f, lejos = 1000.0f; // the header's near and far values
    // Tile changes of the full-scale level (zoom index 0): {event key, column, row}; the new tile is the same
    // picture with its colours inverted.
    std::vector<std::array<uint32_t, 3>> cambios;
};

inline float Escala(uint32_t zoom) {
    static constexpr float E[6] = {1.0f, 0.7f, 0.5f, 0.35f, 0.25f, 0.17f};
    return zoom < 6 ? E[zoom] : 1.0f;
}

// The colour levels every file of this writer carries: luma as is, Cb and Cr in 32 even steps.
inline void Niveles(uint8_t niveles[320]) {
    for (int i = 0; i < 256; ++i)
        niveles[i] = uint8_t(i);
    for (int i = 0; i < 32; ++i)
        niveles[256 + i] = niveles[288 + i] = uint8_t((i * 255 + 15) / 31);
}

inline int32_t Limita(int32_t v, int32_t a, int32_t b) {
    return v < a ? a : v > b ? b : v;
}

// The RGB565 pixel the reader makes of a colour code, by the reader's own formula.
inline uint16_t PixelCodigo(uint32_t codigo) {
    uint8_t n[320];
    Niveles(n);
    const int32_t y = n[((codigo >> 14) << 4) | (codigo & 15)], cb = n[256 + ((codigo >> 9) & 31)],
                  cr = n[288 + ((codigo >> 4) & 31)];
    const int32_t r = Limita((256 * y + 358 * cr - 45875) >> 8, 0, 255);
    const int32_t g = Limita((256 * y - 183 * cr - 87 * cb + 34667) >> 8, 0, 255);
    const int32_t b = Limita((256 * y + 454 * cb - 58129) >> 8, 0, 255);
    return uint16_t((r & 0xF8) << 8 | (g & 0xFC) << 3 | b >> 3);
}

namespace detalle {

inline void YUV(const uint8_t* p, int32_t& y, int32_t& cb, int32_t& cr) {
    const float r = p[0], g = p[1], b = p[2];
    const float yf = 0.299f * r + 0.587f * g + 0.114f * b;
    y = Limita(int32_t(std::lround(yf)), 0, 255);
    cb = Limita(int32_t(std::lround(128.0f + (b - yf) / 1.772f)), 0, 255);
    cr = Limita(int32_t(std::lround(128.0f + (r - yf) / 1.402f)), 0, 255);
}

// One 8 x 8 block at (x0, y0) of a picture (pixels outside it black). `esperado` (64 pixels, may be
// null) receives what the reader will decode.
inline void Bloque(const Imagen& im, uint32_t x0, uint32_t y0, uint8_t* salida, uint16_t* esperado) {
    int32_t Y[8][8], CB[8][8], CR[8][8];
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 8; ++x) {
            static const uint8_t negro[3] = {0, 0, 0};
            const uint32_t px = x0 + x, py = y0 + y;
            const uint8_t* p =
                px < im.ancho && py < im.alto ? &im.rgb[(size_t(py) * im.ancho + px) * 3] : negro;
            YUV(p, Y[y][x], CB[y][x], CR[y][x]);
        }
    uint32_t palabras[14] = {};
    uint32_t banco[4], paleta[16];
    for (int q = 0; q < 4; ++q) {
        int32_t suma = 0;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                suma += Y[(q >> 1) * 4 + y][(q & 1) * 4 + x];
        banco[q] = uint32_t(Limita((suma / 16 - 8 + 8) >> 4, 0, 15));
        palabras[0] |= banco[q] << (12 - 4 * q);
    }
    for (int c = 0; c < 16; ++c) {
        const int cy = (c / 4) * 2, cx = (c % 4) * 2;
        int32_t scb = 0, scr = 0;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) {
                scb += CB[cy + y][cx + x];
                scr += CR[cy + y][cx + x];
            }
        const uint32_t u = uint32_t(Limita(int32_t(std::lround(scb / 4.0f * 31.0f / 255.0f)), 0, 31));
        const uint32_t v = uint32_t(Limita(int32_t(std::lround(scr / 4.0f * 31.0f / 255.0f)), 0, 31));
        paleta[c] = u << 5 | v;
        // 10-bit palette numbers from the most significant bit of word 1 on.
        const uint32_t bit = 10 * uint32_t(c);
        for (uint32_t b = 0; b < 10; ++b)
            if (paleta[c] >> (9 - b) & 1) palabras[1 + (bit + b) / 32] |= 1u << (31 - (bit + b) % 32);
    }
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const int c = (y / 2) * 4 + x / 2, q = (y / 4) * 2 + x / 4;
            const uint32_t i = uint32_t(Limita(Y[y][x] - int32_t(banco[q] * 16), 0, 15));
            palabras[6 + y] |= i << (28 - 4 * x);
            if (esperado) esperado[y * 8 + x] = PixelCodigo(banco[q] * 16384 + paleta[c] * 16 + i);
        }
    for (int i = 0; i < 14; ++i)
        le::Store32(salida + 4 * i, palabras[i]);
}

// Layer 1 row by row: a constant row as one fill, runs of equal heights as repeats, the rest one by one.
inline void CodificaCapa1(const uint16_t* c, std::vector<uint16_t>& w) {
    for (int f = 0; f < 64; ++f) {
        const uint16_t* fila = c + f * 64;
        if (std::all_of(fila, fila + 64, [&](uint16_t v) { return v == fila[0]; })) {
            w.push_back(65100);
            w.push_back(fila[0]);
            continue;
        }
        for (int x = 0; x < 64;) {
            int n = 1;
            while (x + n < 64 && fila[x + n] == fila[x] && n < 99)
                ++n;
            if (n >= 3) {
                w.push_back(uint16_t(65000 + n));
                w.push_back(fila[x]);
            } else {
                for (int k = 0; k < n; ++k)
                    w.push_back(fila[x + k]);
            }
            x += n;
        }
    }
}

} // namespace detalle

// The data of one tile: header, 64 colour blocks, coded heights. `esperado` (64 x 64, may be null)
// receives the pixels the reader will decode.
inline std::vector<uint8_t> Tesela(const Imagen& im, uint32_t columna, uint32_t fila, uint16_t* esperado,
                                   bool invierte = false) {
    std::vector<uint8_t> t(8 + 64 * 56);
    Imagen copia;
    const Imagen* fuente = &im;
    if (invierte) {
        copia = im;
        for (uint8_t& b : copia.rgb)
            b = uint8_t(255 - b);
        fuente = &copia;
    }
    uint16_t bloque[64];
    for (uint32_t k = 0; k < 64; ++k) {
        const uint32_t bx = k % 8, by = k / 8;
        detalle::Bloque(*fuente, columna * LADO + 8 * bx, fila * LADO + 8 * by, &t[8 + 56 * k],
                        esperado ? bloque : nullptr);
        if (esperado)
            for (uint32_t y = 0; y < 8; ++y)
                for (uint32_t x = 0; x < 8; ++x)
                    esperado[(8 * by + y) * 64 + 8 * bx + x] = bloque[y * 8 + x];
    }
    uint16_t c1[64 * 64], c2[64 * 64];
    for (uint32_t y = 0; y < 64; ++y)
        for (uint32_t x = 0; x < 64; ++x) {
            const uint32_t px = columna * LADO + x, py = fila * LADO + y;
            const bool dentro = px < im.ancho && py < im.alto;
            const size_t i = size_t(py) * im.ancho + px;
            c1[y * 64 + x] = dentro && !im.capa1.empty() ? std::min<uint16_t>(im.capa1[i], 65000) : 0;
            c2[y * 64 + x] =
                dentro && !im.capa2.empty() ? std::min<uint16_t>(im.capa2[i], 65000) : c1[y * 64 + x];
        }
    std::vector<uint16_t> w;
    const bool iguales = std::equal(c1, c1 + 64 * 64, c2);
    w.push_back(iguales ? 65301 : 65302);
    detalle::CodificaCapa1(c1, w);
    if (!iguales)
        for (int i = 0; i < 64 * 64;) {
            int n = 0;
            while (i + n < 64 * 64 && (i + n) / 64 == i / 64 && c2[i + n] == c1[i + n] && n < 535)
                ++n;
            if (n > 0) {
                w.push_back(uint16_t(65000 + n));
                i += n;
            } else {
                w.push_back(c2[i++]);
            }
        }
    for (uint16_t v : w) {
        t.push_back(uint8_t(v));
        t.push_back(uint8_t(v >> 8));
    }
    return t;
}

// The picture scaled to a level (nearest pixel).
inline Imagen Reduce(const Imagen& im, float escala) {
    if (escala >= 1.0f) return im;
    Imagen r;
    r.ancho = std::max(1u, uint32_t(std::ceil(float(im.ancho) * escala)));
    r.alto = std::max(1u, uint32_t(std::ceil(float(im.alto) * escala)));
    r.rgb.resize(size_t(r.ancho) * r.alto * 3);
    const bool alturas = !im.capa1.empty();
    if (alturas) r.capa1.resize(size_t(r.ancho) * r.alto);
    if (!im.capa2.empty()) r.capa2.resize(size_t(r.ancho) * r.alto);
    for (uint32_t y = 0; y < r.alto; ++y)
        for (uint32_t x = 0; x < r.ancho; ++x) {
            const uint32_t sx = std::min(im.ancho - 1, uint32_t(float(x) / escala));
            const uint32_t sy = std::min(im.alto - 1, uint32_t(float(y) / escala));
            const size_t s = size_t(sy) * im.ancho + sx, d = size_t(y) * r.ancho + x;
            memcpy(&r.rgb[d * 3], &im.rgb[s * 3], 3);
            if (alturas) r.capa1[d] = im.capa1[s];
            if (!im.capa2.empty()) r.capa2[d] = im.capa2[s];
        }
    return r;
}

// The whole file. Version 0x00040000 unless told otherwise.
inline std::vector<uint8_t> Escribe(const std::vector<Camara>& camaras, uint32_t version = 0x00040000) {
    std::vector<uint8_t> f(77 + 36 + 320, 0);
    memcpy(f.data(), "FCDE", 4);
    le::Store32(&f[4], version);
    le::Store32(&f[8], 1);
    for (size_t v = 0; v < camaras.size() && v < 4; ++v) {
        le::Store32(&f[13 + 8 * v], uint32_t(camaras[v].valorA));
        le::Store32(&f[17 + 8 * v], uint32_t(camaras[v].valorB));
        le::StoreF32(&f[45 + 4 * v], camaras[v].cerca);
        le::StoreF32(&f[61 + 4 * v], camaras[v].lejos);
    }
    Niveles(&f[113]);
    auto tesela = [&f](const std::vector<uint8_t>& datos) {
        // No tile ever starts at 65,535, which reads as an absent tile.
        if (f.size() == 0xFFFF) f.push_back(0);
        const uint32_t o = uint32_t(f.size());
        f.insert(f.end(), datos.begin(), datos.end());
        return o;
    };
    const uint32_t nz = camaras.empty() ? 0 : uint32_t(camaras[0].zooms.size());
    std::vector<uint32_t> registros;
    for (const Camara& cam : camaras) {
        for (uint32_t j = 0; j < nz; ++j) {
            const uint32_t zoom = j < cam.zooms.size() ? cam.zooms[j] : 0;
            const Imagen nivel = Reduce(cam.imagen, Escala(zoom));
            const uint32_t cols = (nivel.ancho + 63) / 64, filas = (nivel.alto + 63) / 64;
            std::vector<uint32_t> offsets(size_t(cols) * filas);
            for (uint32_t r = 0; r < filas; ++r)
                for (uint32_t c = 0; c < cols; ++c) {
                    const size_t i = size_t(r) * cols + c;
                    const bool ausente =
                        zoom == 0 && i < cam.imagen.ausentes.size() && cam.imagen.ausentes[i];
                    offsets[i] = ausente ? ABSENTE : tesela(Tesela(nivel, c, r, nullptr));
                }
            std::vector<std::array<uint32_t, 4>> cambios;
            if (zoom == 0)
                for (const auto& c : cam.cambios)
                    cambios.push_back({c[0], c[1], c[2], tesela(Tesela(nivel, c[1], c[2], nullptr, true))});
            registros.push_back(uint32_t(f.size()));
            const size_t p = f.size();
            f.resize(p + 20 + 4 * offsets.size() + 16 * cambios.size());
            le::Store32(&f[p], zoom);
            le::Store32(&f[p + 4], nivel.ancho);
            le::Store32(&f[p + 8], nivel.alto);
            le::Store32(&f[p + 12], j);
            le::Store32(&f[p + 16], uint32_t(cambios.size()));
            for (size_t i = 0; i < offsets.size(); ++i)
                le::Store32(&f[p + 20 + 4 * i], offsets[i]);
            for (size_t i = 0; i < cambios.size(); ++i)
                for (int k = 0; k < 4; ++k)
                    le::Store32(&f[p + 20 + 4 * offsets.size() + 16 * i + 4 * size_t(k)],
                                cambios[i][size_t(k)]);
        }
    }
    const uint32_t directorio = uint32_t(f.size());
    le::Store32(&f[77 + 32], directorio);
    f.resize(f.size() + 8 + 4 * registros.size());
    le::Store32(&f[directorio], uint32_t(camaras.size()));
    le::Store32(&f[directorio + 4], nz);
    for (size_t i = 0; i < registros.size(); ++i)
        le::Store32(&f[directorio + 8 + 4 * i], registros[i]);
    return f;
}

// A generated test picture: colour bands and a checker, heights rising down the picture and a nearer
// block in the middle on layer 1.
inline Imagen Generada(uint32_t ancho, uint32_t alto) {
    Imagen im;
    im.ancho = ancho;
    im.alto = alto;
    im.rgb.resize(size_t(ancho) * alto * 3);
    im.capa1.resize(size_t(ancho) * alto);
    im.capa2.resize(size_t(ancho) * alto);
    for (uint32_t y = 0; y < alto; ++y)
        for (uint32_t x = 0; x < ancho; ++x) {
            uint8_t* p = &im.rgb[(size_t(y) * ancho + x) * 3];
            const bool cuadro = ((x / 32) + (y / 32)) & 1;
            p[0] = uint8_t(x * 255 / std::max(1u, ancho - 1));
            p[1] = uint8_t(y * 255 / std::max(1u, alto - 1));
            p[2] = cuadro ? 200 : 40;
            const size_t i = size_t(y) * ancho + x;
            im.capa2[i] = uint16_t(1000 + y * 10);
            const bool bloque = x > ancho / 3 && x < 2 * ancho / 3 && y > alto / 3 && y < 2 * alto / 3;
            im.capa1[i] = bloque ? uint16_t(500 + y) : im.capa2[i];
        }
    return im;
}

} // namespace fcde

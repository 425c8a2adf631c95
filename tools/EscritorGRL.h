// Writer of ".GRL" picture libraries (header only, shared by the escritor_grl tool and the tests):
// row coders for every run-length coding and the file layout of versions 100 and 101.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "utils/LittleEndian.h"

namespace grl {

// Pixel classes of a plain row: transparent, a translucent index, an opaque index.
constexpr int TRANSPARENTE = -1;
inline int Translucido(int indice) { return 256 + indice; }

struct Paleta {
    std::string nombre;
    std::vector<uint8_t> colores; // red, green, blue per colour
};

struct Imagen {
    std::string nombre;
    uint32_t paleta = 0;
    uint32_t flags = 2;
    uint32_t ancho = 0;
    uint32_t alto = 0;
    int32_t hotX = 0;
    int32_t hotY = 0;
    int32_t refX = 0;
    int32_t refY = 0;
    uint32_t referida = 0;
    std::vector<std::vector<uint8_t>> filas; // coded rows; none for a reference image
};

namespace detalle {
// Runs of one row: `clase(i)` gives the run kind a pixel needs; kinds advance with `sig`. Long runs are
// split at 255 and empty runs fill the kinds in between.
template <class Clase, class Datos>
std::vector<uint8_t> Codifica(size_t n, int numTipos, Clase clase, Datos datos, bool (*dibujado)(int)) {
    std::vector<uint8_t> out;
    int tipo = 0;
    auto coincide = [&](int t, int c) { return numTipos == 4 && c == 1 ? (t == 1 || t == 3) : t == c; };
    size_t i = 0;
    while (i < n) {
        int c = clase(i);
        size_t fin = i;
        while (fin < n && clase(fin) == c) fin++;
        while (i < fin) {
            while (!coincide(tipo, c)) {
                out.push_back(0);
                tipo = (tipo + 1) % numTipos;
            }
            size_t k = std::min<size_t>(255, fin - i);
            out.push_back(uint8_t(k));
            if (dibujado(tipo)) datos(out, i, k);
            tipo = (tipo + 1) % numTipos;
            i += k;
        }
    }
    return out;
}
inline bool DibujadoPlano(int t) { return t != 0; }
inline bool DibujadoAlterno(int t) { return t == 1; }
} // namespace detalle

// Plain coding: TRANSPARENTE, an opaque index 0..255, or Translucido(index).
inline std::vector<uint8_t> FilaPlana(const std::vector<int>& px) {
    return detalle::Codifica(
        px.size(), 4, [&](size_t i) { return px[i] < 0 ? 0 : px[i] >= 256 ? 1 : 2; },
        [&](std::vector<uint8_t>& o, size_t i, size_t k) {
            for (size_t j = i; j < i + k; j++) o.push_back(uint8_t(px[j] & 255));
        },
        detalle::DibujadoPlano);
}

// Per-pixel alpha: {index, alpha 0..16}, index TRANSPARENTE for none.
inline std::vector<uint8_t> FilaAlfa(const std::vector<std::pair<int, int>>& px) {
    return detalle::Codifica(
        px.size(), 2, [&](size_t i) { return px[i].first < 0 ? 0 : 1; },
        [&](std::vector<uint8_t>& o, size_t i, size_t k) {
            for (size_t j = i; j < i + k; j++) {
                o.push_back(uint8_t(px[j].first));
                o.push_back(uint8_t(px[j].second));
            }
        },
        detalle::DibujadoAlterno);
}

// 4-bit indices 0..15, TRANSPARENTE for none.
inline std::vector<uint8_t> Fila4Bits(const std::vector<int>& px) {
    return detalle::Codifica(
        px.size(), 2, [&](size_t i) { return px[i] < 0 ? 0 : 1; },
        [&](std::vector<uint8_t>& o, size_t i, size_t k) {
            for (size_t j = 0; j < k; j += 2) {
                uint8_t b = uint8_t(px[i + j] & 15);
                if (j + 1 < k) b |= uint8_t((px[i + j + 1] & 15) << 4);
                o.push_back(b);
            }
        },
        detalle::DibujadoAlterno);
}

// 4-bit indices with a 4-bit alpha: {index 0..15, alpha 0..15}.
inline std::vector<uint8_t> Fila4BitsAlfa(const std::vector<std::pair<int, int>>& px) {
    return detalle::Codifica(
        px.size(), 2, [&](size_t i) { return px[i].first < 0 ? 0 : 1; },
        [&](std::vector<uint8_t>& o, size_t i, size_t k) {
            for (size_t j = i; j < i + k; j++) o.push_back(uint8_t((px[j].first & 15) | (px[j].second & 15) << 4));
        },
        detalle::DibujadoAlterno);
}

inline void PonNombre(std::vector<uint8_t>& out, size_t pos, const std::string& nombre) {
    memcpy(out.data() + pos, nombre.data(), std::min<size_t>(32, nombre.size()));
}

// The whole file; version 100 leaves the three reference fields out of each image record.
inline std::vector<uint8_t> EscribeGRL(const std::vector<Imagen>& imagenes, const std::vector<Paleta>& paletas,
                                       uint32_t version = 101) {
    const size_t tamImagen = version == 100 ? 64 : 76;
    std::vector<uint8_t> datos;
    std::vector<uint32_t> offsetsImagen, offsetsPaleta;
    for (const Imagen& im : imagenes) {
        offsetsImagen.push_back(uint32_t(datos.size()));
        size_t tamFilas = 0;
        for (const auto& f : im.filas) tamFilas += f.size();
        size_t base = datos.size();
        datos.resize(base + 4 + 4 * im.filas.size() + tamFilas);
        le::Store32(&datos[base], uint32_t(tamFilas));
        size_t pos = 0;
        for (size_t r = 0; r < im.filas.size(); r++) {
            le::Store32(&datos[base + 4 + 4 * r], uint32_t(pos));
            if (!im.filas[r].empty())
                memcpy(&datos[base + 4 + 4 * im.filas.size() + pos], im.filas[r].data(), im.filas[r].size());
            pos += im.filas[r].size();
        }
    }
    for (const Paleta& p : paletas) {
        offsetsPaleta.push_back(uint32_t(datos.size()));
        datos.insert(datos.end(), p.colores.begin(), p.colores.end());
    }
    std::vector<uint8_t> out(24 + tamImagen * imagenes.size() + 44 * paletas.size());
    memcpy(out.data(), "GRL ", 4);
    le::Store32(&out[4], version);
    le::Store32(&out[8], uint32_t(imagenes.size()));
    le::Store32(&out[12], uint32_t(paletas.size()));
    for (size_t i = 0; i < imagenes.size(); i++) {
        const Imagen& im = imagenes[i];
        size_t r = 24 + tamImagen * i;
        PonNombre(out, r, im.nombre);
        le::Store32(&out[r + 32], offsetsImagen[i]);
        le::Store32(&out[r + 40], im.paleta);
        le::Store32(&out[r + 44], im.flags);
        le::Store32(&out[r + 48], im.ancho);
        le::Store32(&out[r + 52], im.alto);
        le::Store32(&out[r + 56], uint32_t(im.hotX));
        le::Store32(&out[r + 60], uint32_t(im.hotY));
        if (version != 100) {
            le::Store32(&out[r + 64], uint32_t(im.refX));
            le::Store32(&out[r + 68], uint32_t(im.refY));
            le::Store32(&out[r + 72], im.referida);
        }
    }
    for (size_t i = 0; i < paletas.size(); i++) {
        size_t r = 24 + tamImagen * imagenes.size() + 44 * i;
        PonNombre(out, r, paletas[i].nombre);
        le::Store32(&out[r + 32], offsetsPaleta[i]);
        le::Store32(&out[r + 40], uint32_t(paletas[i].colores.size() / 3));
    }
    out.insert(out.end(), datos.begin(), datos.end());
    return out;
}

// n colours running evenly from one colour to another.
inline Paleta Degradado(const std::string& nombre, int n, const uint8_t de[3], const uint8_t a[3]) {
    Paleta p{nombre, {}};
    for (int i = 0; i < n; i++)
        for (int c = 0; c < 3; c++) p.colores.push_back(uint8_t(de[c] + (a[c] - de[c]) * i / std::max(1, n - 1)));
    return p;
}

} // namespace grl

// Writer of bitmap fonts (header only, shared by the escritor_fuentes tool and the tests): mask fonts
// (".FNM"), colour fonts (".FNC") and Unicode fonts (".BFT") from glyphs drawn as rows of characters.
//
// Text source, one order a line ('#' in the first column of an order line starts a comment):
//   FNM | FNC | BFT            the kind (first order)
//   ESPACIADO n                pixels after every character (FNM, FNC)
//   ALTO n                     line height; 0 = computed by the reader (FNM, FNC); BFT: the header's
//   TIPO n                     glyph kind (FNM, FNC)
//   COLOR r g b [n]            next palette colour, n times (FNC)
//   BASE n                     added to the index of every following FNC pixel (palette kinds keep the
//                              coverage level in the index: kind 0 draws index i + 189 opaque)
//   GLIFO c ancho alto despY   a glyph: c is one character or U+XXXX; then `alto` rows follow
//                              FNM rows: '.' empty, '+' half, '#' full
//                              FNC rows: '.' transparent, '0'-'9' 'a'-'z' opaque index 0-35,
//                                        'A'-'Z' translucent index 10-35
//                              BFT rows: '.' 0, '+' 32, '#' 63 (rows are padded to 32 pixels); `ancho` is
//                                        the advance, despY is ignored
//   AUSENTE c ancho alto despY a character with a record but nothing to draw (FNM, FNC)
#pragma once

#include <algorithm>
#include <cstdint>
#include <istream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/EscritorGRL.h"
#include "utils/LittleEndian.h"

namespace fnt {

enum Tipo { FNM, FNC, BFT };

struct Glifo {
    uint32_t codigo = 0;
    int32_t ancho = 0, alto = 0, despY = 0;
    bool presente = true;
    std::vector<std::string> filas;
    int32_t base = 0; // FNC: added to every pixel index
};

struct Fuente {
    Tipo tipo = FNM;
    int32_t espaciado = 2;
    int32_t alto = 0;
    int32_t tipoGlifos = 0;
    std::vector<uint8_t> colores; // red, green, blue per colour
    std::vector<Glifo> glifos;
    int32_t base = 0; // FNC index offset of the glyphs read so far (applied while reading)
};

namespace detalle {
inline void Pon32(std::vector<uint8_t>& v, uint32_t x) {
    size_t p = v.size();
    v.resize(p + 4);
    le::Store32(v.data() + p, x);
}
inline int ValorMascara(char c) {
    return c == '#' ? 2 : c == '+' ? 1 : 0;
}
inline int PixelColor(char c, int base = 0) {
    if (c >= '0' && c <= '9') return std::min(c - '0' + base, 255);
    if (c >= 'a' && c <= 'z') return std::min(c - 'a' + 10 + base, 255);
    if (c >= 'A' && c <= 'Z') return grl::Translucido(std::min(c - 'A' + 10 + base, 255));
    return grl::TRANSPARENTE;
}
inline char At(const Glifo& g, int y, int x) {
    if (y >= int(g.filas.size()) || x >= int(g.filas[size_t(y)].size())) return '.';
    return g.filas[size_t(y)][size_t(x)];
}
} // namespace detalle

// ".FNM" and ".FNC": header, glyph records, offsets, glyph data.
inline std::vector<uint8_t> EscribeFNMoFNC(const Fuente& f) {
    using namespace detalle;
    std::vector<uint8_t> glifos;
    std::vector<uint32_t> offsets;
    if (f.tipo == FNC) {
        Pon32(glifos, uint32_t(f.colores.size() / 3));
        glifos.insert(glifos.end(), f.colores.begin(), f.colores.end());
    }
    for (const Glifo& g : f.glifos) {
        offsets.push_back(uint32_t(glifos.size()));
        if (!g.presente) continue;
        if (f.tipo == FNM) {
            for (int y = 0; y < g.alto; y++)
                for (int x = 0; x < g.ancho; x++)
                    glifos.push_back(uint8_t(ValorMascara(At(g, y, x))));
            continue;
        }
        std::vector<std::vector<uint8_t>> filas;
        size_t datos = 0;
        for (int y = 0; y < g.alto; y++) {
            std::vector<int> px;
            for (int x = 0; x < g.ancho; x++)
                px.push_back(PixelColor(At(g, y, x), g.base));
            filas.push_back(grl::FilaPlana(px));
            datos += filas.back().size();
        }
        Pon32(glifos, uint32_t(datos));
        uint32_t off = 0;
        for (const auto& fila : filas) {
            Pon32(glifos, off);
            off += uint32_t(fila.size());
        }
        for (const auto& fila : filas)
            glifos.insert(glifos.end(), fila.begin(), fila.end());
    }
    std::vector<uint8_t> out(276, 0);
    le::Store32(out.data(), uint32_t(glifos.size()));
    for (size_t i = 0; i < f.glifos.size() && i < 259; i++)
        out[4 + i] = uint8_t(f.glifos[i].codigo);
    le::Store32(out.data() + 264, uint32_t(f.espaciado));
    le::Store32(out.data() + 268, uint32_t(f.alto));
    le::Store32(out.data() + 272, uint32_t(f.tipoGlifos));
    for (const Glifo& g : f.glifos)
        for (int32_t v : {g.ancho, g.alto, g.despY, g.presente ? 1 : 0})
            Pon32(out, uint32_t(v));
    for (uint32_t o : offsets)
        Pon32(out, o);
    out.insert(out.end(), glifos.begin(), glifos.end());
    return out;
}

// ".BFT": directory of 16-bit codes, glyphs of an advance byte, five unused bytes and 32-pixel rows.
inline std::vector<uint8_t> EscribeBFT(const Fuente& f) {
    using namespace detalle;
    std::vector<uint8_t> datos, dir;
    for (const Glifo& g : f.glifos) {
        size_t p = dir.size();
        dir.resize(p + 6);
        le::Store16(dir.data() + p, uint16_t(g.codigo));
        le::Store32(dir.data() + p + 2, uint32_t(datos.size()));
        datos.push_back(uint8_t(g.ancho));
        datos.insert(datos.end(), 5, 0);
        for (int y = 0; y < g.alto; y++) {
            int x = 0;
            while (x < 32) {
                char c = At(g, y, x);
                int v = c == '#' ? 63 : c == '+' ? 32 : 0;
                int n = 1;
                if (v == 0 || v == 63)
                    while (x + n < 32 && n < 63 && At(g, y, x + n) == c)
                        n++;
                if (n > 1)
                    datos.push_back(uint8_t(64 | n | (v ? 0x80 : 0)));
                else
                    datos.push_back(uint8_t(v));
                x += n;
            }
        }
    }
    std::vector<uint8_t> out(8 + dir.size() + datos.size(), 0);
    le::Store16(out.data(), uint16_t(f.glifos.size()));
    le::Store16(out.data() + 2, uint16_t(f.alto));
    le::Store32(out.data() + 4, uint32_t(datos.size()));
    std::copy(dir.begin(), dir.end(), out.begin() + 8);
    std::copy(datos.begin(), datos.end(), out.begin() + 8 + long(dir.size()));
    return out;
}

inline std::vector<uint8_t> Escribe(const Fuente& f) {
    return f.tipo == BFT ? EscribeBFT(f) : EscribeFNMoFNC(f);
}

inline bool LeeCodigo(const std::string& t, uint32_t& codigo) {
    if (t.size() > 2 && (t[0] == 'U' || t[0] == 'u') && t[1] == '+') {
        codigo = uint32_t(std::stoul(t.substr(2), nullptr, 16));
        return codigo <= 0xffff;
    }
    if (t.size() != 1) return false;
    codigo = uint8_t(t[0]);
    return true;
}

// The text source above; false with a message naming the line.
inline bool LeeFuente(std::istream& in, Fuente& f, std::string& error) {
    std::string linea;
    int numero = 0;
    bool tipo = false;
    while (std::getline(in, linea)) {
        numero++;
        if (linea.empty() || linea[0] == '#') continue;
        std::istringstream ss(linea);
        std::string orden;
        ss >> orden;
        auto falla = [&](const char* que) {
            error = std::to_string(numero) + ": " + que;
            return false;
        };
        if (orden == "FNM" || orden == "FNC" || orden == "BFT") {
            f.tipo = orden == "FNM" ? FNM : orden == "FNC" ? FNC : BFT;
            if (f.tipo == BFT) f.espaciado = 0;
            tipo = true;
        } else if (!tipo) {
            return falla("falta el tipo FNM, FNC o BFT");
        } else if (orden == "ESPACIADO") {
            if (!(ss >> f.espaciado)) return falla("ESPACIADO sin valor");
        } else if (orden == "ALTO") {
            if (!(ss >> f.alto)) return falla("ALTO sin valor");
        } else if (orden == "TIPO") {
            if (!(ss >> f.tipoGlifos)) return falla("TIPO sin valor");
        } else if (orden == "COLOR") {
            int r, g, b, n = 1;
            if (!(ss >> r >> g >> b)) return falla("COLOR necesita r g b");
            if (!(ss >> n)) n = 1;
            for (int i = 0; i < n && i < 256; i++)
                f.colores.insert(f.colores.end(), {uint8_t(r), uint8_t(g), uint8_t(b)});
        } else if (orden == "BASE") {
            if (!(ss >> f.base)) return falla("BASE sin valor");
        } else if (orden == "GLIFO" || orden == "AUSENTE") {
            Glifo g;
            g.base = f.base;
            std::string c;
            if (!(ss >> c >> g.ancho >> g.alto >> g.despY) || !LeeCodigo(c, g.codigo) || g.ancho < 0 ||
                g.alto < 0)
                return falla("GLIFO c ancho alto despY");
            g.presente = orden == "GLIFO";
            for (int y = 0; g.presente && y < g.alto; y++) {
                if (!std::getline(in, linea)) return falla("faltan filas del glifo");
                numero++;
                g.filas.push_back(linea);
            }
            f.glifos.push_back(g);
        } else {
            return falla("orden desconocida");
        }
    }
    if (!tipo) {
        error = "fuente vacia";
        return false;
    }
    return true;
}

} // namespace fnt

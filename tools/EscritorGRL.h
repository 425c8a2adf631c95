// Writer of ".GRL" picture libraries (header only, shared by the escritor_grl tool and the tests):
// row coders for every run-length coding and the file layout of versions 100 and 101.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <istream>
#include <sstream>
#include <string>
#include <vector>

#include "utils/LittleEndian.h"

namespace grl {

// Pixel classes of a plain row: transparent, a translucent index, an opaque index.
constexpr int TRANSPARENTE = -1;
inline int Translucido(int indice) {
    return 256 + indice;
}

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
        while (fin < n && clase(fin) == c)
            fin++;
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
inline bool DibujadoPlano(int t) {
    return t != 0;
}
inline bool DibujadoAlterno(int t) {
    return t == 1;
}
} // namespace detalle

// Plain coding: TRANSPARENTE, an opaque index 0..255, or Translucido(index).
inline std::vector<uint8_t> FilaPlana(const std::vector<int>& px) {
    return detalle::Codifica(
        px.size(), 4, [&](size_t i) { return px[i] < 0      ? 0
                                             : px[i] >= 256 ? 1
                                                            : 2; },
        [&](std::vector<uint8_t>& o, size_t i, size_t k) {
            for (size_t j = i; j < i + k; j++)
                o.push_back(uint8_t(px[j] & 255));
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
            for (size_t j = i; j < i + k; j++)
                o.push_back(uint8_t((px[j].first & 15) | (px[j].second & 15) << 4));
        },
        detalle::DibujadoAlterno);
}

inline void PonNombre(std::vector<uint8_t>& out, size_t pos, const std::string& nombre) {
    memcpy(out.data() + pos, nombre.data(), std::min<size_t>(32, nombre.size()));
}

// The whole file; version 100 leaves the three reference fields out of each image record.
inline std::vector<uint8_t> EscribeGRL(const std::vector<Imagen>& imagenes,
                                       const std::vector<Paleta>& paletas, uint32_t version = 101) {
    const size_t tamImagen = version == 100 ? 64 : 76;
    std::vector<uint8_t> datos;
    std::vector<uint32_t> offsetsImagen, offsetsPaleta;
    for (const Imagen& im : imagenes) {
        offsetsImagen.push_back(uint32_t(datos.size()));
        size_t tamFilas = 0;
        for (const auto& f : im.filas)
            tamFilas += f.size();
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
        for (int c = 0; c < 3; c++)
            p.colores.push_back(uint8_t(de[c] + (a[c] - de[c]) * i / std::max(1, n - 1)));
    return p;
}

// A library described as text, one order a line ('#' starts a comment):
//   VERSION 100|101
//   PALETA <name> <colours> <r g b from> <r g b to>     an even gradient
//   COLORES <name> <r g b> [<r g b> ...]                 the colours as listed
//   IMAGEN <name> <palette> <width> <height> [<hot x> <hot y>]    kind 2, plain rows follow
//   TEXTURA <name> <palette> <width> <height> [<hot x> <hot y>]   kind 4 (kept as a texture, indices
//       0 to 127), rows follow
//   REFERENCIA <name> <image> <x> <y> <width> <height> [<hot x> <hot y>]
//       kind 5: the rectangle at (x, y) of an image named earlier, drawn with that image's palette
//   MOSAICO <name> <palette> <width> <height> <pattern width> <pattern height>
//       kind 2: the pattern's rows follow; it is repeated across and down to the picture's size
// Rows: <height> lines of <width> pixels, "." transparent, N an opaque index, tN a translucent index;
// "<count>x<pixel>" stands for that pixel repeated (a run, as in "40x3" or "12x.").
struct Fuente {
    uint32_t version = 101;
    std::vector<Imagen> imagenes;
    std::vector<Paleta> paletas;
};

namespace detalle {
inline bool LeePixel(const std::string& t, int& v) {
    if (t == ".") {
        v = TRANSPARENTE;
        return true;
    }
    bool translucido = t[0] == 't';
    const std::string cifras = translucido ? t.substr(1) : t;
    if (cifras.empty() || cifras.size() > 3 || cifras.find_first_not_of("0123456789") != std::string::npos)
        return false;
    int n = std::stoi(cifras);
    if (n > 255) return false;
    v = translucido ? Translucido(n) : n;
    return true;
}
} // namespace detalle

// False with the line number and the reason in `error` for a source that does not describe a library.
inline bool LeeFuente(std::istream& in, Fuente& fuente, std::string& error) {
    std::string linea;
    int numLinea = 0;
    auto falla = [&](const char* que) {
        error = std::to_string(numLinea) + ": " + que;
        return false;
    };
    while (std::getline(in, linea)) {
        numLinea++;
        std::istringstream campos(linea);
        std::string orden;
        if (!(campos >> orden) || orden[0] == '#') continue;
        if (orden == "VERSION") {
            if (!(campos >> fuente.version) || (fuente.version != 100 && fuente.version != 101))
                return falla("version 100 o 101");
        } else if (orden == "PALETA") {
            std::string nombre;
            int n, de[3], a[3];
            if (!(campos >> nombre >> n >> de[0] >> de[1] >> de[2] >> a[0] >> a[1] >> a[2]) || n <= 0 ||
                n > 256)
                return falla("PALETA nombre colores r g b r g b");
            uint8_t d8[3] = {uint8_t(de[0]), uint8_t(de[1]), uint8_t(de[2])},
                    a8[3] = {uint8_t(a[0]), uint8_t(a[1]), uint8_t(a[2])};
            fuente.paletas.push_back(Degradado(nombre, n, d8, a8));
        } else if (orden == "COLORES") {
            Paleta p;
            int v;
            if (!(campos >> p.nombre)) return falla("COLORES nombre r g b ...");
            while (campos >> v) {
                if (v < 0 || v > 255) return falla("un canal va de 0 a 255");
                p.colores.push_back(uint8_t(v));
            }
            if (p.colores.empty() || p.colores.size() % 3 || p.colores.size() > 768 || !campos.eof())
                return falla("COLORES lleva de 1 a 256 colores de tres canales");
            fuente.paletas.push_back(std::move(p));
        } else if (orden == "IMAGEN" || orden == "TEXTURA" || orden == "REFERENCIA" || orden == "MOSAICO") {
            Imagen im;
            im.flags = orden == "IMAGEN" || orden == "MOSAICO" ? 2 : orden == "TEXTURA" ? 4 : 5;
            // A repeated pattern's size; a plain picture is its own pattern.
            uint32_t patronAncho = 0, patronAlto = 0;
            if (im.flags == 5) {
                std::string referida;
                if (!(campos >> im.nombre >> referida >> im.refX >> im.refY >> im.ancho >> im.alto))
                    return falla("REFERENCIA nombre imagen x y ancho alto");
                size_t i = 0;
                while (i < fuente.imagenes.size() && fuente.imagenes[i].nombre != referida)
                    i++;
                if (i == fuente.imagenes.size() || fuente.imagenes[i].flags == 5)
                    return falla("la imagen referida tiene que ir antes y tener pixels");
                const Imagen& r = fuente.imagenes[i];
                if (im.refX < 0 || im.refY < 0 || uint64_t(im.refX) + im.ancho > r.ancho ||
                    uint64_t(im.refY) + im.alto > r.alto)
                    return falla("el rectangulo se sale de la imagen referida");
                im.referida = uint32_t(i);
            } else if (!(campos >> im.nombre >> im.paleta >> im.ancho >> im.alto)) {
                return falla("IMAGEN nombre paleta ancho alto");
            } else if (orden == "MOSAICO" &&
                       (!(campos >> patronAncho >> patronAlto) || patronAncho == 0 || patronAlto == 0 ||
                        patronAncho > im.ancho || patronAlto > im.alto)) {
                return falla("MOSAICO nombre paleta ancho alto ancho_patron alto_patron");
            }
            if (orden != "MOSAICO") {
                patronAncho = im.ancho;
                patronAlto = im.alto;
            }
            if (im.ancho == 0 || im.alto == 0 || im.ancho > 1024 || im.alto > 1024)
                return falla("el ancho y el alto van de 1 a 1024");
            if (im.flags != 5 && im.paleta >= fuente.paletas.size()) return falla("esa paleta no existe");
            if (campos >> im.hotX && !(campos >> im.hotY)) return falla("falta el punto caliente y");
            if (im.flags != 5) {
                std::vector<std::vector<int>> patron;
                for (uint32_t y = 0; y < patronAlto; y++) {
                    if (!std::getline(in, linea)) return falla("faltan filas");
                    numLinea++;
                    std::istringstream fila(linea);
                    std::vector<int> px;
                    std::string t;
                    int v;
                    while (fila >> t) {
                        size_t repeticiones = 1;
                        if (const size_t x = t.find('x'); x != std::string::npos && x > 0) {
                            const std::string cuenta = t.substr(0, x);
                            if (cuenta.size() > 4 || cuenta.find_first_not_of("0123456789") != std::string::npos)
                                return falla("repeticion no valida");
                            repeticiones = size_t(std::stoi(cuenta));
                            t = t.substr(x + 1);
                            if (repeticiones == 0 || repeticiones > 1024) return falla("repeticion no valida");
                        }
                        if (!detalle::LeePixel(t, v)) return falla("pixel no valido");
                        // A texture picture's 8-bit copy keeps 128 and up for its translucent pixels.
                        if (im.flags == 4 && v != TRANSPARENTE && (v & 255) >= 128)
                            return falla("una TEXTURA usa los indices 0 a 127");
                        px.insert(px.end(), repeticiones, v);
                    }
                    if (px.size() != patronAncho) return falla("la fila no tiene el ancho de la imagen");
                    patron.push_back(std::move(px));
                }
                for (uint32_t y = 0; y < im.alto; y++) {
                    const std::vector<int>& f = patron[y % patronAlto];
                    std::vector<int> px(im.ancho);
                    for (uint32_t x = 0; x < im.ancho; x++)
                        px[x] = f[x % patronAncho];
                    im.filas.push_back(FilaPlana(px));
                }
            }
            fuente.imagenes.push_back(std::move(im));
        } else {
            return falla("orden desconocida");
        }
    }
    return true;
}

} // namespace grl

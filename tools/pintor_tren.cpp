// Paints the pictures of a mission played on a moving train into a folder (DATA/FASETREN of the demo):
// FaseTren.GRL, the ground the train passes ("FondoTren0".."FondoTren3", one per camera direction) and
// the two layers of foliage that pass faster ("FondoHojas0".."FondoHojas3"), and V01_V0.GRL ..
// V11_V270.GRL, each wagon's body ("VAGON") and shadow ("SOMBRA") seen from each direction, sized by
// the wagon table.
// Usage: pintor_tren <folder>
//
// The ground pictures are 1024 wide and tile along the track: a strip drawn 1024 further on is shifted
// by the direction's step (-380 rows for even directions, +1140 for odd ones), so everything on them is
// painted along lines of that slope and repeats every 1024 columns.
#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "Juego/Objetos/Tren/CFaseTren.h"
#include "tools/EscritorGRL.h"

namespace {

// The shared colours: 0-4 grass, 5 gravel, 6 sleeper, 7 rail, 8 earth, 9 water, 10-12 leaves,
// 13-17 wagon (roof, side, dark side, window, wheels), 18 black.
const uint8_t kColores[][3] = {{70, 112, 48},   {82, 126, 56},  {60, 98, 42},   {94, 136, 64},  {76, 104, 50},
                               {128, 118, 104}, {86, 62, 40},   {190, 190, 196}, {120, 92, 60}, {58, 92, 140},
                               {34, 78, 30},    {48, 100, 38},  {24, 58, 22},   {150, 60, 44},  {112, 40, 30},
                               {78, 28, 22},    {210, 200, 150}, {30, 30, 30},  {0, 0, 0}};
constexpr int kAncho = 1024, kAltoSuelo = 2000, kAltoHojas = 2000;

grl::Paleta Paleta() {
    grl::Paleta p{"Tren", {}};
    for (const auto& c : kColores)
        p.colores.insert(p.colores.end(), c, c + 3);
    return p;
}

grl::Imagen Imagen(const std::string& nombre, const std::vector<std::vector<int>>& px) {
    grl::Imagen im;
    im.nombre = nombre;
    im.alto = uint32_t(px.size());
    im.ancho = px.empty() ? 0 : uint32_t(px[0].size());
    for (const auto& fila : px)
        im.filas.push_back(grl::FilaPlana(fila));
    return im;
}

// A cheap hash of a cell, for the grass's speckle and where bushes grow.
uint32_t Mezcla(uint32_t a, uint32_t b) {
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0xC2B2AE3Du;
    return h ^ (h >> 13);
}

// The ground: grass speckled in 8-pixel cells, the track (gravel, sleepers every 32 columns, two
// rails) at u 1360-1430, a dirt road at u 1700-1740 and a stream at u 760-800, u = row + slope x column.
std::vector<std::vector<int>> Suelo(bool par) {
    const double pendiente = par ? 380.0 / 1024.0 : -1140.0 / 1024.0;
    std::vector<std::vector<int>> px(kAltoSuelo, std::vector<int>(kAncho));
    for (int r = 0; r < kAltoSuelo; ++r)
        for (int x = 0; x < kAncho; ++x) {
            const double u = r + pendiente * x;
            // Cells along the track, so the speckle tiles with the picture.
            const int iu = int(std::floor(u / 8.0)), ix = (x / 8) % (kAncho / 8);
            int c = int(Mezcla(uint32_t(iu + 10000), uint32_t(ix)) % 5);
            if (u >= 1360 && u < 1430) {
                c = 5;
                if (x % 32 < 9 && u >= 1366 && u < 1424) c = 6;
                if ((u >= 1378 && u < 1382) || (u >= 1408 && u < 1412)) c = 7;
            } else if (u >= 1700 && u < 1740) {
                c = 8;
            } else if (u >= 760 && u < 800) {
                c = 9;
            }
            px[size_t(r)][size_t(x)] = c;
        }
    return px;
}

// Bushes scattered over a transparent picture, a few to each 256 columns, along the track's slope.
std::vector<std::vector<int>> Hojas(bool par, uint32_t semilla) {
    const double pendiente = par ? 380.0 / 1024.0 : -1140.0 / 1024.0;
    std::vector<std::vector<int>> px(kAltoHojas, std::vector<int>(kAncho, grl::TRANSPARENTE));
    for (int columna = 0; columna < 4; ++columna)
        for (int fila = 0; fila < 8; ++fila) {
            const uint32_t h = Mezcla(semilla + uint32_t(columna), uint32_t(fila));
            const int cx = columna * 256 + int(h % 200), radio = 24 + int((h >> 8) % 30);
            const int cu = fila * 300 + int((h >> 16) % 150);
            for (int dx = -radio; dx <= radio; ++dx)
                for (int dy = -radio; dy <= radio; ++dy) {
                    const double d = std::hypot(dx, dy * 1.4);
                    if (d > radio) continue;
                    // The bush wraps round the picture's sides, shifted by the strip's step.
                    const int u = cu + dy, x = ((cx + dx) % kAncho + kAncho) % kAncho;
                    const int rr = int(std::lround(u - pendiente * x));
                    if (rr < 0 || rr >= kAltoHojas) continue;
                    px[size_t(rr)][size_t(x)] = d < radio * 0.4 ? 11 : (dx + dy < 0 ? 10 : 12);
                }
        }
    return px;
}

// A wagon seen from a direction: a box whose long side runs along the track's slope, its roof on top,
// windows along its side and wheels under it; its shadow the same outline in black.
std::vector<std::vector<int>> Vagon(int ancho, int alto, bool par, bool sombra) {
    std::vector<std::vector<int>> px(size_t(alto), std::vector<int>(size_t(ancho), grl::TRANSPARENTE));
    const double pendiente = par ? 380.0 / 1024.0 : std::min(1.0, double(alto) * 0.6 / ancho);
    const double caida = pendiente * ancho;
    const int cuerpo = std::max(20, int(alto - caida) - 8);
    const int techo = cuerpo / 3;
    for (int x = 0; x < ancho; ++x) {
        const int base = alto - 1 - int(std::lround(pendiente * x));
        const int arriba = base - cuerpo;
        for (int r = std::max(0, arriba); r <= base && r < alto; ++r) {
            int c;
            if (sombra) {
                c = grl::Translucido(18);
            } else if (r < arriba + techo) {
                c = 13;
            } else if (base - r < 14) {
                c = (x % 60) < 26 ? 17 : 15;
            } else {
                const int lado = r - arriba - techo;
                const bool ventana = x % 48 > 10 && x % 48 < 38 && lado > 12 && lado < 12 + cuerpo / 4;
                c = ventana ? 16 : (x < 10 || x > ancho - 10 ? 15 : 14);
            }
            px[size_t(r)][size_t(x)] = c;
        }
    }
    return px;
}

bool Escribe(const std::string& ruta, const std::vector<grl::Imagen>& imagenes) {
    const std::vector<uint8_t> bytes = grl::EscribeGRL(imagenes, {Paleta()});
    FILE* f = std::fopen(ruta.c_str(), "wb");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
        std::cerr << "pintor_tren: no se puede escribir " << ruta << "\n";
        if (f) std::fclose(f);
        return false;
    }
    return std::fclose(f) == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "uso: pintor_tren <carpeta>\n";
        return 2;
    }
    const std::string carpeta = argv[1];
    std::vector<grl::Imagen> fase;
    for (int d = 0; d < CFaseTren::kNumDirecciones; ++d)
        fase.push_back(Imagen("FondoTren" + std::to_string(d), Suelo(d % 2 == 0)));
    for (int n = 0; n < 4; ++n)
        fase.push_back(Imagen("FondoHojas" + std::to_string(n), Hojas(n < 2, uint32_t(n * 7919 + 13))));
    if (!Escribe(carpeta + "/FaseTren.GRL", fase)) return 1;
    for (int w = 0; w < CFaseTren::kNumVagones; ++w)
        for (int d = 0; d < CFaseTren::kNumDirecciones; ++d) {
            const int32_t* t = CFaseTren::kVagones[d][w];
            char nombre[32];
            std::snprintf(nombre, sizeof(nombre), "/V%.2d_V%d.GRL", w + 1, d * 90);
            if (!Escribe(carpeta + nombre, {Imagen("VAGON", Vagon(t[4], t[5], d % 2 == 0, false)),
                                            Imagen("SOMBRA", Vagon(t[4], t[5], d % 2 == 0, true))}))
                return 1;
        }
    return 0;
}

// Paints a picture scenario's background from its own descriptions: the ground of every sector of the
// sector source coloured by its terrain, seen through the graphic source's first camera, the graphic
// elements (the tower and the house block) standing on it with their roofs and walls exactly where their
// masks are, and the shadows they and the raised ground cast. A pixel shows the highest solid its line
// of sight meets: each sector is a column from its height down, a bridge a thin deck, an element a solid
// from its base to its top.
#pragma once

#include "EngineGrafico/Engine/CProyeccion.h"
#include "Juego/Geometria/EscritorSectores.h"
#include "tools/EscritorEscenario.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace pintor {

enum Material { SUELO, PIEDRA, TEJADO, TORRE, TAPA_TORRE };

// A column of the scene: a convex footprint (or a circle) between two heights.
struct Solido {
    std::vector<float> contorno; // (x, y) pairs, convex
    bool circulo = false;
    float centro[2] = {}, radio = 0;
    float base = -100000.0f, tope = 0;
    int32_t sector = -1; // the sector it stands for, -1 for an element
    Material material = SUELO;
};

// The heights [z0, z1] of the line p(z) = s + v z (x and y only) inside the footprint; false when none.
inline bool Intervalo(const Solido& o, const float s[2], const float v[2], float& z0, float& z1) {
    z0 = -1e9f;
    z1 = 1e9f;
    if (o.circulo) {
        const double ax = double(s[0]) - o.centro[0], ay = double(s[1]) - o.centro[1];
        const double qa = double(v[0]) * v[0] + double(v[1]) * v[1];
        const double qb = 2.0 * (ax * v[0] + ay * v[1]);
        const double qc = ax * ax + ay * ay - double(o.radio) * o.radio;
        if (qa < 1e-12) return qc <= 0.0;
        const double d = qb * qb - 4.0 * qa * qc;
        if (d < 0.0) return false;
        z0 = float((-qb - std::sqrt(d)) / (2.0 * qa));
        z1 = float((-qb + std::sqrt(d)) / (2.0 * qa));
        return true;
    }
    // Cyrus-Beck against each edge, whichever way round the outline runs.
    const std::vector<float>& p = o.contorno;
    const size_t n = p.size() / 2;
    double area = 0;
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        area += double(p[2 * i]) * p[2 * j + 1] - double(p[2 * j]) * p[2 * i + 1];
    }
    const double signo = area >= 0 ? 1.0 : -1.0;
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        const double ex = double(p[2 * j]) - p[2 * i], ey = double(p[2 * j + 1]) - p[2 * i + 1];
        // Inside when cross(edge, point - start) has the outline's sign.
        const double c0 = signo * (ex * (double(s[1]) - p[2 * i + 1]) - ey * (double(s[0]) - p[2 * i]));
        const double cv = signo * (ex * v[1] - ey * v[0]);
        if (std::fabs(cv) < 1e-12) {
            if (c0 < 0) return false;
            continue;
        }
        const double t = -c0 / cv;
        if (cv > 0)
            z0 = std::max(z0, float(t));
        else
            z1 = std::min(z1, float(t));
    }
    return z0 <= z1;
}

// The highest height in [base, tope] where the line is inside the solid; false when it misses it.
inline bool Impacto(const Solido& o, const float s[2], const float v[2], float& z) {
    float z0, z1;
    if (!Intervalo(o, s, v, z0, z1)) return false;
    const float a = std::max(z0, o.base), b = std::min(z1, o.tope);
    if (a > b) return false;
    z = b;
    return true;
}

struct Color {
    float r, g, b;
};

inline float Ruido(int32_t x, int32_t y) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

// The colour of a sector's ground at world point (x, y), by its terrain and kind.
inline Color ColorSuelo(const CSectorDescrito& s, float x, float y) {
    const char* t = GetNombreTerreno(s.terreno);
    const std::string terreno = t ? t : "";
    const int32_t ix = int32_t(std::floor(x)), iy = int32_t(std::floor(y));
    const float n = Ruido(ix, iy) - 0.5f;
    const float n4 = Ruido(ix / 4, iy / 4) - 0.5f;
    if (s.flags & (1u << 1)) { // a wall: dressed stones in courses
        const bool junta = (iy % 12) < 1 || ((ix + ((iy / 12) % 2) * 9) % 18) < 1;
        const float k = junta ? 0.55f : 1.0f + 0.12f * n4;
        return {150 * k, 140 * k, 125 * k};
    }
    if (terreno == "HIERBA") return {70 + 25 * n4 + 18 * n, 125 + 30 * n4 + 20 * n, 55 + 12 * n};
    if (terreno == "ADOQUINES") {
        const bool junta = (iy % 8) < 1 || ((ix + ((iy / 8) % 2) * 4) % 8) < 1;
        const float k = junta ? 0.6f : 1.0f + 0.15f * n4;
        return {135 * k, 128 * k, 118 * k};
    }
    if (terreno == "ASFALTO") {
        const bool raya = std::fabs(std::fmod(x, 100.0f) - 50.0f) < 1.5f && std::fmod(y, 24.0f) < 12.0f;
        return raya ? Color{215, 210, 170} : Color{70 + 12 * n, 72 + 12 * n, 76 + 12 * n};
    }
    if (terreno == "MADERA") {
        const bool junta = (iy % 10) < 1;
        const float k = junta ? 0.55f : 1.0f + 0.2f * (Ruido(ix / 30, iy / 10) - 0.5f) + 0.06f * n;
        return {140 * k, 95 * k, 55 * k};
    }
    if (terreno == "ROCAS") return {120 + 30 * n4 + 15 * n, 110 + 25 * n4 + 15 * n, 95 + 20 * n4 + 10 * n};
    if (terreno == "ORILLA") return {190 + 20 * n, 170 + 20 * n, 120 + 15 * n};
    if (terreno == "AGUA_PROFUNDA") {
        const float ola = 0.5f + 0.5f * std::sin(x * 0.15f + std::sin(y * 0.05f) * 3.0f);
        return {30 + 15 * ola, 70 + 25 * ola, 130 + 30 * ola};
    }
    if (terreno == "GRAVILLA") {
        // A rail line running east-west through the middle of its row of cells: two rails on sleepers
        // over the ballast.
        const float fila = std::fmod(y, 100.0f);
        if ((fila >= 42 && fila < 45) || (fila >= 55 && fila < 58)) return {150 + 20 * n4, 150 + 20 * n4, 155};
        if (fila >= 36 && fila < 64 && (ix % 16 + 16) % 16 < 5) return {95 + 10 * n, 70 + 8 * n, 45 + 6 * n};
        return {135 + 25 * n, 128 + 25 * n, 118 + 25 * n};
    }
    if (terreno == "BARRO") {
        // Barbed wire: a diagonal lattice over the mud.
        const bool alambre = (s.flags & (1u << 11)) && (((ix + iy) % 14) < 2 || ((ix - iy + 1400) % 14) < 2);
        return alambre ? Color{60, 60, 60} : Color{105 + 15 * n, 80 + 12 * n, 50 + 10 * n};
    }
    return {85 + 10 * n, 70 + 10 * n, 50 + 10 * n}; // bare earth, off the map
}

inline Color ColorElemento(Material m, float x, float y, float z, const Solido& o, bool tope) {
    const float n = Ruido(int32_t(x * 2), int32_t(y * 2 + z * 3)) - 0.5f;
    if (m == TORRE) {
        if (tope) return {80 + 10 * n, 85 + 10 * n, 90 + 10 * n};
        // Lit from the west: the side facing the sun is lighter.
        const float c = (o.centro[0] - x) / std::max(o.radio, 1.0f);
        const float k = 0.75f + 0.35f * c;
        const bool anillo = std::fmod(z, 20.0f) < 1.5f;
        return anillo ? Color{70, 70, 75} : Color{150 * k, 155 * k, 160 * k};
    }
    if (tope) { // roof tiles in rows
        const bool fila = (int32_t(std::floor(y)) % 6) < 1;
        const float k = fila ? 0.65f : 1.0f + 0.1f * n;
        return {165 * k, 65 * k, 45 * k};
    }
    const bool ventana = std::fmod(z, 60.0f) > 25.0f && std::fmod(z, 60.0f) < 45.0f &&
                         std::fmod(std::fabs(x) + std::fabs(y), 30.0f) < 10.0f;
    return ventana ? Color{40, 45, 60} : Color{205 + 10 * n, 190 + 10 * n, 160 + 10 * n};
}

// The scene's solids: the sectors (walls and ground as columns, bridges as decks) and the elements.
inline std::vector<Solido> Solidos(const CDescripcionSectores& d, const esg::Grafico& g) {
    std::vector<Solido> s;
    for (size_t i = 0; i < d.sectores.size(); ++i) {
        const CSectorDescrito& sd = d.sectores[i];
        // A sloped overlay is a ramp that swings: its own object draws it, not the background.
        if ((sd.flags & (1u << 3)) && (sd.a != 0.0f || sd.b != 0.0f)) continue;
        Solido o;
        for (int32_t v : sd.vertices) {
            if (v < 0 || size_t(v) >= d.vertices.size()) continue;
            o.contorno.push_back(d.vertices[size_t(v)].x);
            o.contorno.push_back(d.vertices[size_t(v)].y);
        }
        if (o.contorno.size() < 6) continue;
        o.tope = sd.c;
        if (sd.flags & (1u << 3)) o.base = sd.c - 4.0f; // a bridge's deck
        o.sector = int32_t(i);
        s.push_back(o);
    }
    for (const esg::Elemento& e : g.elementos) {
        Solido o;
        o.base = e.pos[2];
        if (e.cilindro) {
            o.circulo = true;
            o.centro[0] = e.pos[0];
            o.centro[1] = e.pos[1];
            o.radio = e.radio;
            o.tope = e.pos[2] + e.altura;
            o.material = TORRE;
        } else {
            for (size_t k = 0; k + 1 < e.puntos.size(); k += 2) {
                o.contorno.push_back(e.pos[0] + e.puntos[k]);
                o.contorno.push_back(e.pos[1] + e.puntos[k + 1]);
            }
            o.tope = e.pos[2] - e.plano[3];
            o.material = TEJADO;
        }
        s.push_back(o);
    }
    return s;
}

// The highest solid on the line; -1 when it meets none. Where an element and a sector meet the line at
// one height (a building standing on the solid sector under it), the element is what shows.
inline int32_t Primero(const std::vector<Solido>& solidos, const float s[2], const float v[2], float& z,
                       size_t salta = size_t(-1)) {
    int32_t mejor = -1;
    for (size_t i = 0; i < solidos.size(); ++i) {
        float zi;
        if (i != salta && Impacto(solidos[i], s, v, zi) &&
            (mejor < 0 || zi > z ||
             (zi > z - 0.01f && solidos[i].sector < 0 && solidos[size_t(mejor)].sector >= 0))) {
            mejor = int32_t(i);
            z = zi;
        }
    }
    return mejor;
}

// The camera's picture, top row first, three bytes a pixel in BMP order (blue, green, red).
inline std::vector<uint8_t> Pinta(const CDescripcionSectores& d, const esg::Grafico& g,
                                  const CProyeccion& proy, uint32_t ancho, uint32_t alto) {
    const std::vector<Solido> solidos = Solidos(d, g);
    // The sun stands to the north-west, 40 degrees high: shadows fall east and south.
    const float sol[2] = {-0.9f, -0.55f};
    std::vector<uint8_t> rgb(size_t(ancho) * alto * 3);
    for (uint32_t y = 0; y < alto; ++y)
        for (uint32_t x = 0; x < ancho; ++x) {
            const float pixel[2] = {float(x) + 0.5f, float(y) + 0.5f};
            float suelo[3], arriba[3];
            proy.DesTransforma(suelo, pixel, 0.0f);
            proy.DesTransforma(arriba, pixel, 1.0f);
            const float v[2] = {arriba[0] - suelo[0], arriba[1] - suelo[1]};
            float z = 0;
            const int32_t i = Primero(solidos, suelo, v, z);
            // Beyond the map the fields go on, greyer.
            const float n = Ruido(int32_t(suelo[0]) / 4, int32_t(suelo[1]) / 4) - 0.5f;
            Color c{85 + 15 * n, 105 + 15 * n, 70 + 10 * n};
            if (g.fondo[0] >= 0) c = {float(g.fondo[0]), float(g.fondo[1]), float(g.fondo[2])};
            if (i >= 0) {
                const Solido& o = solidos[size_t(i)];
                const float p[3] = {suelo[0] + v[0] * z, suelo[1] + v[1] * z, z};
                const bool tope = z >= o.tope - 0.01f;
                c = o.sector >= 0 ? ColorSuelo(d.sectores[size_t(o.sector)], p[0], p[1])
                                  : ColorElemento(o.material, p[0], p[1], p[2], o, tope);
                if (!tope && o.sector >= 0) c = {c.r * 0.6f, c.g * 0.6f, c.b * 0.6f}; // a bank or cliff face
                // In shadow when the line towards the sun meets a solid above this point.
                if (tope) {
                    const float s2[2] = {p[0] - sol[0] * p[2], p[1] - sol[1] * p[2]};
                    for (size_t k = 0; k < solidos.size(); ++k) {
                        float z0, z1;
                        if (int32_t(k) == i || !Intervalo(solidos[k], s2, sol, z0, z1)) continue;
                        if (std::max(z0, std::max(solidos[k].base, p[2] + 0.5f)) <=
                            std::min(z1, solidos[k].tope)) {
                            c = {c.r * 0.55f, c.g * 0.55f, c.b * 0.62f};
                            break;
                        }
                    }
                }
            }
            uint8_t* q = &rgb[(size_t(y) * ancho + x) * 3];
            q[0] = uint8_t(std::clamp(c.b, 0.0f, 255.0f));
            q[1] = uint8_t(std::clamp(c.g, 0.0f, 255.0f));
            q[2] = uint8_t(std::clamp(c.r, 0.0f, 255.0f));
        }
    return rgb;
}

} // namespace pintor

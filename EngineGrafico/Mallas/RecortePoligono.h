// How a planar 3D polygon (a face) lies over a convex 2D outline, and the triangles of their overlap.
#pragma once

#include <cstdint>

constexpr uint32_t MAX_PUNTOS_RECORTE = 32;
constexpr uint8_t ETIQUETA_POSICION = 199; // a position given explicitly (an outline point on the face)
constexpr uint16_t SIN_FUENTE = 0xFFFF;

struct PoligonoRecorte {
    uint8_t n;
    float p[MAX_PUNTOS_RECORTE][3];
};

struct CTrianguloRecorte {
    float pos[3][3];
    uint8_t etiqueta[3]; // face corner (+0x10 when t is not 0) or ETIQUETA_POSICION
    float t[3];
    uint16_t fuente = SIN_FUENTE;

    void Init() { fuente = SIN_FUENTE; }
    void Release() {
        if (fuente != SIN_FUENTE) fuente = SIN_FUENTE;
    }
    // All tags explicit, the source set; whether the record was free.
    bool Set(uint16_t indice) {
        const bool libre = fuente == SIN_FUENTE;
        etiqueta[0] = etiqueta[1] = etiqueta[2] = ETIQUETA_POSICION;
        fuente = indice;
        return libre;
    }
};

// Results.
enum ResultadoRecorte : int32_t {
    RECORTE_FUERA = 0,   // rejected or outside one outline edge
    RECORTE_DENTRO = 1,  // every corner inside
    RECORTE_PARCIAL = 2, // overlap
    RECORTE_CONTIENE = 4 // no corner inside, no crossing (the outline lies inside the face)
};

// The caller's pool of triangle records and its running index; written triangles advance the index.
struct PoolRecorte {
    CTrianguloRecorte** triangulos;
    uint32_t capacidad;
    uint32_t indice;
};

int32_t RecortaPoligonoConvexo(const PoligonoRecorte& p, const PoligonoRecorte& q, bool completo,
                               bool escribeTriangulos, uint16_t fuente, PoolRecorte* pool);

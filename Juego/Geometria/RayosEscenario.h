// The ray query that the cell traversals of a scenario fill for each grid cell, and the mode bits
// that say what stops a ray: sight lines, 3D segment casts and picking through a camera.
#pragma once

#include <cstdint>

class CSector;
class CBordeSector;
class CProyeccion;

namespace ModoRayo {
constexpr uint32_t TODOS = 0x01;         // keep testing the cell after a hit, keeping the nearest
constexpr uint32_t OCLUSORES = 0x02;     // sight blockers stop the ray
constexpr uint32_t MARCA = 0x08;         // each sector once per traversal
constexpr uint32_t PICKING = 0x10;       // outer edges are recorded by their screen place
constexpr uint32_t FUERA_BORDE = 0x40;   // leaving through an outer edge stops the ray
constexpr uint32_t SIN_SALTABLES = 0x80; // jumpable sectors are skipped
constexpr uint32_t CAST_SEGMENTO = 0x8B;
constexpr uint32_t SEGMENTO_LIBRE = 0x8A;
constexpr uint32_t PICK_PRIMERA = 0x19;
constexpr uint32_t PICK_SEGUNDA = 0x59;
} // namespace ModoRayo

struct CConsultaRayo {
    uint32_t modo = 0;
    float x = 0, y = 0, z = 0;
    float dx = 0, dy = 0, dz = 0;
    // The nearest hit of the cell: a border, or a sector for a floor or blocker hit.
    float t = -10000.0f;
    CBordeSector* borde = nullptr;
    CSector* sector = nullptr;
    CSector** sectores = nullptr;
    uint16_t numSectores = 0;
    // Picking: the outer edges met, kept over the whole traversal.
    float tSalida = -10000.0f;
    CBordeSector* bordeSalida = nullptr;
    float tEntrada = -10000.0f;
    CBordeSector* bordeEntrada = nullptr;
    float yEntrada = -10000.0f;
    float ySalida = 100000000.0f;
    float cursorX = 0, cursorY = 0;
    const CProyeccion* camara = nullptr;
};

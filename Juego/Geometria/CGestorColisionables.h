// The world's collision pass. Once a tick, after the units moved, it sorts the world's collidable
// units, puts the moving ones into their scenario's unit grid, where the tick's neighbour searches
// find them, and tells each walk-through volume which units on foot stand in it.
#pragma once

#include "utils/Contenedores/CArrayPunteros.h"
#include "utils/Contenedores/CLista.h"

#include <cstdint>

class CBicho;
class CArrayEscenarios;

class CGestorColisionables {
public:
    // Collision kind of units on foot ("PEATON"): the only ones the grid holds as moving.
    static constexpr int32_t TIPO_COLISION_PEATON = 4;
    // Collision kind of volumes that units walk through ("ATRAVESABLE").
    static constexpr int32_t TIPO_COLISION_ATRAVESABLE = 7;
    // The unit message a walk-through volume gets for each unit on foot that stands in it.
    static constexpr int32_t MSG_CONTACTO = 38;

    CGestorColisionables();
    CGestorColisionables(const CGestorColisionables&) = delete;
    CGestorColisionables& operator=(const CGestorColisionables&) = delete;

    // Room for a mission's units; 0 on success.
    int32_t Init();
    bool IsInicializado() const { return m_bInicializado != 0; }
    // The tick's pass over the world's collidable units.
    void Update(const CLista<CBicho*>& colisionables, const CArrayEscenarios* escenarios);

    // What the last pass collected: units on foot with an engine, units that moved or turned since
    // the pass before, and the rest.
    const CArrayPunteros<CBicho>& GetMoviles() const { return m_moviles; }
    const CArrayPunteros<CBicho>& GetMarcados() const { return m_marcados; }
    const CArrayPunteros<CBicho>& GetOtros() const { return m_otros; }

private:
    void Recolecta(const CLista<CBicho*>& colisionables, const CArrayEscenarios* escenarios);
    void AvisaContactos(const CArrayPunteros<CBicho>& quietos);

    uint8_t m_bInicializado = 0;
    CArrayPunteros<CBicho> m_moviles;
    CArrayPunteros<CBicho> m_marcados;
    CArrayPunteros<CBicho> m_otros;
};

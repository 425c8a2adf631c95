// The status icons over units: each unit whose animator shows an indicator gets a sprite above its head
// that takes its row's current picture from the shared icon set every tick, so that all units showing one
// icon animate in step. Only seen: nothing here feeds the simulation.
#pragma once

#include "Juego/Efectos/CIconosEstado.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CBicho;
class CDibujable;
class CEscenarioGrafico;
class CMundo;

class CMarcasEstado {
public:
    // How far above a unit's feet its icon stands.
    static constexpr float ALTURA = 65.0f;

    ~CMarcasEstado() { Free(); }
    CIconosEstado& GetIconos() { return m_iconos; }
    // One tick: the icons animate, then every unit of the world gets, keeps, moves or loses its sprite.
    void Update(CMundo& mundo);
    void Olvida(const CBicho* bicho);
    void Free();
    int32_t GetNumMarcas() const { return int32_t(m_marcas.size()); }
    // The sprite's drawable over the unit, null when it shows none.
    CDibujable* GetDibujable(const CBicho* bicho) const;

private:
    struct Marca {
        const CBicho* bicho;
        CEscenarioGrafico* escenario;
        CDibujable* dibujable;
    };
    void Quita(size_t i);

    CIconosEstado m_iconos;
    std::vector<Marca> m_marcas;
};

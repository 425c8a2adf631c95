// What a soldier taking cover asks of the scenario and of his walking engine: the wall positions near
// an enemy, and the moves at a wall corner (hooking to it, peeking out, ducking back, leaving it).
#pragma once

#include <cstdint>
#include <vector>

class CBicho;
class CGestorMovimiento;
class CSector;

struct CCandidatoPared {
    float pos[3] = {};
    CSector* sector = nullptr;
    float segundo[3] = {}; // a second point along the wall
    uint8_t excluido[2] = {};
};

// The wall positions near the soldier hidden from the enemy's place, nearest the enemy first; false
// when that place has no sector.
bool BuscarParapetos(const float* enemigo, CSector* sectorEnemigo, const float* soldado, CSector* sectorSoldado,
                     std::vector<CCandidatoPared>* lista);

// The second point is the corner he peeks round; `lado` is true when he peeks to his right.
void EngancharPared(CBicho* bicho, CGestorMovimiento* gestor, const float* pos, const float* segundo, bool lado);
void AsomarseEnganchado(CBicho* bicho, CGestorMovimiento* gestor, const float* punto);
void EsconderseEnganchado(CBicho* bicho, CGestorMovimiento* gestor);
void DesengancharPared(CBicho* bicho, CGestorMovimiento* gestor, bool yaMismo);
// The state of the last wall move: 0 under way, 2 done, 3 failed.
int32_t GetEstadoPared(const CBicho* bicho, const CGestorMovimiento* gestor);

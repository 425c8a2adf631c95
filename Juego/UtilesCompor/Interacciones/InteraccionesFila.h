// The interaction forms called by row number, for a unit, a dummy or a point target, from the ground
// or from the window the actor stands at: what the weapon in hand uses, since its rows come from the
// weapon's data. And the amounts of the items of one kind that a unit holds.
#pragma once

#include <cstdint>
#include <vector>

class CBicho;
class CDummy;

// The target of one interaction: a unit, a dummy or a point (with its scenario index).
struct CObjetivoInteraccion {
    CBicho* bicho = nullptr;
    CDummy* dummy = nullptr;
    float punto[3] = {};
    int32_t escenario = -1;
};

// False when the actor is to act from its window and stands at none, or the target is missing.
bool TestInteraccionFila(int32_t fila, bool desdeVentana, CBicho* actor, const CObjetivoInteraccion& objetivo,
                         int32_t personaje, int32_t flags, float factor);
// suelo: the floor switch of a point target (-1 keeps the row's).
void EjecutaInteraccionFila(int32_t fila, bool desdeVentana, CBicho* actor,
                            const CObjetivoInteraccion& objetivo, int32_t personaje, int32_t flags,
                            float factor, int32_t suelo);

// The count words of the unit's inventory items of that kind (the ammunition of a weapon, the amount
// of anything else), oldest first, items set aside or without kind data left out; empty without an
// inventory.
std::vector<int32_t*> GetCantidadesInventario(const CBicho* bicho, int32_t tipo);

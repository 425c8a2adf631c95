// What the weapon in hand needs of the interaction table: its test and perform forms called by row
// number, for a unit, a dummy or a point target, from the ground or from the window the actor
// stands at, and the bullet impact made from a trajectory; and of the inventory, the amounts of
// the items of one kind a unit holds. The table and the inventory replace these bodies, keeping
// the names; their recording stand-ins live in Juego/Provisionales/ until then.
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

bool TestInteraccionFila(int32_t fila, bool desdeVentana, CBicho* actor, const CObjetivoInteraccion& objetivo,
                         int32_t personaje, int32_t flags, float factor);
// suelo: the floor switch of a point target (-1 keeps the row's).
void EjecutaInteraccionFila(int32_t fila, bool desdeVentana, CBicho* actor,
                            const CObjetivoInteraccion& objetivo, int32_t personaje, int32_t flags,
                            float factor, int32_t suelo);
// A bullet impact set up from three trajectory points and the shot point, added to the world.
void CreateImpactoDesdeTrayectoria(CBicho* tirador, int32_t tipo, const float (*trayectoria)[3],
                                   const float* punto);

// The amount words (integer 0 of each item's kind data) of the items of that kind in the unit's
// inventory, oldest first; empty without an inventory.
std::vector<int32_t*> GetCantidadesInventario(const CBicho* bicho, int32_t tipo);

// What the stand-ins recorded: every test and perform call, in order.
struct CLlamadaInteraccion {
    bool ejecuta = false;
    int32_t fila = -1;
    bool desdeVentana = false;
    CObjetivoInteraccion objetivo;
    int32_t personaje = 0, flags = 0, suelo = -1;
};
std::vector<CLlamadaInteraccion>& GetRegistroInteracciones();
struct CImpactoTrayectoria {
    CBicho* tirador = nullptr;
    int32_t tipo = 0;
    float trayectoria[3][3] = {};
    float punto[3] = {};
};
std::vector<CImpactoTrayectoria>& GetRegistroImpactosTrayectoria();
// The answer the stand-in tests give.
void SetRespuestaTestInteraccion(bool respuesta);
// The stand-in inventory: items of a kind given to a unit, and forgotten again.
void AddItemInventarioProvisional(const CBicho* bicho, int32_t tipo, int32_t* cantidad);
void ClearInventarioProvisional(const CBicho* bicho);

// The focus of the player's view: which unit the sight-cone display and the camera aids follow.
// The pick record of the world views (CSeleccionMundo) names what is under the cursor; this holder
// decides what the view follows. Its operations answer to the names the views use for the same
// acts: the pick's unit "selected" (SetBichoSeleccion), "hit by" (SetBichoFoco), "the pick is a
// place" (Suspende) and "follow next" (AddCola).
#pragma once

#include "utils/Contenedores/CLista.h"

#include <cstdint>

class CBicho;
class CFlujoGrabacion;

class CGestorFoco {
public:
    // Priorities of the explicit focus.
    static constexpr int32_t PRIORIDAD_SELECCION = 1, PRIORIDAD_AGRESOR = 2;

    CGestorFoco() { cargado = 1; }
    // The current focus: nothing while suspended, else the explicit unit, else the queue's head
    // when the queue is allowed.
    CBicho* GetFoco() const;
    // A selection always takes the focus and lifts the suspension.
    void SetBichoSeleccion(CBicho* bicho);
    // Takes the focus unless an explicit focus of this priority or more is held.
    void SetBichoFoco(CBicho* bicho, int32_t prioridad);
    void Suspende() { suspendido = 1; }
    // While suspended the unit goes to the head and the suspension ends; otherwise it joins the
    // tail (refused during a walk of the queue).
    void AddCola(CBicho* bicho);
    // The first node of the unit; a later duplicate stays.
    void RemoveCola(CBicho* bicho);
    void PermiteCola(bool permite) { permiteCola = permite ? 1 : 0; }
    // A unit leaving the world is forgotten everywhere.
    void Olvida(CBicho* bicho);
    // The queue as unit references, then 9 bytes (loaded, explicit and allow-queue flags, a zero,
    // the priority, the suspended flag), then the explicit unit. A failed read leaves the holder as
    // it was.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    uint8_t cargado = 0;
    uint8_t hayExplicito = 0;
    uint8_t permiteCola = 1;
    uint8_t suspendido = 0;
    int32_t prioridad = 0;
    CBicho* explicito = nullptr;
    CLista<CBicho*> cola;
};

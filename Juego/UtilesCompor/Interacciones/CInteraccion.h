// One interaction row copied for a call and filled with its actor and target: the test (may the
// actor do this now?) and the perform (hit message, bullet impact, blast, effect, sounds, noises).
#pragma once

#include "Juego/Objetos/CBicho.h"
#include "Juego/UtilesCompor/Interacciones/TablaInteracciones.h"

#include <cstdint>

class CSector;

// Flags of a call: perform forms check first; every form may skip the distance check.
constexpr int32_t INTER_COMPRUEBA = 0x1;
constexpr int32_t INTER_SIN_DISTANCIA = 0x2;

class CInteraccion {
public:
    // False for a row outside the table.
    bool SetFila(int32_t fila, bool test, int32_t flags);
    void SetActor(CBicho* actor);
    void SetObjetivo(CBicho* objetivo);
    // The actor at its window: its own place without height, and the window's standing place.
    void SetActorVentana(CBicho* actor, const CLugar& ventana);
    // A dummy target: the dummy's unit and place; the unit's own place receives the second sound and noise.
    void SetObjetivoDummy(CBicho* unidad, const CLugar& dummy);
    // A point seen from the window: the floor sector under it in the window's scenario, no fallback.
    void SetPuntoVentana(const float* pos);
    // The floor sector under the point in the scenario, else the one above it.
    void SetPunto(const float* pos, int32_t escenario);
    // No actor: every check passes.
    void SetPuntoSinActor(const float* pos, int32_t escenario);

    bool Test(int32_t personaje, float factor, float k);
    void Ejecuta();

    bool TestDistancia(int32_t personaje, float factor, float k) const;
    bool TestDistancia3D(int32_t personaje) const;
    bool TestLinea() const;
    bool TestOrientacion() const;
    // Whether the target lies within 80 degrees of the actor's window's facing.
    bool TestArcoVentana() const;

    // The source of the checks: the window's standing place with the window switch.
    const CLugar& Fuente() const { return f.sw.ventana && desdeVentana ? lugarVentana : lugarActor; }

    CFilaInteraccion f{};
    CBicho* actor = nullptr;
    CLugar lugarActor;
    CBicho* objetivo = nullptr;
    CLugar lugarObjetivo;
    CBicho* ventana = nullptr;
    CLugar lugarVentana;
    CLugar lugarUnidadDummy;
    bool desdeVentana = false;
    uint8_t checksAnulados = 0;
    uint8_t modoTest = 0;
    int32_t flags = 0;
};

// Whether the sectors let the thrown thing through from s to t.
bool TestLineaSectores(const float* s, const float* t, CSector* sectorS, CSector* sectorT);
// The rotating hit sounds' index back to "PIN1" (a new mission).
void ResetSonidosImpacto();

// What the unit services need of a unit's second body and of its window: the dummy that shows a
// unit in a neighbouring scenario, the world's registration of dummies, and the standing place
// recorded in the unit's window. The object model and the world replace them, keeping these names.
// Their stand-in implementation lives in Juego/Provisionales/ until those subsystems are built.
#pragma once

#include "Juego/Objetos/CBicho.h"

#include <cstdint>

class CSector;

// A unit's second body: its place, facing and whether it is shown.
class CDummy {
public:
    virtual ~CDummy() = default;
    // Ends its flashing highlight.
    virtual void ApagaFlasheo() { flasheo = 0; }
    // Plays an animation on the second body (speed -1: the animation's own).
    virtual void PlayAnimacion(int32_t anim, float /*velocidad*/) { animacion = anim; }

    CBicho* bicho = nullptr;
    float pos[3] = {};
    CSector* sector = nullptr;
    uint32_t giro = 0; // turn offset; the drawn facing is giro + angulo
    uint32_t angulo = 0;
    uint8_t activo = 0;
    uint8_t flasheo = 0;
    int32_t animacion = -1;
};

// The unit's dummy, null when it has none.
CDummy* GetDummyBicho(const CBicho* bicho);
// Gives the unit a dummy it does not own (null takes it away).
void SetDummyBicho(const CBicho* bicho, CDummy* dummy);

// The unit's dummy-shown flag (bit 9 of its control flags).
bool IsDummyMostrado(const CBicho* bicho);
void SetDummyMostrado(CBicho* bicho, bool mostrado);

// The world's list of shown dummies.
void AddDummyAlMundo(CDummy* dummy);
void RemoveDummyDelMundo(CDummy* dummy);
bool IsDummyEnMundo(const CDummy* dummy);

// The standing place recorded in the unit's window; false when the unit stands at no window.
bool GetPosVentanaBicho(const CBicho* bicho, CLugar* lugar);
// Records (or, with null, forgets) the standing place of the unit's window.
void SetPosVentanaBicho(const CBicho* bicho, const CLugar* lugar);

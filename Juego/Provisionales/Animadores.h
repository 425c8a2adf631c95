// The stand-in animator: plays its current animation at one frame a tick.
#pragma once

#include "Juego/Animaciones/Animador.h"

class AnimadorProvisional : public Animador {
public:
    void Update() override { AvanzaAnimacion(1.0f); }
};


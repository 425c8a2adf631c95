// Stand-ins of the animator classes that the registry makes by name; the animator subsystem replaces
// them, keeping their names. Until then each plays its current animation at one frame a tick.
#pragma once

#include "Juego/Animaciones/Animador.h"

class AnimadorProvisional : public Animador {
public:
    void Update() override { AvanzaAnimacion(1.0f); }
};

class AnimadorSimple : public AnimadorProvisional {};
class AnimadorVehiculo : public AnimadorProvisional {};
class AnimadorVehiculoWillis : public AnimadorVehiculo {};
class AnimadorVehiculoCamion : public AnimadorVehiculo {};
class AnimadorVehiculoTanque : public AnimadorVehiculo {};
class AnimadorVehiculoAscensor : public AnimadorVehiculo {};
class AnimadorArmaEstatica : public AnimadorProvisional {};
class AnimadorAnimal : public AnimadorProvisional {};

// Stand-ins of the animator classes that the registry makes by name; the animator subsystem replaces
// them, keeping their names.
#pragma once

#include "Juego/Animaciones/Animador.h"

class AnimadorSimple : public Animador {};
class AnimadorHumano : public Animador {};
class AnimadorVehiculo : public Animador {};
class AnimadorVehiculoWillis : public AnimadorVehiculo {};
class AnimadorVehiculoCamion : public AnimadorVehiculo {};
class AnimadorVehiculoTanque : public AnimadorVehiculo {};
class AnimadorVehiculoAscensor : public AnimadorVehiculo {};
class AnimadorArmaEstatica : public Animador {};
class AnimadorAnimal : public Animador {};

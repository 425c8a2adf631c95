// The engines the registry makes that live here or in their own files: the object engine and the
// floating mine's engine.
#pragma once

#include "Juego/Motores/CMotor.h"
#include "Juego/Motores/MotorObjeto.h"
#include "Juego/Motores/Vehiculos/MotorMina.h"

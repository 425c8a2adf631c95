// Stand-ins of the movement engines whose subsystems come later; each answers with the base
// defaults until its engine replaces it.
#pragma once

#include "Juego/Motores/CMotor.h"
#include "Juego/Provisionales/ClaseProvisional.h"

ZELMAR_CLASE_PROVISIONAL(MotorOrugas, CMotor);

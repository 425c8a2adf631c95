// Every special-volume class of the factory table "ZONASELECCION" names, by family.
#pragma once

#include "Juego/Volumenes/VolumenesBasicos.h"
#include "Juego/Volumenes/VolumenesCirculo.h"
#include "Juego/Volumenes/VolumenesEscala.h"
#include "Juego/Volumenes/VolumenesPared.h"
#include "Juego/Volumenes/VolumenesPoligono.h"
#include "Juego/Volumenes/VolumenesPuerta.h"

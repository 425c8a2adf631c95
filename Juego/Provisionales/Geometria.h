// Stand-ins of the special volumes and areas that the scenario geometry brings; the geometry subsystem
// replaces them, keeping their names.
#pragma once

#include "Juego/Geometria/CForma.h"
#include "Juego/Provisionales/ClaseProvisional.h"
#include "Juego/Volumenes/CAreaBase.h"
#include "Juego/Volumenes/VolumenesBasicos.h"

ZELMAR_CLASE_PROVISIONAL(Esfera, CVolumenEspecial);
ZELMAR_CLASE_PROVISIONAL(PolySapelo, CVolumenEspecial);
ZELMAR_CLASE_PROVISIONAL(Bitmap, CVolumenEspecial);
ZELMAR_CLASE_PROVISIONAL(Poliedro, CVolumenEspecial);
ZELMAR_CLASE_PROVISIONAL(Valla, CVolumenEspecial);
ZELMAR_CLASE_PROVISIONAL(Pared, CVolumenEspecial);
ZELMAR_CLASE_PROVISIONAL(LinExtru, CVolumenEspecial);
ZELMAR_CLASE_PROVISIONAL(Fachada, CVolumenEspecial);
ZELMAR_CLASE_PROVISIONAL(CircularVertical, CVolumenEspecial);
ZELMAR_CLASE_PROVISIONAL(CharcoRectangular, CVolumenEspecial);

ZELMAR_CLASE_PROVISIONAL(MuroEncaramable, CAreaBase);
ZELMAR_CLASE_PROVISIONAL(AreaValla, CAreaBase);
ZELMAR_CLASE_PROVISIONAL(AreaFachada, CAreaBase);
ZELMAR_CLASE_PROVISIONAL(AreaLinea, CAreaBase);
ZELMAR_CLASE_PROVISIONAL(ParedGolpeable, CAreaBase);

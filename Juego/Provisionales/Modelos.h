// Stand-ins of the 3D model types of units and vehicles; the model subsystem replaces them.
#pragma once

#include "Juego/Contratos/ModelosBicho.h"
#include "Juego/Provisionales/ClaseProvisional.h"

ZELMAR_CLASE_PROVISIONAL(ModeloPANZER3, CModelo);
ZELMAR_CLASE_PROVISIONAL(ModeloTIGER, CModelo);
ZELMAR_CLASE_PROVISIONAL(ModeloTANKE97, CModelo);
ZELMAR_CLASE_PROVISIONAL(ModeloT18, CModelo);
ZELMAR_CLASE_PROVISIONAL(ModeloSDK, CModelo);
ZELMAR_CLASE_PROVISIONAL(ModeloANFIBIO, CModelo);
ZELMAR_CLASE_PROVISIONAL(ModeloSDK_DESCUBIERTO, CModelo);
ZELMAR_CLASE_PROVISIONAL(ModeloVEHICULO_QUITAMINAS, CModelo);
ZELMAR_CLASE_PROVISIONAL(ModeloTANQUE_DESCUBIERTO, CModelo);

// Stand-ins of the player units' user actions; the player-action subsystem replaces them.
#pragma once

#include "Juego/Contratos/AccionesUsuario.h"
#include "Juego/Provisionales/ClaseProvisional.h"

ZELMAR_CLASE_PROVISIONAL(AUUsarEscala, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUUsarArmaEstatica, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUExaminar, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUReparar, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUCambiarPostura, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUUsarBotiquin, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUEsconderse, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUTreparCable, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUComidaPerro, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUUsarComidaPeces, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUSoltarEscalaEnrollable, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUPonerCepo, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUPonerseTraje, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUApostarse, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUUsarBotella, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUUsarGarfio, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUPonerBombaLapaSubmarina, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUPonerseMascaraAntigas, CAccionUsuario);

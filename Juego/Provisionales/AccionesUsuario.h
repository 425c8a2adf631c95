// Stand-ins of the player units' user actions; the player-action subsystem replaces them.
#pragma once

#include "Juego/Provisionales/ClaseProvisional.h"

class CAccionUsuario {
public:
    virtual ~CAccionUsuario() = default;
};

ZELMAR_CLASE_PROVISIONAL(AUAcuchillar, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUGoTo, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUDispararArma, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUUsarVehiculo, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUUsarTransfer, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUCoger, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUManejarSenuelo, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUPonerSenuelo, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUSoltarBicho, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUDetenido, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUUsarEscala, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AULlevarMuerto, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUNadar, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUDistraerAleman, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUSaltarValla, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUBucear, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUEncaramarse, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUUsarArmaEstatica, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUExaminar, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUIrPegaoAPared, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUReparar, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AULanzarGranada, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUDetectarExplosivos, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUMirarPorTransfer, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUApuntarPorTransfer, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUSaltarPorTransfer, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUCambiarPostura, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUUsarEscotilla, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUUsarBotiquin, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUUsarTenazas, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AULanzallamas, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUDispararRifle, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUBazooka, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUColarsePorTransfer, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUUsarAscensor, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUManejarExplosivos, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUForzarCerradura, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AURomperCuello, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUUsarJeringuilla, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUDesactivarMinaMarina, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUEsconderse, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUTreparPared, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUAtontar, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUGolpearPared, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUAbrirPuertaInterior, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AULanzarMolotov, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUUsarRadio, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUTreparCable, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUPegarseABicho, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUEmpujar, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUComidaPerro, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUUsarComidaPeces, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AULanzarTabaco, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUTransportaObjeto, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUUsarInterruptor, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUSoltarEscalaEnrollable, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUAmordazar, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUPonerCepo, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUPonerseTraje, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AULiberarChusma, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUInterrogar, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUApostarse, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUDerribarPuerta, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUInteractuar, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUNarcotizar, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUUsarBotella, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUSaltarParacaidas, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AULanzarCuchillo, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUUsarGarfio, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUActuarSobre, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUAbrirPuertaConLlave, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUDesactivarDetonador, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUAndarConMetrallon, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUMatarConCuerda, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUPonerBombaLapaSubmarina, CAccionUsuario);
ZELMAR_CLASE_PROVISIONAL(AUPonerseMascaraAntigas, CAccionUsuario);

// The action types of the player units: the name of each of the 88 types, and the type each order verb
// is carried out by (0 for the verbs the behaviour handles itself or that pick their action otherwise).
#include "Juego/AccionesUsuario/TiposAccion.h"

#include <cstring>

namespace {

const char* const kNombres[NUM_TIPOS_ACCION] = {
    "",
    "AUGoTo",
    "AUAcuchillar",
    "AUDispararArma",
    "AUUsarVehiculo",
    "AUUsarTransfer",
    "AUCoger",
    "AUManejarBomba",
    "AUManejarSenuelo",
    "AUPonerSenuelo",
    "AUSoltarBicho",
    "AUDetenido",
    "AUUsarEscala",
    "AULlevarMuerto",
    "AUNadar",
    "AUDistraerAleman",
    "AUSaltarValla",
    "AUBucear",
    "AUAgachaLevanta",
    "AUEncaramarse",
    "AUUsarArmaEstatica",
    "AUExaminar",
    "AUIrPegaoAPared",
    "AUEmborrachar",
    "AUReparar",
    "AULanzarGranada",
    "AUDetectarExplosivos",
    "AUMirarPorTransfer",
    "AUApuntarPorTransfer",
    "AUSaltarPorTransfer",
    "AUCambiarPostura",
    "AUUsarInteriorVehiculo",
    "AUUsarAsientoConductor",
    "AUUsarAsientoArtillero",
    "AUUsarEscotilla",
    "AUUsarBotiquin",
    "AUUsarTenazas",
    "AULanzallamas",
    "AUDispararRifle",
    "AUBazooka",
    "AUColarsePorTransfer",
    "AUUsarAscensor",
    "AUManejarExplosivos",
    "AUForzarCerradura",
    "AURomperCuello",
    "AUUsarJeringuilla",
    "AUDesactivarMinaMarina",
    "AUEsconderse",
    "AUEnterrarse",
    "AUTreparPared",
    "AUAtontar",
    "AUGolpearPared",
    "AUAbrirPuertaInterior",
    "AULanzarMolotov",
    "AUUsarRadio",
    "AUTreparCable",
    "AUPegarseABicho",
    "AUEmpujar",
    "AUComidaPerro",
    "AUUsarComidaPeces",
    "AUDispararArpon",
    "AULanzarTabaco",
    "AUTransportaObjeto",
    "AUUsarInterruptor",
    "AUDispararMetralleta",
    "AUSoltarEscalaEnrollable",
    "AUAmordazar",
    "AUDispararRifleCorto",
    "AUDispararSubfusil",
    "AUPonerCepo",
    "AUPonerseTraje",
    "AULiberarChusma",
    "AUInterrogar",
    "AUApostarse",
    "AUDerribarPuerta",
    "AUInteractuar",
    "AUNarcotizar",
    "AUUsarBotella",
    "AUSaltarParacaidas",
    "AULanzarCuchillo",
    "AUUsarGarfio",
    "AUActuarSobre",
    "AUAbrirPuertaConLlave",
    "AUDesactivarDetonador",
    "AUAndarConMetrallon",
    "AUMatarConCuerda",
    "AUPonerBombaLapaSubmarina",
    "AUPonerseMascaraAntigas",
};

const uint8_t kTipoVerbo[328] = {
    0,  3,  3,  38, 3,  3,  3,  38, 3,  3,  38, 3,  3,  38, 38, 38, 0,  0,  0,  0,  2,  1,  1,  1,  30, 30,
    30, 0,  4,  4,  4,  4,  4,  4,  4,  4,  4,  4,  31, 32, 33, 33, 34, 32, 5,  6,  6,  10, 8,  8,  9,  0,
    0,  0,  0,  0,  0,  0,  0,  0,  0,  12, 12, 12, 12, 12, 12, 12, 13, 13, 13, 13, 14, 14, 14, 14, 15, 15,
    15, 15, 15, 16, 17, 17, 17, 17, 17, 17, 17, 17, 19, 20, 20, 20, 21, 21, 21, 22, 22, 22, 22, 23, 23, 24,
    55, 55, 55, 55, 55, 55, 55, 55, 55, 55, 25, 25, 26, 26, 26, 27, 27, 27, 27, 27, 27, 28, 28, 28, 28, 28,
    0,  29, 29, 29, 0,  0,  0,  0,  0,  0,  0,  35, 0,  36, 0,  0,  37, 37, 37, 37, 39, 39, 39, 39, 39, 40,
    41, 41, 41, 42, 42, 42, 42, 42, 42, 42, 42, 42, 42, 42, 43, 43, 82, 44, 45, 46, 47, 47, 47, 49, 49, 49,
    49, 49, 49, 49, 49, 49, 49, 49, 49, 49, 49, 50, 51, 51, 51, 51, 52, 25, 25, 54, 56, 56, 56, 57, 58, 58,
    59, 60, 60, 60, 60, 60, 61, 62, 63, 64, 64, 64, 64, 64, 65, 65, 65, 65, 66, 67, 67, 67, 67, 67, 69, 70,
    70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 71, 72, 15, 15, 74, 27, 27, 27, 27, 27, 55, 12, 75,
    76, 76, 77, 77, 49, 17, 17, 29, 29, 29, 29, 29, 29, 78, 79, 79, 79, 80, 80, 80, 80, 80, 80, 80, 80, 80,
    80, 80, 80, 25, 25, 70, 25, 25, 4,  4,  81, 21, 0,  0,  0,  83, 55, 55, 55, 12, 12, 12, 21, 21, 21, 84,
    84, 84, 0,  0,  0,  1,  68, 68, 68, 68, 68, 85, 86, 86, 87, 27,
};

} // namespace

const char* GetNombreTipoAccion(int32_t tipo) {
    return tipo >= 0 && tipo < NUM_TIPOS_ACCION ? kNombres[tipo] : "";
}

int32_t FindTipoAccion(const char* nombre) {
    if (!nombre || !*nombre) return 0;
    for (int32_t t = 1; t < NUM_TIPOS_ACCION; ++t)
        if (std::strcmp(kNombres[t], nombre) == 0) return t;
    return -1;
}

int32_t GetTipoAccionVerbo(int32_t verbo) {
    return verbo >= 0 && verbo < 328 ? kTipoVerbo[verbo] : 0;
}

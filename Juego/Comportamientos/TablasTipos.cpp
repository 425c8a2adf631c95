// The fixed vocabularies of the behaviours and their lookups.
#include "Juego/Comportamientos/TablasTipos.h"

#include <cstring>
#include <strings.h>

namespace {
// The position of a name is its kind code, so TPB_NULO is 0, TPB_PUERTA is 2 and
// TPB_MASCARA_ANTIGAS is 114. A name inserted or moved in the middle renumbers the ones after it
// for both GetNombreTipoBicho and GetTipoBichoDeNombre. The bound comes from NUM_TIPOS_BICHO: an
// extra name does not compile, but a missing one compiles and leaves a null at the end, which the
// strcasecmp loop of GetTipoBichoDeNombre would then read. Change the constant and the list
// together.
constexpr const char* kNombresTipo[NUM_TIPOS_BICHO] = {
    "TPB_NULO",
    "TPB_VENTANA",
    "TPB_PUERTA",
    "TPB_ESCALA",
    "TPB_VALLA",
    "TPB_SENUELO",
    "TPB_BOMBA",
    "TPB_BOMBA_ACT",
    "TPB_PATRULLERO",
    "TPB_PISADA",
    "TPB_BARCA",
    "TPB_PISTOLA",
    "TPB_RIFLECORTO",
    "TPB_RIFLE_FRANCO",
    "TPB_CUCHILLO",
    "TPB_UNIFORME",
    "TPB_CARGADOR",
    "TPB_BOTELLA",
    "TPB_ACCESO_CABLE",
    "TPB_TABACO",
    "TPB_ANIMAL",
    "TPB_VEHICULO",
    "TPB_ESCOTILLA",
    "TPB_BOTIQUIN",
    "TPB_SOLDADO",
    "TPB_ALAMBRADA",
    "TPB_TENAZAS",
    "TPB_ASCENSOR",
    "TPB_SOPLETE",
    "TPB_LANZALLAMAS",
    "TPB_BAZOOKA",
    "TPB_GRANADA",
    "TPB_DETECTOR",
    "TPB_MINA",
    "TPB_MINACONTRACARRO",
    "TPB_LLAMA",
    "TPB_PRISMATICOS",
    "TPB_CAJA",
    "TPB_MINA_SUBMARINA",
    "TPB_NINO",
    "TPB_EQUIPO_BUCEO",
    "TPB_GANZUA",
    "TPB_JERINGUILLA",
    "TPB_PISTA",
    "TPB_ESCONDITE",
    "TPB_PUERTASECTOR",
    "TPB_POSTE",
    "TPB_ACCESOESCALA",
    "TPB_MOLOTOV",
    "TPB_METRALLETA",
    "TPB_RADIO",
    "TPB_RADIO_SIMPLE",
    "TPB_COMIDA_PERRO",
    "TPB_COMIDA_PECES",
    "TPB_ARPON",
    "TPB_ARPON_PECES",
    "TPB_CAJA_GRANADAS",
    "TPB_EXPLOTABLE",
    "TPB_ESCONDITEFOSA",
    "TPB_BARRIL",
    "TPB_INTERRUPTOR",
    "TPB_VAPOR",
    "TPB_ESCALA_ENROLLABLE",
    "TPB_CEPO",
    "TPB_PALA",
    "TPB_TRAMPA_FOSO",
    "TPB_CABLETRAMPA",
    "TPB_TRAMPACABLE",
    "TPB_RAMPA",
    "TPB_TRAJEGENERICO",
    "TPB_AMPOLLA",
    "TPB_LLAVE",
    "TPB_PUERTA_CORREDIZA",
    "TPB_PUERTA_GARAJE",
    "TPB_VALLA_ELECTRIFICABLE",
    "TPB_GRANADA_GRANADERO",
    "TPB_ACTIVADOR",
    "TPB_ARMARIO",
    "TPB_NARCOTICOS",
    "TPB_LUZALARMA",
    "TPB_ASIENTO",
    "TPB_BOMBA_HUMO",
    "TPB_ASIENTOESCONDITE",
    "TPB_GANCHO",
    "TPB_COLUMNAHUMO",
    "TPB_TRAPOS",
    "TPB_SPRITE_CON_RUTA",
    "TPB_BOMBA_GAS",
    "TPB_EXPLOSION_GAS",
    "TPB_BOTEHUMO",
    "TPB_BOTELLA_NARCOTIZADA",
    "TPB_COMIDA_PERRO_NARCOTIZADA",
    "TPB_BOMBA_RETARDO",
    "TPB_EXPLOSION_MOLOTOV",
    "TPB_FOGATA",
    "TPB_NOTIFICADOR_IMPACTO",
    "TPB_ESCALA_SABANA",
    "TPB_COCODRILO",
    "TPB_BOYA",
    "TPB_ASCENSOR_INTERESCENARIOS",
    "TPB_MANEJABLE",
    "TPB_MARCADOR_VISTA",
    "TPB_HOJAPERIODICO",
    "TPB_BANDERACTF",
    "TPB_SUBFUSIL",
    "TPB_ANIMAL_HUIDIZO",
    "TPB_SOMBRAJU52",
    "TPB_CONDUCTOR_SCRIPT",
    "TPB_COPILOTO_SCRIPT",
    "TPB_ATRIL_METRALLON",
    "TPB_CUERDA",
    "TPB_BOMBA_LAPA_SUBMARINA",
    "TPB_RECEPTACULO_BOMBA_LAPA_SUBMARINA",
    "TPB_GRUA_PT",
    "TPB_MASCARA_ANTIGAS",
};

// The position is the user-action type, the same number that kAccionVerbo stores: 1 is AUGoTo, 12
// is AUUsarEscala and 87 is AUPonerseMascaraAntigas. Moving a name here therefore changes which
// name belongs to a verb, although kAccionVerbo itself still compiles. New types go at the end,
// together with a larger NUM_TIPOS_ACCION.
constexpr const char* kNombresAccion[NUM_TIPOS_ACCION] = {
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

// The user-action type that carries out each verb; 0 where the behaviour handles it itself.
constexpr int32_t kAccionVerbo[NUM_VERBOS] = {
    0,  // V_NULO
    3,  // V_DESENFUNDA_PISTOLA
    3,  // V_DESENFUNDA_PISTOLAS
    38, // V_DESENFUNDA_RIFLE
    3,  // V_ENFUNDA_ARMA
    3,  // V_DISPARA_PISTOLA_A_BICHO
    3,  // V_DISPARA_PISTOLAS_A_BICHO
    38, // V_DISPARA_RIFLE_A_BICHO
    3,  // V_DISPARA_PISTOLA_A_POSICION
    3,  // V_DISPARA_PISTOLAS_A_POSICION
    38, // V_DISPARA_RIFLE_A_POSICION
    3,  // V_DISPARA_PISTOLA_A_DUMMY
    3,  // V_DISPARA_PISTOLAS_A_DUMMY
    38, // V_DISPARA_RIFLE_A_DUMMY
    38, // V_METE_MIRA_EN_VENTANA
    38, // V_SACA_MIRA_DE_VENTANA
    0,  // V_APUNTA_A_DIRECCION
    0,  // V_DISPARA_A_BICHO_RAW
    0,  // V_DISPARA_A_DUMMY_RAW
    0,  // V_DISPARA_A_POSICION_RAW
    2,  // V_ACUCHILLA
    1,  // V_VETE_A_PUNTO
    1,  // V_DEJA_DE_IR
    1,  // V_AVANZA_SEGUN_PAD
    30, // V_AGACHATE
    30, // V_LEVANTATE
    30, // V_AGACHA_LEVANTA
    0,  // V_TELETRANSPORTATE_A_PUNTO
    4,  // V_MONTA_VEHICULO
    4,  // V_CONDUCE_A_PUNTO
    4,  // V_DEJA_DE_CONDUCIR
    4,  // V_SAL_DE_VEHICULO
    4,  // V_EMPIEZA_CONTROL_POR_TECLADO
    4,  // V_TERMINA_CONTROL_POR_TECLADO
    4,  // V_VEHICULO_DISPARA_BICHO
    4,  // V_VEHICULO_DISPARA_POSICION
    4,  // V_CONDUCE_SEGUN_TECLADO
    4,  // V_SALTA_ZODIAK
    31, // V_MONTA_INTERIOR_VEHICULO
    32, // V_SIENTATE_EN_CONDUCTOR
    33, // V_SIENTATE_EN_ARTILLERO
    33, // V_SAL_DE_ASIENTO_ARTILLERO
    34, // V_SAL_POR_ESCOTILLA
    32, // V_INTERIOR_EXTERIOR_VEHICULO
    5,  // V_USA_TRANSFER
    6,  // V_COGE_BICHO
    6,  // V_DEJA_DE_COGER
    10, // V_SUELTA_BICHO_DESDE_JUEGO
    8,  // V_ACTIVA_SENUELO
    8,  // V_DESACTIVA_SENUELO
    9,  // V_PON_SENUELO
    0,  // V_PASA_OBJETO
    0,  // V_COLOCA_OBJETO
    0,  // V_SUELTA_BICHO_DESDE_INVENTARIO
    0,  // V_DUPLICA_Y_SUELTA
    0,  // V_CREA_CARGADOR_Y_SUELTA
    0,  // V_DUPLICA_EL_OBJETO
    0,  // V_CREA_CARGADOR
    0,  // V_DUPLICA_Y_PASA
    0,  // V_CREA_CARGADOR_Y_PASA
    0,  // V_ROTA_UNIFORME
    12, // V_USA_ESCALA
    12, // V_USA_ACCESO_A_ESCALA
    12, // V_PAUSA_ESCALADA
    12, // V_SUBE_ESCALA
    12, // V_BAJA_ESCALA
    12, // V_ASOMATE_A_ESCALA
    12, // V_DESCUELGATE
    13, // V_COGE_CADAVER
    13, // V_TIRA_MUERTO
    13, // V_TIRA_MUERTO_A_POS
    13, // V_ENTIERRA_MUERTO
    14, // V_NADA_A_PUNTO
    14, // V_SAL_DEL_AGUA_EN_PUNTO
    14, // V_PARA_NADAR
    14, // V_USA_TRANSFER_ACUATICO
    15, // V_DISTRAE_A_BICHO
    15, // V_DEJA_DE_DISTRAER
    15, // V_VETE_A_PUNTO_DISTRAYENDO
    15, // V_ORDENA_IR_A_PUNTO
    15, // V_ORDENA_MIRAR
    16, // V_SALTA_VALLA
    17, // V_SUMERGETE
    17, // V_EMERGE
    17, // V_BUCEA_A_PUNTO
    17, // V_EMERGE_A_ORILLA_EN_PUNTO
    17, // V_PARA_BUCEAR
    17, // V_BUCEA_SEGUN_TECLADO
    17, // V_USA_TRANSFER_SUMERGIDO
    17, // V_BUCEA_SEGUN_PAD
    19, // V_ENCARAMATE
    20, // V_USA_ARMA_ESTATICA
    20, // V_ARMA_ESTATICA_DISPARA_BICHO
    20, // V_ARMA_ESTATICA_DISPARA_POSICION
    21, // V_EXAMINA_BICHO
    21, // V_EXAMINA_INTERRUPTOR
    21, // V_DEJA_DE_EXAMINAR
    22, // V_PEGATE_A_PARED
    22, // V_VES_SOBRE_PARED
    22, // V_CAMBIA_DE_PARED
    22, // V_DESPEGATE_DE_PARED
    23, // V_EMBORRACHA_BICHO
    23, // V_DEJA_DE_EMBORRACHAR
    24, // V_REPARA_VEHICULO
    55, // V_USA_POSTE_CON_CABLE
    55, // V_GOTO_POS_CABLE
    55, // V_DEJA_CABLE
    55, // V_ASOMATE_A_TRANSFER_EN_CABLE
    55, // V_CUELATE_POR_TRANSFER_DESDE_CABLE
    55, // V_DEJA_DE_ASOMARTE_A_TRANSFER_EN_CABLE
    55, // V_CUELATE_POR_TRANSFER_ASOMADO_EN_CABLE
    55, // V_USA_POSTE
    55, // V_SUBE_POSTE
    55, // V_BAJA_POSTE
    25, // V_LANZA_GRANADA
    25, // V_LANZA_GRANADA_POR_TRANSFER
    26, // V_DETECTA_EXPLOSIVOS
    26, // V_VETE_A_PUNTO_DETECTANDO
    26, // V_GUARDA_DETECTOR
    27, // V_ASOMATE_A_TRANSFER
    27, // V_ASOMATE_A_AUTOTRANSFER
    27, // V_DEJA_DE_ASOMARTE
    27, // V_CENTRA_VENTANA_DRAMATICA
    27, // V_CUELATE_POR_TRANSFER_ASOMADO
    27, // V_CUELATE_POR_AUTOTRANSFER_ASOMADO
    28, // V_APUNTA_POR_TRANSFER
    28, // V_APUNTA_RIFLE_POR_VENTANA
    28, // V_DEJA_DE_APUNTAR_POR_TRANSFER
    28, // V_DISPVENTANA_A_POSICION
    28, // V_DISPVENTANA_A_BICHO
    0,  // V_DISPVENTANA_A_DUMMY
    29, // V_SALTA_POR_TRANSFER
    29, // V_DEJA_CANALON
    29, // V_CUELATE_POR_TRANSFER_DESDE_CANALON
    0,  // V_ATIENDE_USUARIO
    0,  // V_VUELVE_A_SCRIPT
    0,  // V_SET_AP_ARRODILLADO
    0,  // V_ARRODILLATE
    0,  // V_PARAPETATE_ABAJO
    0,  // V_PARAPETATE_DE_PIE
    0,  // V_CURATE
    35, // V_CURA_A_BICHO
    0,  // V_CURATE_DESDE_INVENTARIO
    36, // V_CORTA_ALAMBRADA
    0,  // V_MANDA_QUE_TE_SIGA
    0,  // V_MANDA_QUE_ESPERE
    37, // V_DISPARA_LANZALLAMAS
    37, // V_DEJA_DISPARAR_LANZALLAMAS
    37, // V_DESENFUNDA_LANZALLAMAS
    37, // V_ENFUNDA_LANZALLAMAS
    39, // V_DISPARA_BAZOOKA_A_BICHO
    39, // V_DISPARA_BAZOOKA_A_DUMMY
    39, // V_DISPARA_BAZOOKA_A_POSICION
    39, // V_DESENFUNDA_BAZOOKA
    39, // V_ENFUNDA_BAZOOKA
    40, // V_CUELATE_POR_TRANSFER
    41, // V_USA_ASCENSOR
    41, // V_SUBE_ASCENSOR
    41, // V_BAJA_ASCENSOR
    42, // V_PON_BOMBA_ACT_EN_POSICION
    42, // V_PON_BOMBA_TIEMPO_EN_POSICION
    42, // V_PON_MINA_EN_POSICION
    42, // V_PON_MINACONTRACARRO_EN_POSICION
    42, // V_ACTIVA_BOMBA_1
    42, // V_ACTIVA_BOMBA_2
    42, // V_ACTIVA_BOMBA_3
    42, // V_ACTIVA_BOMBA_4
    42, // V_ACTIVA_BOMBA_5
    42, // V_ACTIVA_BOMBA_6
    42, // V_DESACTIVA_EXPLOSIVO
    43, // V_FUERZA_CERRADURA
    43, // V_FUERZA_CAJA
    82, // V_ABRE_CON_LLAVE
    44, // V_ROMPE_CUELLO
    45, // V_USA_JERINGUILLA
    46, // V_DESACTIVA_MINA_MARINA
    47, // V_ESCONDETE
    47, // V_SAL_DEL_ESCONDITE
    47, // V_SAL_DEL_ESCONDITE_CON_ANGULO
    49, // V_TREPA_PARED_CON_CABLE
    49, // V_TREPA_PARED_CON_VALLA
    49, // V_TREPA_PARED
    49, // V_DEJA_DE_TREPAR
    49, // V_MUEVETE_POR_PARED
    49, // V_ASOMATE_A_TRANSFER_EN_PARED
    49, // V_DEJA_DE_ASOMARTE_A_TRANSFER_EN_PARED
    49, // V_CENTRA_VENTANA_DRAMATICA_EN_PARED
    49, // V_CUELATE_POR_TRANSFER_EN_PARED
    49, // V_SAL_DE_FACHADA
    49, // V_CUELATE_POR_TRANSFER_ASOMADO_EN_PARED
    49, // V_SUBE_POR_PARED
    49, // V_BAJA_POR_PARED
    49, // V_TREPA_SEGUN_PAD
    50, // V_ATONTA
    51, // V_GOLPEA_PARED
    51, // V_GOLPEA_FUERTE_PARED
    51, // V_GOLPEA_PARED_DESDE_PARED
    51, // V_GOLPEA_FUERTE_PARED_DESDE_PARED
    52, // V_ABRE_CIERRA_PUERTA_INTERIOR
    25, // V_LANZA_MOLOTOV
    25, // V_LANZA_MOLOTOV_POR_TRANSFER
    54, // V_USA_RADIO
    56, // V_PEGATE_A_BICHO
    56, // V_DESPEGATE_DE_BICHO
    56, // V_ROBA
    57, // V_EMPUJA
    58, // V_LANZARCOMIDAPERRO
    58, // V_LANZARCOMIDAPERRO_NARCOTIZADA
    59, // V_USARCOMIDAPECES
    60, // V_DESENFUNDA_ARPON
    60, // V_DISPARA_ARPON_A_BICHO
    60, // V_DISPARA_ARPON_A_POSICION
    60, // V_DISPARA_ARPON_A_DUMMY
    60, // V_ENFUNDA_ARPON
    61, // V_LANZARTABACO
    62, // V_TRANSPORTA_OBJETO
    63, // V_USA_INTERRUPTOR
    64, // V_DESENFUNDA_METRALLETA
    64, // V_ENFUNDA_METRALLETA
    64, // V_DISPARA_METRALLETA_A_BICHO
    64, // V_DISPARA_METRALLETA_A_POSICION
    64, // V_DISPARA_METRALLETA_A_DUMMY
    65, // V_DEJA_ESCALA
    65, // V_SACA_ESCALA_POR_VENTANA
    65, // V_DEJA_ESCALA_SABANA
    65, // V_SACA_ESCALA_SABANA_POR_VENTANA
    66, // V_AMORDAZA
    67, // V_DESENFUNDA_RIFLECORTO
    67, // V_ENFUNDA_RIFLECORTO
    67, // V_DISPARA_RIFLECORTO_A_BICHO
    67, // V_DISPARA_RIFLECORTO_A_POSICION
    67, // V_DISPARA_RIFLECORTO_A_DUMMY
    69, // V_PON_CEPO
    70, // V_PONTE_TRAJENIEVE
    70, // V_PONTE_TRAJE_BUZO
    70, // V_PONTE_TRAJE_PRESO
    70, // V_QUITAR_TRAJE
    70, // V_USA_DISFRAZ_SOLDADO
    70, // V_USA_DISFRAZ_PATRULLERO
    70, // V_USA_DISFRAZ_CABO
    70, // V_USA_DISFRAZ_OFICIAL
    70, // V_USA_DISFRAZ_SOLDADONIEVE
    70, // V_USA_DISFRAZ_PATRULLERONIEVE
    70, // V_USA_DISFRAZ_CABONIEVE
    70, // V_USA_DISFRAZ_OFICIALNIEVE
    70, // V_USA_DISFRAZ_SOLDADO_JAPONES
    70, // V_QUITATE_DISFRAZ
    71, // V_LIBERACHUSMA
    72, // V_INTERROGA_A_BICHO
    15, // V_DEJA_DE_INTERROGAR
    15, // V_PREGUNTA_A_BICHO
    74, // V_DERRIBAR_PUERTA
    27, // V_SAL_DE_VENTANA_A_ESCALA
    27, // V_SAL_DE_VENTANA_A_SUELO
    27, // V_SAL_DE_VENTANA_A_FACHADA
    27, // V_SAL_DE_VENTANA_A_GANCHO
    27, // V_SAL_DE_VENTANA_A_CABLE
    55, // V_PAUSA_ESCALADA_POSTE
    12, // V_MIRAR_POR_VENTANA_DESDE_ESCALA
    75, // V_INTERACTUO_CONTIGO
    76, // V_NARCOTIZA_A_BICHO
    76, // V_NARCOTIZA_DESDE_INVENTARIO
    77, // V_PON_BOTELLA_EN_POSICION
    77, // V_PON_BOTELLA_NARCOTIZADA_EN_POSICION
    49, // V_TREPA_PARED_DESDE_AGUA
    17, // V_ASOMA_BUCEANDO
    17, // V_DESASOMA_BUCEANDO
    29, // V_SALTA_POR_VENTANA_CON_IMPULSO
    29, // V_SALTA_POR_VENTANA_A_ESCALA
    29, // V_SALTA_POR_VENTANA_A_CABLE
    29, // V_SALTA_POR_VENTANA_A_CANALON
    29, // V_SALTA_POR_VENTANA_A_FACHADA
    29, // V_SALTA_POR_VENTANA_A_GANCHO
    78, // V_VE_A_PUNTO_EN_PARACAIDAS
    79, // V_LANZA_CUCHILLO_A_BICHO
    79, // V_LANZA_CUCHILLO_A_DUMMY
    79, // V_LANZA_CUCHILLO_A_POS
    80, // V_PON_GARFIO
    80, // V_GUARDA_PRIMERA_POSICION_CABLE_GARFIO
    80, // V_CUELGA_GARFIO_DE_VENTANA
    80, // V_DESCUELGA_GARFIO_DE_VENTANA
    80, // V_CUELGA_GARFIO_DE_PARED
    80, // V_ANULA_TENDER_CABLE_GARFIO
    80, // V_USA_GARFIO
    80, // V_PAUSA_ESCALADA_GARFIO
    80, // V_SUBE_GARFIO
    80, // V_BAJA_GARFIO
    80, // V_DESCUELGATE_DE_GARFIO
    80, // V_MIRAR_POR_VENTANA_DESDE_GARFIO
    25, // V_USA_BOMBA_HUMO
    25, // V_USA_BOMBA_HUMO_EN_VENTANA
    70, // V_PONTE_TRAJE_NIEVE_ALIADO
    25, // V_LANZA_BOMBA_GAS
    25, // V_LANZA_BOMBA_GAS_POR_TRANSFER
    4,  // V_DESPEGA
    4,  // V_ATERRIZA
    81, // V_ACTUAR_SOBRE
    21, // V_ABRE_INVENTARIO
    0,  // V_MARCA_BICHO_COMO_ESTAN_EXAMINANDOLO
    0,  // V_DESMARCA_BICHO_COMO_ESTAN_EXAMINANDOLO
    0,  // V_LANZA_EVENTO
    83, // V_DESACTIVA_DETONADOR
    55, // V_USA_POSTE_CON_CABLE_CON_PAD
    55, // V_SUBE_POSTE_CON_PAD
    55, // V_BAJA_POSTE_CON_PAD
    12, // V_USA_ESCALA_CON_PAD
    12, // V_SUBE_ESCALA_CON_PAD
    12, // V_BAJA_ESCALA_CON_PAD
    21, // V_CONFIRMA_PETICION_INTERCAMBIO
    21, // V_CANCELA_PETICION_INTERCAMBIO
    21, // V_CANCELA_PROPUESTA_INTERCAMBIO
    84, // V_COGE_METRALLON
    84, // V_VETE_A_PUNTO_CON_METRALLON
    84, // V_DEJA_METRALLON_EN_ATRIL
    0,  // V_MODO_AGRESIVO
    0,  // V_MODO_AGRESIVO_PONER
    0,  // V_MODO_AGRESIVO_QUITAR
    1,  // V_GIRA_SOBRE_TI_MISMO
    68, // V_DESENFUNDA_SUBFUSIL
    68, // V_ENFUNDA_SUBFUSIL
    68, // V_DISPARA_SUBFUSIL_A_BICHO
    68, // V_DISPARA_SUBFUSIL_A_POSICION
    68, // V_DISPARA_SUBFUSIL_A_DUMMY
    85, // V_MATA_CON_CUERDA
    86, // V_PON_BOMBA_LAPA_SUBMARINA
    86, // V_ACTIVA_BOMBAS_LAPA_SUBMARINAS
    87, // V_PONTE_MASCARA_ANTIGAS
    27, // V_ID_VENTANA_DRAMATICA_HAS_CHANGE_SALAO
};

// Pairs a text with a number for the tables whose numbers do not have to follow the row order. The
// lookups read valor and not the row position, so rows can be reordered as long as no key occurs
// twice. The name must not be null, because the searches by name hand it straight to the string
// comparison.
struct CNombreValor {
    const char* nombre;
    int32_t valor;
};
// Value 0 is a real suit here, so a caller cannot test the result for zero to learn that no suit
// was named. NINGUNTRAJE has 5, the same number GetTipoTraje passes as its default, and the two
// must change together.
constexpr CNombreValor kTrajes[] = {{"TRAJENIEVE", 0}, {"TRAJEBUZO", 1},        {"TRAJEPRESO", 2},
                                    {"UNIFORME", 3},   {"TRAJENIEVEALIADO", 4}, {"NINGUNTRAJE", 5}};
// Unlike the suits, the ranks use 0 for none, so RANGO_NINGUNO and an unrecognised text give the
// same result. The prefix is part of the key: "rango_cabo" gives 2, while "CABO" alone matches no
// row and gives 0.
constexpr CNombreValor kRangos[] = {
    {"RANGO_NINGUNO", 0}, {"RANGO_SOLDADO", 1}, {"RANGO_CABO", 2}, {"RANGO_OFICIAL", 3}};
// The position is the speech set index, and it is a different numbering from kPersonajes:
// ESA_RATERO is 5 here while RATERO is 2 there, and CONDUCTOR has no entry here. An index from one
// table must not be used with the other.
constexpr const char* kNombresESA[NUM_ESA] = {"ESA_TURVANO",     "ESA_FRANCOTIRADOR", "ESA_LANCHERO",
                                              "ESA_ARTIFICIERO", "ESA_ESPIA",         "ESA_RATERO",
                                              "ESA_CHUSMA"};
// The numbers are the character indices and deliberately do not follow the rows: FRANCOTIRADOR
// stands second but is 4, and ARTIFICIERO stands fourth but is 1. Keep each number with its name
// when editing, since the lookup returns valor.
constexpr CNombreValor kPersonajes[] = {{"TURVANO", 0},     {"FRANCOTIRADOR", 4}, {"CONDUCTOR", 3},
                                        {"ARTIFICIERO", 1}, {"ESPIA", 6},         {"LANCHERO", 5},
                                        {"RATERO", 2},      {"CHUSMA", 7},        {"", 8}};
// The first row doubles as the default of GetIdCara, so it has to stay first. The other rows may
// stand in any order. Portrait ids are also separate from character indices: CARAARTIFICIERO is 3,
// whereas ARTIFICIERO is 1 in kPersonajes.
constexpr CNombreValor kCaras[] = {{"", 0},
                                   {"CARATURVANO", 1},
                                   {"CARAARTIFICIERO", 3},
                                   {"CARAFRANCOTIRADOR", 2},
                                   {"CARALANCHERO", 5},
                                   {"CARAESPIA", 4},
                                   {"CARARATERO", 6},
                                   {"CARACALAVERA", 7},
                                   {"CARACHUSMA_01", 8},
                                   {"CARACHUSMA_02", 9}};
// This table is read the other way round: the number is the key and the text is the result.
// Several element codes can share one help topic, as 16, 17 and 18 do with SENYUELO, so a text
// cannot be turned back into a single code. Each code stands in one row only; if one were
// repeated, the later row would never be reached. The rows are not sorted by code, which rules out
// a binary search.
constexpr CNombreValor kAyudas[] = {
    {"CIZALLAS", 44},
    {"BOTIQUIN", 43},
    {"DETECTOR_DE_MINAS", 41},
    {"ESCALA_PORTATIL", 63},
    {"GANZUA", 55},
    {"SENYUELO", 16},
    {"SENYUELO", 17},
    {"SENYUELO", 18},
    {"TABACO", 40},
    {"UNIFORME_ALEMAN", 24},
    {"VEHICULO", 42},
    {"PISTOLA", 1},
    {"BAZOOKA", 46},
    {"BOMBA_ACTIVABLE", 14},
    {"BOMBA_ACTIVABLE", 15},
    {"CUCHILLO", 5},
    {"GRANADA", 39},
    {"BOMBA_GAS", 137},
    {"RIFLE_CORTO", 3},
    {"SUBFUSIL", 4},
    {"RIFLE_CORTO", 21},
    {"RIFLE_FRANCOTIRADOR", 20},
    {"METRALLETA", 2},
    {"MINA_ANTIPERSONAL", 47},
    {"MINA_ANTITANQUE", 48},
    {"ATAR_&_AMORDAZAR", 57},
    {"ACECHAR", 59},
    {"BUCEAR", 31},
    {"AGACHARSE_LEVANTARSE", 7},
    {"AGACHARSE_LEVANTARSE", 8},
    {"AGACHARSE_LEVANTARSE", 9},
    {"AGACHARSE_LEVANTARSE", 10},
    {"AGACHARSE_LEVANTARSE", 11},
    {"AGACHARSE_LEVANTARSE", 12},
    {"CAMARA", 73},
    {"EXAMINAR", 33},
    {"MAPA", 74},
    {"SELECCION_DE_TURVANOS", 34},
    {"SELECCION_DE_TURVANOS", 113},
    {"SELECCION_DE_TURVANOS", 114},
    {"SELECCION_DE_TURVANOS", 115},
    {"INTERFAZ", 67},
    {"INTERFAZ", 68},
    {"INTERFAZ", 112},
    {"ARROJAR_BOTELLA", 37},
    {"ARROJAR_BOTELLA", 138},
    {"MOLOTOV", 58},
    {"LANZALLAMAS", 45},
    {"MASCARA_ANTIGAS", 169},
};

// Taking the table by reference lets the compiler deduce N, so the loop covers exactly the rows
// present and a new row needs no count to be updated. A plain pointer would lose that size.
// GetTipoTraje, GetRango and GetIndicePersonaje differ only in the table and default they pass.
template <size_t N>
int32_t BuscaSinCaso(const CNombreValor (&tabla)[N], const char* nombre, int32_t defecto) {
    // strcasecmp requires two valid strings, so a null name has to leave here, with the same
    // result as an unknown one.
    if (!nombre) return defecto;
    // The whole text must match apart from case, with no trimming and no partial matches:
    // "uniforme" finds UNIFORME in kTrajes, but "UNIFORME " with a trailing blank does not. The
    // first matching row wins.
    for (const CNombreValor& e : tabla)
        if (strcasecmp(e.nombre, nombre) == 0) return e.valor;
    // The default is handed back without any sign that the search failed. A caller who passes a
    // number that also appears in the table makes an unknown name look like that row.
    return defecto;
}
} // namespace

// The result points to a string constant that lasts for the whole program, so the caller keeps it
// freely and must not release it.
const char* GetNombreTipoBicho(int32_t codigo) {
    // Both ends are tested before the array is read, because the code is signed and may be
    // negative: 114 still gives TPB_MASCARA_ANTIGAS, while 115 and -1 give null.
    return codigo >= 0 && codigo < NUM_TIPOS_BICHO ? kNombresTipo[codigo] : nullptr;
}

// The inverse of GetNombreTipoBicho: "tpb_puerta" gives 2, and 2 gives TPB_PUERTA again. It scans
// the names one by one, so the cost grows with the position of the name, and an unknown name costs
// the full table.
int32_t GetTipoBichoDeNombre(const char* nombre) {
    // A null name cannot be compared, and it gets the same result as an unknown one so that
    // callers have a single failure value to test.
    if (!nombre) return NUM_TIPOS_BICHO;
    // The loop index is itself the answer, which is why the table has to stay in code order and
    // without gaps.
    for (int32_t i = 0; i < NUM_TIPOS_BICHO; i++)
        if (strcasecmp(kNombresTipo[i], nombre) == 0) return i;
    // One past the last code marks failure, because 0 is already taken by TPB_NULO. Passing this
    // value on to GetNombreTipoBicho is harmless: it fails the range test there and gives null.
    return NUM_TIPOS_BICHO;
}

// Usually the second half of a chain from verb to name: verb 7, V_DISPARA_RIFLE_A_BICHO, has type
// 38 in kAccionVerbo, and 38 gives AUDispararRifle here.
const char* GetNombreAccionUsuario(int32_t tipo) {
    // Every number stored in kAccionVerbo lies within 0..87, so a type obtained from
    // GetTipoAccionVerbo passes this test. Null can only come from a type taken from elsewhere.
    return tipo >= 0 && tipo < NUM_TIPOS_ACCION ? kNombresAccion[tipo] : nullptr;
}

// The verb number is the row of kAccionVerbo, so the rows must keep the order of the verbs; the
// names beside them are comments and the compiler checks nothing against them. Many verbs share
// one type: grenades, molotovs, smoke bombs and gas bombs all give 25, and the caller must keep
// the verb if it needs to tell them apart.
int32_t GetTipoAccionVerbo(int32_t verbo) {
    // A number outside the table gives the same 0 as a verb the behaviour handles itself, such as
    // V_CURATE, so the result does not show whether the verb exists.
    return verbo >= 0 && verbo < NUM_VERBOS ? kAccionVerbo[verbo] : 0;
}

// The names carry no common prefix and are matched in any case: "trajebuzo" gives 1 and "Uniforme"
// gives 3.
int32_t GetTipoTraje(const char* nombre) {
    // The 5 repeats the value of NINGUNTRAJE, so a null or unknown name reads as wearing no suit.
    // With 0 it would read as TRAJENIEVE.
    return BuscaSinCaso(kTrajes, nombre, 5);
}

// The values rise from RANGO_SOLDADO at 1 to RANGO_OFICIAL at 3, and any text not in the table
// falls below all of them.
int32_t GetRango(const char* nombre) {
    // The 0 repeats the value of RANGO_NINGUNO; the two have to stay equal.
    return BuscaSinCaso(kRangos, nombre, 0);
}

// The names live in a plain list whose position is the index, so this has its own loop instead of
// using BuscaSinCaso. "esa_espia" gives 4, but "ESPIA" without the prefix gives -1.
int32_t GetIndiceESA(const char* nombre) {
    // Null is caught before strcasecmp, which cannot take it, and counts as unknown.
    if (!nombre) return -1;
    // A set added to kNombresESA is only found once NUM_ESA has grown with it, as the constant
    // bounds both the array and this loop.
    for (int32_t i = 0; i < NUM_ESA; i++)
        if (strcasecmp(kNombresESA[i], nombre) == 0) return i;
    // Every number from 0 up to 6 is a real set, so failure needs a negative value. Test for it
    // before using the result as an index.
    return -1;
}

// Undoes GetIndiceESA and gives the name in the table's upper case, whatever case the caller first
// used.
const char* GetNombreESA(int32_t indice) {
    // The lower bound matters here: the -1 of a failed GetIndiceESA ends as null instead of
    // reading before the array.
    return indice >= 0 && indice < NUM_ESA ? kNombresESA[indice] : nullptr;
}

// The result follows the numbering of kPersonajes and not that of the speech sets: "Lanchero"
// gives 5, while GetIndiceESA gives 2 for ESA_LANCHERO.
int32_t GetIndicePersonaje(const char* nombre) {
    // The 7 is also the value of CHUSMA, so a misspelt name is treated as that character and the
    // caller cannot tell the two apart.
    return BuscaSinCaso(kPersonajes, nombre, 7);
}

// Case counts here, unlike in the other lookups by name: "CARAESPIA" gives 4, but "CaraEspia"
// matches nothing and gets the default. That is why it does not go through BuscaSinCaso.
int32_t GetIdCara(const char* nombre) {
    // With a null name the whole loop is skipped, since strcmp needs a valid string, and control
    // falls through to the default below.
    if (nombre)
        for (const CNombreValor& e : kCaras)
            if (std::strcmp(e.nombre, nombre) == 0) return e.valor;
    // The default is read from the first row instead of being written as a number, so it follows
    // that row if its id is edited.
    return kCaras[0].valor;
}

// Searches by number and returns the topic key, a constant the caller does not own. Code 17 gives
// SENYUELO, and 3 and 21 both give RIFLE_CORTO.
const char* GetClaveAyudaElemento(int32_t codigo) {
    // A linear scan is needed because the codes are sparse and unordered, running from 1 to 169
    // with gaps.
    for (const CNombreValor& e : kAyudas)
        if (e.valor == codigo) return e.nombre;
    // Not every code has a topic: 0 and 6, for example, have no row. Callers have to test for null
    // before using the key as text.
    return nullptr;
}

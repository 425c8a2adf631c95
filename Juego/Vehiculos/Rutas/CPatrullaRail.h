// A vehicle driver's rail patrol: its bank of routes over the road and rail graph, each a list of
// commands (follow an edge, wait, face the turret, fire, raise or await an event, change route), and
// where the patrol stands in them; the saved forms of the patrol, its bank, its routes and commands.
#pragma once

#include "utils/Referencias/CReferencia.h"

#include <cstdint>
#include <memory>
#include <vector>

class CBicho;
class CFlujoGrabacion;
struct CAristaCarretera;

struct CComandoRail {
    enum Tipo : int32_t {
        SIGUE_ARISTA = 1,
        ESPERA = 2,
        ENCARA_TORRETA = 3,
        DISPARA = 4,
        LANZA_EVENTO = 5,
        ESPERA_EVENTO = 6,
        CAMBIA_RUTA = 7,
    };
    uint8_t presente = 1;
    int32_t tipo = SIGUE_ARISTA;
    int32_t palabras[2] = {};
    uint8_t byte1 = 0;
    int32_t palabra3 = 0;
    float pos[3] = {};  // "POS_MUNDO"
    int32_t tiempo = 0; // "TIEMPO"
    int32_t palabra4 = 0;
    int32_t escenarioArista = -1;
    uint32_t evento = 0; // the event of "ESPERA_EVENTO"
    char texto[31] = {};
    uint8_t byte2 = 0;
    CAristaCarretera* arista = nullptr;

    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);
};

struct CRutaRail {
    static constexpr int32_t MAX_COMANDOS = 256;
    uint8_t presente = 1;
    char nombre[32] = {};
    int32_t escenario = -1;
    int32_t palabra = 0;
    float velocidades[3] = {}; // "VEL_NORMAL", "VEL_RAPIDA", "VEL_TURBO"
    int32_t tipoVelDefecto = 0; // "TIPO_VEL_DEFECTO": 0..2
    std::vector<CComandoRail> comandos;
    uint32_t bucle = 0; // bit 0 "LOOP"

    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);
};

class CBancoRutasRail {
public:
    static constexpr int32_t MAX_RUTAS = 64;
    std::vector<CRutaRail> rutas;
    int32_t palabra = 0;
    int32_t actual = -1;

    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);
};

class CPatrullaRail {
public:
    // Working states the patrol steps through; a saved one outside them is a corrupt record.
    static constexpr int32_t NUM_ESTADOS = 16;
    enum Flags : int32_t { USA_PETICION = 1, USA_ARTILLERO = 2 };

    void Clear();
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    uint8_t m_bCargado = 0;
    int32_t m_estado = 0;
    int32_t m_estadoAnterior = 0;
    int32_t m_estadoPausa = 0;
    int32_t m_flags = 0;
    CRefBicho m_vehiculo;
    std::unique_ptr<CBancoRutasRail> m_banco;
    uint8_t m_bPausada = 0;
    int32_t m_espera = 0;
    uint8_t m_bDisparoPendiente = 0;
    float m_objetivo[3] = {};
    uint8_t m_bEventoLlegado = 0;
    int32_t m_palabra1 = 0;
    uint32_t m_eventoEsperado = 0;
    int32_t m_ticksArranque = 0;
    uint8_t m_bOrientarHaciaArista = 0; // "ORIENTAR_HACIA_ARISTA"
    uint8_t m_flag2 = 0;
    int32_t m_palabra2 = 0;
    uint8_t m_bEventoRutaPendiente = 0;
};

// What the soldier's fighting and searching activities keep between ticks: grenades (9, 10, 11),
// cover at a wall (41), the search around an object (14), releasing a comrade (4), footprints (15),
// the melee fight (36), decoys (18), checking a position (8), the sniper (25) and the fallen creature
// (7). Saved whole with the soldier; every count is range-checked when read.
#pragma once

#include "Juego/Comportamientos/AS_Sentidos/CPercepcion.h"
#include "Juego/Comportamientos/Utiles/CSeguimientoBlanco.h"

#include <cstdint>
#include <vector>

class CFlujoGrabacion;

struct CPuntoCombate {
    float pos[3] = {};
    CSector* sector = nullptr;
    void Set(const float* p, CSector* s) {
        pos[0] = p[0];
        pos[1] = p[1];
        pos[2] = p[2];
        sector = s;
    }
    void Clear() { *this = CPuntoCombate(); }
};

struct CEstadoCombate {
    // Limits a saved game is held to.
    static constexpr int32_t MAX_VERTICES = 64;
    static constexpr int32_t MAX_CUENTA = 100000;

    // Grenades: the target (window or enemy), the place to go, the aim point, the throw's counter.
    CRegistroEstimulo objetivoGranada;
    CPuntoCombate lugarGranada;
    CPuntoCombate puntoTiro;
    int32_t cuentaGranada = 0;
    // Cover: the enemy, the wall place and its second point, the hooked wait, the scan flag.
    CRegistroEstimulo enemigoParapeto;
    CPuntoCombate pared;
    float paredSegundo[3] = {};
    uint8_t ladoPared = 0;
    int32_t cuentaParapeto = 0;
    uint8_t escaneandoParapeto = 0;
    // Search around an object.
    CRegistroEstimulo objetoBuscado;
    std::vector<float> contorno; // x, y pairs in world coordinates
    int32_t verticeActual = 0;
    int32_t paradasRestantes = 0;
    uint32_t rumboParada = 0;
    int32_t faseRodeo = 0;
    int32_t ticksPausa = 0;
    // Releasing a comrade.
    CRegistroEstimulo companero;
    uint8_t caminandoALiberar = 0;
    uint8_t liberando = 0;
    int32_t ticksLiberar = 0;
    // Footprints: the perception whose second block is the footprint.
    CPercepcion huella;
    // Melee.
    CRegistroEstimulo objetivoGolpe;
    CSeguimientoBlanco seguimiento;
    uint32_t flagsGolpe = 0;
    int32_t ticksActividad = 0;
    int32_t ticksGolpe = 0;
    int32_t golpe = -1; // the blow's animation
    // The fight's own clock for the follower (the world's tick count is not the saved game's).
    int32_t relojGolpe = 0;
    // Decoys and checking a position.
    CPercepcion senuelo;
    CPuntoCombate posUltimoSenuelo;
    int32_t vecesSenuelo = 0;
    uint8_t senuelosAgotados = 0;
    uint8_t senueloDeFrente = 0;
    uint8_t enPosicionSenuelo = 0;
    int32_t ticksSenuelo = 0;
    CPuntoCombate posRevisar;
    CPuntoCombate posRevisarAlternativa;
    int32_t ticksRevisar = 0;
    // The sniper.
    CRegistroEstimulo enemigo;
    uint8_t esperaEnfundarPostura = 0;
    uint8_t esperaPostura = 0;
    int32_t ticksEnemigo = 0;
    int32_t ticksApuntado = 0;
    uint8_t apuntando = 0;
    float faseMira = 0.0f;
    float historialMira[4][3] = {};
    int32_t indiceHistorial = 0;
    float marcaMira[3] = {};
    uint8_t hayMarca = 0;
    // The fallen creature.
    CRegistroEstimulo caido;
    int32_t cuentaCaido = 0;
    // Shooting at a creature (2): the creature, or none and the point ahead; whether the script goes on.
    CRegistroEstimulo blancoDisparo;
    CPuntoCombate posDisparo;
    uint8_t sinBichoDisparo = 0;
    uint8_t sigueScriptDisparo = 0;

    void Clear() { *this = CEstadoCombate(); }
    // 0 on success; a count out of its range fails the read.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);
};

// The three status sets of movement: the engine's, the movement manager's and the destination
// resolver's. They are different numbers for different questions and are never compared across sets.
#pragma once

#include "Juego/Motores/CMotor.h" // the engine's own set, EstadoMotor

#include <cstdint>

// What the movement manager reports of its program.
enum EEstadoGestor : int32_t {
    GESTOR_EN_MARCHA = 1,
    GESTOR_CUMPLIDO = 2,
    GESTOR_PARADO = 3, // never started, or paused
    GESTOR_FALLADO = 4,
    GESTOR_TERMINADO = 5, // ended by its stop step
};

// What the destination resolver reports of its walk.
enum EEstadoResolutor : int32_t {
    RESOLUTOR_ANDANDO = 0,
    RESOLUTOR_FALLADO = 1, // also idle
    RESOLUTOR_LLEGADO = 2,
};

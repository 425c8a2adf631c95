// The 32-byte input event record and its codes: keyboard, mouse, game pad and mapped actions.
#pragma once

#include <cstdint>

// Event codes; the high bits give the class (0x100 keyboard, 0x200 mouse, 0x400 game pad, 0x800 action).
constexpr int32_t EV_CLASE_TECLADO = 0x100;
constexpr int32_t EV_CLASE_RATON = 0x200;
constexpr int32_t EV_CLASE_JOY = 0x400;
constexpr int32_t EV_CLASE_ACCION = 0x800;

constexpr int32_t EV_TECLA_ABAJO = 257;
constexpr int32_t EV_TECLA_ARRIBA = 258;
constexpr int32_t EV_CARACTER = 259;
constexpr int32_t EV_RATON_MOVER = 513;
constexpr int32_t EV_BOTON1_ABAJO = 514; // left
constexpr int32_t EV_BOTON3_ABAJO = 515; // middle
constexpr int32_t EV_BOTON2_ABAJO = 516; // right
constexpr int32_t EV_BOTON1_ARRIBA = 517;
constexpr int32_t EV_BOTON2_ARRIBA = 518;
constexpr int32_t EV_BOTON3_ARRIBA = 519;
constexpr int32_t EV_BOTON1_DOBLE = 520;
constexpr int32_t EV_BOTON3_DOBLE = 521;
constexpr int32_t EV_BOTON2_DOBLE = 522;
constexpr int32_t EV_RUEDA = 523;
constexpr int32_t EV_JOY_ABAJO = 1025;
constexpr int32_t EV_JOY_ARRIBA = 1026;
constexpr int32_t EV_ACCION = 2049;

// Modifier bits.
constexpr int32_t MOD_SHIFT = 1;
constexpr int32_t MOD_CONTROL = 2;
constexpr int32_t MOD_ALT = 4;

// Queue kinds.
constexpr int32_t COLA_EVENTO = 0;
constexpr int32_t COLA_CAPTURA_PERDIDA = 1;
constexpr int32_t COLA_RATON_FUERA = 2;

struct CEventoEntrada {
    int32_t codigo = 0;
    int32_t teclaX = 0;      // virtual key, character, x, game-pad button or action-list index
    int32_t repeticionY = 0; // lowest byte the auto-repeat bit for keys; y for the mouse
    int32_t rueda = 0;       // signed multiple of 120
    int32_t reservado[2] = {0, 0};
    int32_t modificadores = 0;
    int32_t tipoCola = COLA_EVENTO;

    bool IsRaton() const { return (codigo & EV_CLASE_RATON) != 0; }
    bool IsTeclado() const { return (codigo & EV_CLASE_TECLADO) != 0; }
    int32_t GetRepeticion() const { return repeticionY & 0xFF; }
};

static_assert(sizeof(CEventoEntrada) == 32, "the input event is a 32-byte record");

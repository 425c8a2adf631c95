// The selected unit's portrait animation: every tick the active unit controller says what its unit's
// face should show (a resting sequence that loops and an expression it plays now and then), and this
// step decides when the portrait is asked to play which, and how long it waits before the expression
// comes back.
#pragma once

#include "utils/CAleatorio.h"

#include <cstdint>

class CBicho;

// What the unit's state asks of its portrait: the face's sequence set, its resting sequence (`siguiente`)
// and the expression (`pedida`), the set's value, the two flags and the two delays.
struct CRegistroCara {
    CBicho* bicho = nullptr;
    int32_t actual = -1, siguiente = -1, pedida = -1;
    int32_t valor = 0;
    uint8_t flag1 = 0, flag2 = 0;
    int32_t retardoMinimo = -1, retardoFijo = -1;
    // The expressions behind the two sequences, for the trace only.
    int32_t expresionCuerpo = 0, expresionCara = 0;
};

class CAnimacionRetrato {
public:
    // No delay waits longer than this many ticks.
    static constexpr int32_t RETARDO_MAXIMO = 400;
    // The code the portrait's element takes its requests with.
    static constexpr int32_t CODIGO_PETICION = 229;

    // A request to the portrait: the unit, the set, the sequence to play, its flag, and the sequence
    // queued after it (-1: the sequence is queued after those already waiting).
    struct CPeticion {
        int32_t datos[5] = {0, -1, -1, 0, -1};
        // X: the expression, then the resting sequence; Y: the resting sequence alone.
        bool expresion = false;
    };

    // A newly active unit: nothing is kept, the countdown is 0.
    void Reset(CBicho* bicho, int32_t* cuenta);
    // One tick with the record the controller filled and whether the portrait sequences know its set;
    // the countdown and the generator are the interface's. True when a request goes out.
    bool Paso(const CRegistroCara& r, bool aceptado, int32_t* cuenta, CAleatorio& aleatorio, int32_t indiceBicho,
              CPeticion* peticion);
    const CRegistroCara& GetGuardado() const { return m_guardado; }
    // A restored game: the portrait goes on from the face its unit shows now, as if it had asked for it.
    void Continua(const CRegistroCara& r) { m_guardado = r; }
    // Between the minimum delay and 400 ticks, whatever the minimum says.
    static int32_t RetardoAleatorio(int32_t minimo, CAleatorio& aleatorio);

private:
    CRegistroCara m_guardado;
};

// What a squad and its soldiers exchange: the order the squad writes for each member, the report a
// member hands the squad, and the member's side of the exchange (its status and the arguments of the
// step it carries out), which the squad keeps and saves for it.
#pragma once

#include "Juego/Comportamientos/AS_Sentidos/CPercepcion.h"
#include "utils/Referencias/CReferencia.h"

#include <cstdint>

class CFlujoGrabacion;
class CPosicionEstrategica;
class CSector;

// Kinds: 0 none, 2 a creature of concern (nothing to do), 3 look at a point, 4 take a point with a free
// line of sight to an enemy, 5/6/7 take a point of a surround (secondary, primary, primary around a
// known enemy), 8 go to a strategic position, 9 play a pose, 10 go to a place and settle there (the
// second point, then posture, gait and heading in the three words).
struct COrdenMiembroEscuadra {
    enum : int32_t {
        NINGUNA = 0,
        BICHO = 2,
        MIRAR = 3,
        ATACAR = 4,
        RODEO_SECUNDARIO = 5,
        RODEO_PRIMARIO = 6,
        RODEO_ENEMIGO = 7,
        POSICION = 8,
        POSE = 9,
        COLOCARSE = 10
    };
    static constexpr uint32_t FLAG_AGACHADO = 4;

    int32_t tipo = NINGUNA;
    CRefBicho bicho;
    CPosicionEstrategica* posicion = nullptr;
    float pos[3] = {};
    CSector* sector = nullptr;
    // Kind 8: the step's speed as float bits and the crouch flag.
    uint32_t valores[2] = {};
    CRegistroEstimulo estimulo;
    uint8_t flag = 0;
    // Kind 9: the animation and its delay.
    int32_t animacion = -1;
    int32_t retardo = 0;
    float pos2[3] = {};
    CSector* sector2 = nullptr;
    int32_t aux[3] = {0, 1, 0};
    CPosicionEstrategica* posicion2 = nullptr;

    void Reset() { *this = COrdenMiembroEscuadra(); }
    float GetVelocidad() const;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);
};

// Kinds: 1 lost, 2 leaves the formation, 3 rejoins, 4 an enemy, 5 and 7 a perceived point, 6 a
// secondary point, 8 an enemy creature's place, 9 to 11 a point to look at.
struct CAvisoEscuadra {
    int32_t tipo = 0;
    CRefBicho autor;
    CRegistroEstimulo estimulo;
    float pos[3] = {};
    CSector* sector = nullptr;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);
};

// The member's side: what the squad reads of him and the step he is carrying out.
struct CAuxMiembroEscuadra {
    // Bits of the status word.
    static constexpr uint32_t ALERTA = 1;     // busy with something of his own (news for the squad)
    static constexpr uint32_t HECHO = 2;      // carried out his order
    static constexpr uint32_t EN_SITIO = 4;   // reached his point
    static constexpr uint32_t FALLO = 8;      // could not carry it out
    static constexpr uint32_t ORDEN_VISTA = 16; // took his order up
    static constexpr uint32_t NO_ABANDONA = 32; // the walk may not be given up however long

    // The step's point (the call position, the target, the point to face, the place).
    float pos[3] = {};
    CSector* sector = nullptr;
    // The status bits, then 1 (kept from the record's layout), then the step's counter (delay, ignore
    // countdown, ticks before the animation).
    int32_t palabras[3] = {0, 1, 0};
    CPosicionEstrategica* posicion = nullptr;

    bool Tiene(uint32_t b) const { return (uint32_t(palabras[0]) & b) != 0; }
    void Pon(uint32_t b, bool si) {
        palabras[0] = int32_t(si ? uint32_t(palabras[0]) | b : uint32_t(palabras[0]) & ~b);
    }
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);
};

// A strategic position by its name, empty for none; reading finds the name and fails for an unknown one.
int32_t SerializeRefPosicion(int32_t bEscribe, CPosicionEstrategica** posicion, CFlujoGrabacion* flujo);

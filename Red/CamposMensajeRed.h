// What a message's fields may hold, kind by kind, checked before any handler reads them: flags, ranges,
// indices and the terminators of texts. A message whose fields break its kind's rules is malformed
// whatever its size. Also the lobby kinds' payloads as records, built and read only through here.
#pragma once

#include "Red/CMensajeRed.h"

#include <cstdint>
#include <string>

namespace CamposRed {

// Null when the fields are sound; else why not, for the trace line.
const char* Comprueba(const CMensajeRed& m);

// Longest chat text a message carries, in characters.
constexpr uint32_t MAX_CHAT = 255;
constexpr int32_t NUM_PLAZAS = 4;
constexpr int32_t NUM_CHUSMAS = 8;
constexpr int32_t NUM_COLORES = 13;
constexpr int32_t NUM_LUGARES = 12; // the unit places of PET_SEL_MANEJABLE: two teams of six
// More credits or units than any mission grants: what a host sends is bounded by it too.
constexpr int32_t MAX_CREDITOS = 100000;

struct CSesion {
    int32_t opciones = 0;
    int32_t maxJugadores = 2; // 2 to 12
    int32_t equipos = 2;      // 2 to 4
    int32_t mision = 0;
};
struct CChusmas {
    int32_t jugador[NUM_PLAZAS] = {-1, -1, -1, -1};
    uint8_t terminado[NUM_PLAZAS] = {};
    int32_t creditos[NUM_PLAZAS] = {};
    int32_t unidades[NUM_CHUSMAS][NUM_PLAZAS] = {};
};
struct CEmpezar {
    uint8_t modo = 0;
    int32_t servidor = -1;
    std::string identidad; // up to 30 letters
};
struct CChat {
    std::u16string texto;
    bool soloEquipo = false;
};

// Each builds a message of its kind; 0, or 1 when the record breaks the kind's rules.
int32_t Escribe(int32_t tipo, const CSesion& d, CMensajeRed* m); // START_SESION_RED, SET_DATOS_SESION_RED
int32_t Escribe(const CChusmas& d, CMensajeRed* m);
int32_t Escribe(const CEmpezar& d, CMensajeRed* m);
int32_t Escribe(const CChat& d, CMensajeRed* m);
// Each reads a message of its kind; 0, or 1 when it is another kind or malformed.
int32_t Lee(const CMensajeRed& m, CSesion* d);
int32_t Lee(const CMensajeRed& m, CChusmas* d);
int32_t Lee(const CMensajeRed& m, CEmpezar* d);
int32_t Lee(const CMensajeRed& m, CChat* d);
// COMPRAR_UNIDAD, DEVOLVER_UNIDAD: the crowd kind; PET_SEL_MANEJABLE: the place; -1 when malformed.
int32_t LeeIndice(const CMensajeRed& m);

} // namespace CamposRed

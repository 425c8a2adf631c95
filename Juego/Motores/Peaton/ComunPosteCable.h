// The small tests the pole and cable moves share: a move's countdown, ground a unit may land on, and a
// heading faced within a degree.
#pragma once

#include "Juego/Motores/Peaton/GeometriaPeaton.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"

namespace postecable {

// One tick of a countdown; true once it has run out (a corrupt count past any animation runs out now).
inline bool Cuenta(uint32_t& ticks) {
    if (ticks > MAX_TICKS_ANIMACION) ticks = 0;
    if (ticks > 0) ticks--;
    return ticks == 0;
}
// Flag bit 0 set and bit 11 clear.
inline bool Andable(const CSector* s) {
    return s && s->HasFlags(FlagSector::TRANSITABLE) && !s->HasFlags(FlagSector::ALAMBRADA);
}
inline bool Alineado(uint32_t a, uint32_t b) {
    return AbsDiferenciaAngulos(a, b) < peaton::GetAngulos().g1;
}
// One tick of a turn that always runs the same way, by `velGiro`, landing on the target once it
// crosses it within a quarter turn (a heading equal to it counts as lying on its positive side).
inline uint32_t GiroUnSentido(uint32_t rumbo, uint32_t objetivo, uint32_t velGiro, bool* cruzado) {
    *cruzado = rumbo == objetivo;
    if (*cruzado) return rumbo;
    const uint32_t n = rumbo - velGiro;
    const bool antes = int32_t(rumbo - objetivo) < 0, despues = int32_t(n - objetivo) < 0;
    *cruzado = AbsDiferenciaAngulos(n, objetivo) < peaton::GetAngulos().g90 && antes != despues;
    return *cruzado ? objetivo : n;
}

} // namespace postecable

// What the mission script's conditions, operations and mission end ask of subsystems not
// built yet: the command interface's selection and the network end. Each answers "nothing there"
// and leaves a trace line the first time it is asked. Their stand-in implementation lives in
// Juego/Provisionales/ until the subsystem is built.
#pragma once

#include <cstdint>

class CBicho;
class CReceptorMensajes;

namespace provisional_guion {

// The command interface's selection: a script that read it would make machines of one network game
// differ, since each player's selection is his own; it answers "not selected".
bool IsBichoSeleccionado(const CBicho* bicho, bool valeMulti);

// The network session's end.
bool IsFinRedListo();
void PideFinRed();

} // namespace provisional_guion

// The thread's message queue as the frame loop drains it, and the seam the window layer fills.
#pragma once

// Moves the window's pending system messages through its window procedure, without waiting.
// Installed by the window layer once the window exists; without one there is nothing to drain.
using FuncionBombaMensajes = void (*)();
void SetBombaMensajes(FuncionBombaMensajes bomba);

// Posts the quit message: the next drain returns it after every other pending message.
void PostMensajeSalir();
// Drains the pending messages; true when the quit message came out (it is then taken).
bool DrenaMensajes();

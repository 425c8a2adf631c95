// What the mission script's conditions, operations and mission end ask of subsystems not
// built yet: script groups, the command interface's selection, briefing notices to the current screen,
// the demo mode, the network end and the mission statistics. Each answers "nothing there" and leaves a
// trace line the first time it is asked.
// Their stand-in implementation lives in Juego/Provisionales/ until the subsystem is built.
#pragma once

#include <cstdint>

class CBicho;
class CReceptorMensajes;

namespace provisional_guion {

// Script groups.
CReceptorMensajes* FindGrupoScript(const char* nombre);
int32_t CuentaVivosGrupo(const char* grupo, bool amordazadosMuertos);
void LanzaScript(const char* grupo, const char* script, const char* miembro);

// The command interface's selection: a script that read it would make machines of one network game
// differ, since each player's selection is his own; it answers "not selected".
bool IsBichoSeleccionado(const CBicho* bicho, bool valeMulti);

// The application's current screen.
void NotificaBriefing(const char* texto);

// The demo mode, the network session's end and the statistics' nine values.
bool IsModoDemoActivado();
bool IsModoDemoCorriendo();
void StartModoDemo();
bool IsFinRedListo();
void PideFinRed();
void GetValoresEstadisticas(int32_t valores[9]);

} // namespace provisional_guion

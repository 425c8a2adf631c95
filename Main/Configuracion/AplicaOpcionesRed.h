// The command-line switches of a network game: "Host <port>" (with "Jugadores <n>", the players to
// wait for, 2 by default) or "Join <address[:port]>"; and for the two-process harness "CrcRed" (the
// per-subsystem debug checksums), "JugadorGuion <ticks>" (a scripted player ordering its unit every so
// many ticks), "PeticionesRed" (the scripted save, load, pause and resume), "GuardaAlCaerRed" (the
// scripted save as a network player's unit falls, and its load) and "PerturbaRed <tick>" (this
// machine's world nudged at that tick).
#pragma once

class COpcionesLinea;

void AplicaOpcionesRed(const COpcionesLinea& opciones);
// The lobby windows' network side: the lobby over the program's session, and the start of the game
// that the host's EMPEZAR_PARTIDA brings (the application then plays the session's mission).
void PreparaVestibuloRed();

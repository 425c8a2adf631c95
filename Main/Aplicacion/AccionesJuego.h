// The game-wide actions a game screen answers for the player: the quick save and quick load, the in-game
// menu, the pause and the manual.
#pragma once

struct CEventoEntrada;

// True when the mapped-action event holds one of them; each is a request the application runs at the
// start of the next frame.
bool AtiendeAccionJuego(const CEventoEntrada& evento);
// Whether the event opens one of the screens a game is left for and comes back from (menu, pause,
// manual), without acting on it.
bool IsAccionPantallaVisita(const CEventoEntrada& evento);
// Whether the mapped-action event carries that action among its list.
bool HasAccion(const CEventoEntrada& evento, int accion);

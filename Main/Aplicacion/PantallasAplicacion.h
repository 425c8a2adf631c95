// The application's screen maker: the game screens, the main menu and the end of a mission.
#pragma once

class CPantalla;

// Screens 1 and 2 (the game), 3 (the main menu) and 9 (the end of a mission); other numbers leave their
// slot empty. 0, or non-zero when a screen failed to initialise.
int FabricaPantallasAplicacion(int numero, CPantalla** pantalla);

// The application's screen maker: every numbered screen.
#pragma once

class CPantalla;

// The screen of a number (7 and 8, and any other number, leave their slot empty). 0, or non-zero when a
// screen failed to initialise.
int FabricaPantallasAplicacion(int numero, CPantalla** pantalla);

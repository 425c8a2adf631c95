// The single-player and network game screens, until the front end brings its own.
#pragma once

class CPantalla;

// The screen maker's game screens (1 and 2): each frame they tick and draw the running mission and
// hand it the input. Other numbers leave their slot empty.
int FabricaPantallasJuego(int numero, CPantalla** pantalla);

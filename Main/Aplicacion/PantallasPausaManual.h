// The pause screen (13: the last game frame, still, until a key is pressed) and the manual screen (14:
// the in-game manual over the still mission) and the network manual screen (15: the same while the network
// game runs on).
#pragma once

class CPantalla;

CPantalla* CreaPantallaPausa();
CPantalla* CreaPantallaManual(bool red);

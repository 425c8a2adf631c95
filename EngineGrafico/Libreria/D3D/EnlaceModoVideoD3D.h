// Plugs the device wrapper into the video mode: with hardware acceleration the frame is drawn through
// the device and its Present shows the back buffer in the window.
#pragma once

#include "EngineGrafico/Libreria/CModoVideo.h"

// The video mode's device made of the device wrapper; it sets g_pDispositivoD3D while it lives.
IDispositivoModo* CreaDispositivoModoD3D();
// Chooses the video mode's device for the whole run: the device wrapper (the program's choice on both
// drawing paths), or the memory back buffer alone (tests of the software frame buffer). Kind 4 library
// pictures get textures of their own only with the wrapper.
void UsaDispositivoD3D(bool conDispositivo);

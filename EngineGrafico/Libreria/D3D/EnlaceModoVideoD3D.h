// Plugs the device wrapper into the video mode: with hardware acceleration the frame is drawn through
// the device and its Present shows the back buffer in the window.
#pragma once

#include "EngineGrafico/Libreria/CModoVideo.h"

// The video mode's device made of the device wrapper; it sets g_pDispositivoD3D while it lives.
IDispositivoModo* CreaDispositivoModoD3D();
// Chooses the video mode's device for the whole run from the configuration's hardware acceleration flag,
// and with it whether kind 4 library pictures get textures of their own.
void UsaDispositivoD3D(bool aceleracionHardware);

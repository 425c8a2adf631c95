// Layer-internal: what the cursor and clipboard code need of the window.
#pragma once

#include "Plataforma/Mensajes.h"

namespace plat::interno {

POINT GetOrigenVentana(); // client origin in screen coordinates
bool IsVentanaValida(HWND ventana);
void* GetVentanaSDL(); // the host window, or nullptr (also under null video)
// What the host does when the user resizes the window: the picture is then scaled into it.
void RedimensionaHost(int ancho, int alto);
bool IsHiloPrincipal();
// Video started under null video: no host window, event queue, cursor or clipboard behind it.
bool IsSinHost();
// The host window handed to an OpenGL context: the frame presenter lets go of it. Null when the window
// cannot carry a context (none, headless, or made without OpenGL).
void* CedeVentanaGL();
// The frame presenter may take the window back (its GPU device is gone or could not start on it): the
// next software frame shown makes its renderer.
void RecuperaPresentador();

} // namespace plat::interno

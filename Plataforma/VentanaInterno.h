// Layer-internal: what the cursor and clipboard code need of the window.
#pragma once

#include "Plataforma/Mensajes.h"

namespace plat::interno {

POINT GetOrigenVentana(); // client origin in screen coordinates
bool IsVentanaValida(HWND ventana);
void* GetVentanaSDL(); // the host window, or nullptr
bool IsHiloPrincipal();

} // namespace plat::interno

// The mouse cursor: position, system-cursor visibility, capture, relative motion and double-click time.
#pragma once

#include <cstdint>

#include "Plataforma/Mensajes.h"

namespace plat {

using HCURSOR = void*;

bool GetCursorPos(POINT* punto); // screen coordinates
bool SetCursorPos(int x, int y);
bool ScreenToClient(HWND ventana, POINT* punto);
bool ClientToScreen(HWND ventana, POINT* punto);
HWND WindowFromPoint(POINT punto); // the main window when the cursor is over it, else nullptr

// nullptr hides the system cursor over the window (the game draws its own); any other value shows it.
HCURSOR SetCursor(HCURSOR cursor);
int ShowCursor(bool mostrar); // the display counter, as the system keeps it

HWND SetCapture(HWND ventana);
bool ReleaseCapture(); // the window that held the capture receives WM_CAPTURECHANGED
HWND GetCapture();

// Raw mouse motion accumulated since the last read (wheel in steps of 120).
void LeeMovimientoRaton(int32_t* dx, int32_t* dy, int32_t* dz);
void SetModoRelativoRaton(bool relativo);
// Keeps the system mouse inside the main window (a confined capture) or lets it go.
void SetConfinaRaton(bool confina);
bool IsRatonConfinado();

uint32_t GetDoubleClickTime(); // milliseconds

} // namespace plat

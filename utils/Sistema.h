// Thin wrappers over a few system services: the debugger trace, key state, the mouse cursor,
// the local time as text and copying a file.
#pragma once

#include "Plataforma/Mensajes.h"

#include <cstdint>

// Sends the text to the trace channel; 0.
int TraceDebugger(const char* texto);
// High bit set while the key is down, low bit toggled at each press.
int16_t GetEstadoTecla(int teclaVirtual);
// The cursor in screen pixels; true when it could be read (or moved).
bool GetPosicionCursor(plat::POINT* punto);
bool SetPosicionCursor(int x, int y);
// Local time as HH:MM:SS and date as MM/DD/YY; the buffer holds at least 9 bytes. Both return it.
char* GetHoraTexto(char* buffer);
char* GetFechaTexto(char* buffer);
// Copies a file (game paths); with failSiExiste an existing destination is left alone and the
// result is false. True when the copy is complete.
bool CopiaFichero(const char* origen, const char* destino, bool failSiExiste);

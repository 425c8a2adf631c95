// Thin wrappers over a few system services: the debugger trace, the local time as text and
// copying a file.
#pragma once

// Sends the text to the trace channel; 0.
int TraceDebugger(const char* texto);
// Local time as HH:MM:SS and date as MM/DD/YY; the buffer holds at least 9 bytes. Both return it.
char* GetHoraTexto(char* buffer);
char* GetFechaTexto(char* buffer);
// Copies a file (game paths); with failSiExiste an existing destination is left alone and the
// result is false. True when the copy is complete.
bool CopiaFichero(const char* origen, const char* destino, bool failSiExiste);

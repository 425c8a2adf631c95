// Thin wrappers over a few system services: the debugger trace and the local time as text.
#pragma once

// Sends the text to the trace channel; 0.
int TraceDebugger(const char* texto);
// Local time as HH:MM:SS and date as MM/DD/YY; the buffer holds at least 9 bytes. Both return it.
char* GetHoraTexto(char* buffer);
char* GetFechaTexto(char* buffer);

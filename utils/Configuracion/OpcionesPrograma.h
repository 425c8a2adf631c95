// The program's parsed command line, reachable by every subsystem that reads an option.
#pragma once

class COpcionesLinea;

// Set by start-up from the command line; null before it and after tear-down.
extern COpcionesLinea* g_pOpcionesLinea;

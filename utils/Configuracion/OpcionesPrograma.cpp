// The program's parsed command line.
#include "utils/Configuracion/OpcionesPrograma.h"

COpcionesLinea* g_pOpcionesLinea = nullptr;

// The application's measurement state as the sound managers see it.
#include "Sonido/EstadoAplicacionSonido.h"

#include "Main/Aplicacion/CGestorAplicacion.h"

bool IsMedicionFotogramaEnCurso() {
    if (!g_pGestorAplicacion) return false;
    int e = g_pGestorAplicacion->GetEstadoPrueba();
    return e == 1 || e == 2;
}

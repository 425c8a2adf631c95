// The sound managers' questions answered from the application manager, the input manager and the unit.
#include "Main/Aplicacion/CAplicacionSonido.h"

#include "Juego/Objetos/CBicho.h"
#include "Main/Aplicacion/CGestorAplicacion.h"
#include "Main/Entrada/CGestorEventosEntrada.h"

// Answers each question from the global managers at the moment of the call and keeps nothing
// itself; a missing manager gives false.
bool CAplicacionSonido::IsMedicionFotograma() const {
    if (!g_pGestorAplicacion) return false;
    const int e = g_pGestorAplicacion->GetEstadoPrueba();
    return e == 1 || e == 2;
}

// Units stay silent while a recording is played back and during the mission loading screen.
bool CAplicacionSonido::IsVozPermitida() const {
    if (!g_pGestorEventosEntrada ||
        g_pGestorEventosEntrada->GetModo() == CGestorEventosEntrada::MODO_REPRODUCCION)
        return false;
    return g_pGestorAplicacion && !g_pGestorAplicacion->IsPantallaCargaMision();
}

// Hands out the pointer GetPosicion returns, not a copy; a null unit leaves both outputs
// unwritten.
bool CAplicacionSonido::GetSitioBicho(const CBicho* bicho, const float** posicion, int32_t* escenario) const {
    if (!bicho) return false;
    *posicion = bicho->GetPosicion();
    *escenario = bicho->GetEscenario();
    return true;
}

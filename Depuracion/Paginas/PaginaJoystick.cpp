// The game controller's page: the input layer draws it, through the hook it sets at start.
#include "Depuracion/Paginas/PaginasDebug.h"
#include "Depuracion/Paginas/RutinasPaginas.h"

namespace {
FuncionTrazasJoystick s_trazasJoystick = nullptr;
} // namespace

void SetTrazasJoystick(FuncionTrazasJoystick funcion) {
    s_trazasJoystick = funcion;
}

void PaginaJoystick(const CContextoPagina& c) {
    if (s_trazasJoystick && c.lienzo) s_trazasJoystick(c.lienzo);
}

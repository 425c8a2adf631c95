// The application as the sound managers see it.
#include "Sonido/EstadoAplicacionSonido.h"

namespace {
const IAplicacionSonido* s_aplicacion = nullptr;
} // namespace

void SetAplicacionSonido(const IAplicacionSonido* aplicacion) {
    s_aplicacion = aplicacion;
}

const IAplicacionSonido* GetAplicacionSonido() {
    return s_aplicacion;
}

bool IsMedicionFotogramaEnCurso() {
    return s_aplicacion && s_aplicacion->IsMedicionFotograma();
}

// Frame timing of the application object. The limiter's arithmetic lives with the frame loop; until it
// is plugged in the frame is only stamped, never held back.
#include "Main/Aplicacion/CGestorAplicacion.h"

#include "Plataforma/Reloj.h"

void CGestorAplicacion::LimitaFotograma() { m_marcaLimitador = plat::GetContador(); }

void CGestorAplicacion::UpdateEstadisticas() {
    int64_t ahora = plat::GetContador();
    m_duracionFotograma = ahora - m_marcaEstadisticas;
    m_marcaEstadisticas = ahora;
}

float CGestorAplicacion::GetDuracionFotograma() const { return float(double(m_duracionFotograma) * m_msPorCuenta); }

void CGestorAplicacion::StartPruebaRendimiento() {
    m_estadoPrueba = 1;
    m_clasePrueba = 3;
}

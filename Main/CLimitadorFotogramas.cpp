// Frame limiter: a sleep, then a short busy wait on the high-resolution counter, so the frame time is
// exact without holding a core.
#include "Main/CLimitadorFotogramas.h"

#include "Plataforma/Reloj.h"
#include "utils/Tiempo.h"

namespace {
// How long before the deadline the limiter stops sleeping and spins: more than a sleep oversleeps.
constexpr float kMargenEsperaMs = 2.0f;
} // namespace

void CLimitadorFotogramas::Clear() {
    m_msPorCuenta = 1000.0f / float(plat::GetFrecuenciaContador());
    m_selloLimitador = 0;
    m_selloEstadisticas = 0;
    m_duracion = 0;
    m_fps = 0.0f;
    m_limitado = true;
    m_estadoPrueba = PRUEBA_SIN_MEDIR;
    m_claseDetalle = CLASE_RAPIDA;
    m_sumaPrueba = 0.0f;
    m_cuentaPrueba = 0;
}

void CLimitadorFotogramas::InitPrueba(int32_t claseCpu) {
    if (claseCpu != 0) {
        m_estadoPrueba = PRUEBA_NORMAL;
        m_claseDetalle = claseCpu;
    } else {
        m_estadoPrueba = PRUEBA_SIN_MEDIR;
        m_claseDetalle = CLASE_RAPIDA;
    }
}

bool CLimitadorFotogramas::LimitaFotograma(float fps, const CEntradaLimitador& entrada) {
    if (!entrada.hayDespachador) return false;
    if (entrada.reproduciendo && entrada.contador) {
        // Fast playback limits one frame in 25 and leaves the stamp alone on the others.
        bool limita = !entrada.rapido || *entrada.contador == 25;
        if (limita) *entrada.contador = 0;
        ++*entrada.contador;
        if (!limita) return false;
    }

    int64_t ahora = plat::GetContador();
    const float transcurrido = float(ahora - m_selloLimitador) * m_msPorCuenta;

    bool pruebaTerminada = false;
    if (m_estadoPrueba == PRUEBA_MIDIENDO) {
        if (m_cuentaPrueba > FOTOGRAMAS_DESCARTADOS) m_sumaPrueba += transcurrido;
        if (++m_cuentaPrueba >= FOTOGRAMAS_PRUEBA) {
            m_estadoPrueba = PRUEBA_MEDIDA;
            // The sum over 450 frames, as the test was first tuned.
            m_claseDetalle = m_sumaPrueba * 0.0022222223f >= 39.0f ? CLASE_LENTA : CLASE_RAPIDA;
            pruebaTerminada = true;
        }
    }

    if (!m_limitado && !m_esperaDormida) {
        m_selloLimitador = ahora;
        return pruebaTerminada;
    }
    // A rate that is not positive (bad mission data) would make the wait endless.
    const float objetivo = 1000.0f / (fps > 0.0f ? fps : 25.0f);
    if (transcurrido < objetivo) {
        if (m_esperaDormida) {
            plat::Dormir(uint32_t(objetivo - transcurrido));
        } else {
            // Sleeping gives the core away but may wake a scheduler tick late, so it stops short of
            // the deadline and the last stretch is spun on the counter, which keeps the frame exact.
            const float resto = objetivo - transcurrido;
            if (resto > kMargenEsperaMs) plat::Dormir(uint32_t(resto - kMargenEsperaMs));
            const float queda = objetivo - float(plat::GetContador() - m_selloLimitador) * m_msPorCuenta;
            if (queda > 0.0f) EsperaMilisegundosReal(queda);
        }
    }
    m_selloLimitador = plat::GetContador();
    return pruebaTerminada;
}

void CLimitadorFotogramas::UpdateEstadisticas() {
    const int64_t ahora = plat::GetContador();
    m_duracion = ahora - m_selloEstadisticas;
    m_selloEstadisticas = ahora;
    m_fps = m_duracion > 0 ? 1000.0f / m_msPorCuenta / float(m_duracion) : 0.0f;
}

void CLimitadorFotogramas::StartPruebaRendimiento() {
    m_estadoPrueba = PRUEBA_MIDIENDO;
    m_sumaPrueba = 0.0f;
    m_cuentaPrueba = 0;
    m_claseDetalle = CLASE_RAPIDA;
}

void CLimitadorFotogramas::OnPeticionEjecutada() {
    if (m_estadoPrueba == PRUEBA_MEDIDA) m_estadoPrueba = PRUEBA_NORMAL;
}

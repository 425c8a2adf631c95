// Frame limiter, frame statistics and the automatic performance test that the limiter carries.
// The application object owns one and runs it at the end of its paint; before that object
// exists the frame loop runs it itself.
#pragma once

#include <cstdint>

// How the input dispatcher stands this frame, as far as the limiter cares.
struct CEntradaLimitador {
    bool hayDespachador = true;  // without a dispatcher nothing is limited
    bool reproduciendo = false;  // playing a recording back
    bool rapido = false;         // fast playback
    int32_t* contador = nullptr; // the dispatcher's playback frame counter (shared with the paint)
};

class CLimitadorFotogramas {
public:
    // Performance-test states.
    enum { PRUEBA_SIN_MEDIR = 0, PRUEBA_MIDIENDO = 1, PRUEBA_MEDIDA = 2, PRUEBA_NORMAL = 3 };
    // Detail classes the test finds.
    enum { CLASE_LENTA = 1, CLASE_RAPIDA = 3 };
    // Frames ignored at the start of a test, and the frame that ends it.
    static constexpr int32_t FOTOGRAMAS_DESCARTADOS = 50;
    static constexpr int32_t FOTOGRAMAS_PRUEBA = 500;

    CLimitadorFotogramas() { Clear(); }

    // Stamps and counts to 0, limiter on, test not measured with the fast class.
    void Clear();
    // State from the configuration's CPU class: 3 with that class when it is not 0, else 0 and 3.
    void InitPrueba(int32_t claseCpu);

    // Waits until the frame has lasted 1000 / fps milliseconds. Returns true on the frame that
    // ends a performance test; GetClaseDetalle then holds the class the owner must store.
    bool LimitaFotograma(float fps, const CEntradaLimitador& entrada);
    void UpdateEstadisticas();

    void StartPruebaRendimiento();
    // Called when the application runs a pending request: a measured test becomes normal.
    void OnPeticionEjecutada();

    // While set (a suspended mode, nothing drawn) the wait sleeps on the clock instead of spinning, and
    // frames are limited even with the limiter off, so a minimised game does not hold a core.
    void SetEsperaDormida(bool dormida) { m_esperaDormida = dormida; }
    void SetLimitado(bool limitado) { m_limitado = limitado; }
    bool IsLimitado() const { return m_limitado; }
    int32_t GetEstadoPrueba() const { return m_estadoPrueba; }
    // Nothing is presented, no cursor drawn and no sound started while a test measures.
    bool IsPruebaEnCurso() const {
        return m_estadoPrueba == PRUEBA_MIDIENDO || m_estadoPrueba == PRUEBA_MEDIDA;
    }
    int32_t GetClaseDetalle() const { return m_claseDetalle; }
    // The last frame's duration in milliseconds, and the current rate in frames a second.
    float GetDuracionFotograma() const { return float(m_duracion) / (1.0f / m_msPorCuenta); }
    float GetFotogramasPorSegundo() const { return m_fps; }

private:
    float m_msPorCuenta;
    int64_t m_selloLimitador;
    int64_t m_selloEstadisticas;
    int64_t m_duracion;
    float m_fps;
    bool m_limitado;
    bool m_esperaDormida = false;
    int32_t m_estadoPrueba;
    int32_t m_claseDetalle;
    float m_sumaPrueba;
    int32_t m_cuentaPrueba;
};

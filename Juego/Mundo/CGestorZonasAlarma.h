// Alarm zones: where an alarm was raised lately, so that the same area does not raise it again.
#pragma once

#include "utils/Contenedores/CLista.h"

#include <cstdint>

class CFlujoGrabacion;

struct CZonaAlarma {
    float centro[3];
    int32_t escenario;
    float radio;
    int32_t edad;
};

class CGestorZonasAlarma {
public:
    CGestorZonasAlarma() = default;
    ~CGestorZonasAlarma() { Free(); }
    CGestorZonasAlarma(const CGestorZonasAlarma&) = delete;
    CGestorZonasAlarma& operator=(const CGestorZonasAlarma&) = delete;

    // Takes the duration from the global parameter "TICKS_DURACION_ZONA_ALARMA"; 1 when already
    // initialised, 2 when the parameter is missing (the world load then fails and says so).
    int32_t Init();
    // The same with a duration given (tests, saved games).
    int32_t Init(int32_t duracion);
    bool AddZona(const float* centro, int32_t escenario, float radio);
    bool IsEnZona(const float* punto, int32_t escenario) const;
    void Update();
    void Free();
    // Saved form: built byte; then the duration and the zones as a counted list. 0 on success; a
    // failure leaves the manager empty and not built.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);
    bool IsInicializado() const { return m_inicializado != 0; }
    int32_t GetDuracion() const { return m_duracion; }
    uint32_t GetNumZonas() const { return m_zonas.GetNumElementos(); }

private:
    uint8_t m_inicializado = 0;
    int32_t m_duracion = 0;
    CLista<CZonaAlarma*> m_zonas;
};

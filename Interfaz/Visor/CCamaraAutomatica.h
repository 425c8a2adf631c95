// The camera a world view takes by itself while it follows a creature that stands in one of its
// scenario's automatic-camera zones: rotation, tilt, zoom and centre eased towards the zone's values.
#pragma once

#include "Interfaz/Visor/AnimadoresCamara.h"

#include <cstdint>

class CSector;
class CProyeccion;
class CZonasCamaraAutomatica;
class CFlujoGrabacion;

class CCamaraAutomatica {
public:
    // Where the camera stands: rotation and tilt in degrees, zoom, and the centre on the picture.
    struct CEstado {
        float giro = 0, inclinacion = 40.0f, zoom = 1.0f;
        float centro[2] = {};
    };

    void Init();
    // The creature at pos, on that sector of that scenario, whose zones are given (null: none). True when
    // an animation (re)started and took its first step.
    bool Start(const float pos[3], CSector* sector, int32_t escenario, const CZonasCamaraAutomatica* zonas,
               const CEstado& actual, const CProyeccion& proyeccion);
    void Update(const CEstado& actual, const CProyeccion& proyeccion);
    // This step's values: rotation, tilt and zoom outputs and the centre animator's point.
    CEstado GetSalida() const;

    // The saved form: the first 12 bytes, the location as sector id and scenario index, then the
    // three value animators and the centre animator with its 4 reserved bytes.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    bool IsActiva() const { return m_bActiva; }
    bool IsHabilitada() const { return m_bHabilitada; }
    int32_t GetZona() const { return m_zona; }
    int32_t GetEscenario() const { return m_escenario; }
    const CAnimadorValor& GetGiro() const { return m_giro; }
    const CAnimadorValor& GetInclinacion() const { return m_inclinacion; }
    const CAnimadorValor& GetZoom() const { return m_zoom; }
    const CAnimadorPosicion& GetCentro() const { return m_centro; }

    // The steps of an animation that turns by that many degrees: a fifth of them, 10 to 30.
    static int32_t GetDuracion(float giroZona, float giroActual);

private:
    void Paso(const CEstado& actual, const CProyeccion& proyeccion);

    bool m_bHabilitada = false, m_bActiva = false;
    int32_t m_escenario = 0, m_zona = -1;
    CSector* m_sector = nullptr;
    int32_t m_escenarioLugar = -1;
    CAnimadorValor m_giro, m_inclinacion, m_zoom;
    CAnimadorPosicion m_centro;
};

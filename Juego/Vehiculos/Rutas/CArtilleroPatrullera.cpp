// The turret aimer's saved form.
#include "Juego/Vehiculos/Rutas/CArtilleroPatrullera.h"

#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "utils/Grabacion/SerializacionValores.h"

void CArtilleroPatrullera::SetVehiculo(CBicho* vehiculo, CBicho* conductor) {
    m_bCargado = 1;
    m_vehiculo.Set(vehiculo);
    m_conductor.Set(conductor);
}

void CArtilleroPatrullera::Clear() {
    m_bCargado = 0;
    m_ocupado = 0;
    m_bSigue = 0;
    m_estado = LLEGADO;
    m_orden = NINGUNA;
    m_vehiculo.Set(nullptr);
    m_conductor.Set(nullptr);
    m_anguloReposo = 0;
    m_bReposo = 0;
}

int32_t CArtilleroPatrullera::Serialize(int32_t e, CFlujoGrabacion* f) {
    if (!e) Clear();
    if (SerializeU8(e, &m_bCargado, f) != 0 || m_bCargado > 1) {
        if (!e) Clear();
        return 1;
    }
    if (!m_bCargado) return 0;
    int32_t r = SerializeI32(e, &m_ocupado, f) | SerializeU8(e, &m_bSigue, f) | SerializeI32(e, &m_estado, f) |
                SerializeI32(e, &m_orden, f);
    if (!r) r = SerializeRefBichoReferencia(e, &m_vehiculo, f);
    if (!r) r = SerializeRefBichoReferencia(e, &m_conductor, f);
    if (!r) r = SerializeU32(e, &m_anguloReposo, f) | SerializeU8(e, &m_bReposo, f);
    const bool ordenValida = m_orden == NINGUNA || m_orden == A_ANGULO || m_orden == A_PUNTO ||
                             m_orden == A_BICHO || m_orden == A_REPOSO;
    if (r || m_ocupado < 0 || m_ocupado > 1 || m_bSigue > 1 || m_estado < LLEGADO || m_estado > GIRANDO ||
        !ordenValida || m_bReposo > 1) {
        if (!e) Clear();
        return 1;
    }
    return 0;
}

// The turret aimer a vehicle driver keeps: whether it is turning the turret, to what kind of target,
// whether the driver's eyes follow the turret, and the turret's rest angle; with its saved form.
#pragma once

#include "utils/Referencias/CReferencia.h"

#include <cstdint>

class CBicho;
class CFlujoGrabacion;

class CArtilleroPatrullera {
public:
    enum EstadoPunteria : int32_t { LLEGADO = 1, LLEGADO_TAMBIEN = 2, GIRANDO = 3 };
    enum Orden : int32_t { NINGUNA = 0, A_ANGULO = 1, A_PUNTO = 3, A_BICHO = 4, A_REPOSO = 5 };

    void SetVehiculo(CBicho* vehiculo, CBicho* conductor);
    void Clear();
    // The turret is turned towards the unit (message 13 to the vehicle), or back to its rest angle.
    void Apunta(const CBicho* objetivo);
    void Reposo();
    // Notes the turret's present angle as the one it rests at.
    void NotaReposo();
    // Whether the turret points within 7 degrees of the unit.
    bool IsEnLinea(const CBicho* objetivo) const;
    bool IsGirando() const { return m_estado == GIRANDO; }
    void Update();

    // A presence flag; busy word, follow flag, aim state, order kind, the vehicle and the driver, rest angle and its flag.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    uint8_t m_bCargado = 0;
    int32_t m_ocupado = 0;
    uint8_t m_bSigue = 0;
    int32_t m_estado = LLEGADO;
    int32_t m_orden = NINGUNA;
    CRefBicho m_vehiculo;
    CRefBicho m_conductor;
    uint32_t m_anguloReposo = 0;
    uint8_t m_bReposo = 0;
};

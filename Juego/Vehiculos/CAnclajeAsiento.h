// Keeps the units seated on an object (a chair, a bench, a hideout with seats) at their seats while the
// object stands, and places a unit as it takes or leaves a seat. The seats and occupants are the
// object's vehicle description and occupancy.
#pragma once

#include "utils/Referencias/CReferencia.h"

#include <cstdint>

class CBicho;
class CFlujoGrabacion;
class CNodoEtiqueta;
class CSector;
struct CAsientoVehiculo;
struct COcupanteVehiculo;

class CAnclajeAsiento {
public:
    CAnclajeAsiento() = default;
    ~CAnclajeAsiento() { m_bCargado = 0; }

    void Reset();
    // Reads "SIN_ANIMADOR" and "FLOTANTE"; 1 without a node.
    int32_t Load(CNodoEtiqueta* nodo);
    // Binds the seat object when it has an animator or none is needed; 0.
    int32_t Attach(CBicho* objeto);
    void Detach() { m_objeto.Set(nullptr); }
    // Every seated occupant put back at its seat.
    void Update();
    bool IsListo() const { return true; }
    void EntraAsiento(COcupanteVehiculo* ocupante);
    void SaleAsiento(CBicho* unidad, int32_t asiento);

    bool IsCargado() const { return m_bCargado != 0; }
    // Loaded flag; when set, "GEST", the seat object, the two flags and "GEST" again.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);
    CBicho* GetObjeto() const { return m_objeto.Get(); }

private:
    // The world point, heading and sector of a seat.
    bool PuntoAsiento(const CAsientoVehiculo* asiento, float* pos, uint32_t* angulo,
                      CSector** sector) const;
    void Coloca(CBicho* unidad, const CAsientoVehiculo* asiento) const;

    uint8_t m_bCargado = 0;
    CRefBicho m_objeto;
    uint8_t m_bSinAnimador = 0;
    uint8_t m_bFlotante = 0;
};

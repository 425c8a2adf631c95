// The behaviour of a cable's access point: the place at the foot of the pole that carries a cable from
// where a unit climbs that pole straight up onto the cable, or takes hold of a cable hung low enough
// over it. It owns the record the walking engine reads.
#pragma once

#include "Juego/Comportamientos/CComportamiento.h"

#include <cstdint>

class CCable;

// The access point's record, the entity's kind data; its first field is its cable, as a pole's is.
struct CDatosAccesoCable {
    static constexpr int32_t TAM_NOMBRE = 32;
    CCable* cable = nullptr;
    // Plan position of the pole that carries the cable.
    float puntoPoste[2] = {};
    float posicionOclusor[3] = {};
    int32_t radioOclusor = 0;
    char nombreCable[TAM_NOMBRE] = {};

    // The cable named by the record, found on first use: the world's cables load after this record.
    CCable* GetCable();
};

class ComporAccesoCable : public CComportamiento {
public:
    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;
    void ClearBicho() override;
    void Restaura() override { SetFlagsEntidad(); }
    void OnInsertaEnMundo() override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    CDatosAccesoCable& GetDatos() { return m_datos; }

private:
    void Limpia() { m_datos = CDatosAccesoCable{}; }
    void SetFlagsEntidad();

    CDatosAccesoCable m_datos;
};

// The record of a cable access entity, null for anything else.
CDatosAccesoCable* GetDatosAccesoCable(const CBicho* acceso);

// The behaviour of a pole units climb (a telegraph or lamp pole, usually carrying a cable): it owns the
// pole record the walking engine and the climbing action read, and answers where a unit takes hold.
#pragma once

#include "Juego/Comportamientos/CComportamiento.h"

#include <cstdint>

class CCable;
class CSector;

// The pole record, the entity's kind data.
struct CDatosPoste {
    static constexpr int32_t TAM_NOMBRE = 32;
    CCable* cable = nullptr;
    float altura = 0.0f;
    int32_t radioOclusor = 0;
    uint8_t hayPosicionAlternativa = 0;
    float posicionAlternativa[3] = {};
    float posicionOclusor[3] = {};
    uint32_t angulo = 0;
    uint8_t hayPosicionBicho = 0;
    float posicionBicho[3] = {};
    char nombreCable[TAM_NOMBRE] = {};
    // The cable access point at the pole's foot ("ACCESO_CABLE"), climbed from there straight up onto
    // the cable; none for a pole climbed from where the cable crosses its circle.
    char nombreAcceso[TAM_NOMBRE] = {};
    uint8_t soloLogico = 0;
    // The entity that carries the record.
    CBicho* propio = nullptr;

    // The cable named by the record, found on first use: the world's cables load after this record.
    CCable* GetCable();
    // The access point the record names, when it is one and is there.
    CBicho* GetAcceso() const;
    // Where a unit stands to take hold of the pole, with the sector under it; false when the point is
    // not on ground a unit may stand on (the point is filled in either way).
    bool GetPuntoAgarre(float* punto, CSector** sector);
};

// Interaction mask bit of a pole that is not logic-only.
constexpr uint32_t OBJ_POSTE = 0x1000000;

class ComporPoste : public CComportamiento {
public:
    int32_t Reset() override;
    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;
    void ClearBicho() override;
    void Restaura() override { SetFlagsEntidad(); }
    void OnInsertaEnMundo() override { InsertaEnMundo(); }
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    void InsertaEnMundo();
    CDatosPoste& GetDatos() { return m_datos; }

private:
    void Limpia();
    void SetFlagsEntidad();

    CDatosPoste m_datos;
};

// The pole record of a pole entity, null for anything else.
CDatosPoste* GetDatosPoste(const CBicho* poste);

// Barbed wire lying on a sector: the sector is barbed wire until a unit cuts it or a vehicle or a blast
// runs into it; the record lists the two access points and the waiting places where soldiers wait
// while another of them cuts it.
#pragma once

#include "Juego/Comportamientos/CComportamiento.h"
#include "Juego/Contratos/DatosObjetosMapa.h"

#include <cstdint>
#include <string>
#include <vector>

class CPosicionEstrategica;

// The messages the wire answers.
enum : int32_t { MSG_ALAMBRADA_CONTACTO = 38, MSG_ALAMBRADA_CORTAR = 46, MSG_ALAMBRADA_TOCADA = 154 };

// The record the wire publishes as its entity's kind data.
struct CDatosAlambrada : CAccesosValla {
    // The waiting places in reverse order of their list (the list's first place last).
    std::vector<CPosicionEstrategica*> esperas;
    uint8_t tocada = 0; // a soldier is on his way to cut it
    uint8_t cortada = 0;

    // The first waiting place of the list with no holder; null when all are held or there is none.
    CPosicionEstrategica* GetPosEsperaLibre() const;
};

class CBicho;
// The wire's record when the unit is barbed wire with one; null otherwise.
const CDatosAlambrada* GetDatosAlambrada(const CBicho* bicho);

class ComporAlambrada : public CComportamiento {
public:
    static constexpr int32_t MAX_ESPERAS = 64;

    int32_t Reset() override;
    void RecibeMensaje(int32_t codigo, void* datos) override;
    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;
    void ClearBicho() override;
    void OnInsertaEnMundo() override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    const CDatosAlambrada& GetDatos() const { return m_datos; }
    // The waiting place names as read, in the stored (reversed) order.
    const std::vector<std::string>& GetNombresEspera() const { return m_nombres; }

private:
    void Limpia();
    void Cortar();
    void PublicaDatos();

    CDatosAlambrada m_datos;
    std::vector<std::string> m_nombres;
    int32_t m_escenario = 0;
};

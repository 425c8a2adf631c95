// A fence between two points that blocks the way until it is cut. An electric one may carry current:
// while it does it cannot be cut and it shocks the unit that sets about cutting it; switches turn the
// current off and on.
#pragma once

#include "Juego/Comportamientos/CComportamiento.h"
#include "Juego/Contratos/DatosObjetosMapa.h"

#include <cstdint>

// The messages the fence answers.
enum : int32_t {
    MSG_VALLA_CORTAR = 46,
    MSG_VALLA_TOCADA = 154,
    MSG_VALLA_EMPIEZA_CORTE = 155,
    MSG_VALLA_APAGA = 225,
    MSG_VALLA_ENCIENDE = 226,
};

// The record the fence publishes as its entity's kind data.
struct CDatosVallaElectrificable : CAccesosValla {
    uint8_t tocada = 0;
    uint8_t cortada = 0;
    uint8_t submarina = 0;
    uint8_t electrica = 0;
    uint8_t electrificada = 0;
    float posA[3] = {}, posB[3] = {};
    float ancho = 0;
};

class ComporVallaElectrificable : public CComportamiento {
public:
    int32_t Reset() override;
    void RecibeMensaje(int32_t codigo, void* datos) override;
    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;
    void ClearBicho() override;
    void OnInsertaEnMundo() override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    const CDatosVallaElectrificable& GetDatos() const { return m_datos; }

private:
    void Limpia();
    void Cortar();
    void Descarga(CBicho* unidad);
    void PublicaDatos();
    void CalculaAccesos();
    void Traza(const char* que) const;

    CDatosVallaElectrificable m_datos;
    char m_anim[41] = {};
};

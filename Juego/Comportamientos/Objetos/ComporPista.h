// A track: an invisible line with points ahead and behind it. The network players' units that cross it
// are remembered for a few seconds with the side they went, so that soldiers who notice the track know
// which way to follow.
#pragma once

#include "Juego/Comportamientos/CComportamiento.h"
#include "utils/Referencias/CReferencia.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CSector;

struct CPuntoPista {
    float pos[3] = {};
    CSector* sector = nullptr;
};

struct CVisitantePista {
    CRefBicho unidad;
    int32_t ticks = 0;
    int32_t lado = 0; // 0 ahead, 1 behind
};

// The record the track publishes as its entity's kind data.
struct CDatosPista {
    float inicio[2] = {};
    float fin[2] = {};
    std::vector<CPuntoPista> puntos[2]; // ahead, behind
    std::vector<CVisitantePista> visitantes;
};

class ComporPista : public CComportamiento {
public:
    enum : int32_t { LADO_DELANTE = 0, LADO_DETRAS = 1 };
    // Ticks a crossing is remembered.
    static constexpr int32_t TICKS_RECUERDO = 75;
    static constexpr int32_t MSG_TOCA = 38;

    ~ComporPista() override;
    int32_t Reset() override;
    void Tick() override;
    void RecibeMensaje(int32_t codigo, void* datos) override;
    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;
    void ClearBicho() override;
    void OnInsertaEnMundo() override;
    void Restaura() override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    const CDatosPista& GetDatos() const { return m_datos; }
    // The points of a side; null for another side.
    const std::vector<CPuntoPista>* GetPuntos(int32_t lado) const;
    const CPuntoPista* GetPunto(int32_t lado, int32_t i) const;
    const CVisitantePista* GetVisitante(const CBicho* unidad) const;
    // The side a unit heading that way crosses towards.
    int32_t GetLado(uint32_t anguloUnidad) const;

private:
    void Limpia();
    void Listas(bool entra);

    CDatosPista m_datos;
};

// The behaviour of a viewpoint: an unseen, neutral entity that soldiers walk to and look round from.
// A soldier announces himself (264); when the viewpoint is triggered (263) it tells him (265) and
// leaves the world; the visitor leaving (266) takes its availability away.
#pragma once

#include "Juego/Comportamientos/CComportamiento.h"
#include "utils/Referencias/CReferencia.h"

#include <cstdint>

class ComporMarcadorVista : public CComportamiento {
public:
    static constexpr int32_t MSG_QUITAR = 263;
    static constexpr int32_t MSG_ANUNCIA_VISITA = 264;
    static constexpr int32_t MSG_DISPARADO = 265;
    static constexpr int32_t MSG_FIN_VISITA = 266;
    // The availability bit in the entity's second flag word, which the soldiers read.
    static constexpr uint32_t FLAG_LIBRE = 0x80;

    ~ComporMarcadorVista() override { ComporMarcadorVista::Reset(); }
    // After the world creates it: no visitor, reset, loaded without a node.
    int32_t Init();
    void RecibeMensaje(int32_t codigo, void* datos) override;
    int32_t SetBicho(CBicho* bicho) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    bool IsQuitado() const { return m_bQuitado != 0; }
    CBicho* GetVisitante() const { return m_visitante.Get(); }

private:
    uint8_t m_bQuitado = 0;
    CRefBicho m_visitante;
    uint8_t m_byte = 0;
};

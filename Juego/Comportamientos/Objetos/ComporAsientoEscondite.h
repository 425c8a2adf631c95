// A hiding place that is also a seat object (a hay cart, a bench under a cloth): its hidden units are
// held as in any hiding place, its seats anchored and played in and out as on a seat object. Its
// watch joins the visibility list alone, and a unit leaving in a direction keeps the footprint
// point's own height.
#pragma once

#include "Juego/Comportamientos/Objetos/CComporEsconditeComun.h"
#include "Juego/Comportamientos/Objetos/ComporAsiento.h"

class ComporAsientoEscondite : public CComporEsconditeComun {
public:
    ~ComporAsientoEscondite() override { LiberaPropio(); }
    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;
    void ClearBicho() override;
    void Tick() override;
    void RecibeMensaje(int32_t codigo, void* datos) override;
    void OnSaleDelMundo() override;

    const CAsientosHost& GetAsientos() const { return m_asientos; }

protected:
    int32_t GetTipoDeclarado() const override;
    void LiberaPropio() override;
    uint32_t ListasVigilancia() const override;
    bool AlturaDelContorno() const override { return true; }
    int32_t SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) override;

private:
    uint8_t m_reservado = 0;
    CAsientosHost m_asientos;
};

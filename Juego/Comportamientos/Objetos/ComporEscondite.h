// A map object units hide in (a cupboard, a haystack): while somebody went in lately, or while some
// unit is on its way to look, it stays in the world's visibility and execution lists.
#pragma once

#include "Juego/Comportamientos/Objetos/CComporEsconditeComun.h"

class ComporEscondite : public CComporEsconditeComun {
public:
    ~ComporEscondite() override { LiberaPropio(); }
    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;
    void ClearBicho() override;
    void Tick() override;

protected:
    int32_t GetTipoDeclarado() const override;
    uint32_t ListasVigilancia() const override;
    int32_t SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) override;
};

// A pit in the ground: it sets no idle mode on those who enter, keeps its watch while any entry is
// fresh whoever left, and puts a unit leaving towards a point back where it stood, turned about.
class ComporEsconditeFosa : public CComporEsconditeComun {
public:
    ~ComporEsconditeFosa() override { LiberaPropio(); }
    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;
    void ClearBicho() override;
    void Tick() override;

    static bool HasOcupanteOtroBandoFosa(const CBicho* fosa, int32_t bando);

protected:
    int32_t GetTipoDeclarado() const override;
    uint32_t ListasVigilancia() const override;
    void OnEntra(CBicho*) override {}
    bool SalidaCierraVigilancia() const override { return false; }
    int32_t SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) override;
};

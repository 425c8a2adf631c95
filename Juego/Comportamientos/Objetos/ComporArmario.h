// The cupboard: a passive object other parts know by its kind, whose only datum is the text shown when
// the cursor rests on it; a unit exchanges objects with its inventory grid.
#pragma once

#include "Juego/Comportamientos/Objetos/CComporObjeto.h"

#include <cstddef>
#include <cstdint>

struct CDatosArmario {
    uint8_t libre = 0;
    char tooltip[32] = {};
};
static_assert(offsetof(CDatosArmario, tooltip) == 1 && sizeof(CDatosArmario) == 33);

class ComporArmario : public CComporObjeto {
public:
    ~ComporArmario() override { LiberaPropio(); }
    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;
    void OnInsertaEnMundo() override;

    const CDatosArmario& GetDatos() const { return m_datos; }

protected:
    int32_t GetTipoDeclarado() const override;
    void* GetDatosTipo() override { return &m_datos; }
    void LiberaPropio() override { m_datos = CDatosArmario{}; }
    int32_t SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) override;

private:
    CDatosArmario m_datos;
};

// The tools that units carry and use on the world, and the medical items: they keep the tool's state
// and give the entity its kind and its tool-class bit; the use lies in the user actions.
#pragma once

#include "Juego/Comportamientos/ComporRegistrados.h"

// A tool without kind data whose state never changes after reading.
class CComporHerramientaSimple : public CComporConRegistro {
public:
    CComporHerramientaSimple(int32_t tipo, uint32_t bit) : m_tipo(tipo), m_bit(bit) {}
    int32_t SetBicho(CBicho* bicho) override;

protected:
    // The entity's saved kind stays as it was saved.
    void LiberaPropio() override {}
    int32_t SerializePropio(int32_t, CFlujoGrabacion*) override { return 0; }

private:
    int32_t m_tipo;
    uint32_t m_bit;
};

class ComporCuchillo : public CComporHerramientaSimple {
public:
    ComporCuchillo();
};

// The first-aid kit: its doses, and the crowd unit that owns it and refills it.
class ComporBotiquin : public CComporConRegistro {
public:
    ~ComporBotiquin() override { LiberaPropio(); }
    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;
    void ClearBicho() override;
    void OnInsertaEnMundo() override;
    void RecibeMensaje(int32_t codigo, void* datos) override;
    bool GetTextoContador(char* texto, int32_t tam) override;

    int32_t m_usos = 0;
    CBicho* m_pCriatura = nullptr;
    char m_nombreDueno[32] = {};

protected:
    int32_t GetTipoDeclarado() const override { return 23; } // TPB_BOTIQUIN
    void* GetDatosTipo() override { return &m_usos; }
    void LiberaPropio() override;
    int32_t SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) override;
};

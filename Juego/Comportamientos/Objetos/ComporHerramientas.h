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

// A rope item: something to pick up, with no state of its own; a saved rope is a rope again.
class ComporCuerda : public CComporHerramientaSimple {
public:
    ComporCuerda();

protected:
    int32_t GetTipoDeclarado() const override;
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

class ComporGanzua : public CComporHerramientaSimple {
public:
    ComporGanzua();
};
class ComporLlave : public CComporHerramientaSimple {
public:
    ComporLlave();
};
class ComporPrismaticos : public CComporHerramientaSimple {
public:
    ComporPrismaticos();
};

// A tool whose kind data is the 32-bit words it keeps, published through the entity.
template <int N> class CComporHerramientaDatos : public CComporConRegistro {
public:
    int32_t SetBicho(CBicho* bicho) override;
    int32_t m_datos[N] = {};

protected:
    CComporHerramientaDatos(int32_t tipo, uint32_t bit) : m_tipo(tipo), m_bit(bit) {}
    int32_t GetTipoDeclarado() const override { return m_tipo; }
    void* GetDatosTipo() override { return m_datos; }
    int32_t SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) override;

private:
    int32_t m_tipo;
    uint32_t m_bit;
};

// The mine detector: the squared radius it finds mines within.
class ComporDetector : public CComporHerramientaDatos<1> {
public:
    ComporDetector();
    int32_t Load(CNodoEtiqueta* nodo) override;
    float GetRadio2() const;

protected:
    // A read detector publishes its radius again: the actions read it through the entity.
    void LiberaPropio() override;
};

// The shovel: the uses left.
class ComporPala : public CComporHerramientaDatos<1> {
public:
    ComporPala();
    int32_t Load(CNodoEtiqueta* nodo) override;
    bool GetTextoContador(char* texto, int32_t tam) override;

protected:
    void LiberaPropio() override { m_datos[0] = 0; }
};

// The syringe: its doses.
class ComporJeringuilla : public CComporHerramientaDatos<1> {
public:
    ComporJeringuilla();
    int32_t Load(CNodoEtiqueta* nodo) override;
    void OnInsertaEnMundo() override;
    bool GetTextoContador(char* texto, int32_t tam) override;
    char* GetNombre(char* nombre) override;

protected:
    void LiberaPropio() override { m_datos[0] = 0; }
};

// The poison vial: units, and three doses to a unit.
class ComporAmpolla : public CComporHerramientaDatos<2> {
public:
    ComporAmpolla();
    int32_t Load(CNodoEtiqueta* nodo) override;
    void OnInsertaEnMundo() override;
    bool GetTextoContador(char* texto, int32_t tam) override;

protected:
    void LiberaPropio() override {
        m_datos[0] = 0;
        m_datos[1] = 3;
    }
};

// Rags torn from uniforms: pieces and rank (0 none, 1 soldier, 2 corporal, 3 officer).
class ComporTrapo : public CComporHerramientaDatos<2> {
public:
    ComporTrapo();
    int32_t Load(CNodoEtiqueta* nodo) override;

protected:
    void LiberaPropio() override { m_datos[0] = m_datos[1] = 0; }
};

// The trap a unit sets: it catches the first enemy on foot that steps on it.
class ComporCepo : public CComporConRegistro {
public:
    ~ComporCepo() override { LiberaPropio(); }
    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;
    void RecibeMensaje(int32_t codigo, void* datos) override;

    uint8_t m_armado = 0;
    int32_t m_bando = -1;

protected:
    void LiberaPropio() override {
        m_armado = 0;
        m_bando = -1;
    }
    int32_t SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) override;
};

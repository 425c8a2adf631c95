// Conditions about creatures: dead, in a zone, entering a zone or a scenario, placed, inside other
// creatures, holding a kind of object, empty, missing; and those about named unit lists.
#pragma once

#include "Juego/Intendencia/CCondicionScript.h"
#include "Juego/Objetos/CBicho.h"
#include "utils/Referencias/CReferencia.h"

// A condition about one creature named by "BICHO", found again at the first tick and after a load.
class CondConBicho : public CCondicionScript {
public:
    // Looks the creature up by m_nombre and replaces whatever m_bicho held. Nothing is found
    // unless the name has been read or loaded first.
    void Start() override { m_bicho.Set(BuscaBicho(m_nombre)); }
    void Restore() override { Start(); }

protected:
    int32_t LoadBicho(const CNodoEtiqueta* nodo, const char* clave = "BICHO");
    // Only the name goes through the cursor, not m_bicho. A derived class has to call this from
    // its SerializeClase, or Restore has no saved name to look up. The 32 is the size of m_nombre,
    // so the two change together.
    void SerializeNombre(CCursorGrabacion& c) { c.Nombre(m_nombre, 32); }
    char m_nombre[32] = {};
    CRefBicho m_bicho;
};

class CondBichoMuerto : public CondConBicho {
public:
    int32_t LoadParametros(const CNodoEtiqueta* nodo) override;
    void Test() override;

protected:
    void SerializeClase(CCursorGrabacion& c) override;

private:
    uint8_t m_amordazadoEsMuerto = 0;
};

// Works on the index of a list instead of one creature's name, so it does not use CondConBicho and
// has no lookup of its own to repeat after a load.
class CondBichosMuertos : public CCondicionScript {
public:
    int32_t LoadParametros(const CNodoEtiqueta* nodo) override;
    void Test() override;

protected:
    void SerializeClase(CCursorGrabacion& c) override;

private:
    int32_t m_lista = -1, m_cantidad = -1;
    float m_porcentaje = -1.0f;
    uint8_t m_porCantidad = 0, m_incapacitadosMuertos = 0;
};

class CondZonaConSoldados : public CCondicionScript {
public:
    int32_t LoadParametros(const CNodoEtiqueta* nodo) override;
    void Test() override;

protected:
    void SerializeClase(CCursorGrabacion& c) override;

private:
    int32_t m_zona = -1, m_bando = -1;
};

// Also the base of the two zone conditions further down, which take over its key reading and its
// zone. A change to what is read or saved here reaches them too.
class CondBichoEnZona : public CondConBicho {
public:
    int32_t LoadParametros(const CNodoEtiqueta* nodo) override;
    void Test() override;

protected:
    void SerializeClase(CCursorGrabacion& c) override;
    int32_t m_zona = -1;
};

class CondBichosEnZona : public CCondicionScript {
public:
    int32_t LoadParametros(const CNodoEtiqueta* nodo) override;
    void Test() override;

protected:
    void SerializeClase(CCursorGrabacion& c) override;

private:
    int32_t m_lista = -1, m_zona = -1;
    // Here m_todos starts at 1, while in the two conditions about containers below it starts at 0.
    uint8_t m_soloVivos = 0, m_permiteAmordazados = 1, m_todos = 1;
};

class CondBichosEnBichos : public CCondicionScript {
public:
    int32_t LoadParametros(const CNodoEtiqueta* nodo) override;
    void Start() override;
    // Whatever Start does is done again after a load, so Start must not clear state that the
    // record has just brought back.
    void Restore() override { Start(); }
    void Test() override;
    // Only insertions are overridden here. CondTipoBichoEnBichos hears removals as well.
    void OnMeteObjeto(CBicho* objeto, CBicho* contenedor) override;

protected:
    void SerializeClase(CCursorGrabacion& c) override;

private:
    int32_t m_listaObjetos = -1, m_listaContenedores = -1;
    char m_objeto[32] = {}, m_contenedor[32] = {};
    CRefBicho m_pObjeto, m_pContenedor;
    uint8_t m_modoListaObjetos = 0, m_todos = 0, m_metido = 0;
};

class CondTipoBichoEnBichos : public CCondicionScript {
public:
    int32_t LoadParametros(const CNodoEtiqueta* nodo) override;
    void Start() override;
    void Restore() override;
    void Test() override;
    void OnMeteObjeto(CBicho* objeto, CBicho* contenedor) override;
    void OnSacaObjeto(CBicho* objeto, CBicho* contenedor) override;

protected:
    void SerializeClase(CCursorGrabacion& c) override;

private:
    // Const, so it cannot update m_tiene or m_recomprobar itself; the caller has to store the
    // result.
    bool Tiene() const;
    bool EsContenedor(const CBicho* b) const;
    int32_t m_lista = -1, m_tipo = -1;
    char m_contenedor[32] = {};
    CRefBicho m_pContenedor;
    uint8_t m_modoLista = 0, m_todos = 0, m_recomprobar = 0, m_tiene = 0;
};

// Adds no setting to the base: the name is all that is read and all that is saved.
class CondBichoVacio : public CondConBicho {
public:
    int32_t LoadParametros(const CNodoEtiqueta* nodo) override { return LoadBicho(nodo); }
    void Test() override;

protected:
    void SerializeClase(CCursorGrabacion& c) override { SerializeNombre(c); }
};

class CondBichoEntraEnZona : public CondBichoEnZona {
public:
    void Test() override;

protected:
    // Overridden because m_dentro is state kept between ticks, beyond the name and zone of the
    // base.
    void SerializeClase(CCursorGrabacion& c) override;

private:
    uint8_t m_dentro = 0;
};

// Differs from CondBichoEnZona in the test alone. It has no fields of its own, so the inherited
// SerializeClase covers it.
class CondBichoColocadoEnZona : public CondBichoEnZona {
public:
    void Test() override;
};

class CondBichoEntraEnEscenario : public CondConBicho {
public:
    int32_t LoadParametros(const CNodoEtiqueta* nodo) override;
    void Test() override;

protected:
    void SerializeClase(CCursorGrabacion& c) override;

private:
    int32_t m_escenario = -1;
    uint8_t m_dentro = 0;
};

class CondBichoInexistente : public CCondicionScript {
public:
    int32_t LoadParametros(const CNodoEtiqueta* nodo) override;
    // Searches by name at every test and keeps no reference, so the answer follows the present
    // result of the search and there is nothing to find again after a load.
    void Test() override { SetRespuesta(BuscaBicho(m_nombre) == nullptr); }

protected:
    void SerializeClase(CCursorGrabacion& c) override { c.Nombre(m_nombre, 31); }

private:
    char m_nombre[32] = {};
};

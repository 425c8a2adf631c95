// The base of every operation of a rule: its loaded flag, the steps its rule calls, its saved form.
#pragma once

#include "Juego/Intendencia/UtilesGuion.h"

#include <cstdint>

class CNodoEtiqueta;
class CBicho;
class CSeccionesScript;

class COperacionScript {
public:
    virtual ~COperacionScript() = default;
    void Free() { m_cargada = 0; }
    // Sets the loaded flag, then reads the class's keys; non-zero is an error (with its trace line).
    int32_t Load(const CNodoEtiqueta* nodo) {
        m_cargada = 1;
        return LoadParametros(nodo);
    }
    virtual void Execute() {}
    virtual void Start() {}
    virtual void Restore() {}
    int32_t Serialize(CCursorGrabacion& c) {
        c.U8(m_cargada);
        if (m_cargada) c.U8(m_cargada);
        SerializeClase(c);
        return c.Resultado();
    }
    void SetGuion(CSeccionesScript* guion) { m_pGuion = guion; }

protected:
    virtual int32_t LoadParametros(const CNodoEtiqueta* /*nodo*/) { return 0; }
    virtual void SerializeClase(CCursorGrabacion& /*c*/) {}
    // A required text key; a trace line names it when it is missing.
    bool Requerida(const CNodoEtiqueta* nodo, const char* clave, char* destino, int32_t tam) const;
    CBicho* BuscaBicho(const char* nombre) const;
    // Checks at load that a creature of that name exists in the world that is loading the script
    // (for the one class whose creature must exist when it reads).
    bool CompruebaBicho(const char* nombre, const char* clave) const;
    // A creature name checked at load: one that is missing or that no creature of the loading world
    // bears goes into the load report; the operation then does nothing, and the rule runs on.
    void AvisaBicho(const char* nombre, const char* clave) const;
    // Any other name that resolves to nothing: into the load report.
    void Avisa(const char* nombre, const char* efecto) const;

    CSeccionesScript* m_pGuion = nullptr;
    uint8_t m_cargada = 0;
};

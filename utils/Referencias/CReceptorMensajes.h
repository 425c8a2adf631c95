// The one base of every object that weak references may point at and that receives messages: the
// world's entities, the bodiless actors and every other named object of a mission.
#pragma once

#include "utils/Referencias/CReferencia.h"

#include <cstdint>

class CReceptorMensajes {
public:
    static constexpr int TAM_NOMBRE = 32;

    CReceptorMensajes() { m_nombre[0] = 0; }
    // A copy gets a ring of its own, never the original's references.
    CReceptorMensajes(const CReceptorMensajes& otro) : CReceptorMensajes() { SetNombre(otro.m_nombre); }
    CReceptorMensajes& operator=(const CReceptorMensajes& otro) {
        if (this != &otro) SetNombre(otro.m_nombre);
        return *this;
    }
    // The ring nulls every weak reference that still points here as it dies.
    virtual ~CReceptorMensajes() = default;

    // The message entry: a code and the data that goes with it.
    virtual void RecibeMensaje(int32_t codigo, void* datos) = 0;

    CListaReferencias* GetReferencias() { return &m_referencias; }
    // Cut to 31 characters; null clears the name.
    void SetNombre(const char* nombre);
    const char* GetNombre() const { return m_nombre; }

private:
    CListaReferencias m_referencias;
    char m_nombre[TAM_NOMBRE];
};

// Other subsystems name this same base after what they use of it.
using CObjetoNombrado = CReceptorMensajes;
using CObjetoReferenciable = CReceptorMensajes;

// Points a reference at a referable object (or nulls it).
inline void SetReferencia(CReferencia& ref, CReceptorMensajes* objeto) {
    ref.Set(objeto, objeto ? objeto->GetReferencias() : nullptr);
}

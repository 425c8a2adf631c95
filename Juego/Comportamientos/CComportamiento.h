// The base of every unit behaviour: the operations the entity calls, each with a neutral default
// that a behaviour overrides.
#pragma once

#include <cstdint>

class CBicho;
class CNodoEtiqueta;
class CFlujoGrabacion;
class CSector;

class CComportamiento {
public:
    virtual ~CComportamiento() { m_bCargado = 0; }
    // Clears the loaded flag and answers its old value.
    virtual int32_t Reset() {
        const int32_t antes = m_bCargado;
        m_bCargado = 0;
        return antes;
    }
    // Reads the behaviour's parameter node; 0 on success.
    virtual int32_t Load(CNodoEtiqueta* /*nodo*/) {
        m_bCargado = 1;
        return 0;
    }
    // Attaches the behaviour to its unit; 0 on success.
    virtual int32_t SetBicho(CBicho* bicho) {
        m_pBicho = bicho;
        return 0;
    }
    virtual void Tick() {}
    virtual void RecibeMensaje(int32_t /*codigo*/, void* /*datos*/) {}
    // A non-zero text code replaces the unit's on world entry.
    virtual uint32_t GetCodigoTexto() { return 0; }
    virtual void OnInsertaEnMundo() {}
    virtual void OnTeletransporte() {}
    virtual void Restaura() {}
    virtual void OnPosicion(uint32_t /*angulo*/, const float* /*pos*/, CSector* /*sector*/,
                            int32_t /*escenario*/) {}
    virtual int32_t GetNumero() { return -1; }
    virtual const char* GetTexto() { return nullptr; }
    virtual float GetVelocidad(int32_t /*paso*/) { return -1.0f; }
    // The loaded flag alone; a behaviour with a record of its own overrides it.
    virtual int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    // Forget the unit before a record is read; the reader gives it back.
    void ResetBicho() { m_pBicho = nullptr; }
    // A saved unit that the world does not know.
    void OnBichoNoResuelto() { m_pBicho = nullptr; }
    CBicho* GetBicho() const { return m_pBicho; }
    bool IsCargado() const { return m_bCargado != 0; }

protected:
    CBicho* m_pBicho = nullptr;
    uint8_t m_bCargado = 0;
};

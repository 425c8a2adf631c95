// What every vehicle model type with a bone controller of its own shares: making and freeing the
// controller, and its saved blocks of little-endian fields, after which a loaded model rebuilds the
// controller from the values it saved.
#pragma once

#include <cstdint>
#include <new>

#include "Juego/Modelos/CModelo.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"
#include "utils/LittleEndian.h"

class CDescripcionFigura;

// A vehicle's bone controller: none of them scrolls a material.
class CControlVehiculo : public CControlHuesos {
public:
    bool IsMaterialAnimado(int32_t) override { return false; }
    bool HasMaterialesAnimados() override { return false; }
};

// The bone of that name in the figure, -1 without one or without a figure.
int32_t FindHuesoModelo(CDescripcionFigura* figura, const char* nombre);

// The fields of one saved block in their order, stored or taken back by the same walk.
class CCamposBloque {
public:
    CCamposBloque(bool escribe, uint8_t* bloque) : m_escribe(escribe), m_p(bloque) {}
    void U32(uint32_t& v) {
        if (m_escribe) le::Store32(m_p, v); else v = le::Load32(m_p);
        m_p += 4;
    }
    void I32(int32_t& v) {
        if (m_escribe) le::Store32(m_p, uint32_t(v)); else v = le::LoadI32(m_p);
        m_p += 4;
    }
    void F32(float& v) {
        if (m_escribe)
            le::StoreF32(m_p, v);
        else if (LeeF32(m_p, &v) != 0)
            m_fallo = true;
        m_p += 4;
    }
    void U8(uint8_t& v) {
        if (m_escribe) *m_p = v; else v = *m_p ? 1 : 0;
        m_p += 1;
    }
    void Salta(int32_t n) { m_p += n; }
    // A field read back that no game holds (a float that is no number).
    bool Fallo() const { return m_fallo; }

private:
    bool m_escribe;
    bool m_fallo = false;
    uint8_t* m_p;
};

// One block of n bytes (at most 128); 0, or 1 when the stream fails.
template <class Campos>
int32_t SerializaBloque(CFlujoGrabacion* flujo, bool escribe, int32_t n, Campos&& campos) {
    uint8_t b[128] = {};
    CCamposBloque c(escribe, b);
    if (escribe) {
        campos(c);
        return SerializeDatos(flujo, 1, b, n) != 0 ? 1 : 0;
    }
    if (SerializeDatos(flujo, 0, b, n) != 0) return 1;
    campos(c);
    return c.Fallo() ? 1 : 0;
}

template <class Control>
class CModeloConControl : public CModelo {
public:
    ~CModeloConControl() override { CModeloConControl::Free(); }
    int32_t Init(CDescripcionFigura* figura) override {
        Free();
        Limpia();
        m_control = new (std::nothrow) Control;
        if (!m_control) return 1;
        m_bInicializado = 1;
        BindHuesos(figura);
        return 0;
    }
    void Free() override {
        delete m_control;
        m_control = nullptr;
        m_bInicializado = 0;
    }
    CControlHuesos* GetControlHuesos() override { return m_control; }
    Control* GetControl() const { return m_control; }
    uint32_t GetFlags() const { return m_flags; }

protected:
    // Every value back to its initial state (angles 0, flags 0, bones -1).
    virtual void Limpia() = 0;
    // The bones and each value whose dirty bit is set, into a new controller.
    virtual void Aplica() = 0;
    // The blocks of the type in their order: `bloques(escribe)` answers 0 or 1.
    template <class Bloques>
    int32_t SerializaModelo(int32_t bEscribe, CFlujoGrabacion* flujo, Bloques&& bloques) {
        if (CModelo::Serialize(bEscribe, flujo) != 0) return 1;
        if (!m_bInicializado) return 0;
        if (bEscribe) return bloques(true);
        Free();
        Limpia();
        if (bloques(false) != 0) {
            Limpia();
            return 1;
        }
        m_control = new (std::nothrow) Control;
        if (!m_control) return 1;
        m_bInicializado = 1;
        Aplica();
        return 0;
    }

    Control* m_control = nullptr;
    uint32_t m_flags = 0;
};

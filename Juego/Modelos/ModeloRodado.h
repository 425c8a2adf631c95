// What the cars and lorries share of their model types: the body's tilt and height, the steering and
// the pivot turn, kept raw for the saved block and handed to the controller in radians, each under the
// dirty bit the type gives it.
#pragma once

#include <cstdint>
#include <cstring>

#include "Juego/Modelos/ModeloConControl.h"

// Bits: INCLINACION, ALTURA, DIRECCION and PIVOTE, the type's dirty bits of those values. Control has
// the fields a, b, altura, direccion and pivote.
template <class Control, class Bits>
class CModeloRodado : public CModeloConControl<Control> {
public:
    void SetInclinacion(int32_t a, int32_t b) override {
        m_a = a, m_b = b;
        this->m_flags |= Bits::INCLINACION;
        if (this->m_control) this->m_control->a = AnguloARadianes(a), this->m_control->b = AnguloARadianes(b);
    }
    void SetAlturaCarroceria(float h) override {
        m_altura = h;
        this->m_flags |= Bits::ALTURA;
        if (this->m_control) this->m_control->altura = h;
    }
    void SetAnguloDireccion(int32_t b) override {
        m_direccion = b;
        this->m_flags |= Bits::DIRECCION;
        if (this->m_control) this->m_control->direccion = AnguloARadianes(b);
    }
    void SetPivote(const float* punto) override {
        if (!punto) return;
        std::memcpy(m_pivote, punto, sizeof m_pivote);
        this->m_flags |= Bits::PIVOTE;
        if (!this->m_control) return;
        std::memcpy(this->m_control->pivote.punto, punto, sizeof m_pivote);
        this->m_control->pivote.activo = 1;
    }
    // The angle has no dirty bit of its own: it is restored with the pivot.
    void SetAnguloPivote(int32_t b) override {
        m_anguloPivote = b;
        if (this->m_control) this->m_control->pivote.angulo = AnguloARadianes(b);
    }
    void QuitaPivote() override {
        this->m_flags &= ~Bits::PIVOTE;
        if (this->m_control) this->m_control->pivote.activo = 0;
    }

protected:
    void LimpiaRodado() {
        this->m_flags = 0;
        std::memset(m_pivote, 0, sizeof m_pivote);
        m_anguloPivote = m_a = m_b = m_direccion = 0;
        m_altura = 0;
    }
    // Tilt, pivot and steering by their bits, in the order a load restores them.
    void AplicaRodado() {
        Control& c = *this->m_control;
        if (this->m_flags & Bits::INCLINACION) c.a = AnguloARadianes(m_a), c.b = AnguloARadianes(m_b);
        if (this->m_flags & Bits::PIVOTE) {
            std::memcpy(c.pivote.punto, m_pivote, sizeof m_pivote);
            c.pivote.activo = 1;
            c.pivote.angulo = AnguloARadianes(m_anguloPivote);
        }
        if (this->m_flags & Bits::DIRECCION) c.direccion = AnguloARadianes(m_direccion);
    }
    // The block's leading fields: dirty flags, pivot point, pivot angle, tilt a and b, steering.
    void CamposRodado(CCamposBloque& c) {
        c.U32(this->m_flags);
        for (float& v : m_pivote)
            c.F32(v);
        c.I32(m_anguloPivote);
        c.I32(m_a);
        c.I32(m_b);
        c.I32(m_direccion);
    }

    float m_pivote[3] = {};
    int32_t m_anguloPivote = 0, m_a = 0, m_b = 0, m_direccion = 0;
    float m_altura = 0;
};

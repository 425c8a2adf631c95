// A test engine for behaviours that walk: it goes straight to each point it is given, so that what a
// behaviour asks of its movement manager plays out the same on every run.
#pragma once

#include "Juego/Motores/CMotor.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"

#include <cmath>
#include <cstdint>

// Walks straight to each point it is given, 10 units a tick, on the sector under it.
class MotorRecto : public CMotor {
public:
    explicit MotorRecto(CBicho* bicho) {
        m_pBicho = bicho;
        m_estado = 0;
    }
    void Update() override {
        if (m_estado != 1) return;
        const float* p = m_pBicho->GetPosicion();
        const float dx = destino[0] - p[0], dy = destino[1] - p[1];
        const float d = std::sqrt(dx * dx + dy * dy);
        float q[3] = {destino[0], destino[1], p[2]};
        if (d > 10.0f) {
            q[0] = p[0] + dx * 10.0f / d;
            q[1] = p[1] + dy * 10.0f / d;
        } else {
            m_estado = 2;
        }
        CSector* s = GetServiciosMundo()->GetSectorBajo(m_pBicho->GetEscenario(), q);
        m_pBicho->SetPosicion(q, s ? s : m_pBicho->GetSector(), m_pBicho->GetAngulo());
    }
    int32_t GetEstado() override { return m_estado; }
    void GoToPuntoRuta(intptr_t punto, intptr_t, intptr_t) override { GoToPunto(punto, 0, 0); }
    void GoToPuntoRutaOrientado(intptr_t punto, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t) override {
        GoToPunto(punto, 0, 0);
    }
    void GoToPunto(intptr_t punto, intptr_t, intptr_t) override {
        const float* p = reinterpret_cast<const float*>(punto);
        for (int i = 0; i < 3; i++)
            destino[i] = p[i];
        m_estado = 1;
    }
    void Stop() override { m_estado = 0; }
    void StopSuave() override { m_estado = 2; }
    void SetVelocidad(float v) override { velocidad = v; }
    float destino[3] = {};
    float velocidad = -1.0f;
};

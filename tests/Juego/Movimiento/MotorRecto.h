// Test double of a movement engine: walks straight to a point at a fixed speed, turns and changes
// posture at once, and can be told to fail its next order.
#pragma once

#include "Juego/Geometria/CSector.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Objetos/CBicho.h"

#include <cmath>

class MotorRecto : public CMotor {
public:
    explicit MotorRecto(CBicho* bicho, float velocidad = 10.0f) : m_velocidad(velocidad) {
        m_pBicho = bicho;
        m_estado = 0;
    }
    void Update() override {
        if (m_estado != 1 || m_pausado) return;
        if (m_ordenPendiente) {
            m_ordenPendiente = false;
            m_estado = 2;
            return;
        }
        if (m_falla) {
            m_estado = 3;
            return;
        }
        if (m_frenando) {
            m_estado = 2;
            return;
        }
        const float* p = m_pBicho->GetPosicion();
        const float dx = m_destino[0] - p[0], dy = m_destino[1] - p[1], dz = m_destino[2] - p[2];
        const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
        float q[3] = {m_destino[0], m_destino[1], m_destino[2]};
        if (d > m_velocidad) {
            const float k = m_velocidad / d;
            q[0] = p[0] + dx * k, q[1] = p[1] + dy * k, q[2] = p[2] + dz * k;
        } else {
            m_estado = 2;
        }
        m_pBicho->SetPosicion(q, m_sector ? m_sector : m_pBicho->GetSector(), m_pBicho->GetAngulo());
        ++pasos;
    }
    // The route follower's legs: a walk within the sector, or over a border into the sector beyond;
    // the same straight walk here.
    void GoToPuntoRuta(intptr_t punto, intptr_t, intptr_t flags) override { GoToPunto(punto, 0, flags); }
    void GoToPuntoRutaOrientado(intptr_t punto, intptr_t borde, intptr_t, intptr_t, intptr_t flags,
                                intptr_t) override {
        GoToPunto(punto, intptr_t(reinterpret_cast<CBordeSector*>(borde)->GetVecino()), flags);
    }
    void GoToPunto(intptr_t punto, intptr_t sector, intptr_t) override {
        const float* p = reinterpret_cast<const float*>(punto);
        for (int i = 0; i < 3; i++)
            m_destino[i] = p[i];
        m_sector = reinterpret_cast<CSector*>(sector);
        m_frenando = false;
        m_estado = 1;
        ++ordenes;
    }
    void Girar(uint32_t rumbo, intptr_t) override {
        ++ordenes;
        if (Termina()) m_pBicho->SetPosicion(m_pBicho->GetPosicion(), m_pBicho->GetSector(), uint32_t(rumbo));
    }
    void StartAccionSobre(intptr_t codigo, intptr_t) override {
        ++ordenes;
        if (Termina()) m_pBicho->SetPostura(int32_t(codigo));
    }
    void StartAccionConObjeto(intptr_t codigo, intptr_t) override {
        ++ordenes;
        m_pBicho->SetPostura(int32_t(codigo));
    }
    void StopEscala() override {
        ++ordenes;
        m_estado = 1; // the climb down ends at the next tick
        m_pBicho->SetPostura(1);
        m_frenando = true;
    }
    void Stop() override { m_estado = 0; }
    void StopSuave() override { m_frenando = true; }
    void Pausa() override { m_pausado = true; }
    void Reanuda() override { m_pausado = false; }
    bool TeletransportaSimple(CSector* sector, const float* pos, uint32_t angulo, int32_t) override {
        m_pBicho->SetPosicion(pos, sector, angulo);
        return true;
    }

    // The next order fails (turn, posture) or the walk fails at its next step.
    bool m_falla = false;
    bool m_pausado = false;
    // Turns and postures end at the next tick instead of at once.
    bool m_lento = false;
    int pasos = 0, ordenes = 0;

private:
    bool Termina() {
        m_ordenPendiente = m_lento && !m_falla;
        m_estado = m_falla ? 3 : m_lento ? 1 : 2;
        return !m_falla;
    }
    float m_velocidad;
    float m_destino[3] = {};
    CSector* m_sector = nullptr;
    bool m_frenando = false;
    bool m_ordenPendiente = false;
};

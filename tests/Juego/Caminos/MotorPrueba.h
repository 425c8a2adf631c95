// The stand-in movement engine of the path tests: walks straight at its speed, puts the creature
// at once where a special move would take it, and arrives or fails as the test scripts it.
#pragma once

#include "Juego/Caminos/CPasosCamino.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Objetos/CBicho.h"

#include <cmath>
#include <vector>

class CMotorPrueba : public CMotor {
public:
    // The route follower's legs: within the sector, or over a border into the sector beyond.
    void GoToPuntoRuta(intptr_t punto, intptr_t, intptr_t flags) override {
        flagsOrdenes.push_back(flags);
        Ir(punto, nullptr);
    }
    void GoToPuntoRutaOrientado(intptr_t punto, intptr_t borde, intptr_t, intptr_t, intptr_t flags,
                                intptr_t) override {
        flagsOrdenes.push_back(flags);
        Ir(punto, reinterpret_cast<CBordeSector*>(borde)->GetVecino());
    }
    void Ir(intptr_t punto, CSector* sector) {
        const float* p = reinterpret_cast<const float*>(punto);
        for (int i = 0; i < 3; ++i)
            m_objetivo[i] = p[i];
        m_sectorObjetivo = sector;
        m_estado = 1;
        ordenes++;
        if (fallaEnOrden > 0 && ordenes >= fallaEnOrden) m_estado = 3;
        if (llegaAlInstante && m_estado == 1) {
            m_pBicho->SetPosicion(p, sector ? sector : m_pBicho->GetSector(), m_pBicho->GetAngulo());
            m_estado = 2;
        }
    }
    // The engine forgets its order (as a reset does): it reports none.
    void Olvida() { m_estado = 0; }
    void FallaAhora() { m_estado = 3; }
    // The current walk ends now, at its point.
    void Llega() {
        m_pBicho->SetPosicion(m_objetivo, m_sectorObjetivo ? m_sectorObjetivo : m_pBicho->GetSector(),
                              m_pBicho->GetAngulo());
        m_estado = 2;
    }
    void Congela() override { m_flags |= FLAG_MOTOR_CONGELADO; }
    void Descongela() override { m_flags &= ~FLAG_MOTOR_CONGELADO; }
    void StopEscala() override { sueltaEscalas++; }
    void SetVelocidad(float v) override { m_velocidad = v > 0.0f ? v : 1.0f; }
    void Stop() override {
        if (m_estado == 1) m_estado = 0;
        paradas++;
    }
    bool Teletransporta(CSector* sector, const float* pos, uint32_t angulo, int32_t, int32_t) override {
        m_pBicho->SetPosicion(pos, sector, angulo);
        colocaciones++;
        return true;
    }
    bool TeletransportaSimple(CSector* sector, const float* pos, uint32_t angulo,
                              int32_t comprueba) override {
        return Teletransporta(sector, pos, angulo, comprueba, 0);
    }
    void CambiarPostura(intptr_t medio) override { cambiosMedio.push_back(int32_t(medio)); }
    // The passages' own moves, done at once: the door's far point, the auto-transfer's destination, the
    // far end of a ladder taken from its access.
    void EncaraPuerta(intptr_t puerta) override {
        const CPuertaCamino* d = GetPasosCamino().GetPuerta(m_pBicho->GetSector());
        if (!d || d->puerta != reinterpret_cast<CBicho*>(puerta) || !d->destino) return;
        Coloca(d->destino, d->punto);
    }
    void FinTransicion() override {
        const CTransferCamino* t = GetPasosCamino().GetTransfer(m_pBicho->GetSector());
        if (!t || !t->destino) return;
        m_pBicho->SetPosicion(t->punto, t->destino, m_pBicho->GetAngulo());
        colocaciones++;
        m_estado = 2;
    }
    // The follower names the access by its entity: its record is the one of the unit's sector with it.
    void StartAccesoEscala(intptr_t acceso, intptr_t) override {
        const CPasosSector* pasos = GetPasosCamino().Get(m_pBicho->GetSector());
        if (!tomaEscalas || !pasos) return;
        for (const CAccesoEscala& a : pasos->accesos) {
            if (a.entidad != reinterpret_cast<const CBicho*>(acceso) || !a.escala) continue;
            const CEscalaCamino* e = a.escala;
            Coloca(a.extremo2 ? e->sector2 : e->sector1, a.extremo2 ? e->punto2 : e->punto1);
            escalas++;
            return;
        }
    }
    // Put there now; the move ends on the next tick.
    void Coloca(CSector* s, const float* p) {
        m_pBicho->SetPosicion(p, s, m_pBicho->GetAngulo());
        colocaciones++;
        Ir(reinterpret_cast<intptr_t>(p), s);
    }
    CBicho* GetEscalaActual() override { return escalaActual; }
    void Update() override {
        if (m_estado != 1) return;
        const float* p = m_pBicho->GetPosicion();
        const float dx = m_objetivo[0] - p[0], dy = m_objetivo[1] - p[1];
        const float d = std::sqrt(dx * dx + dy * dy);
        float q[3];
        CSector* s = m_pBicho->GetSector();
        if (d <= m_velocidad) {
            for (int i = 0; i < 3; ++i)
                q[i] = m_objetivo[i];
            if (m_sectorObjetivo) s = m_sectorObjetivo;
            m_estado = 2;
        } else {
            q[0] = p[0] + dx / d * m_velocidad;
            q[1] = p[1] + dy / d * m_velocidad;
            CSector* debajo = s && s->escenario ? s->escenario->GetSector(q[0], q[1]) : nullptr;
            if (debajo) s = debajo;
            q[2] = s ? s->GetAltura(q[0], q[1]) : p[2];
        }
        m_pBicho->SetPosicion(q, s, m_pBicho->GetAngulo());
    }

    // What a saved game would keep of the engine and its creature, to run the same ticks twice.
    struct CFoto {
        float objetivo[3];
        CSector* sectorObjetivo;
        int32_t estado;
        float velocidad;
        float pos[3];
        CSector* sector;
        uint32_t angulo;
    };
    CFoto Foto() const {
        CFoto f{};
        for (int i = 0; i < 3; ++i) {
            f.objetivo[i] = m_objetivo[i];
            f.pos[i] = m_pBicho->GetPosicion()[i];
        }
        f.sectorObjetivo = m_sectorObjetivo;
        f.estado = m_estado;
        f.velocidad = m_velocidad;
        f.sector = m_pBicho->GetSector();
        f.angulo = m_pBicho->GetAngulo();
        return f;
    }
    void Restaura(const CFoto& f) {
        for (int i = 0; i < 3; ++i)
            m_objetivo[i] = f.objetivo[i];
        m_sectorObjetivo = f.sectorObjetivo;
        m_estado = f.estado;
        m_velocidad = f.velocidad;
        m_pBicho->SetPosicion(f.pos, f.sector, f.angulo);
    }

    int32_t ordenes = 0;
    int32_t fallaEnOrden = 0; // the n-th walk order fails at once (0: none)
    int32_t paradas = 0;
    int32_t colocaciones = 0;
    int32_t escalas = 0;
    bool tomaEscalas = true; // false: an engine without the ladder move
    bool llegaAlInstante = false; // every walk ends as it is ordered
    int32_t sueltaEscalas = 0;
    std::vector<intptr_t> flagsOrdenes;
    std::vector<int32_t> cambiosMedio;
    CBicho* escalaActual = nullptr; // the ladder the creature holds

private:
    float m_objetivo[3] = {};
    CSector* m_sectorObjetivo = nullptr;
    float m_velocidad = 10.0f;
};

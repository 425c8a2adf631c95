// A test engine for the footprint and collision tests: its per-unit answers come from the footprints
// (overlap, allowed sectors) and it records what it is told (impulses, applied steps); and a small
// world of units on the geometry tests' hand-made scenario.
#pragma once

#include "../Geometria/EscenarioFijo.h"

#include "Juego/Geometria/CForma.h"
#include "Juego/Geometria/SectoresBajoForma.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Motores/RanurasColision.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"

#include <functional>
#include <vector>

namespace prueba {

inline bool SoloTransitable(const CSector* s) {
    return s->HasFlags(FlagSector::TRANSITABLE);
}

class CMotorPrueba : public CMotor {
public:
    CRegistroMovimiento registro; // only its presence is asked
    explicit CMotorPrueba(int32_t tipo) : m_tipoPrueba(tipo) { Configura(); }
    // Attaching clears the engine, so the test's kind, limits and filter are set again after it.
    int32_t SetBicho(CBicho* bicho) override {
        const int32_t r = CMotor::SetBicho(bicho);
        Configura();
        return r;
    }
    void Configura() {
        m_tipo = m_tipoPrueba;
        m_limiteAltura1 = 15.0f;
        m_limiteAltura2 = 20.0f;
        m_filtroSector = SoloTransitable;
    }
    int32_t m_tipoPrueba;
    bool TestColisionCon(CRegistroMovimiento* reg, CBicho* otro) override {
        if (alTestear) alTestear();
        return IntersectaFormas(m_pBicho->GetVolumenColision(), {reg->pos[0], reg->pos[1], reg->pos[2]},
                                reg->angulo, otro->GetVolumenColision(), otro->GetPunto(), otro->GetAngulo());
    }
    bool TestColisionBicho(CRegistroMovimiento* reg, CBicho* otro, const float* p, uint32_t angulo) override {
        return IntersectaFormas(m_pBicho->GetVolumenColision(), {reg->pos[0], reg->pos[1], reg->pos[2]},
                                reg->angulo, otro->GetVolumenColision(), {p[0], p[1], p[2]},
                                angulo);
    }
    void AplicaImpulso(intptr_t i) override { impulsos.push_back(*reinterpret_cast<CImpulsoMotor*>(i)); }
    // The pushed step: the last impulse moves the record.
    bool IsPosicionValida(CRegistroMovimiento* reg, intptr_t) override {
        if (impulsos.empty()) return false;
        reg->pos[0] += impulsos.back().dx;
        reg->pos[1] += impulsos.back().dy;
        return true;
    }
    void AplicaPosicion(CRegistroMovimiento* reg) override {
        m_pBicho->SetPosicion(reg->pos, reg->sector, m_pBicho->GetAngulo());
        aplicados++;
    }
    void AplicaRumbo(CRegistroMovimiento* reg) override {
        m_pBicho->SetPosicion(m_pBicho->GetPosicion(), m_pBicho->GetSector(), reg->angulo);
    }
    CRegistroMovimiento* GetRegistroMovimiento() override { return &registro; }
    bool IsPosicionLibre(CRegistroMovimiento* reg) override {
        return reg->sector &&
               TestFormaEnSectores(intptr_t(m_pBicho->GetVolumenColision()), intptr_t(reg->pos),
                                   intptr_t(reg->sector), intptr_t(reg->angulo));
    }
    bool IsBordeTransitable(intptr_t b) override {
        const CSector* v = reinterpret_cast<CBordeSector*>(b)->GetVecino();
        return v && SoloTransitable(v);
    }
    // The footprint stands on walkable sectors only, without climbing more than the first limit.
    bool TestFormaEnSectores(intptr_t f, intptr_t p, intptr_t s, intptr_t a) override {
        const float* q = reinterpret_cast<const float*>(p);
        return GetSectoresBajoForma(
            reinterpret_cast<CForma*>(f), {q[0], q[1], q[2]}, reinterpret_cast<CSector*>(s), uint32_t(a),
            [](CSector* x, void*) { return SoloTransitable(x); }, nullptr, m_limiteAltura1, true);
    }

    std::function<void()> alTestear;
    std::vector<CImpulsoMotor> impulsos;
    int aplicados = 0;
};

// A unit with a footprint (and an engine when given) placed on the scenario.
inline CBicho* NuevaUnidad(CForma* forma, CMotor* motor, int32_t tipoColision, const CPunto3D& p, CSector* s,
                           uint32_t angulo = 0) {
    auto* b = new CBicho;
    b->AsignaVolumenColision(forma);
    b->m_tipoColision = tipoColision;
    const float pos[3] = {p.x, p.y, p.z};
    b->SetPosicion(pos, s, angulo);
    if (motor) {
        b->SetMotor(motor);
        motor->SetBicho(b);
    }
    return b;
}

inline CForma* Rectangulo(float largo, float ancho) {
    auto* f = new CForma;
    const CPunto2D puntos[4] = {
        {largo / 2, -ancho / 2}, {-largo / 2, -ancho / 2}, {-largo / 2, ancho / 2}, {largo / 2, ancho / 2}};
    EXPECT_EQ(f->InitPoligono(50, 4, puntos), 0);
    return f;
}

inline CRegistroMovimiento Registro(const CPunto3D& p, CSector* s, uint32_t angulo, float dx, float dy) {
    CRegistroMovimiento r;
    r.angulo = angulo;
    r.pos[0] = p.x;
    r.pos[1] = p.y;
    r.pos[2] = p.z;
    r.sector = s;
    r.dx = dx;
    r.dy = dy;
    return r;
}

} // namespace prueba

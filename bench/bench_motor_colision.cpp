// An engine's per-step tests: the footprint movement test of a vehicle's outline and the collision test
// against the world's units, per unit step on a synthetic scenario. The reference, in the same binary,
// is the plain line test of the same step (IsLineaLibre from the unit to the step's point).
#include "Juego/Geometria/CCargadorSectores.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Geometria/SectoresBajoForma.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Motores/RanurasColision.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "tests/Juego/Geometria/Sintetico.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

bool Transitable(const CSector* s) {
    return s->HasFlags(FlagSector::TRANSITABLE);
}

// A vehicle-like engine: overlap of footprints, and footprints on walkable sectors.
class CMotorBanco : public CMotor {
public:
    // TestFormaEnSectores reads m_limiteAltura1, and BM_IsLineaLibre passes the same 15 and 20 by
    // hand, so a change here has to be repeated there for the timings to stay comparable.
    CMotorBanco() {
        m_tipo = 2;
        m_limiteAltura1 = 15.0f;
        m_limiteAltura2 = 20.0f;
        m_filtroSector = Transitable;
    }
    // Tests the outline at the record's position and angle, the end of the step, against the other
    // unit where it stands now; the moving unit's own position is not read.
    bool TestColisionCon(CRegistroMovimiento* reg, CBicho* otro) override {
        return IntersectaFormas(m_pBicho->GetVolumenColision(), {reg->pos[0], reg->pos[1], reg->pos[2]},
                                reg->angulo, otro->GetVolumenColision(), otro->GetPunto(), otro->GetAngulo());
    }
    // The arguments arrive as plain integers: outline, pointer to three floats, sector, angle.
    // IsPosicionLibre packs them in this order, and a swapped pair would still compile.
    bool TestFormaEnSectores(intptr_t f, intptr_t p, intptr_t s, intptr_t a) override {
        const float* q = reinterpret_cast<const float*>(p);
        return GetSectoresBajoForma(
            reinterpret_cast<CForma*>(f), {q[0], q[1], q[2]}, reinterpret_cast<CSector*>(s), uint32_t(a),
            [](CSector* x, void*) { return Transitable(x); }, nullptr, m_limiteAltura1, true);
    }
    bool IsPosicionLibre(CRegistroMovimiento* reg) override {
        return TestFormaEnSectores(intptr_t(m_pBicho->GetVolumenColision()), intptr_t(reg->pos),
                                   intptr_t(reg->sector), intptr_t(reg->angulo));
    }
};

CForma* Rectangulo() {
    auto* f = new CForma;
    const CPunto2D p[4] = {{10, -5}, {-10, -5}, {-10, 5}, {10, 5}};
    f->InitPoligono(50, 4, p);
    return f;
}

// A scenario of about 2,000 sectors, a world with `unidades` parked vehicles, and the steps of a moving
// vehicle: 4 units forward from points spread over the scenario.
struct CBanco {
    CEscenario escenario;
    CMundo mundo;
    CBicho* movil = nullptr;
    CMotorBanco* motor = nullptr;
    std::vector<CRegistroMovimiento> pasos;

    explicit CBanco(int unidades) {
        CDescripcionSectores d = prueba::EscenarioSintetico(32, 32, 50, 8, 0, 3);
        std::vector<uint8_t> datos = EscribeSectores(d, 2, TAG_REJILLA_HAS2, nullptr);
        LoadEscenarioSectores(escenario, datos.data(), datos.size(), nullptr);
        SetMundo(&mundo);
        // One generator feeds the parked units first and the steps afterwards, so another number
        // of units also changes the steps.
        prueba::Azar az(9);
        // Where no sector lies under the drawn point, the height falls back to 0 and the returned
        // sector is null.
        auto Punto = [&] {
            const float x = az.Entre(100, 1500), y = az.Entre(100, 1500);
            CSector* s = escenario.GetSector(x, y);
            return std::make_pair(CPunto3D{x, y, s ? s->GetAltura(x, y) : 0}, s);
        };
        for (int i = 0; i < unidades; ++i) {
            auto [p, s] = Punto();
            auto* b = new CBicho;
            b->AsignaVolumenColision(Rectangulo());
            b->m_tipoColision = 3;
            const float pos[3] = {p.x, p.y, p.z};
            // The shift carries the draw's low bits to the top of the 32-bit angle: a draw of 1
            // becomes 131072, so headings spread over the turn instead of crowding near zero.
            b->SetPosicion(pos, s, az.Next() << 17);
            auto* m = new CMotorBanco;
            b->SetMotor(m);
            m->SetBicho(b);
            mundo.AddBicho(b);
        }
        movil = new CBicho;
        movil->AsignaVolumenColision(Rectangulo());
        movil->m_tipoColision = 3;
        motor = new CMotorBanco;
        movil->SetMotor(motor);
        motor->SetBicho(movil);
        mundo.AddBicho(movil);
        mundo.GetBichos().Aplica();
        // The count must stay a power of two, since Coloca wraps its index with a mask of size
        // minus one: with 1023, i = 1025 gives step 1 again.
        for (int i = 0; i < 1024; ++i) {
            auto [p, s] = Punto();
            CRegistroMovimiento r;
            r.angulo = az.Next() << 17;
            float c, sn;
            GetSenoCoseno(r.angulo, &c, &sn);
            r.dx = 4 * c;
            r.dy = 4 * sn;
            // pos holds the end of the step, and the start is found by subtraction: from x = 100
            // with dx = 4, pos is 104 and Coloca gets 100 back. The height stays that of the
            // start.
            r.pos[0] = p.x + r.dx;
            r.pos[1] = p.y + r.dy;
            r.pos[2] = p.z;
            // A null result is stored too, which keeps the count at 1024; BM_TestMovimientoForma
            // passes over such steps.
            r.sector = escenario.GetSectorRecorrido({p.x, p.y}, {r.pos[0], r.pos[1]}, s);
            pasos.push_back(r);
        }
    }
    // Clears the global pointer before the member world it points to is destroyed.
    ~CBanco() { SetMundo(nullptr); }
    // Puts the moving vehicle where step i starts.
    const CRegistroMovimiento& Coloca(size_t i) {
        const CRegistroMovimiento& r = pasos[i & (pasos.size() - 1)];
        const float pos[3] = {r.pos[0] - r.dx, r.pos[1] - r.dy, r.pos[2]};
        movil->SetPosicion(pos, escenario.GetSector(pos[0], pos[1]), r.angulo);
        return r;
    }
};

// Built on the first call and shared by the three benchmarks, before their timed loops start. They
// also share movil, which is why each iteration begins with Coloca.
CBanco& Banco() {
    static CBanco banco(200);
    return banco;
}

void BM_TestMovimientoForma(benchmark::State& st) {
    CBanco& b = Banco();
    size_t i = 0;
    for (auto _ : st) {
        // A copy, because the test gets a mutable pointer and pasos is used again on the next lap.
        CRegistroMovimiento r = b.Coloca(i++);
        if (!r.sector) continue;
        benchmark::DoNotOptimize(b.motor->TestMovimientoForma(&r));
    }
    st.SetItemsProcessed(int64_t(st.iterations()));
}
BENCHMARK(BM_TestMovimientoForma);

void BM_TestColision(benchmark::State& st) {
    CBanco& b = Banco();
    size_t i = 0;
    for (auto _ : st) {
        CRegistroMovimiento r = b.Coloca(i++);
        CMotor::AvanzaPasadaColision();
        benchmark::DoNotOptimize(b.motor->TestColision(&r, nullptr));
    }
    st.SetItemsProcessed(int64_t(st.iterations()));
    // The 200 parked units from Banco plus the moving one; written by hand, so it must follow a
    // change there.
    st.counters["unidades"] = 201;
}
BENCHMARK(BM_TestColision);

// Reference: the plain line test of the same step.
void BM_IsLineaLibre(benchmark::State& st) {
    CBanco& b = Banco();
    size_t i = 0;
    for (auto _ : st) {
        const CRegistroMovimiento& r = b.Coloca(i++);
        const CPunto3D desde = b.movil->GetPunto();
        benchmark::DoNotOptimize(b.escenario.IsLineaLibre(
            desde, {r.pos[0], r.pos[1], r.pos[2]}, b.movil->GetSector(), 15, 20, nullptr, nullptr, nullptr));
    }
    st.SetItemsProcessed(int64_t(st.iterations()));
}
BENCHMARK(BM_IsLineaLibre);

} // namespace

// Vehicles per tick: 20 motor boats driving back and forth across a lake of 20 x 10 water cells, each
// carrying two seated passengers (40 seat records, the boats' occupancy steps and their pose logic with
// the riders carried along), against the reference
// of 20 walkers crossing a field of the same size (goal: under 0.5 ms a tick); and 20 manned tanks
// driving back and forth across a field of that size while their turrets aim and fire at points off
// their flank (their behaviour, tracked engine, tank logic on its ground and shake), against the
// reference of 20 cars driving the same runs (goal: under 1 ms a tick).
#include "Juego/Animaciones/Animador.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"
#include "Juego/Motores/Vehiculos/MotorLanchaMotora.h"
#include "Juego/Motores/Vehiculos/MotorOrugas.h"
#include "Juego/Motores/Vehiculos/MotorRuedas.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Vehiculos/CLogicaVehiculo.h"
#include "Juego/Vehiculos/CMotorVehiculo.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"
#include "Juego/Vehiculos/ComporLanchaMotora.h"
#include "Juego/Vehiculos/ComporTanque.h"
#include "Plataforma/Traza.h"
#include "tools/MapasCaminos.h"
#include "utils/Etiquetas/CGestorParser.h"
#include "utils/Etiquetas/CLexerEtiquetas.h"
#include "utils/Etiquetas/CMacros.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Cells are 100 units wide, so the field measures 2000 x 1000, and the coordinates in Fila,
// Columna and the turning test at 1000 depend on that.
constexpr int kAncho = 20, kAlto = 10;
// Twenty vehicles fill both ends of the ten rows; a larger number would place two on the same
// starting point.
constexpr int kVehiculos = 20, kPasajerosPorVehiculo = 2;

class CMundoLago : public CServiciosMundo {
public:
    // Borrowed from the Lago that holds both objects, and set before this service is published
    // with SetServiciosMundo.
    CEscenario* esc = nullptr;
    CSector* GetSectorBajo(int32_t, const float* p) override {
        // Searches from one unit above the point, so that a position lying exactly on the floor at
        // z 0 is looked up from z 1, as the direct GetSectorBajo calls in the set-up do.
        return esc->GetSectorBajo(p[0], p[1], p[2] + 1);
    }
};

// Parses one tag value into a tree that the caller owns. The macro library, lexer and error record
// are local and gone on return, so just the tree survives.
std::unique_ptr<CNodoEtiqueta> Nodo(const char* texto) {
    CBibliotecaMacros macros;
    macros.Init();
    CLexerEtiquetas lexer;
    lexer.Init(texto, false);
    CErrorParser errores;
    return std::unique_ptr<CNodoEtiqueta>(CGestorParser::ParseValor(&lexer, &errores, &macros));
}

// Common ground for the four benchmarks. The containers are named after boats but serve any
// vehicle: walkers, tanks and cars also go into barcas, and tank crews into pasajeros, so that one
// destructor takes them down in the right order.
struct Lago {
    CEscenario escenario;
    CMundoLago mundo;
    std::vector<std::unique_ptr<CBicho>> barcas, pasajeros;
    // Plain pointers to the engines handed over with SetMotor, kept for calls that need the
    // concrete type. Entry i belongs to barcas[i].
    std::vector<MotorLanchaMotora*> motores;
    std::vector<std::unique_ptr<CMotorVehiculo>> estados;
    std::vector<std::unique_ptr<CLogicaVehiculo>> logicas;
    explicit Lago(char medio) {
        // An empty callback receives the trace while the field exists; the destructor removes it
        // again.
        plat::SetCapturaTraza([](const char*, void*) {}, nullptr);
        // The lambda ignores the cell's coordinates, so the whole map is one medium: '~' for the
        // boats' lake, '.' for the field of the others.
        mapas::CargaEn(mapas::Cuadricula("LAGO", kAncho, kAlto, 100.0f,
                                         [medio](int, int) { return mapas::Celda(medio); }),
                       escenario);
        mundo.esc = &escenario;
        SetServiciosMundo(&mundo);
    }
    ~Lago() {
        // The order matters: pose logics are attached to vehicles, and passengers sit in them, so
        // both go before barcas. World services are withdrawn once these objects are gone, in case
        // their destruction still asks for them. The estados and the scene are members and outlast
        // this body.
        logicas.clear();
        pasajeros.clear();
        barcas.clear();
        SetServiciosMundo(nullptr);
        plat::SetCapturaTraza(nullptr, nullptr);
    }
    // Centre line of the row. Vehicles i and i + 10 share it: 3 and 13 both get y = 350.
    float Fila(int i) const { return 50.0f + 100.0f * float(i % kAlto); }
    // The first ten start near the left edge and the rest near the right, so vehicle 3 starts at x
    // = 150 and vehicle 13 at x = 1850, and the two cross on their runs.
    float Columna(int i) const { return i < kAlto ? 150.0f : 1850.0f; }
};

struct LagoConBarcas : Lago {
    LagoConBarcas() : Lago('~') {
        // Both trees are parsed once and reused by all the boats; they stay alive until the
        // constructor ends.
        auto habitaculo = Nodo("[ .TIPO LANCHA_MOTORA .DATOS ( [ .FLAGS ( COND ) ] [ ] [ ] ) ]");
        auto pose = Nodo("[ .TIPO LANCHA_MOTORA .MODO LIBRE .VOLANTE_ANGULO_A_VEL_MAX 60 .VOLANTE_ACELERACION 0.05 ]");
        for (int i = 0; i < kVehiculos; i++) {
            auto b = std::make_unique<CBicho>();
            b->Init(("LANCHA_" + std::to_string(i)).c_str(), "NEUTRAL", "");
            const float p[3] = {Columna(i), Fila(i), 0};
            // The last argument follows the same split as Columna: 0 for boats starting on the
            // left, half of the 32-bit range for those on the right.
            b->SetPosicion(p, escenario.GetSectorBajo(p[0], p[1], 1), i < kAlto ? 0 : 0x80000000u);
            auto* m = new MotorLanchaMotora;
            b->SetMotor(m);
            m->Init(nullptr, b.get());
            m->Resincroniza();
            auto* o = new COcupacionVehiculo;
            o->Load(b.get(), habitaculo.get());
            b->SetOcupacionVehiculo(o);
            for (int k = 0; k < kPasajerosPorVehiculo; k++) {
                auto u = std::make_unique<CBicho>();
                u->Init(("PASAJERO_" + std::to_string(i) + "_" + std::to_string(k)).c_str(), "ALIADO", "");
                u->Flags(4) = BitBandoVehiculo(0) | 0x80;
                u->Flags(1) |= FV_PRESENTE;
                // Passengers start at the boat's own position and in its sector, so the boat must
                // already be placed.
                u->SetPosicion(p, b->GetSector(), 0);
                auto* a = new COcupacionAsiento;
                a->Init(u.get(), nullptr);
                u->SetOcupacionAsiento(a);
                a->EnterVehiculo(b.get(), false);
                pasajeros.push_back(std::move(u));
            }
            b->SetAnimadorObjeto(new Animador);
            // Attach receives plain pointers to the boat and this state. Moving the unique_ptrs
            // into the vectors below leaves the objects where they are, so those pointers stay
            // good even when a vector grows.
            auto estado = std::make_unique<CMotorVehiculo>();
            auto logica = std::make_unique<CLogicaVehiculo>();
            logica->Load(pose.get());
            logica->Attach(b.get(), estado.get());
            estados.push_back(std::move(estado));
            logicas.push_back(std::move(logica));
            motores.push_back(m);
            // Moved last, because b is null from here on and the steps above still use it.
            barcas.push_back(std::move(b));
        }
    }
    // A new run to the far side whenever a boat has stopped.
    void Ordena() {
        for (int i = 0; i < kVehiculos; i++) {
            MotorLanchaMotora* m = motores[size_t(i)];
            // A boat that is coasting is left alone too; its next run waits until the inertia mode
            // is over.
            if (m->IsMoviendose() || m->GetModo() == MotorLanchaMotora::MODO_INERCIA) continue;
            // The middle of the lake decides the side: a boat stopped near 150 is sent to 1850,
            // and one near 1850 back to 150.
            const float x = barcas[size_t(i)]->GetPosicion()[0] < 1000.0f ? 1850.0f : 150.0f;
            const float destino[3] = {x, Fila(i), 0};
            m->SetVelocidad(4.0f);
            // The engine takes the address of the point as an integer. The array is gone after
            // this pass of the loop, so the address must not be used later than that.
            m->GoToDestino(intptr_t(destino));
        }
    }
};

void BM_TickLanchasConPasajeros(benchmark::State& estado) {
    LagoConBarcas lago;
    for (auto _ : estado) {
        // New runs are ordered inside the timed loop, so their cost is part of the tick. Without
        // them the boats would stop at the far side and the later ticks would measure idle
        // engines.
        lago.Ordena();
        for (auto& b : lago.barcas) {
            b->GetMotor()->Update();
            b->GetOcupacionVehiculo()->Update();
        }
        // Pose logic runs after every boat has moved, and the seat records last, so the
        // passengers' step finds the boats where this tick has left them.
        for (auto& l : lago.logicas)
            l->Update();
        for (auto& u : lago.pasajeros)
            u->GetOcupacionAsiento()->Update();
    }
    // Counts vehicles and not ticks, so the items per second reported here compare with those of
    // the other benchmarks, which also step 20 per iteration.
    estado.SetItemsProcessed(int64_t(estado.iterations()) * kVehiculos);
}
BENCHMARK(BM_TickLanchasConPasajeros)->Unit(benchmark::kMicrosecond);

// The reference: as many walkers going back and forth across a field of the same size.
void BM_ReferenciaPeatones(benchmark::State& estado) {
    Lago campo('.');
    std::vector<MotorPeaton*> motores;
    for (int i = 0; i < kVehiculos; i++) {
        auto b = std::make_unique<CBicho>();
        b->SetNombre("ANDANTE");
        b->m_tipoColision = 4;
        auto* forma = new Cilindro;
        forma->InitCilindro(50, 12);
        // The collision volume is assigned before InsertaEnMundo, so the walker enters the world
        // with it.
        b->AsignaVolumenColision(forma);
        const float p[3] = {campo.Columna(i), campo.Fila(i), 0};
        b->SetPosicion(p, campo.escenario.GetSectorBajo(p[0], p[1], 1), 0);
        auto* m = new MotorPeaton;
        b->SetMotor(m);
        m->Init(nullptr, b.get());
        m->InsertaEnMundo();
        motores.push_back(m);
        campo.barcas.push_back(std::move(b));
    }
    for (auto _ : estado) {
        for (int i = 0; i < kVehiculos; i++) {
            MotorPeaton* m = motores[size_t(i)];
            // Same back and forth as the boats, at the same speed of 4, with the engine's state as
            // the sign that a walker needs a new target.
            if (m->GetEstado() != ESTADO_MOTOR_MOVIENDOSE) {
                const float x = campo.barcas[size_t(i)]->GetPosicion()[0] < 1000.0f ? 1850.0f : 150.0f;
                const float destino[3] = {x, campo.Fila(i), 0};
                m->GoToPunto(destino, 4.0f, 0u);
            }
            m->Update();
        }
    }
    estado.SetItemsProcessed(int64_t(estado.iterations()) * kVehiculos);
}
BENCHMARK(BM_ReferenciaPeatones)->Unit(benchmark::kMicrosecond);

// 20 manned tanks driving back and forth across a field, each aiming at a point off its flank every
// 60 ticks and firing when its turret gets there.
void BM_TickTanques(benchmark::State& estado) {
    Lago campo('.');
    // Two seat entries, but a single crew member boards each tank below.
    auto habitaculo = Nodo("[ .TIPO TANQUE .DATOS ( [ .FLAGS ( COND ) ] [ ] ) ]");
    auto datos = Nodo(R"([ .TICKS_NUEVO_DISPARO 30 .VEL [ .NORMAL 3 .RAPIDA 4 .SUPER_RAPIDA 5 .GIRO 3 ]
        .TORRETA [ .GIROVEL 3 .GIROACEL 0.5 .XYZ ( 0 0 20 ) ]
        .GESTOR_ANIMACIONES [ .TIPO TANQUE_PANZER .MODO LIBRE .RUEDAS_RADIO 4 .PLANO0_FACTOR 1 .PLANO1_FACTOR 1
          .PLANO2_FACTOR 1 .RUEDAS_AVANCE_FACTOR_LINEAL 1 .FACTOR_LONGITUDINAL 3 .MAX_ANGULO_LONGITUDINAL 3
          .ACELERACION_LONGITUDINAL 0.5 .T_ETAPA0_DISPARO 3 .T_ETAPA1_DISPARO 8 .T_ETAPA2_DISPARO 20
          .MAX_ANG_LONG_DISPARO 5 .TANTO_X_UNO_MAX_LONG 0.8 .T_2_ANG 0.9 .T_ETAPA2_AMP_INI_LONG 1
          .T_ETAPA0_RETROCESO_CANION 2 .T_ETAPA1_RETROCESO_CANION 12 .MAX_RETROCESO 6
          .RETROCESO_TANTO_X_UNO_MAX 0.9 .EXPL_VEL_BALA 40 ]
        .GESTOR_PASAJEROS [ ] ])");
    // Borrowed pointers, like motores: both stay in step with campo.barcas, so index i means the
    // same tank in the three vectors.
    std::vector<ComporTanque*> tanques;
    std::vector<MotorOrugas*> motores;
    for (int i = 0; i < kVehiculos; i++) {
        auto b = std::make_unique<CBicho>();
        b->Init(("TANQUE_" + std::to_string(i)).c_str(), "NEUTRAL", "");
        const float p[3] = {campo.Columna(i), campo.Fila(i), 0};
        b->SetPosicion(p, campo.escenario.GetSectorBajo(p[0], p[1], 1), i < kAlto ? 0 : 0x80000000u);
        auto* m = new MotorOrugas;
        b->SetMotor(m);
        m->Init(nullptr, b.get());
        m->Resincroniza();
        auto* o = new COcupacionVehiculo;
        o->Load(b.get(), habitaculo.get());
        b->SetOcupacionVehiculo(o);
        auto* c = new ComporTanque;
        c->Load(datos.get());
        b->SetComportamiento(c);
        // Called once the data is loaded and the engine and occupancy are in place on the tank.
        c->OnInsertaEnMundo();
        auto u = std::make_unique<CBicho>();
        u->Init(("TANQUISTA_" + std::to_string(i)).c_str(), "ALEMAN", "");
        u->Flags(4) = 0xFFFFFFFFu;
        u->Flags(1) |= FV_PRESENTE;
        u->SetPosicion(p, b->GetSector(), 0);
        auto* a = new COcupacionAsiento;
        a->Init(u.get(), nullptr);
        u->SetOcupacionAsiento(a);
        a->EnterVehiculo(b.get(), false);
        // Boarding takes several steps, so it is run here, outside the measured loop, until the
        // seat record reaches state 1. The limit of 20 passes keeps the set-up from hanging if
        // that state is not reached.
        for (int k = 0; k < 20 && a->GetEstado() != 1; k++) {
            a->Update();
            c->Tick();
        }
        campo.pasajeros.push_back(std::move(u));
        tanques.push_back(c);
        motores.push_back(m);
        campo.barcas.push_back(std::move(b));
    }
    int tick = 0;
    for (auto _ : estado) {
        for (int i = 0; i < kVehiculos; i++) {
            CBicho* b = campo.barcas[size_t(i)].get();
            if (!motores[size_t(i)]->IsMoviendose()) {
                // Tanks get their runs as a message to the object, where boats and cars call the
                // engine directly, so handling the order is part of the measured work.
                MensajeConduceAPunto orden{{b->GetPosicion()[0] < 1000.0f ? 1850.0f : 150.0f, campo.Fila(i), 0}, 0};
                b->RecibeMensaje(MSG_CONDUCE_A_PUNTO, &orden);
            }
            // Adding i staggers the orders: tank 0 gets one at tick 0, tank 19 at tick 41 and tank
            // 1 at tick 59. With 20 tanks and a period of 60, no tick carries more than one, which
            // avoids a spike.
            if ((tick + i) % 60 == 0) {
                // The runs go along x, so a point 300 units away in y lies abreast of the tank.
                // Odd tanks aim towards larger y and even ones towards smaller: tank 0, in the row
                // at y = 50, aims at y = -250.
                float blanco[3] = {b->GetPosicion()[0], b->GetPosicion()[1] + (i % 2 ? 300.0f : -300.0f), 0};
                b->RecibeMensaje(MSG_TANQUE_DISPARA_PUNTO, blanco);
            }
            b->GetMotor()->Update();
            b->GetOcupacionVehiculo()->Update();
            tanques[size_t(i)]->Tick();
        }
        // Crews are stepped after all the tanks have moved, as the boats' passengers are.
        for (auto& u : campo.pasajeros)
            u->GetOcupacionAsiento()->Update();
        tick++;
    }
    estado.SetItemsProcessed(int64_t(estado.iterations()) * kVehiculos);
}
BENCHMARK(BM_TickTanques)->Unit(benchmark::kMicrosecond);

// The reference: 20 cars with their pose logic driving the same runs.
void BM_ReferenciaCoches(benchmark::State& estado) {
    // Cars carry no occupancy, passengers or behaviour, so this loop costs the engine and the pose
    // logic alone.
    Lago campo('.');
    auto pose = Nodo("[ .TIPO WILLIS .MODO LIBRE .RUEDAS_RADIO 8 .VOLANTE_ANGULO_A_VEL_MAX 60 .VOLANTE_ACELERACION 0.05 ]");
    std::vector<MotorRuedas*> motores;
    for (int i = 0; i < kVehiculos; i++) {
        auto b = std::make_unique<CBicho>();
        b->Init(("COCHE_" + std::to_string(i)).c_str(), "NEUTRAL", "");
        const float p[3] = {campo.Columna(i), campo.Fila(i), 0};
        b->SetPosicion(p, campo.escenario.GetSectorBajo(p[0], p[1], 1), i < kAlto ? 0 : 0x80000000u);
        auto* m = new MotorRuedas;
        b->SetMotor(m);
        m->Init(nullptr, b.get());
        m->Resincroniza();
        b->SetAnimadorObjeto(new Animador);
        auto e = std::make_unique<CMotorVehiculo>();
        auto l = std::make_unique<CLogicaVehiculo>();
        l->Load(pose.get());
        l->Attach(b.get(), e.get());
        // Kept in campo because the logic was attached to this state by plain pointer and both
        // must live through the loop.
        campo.estados.push_back(std::move(e));
        campo.logicas.push_back(std::move(l));
        motores.push_back(m);
        campo.barcas.push_back(std::move(b));
    }
    for (auto _ : estado) {
        for (int i = 0; i < kVehiculos; i++) {
            MotorRuedas* m = motores[size_t(i)];
            if (!m->IsMoviendose()) {
                const float destino[3] = {campo.barcas[size_t(i)]->GetPosicion()[0] < 1000.0f ? 1850.0f : 150.0f,
                                          campo.Fila(i), 0};
                // Matches the .NORMAL speed of 3 in the tanks' data.
                m->SetVelocidad(3.0f);
                m->GoToDestino(intptr_t(destino));
            }
            m->Update();
        }
        // A separate pass, as with the boats: each pose is worked out once every car has moved in
        // this tick.
        for (auto& l : campo.logicas)
            l->Update();
    }
    estado.SetItemsProcessed(int64_t(estado.iterations()) * kVehiculos);
}
BENCHMARK(BM_ReferenciaCoches)->Unit(benchmark::kMicrosecond);

} // namespace

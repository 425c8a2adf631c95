// The world of the walking tests: a grid of square sectors from a text plan, walkers on foot with the
// walking engine and a recording animator, the unit grid refilled every tick as the world's collision
// pass does, and a tick that steps every walker.
#pragma once

#include "AnimadorGrabador.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Geometria/CRefColisionable.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"
#include "Juego/Objetos/CBicho.h"
#include "tests/Juego/Caminos/ServiciosCaminos.h"
#include "tools/MapasCaminos.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <memory>
#include <string>
#include <vector>

class EntornoAndar : public ::testing::Test {
protected:
    struct Andante {
        std::unique_ptr<CBicho> bicho;
        MotorPeaton* motor = nullptr;         // owned by the unit
        AnimadorGrabador* animador = nullptr; // owned by the unit
    };

    // The plan's rows from the top; cells of `lado` units (mapas::Celda's letters).
    void Carga(const std::vector<std::string>& plano, float lado = 100.0f) {
        const int alto = int(plano.size()), ancho = int(plano[0].size());
        ASSERT_TRUE(mapas::CargaEn(
            mapas::Cuadricula("andar", ancho, alto, lado,
                              [&](int c, int r) { return mapas::Celda(plano[alto - 1 - r][c]); }),
            escenario));
        ASSERT_EQ(0, escenario.rejillaCeldas.Build(0, 0, ancho * lado, alto * lado, 64));
        servicios.escenarios = nullptr;
        SetServiciosMundo(&servicios);
        nx = ancho;
    }
    void TearDown() override {
        andantes.clear();
        SetServiciosMundo(nullptr);
    }
    CSector* Celda(int c, int r) const { return escenario.GetSectorPorIndice(uint32_t(r * nx + c)); }

    // A soldier on foot at the point, facing the heading; CORRER_FRENADA when it may brake a run.
    Andante& Pon(const char* nombre, float x, float y, uint32_t rumbo = 0, bool frenada = true) {
        Andante a;
        a.bicho = std::make_unique<CBicho>();
        a.bicho->SetNombre(nombre);
        a.bicho->m_tipoColision = 4;
        auto* forma = new Cilindro;
        forma->InitCilindro(50, 12);
        a.bicho->AsignaVolumenColision(forma);
        a.animador = new AnimadorGrabador;
        if (frenada) a.animador->Define("CORRER_FRENADA", 12);
        a.bicho->SetAnimadorObjeto(a.animador);
        CSector* s = escenario.GetSector(x, y);
        const float p[3] = {x, y, s ? s->GetAltura(x, y) : 0.0f};
        a.bicho->SetPosicion(p, s, rumbo);
        a.motor = new MotorPeaton;
        a.bicho->SetMotor(a.motor);
        EXPECT_EQ(0, a.motor->Init(nullptr, a.bicho.get()));
        a.motor->InsertaEnMundo();
        a.motor->m_esquivaActiva = true;
        a.motor->m_contactosActivos = 1;
        servicios.bichos.push_back(a.bicho.get());
        andantes.push_back(std::move(a));
        return andantes.back();
    }

    // The last walker leaves the world (and the unit grid).
    void QuitaUltimo() {
        escenario.rejillaCeldas.VaciaCeldasUsadas();
        servicios.bichos.pop_back();
        andantes.pop_back();
    }
    // A placed object standing in its sector; the fixture keeps its shape.
    void PonObjeto(CForma* forma, float x, float y, uint32_t angulo = 0) {
        formas.emplace_back(forma);
        auto o = std::make_unique<CObjetoVolumen>();
        CSector* s = escenario.GetSector(x, y);
        o->posicion = {x, y, s->GetAltura(x, y)};
        o->angulo = angulo;
        o->sector = s;
        o->forma = forma;
        if (!s->obstaculos) s->obstaculos = new CArrayPunteros<CRefColisionable>(4);
        s->obstaculos->Add(new CRefColisionable(o.get()));
        objetos.push_back(std::move(o));
    }

    // One world tick: the unit grid and the contacts of touching units, then every engine's step.
    void Tick() {
        escenario.rejillaCeldas.VaciaCeldasUsadas();
        for (Andante& a : andantes)
            escenario.rejillaCeldas.AddMovil(a.bicho.get());
        for (Andante& a : andantes)
            for (Andante& b : andantes) {
                if (&a == &b) continue;
                const float* p = a.bicho->GetPosicion();
                const float* q = b.bicho->GetPosicion();
                if (std::hypot(p[0] - q[0], p[1] - q[1]) < 24.5f) a.motor->AddBichoContacto(b.bicho.get());
            }
        for (Andante& a : andantes)
            a.motor->Update();
        ++ticks;
    }
    // Ticks until the engine's order ends (or the limit); the ticks taken.
    int HastaFin(MotorPeaton* m, int limite = 600) {
        int n = 0;
        while (m->GetEstado() == ESTADO_MOTOR_MOVIENDOSE && n < limite) {
            Tick();
            ++n;
        }
        return n;
    }
    static float Distancia(const CBicho* b, float x, float y) {
        return std::hypot(b->GetPosicion()[0] - x, b->GetPosicion()[1] - y);
    }

    CEscenario escenario;
    CServiciosCaminos servicios;
    std::deque<Andante> andantes; // references to walkers stay valid as more are added
    std::vector<std::unique_ptr<CObjetoVolumen>> objetos;
    std::vector<std::unique_ptr<CForma>> formas;
    int nx = 0;
    int ticks = 0;
};

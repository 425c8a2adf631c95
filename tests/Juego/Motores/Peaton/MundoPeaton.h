// The world of the walking engine's tests: the path tests' fixture pair of scenarios (a hall of floor
// cells with pockets of water, wire and crouch-only ground), units loaded from descriptions with a
// MotorPeaton and a recording animator, and the trace channel captured.
#pragma once

#include "../../Caminos/ServiciosCaminos.h"
#include "../MundoMotores.h"
#include "AnimadorGrabador.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"
#include "Juego/Objetos/CBicho.h"
#include "tools/MapasCaminos.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CMundoPeaton : public CServiciosCaminos {
public:
    int32_t tick = 0;
    int32_t GetNumEscenario(const char* n) override {
        for (uint32_t i = 0; escenarios && i < escenarios->GetNum(); i++)
            if (std::strcmp(escenarios->Get(i)->nombre, n) == 0) return int32_t(i);
        return -1;
    }
    CSector* GetSectorBajo(int32_t e, const float* p) override {
        return IsEscenarioValido(e) ? escenarios->Get(uint32_t(e))->GetSector(p[0], p[1]) : nullptr;
    }
    uint32_t GetFlagsSector(const CSector* s) override { return s ? uint32_t(s->GetFlags()) : 0; }
    int32_t GetTick() override { return tick; }
};

// The engine tests' fixture (parser, captured trace, factory tables) over this world.
class PruebaPeaton : public PruebaMotor {
protected:
    void SetUp() override {
        PruebaMotor::SetUp();
        ASSERT_TRUE(Prepara(mapa));
        mundo.escenarios = &mapa.escenarios;
        SetServiciosMundo(&mundo);
    }
    void TearDown() override {
        unidades.clear();
        // The maps entered their passages in the process-wide list; they go with the maps.
        GetPasosCamino().Clear();
        PruebaMotor::TearDown();
    }
    // The maps with the cell grid the unit collision tests walk.
    static bool Prepara(mapas::CParMapas& m) {
        return m.Crea() && m.a->rejillaCeldas.Build(0, 0, 1500, 1000, 64) == 0 &&
               m.b->rejillaCeldas.Build(0, 0, 600, 500, 64) == 0;
    }
    // A unit on foot at the centre of hall cell (c, r), facing east; null when it does not load.
    CBicho* Crea(const char* nombre, int c, int r, const std::string& motor = "[ ]",
                 const std::function<void(AnimadorGrabador&)>& animaciones = nullptr) {
        float p[3];
        mapas::CParMapas::Centro(mapa.A(c, r), p);
        auto unidad = std::make_unique<CBicho>();
        unidad->SetNombre(nombre);
        const std::string texto =
            "[ .TOKEN SOLDADO .POS [ .ESC FIXTURE_A .XYZ ( " + std::to_string(p[0]) + " " +
            std::to_string(p[1]) + " " + std::to_string(p[2]) +
            " ) ] .VOLCOLISION ( Cilindro [ .ALTURA 50 .RADIO 12 ] ) .MOTOR ( MotorPeaton " + motor + " ) ]";
        if (unidad->Load(Nodo(texto), nullptr) != 0) return nullptr;
        unidad->SetNombre(nombre); // the description's token named it
        auto* animador = new AnimadorGrabador;
        if (animaciones) animaciones(*animador);
        unidad->SetAnimadorObjeto(animador);
        unidad->SetPosicion(p, mapa.A(c, r), 0);
        mundo.bichos.push_back(unidad.get());
        unidad->InsertaEnMundo();
        unidades.push_back(std::move(unidad));
        return unidades.back().get();
    }
    static MotorPeaton* Motor(CBicho* b) { return b ? dynamic_cast<MotorPeaton*>(b->GetMotor()) : nullptr; }
    static AnimadorGrabador* Animador(CBicho* b) { return static_cast<AnimadorGrabador*>(b->GetAnimador()); }

    mapas::CParMapas mapa;
    CMundoPeaton mundo; // stands in for the base fixture's world
    std::vector<std::unique_ptr<CBicho>> unidades;
};

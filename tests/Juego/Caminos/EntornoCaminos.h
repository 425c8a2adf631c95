// The world of the path tests: the fixture pair, its sector references for saved games, a named
// creature with the stand-in engine, and the search's pool.
#pragma once

#include "MotorPrueba.h"
#include "ServiciosCaminos.h"
#include "Juego/Caminos/CBuscadorCaminos.h"
#include "Juego/Caminos/CPathTool.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "tools/MapasCaminos.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

class EntornoCaminos : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(mapa.Crea());
        servicios.escenarios = &mapa.escenarios;
        SetServiciosMundo(&servicios);
        ASSERT_EQ(0, CBuscadorCaminos::Init(2 * mapas::kAnchoA * mapas::kAltoA));
        ClearCacheBusquedas();
        bicho.SetNombre("SOLDADO_PRUEBA");
        bicho.SetVida(100);
        motor = new CMotorPrueba;
        motor->m_pBicho = &bicho;
        bicho.SetMotor(motor);
        servicios.bichos.push_back(&bicho);
        // The door transfer's entity: a house door, which the engine passes by its own move.
        puerta.SetNombre("PUERTA_PRUEBA");
        puerta.SetTipoObjeto(TPB_PUERTA, nullptr);
        mapa.puerta.puerta = &puerta;
        Coloca(3, 4);
    }
    void TearDown() override {
        bicho.SetMotor(nullptr);
        delete motor;
        CBuscadorCaminos::Free();
        CBuscadorCaminos::SetListaLiteral(false);
        GetPasosCamino().Clear();
        SetServiciosMundo(nullptr);
    }
    // The creature at the centre of cell (c, r) of scenario A.
    void Coloca(int c, int r) {
        CSector* s = mapa.A(c, r);
        float p[3];
        mapas::CParMapas::Centro(s, p);
        bicho.SetPosicion(p, s, 0);
    }

    mapas::CParMapas mapa;
    CServiciosCaminos servicios;
    CBicho bicho;
    CBicho puerta;
    CMotorPrueba* motor = nullptr;
};

// The same world with a path tool of the live array bound to the creature.
class EntornoPathTool : public EntornoCaminos {
protected:
    void SetUp() override {
        EntornoCaminos::SetUp();
        ASSERT_EQ(0, InitPathTools(450));
        ASSERT_EQ(0, CreatePathTool(&tool));
        ASSERT_EQ(0, tool->Init());
        ASSERT_EQ(0, tool->SetBicho(&bicho));
    }
    void TearDown() override {
        DestroyPathTool(&tool);
        FreePathTools();
        EntornoCaminos::TearDown();
    }
    CPathTool* tool = nullptr;
};

// The world of the path tests: the fixture pair, its sector references for saved games, a named
// creature with the stand-in engine, and the search's pool.
#pragma once

#include "MotorPrueba.h"
#include "Juego/Caminos/CBuscadorCaminos.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "tools/MapasCaminos.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

class CServiciosCaminos : public CServiciosMundo {
public:
    CArrayEscenarios* escenarios = nullptr;
    std::vector<CBicho*> bichos;

    int32_t GetEscenarioSector(const CSector* s) override {
        return s && escenarios ? escenarios->GetIndice(s->escenario) : -1;
    }
    bool IsEscenarioValido(int32_t e) override {
        return escenarios && e >= 0 && uint32_t(e) < escenarios->GetNum();
    }
    bool GetRefSector(const CSector* s, int32_t* numero, int32_t* escenario) override {
        *escenario = GetEscenarioSector(s);
        *numero = *escenario >= 0 ? s->escenario->GetIndiceSector(s) : -1;
        return *escenario >= 0;
    }
    CSector* BuscaSector(int32_t numero, int32_t escenario) override {
        if (!IsEscenarioValido(escenario) || numero < 0) return nullptr;
        CEscenario* e = escenarios->Get(uint32_t(escenario));
        return uint32_t(numero) < e->numPrincipal ? e->GetSectorPorIndice(uint32_t(numero)) : nullptr;
    }
    CBicho* BuscaBicho(const char* nombre) override {
        for (CBicho* b : bichos)
            if (std::strcmp(b->GetNombre(), nombre) == 0) return b;
        return nullptr;
    }
};

class EntornoCaminos : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(mapa.Crea());
        servicios.escenarios = &mapa.escenarios;
        SetServiciosMundo(&servicios);
        ASSERT_EQ(0, CBuscadorCaminos::Init(2 * 150));
        ClearCacheBusquedas();
        bicho.SetNombre("SOLDADO_PRUEBA");
        bicho.SetVida(100);
        motor = new CMotorPrueba;
        motor->m_pBicho = &bicho;
        bicho.SetMotor(motor);
        servicios.bichos.push_back(&bicho);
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
    CMotorPrueba* motor = nullptr;
};

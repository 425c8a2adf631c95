// The effects tests' drawn scenario: a small synthetic graphic scenario as scenario 0 (every other index
// has none), drawn on the software path.
#pragma once

#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "Juego/Figuras/CCacheFiguras.h"
#include "tools/EscenarioSintetico.h"

#include <gtest/gtest.h>

class EscenaEfectos : public ::testing::Test {
protected:
    static CEscenarioGrafico* EscenarioDePrueba(int32_t escenario, void* usuario) {
        return escenario == 0 ? static_cast<CEscenarioGrafico*>(usuario) : nullptr;
    }
    void SetUp() override {
        CSuperficieDibujo::SetAceleracion2D(false);
        ASSERT_EQ(escena.Crea(), 0);
        SetFuncionEscenarioGrafico(EscenarioDePrueba, &escena.escenario);
    }
    void TearDown() override {
        SetFuncionEscenarioGrafico(nullptr, nullptr);
        CSuperficieDibujo::SetAceleracion2D(true);
    }
    CEscenaSintetica escena;
};

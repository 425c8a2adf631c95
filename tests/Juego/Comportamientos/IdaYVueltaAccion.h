// The round trip every user action's saved form must survive: saved, read into a fresh action (attached
// to the same unit when one is given) and written again byte for byte; every cut of the bytes fails
// and leaves the fresh action idle.
#pragma once

#include "../FlujoPrueba.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

class CBicho;
class ComporUsuario;

template <class A>
void CompruebaIdaYVueltaAccion(A* accion, CBicho* bicho = nullptr, ComporUsuario* compor = nullptr) {
    CFlujoPrueba f;
    ASSERT_EQ(accion->Serialize(1, &f), 0);
    const std::vector<uint8_t> a = f.Datos();
    A otra;
    otra.Load(nullptr);
    if (bicho) otra.Attach(bicho, compor);
    CFlujoPrueba l(a);
    ASSERT_EQ(otra.Serialize(0, &l), 0);
    EXPECT_EQ(otra.GetFase(), accion->GetFase());
    if constexpr (requires { accion->GetVictima(); }) {
        EXPECT_EQ(otra.GetVictima(), accion->GetVictima());
    }
    CFlujoPrueba g;
    ASSERT_EQ(otra.Serialize(1, &g), 0);
    EXPECT_EQ(g.Datos(), a);
    for (size_t k = 1; k < a.size(); ++k) {
        A t;
        t.Load(nullptr);
        CFlujoPrueba corto(std::vector<uint8_t>(a.begin(), a.begin() + long(k)));
        EXPECT_NE(t.Serialize(0, &corto), 0) << k;
        EXPECT_FALSE(t.IsActiva()) << k;
    }
}

// A test fixture holding the hand-made scenario loaded, with its sectors by name.
#pragma once

#include "EscenarioPrueba.h"

#include "utils/Geometria/AnguloBinario.h"

namespace prueba {

enum SectorPrueba {
    PAD_O,
    CAMINO,
    PAD_E,
    CAMPO,
    HIERBA,
    MURO,
    CORNISA,
    CAMPO2,
    ORILLA,
    AGUA,
    ALAMBRE,
    FUERA,
    PUENTE
};

class EscenarioFijo : public ::testing::Test {
protected:
    void SetUp() override {
        e = Carga(Compila(TextoEscenario(), 2));
        ASSERT_TRUE(e);
    }
    CSector* S(int i) const { return e->GetSectorPorNumero(uint32_t(i)); }
    CBordeSector* B(int s, int b) const { return S(s)->GetBorde(b); }
    std::unique_ptr<CEscenario> e;
};

// A binary angle in degrees, -180 to 180.
inline float Grados(uint32_t a) {
    return float(double(int32_t(a)) * (180.0 / 2147483648.0));
}

} // namespace prueba

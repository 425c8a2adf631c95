// A mission's fixed hoses: each "PARTICULAS" item a particle system with one jet per hose, its direction
// from the system's and the hose's angles and the speed; one bad item leaves every hose of the mission off.
#include "Juego/Efectos/CGestorMangueras.h"

#include "EngineGrafico/Efectos/CEmisorParticulas.h"
#include "EscenaEfectos.h"
#include "Juego/Efectos/CSistemaParticulas.h"
#include "tests/Juego/Geometria/NodoPrueba.h"

#include <cstring>

#include <gtest/gtest.h>

namespace {

// "MUELLE" is scenario 0, drawn; "LEJOS" is scenario 1, not drawn here; any other name is none.
int32_t Busca(const char* nombre, void*) {
    return std::strcmp(nombre, "MUELLE") == 0 ? 0 : std::strcmp(nombre, "LEJOS") == 0 ? 1 : -1;
}

class Mangueras : public EscenaEfectos {
protected:
    void TearDown() override {
        gestor.Free();
        EscenaEfectos::TearDown();
    }
    void Carga(const char* texto) {
        const auto nodo = prueba::Nodo(texto);
        ASSERT_TRUE(nodo);
        EXPECT_EQ(gestor.Load(nodo.get(), Busca, nullptr), 0);
    }
    CGestorMangueras gestor;
};

TEST_F(Mangueras, EachHoseJetsAlongTheSystemsAndItsOwnAngleAtItsSpeed) {
    Carga("( [ .ESC \"MUELLE\" .POSVOL ( 10 20 0 ) .ANGVOL 90"
          "    .MANGUERAS ( [ .POS ( 10 20 5 ) .TIPO \"CHAPOTEO_DUCHA\" .ANGREL 90 .VEL 2 ] [ .POS ( 12 20 5 ) ] ) ]"
          "  [ .ESC \"LEJOS\" .POSVOL ( 0 0 0 ) .MANGUERAS ( [ .POS ( 0 0 0 ) ] ) ] )");
    ASSERT_TRUE(gestor.IsCargado());
    ASSERT_EQ(gestor.GetNumSistemas(), 2);
    CSistemaParticulas* s = gestor.GetSistema(0);
    ASSERT_TRUE(s && s->IsIniciado());
    const CSistemaParticulas::DatosEmisor* a = s->GetEmisor(0);
    const CSistemaParticulas::DatosEmisor* b = s->GetEmisor(1);
    ASSERT_TRUE(a && b && a->usado && b->usado);
    EXPECT_EQ(a->tipo, PART_CHAPOTEO_DUCHA);
    EXPECT_NEAR(a->dir[0], -2.0f, 1e-5f);
    EXPECT_NEAR(a->dir[1], 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(a->pos[2], 5.0f);
    // Without a kind or a speed: kind 3, a unit jet along the system's angle.
    EXPECT_EQ(b->tipo, 3);
    EXPECT_NEAR(b->dir[0], 0.0f, 1e-5f);
    EXPECT_NEAR(b->dir[1], 1.0f, 1e-5f);
    // A scenario not drawn here has its item read and nothing to jet in.
    EXPECT_FALSE(gestor.GetSistema(1)->IsIniciado());
    for (int i = 0; i < 5; ++i)
        gestor.Update();
    EXPECT_EQ(s->GetTick(), 5);
}

TEST_F(Mangueras, ABadItemLeavesEveryHoseOfTheMissionOff) {
    const char* malos[] = {
        "[ .POSVOL ( 1 2 3 ) .MANGUERAS ( [ .POS ( 1 2 3 ) ] ) ]",                      // no scenario
        "[ .ESC \"OTRO\" .POSVOL ( 1 2 3 ) .MANGUERAS ( [ .POS ( 1 2 3 ) ] ) ]",        // no such scenario
        "[ .ESC \"MUELLE\" .POSVOL ( 1 2 ) .MANGUERAS ( [ .POS ( 1 2 3 ) ] ) ]",        // two values
        "[ .ESC \"MUELLE\" .POSVOL ( 1 2 3 4 ) .MANGUERAS ( [ .POS ( 1 2 3 ) ] ) ]",    // four values
        "[ .ESC \"MUELLE\" .POSVOL ( 1 2 3 ) ]",                                        // no hoses
        "[ .ESC \"MUELLE\" .POSVOL ( 1 2 3 ) .MANGUERAS ( ) ]",                         // an empty list
        "[ .ESC \"MUELLE\" .POSVOL ( 1 2 3 ) .MANGUERAS ( [ .POS ( 1 2 ) ] ) ]",        // a hose's place
        "[ .ESC \"MUELLE\" .POSVOL 7 .MANGUERAS ( [ .POS ( 1 2 3 ) ] ) ]",              // not a list
    };
    const std::string bueno = "[ .ESC \"MUELLE\" .POSVOL ( 1 2 3 ) .MANGUERAS ( [ .POS ( 1 2 3 ) ] ) ]";
    for (const char* malo : malos) {
        SCOPED_TRACE(malo);
        Carga(("( " + bueno + " " + malo + " )").c_str());
        EXPECT_FALSE(gestor.IsCargado());
        gestor.Update();
        EXPECT_EQ(gestor.GetSistema(0)->GetTick(), 0);
    }
    // An empty list loads, with nothing in it; a good load after a bad one runs again.
    Carga("( )");
    EXPECT_TRUE(gestor.IsCargado());
    EXPECT_EQ(gestor.GetNumSistemas(), 0);
    Carga(("( " + bueno + " )").c_str());
    EXPECT_TRUE(gestor.IsCargado());
}

} // namespace

// The animation request block: what reaches the animator at a flush, in which order, and what is
// passed on only when it changes.
#include "AnimadorGrabador.h"

#include "Juego/Motores/CPeticionAnimacion.h"
#include "Juego/Objetos/CBicho.h"

#include <gtest/gtest.h>

namespace {

using P = AnimadorGrabador::Peticion;

class Peticion : public ::testing::Test {
protected:
    void SetUp() override {
        animador = new AnimadorGrabador;
        unidad.SetAnimadorObjeto(animador);
        ASSERT_EQ(peticion.Init(&unidad), 0);
    }
    std::vector<P> Flush() {
        animador->ClearLog();
        peticion.Flush();
        peticion.Clear();
        return animador->Log();
    }
    CBicho unidad;
    AnimadorGrabador* animador = nullptr; // owned by the unit
    CPeticionAnimacion peticion;
};

TEST_F(Peticion, FlushAppliesItsRequestsInAFixedOrderEachOnlyWhenItChangesSomething) {
    // Requests noted in any order reach the animator as one-shot, turn, movement, idle.
    peticion.SetQuieto(3);
    peticion.SetAvance(7);
    peticion.SetGiro(5, 100, 200);
    peticion.PlayAnimacion(42);
    EXPECT_EQ(Flush(), (std::vector<P>{{"Play", 42}, {"Giro", 5, 100, 200}, {"Avance", 7}, {"Quieto", 3}}));
    // Standing requests go again only when they change; the turn goes at every flush while requested.
    peticion.SetAvance(7);
    peticion.SetQuieto(3);
    peticion.SetGiro(5, 100, 200);
    EXPECT_EQ(Flush(), (std::vector<P>{{"Giro", 5, 100, 200}}));
    // The turning clear comes first; idle cleared, movement cleared and the one-shot stop come last.
    peticion.StopAnimacion();
    peticion.SetAvance(0);
    peticion.SetQuieto(0);
    peticion.SetGiro(0, 0, 0);
    peticion.SetParamGiro(9);
    EXPECT_EQ(
        Flush(),
        (std::vector<P>{{"Giro", 0, 0, 0}, {"ParamGiro", 0, 9}, {"Quieto", 0}, {"Avance", 0}, {"Stop", 0}}));
    EXPECT_EQ(peticion.avanceAplicado, 0);
    EXPECT_EQ(peticion.animacionAplicada, -1);
}

TEST_F(Peticion, OneShotStartWinsOverStopAndLaterMovementOverClear) {
    peticion.StopAnimacion();
    peticion.PlayAnimacion(12);
    peticion.SetAvance(0);
    peticion.SetAvance(4);
    EXPECT_EQ(Flush(), (std::vector<P>{{"Play", 12}, {"Avance", 4}}));
    // An absent animation (-1) is noted but never handed on.
    peticion.PlayAnimacion(-1);
    EXPECT_EQ(Flush(), (std::vector<P>{}));
    EXPECT_EQ(peticion.animacionAplicada, 12);
}

TEST(PeticionSinUnidad, InitReportsWhetherAUnitIsBound) {
    CPeticionAnimacion p;
    EXPECT_EQ(p.Init(nullptr), 1);
    CBicho unidad;
    EXPECT_EQ(p.Init(&unidad), 0);
    EXPECT_EQ(p.Init(nullptr), 0);
    p.Flush(); // no animator: nothing to do, nothing breaks
}

} // namespace

// The parachute drop and the ledge climb of the walking engine: where a drop may start, how long the
// descent lasts and how it ends (on the floor or in water), and the climb onto a ledge and the hop down
// from it over a border.
#include "EntornoAndar.h"

#include "Juego/Objetos/CBicho.h"

#include <algorithm>
#include <cmath>

namespace {

// Drops go through Salta and the animator's log is read through Pidio, so the tests see both where
// the unit is and which animations the engine asked for. An accepted drop puts the unit high above
// the target at once, and ticks then bring it down. A refused one leaves it where it stood.
class ParacaidasMotor : public EntornoAndar {
protected:
    // StartParacaidas takes its arguments as plain integers: the coordinates pass through ArgReal
    // and a null sector arrives as 0.
    static void Salta(MotorPeaton* m, float x, float y, float z, CSector* s) {
        m->StartParacaidas(ArgReal(x), ArgReal(y), ArgReal(z), intptr_t(s));
    }
    // Searches the whole log it is given, so it tells whether the animation was asked for, not
    // when or how often.
    static bool Pidio(const AnimadorGrabador* a, const char* animacion) {
        const int32_t id = IndexOfAnimacion(animacion);
        return std::any_of(a->Log().begin(), a->Log().end(),
                           [&](const AnimadorGrabador::Peticion& p) { return p.op == "Play" && p.valor == id; });
    }
};

TEST_F(ParacaidasMotor, ElDescensoDuraLoQueTardaEnBajar1500AOchoYMedio) {
    Carga({"..", ".."});
    Andante& a = Pon("PARACAIDISTA", 50, 50);
    a.animador->Define("PARACAIDISTA_TOCANDO_SUELO", 6);
    Salta(a.motor, 150, 150, 0, Celda(1, 1));
    EXPECT_EQ(ESTADO_MOTOR_MOVIENDOSE, a.motor->GetEstado());
    EXPECT_EQ(EP_PARACAIDAS, a.motor->GetEstadoPeaton());
    EXPECT_EQ(42, a.bicho->GetPostura());
    EXPECT_FLOAT_EQ(1500.0f, a.bicho->GetPosicion()[2]);
    EXPECT_EQ(150.0f, a.bicho->GetPosicion()[0]);
    // IsParacaidas stays false during the fall although the state is already EP_PARACAIDAS. It
    // turns true on touchdown, which is what the loop below waits for.
    EXPECT_FALSE(a.motor->IsParacaidas());
    int tocado = 0;
    for (int t = 1; t <= 200 && !tocado; ++t) {
        Tick();
        if (a.motor->IsParacaidas()) tocado = t;
    }
    EXPECT_TRUE(Pidio(a.animador, "PARACAIDISTA_CAYENDO"));
    // 1500 - 8.5 n falls below the floor first at n = 177; the landing pose was asked for just before.
    EXPECT_EQ(177, tocado);
    // After 176 ticks 4 units remain, and a full step more would give -4.5, so the last step must
    // end on the floor itself.
    EXPECT_FLOAT_EQ(0.0f, a.bicho->GetPosicion()[2]);
    EXPECT_TRUE(Pidio(a.animador, "PARACAIDISTA_TOCANDO_SUELO"));
    // Touching the floor does not end the order: the unit still waits out the landing before it
    // reports arrival and changes from posture 42 to 1.
    EXPECT_EQ(EP_ESPERA_ATERRIZAJE, a.motor->GetEstadoPeaton());
    HastaFin(a.motor);
    EXPECT_EQ(ESTADO_MOTOR_LLEGADO, a.motor->GetEstado());
    EXPECT_EQ(1, a.bicho->GetPostura());
    EXPECT_TRUE(a.motor->IsParacaidas());
}

TEST_F(ParacaidasMotor, UnaCaidaSinSueloTransitableFallaSinMoverLaUnidad) {
    Carga({".#"});
    Andante& a = Pon("PARACAIDISTA", 50, 50);
    struct Caso {
        float x;
        CSector* sector;
    };
    // The first case names the blocked cell; the second has a good spot but no sector. In the
    // second, x is 50 either way, so only the height can show a move.
    for (const Caso c : {Caso{150, Celda(1, 0)}, Caso{50, nullptr}}) {
        Salta(a.motor, c.x, 50, 0, c.sector);
        EXPECT_EQ(ESTADO_MOTOR_FALLIDO, a.motor->GetEstado()) << c.x;
        EXPECT_EQ(50.0f, a.bicho->GetPosicion()[0]);
        EXPECT_EQ(0.0f, a.bicho->GetPosicion()[2]);
    }
}

TEST_F(ParacaidasMotor, EnElAguaEntraSinLaPoseDeAterrizaje) {
    Carga({".~"});
    Andante& a = Pon("PARACAIDISTA", 50, 50);
    // Defined as in the floor test, so a missing request below cannot be put down to a missing
    // animation.
    a.animador->Define("PARACAIDISTA_TOCANDO_SUELO", 6);
    Salta(a.motor, 150, 50, 0, Celda(1, 0));
    HastaFin(a.motor, 400);
    // A unit still in the air would also have no landing pose in its log, so the descent must be
    // over for the next check to mean anything.
    EXPECT_NE(EP_PARACAIDAS, a.motor->GetEstadoPeaton());
    EXPECT_FALSE(Pidio(a.animador, "PARACAIDISTA_TOCANDO_SUELO"));
    EXPECT_NEAR(0.0f, a.bicho->GetPosicion()[2], 0.01f);
    EXPECT_EQ(5, a.bicho->GetPostura());
}

// A pit of -30 beside flat ground: a border of 30 that can be climbed from the pit and hopped down into.
class Escalon : public EntornoAndar {
protected:
    void SetUp() override { Carga({"p."}); }
    // Finds the border on the side of desde, so swapping the arguments asks for the other sector's
    // border. Gives null when the two do not touch.
    CBordeSector* Borde(CSector* desde, CSector* hacia) {
        for (int32_t i = 0; i < desde->numBordes; ++i)
            if (desde->GetBorde(i)->GetVecino() == hacia) return desde->GetBorde(i);
        return nullptr;
    }
};

TEST_F(Escalon, SinPuntoDeInicioODeLlegadaLaOrdenFalla) {
    Andante& a = Pon("TREPADOR", 90, 50, AngulosPeaton::Grados(0));
    CBordeSector* b = Borde(Celda(0, 0), Celda(1, 0));
    ASSERT_NE(nullptr, b);
    const float inicio[3] = {90, 50, -30}, fin[3] = {110, 50, 0};
    a.motor->StartEncaramarse(intptr_t(b), 0, intptr_t(fin));
    EXPECT_EQ(ESTADO_MOTOR_FALLIDO, a.motor->GetEstado());
    a.motor->StartEncaramarse(intptr_t(b), intptr_t(inicio), 0);
    EXPECT_EQ(ESTADO_MOTOR_FALLIDO, a.motor->GetEstado());
    EXPECT_EQ(Celda(0, 0), a.bicho->GetSector());
}

TEST_F(Escalon, SubeAlEscalonYBajaDeUnSaltito) {
    struct Caso {
        float desde, hasta;
        int cDesde, cHasta;
        const char* animacion;
        // Height right after the order, before any tick.
        float zArranque;
    };
    // Climbing starts 45 above the foot; the hop 24.78 on, across the border.
    for (const Caso c : {Caso{90, 115, 0, 1, "ENCARAMARSE", -30 + 45}, Caso{110, 85, 1, 0, "SALTITO", 0}}) {
        // Each unit faces the border at x = 100, east from the pit and west from the flat; with
        // its back to it, it would turn first.
        Andante& a = Pon("TREPADOR", c.desde, 50, AngulosPeaton::Grados(c.cDesde == 0 ? 0 : 180));
        // This length is the tick count expected of HastaFin below, so the two must change
        // together.
        a.animador->Define(c.animacion, 12);
        CBordeSector* b = Borde(Celda(c.cDesde, 0), Celda(c.cHasta, 0));
        ASSERT_NE(nullptr, b);
        const float inicio[3] = {c.desde, 50, a.bicho->GetPosicion()[2]};
        const float fin[3] = {c.hasta, 50, Celda(c.cHasta, 0)->GetAltura(c.hasta, 50)};
        a.motor->StartEncaramarse(intptr_t(b), intptr_t(inicio), intptr_t(fin));
        ASSERT_EQ(ESTADO_MOTOR_MOVIENDOSE, a.motor->GetEstado()) << c.animacion;
        EXPECT_EQ(EP_ENCARAMARSE, a.motor->GetEstadoPeaton());
        EXPECT_NEAR(c.zArranque, a.bicho->GetPosicion()[2], 0.01f);
        if (c.cDesde == 1) {
            // 110 - 24.7757 = 85.2243: already past the border at 100 and just short of the
            // landing point at 85.
            EXPECT_NEAR(110 - 24.7757f, a.bicho->GetPosicion()[0], 0.01f);
        }
        const int n = HastaFin(a.motor);
        EXPECT_EQ(12, n) << c.animacion;
        EXPECT_EQ(ESTADO_MOTOR_LLEGADO, a.motor->GetEstado());
        EXPECT_EQ(Celda(c.cHasta, 0), a.bicho->GetSector());
        // The end is compared exactly: the unit must finish on the given point, so the hop may not
        // stay at 85.2243.
        EXPECT_FLOAT_EQ(c.hasta, a.bicho->GetPosicion()[0]);
        EXPECT_FLOAT_EQ(fin[2], a.bicho->GetPosicion()[2]);
        EXPECT_EQ(EP_LLEGADA, a.motor->GetEstadoPeaton());
        QuitaUltimo();
    }
}

TEST_F(Escalon, DeEspaldasGiraAntesDeEncaramarse) {
    Andante& a = Pon("TREPADOR", 90, 50, AngulosPeaton::Grados(180));
    a.animador->Define("ENCARAMARSE", 12);
    CBordeSector* b = Borde(Celda(0, 0), Celda(1, 0));
    const float inicio[3] = {90, 50, -30}, fin[3] = {115, 50, 0};
    a.motor->StartEncaramarse(intptr_t(b), intptr_t(inicio), intptr_t(fin));
    // Facing west, away from the border, the unit gets a turn first; the same order then carries
    // on into the climb.
    EXPECT_EQ(EP_GIRAR_ANTES_ENCARAMARSE, a.motor->GetEstadoPeaton());
    HastaFin(a.motor);
    EXPECT_EQ(ESTADO_MOTOR_LLEGADO, a.motor->GetEstado());
    EXPECT_EQ(Celda(1, 0), a.bicho->GetSector());
}

} // namespace

// Numbered particle emitters and particle systems: the kind names, the splash burst, the records'
// lifetime rules by tick, the particles drawn on the software path and the saved system.
#include "../FlujoPrueba.h"
#include "EscenaEfectos.h"

#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "Juego/Efectos/CSistemaParticulas.h"
#include "Juego/Figuras/CCacheFiguras.h"
#include "tools/EscenarioSintetico.h"
#include "tests/SemillaFuzz.h"
#include "utils/LittleEndian.h"

#include <cstdint>
#include <utility>

#include <gtest/gtest.h>

namespace {

// Every system in these tests is built on the scene that EscenaEfectos puts up as scenario 0, so
// Init with 0 works here and the plain TEST cases above the fixture ones use a bare emitter
// instead.
class Particulas : public EscenaEfectos {
protected:
    const float origen[3] = {-50.0f, -90.0f, 0.0f};
    // Straight up at 2 units; ZeroDirectionKeepsTheKindsVelocityAndAGivenOneReplacesIt reads this
    // same 2 back as the particles' velocity.
    const float arriba[3] = {0.0f, 0.0f, 2.0f};
};

} // namespace

// The table mixes upper, lower and capitalised names because letter case must not matter; unknown,
// empty and null names share one fallback, kind 2.
TEST(TiposParticulas, NamesGiveTheirKindAndUnknownOnesTheWake) {
    const struct {
        const char* nombre;
        int32_t tipo;
    } casos[] = {{"CHAPOTEO_NORMAL", 0},
                 {"humo_tren", 12},
                 {"Vaho", 14},
                 {"AGUA_CAYENDO", 16},
                 {"NADA", 2},
                 {"", 2},
                 {nullptr, 2}};
    for (const auto& c : casos)
        EXPECT_EQ(GetParticleKindByName(c.nombre), c.tipo) << (c.nombre ? c.nombre : "null");
}

TEST(TiposParticulas, SplashBurstFillsItsPoolOverThreeTicksAndEndsWhenEmpty) {
    CEmisorParticulas e;
    const float o[3] = {}, dir[3] = {0.0f, 0.0f, 3.0f};
    ASSERT_EQ(e.Init(PART_CHAPOTEO_NORMAL, o, dir), 0);
    EXPECT_EQ(e.GetModoDibujo(), 1);
    e.StartEmision();
    // The emitter draws from the caller's generator, so a fixed seed makes each run repeat.
    CAleatorio azar;
    azar.Set("PRUEBA");
    // Live particles after each tick: 12, then 12 more, then only the 11 that still fit in 35; the
    // fourth tick finds no room and adds none.
    const int32_t esperadas[] = {12, 24, 35, 35};
    for (int32_t n : esperadas) {
        e.Update(azar);
        EXPECT_EQ(e.CuentaVivas(), n);
    }
    // Starts at 4 because the loop above already ran four updates. The birth tick counts as the
    // first of the 15, so particles born in tick 3 go in 3 + 14 = 17. The limit of 100 keeps a
    // burst that never ends from hanging the test.
    int ticks = 4;
    while (!e.IsTerminado() && ticks < 100) {
        e.Update(azar);
        ++ticks;
    }
    // The last particles were born in tick 3 and live 15 ticks.
    EXPECT_EQ(ticks, 17);
    EXPECT_EQ(e.CuentaVivas(), 0);
    EXPECT_FALSE(e.IsEmitiendo());
    // Kinds out of range and falling water without a pool are refused.
    EXPECT_EQ(e.Init(NUM_TIPOS_PARTICULAS, o, dir), 1);
    EXPECT_EQ(e.Init(PART_AGUA_CAYENDO, o, dir, 10, 0), 1);
}

TEST_F(Particulas, TimedRecordStopsAfterItsEndAndIsRemovedOnceEmpty) {
    CSistemaParticulas s;
    ASSERT_EQ(s.Init(0, origen, 0, 2, 20.0f, 40.0f, 0), 0);
    EXPECT_EQ(s.GetEmisor(2), nullptr);
    ASSERT_NE(s.GetEmisor(1), nullptr);
    // Only record 0 is filled; the unused record 1 must not keep the system from finishing.
    s.SetEmisor(0, PART_HUMILLO, origen, arriba, 0, 50, 0);
    s.SetAutoBorrado(0, 1);
    int32_t liberado = -1, terminado = -1;
    for (int32_t t = 0; t < 200 && terminado < 0; ++t) {
        s.Update();
        const CSistemaParticulas::DatosEmisor* d = s.GetEmisor(0);
        // The end tick is inclusive: with start 0 and end 50 the emitter still emits in the update
        // of t = 50, and t = 51 is the first without emission.
        if (t <= 50) {
            EXPECT_TRUE(d->emisor && d->emisor->IsEmitiendo()) << t;
        } else if (d->emisor) {
            EXPECT_FALSE(d->emisor->IsEmitiendo()) << t;
        }
        // The release is noted before IsTerminado is asked, in the same pass, so the two ticks can
        // be compared exactly.
        if (liberado < 0 && !d->usado) liberado = t;
        if (s.IsTerminado()) terminado = t;
    }
    ASSERT_GT(liberado, 50);
    // The tick that frees the record still counts as running; the next one reports finished.
    EXPECT_EQ(terminado, liberado + 1);
    // A scenario without a graphic scenario cannot hold a system.
    CSistemaParticulas fuera;
    EXPECT_EQ(fuera.Init(3, origen, 0, 1, 0.0f, 0.0f, 0), 1);
    EXPECT_FALSE(fuera.IsIniciado());
}

TEST_F(Particulas, ZeroDirectionKeepsTheKindsVelocityAndAGivenOneReplacesIt) {
    CSistemaParticulas s;
    ASSERT_EQ(s.Init(0, origen, 0, 2, 0.0f, 0.0f, 0), 0);
    const float cero[3] = {};
    // Both records share kind, place and times, so the direction alone explains a different
    // velocity.
    s.SetEmisor(0, PART_CHAPOTEO_ESTELA, origen, cero, 0, -1, 0);
    s.SetEmisor(1, PART_CHAPOTEO_ESTELA, origen, arriba, 0, -1, 0);
    s.Update();
    s.Update();
    EXPECT_EQ(s.GetEmisor(0)->emisor->GetParametros(0).velocidad[2], 0.0f);
    EXPECT_EQ(s.GetEmisor(1)->emisor->GetParametros(0).velocidad[2], 2.0f);
}

TEST_F(Particulas, SparksShowInTheSoftwareFrame) {
    CBufferMemoria16 buffer;
    ASSERT_EQ(buffer.Create(kAnchoEscena, kAltoEscena), 0);
    CSuperficieDibujo superficie;
    superficie.SetBuffer(&buffer);
    // Refills the buffer with one flat colour before drawing, so nothing of the earlier frame
    // remains and the two pictures differ only by the sparks.
    auto Frame = [&] {
        LlenaBuffer(buffer, 0x0841);
        escena.renderer->PrepararFrame(0);
        escena.renderer->Draw(&superficie, 1, nullptr);
        return LeeBuffer(buffer);
    };
    // Must be drawn before the system exists, as it is the picture to compare with.
    const std::vector<uint16_t> sin = Frame();
    CSistemaParticulas s;
    ASSERT_EQ(s.Init(0, origen, 0, 1, 20.0f, 40.0f, 0), 0);
    s.SetEmisor(0, PART_CHISPA_NORMAL, origen, arriba, 0, -1, 0);
    for (int i = 0; i < 6; ++i)
        s.Update();
    const std::vector<uint16_t> con = Frame();
    size_t distintos = 0;
    for (size_t i = 0; i < con.size() && i < sin.size(); ++i)
        distintos += con[i] != sin[i];
    EXPECT_GT(distintos, 10u);
}

TEST_F(Particulas, RunningSystemRoundTripsAndBadRecordsFail) {
    CSistemaParticulas a, b;
    ASSERT_EQ(a.Init(0, origen, 0x40000000, 3, 20.0f, 40.0f, 1), 0);
    a.SetEmisor(0, PART_CHISPA_SMALL, origen, arriba, 0, -1, 0);
    a.SetEmisorEx(1, PART_AGUA_CAYENDO, 12, origen, arriba, 2, 30, 40);
    a.SetColoresEmisor(1, 10, 20, 30, 40, 50, 60);
    a.SetPlanoEmisor(1, 0, 0, 1, 5);
    for (int i = 0; i < 8; ++i)
        a.Update();
    bool igual = false;
    // b never gets an Init call: reading the saved bytes alone has to set it up, emitters
    // included.
    const std::vector<uint8_t> bytes = IdaYVuelta(a, b, &igual);
    EXPECT_TRUE(igual);
    EXPECT_EQ(b.GetTick(), a.GetTick());
    ASSERT_NE(b.GetEmisor(1)->emisor, nullptr);
    EXPECT_EQ(b.GetEmisor(1)->emisor->CuentaVivas(), a.GetEmisor(1)->emisor->CuentaVivas());
    // Both go on alike: the generator's state travels too.
    a.Update();
    b.Update();
    EXPECT_EQ(b.GetEmisor(0)->emisor->CuentaVivas(), a.GetEmisor(0)->emisor->CuentaVivas());

    for (size_t corte : {size_t(1), size_t(20), bytes.size() / 2, bytes.size() - 1}) {
        CFlujoPrueba corto(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(corte)));
        CSistemaParticulas c;
        EXPECT_NE(c.Serialize(0, &corto), 0) << corte;
    }
    // An emitter count past any system's.
    std::vector<uint8_t> malo = bytes;
    // The count starts at byte 10, after two single bytes and two 32-bit values. Little-endian, FF
    // in its lowest byte and 7F in its highest turn 3 into 0x7F0000FF, still positive, so a test
    // for negative counts alone would let it through.
    malo[1 + 1 + 4 + 4] = 0xFF;
    malo[1 + 1 + 4 + 4 + 3] = 0x7F;
    CFlujoPrueba flujo(malo);
    CSistemaParticulas c;
    EXPECT_NE(c.Serialize(0, &flujo), 0);
    // Ticks a system never counts: its own (bytes 2 to 5), the first emitter's start and end (51, 55).
    const std::pair<size_t, int32_t> ticks[] = {{2, INT32_MIN}, {2, -3},         {51, INT32_MIN},
                                                {51, -1},       {55, INT32_MAX}, {55, -2}};
    // Each case spoils one field of a fresh copy, so the refusal can only come from that value. An
    // end of -1 is not listed because it is valid: record 0 was saved with it.
    for (const auto& [pos, valor] : ticks) {
        std::vector<uint8_t> d = bytes;
        le::Store32(&d[pos], uint32_t(valor));
        CFlujoPrueba f(d);
        CSistemaParticulas m;
        EXPECT_NE(m.Serialize(0, &f), 0) << pos << " " << valor;
        if (pos == 51 && valor == INT32_MIN) CompruebaSemillaFuzz("fuzz_emisores", "particulas_inicio_minimo", {1}, d);
    }
}

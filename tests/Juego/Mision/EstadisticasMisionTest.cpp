// The mission statistics: what each event counts, counters that saturate, the saved block read back
// equal and refused when short or out of range, and the grades and score.
#include "Juego/Mision/CEstadisticasMision.h"
#include "Juego/Objetos/CBicho.h"
#include "Red/CPropietariosRed.h"

#include <gtest/gtest.h>

#include "tests/SemillaFuzz.h"

#include <climits>
#include <cstring>
#include <functional>
#include <vector>

namespace {

using E = CEstadisticasMision;

// The tests drive the statistics through their events and read them back through getters or the
// saved block. Here each row applies one event to a fresh object with three scenarios and checks
// one counter. Llena then builds a filled object that the block tests write, damage and read
// again, and the last test takes it through grades, score and clock.
TEST(EstadisticasMision, EachEventCountsWhatItShouldAndNothingElse) {
    struct Caso {
        const char* nombre;
        std::function<void(E&)> evento;
        std::function<int32_t(const E&)> lee;
        int32_t esperado;
    };
    // The ranges show in the pairs of rows: slot 12 is past the twelve players, side 5 is no side,
    // and scenario 3 is past the three loaded (0 to 2). A stray shot is looked for in slot 0, to
    // show it isn't credited to another player. In AddDano the fourth argument tells the blow: 2
    // and 3 count as knife, 1 does not, and equal second and third arguments are one side hitting
    // itself.
    const std::vector<Caso> casos = {
        {"seen", [](E& e) { e.AddVisto(); }, [](const E& e) { return e.GetVisto(); }, 1},
        {"load", [](E& e) { e.AddCargaPartida(); }, [](const E& e) { return e.GetCargasPartida(); }, 1},
        {"alarm", [](E& e) { e.AddAlarma(); }, [](const E& e) { return e.GetAlarmas(); }, 1},
        {"shot", [](E& e) { e.AddDisparo(0); }, [](const E& e) { return e.GetDisparos(0); }, 1},
        {"shot of a slot out of range", [](E& e) { e.AddDisparo(12); },
         [](const E& e) { return e.GetDisparos(0); }, 0},
        {"enemy kill", [](E& e) { e.CuentaBaja(0, 1, true, 30); }, [](const E& e) { return e.GetBajas(0, 1); },
         1},
        {"its points", [](E& e) { e.CuentaBaja(0, 1, true, 30); },
         [](const E& e) { return e.GetPuntosJugador(0); }, 30},
        {"a kill that is no enemy", [](E& e) { e.CuentaBaja(0, 0, false, 30); },
         [](const E& e) { return e.GetBajasTotales(0); }, 0},
        {"kill of a side out of range", [](E& e) { e.CuentaBaja(0, 5, true, 1); },
         [](const E& e) { return e.GetBajasTotales(0); }, 0},
        {"knife blow", [](E& e) { e.AddDano(0, 0, 1, 2, 40); },
         [](const E& e) { return e.GetCuchilladas(0); }, 1},
        {"throat cut", [](E& e) { e.AddDano(0, 0, 1, 3, 40); },
         [](const E& e) { return e.GetCuchilladas(0); }, 1},
        {"a bullet is no knife", [](E& e) { e.AddDano(0, 0, 1, 1, 40); },
         [](const E& e) { return e.GetCuchilladas(0); }, 0},
        {"same side", [](E& e) { e.AddDano(0, 1, 1, 2, 40); }, [](const E& e) { return e.GetCuchilladas(0); },
         0},
        {"visit", [](E& e) { e.SetEscenarioVisitado(2); },
         [](const E& e) { return e.GetEscenariosVisitados(); }, 1},
        {"visit out of range", [](E& e) { e.SetEscenarioVisitado(3); },
         [](const E& e) { return e.GetEscenariosVisitados(); }, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        E e;
        e.Load(3);
        c.evento(e);
        EXPECT_EQ(c.lee(e), c.esperado);
    }
}

TEST(EstadisticasMision, CountersStopAtTheTopInsteadOfWrapping) {
    E e;
    e.Load(0);
    // The second addition would already overflow a signed 32-bit counter, which C++ leaves
    // undefined; the third shows the counter stays at the top.
    for (int i = 0; i < 3; ++i)
        e.CuentaBaja(0, 1, true, INT_MAX);
    EXPECT_EQ(e.GetPuntosJugador(0), INT_MAX);
    // This total has no getter here, so it is checked through the block: Read refuses negative
    // counts, and a wrapped sum would be one.
    e.AddDano(0, 0, 1, 1, INT_MAX);
    e.AddDano(0, 0, 1, 1, INT_MAX);
    std::vector<uint8_t> b;
    e.Write(b);
    E leida;
    ASSERT_EQ(leida.Read(b.data(), b.size()), 0) << "a saturated counter is still a valid one";
}

// Later tests rely on these numbers: four scenarios with number 1 visited, one alarm, one kill
// through CuentaBaja and one through AddBaja. Changing an event here changes what they expect.
E Llena() {
    E e;
    e.Load(4);
    e.AddVisto();
    e.AddCargaPartida();
    e.AddAlarma();
    e.AddDisparo(0);
    e.AddDisparo(3);
    e.CuentaBaja(0, 1, true, 12);
    CBicho muerto;
    e.AddBaja(0, &muerto, nullptr);
    e.AddDano(0, 0, 1, 2, 40);
    e.SetEscenarioVisitado(1);
    return e;
}

TEST(EstadisticasMision, TheSavedBlockReadsBackEqualAndKeepsItsLayout) {
    const E e = Llena();
    std::vector<uint8_t> b;
    e.Write(b);
    // After the fixed part come one byte for each of the four scenarios, the alarm count, one shot
    // count for each player and the single player's kills.
    ASSERT_EQ(b.size(), E::kTamFijo + 4 + 4 + 4 * E::kJugadores + 4);
    EXPECT_EQ(b[1504], 1);
    EXPECT_EQ(b[1500], 4) << "the scenario count";
    EXPECT_EQ(b[E::kTamFijo + 1], 'S');
    E leida;
    size_t leidos = 0;
    ASSERT_EQ(leida.Read(b.data(), b.size(), &leidos), 0);
    EXPECT_EQ(leidos, b.size());
    // They compare equal although e counted a loaded game and leida did not: that count takes no
    // part in the comparison.
    EXPECT_TRUE(leida == e);
    EXPECT_EQ(leida.GetDisparos(3), 1);
    // The saved games loaded while the program runs stay out of the block, and reading one keeps them.
    EXPECT_EQ(b[12], 0) << "the load counted by Llena";
    E otra;
    otra.Load(0);
    otra.AddCargaPartida();
    ASSERT_EQ(otra.Read(b.data(), b.size()), 0);
    // The 1 is the object's own: the block carries 0 there, so copying it would have reset the
    // count.
    EXPECT_EQ(otra.GetCargasPartida(), 1);
    CompruebaSemillaFuzz("fuzz_campana", "bloque", {}, b);
}

TEST(EstadisticasMision, ABadBlockIsRefusedAndTheObjectKeptAsItWas) {
    const E e = Llena();
    std::vector<uint8_t> bueno;
    e.Write(bueno);
    struct Caso {
        const char* nombre;
        std::function<void(std::vector<uint8_t>&)> dana;
    };
    // Overwrites four bytes of the block in place, so the size stays right and just the value is
    // wrong.
    auto pon = [](std::vector<uint8_t>& b, size_t pos, int32_t v) { std::memcpy(&b[pos], &v, 4); };
    const std::vector<Caso> casos = {
        {"empty", [](std::vector<uint8_t>& b) { b.clear(); }},
        {"cut in the fixed part", [](std::vector<uint8_t>& b) { b.resize(700); }},
        {"cut in the visits", [](std::vector<uint8_t>& b) { b.resize(E::kTamFijo + 2); }},
        {"cut in the shots", [](std::vector<uint8_t>& b) { b.resize(b.size() - 5); }},
        {"cut in the single player's kills", [](std::vector<uint8_t>& b) { b.resize(b.size() - 1); }},
        {"a negative count of the single player's kills", [&](std::vector<uint8_t>& b) { pon(b, b.size() - 4, -2); }},
        {"more scenarios than the block holds", [&](std::vector<uint8_t>& b) { pon(b, 1500, 100000); }},
        {"a negative scenario count", [&](std::vector<uint8_t>& b) { pon(b, 1500, -4); }},
        {"a negative kill count", [&](std::vector<uint8_t>& b) { pon(b, 252 + 4, -1); }},
        {"a negative alarm count", [&](std::vector<uint8_t>& b) { pon(b, E::kTamFijo + 4, -7); }},
        {"a visit byte that is neither N nor S", [](std::vector<uint8_t>& b) { b[E::kTamFijo] = 'X'; }},
        {"a flag that is neither 0 nor 1", [](std::vector<uint8_t>& b) { b[1] = 7; }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        std::vector<uint8_t> malo = bueno;
        c.dana(malo);
        // One alarm more than the good block holds, 2 against 1, so a Read that copied some fields
        // before refusing would show up in the comparison.
        E leida = Llena();
        leida.AddAlarma();
        const E antes = leida;
        EXPECT_NE(leida.Read(malo.data(), malo.size()), 0);
        EXPECT_TRUE(leida == antes);
    }
    E leida;
    // The size claims ten bytes, but a null pointer is refused all the same.
    EXPECT_NE(leida.Read(nullptr, 10), 0);
}

// Every criterion is switched off: whatever was counted, each grade is 0, the score of a single-player
// game 0 and of a network game 255; a slot outside the twelve scores 0.
TEST(EstadisticasMision, EveryGradeIsZeroAndTheScoreZeroAloneAnd255InANetworkGame) {
    E e = Llena();
    CBicho muerto;
    // With the one from Llena these make 51 kills. They go to the single player's own count, so
    // the network table keeps the 1 from CuentaBaja.
    for (int i = 0; i < 50; ++i)
        e.AddBaja(0, &muerto, nullptr);
    EXPECT_EQ(e.GetBajasSolo(), 51) << "the kills alone, for the score screen";
    EXPECT_EQ(e.GetBajasTotales(0), 1) << "the network table counts no kill of a single-player game";
    for (int32_t c = 0; c <= 9; ++c)
        EXPECT_EQ(e.GetNota(c, 0), 0) << "criterion " << c;
    EXPECT_EQ(e.GetPuntuacion(0), 0);
    EXPECT_EQ(e.GetPuntuacion(-1), 0);
    // The switch belongs to a shared object that outlives this test, so it must go back to false
    // below or later tests would run as a network game.
    GetPropietariosRed().SetRed(true);
    EXPECT_EQ(e.GetPuntuacion(0), 255) << "a network game";
    // The slot is checked before the kind of game: 12 scores 0 even where a valid slot gets 255.
    EXPECT_EQ(e.GetPuntuacion(12), 0);
    GetPropietariosRed().SetRed(false);

    int32_t h = 0, m = 0, s = 0;
    // Time runs at 25 ticks a second: 90000 / 25 = 3600 s, or 1:00:00, which the sum packs as
    // 10000.
    E::GetTiempo(90000, &h, &m, &s);
    EXPECT_EQ(h * 10000 + m * 100 + s, 10000);
    // 3661 s is 1:01:01, packed as 10101; the 24 ticks left over are less than a second and are
    // dropped, not rounded up.
    E::GetTiempo(25 * 3661 + 24, &h, &m, &s);
    EXPECT_EQ(h * 10000 + m * 100 + s, 10101);
}

} // namespace

// The static gun on its own: it turns to the heading it is sent at its own bounded rate, the short way
// round, takes no turn order at a non-finite place to fire at, and its saved record reads back alike and
// refuses a damaged state.
#include "../FlujoPrueba.h"

#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Vehiculos/ComporArmaEstatica.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr uint32_t GRADO = 11930464u;
// Ten degrees as the gun rounds them.
constexpr uint32_t DIEZ_GRADOS = 119304647u;

struct MundoArma : CServiciosMundo {
    CBicho* arma = nullptr;
    CBicho* BuscaBicho(const char* n) override {
        return arma && std::strcmp(n, arma->GetNombre()) == 0 ? arma : nullptr;
    }
};

struct ArmaSuelta : ::testing::Test {
    void SetUp() override {
        mundo.arma = &arma;
        SetServiciosMundo(&mundo);
        arma.Init("NIDO", "NEUTRAL", "");
        const float p[3] = {0, 0, 0};
        arma.SetPosicion(p, nullptr, 0);
        ASSERT_EQ(c.Load(nullptr), 0);
        ASSERT_EQ(c.SetBicho(&arma), 0);
    }
    void TearDown() override {
        c.ClearBicho();
        SetServiciosMundo(nullptr);
    }
    MundoArma mundo;
    CBicho arma;
    ComporArmaEstatica c;
};

} // namespace

TEST_F(ArmaSuelta, TurnsTenDegreesATickTheShortWayAndStopsOnTheHeading) {
    const struct {
        uint32_t rumbo;
        int ticks;
    } casos[] = {{25 * GRADO, 3},
                 {uint32_t(0) - 25 * GRADO, 3},
                 {5 * GRADO, 1},
                 // Half a turn is a hair more than eighteen of its rounded steps.
                 {0x80000000u, 19}};
    for (const auto& k : casos) {
        arma.SetAngulo(0);
        CMensajeGiroArma g{k.rumbo, 2000.0f};
        c.RecibeMensaje(ComporArmaEstatica::MSG_GIRA, &g);
        int n = 0;
        while (c.IsGirando() && n < 100) {
            const uint32_t antes = arma.GetAngulo();
            c.Tick();
            EXPECT_LE(std::llabs(int64_t(int32_t(arma.GetAngulo() - antes))), int64_t(DIEZ_GRADOS));
            n++;
        }
        EXPECT_EQ(arma.GetAngulo(), k.rumbo) << k.rumbo;
        EXPECT_EQ(n, k.ticks) << k.rumbo;
    }
}

TEST_F(ArmaSuelta, ANonFinitePlaceIsNotFiredAtAndTheRecordReadsBackAlike) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    CMensajeDisparoArma d{{nan, 0, 0}, 0};
    c.RecibeMensaje(ComporArmaEstatica::MSG_DISPARA, &d);
    EXPECT_EQ(d.acepta, 0);
    EXPECT_EQ(c.GetEstado(), ComporArmaEstatica::LISTA);
    c.RecibeMensaje(ComporArmaEstatica::MSG_DISPARA, nullptr);

    CMensajeGiroArma g{90 * GRADO, 1.0f};
    c.RecibeMensaje(ComporArmaEstatica::MSG_GIRA, &g);
    c.Tick();
    CFlujoPrueba escrito;
    ASSERT_EQ(c.Serialize(1, &escrito), 0);
    ComporArmaEstatica otra;
    CFlujoPrueba lectura(escrito.Datos());
    ASSERT_EQ(otra.Serialize(0, &lectura), 0);
    CFlujoPrueba reescrito;
    ASSERT_EQ(otra.Serialize(1, &reescrito), 0);
    EXPECT_EQ(reescrito.Datos(), escrito.Datos());
    EXPECT_TRUE(otra.IsGirando());
    // Every cut fails to read.
    for (size_t corte = 0; corte < escrito.Datos().size(); corte++) {
        ComporArmaEstatica cortada;
        CFlujoPrueba c2(std::vector<uint8_t>(escrito.Datos().begin(), escrito.Datos().begin() + long(corte)));
        EXPECT_NE(cortada.Serialize(0, &c2), 0) << corte;
    }
}

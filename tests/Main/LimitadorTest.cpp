// Frame limiter arithmetic and the performance test's classification, on the hand-driven clock.
#include "Main/CLimitadorFotogramas.h"
#include "Plataforma/Reloj.h"

#include <gtest/gtest.h>

namespace {

class Limitador : public ::testing::Test {
protected:
    void SetUp() override {
        plat::SetReloj(&m_reloj);
        m_lim.Clear();
    }
    void TearDown() override { plat::SetReloj(nullptr); }

    // Runs one frame of `ms` milliseconds of work; returns how long the limiter held it, in µs.
    int64_t Fotograma(int64_t ms, const CEntradaLimitador& entrada = {}) {
        m_reloj.Avanza(ms * 1000);
        const int64_t antes = m_reloj.Microsegundos();
        m_lim.LimitaFotograma(25.0f, entrada);
        return m_reloj.Microsegundos() - antes;
    }

    plat::CRelojManual m_reloj;
    CLimitadorFotogramas m_lim;
};

TEST_F(Limitador, WaitsForTheRestOfTheFrameOnly) {
    m_reloj.SetPasoPorLectura(1);
    Fotograma(0); // sets the stamp
    struct {
        int64_t trabajo, espera;
    } const casos[] = {{12, 28000}, {39, 1000}, {40, 0}, {50, 0}};
    for (auto c : casos) {
        SCOPED_TRACE(c.trabajo);
        // A few microseconds go to the counter reads themselves.
        const int64_t espera = Fotograma(c.trabajo);
        EXPECT_GE(espera, c.espera);
        EXPECT_LE(espera, c.espera + 5);
    }
}

// The wait sleeps until shortly before the deadline and spins only the last stretch, so an idle
// game does not hold a core; the frame still ends exactly on time.
TEST_F(Limitador, SleepsMostOfTheWaitAndSpinsOnlyItsEnd) {
    struct RelojContado : plat::CRelojManual {
        int64_t lecturas = 0, dormidoUs = 0;
        void Dormir(uint32_t ms) override {
            dormidoUs += int64_t(ms) * 1000;
            CRelojManual::Dormir(ms);
        }
        int64_t LeeContador() override {
            ++lecturas;
            return CRelojManual::LeeContador();
        }
    } reloj;
    reloj.SetPasoPorLectura(1);
    plat::SetReloj(&reloj);
    m_lim.LimitaFotograma(25.0f, {});
    for (int64_t trabajo : {0, 12, 37}) {
        SCOPED_TRACE(trabajo);
        reloj.Avanza(trabajo * 1000);
        reloj.lecturas = reloj.dormidoUs = 0;
        const int64_t antes = reloj.Microsegundos();
        m_lim.LimitaFotograma(25.0f, {});
        const int64_t espera = reloj.Microsegundos() - antes;
        EXPECT_GE(espera, (40 - trabajo) * 1000);
        EXPECT_LE(espera, (40 - trabajo) * 1000 + 5);
        EXPECT_GE(reloj.dormidoUs, (40 - trabajo - 3) * 1000) << "all but the last stretch is slept";
        EXPECT_LE(reloj.lecturas, 4000) << "the spin covers a few milliseconds at most";
    }
    plat::SetReloj(&m_reloj);
}

TEST_F(Limitador, SwitchedOffItNeverWaits) {
    m_reloj.SetPasoPorLectura(1);
    m_lim.SetLimitado(false);
    Fotograma(0);
    EXPECT_LE(Fotograma(12), 2);
}

TEST_F(Limitador, WithoutDispatcherNothingIsLimited) {
    m_reloj.SetPasoPorLectura(1);
    Fotograma(0);
    CEntradaLimitador sin;
    sin.hayDespachador = false;
    EXPECT_EQ(Fotograma(12, sin), 0);
}

TEST_F(Limitador, FastPlaybackLimitsOneFrameIn25) {
    m_reloj.SetPasoPorLectura(1);
    Fotograma(0);
    int32_t contador = 0;
    CEntradaLimitador rapida{true, true, true, &contador};
    int limitados = 0;
    for (int i = 0; i < 100; ++i)
        if (Fotograma(1, rapida) > 10) ++limitados;
    // The counter starts at 0, so the first limited frame is the 26th.
    EXPECT_EQ(limitados, 3);
    EXPECT_EQ(contador, 25);
}

TEST_F(Limitador, PerformanceTestClassifiesBySumOver450) {
    // Frames 52 to 500 are summed (449 of them); the sum over 450 is compared with 39 ms.
    struct {
        int64_t ultimo; // the other 448 measured frames take 39 ms
        int clase;
    } const casos[] = {{33, CLimitadorFotogramas::CLASE_RAPIDA}, // average 38.9 ms
                       {78, CLimitadorFotogramas::CLASE_LENTA}}; // average 39.0 ms
    for (auto c : casos) {
        SCOPED_TRACE(c.ultimo);
        m_lim.Clear();
        m_lim.SetLimitado(false);
        m_lim.LimitaFotograma(25.0f, {}); // the stamp, before the test starts
        m_lim.StartPruebaRendimiento();
        EXPECT_TRUE(m_lim.IsPruebaEnCurso());
        int terminadaEn = 0;
        for (int f = 1; f <= 500; ++f) {
            m_reloj.Avanza((f <= 51 ? 1000 : f == 500 ? c.ultimo : 39) * 1000);
            if (m_lim.LimitaFotograma(25.0f, {})) terminadaEn = terminadaEn ? terminadaEn : f;
        }
        EXPECT_EQ(terminadaEn, 500);
        EXPECT_EQ(m_lim.GetClaseDetalle(), c.clase);
        m_lim.OnPeticionEjecutada();
        EXPECT_EQ(m_lim.GetEstadoPrueba(), CLimitadorFotogramas::PRUEBA_NORMAL);
    }
}

TEST_F(Limitador, StatisticsGiveTheLastFrameDurationAndRate) {
    m_lim.UpdateEstadisticas();
    m_reloj.Avanza(40000);
    m_lim.UpdateEstadisticas();
    EXPECT_FLOAT_EQ(m_lim.GetDuracionFotograma(), 40.0f);
    EXPECT_FLOAT_EQ(m_lim.GetFotogramasPorSegundo(), 25.0f);
}

} // namespace

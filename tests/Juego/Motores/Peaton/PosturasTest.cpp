// Posture changes of the walking engine: through the transition table (with and without an animation),
// turned round midway, refused by the ground or while held, the crawl that lying gives, and swimming
// where the creature stands.
#include "EntornoAndar.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"

#include <algorithm>

namespace {

constexpr int32_t MEDIO_CAMINO_NADAR_PRUEBA = 0; // the route's medium code for swimming

class Posturas : public EntornoAndar {
protected:
    static bool Pidio(const AnimadorGrabador* a, const char* op, int32_t valor) {
        const auto& log = a->Log();
        return std::any_of(log.begin(), log.end(), [&](const AnimadorGrabador::Peticion& p) {
            return p.op == op && p.valor == valor;
        });
    }
};

TEST_F(Posturas, TumbarseYLevantarsePorLaTablaDeTransiciones) {
    Carga({"...", "..."});
    struct Caso {
        int frames; // of the two transitions; 0: the figure lacks them, which counts one frame
        int ticksEsperados;
    };
    for (const Caso c : {Caso{6, 6}, Caso{1, 1}, Caso{0, 1}}) {
        Andante& a = Pon("TUMBA", 150, 100);
        if (c.frames > 0) {
            a.animador->Define("DE_PIE_A_EN_TIERRA", c.frames);
            a.animador->Define("EN_TIERRA_A_DE_PIE", c.frames);
        }
        a.motor->Tumbate();
        EXPECT_EQ(ESTADO_MOTOR_MOVIENDOSE, a.motor->GetEstado());
        EXPECT_EQ(EP_TRANSICION_POSTURA, a.motor->GetEstadoPeaton());
        EXPECT_EQ(TEP_TRANSICION, a.motor->GetTipoEstado());
        EXPECT_TRUE(Pidio(a.animador, "Play", IndexOfAnimacion("DE_PIE_A_EN_TIERRA")));
        EXPECT_EQ(c.ticksEsperados, HastaFin(a.motor));
        EXPECT_EQ(ESTADO_MOTOR_LLEGADO, a.motor->GetEstado());
        EXPECT_EQ(11, a.bicho->GetPostura());
        EXPECT_EQ(TEP_LIBRE, a.motor->GetTipoEstado());
        EXPECT_EQ(3, a.motor->m_modoMarcha);
        EXPECT_EQ(2, a.motor->m_tipoFiltroSector); // lying: no barbed wire for a unit without the bit
        // Lying, a walk is a crawl.
        const float meta[3] = {180, 100, 0};
        a.motor->GoToPunto(meta, 1.5f, 0);
        HastaFin(a.motor);
        EXPECT_EQ(ESTADO_MOTOR_LLEGADO, a.motor->GetEstado());
        EXPECT_TRUE(Pidio(a.animador, "Avance", 30));
        a.motor->Levantate();
        HastaFin(a.motor);
        EXPECT_EQ(ESTADO_MOTOR_LLEGADO, a.motor->GetEstado());
        EXPECT_EQ(1, a.bicho->GetPostura());
        EXPECT_EQ(2, a.motor->m_modoMarcha);
        EXPECT_EQ(0, a.motor->m_tipoFiltroSector);
        QuitaUltimo();
    }
    // A pair of postures the table joins by no animation changes in the same call.
    Andante& a = Pon("MARCHA", 150, 100);
    a.motor->CambiaPostura(27, nullptr);
    EXPECT_EQ(ESTADO_MOTOR_LLEGADO, a.motor->GetEstado());
    EXPECT_EQ(27, a.bicho->GetPostura());
    EXPECT_EQ(5, a.motor->m_modoMarcha);
}

TEST_F(Posturas, LevantarseDuranteLaTransicionLaTerminaPrimero) {
    Carga({"..."});
    Andante& a = Pon("VUELTA", 150, 50);
    a.animador->Define("DE_PIE_A_EN_TIERRA", 10);
    a.animador->Define("EN_TIERRA_A_DE_PIE", 8);
    a.motor->Tumbate();
    Tick();
    Tick();
    a.animador->ClearLog();
    a.motor->Levantate();
    // The lying down was completed, then the standing up started from the lying posture.
    EXPECT_EQ(11, a.bicho->GetPostura());
    EXPECT_EQ(EP_TRANSICION_POSTURA, a.motor->GetEstadoPeaton());
    EXPECT_TRUE(Pidio(a.animador, "Play", IndexOfAnimacion("EN_TIERRA_A_DE_PIE")));
    EXPECT_EQ(8, HastaFin(a.motor));
    EXPECT_EQ(1, a.bicho->GetPostura());
    // The transition is completed at once by the cancellation too.
    a.motor->Tumbate();
    a.motor->CancelManiobra();
    EXPECT_EQ(11, a.bicho->GetPostura());
    EXPECT_EQ(ESTADO_MOTOR_LLEGADO, a.motor->GetEstado());
}

TEST_F(Posturas, ElSueloDecideQuePosturaCabe) {
    // c: crouch-only, w: barbed wire, ~: water.
    Carga({".cw~"});
    struct Caso {
        float x;
        int32_t postura;
        bool alambrada; // the engine crosses wire fences
        bool cabe;
    };
    const Caso casos[] = {
        {50, 11, false, true},   {50, 1, false, true},  {150, 1, false, false}, {150, 11, false, true},
        {250, 11, false, false}, {250, 11, true, true}, {250, 1, true, false},  {350, 11, false, false},
        {350, 5, false, true},   {50, 5, false, false}, {50, 6, false, false},  {50, 99, false, false},
    };
    for (const Caso& c : casos) {
        Andante& a = Pon("SUELO", c.x, 50);
        if (c.alambrada) a.motor->m_flags |= FLAG_MOTOR_PASA_ALAMBRADA;
        EXPECT_EQ(c.cabe, a.motor->PuedeCambiarPostura(c.postura)) << c.x << " postura " << c.postura;
        QuitaUltimo();
    }
    // A refused change fails the order and keeps the posture.
    Andante& a = Pon("AGACHADO", 150, 50);
    a.bicho->SetPostura(11);
    a.motor->Levantate();
    EXPECT_EQ(ESTADO_MOTOR_FALLIDO, a.motor->GetEstado());
    EXPECT_EQ(11, a.bicho->GetPostura());
}

TEST_F(Posturas, PosturaAtadoSoloDesdeLasQueLaAdmiten) {
    Carga({"."});
    Andante& a = Pon("ATADO", 50, 50);
    for (const int32_t p : {1, 11, 12, 16, 17, 18, 26, 38, 40}) {
        a.bicho->SetPostura(p);
        EXPECT_TRUE(a.motor->PuedeCambiarPostura(44)) << p;
        EXPECT_FALSE(a.motor->PuedeCambiarPosturaEn(44, a.bicho->GetSector())) << p;
    }
    for (const int32_t p : {5, 6, 8, 27})
        EXPECT_FALSE((a.bicho->SetPostura(p), a.motor->PuedeCambiarPostura(44))) << p;
}

TEST_F(Posturas, RetenidoSoloAceptaElCambioAlInstante) {
    Carga({"."});
    Andante& a = Pon("RETENIDO", 50, 50);
    a.motor->m_congelado = 1;
    a.motor->m_estado = ESTADO_MOTOR_NINGUNO;
    a.motor->Tumbate();
    EXPECT_EQ(1, a.bicho->GetPostura());
    EXPECT_EQ(ESTADO_MOTOR_NINGUNO, a.motor->GetEstado());
    a.motor->CambiaPostura(11, nullptr);
    EXPECT_EQ(1, a.bicho->GetPostura());
    EXPECT_TRUE(a.motor->SetPosturaAlInstante(11, nullptr));
    EXPECT_EQ(11, a.bicho->GetPostura());
}

TEST_F(Posturas, EntrarEnElAguaDondeEsta) {
    Carga({".~"});
    Andante& seco = Pon("SECO", 50, 50);
    seco.motor->EntraEnAgua();
    EXPECT_EQ(ESTADO_MOTOR_FALLIDO, seco.motor->GetEstado());
    EXPECT_EQ(1, seco.bicho->GetPostura());
    Andante& a = Pon("NADA", 150, 50);
    a.motor->EntraEnAgua();
    EXPECT_EQ(ESTADO_MOTOR_LLEGADO, a.motor->GetEstado());
    EXPECT_EQ(5, a.bicho->GetPostura());
    EXPECT_EQ(1, a.motor->m_modoMarcha);
    EXPECT_EQ(1, a.motor->m_tipoFiltroSector);
    // Swimming, it may go on through the water but not stand up in it.
    EXPECT_FALSE(a.motor->PuedeCambiarPostura(1));
}

TEST_F(Posturas, UnaRutaCruzaElRioNadandoYSaleDePieEnLaOtraOrilla) {
    // Shore, water, shore; the legs a route follower gives: the change of medium, then the walks.
    Carga({"s~s"});
    Andante& a = Pon("NADADOR", 50, 50);
    EXPECT_EQ(1, a.bicho->GetPostura());
    a.motor->CambiaMedioRuta(MEDIO_CAMINO_NADAR_PRUEBA);
    EXPECT_EQ(5, a.bicho->GetPostura());
    EXPECT_EQ(1, a.motor->m_modoMarcha);
    const float orilla[3] = {100, 50, 0}, otra[3] = {200, 50, 0}, meta[3] = {260, 50, 0};
    const float tras[3] = {150, 50, 0}, tras2[3] = {250, 50, 0};
    a.motor->GoToBorde(orilla, Celda(0, 0)->GetBorde(mapas::ESTE), 2.9f, tras, 0);
    HastaFin(a.motor);
    ASSERT_EQ(ESTADO_MOTOR_LLEGADO, a.motor->GetEstado());
    EXPECT_EQ(Celda(1, 0), a.bicho->GetSector());
    EXPECT_EQ(5, a.bicho->GetPostura());
    a.motor->GoToBorde(otra, Celda(1, 0)->GetBorde(mapas::ESTE), 2.9f, tras2, 0);
    HastaFin(a.motor);
    ASSERT_EQ(ESTADO_MOTOR_LLEGADO, a.motor->GetEstado());
    EXPECT_EQ(Celda(2, 0), a.bicho->GetSector());
    a.motor->GoToPunto(meta, 2.9f, 0);
    HastaFin(a.motor);
    EXPECT_EQ(ESTADO_MOTOR_LLEGADO, a.motor->GetEstado());
    // Arrived on the far shore, he stands up.
    EXPECT_EQ(1, a.bicho->GetPostura());
    EXPECT_EQ(2, a.motor->m_modoMarcha);
    EXPECT_EQ(0, a.motor->m_tipoFiltroSector);
}

} // namespace

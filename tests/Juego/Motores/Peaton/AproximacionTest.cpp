// The two-leg approach to a watched point: up to the point, then back to the target facing the point;
// a point within 2 units starts the second leg at once; a wall between the unit and the point ends the
// walk where he stands, done rather than failed; bad orders are refused.
#include "EntornoAndar.h"

#include "Juego/Motores/Peaton/GeometriaPeaton.h"

namespace {

class AproximacionDosTramos : public EntornoAndar {
protected:
    void Ordena(Andante& a, float ax, float ay, float bx, float by, float valido = 1.0f) {
        destino[0] = ax, destino[1] = ay, destino[2] = 0.0f, destino[3] = valido;
        vigilado = {{bx, by, 0.0f}, escenario.GetSector(bx, by)};
        a.motor->StartCableGancho(reinterpret_cast<intptr_t>(destino), reinterpret_cast<intptr_t>(&vigilado));
    }
    float destino[4] = {};
    CPosicionSector vigilado{};
};

TEST_F(AproximacionDosTramos, SeAcercaAlPuntoYVuelveDeEspaldasAlDestino) {
    Carga({"...."});
    Andante& a = Pon("SOLDADO", 50, 50);
    Tick();
    Ordena(a, 120, 80, 250, 50);
    ASSERT_EQ(ESTADO_MOTOR_MOVIENDOSE, a.motor->GetEstado());
    EXPECT_EQ(EP_APROXIMAR_PRIMER_TRAMO, a.motor->GetEstadoPeaton());
    EXPECT_EQ(TEP_ESPERA, a.motor->GetTipoEstado());
    EXPECT_EQ(43, a.bicho->GetPostura());
    const float de[3] = {120, 80, 0}, hacia[3] = {250, 50, 0};
    const uint32_t rumbo = peaton::RumboHacia(de, hacia);
    float masCerca = 1e9f;
    int segundo = 0;
    for (int t = 0; t < 200 && a.motor->GetEstado() == ESTADO_MOTOR_MOVIENDOSE; ++t) {
        const float x = a.bicho->GetPosicion()[0];
        Tick();
        masCerca = std::min(masCerca, Distancia(a.bicho.get(), 250, 50));
        if (a.motor->GetEstadoPeaton() == EP_APROXIMAR_SEGUNDO_TRAMO && ++segundo > 1) {
            // Backing away: he moves west while facing from the target toward the watched point.
            EXPECT_LT(a.bicho->GetPosicion()[0], x);
            EXPECT_EQ(rumbo, a.bicho->GetAngulo());
        }
    }
    EXPECT_GT(segundo, 10);
    EXPECT_LT(masCerca, 5.0f) << "he went up to the watched point";
    EXPECT_EQ(ESTADO_MOTOR_LLEGADO, a.motor->GetEstado());
    EXPECT_EQ(EP_LLEGADA, a.motor->GetEstadoPeaton());
    EXPECT_EQ(TEP_LIBRE, a.motor->GetTipoEstado());
    EXPECT_LT(Distancia(a.bicho.get(), 120, 80), 5.0f);
    EXPECT_EQ(rumbo, a.bicho->GetAngulo());
    // The end slot takes him out of the approach's posture.
    a.motor->FinCableGancho();
    EXPECT_NE(43, a.bicho->GetPostura());
    a.motor->FinCableGancho();
    EXPECT_EQ(ESTADO_MOTOR_FALLIDO, a.motor->GetEstado()) << "outside the approach the end slot fails";
}

TEST_F(AproximacionDosTramos, CercaDelPuntoEmpiezaElSegundoTramoYUnMuroLaTerminaDondeEsta) {
    Carga({"..#."});
    Andante& cerca = Pon("CERCA", 50, 50);
    Andante& muro = Pon("MURO", 150, 50);
    Tick();
    Ordena(cerca, 20, 50, 51, 50);
    Tick();
    EXPECT_NE(EP_APROXIMAR_PRIMER_TRAMO, cerca.motor->GetEstadoPeaton());
    const float antes[2] = {muro.bicho->GetPosicion()[0], muro.bicho->GetPosicion()[1]};
    Ordena(muro, 120, 50, 350, 50);
    Tick();
    EXPECT_EQ(ESTADO_MOTOR_LLEGADO, muro.motor->GetEstado()) << "done, not failed";
    EXPECT_FLOAT_EQ(antes[0], muro.bicho->GetPosicion()[0]);
    EXPECT_FLOAT_EQ(antes[1], muro.bicho->GetPosicion()[1]);
    EXPECT_EQ(TEP_LIBRE, muro.motor->GetTipoEstado());
}

TEST_F(AproximacionDosTramos, SinDestinoValidoOSinSectorVigiladoSeRechaza) {
    Carga({"...."});
    Andante& a = Pon("SOLDADO", 50, 50);
    Tick();
    Ordena(a, 120, 80, 250, 50, 0.0f);
    EXPECT_EQ(ESTADO_MOTOR_FALLIDO, a.motor->GetEstado());
    Ordena(a, 120, 80, 250, 500);
    EXPECT_EQ(ESTADO_MOTOR_FALLIDO, a.motor->GetEstado());
}

} // namespace

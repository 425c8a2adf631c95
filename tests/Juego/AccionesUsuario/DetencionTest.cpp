// Detention, interrogation and freeing: the prisoner's column speed always within 0.5..4.13 (a
// missing route counts as the straight distance, never as a speed), the patrol's messages to a held
// unit, an interrogation refused for a unit that is not an interrogable enemy, and the saved forms.
#include "EntornoManos.h"

#include "Juego/AccionesUsuario/AccionesDetencion.h"
#include "Juego/Comportamientos/Objetos/UtilesObjeto.h"
#include "Juego/Mundo/CMundo.h"

#include <cmath>
#include <limits>

TEST(VelocidadColumna, TheFactorKeepsUpWithTheColumnAndStaysWithinItsBounds) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Caso {
        const char* que;
        float distancia, recta;
        int32_t miembros, columnas;
        float factor;
    } casos[] = {
        {"near, three rows behind: the lower bound", 10.0f, 10.0f, 7, 2, 0.5f},
        {"mid distance, one row behind", 53.0f, 53.0f, 1, 1, 3.0f},
        {"five members in two columns: two rows", 110.0f, 110.0f, 5, 2, 20.0f},
        {"far: the upper bound", 5000.0f, 5000.0f, 6, 2, 4.13f},
        {"no route: the straight distance", AUDetenido::SIN_CAMINO, 52.0f, 1, 1, 2.0f},
        {"no route, far away: still bounded", AUDetenido::SIN_CAMINO, 900.0f, 1, 1, 4.13f},
        {"a negative length", -1.0f, 60.0f, 1, 1, 4.13f},
        {"not finite", inf, 60.0f, 1, 1, 4.13f},
        {"not a number, nor the straight one", nan, nan, 1, 1, 2.0f},
        {"no columns in the patrol", 80.0f, 80.0f, 3, 0, 4.13f},
    };
    for (const Caso& c : casos) {
        const float f = AUDetenido::FactorVelocidadColumna(c.distancia, c.recta, c.miembros, c.columnas);
        EXPECT_TRUE(f >= AUDetenido::FACTOR_MINIMO && f <= AUDetenido::FACTOR_MAXIMO) << c.que << " " << f;
        EXPECT_FLOAT_EQ(f, std::min(c.factor, AUDetenido::FACTOR_MAXIMO)) << c.que;
    }
}

namespace {

class Detencion : public EntornoManos {
protected:
    void SetUp() override {
        EntornoManos::SetUp();
        ASSERT_TRUE(CargaVariante("( AUTransportaObjeto [ ] )",
                                  "( AUTransportaObjeto [ ] ) ( AUDetenido [ ] ) ( AUInterrogar [ .PREGUNTA CLAV ] )"
                                  " ( AULiberarChusma [ ] )"));
        Tick(2);
    }
};

} // namespace

TEST_F(Detencion, AHeldUnitAnswersWhetherItStandsIdleAndWalksInTheColumn) {
    auto* d = dynamic_cast<AUDetenido*>(compor->FindAccionDeTipo(11));
    ASSERT_NE(d, nullptr);
    int patrulla = 0;
    compor->StartAccionInterna(d, AUDetenido::MSG_ARRESTADO, &patrulla);
    ASSERT_EQ(d->GetFase(), AUDetenido::FASE_QUIETO);
    uint8_t quieto = 0;
    d->RecibeMensaje(AUDetenido::MSG_PREGUNTA_QUIETO, &quieto);
    EXPECT_EQ(quieto, 1);
    CLugar lugar;
    lugar.pos[0] = 60.0f, lugar.pos[1] = 150.0f;
    lugar.sector = GetMundo()->GetSectorBajo(soldado->GetEscenario(), lugar.pos);
    trazas.clear();
    d->RecibeMensaje(AUDetenido::MSG_ANDA_EN_COLUMNA, &lugar);
    EXPECT_EQ(d->GetFase(), AUDetenido::FASE_EN_COLUMNA);
    EXPECT_EQ(Cuenta("AUDetenido: SOLDADO_1 anda en la columna a"), 1) << Trazas();
    d->RecibeMensaje(AUDetenido::MSG_PREGUNTA_QUIETO, &quieto);
    EXPECT_EQ(quieto, 0) << "walking in the column is not idle";
    CompruebaGrabacion(*d);
    d->RecibeMensaje(AUDetenido::MSG_SOLTADO, nullptr);
    EXPECT_FALSE(d->IsActiva());
}

TEST_F(Detencion, AnInterrogationIsRefusedForAnyoneButAnInterrogableEnemy) {
    CBicho* guardia = Bicho("CENTINELA");
    auto* a = dynamic_cast<AUInterrogar*>(compor->FindAccionDeTipo(72));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetPregunta(), CodigoDeTexto("CLAV"));
    struct Caso {
        const char* que;
        const char* objetivo;
        bool interrogable;
        bool acepta;
    } casos[] = {
        {"an enemy without the flag", "CENTINELA", false, false},
        {"a friend with the flag", "SOLDADO_2", true, false},
        {"an enemy with the flag", "CENTINELA", true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        CBicho* b = Bicho(c.objetivo);
        if (c.interrogable)
            b->Flags(PALABRA_INTERACCION) |= 0x400u;
        else
            b->Flags(PALABRA_INTERACCION) &= ~0x400u;
        trazas.clear();
        ASSERT_EQ(Ordena(V_INTERROGA_A_BICHO, b), 0);
        Tick();
        EXPECT_EQ(a->GetFase() == AUInterrogar::FASE_YENDO, c.acepta) << Trazas();
        EXPECT_EQ(Cuenta("no puede interrogar"), c.acepta ? 0 : 1) << Trazas();
        if (c.acepta) CompruebaGrabacion(*a);
    }
    ASSERT_TRUE(TickHasta([&] { return !a->IsActiva(); }, 600)) << Trazas();
    EXPECT_EQ(Cuenta("AUInterrogar: SOLDADO_1 interroga a CENTINELA"), 1) << Trazas();
    (void)guardia;
}

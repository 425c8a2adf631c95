// The explosion tables, the world's blast (growth, reach, one hit per unit, its saved record), the
// fireball's frame sequence, the smoke cloud's life and saved record, and the scorch decals.
#include "../FlujoPrueba.h"
#include "../Mundo/EntornoMundo.h"

#include "EngineGrafico/Libreria/CPaletasFX.h"
#include "Juego/Efectos/CEfectosMundo.h"
#include "Juego/Efectos/CExplosion.h"
#include "Juego/Efectos/TablasExplosion.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Mundo/CDescripcionEscenario.h"
#include "Juego/Mundo/CGestorDescEscenarios.h"
#include "Juego/Objetos/CBicho.h"

#include <gtest/gtest.h>

TEST(TablasExplosion, KindsDataAndIndicatorRows) {
    EXPECT_EQ(GetTipoExplosion("explo_tanque"), EXPLO_TANQUE);
    EXPECT_EQ(GetTipoExplosion(""), EXPLO_GRANADA);
    EXPECT_EQ(GetTipoExplosion(nullptr), EXPLO_GRANADA);
    EXPECT_EQ(GetTipoExplosion("EXPLO_GAY_TORVELO"), 8);
    EXPECT_EQ(GetDatosExplosion(EXPLO_BOMBA).radio, 200.0f);
    EXPECT_EQ(GetDatosExplosion(EXPLO_GAY_TORVELO).cuentaD, 20);
    EXPECT_EQ(GetDatosExplosion(99).tipo, EXPLO_GRANADA)
        << "out of range reads the grenade, never past the table";
    EXPECT_EQ(GetVistaExplosion(EXPLO_BAZOOKA).tamHumo, 30);
    // The scripts' explosions and the grenade's fireball leave smoke; the grenade's own kind does not.
    EXPECT_EQ(GetVistaExplosion(EXPLO_MINA_ANTIPERSONAL).tamHumo, 8);
    EXPECT_EQ(GetVistaExplosion(EXPLO_BOMBA).tamHumo, 8);
    EXPECT_EQ(GetVistaExplosion(EXPLO_GRANADA).tamHumo, 0);
    EXPECT_FLOAT_EQ(GetVistaExplosion(EXPLO_MINA_ANTICARRO).escala * 1.6f, 0.8f);
    const int32_t danos[][2] = {{0, 900}, {2, 900}, {4, 900}, {7, 1300}, {1, 2500}, {8, 2500}, {9, -1}};
    for (const auto& d : danos)
        EXPECT_EQ(GetDanoExplosion(d[0]), d[1]) << d[0];
    const int32_t filas[][2] = {{0, 1}, {1, 3}, {4, 7}, {6, 8}, {7, 0}, {-1, 0}};
    for (const auto& f : filas)
        EXPECT_EQ(GetFrameIndicador(f[0]), f[1]) << f[0];
    const ParNombreSustituto pares[] = {{"Base", "Otra"}, {"BASE", "Segunda"}};
    EXPECT_STREQ(GetNombreSustituto(pares, 2, "base"), "Otra");
    EXPECT_STREQ(GetNombreSustituto(pares, 2, "Nada"), "Nada");
}

namespace {

std::string UnidadChoque(const std::string& token, float x, float y) {
    return "[ .TOKEN " + token + " .BANDO ALEMAN .POS [ .ESC EXTERIOR .XYZ ( " + std::to_string(x) + " " +
           std::to_string(y) + " 0 ) ] .VOLCOLISION ( Cilindro [ .RADIO 10 .ALTURA 50 ] ) .LISTAS ( CHOC ) ]";
}

class Explosiones : public EntornoMundo {
protected:
    void SetUp() override {
        EntornoMundo::SetUp();
        const std::string mision = "[ .BICHOS ( " + UnidadChoque("FUENTE", 150, 350) + " " +
                                   UnidadChoque("CERCA", 210, 350) + " " + UnidadChoque("MEDIO", 290, 350) +
                                   " " + UnidadChoque("LEJOS", 650, 350) + " " +
                                   Unidad("SIN_VOLUMEN", "ALEMAN", 160, 350, "CHOC") + " ) ]";
        ASSERT_EQ(mundo.LoadMundo(Doc(mision), MundoBase(), CARPETA), 0);
        SetMundo(&mundo);
        fuente = mundo.FindBicho("FUENTE");
        ASSERT_NE(fuente, nullptr);
        mundo.AplicaCambios();
    }
    void TearDown() override {
        SetMundo(nullptr);
        mundo.Free();
        EntornoMundo::TearDown();
    }
    CMundo mundo;
    CBicho* fuente = nullptr;
};

} // namespace

// A bomb's blast grows 20 a tick up to 200 for 11 ticks: a unit 60 away (radius 10) is reached when the
// blast reaches 50, one 140 away at 130; the source, a unit without a footprint and one beyond the
// reach are never hurt, and nobody twice.
TEST_F(Explosiones, ABlastHurtsWhatItReachesOnceWhileItGrows) {
    const float centro[3] = {150, 350, 0};
    ASSERT_NE(mundo.GetRadioGranada(centro, fuente->GetSector(), EXPLO_BOMBA, fuente), nullptr);
    int hechos = 0;
    std::vector<std::string> quien;
    std::vector<int> cuando;
    for (int t = 1; t <= 12; ++t) {
        const size_t antes = trazas.size();
        mundo.GetEfectos()->UpdateExplosiones(mundo);
        for (size_t k = antes; k < trazas.size(); ++k)
            if (trazas[k].find("alcanza a") != std::string::npos) {
                quien.push_back(trazas[k].substr(trazas[k].find("alcanza a ") + 10, 5));
                cuando.push_back(t);
                ++hechos;
            }
    }
    ASSERT_EQ(hechos, 2);
    EXPECT_EQ(quien[0], "CERCA");
    EXPECT_EQ(cuando[0], 3);
    EXPECT_EQ(quien[1], "MEDIO");
    EXPECT_EQ(cuando[1], 7);
    EXPECT_EQ(mundo.GetEfectos()->GetNumExplosiones(), 0) << "gone on the tick its life ends";
}

// The grenade's reach and life come from the difficulty radii (300 normal, 400 hard in the demo): it
// lives 6 x 300 / 400 = 4 ticks.
TEST_F(Explosiones, TheGrenadeTakesItsReachFromTheDifficultyRadii) {
    const float centro[3] = {150, 350, 0};
    auto* e = static_cast<CExplosionMundo*>(
        mundo.GetRadioGranada(centro, fuente->GetSector(), EXPLO_GRANADA, fuente));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->radioMaximo, 300.0f);
    EXPECT_EQ(e->numTicks, 4);
    EXPECT_EQ(mundo.GetNumExplosiones(), 1);
}

TEST_F(Explosiones, BlastsComeBackFromASavedGameAndBadRecordsFail) {
    const float centro[3] = {150, 350, 0};
    mundo.GetRadioGranada(centro, fuente->GetSector(), EXPLO_BOMBA, fuente);
    for (int t = 0; t < 3; ++t)
        mundo.GetEfectos()->UpdateExplosiones(mundo);
    CFlujoPrueba escrito;
    ASSERT_EQ(mundo.GetEfectos()->SerializeExplosiones(1, &escrito), 0);
    CEfectosMundo leido;
    CFlujoPrueba lectura(escrito.Datos());
    ASSERT_EQ(leido.SerializeExplosiones(0, &lectura), 0);
    EXPECT_EQ(lectura.Quedan(), 0u);
    CFlujoPrueba reescrito;
    ASSERT_EQ(leido.SerializeExplosiones(1, &reescrito), 0);
    EXPECT_EQ(reescrito.Datos(), escrito.Datos());
    ASSERT_EQ(leido.GetNumExplosiones(), 1);
    EXPECT_EQ(leido.GetExplosiones()[0]->tocados.size(), 1u) << "the unit already hurt stays hurt";
    for (size_t n = 0; n < escrito.Datos().size(); n += 7) {
        CEfectosMundo h;
        CFlujoPrueba f(std::vector<uint8_t>(escrito.Datos().begin(), escrito.Datos().begin() + long(n)));
        EXPECT_NE(h.SerializeExplosiones(0, &f), 0) << n;
    }
}

TEST_F(Explosiones, TheFireballPlaysItsFramesOnceAndFreesItself) {
    ASSERT_EQ(g_PaletasFX.Load(CPaletasFX::kFicheroPorDefecto), 0);
    CExplosion bola;
    const float pos[3] = {300, 300, 0};
    ASSERT_EQ(bola.Init(nullptr, pos, CExplosion::RAIZ_FRAMES, 50, 110, 1, 1.6f), 0);
    EXPECT_EQ(bola.GetNumFrames(), 12u) << "ExplosionTocha01 to 12 in the demo's effects library";
    int updates = 0;
    while (!bola.IsTerminado() && updates < 100) {
        bola.Update();
        ++updates;
    }
    EXPECT_EQ(updates, 12) << "frames 01 to 11 shown, freed on the twelfth update";
    CExplosion sinFrames;
    EXPECT_EQ(sinFrames.Init(nullptr, pos, "NoExiste", 50, 110, 1, 1.0f), 1);
    g_PaletasFX.Free();
}

// A cloud emits for its countdown (one particle a tick, 150 ticks of life each) and ends when its last
// particle dies; a cloud saved in the middle reads back byte for byte and goes on exactly alike.
TEST_F(Explosiones, SmokeLivesItsCountdownAndParticlesAndSurvivesASave) {
    CEfectosMundo& e = *mundo.GetEfectos();
    const float pos[3] = {300, 300, 0};
    ASSERT_EQ(e.CreaHumo(0, pos, 30, 0, 1, 60, nullptr), 0);
    EXPECT_NE(e.CreaHumo(0, pos, 0, 0, 1, 60, nullptr), 0) << "an empty pool is refused";
    ASSERT_EQ(e.GetNumEspeciales(), 1);
    for (int i = 0; i < 40; ++i)
        e.UpdateAnims2D();
    auto& humo = static_cast<CObjetoHumo&>(*e.GetEspeciales()[0]);
    EXPECT_EQ(humo.GetEmisor().GetFuente().CuentaVivas(), 30) << "the pool is full";

    CFlujoPrueba escrito;
    ASSERT_EQ(e.SerializeEspeciales(1, &escrito), 0);
    CEfectosMundo leido;
    CFlujoPrueba lectura(escrito.Datos());
    ASSERT_EQ(leido.SerializeEspeciales(0, &lectura), 0);
    EXPECT_EQ(lectura.Quedan(), 0u);
    CFlujoPrueba reescrito;
    ASSERT_EQ(leido.SerializeEspeciales(1, &reescrito), 0);
    EXPECT_EQ(reescrito.Datos(), escrito.Datos());
    for (int i = 0; i < 50; ++i) {
        e.UpdateAnims2D();
        leido.UpdateAnims2D();
    }
    CFlujoPrueba a, b;
    ASSERT_EQ(e.SerializeEspeciales(1, &a), 0);
    ASSERT_EQ(leido.SerializeEspeciales(1, &b), 0);
    EXPECT_EQ(a.Datos(), b.Datos()) << "the read cloud goes on as the original";

    int ticks = 90;
    while (e.GetNumEspeciales() && ticks < 1000) {
        e.UpdateAnims2D();
        ++ticks;
    }
    // The pool fills in 30 ticks and no slot frees before the emission stops: the last particle, born
    // on tick 30, dies 150 ticks later.
    EXPECT_EQ(ticks, 30 + 150 - 1);
    for (size_t n = 0; n < escrito.Datos().size(); n += 97) {
        CEfectosMundo h;
        CFlujoPrueba f(std::vector<uint8_t>(escrito.Datos().begin(), escrito.Datos().begin() + long(n)));
        EXPECT_NE(h.SerializeEspeciales(0, &f), 0) << n;
    }
}

// A scorch lies where the kind asks for one and the ground takes it (not on water, under water or on
// metal), counts its 500 ticks down with the world and goes; the decals travel with the saved game.
TEST_F(Explosiones, AScorchLiesWhereTheKindAndTheGroundAskAndCountsDown) {
    CSector* s = fuente->GetSector();
    ASSERT_NE(s, nullptr);
    CGestorHuellas& huellas = mundo.GetDescEscenarios()->GetDescripcion(0)->GetHuellas();
    const struct {
        int32_t tipo;
        uint8_t medio, terreno;
        bool quemadura;
    } casos[] = {
        {EXPLO_BAZOOKA, MEDIO_TIERRA, 0, true},  {EXPLO_MINA_ANTICARRO, MEDIO_NIEVE, 3, true},
        {EXPLO_GRANADA, MEDIO_TIERRA, 0, false}, {EXPLO_BOMBA, MEDIO_TIERRA, 0, false},
        {EXPLO_MINA_ANTIPERSONAL, MEDIO_TIERRA, 0, false},
        {EXPLO_BAZOOKA, MEDIO_AGUA, 0, false},   {EXPLO_BAZOOKA, MEDIO_SUBMARINO, 0, false},
        {EXPLO_BAZOOKA, MEDIO_TIERRA, 11, false},
    };
    const uint8_t medio = s->medio, terreno = s->terreno;
    const float pos[3] = {150, 350, 0};
    for (const auto& c : casos) {
        huellas.Free();
        s->medio = c.medio;
        s->terreno = c.terreno;
        mundo.Explosion(pos, s, c.tipo);
        EXPECT_EQ(huellas.GetNum(), c.quemadura ? 1 : 0) << c.tipo << " " << int(c.medio) << " " << int(c.terreno);
    }
    s->medio = medio;
    s->terreno = terreno;
    ASSERT_EQ(huellas.GetNum(), 0);
    mundo.Explosion(pos, s, EXPLO_BAZOOKA);
    ASSERT_EQ(huellas.GetNum(), 1);
    EXPECT_STREQ(huellas.GetHuella(0).an2, "HUELLAEXPLOSION.AN2");
    EXPECT_STREQ(huellas.GetHuella(0).secuencia, "HUELLA");
    EXPECT_EQ(huellas.GetHuella(0).tiempo, 500);
    for (int t = 0; t < 200; ++t)
        mundo.GetDescEscenarios()->Update();
    EXPECT_EQ(huellas.GetHuella(0).tiempo, 300);

    CFlujoPrueba escrito;
    ASSERT_EQ(huellas.Serialize(1, &escrito), 0);
    EXPECT_EQ(escrito.Datos().size(), 4u + 108u);
    CGestorHuellas leidas;
    CFlujoPrueba lectura(escrito.Datos());
    ASSERT_EQ(leidas.Serialize(0, &lectura), 0);
    CFlujoPrueba reescrito;
    ASSERT_EQ(leidas.Serialize(1, &reescrito), 0);
    EXPECT_EQ(reescrito.Datos(), escrito.Datos());
    for (size_t n = 0; n < escrito.Datos().size(); n += 5) {
        CGestorHuellas h;
        CFlujoPrueba f(std::vector<uint8_t>(escrito.Datos().begin(), escrito.Datos().begin() + long(n)));
        EXPECT_NE(h.Serialize(0, &f), 0) << n;
        EXPECT_EQ(h.GetNum(), 0) << n;
    }
    for (int t = 0; t < 299; ++t)
        mundo.GetDescEscenarios()->Update();
    EXPECT_EQ(huellas.GetNum(), 1);
    mundo.GetDescEscenarios()->Update();
    EXPECT_EQ(huellas.GetNum(), 0) << "gone when its time runs out";
}

// A full list gives the place of the decal with the least time left.
TEST(GestorHuellas, AFullListReplacesTheDecalWithTheLeastTimeLeft) {
    CGestorHuellas h;
    const float pos[3] = {1, 2, 3};
    for (int i = 0; i < CGestorHuellas::MAX_HUELLAS; ++i)
        h.AddHuella(-1, pos, 0, "A.AN2", "S", 1000 - (i == 17 ? 900 : 0), -1);
    EXPECT_EQ(h.AddHuella(-1, pos, 0, "B.AN2", "S", 50, -1), 17);
    EXPECT_EQ(h.GetNum(), CGestorHuellas::MAX_HUELLAS);
    EXPECT_STREQ(h.GetHuella(17).an2, "B.AN2");
}

// The weather clock: fog counts, snow's curves, rain's lightning pattern and re-flashes, the cut-scene
// stop, the reduced form, and its saved form going on exactly as the clock never saved.
#include <gtest/gtest.h>

#include "../FlujoPrueba.h"
#include "Juego/Mundo/CMeteo.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {

void Pasos(CMeteo& m, int n) {
    for (int i = 0; i < n; ++i)
        m.Update();
}

CMeteo* Nuevo(int32_t tipo, bool cinematica = false) {
    auto* m = new CMeteo;
    m->Init(3, cinematica);
    m->SetModo(tipo);
    return m;
}

} // namespace

TEST(Meteo, NieblaSoloCuentaYLaLluviaSubeHastaElPrimerPaso) {
    std::unique_ptr<CMeteo> niebla(Nuevo(CMeteo::NIEBLA));
    Pasos(*niebla, 1000);
    EXPECT_EQ(niebla->GetContador(), 1000);
    EXPECT_EQ(niebla->GetRayo(), CMeteo::RAYO_INICIAL);
    EXPECT_EQ(niebla->GetCurvaA().valor, 0.0f);
    EXPECT_EQ(niebla->GetFila(), 0);

    std::unique_ptr<CMeteo> lluvia(Nuevo(CMeteo::LLUVIA));
    Pasos(*lluvia, 249);
    EXPECT_EQ(lluvia->GetRayo(), 200 + 249);
    lluvia->Update();
    EXPECT_LE(lluvia->GetRayo(), 7);
    EXPECT_EQ(lluvia->GetPaso(), 1);
    // Row 0's three steps of 250, then row 1's two of 350, row 2's two of 420, row 3's five of 115: back
    // to row 0.
    Pasos(*lluvia, 500);
    EXPECT_EQ(lluvia->GetFila(), 1);
    Pasos(*lluvia, 700 + 840 + 575);
    EXPECT_EQ(lluvia->GetFila(), 0);
    EXPECT_EQ(lluvia->GetPaso(), 0);
    EXPECT_EQ(lluvia->GetTickPaso(), 0);
}

TEST(Meteo, LasCurvasDeNieveVanDePuntoEnPuntoYVuelvenAlPrimero) {
    std::unique_ptr<CMeteo> m(Nuevo(CMeteo::NIEVE));
    Pasos(*m, 300);
    EXPECT_NEAR(m->GetCurvaA().valor, 0.5f * 0.6f + 0.5f * 0.4f, 1e-2f);
    // A segment's last frame may fall short of 1 by the float sum: one frame more at most.
    Pasos(*m, 2);
    EXPECT_EQ(m->GetCurvaB().anterior, 1);
    EXPECT_NEAR(m->GetCurvaB().valor, 0.7f, 1e-2f);
    // Curve A takes about 600 frames a segment; after its last point it leads back to point 1, never 0.
    bool vuelta = false;
    for (int i = 0; i < 602 * 41; ++i) {
        m->Update();
        ASSERT_GE(m->GetCurvaA().siguiente, 1);
        ASSERT_GE(m->GetCurvaB().siguiente, 1);
        vuelta |= m->GetCurvaA().anterior == 39 && m->GetCurvaA().siguiente == 1;
    }
    EXPECT_TRUE(vuelta);
    EXPECT_EQ(m->GetRayo(), CMeteo::RAYO_INICIAL);

    std::unique_ptr<CMeteo> quieta(Nuevo(CMeteo::NIEVE));
    Pasos(*quieta, 100);
    quieta->Desactiva();
    EXPECT_EQ(quieta->GetCurvaA().valor, 0.0f);
    Pasos(*quieta, 1000);
    EXPECT_EQ(quieta->GetContador(), 100);
    EXPECT_EQ(quieta->GetCurvaB().anterior, 0);
}

TEST(Meteo, AlMenosUnaVentanaEncendidaYNoMasDeCuatroReflashes) {
    std::unique_ptr<CMeteo> m(Nuevo(CMeteo::LLUVIA_FUERTE));
    int encendidos = 0, truenos = 0;
    for (int i = 0; i < 100000; ++i) {
        m->Update();
        encendidos += m->GetRayo() > 10 && m->GetRayo() < 20;
        truenos += m->GetRayo() == 17;
    }
    EXPECT_LE(m->GetReflashes(), CMeteo::MAX_REFLASHES);
    // Every step of the pattern starts at 0..7 and climbs through the lit window.
    EXPECT_GT(truenos, 100000 / 420);
    EXPECT_GE(encendidos, 9 * truenos);
}

TEST(Meteo, LaCinematicaParaElRelojSinSuBandera) {
    CMeteo::SetPreguntaCinematica([] { return true; });
    std::unique_ptr<CMeteo> parada(Nuevo(CMeteo::LLUVIA)), sigue(Nuevo(CMeteo::LLUVIA, true));
    Pasos(*parada, 10);
    Pasos(*sigue, 10);
    CMeteo::SetPreguntaCinematica(nullptr);
    EXPECT_EQ(parada->GetContador(), 0);
    EXPECT_EQ(parada->GetRayo(), CMeteo::RAYO_INICIAL);
    EXPECT_EQ(sigue->GetContador(), 10);
}

TEST(Meteo, GuardadoSigueIgualQueSinGuardarYLosCortesFallan) {
    for (int32_t tipo : {CMeteo::NIEVE, CMeteo::LLUVIA_FUERTE}) {
        std::unique_ptr<CMeteo> a(Nuevo(tipo));
        Pasos(*a, 1234);
        CMeteo b;
        bool igual = false;
        const std::vector<uint8_t> bytes = IdaYVuelta(*a, b, &igual);
        EXPECT_TRUE(igual) << tipo;
        for (int i = 0; i < 5000; ++i) {
            a->Update();
            b.Update();
            ASSERT_EQ(a->GetRayo(), b.GetRayo()) << tipo << " " << i;
            ASSERT_EQ(a->GetCurvaB().valor, b.GetCurvaB().valor) << tipo << " " << i;
        }
        EXPECT_EQ(a->GetReflashes(), b.GetReflashes());
        for (size_t n = 1; n < bytes.size(); ++n) {
            CFlujoPrueba corto(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(n)));
            CMeteo c;
            EXPECT_NE(c.Serialize(0, &corto), 0) << n;
            EXPECT_FALSE(c.IsConstruido());
        }
    }
}

TEST(Meteo, UnGuardadoConValoresImposiblesSeRechaza) {
    std::unique_ptr<CMeteo> a(Nuevo(CMeteo::NIEVE));
    Pasos(*a, 10);
    CFlujoPrueba escrito;
    ASSERT_EQ(a->Serialize(1, &escrito), 0);
    // Offsets: built 0, kind 5, pattern row 31, step 35, tick 39, curve A's next index 43, curve B's
    // previous index 63.
    struct Caso {
        size_t offset;
        int32_t valor;
    };
    for (const Caso& c : {Caso{5, 4}, Caso{5, -1}, Caso{31, 4}, Caso{35, 3}, Caso{39, 250}, Caso{43, 40},
                          Caso{43, 0}, Caso{63, 80}}) {
        std::vector<uint8_t> bytes = escrito.Datos();
        std::memcpy(&bytes[c.offset], &c.valor, 4);
        CFlujoPrueba lectura(bytes);
        CMeteo b;
        EXPECT_NE(b.Serialize(0, &lectura), 0) << c.offset << " " << c.valor;
    }
    CFlujoPrueba vacio(std::vector<uint8_t>{0});
    CMeteo b;
    EXPECT_EQ(b.Serialize(0, &vacio), 0);
    EXPECT_FALSE(b.IsConstruido());
}

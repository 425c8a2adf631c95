// Jumps and falls of the walking engine: the jump arc, placements above the floor, the jump off an edge
// with its flight, fall and landing, the landing noise and fall damage by height, a fall into water,
// and a jump that has nowhere to land.
#include "EntornoAndar.h"

#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

float g_umbralRuido = -1.0f;
float ParametroPrueba(const char* nombre, float porDefecto) {
    return std::string(nombre) == "DISTANCIA_CAIDA_CON_RUIDO" ? g_umbralRuido : porDefecto;
}

class Saltos : public EntornoAndar {
protected:
    void SetUp() override {
        plat::SetCapturaTraza(
            [](const char* l, void* u) { static_cast<std::vector<std::string>*>(u)->push_back(l); }, &trazas);
        MotorPeaton::s_parametroGlobal = &ParametroPrueba;
        g_umbralRuido = -1.0f;
    }
    void TearDown() override {
        MotorPeaton::s_parametroGlobal = &MotorPeaton::ParametroGlobalMundo;
        plat::SetCapturaTraza(nullptr, nullptr);
        EntornoAndar::TearDown();
    }
    bool Traza(const std::string& texto) const {
        return std::any_of(trazas.begin(), trazas.end(),
                           [&](const std::string& l) { return l.find(texto) != std::string::npos; });
    }
    // Ticks until the engine rests on the ground again (or the limit); the ticks taken.
    int HastaReposo(MotorPeaton* m, int limite = 300) {
        int n = 0;
        while (n < limite &&
               (m->GetEstado() == ESTADO_MOTOR_MOVIENDOSE || m->GetEstadoPeaton() != EP_LIBRE)) {
            Tick();
            ++n;
        }
        return n;
    }
    std::vector<std::string> trazas;
};

TEST(ArcoSalto, AlturaYFinDelArco) {
    struct Caso {
        float fin, apice;
        bool valido;
    };
    for (const Caso c : {Caso{-38.3671f, 30.0f, true}, Caso{-23.5f, 2.5f, true}, Caso{0.0f, 10.0f, true},
                         Caso{5.0f, 0.0f, false}, Caso{-5.0f, -1.0f, false}, Caso{20.0f, 10.0f, false},
                         Caso{NAN, 10.0f, false}}) {
        float a = 0, b = 0;
        ASSERT_EQ(c.valido, MotorPeaton::ArcoSalto(c.fin, c.apice, &a, &b)) << c.fin << " " << c.apice;
        if (!c.valido) continue;
        // At the end of the arc (t = 1) the height is the end offset; its top is the apex.
        EXPECT_NEAR(c.fin, a + b, 1e-4f);
        const float t = -b / (2 * a);
        EXPECT_NEAR(c.apice, a * t * t + b * t, 1e-3f);
    }
}

TEST_F(Saltos, ColocarMasDeTresUnidadesPorEncimaDelSueloEmpiezaUnaCaida) {
    Carga({"."});
    for (const float z : {3.0f, 3.01f, 50.0f}) {
        Andante& a = Pon("COLOCA", 50, 50);
        const float p[3] = {40, 40, z};
        EXPECT_TRUE(a.motor->Teletransporta(Celda(0, 0), p, 0, 0, 0));
        EXPECT_EQ(ESTADO_MOTOR_LLEGADO, a.motor->GetEstado());
        const bool cae = z > 3.0f;
        EXPECT_EQ(cae ? EP_CAIDA_TRAS_SALTO : EP_LIBRE, a.motor->GetEstadoPeaton()) << z;
        EXPECT_EQ(cae ? 8 : 1, a.bicho->GetPostura());
        HastaReposo(a.motor);
        EXPECT_EQ(EP_LIBRE, a.motor->GetEstadoPeaton());
        EXPECT_EQ(1, a.bicho->GetPostura());
        EXPECT_FLOAT_EQ(0.0f, a.bicho->GetPosicion()[2]);
        EXPECT_EQ(TEP_LIBRE, a.motor->GetTipoEstado());
        QuitaUltimo();
    }
    // Without a sector nothing is placed.
    Andante& a = Pon("SIN_SECTOR", 50, 50);
    const float p[3] = {40, 40, 0};
    EXPECT_FALSE(a.motor->Teletransporta(nullptr, p, 0, 0, 0));
    EXPECT_EQ(ESTADO_MOTOR_FALLIDO, a.motor->GetEstado());
    EXPECT_FLOAT_EQ(50.0f, a.bicho->GetPosicion()[0]);
}

TEST_F(Saltos, SaltoDesdeUnRiscoAterrizaConRuidoYDanoSegunLaAltura) {
    // A 60-unit ledge (L) west of open ground, and a 100-unit one (P).
    Carga({".L.P"});
    struct Caso {
        int celda;
        float umbralRuido;
        int32_t tipoObjeto; // 100: a player's unit without behaviour, hurt by any fall
        bool ruido, dano;
    };
    const Caso casos[] = {
        {1, -1.0f, 0, false, false}, {1, 60.0f, 0, true, false}, {1, 60.01f, 0, false, false},
        {1, 50.0f, 100, true, true}, {3, 50.0f, 0, true, false},
    };
    for (const Caso& c : casos) {
        trazas.clear();
        g_umbralRuido = c.umbralRuido;
        Andante& a = Pon("RISCO", 100.0f * float(c.celda) + 50.0f, 50);
        a.bicho->SetTipoObjeto(c.tipoObjeto, nullptr);
        const float alto = a.bicho->GetPosicion()[2];
        a.motor->JumpPrecipicio(Celda(c.celda, 0)->GetBorde(mapas::OESTE), 0);
        ASSERT_EQ(ESTADO_MOTOR_MOVIENDOSE, a.motor->GetEstado());
        EXPECT_EQ(EP_GIRAR_ANTES_PRECIPICIO, a.motor->GetEstadoPeaton());
        bool volo = false, cayo = false;
        for (int n = 0; n < 300 && a.motor->GetEstado() == ESTADO_MOTOR_MOVIENDOSE; ++n) {
            Tick();
            volo = volo || a.motor->GetEstadoPeaton() == EP_SALTAR_PRECIPICIO;
            cayo = cayo || a.motor->GetEstadoPeaton() == EP_CAIDA_TRAS_SALTO;
        }
        EXPECT_TRUE(volo && cayo);
        ASSERT_EQ(ESTADO_MOTOR_LLEGADO, a.motor->GetEstado()) << c.celda;
        EXPECT_EQ(Celda(c.celda - 1, 0), a.bicho->GetSector());
        EXPECT_FLOAT_EQ(0.0f, a.bicho->GetPosicion()[2]);
        EXPECT_LT(a.bicho->GetPosicion()[0], 100.0f * float(c.celda));
        EXPECT_EQ(1, a.bicho->GetPostura());
        EXPECT_EQ(c.ruido, Traza("aterriza con ruido")) << alto << " " << c.umbralRuido;
        EXPECT_EQ(c.dano, Traza("se hace dano"));
        QuitaUltimo();
    }
}

TEST_F(Saltos, SaltoAlAguaTerminaNadando) {
    Carga({"~L"});
    Andante& a = Pon("AGUA", 150, 50);
    a.motor->JumpPrecipicio(Celda(1, 0)->GetBorde(mapas::OESTE), 0);
    bool alAgua = false;
    for (int n = 0; n < 300 && a.motor->GetEstado() == ESTADO_MOTOR_MOVIENDOSE; ++n) {
        Tick();
        alAgua = alAgua || a.motor->GetEstadoPeaton() == EP_CAIDA_AL_AGUA;
    }
    EXPECT_TRUE(alAgua);
    EXPECT_EQ(ESTADO_MOTOR_LLEGADO, a.motor->GetEstado());
    EXPECT_EQ(5, a.bicho->GetPostura());
    EXPECT_EQ(1, a.motor->m_modoMarcha);
    EXPECT_EQ(Celda(0, 0), a.bicho->GetSector());
    EXPECT_TRUE(Traza("cae al agua"));
}

TEST_F(Saltos, SaltoSinOtroLadoFallaSinMoverse) {
    Carga({"L"});
    Andante& a = Pon("BORDE", 50, 50);
    const float antes[3] = {a.bicho->GetPosicion()[0], a.bicho->GetPosicion()[1], a.bicho->GetPosicion()[2]};
    // An outer edge has no far side; no edge at all is refused too.
    a.motor->JumpPrecipicio(Celda(0, 0)->GetBorde(mapas::OESTE), 0);
    EXPECT_EQ(ESTADO_MOTOR_FALLIDO, a.motor->GetEstado());
    a.motor->JumpPrecipicio(nullptr, 0);
    EXPECT_EQ(ESTADO_MOTOR_FALLIDO, a.motor->GetEstado());
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(antes[i], a.bicho->GetPosicion()[i]);
    // A flight whose countdown a corrupt record left out of range ends failed where it is.
    a.motor->SetEstado(EP_SALTAR_PRECIPICIO);
    a.motor->m_ticksAnimacion = 0xFFFFFFF0u;
    a.motor->m_estado = ESTADO_MOTOR_MOVIENDOSE;
    Tick();
    EXPECT_EQ(ESTADO_MOTOR_FALLIDO, a.motor->GetEstado());
    EXPECT_EQ(TEP_LIBRE, a.motor->GetTipoEstado());
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(antes[i], a.bicho->GetPosicion()[i]);
}

} // namespace

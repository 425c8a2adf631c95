// The interaction checks (range, 3D range, line of fire, scenario) and the trace of messages,
// impacts, blasts, effects, sounds and noises each perform form leaves.
#include "ObjetosPrueba.h"

#include "Juego/Contratos/EfectosInteraccion.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Juego/UtilesCompor/Interacciones/CInteraccion.h"
#include "Juego/UtilesCompor/Interacciones/EntradasInteraccion.h"
#include "Juego/UtilesCompor/Interacciones/Interacciones.h"
#include "Plataforma/Traza.h"
#include "tools/MapasCaminos.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

std::string Cod(uint32_t c) {
    return std::string() + char(c >> 24) + char(c >> 16) + char(c >> 8) + char(c);
}

// Writes every output as one line.
class CSalidaEspia : public ISalidaInteracciones {
public:
    std::vector<std::string> lineas;
    void Impacto(const CImpactoBala& i) override {
        Linea("impacto %.0f,%.0f suelo %d reset %d", i.pos[0], i.pos[1], i.suelo, i.reset);
    }
    void Explosion(int32_t tipo, const float* p, CSector*, CBicho* c) override {
        Linea("explosion %d %.0f,%.0f por %s", tipo, p[0], p[1], c ? c->GetNombre() : "-");
    }
    void EfectoExplosion(int32_t tipo, const float* p, CSector*, bool) override {
        Linea("efecto %d %.0f,%.0f", tipo, p[0], p[1]);
    }
    void Sonido(uint32_t c, const float* p, int32_t e, int32_t parametro, float nivel) override {
        Linea("sonido %s %.0f,%.0f esc %d par %d nivel %.2f", Cod(c).c_str(), p[0], p[1], e, parametro,
              nivel);
    }
    void Ruido(uint32_t c, const float* p, CSector*, CBicho* f) override {
        Linea("ruido %s %.0f,%.0f de %s", Cod(c).c_str(), p[0], p[1], f ? f->GetNombre() : "-");
    }

private:
    template <class... A> void Linea(const char* formato, A... a) {
        char b[160];
        std::snprintf(b, sizeof(b), formato, a...);
        lineas.emplace_back(b);
    }
};

// Two units in the fixture's hall (cells of 100 units; the hall spans x 100..1400, y 300..700).
class Interacciones : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(mapa.Crea());
        mundo.escenarios = &mapa.escenarios;
        SetSalidaInteracciones(&salida);
        ResetSonidosImpacto();
        tirador = mundo.Crea("TIRADOR", TPB_MANEJABLE);
        blanco = mundo.Crea("BLANCO", TPB_SOLDADO);
        Coloca(tirador, 150, 350);
        Coloca(blanco, 150 + 190, 350);
    }
    void TearDown() override { SetSalidaInteracciones(nullptr); }
    // Units stand 50 high, so that a line of fire runs above the floor.
    void Coloca(CBicho* b, float x, float y, float z = 0) {
        if (!b->GetVolumenColision()) {
            auto* f = new CForma;
            f->InitCilindro(50.0f, 10.0f);
            b->AsignaVolumenColision(f);
        }
        const float p[3] = {x, y, z};
        b->SetPosicion(p, mapa.a->GetSectorBajo(x, y, z + 1.0f), 0);
    }
    std::vector<std::string> Salida() {
        std::vector<std::string> r = salida.lineas;
        for (const auto& m : mundo.mensajes)
            r.push_back("mensaje " + std::to_string(m.codigo) + " a " + m.bicho);
        salida.lineas.clear();
        mundo.mensajes.clear();
        return r;
    }
    mapas::CParMapas mapa;
    CMundoObjetos mundo;
    CSalidaEspia salida;
    CBicho* tirador = nullptr;
    CBicho* blanco = nullptr;
};

TEST_F(Interacciones, RangeDependsOnTheCharacterAndTheFlagSkipsItButNotTheLine) {
    // 190 units: within any pistol range but the thief's (125).
    EXPECT_TRUE(CanDispararPistolaABicho(tirador, blanco, 0, 0, 1.0f));
    EXPECT_FALSE(CanDispararPistolaABicho(tirador, blanco, 2, 0, 1.0f));
    EXPECT_TRUE(CanDispararPistolaABicho(tirador, blanco, 2, INTER_SIN_DISTANCIA, 1.0f));
    EXPECT_FALSE(CanDispararPistolaABicho(tirador, blanco, 0, 0, 0.5f)) << "the factor scales the range";
    // Across the plateau (100 high) of the south pocket: no line of fire, whatever the flags.
    Coloca(tirador, 150, 150);
    Coloca(blanco, 450, 150);
    EXPECT_FALSE(CanDispararPistolaABicho(tirador, blanco, 0, INTER_SIN_DISTANCIA, 1.0f));
    EXPECT_TRUE(CanDispararPistolaChusmaABicho(tirador, blanco, 0, 1.0f)) << "character-7 rows check nothing";
    EXPECT_TRUE(CanDispararRifleFrancoDirectoABicho(tirador, blanco));
    EXPECT_FALSE(CanDispararRifleFrancoDirectoABicho(tirador, nullptr));
    EXPECT_FALSE(CanDispararPistolaABicho(nullptr, blanco, 0, 0, 1.0f));
}

TEST_F(Interacciones, AnotherScenarioFailsEveryDistanceCheckButTheRowsWithout) {
    const float p[3] = {250, 250, 0};
    blanco->SetPosicion(p, mapa.b->GetSectorBajo(250, 250, 1), 0);
    EXPECT_FALSE(CanDispararPistolaABicho(tirador, blanco, 0, 0, 1.0f));
    CInteraccion i;
    ASSERT_TRUE(i.SetFila(4, true, 0));
    i.SetActor(tirador);
    i.SetObjetivo(blanco);
    EXPECT_FALSE(i.TestDistancia(0, 1.0f, 1.0f));
    EXPECT_FALSE(i.TestDistancia3D(0));
}

TEST_F(Interacciones, ThreeDimensionalRangeShrinksWithTheTargetsHeight) {
    // Short rifle, range 331, factor -0.7: 100 units higher it reaches 261.
    const struct {
        float distancia2D, altura;
        bool alcanza;
    } casos[] = {{230, 100, true}, {245, 100, false}, {0, 500, false}, {330, 0, true}, {332, 0, false}};
    for (const auto& c : casos) {
        CInteraccion i;
        ASSERT_TRUE(i.SetFila(9, true, 0));
        i.SetActor(tirador);
        i.SetObjetivo(blanco);
        i.lugarObjetivo.pos[0] = i.lugarActor.pos[0] + c.distancia2D;
        i.lugarObjetivo.pos[2] = i.lugarActor.pos[2] + c.altura;
        EXPECT_EQ(i.TestDistancia3D(0), c.alcanza) << c.distancia2D << " at height " << c.altura;
    }
}

TEST_F(Interacciones, GrenadesKeepAMinimumDistance) {
    const float cerca[3] = {150 + 100, 350, 0};
    const float lejos[3] = {150 + 300, 350, 0};
    EXPECT_FALSE(CanLanzarGranadaAPunto(tirador, cerca, 0, 0, 1.0f, 1.0f));
    EXPECT_TRUE(CanLanzarGranadaAPunto(tirador, cerca, 0, 0, 1.0f, 0.5f)) << "k scales the minimum";
    EXPECT_TRUE(CanLanzarGranadaAPunto(tirador, lejos, 0, 0, 1.0f, 1.0f));
    const float fuera[3] = {-500, -500, 0};
    EXPECT_FALSE(CanLanzarGranadaDirectaAPunto(tirador, fuera));
    EXPECT_TRUE(CanLanzarGranadaDirectaAPunto(tirador, lejos));
}

TEST_F(Interacciones, PerformFormsWriteTheirTrace) {
    DispararPistolaABicho(tirador, blanco, 0, 0, 1.0f);
    EXPECT_EQ(Salida(), (std::vector<std::string>{
                            "sonido PIST 150,350 esc 0 par 1 nivel 0.75",
                            "ruido DISP 150,350 de TIRADOR",
                            "ruido PIN1 340,350 de TIRADOR",
                            "mensaje 5 a BLANCO",
                        }));

    const float punto[3] = {600, 500, 0};
    DispararPistolaAPunto(tirador, punto, 0, 0, 1.0f);
    EXPECT_EQ(Salida(), (std::vector<std::string>{
                            "impacto 600,500 suelo 1 reset 1",
                            "sonido PIST 150,350 esc 0 par 1 nivel 0.75",
                            "ruido DISP 150,350 de TIRADOR",
                            "ruido PIN1 600,500 de TIRADOR",
                            "sonido PIN1 600,500 esc 0 par 0 nivel 0.75",
                        }));

    DispararMetralletaSinImpactoAPunto(tirador, punto, 0, 0, 1.0f, 0);
    EXPECT_EQ(Salida(), (std::vector<std::string>{
                            "impacto 600,500 suelo 0 reset 1",
                            "sonido DMEL 150,350 esc 0 par 1 nivel 0.75",
                            "ruido DISP 150,350 de TIRADOR",
                            "ruido PIN1 600,500 de TIRADOR",
                        }));

    LanzarGranadaAPunto(tirador, punto, 0, 0, 1.0f);
    EXPECT_EQ(Salida(), (std::vector<std::string>{
                            "explosion 4 600,500 por TIRADOR",
                            "efecto 3 600,500",
                            "sonido EXGR 600,500 esc 0 par 1 nivel 0.75",
                            "ruido EXPL 600,500 de TIRADOR",
                        }));

    ExplotarGranadaEnPunto(punto, mapa.a->GetSectorBajo(600, 500, 1), 0, INTER_COMPRUEBA, 1.0f);
    EXPECT_EQ(Salida(), (std::vector<std::string>{
                            "explosion 4 600,500 por -",
                            "efecto 3 600,500",
                            "sonido EXGR 600,500 esc 0 par 1 nivel 0.75",
                            "ruido EXPL 600,500 de -",
                        }));
}

TEST_F(Interacciones, TheHitCarriesTheRowsCauseAndTheShootersPlace) {
    CDatosImpacto visto;
    struct CCopia : CComportamiento {
        CDatosImpacto* destino;
        void RecibeMensaje(int32_t c, void* d) override {
            if (c == MSG_IMPACTO) *destino = *static_cast<CDatosImpacto*>(d);
        }
    };
    auto* copia = new CCopia;
    copia->destino = &visto;
    delete blanco->GetComportamiento();
    blanco->SetComportamiento(copia);
    DispararRifleCortoABicho(tirador, blanco, 0, 0, 1.0f);
    EXPECT_EQ(visto.fuente, tirador);
    EXPECT_EQ(visto.causa.codigo, 5);
    EXPECT_EQ(visto.causa.valor, 100);
    EXPECT_EQ(visto.causa.fuente, tirador);
    EXPECT_EQ(visto.pos[0], 150.0f);
    EXPECT_EQ(visto.sector, tirador->GetSector());
}

TEST_F(Interacciones, ChecksRunBeforeAPerformOnlyWhenAsked) {
    Coloca(blanco, 1300, 650);
    DispararPistolaABicho(tirador, blanco, 0, INTER_COMPRUEBA, 1.0f);
    EXPECT_TRUE(Salida().empty()) << "out of range with the check flag: nothing happens";
    DispararPistolaABicho(tirador, blanco, 0, 0, 1.0f);
    EXPECT_EQ(Salida().back(), "mensaje 5 a BLANCO");
    DispararPistolaABicho(tirador, nullptr, 0, 0, 1.0f);
    EXPECT_TRUE(Salida().empty());
}

TEST_F(Interacciones, PointHitSoundsRotateThroughThreeAndPerformsLeaveATraceLine) {
    std::vector<std::string> trazas;
    plat::SetCapturaTraza(
        [](const char* l, void* u) { static_cast<std::vector<std::string>*>(u)->push_back(l); }, &trazas);
    const float punto[3] = {600, 500, 0};
    std::vector<std::string> sonidos;
    for (int n = 0; n < 4; n++) {
        DispararPistolaAPunto(tirador, punto, 0, 0, 1.0f);
        for (const std::string& l : Salida())
            if (l.rfind("sonido PIN", 0) == 0) sonidos.push_back(l.substr(7, 4));
    }
    plat::SetCapturaTraza(nullptr, nullptr);
    EXPECT_EQ(sonidos, (std::vector<std::string>{"PIN1", "PIN2", "PIN3", "PIN1"}));
    ASSERT_EQ(trazas.size(), 4u);
    EXPECT_NE(trazas[0].find("Interaccion 36: TIRADOR"), std::string::npos) << trazas[0];
}

TEST_F(Interacciones, ThrownObjectsPassOverTheSectorsToThePoint) {
    const float enSala[3] = {400, 450, 0};
    const float enMuro[3] = {150, 250, 0};
    EXPECT_TRUE(CanLanzarObjetoAPunto(tirador, enSala, 0, 0, 1.0f));
    EXPECT_FALSE(CanLanzarObjetoAPunto(tirador, enMuro, 0, 0, 1.0f)) << "the target's sector is not passable";
    const float s[3] = {150, 350, 0}, t[3] = {600, 500, 0};
    EXPECT_FALSE(TestLineaSectores(s, t, tirador->GetSector(), nullptr));
}

TEST_F(Interacciones, FromAWindowOnlyTheArcInFrontCountsAndBothPlacesSoundAndNoise) {
    CBicho* ventana = mundo.Crea("VENTANA", TPB_VENTANA);
    ventana->SetAngulo(0); // facing east
    tirador->SetVentana(ventana);
    CLugar sitio;
    sitio.pos[0] = 700;
    sitio.pos[1] = 500;
    sitio.pos[2] = 50;
    sitio.sector = mapa.a->GetSectorBajo(700, 500, 1);
    const struct {
        float x, y;
        bool puede;
    } casos[] = {{890, 500, true}, {850, 620, true}, {700, 690, false}, {510, 500, false}};
    for (const auto& c : casos) {
        Coloca(blanco, c.x, c.y);
        EXPECT_EQ(TestInteraccionVentanaBicho(11, tirador, sitio, blanco, 0, 0, 1.0f), c.puede)
            << c.x << "," << c.y;
    }
    Coloca(blanco, 890, 500);
    EjecutaInteraccionVentanaBicho(11, tirador, sitio, blanco, 0, INTER_COMPRUEBA, 1.0f);
    EXPECT_EQ(Salida(), (std::vector<std::string>{
                            "sonido PIST 150,350 esc 0 par 1 nivel 0.75",
                            "sonido PIST 700,500 esc 0 par 1 nivel 0.75",
                            "ruido DISP 150,350 de TIRADOR",
                            "ruido DISP 700,500 de TIRADOR",
                            "ruido PIN1 890,500 de TIRADOR",
                            "mensaje 5 a BLANCO",
                        }));
    const float punto[3] = {600, 500, 0};
    EjecutaInteraccionVentanaPunto(59, tirador, sitio, punto, 0, 0, 1.0f, 0);
    EXPECT_EQ(Salida().front(), "impacto 600,500 suelo 0 reset 1");
}

TEST_F(Interacciones, ADummyIsHitWhereItShowsAndItsUnitHearsIt) {
    CLugar dummy;
    dummy.pos[0] = 300;
    dummy.pos[1] = 450;
    dummy.pos[2] = 50;
    dummy.sector = mapa.a->GetSectorBajo(300, 450, 1);
    EXPECT_TRUE(TestInteraccionDummy(21, tirador, blanco, dummy, 0, 0, 1.0f));
    EjecutaInteraccionDummy(21, tirador, blanco, dummy, 0, 0, 1.0f);
    EXPECT_EQ(Salida(), (std::vector<std::string>{
                            "sonido PIST 150,350 esc 0 par 1 nivel 0.75",
                            "ruido DISP 150,350 de TIRADOR",
                            "ruido PIN1 300,450 de TIRADOR",
                            "ruido PIN1 340,350 de TIRADOR",
                            "mensaje 5 a BLANCO",
                        }));
    dummy.sector = nullptr;
    EjecutaInteraccionDummy(19, tirador, blanco, dummy, 0, 0, 1.0f);
    EXPECT_EQ(Salida(), (std::vector<std::string>{"explosion 7 300,450 por TIRADOR", "efecto 4 300,450"}))
        << "without the dummy's sector no target sound or noise";
}

} // namespace

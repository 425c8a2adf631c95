// The weapon in hand: reload times from the global parameters, draw, holster and fire as tick
// sequences, ammunition use, the machine gun's burst and the interface record.
#include "Juego/UtilesCompor/Armas/CArmaEnMano.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Contratos/EfectosInteraccion.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/UtilesCompor/Inventario/CContenedorItems.h"
#include "tests/Juego/UtilesCompor/ObjetosPrueba.h"
#include "tools/MapasCaminos.h"
#include "Plataforma/Traza.h"
#include "tests/Juego/Mundo/EntornoMundo.h"
#include "tests/Juego/UtilesCompor/UnidadPrueba.h"

#include <cmath>

using namespace prueba;

namespace {

// The owner plays what it is told; the test says how the animation ends.
struct DuenoPrueba : IDuenoArma {
    void PlayAnimacionArma(int32_t a) override { animaciones.push_back(a); }
    void StopAnimacionArma() override { ++paradas; }
    int32_t GetEstadoAnimacionArma() override { return estado; }
    std::vector<int32_t> animaciones;
    int paradas = 0;
    int32_t estado = 1;
};

// Keeps what the performed interactions hand to the world.
struct SalidaArma : ISalidaInteracciones {
    void Impacto(const CAltaImpactoBala& i) override { impactos.push_back(i); }
    bool ImpactoTrayectoria(const CImpactoTrayectoria& i) override {
        trayectorias.push_back(i);
        return true;
    }
    void Explosion(int32_t, const float*, CSector*, CBicho*) override {}
    void EfectoExplosion(int32_t, const float*, CSector*, bool) override {}
    void Sonido(uint32_t, const float*, int32_t, int32_t, float) override {}
    void Ruido(uint32_t, const float*, CSector*, CBicho*) override {}
    std::vector<CAltaImpactoBala> impactos;
    std::vector<CImpactoTrayectoria> trayectorias;
};

// The shooter (character 1: pistol and machine gun reach 250) and its target stand in the fixture's
// hall, 190 units apart.
class ArmaMano : public EntornoMundo {
protected:
    void SetUp() override {
        EntornoMundo::SetUp();
        ASSERT_TRUE(mapa.Crea());
        mundo.escenarios = &mapa.escenarios;
        SetSalidaInteracciones(&salida);
        unidad = mundo.Crea("TURVANO", TPB_MANEJABLE);
        unidad->m_numeroPersonaje = 1;
        ASSERT_EQ(unidad->CreaContenedores(true, false, nullptr), 0);
        objetivo = mundo.Crea("BLANCO", TPB_SOLDADO);
        Coloca(unidad, 150, 500);
        Coloca(objetivo, 340, 500);
        ASSERT_EQ(arma.Init(), 0);
        ASSERT_EQ(arma.SetBicho(unidad, &dueno), 0);
    }
    void TearDown() override {
        SetSalidaInteracciones(nullptr);
        SetPosVentanaBicho(unidad, nullptr);
        SetDummyBicho(unidad, nullptr);
        unidad->FreeContenedores();
        EntornoMundo::TearDown();
    }
    void Coloca(CBicho* b, float x, float y) {
        if (!b->GetVolumenColision()) {
            auto* f = new CForma;
            f->InitCilindro(50.0f, 10.0f);
            b->AsignaVolumenColision(f);
        }
        const float p[3] = {x, y, 0};
        b->SetPosicion(p, mapa.a->GetSectorBajo(x, y, 1.0f), 0);
    }
    // Puts an item of the kind with that ammunition into the unit's inventory.
    void Da(int32_t tipo, int32_t cantidad) {
        CBicho* item = mundo.Crea("ITEM", tipo, {1, cantidad});
        ASSERT_EQ(unidad->GetInventario()->Add(item), 0);
        cantidades.push_back(&mundo.Datos(item)[1]);
    }
    // Hits that reached the target.
    int Ejecutadas() {
        int n = 0;
        for (const std::string& m : mundo.Mensajes())
            n += m == "BLANCO:5";
        return n;
    }
    mapas::CParMapas mapa;
    CMundoObjetos mundo;
    SalidaArma salida;
    CBicho* unidad = nullptr;
    CBicho* objetivo = nullptr;
    std::vector<int32_t*> cantidades;
    DuenoPrueba dueno;
    CArmaEnMano arma;
};

TEST_F(ArmaMano, ReloadTimesComeFromGlobalParametersOrTheLoadFails) {
    EXPECT_EQ(arma.GetTiempoRecarga(CArmaEnMano::ARMA_PISTOLA), 25);
    EXPECT_EQ(arma.GetTiempoRecarga(CArmaEnMano::ARMA_SUBFUSIL), 12);
    EXPECT_EQ(arma.GetTiempoRecarga(99), 0);
    CParametrosGlobales vacios;

    g_pParametrosGlobales = &vacios;
    CArmaEnMano otra;
    EXPECT_EQ(otra.Init(), 1);
    EXPECT_FALSE(otra.IsInit());
    bool nombrada = false;
    for (const std::string& t : trazas)
        nombrada |= t.find("TRECARGAPISTOLA") != std::string::npos;
    EXPECT_TRUE(nombrada);
    g_pParametrosGlobales = nullptr;
    EXPECT_EQ(otra.Init(), 1);
}

TEST_F(ArmaMano, DrawAndHolsterAsTickSequences) {
    Da(CArmaEnMano::ARMA_PISTOLA, 10);
    ASSERT_EQ(arma.SetArmaActual(CArmaEnMano::ARMA_PISTOLA), 0);
    // {owner's animation state this tick, state after the tick, drawn}
    struct Paso {
        int32_t anim, estado;
        bool desenfundada;
    };
    arma.Desenfundar();
    EXPECT_EQ(dueno.animaciones.back(), ANIM_DESENFUNDAR_PISTOLA);
    for (const Paso& p : {Paso{1, 1, false}, Paso{1, 1, false}, Paso{2, 3, true}, Paso{2, 3, true}}) {
        dueno.estado = p.anim;
        arma.Update();
        EXPECT_EQ(arma.GetEstado(), p.estado);
        EXPECT_EQ(arma.IsDesenfundada(), p.desenfundada);
    }
    arma.PideEnfundar();
    dueno.estado = 2; // the request tick starts the holster whatever the owner says
    arma.Update();
    EXPECT_EQ(arma.GetOperacion(), CArmaEnMano::OP_ENFUNDAR);
    EXPECT_EQ(arma.GetEstado(), CArmaEnMano::EST_EN_CURSO);
    EXPECT_EQ(dueno.animaciones.back(), ANIM_ENFUNDAR_PISTOLA);
    arma.Update();
    EXPECT_EQ(arma.GetEstado(), CArmaEnMano::EST_TERMINADO);
    EXPECT_EQ(arma.GetArmaActual(), 0);
    EXPECT_FALSE(arma.IsDesenfundada());
    // A draw the owner reports failed.
    arma.SetArmaActual(CArmaEnMano::ARMA_PISTOLA);
    arma.Desenfundar();
    dueno.estado = 3;
    arma.Update();
    EXPECT_EQ(arma.GetEstado(), CArmaEnMano::EST_FALLIDO);
}

TEST_F(ArmaMano, AnimationsFollowWhereTheUnitStands) {
    arma.SetArmaSeleccionada(CArmaEnMano::ARMA_SUBFUSIL);
    EXPECT_EQ(arma.GetAnimacionArma(CArmaEnMano::ARMA_SUBFUSIL, CArmaEnMano::ANIM_ENFUNDAR),
              ANIM_ENFUNDAR_FG42);
    unidad->SetPostura(POSTURA_AGACHADO);
    EXPECT_EQ(arma.GetAnimacionArma(CArmaEnMano::ARMA_RIFLECORTO, CArmaEnMano::ANIM_DISPARO),
              ANIM_DISP_RIFLE_CORTO_EN_TIERRA);
    const CLugar ventana;
    SetPosVentanaBicho(unidad, &ventana);
    arma.PideEnfundar();
    arma.Update();
    EXPECT_EQ(dueno.animaciones.back(), ANIM_ENF_FG42_EN_TIERRA);
}

TEST_F(ArmaMano, FireWaitsForTheReloadAndSpendsRounds) {
    Da(CArmaEnMano::ARMA_PISTOLA, 2);
    Da(CArmaEnMano::ARMA_PISTOLA, 5);
    arma.SetContarMunicion(true);
    arma.SetArmaActual(CArmaEnMano::ARMA_PISTOLA);
    ASSERT_EQ(arma.DispararABicho(objetivo, 0), 0);
    EXPECT_EQ(Ejecutadas(), 1);
    EXPECT_EQ(*cantidades[0], 1); // the first item with rounds pays
    EXPECT_EQ(arma.DispararABicho(objetivo, 0), 1) << "refused while the shot runs";
    for (int t = 1; t < 25; ++t) {
        arma.Update();
        ASSERT_EQ(arma.GetEstado(), CArmaEnMano::EST_EN_CURSO) << t;
    }
    arma.Update();
    EXPECT_EQ(arma.GetEstado(), CArmaEnMano::EST_TERMINADO);
    ASSERT_EQ(arma.DispararABicho(objetivo, 0), 0);
    EXPECT_EQ(*cantidades[0], 0);
    // The reload countdown alone refuses a shot once another operation took over.
    arma.Desenfundar();
    EXPECT_EQ(arma.DispararABicho(objetivo, 0), 1);
    EXPECT_GT(arma.GetCuentaRecarga(), 0);
}

TEST_F(ArmaMano, AmmunitionRules) {
    arma.SetArmaActual(CArmaEnMano::ARMA_PISTOLA); // not held: refused
    EXPECT_EQ(arma.GetArmaActual(), 0);
    Da(CArmaEnMano::ARMA_PISTOLA, 0);
    ASSERT_EQ(arma.SetArmaActual(CArmaEnMano::ARMA_PISTOLA), 0);
    // Without counting, any weapon but the bazooka fires without rounds.
    EXPECT_TRUE(arma.GastaMunicion());
    arma.SetContarMunicion(true);
    EXPECT_FALSE(arma.GastaMunicion());
    EXPECT_EQ(arma.DispararABicho(objetivo, 0), 0);
    EXPECT_EQ(Ejecutadas(), 0) << "no round, no shot";
    // An unlimited item later in the list is used, and never used up.
    Da(CArmaEnMano::ARMA_PISTOLA, 3);
    Da(CArmaEnMano::ARMA_PISTOLA, CArmaEnMano::CANTIDAD_ILIMITADA);
    EXPECT_TRUE(arma.GastaMunicion());
    EXPECT_EQ(*cantidades[1], 3);
    EXPECT_EQ(*cantidades[2], CArmaEnMano::CANTIDAD_ILIMITADA);
    // A target out of range stops the shot; scripted fire skips the test.
    Coloca(objetivo, 1300, 650);
    EXPECT_FALSE(arma.CanDispararABicho(objetivo));
    arma.SetArmaSeleccionada(CArmaEnMano::ARMA_PISTOLA);
    ASSERT_EQ(arma.CambiaArmaForzada(), 0);
    EXPECT_TRUE(arma.CanDispararABicho(objetivo));
}

TEST_F(ArmaMano, WeaponChoice) {
    Da(CArmaEnMano::ARMA_ARPON, 4);
    arma.SetArmaSeleccionada(CArmaEnMano::ARMA_BAZOOKA);
    EXPECT_EQ(arma.CambiaArma(), 1);
    EXPECT_EQ(arma.GetArmaSeleccionada(), 0) << "falls back to the current weapon";
    arma.SetArmaSeleccionada(CArmaEnMano::ARMA_ARPON);
    EXPECT_EQ(arma.CambiaArma(), 0);
    EXPECT_EQ(arma.GetArmaActual(), CArmaEnMano::ARMA_ARPON);
    EXPECT_EQ(arma.SetArmaActual(0), 0);
    EXPECT_EQ(arma.GetArmaActual(), 0);
    EXPECT_EQ(arma.SetArmaActual(0), 1) << "nothing to put away";
    EXPECT_EQ(arma.SeleccionaPistola(), 1);
    Da(CArmaEnMano::ARMA_PISTOLA, 1);
    EXPECT_EQ(arma.SeleccionaPistola(), 0);
    EXPECT_EQ(arma.GetArmaSeleccionada(), CArmaEnMano::ARMA_PISTOLA);
    EXPECT_EQ(arma.Suelta(), 0);
    EXPECT_EQ(arma.Suelta(), 1);
    EXPECT_EQ(dueno.paradas, 1);
}

TEST_F(ArmaMano, InterfaceRecord) {
    Da(CArmaEnMano::ARMA_PISTOLA, 30000);
    Da(CArmaEnMano::ARMA_PISTOLA, 30000);
    Da(CArmaEnMano::ARMA_SUBFUSIL, 30000);
    Da(CArmaEnMano::ARMA_SUBFUSIL, 30000);
    Da(CArmaEnMano::ARMA_METRALLETA, 7);
    arma.SetArmaActual(CArmaEnMano::ARMA_METRALLETA);
    arma.Desenfundar();
    CInfoArma info;
    arma.FillInfoManejable(&info);
    EXPECT_EQ(info.flags, CArmaEnMano::INFO_DESENFUNDANDO | CArmaEnMano::INFO_METRALLETA);
    EXPECT_EQ(info.municion[0], 32000); // capped
    EXPECT_EQ(info.municion[5], 60000); // the sub-machine gun is not
    EXPECT_EQ(info.municion[3], 7);
    EXPECT_EQ(info.armaElegida, CArmaEnMano::ARMA_METRALLETA);
}

// The burst: seven shots on seven ticks over an arc round a centre 100 units behind the shooter,
// from three steps before the aimed direction to three after.
TEST_F(ArmaMano, MachineGunBurstSweepsItsArc) {
    Da(CArmaEnMano::ARMA_METRALLETA, 100);
    arma.SetContarMunicion(true);
    arma.SetArmaActual(CArmaEnMano::ARMA_METRALLETA);
    ASSERT_EQ(arma.DispararAPunto(350, 500, 0, 0), 0);
    EXPECT_TRUE(arma.IsRafagaPendiente());
    EXPECT_NEAR(arma.GetOrigenRafaga().x, 50, 1e-3);
    EXPECT_NEAR(arma.GetRadioRafaga(), 300, 1e-3);
    // 2 r sin 3 degrees is 31.4 units: above 30, the step is narrowed to 15 units.
    const double paso = double(int32_t(arma.GetPasoRafaga())) * M_PI / 2147483648.0;
    EXPECT_NEAR(paso, std::atan2(15.0, std::sqrt(300.0 * 300.0 - 15.0)), 1e-5);
    std::vector<double> angulos;
    for (int t = 0; t < 7; ++t) {
        arma.Update();
        ASSERT_EQ(salida.impactos.size(), size_t(t + 1)) << "one bullet impact a tick";
        const CAltaImpactoBala& i = salida.impactos.back();
        EXPECT_EQ(i.reset, 1) << "the burst's point row sends no hit";
        angulos.push_back(std::atan2(i.pos[1] - 500.0, i.pos[0] - 50.0));
        EXPECT_EQ(salida.trayectorias.size(), t >= 4 ? 1u : 0u) << "made with the fifth shot";
    }
    EXPECT_FALSE(arma.IsRafagaPendiente());
    EXPECT_EQ(arma.GetOperacion(), CArmaEnMano::OP_NINGUNA);
    EXPECT_EQ(*cantidades[0], 93);
    for (int i = 0; i < 7; ++i)
        EXPECT_NEAR(angulos[size_t(i)], (i - 3) * paso, 1e-4) << i;
}

TEST_F(ArmaMano, BurstFromAWindowMakesTheTrajectoryImpactFirst) {
    Da(CArmaEnMano::ARMA_METRALLETA, 100);
    arma.SetArmaActual(CArmaEnMano::ARMA_METRALLETA);
    CBicho* ventana = mundo.Crea("VENTANA", TPB_VENTANA);
    ventana->SetAngulo(0x40000000); // facing north
    unidad->SetVentana(ventana);
    CDummy dummy;
    dummy.pos[0] = 150, dummy.pos[1] = 400;
    SetDummyBicho(unidad, &dummy);
    SetDummyMostrado(unidad, true);
    CLugar sitio;
    sitio.pos[0] = 150, sitio.pos[1] = 400, sitio.pos[2] = 50;
    sitio.sector = mapa.a->GetSectorBajo(150, 400, 1);
    SetPosVentanaBicho(unidad, &sitio);
    ASSERT_EQ(arma.DispararAPunto(150, 600, 10, 1), 0);
    EXPECT_EQ(dummy.animacion, ANIM_VENTANA_DISPARAR_Z);
    // From the dummy, aiming north: the centre lies 100 units south of it.
    EXPECT_NEAR(arma.GetOrigenRafaga().y, 300, 1e-3);
    arma.Update();
    ASSERT_EQ(salida.impactos.size(), 1u);
    EXPECT_EQ(salida.impactos[0].ventana, 1);
    EXPECT_EQ(salida.impactos[0].suelo, 1);
    EXPECT_FLOAT_EQ(salida.impactos[0].pos[2], 60);
    EXPECT_EQ(salida.trayectorias.size(), 1u);
    for (int t = 0; t < 6; ++t)
        arma.Update();
    EXPECT_EQ(salida.trayectorias.size(), 1u);
    EXPECT_EQ(salida.impactos.size(), 7u);
    SetDummyMostrado(unidad, false);
}

} // namespace

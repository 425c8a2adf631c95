// The noise manager: the kinds by code, the three lists and their ageing, echoes, the radius
// override, hearing, and the saved form with its checks.
#include "EntornoSentidos.h"

#include "Juego/Comportamientos/AS_Sentidos/Oido.h"
#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Mundo/CGestorRuidos.h"
#include "utils/Grabacion/CFlujoMemoria.h"
#include "utils/LittleEndian.h"

#include <cstring>
#include <vector>

namespace {

class Ruidos : public EntornoSentidos {
protected:
    void SetUp() override {
        EntornoSentidos::SetUp();
        Carga(Jugador("OYENTE", 50, 150) + " " + Jugador("FUENTE", 450, 150));
        oyente = Bicho("OYENTE");
        fuente = Bicho("FUENTE");
        sector = fuente->GetSector();
        g.Init();
    }
    // The counts of the live, new and ended lists.
    std::vector<int32_t> Listas() const { return {g.GetNumRuidos(), g.GetNumNuevos(), g.GetNumTerminados()}; }

    CGestorRuidos g;
    CBicho* oyente = nullptr;
    CBicho* fuente = nullptr;
    CSector* sector = nullptr;
    const float pos[3] = {450, 150, 0};
};

std::vector<uint8_t> Graba(CGestorRuidos& g) {
    CFlujoMemoriaEscritura f(64, 64);
    EXPECT_EQ(g.Serialize(1, &f), 0);
    return {f.GetDatos(), f.GetDatos() + f.GetTamano()};
}

} // namespace

// What happens to a noise raised during the creatures' steps of tick T, step by step.
TEST_F(Ruidos, ListsAgeANoiseByItsKindsLifetime) {
    struct Caso {
        const char* nombre;
        bool (*raise)(CGestorRuidos&, const float*, CSector*, CBicho*);
        std::vector<std::vector<int32_t>> pasos; // {live, new, ended} after each step
    };
    const Caso casos[] = {
        {"DISP lives one tick",
         [](CGestorRuidos& g, const float* p, CSector* s, CBicho* f) {
             return g.AddRuido(Cod("DISP"), p, s, f);
         },
         {{1, 0, 0}, {0, 0, 1}, {0, 0, 0}}},
        {"lifetime 0 is never heard",
         [](CGestorRuidos& g, const float* p, CSector* s, CBicho* f) {
             return g.AddRuidoTipo(1, 100, p, s, f, 0);
         },
         {{0, 0, 1}, {0, 0, 0}}},
        {"PAPE stays until ended",
         [](CGestorRuidos& g, const float* p, CSector* s, CBicho* f) {
             return g.CreateRuido(Cod("PAPE"), p, s, f) != nullptr;
         },
         {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}}},
        {"ended while new goes straight out",
         [](CGestorRuidos& g, const float* p, CSector* s, CBicho* f) {
             CRuido* r = g.CreateRuido(Cod("PAPE"), p, s, f);
             return r && g.EndRuido(r);
         },
         {{0, 0, 1}, {0, 0, 0}}},
    };
    for (const Caso& c : casos) {
        g.Free();
        g.Init();
        ASSERT_TRUE(c.raise(g, pos, sector, fuente)) << c.nombre;
        EXPECT_EQ(Listas(), (std::vector<int32_t>{0, 1, 0})) << c.nombre;
        for (size_t i = 0; i < c.pasos.size(); ++i) {
            g.Update();
            EXPECT_EQ(Listas(), c.pasos[i]) << c.nombre << " step " << i + 1;
        }
    }
}

TEST_F(Ruidos, RaisingRefusesWhatTheTableDoesNotAllow) {
    EXPECT_FALSE(g.AddRuido(Cod("DISP"), pos, nullptr, fuente)) << "no sector";
    EXPECT_FALSE(g.AddRuido(Cod("NADA"), pos, sector, fuente)) << "unknown code";
    EXPECT_EQ(g.CreateRuido(Cod("DISP"), pos, sector, fuente), nullptr)
        << "a one-tick row is no persistent noise";
    EXPECT_FALSE(g.EndRuido(nullptr));
    EXPECT_EQ(g.GetRadio(Cod("NADA")), -1.0f);
    // The row's kind and squared radius reach the record; ids count up from 0.
    ASSERT_TRUE(g.AddRuido(Cod("EXPL"), pos, sector, fuente));
    ASSERT_TRUE(g.AddRuido(Cod("PUAL"), pos, sector, fuente));
    g.Update();
    ASSERT_EQ(g.GetNumRuidos(), 2);
    EXPECT_EQ(g.GetRuido(0)->tipo, 8);
    EXPECT_EQ(g.GetRuido(0)->radio2, 600.0f * 600.0f);
    EXPECT_EQ(g.GetRuido(1)->id, 1);
    EXPECT_EQ(g.GetRuido(1)->vida, -1);
    EXPECT_EQ(g.GetIndice(g.GetRuido(1)), 1);
    EXPECT_EQ(g.GetRuido(2), nullptr);
}

TEST_F(Ruidos, RadiusOverrideAndEchoes) {
    const float antes = g.GetRadio(Cod("DISP"));
    g.SetRadio(Cod("DISP"), 900.0f);
    g.SetRadio(Cod("____"), 5.0f); // what a three-letter code reads as: no row
    ASSERT_TRUE(g.AddRuido(Cod("DISP"), pos, sector, fuente));
    const float punto[3] = {10, 20, 0};
    CRuido base;
    base.codigo = Cod("ALAR");
    base.tipo = 5;
    base.fuente = fuente;
    base.vida = 1;
    g.AddEco(base, punto, oyente->GetSector());
    g.Update();
    g.SetRadio(Cod("DISP"), antes); // the table is the process's
    ASSERT_EQ(g.GetNumRuidos(), 2);
    EXPECT_EQ(g.GetRuido(0)->radio2, 810000.0f);
    const CRuido* eco = g.GetRuido(1);
    EXPECT_TRUE(eco->IsEco());
    EXPECT_EQ(eco->codigo, Cod("ALAR"));
    EXPECT_EQ(eco->fuente, fuente);
    EXPECT_EQ(eco->pos[0], 10.0f);
    EXPECT_NE(eco->id, g.GetRuido(0)->id);
    CRuido reac;
    reac.radio2 = 1e8f * 1e8f;
    EXPECT_FALSE(reac.IsEco()) << "the REAC row's squared radius is no echo";
}

// The demo's cellar names the outdoor scenario as resonant: its shots and alarms echo at the centre of
// the outdoor first sector (50, 50) and are heard anywhere outdoors; other kinds and outdoor noises do not.
TEST_F(Ruidos, ShotsAndAlarmsInTheCellarEchoOutdoors) {
    CEscenario* sotano = mundo.GetEscenarioPorNombre("INTERIOR");
    ASSERT_NE(sotano, nullptr);
    CSector* abajo = sotano->GetSectorPorIndice(0);
    const float p[3] = {150, 50, 0};
    struct Caso {
        const char* codigo;
        CSector* sector;
        int32_t registros;
    };
    for (const Caso& c : {Caso{"DISP", abajo, 2}, Caso{"ALAR", abajo, 2}, Caso{"EXPL", abajo, 1},
                          Caso{"DECO", abajo, 1}, Caso{"DISP", sector, 1}}) {
        g.Free();
        g.Init();
        if (std::strcmp(c.codigo, "DECO") == 0)
            ASSERT_NE(g.CreateRuido(Cod(c.codigo), p, c.sector, fuente), nullptr);
        else
            ASSERT_TRUE(g.AddRuido(Cod(c.codigo), p, c.sector, fuente)) << c.codigo;
        EXPECT_EQ(g.GetNumNuevos(), c.registros) << c.codigo;
    }
    // A shot in the cellar: the echo lies outdoors, keeps the shot's code and source, and an outdoor
    // hearer far from its point hears it.
    g.Free();
    g.Init();
    ASSERT_TRUE(g.AddRuidoTipo(1, 50.0f, p, abajo, fuente, 1));
    g.Update();
    ASSERT_EQ(g.GetNumRuidos(), 2);
    const CRuido* eco = g.GetRuido(1);
    EXPECT_TRUE(eco->IsEco());
    EXPECT_EQ(eco->sector, mundo.GetEscenarioPorNombre("EXTERIOR")->GetSectorPorIndice(0));
    EXPECT_FLOAT_EQ(eco->pos[0], 50.0f);
    EXPECT_FLOAT_EQ(eco->pos[1], 50.0f);
    EXPECT_EQ(eco->fuente, fuente);
    Oido oido;
    oido.SetBicho(oyente);
    oido.SetGestor(&g);
    Coloca(oyente, 750, 450);
    oido.Update();
    ASSERT_EQ(oido.GetRuidos().size(), 1u);
    EXPECT_TRUE(oido.GetRuidos()[0]->IsEco());
}

// Hearing ignores walls: only scenario, source and the squared 3D distance count.
TEST_F(Ruidos, AHearerAtExactlyTheRadiusHearsAndOneUnitBeyondDoesNot) {
    Oido oido;
    oido.SetBicho(oyente);
    oido.SetGestor(&g);
    ASSERT_TRUE(g.AddRuidoTipo(1, 100.0f, pos, sector, fuente, 5));
    ASSERT_TRUE(g.AddRuidoTipo(1, 100.0f, pos, sector, oyente, 5)); // his own
    g.Update();
    struct Caso {
        float x, y;
        size_t oidos;
    };
    for (const Caso& c : {Caso{350, 150, 1}, Caso{349, 150, 0}, Caso{450, 250, 1}, Caso{450, 251, 0}}) {
        Coloca(oyente, c.x, c.y);
        oido.Update();
        EXPECT_EQ(oido.GetRuidos().size(), c.oidos) << c.x << " " << c.y;
    }
    // An echo is heard anywhere in its scenario.
    CRuido eco = *g.GetRuido(0);
    g.AddEco(eco, pos, sector);
    g.Update();
    Coloca(oyente, 50, 50);
    oido.Update();
    ASSERT_EQ(oido.GetRuidos().size(), 1u);
    EXPECT_TRUE(oido.GetRuidos()[0]->IsEco());
}

TEST_F(Ruidos, SavedManagerRoundTripsAndKeepsPositionsInTheLiveList) {
    CGestorRuidos vacio;
    EXPECT_EQ(Graba(vacio), std::vector<uint8_t>{0}) << "not initialised: one byte";
    ASSERT_TRUE(g.AddRuido(Cod("DISP"), pos, sector, fuente));
    CRuido* persistente = g.CreateRuido(Cod("RATA"), pos, sector, nullptr);
    ASSERT_NE(persistente, nullptr);
    persistente->handle = oyente;
    g.Update();
    ASSERT_TRUE(g.AddRuido(Cod("ALAR"), pos, sector, oyente)); // still new
    const std::vector<uint8_t> a = Graba(g);
    CGestorRuidos leido;
    CFlujoBytes f(a);
    ASSERT_EQ(leido.Serialize(0, &f), 0);
    EXPECT_EQ(Graba(leido), a);
    ASSERT_EQ(leido.GetNumRuidos(), 2);
    EXPECT_EQ(leido.GetIndice(leido.GetRuido(1)), g.GetIndice(persistente));
    EXPECT_EQ(leido.GetRuido(1)->handle, oyente);
    EXPECT_EQ(leido.GetRuido(0)->fuente, fuente);
    EXPECT_EQ(leido.GetRuido(0)->sector, sector);
    EXPECT_EQ(leido.GetNumNuevos(), 1);

    // Every cut fails and leaves an empty manager that is not initialised.
    for (size_t n = 0; n < a.size(); ++n) {
        CFlujoBytes corto(std::vector<uint8_t>(a.begin(), a.begin() + std::ptrdiff_t(n)));
        CGestorRuidos m;
        m.Init();
        ASSERT_NE(m.Serialize(0, &corto), 0) << n;
        EXPECT_FALSE(m.IsInicializado());
        EXPECT_EQ(m.GetNumRuidos() + m.GetNumNuevos() + m.GetNumTerminados(), 0);
    }
    // A count out of bounds and a creature the world does not know fail the same way.
    std::vector<uint8_t> malo = a;
    malo[1] = 0xFF, malo[4] = 0x7F;
    CFlujoBytes f2(malo);
    EXPECT_NE(leido.Serialize(0, &f2), 0);
    EXPECT_FALSE(leido.IsInicializado());
}

// Saved counters at the ends of their range: the id counter at the largest id goes on from 0, and a
// lifetime below -1 (for ever) is refused rather than counted down past the smallest integer.
TEST_F(Ruidos, SavedCountersAtTheirLimitsLoadSafelyOrFail) {
    ASSERT_TRUE(g.AddRuidoTipo(1, 100, pos, sector, fuente, 10));
    g.Update();
    const std::vector<uint8_t> a = Graba(g);
    ASSERT_EQ(a[1], 1) << "one live noise, its record first";
    ASSERT_EQ(le::LoadI32(a.data() + 5 + 28), 9) << "its lifetime, one tick spent";

    std::vector<uint8_t> tope = a;
    le::Store32(tope.data() + tope.size() - 4, uint32_t(INT32_MAX));
    CGestorRuidos leido;
    CFlujoBytes f(tope);
    ASSERT_EQ(leido.Serialize(0, &f), 0);
    ASSERT_TRUE(leido.AddRuidoTipo(1, 100, pos, sector, fuente, 10));
    ASSERT_TRUE(leido.AddRuidoTipo(1, 100, pos, sector, fuente, 10));
    leido.Update();
    ASSERT_EQ(leido.GetNumRuidos(), 3);
    EXPECT_EQ(leido.GetRuido(1)->id, INT32_MAX);
    EXPECT_EQ(leido.GetRuido(2)->id, 0);

    for (const int32_t vida : {INT32_MIN, -2}) {
        std::vector<uint8_t> muerto = a;
        le::Store32(muerto.data() + 5 + 28,
                    uint32_t(vida)); // after the list's count: id, code, kind, radius, position
        CFlujoBytes f2(muerto);
        CGestorRuidos m;
        EXPECT_NE(m.Serialize(0, &f2), 0) << vida;
    }
    std::vector<uint8_t> negativo = a;
    le::Store32(negativo.data() + negativo.size() - 4, uint32_t(-5));
    CFlujoBytes f3(negativo);
    EXPECT_NE(leido.Serialize(0, &f3), 0);
}

// Who hears and from where: a carried listener from his carrier's place, a dead one not at all, one
// leaning out of a window also at the window's standing place in the scenario beyond; each noise heard
// tells its maker's sighting word which side heard it.
TEST_F(Ruidos, TheListenerHearsFromHisCarrierHisWindowAndMarksTheMakersWordBySide) {
    SetMundo(nullptr);
    mundo.Free();
    Carga(Guardia("GUARDIA", 50, 150, 0) + " " + Jugador("FUENTE", 450, 150) + " " + Jugador("CARRO", 420, 150));
    CBicho* guardia = Bicho("GUARDIA");
    fuente = Bicho("FUENTE");
    CBicho* carro = Bicho("CARRO");
    sector = fuente->GetSector();
    CSector* sotano = mundo.GetEscenarioPorNombre("INTERIOR")->GetSectorPorIndice(0);
    const float abajo[3] = {150, 50, 0};
    g.Free();
    g.Init();
    // Decoys: they do not echo.
    ASSERT_TRUE(g.AddRuidoTipo(6, 100.0f, pos, sector, fuente, 5));
    ASSERT_TRUE(g.AddRuidoTipo(6, 100.0f, abajo, sotano, fuente, 5));
    g.Update();
    ASSERT_EQ(g.GetNumRuidos(), 2);
    const size_t numVivos = size_t(g.GetNumRuidos());
    Oido oido;
    oido.SetBicho(guardia);
    oido.SetGestor(&g);
    const float lejos[3] = {50, 150, 0}, junto[3] = {430, 150, 0};
    CLugar ventana;
    ventana.sector = sotano;
    std::memcpy(ventana.pos, abajo, sizeof ventana.pos);
    ventana.pos[0] += 60;
    struct Caso {
        const char* que;
        bool llevado, muerto, asomado;
        const float* donde;
        size_t oidos;
    };
    for (const Caso& c : {Caso{"far off, on his own feet", false, false, false, lejos, 0},
                          Caso{"beside the decoy", false, false, false, junto, 1},
                          Caso{"dead beside it", false, true, false, junto, 0},
                          Caso{"carried beside it", true, false, false, lejos, 1},
                          Caso{"carried by a dead carrier", true, true, false, lejos, 0},
                          Caso{"at a window over the cellar", false, false, true, lejos, 1}}) {
        fuente->m_avistamientos = 0;
        guardia->SetPosicion(c.donde, sector, 0);
        guardia->SetPadre(nullptr);
        guardia->Flags(11) &= ~EST_INACTIVO;
        carro->Flags(11) &= ~EST_INACTIVO;
        guardia->m_pVentana = nullptr;
        SetPosVentanaBicho(guardia, nullptr);
        if (c.llevado) {
            guardia->SetPosicion(lejos, nullptr, 0);
            guardia->SetPadre(carro);
        }
        // Who hears is dead: the carrier when he is carried.
        if (c.muerto) (c.llevado ? carro : guardia)->Flags(11) |= EST_INACTIVO;
        if (c.asomado) {
            guardia->m_pVentana = carro; // any object: only the standing place is read
            SetPosVentanaBicho(guardia, &ventana);
        }
        oido.Update();
        ASSERT_EQ(oido.GetRuidos().size(), c.oidos) << c.que;
        EXPECT_EQ(fuente->m_avistamientos, c.oidos ? 1u << (23 + guardia->GetBando()) : 0u) << c.que;
    }
    EXPECT_EQ(size_t(g.GetNumRuidos()), numVivos);
    guardia->m_pVentana = nullptr;
    SetPosVentanaBicho(guardia, nullptr);
    guardia->SetPadre(nullptr);
    carro->Flags(11) &= ~EST_INACTIVO;
}

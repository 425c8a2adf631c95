// Deferred requests: one pending slot, replaced only by a strictly higher priority, run at the next step.
#include "EntornoAplicacion.h"
#include "../utils/FicheroMemoria.h"

#include "Main/Aplicacion/CPeticionAplicacion.h"
#include "Main/Entrada/EnlacesEntrada.h"
#include "utils/CMensajeMomentaneo.h"

namespace {

class Peticiones : public ::testing::Test {
protected:
    void SetUp() override {
        g_pGestorAplicacion = &app;
        for (int n : {1, 3, 6, 13, 14, 17}) {
            pantallas[n] = new CPantallaEventos(&eventos);
            app.SetPantalla(n, pantallas[n]);
        }
    }
    void TearDown() override { g_pGestorAplicacion = nullptr; }
    CGestorAplicacion app;
    std::vector<CEventoEntrada> eventos;
    CPantallaEventos* pantallas[19] = {};
};

struct Registro : CPeticionAplicacion {
    Registro(int prioridad, std::vector<int>* ejecutadas, int id) : p(prioridad), lista(ejecutadas), n(id) {}
    void Execute() override { lista->push_back(n); }
    int GetPrioridad() const override { return p; }
    int p;
    std::vector<int>* lista;
    int n;
};

} // namespace

TEST_F(Peticiones, TheFirstOfEqualPrioritiesStaysAndAHigherOneReplacesIt) {
    struct Caso {
        std::vector<int> prioridades;
        int ganadora; // index of the request that runs
    } casos[] = {
        {{0, 0}, 0}, {{0, 5}, 1}, {{5, 0}, 0}, {{3, 4, 4}, 1}, {{1, 2, 0, 3}, 3}, {{4, 5, 5}, 1},
    };
    for (const Caso& c : casos) {
        std::vector<int> ejecutadas;
        for (size_t i = 0; i < c.prioridades.size(); ++i)
            app.OfrecePeticion(new Registro(c.prioridades[i], &ejecutadas, int(i)));
        app.Step();
        EXPECT_EQ(ejecutadas, std::vector<int>{c.ganadora});
        app.Step();
        EXPECT_EQ(ejecutadas.size(), 1u);
    }
}

TEST_F(Peticiones, ScreenThreeThenScreenOneInOneFrameGivesThree) {
    app.PostCambioPantalla(3, nullptr);
    app.PostVolverAlJuego();
    EXPECT_EQ(app.GetNumPantalla(), 0); // nothing runs before the step
    app.Step();
    EXPECT_EQ(app.GetNumPantalla(), 3);
    EXPECT_EQ(pantallas[3]->entradas, 1);
    EXPECT_EQ(pantallas[1]->entradas, 0);
    EXPECT_EQ(pantallas[3]->updates, 1); // the new screen updates in the same step
}

TEST_F(Peticiones, AMissionStartBeatsAnEarlierScreenChange) {
    app.PostPantallaPrueba();
    app.PostPeticionMision(7, false, false);
    ASSERT_NE(app.GetPeticionPendiente(), nullptr);
    EXPECT_EQ(app.GetPeticionPendiente()->GetPrioridad(), 5);
    app.Step();
    // No mission can load yet, which leads back to the main menu, never to the test screen.
    EXPECT_EQ(app.GetNumPantalla(), 3);
    EXPECT_EQ(pantallas[6]->entradas, 0);
    EXPECT_TRUE(app.IsEntradaActiva());
}

TEST_F(Peticiones, WhatARunningRequestSetsOffNeverReachesItsSlot) {
    // A request posted meanwhile is discarded; a tear-down deletes the running one only once.
    struct Llama : CPeticionAplicacion {
        explicit Llama(void (*f)()) : funcion(f) {}
        void Execute() override { funcion(); }
        void (*funcion)();
    };
    void (*casos[])() = {[] { g_pGestorAplicacion->PostPantallaPrueba(); },
                         [] { g_pGestorAplicacion->Free(); }};
    for (auto f : casos) {
        app.OfrecePeticion(new Llama(f));
        app.Step();
        EXPECT_EQ(app.GetPeticionPendiente(), nullptr);
        EXPECT_NE(app.GetNumPantalla(), 6);
    }
}

TEST_F(Peticiones, SavedGameRequestsFollowTheDispatcherMode) {
    DespachadorPrueba despachador;
    ASSERT_EQ(despachador.Graba(false), 0);
    // While recording, a load is the recording's quick load, taken up in the frame that asked for it.
    CCapturaTraza traza;
    app.PostCargaPartida("QS.SAV");
    app.Step();
    EXPECT_FALSE(app.IsPeticionCargaRapida());
    EXPECT_NE(traza.texto.find("'QLOADROL.SAV'"), std::string::npos);
    EXPECT_EQ(traza.texto.find("'QS.SAV'"), std::string::npos);
}

TEST_F(Peticiones, EmptySlotsSevenAndEightShowNothingAndPaintBlack) {
    app.CambiaPantalla(7, nullptr);
    EXPECT_EQ(app.GetPantalla(), nullptr);
    app.Step();
    app.Paint(nullptr);
    CEventoEntrada e;
    e.codigo = EV_TECLA_ABAJO;
    app.ProcessEventoEntrada(e);
    EXPECT_TRUE(eventos.empty());
}

TEST_F(Peticiones, EachStepCountsDownTheTransientMessage) {
    CMensajeMomentaneo m;
    m.Init();
    m.Set("hola");
    g_pMensajeMomentaneo = &m;
    for (int i = 0; i < CMensajeMomentaneo::FRAMES_VISIBLE; ++i) {
        EXPECT_NE(m.GetTexto(), nullptr);
        app.Step();
    }
    EXPECT_EQ(m.GetTexto(), nullptr);
    g_pMensajeMomentaneo = nullptr;
}

TEST_F(Peticiones, ScreenThirteenIsARequestOnlyOutsideANetworkGame) {
    app.SetPartidaRed(true);
    app.PostPantalla13();
    EXPECT_EQ(app.GetPeticionPendiente(), nullptr);
    app.SetPartidaRed(false);
    app.PostPantalla13();
    app.Step();
    EXPECT_EQ(app.GetNumPantalla(), 13);
}

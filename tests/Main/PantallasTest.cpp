// Screens as the application drives them: the order of a switch, of a frame's step and paint, and which
// input reaches the current screen.
#include "EntornoAplicacion.h"

#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "Main/Aplicacion/CPeticionAplicacion.h"
#include "Plataforma/Teclado.h"

#include <string>
#include <vector>

namespace {

// A screen that writes every call it receives, with its number, into one shared journal.
class CPantallaDiario : public CPantalla {
public:
    // The journal is borrowed, not owned: every screen of a test appends to the same vector, which
    // is what puts the calls of different screens in one order.
    CPantallaDiario(int numero, std::vector<std::string>* diario) : m_numero(numero), m_pDiario(diario) {}
    void Update() override { Anota("Update"); }
    void Draw(CSuperficieDibujo*) override { Anota("Draw"); }
    bool OnInput(const CEventoEntrada&) override {
        Anota("OnInput");
        return true;
    }
    void OnRatonFuera() override { Anota("OnRatonFuera"); }
    void OnCapturaPerdida() override { Anota("OnCapturaPerdida"); }
    void Enter() override { Anota("Enter"); }
    void Leave() override { Anota("Leave"); }
    int SetArgumento(void*) override {
        Anota("SetArgumento");
        // The result depends on the screen's number, so a caller can tell which screen took the
        // argument: screen 1 gives 41, screen 3 gives 43.
        return 40 + m_numero;
    }
    int GetCursor() override {
        Anota("GetCursor");
        return 0;
    }

private:
    // Entries look like "3:Leave". The tests compare them as exact strings, so a change of format
    // here breaks every expected list.
    void Anota(const char* op) { m_pDiario->push_back(std::to_string(m_numero) + ":" + op); }
    int m_numero;
    std::vector<std::string>* m_pDiario;
};

// Journals its own run before it switches, so the entries of the switch must come after
// "peticion".
struct PeticionDiario : CPeticionAplicacion {
    explicit PeticionDiario(std::vector<std::string>* d) : diario(d) {}
    void Execute() override {
        diario->push_back("peticion");
        g_pGestorAplicacion->CambiaPantalla(1, nullptr);
    }
    std::vector<std::string>* diario;
};

class Pantallas : public ::testing::Test {
protected:
    void SetUp() override {
        // PeticionDiario reaches the application through this global, so it has to point at the
        // fixture's own object before any step.
        g_pGestorAplicacion = &app;
        app.SetLimitador(false);
        // Only slots 1 and 3 are filled; the switch test relies on slot 8 staying empty.
        for (int n : {1, 3})
            app.SetPantalla(n, new CPantallaDiario(n, &diario));
        app.CambiaPantalla(3, nullptr);
        // Drops what the switch to screen 3 wrote, so each test starts on screen 3 with an empty
        // journal.
        diario.clear();
    }
    void TearDown() override { g_pGestorAplicacion = nullptr; }
    CGestorAplicacion app;
    std::vector<std::string> diario;
};

using Lista = std::vector<std::string>;

} // namespace

TEST_F(Pantallas, ASwitchLeavesThenEntersThenHandsTheArgument) {
    int argumento = 0;
    EXPECT_EQ(app.CambiaPantalla(1, &argumento), 41);
    EXPECT_EQ(diario, (Lista{"3:Leave", "1:Enter", "1:SetArgumento"}));
    EXPECT_EQ(app.GetNumPantalla(), 1);
    EXPECT_EQ(app.GetNumPantallaAnterior(), 3);
    diario.clear();
    // Without an argument, or towards an empty slot, there is nothing to hand over.
    EXPECT_EQ(app.CambiaPantalla(3, nullptr), 0);
    // The empty slot is still a real switch: screen 3 is left and becomes the previous one, but
    // with no screen to take the argument the result is 0.
    EXPECT_EQ(app.CambiaPantalla(8, &argumento), 0);
    // Covers both switches since the clear: the first two entries come from going to 3, the last
    // from going to 8.
    EXPECT_EQ(diario, (Lista{"1:Leave", "3:Enter", "3:Leave"}));
    EXPECT_EQ(app.GetNumPantallaAnterior(), 3);
}

TEST_F(Pantallas, AStepRunsTheRequestBeforeTheNewScreenUpdates) {
    app.OfrecePeticion(new PeticionDiario(&diario));
    app.Step();
    // Screen 3 gets no Update in this step, and SetArgumento is absent because the request passes
    // a null argument.
    EXPECT_EQ(diario, (Lista{"peticion", "3:Leave", "1:Enter", "1:Update", "1:GetCursor"}));
    EXPECT_EQ(app.GetPeticionPendiente(), nullptr);
}

TEST_F(Pantallas, InputReachesTheScreenOnlyWhileItIsTaken) {
    CEventoEntrada mover;
    mover.codigo = EV_RATON_MOVER;
    mover.teclaX = 12;
    // For a mouse move this field carries the y coordinate, read back below as -3, so the sign
    // must survive.
    mover.repeticionY = -3;
    auto entrega = [&] {
        app.ProcessEventoEntrada(mover);
        app.OnRatonFuera();
        app.OnCapturaPerdida();
    };
    app.SetEntradaActiva(false);
    entrega();
    // None of the three deliveries may get through, and the empty journal means the last check
    // sees only the second round.
    EXPECT_TRUE(diario.empty());
    // The position is kept all the same.
    int32_t x = 0, y = 0;
    app.GetPosicionRaton(&x, &y);
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, -3);

    app.SetEntradaActiva(true);
    app.StartPruebaRendimiento(); // a measuring test drops events, not the window's notices
    entrega();
    EXPECT_EQ(diario, (Lista{"3:OnRatonFuera", "3:OnCapturaPerdida"}));
}

TEST_F(Pantallas, PaintDrawsByTheDispatcherModeAndTheDrawingSwitch) {
    CSuperficieDibujo superficie;
    // Counts every journal entry, not just Draw, so any other screen call made by Paint would also
    // upset the totals.
    auto dibujos = [&](int frames) {
        diario.clear();
        for (int i = 0; i < frames; ++i)
            app.Paint(&superficie);
        return int(diario.size());
    };
    EXPECT_EQ(dibujos(3), 0); // without a dispatcher nothing is drawn

    // The dispatcher is never handed to the application here; its construction alone is enough for
    // Paint to start drawing.
    DespachadorPrueba despachador;
    CGestorEventosEntrada& ge = despachador.ge;
    EXPECT_EQ(dibujos(3), 3);
    app.SetDibujado(false);
    EXPECT_EQ(dibujos(3), 0);
    app.SetDibujado(true);

    ReproductorPrueba reproductor;
    ge.SetReproductor(&reproductor);
    ASSERT_EQ(ge.StartReproduccion("X.ROL", nullptr, false, false), 0);
    EXPECT_EQ(dibujos(3), 3);
    EXPECT_EQ(reproductor.dibujos, 3) << "the playback's overlay, once a painted frame";
    app.SetDesarrollador(true);
    ge.OnKeyDown(plat::VK_RIGHT, 0, 0); // fast playback
    // One frame in 25, the limiter advancing the same counter.
    EXPECT_EQ(dibujos(25), 0);
    // The count carries over between calls: 25 frames pass undrawn, the 26th is drawn, and the
    // next 50 hold two more.
    EXPECT_EQ(dibujos(1), 1);
    EXPECT_EQ(dibujos(50), 2);
    // The 76 are the 25 + 1 + 50 fast frames, of which the screen drew only three; the first 3
    // were painted at normal speed.
    EXPECT_EQ(reproductor.dibujos, 3 + 76) << "the overlay counts its frames even when the screen is skipped";
}

TEST_F(Pantallas, ATracedRecordingGetsOneLinePerDeliveredEvent) {
    DespachadorPrueba despachador;
    ASSERT_EQ(despachador.Graba(true), 0);
    // A reference, not a copy, so lines written during the loop show up in it.
    const std::vector<std::string>& textos = despachador.grabador.textos;
    struct Caso {
        // The last two fields are x and y for mouse events, but code and repeat for keys: a repeat
        // of 1 prints REP, 0 leaves only the space.
        int32_t codigo, teclaX, repeticionY;
        const char* linea;
    } casos[] = {
        {EV_RATON_MOVER, 5, -7, "Mouse 513 (5 -7)\r\n"},
        {EV_BOTON2_ARRIBA, 640, 480, "Mouse 518 (640 480)\r\n"},
        {EV_TECLA_ABAJO, 65, 1, "KeyBoard (65 REP)\r\n"},
        {EV_CARACTER, 97, 0, "KeyBoard (97 )\r\n"},
        {EV_JOY_ABAJO, 3, 0, "KeyBoard (3 )\r\n"},
    };
    app.SetEntradaActiva(false); // lines are written even while the screens take no input
    for (const Caso& c : casos) {
        CEventoEntrada e;
        e.codigo = c.codigo;
        e.teclaX = c.teclaX;
        e.repeticionY = c.repeticionY;
        app.ProcessEventoEntrada(e);
        ASSERT_FALSE(textos.empty());
        EXPECT_EQ(textos.back(), c.linea);
    }
    // The loop looks only at the last line, so this total is what catches an event that wrote two.
    EXPECT_EQ(textos.size(), std::size(casos));
}

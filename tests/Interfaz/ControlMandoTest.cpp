// The game pad's control of a unit: the stick's order by the unit's situation, the run toggle, the
// crouch button, the terminal options it steps through, and its saved record.
#include "Interfaz/ControlTerminal/CDescripcionInterfaz.h"
#include "Interfaz/Mando/CControlMando.h"
#include "Interfaz/Mando/CControladorInterfaz.h"
#include "Interfaz/Mando/ItemsInterfaz.h"
#include "Interfaz/Mando/VistasControlador.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "utils/Entrada/CEventoEntrada.h"
#include "utils/Geometria/AnguloBinario.h"

#include "../Juego/FlujoPrueba.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

// A controller that keeps the orders and item presses it is handed.
struct ControladorApuntado : CControladorInterfaz {
    // Stands for the active unit. While it points at the pad's own unit the stick gives orders;
    // pointed at another unit, the same push gives none.
    CBicho* bicho = nullptr;
    std::vector<COrdenBicho> ordenes;
    std::vector<int32_t> items;
    CBicho* GetBicho() override { return bicho; }
    // The second argument is dropped, so these tests check what was ordered and how often, but not
    // the flag that came with it.
    void RecibeOrden(const COrdenBicho& o, bool) override { ordenes.push_back(o); }
    void PulsaItem(int32_t item) override { items.push_back(item); }
};

CRegistro32 Stick(int32_t h, int32_t v, std::initializer_list<int> botones = {}) {
    CRegistro32 e;
    e.m_ejes[CControlMando::EJE_HORIZONTAL] = h;
    e.m_ejes[CControlMando::EJE_VERTICAL] = v;
    for (int b : botones)
        e.m_botones[b] = 1;
    return e;
}

// The heading the pad should send for a stick position. Positive v is stick down, so it is negated
// to make up a positive angle: (100, 0) gives 0 and (0, -100) gives a quarter turn. Angles to the
// lower right are negative and wrap in the unsigned result.
uint32_t Angulo(int32_t h, int32_t v) {
    return AnguloDesdeRadianes(float(std::atan2(double(-v), double(h))));
}

class ControlMando : public ::testing::Test {
protected:
    void SetUp() override {
        destino.bicho = &bicho;
        // 3 is the owner number that the terminal test must use again for its panel and its
        // clicks; Init returns 0 on success.
        ASSERT_EQ(mando.Init(3, &bicho), 0);
        // The sink is static, shared by every CControlMando, and captures this fixture. TearDown
        // has to clear it, or a later event would write into a destroyed vector.
        CControlMando::SetDestinoEventos([this](const CEventoEntrada& e) { eventos.push_back(e); });
    }
    void TearDown() override { CControlMando::SetDestinoEventos(nullptr); }
    void Boton(int32_t codigo, int32_t boton) {
        CEventoEntrada e;
        e.codigo = codigo;
        // For a button event teclaX carries the button number; for the cursor events the same
        // field carries the x coordinate.
        e.teclaX = boton;
        mando.OnEvento(e, &destino);
    }
    // Reading also empties the list, so a second call reports just the events sent since the first
    // one.
    std::vector<int32_t> Codigos() {
        std::vector<int32_t> c;
        for (const CEventoEntrada& e : eventos)
            c.push_back(e.codigo);
        eventos.clear();
        return c;
    }
    // Declared before destino and mando, which are given its address, so it is destroyed after
    // both.
    CBicho bicho;
    ControladorApuntado destino;
    CControlMando mando;
    std::vector<CEventoEntrada> eventos;
};

// Degrees as a signed binary angle, where a full turn is 2^32. The fraction is cut off: 3 degrees
// is 35791394.13 and becomes 35791394, which the look test's tick counts depend on. The step
// through int64 keeps the conversion from double in range at half a turn and beyond.
int32_t Grados(int32_t g) {
    return int32_t(int64_t(double(g) * 4294967296.0 / 360.0));
}

} // namespace

TEST_F(ControlMando, TheSticksOrderFollowsTheUnitsSituation) {
    // An eighth of a turn, 45 degrees. Being nonzero, it shows which orders add the view's turn to
    // the stick's angle and which do not.
    const uint32_t giro = 0x20000000;
    const struct {
        const char* que;
        int32_t situacion, h, v;
        bool vista;
        int32_t verbo; // 0: no order
        uint8_t correr;
        // Heading expected in the order's first argument. Diving and walking add the view's turn,
        // climbing a facade uses the stick's angle alone, and ladder and pole send 0. Walking with
        // (60, 60) adds 45 degrees to minus 45, so the unsigned sum wraps round to about zero.
        uint32_t argumento;
    } casos[] = {
        {"ladder, stick at rest", 2, 0, 10, true, V_PAUSA_ESCALADA, 0, 0},
        {"ladder, stick right", 2, 100, 0, true, V_SUBE_ESCALA_CON_PAD, 0, 0},
        {"ladder, stick left", 2, -100, 0, true, V_SUBE_ESCALA_CON_PAD, 0, 0},
        {"ladder, stick down", 2, 10, 100, true, V_BAJA_ESCALA_CON_PAD, 0, 0},
        {"pole, stick up", 20, 0, -100, false, V_SUBE_POSTE_CON_PAD, 0, 0},
        {"pole, stick down", 20, 0, 100, false, V_BAJA_POSTE_CON_PAD, 0, 0},
        {"diving, past the run radius", 6, 0, -100, true, V_BUCEA_SEGUN_PAD, 1, giro + Angulo(0, -100)},
        {"diving, a small push", 6, 50, 0, true, V_BUCEA_SEGUN_PAD, 0, giro},
        {"diving without a view", 6, 50, 0, false, 0, 0, 0},
        {"climbing a facade", 37, -100, 0, true, V_TREPA_SEGUN_PAD, 0, Angulo(-100, 0)},
        {"walking", 1, 60, 60, true, V_AVANZA_SEGUN_PAD, 0, giro + Angulo(60, 60)},
        {"walking, inside the move radius", 1, 20, 20, true, 0, 0, 0},
        {"walking without a view", 1, 100, 0, false, 0, 0, 0},
    };
    for (const auto& c : casos) {
        bicho.m_modoMovimiento = c.situacion;
        destino.ordenes.clear();
        // A null turn means there is no view. Walking and diving then give no order, because their
        // heading needs it, while the pole's orders do without it.
        mando.Update(Stick(c.h, c.v), &destino, c.vista ? &giro : nullptr);
        if (!c.verbo) {
            EXPECT_TRUE(destino.ordenes.empty()) << c.que;
            continue;
        }
        ASSERT_EQ(destino.ordenes.size(), 1u) << c.que;
        EXPECT_EQ(destino.ordenes[0].Verbo, c.verbo) << c.que;
        EXPECT_EQ(destino.ordenes[0].Correr, c.correr) << c.que;
        EXPECT_EQ(uint32_t(destino.ordenes[0].Argumentos[0]), c.argumento) << c.que;
    }
}

// The toggle flips when the button goes from up to down. The rows press (on), hold (still on),
// release, press again (off), release, press (on), then centre the stick, which turns it off;
// pushing the stick out again does not bring it back.
TEST_F(ControlMando, TheRunButtonFlipsOncePerPressAndLettingTheStickGoEndsRunning) {
    const uint32_t giro = 0;
    bicho.m_modoMovimiento = 1;
    const struct {
        int32_t h;
        bool boton;
        bool corriendo;
    } pasos[] = {
        {100, true, true}, {100, true, true}, {100, false, true}, {100, true, false},
        {100, false, false}, {100, true, true}, {0, false, false}, {100, false, false},
    };
    for (const auto& p : pasos) {
        destino.ordenes.clear();
        mando.Update(p.boton ? Stick(p.h, 0, {CControlMando::BOTON_CORRER}) : Stick(p.h, 0), &destino, &giro);
        EXPECT_EQ(mando.IsCorriendo(), p.corriendo);
        // With the stick centred just the toggle is checked; the order list is read only for rows
        // that push the stick.
        if (p.h) {
            ASSERT_EQ(destino.ordenes.size(), 1u);
            EXPECT_EQ(destino.ordenes[0].Correr, p.corriendo ? 1 : 0);
        }
    }
}

TEST_F(ControlMando, OnlyItsOwnUnitTakesThePadAndButtonTwoCrouches) {
    const uint32_t giro = 0;
    CBicho otro;
    destino.bicho = &otro;
    mando.Update(Stick(100, 0), &destino, &giro);
    EXPECT_TRUE(destino.ordenes.empty()) << "another unit's controller is active";
    destino.bicho = &bicho;
    CEventoEntrada e;
    e.codigo = EV_JOY_ABAJO;
    e.teclaX = CControlMando::BOTON_AGACHARSE;
    mando.OnEvento(e, &destino);
    e.codigo = EV_JOY_ARRIBA;
    mando.OnEvento(e, &destino);
    e.codigo = EV_JOY_ABAJO;
    e.teclaX = 5;
    mando.OnEvento(e, &destino);
    // One comparison covers three events: the crouch button's press gives item 10 once, its
    // release adds nothing, and neither does the press of button 5.
    EXPECT_EQ(destino.items, std::vector<int32_t>{10});
}

TEST_F(ControlMando, TheSavedRecordComesBackWholeAndEveryCutFails) {
    const uint32_t giro = 0;
    bicho.m_modoMovimiento = 1;
    // Turns the run toggle on before saving, so that a load which left it at its starting value
    // would show.
    mando.Update(Stick(100, 0, {CControlMando::BOTON_CORRER}), &destino, &giro);
    CFlujoPrueba w;
    ASSERT_EQ(mando.Serialize(1, &w), 0);
    const std::vector<uint8_t> datos = w.Datos();
    // Past the flag and the 43-byte block, the run toggle at byte 17 is set.
    ASSERT_GT(datos.size(), 44u);
    // Byte 0 is the flag, so this is offset 16 inside the block.
    EXPECT_EQ(datos[17], 1);
    CControlMando leido;
    CFlujoPrueba r(datos);
    // The first argument picks the direction, 1 to write and 0 to read. The reading object has had
    // no Init: what it holds comes from the record.
    ASSERT_EQ(leido.Serialize(0, &r), 0);
    EXPECT_TRUE(leido.IsCorriendo());
    EXPECT_FLOAT_EQ(leido.GetRadioMoverse(), mando.GetRadioMoverse());
    CFlujoPrueba w2;
    ASSERT_EQ(leido.Serialize(1, &w2), 0);
    // Saving the loaded object again and comparing bytes also covers saved fields that have no
    // getter checked here.
    EXPECT_EQ(w2.Datos(), datos);
    // Tries each proper prefix, from the empty stream to one byte short, with a fresh object so
    // that one failed load cannot affect the next.
    for (size_t n = 0; n < datos.size(); ++n) {
        CControlMando corto;
        CFlujoPrueba c(std::vector<uint8_t>(datos.begin(), datos.begin() + std::ptrdiff_t(n)));
        EXPECT_NE(corto.Serialize(0, &c), 0) << n;
    }
    // A flag out of range is refused.
    std::vector<uint8_t> malo = datos;
    malo[0] = 7;
    CFlujoPrueba m(malo);
    CControlMando roto;
    EXPECT_NE(roto.Serialize(0, &m), 0);
}

TEST_F(ControlMando, InLookModeTheStickTurnsTheLookWithinItsLimitsAndNotTheUnit) {
    const uint32_t giro = 0;
    bicho.m_modoMovimiento = 1;
    // Ticks of one stick position, then the look after them and the tick of its last change.
    const struct {
        int32_t h, v, ticks;
        // A push turns the look 3 degrees a tick, right and up being negative. Fifteen steps of
        // 35791394 make 536870910, two units short of 45 degrees, so the limit is reached on tick
        // 16. Later, 14 degrees down from -6 to 8 take five ticks (24 to 28), and 24 degrees up to
        // -16 take eight (54 to 61). Pushes against a limit, or of only (40, 40), leave the tick
        // alone.
        int32_t giro, inclinacion, tick;
    } pasos[] = {
        {100, 0, 1, -Grados(3), 0, 1},
        {100, 0, 20, Grados(-45), 0, 16},
        {-100, -100, 2, Grados(-45) + 2 * Grados(3), -2 * Grados(3), 23},
        {0, 100, 30, Grados(-45) + 2 * Grados(3), Grados(8), 28},
        {0, -100, 30, Grados(-45) + 2 * Grados(3), Grados(-16), 61},
        {40, 40, 5, Grados(-45) + 2 * Grados(3), Grados(-16), 61},
    };
    // Runs on across the rows, since the expected ticks are counted from the start of the test.
    int32_t tick = 0;
    for (const auto& p : pasos) {
        for (int i = 0; i < p.ticks; ++i)
            mando.Update(Stick(p.h, p.v), &destino, &giro, true, ++tick);
        EXPECT_EQ(mando.GetGiroMira(), p.giro) << tick;
        EXPECT_EQ(mando.GetInclinacionMira(), p.inclinacion) << tick;
        EXPECT_EQ(mando.GetTickMira(), p.tick) << tick;
    }
    EXPECT_TRUE(destino.ordenes.empty()) << "the unit does not walk while it looks";
    // Button 2 does not crouch; button 0 leaves the look, with no target to highlight.
    Boton(EV_JOY_ABAJO, CControlMando::BOTON_AGACHARSE);
    EXPECT_TRUE(destino.items.empty());
    Boton(EV_JOY_ARRIBA, 0);
    // Nothing has emptied the events before this, so it also shows that the look's ticks sent
    // none.
    EXPECT_EQ(Codigos(), std::vector<int32_t>{CControlMando::EV_DEJAR});

    // Out of look mode the stick walks again; back in it, the look starts from the centre.
    mando.Update(Stick(100, 0), &destino, &giro, false, ++tick);
    EXPECT_FALSE(mando.IsModoMira());
    // The orders are not cleared in this test, so this is the single order since it began.
    EXPECT_EQ(destino.ordenes.size(), 1u);
    mando.Update(Stick(0, 0), &destino, &giro, true, ++tick);
    // The look was left 39 degrees to the right and 16 up. The stick is at rest on re-entry, so a
    // kept angle would show here.
    EXPECT_EQ(mando.GetGiroMira(), 0);
    EXPECT_EQ(mando.GetInclinacionMira(), 0);
}

TEST_F(ControlMando, TheCursorMovesWithTheStickAndButtonOnesReleaseClicksThere) {
    const uint32_t giro = 0;
    mando.SetModoCursor(true, 100, 200);
    const struct {
        int32_t h, v;
        bool rapido;
        // Each axis moves by a fixed step, whatever the strength of the push: 2 pixels, or 10 with
        // the run button held. From (100, 200), right gives 102; (-60, 60) gives (100, 202); (50,
        // -50) is too weak; the fast diagonal gives (110, 192).
        int32_t x, y;
    } pasos[] = {
        {100, 0, false, 102, 200}, {-60, 60, false, 100, 202}, {50, -50, false, 100, 202},
        {100, -100, true, 110, 192}, {0, 0, true, 110, 192},
    };
    for (const auto& p : pasos) {
        mando.Update(p.rapido ? Stick(p.h, p.v, {CControlMando::BOTON_CORRER}) : Stick(p.h, p.v), &destino, &giro);
        EXPECT_EQ(mando.GetCursorX(), p.x);
        EXPECT_EQ(mando.GetCursorY(), p.y);
        // The stick at rest or too weak still sends its move. The first row's count also shows
        // that SetModoCursor sent no event itself.
        ASSERT_EQ(eventos.size(), 1u) << "a move to the cursor every tick";
        EXPECT_EQ(eventos[0].codigo, CControlMando::EV_CURSOR_MUEVE);
        EXPECT_EQ(eventos[0].teclaX, p.x);
        EXPECT_EQ(eventos[0].repeticionY, p.y);
        eventos.clear();
    }
    EXPECT_TRUE(destino.ordenes.empty()) << "the stick moves the cursor, not the unit";
    // No target is needed for the click.
    Boton(EV_JOY_ARRIBA, 1);
    // The release sends a move first and then the click, both while leaving cursor mode.
    ASSERT_EQ(eventos.size(), 2u);
    EXPECT_EQ(eventos[1].codigo, CControlMando::EV_CURSOR_PULSA);
    EXPECT_EQ(eventos[1].teclaX, 110);
    EXPECT_EQ(eventos[1].repeticionY, 192);
    EXPECT_FALSE(mando.IsModoCursor());
    eventos.clear();
    // A choice with nothing around leaves no target and highlights nothing; then the buttons that act
    // on a target send nothing.
    for (int32_t b : {0, 3})
        Boton(EV_JOY_ABAJO, b);
    EXPECT_EQ(mando.GetBlanco(), nullptr);
    EXPECT_EQ(mando.GetTipoBlanco(), 0);
    for (int32_t b : {0, 1, 3})
        Boton(EV_JOY_ARRIBA, b);
    // Outside cursor mode button 1's release needs a target, unlike the release above that clicked
    // at the cursor.
    EXPECT_TRUE(eventos.empty());
}

namespace {

// The terminal as the pad sees it: the clicks its elements give.
struct ReceptorClics : IReceptorTerminal {
    std::vector<std::pair<int32_t, int32_t>> clics;
    void OnClickItem(int32_t dueno, int32_t item) override { clics.emplace_back(dueno, item); }
    void OnClickDerechoItem(int32_t, int32_t) override {}
    bool IsAccionEnEvento(const CEventoEntrada&, int32_t) const override { return false; }
};

// A viewer whose active view draws every point at one pixel, and the scenario it was asked about.
struct VistaFija : IVistasControlador {
    bool GetAngulos(uint32_t*, uint32_t*) const override { return false; }
    bool IsEnVista(int32_t, const float*) const override { return true; }
    int32_t AddVistaCamara(CBicho*, const CPeticionDramatica&) override { return -1; }
    void RemoveVista(int32_t) override {}
    int32_t GetEscenarioActivo() const override { return 0; }
    int32_t GetNumeroActiva() const override { return 0; }
    void MuestraEscenario(int32_t, const float*) override {}
    int32_t StartZoom(float, float) override { return -1; }
    void StopZoom(int32_t) override {}
    CMiradaRaton GetMiradaRaton() const override { return {}; }
    // Starts at a value of its own, so the scenario check can tell that the projection was really
    // asked for.
    int32_t pedido = -2;
    bool ProyectaPantalla(int32_t escenario, const float*, int32_t* x, int32_t* y) override {
        pedido = escenario;
        *x = 123;
        *y = 45;
        return true;
    }
};

} // namespace

// Buttons 4 to 7 walk the options of the unit's weapon and item elements, the spot follows the
// chosen one and its list unfolds; button 1 clicks the chosen item.
TEST_F(ControlMando, ThePadStepsThroughTheOptionsOfTheUnitsTwoElementsAndButtonOneUsesTheChosenOne) {
    ReceptorClics r;
    CDescripcionInterfaz t;
    std::string mochila = "( MULTI [ .ELEM ARMAS .LAYOUT BOT .EMPIEZADISPONIBLE 1 ] )"
                          "( MULTI [ .ELEM OBJETOS .LAYOUT BOT .EMPIEZADISPONIBLE 1 ] )";
    // The order within a group is the order the pad steps through: PISTOLA, CUCHILLO, RIFLE for
    // the weapons, then BOMBA, GRANADA for the items.
    const std::vector<std::pair<const char*, const char*>> opciones = {
        {"PISTOLA", "ARMAS"}, {"CUCHILLO", "ARMAS"}, {"RIFLE", "ARMAS"}, {"BOMBA", "OBJETOS"}, {"GRANADA", "OBJETOS"}};
    for (const auto& [item, grupo] : opciones)
        mochila += std::string("( BOTON [ .ELEM ") + item + " .CONTENIDOEN " + grupo + " .LAYOUT BOT .BMPS B ] )";
    const std::string texto = "[ .DUENOS ( ( ) ( " + mochila +
                              " ) ) .TAMELEM [ .BOTON [ .SIZE ( 36 36 ) ] ] .POSELEM [ .P1 [ .COORDS ( 10 20 ) ] ]"
                              " .LAYOUT [ .BOT [ .TAM BOTON .POS P1 ] ] .POSLETRA [ .L ( 3 4 ) ]"
                              " .BOTONES ( [ .INFOBOTON ( B ( ( A \"\" B \"\" ) ( C \"\" D \"\" ) ) ) .LIBRERIA \"X.GRL\" ] ) ]";
    ASSERT_EQ(t.Load(&r, texto.c_str()), 0) << t.GetError();
    for (const auto& o : opciones)
        t.BuildItem(3, 1, FindItemInterfaz(o.first));
    t.FinishLoad(800, 600);
    t.ShowPanel(3, true);
    std::vector<CEstadoItemInterfaz> v;
    for (const auto& o : opciones) {
        v.emplace_back().item = FindItemInterfaz(o.first);
        v.back().presente = 1;
    }
    // The option elements choose before their options read the frame's records: two frames.
    t.UpdatePanel(3, v.data(), int32_t(v.size()));
    t.UpdatePanel(3, v.data(), int32_t(v.size()));
    // The terminal pointer is static while t is local to this test, which is why the end of the
    // test sets it back to null.
    CControlMando::SetTerminal(&t);

    EXPECT_EQ(mando.GetItem(), 0);
    const struct {
        int32_t boton;
        const char *item, *grupo;
    } pasos[] = {
        {7, "PISTOLA", "ARMAS"}, // none chosen: the weapons' current option
        {7, "CUCHILLO", "ARMAS"}, {7, "RIFLE", "ARMAS"},
        {7, "RIFLE", "ARMAS"},   // none after the last: the choice stays
        {6, "CUCHILLO", "ARMAS"}, {4, "BOMBA", "OBJETOS"}, {7, "GRANADA", "OBJETOS"}, {5, "PISTOLA", "ARMAS"},
    };
    // Buttons 7 and 6 go to the next and previous option of the same element; 4 goes over to the
    // items and 5 to the weapons. The last step lands on PISTOLA, the weapons' current option, not
    // on CUCHILLO where the stepping had left them.
    for (const auto& p : pasos) {
        SCOPED_TRACE(p.boton);
        Boton(EV_JOY_ABAJO, p.boton);
        EXPECT_STREQ(GetNombreItemInterfaz(mando.GetItem()), p.item);
        EXPECT_STREQ(GetNombreItemInterfaz(mando.GetGrupo()), p.grupo);
        // Works because p is a reference into the array; a copy would have another address and the
        // check would be skipped.
        if (&p == &pasos[0]) {
            EXPECT_EQ(t.GetOpcionAbierta(3), FindItemInterfaz("ARMAS")) << "its list unfolds";
        }
    }
    r.clics.clear();
    Boton(EV_JOY_ABAJO, 1);
    EXPECT_EQ(r.clics, (std::vector<std::pair<int32_t, int32_t>>{{3, FindItemInterfaz("PISTOLA")}}));
    EXPECT_TRUE(Codigos().empty()) << "no world: no target is chosen";
    // An item used at a screen point: cursor mode, with the cursor where the unit is drawn.
    Boton(EV_JOY_ABAJO, 4);
    Boton(EV_JOY_ABAJO, 7);
    ASSERT_STREQ(GetNombreItemInterfaz(mando.GetItem()), "GRANADA");
    VistaFija vista;
    // The viewer must be in place before button 1 is pressed, as that press projects the unit to
    // place the cursor. It is local, so it is taken out again straight after.
    SetVistasControlador(&vista);
    r.clics.clear();
    Boton(EV_JOY_ABAJO, 1);
    SetVistasControlador(nullptr);
    // The item is still clicked in the terminal; cursor mode comes on top of that click and does
    // not replace it.
    EXPECT_EQ(r.clics, (std::vector<std::pair<int32_t, int32_t>>{{3, FindItemInterfaz("GRANADA")}}));
    EXPECT_TRUE(mando.IsModoCursor());
    EXPECT_EQ(mando.GetCursorX(), 123);
    EXPECT_EQ(mando.GetCursorY(), 45);
    EXPECT_EQ(vista.pedido, bicho.GetEscenario()) << "the unit's own scenario";
    // The press alone already reports the cursor's starting place. Codigos empties the list, so
    // the release's move and click are counted apart below.
    EXPECT_EQ(Codigos(), std::vector<int32_t>{CControlMando::EV_CURSOR_MUEVE});
    Boton(EV_JOY_ARRIBA, 1);
    EXPECT_FALSE(mando.IsModoCursor()) << "the release clicks there and ends it";
    EXPECT_EQ(Codigos(), (std::vector<int32_t>{CControlMando::EV_CURSOR_MUEVE, CControlMando::EV_CURSOR_PULSA}));
    // Chooses a weapon again so that the record holds a nonzero item and group to compare after
    // loading.
    Boton(EV_JOY_ABAJO, 5);
    ASSERT_STREQ(GetNombreItemInterfaz(mando.GetItem()), "PISTOLA");
    // The choice is part of the saved record.
    CFlujoPrueba w;
    ASSERT_EQ(mando.Serialize(1, &w), 0);
    CControlMando leido;
    CFlujoPrueba l(w.Datos());
    ASSERT_EQ(leido.Serialize(0, &l), 0);
    EXPECT_EQ(leido.GetItem(), FindItemInterfaz("PISTOLA"));
    EXPECT_EQ(leido.GetGrupo(), FindItemInterfaz("ARMAS"));
    CControlMando::SetTerminal(nullptr);
}

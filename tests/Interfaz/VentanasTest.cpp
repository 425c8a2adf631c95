// The window base and the window system: child order by id, hit tests, routing of the mouse down the tree,
// the capture and the focus, hot keys, and windows that leave the tree.
#include "Interfaz/Ventanas/CSistemaVentanas.h"
#include "Interfaz/Ventanas/V_Ventana.h"
#include "utils/Entrada/CEventoEntrada.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The calls the test windows receive, in order. It is global and outlives a test, so SetUp empties
// it.
std::vector<std::string> g_registro;

// A window that logs its name and the call it gets, so a test can compare the whole route of an
// event, order included, with a list of strings.
class Ventana : public V_Ventana {
public:
    explicit Ventana(int32_t id, CRectangulo r = {0, 0, 100, 100}, const char* nombre = "") : m_que(nombre) {
        Create(id, nullptr, &r);
    }
    bool OnMouse(int32_t contexto, const CEventoEntrada& e) override {
        // Logged before the base passes the event down, so a parent's entry comes ahead of its
        // child's.
        g_registro.push_back(m_que + " raton " + std::to_string(e.codigo));
        V_Ventana::OnMouse(contexto, e);
        // The mouse event is reported as taken whatever the base answers, while OnTecla hands the
        // base's answer back.
        return true;
    }
    bool OnTecla(int32_t contexto, const CEventoEntrada& e) override {
        g_registro.push_back(m_que + " tecla");
        return V_Ventana::OnTecla(contexto, e);
    }
    void OnMouseEnter() override { g_registro.push_back(m_que + " entra"); }
    void OnMouseLeave() override {
        g_registro.push_back(m_que + " sale");
        V_Ventana::OnMouseLeave();
    }
    void OnCapturaPerdida() override { g_registro.push_back(m_que + " pierde captura"); }
    void OnTeclaAcceso(int32_t) override { g_registro.push_back(m_que + " acceso"); }
    std::string m_que;
};

// For a key event x is the key code and y the repeat count, as the hot key test uses them.
CEventoEntrada Evento(int32_t codigo, int32_t x, int32_t y, int32_t mod = 0) {
    CEventoEntrada e;
    e.codigo = codigo;
    e.teclaX = x;
    e.repeticionY = y;
    e.modificadores = mod;
    return e;
}

class Ventanas : public ::testing::Test {
protected:
    void SetUp() override {
        g_registro.clear();
        ASSERT_EQ(sistema.Init(), 0);
        // The root has to be made before GetRaiz can hand it out. Its 800 x 600 size is also the
        // area outside which the mouse is not routed.
        sistema.SetRaiz("RAIZ", 800, 600);
        raiz = sistema.GetRaiz();
    }
    CSistemaVentanas sistema;
    V_Ventana* raiz = nullptr;
};

} // namespace

TEST_F(Ventanas, ChildrenKeepIdOrderAndTheTopmostIsFound) {
    auto* a = new Ventana(5, {0, 0, 100, 100}, "a");
    auto* b = new Ventana(1, {0, 0, 100, 100}, "b");
    auto* c = new Ventana(5, {0, 0, 100, 100}, "c");
    auto* d = new Ventana(3, {0, 0, 100, 100}, "d");
    for (V_Ventana* v : {static_cast<V_Ventana*>(a), static_cast<V_Ventana*>(b), static_cast<V_Ventana*>(c),
                         static_cast<V_Ventana*>(d)})
        raiz->AddHijo(v);
    // The ids 5, 1, 5, 3 sort to b, d, a, c: with equal ids the one added later goes after, and
    // the last in the list is the topmost.
    EXPECT_EQ(raiz->GetHijos(), (std::vector<V_Ventana*>{b, d, a, c}));
    EXPECT_EQ(raiz->GetHijoEnPunto(50, 50), c);
    // The right and bottom edges are outside.
    EXPECT_EQ(raiz->GetHijoEnPunto(100, 50), nullptr);
    EXPECT_EQ(raiz->GetHijoEnPunto(99, 99), c);
    EXPECT_EQ(c->GetSistema(), &sistema);
    // A deleted child leaves its parent's list.
    delete c;
    // With c gone the other window of id 5 is on top, ahead of d with its id of 3.
    EXPECT_EQ(raiz->GetHijoEnPunto(50, 50), a);
}

TEST_F(Ventanas, TheMouseDescendsToTheDeepestWindowAndTheCaptureTakesEverything) {
    auto* padre = new Ventana(1, {100, 100, 200, 200}, "padre");
    // The rectangle is in the root's coordinates, not the parent's: the point (160, 160) falls
    // inside it.
    auto* hijo = new Ventana(1, {150, 150, 50, 50}, "hijo");
    raiz->AddHijo(padre);
    padre->AddHijo(hijo);
    EXPECT_TRUE(sistema.OnMouse(Evento(EV_RATON_MOVER, 160, 160)));
    EXPECT_EQ(g_registro,
              (std::vector<std::string>{"padre entra", "padre raton 513", "hijo entra", "hijo raton 513"}));
    g_registro.clear();
    // This point is inside the parent only. The parent was already under the mouse, so it logs no
    // second entry, and the child learns that the mouse has left.
    sistema.OnMouse(Evento(EV_RATON_MOVER, 120, 120));
    EXPECT_EQ(g_registro, (std::vector<std::string>{"padre raton 513", "hijo sale"}));
    // Outside the root nothing is routed; with the capture the captured window has every event.
    g_registro.clear();
    EXPECT_FALSE(sistema.OnMouse(Evento(EV_RATON_MOVER, 900, 700)));
    sistema.SetCaptura(hijo);
    // The point is outside the root, yet the child gets the event directly, with no entry from its
    // parent on the way.
    sistema.OnMouse(Evento(EV_BOTON1_ABAJO, 900, 700));
    EXPECT_EQ(g_registro, (std::vector<std::string>{"hijo raton 514"}));
    // Setting the same capture again changes nothing; releasing another window's does nothing.
    sistema.SetCaptura(hijo);
    sistema.ReleaseCaptura(padre);
    EXPECT_EQ(sistema.GetCaptura(), hijo);
    // A captured window that leaves the tree releases it silently.
    g_registro.clear();
    // Silently means that OnCapturaPerdida is not called, which the empty log below confirms.
    padre->RemoveHijo(hijo);
    EXPECT_EQ(sistema.GetCaptura(), nullptr);
    EXPECT_EQ(g_registro, std::vector<std::string>{});
    // Once removed, the child is no longer in the tree, so the test deletes it itself.
    delete hijo;
}

TEST_F(Ventanas, KeysGoToTheFocusOrTheHotKeyOrEveryChild) {
    auto* a = new Ventana(1, {0, 0, 10, 10}, "a");
    auto* b = new Ventana(2, {0, 0, 10, 10}, "b");
    raiz->AddHijo(a);
    raiz->AddHijo(b);
    // Only b has the hot key, so an entry from a shows that the search was skipped or came second
    // to the focus.
    b->SetTeclaAcceso('K');
    struct Caso {
        const char* que;
        // The repeat count travels in the event's y field; anything but 0 marks a key held down.
        int32_t mod, repeticion;
        bool foco;
        std::vector<std::string> registro;
    } casos[] = {
        {"alt + hot key", MOD_ALT, 0, false, {"b acceso"}},
        {"alt + shift skips the search", MOD_ALT | MOD_SHIFT, 0, false, {"a tecla", "b tecla"}},
        {"a repeat skips it too", MOD_ALT, 1, false, {"a tecla", "b tecla"}},
        {"the focus window takes it", MOD_ALT, 0, true, {"a tecla"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        g_registro.clear();
        // The focus stays set from here on, so the case that uses it has to be the last. Its key
        // is the same alt + K as in the first case, which shows that the focus comes before the
        // hot key.
        if (c.foco) sistema.SetFoco(a);
        CEventoEntrada e = Evento(EV_TECLA_ABAJO, 'K', c.repeticion, c.mod);
        sistema.OnTecla(e);
        EXPECT_EQ(g_registro, c.registro);
    }
    sistema.ReleaseFoco();
    EXPECT_EQ(sistema.GetFoco(), nullptr);
}

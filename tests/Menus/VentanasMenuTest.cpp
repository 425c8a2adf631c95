// The front end's widgets and menu windows without a screen: which window a click reaches, the capture
// and focus of the message box, hot keys, the keyboard highlight of a menu window, the message box's keys
// and countdown on a hand-driven clock, and the main menu's quit question.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Interfaz/Ventanas/CSistemaVentanas.h"
#include "Menus/Ventanas/CBoton.h"
#include "Menus/Ventanas/CEtiqueta.h"
#include "Menus/Ventanas/CVentanaMenu.h"
#include "Menus/Ventanas/CVentanaMenuPrincipal.h"
#include "Menus/Ventanas/CVentanaMsgBox.h"
#include "Plataforma/Reloj.h"
#include "utils/Entrada/CEventoEntrada.h"

namespace {

// A mouse event travels in the same structure as a key event: x goes in teclaX, the field that
// holds the key in Tecla, and y in repeticionY.
CEventoEntrada Raton(int32_t codigo, int32_t x, int32_t y) {
    CEventoEntrada e;
    e.codigo = codigo;
    e.teclaX = x;
    e.repeticionY = y;
    return e;
}

// Builds a key press only; the tests send no release, so whatever they expect of a key must happen
// on the way down.
CEventoEntrada Tecla(int32_t tecla, int32_t modificadores = 0) {
    CEventoEntrada e;
    e.codigo = EV_TECLA_ABAJO;
    e.teclaX = tecla;
    e.modificadores = modificadores;
    return e;
}

// Stands in for the screen that owns the menus: each request from a window is stored or counted
// and has no other effect, so a window stays usable after asking to quit or to open another one.
// The null graphics object means nothing here can draw.
class PantallaPrueba : public IPantallaMenu {
public:
    void SetVentana(CVentanaMenu* v) override { ventanas.push_back(v); }
    CGraficosMenu* GetGraficosMenu() override { return nullptr; }
    void StartMision(bool directo) override { misiones.push_back(directo); }
    void Salir() override { salidas++; }
    void VolverMenu() override { vueltas++; }
    void AbrirVentana(int32_t cual) override { abiertas.push_back(cual); }
    std::vector<CVentanaMenu*> ventanas;
    std::vector<bool> misiones;
    std::vector<int32_t> abiertas;
    int salidas = 0, vueltas = 0;
};

// A menu window that records its children's notices and its message box's answers.
class VentanaPrueba : public CVentanaMenu {
public:
    // The message box's answer is copied at the moment of the notice, because the window keeps it
    // in one field that a later box may overwrite. For a button's or label's notice that copy
    // carries no meaning.
    struct Aviso {
        void* fuente;
        int32_t codigo, resultado;
    };
    void Notify(void* fuente, int32_t codigo, int32_t) override {
        avisos.push_back({fuente, codigo, m_resultadoMsgBox});
    }
    std::vector<Aviso> avisos;
};

// Each test gets a fresh 800 x 600 root window in its own window system, with events fed in by
// hand through OnMouse, OnTecla and Update.
class VentanasMenu : public ::testing::Test {
protected:
    void SetUp() override {
        // The hand-driven clock is installed before any window exists, so no countdown can start
        // on real time.
        plat::SetReloj(&m_reloj);
        m_sistema.Init();
        m_ventana = new VentanaPrueba;
        ASSERT_EQ(m_ventana->InitMenu(&m_pantalla, 0, u"PRUEBA", {0, 0, 800, 600}), 0);
        // From here the window system owns the window; m_ventana is only a way to reach it.
        m_sistema.SetRaiz(m_ventana);
    }
    void TearDown() override {
        m_sistema.Free(); // deletes the root and its tree
        // The global clock pointer must not outlive m_reloj, which goes away with the fixture; it
        // is cleared only after the windows have been freed.
        plat::SetReloj(nullptr);
    }
    // Makes a text button without graphics and hands it to the root window, which deletes it with
    // the rest of the tree. The returned pointer must not be deleted by the test.
    CBotonTexto* Boton(int32_t id, CRectangulo r) {
        auto* b = new CBotonTexto;
        b->Init(nullptr, u"B");
        b->SetRect(r);
        b->Create(id, u"B", &r);
        m_ventana->AddHijo(b);
        return b;
    }
    // A click at a point, moving there first: a window with a keyboard highlight ignores the mouse until
    // it has moved.
    void Clic(int32_t x, int32_t y) {
        m_sistema.OnMouse(4, Raton(EV_RATON_MOVER, x, y));
        m_sistema.OnMouse(4, Raton(EV_BOTON1_ABAJO, x, y));
        m_sistema.OnMouse(4, Raton(EV_BOTON1_ARRIBA, x, y));
    }

    plat::CRelojManual m_reloj;
    CSistemaVentanas m_sistema;
    PantallaPrueba m_pantalla;
    VentanaPrueba* m_ventana = nullptr;
};

TEST_F(VentanasMenu, AClickReachesTheTopmostButtonUnderThePointAndRightClicksReportCodeTwo) {
    CBotonTexto* abajo = Boton(1, {100, 100, 50, 20});
    // The two buttons share x from 120 to 150, so the click at 130 could go to either, while the
    // one at 105 lies only in the first.
    CBotonTexto* arriba = Boton(2, {120, 100, 50, 20}); // a higher id is above and found first
    CBotonTexto* oculto = Boton(3, {300, 100, 50, 20});
    oculto->m_bVisible = false;
    CBotonTexto* inactivo = Boton(4, {400, 100, 50, 20});
    inactivo->m_bActivo = false;
    Clic(130, 110);
    Clic(105, 110);
    // A press alone, with no release: the right button is reported on the way down.
    m_sistema.OnMouse(4, Raton(EV_BOTON2_ABAJO, 105, 110));
    Clic(310, 110);
    Clic(410, 110);
    // Two left clicks and one right press. The clicks on the hidden and the inactive button add
    // nothing.
    ASSERT_EQ(m_ventana->avisos.size(), 3u);
    EXPECT_EQ(m_ventana->avisos[0].fuente, arriba);
    EXPECT_EQ(m_ventana->avisos[1].fuente, abajo);
    EXPECT_EQ(m_ventana->avisos[1].codigo, NOTIFICA_CLIC);
    EXPECT_EQ(m_ventana->avisos[2].codigo, NOTIFICA_CLIC_DERECHO);
    // The hover follows the pointer: the last one under it is the inactive button.
    EXPECT_FALSE(abajo->IsEncimaMenu());
    EXPECT_TRUE(inactivo->IsEncimaMenu());
}

TEST_F(VentanasMenu, HotKeysPressPictureButtonsWithAltEvenInactiveButNotWithShiftToo) {
    auto* b = new CBotonImagen;
    b->Init();
    b->SetRectCentro(400, 300, 100, 30);
    b->SetTeclaAcceso('P');
    b->m_bActivo = false;
    m_ventana->AddHijo(b);
    // The expected count is the running total, since the notices are not cleared between cases: 0
    // and 0, then 1 once Alt is held alone.
    struct Caso {
        int32_t modificadores;
        size_t avisos;
    } casos[] = {{0, 0}, {MOD_ALT | MOD_SHIFT, 0}, {MOD_ALT, 1}};
    for (const Caso& c : casos) {
        m_sistema.OnTecla(4, Tecla('P', c.modificadores));
        EXPECT_EQ(m_ventana->avisos.size(), c.avisos) << c.modificadores;
    }
    // The inactive button takes no click.
    Clic(400, 300);
    EXPECT_EQ(m_ventana->avisos.size(), 1u);
}

// A label's hot key is what follows its first "&" (a given one wins), and it answers even inactive; an
// inactive label takes no press; a double click is no press.
TEST_F(VentanasMenu, ALabelTakesItsHotKeyFromItsTextAndAnswersItEvenInactive) {
    // In dada, -1 means no hot key is given; in tecla, that no key may answer. The letter's case
    // is kept: "Car&ga" answers to 'g'. In "Final&" nothing follows the mark, so there is no hot
    // key.
    struct Caso {
        const char16_t* texto;
        int32_t dada, tecla;
    } casos[] = {{u"&Salir", -1, 'S'}, {u"Car&ga && ya", -1, 'g'}, {u"Sin tecla", -1, -1}, {u"&Otra", 'X', 'X'},
                 {u"Final&", -1, -1}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tecla);
        auto* e = new CEtiqueta;
        ASSERT_EQ(e->Init(nullptr, 0xff9e8f7a, 0xffffffff, c.texto, c.dada), 0);
        EXPECT_EQ(e->GetNombre(), c.texto) << "the text is kept as given";
        m_ventana->AddHijo(e);
        int32_t respondida = -1;
        // Tries every candidate with Alt and keeps the last one that raised a notice; -1 remains
        // if none did.
        for (int32_t k : {'S', 'g', 'O', 'X', 'F'}) {
            const size_t antes = m_ventana->avisos.size();
            m_sistema.OnTecla(4, Tecla(k, MOD_ALT));
            if (m_ventana->avisos.size() > antes) respondida = k;
        }
        EXPECT_EQ(respondida, c.tecla);
        // Removing the label gives it back to the test, which then deletes it. Left in the window,
        // it would answer its key during the next case as well.
        m_ventana->RemoveHijo(e);
        delete e;
        m_ventana->avisos.clear();
    }
    auto* e = new CEtiqueta;
    e->Init(nullptr, 0xff9e8f7a, 0xffffffff, u"&Pagina");
    e->SetRect({100, 100, 80, 20});
    m_ventana->AddHijo(e);
    m_sistema.OnTecla(4, Tecla('P', MOD_ALT));
    Clic(120, 110);
    m_sistema.OnMouse(4, Raton(EV_BOTON2_ABAJO, 120, 110));
    m_sistema.OnMouse(4, Raton(EV_BOTON1_DOBLE, 120, 110));
    e->m_bActivo = false;
    m_sistema.OnTecla(4, Tecla('P', MOD_ALT));
    Clic(120, 110);
    std::vector<int32_t> codigos;
    for (const VentanaPrueba::Aviso& a : m_ventana->avisos) {
        EXPECT_EQ(a.fuente, e);
        codigos.push_back(a.codigo);
    }
    // In order: Alt+P, the left click, the right press, then Alt+P again once inactive. The double
    // click and the click on the inactive label leave no entry.
    EXPECT_EQ(codigos, (std::vector<int32_t>{NOTIFICA_CLIC, NOTIFICA_CLIC, NOTIFICA_CLIC_DERECHO, NOTIFICA_CLIC}));
}

TEST_F(VentanasMenu, ThePictureButtonIsAsLargeAsItsTextOrTenByTenWithout) {
    // Lives on the stack and is never added to the window, which would try to delete it.
    CBotonImagen b;
    b.Init();
    int32_t w = 0, h = 0;
    b.GetTamano(&w, &h);
    EXPECT_EQ(w, 10);
    EXPECT_EQ(h, 10);
    b.SetTexto(u"un texto de mas de treinta caracteres, que se corta");
    EXPECT_EQ(std::u16string(b.GetTexto()).size(), 30u);
}

TEST_F(VentanasMenu, ArrowKeysStepTheHighlightThroughTheNavigationListAndWrap) {
    // An empty list highlights nothing.
    m_ventana->MoverFoco(40);
    EXPECT_EQ(m_ventana->GetFocoHijo(), nullptr);
    CBotonTexto* b[3] = {Boton(1, {0, 0, 10, 10}), Boton(2, {0, 20, 10, 10}), Boton(3, {0, 40, 10, 10})};
    for (CBotonTexto* x : b)
        m_ventana->AddNavegable(x);
    // Traced over three children: 38 takes the first, 38 again wraps back to the last, 40 wraps to
    // the first and steps to the second, 37 leaves it there, and two more 40 reach the last and
    // wrap to the first.
    struct Caso {
        int32_t tecla;
        int esperado;
    } casos[] = {{38, 0}, {38, 2}, {40, 0}, {40, 1}, {37, 1}, {40, 2}, {40, 0}};
    // With nothing highlighted the first child takes it whatever the key.
    for (const Caso& c : casos) {
        m_ventana->MoverFoco(c.tecla);
        EXPECT_EQ(m_ventana->GetFocoHijo(), b[c.esperado]) << c.tecla;
        EXPECT_TRUE(b[c.esperado]->IsEncimaMenu());
    }
    // The window is not in its own navigation list: the call answers non-zero and the highlight
    // stays where it was.
    EXPECT_NE(m_ventana->SetFocoNavegable(m_ventana), 0);
    EXPECT_EQ(m_ventana->GetFocoHijo(), b[0]);
    // Enter presses the highlighted child.
    m_ventana->PulsaHijo();
    ASSERT_EQ(m_ventana->avisos.size(), 1u);
    EXPECT_EQ(m_ventana->avisos[0].fuente, b[0]);
}

TEST_F(VentanasMenu, MessageBoxKeysAnswerByModeAndHighlight) {
    // Keys 37 and 39 move the highlight left and right, 13 answers with the highlighted button and
    // 27 cancels. With defecto at 0 a two-button box starts on the right one, so {37, 39, 13} ends
    // on the right again.
    struct Caso {
        int32_t modo, defecto;
        std::vector<int32_t> teclas;
        int32_t resultado; // 0: still open
    } casos[] = {
        {CVentanaMsgBox::SI_NO, 0, {13}, CVentanaMsgBox::RES_DERECHO},
        {CVentanaMsgBox::SI_NO, CVentanaMsgBox::RES_IZQUIERDO, {13}, CVentanaMsgBox::RES_IZQUIERDO},
        {CVentanaMsgBox::SI_NO, 0, {37, 13}, CVentanaMsgBox::RES_IZQUIERDO},
        {CVentanaMsgBox::SI_NO, 0, {37, 39, 13}, CVentanaMsgBox::RES_DERECHO},
        {CVentanaMsgBox::SI_NO, 0, {27}, CVentanaMsgBox::RES_CANCELADO},
        {CVentanaMsgBox::UN_BOTON, 0, {13}, CVentanaMsgBox::RES_UNICO},
        {CVentanaMsgBox::CUENTA_5, 0, {13}, 0},
        {CVentanaMsgBox::CUENTA_5, 0, {27}, CVentanaMsgBox::RES_CANCELADO},
        {CVentanaMsgBox::SOLO_TEXTO, 0, {'K'}, 'K'}, // the text-only box answers with the key pressed
        {CVentanaMsgBox::SOLO_TEXTO, 0, {27}, 27},
    };
    for (const Caso& c : casos) {
        m_ventana->avisos.clear();
        m_ventana->ShowMsgBox(c.modo, 0, 77, c.defecto);
        CVentanaMsgBox* box = m_ventana->GetMsgBox();
        ASSERT_NE(box, nullptr);
        // The box needs both: the capture brings it the mouse wherever the pointer is, the focus
        // brings it the keys before the window sees them.
        EXPECT_EQ(m_sistema.GetCaptura(), box);
        EXPECT_EQ(m_sistema.GetFoco(), box);
        for (int32_t t : c.teclas)
            m_sistema.OnTecla(4, Tecla(t));
        // Keys with a modifier are never the box's.
        if (c.resultado == 0) {
            // Enter does not cut a countdown short. The box is then closed by hand so that the
            // next case starts with none open.
            EXPECT_TRUE(box->IsMostrada()) << c.modo;
            EXPECT_TRUE(m_ventana->avisos.empty());
            m_sistema.OnMouse(4, Raton(EV_BOTON2_ABAJO, 0, 0)); // the right button closes every mode
            ASSERT_EQ(m_ventana->avisos.size(), 1u);
            EXPECT_EQ(m_ventana->avisos[0].resultado, CVentanaMsgBox::RES_CANCELADO);
            continue;
        }
        ASSERT_EQ(m_ventana->avisos.size(), 1u) << c.modo;
        // The answer arrives as a notice from the window to itself, carrying the code given to
        // ShowMsgBox (77), not as one from the box.
        EXPECT_EQ(m_ventana->avisos[0].fuente, m_ventana);
        EXPECT_EQ(m_ventana->avisos[0].codigo, 77);
        EXPECT_EQ(m_ventana->avisos[0].resultado, c.resultado) << c.modo << " " << c.teclas.size();
        EXPECT_FALSE(box->IsMostrada());
        EXPECT_EQ(m_sistema.GetCaptura(), nullptr);
        EXPECT_EQ(m_sistema.GetFoco(), nullptr);
    }
    m_ventana->ShowMsgBox(CVentanaMsgBox::SI_NO, 0, 5);
    m_sistema.OnTecla(4, Tecla(13, MOD_SHIFT));
    EXPECT_TRUE(m_ventana->GetMsgBox()->IsMostrada());
}

TEST_F(VentanasMenu, MessageBoxButtonsAnswerOnReleaseWhereverThePointerWent) {
    m_ventana->ShowMsgBox(CVentanaMsgBox::SI_NO, 0, 1);
    CVentanaMsgBox* box = m_ventana->GetMsgBox();
    // A copy taken before any event; one pixel in from its corner is surely inside the button.
    const CVentanaMsgBox::CBotonCaja izq = box->GetBoton(0);
    // A click far outside the box still reaches it: it holds the capture.
    m_sistema.OnMouse(4, Raton(EV_BOTON1_ABAJO, izq.x + 1, izq.y + 1));
    m_sistema.OnMouse(4, Raton(EV_RATON_MOVER, 5, 5));
    EXPECT_TRUE(box->GetBoton(0).iluminado) << "the highlight does not follow a pressed pointer";
    m_sistema.OnMouse(4, Raton(EV_BOTON1_ARRIBA, 5, 5));
    ASSERT_EQ(m_ventana->avisos.size(), 1u);
    EXPECT_EQ(m_ventana->avisos[0].resultado, CVentanaMsgBox::RES_IZQUIERDO);
}

TEST_F(VentanasMenu, CountdownShowsTheSecondsLeftAndClosesOnTime) {
    m_ventana->ShowMsgBox(CVentanaMsgBox::CUENTA_5, 0, 3);
    CVentanaMsgBox* box = m_ventana->GetMsgBox();
    // The times count from the box's opening. Seconds left are rounded down: at 1000 ms exactly 4
    // remain, and at 4999 ms the last millisecond already shows as 0 with the box still open.
    struct Paso {
        int64_t ms;
        int32_t segundos;
        bool abierta;
    } pasos[] = {{0, 5, true}, {1000, 4, true}, {4000, 1, true}, {4999, 0, true}, {5000, 0, false}};
    int64_t ahora = 0;
    for (const Paso& p : pasos) {
        // The clock advances by steps in microseconds, so going from 1000 to 4000 ms adds
        // 3,000,000.
        m_reloj.Avanza((p.ms - ahora) * 1000);
        ahora = p.ms;
        if (p.abierta) {
            EXPECT_EQ(box->GetSegundosRestantes(), p.segundos) << p.ms;
        }
        // Moving the clock closes nothing by itself; the box notices the time only in Update.
        m_sistema.Update();
        EXPECT_EQ(box->IsMostrada(), p.abierta) << p.ms;
    }
    ASSERT_EQ(m_ventana->avisos.size(), 1u);
    EXPECT_EQ(m_ventana->avisos[0].resultado, CVentanaMsgBox::RES_TIEMPO);
    // The application still has its window: the box only left the screen.
    EXPECT_EQ(m_sistema.GetRaiz(), m_ventana);
}

TEST_F(VentanasMenu, RepeatingTheAnsweredRequestFromItsNoticeIsIgnored) {
    // Asks the same question again from inside the notice that answers it. Were that honoured, the
    // box could never be dismissed.
    struct Repite : VentanaPrueba {
        void Notify(void* fuente, int32_t codigo, int32_t valor) override {
            VentanaPrueba::Notify(fuente, codigo, valor);
            if (codigo == 8) ShowMsgBox(CVentanaMsgBox::SI_NO, 0, 8);
        }
    };
    auto* v = new Repite;
    v->InitMenu(&m_pantalla, 0, u"R", {0, 0, 800, 600});
    // Setting a new root leaves the old one to the caller, who deletes it only after the system no
    // longer points to it. TearDown then frees the new one.
    m_sistema.SetRaiz(v);
    delete m_ventana;
    m_ventana = v;
    v->ShowMsgBox(CVentanaMsgBox::SI_NO, 0, 8);
    m_sistema.OnTecla(4, Tecla(27));
    EXPECT_FALSE(v->GetMsgBox()->IsMostrada());
    EXPECT_EQ(v->avisos.size(), 1u);
}

TEST(MenuPrincipal, EscapeAsksBeforeQuittingAndOnlyYesQuits) {
    PantallaPrueba pantalla;
    CSistemaVentanas sistema;
    sistema.Init();
    auto* v = new CVentanaMenuPrincipal;
    ASSERT_EQ(v->Init(&pantalla, 0, u"MMAI", {0, 0, 800, 600}), 0);
    sistema.SetRaiz(v);
    v->Abrir();
    // Enter on the untouched question answers no.
    sistema.OnTecla(5, Tecla(27));
    ASSERT_NE(v->GetMsgBox(), nullptr);
    EXPECT_TRUE(v->GetMsgBox()->IsMostrada());
    sistema.OnTecla(5, Tecla(13));
    EXPECT_EQ(pantalla.salidas, 0);
    EXPECT_FALSE(v->GetMsgBox()->IsMostrada());
    // Escape in the question closes it without quitting.
    sistema.OnTecla(5, Tecla(27));
    sistema.OnTecla(5, Tecla(27));
    EXPECT_EQ(pantalla.salidas, 0);
    // Escape opens the question, 37 moves from no to yes and Enter confirms. The screen only
    // counts the request, so the menu is still there for the keys that follow.
    sistema.OnTecla(5, Tecla(27));
    sistema.OnTecla(5, Tecla(37));
    sistema.OnTecla(5, Tecla(13));
    EXPECT_EQ(pantalla.salidas, 1);
    // Enter on the highlighted first button opens the single-player menu; the inactive ones do nothing.
    sistema.OnTecla(5, Tecla(13));
    EXPECT_EQ(pantalla.abiertas, std::vector<int32_t>{IPantallaMenu::VM_UN_JUGADOR});
    EXPECT_TRUE(pantalla.misiones.empty()) << "no mission starts from the main menu window";
    // The point is taken from the button's own rectangle, so the test holds if the menu's layout
    // changes.
    const CRectangulo r = v->GetBoton(CVentanaMenuPrincipal::OPCIONES)->GetRect();
    sistema.OnMouse(5, Raton(EV_RATON_MOVER, r.x + 5, r.y + 5));
    sistema.OnMouse(5, Raton(EV_BOTON1_ABAJO, r.x + 5, r.y + 5));
    EXPECT_EQ(pantalla.abiertas.size(), 1u);
    // There is no fixture here to free the window tree, so the test does it while the screen
    // object still exists.
    sistema.Free();
}

} // namespace

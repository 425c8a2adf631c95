// The exchange window: the drop test and the moves it orders between two units' grids (no move loses
// or duplicates an object), its modes, the grid's pictures by height, the buttons' release rule, and
// its saved form with an object in hand.
#include "tests/Juego/UtilesCompor/ObjetosPrueba.h"
#include "tests/Juego/UtilesCompor/ParametrosDemo.h"

#include "Interfaz/ControlTerminal/CVentanaRejillaInventario.h"
#include "Interfaz/ControlTerminal/VentanasInventario.h"
#include "Interfaz/Mando/CVentanaInventario.h"
#include "Interfaz/Ventanas/VentanasPeticionIntercambio.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InventarioUsuario.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "utils/Entrada/CEventoEntrada.h"
#include "utils/Grabacion/CFlujoGrabacion.h"

#include <cstring>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Sets up two units with a grid each and an open exchange window showing both. The window's orders
// come back into this fixture, which notes the verb and runs it at once on the real inventory
// code, so a test can check both what was ordered and where the objects ended up.
class VentanaInventario : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(demo.Carga(), 0);
        // Six columns, numbered 0 to 5: the two-wide pistol at column 5 would need column 6, which
        // is why that drop is refused in the put-down table.
        const int32_t cuad[3] = {6, 4, 0};
        for (auto [b, nombre] : {std::pair{&jugador, "JUGADOR"}, std::pair{&compa, "COMPA"}}) {
            b->Init(nombre, "ALIADO", "");
            auto* c = new ComporUsuario;
            ASSERT_EQ(b->SetComportamiento(c), 0);
            ASSERT_EQ(b->CreaContenedores(true, false, cuad), 0);
            b->SetTipoObjeto(TPB_MANEJABLE, nullptr);
        }
        mundo.bichos.push_back(&jugador);
        mundo.bichos.push_back(&compa);
        pistola = Objeto("PISTOLA", TPB_PISTOLA, 2, 1, {1, 5});
        cuchillo = Objeto("CUCHILLO", TPB_CUCHILLO, 1, 1);
        tenazas = Objeto("TENAZAS", TPB_TENAZAS, 1, 1);
        // The player's row 0 ends up as pistol in columns 0 and 1, knife in 2, ALICATES in 3, with
        // 4 and 5 free. The put-down cases depend on this layout: a two-wide object at column 2
        // covers exactly two others.
        jugador.AddItem(pistola, false, 0, 0);
        jugador.AddItem(cuchillo, false, 2, 0);
        jugador.AddItem(Objeto("ALICATES", TPB_TENAZAS, 1, 1), false, 3, 0);
        compa.AddItem(tenazas, false, 0, 0);
        // The verb is noted before the order runs, so an order that fails still shows in the list.
        // An order without a unit goes to the player's controller. Running it inside the callback
        // means the grids have already changed when the click returns.
        v.SetDestinoOrdenes([this](CBicho* b, const COrdenBicho& o) {
            ordenes.push_back(o.Verbo);
            auto* c = dynamic_cast<ComporUsuario*>((b ? b : &jugador)->GetComportamiento());
            RunVerboInventario(*c, o);
        });
        v.SetDestinoSonidos([this](uint32_t c) { sonidos.push_back(c); });
        v.SetFuenteCompaneros([this] { return std::vector<CBicho*>{&jugador, &compa}; });
        v.SetRaiz(&raiz);
        const CRectangulo r{0, 0, 1024, 768};
        raiz.Create(1, nullptr, &r);
        ASSERT_EQ(v.Open(), 0);
        ASSERT_EQ(v.SetBichoIzquierda(&jugador), 0);
        ASSERT_EQ(v.SetBichoDerecha(&compa), 0);
        // Forgets whatever opening the window and setting its two units may have ordered, so the
        // tests count from an empty list.
        ordenes.clear();
    }
    void TearDown() override {
        // Cancel has to come first because Close is refused while an object is carried, and a
        // failed test may stop in mid-carry. Both run here while ordenes and sonidos still exist:
        // they are declared after v, so they are destroyed before it.
        v.Cancel();
        v.Close();
        raiz.Destroy();
        jugador.FreeContenedores();
        compa.FreeContenedores();
    }
    CBicho* Objeto(const char* nombre, int32_t tipo, int32_t w, int32_t h, std::array<int32_t, 48> d = {}) {
        CBicho* b = mundo.Crea(nombre, tipo, d);
        b->m_tamanoCuadricula[0] = w, b->m_tamanoCuadricula[1] = h;
        return b;
    }
    CVentanaRejillaInventario* Rejilla(int lado) { return lado == 0 ? v.GetRejillaIzquierda() : v.GetRejillaDerecha(); }
    // A click at a point inside a cell of a grid, away from any split spot.
    void Coge(int lado, int32_t c, int32_t f) {
        // Cells are 51 pixels apart and start 17 right and 40 down from the grid's corner. Cell
        // (1, 0) is therefore clicked at r.x + 98, r.y + 65, inside its span of r.x + 68 to r.x +
        // 118.
        const CRectangulo& r = Rejilla(lado)->GetRect();
        v.OnCelda(Rejilla(lado), r.x + 17 + c * 51 + 30, r.y + 40 + f * 51 + 25, false, c, f);
    }
    // The carried object's corner onto a cell of a grid (or far outside both with lado -1), then a click.
    void Suelta(int lado, int32_t c, int32_t f) {
        // With lado -1 this corner is kept; the pistol's pointer then falls at (951, 725), still
        // within the 1024 x 768 root.
        int32_t x = 900, y = 700;
        if (lado >= 0) {
            const CRectangulo& r = Rejilla(lado)->GetRect();
            x = r.x + 17 + c * 51, y = r.y + 40 + f * 51;
        }
        // The pointer sits at the middle of the carried picture, so half its size is added to the
        // wanted corner. For the pistol onto cell (3, 1) the corner is r.x + 170, r.y + 91 and the
        // pointer r.x + 221, r.y + 116. The object must still be in hand here, or the offsets are
        // 0.
        v.OnMoverRaton(v.GetRejillaOrigen(), x + Desplazamiento(0), y + Desplazamiento(1));
        // The click names the source grid and cell (0, 0) whatever the target, so the landing
        // place has to come from the pointer's position and not from these arguments.
        v.OnCelda(v.GetRejillaOrigen(), x + Desplazamiento(0), y + Desplazamiento(1), false, 0, 0);
    }
    int32_t Desplazamiento(int i) const {
        const CCeldaItem* e = v.GetEntradaArrastrada();
        // Half the object's size in pixels, rounded down: 51 for two cells, 25 for one. A size of
        // 0 counts as one cell.
        return e ? std::max(1, e->objeto->m_tamanoCuadricula[i]) * 51 / 2 : 0;
    }
    // Every object of the two grids, each once.
    std::vector<CBicho*> Todos() const {
        std::vector<CBicho*> r;
        for (const CBicho* b : {&jugador, &compa})
            for (const CCeldaItem* e : b->GetCuadricula()->GetLista())
                r.push_back(e->objeto);
        // Sorting by address makes two snapshots comparable whichever grid holds an object.
        // Repeats are kept, so a doubled object makes the list longer and a lost one makes it
        // shorter.
        std::sort(r.begin(), r.end());
        return r;
    }
    // The object's place in the unit's grid, carried or not.
    static const CCeldaItem* Donde(const CBicho& b, const CBicho* o) {
        for (const CCeldaItem* e : b.GetCuadricula()->GetLista())
            if (e->objeto == o) return e;
        // Null means the object is not in this unit's grid; the tests use that to tell whose it
        // is.
        return nullptr;
    }

    ParametrosDemo demo;
    CMundoObjetos mundo;
    CBicho jugador, compa;
    CBicho *pistola = nullptr, *cuchillo = nullptr, *tenazas = nullptr;
    V_Ventana raiz;
    CVentanaInventario v;
    std::vector<int32_t> ordenes;
    std::vector<uint32_t> sonidos;
};

TEST_F(VentanaInventario, EveryPutDownKeepsEachObjectInExactlyOneGrid) {
    const struct {
        const char* caso;
        int lado;
        int32_t c, f;
        int32_t verbo;  // 0: no order
        // The grid and cell that hold the pistol afterwards. A refused drop expects the player at
        // (0, 0), since a carried object keeps its entry in the grid it came from.
        const CBicho* duenio;
        int32_t columna, fila;
        bool sigue; // still carried
    } casos[] = {
        {"own grid, free cells", 0, 3, 1, V_COLOCA_OBJETO, &jugador, 3, 1, false},
        {"back onto its own place", 0, 0, 0, V_COLOCA_OBJETO, &jugador, 0, 0, false},
        {"past the grid's right edge", 0, 5, 0, 0, &jugador, 0, 0, true},
        {"onto two objects at once", 0, 2, 0, 0, &jugador, 0, 0, true},
        {"into the partner's free cells", 1, 2, 2, V_PASA_OBJETO, &compa, 2, 2, false},
        {"outside both grids, off the ground", -1, 0, 0, 0, &jugador, 0, 0, true},
    };
    const std::vector<CBicho*> antes = Todos();
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        // Back to the start.
        if (!Donde(jugador, pistola)) {
            // Needed after the case that gives the pistol away. The partner's controller passes it
            // from compa, reference 1, to jugador, reference 0. The order skips the window, so it
            // is not noted in ordenes.
            auto* c = dynamic_cast<ComporUsuario*>(compa.GetComportamiento());
            COrdenBicho o;
            o.Verbo = V_PASA_OBJETO;
            o.SetRef(0, &jugador), o.SetRef(1, &compa), o.SetRef(2, pistola);
            ASSERT_EQ(RunVerboInventario(*c, o), 0);
        }
        // Runs for each case, because an earlier one may have left the pistol in another cell,
        // such as (3, 1).
        jugador.MueveItemEnCuadricula(pistola, 0, 0, false);
        ordenes.clear();
        // Column 1 is the pistol's second cell; picking it up there must still yield the whole
        // object.
        Coge(0, 1, 0);
        ASSERT_EQ(v.GetModo(), CVentanaInventario::MODO_ARRASTRE);
        ASSERT_EQ(v.GetEntradaArrastrada()->objeto, pistola);
        Suelta(k.lado, k.c, k.f);
        // Compares the whole list, so a second order fails the case as surely as a missing one.
        EXPECT_EQ(ordenes, k.verbo ? std::vector<int32_t>{k.verbo} : std::vector<int32_t>{});
        EXPECT_EQ(v.GetModo() == CVentanaInventario::MODO_ARRASTRE, k.sigue);
        EXPECT_FALSE(v.IsEsperando());
        EXPECT_EQ(Todos(), antes) << "no object lost or doubled";
        const CCeldaItem* e = Donde(*k.duenio, pistola);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->columna, k.columna);
        EXPECT_EQ(e->fila, k.fila);
        // Asks the window rather than the table, so a case that wrongly keeps the object in hand
        // is still cleaned up before the next.
        if (v.GetModo() == CVentanaInventario::MODO_ARRASTRE) {
            // A refused move leaves the object carried; cancelling puts it back where it was.
            v.Cancel();
            EXPECT_EQ(v.GetEntradaArrastrada(), nullptr);
            EXPECT_EQ(Donde(jugador, pistola)->columna, 0);
        }
    }
}

TEST_F(VentanaInventario, APutDownOverOneObjectSwapsAndCarriesTheOtherOn) {
    const std::vector<CBicho*> antes = Todos();
    Coge(0, 2, 0); // the knife
    Suelta(1, 0, 0); // onto the partner's pliers
    // One order covers the swap: the knife changes grids, while the pliers are merely picked up
    // and stay listed in the partner's grid until put down.
    EXPECT_EQ(ordenes, std::vector<int32_t>{V_PASA_OBJETO});
    EXPECT_NE(Donde(compa, cuchillo), nullptr);
    ASSERT_EQ(v.GetModo(), CVentanaInventario::MODO_ARRASTRE);
    EXPECT_EQ(v.GetEntradaArrastrada()->objeto, tenazas) << "the covered object is carried next";
    // The offset is read again from the object now in hand, so this drop is aimed with the pliers'
    // size.
    Suelta(0, 4, 2);
    EXPECT_EQ(Donde(jugador, tenazas)->columna, 4);
    EXPECT_EQ(Todos(), antes);
}

TEST_F(VentanaInventario, APartnerOutOfReachTakesNothingAndTheObjectStays) {
    const float lejos[3] = {500.0f, 0.0f, 0.0f};
    // The partner moves away after both grids were opened, so its grid is still there to drop on
    // and the refusal comes at the drop itself.
    compa.SetPosicion(lejos, nullptr, 0);
    Coge(0, 2, 0);
    Suelta(1, 3, 3);
    EXPECT_TRUE(ordenes.empty());
    EXPECT_NE(Donde(jugador, cuchillo), nullptr);
    // The partner's grid closes on the next frame, the carry ends with the object at home.
    v.Cancel();
    v.Update();
    EXPECT_EQ(v.GetRejillaDerecha(), nullptr);
    EXPECT_EQ(v.GetEmparejamiento(), CVentanaInventario::UNA_PROPIA);
}

TEST_F(VentanaInventario, ModesButtonsAndClosing) {
    v.OnBoton(CVentanaInventario::BOTON_INTERCAMBIAR);
    EXPECT_EQ(v.GetModo(), CVentanaInventario::MODO_COMPANERO);
    EXPECT_EQ(v.GetRejillaDerecha(), nullptr) << "choosing a partner lets the old one go";
    // The same button pressed again leaves the choosing mode without a partner.
    v.OnBoton(CVentanaInventario::BOTON_INTERCAMBIAR);
    EXPECT_EQ(v.GetModo(), CVentanaInventario::MODO_QUIETO);
    // A portrait click in the choosing mode opens the partner's grid.
    v.OnBoton(CVentanaInventario::BOTON_INTERCAMBIAR);
    // The partner's grid was let go above, so this click has to bring it back.
    v.OnCara(&compa);
    ASSERT_NE(v.GetRejillaDerecha(), nullptr);
    EXPECT_EQ(v.GetBichoDerecha(), &compa);
    // Closing is refused while an object is carried.
    Coge(0, 1, 0);
    EXPECT_FALSE(v.Close());
    v.Cancel();
    EXPECT_TRUE(v.Close());
    EXPECT_FALSE(v.IsAbierta());
}

TEST_F(VentanaInventario, ButtonsActOnReleaseInsideOnlyAndGridsPickTheirBackgroundByHeight) {
    CBotonInventario* b = v.GetBoton(CVentanaInventario::BOTON_USAR);
    ASSERT_NE(b, nullptr);
    // The button covers x 242 to 282 and y 515 to 535: (250, 520) is inside and (400, 520)
    // outside. Mouse events carry x in teclaX and y in repeticionY.
    b->SetRect(CRectangulo{242, 515, 40, 20});
    CEventoEntrada e;
    e.codigo = EV_BOTON1_ABAJO, e.teclaX = 250, e.repeticionY = 520;
    b->OnMouse(0, e);
    // The press was inside, so this release alone decides that nothing happens.
    e.codigo = EV_BOTON1_ARRIBA, e.teclaX = 400;
    b->OnMouse(0, e);
    EXPECT_EQ(v.GetModo(), CVentanaInventario::MODO_QUIETO) << "released outside";
    e.codigo = EV_BOTON1_ABAJO, e.teclaX = 250;
    b->OnMouse(0, e);
    e.codigo = EV_BOTON1_ARRIBA;
    b->OnMouse(0, e);
    EXPECT_EQ(v.GetModo(), CVentanaInventario::MODO_USAR);
    EXPECT_STREQ(CVentanaRejillaInventario::GetNombreFondo(6, 0), "FondoInventario1");
    EXPECT_STREQ(CVentanaRejillaInventario::GetNombreFondo(4, 1), "FondoInventario43_2");
}

// A byte stream over a vector: written whole, read from the front.
class CFlujoVector : public CFlujoGrabacion {
public:
    CFlujoVector() = default;
    explicit CFlujoVector(std::vector<uint8_t> d) : datos(std::move(d)) {}
    int32_t Read(void* b, int32_t n) override {
        // Near the end it gives what is left: with 10 bytes, pos at 8 and 4 asked for, it returns
        // 2, and the next read returns 0. A reader of a cut save sees its end through these short
        // counts.
        const int32_t k = std::min<int32_t>(n, int32_t(datos.size() - pos));
        if (k <= 0) return 0;
        std::memcpy(b, datos.data() + pos, size_t(k));
        pos += size_t(k);
        return k;
    }
    int32_t Write(const void* b, int32_t n) override {
        datos.insert(datos.end(), static_cast<const uint8_t*>(b), static_cast<const uint8_t*>(b) + n);
        return n;
    }
    std::vector<uint8_t> datos;
    size_t pos = 0;
};

std::vector<uint8_t> Guarda(CVentanaInventario& v) {
    CFlujoVector f;
    // Serialize writes with 1 and loads with 0. EXPECT is used because a gtest ASSERT cannot stand
    // in a function that returns a value.
    EXPECT_EQ(v.Serialize(1, &f), 0);
    return f.datos;
}

TEST_F(VentanaInventario, ASaveWithAnObjectInHandReloadsByteForByteAndEveryTruncationFails) {
    Coge(0, 1, 0);
    v.OnMoverRaton(v.GetRejillaOrigen(), 300, 300);
    const std::vector<uint8_t> bytes = Guarda(v);
    CVentanaInventario otra;
    otra.SetRaiz(&raiz);
    // Orders from the second window are dropped, so it cannot change the grids that v is still
    // showing.
    otra.SetDestinoOrdenes([](CBicho*, const COrdenBicho&) {});
    {
        CFlujoVector f(bytes);
        ASSERT_EQ(otra.Serialize(0, &f), 0);
    }
    EXPECT_EQ(otra.GetModo(), CVentanaInventario::MODO_ARRASTRE);
    // The same address as before: the record leads back to the live object and makes no copy of
    // it.
    EXPECT_EQ(otra.GetEntradaArrastrada()->objeto, pistola);
    EXPECT_EQ(otra.GetBichoDerecha(), &compa);
    // Saving the loaded window again also compares saved values that have no check of their own
    // above.
    EXPECT_EQ(Guarda(otra), bytes);
    // Starts at the empty stream and stops one byte short of the full record, which would load. A
    // new window each time keeps one failed load from affecting the next.
    for (size_t n = 0; n < bytes.size(); ++n) {
        CVentanaInventario corta;
        corta.SetRaiz(&raiz);
        corta.SetDestinoOrdenes([](CBicho*, const COrdenBicho&) {});
        CFlujoVector f(std::vector<uint8_t>(bytes.begin(), bytes.begin() + std::ptrdiff_t(n)));
        EXPECT_NE(corta.Serialize(0, &f), 0) << "cut at " << n;
        EXPECT_FALSE(corta.IsAbierta());
    }
    otra.Cancel();
    otra.Close();
}

} // namespace

namespace {

// The network exchange's two windows: their answers are orders to unit A's controller.
TEST(VentanasPeticionIntercambio, KeysAndButtonTwoAnswerAndAReleaseWithoutAPressSendsNothing) {
    CBicho a, b;
    a.Init("A", "ALIADO", "");
    b.Init("B", "ALIADO", "");
    std::vector<COrdenBicho> enviadas;
    // Keeps a copy of each order and runs nothing, so the units stay as they are.
    auto destino = [&enviadas](CBicho*, const COrdenBicho& o) { enviadas.push_back(o); };
    V_Ventana raiz;
    const CRectangulo r{0, 0, 800, 600};
    raiz.Create(1, nullptr, &r);
    auto tecla = [](int32_t t, int32_t mod = 0) {
        CEventoEntrada e;
        e.codigo = EV_TECLA_ABAJO, e.teclaX = t, e.modificadores = mod;
        return e;
    };
    auto raton = [](int32_t codigo) {
        CEventoEntrada e;
        // The middle of the 800 x 600 screen, which lies off the buttons of both windows.
        e.codigo = codigo, e.teclaX = 400, e.repeticionY = 300;
        return e;
    };
    auto* c = new CVentanaConfirmacionIntercambio;
    ASSERT_FALSE(c->Create(800, 600));
    c->SetUnidades(&a, &b);
    c->SetDestino(destino);
    raiz.AddHijo(c);
    const struct {
        const char* caso;
        std::vector<CEventoEntrada> eventos;
        int32_t verbo; // 0: nothing sent
    } casos[] = {
        {"Enter without the arrows refuses", {tecla(13)}, V_CANCELA_PETICION_INTERCAMBIO},
        {"an arrow, then Enter accepts", {tecla(39), tecla(13)}, V_CONFIRMA_PETICION_INTERCAMBIO},
        {"a modified Enter is not taken", {tecla(39), tecla(13, 1)}, 0},
        {"Escape refuses", {tecla(27)}, V_CANCELA_PETICION_INTERCAMBIO},
        {"button 2 refuses at once", {raton(EV_BOTON2_ABAJO)}, V_CANCELA_PETICION_INTERCAMBIO},
        {"a release with nothing pressed", {raton(EV_BOTON1_ARRIBA)}, 0},
        {"a press and release off both buttons", {raton(EV_BOTON1_ABAJO), raton(EV_BOTON1_ARRIBA)}, 0},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        enviadas.clear();
        for (const CEventoEntrada& e : k.eventos)
            e.IsRaton() ? c->OnMouse(0, e) : c->OnTecla(0, e);
        // One window serves all the cases, so the left arrow takes the highlight off yes again.
        // Otherwise a later Enter could accept. The count below is taken after this key, so it
        // must send nothing either.
        if (c->IsSiResaltado()) c->OnTecla(0, tecla(37));
        // Stops the test on a wrong count, which keeps enviadas[0] below from reading an empty
        // list.
        ASSERT_EQ(enviadas.size(), k.verbo ? 1u : 0u);
        if (k.verbo) {
            EXPECT_EQ(enviadas[0].Verbo, k.verbo);
        }
        if (k.verbo == V_CONFIRMA_PETICION_INTERCAMBIO) {
            EXPECT_EQ(enviadas[0].GetRef<CBicho>(0), &b);
        }
    }
    auto* p = new CVentanaPeticionInventario;
    ASSERT_FALSE(p->Create(800, 600));
    p->SetUnidades(&a, &b);
    p->SetDestino(destino);
    raiz.AddHijo(p);
    enviadas.clear();
    p->OnMouse(0, raton(EV_BOTON1_ABAJO));
    p->OnMouse(0, raton(EV_BOTON1_ARRIBA));
    EXPECT_TRUE(enviadas.empty()) << "a press off the button withdraws nothing";
    p->OnTecla(0, tecla(27));
    p->OnMouse(0, raton(EV_BOTON2_ABAJO));
    // Escape and button 2 each send a withdrawal, so the window goes on answering after the first.
    ASSERT_EQ(enviadas.size(), 2u);
    EXPECT_EQ(enviadas[0].Verbo, V_CANCELA_PROPUESTA_INTERCAMBIO);
    EXPECT_EQ(enviadas[1].Verbo, V_CANCELA_PROPUESTA_INTERCAMBIO);
    raiz.Destroy();
}

} // namespace

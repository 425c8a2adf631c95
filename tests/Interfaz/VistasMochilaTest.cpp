// The backpack controller's views on the demo: the arrow keys drive the car its soldier sits in at the
// wheel, the remote control's key cuts in a dramatic view of the bomb it sets off, and the view's
// angles are kept for the soldier.
#include "InterfazDemo.h"

#include "Interfaz/Mando/CAccionInterfaz.h"
#include "Interfaz/Mando/CControlMando.h"
#include "Interfaz/Mando/ItemsInterfaz.h"
#include "Interfaz/Mando/VistasControlador.h"
#include "Interfaz/Visor/CPeticionDramatica.h"
#include "Juego/AccionesUsuario/AUManejarExplosivos.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Juego/Vehiculos/CambiosEscenario.h"

#include <array>

namespace prueba {
namespace {

// The viewer as a test sets it: whether everything shows in the active view, its angles, and the
// dramatic views asked for and taken away.
struct VistasPrueba : IVistasControlador {
    // IsEnVista gives this answer for any position and scenario, so a test decides with one flag
    // whether the controller takes its bomb or soldier as shown.
    bool visible = true;
    // The two values differ and neither is zero, so a controller that swapped the angles or never
    // read them would fail the later comparisons.
    uint32_t giro = 0x10000000, inclinacion = 0x1C71C71C;
    std::vector<CPeticionDramatica> pedidas;
    std::vector<int32_t> quitadas;
    bool GetAngulos(uint32_t* g, uint32_t* i) const override {
        *g = giro;
        *i = inclinacion;
        return true;
    }
    bool IsEnVista(int32_t, const float*) const override { return visible; }
    int32_t AddVistaCamara(CBicho*, const CPeticionDramatica& c) override {
        // The id comes from the length after the push: the first request gets 11, the second 12.
        // The list is never shortened, so ids do not repeat, even after a removal.
        pedidas.push_back(c);
        return int32_t(pedidas.size()) + 10;
    }
    void RemoveVista(int32_t id) override { quitadas.push_back(id); }
    int32_t escenario = 0, numero = 2;
    std::vector<int32_t> mostrados;
    std::vector<std::pair<float, float>> zooms;
    std::vector<int32_t> parados;
    CMiradaRaton mirada;
    int32_t GetEscenarioActivo() const override { return escenario; }
    int32_t GetNumeroActiva() const override { return numero; }
    void MuestraEscenario(int32_t e, const float*) override {
        mostrados.push_back(e);
        // The active scenario changes with the call, so the next GetEscenarioActivo reports the
        // scenario just shown and not the one the view has left.
        escenario = e;
    }
    // The number returned is the active view's. The controller keeps it as the id of its zoom and
    // later hands it to StopZoom; a test changes numero to stand for another view becoming active.
    int32_t StartZoom(float desde, float hasta) override {
        zooms.emplace_back(desde, hasta);
        return numero;
    }
    void StopZoom(int32_t vista) override { parados.push_back(vista); }
    CMiradaRaton GetMiradaRaton() const override { return mirada; }
};

// The demo with vistas standing in for the viewer. Orders the interface gives collect in cola
// unless a test redirects them, while orders given through mision.AddOrden go straight to the
// mission.
class VistasMochila : public InterfazDemo {
protected:
    void SetUp() override {
        InterfazDemo::SetUp();
        SetVistasControlador(&vistas);
    }
    void TearDown() override {
        // vistas is a member and dies with the fixture, so the registered pointer is withdrawn
        // first, before the base class takes the demo down.
        SetVistasControlador(nullptr);
        InterfazDemo::TearDown();
    }
    void Coloca(CBicho* b, float x, float y) {
        // The height of 1000 is only where the search downwards starts; once the sector is found,
        // its floor height at x, y replaces it. A failed ASSERT_NE leaves just this helper, with
        // the unit where it was.
        float p[3] = {x, y, 1000};
        CSector* s = GetMundo()->GetSectorBajo(b->GetEscenario(), p);
        ASSERT_NE(s, nullptr);
        p[2] = GetMundo()->GetAlturaPlano(s, x, y);
        b->SetPosicion(p, s, 0);
    }
    template <class F> bool TickHasta(F hecho, int max = 600) {
        // The condition is tested before each tick, so one that already holds costs no tick, and
        // once more after the last, so a result reached on tick max still counts.
        for (int t = 0; t < max && !hecho(); ++t)
            mision.Tick(true);
        return hecho();
    }
    // The verbs of the queued orders for a unit, oldest first, and the queue emptied.
    std::vector<int32_t> Verbos(CBicho* b) {
        std::vector<int32_t> v;
        for (const auto& [u, o] : cola)
            if (u == b) v.push_back(o.Verbo);
        // The whole queue goes, other units' orders included, so a second call straight after
        // finds nothing for any unit.
        cola.clear();
        return v;
    }
    // Seats SOLDADO_1 at the wheel of the car.
    bool AlVolante() {
        s1 = Bicho("SOLDADO_1");
        coche = Bicho("COCHE");
        Coloca(s1, 200.0f, 170.0f);
        COrdenBicho o;
        o.Verbo = V_MONTA_VEHICULO;
        o.SetRef(0, coche);
        // The order goes to the mission directly, so seating him does not depend on the selection;
        // 0 means it was accepted, and anything else ends the helper without waiting.
        if (mision.AddOrden(s1, o) != 0) return false;
        return TickHasta([&] {
            const COcupacionAsiento* a = s1->GetOcupacionAsiento();
            // A seat record alone is not enough: he must also be inside and be the driver, or the
            // keyboard tests could start while he is still boarding.
            return a && a->IsDentro() && a->IsConductor();
        });
    }

    VistasPrueba vistas;
    CBicho* s1 = nullptr;
    CBicho* coche = nullptr;
};

} // namespace

TEST_F(VistasMochila, TheArrowKeysDriveTheCarOfTheSelectedSoldierAtTheWheel) {
    ASSERT_TRUE(Carga());
    ASSERT_TRUE(AlVolante());
    cola.clear();
    ASSERT_TRUE(interfaz->SeleccionaBicho(s1));
    CControladorMochila* c = interfaz->FindControlador(s1);
    ASSERT_TRUE(c->IsConduceTeclado());
    // The front verb comes from the selection, since the queue was emptied just before it. Verbos
    // empties the queue again, so the table below starts from nothing.
    ASSERT_EQ(Verbos(s1).front(), V_EMPIEZA_CONTROL_POR_TECLADO);

    // Held actions and the argument bytes 0-7 the order carries; nothing held or only a non-steering
    // key sends nothing.
    const struct {
        // Codes 136 to 139 set bytes 1, 0, 2 and 3; 140 and 141 set bytes 4 and 7. Code 140 alone
        // sends no order, yet next to 137 it fills its byte: every row with an order holds one of
        // the first four.
        std::set<int32_t> teclas;
        std::array<uint8_t, 8> bytes;
        bool orden;
    } casos[] = {
        {{}, {}, false},
        {{140}, {}, false},
        {{136}, {0, 1, 0, 0, 0, 0, 0, 0}, true},
        {{137, 140}, {1, 0, 0, 0, 1, 0, 0, 0}, true},
        {{138, 141}, {0, 0, 1, 0, 0, 0, 0, 1}, true},
        {{139, 142, 143}, {0, 0, 0, 1, 0, 1, 1, 0}, true},
    };
    for (const auto& k : casos) {
        // Each row is held for exactly one Update, so the count below also shows that an update
        // sends a single order, however many keys are down.
        acciones.activas = k.teclas;
        interfaz->Update();
        acciones.activas.clear();
        std::vector<COrdenBicho> ordenes;
        for (const auto& [u, o] : cola)
            if (u == s1) ordenes.push_back(o);
        cola.clear();
        ASSERT_EQ(ordenes.size(), k.orden ? 1u : 0u) << k.teclas.size();
        if (!k.orden) continue;
        EXPECT_EQ(ordenes[0].Verbo, V_CONDUCE_SEGUN_TECLADO);
        // Four bytes go to an argument, lowest first, so byte 4 is the low byte of Argumentos[1].
        // For 137 held with 140, Argumentos[0] and Argumentos[1] are both 1.
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(uint8_t(ordenes[0].Argumentos[i / 4] >> (8 * (i % 4))), k.bytes[size_t(i)]) << i;
    }

    // Another soldier taking the selection lets the keyboard go.
    ASSERT_TRUE(interfaz->SeleccionaBicho(Bicho("SOLDADO_2")));
    EXPECT_FALSE(c->IsConduceTeclado());
    // The loop left the queue empty, so equality with a one-element list shows that the release is
    // sent once and that s1 gets nothing else.
    EXPECT_EQ(Verbos(s1), std::vector<int32_t>{V_TERMINA_CONTROL_POR_TECLADO});
}

TEST_F(VistasMochila, ASoldierWhoTakesTheWheelWhileSelectedTakesTheKeysAndTheCarDrives) {
    ASSERT_TRUE(Carga());
    s1 = Bicho("SOLDADO_1");
    // Selection comes before the seat here, so the keyboard control has to begin without a new
    // selection, once the soldier has become the driver.
    ASSERT_TRUE(interfaz->SeleccionaBicho(s1));
    CControladorMochila* c = interfaz->FindControlador(s1);
    interfaz->Update();
    EXPECT_FALSE(c->IsConduceTeclado()) << "on foot";
    ASSERT_TRUE(AlVolante());
    // The interface's orders reach the mission as they would in play.
    interfaz->SetDestinoOrdenes([this](CBicho* b, const COrdenBicho& o) { mision.AddOrden(b, o); });
    // Copied as numbers, because GetPosicion hands out a pointer and the car's coordinates change
    // as it drives.
    const float antes[2] = {coche->GetPosicion()[0], coche->GetPosicion()[1]};
    acciones.activas = {138};
    for (int t = 0; t < 60; ++t) {
        // Update goes before Tick, so the order for the held key is with the mission before the
        // tick of the same round.
        interfaz->Update();
        mision.Tick(true);
    }
    acciones.activas.clear();
    EXPECT_TRUE(c->IsConduceTeclado());
    EXPECT_GT(std::hypot(coche->GetPosicion()[0] - antes[0], coche->GetPosicion()[1] - antes[1]), 10.0f);
}

TEST_F(VistasMochila, TheRemoteControlsKeyCutsInTheBombItSetsOffForSeventyFiveTicks) {
    ASSERT_TRUE(Carga());
    s1 = Bicho("SOLDADO_1");
    CBicho* bomba = Bicho("BOMBA_1");
    Coloca(s1, 300.0f, 240.0f);
    COrdenBicho o;
    o.Verbo = V_PON_BOMBA_ACT_EN_POSICION;
    const float p[3] = {350.0f, 240.0f, 0.0f};
    for (int k = 0; k < 3; ++k)
        o.SetReal(k, p[k]);
    // Arguments 0 to 2 carry the point and argument 3 the sector beneath it, looked up in the
    // soldier's own scenario.
    o.SetRef(3, GetMundo()->GetSectorBajo(s1->GetEscenario(), p));
    ASSERT_EQ(mision.AddOrden(s1, o), 0);
    // Both parts matter: the bomb must have its number, 1, which the item for bomb 1 refers to,
    // and must have left the soldier's hands.
    ASSERT_TRUE(TickHasta([&] { return AUManejarExplosivos::GetNumeroBomba(bomba) == 1 && !bomba->GetPortador(); }));
    ASSERT_TRUE(interfaz->SeleccionaBicho(s1));
    CControladorMochila* c = interfaz->FindControlador(s1);

    // Its button leaves a bomb the view shows alone; its key shows it anyway; no bomb 2 exists.
    c->ActivaItem(ITEM_ACTIVADOR_1);
    EXPECT_TRUE(vistas.pedidas.empty());
    c->ActivaItem(ITEM_ACTIVADOR_1 + 1, true);
    EXPECT_TRUE(vistas.pedidas.empty());
    // With the bomb reported out of view, the same plain button now asks for a dramatic view,
    // which gets id 11.
    vistas.visible = false;
    c->ActivaItem(ITEM_ACTIVADOR_1);
    ASSERT_EQ(vistas.pedidas.size(), 1u);
    vistas.visible = true;
    // The bomb counts as visible again, so the key alone accounts for this second request, which
    // gets id 12.
    c->PulsaTeclaItem(ITEM_ACTIVADOR_1);
    ASSERT_EQ(vistas.pedidas.size(), 2u);
    EXPECT_EQ(vistas.quitadas, std::vector<int32_t>{11}) << "the controller's earlier view goes first";
    const CPeticionDramatica& v = vistas.pedidas.back();
    EXPECT_EQ(v.tipo, CPeticionDramatica::CAMARA);
    EXPECT_EQ(v.escenario, bomba->GetEscenario());
    // Scenario, sector and position come from the bomb but the angles from the active view, so the
    // cut keeps the direction the player was looking in.
    EXPECT_EQ(v.sectorCamara, bomba->GetSector());
    EXPECT_FLOAT_EQ(v.camara[0], bomba->GetPosicion()[0]);
    EXPECT_EQ(v.giro, vistas.giro);
    EXPECT_EQ(v.inclinacion, vistas.inclinacion);
    EXPECT_FLOAT_EQ(v.zoom, 1.0f);
    EXPECT_TRUE(c->IsDramaticaMostrada());
    EXPECT_EQ(c->GetIdDramatica(), 12);

    // Starting at 1 gives TICKS_DRAMATICA - 1 updates, 74 for the 75 in the test's name. The view
    // must outlast them, and the one further update takes it away.
    for (int t = 1; t < CControladorMochila::TICKS_DRAMATICA; ++t)
        interfaz->Update();
    EXPECT_TRUE(c->IsDramaticaMostrada());
    interfaz->Update();
    EXPECT_FALSE(c->IsDramaticaMostrada());
    EXPECT_EQ(vistas.quitadas, (std::vector<int32_t>{11, 12}));
    EXPECT_EQ(c->GetIdDramatica(), -1);
}

TEST_F(VistasMochila, TheViewsAnglesAreKeptForASoldierItShows) {
    ASSERT_TRUE(Carga());
    s1 = Bicho("SOLDADO_1");
    CControladorMochila* c = interfaz->FindControlador(s1);
    uint32_t g = 0, i = 0;
    vistas.visible = false;
    ASSERT_TRUE(interfaz->SeleccionaBicho(s1));
    EXPECT_FALSE(c->GetCamaraGuardada(&g, &i)) << "a view that does not show him keeps nothing";
    vistas.visible = true;
    // No Update runs before the check, so the angles must be stored by the change of selection
    // itself, as s1 loses it.
    ASSERT_TRUE(interfaz->SeleccionaBicho(Bicho("SOLDADO_2")));
    ASSERT_TRUE(c->GetCamaraGuardada(&g, &i));
    EXPECT_EQ(g, vistas.giro);
    EXPECT_EQ(i, vistas.inclinacion);
}

} // namespace prueba

namespace prueba {

TEST_F(VistasMochila, TheViewFollowsTheSoldierALiftOrACarrierTakesIntoAnotherScenario) {
    ASSERT_TRUE(Carga());
    s1 = Bicho("SOLDADO_1");
    const int32_t fuera = s1->GetEscenario(), dentro = GetMundo()->GetNumEscenario("INTERIOR");
    ASSERT_GE(dentro, 0);
    ASSERT_NE(fuera, dentro);
    ASSERT_TRUE(interfaz->SeleccionaBicho(s1));
    CControladorMochila* c = interfaz->FindControlador(s1);
    // Where he stands in either scenario.
    CLugar lugares[2];
    // The outside position is copied now, because he is moved away and brought back for every row.
    // Index 0 is outside, index 1 inside, as pasa chooses them.
    std::copy(s1->GetPosicion(), s1->GetPosicion() + 3, lugares[0].pos);
    lugares[0].sector = s1->GetSector();
    lugares[1].sector = GetMundo()->GetPrimerSector(dentro, lugares[1].pos);
    ASSERT_NE(lugares[1].sector, nullptr);
    auto pasa = [&](int32_t e) {
        const CLugar& l = lugares[e == dentro ? 1 : 0];
        // This moves him without a lift or carrier, so the test alone decides whether a change is
        // marked; the row with flag -1 depends on that.
        s1->SetPosicionYSector(e, l.pos, l.sector);
    };
    // Puts the soldier outside, with the view there, and lets the controller remember it.
    auto fuera_ = [&] {
        pasa(fuera);
        vistas.escenario = fuera;
        // The controller must remember fuera before he moves. After an earlier row it still holds
        // dentro, and the next arrival there would not count as a change.
        interfaz->Update();
        vistas.mostrados.clear();
    };
    // The flag the ride sets (0 lift, 1 carrier, -1 none), the follow flag, whether the view already
    // shows the scenario he arrives in, and the update on which the view goes in (0 never).
    const struct {
        int flag;
        bool seguir, vistaDentro;
        // A carrier's change shows on the first update, a lift's TICKS_CAMBIO_ESCENARIO updates
        // later. A mark, the follow flag and a view that is elsewhere are all needed: the last
        // four rows each lack one and give 0.
        int update;
    } casos[] = {
        {0, true, false, 1 + CControladorMochila::TICKS_CAMBIO_ESCENARIO},
        {1, true, false, 1},
        {0, true, true, 0},
        {1, true, true, 0},
        {1, false, false, 0},
        {-1, true, false, 0},
    };
    for (const auto& k : casos) {
        fuera_();
        c->SetSeguirCamara(k.seguir);
        pasa(dentro);
        if (k.flag >= 0) MarcaCambioEscenario(s1, ECambioEscenario(k.flag));
        vistas.escenario = k.vistaDentro ? dentro : fuera;
        int update = 0;
        // The limit of 40 has to stay at or above 1 + TICKS_CAMBIO_ESCENARIO, or the lift's row
        // would read 0. Rows that expect 0 run through all 40.
        for (int t = 1; t <= 40 && !update; ++t) {
            interfaz->Update();
            if (!vistas.mostrados.empty()) update = t;
        }
        EXPECT_EQ(update, k.update) << k.flag << k.seguir << k.vistaDentro;
        if (k.update) {
            EXPECT_EQ(vistas.mostrados, std::vector<int32_t>{dentro});
        }
        // Checked for every row, also where the view stays put: the marks are used up and the
        // remembered scenario moves on even when he is not followed.
        EXPECT_FALSE(IsCambioEscenario(s1, CAMBIO_ASCENSOR) || IsCambioEscenario(s1, CAMBIO_TRANSPORTE))
            << "the marks are taken";
        EXPECT_EQ(c->GetEscenarioRecordado(), dentro);
        EXPECT_FALSE(c->IsCambioPendiente());
    }

    // A lift's pending switch is dropped when he leaves the scenario before it is shown.
    fuera_();
    c->SetSeguirCamara(true);
    pasa(dentro);
    MarcaCambioEscenario(s1, CAMBIO_ASCENSOR);
    // One update lets the controller take the lift's mark and start waiting, but is too early for
    // the view to change.
    interfaz->Update();
    ASSERT_TRUE(c->IsCambioPendiente());
    pasa(fuera);
    for (int t = 0; t < 40; ++t)
        interfaz->Update();
    EXPECT_FALSE(c->IsCambioPendiente());
    EXPECT_TRUE(vistas.mostrados.empty());
}

TEST_F(VistasMochila, ACarrierThatTakesItsRidersIntoAnotherScenarioFlagsThem) {
    ASSERT_TRUE(Carga());
    ASSERT_TRUE(AlVolante());
    const int32_t dentro = GetMundo()->GetNumEscenario("INTERIOR");
    float p[3] = {};
    CSector* sector = GetMundo()->GetPrimerSector(dentro, p);
    ASSERT_NE(sector, nullptr);
    ASSERT_TRUE(coche->Teletransporta(p, 0, dentro, sector, 0));
    // The test does not call interfaz->Update, where the controller takes the marks; the checks
    // below need them still in place.
    ASSERT_TRUE(TickHasta([&] { return s1->GetEscenario() == dentro; }, 5));
    EXPECT_FALSE(IsCambioEscenario(s1, CAMBIO_ASCENSOR));
    EXPECT_TRUE(IsCambioEscenario(s1, CAMBIO_TRANSPORTE));
}

TEST_F(VistasMochila, TheKeptZoomRunsOnTheActiveViewAndGoesOverToTheNextOne) {
    ASSERT_TRUE(Carga());
    s1 = Bicho("SOLDADO_1");
    CControladorMochila* c = interfaz->FindControlador(s1);
    c->EmpiezaZoom();
    EXPECT_FALSE(c->IsZoomActivo()) << "only the selected soldier's controller zooms";
    EXPECT_TRUE(vistas.zooms.empty());
    ASSERT_TRUE(interfaz->SeleccionaBicho(s1));
    c->EmpiezaZoom();
    ASSERT_TRUE(c->IsZoomActivo());
    EXPECT_EQ(c->GetIdVistaZoom(), 2);
    // The new number stands for another view becoming active. OnCambioVista starts the zoom again
    // there with the same range, and the kept id follows StartZoom's new answer.
    vistas.numero = 4;
    c->OnCambioVista();
    EXPECT_EQ(c->GetIdVistaZoom(), 4);
    const std::vector<std::pair<float, float>> dos = {{4.0f, 1.0f}, {4.0f, 1.0f}};
    EXPECT_EQ(vistas.zooms, dos);
    c->TerminaZoom();
    EXPECT_FALSE(c->IsZoomActivo());
    // Only view 4 is stopped: handing the zoom over sent no stop to view 2.
    EXPECT_EQ(vistas.parados, std::vector<int32_t>{4});
    c->OnCambioVista();
    EXPECT_EQ(vistas.zooms.size(), 2u) << "a stopped zoom does not start on a new view";
}

TEST_F(VistasMochila, TheMouseLookModeAddsTheMovementToClampedOffsets) {
    ASSERT_TRUE(Carga());
    s1 = Bicho("SOLDADO_1");
    ASSERT_TRUE(interfaz->SeleccionaBicho(s1));
    CControladorMochila* c = interfaz->FindControlador(s1);
    // The mode, the tick's movement and tick, then the offsets and the look tick after it.
    const struct {
        bool activa, suspendida;
        int32_t dx, dy, tick;
        // Offsets stay within -224 to 224 across and -79 to 39 down the table. In row two 100 +
        // 200 = 300 becomes 224 and -50 - 50 = -100 becomes -79; in row five 224 - 500 = -276
        // becomes -224 and -79 + 200 = 121 becomes 39. Suspension or no movement leaves the look
        // tick at 6; switching off zeroes the offsets but keeps tick 9.
        int32_t h, v, tickMira;
    } casos[] = {
        {true, false, 100, -50, 5, 100, -50, 5},  {true, false, 200, -50, 6, 224, -79, 6},
        {true, true, -50, 50, 7, 224, -79, 6},    {true, false, 0, 0, 8, 224, -79, 6},
        {true, false, -500, 200, 9, -224, 39, 9}, {false, false, 30, 30, 10, 0, 0, 9},
    };
    // Rows build on each other, since the offsets carry over from one update to the next, so their
    // order cannot be changed freely.
    for (const auto& k : casos) {
        vistas.mirada = {k.activa, k.suspendida, k.dx, k.dy, k.tick};
        interfaz->Update();
        EXPECT_EQ(c->GetMiraH(), k.h) << k.tick;
        EXPECT_EQ(c->GetMiraV(), k.v) << k.tick;
        EXPECT_EQ(c->GetTickMira(), k.tickMira) << k.tick;
    }
    // 0.2 degrees a unit, the horizontal offset turning the other way.
    vistas.mirada = {true, false, 100, -50, 11};
    interfaz->Update();
    // The offsets start from 0 again, so 100 units make 20 degrees, negated. A full turn is 2^32,
    // which gives -238609294, and as uint32_t 4056358002. The step through int64_t is needed
    // because converting a negative double straight to an unsigned type is undefined.
    EXPECT_EQ(c->GetAnguloMiraX(), uint32_t(int64_t(-20.0 / 360.0 * 4294967296.0)));
    EXPECT_EQ(c->GetAnguloMiraY(), uint32_t(int64_t(-10.0 / 360.0 * 4294967296.0)));
}

} // namespace prueba

namespace prueba {

TEST_F(VistasMochila, ThePadChoosesTheNearestUnitTheSoldierCanActOnAndHighlightsIt) {
    ASSERT_TRUE(Carga());
    s1 = Bicho("SOLDADO_1");
    coche = Bicho("COCHE");
    Coloca(s1, coche->GetPosicion()[0] - 40.0f, coche->GetPosicion()[1]);
    std::vector<CEventoEntrada> eventos;
    // The destination is static and the lambda refers to the local eventos, so it is reset at the
    // end of the test, before that vector goes out of scope.
    CControlMando::SetDestinoEventos([&](const CEventoEntrada& e) { eventos.push_back(e); });
    CControlMando mando;
    ASSERT_EQ(mando.Init(0, s1), 0);
    mando.EligeBlanco(CSelectorBlancos::MODO_INTERACCION);
    const auto& candidatos = mando.GetSelector().GetCandidatos();
    CBicho* blanco = mando.GetBlanco();
    ASSERT_NE(blanco, nullptr);
    bool hayCoche = false;
    // The squared distance is enough, as distances are only compared with each other; height
    // counts as well.
    auto d2 = [&](const CBicho* b) {
        float d = 0;
        for (int i = 0; i < 3; ++i)
            d += (b->GetPosicion()[i] - s1->GetPosicion()[i]) * (b->GetPosicion()[i] - s1->GetPosicion()[i]);
        return d;
    };
    for (size_t i = 0; i < candidatos.size(); ++i) {
        const CBicho* b = candidatos[i].bicho.Get();
        hayCoche |= b == coche;
        EXPECT_NE(b, s1);
        EXPECT_GE(d2(b), d2(blanco)) << b->GetNombre();
        if (i) {
            EXPECT_LE(candidatos[i - 1].angulo, candidatos[i].angulo) << "in bearing order";
        }
    }
    EXPECT_TRUE(hayCoche) << "the car he stands by";
    EXPECT_EQ(mando.GetTipoBlanco(), 1);
    // Choosing a target sends the highlight and nothing more; using it has to wait for the button.
    ASSERT_EQ(eventos.size(), 1u);
    EXPECT_EQ(eventos[0].codigo, CControlMando::EV_RESALTAR);
    EXPECT_EQ(AccionInterfaz::GetBichoEvento(eventos[0]), blanco);

    // Released, button 3 uses the target: highlighted first.
    eventos.clear();
    CEventoEntrada e;
    e.codigo = EV_JOY_ARRIBA;
    e.teclaX = 3;
    // Adds nothing to its base: OnEvento needs a controller to be given, while the events checked
    // here arrive through the static destination.
    struct : CControladorInterfaz {
    } destino;
    mando.OnEvento(e, &destino);
    ASSERT_EQ(eventos.size(), 2u);
    EXPECT_EQ(eventos[1].codigo, CControlMando::EV_USAR);
    EXPECT_EQ(AccionInterfaz::GetBichoEvento(eventos[1]), blanco);
    CControlMando::SetDestinoEventos(nullptr);
}

} // namespace prueba

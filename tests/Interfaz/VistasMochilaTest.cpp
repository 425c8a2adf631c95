// The backpack controller's views on the demo: the arrow keys drive the car its soldier sits in at the
// wheel, the remote control's key cuts in a dramatic view of the bomb it sets off, and the view's
// angles are kept for the soldier.
#include "InterfazDemo.h"

#include "Interfaz/Mando/ItemsInterfaz.h"
#include "Interfaz/Mando/VistasControlador.h"
#include "Interfaz/Visor/CPeticionDramatica.h"
#include "Juego/AccionesUsuario/AUManejarExplosivos.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"

#include <array>

namespace prueba {
namespace {

// The viewer as a test sets it: whether everything shows in the active view, its angles, and the
// dramatic views asked for and taken away.
struct VistasPrueba : IVistasControlador {
    bool visible = true;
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
        pedidas.push_back(c);
        return int32_t(pedidas.size()) + 10;
    }
    void RemoveVista(int32_t id) override { quitadas.push_back(id); }
};

class VistasMochila : public InterfazDemo {
protected:
    void SetUp() override {
        InterfazDemo::SetUp();
        SetVistasControlador(&vistas);
    }
    void TearDown() override {
        SetVistasControlador(nullptr);
        InterfazDemo::TearDown();
    }
    void Coloca(CBicho* b, float x, float y) {
        float p[3] = {x, y, 1000};
        CSector* s = GetMundo()->GetSectorBajo(b->GetEscenario(), p);
        ASSERT_NE(s, nullptr);
        p[2] = GetMundo()->GetAlturaPlano(s, x, y);
        b->SetPosicion(p, s, 0);
    }
    template <class F> bool TickHasta(F hecho, int max = 600) {
        for (int t = 0; t < max && !hecho(); ++t)
            mision.Tick(true);
        return hecho();
    }
    // The verbs of the queued orders for a unit, oldest first, and the queue emptied.
    std::vector<int32_t> Verbos(CBicho* b) {
        std::vector<int32_t> v;
        for (const auto& [u, o] : cola)
            if (u == b) v.push_back(o.Verbo);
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
        if (mision.AddOrden(s1, o) != 0) return false;
        return TickHasta([&] {
            const COcupacionAsiento* a = s1->GetOcupacionAsiento();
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
    ASSERT_EQ(Verbos(s1).front(), V_EMPIEZA_CONTROL_POR_TECLADO);

    // Held actions and the argument bytes 0-7 the order carries; nothing held or only a non-steering
    // key sends nothing.
    const struct {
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
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(uint8_t(ordenes[0].Argumentos[i / 4] >> (8 * (i % 4))), k.bytes[size_t(i)]) << i;
    }

    // Another soldier taking the selection lets the keyboard go.
    ASSERT_TRUE(interfaz->SeleccionaBicho(Bicho("SOLDADO_2")));
    EXPECT_FALSE(c->IsConduceTeclado());
    EXPECT_EQ(Verbos(s1), std::vector<int32_t>{V_TERMINA_CONTROL_POR_TECLADO});
}

TEST_F(VistasMochila, ASoldierWhoTakesTheWheelWhileSelectedTakesTheKeysAndTheCarDrives) {
    ASSERT_TRUE(Carga());
    s1 = Bicho("SOLDADO_1");
    ASSERT_TRUE(interfaz->SeleccionaBicho(s1));
    CControladorMochila* c = interfaz->FindControlador(s1);
    interfaz->Update();
    EXPECT_FALSE(c->IsConduceTeclado()) << "on foot";
    ASSERT_TRUE(AlVolante());
    // The interface's orders reach the mission as they would in play.
    interfaz->SetDestinoOrdenes([this](CBicho* b, const COrdenBicho& o) { mision.AddOrden(b, o); });
    const float antes[2] = {coche->GetPosicion()[0], coche->GetPosicion()[1]};
    acciones.activas = {138};
    for (int t = 0; t < 60; ++t) {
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
    o.SetRef(3, GetMundo()->GetSectorBajo(s1->GetEscenario(), p));
    ASSERT_EQ(mision.AddOrden(s1, o), 0);
    ASSERT_TRUE(TickHasta([&] { return AUManejarExplosivos::GetNumeroBomba(bomba) == 1 && !bomba->GetPortador(); }));
    ASSERT_TRUE(interfaz->SeleccionaBicho(s1));
    CControladorMochila* c = interfaz->FindControlador(s1);

    // Its button leaves a bomb the view shows alone; its key shows it anyway; no bomb 2 exists.
    c->ActivaItem(ITEM_ACTIVADOR_1);
    EXPECT_TRUE(vistas.pedidas.empty());
    c->ActivaItem(ITEM_ACTIVADOR_1 + 1, true);
    EXPECT_TRUE(vistas.pedidas.empty());
    vistas.visible = false;
    c->ActivaItem(ITEM_ACTIVADOR_1);
    ASSERT_EQ(vistas.pedidas.size(), 1u);
    vistas.visible = true;
    c->PulsaTeclaItem(ITEM_ACTIVADOR_1);
    ASSERT_EQ(vistas.pedidas.size(), 2u);
    EXPECT_EQ(vistas.quitadas, std::vector<int32_t>{11}) << "the controller's earlier view goes first";
    const CPeticionDramatica& v = vistas.pedidas.back();
    EXPECT_EQ(v.tipo, CPeticionDramatica::CAMARA);
    EXPECT_EQ(v.escenario, bomba->GetEscenario());
    EXPECT_EQ(v.sectorCamara, bomba->GetSector());
    EXPECT_FLOAT_EQ(v.camara[0], bomba->GetPosicion()[0]);
    EXPECT_EQ(v.giro, vistas.giro);
    EXPECT_EQ(v.inclinacion, vistas.inclinacion);
    EXPECT_FLOAT_EQ(v.zoom, 1.0f);
    EXPECT_TRUE(c->IsDramaticaMostrada());
    EXPECT_EQ(c->GetIdDramatica(), 12);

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
    ASSERT_TRUE(interfaz->SeleccionaBicho(Bicho("SOLDADO_2")));
    ASSERT_TRUE(c->GetCamaraGuardada(&g, &i));
    EXPECT_EQ(g, vistas.giro);
    EXPECT_EQ(i, vistas.inclinacion);
}

} // namespace prueba

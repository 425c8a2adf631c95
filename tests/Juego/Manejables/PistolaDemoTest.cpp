// The demo soldier's pistol: drawn by its order, fired at the guard through the weapon in hand (the
// guard is hit and loses life), holstered; refused without the weapon; and the action saved mid-draw.
#include "EntornoJugador.h"

#include "Juego/AccionesUsuario/AUDispararArma.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/UtilesCompor/Armas/CArmaEnMano.h"
#include "Juego/UtilesCompor/Inventario/CContenedorItems.h"
#include "Juego/UtilesCompor/Unidad/PosicionUnidad.h"

#include <array>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {

class PistolaDemo : public EntornoJugador {
protected:
    void SetUp() override {
        EntornoJugador::SetUp();
        guardia = Bicho("CENTINELA");
        ASSERT_NE(guardia, nullptr);
        accion = dynamic_cast<AUDispararArma*>(compor->FindAccionDeTipo(3));
        ASSERT_NE(accion, nullptr) << "the demo soldier carries the pistol's action";
    }
    void TearDown() override {
        if (pistola && soldado->GetInventario()) soldado->GetInventario()->Take(pistola.get());
        EntornoJugador::TearDown();
    }
    // A pistol with ten rounds in the soldier's container.
    void DaPistola() {
        datos[1] = 10;
        pistola = std::make_unique<CBicho>();
        pistola->SetNombre("PISTOLA_PRUEBA");
        pistola->SetTipoObjeto(TPB_PISTOLA, datos.data());
        ASSERT_NE(soldado->GetInventario(), nullptr);
        ASSERT_EQ(soldado->GetInventario()->Add(pistola.get()), 0);
    }
    COrdenBicho OrdenBicho(int32_t verbo, CBicho* b) {
        COrdenBicho o;
        o.Verbo = verbo;
        o.SetRef(0, b);
        return o;
    }
    template <class F> void TickHasta(F cond, int limite) {
        for (int i = 0; i < limite && !cond(); ++i)
            Tick();
    }
    void TickHastaLista() {
        TickHasta([this] { return accion->GetFase() == AUDispararArma::FASE_LISTA; }, 100);
    }

    CBicho* guardia = nullptr;
    AUDispararArma* accion = nullptr;
    std::array<int32_t, 48> datos{};
    std::unique_ptr<CBicho> pistola;
};

} // namespace

TEST_F(PistolaDemo, TheSoldierDrawsFiresAtTheGuardWhoIsHitAndHolsters) {
    DaPistola();
    // Close enough for the pistol to reach him, facing him (the test engine does not turn).
    const float p[3] = {400, 150, 0};
    CSector* s = GetMundo()->GetSectorBajo(0, p);
    ASSERT_NE(s, nullptr);
    soldado->SetPosicion(p, s, 0);
    ASSERT_EQ(Ordena(OrdenBicho(V_DESENFUNDA_PISTOLA, nullptr)), 0);
    TickHastaLista();
    ASSERT_EQ(accion->GetFase(), AUDispararArma::FASE_LISTA) << Todo();
    EXPECT_TRUE(compor->GetArmaEnMano()->IsDesenfundada());

    const int32_t vida = guardia->GetVida();
    ASSERT_EQ(Ordena(OrdenBicho(V_DISPARA_PISTOLA_A_BICHO, guardia)), 0);
    for (int i = 0; i < 60 && guardia->GetVida() == vida; ++i)
        Tick();
    EXPECT_LT(guardia->GetVida(), vida) << Todo();
    EXPECT_FALSE(Lineas("dispara el arma 11 a CENTINELA").empty());
    EXPECT_EQ(datos[1], 10) << "the demo's units shoot without counting rounds";

    TickHastaLista();
    ASSERT_EQ(Ordena(OrdenBicho(V_ENFUNDA_ARMA, nullptr)), 0);
    TickHasta([this] { return !accion->IsActiva(); }, 100);
    EXPECT_FALSE(accion->IsActiva());
    EXPECT_FALSE(compor->GetArmaEnMano()->IsDesenfundada());
}

TEST_F(PistolaDemo, AShotOrderWithTheWeaponHolsteredDrawsAndFiresWithoutWaitingForTheDraw) {
    DaPistola();
    const float p[3] = {400, 150, 0};
    soldado->SetPosicion(p, GetMundo()->GetSectorBajo(0, p), 0);
    const int32_t vida = guardia->GetVida();
    ASSERT_EQ(Ordena(OrdenBicho(V_DISPARA_PISTOLA_A_BICHO, guardia)), 0);
    Tick();
    // The shot replaces the draw the order started: it goes off on the first tick the unit faces him.
    EXPECT_LT(guardia->GetVida(), vida) << Todo();
    EXPECT_TRUE(Lineas("VOZ SOLDADO_1: EMPEZAR").empty()) << "no draw is reported begun";
}

// A shot that needs a turn first: once the unit faces the guard (the test engine does not turn, so the
// test turns him), a guard within reach is hit; one beyond it is refused with a "no" and the shot is over,
// where it used to end as if it had gone off.
TEST_F(PistolaDemo, AfterTheTurnAGuardWithinReachIsHitAndOneBeyondItIsRefused) {
    const struct {
        float x, y;
        bool alcanza;
    } casos[] = {{400, 150, true}, {50, 50, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.x);
        DaPistola();
        const float p[3] = {c.x, c.y, 0};
        const uint32_t hacia = GetAnguloHaciaPunto(p, guardia->GetPosicion());
        soldado->SetPosicion(p, GetMundo()->GetSectorBajo(0, p), hacia + 0x80000000u);
        ASSERT_EQ(Ordena(OrdenBicho(V_DESENFUNDA_PISTOLA, nullptr)), 0);
        TickHastaLista();
        ASSERT_EQ(accion->GetFase(), AUDispararArma::FASE_LISTA) << Todo();
        const int32_t vida = guardia->GetVida();
        const size_t refusals = Lineas("el arma 11 no alcanza el blanco").size();
        ASSERT_EQ(Ordena(OrdenBicho(V_DISPARA_PISTOLA_A_BICHO, guardia)), 0);
        Tick();
        ASSERT_EQ(accion->GetFase(), AUDispararArma::FASE_GIRO_BICHO) << Todo();
        soldado->SetAngulo(hacia);
        for (int i = 0; i < 60 && guardia->GetVida() == vida; ++i)
            Tick();
        EXPECT_EQ(guardia->GetVida() < vida, c.alcanza) << Todo();
        EXPECT_EQ(Lineas("el arma 11 no alcanza el blanco").size() > refusals, !c.alcanza) << Todo();
        if (!c.alcanza) {
            EXPECT_NE(accion->GetFase(), AUDispararArma::FASE_DISPARO_BICHO);
        }
        soldado->GetInventario()->Take(pistola.get());
        pistola.reset();
    }
}

TEST_F(PistolaDemo, WithoutAPistolTheShotIsRefusedAndADrawDoesNothing) {
    // The demo soldier leaves his own pistol on the ground first.
    while (CBicho* suya = soldado->GetItemDeTipo(TPB_PISTOLA))
        soldado->DropItem(suya);
    ASSERT_EQ(Ordena(OrdenBicho(V_DISPARA_PISTOLA_A_BICHO, guardia)), 0);
    Tick();
    EXPECT_FALSE(Lineas("no puede disparar el arma 11").empty()) << Todo();
    EXPECT_FALSE(accion->IsActiva());
    ASSERT_EQ(Ordena(OrdenBicho(V_DESENFUNDA_PISTOLA, nullptr)), 0);
    Tick();
    EXPECT_FALSE(accion->IsActiva());
}

TEST_F(PistolaDemo, TheActionSavedMidShotReloadsByteIdenticallyAndEveryCutFails) {
    DaPistola();
    ASSERT_EQ(Ordena(OrdenBicho(V_DISPARA_PISTOLA_A_BICHO, guardia)), 0);
    Tick();
    ASSERT_TRUE(accion->IsActiva()) << Todo();
    CFlujoPrueba f;
    ASSERT_EQ(accion->Serialize(1, &f), 0);
    const std::vector<uint8_t> a = f.Datos();
    std::unique_ptr<AUDispararArma> otra(AUDispararArma::CreaPorTipoAccion(3));
    ASSERT_NE(otra, nullptr);
    CFlujoPrueba l(a);
    ASSERT_EQ(otra->Serialize(0, &l), 0);
    EXPECT_EQ(otra->GetFase(), accion->GetFase());
    CFlujoPrueba g;
    ASSERT_EQ(otra->Serialize(1, &g), 0);
    EXPECT_EQ(g.Datos(), a);
    for (size_t k = 1; k < a.size(); ++k) {
        std::unique_ptr<AUDispararArma> t(AUDispararArma::CreaPorTipoAccion(3));
        CFlujoPrueba corto(std::vector<uint8_t>(a.begin(), a.begin() + long(k)));
        EXPECT_NE(t->Serialize(0, &corto), 0) << k;
    }
}

TEST_F(PistolaDemo, AReloadedUnitKeepsTheWeaponHeDrewAndACorruptWeaponRecordFails) {
    DaPistola();
    ASSERT_EQ(Ordena(OrdenBicho(V_DESENFUNDA_PISTOLA, nullptr)), 0);
    TickHastaLista();
    CArmaEnMano* arma = compor->GetArmaEnMano();
    ASSERT_TRUE(arma->IsDesenfundada()) << Todo();
    const std::vector<uint8_t> guardado = Guarda();

    // As a whole-game load does: every unit's behaviour goes out before any comes back, so that the
    // movement managers' path tools return to their own slots.
    std::vector<std::pair<CComportamiento*, std::vector<uint8_t>>> otros;
    const CLista<CBicho*>& bichos = GetMundo()->GetBichos().GetElementos();
    for (const CNodoListaBase* n = bichos.GetCabeza()->m_sig; n != bichos.GetCabeza(); n = n->m_sig) {
        CComportamiento* c = static_cast<const CNodoLista<CBicho*>*>(n)->m_item->GetComportamiento();
        if (!c || c == compor) continue;
        CFlujoPrueba f;
        ASSERT_EQ(c->Serialize(1, &f), 0);
        otros.emplace_back(c, f.Datos());
    }
    for (auto& o : otros)
        o.first->Reset();
    compor->Reset();
    CFlujoPrueba lectura(guardado);
    ASSERT_EQ(compor->Serialize(0, &lectura), 0) << Todo();
    EXPECT_EQ(lectura.Quedan(), 0u);
    for (auto& o : otros) {
        CFlujoPrueba otroLectura(o.second);
        ASSERT_EQ(o.first->Serialize(0, &otroLectura), 0) << Todo();
    }
    arma = compor->GetArmaEnMano();
    ASSERT_NE(arma, nullptr);
    EXPECT_TRUE(arma->IsDesenfundada());
    EXPECT_EQ(arma->GetArmaActual(), CArmaEnMano::ARMA_PISTOLA);
    EXPECT_EQ(Guarda(), guardado);
    // Holstered through the reloaded weapon's own animations: its owner is the behaviour that read it.
    accion = dynamic_cast<AUDispararArma*>(compor->FindAccionDeTipo(3));
    ASSERT_NE(accion, nullptr);
    ASSERT_EQ(Ordena(OrdenBicho(V_ENFUNDA_ARMA, nullptr)), 0);
    TickHasta([this] { return !accion->IsActiva(); }, 100);
    EXPECT_FALSE(compor->GetArmaEnMano()->IsDesenfundada()) << Todo();

    // The weapon's own record: operation, state and the current weapon's kind are checked, and a
    // record cut anywhere fails.
    CFlujoPrueba f;
    ASSERT_EQ(arma->Serialize(1, &f), 0);
    const std::vector<uint8_t> a = f.Datos();
    const struct {
        size_t en;
        int32_t valor;
    } corruptos[] = {{0, 9}, {4, -1}, {8, 77}, {12, 5}};
    for (const auto& c : corruptos) {
        std::vector<uint8_t> m = a;
        std::memcpy(&m[c.en], &c.valor, 4);
        CArmaEnMano t;
        CFlujoPrueba l(m);
        EXPECT_NE(t.Serialize(0, &l), 0) << c.en;
    }
    for (size_t k = 1; k < a.size(); k += 7) {
        CArmaEnMano t;
        CFlujoPrueba corto(std::vector<uint8_t>(a.begin(), a.begin() + long(k)));
        EXPECT_NE(t.Serialize(0, &corto), 0) << k;
    }
}

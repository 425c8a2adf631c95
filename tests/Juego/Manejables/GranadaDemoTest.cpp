// The demo soldier's grenades: thrown at a point through the order queue (a new grenade leaves the
// stack, flies and goes off), the last one and a kept empty stack, a throw through the cellar door,
// refusals, and the action saved mid-throw.
#include "EntornoJugador.h"

#include "Juego/AccionesUsuario/AULanzarGranada.h"
#include "Juego/Objetos/Ventanas/CInfoVentana.h"
#include "Juego/Comportamientos/Objetos/ComporLanzables.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/UtilesCompor/Inventario/CContenedorItems.h"

#include <algorithm>
#include <iterator>

namespace {

// Drives the demo soldier's grenade action by sending orders and ticking the mission, then judges
// the result by the trace lines, the stack's count and the action's state. SetUp keeps three
// pointers into the loaded mission: the action, the stack the soldier carries and that stack's own
// data, so a test that writes the count or the keep mark changes the live stack. An order comes
// first, ticks carry the throw on, and the traces are read last. Traces pile up, so a test that
// throws again clears them before it counts lines.
class GranadaDemo : public EntornoJugador {
protected:
    void SetUp() override {
        EntornoJugador::SetUp();
        accion = dynamic_cast<AULanzarGranada*>(compor->FindAccionDeTipo(AULanzarGranada::TIPO));
        ASSERT_NE(accion, nullptr) << "the demo soldier carries the grenade thrower";
        pila = soldado->GetItemDeTipo(TPB_GRANADA);
        ASSERT_NE(pila, nullptr);
        datos = static_cast<CDatosGranada*>(pila->GetDatosTipo());
        ASSERT_NE(datos, nullptr);
    }
    void Lanza(float x, float y) { ASSERT_EQ(Ordena(OrdenPunto(V_LANZA_GRANADA, x, y, false)), 0); }
    // Runs at least one tick even when the action is not active yet, then goes on while it is.
    // Reaching the limit fails nothing here, so a caller that cares must check IsActiva itself.
    void TickHastaFin(int limite = 100) {
        for (int i = 0; i < limite && (accion->IsActiva() || i == 0); ++i)
            Tick();
    }

    AULanzarGranada* accion = nullptr;
    CBicho* pila = nullptr;
    CDatosGranada* datos = nullptr;
};

TEST_F(GranadaDemo, AGrenadeThrownAtAPointLeavesTheStackFliesAndGoesOff) {
    // The count must start above one: with a single grenade left the stack itself could be what
    // flies, and the checks on a new grenade would mean nothing.
    ASSERT_EQ(datos->cantidad, 2);
    Lanza(350, 150);
    TickHastaFin();
    EXPECT_FALSE(accion->IsActiva()) << Todo();
    EXPECT_EQ(datos->cantidad, 1);
    EXPECT_EQ(soldado->GetItemDeTipo(TPB_GRANADA), pila) << "the stack stays with the rest";
    EXPECT_EQ(Lineas("ORDEN SOLDADO_1: toma V_LANZA_GRANADA").size(), 1u) << Todo();
    EXPECT_EQ(Lineas("Accion de SOLDADO_1: lanza la granada a (350.0, 150.0, 0.0)").size(), 1u) << Todo();
    ASSERT_EQ(Lineas("Accion de SOLDADO_1: suelta GRANADA_2").size(), 1u)
        << "a new grenade, named after the stack";
    EXPECT_EQ(Lineas("lanzada por SOLDADO_1 a (350.0, 150.0, 0.0)").size(), 1u) << Todo();
    // The throw ends before the explosion, so the wait is separate: up to 20 more ticks, stopping
    // at the first explosion line.
    for (int i = 0; i < 20 && Lineas(": explota en (350.0, 150.0, 0.0)").empty(); ++i)
        Tick();
    EXPECT_EQ(Lineas(": explota en (350.0, 150.0, 0.0)").size(), 1u) << Todo();
    EXPECT_FALSE(compor->IsOcupado());
    for (int i = 0; i < 3; ++i)
        Tick();
    // Seen, heard and felt: the fireball, its smoke, its sound and its noise reaching the guard.
    EXPECT_EQ(Lineas("Explosion visible EXPLO_BOMBA en (350.0, 150.0, 0.0)").size(), 1u) << Todo();
    EXPECT_EQ(Lineas("Humo: nube de 8 particulas en (350.0, 150.0, 0.0)").size(), 1u) << Todo();
    EXPECT_EQ(Lineas("Interaccion: sonido EXGR en (350.0, 150.0, 0.0)").size(), 1u) << Todo();
    EXPECT_GE(Lineas("Oido CENTINELA: oye el ruido").size(), 1u) << Todo();
}

TEST_F(GranadaDemo, TheLastGrenadeIsTheStackItselfUnlessItIsKeptAndAnEmptyStackRefuses) {
    // guarda is written to the stack's conDuenoChusma, and sigue says whether the soldier should
    // still hold the stack after throwing its last grenade.
    struct Caso {
        int32_t guarda;
        bool sigue;
    } casos[] = {{0, false}, {1, true}};
    // The order of the cases matters: the kept case runs last and leaves the empty stack in the
    // soldier's hands for the refusal checked after the loop.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.guarda);
        if (soldado->GetItemDeTipo(TPB_GRANADA) != pila) GTEST_SKIP() << "the stack left in an earlier case";
        // Set anew for each case, because the throw before it brought the count down to 0.
        datos->cantidad = 1;
        datos->conDuenoChusma = c.guarda;
        trazas.clear();
        Lanza(350, 150);
        TickHastaFin();
        EXPECT_EQ(soldado->GetItemDeTipo(TPB_GRANADA) == pila, c.sigue) << Todo();
        EXPECT_EQ(datos->cantidad, 0);
        // The stack itself goes, or a new grenade named after it.
        const size_t propia =
            std::count(trazas.begin(), trazas.end(), "Accion de SOLDADO_1: suelta GRANADA_2");
        // std::count wants the whole line to be equal, while Lineas also finds longer lines
        // holding the text. The stack's own release is exactly "suelta GRANADA_2" and counts 1; a
        // new grenade's name carries on after that text, so it counts 0 here but still 1 below.
        EXPECT_EQ(propia, c.sigue ? 0u : 1u) << Todo();
        EXPECT_EQ(Lineas("Accion de SOLDADO_1: suelta GRANADA_2").size(), 1u) << Todo();
        if (!c.sigue) {
            EXPECT_EQ(dynamic_cast<ComporGranada*>(pila->GetComportamiento())->m_pLanzador, soldado);
            // Put the stack back for the kept case.
            soldado->AddItem(pila, true, -1, -1);
            ASSERT_EQ(soldado->GetItemDeTipo(TPB_GRANADA), pila);
        }
    }
    // The kept stack is empty: the next throw is refused.
    trazas.clear();
    // The queue still takes this order with 0, as Lanza asserts; the refusal comes from the action
    // and shows in its traces and in its staying inactive.
    Lanza(350, 150);
    Tick();
    EXPECT_FALSE(accion->IsActiva());
    EXPECT_EQ(Lineas("Accion de SOLDADO_1: no tiene granada que lanzar").size(), 1u) << Todo();
    EXPECT_EQ(Lineas("VOZ SOLDADO_1: NEGACION").size(), 1u) << Todo();
}

TEST_F(GranadaDemo, ThroughTheCellarDoorOrTheHouseWindowTheGrenadeLandsBeyondAndAnythingElseStartsNothing) {
    CBicho* puerta = Bicho("PUERTA_SOTANO");
    ASSERT_NE(puerta, nullptr);
    float punto[3];
    CSector* sector = nullptr;
    // Gives both the landing point and its sector; the sector is what proves the point lies in the
    // other scenario.
    ASSERT_TRUE(AULanzarGranada::GetPuntoTransfer(puerta, punto, &sector));
    EXPECT_EQ(GetMundo()->GetEscenarioSector(sector), GetMundo()->GetNumEscenario("INTERIOR"));
    COrdenBicho o;
    o.Verbo = V_LANZA_GRANADA_POR_TRANSFER;
    o.SetRef(0, puerta);
    ASSERT_EQ(Ordena(o), 0);
    TickHastaFin();
    EXPECT_EQ(Lineas("Accion de SOLDADO_1: lanza la granada por PUERTA_SOTANO").size(), 1u) << Todo();
    EXPECT_EQ(Lineas("Accion de SOLDADO_1: suelta GRANADA_2").size(), 1u) << Todo();
    EXPECT_TRUE(compor->IsVistaDramaticaAbierta()) << "the landing is shown";
    EXPECT_GT(compor->GetCuentaVistaDramatica(), 90);

    trazas.clear();
    o.SetRef(0, Bicho("CAJA_1"));
    ASSERT_EQ(Ordena(o), 0);
    Tick();
    EXPECT_FALSE(accion->IsActiva());
    EXPECT_EQ(Lineas("no puede lanzar la granada por CAJA_1").size(), 1u) << Todo();
    // Two at the start less the one thrown through the door: the refused throw costs nothing, and
    // this last grenade is the one for the window below.
    EXPECT_EQ(datos->cantidad, 1);

    // The house's window that units pass through lands it beyond, inside the house.
    CBicho* ventana = Bicho("VENTANA_CASA");
    ASSERT_NE(ventana, nullptr);
    ASSERT_TRUE(AULanzarGranada::GetPuntoTransfer(ventana, punto, &sector)) << Todo();
    EXPECT_NE(sector, ventana->GetSector()) << "beyond the window, not in front of it";
    trazas.clear();
    o.SetRef(0, ventana);
    ASSERT_EQ(Ordena(o), 0);
    TickHastaFin();
    EXPECT_EQ(Lineas("Accion de SOLDADO_1: lanza la granada por VENTANA_CASA").size(), 1u) << Todo();
}

TEST_F(GranadaDemo, TheThrowSavedMidwayReloadsByteIdenticallyAndEveryCutFails) {
    Lanza(350, 150);
    // One tick puts the throw under way without finishing it, so the save holds an active action.
    Tick();
    ASSERT_TRUE(accion->IsActiva()) << Todo();
    CFlujoPrueba f;
    ASSERT_EQ(accion->Serialize(1, &f), 0);
    const std::vector<uint8_t> a = f.Datos();
    AULanzarGranada otra;
    otra.Load(nullptr);
    CFlujoPrueba l(a);
    ASSERT_EQ(otra.Serialize(0, &l), 0);
    EXPECT_EQ(otra.GetFase(), accion->GetFase());
    EXPECT_EQ(otra.GetPunto()[0], 350.0f);
    CFlujoPrueba g;
    ASSERT_EQ(otra.Serialize(1, &g), 0);
    // Writing the reloaded action again and comparing all the bytes also covers the fields that
    // have no getter check above.
    EXPECT_EQ(g.Datos(), a);
    // Tries every cut from one byte up to one short of the full record. Each must fail and leave
    // the action inactive, not half loaded.
    for (size_t k = 1; k < a.size(); ++k) {
        AULanzarGranada t;
        t.Load(nullptr);
        CFlujoPrueba corto(std::vector<uint8_t>(a.begin(), a.begin() + long(k)));
        EXPECT_NE(t.Serialize(0, &corto), 0) << k;
        EXPECT_FALSE(t.IsActiva()) << k;
    }
    // A phase or a weapon kind out of range is refused: they are the two words 1 and 31 after the base.
    const uint8_t marca[8] = {1, 0, 0, 0, 31, 0, 0, 0};
    // The phase and weapon kind are found by their eight bytes, two little-endian words, so the
    // test needs no fixed offset for the base's part.
    const auto it = std::search(a.begin(), a.end(), std::begin(marca), std::end(marca));
    ASSERT_NE(it, a.end());
    const size_t fase = size_t(it - a.begin());
    // Spoils the low byte of one word at a time on a fresh copy, so the word reads 77 and each
    // refusal is down to that field alone.
    for (size_t at : {fase, fase + 4}) {
        std::vector<uint8_t> mala = a;
        mala[at] = 77;
        AULanzarGranada t;
        t.Load(nullptr);
        CFlujoPrueba m(mala);
        EXPECT_NE(t.Serialize(0, &m), 0) << at;
    }
}

} // namespace

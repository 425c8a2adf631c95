// The flamethrower on the demo soldier, through the order queue: the draw, a flame that burns the guard
// in front of it, the fuel spent tick by tick and running out, the stop that lets the flame die out,
// the holster, the holster that comes before a new order; each saved mid-way.
#include "EntornoEnemigo.h"

#include "IdaYVueltaAccion.h"
#include "Juego/AccionesUsuario/AULanzallamas.h"
#include "Juego/Comportamientos/Objetos/ComporLanzallamas.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Inventario/CContenedorItems.h"

#include <cstring>

namespace {

// Facing the negative y axis, where the guard stands from the soldier's place below.
constexpr uint32_t kHaciaElSur = 0xC0000000u;

// Puts the demo's soldier, with the flamethrower he carries, in front of the guard, and drives him
// through the order queue. The tests read the outcome from three places: the action's phase and
// flame, the tank's fuel, and the trace lines counted by Cuenta.
class LanzallamasDemo : public EntornoEnemigo {
protected:
    void SetUp() override {
        EntornoEnemigo::SetUp();
        ASSERT_TRUE(CargaDemo());
        soldado = Bicho("SOLDADO_1");
        compor = dynamic_cast<ComporUsuario*>(soldado->GetComportamiento());
        // A fatal failure in SetUp keeps googletest from running the test body, so the tests use
        // these pointers unchecked.
        ASSERT_NE(compor, nullptr);
        accion = dynamic_cast<AULanzallamas*>(compor->FindAccionDeTipo(AULanzallamas::TIPO));
        ASSERT_NE(accion, nullptr);
        Coloca("SOLDADO_1", 450.0f, 190.0f, 0.0f);
        soldado->SetAngulo(kHaciaElSur);
        Tick(2);
        // Cleared last, so that the exact counts in the tests leave out what loading and placing
        // wrote.
        trazas.clear();
    }
    // A reference into the tank's live record: a test that writes through it changes the fuel the
    // action burns.
    CDatosLanzallamas& Deposito() {
        return *static_cast<CDatosLanzallamas*>(Bicho("LANZALLAMAS_1")->GetDatosTipo());
    }
    // Queues the order and runs one tick, so the caller sees the state one tick after the order. A
    // refused order fails the test but leaves just this helper: the tick is skipped and the caller
    // goes on.
    void Ordena(int32_t verbo) {
        COrdenBicho o;
        o.Verbo = verbo;
        ASSERT_EQ(mision.AddOrden(soldado, o), 0);
        Tick();
    }
    // Tests the condition before each tick, so one that already holds costs no tick. Reaching the
    // limit is no failure here: the caller must check the result afterwards.
    template <class F> int TickHasta(F cond, int limite) {
        int t = 0;
        for (; t < limite && !cond(); ++t)
            Tick();
        return t;
    }
    void Listo() {
        Ordena(V_DESENFUNDA_LANZALLAMAS);
        ASSERT_EQ(accion->GetFase(), AULanzallamas::FASE_DESENFUNDANDO);
        // Waits for the drawing phase to end in whatever way; the next check tells a finished draw
        // from one that was broken off.
        TickHasta([&] { return accion->GetFase() != AULanzallamas::FASE_DESENFUNDANDO; }, 200);
        ASSERT_EQ(accion->GetFase(), AULanzallamas::FASE_LISTO);
    }

    CBicho* soldado = nullptr;
    ComporUsuario* compor = nullptr;
    AULanzallamas* accion = nullptr;
};

// The name functions are static and need no world, hence a plain test without the fixture.
TEST(Lanzallamas, TheAnimationsFollowThePlaceAndTheFlameNameFitsThirtyTwoCharacters) {
    struct Caso {
        int32_t uso, lugar;
        const char* nombre;
    } casos[] = {
        {0, 0, "VENTANA_DESENF_LANZALL"},      {0, 1, "DESENF_LANZALL_EN_TIERRA"}, {0, 2, "DESENFUNDAR_LANZALLAMAS"},
        {1, 1, "DISP_LANZALL_EN_TIERRA"},      {2, 2, "DESENFUNDAR_LANZALLAMAS_F"}, {3, 0, "VENTANA_ENF_LANZALL"},
        {3, 2, "ENFUNDAR_LANZALLAMAS"},
    };
    for (const Caso& c : casos)
        EXPECT_STREQ(AULanzallamas::GetNombreAnimacion(c.uso, c.lugar), c.nombre);
    EXPECT_EQ(AULanzallamas::GetNombreAnimacion(4, 0), nullptr);
    char nombre[32];
    AULanzallamas::GetNombreLlama("SOLDADO_1", nombre, sizeof nombre);
    EXPECT_STREQ(nombre, "SOLDADO_1_L");
    // 31 characters go in. The buffer of 32 keeps two for the suffix and one for the terminator,
    // so the name is cut to 29: the alphabet and 123.
    AULanzallamas::GetNombreLlama("ABCDEFGHIJKLMNOPQRSTUVWXYZ12345", nombre, sizeof nombre);
    EXPECT_STREQ(nombre, "ABCDEFGHIJKLMNOPQRSTUVWXYZ123_L");
}

TEST_F(LanzallamasDemo, WithoutAFlamethrowerNothingIsDrawn) {
    CBicho* objeto = Bicho("LANZALLAMAS_1");
    ASSERT_EQ(soldado->GetInventario()->Take(objeto), 0);
    Ordena(V_DESENFUNDA_LANZALLAMAS);
    EXPECT_FALSE(accion->IsActiva());
    EXPECT_EQ(Cuenta("Accion de SOLDADO_1: no tiene lanzallamas"), 1);
    // The tank goes back into the inventory it was taken from.
    ASSERT_EQ(soldado->GetInventario()->Add(objeto), 0);
}

// One fire order is enough from the holster: the action draws first, remembers that it has to
// fire, and lights the flame without a second order.
TEST_F(LanzallamasDemo, AFireOrderHolsteredDrawsThenTheFlameBurnsTheGuardAndSpendsFuel) {
    ASSERT_EQ(Deposito().combustible, 120);
    CBicho* guardia = Bicho("CENTINELA");
    const int32_t vida = guardia->GetVida();
    Ordena(V_DISPARA_LANZALLAMAS);
    EXPECT_EQ(accion->GetFase(), AULanzallamas::FASE_DESENFUNDANDO);
    EXPECT_FALSE(accion->IsDisparando());
    CompruebaIdaYVueltaAccion(accion, soldado, compor);
    TickHasta([&] { return accion->IsDisparando(); }, 200);
    ASSERT_TRUE(accion->IsDisparando());
    ASSERT_NE(accion->GetLlama(), nullptr);
    EXPECT_STREQ(accion->GetLlama()->GetNombre(), "SOLDADO_1_L");
    // Burning, the flame shows its fires and the unit's record says so.
    auto* llama = dynamic_cast<ComporLlama*>(accion->GetLlama()->GetComportamiento());
    ASSERT_NE(llama, nullptr);
    EXPECT_TRUE(llama->IsEncendida());
    Tick();
    EXPECT_EQ(compor->GetInfo().publicado.lanzallamasDisparando, 1);
    const int32_t antes = Deposito().combustible;
    Tick(5);
    // One unit a tick: 110 before these five ticks would leave 105.
    EXPECT_EQ(Deposito().combustible, antes - 5);
    CompruebaIdaYVueltaAccion(accion, soldado, compor);
    TickHasta([&] { return guardia->GetVida() < vida; }, 40);
    EXPECT_LT(guardia->GetVida(), vida);
    EXPECT_GT(Cuenta("SOLDADO_1_L: quema a CENTINELA"), 0);
    EXPECT_EQ(Cuenta("quema a SOLDADO_1"), 0);

    // Stopped right after a short burst the flame still burns a few ticks, twice as fast.
    Ordena(V_DEJA_DISPARAR_LANZALLAMAS);
    EXPECT_EQ(accion->GetFase(), AULanzallamas::FASE_CORTANDO);
    CompruebaIdaYVueltaAccion(accion, soldado, compor);
    TickHasta([&] { return !accion->IsDisparando(); }, 40);
    EXPECT_FALSE(accion->IsDisparando());
    // The stop puts out the flame but keeps the weapon in hand: the action returns to ready and is
    // still active until the holster order.
    EXPECT_EQ(accion->GetFase(), AULanzallamas::FASE_LISTO);
    EXPECT_EQ(Cuenta("Accion de SOLDADO_1: apaga el lanzallamas"), 1);
    // The flame's object is asked again after the fire is out, so this check relies on it
    // outliving the burst.
    EXPECT_FALSE(llama->IsEncendida());
    Tick();
    EXPECT_EQ(compor->GetInfo().publicado.lanzallamasDisparando, 0);
    const int32_t resto = Deposito().combustible;
    Tick(3);
    EXPECT_EQ(Deposito().combustible, resto);

    Ordena(V_ENFUNDA_LANZALLAMAS);
    EXPECT_EQ(accion->GetFase(), AULanzallamas::FASE_ENFUNDANDO);
    TickHasta([&] { return !accion->IsActiva(); }, 200);
    EXPECT_FALSE(accion->IsActiva());
    // Counted since SetUp: the fire and stop orders before must not have spoken this line, just
    // the finished holster.
    EXPECT_EQ(Cuenta("VOZ SOLDADO_1: ORDEN_CUMPLIDA"), 1);
}

TEST_F(LanzallamasDemo, TheFlameDoesNotBurnThroughTheWall) {
    // North of the wall the guard lies within the flame's length, but out of its reach.
    Coloca("SOLDADO_1", 450.0f, 240.0f, 0.0f);
    CBicho* guardia = Bicho("CENTINELA");
    const int32_t vida = guardia->GetVida();
    Listo();
    // With the weapon already drawn, the single tick in Ordena is enough to light the flame.
    Ordena(V_DISPARA_LANZALLAMAS);
    ASSERT_TRUE(accion->IsDisparando());
    Tick(20);
    EXPECT_EQ(guardia->GetVida(), vida);
    EXPECT_EQ(Cuenta("quema a CENTINELA"), 0);
}

TEST_F(LanzallamasDemo, AFireOrderDuringTheStopKeepsTheFlameAndALongBurstStopsAtOnce) {
    Listo();
    Ordena(V_DISPARA_LANZALLAMAS);
    ASSERT_TRUE(accion->IsDisparando());
    Ordena(V_DEJA_DISPARAR_LANZALLAMAS);
    Ordena(V_DISPARA_LANZALLAMAS);
    // Ready covers both a burning and an unlit flame, so the phase alone does not tell whether he
    // fires; IsDisparando does.
    EXPECT_EQ(accion->GetFase(), AULanzallamas::FASE_LISTO);
    Tick(20);
    EXPECT_TRUE(accion->IsDisparando());
    // Makes sure the burst is past the minimum, since a shorter one would go through the cutting
    // phase instead of stopping within the order's tick.
    ASSERT_GT(accion->GetTicksRafaga(), AULanzallamas::kRafagaMinima);
    Ordena(V_DEJA_DISPARAR_LANZALLAMAS);
    EXPECT_FALSE(accion->IsDisparando());
    EXPECT_EQ(accion->GetTicksRafaga(), 0);
}

TEST_F(LanzallamasDemo, TheFuelRunsOutAndAnEmptyTankOnlyPlaysTheAnimation) {
    Listo();
    // At one unit a tick this feeds three ticks of flame, well within the limit of ten below.
    Deposito().combustible = 3;
    Ordena(V_DISPARA_LANZALLAMAS);
    ASSERT_TRUE(accion->IsDisparando());
    TickHasta([&] { return !accion->IsDisparando(); }, 10);
    EXPECT_FALSE(accion->IsDisparando());
    EXPECT_EQ(Deposito().combustible, 0);
    EXPECT_EQ(accion->GetFase(), AULanzallamas::FASE_LISTO);
    // The queue still accepts the order with an empty tank; it is the action that lights no flame
    // and says why.
    Ordena(V_DISPARA_LANZALLAMAS);
    EXPECT_FALSE(accion->IsDisparando());
    EXPECT_EQ(Cuenta("Accion de SOLDADO_1: el lanzallamas no tiene combustible"), 1);
}

TEST_F(LanzallamasDemo, AnotherOrderHolstersTheFlamethrowerFirst) {
    Listo();
    Ordena(V_DISPARA_LANZALLAMAS);
    ASSERT_TRUE(accion->IsDisparando());
    // Ending for another order does not finish the action at once: the flame goes out immediately,
    // but the action stays active and needs further ticks until the weapon is holstered.
    accion->End(FIN_OTRA_ORDEN);
    EXPECT_TRUE(accion->IsActiva());
    EXPECT_EQ(accion->GetFase(), AULanzallamas::FASE_ENFUNDANDO);
    EXPECT_FALSE(accion->IsDisparando());
    CompruebaIdaYVueltaAccion(accion, soldado, compor);
    TickHasta([&] { return !accion->IsActiva(); }, 200);
    EXPECT_FALSE(accion->IsActiva());
}

TEST_F(LanzallamasDemo, SavedFormsOutOfRangeAreRefused) {
    Listo();
    Ordena(V_DISPARA_LANZALLAMAS);
    CFlujoPrueba f;
    ASSERT_EQ(accion->Serialize(1, &f), 0);
    std::vector<uint8_t> datos = f.Datos();
    CFlujoPrueba base;
    AULanzallamas vacia;
    vacia.Load(nullptr);
    vacia.Attach(soldado, compor);
    // The qualified call bypasses the override and writes the base part alone. Its length is the
    // offset of the first word that the derived class adds.
    ASSERT_EQ(static_cast<CAccionUsuario&>(vacia).CAccionUsuario::Serialize(1, &base), 0);
    const size_t k = base.Datos().size();
    ASSERT_LT(k + 4, datos.size());
    // The phase, the first word after the base part: 6 is no phase.
    datos[k] = 6;
    AULanzallamas mala;
    mala.Load(nullptr);
    CFlujoPrueba m(datos);
    EXPECT_NE(mala.Serialize(0, &m), 0);
    EXPECT_FALSE(mala.IsActiva());

    // The tank: more fuel than it holds is a damaged save.
    auto* tanque = dynamic_cast<ComporLanzallamas*>(Bicho("LANZALLAMAS_1")->GetComportamiento());
    ASSERT_NE(tanque, nullptr);
    CFlujoPrueba t;
    ASSERT_EQ(tanque->Serialize(1, &t), 0);
    std::vector<uint8_t> bytes = t.Datos();
    ComporLanzallamas copia;
    copia.Load(nullptr);
    CFlujoPrueba l(bytes);
    // The untouched bytes must load first; otherwise the refusals below would prove nothing about
    // the altered ones.
    ASSERT_EQ(copia.Serialize(0, &l), 0);
    EXPECT_EQ(copia.m_datos.combustible, tanque->m_datos.combustible);
    EXPECT_FLOAT_EQ(copia.m_datos.largo, 150.0f);
    std::vector<uint8_t> lleno = bytes;
    // Five words of four bytes make 20: in a record of 60 bytes the fuel would start at 40. A
    // field added at the end moves this offset.
    const size_t fuel = lleno.size() - 20; // fuel, tank, width, length and height close the record
    // Low byte first this is 0x7FFFFFFF, the largest positive 32-bit value, so the load has to
    // fail on the upper bound and not on the sign.
    lleno[fuel] = lleno[fuel + 1] = lleno[fuel + 2] = 0xFF, lleno[fuel + 3] = 0x7F;
    ComporLanzallamas rebosa;
    rebosa.Load(nullptr);
    CFlujoPrueba r(lleno);
    EXPECT_NE(rebosa.Serialize(0, &r), 0);
    // Stops one byte short of the full record, which is valid and would load.
    for (size_t n = 1; n < bytes.size(); ++n) {
        ComporLanzallamas corta;
        corta.Load(nullptr);
        CFlujoPrueba c(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(n)));
        EXPECT_NE(corta.Serialize(0, &c), 0) << n;
    }
}

} // namespace

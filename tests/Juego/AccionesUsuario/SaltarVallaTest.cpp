// The fence jump on the demo bridge's railing: the soldier walks to the side given (the nearer of two),
// stands up first when he lies, jumps over, drops to the road and the jump raises its noise; a saved jump
// reads back by the fence's name and a name the world does not know is refused.
#include "EntornoManos.h"

#include "Juego/AccionesUsuario/AUSaltarValla.h"
#include "Juego/Caminos/CPasosCamino.h"
#include "Juego/Caminos/CRuta.h"
#include "Juego/Caminos/CSeguidorRuta.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Volumenes/CInfoValla.h"
#include "Juego/Volumenes/CServiciosVolumenes.h"

#include <algorithm>

namespace {

// SetUp loads the mission and takes the fence and the action out of it. Both pointers belong to
// that load, so a test that calls CargaVariante again must fetch them again. A failed assertion in
// SetUp keeps the test body from running.
class SaltarValla : public EntornoManos {
protected:
    void SetUp() override {
        EntornoManos::SetUp();
        ASSERT_TRUE(CargaVariante());
        exterior = GetMundo()->GetNumEscenario("EXTERIOR");
        valla = GetServiciosVolumenes()->FindValla("VALLA_PUENTE");
        ASSERT_NE(valla, nullptr);
        accion = dynamic_cast<AUSaltarValla*>(compor->FindAccionDeTipo(AUSaltarValla::TIPO));
        ASSERT_NE(accion, nullptr);
    }
    // Writes one side of the fence into the order: a flag in slot i, the point in i + 1 and its
    // sector in i + 4. The sector is sought from 0.5 above the point, 30.5 for the bridge's 30,
    // while the order keeps the height given.
    void PonLado(COrdenBicho* o, int i, float x, float y, float z) {
        const float p[3] = {x, y, z + 0.5f};
        o->SetEntero(i, 1);
        o->SetPunto(i + 1, {x, y, z});
        o->SetRef(i + 4, GetMundo()->GetSectorBajo(exterior, p));
    }
    // The jump ordered from the bridge's side, with the road's side too when asked.
    int32_t OrdenaSalto(bool conCarretera) {
        COrdenBicho o;
        o.Verbo = V_SALTA_VALLA;
        o.SetRef(0, valla);
        PonLado(&o, 1, 250, 80, 30);
        // Side 1 uses slots 1, 2 and 5, side 6 uses 6, 7 and 10, so the two do not overlap; slot 0
        // holds the fence.
        if (conCarretera) PonLado(&o, 6, 250, 140, 0);
        // Zero means that the order was taken, not that a jump began: an order lacking its fence
        // or side also returns 0 and leaves the action idle.
        return mision.AddOrden(soldado, o);
    }

    int32_t exterior = -1;
    CInfoValla* valla = nullptr;
    AUSaltarValla* accion = nullptr;
};

} // namespace

TEST_F(SaltarValla, FromTheBridgeTheSoldierJumpsTheRailingDropsToTheRoadAndIsHeard) {
    for (const bool lados : {false, true}) {
        SCOPED_TRACE(lados ? "both sides: the bridge's is nearer" : "the bridge's side only");
        ASSERT_TRUE(CargaVariante());
        valla = GetServiciosVolumenes()->FindValla("VALLA_PUENTE");
        accion = dynamic_cast<AUSaltarValla*>(compor->FindAccionDeTipo(AUSaltarValla::TIPO));
        // From y 50 the bridge's side at y 80 is 30 away and the road's at y 140 is 90 away, so
        // with both sides given he must still start from (250, 80).
        Coloca("SOLDADO_1", 250, 50, 30.5f);
        Tick(2);
        trazas.clear();
        ASSERT_EQ(OrdenaSalto(lados), 0);
        // Checked without a tick in between: the order itself starts the action.
        ASSERT_EQ(accion->GetFase(), AUSaltarValla::FASE_ACERCANDOSE) << Trazas();
        EXPECT_EQ(Cuenta("va a saltar la valla VALLA_PUENTE desde (250.0 80.0)"), 1) << Trazas();
        ASSERT_TRUE(TickHasta([&] { return accion->GetFase() == AUSaltarValla::FASE_SALTANDO; }, 200)) << Trazas();
        EXPECT_FALSE(accion->IsInterrumpible());
        // One tick into the jump, so that the saved form is taken while he is crossing and not at
        // the phase's first moment.
        Tick();
        CompruebaGrabacion(*accion);
        ASSERT_TRUE(TickHasta([&] { return !accion->IsActiva(); }, 200)) << Trazas();
        EXPECT_EQ(Cuenta("Accion de SOLDADO_1: ha saltado la valla VALLA_PUENTE"), 1) << Trazas();
        EXPECT_GT(soldado->GetPosicion()[1], 100.0f);
        EXPECT_NEAR(soldado->GetPosicion()[2], 0.0f, 0.01f) << "on the road below";
        EXPECT_EQ(soldado->GetPostura(), 1);
    }
}

TEST_F(SaltarValla, ALyingSoldierStandsUpBeforeHeJumps) {
    // Placed right at the side's point, which leaves standing up as the step to be seen before the
    // jump.
    Coloca("SOLDADO_1", 250, 80, 30.5f);
    Tick(2);
    ASSERT_EQ(Ordena(V_AGACHATE, nullptr), 0);
    ASSERT_TRUE(TickHasta([&] { return soldado->GetPostura() == 11; }, 100)) << Trazas();
    Tick(20);
    ASSERT_EQ(OrdenaSalto(false), 0);
    ASSERT_TRUE(TickHasta([&] { return accion->GetFase() == AUSaltarValla::FASE_LEVANTANDOSE; }, 100)) << Trazas();
    ASSERT_TRUE(TickHasta([&] { return !accion->IsActiva(); }, 300)) << Trazas();
    EXPECT_EQ(Cuenta("ha saltado la valla"), 1) << Trazas();
}

TEST_F(SaltarValla, AnOrderWithoutAFenceOrASideLeavesTheActionIdleAndAnUnknownFenceFailsToLoad) {
    COrdenBicho o;
    o.Verbo = V_SALTA_VALLA;
    PonLado(&o, 1, 250, 80, 30);
    ASSERT_EQ(mision.AddOrden(soldado, o), 0);
    EXPECT_FALSE(accion->IsActiva()) << "no fence";
    o.SetRef(0, valla);
    // Clears the flag alone; the point and sector stay in the order, so the flag decides whether a
    // side counts as given.
    o.SetEntero(1, 0);
    ASSERT_EQ(mision.AddOrden(soldado, o), 0);
    EXPECT_FALSE(accion->IsActiva()) << "no side";
    // A saved jump names its fence; another name is not found in the world.
    Coloca("SOLDADO_1", 250, 50, 30.5f);
    // A valid order this time, because the record to be spoiled must be that of an active jump.
    ASSERT_EQ(OrdenaSalto(false), 0);
    CFlujoPrueba escrito;
    ASSERT_EQ(accion->Serialize(1, &escrito), 0);
    std::vector<uint8_t> datos = escrito.Datos();
    const std::string nombre = "VALLA_PUENTE";
    // The name lies in the record as plain bytes. Changing one letter keeps its length and all
    // that follows in place, so the load fails on the unknown name and not on a broken layout.
    auto it = std::search(datos.begin(), datos.end(), nombre.begin(), nombre.end());
    ASSERT_NE(it, datos.end());
    *it = 'X';
    AUSaltarValla leida;
    CFlujoPrueba lectura(datos);
    EXPECT_NE(leida.Serialize(0, &lectura), 0);
    EXPECT_FALSE(leida.IsActiva());
}

// A route whose leg crosses the railing jumps it: the follower walks the soldier to the crossing and the
// walking engine takes him over and down to the road, where the route ends.
TEST_F(SaltarValla, ARouteOverTheRailingJumpsItInsteadOfPuttingTheSoldierAcross) {
    Coloca("SOLDADO_1", 250, 50, 30.5f);
    Tick(2);
    CSector* puente = soldado->GetSector();
    const CPasosSector* pasos = GetPasosCamino().Get(puente);
    ASSERT_NE(pasos, nullptr);
    // Stays at -1 when the bridge's sector has no crossing of this fence, and the assertion after
    // the loop then stops the test before the index is used.
    int32_t indice = -1;
    for (size_t i = 0; i < pasos->vallas.size(); ++i)
        if (pasos->vallas[i].valla == valla) indice = int32_t(i);
    ASSERT_GE(indice, 0);
    const CEnlaceValla& cruce = pasos->vallas[size_t(indice)];
    // The route is built by hand, with no path search: it starts where the soldier stands, its
    // first segment is the crossing's near point a, and it ends at the far point b in the sector
    // beyond.
    CRuta ruta;
    ASSERT_EQ(ruta.Init(), 0);
    ASSERT_EQ(ruta.Alloc(2), 0);
    ruta.primero.sector = puente;
    std::copy(soldado->GetPosicion(), soldado->GetPosicion() + 3, ruta.inicio);
    ruta.segmentos[0].punto.tipo = ELEM_VALLA;
    ruta.segmentos[0].punto.sector = puente;
    // An index into the crossings of the sector set just above; the two belong together, as the
    // same number in another sector would mean another crossing.
    ruta.segmentos[0].punto.indice = indice;
    std::copy(cruce.a, cruce.a + 3, ruta.segmentos[0].posicion);
    std::copy(cruce.b, cruce.b + 3, ruta.fin);
    ruta.sectorFinal = cruce.lejano;
    CSeguidorRuta seguidor;
    ASSERT_EQ(seguidor.Init(soldado), 0);
    // The follower gets the route's address; declared earlier, the route outlives it.
    seguidor.SetRuta(&ruta);
    seguidor.velocidad = 3.0f;
    seguidor.Start(0);
    trazas.clear();
    bool enElAire = false;
    ASSERT_TRUE(TickHasta(
        [&] {
            // The follower is a local object that the mission does not know, so each check has to
            // advance it by hand.
            seguidor.Update();
            // Remembers that posture 9 was seen at some moment, as he no longer has it once he has
            // landed.
            enElAire |= soldado->GetPostura() == 9;
            // Ends on any state but moving, a failure included, which is why arrival is checked
            // separately below.
            return seguidor.GetEstado() != SEGUIDOR_MOVIENDO;
        },
        300))
        << Trazas();
    EXPECT_EQ(seguidor.GetEstado(), SEGUIDOR_LLEGADO) << Trazas();
    EXPECT_EQ(Cuenta("Seguidor: SOLDADO_1 salta una valla"), 1) << Trazas();
    // The count above would also match this longer trace, so only its absence tells a real jump
    // from being placed on the far side.
    EXPECT_EQ(Cuenta("salta una valla a ("), 0) << "jumped, not put across";
    EXPECT_TRUE(enElAire);
    EXPECT_EQ(soldado->GetSector(), cruce.lejano);
    EXPECT_NEAR(soldado->GetPosicion()[2], 0.0f, 0.01f) << "on the road below";
}

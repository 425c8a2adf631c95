// The demo's SOLDADO_2 drops by parachute onto the field and climbs the rock step onto the ledge: the
// parachutist hangs out of the selection, sight and collision lists under his canopy until he lands, the
// canopy crumples and lies, a drop onto a wall never starts, and a game saved mid-descent reads back to
// the same bytes and plays on alike; the climb takes every other order while it runs.
#include "EntornoManos.h"

#include "Juego/AccionesUsuario/AUEncaramarse.h"
#include "Juego/AccionesUsuario/AUSaltarParacaidas.h"
#include "Juego/Comportamientos/Soldado/Paracaidas/CParacaidas.h"
#include "Juego/Mundo/CMundo.h"

namespace {

// The three lists a unit leaves while it hangs in the air and returns to once it has landed.
constexpr uint16_t LISTAS = CMundo::CAT_SELE | CMundo::CAT_VISI | CMundo::CAT_CHOC;

class SaltoParacaidas : public EntornoManos {
protected:
    // A fatal failure here, also one inside Toma, keeps the test body from running, so the cases
    // use salto and encaramarse without checking them again.
    void SetUp() override {
        EntornoManos::SetUp();
        ASSERT_TRUE(CargaVariante());
        Toma();
    }
    // Moves the fixture's soldier to SOLDADO_2 and finds his two actions. It has to be called
    // again after each load, since the pointers belong to the world that was replaced.
    void Toma() {
        soldado = Bicho("SOLDADO_2");
        compor = soldado ? dynamic_cast<ComporUsuario*>(soldado->GetComportamiento()) : nullptr;
        ASSERT_NE(compor, nullptr);
        salto = dynamic_cast<AUSaltarParacaidas*>(compor->FindAccionDeTipo(AUSaltarParacaidas::TIPO));
        encaramarse = dynamic_cast<AUEncaramarse*>(compor->FindAccionDeTipo(AUEncaramarse::TIPO));
        ASSERT_NE(salto, nullptr);
        ASSERT_NE(encaramarse, nullptr);
    }
    CSector* SectorEn(float x, float y, float z) {
        // The search is for the sector below a point, so the point is raised by half a unit to lie
        // above the floor and not exactly on it.
        const float p[3] = {x, y, z + 0.5f};
        return GetMundo()->GetSectorBajo(GetMundo()->GetNumEscenario("EXTERIOR"), p);
    }
    int32_t OrdenaSalto(float x, float y, float z) {
        COrdenBicho o;
        o.Verbo = V_VE_A_PUNTO_EN_PARACAIDAS;
        o.SetPunto(0, {x, y, z});
        o.SetRef(3, SectorEn(x, y, z));
        return mision.AddOrden(soldado, o);
    }
    // All three bits are needed here and none in FueraDeListas, so the two are not opposites: a
    // unit left in only one list fails both.
    bool EnListas() const { return (soldado->m_categoriasMundo & LISTAS) == LISTAS; }
    bool FueraDeListas() const { return (soldado->m_categoriasMundo & LISTAS) == 0; }

    AUSaltarParacaidas* salto = nullptr;
    AUEncaramarse* encaramarse = nullptr;
};

TEST_F(SaltoParacaidas, ElParacaidistaCaeFueraDeLasListasAterrizaYLaVelaQuedaEnElSuelo) {
    // He lands by the sentries' posts: sure of him under their cones, they would shoot him as he folds
    // the cloth.
    for (const char* centinela : {"CENTINELA", "CENTINELA_2"})
        GetMundo()->RemoveBichoListas(Bicho(centinela), 0xFFFFu);
    Tick(2);
    ASSERT_TRUE(EnListas());
    // Cleared so that the counts of exactly 1 at the end cover this drop alone.
    trazas.clear();
    ASSERT_EQ(OrdenaSalto(450, 150, 0), 0);
    ASSERT_EQ(salto->GetFase(), AUSaltarParacaidas::FASE_CAYENDO) << Trazas();
    // The order itself lifts him to 1500 over the ground, before any tick. The lists follow one
    // tick later, both here and after the landing, so each list check comes after a Tick.
    EXPECT_NEAR(soldado->GetPosicion()[2], 1500.0f, 0.01f);
    EXPECT_EQ(soldado->GetPostura(), 42);
    ASSERT_NE(compor->GetParacaidas(), nullptr);
    EXPECT_TRUE(compor->IsParacaidasActivo());
    Tick();
    EXPECT_TRUE(FueraDeListas()) << "not selectable, seen or collided with in the air";
    ASSERT_TRUE(TickHasta([&] { return salto->GetFase() == AUSaltarParacaidas::FASE_ATERRIZADO; }, 250))
        << Trazas();
    EXPECT_NEAR(soldado->GetPosicion()[2], 0.0f, 0.01f);
    EXPECT_TRUE(compor->GetParacaidas()->IsArrugando());
    Tick();
    EXPECT_TRUE(EnListas());
    // Landing does not end the action: it stays active while the cloth crumples and is gathered.
    // By the end the parachute is finished and no longer active, but its cloth remains as an
    // object.
    ASSERT_TRUE(TickHasta([&] { return !salto->IsActiva(); }, 100)) << Trazas();
    EXPECT_TRUE(compor->GetParacaidas()->IsTerminado());
    EXPECT_FALSE(compor->IsParacaidasActivo());
    EXPECT_NE(compor->GetParacaidas()->GetVela(), nullptr) << "the cloth lies on the ground";
    for (const char* linea : {"Accion de SOLDADO_2: salta en paracaidas hacia (450.0 150.0 0.0)",
                              "Paracaidas de SOLDADO_2: se abre", "toca el suelo en paracaidas",
                              "Accion de SOLDADO_2: aterriza en paracaidas", "la vela se arruga en 11 ticks",
                              "ComporUsuario SOLDADO_2: recoge el paracaidas",
                              "Accion de SOLDADO_2: acaba el salto en paracaidas"})
        EXPECT_EQ(Cuenta(linea), 1) << linea << "\n" << Trazas();
}

TEST_F(SaltoParacaidas, UnSaltoSobreUnMuroNoEmpiezaYLaUnidadSigueDondeEstaba) {
    Tick(2);
    const float x = soldado->GetPosicion()[0];
    // The order returns 0 although the drop is rejected, so the refusal shows in the idle action,
    // the trace and the unchanged position, which is compared exactly because he must not move at
    // all.
    ASSERT_EQ(OrdenaSalto(50, 250, 0), 0);
    EXPECT_FALSE(salto->IsActiva());
    EXPECT_EQ(soldado->GetPosicion()[0], x);
    // Leaving the lists takes a tick to show, so a drop that had started by mistake would be
    // caught only after this one.
    Tick();
    EXPECT_TRUE(EnListas());
    EXPECT_EQ(Cuenta("el salto en paracaidas no empieza"), 1) << Trazas();
}

TEST_F(SaltoParacaidas, UnaPartidaGuardadaEnPlenoDescensoSeLeeIgualYSigueIgual) {
    // SetUp has already loaded a game, but saving needs the one built with the interface's parts,
    // so the factory is set, the game loaded again and the pointers taken anew.
    mision.SetFabrica(GetFabricaPartesInterfaz());
    ASSERT_TRUE(CargaVariante());
    Toma();
    Tick(2);
    ASSERT_EQ(OrdenaSalto(450, 150, 0), 0);
    Tick(60);
    ASSERT_EQ(salto->GetFase(), AUSaltarParacaidas::FASE_CAYENDO);
    CompruebaGrabacion(*salto);
    // The parachute's own record: the same bytes back, and every cut of it refused.
    CFlujoPrueba escrito;
    // With 1 Serialize writes and with 0 it reads, and 0 is the result for success.
    ASSERT_EQ(compor->GetParacaidas()->Serialize(1, &escrito), 0);
    const std::vector<uint8_t>& datos = escrito.Datos();
    CParacaidas leido;
    CFlujoPrueba lectura(datos);
    ASSERT_EQ(leido.Serialize(0, &lectura), 0);
    CFlujoPrueba reescrito;
    ASSERT_EQ(leido.Serialize(1, &reescrito), 0);
    EXPECT_EQ(reescrito.Datos(), datos);
    // The lengths run from 0 to one byte short of the whole, since the full record is valid. A
    // refused record must also leave the parachute inactive, not half read.
    for (size_t n = 0; n < datos.size(); ++n) {
        CParacaidas corto;
        CFlujoPrueba c(std::vector<uint8_t>(datos.begin(), datos.begin() + std::ptrdiff_t(n)));
        EXPECT_NE(corto.Serialize(0, &c), 0) << "cut at " << n;
        EXPECT_FALSE(corto.IsActivo());
    }
    CompruebaRecargaIgual();
    // The reloaded world goes on with the drop: the parachutist lands.
    Toma();
    // The reloaded drop may be still in the air or already down, and both pass. What fails is a
    // soldier who is falling with no active parachute.
    EXPECT_TRUE(compor->IsParacaidasActivo() || salto->GetFase() != AUSaltarParacaidas::FASE_CAYENDO);
}

TEST_F(SaltoParacaidas, SubeElEscalonDeRocaYNadaLeInterrumpe) {
    Coloca("SOLDADO_2", 750, 40, 30.5f);
    Tick(2);
    trazas.clear();
    COrdenBicho o;
    o.Verbo = V_ENCARAMATE;
    // The order carries two points, each followed by its sector: the foot of the step in slots 0
    // to 3 and the top in slots 4 to 7. The climb goes from height 30 to 60.
    o.SetPunto(0, {750, 80, 30});
    o.SetRef(3, SectorEn(750, 80, 30));
    o.SetPunto(4, {750, 120, 60});
    o.SetRef(7, SectorEn(750, 120, 60));
    ASSERT_EQ(mision.AddOrden(soldado, o), 0);
    ASSERT_EQ(encaramarse->GetFase(), AUEncaramarse::FASE_ACERCANDOSE) << Trazas();
    EXPECT_NE(encaramarse->GetBorde(), nullptr);
    ASSERT_EQ(Ordena(V_DEJA_DE_IR, nullptr), 0);
    EXPECT_TRUE(encaramarse->IsActiva()) << "the climb swallows the stop";
    ASSERT_TRUE(TickHasta([&] { return encaramarse->GetFase() == AUEncaramarse::FASE_ENCARAMANDOSE; }, 200))
        << Trazas();
    // Saved in the climbing phase itself, after the approach, when the action holds the most state
    // of its own to write.
    CompruebaGrabacion(*encaramarse);
    ASSERT_TRUE(TickHasta([&] { return !encaramarse->IsActiva(); }, 200)) << Trazas();
    EXPECT_NEAR(soldado->GetPosicion()[2], 60.0f, 0.01f) << Trazas();
    EXPECT_GT(soldado->GetPosicion()[1], 100.0f);
    EXPECT_EQ(Cuenta("Accion de SOLDADO_2: encaramado"), 1) << Trazas();
}

} // namespace

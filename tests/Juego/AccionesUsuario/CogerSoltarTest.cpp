// Taking and dropping items on the demo: the hand offers the grenade beside the crate, the soldier
// walks to it and takes it, then puts it down beside him; stacks merge up to their limit; a target
// gone or taken by someone else ends the action with a trace; the saved forms round-trip mid-action.
#include "EntornoManos.h"

#include "Interfaz/Mando/TablasMano.h"
#include "Juego/AccionesUsuario/AUCoger.h"
#include "Juego/AccionesUsuario/AUSoltarBicho.h"
#include "Juego/Contratos/FuenteManejables.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/UtilesCompor/Inventario/Apilamiento.h"
#include "utils/Referencias/CReferencia.h"

namespace {

bool EnMundo(const CBicho* b) {
    return (b->m_estadoMundo & CMundo::EST_EN_MUNDO) && !(b->m_estadoMundo & CMundo::EST_EN_BAJAS);
}

// The stack of grenades the demo soldier carries, as the demo's text writes it.
const char* const kGranadasLlevadas =
    "[ .TOKEN GRANADA_2 .POS [ .ESC EXTERIOR .XYZ ( 50 50 0 ) ] .BANDO NEUTRAL .PESOENGRAMOS 600\n"
    "            .BICHOENCUAD [ .DIMBICHOX 1 .DIMBICHOY 1 .GFX CGRANA ]\n"
    "            .ANIMADOR ( AnimadorSimple [ .ANIM \"GRANADA.ANI\" .VOL ( Cilindro [ .RADIO 4 .ALTURA 4 ] ) ] )"
    " .LISTAS ( EJEC )\n"
    "            .COMPORTAMIENTO ( ComporGranada [ .NUMUNIDADES 2 ] ) ]";

class CogerSoltar : public EntornoManos {
protected:
    void SetUp() override {
        EntornoManos::SetUp();
        // Without the grenades the soldier carries, the one he takes keeps its own name.
        ASSERT_TRUE(CargaVariante(kGranadasLlevadas, ""));
        granada = Bicho("GRANADA_3");
        ASSERT_NE(granada, nullptr);
        Coloca("SOLDADO_1", 360, 140, 0);
        // The unit's record is first published on its second tick.
        Tick(2);
    }
    AUCoger* Coger() const { return dynamic_cast<AUCoger*>(compor->FindAccionDeTipo(6)); }
    AUSoltarBicho* Soltar() const { return dynamic_cast<AUSoltarBicho*>(compor->FindAccionDeTipo(10)); }
    CBicho* granada = nullptr;
};

} // namespace

TEST_F(CogerSoltar, TheHandOffersTheGrenadeAndTheSoldierTakesItThenDropsItBesideHim) {
    CObjetivoMano o;
    ASSERT_TRUE(GetFuenteManejables()->GetObjetivoMano(granada, soldado, &o));
    EXPECT_TRUE(o.usarMano && o.cogerObjeto && o.cabe) << o.usarMano << o.cogerObjeto << o.cabe;
    CEstadoManejable e;
    ASSERT_TRUE(GetFuenteManejables()->GetEstado(soldado, &e));
    bool sinSitio = false;
    EXPECT_EQ(TablasMano::VerboInteraccion(granada->GetTipoObjeto(), o, e, soldado->m_modoMovimiento, false,
                                           &sinSitio),
              V_COGE_BICHO);

    trazas.clear();
    ASSERT_EQ(Ordena(V_COGE_BICHO, granada), 0);
    Tick(2);
    AUCoger* coger = Coger();
    ASSERT_NE(coger, nullptr);
    ASSERT_EQ(coger->GetFase(), AUCoger::FASE_YENDO) << Trazas();
    // Mid-walk the action's record round-trips and every cut fails.
    CompruebaGrabacion(*coger);

    ASSERT_TRUE(TickHasta([&] { return granada->GetPortador() == soldado; })) << Trazas();
    EXPECT_FALSE(coger->IsActiva());
    EXPECT_EQ(Cuenta("AUCoger: SOLDADO_1 coge GRANADA_3"), 1) << Trazas();
    EXPECT_FALSE(GetFuenteManejables()->GetObjetivoMano(granada, soldado, &o) && o.cogerObjeto)
        << "held, it is offered no more";

    trazas.clear();
    ASSERT_EQ(Ordena(V_SUELTA_BICHO_DESDE_JUEGO, soldado, granada), 0);
    Tick();
    AUSoltarBicho* soltar = Soltar();
    ASSERT_NE(soltar, nullptr);
    ASSERT_TRUE(soltar->IsActiva()) << Trazas();
    CompruebaGrabacion(*soltar);
    ASSERT_TRUE(TickHasta([&] { return granada->GetPortador() == nullptr; })) << Trazas();
    EXPECT_EQ(Cuenta("AUSoltarBicho: SOLDADO_1 suelta GRANADA_3"), 1) << Trazas();
    const float* g = granada->GetPosicion();
    const float* s = soldado->GetPosicion();
    const float dx = g[0] - s[0], dy = g[1] - s[1];
    EXPECT_LT(dx * dx + dy * dy, 60.0f * 60.0f) << "beside him";
    EXPECT_TRUE(EnMundo(granada));
    // A second drop of what he no longer holds fails with its trace.
    trazas.clear();
    ASSERT_EQ(Ordena(V_SUELTA_BICHO_DESDE_JUEGO, soldado, granada), 0);
    Tick();
    EXPECT_EQ(Cuenta("AUSoltarBicho: SOLDADO_1 no puede soltar GRANADA_3"), 1) << Trazas();
}

TEST_F(CogerSoltar, AnItemTakenByAnotherUnitOnTheWayEndsTheActionWithItsTrace) {
    ASSERT_EQ(Ordena(V_COGE_BICHO, granada), 0);
    Tick(2);
    ASSERT_EQ(Coger()->GetFase(), AUCoger::FASE_YENDO);
    CBicho* otro = Bicho("SOLDADO_2");
    ASSERT_TRUE(otro->GetInventario() || otro->CreaContenedores(true, false, nullptr) == 0);
    otro->AddItem(granada, true, -1, -1);
    trazas.clear();
    Tick();
    EXPECT_FALSE(Coger()->IsActiva());
    EXPECT_EQ(Cuenta("AUCoger: SOLDADO_1 deja de coger GRANADA_3 (el objeto ya no esta)"), 1) << Trazas();
    EXPECT_EQ(granada->GetPortador(), otro);
}

namespace {

// A grenade lies on the grass; the soldier already carries a stack of the given count.
class Pilas : public EntornoManos {
protected:
    bool Carga(int unidadesLlevadas) {
        return CargaVariante("ComporGranada [ .NUMUNIDADES 2 ]",
                             "ComporGranada [ .NUMUNIDADES " + std::to_string(unidadesLlevadas) + " ]");
    }
};

} // namespace

TEST_F(Pilas, AGrenadeJoinsTheStackItFitsAndStaysOnTheGroundWhenTheStackIsFull) {
    const int32_t limite = GetMaxFusionables(TPB_GRANADA);
    ASSERT_GT(limite, 1) << "the global parameters give grenades a stack limit";
    struct Caso {
        const char* que;
        int llevadas;
        bool cogida;
        int total;
    } casos[] = {
        {"room in the stack: merged into it", 1, true, 2},
        {"the stack is full: left on the ground", limite, false, limite},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        ASSERT_TRUE(Carga(c.llevadas));
        CBicho* pila = Bicho("GRANADA_2");
        CBicho* suelta = Bicho("GRANADA_3");
        ASSERT_TRUE(pila && suelta);
        CRefBicho ref;
        ref.Set(suelta);
        ASSERT_EQ(pila->GetPortador(), soldado);
        Coloca("SOLDADO_1", 360, 140, 0);
        Tick(2);
        CObjetivoMano o;
        ASSERT_TRUE(GetFuenteManejables()->GetObjetivoMano(suelta, soldado, &o));
        EXPECT_EQ(o.cabe, c.cogida);
        trazas.clear();
        // The order is given whatever the hand says, as a script or a network peer may.
        ASSERT_EQ(Ordena(V_COGE_BICHO, suelta), 0);
        Tick(300);
        EXPECT_EQ(GetCantidadApilada(pila), c.total) << Trazas();
        // Merged, the grenade on the ground leaves the world.
        EXPECT_EQ(ref.Get() && ref.Get()->GetPortador() == nullptr && EnMundo(ref.Get()), !c.cogida) << Trazas();
        mision.Free();
    }
}

// The open crate: the hand is offered it and takes out what fits; a crate left empty is offered no more.
TEST_F(CogerSoltar, TheHandTakesWhatFitsOutOfTheOpenCrate) {
    CBicho* caja = Bicho("CAJA_1");
    CBicho* dentro = Bicho("GRANADA_1");
    ASSERT_TRUE(caja && dentro);
    ASSERT_EQ(dentro->GetPortador(), caja);
    CObjetivoMano o;
    ASSERT_TRUE(GetFuenteManejables()->GetObjetivoMano(caja, soldado, &o));
    EXPECT_TRUE(o.usarMano && o.cogerObjeto && o.cabe) << o.usarMano << o.cogerObjeto << o.cabe;
    CEstadoManejable e;
    ASSERT_TRUE(GetFuenteManejables()->GetEstado(soldado, &e));
    EXPECT_EQ(TablasMano::VerboInteraccion(caja->GetTipoObjeto(), o, e, soldado->m_modoMovimiento, false, nullptr),
              V_COGE_BICHO);
    trazas.clear();
    ASSERT_EQ(Ordena(V_COGE_BICHO, caja), 0);
    Tick(2);
    AUCoger* coger = Coger();
    ASSERT_NE(coger, nullptr);
    ASSERT_TRUE(coger->IsActiva()) << Trazas();
    CompruebaGrabacion(*coger);
    ASSERT_TRUE(TickHasta([&] { return !coger->IsActiva(); })) << Trazas();
    EXPECT_EQ(dentro->GetPortador(), soldado) << Trazas();
    EXPECT_EQ(Cuenta("AUCoger: SOLDADO_1 saca GRANADA_1 de CAJA_1"), 1) << Trazas();
    EXPECT_EQ(caja->GetNumItems(), 0) << Trazas();
    EXPECT_FALSE(GetFuenteManejables()->GetObjetivoMano(caja, soldado, &o) && o.cogerObjeto);
}

// Carrying the knifed guard's body on the demo: the hand offers the body, the soldier picks it up on
// his shoulder (or drags it), walks with it into the house and lays it down; a stop order while
// walking keeps the body, the same order standing puts it down; a body taken by someone else ends
// the approach; the saved form round-trips at each stage.
#include "EntornoManos.h"

#include "Interfaz/Mando/ReglasMovimiento.h"
#include "Interfaz/Mando/TablasMano.h"
#include "Juego/AccionesUsuario/AULlevarMuerto.h"
#include "Juego/Contratos/FuenteManejables.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Juego/UtilesCompor/Inventario/CContenedorRemolque.h"

#include <algorithm>
#include <cmath>

namespace {

class LlevarCuerpo : public EntornoManos {
protected:
    // The demo (the soldier dragging instead of carrying when asked); the guard knifed from behind.
    bool CargaConMuerto(bool arrastrar) {
        const bool cargada = arrastrar ? CargaVariante("( AULlevarMuerto [ ] )", "( AULlevarMuerto [ .ARRASTRAR 1 ] )")
                                       : CargaVariante();
        if (!cargada) return false;
        guardia = Bicho("CENTINELA");
        // The second guard stands back from the walk into the house: a soldier brushing past him would
        // be felt, and these tests are about the body, not about him.
        Coloca("CENTINELA_2", 330.0f, 130.0f, 0.0f);
        Coloca("SOLDADO_1", 450.0f, 190.0f, 0.0f);
        Tick(2);
        COrdenBicho o;
        o.Verbo = V_ACUCHILLA;
        o.SetRef(0, guardia);
        if (mision.AddOrden(soldado, o) != 0) return false;
        return TickHasta([&] { return (guardia->GetFlags(11) & EST_MUERTO) != 0; }, 300) &&
               TickHasta([&] { return !compor->GetAccionActual(); }, 100);
    }
    AULlevarMuerto* Accion() const { return dynamic_cast<AULlevarMuerto*>(compor->FindAccionDeTipo(13)); }
    int32_t VeteA(float x, float y) {
        CMundo* m = GetMundo();
        const float p[3] = {x, y, 0.0f};
        CSector* s = m->GetSectorBajo(soldado->GetEscenario(), p);
        COrdenBicho o;
        o.Verbo = V_VETE_A_PUNTO;
        o.SetPunto(0, {x, y, s ? m->GetAlturaPlano(s, x, y) : 0.0f});
        o.SetRef(3, s);
        return mision.AddOrden(soldado, o);
    }
    bool Llevado() const { return soldado->GetRemolque() && soldado->GetRemolque()->Contains(guardia); }
    CBicho* guardia = nullptr;
};

} // namespace

TEST_F(LlevarCuerpo, TheSoldierCarriesOrDragsTheBodyIntoTheHouseAndLaysItDown) {
    struct Caso {
        const char* que;
        bool arrastrar;
        const char* toma;
        int32_t marcha; // the carrier's special gait: its walk, stance and turns
    } casos[] = {{"on the shoulder", false, "AULlevarMuerto: SOLDADO_1 carga con CENTINELA", 0},
                 {"dragged", true, "AULlevarMuerto: SOLDADO_1 arrastra CENTINELA", 1}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        ASSERT_TRUE(CargaConMuerto(c.arrastrar)) << Trazas();
        // The hand offers the body to the soldier with free hands.
        CObjetivoMano o;
        ASSERT_TRUE(GetFuenteManejables()->GetObjetivoMano(guardia, soldado, &o));
        EXPECT_TRUE(GetFuenteManejables()->CanUsarMano(guardia, soldado));
        CEstadoManejable e;
        ASSERT_TRUE(GetFuenteManejables()->GetEstado(soldado, &e));
        EXPECT_TRUE(o.usarMano && o.cogerObjeto && e.manosLibres) << o.usarMano << o.cogerObjeto << e.manosLibres;
        EXPECT_EQ(TablasMano::VerboInteraccion(guardia->GetTipoObjeto(), o, e, soldado->m_modoMovimiento, false,
                                               nullptr),
                  V_COGE_CADAVER);

        trazas.clear();
        ASSERT_EQ(Ordena(V_COGE_CADAVER, guardia), 0);
        Tick();
        AULlevarMuerto* a = Accion();
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(a->IsActiva()) << Trazas();
        if (a->GetFase() == AULlevarMuerto::FASE_YENDO) CompruebaGrabacion(*a);
        ASSERT_TRUE(TickHasta([&] { return a->GetFase() == AULlevarMuerto::FASE_CON_CUERPO; })) << Trazas();
        EXPECT_EQ(Cuenta(c.toma), 1) << Trazas();
        EXPECT_TRUE(Llevado());
        EXPECT_EQ(guardia->GetPropietario(), soldado);
        EXPECT_EQ(soldado->GetMotor()->GetTransporte(), c.marcha);
        CompruebaGrabacion(*a);
        // The release click of a soldier with the body (and the kick among his actions) is a plain stop.
        {
            Tick();
            CEstadoManejable e2;
            ASSERT_TRUE(GetFuenteManejables()->GetEstado(soldado, &e2));
            COrdenBicho suelta;
            ReglasMovimiento::Soltar(&suelta, soldado, e2, CEntradaInterfaz{}, false);
            EXPECT_EQ(suelta.Verbo, V_DEJA_DE_IR) << std::hex << e2.estado << " " << e2.situacion;
        }

        // Walking with the body, a stop order only stops the walk.
        ASSERT_EQ(VeteA(250.0f, 260.0f), 0);
        Tick(3);
        ASSERT_EQ(a->GetFase(), AULlevarMuerto::FASE_ANDANDO) << Trazas();
        ASSERT_EQ(Ordena(V_DEJA_DE_IR, nullptr), 0);
        Tick();
        EXPECT_EQ(a->GetFase(), AULlevarMuerto::FASE_CON_CUERPO);
        EXPECT_TRUE(Llevado());
        ASSERT_EQ(VeteA(250.0f, 260.0f), 0);
        Tick(2);
        ASSERT_TRUE(TickHasta([&] { return a->GetFase() == AULlevarMuerto::FASE_CON_CUERPO; })) << Trazas();
        const float* s = soldado->GetPosicion();
        EXPECT_LT(std::hypot(s[0] - 250.0f, s[1] - 260.0f), 30.0f) << Trazas();

        // Standing with it, the same order lays it down beside him.
        trazas.clear();
        ASSERT_EQ(Ordena(V_DEJA_DE_IR, nullptr), 0);
        Tick();
        EXPECT_FALSE(a->IsActiva());
        EXPECT_FALSE(Llevado());
        EXPECT_EQ(guardia->GetPropietario(), nullptr);
        EXPECT_EQ(Cuenta("AULlevarMuerto: SOLDADO_1 deja CENTINELA"), 1) << Trazas();
        EXPECT_EQ(soldado->GetMotor()->GetTransporte(), -1) << "the arms are free again";
        const float* g = guardia->GetPosicion();
        EXPECT_LT(std::hypot(g[0] - s[0], g[1] - s[1]), 60.0f);
        mision.Free();
    }
}

TEST_F(LlevarCuerpo, ABodyTakenBySomeoneElseOnTheWayEndsTheApproachWithItsTrace) {
    ASSERT_TRUE(CargaConMuerto(false)) << Trazas();
    Coloca("SOLDADO_1", 350.0f, 120.0f, 0.0f);
    Tick();
    ASSERT_EQ(Ordena(V_COGE_CADAVER, guardia), 0);
    Tick(2);
    AULlevarMuerto* a = Accion();
    ASSERT_EQ(a->GetFase(), AULlevarMuerto::FASE_YENDO) << Trazas();
    CBicho* otro = Bicho("SOLDADO_2");
    ASSERT_EQ(otro->CreaContenedores(false, true, nullptr), 0);
    ASSERT_EQ(otro->GetRemolque()->Add(guardia), 0);
    trazas.clear();
    Tick();
    EXPECT_FALSE(a->IsActiva());
    EXPECT_EQ(Cuenta("AULlevarMuerto: SOLDADO_1 pierde CENTINELA"), 1) << Trazas();
    EXPECT_EQ(guardia->GetPropietario(), otro);
}

// Shot while he carries or drags the body, the soldier lets it down beside him, is wounded, and once
// the wound has played out takes orders again.
TEST_F(LlevarCuerpo, AHitMakesTheCarrierDropTheBody) {
    for (const bool arrastrar : {false, true}) {
        SCOPED_TRACE(arrastrar ? "dragged" : "on the shoulder");
        ASSERT_TRUE(CargaConMuerto(arrastrar)) << Trazas();
        ASSERT_EQ(Ordena(V_COGE_CADAVER, guardia), 0);
        Tick();
        AULlevarMuerto* a = Accion();
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(TickHasta([&] { return a->GetFase() == AULlevarMuerto::FASE_CON_CUERPO; })) << Trazas();
        ASSERT_EQ(VeteA(250.0f, 260.0f), 0);
        Tick(3);
        ASSERT_TRUE(Llevado());
        trazas.clear();
        const int32_t vida = soldado->GetVida();
        CBicho* tirador = Bicho("CENTINELA_2");
        CDatosImpacto d;
        d.fuente = tirador;
        d.causa.Set(1, -1, tirador);
        std::copy(tirador->GetPosicion(), tirador->GetPosicion() + 3, d.pos);
        d.sector = tirador->GetSector();
        soldado->RecibeMensaje(MSG_IMPACTO, &d);
        EXPECT_FALSE(Llevado());
        EXPECT_EQ(guardia->GetPropietario(), nullptr);
        EXPECT_EQ(Cuenta("AULlevarMuerto: SOLDADO_1 deja CENTINELA en"), 1) << Trazas();
        EXPECT_FALSE(a->IsActiva());
        EXPECT_EQ(soldado->GetVida(), vida - 50);
        EXPECT_EQ(Cuenta("Muerte SOLDADO_1: herido"), 1) << Trazas();
        ASSERT_TRUE(TickHasta([&] { return compor->GetEstadoImpacto() == 2; })) << Trazas();
        ASSERT_EQ(VeteA(300.0f, 260.0f), 0);
        EXPECT_NE(compor->GetAccionActual(), nullptr) << Trazas();
    }
}

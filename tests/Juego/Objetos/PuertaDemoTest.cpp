// The demo's two sibling doors: shut at the start, opened by a unit that uses one, closed behind it,
// broken, forced and unlocked together, and saved byte for byte.
#include "../Manejables/EntornoJugador.h"

#include "Juego/Caminos/CBuscadorCaminos.h"
#include "Juego/Caminos/CPasosCamino.h"
#include "Juego/Geometria/AccesoMovimiento.h"
#include "Juego/Objetos/Puertas/ComporPuerta.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"

namespace {

class PuertaDemo : public EntornoJugador {
protected:
    void SetUp() override {
        EntornoJugador::SetUp();
        casa = Bicho("PUERTA_SOTANO");
        sotano = Bicho("PUERTA_SUBIDA");
        ASSERT_TRUE(casa && sotano);
        pc = dynamic_cast<ComporPuerta*>(casa->GetComportamiento());
        ps = dynamic_cast<ComporPuerta*>(sotano->GetComportamiento());
        ASSERT_TRUE(pc && ps);
    }
    void Coloca(CBicho* b, const float* p, int32_t escenario) {
        b->SetPosicionYSector(escenario, p, GetServiciosMundo()->GetSectorBajo(escenario, p));
    }
    int TicksHastaEstado(ComporPuerta* p, int32_t estado, int limite = 100) {
        int t = 0;
        while (t < limite && p->GetEstado() != estado) {
            Tick();
            ++t;
        }
        return t;
    }
    static int32_t Diferencia(uint32_t a, uint32_t b) { return int32_t(a - b); }

    CBicho* casa = nullptr;
    CBicho* sotano = nullptr;
    ComporPuerta* pc = nullptr;
    ComporPuerta* ps = nullptr;
};

std::vector<uint8_t> Graba(ComporPuerta& p) {
    CFlujoPrueba f;
    EXPECT_EQ(p.Serialize(1, &f), 0);
    return f.Datos();
}

} // namespace

TEST_F(PuertaDemo, TheDoorsStartShutAsSiblingsAndThePathSearchSeesThePassageClosed) {
    for (ComporPuerta* p : {pc, ps}) {
        EXPECT_EQ(p->GetEstado(), PUERTA_CERRADA);
        EXPECT_EQ(p->GetDatos().cerrada, 1);
        EXPECT_EQ(p->GetDatos().salidaDada, 1);
        EXPECT_NE(p->GetDatos().sectorSalida, nullptr);
    }
    EXPECT_EQ(pc->GetDatos().hermana, sotano);
    EXPECT_EQ(ps->GetDatos().hermana, casa);
    EXPECT_EQ(casa->GetTipoObjeto(), TPB_PUERTA);
    const CPuertaCamino* paso = GetPasosCamino().GetPuerta(casa->GetSector());
    ASSERT_EQ(paso, &pc->GetPaso());
    EXPECT_EQ(paso->cerrada, 1);
    EXPECT_EQ(paso->destino, pc->GetDatos().sectorSalida);
    EXPECT_EQ(GetMundo()->GetEscenarioSector(paso->destino), GetMundo()->GetNumEscenario("INTERIOR"));
    // Outside, at angle 0, not inverted: 180 - 90 = 90 degrees closed, crossing at 180.
    EXPECT_EQ(pc->GetAnguloHoja(0), casa->GetAngulo() + 0x40000000u);
}

TEST_F(PuertaDemo, AUnitUsingTheDoorOpensBothSiblingsWhichCloseOnceTheUnitHasGone) {
    const float junto[3] = {casa->GetPosicion()[0] + 10, casa->GetPosicion()[1], casa->GetPosicion()[2]};
    Coloca(soldado, junto, casa->GetEscenario());
    const uint32_t cerrada = pc->GetAnguloHoja(0);
    soldado->SetObjetoEnUso(casa, 1);
    EXPECT_EQ(pc->GetUsuarios(), 1);
    trazas.clear();
    Tick();
    EXPECT_EQ(pc->GetEstado(), PUERTA_MOVIENDOSE);
    EXPECT_EQ(ps->GetEstado(), PUERTA_MOVIENDOSE) << "the sibling opens with it";
    EXPECT_EQ(pc->GetPaso().cerrada, 1) << "no passing while the leaves turn";
    // Twelve turning ticks and the one that ends the move.
    EXPECT_EQ(TicksHastaEstado(pc, PUERTA_ABIERTA), 13);
    EXPECT_EQ(pc->GetDatos().cerrada, 0);
    EXPECT_EQ(pc->GetPaso().cerrada, 0);
    EXPECT_NEAR(Diferencia(pc->GetAnguloHoja(0), cerrada), 0x40000000, 16) << "a quarter turn";
    // While the unit stands there the door holds open.
    for (int i = 0; i < 5; i++)
        Tick();
    EXPECT_EQ(pc->GetEstado(), PUERTA_ABIERTA);
    // Through and away from both doors' zones: both start closing on the next tick.
    soldado->ClearObjetoEnUso();
    const float lejos[3] = {250, 50, 0};
    Coloca(soldado, lejos, GetMundo()->GetNumEscenario("INTERIOR"));
    Tick();
    EXPECT_EQ(pc->GetEstado(), PUERTA_MOVIENDOSE);
    EXPECT_FALSE(pc->IsAbriendo());
    EXPECT_EQ(TicksHastaEstado(pc, PUERTA_CERRADA), 13);
    EXPECT_EQ(pc->GetAnguloHoja(0), cerrada);
    EXPECT_EQ(pc->GetDatos().cerrada, 1);
    for (const char* linea :
         {"Puerta PUERTA_SOTANO: se abre", "Puerta PUERTA_SOTANO: abierta", "Puerta PUERTA_SOTANO: se cierra",
          "Puerta PUERTA_SOTANO: cerrada", "Puerta PUERTA_SUBIDA: se abre", "Puerta PUERTA_SUBIDA: cerrada"})
        EXPECT_EQ(Cuenta(linea), 1) << linea << "\n" << Todo();
}

TEST_F(PuertaDemo, MessagesBreakForceAndUnlockBothSiblings) {
    // Forcing needs a forcible lock: the demo doors have none, so nothing happens.
    casa->RecibeMensaje(MSG_PUERTA_FORZAR, nullptr);
    EXPECT_EQ(pc->GetEstado(), PUERTA_CERRADA);
    // Only an explosion's impact breaks a door.
    CDatosImpacto impacto;
    impacto.causa.codigo = 4;
    casa->RecibeMensaje(MSG_IMPACTO, &impacto);
    EXPECT_EQ(pc->GetEstado(), PUERTA_CERRADA);
    impacto.causa.codigo = 11; // "EXPLOSION"
    casa->RecibeMensaje(MSG_IMPACTO, &impacto);
    for (ComporPuerta* p : {pc, ps}) {
        EXPECT_EQ(p->GetEstado(), PUERTA_DESTROZADA);
        EXPECT_EQ(p->GetDatos().rota, 1);
        EXPECT_EQ(p->GetDatos().cerrada, 0);
        EXPECT_EQ(p->GetPaso().cerrada, 0) << "a broken door is an open way";
        EXPECT_EQ(p->GetDatos().derribada, 1) << "the units' tests see it broken";
    }
    // A broken door never moves again.
    soldado->SetObjetoEnUso(casa, 1);
    for (int i = 0; i < 3; i++)
        Tick();
    EXPECT_EQ(pc->GetEstado(), PUERTA_DESTROZADA);
}

TEST_F(PuertaDemo, TheSavedFormRoundTripsMidMoveAndEveryCutOrBadStateFailsClean) {
    const float junto[3] = {casa->GetPosicion()[0] + 10, casa->GetPosicion()[1], casa->GetPosicion()[2]};
    Coloca(soldado, junto, casa->GetEscenario());
    soldado->SetObjetoEnUso(casa, 1);
    casa->RecibeMensaje(MSG_COLOCADO_EN_OBJETO, soldado);
    for (int i = 0; i < 5; i++)
        Tick();
    ASSERT_EQ(pc->GetEstado(), PUERTA_MOVIENDOSE);
    const std::vector<uint8_t> datos = Graba(*pc);

    ComporPuerta leida;
    CFlujoPrueba lectura(datos);
    ASSERT_EQ(leida.Serialize(0, &lectura), 0);
    EXPECT_EQ(lectura.Quedan(), 0u);
    EXPECT_EQ(leida.GetEstado(), PUERTA_MOVIENDOSE);
    EXPECT_EQ(leida.GetNumVisitantes(), 1);
    EXPECT_EQ(leida.GetDatos().hermana, sotano);
    EXPECT_EQ(Graba(leida), datos);

    for (size_t n = 0; n < datos.size(); n += (n < 64 ? 1 : 7)) {
        ComporPuerta corta;
        CFlujoPrueba f(std::vector<uint8_t>(datos.begin(), datos.begin() + long(n)));
        EXPECT_NE(corta.Serialize(0, &f), 0) << n;
        EXPECT_FALSE(corta.IsCargado()) << n;
        EXPECT_EQ(corta.GetNumVisitantes(), 0) << n;
    }
    // The state word lies 20 bytes into the block, after the loaded byte and the counted name.
    std::vector<uint8_t> mala = datos;
    const size_t estado = 1 + 4 + sizeof("PUERTA_SOTANO") + 20;
    ASSERT_EQ(mala[estado], uint8_t(PUERTA_MOVIENDOSE));
    mala[estado] = 9;
    ComporPuerta rota;
    CFlujoPrueba f(mala);
    EXPECT_NE(rota.Serialize(0, &f), 0);
    EXPECT_FALSE(rota.IsCargado());
}

namespace {

// The search from beside the house door to the cellar, on foot, through doors; unless told otherwise
// it starts with no failed search remembered.
int32_t BuscaAlSotano(CBicho* soldado, bool limpia = true) {
    if (limpia) ClearCacheBusquedas();
    CMundo* mundo = GetMundo();
    const int32_t interior = mundo->GetNumEscenario("INTERIOR");
    float meta[3] = {250, 50, 0};
    CSector* s = mundo->GetSectorBajo(interior, meta);
    if (!s) return -1;
    meta[2] = mundo->GetAlturaPlano(s, meta[0], meta[1]);
    CCamino camino;
    const int32_t r = CBuscadorCaminos::FindCamino(
        soldado, soldado->GetSector(), soldado->GetPosicion(), s, meta, &camino, TMOV_MANEJABLE,
        FL_USA_TRANSFERS | FL_NO_USA_AUTOTRANSFERS, nullptr, 1, 1, -1.0f);
    if (r != 0) return r;
    for (int32_t i = 0; i < camino.num; ++i)
        if (camino.elementos[i].tipo == ELEM_PUERTA_TRANSFER) return 0;
    return 2;
}

} // namespace

TEST_F(PuertaDemo, ThePathSearchCrossesTheDoorwayInEveryStateButLockedWhileTheFollowerWaitsWhileItIsShut) {
    ASSERT_TRUE(CBuscadorCaminos::IsDisponible());
    const float junto[3] = {casa->GetPosicion()[0] + 10, casa->GetPosicion()[1], casa->GetPosicion()[2]};
    Coloca(soldado, junto, casa->GetEscenario());
    ASSERT_EQ(BuscaAlSotano(soldado), 0) << "shut: the way goes through the door";
    EXPECT_EQ(pc->GetPaso().cerrada, 1);

    // Each lock of the door (or of its record's table flags) closes the doorway to the search.
    CDatosPuerta& d = const_cast<CDatosPuerta&>(pc->GetDatos());
    for (uint8_t CDatosPuerta::*cierre : {&CDatosPuerta::bloqueada, &CDatosPuerta::soldada,
                                          &CDatosPuerta::candado, &CDatosPuerta::inutilizada}) {
        d.*cierre = 1;
        pc->Restaura();
        EXPECT_EQ(BuscaAlSotano(soldado), 1);
        d.*cierre = 0;
        pc->Restaura();
    }
    ASSERT_EQ(BuscaAlSotano(soldado), 0);

    // Moving (2) and open (1): the way stays, and the follower waits only while the leaves turn.
    soldado->SetObjetoEnUso(casa, 1);
    Tick();
    ASSERT_EQ(pc->GetEstado(), PUERTA_MOVIENDOSE);
    EXPECT_EQ(BuscaAlSotano(soldado), 0);
    EXPECT_EQ(pc->GetPaso().cerrada, 1);
    ASSERT_LT(TicksHastaEstado(pc, PUERTA_ABIERTA), 100);
    EXPECT_EQ(BuscaAlSotano(soldado), 0);
    EXPECT_EQ(pc->GetPaso().cerrada, 0);
    soldado->ClearObjetoEnUso();
    const float lejos[3] = {250, 50, 0};
    Coloca(soldado, lejos, GetMundo()->GetNumEscenario("INTERIOR"));
    ASSERT_LT(TicksHastaEstado(pc, PUERTA_CERRADA), 100);

    // Forced (3): a forcible lock gives way with the short push.
    Coloca(soldado, junto, casa->GetEscenario());
    d.cerraduraForzable = d.forzableDesc = 1;
    casa->RecibeMensaje(MSG_PUERTA_FORZAR, nullptr);
    ASSERT_EQ(pc->GetEstado(), PUERTA_FORZADA);
    EXPECT_EQ(BuscaAlSotano(soldado), 0);
    EXPECT_EQ(pc->GetPaso().cerrada, 1);
}

TEST_F(PuertaDemo, AForcedDoorWithAnAlarmSoundsItForItsTicksAndSavesItMidWay) {
    // A door without the alarm raises none.
    CDatosPuerta& d = const_cast<CDatosPuerta&>(pc->GetDatos());
    d.cerraduraForzable = d.forzableDesc = 1;
    casa->RecibeMensaje(MSG_PUERTA_FORZAR, nullptr);
    EXPECT_FALSE(pc->IsAlarmaSonando());

    CDatosPuerta& ds = const_cast<CDatosPuerta&>(ps->GetDatos());
    ds.cerraduraForzable = ds.forzableDesc = ds.alarmaAlForzar = 1;
    trazas.clear();
    sotano->RecibeMensaje(MSG_PUERTA_FORZAR, nullptr);
    ASSERT_TRUE(ps->IsAlarmaSonando()) << Todo();
    EXPECT_EQ(ps->GetTicksAlarma(), 250) << "PUERTA_TICKS_SONANDO_ALARMA";
    ASSERT_NE(ps->GetRuidoAlarma(), nullptr);
    EXPECT_EQ(Cuenta("Puerta PUERTA_SUBIDA: alarma"), 1) << Todo();
    // Forcing clears the forcible lock: a second push raises nothing more.
    sotano->RecibeMensaje(MSG_PUERTA_FORZAR, nullptr);
    EXPECT_EQ(Cuenta("Puerta PUERTA_SUBIDA: forzada"), 1);

    Tick(10);
    const std::vector<uint8_t> datos = Graba(*ps);
    ComporPuerta leida;
    CFlujoPrueba lectura(datos);
    ASSERT_EQ(leida.Serialize(0, &lectura), 0);
    EXPECT_TRUE(leida.IsAlarmaSonando());
    EXPECT_EQ(leida.GetTicksAlarma(), ps->GetTicksAlarma());
    EXPECT_EQ(Graba(leida), datos);

    Tick(ps->GetTicksAlarma());
    EXPECT_FALSE(ps->IsAlarmaSonando());
    EXPECT_EQ(ps->GetRuidoAlarma(), nullptr);
    EXPECT_EQ(Cuenta("Puerta PUERTA_SUBIDA: alarma apagada"), 1) << Todo();
}

// Unlocking, forcing and breaking forget the searches that failed while the door was shut, so a walk
// through it is found at once; a barred door blown open is a way through like any broken door.
TEST_F(PuertaDemo, UnlockingForcingAndBreakingForgetTheFailedSearchesAndABrokenBarredDoorLetsThrough) {
    const float junto[3] = {casa->GetPosicion()[0] + 10, casa->GetPosicion()[1], casa->GetPosicion()[2]};
    Coloca(soldado, junto, casa->GetEscenario());
    CDatosPuerta& d = const_cast<CDatosPuerta&>(pc->GetDatos());
    // A search that fails on the locked door, remembered.
    auto fallaCerrada = [&] {
        d.candado = 1;
        pc->Restaura();
        ASSERT_EQ(BuscaAlSotano(soldado), 1);
        ASSERT_EQ(CBuscadorCaminos::GetNumBusquedasFallidas(), 1);
    };

    // The key (221): the lock goes and the way is found without anything else forgetting.
    fallaCerrada();
    casa->RecibeMensaje(MSG_PUERTA_DESBLOQUEAR, nullptr);
    EXPECT_EQ(CBuscadorCaminos::GetNumBusquedasFallidas(), 0);
    EXPECT_EQ(BuscaAlSotano(soldado, false), 0);

    // Forcing (129).
    fallaCerrada();
    d.candado = 0;
    pc->Restaura();
    d.cerraduraForzable = d.forzableDesc = 1;
    casa->RecibeMensaje(MSG_PUERTA_FORZAR, nullptr);
    ASSERT_EQ(pc->GetEstado(), PUERTA_FORZADA);
    EXPECT_EQ(CBuscadorCaminos::GetNumBusquedasFallidas(), 0);
    EXPECT_EQ(BuscaAlSotano(soldado, false), 0);

    // A knock-down blow (79) on the barred door breaks nothing and forgets nothing.
    pc->SetPasoBloqueado(true);
    ASSERT_EQ(BuscaAlSotano(soldado), 1);
    casa->RecibeMensaje(MSG_PUERTA_GOLPE_DERRIBO, soldado);
    EXPECT_NE(pc->GetEstado(), PUERTA_DESTROZADA);
    EXPECT_EQ(CBuscadorCaminos::GetNumBusquedasFallidas(), 1);

    // An explosion (5) blows the barred door open: a way through, found at once.
    CDatosImpacto impacto;
    impacto.causa.codigo = 11; // "EXPLOSION"
    casa->RecibeMensaje(MSG_IMPACTO, &impacto);
    ASSERT_EQ(pc->GetEstado(), PUERTA_DESTROZADA);
    EXPECT_TRUE(pc->IsPasoBloqueado()) << "the record keeps its table flag";
    EXPECT_EQ(pc->GetPaso().bloqueos[0], 0) << "but a broken door bars nothing";
    EXPECT_EQ(CBuscadorCaminos::GetNumBusquedasFallidas(), 0);
    EXPECT_EQ(BuscaAlSotano(soldado, false), 0);
}

TEST_F(PuertaDemo, AKnockDownBlowBreaksAnUnbarredDoorAndForgetsTheFailedSearches) {
    const float junto[3] = {casa->GetPosicion()[0] + 10, casa->GetPosicion()[1], casa->GetPosicion()[2]};
    Coloca(soldado, junto, casa->GetEscenario());
    CDatosPuerta& d = const_cast<CDatosPuerta&>(pc->GetDatos());
    d.candado = 1;
    pc->Restaura();
    ASSERT_EQ(BuscaAlSotano(soldado), 1);
    casa->RecibeMensaje(MSG_PUERTA_GOLPE_DERRIBO, soldado);
    ASSERT_EQ(pc->GetEstado(), PUERTA_DESTROZADA);
    EXPECT_EQ(CBuscadorCaminos::GetNumBusquedasFallidas(), 0);
    EXPECT_EQ(BuscaAlSotano(soldado, false), 0);
}

// A door at rest is not ticked: closed with nobody using it and no visitor to age, it leaves the tick
// list; a user, a forcing or a visitor brings it back until it rests again.
TEST_F(PuertaDemo, ADoorAtRestLeavesTheTickListUntilAUserAForcingOrAVisitorBringsItBack) {
    auto ticka = [](CBicho* b) { return (b->m_categoriasMundo & CMundo::CAT_EJEC) != 0; };
    // The window guard would see the soldier at the door, give the alarm and bring his comrades
    // through it: the door is left to its users here.
    GetMundo()->RemoveBichoListas(Bicho("CENTINELA_CASA"), 0xFFFFu);
    const float lejos[3] = {250, 50, 0};
    Coloca(soldado, lejos, GetMundo()->GetNumEscenario("INTERIOR"));
    trazas.clear();
    Tick();
    EXPECT_FALSE(ticka(casa)) << Todo();
    EXPECT_FALSE(ticka(sotano));
    EXPECT_EQ(Cuenta("Puerta PUERTA_SOTANO: en reposo"), 1) << Todo();

    // Opened by a user and shut behind him.
    const float junto[3] = {casa->GetPosicion()[0] + 10, casa->GetPosicion()[1], casa->GetPosicion()[2]};
    Coloca(soldado, junto, casa->GetEscenario());
    soldado->SetObjetoEnUso(casa, 1);
    EXPECT_TRUE(ticka(casa));
    ASSERT_LT(TicksHastaEstado(pc, PUERTA_ABIERTA), 100);
    EXPECT_TRUE(ticka(sotano)) << "the sibling opens with it";
    soldado->ClearObjetoEnUso();
    Coloca(soldado, lejos, GetMundo()->GetNumEscenario("INTERIOR"));
    Tick();
    ASSERT_LT(TicksHastaEstado(pc, PUERTA_CERRADA), 100);
    EXPECT_FALSE(ticka(casa));
    Tick(2);
    EXPECT_FALSE(ticka(sotano));

    // A visitor keeps it ticking until he has aged out, some 51 ticks after his placement.
    casa->RecibeMensaje(MSG_COLOCADO_EN_OBJETO, soldado);
    EXPECT_TRUE(ticka(casa));
    Tick(50);
    EXPECT_TRUE(ticka(casa));
    EXPECT_EQ(pc->GetNumVisitantes(), 1);
    for (int i = 0; i < 3 && pc->GetNumVisitantes() > 0; ++i)
        Tick();
    EXPECT_EQ(pc->GetNumVisitantes(), 0);
    EXPECT_FALSE(ticka(casa));
    EXPECT_FALSE(casa->m_categoriasMundo & CMundo::CAT_VISI);

    // Forced ajar: back at rest after its push.
    CDatosPuerta& d = const_cast<CDatosPuerta&>(pc->GetDatos());
    d.cerraduraForzable = d.forzableDesc = 1;
    casa->RecibeMensaje(MSG_PUERTA_FORZAR, nullptr);
    EXPECT_TRUE(ticka(casa));
    ASSERT_LT(TicksHastaEstado(pc, PUERTA_CERRADA), 10);
    EXPECT_FALSE(ticka(casa));
}

// The village soldier's rolled ladder: hung from the house's roof down its north edge by the hung-ladder
// action, climbed down, the orders the action refuses, and the action saved on its way.
#include "EntornoPueblo.h"

#include "Juego/AccionesUsuario/AUSoltarEscalaEnrollable.h"
#include "Juego/Caminos/CPasosCamino.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/Escalas/ComporEscala.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Objetos/Ventanas/CInfoVentana.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"

namespace {

// Drives the order to hang a rolled ladder through the soldier's user behaviour and checks what it
// leaves behind in the ladder's record, the window's record, the route search and the trace. SetUp
// finds the ladder, the behaviour and the border that the north field shares with the roof. A test
// then places the soldier, sends a message with a verb and its arguments, and ticks until the
// behaviour has no current action. Climbing, taking back and saving half way build on a ladder
// hung this way, so the hanging has to end before those steps begin.
class EscalaColgada : public EntornoPueblo {
protected:
    void SetUp() override {
        EntornoPueblo::SetUp();
        escala = Bicho("ESCALA_ROLLO_1");
        ASSERT_TRUE(escala) << Todo();
        ASSERT_EQ(TPB_ESCALA_ENROLLABLE, escala->GetTipoObjeto());
        compor = dynamic_cast<ComporUsuario*>(soldado->GetComportamiento());
        ASSERT_TRUE(compor);
        CSector* campo = Sector(150, 350, 0);
        // The border is taken from the field's side: of the borders of the sector at (150, 350),
        // the one whose neighbour is the roof sector at height 120. If the field is not found the
        // loop does not run, borde stays null and the assertion below stops the test.
        for (int32_t i = 0; campo && i < campo->numBordes; ++i)
            if (campo->GetBorde(i)->GetVecino() == Sector(150, 250, 120)) borde = campo->GetBorde(i);
        ASSERT_TRUE(borde);
    }
    // Asks from one unit above z, so that a floor lying exactly at z still counts as below the
    // point: the roof at 120 is looked up from 121, the field at 0 from 1.
    CSector* Sector(float x, float y, float z) const {
        CMundo* mundo = GetMundo();
        return mundo->GetEscenario(mundo->GetNumEscenario("PUEBLO"))->GetSectorBajo(x, y, z + 1.0f);
    }
    // Unlike the base's Pon, which looks for a floor at height 0, this one takes the height, so
    // the soldier can be put on the roof as well as on the ground under it.
    void PonEn(float x, float y, float z) {
        CMundo* mundo = GetMundo();
        const float p[3] = {x, y, z};
        soldado->SetPosicionYSector(mundo->GetNumEscenario("PUEBLO"), p, Sector(x, y, z));
        Tick(2);
    }
    // Argument 0 is the border, 1 the point where the ladder's foot goes and 4 the sector of that
    // foot. The sector is looked up one unit further along y: a foot at y 300 is asked for at 301,
    // on the field's side and not the roof's.
    void Ordena(int32_t verbo, CBordeSector* e, float x, float y, float z) {
        COrdenBicho o;
        o.Verbo = verbo;
        o.SetRef(0, e);
        o.SetPunto(1, {x, y, z});
        o.SetRef(4, Sector(x, y + 1.0f, z));
        compor->RecibeMensaje(ComporUsuario::MSG_ORDEN, &o);
    }
    // Null both when there is no current action and when it is of another type, so a test can use
    // it to see whether the order was taken.
    AUSoltarEscalaEnrollable* Accion() const {
        return dynamic_cast<AUSoltarEscalaEnrollable*>(compor->GetAccionActual());
    }
    CBicho* escala = nullptr;
    ComporUsuario* compor = nullptr;
    CBordeSector* borde = nullptr;
};

TEST_F(EscalaColgada, HungFromTheRoofItStandsDownTheNorthWallAndTakesTheSoldierDown) {
    PonEn(150, 230, 120);
    Ordena(V_DEJA_ESCALA, borde, 150, 300, 0);
    ASSERT_TRUE(Accion()) << Todo();
    // No tick has run since the order, so the message itself must have started the action and put
    // it in its going phase.
    EXPECT_EQ(AUSoltarEscalaEnrollable::FASE_YENDO, Accion()->GetFase());
    // The limit of 600 ticks turns an action that never ends into a failed check below instead of
    // an endless loop.
    for (int t = 0; t < 600 && compor->GetAccionActual(); ++t)
        Tick();
    EXPECT_EQ(nullptr, compor->GetAccionActual()) << Todo();
    EXPECT_TRUE(TrazaContiene("AUSoltarEscalaEnrollable: SOLDADO_1 suelta ESCALA_ROLLO_1")) << Todo();
    EXPECT_TRUE(TrazaContiene("AUSoltarEscalaEnrollable: SOLDADO_1 ve colgada ESCALA_ROLLO_1")) << Todo();
    const CInfoEscala* e = GetInfoEscala(escala);
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->colocada);
    EXPECT_TRUE(e->utilizable);
    EXPECT_FALSE(e->enUso);
    // The height comes from the two floors the ladder joins: roof at 120, field at 0, so 120.
    EXPECT_FLOAT_EQ(120.0f, e->altura) << Todo();
    EXPECT_EQ(nullptr, escala->GetPortador());
    // Hanging the ladder must also enter it in the route search, or no route could use it.
    ASSERT_TRUE(GetPasosCamino().FindEscala(escala));
    EXPECT_EQ(escala, GetPasosCamino().FindEscala(escala)->escala);
    // Down it to the field.
    COrdenBicho o;
    // Using the ladder is a separate order, sent once the hanging action is gone; it names the
    // ladder and leaves the direction to where the soldier stands.
    o.Verbo = V_USA_ESCALA;
    o.SetRef(0, escala);
    compor->RecibeMensaje(ComporUsuario::MSG_ORDEN, &o);
    for (int t = 0; t < 900 && compor->GetAccionActual(); ++t)
        Tick();
    EXPECT_EQ(Sector(150, 350, 0), soldado->GetSector()) << Todo();
    EXPECT_FLOAT_EQ(0.0f, soldado->GetPosicion()[2]);
}

// Hung from the roof and climbed up from the field, the soldier saved half way up the rolled ladder: the
// engine's record reads back byte for byte, goes on alike and fails cut short.
TEST_F(EscalaColgada, ASoldierSavedHalfWayUpTheHungLadderGoesOnAlike) {
    PonEn(150, 230, 120);
    Ordena(V_DEJA_ESCALA, borde, 150, 300, 0);
    for (int t = 0; t < 600 && compor->GetAccionActual(); ++t)
        Tick();
    ASSERT_TRUE(GetInfoEscala(escala)->utilizable) << Todo();
    PonEn(150, 330, 0);
    motor->StartEscala(intptr_t(escala), 1, MotorPeaton::ArgDeFloat(-1.0f));
    // Waits for both the climbing state and a height over 40 of the ladder's 120, so the record is
    // taken well off the ground and not at the first step.
    for (int t = 0; t < 400 && !(motor->GetEstadoPeaton() == EP_ESCALA_TREPAR && soldado->GetPosicion()[2] > 40); ++t)
        Tick();
    ASSERT_EQ(EP_ESCALA_TREPAR, motor->GetEstadoPeaton()) << Todo();
    // The step given is empty because the climb goes on by itself with each tick.
    CompruebaGuardado("escala_colgada_trepando", [](int) {});
}

TEST_F(EscalaColgada, RefusesWithoutTheLadderOrABorderThatTakesItAndKeepsTheLadder) {
    PonEn(150, 230, 120);
    CSector* calle = Sector(150, 150, 0);
    CBordeSector* llano = nullptr;
    // Both sectors lie at height 0, so their common border has no drop for a ladder to hang down.
    for (int32_t i = 0; calle && i < calle->numBordes; ++i)
        if (calle->GetBorde(i)->GetVecino() == Sector(250, 150, 0)) llano = calle->GetBorde(i);
    ASSERT_TRUE(llano);
    // He leaves his knotted sheets on the floor of the roof first.
    CBicho* sabanas = Bicho("ESCALA_SABANAS_1");
    ASSERT_TRUE(sabanas && sabanas->GetPortador() == soldado);
    // With the sheets dropped, the first case fails for want of that ladder alone, since the
    // border it names is the good one.
    soldado->DropItemEn(sabanas, soldado->GetPosicion(), soldado->GetSector(), soldado->GetEscenario());
    ASSERT_FALSE(soldado->TieneItemDeTipo(TPB_ESCALA_SABANA));
    struct Caso {
        const char* nombre;
        int32_t verbo;
        CBordeSector* e;
        const char* traza;
    };
    // Each case spoils one thing: the first has a fitting border but no such ladder, the second
    // has the ladder but a level border.
    const Caso casos[] = {
        {"a sheet ladder he has not", V_DEJA_ESCALA_SABANA, borde, "no lleva escala"},
        {"a border between two level floors", V_DEJA_ESCALA, llano, "el borde no admite escala"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Ordena(c.verbo, c.e, 200, 150, 0);
        Tick();
        EXPECT_EQ(nullptr, compor->GetAccionActual());
        EXPECT_TRUE(TrazaContiene(c.traza)) << Todo();
        // A refused order must leave the ladder with its carrier and not marked as in use.
        EXPECT_EQ(soldado, escala->GetPortador());
        EXPECT_FALSE(GetInfoEscala(escala)->enUso);
    }
}

TEST_F(EscalaColgada, TheActionSavedOnItsWayReadsBackAndEveryCutFails) {
    PonEn(150, 230, 120);
    Ordena(V_DEJA_ESCALA, borde, 150, 300, 0);
    // Three ticks leave the action under way, so the record holds a phase and a ladder worth
    // comparing.
    Tick(3);
    AUSoltarEscalaEnrollable* a = Accion();
    ASSERT_TRUE(a);
    CFlujoPrueba escrito;
    ASSERT_EQ(0, a->Serialize(1, &escrito));
    const std::vector<uint8_t> bytes = escrito.Datos();
    for (size_t n = 0; n < bytes.size(); ++n) {
        CFlujoPrueba corto(std::vector<uint8_t>(bytes.begin(), bytes.begin() + std::ptrdiff_t(n)));
        // A new action for each cut keeps one failed read from colouring the next, and the phase
        // check shows that a failed read leaves the action idle.
        AUSoltarEscalaEnrollable b;
        EXPECT_NE(0, b.Serialize(0, &corto)) << n;
        EXPECT_EQ(AUSoltarEscalaEnrollable::FASE_QUIETO, b.GetFase());
    }
    AUSoltarEscalaEnrollable b;
    CFlujoPrueba lectura(bytes);
    ASSERT_EQ(0, b.Serialize(0, &lectura));
    // Nothing may be left over: a reader that stops early would otherwise pass unnoticed until the
    // next record in a save.
    EXPECT_EQ(0u, lectura.Quedan());
    CFlujoPrueba otra;
    ASSERT_EQ(0, b.Serialize(1, &otra));
    EXPECT_EQ(bytes, otra.Datos());
    EXPECT_EQ(a->GetFase(), b.GetFase());
    // The ladder must come back as the very same object, not as a copy or an empty reference.
    EXPECT_EQ(escala, b.GetEscala());
}

} // namespace

TEST_F(EscalaColgada, TakenFromTheFieldTheHungLadderRollsUpIntoTheSoldiersKitAndLeavesTheRouteSearch) {
    PonEn(150, 230, 120);
    Ordena(V_DEJA_ESCALA, borde, 150, 300, 0);
    for (int t = 0; t < 600 && compor->GetAccionActual(); ++t)
        Tick();
    ASSERT_TRUE(GetInfoEscala(escala)->colocada) << Todo();
    PonEn(150, 340, 0);
    // Clears the trace of the hanging, so the text printed on a failure shows just the taking
    // back.
    trazas.clear();
    COrdenBicho o;
    o.Verbo = V_COGE_BICHO;
    o.SetRef(0, escala);
    compor->RecibeMensaje(ComporUsuario::MSG_ORDEN, &o);
    for (int t = 0; t < 900 && compor->GetAccionActual(); ++t)
        Tick();
    EXPECT_EQ(nullptr, compor->GetAccionActual()) << Todo();
    EXPECT_EQ(soldado, escala->GetPortador()) << Todo();
    EXPECT_FALSE(GetInfoEscala(escala)->colocada) << Todo();
    EXPECT_EQ(nullptr, GetPasosCamino().FindEscala(escala)) << "no route climbs a ladder that is rolled up";
}

TEST_F(EscalaColgada, LetDownOutOfTheRoomsWindowItIsTheWindowsWayOutUntilItIsTakenBack) {
    CMundo* mundo = GetMundo();
    const int32_t casa = mundo->GetNumEscenario("CASA");
    CBicho* ventana = Bicho("VENTANA_ESCALA");
    ASSERT_TRUE(ventana && GetInfoVentana(ventana));
    const float p[3] = {170, 30, 0};
    // He is placed in the house's scene, not the village's, because this ladder goes out from the
    // room.
    soldado->SetPosicionYSector(casa, p, mundo->GetSectorBajo(casa, p));
    Tick(2);
    COrdenBicho o;
    o.Verbo = V_SACA_ESCALA_POR_VENTANA;
    o.SetRef(0, ventana);
    compor->RecibeMensaje(ComporUsuario::MSG_ORDEN, &o);
    for (int t = 0; t < 600 && compor->GetAccionActual(); ++t)
        Tick();
    const CInfoEscala* e = GetInfoEscala(escala);
    ASSERT_TRUE(e && e->colocada && e->colgada) << Todo();
    EXPECT_EQ(ventana, e->ventanaColgada);
    // The ladder changes scene while the soldier stays inside: it now belongs to the village,
    // where its foot is.
    EXPECT_EQ(mundo->GetNumEscenario("PUEBLO"), escala->GetEscenario());
    EXPECT_FLOAT_EQ(60.0f, e->altura);
    const CInfoVentana* v = GetInfoVentana(ventana);
    EXPECT_EQ(escala, v->escala) << "the window offers the ladder";
    EXPECT_EQ(escala, v->escalaColgada);
    // Leaning out at the window, he takes it back in; the window offers it no more.
    soldado->SetVentana(ventana);
    trazas.clear();
    // Starts from an empty order, so no argument of the window order is carried into the next one.
    o = COrdenBicho{};
    o.Verbo = V_COGE_BICHO;
    o.SetRef(0, escala);
    compor->RecibeMensaje(ComporUsuario::MSG_ORDEN, &o);
    for (int t = 0; t < 900 && compor->GetAccionActual(); ++t)
        Tick();
    EXPECT_EQ(soldado, escala->GetPortador()) << Todo();
    // The records fetched before the order are read again here, so both the ladder and the window
    // must have been cleared in place.
    EXPECT_FALSE(e->colgada);
    EXPECT_EQ(nullptr, v->escala);
    EXPECT_EQ(nullptr, v->escalaColgada);
}

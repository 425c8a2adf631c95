// The village soldier's grappling hook on the house's north roof edge: hung by the world's placing,
// climbed up from the field and down from the roof through each phase, the counts on the rope, the
// commands and refusals, the hook action's walk to the rope, and a climber saved on it.
#include "EntornoPueblo.h"

#include "Juego/AccionesUsuario/AUUsarGarfio.h"
#include "Juego/Contratos/FuenteManejables.h"
#include "Juego/Contratos/MascarasBicho.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/Escalas/ComporGancho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"

#include <vector>

namespace {

// Hangs a hook's rope between a field at height 0 and a roof at height 120, then drives the
// soldier over it and checks phases, position and user counts. SetUp finds the hook, its record
// and the roof edge; Cuelga then has to make the rope usable before the soldier is placed by PonEn
// and given an order, either straight on the engine or as a message to his behaviour. Time moves
// only through Tick, so after an order a test loops until a phase, a height or the end of the
// action is reached. The tests read the rope's state live through the shared info pointer, and
// some write to it to set up a case.
class Garfio : public EntornoPueblo {
protected:
    // The base goes first because the soldier used below is set up there. The hook must start in
    // his hands, since Cuelga drops it from him. A fatal failure here keeps the test body from
    // running.
    void SetUp() override {
        EntornoPueblo::SetUp();
        gancho = Bicho("GARFIO_1");
        ASSERT_TRUE(gancho) << Todo();
        ASSERT_EQ(TPB_GANCHO, gancho->GetTipoObjeto());
        ASSERT_EQ(soldado, gancho->GetPortador());
        info = GetInfoGancho(gancho);
        ASSERT_TRUE(info);
        // The field's edge under the roof's north side.
        CSector* campo = Sector(150, 350, 0);
        // Picks the field's border whose neighbour is the roof sector. A missing field skips the
        // loop and leaves borde null, which the assertion below reports.
        for (int32_t i = 0; campo && i < campo->numBordes; ++i)
            if (campo->GetBorde(i)->GetVecino() == Sector(150, 250, 120)) borde = campo->GetBorde(i);
        ASSERT_TRUE(borde);
    }
    // Looks up from one unit above the given height, so the roof is asked for at 121 and the field
    // at 1, not exactly at floor level.
    CSector* Sector(float x, float y, float z) const {
        CMundo* mundo = GetMundo();
        return mundo->GetEscenario(mundo->GetNumEscenario("PUEBLO"))->GetSectorBajo(x, y, z + 1.0f);
    }
    // Position and sector are set together from the same point so that they agree; two ticks then
    // pass before the caller gives its order.
    void PonEn(float x, float y, float z, uint32_t rumbo) {
        CMundo* mundo = GetMundo();
        const int32_t e = mundo->GetNumEscenario("PUEBLO");
        const float p[3] = {x, y, z};
        soldado->SetPosicionYSector(e, p, Sector(x, y, z));
        soldado->SetAngulo(rumbo);
        Tick(2);
    }
    // Thrown up from the field at x = 150: dropped at the thrower's feet, then hung by the world.
    void Cuelga() {
        // The hook leaves the soldier before it is hung. Hanging takes time: the call returning 0
        // only starts it, and the rope counts as ready once utilizable is set, within 200 ticks.
        const float pie[3] = {150, 320, 0};
        soldado->DropItemEn(gancho, pie, Sector(150, 320, 0), GetMundo()->GetNumEscenario("PUEBLO"));
        const float punto[3] = {150, 300, 0};
        ASSERT_EQ(0, GetMundo()->EngancharGanchoBordeA(borde, soldado, gancho, punto)) << Todo();
        for (int t = 0; t < 200 && !info->utilizable; ++t)
            Tick();
        ASSERT_TRUE(info->utilizable) << Todo();
    }
    // Call it right after an order: the phase in force is recorded before the first tick, then one
    // entry is added whenever the phase differs after a tick. Repeats in a row collapse into one
    // entry, and max bounds a climb that does not end.
    std::vector<int32_t> Fases(int max = 900) {
        std::vector<int32_t> fases{motor->GetEstadoPeaton()};
        // Getting on from below reports the order done and climbs on to the top.
        const auto enCamino = [this] {
            // Hanging at rest, EP_GARFIO_QUIETO, is left out on purpose, so a soldier who stops at
            // the top ends the loop instead of using up every tick.
            const int32_t e = motor->GetEstadoPeaton();
            return e == EP_GARFIO_TREPAR || e == EP_GARFIO_SALIR_ARRIBA || e == EP_GARFIO_SALIR_ABAJO;
        };
        for (int t = 0; t < max && (motor->GetEstado() == ESTADO_MOTOR_MOVIENDOSE || enCamino()); ++t) {
            Tick();
            if (fases.back() != motor->GetEstadoPeaton()) fases.push_back(motor->GetEstadoPeaton());
        }
        return fases;
    }
    // The order is going up, going down, resting: {0, 0, 1} is one soldier hanging still.
    std::vector<int32_t> Cuentas() const {
        return {info->usuariosSubiendo, info->usuariosBajando, info->usuariosArriba};
    }
    CBicho* gancho = nullptr;
    CInfoEscala* info = nullptr;
    // The roof edge as seen from the field's sector, which is the side the hook is hung from.
    CBordeSector* borde = nullptr;
};

TEST_F(Garfio, HungOnTheRoofEdgeItsRopeRunsFromTheFieldToTheRoofTop) {
    Cuelga();
    EXPECT_TRUE(info->colocada);
    EXPECT_FLOAT_EQ(120.0f, info->altura);
    // The hook is hung at y = 300, so the foot lies 12 out over the field and the top 10 in over
    // the roof.
    EXPECT_NEAR(312.0f, info->puntoInferior[1], 1e-3f);
    EXPECT_NEAR(290.0f, info->puntoSuperior[1], 1e-3f);
    EXPECT_EQ(Sector(150, 350, 0), info->sectorInferior);
    EXPECT_EQ(Sector(150, 250, 120), info->sectorSuperior);
    EXPECT_EQ(nullptr, gancho->GetPortador());
    EXPECT_TRUE(TrazaContiene("Gancho GARFIO_1: en el borde, cuerda de 120.0")) << Todo();
}

TEST_F(Garfio, ClimbsTheRopeUpAndDownThroughEachPhaseCountingItselfOnIt) {
    Cuelga();
    struct Caso {
        const char* nombre;
        float y, z;
        std::vector<int32_t> fases;
        float yFin, zFin;
    };
    // The cases run in this order and the second leaves the soldier hanging, which the checks
    // after the loop rely on. Coming from the roof he stops at y = 312, still at about 120 high,
    // until told to climb down.
    const Caso casos[] = {
        {"up from the field", 330, 0,
         {EP_GARFIO_ENCARAR, EP_GARFIO_INC_ABAJO, EP_GARFIO_TREPAR, EP_GARFIO_SALIR_ARRIBA, EP_LLEGADA}, 290, 120},
        {"down from the roof", 280, 120, {EP_GARFIO_ENCARAR, EP_GARFIO_INC_ARRIBA, EP_GARFIO_QUIETO}, 312, 120},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        PonEn(150, c.y, c.z, AngulosPeaton::Grados(0));
        motor->StartGancho(intptr_t(gancho), 1);
        ASSERT_EQ(ESTADO_MOTOR_MOVIENDOSE, motor->GetEstado()) << Todo();
        // Fases is what runs the climb, so the checks on state and position have to follow it.
        EXPECT_EQ(c.fases, Fases()) << Todo();
        EXPECT_EQ(ESTADO_MOTOR_LLEGADO, motor->GetEstado());
        EXPECT_NEAR(c.yFin, soldado->GetPosicion()[1], 0.5f);
        EXPECT_NEAR(c.zFin, soldado->GetPosicion()[2], 2.0f);
    }
    // Hanging at the top, resting: counted as resting only; down the rope to the field.
    EXPECT_EQ((std::vector<int32_t>{0, 0, 1}), Cuentas());
    EXPECT_EQ(gancho, motor->GetGanchoActual());
    EXPECT_EQ(41, soldado->GetPostura());
    motor->BajarGancho();
    // The count moves from resting to going down with the order itself, before any tick.
    EXPECT_EQ((std::vector<int32_t>{0, 1, 0}), Cuentas());
    EXPECT_EQ((std::vector<int32_t>{EP_GARFIO_TREPAR, EP_GARFIO_SALIR_ABAJO, EP_LLEGADA}), Fases()) << Todo();
    EXPECT_FLOAT_EQ(0.0f, soldado->GetPosicion()[2]);
    EXPECT_EQ(Sector(150, 350, 0), soldado->GetSector());
    EXPECT_EQ(TEP_LIBRE, motor->GetTipoEstado());
    EXPECT_EQ(nullptr, motor->GetGanchoActual());
    EXPECT_EQ((std::vector<int32_t>{0, 0, 0}), Cuentas());
}

TEST_F(Garfio, OnTheRopeItTurnsBackRestsAndLetsGoAndOffItTheCommandsAreRefused) {
    Cuelga();
    PonEn(150, 330, 0, 0);
    motor->StartGancho(intptr_t(gancho), 1);
    // Waits until he is above 40, so there is rope left below him for turning back and for the
    // fall.
    for (int t = 0; t < 300 && !(motor->GetEstadoPeaton() == EP_GARFIO_TREPAR && soldado->GetPosicion()[2] > 40); ++t)
        Tick();
    ASSERT_EQ(EP_GARFIO_TREPAR, motor->GetEstadoPeaton()) << Todo();
    EXPECT_EQ((std::vector<int32_t>{1, 0, 0}), Cuentas());
    motor->BajarGancho();
    EXPECT_EQ((std::vector<int32_t>{0, 1, 0}), Cuentas());
    // Taken after the order to go down but before the tick, so the next comparison measures that
    // one tick's descent.
    const float z = soldado->GetPosicion()[2];
    Tick();
    EXPECT_LT(soldado->GetPosicion()[2], z);
    motor->SubirGancho();
    EXPECT_EQ((std::vector<int32_t>{1, 0, 0}), Cuentas());
    motor->SubirGancho(); // already going up: nothing changes
    EXPECT_EQ((std::vector<int32_t>{1, 0, 0}), Cuentas());
    // Letting go clears his count and his hook at once, while the fall itself needs the ticks that
    // follow.
    motor->StopGancho();
    EXPECT_EQ(EP_CAIDA_TRAS_SALTO, motor->GetEstadoPeaton());
    EXPECT_EQ((std::vector<int32_t>{0, 0, 0}), Cuentas());
    EXPECT_EQ(nullptr, motor->GetGanchoActual());
    Tick(150);
    EXPECT_FLOAT_EQ(0.0f, soldado->GetPosicion()[2]) << Todo();
    // Off the rope: letting go fails, climbing changes nothing; a hook not hung is refused.
    motor->StopGancho();
    EXPECT_EQ(ESTADO_MOTOR_FALLIDO, motor->GetEstado());
    // The flag is cleared by hand, so the rope is refused although the hook has not been taken
    // down.
    info->utilizable = 0;
    motor->StartGancho(intptr_t(gancho), 1);
    EXPECT_EQ(ESTADO_MOTOR_FALLIDO, motor->GetEstado());
    motor->StartGancho(intptr_t(Bicho("ESCALA_CASA")), 1);
    EXPECT_EQ(ESTADO_MOTOR_FALLIDO, motor->GetEstado());
}

TEST_F(Garfio, TheHookActionWalksToTheRopeAndClimbsItToTheRoof) {
    Cuelga();
    auto* compor = dynamic_cast<ComporUsuario*>(soldado->GetComportamiento());
    ASSERT_TRUE(compor);
    // Starts 30 to the side of the rope's foot and 58 beyond it, so he has to walk before he can
    // take hold.
    PonEn(120, 370, 0, 0);
    COrdenBicho o;
    o.Verbo = V_USA_GARFIO;
    o.SetRef(0, gancho);
    compor->RecibeMensaje(ComporUsuario::MSG_ORDEN, &o);
    // The action is over when the behaviour has no current one; 1500 ticks cover both the walk and
    // the climb.
    for (int t = 0; t < 1500 && compor->GetAccionActual(); ++t)
        Tick();
    EXPECT_EQ(nullptr, compor->GetAccionActual()) << Todo();
    EXPECT_TRUE(TrazaContiene("AUUsarGarfio: SOLDADO_1 se agarra a la cuerda de GARFIO_1 por abajo")) << Todo();
    EXPECT_EQ(Sector(150, 250, 120), soldado->GetSector()) << Todo();
    EXPECT_FLOAT_EQ(120.0f, soldado->GetPosicion()[2]);
    EXPECT_EQ((std::vector<int32_t>{0, 0, 0}), Cuentas());
}

TEST_F(Garfio, ASoldierSavedMidClimbOnTheRopeGoesOnAlike) {
    Cuelga();
    PonEn(150, 330, 0, 0);
    motor->StartGancho(intptr_t(gancho), 1);
    for (int t = 0; t < 300 && !(motor->GetEstadoPeaton() == EP_GARFIO_TREPAR && soldado->GetPosicion()[2] > 30); ++t)
        Tick();
    ASSERT_EQ(EP_GARFIO_TREPAR, motor->GetEstadoPeaton()) << Todo();
    // The empty callback gives no further orders, so the climb goes on from the saved state alone.
    CompruebaGuardado("garfio_trepando", [](int) {});
}

TEST_F(Garfio, AHookSavedHangingReadsBackAndEveryCutFails) {
    Cuelga();
    auto* c = dynamic_cast<ComporGancho*>(gancho->GetComportamiento());
    ASSERT_TRUE(c);
    // Set by hand, with nobody on the rope, so that the record carries a count other than zero to
    // compare after reading.
    info->usuariosArriba = 1;
    CFlujoPrueba escrito;
    ASSERT_EQ(0, c->Serialize(1, &escrito));
    const std::vector<uint8_t> bytes = escrito.Datos();
    CompruebaSemillaObjeto(bytes, 16, "gancho_grabado");
    // Tries each shorter length, from 0 bytes to one less than the full record; all must report
    // failure. These reads go into the same component as the full read below.
    for (size_t n = 0; n < bytes.size(); ++n) {
        CFlujoPrueba corto(std::vector<uint8_t>(bytes.begin(), bytes.begin() + std::ptrdiff_t(n)));
        EXPECT_NE(0, c->Serialize(0, &corto)) << n;
    }
    CFlujoPrueba lectura(bytes);
    ASSERT_EQ(0, c->Serialize(0, &lectura));
    // Runs after the full read and before writing again, so the byte comparison also covers what
    // restoring does to the state.
    c->Restaura();
    CFlujoPrueba otra;
    ASSERT_EQ(0, c->Serialize(1, &otra));
    EXPECT_EQ(bytes, otra.Datos());
    EXPECT_EQ(TPB_GANCHO, gancho->GetTipoObjeto());
    EXPECT_EQ(1, GetInfoGancho(gancho)->usuariosArriba);
    EXPECT_TRUE(GetInfoGancho(gancho)->utilizable);
    EXPECT_TRUE(FindMascarasBicho(gancho).mascaras[0] & OBJ_GANCHO_COLGADO) << "read back hanging, offered again";
}

// The hand offers a hook on the ground to be taken and a hung one to be climbed; taken down it is a thing
// to take again.
TEST_F(Garfio, TheHandTakesTheHookFromTheGroundAndClimbsItWhenItHangs) {
    // Cuelga is not used here because the hand has to be asked while the hook still lies on the
    // ground; the hanging is done by hand further down.
    const float pie[3] = {150, 320, 0};
    soldado->DropItemEn(gancho, pie, Sector(150, 320, 0), GetMundo()->GetNumEscenario("PUEBLO"));
    PonEn(150, 340, 0, 0);
    CObjetivoMano o;
    ASSERT_TRUE(GetFuenteManejables()->GetObjetivoMano(gancho, soldado, &o));
    EXPECT_TRUE(o.cogerObjeto);
    EXPECT_FALSE(o.usarObjeto);
    const float punto[3] = {150, 300, 0};
    ASSERT_EQ(0, GetMundo()->EngancharGanchoBordeA(borde, soldado, gancho, punto)) << Todo();
    for (int t = 0; t < 200 && !info->utilizable; ++t)
        Tick();
    ASSERT_TRUE(info->utilizable) << Todo();
    // The same target object is filled again, so usarObjeto, false on the ground, must now turn
    // true.
    ASSERT_TRUE(GetFuenteManejables()->GetObjetivoMano(gancho, soldado, &o));
    EXPECT_TRUE(o.usarObjeto) << "its rope is climbed";
    EXPECT_TRUE(FindMascarasBicho(gancho).mascaras[0] & OBJ_GANCHO_COLGADO);
}

TEST_F(Garfio, TakenWhileItHangsTheHookComesDownIntoTheSoldiersKit) {
    Cuelga();
    PonEn(150, 340, 0, 0);
    trazas.clear();
    auto* compor = dynamic_cast<ComporUsuario*>(soldado->GetComportamiento());
    ASSERT_TRUE(compor);
    COrdenBicho o;
    o.Verbo = V_COGE_BICHO;
    o.SetRef(0, gancho);
    compor->RecibeMensaje(ComporUsuario::MSG_ORDEN, &o);
    for (int t = 0; t < 900 && compor->GetAccionActual(); ++t)
        Tick();
    EXPECT_EQ(nullptr, compor->GetAccionActual()) << Todo();
    // A hung hook has no bearer, so finding the soldier here shows that he took it, and both flags
    // must have dropped with it.
    EXPECT_EQ(soldado, gancho->GetPortador()) << Todo();
    EXPECT_FALSE(info->colocada) << Todo();
    EXPECT_FALSE(info->utilizable);
}

} // namespace

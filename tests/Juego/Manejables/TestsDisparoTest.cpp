// The shooting tests: target and side, the children near an explosive, the shooting mode's rows, the
// rounds and weapons carried, the shot into a window and the sniper round spent.
#include "tests/Juego/Manejables/ObjetosMapaPrueba.h"

#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Contratos/ListaNinos.h"
#include "Juego/Efectos/TablasExplosion.h"
#include "Juego/Manejables/TestsDisparo.h"
#include "tests/Juego/UtilesCompor/UnidadPrueba.h"

using namespace prueba;

namespace {

using M = InfoManejable::CPublicado;

// The scene shared by the tests below: a German soldier and a neutral barrel on the field, and a
// child who is named but not placed, so a test that needs him must put him down and list him
// itself. The explosion table and the child list are set through free functions and are not part
// of the fixture, hence the reset in TearDown.
class Disparo : public ObjetosMapaPrueba {
protected:
    void SetUp() override {
        ObjetosMapaPrueba::SetUp();
        servicios.escenarios = {e.get(), otro.get()};
        unidad.m_numeroPersonaje = 0;
        soldado.Init("SOLDADO", "ALEMAN", "");
        barril.Init("BARRIL", "NEUTRAL", "");
        barril.SetTipoObjeto(TPB_BARRIL, nullptr);
        nino.Init("NINO", "NEUTRAL", "");
        Pon(soldado, S(CAMPO), 360, 50);
        Pon(barril, S(CAMPO), 360, 90);
        SetDatosExplosion(4, 0, 0, 150);
        // Units stand 50 high, so that a line of fire runs above the floor.
        for (CBicho* b : {&unidad, &soldado}) {
            // Each unit gets a shape of its own; the fixture keeps no pointer to it and deletes
            // nothing.
            auto* f = new CForma;
            f->InitCilindro(50.0f, 10.0f);
            b->AsignaVolumenColision(f);
        }
    }
    // The list may hold the address of nino, a member of this fixture, so it is emptied before the
    // member goes; a later test would otherwise find a dangling pointer in it.
    void TearDown() override {
        SetListaNinos({});
        SetDatosExplosion(4, 0, 0, 0);
    }
    ServiciosPrueba servicios;
    CBicho soldado, barril, nino;
};

// Rounds and the carried weapon are separate conditions. The pistol and the harpoon pass with
// rounds and an empty equipment mask, while the short rifle and the sub-machine gun are refused
// without their own bit, however many rounds there are.
TEST_F(Disparo, TheTargetMustBeAnActiveEnemyAndTheShooterMustCarryTheWeaponAndItsRounds) {
    struct Caso {
        const char* nombre;
        int32_t arma;
        int municion;
        int32_t rondas;
        // One 64-bit mask for both equipment words: bits 0 to 31 go to equipo[0], bits 32 to 63 to
        // equipo[1]. Bit 38 (short rifle) becomes 1 << 6 of the second word; bit 8 (sniper rifle)
        // stays in the first.
        uint64_t equipo;
        bool esperado;
    } casos[] = {
        {"pistol with rounds", TPB_PISTOLA, M::MUN_PISTOLA, 7, 0, true},
        {"pistol without rounds", TPB_PISTOLA, M::MUN_PISTOLA, 0, 0, false},
        {"the rounds of another weapon", TPB_PISTOLA, M::MUN_BAZOOKA, 7, 0, false},
        {"short rifle, carried", TPB_RIFLECORTO, M::MUN_RIFLECORTO, 5, uint64_t(1) << 38, true},
        {"short rifle, not carried", TPB_RIFLECORTO, M::MUN_RIFLECORTO, 5, 0, false},
        {"sniper rifle, carried", TPB_RIFLE_FRANCO, M::MUN_RIFLE_FRANCO, 3, uint64_t(1) << 8, true},
        {"sub-machine gun, carried", TPB_SUBFUSIL, M::MUN_SUBFUSIL, 30, uint64_t(1) << 37, true},
        {"sub-machine gun, not carried", TPB_SUBFUSIL, M::MUN_SUBFUSIL, 30, uint64_t(1) << 38, false},
        {"harpoon", TPB_ARPON, M::MUN_ARPON, 1, 0, true},
        {"not a firearm", TPB_CARGADOR, M::MUN_PISTOLA, 7, 0, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A row loads a single kind of round, so the counts of earlier rows have to go first, or a
        // weapon could fire with rounds its row does not give it.
        Info().Clear();
        Info().publicado.municion[c.municion] = c.rondas;
        Info().bloque.equipo[0] = uint32_t(c.equipo), Info().bloque.equipo[1] = uint32_t(c.equipo >> 32);
        EXPECT_EQ(CanDispararABicho(&soldado, &unidad, c.arma, false), c.esperado);
    }
    Info().Clear();
    Info().publicado.municion[M::MUN_PISTOLA] = 7;
    CBicho aliado;
    aliado.Init("ALIADO2", "ALIADO", "");
    EXPECT_FALSE(CanDispararABicho(&aliado, &unidad, TPB_PISTOLA, false)) << "a friend";
    EXPECT_TRUE(CanDispararABicho(&barril, &unidad, TPB_PISTOLA, false)) << "a barrel has no side to ask";
    soldado.Flags(11) |= EST_INACTIVO2;
    EXPECT_FALSE(CanDispararABicho(&soldado, &unidad, TPB_PISTOLA, false)) << "an unconscious soldier";
    EXPECT_FALSE(CanDispararABicho(nullptr, &unidad, TPB_PISTOLA, false));
    EXPECT_FALSE(CanDispararABicho(&soldado, &soldado, TPB_PISTOLA, false)) << "a shooter without record";
}

// The limit is 150 + 100 = 250, measured from the child, who stands at y = 50: a barrel at y = 301
// is 251 away and may be shot, one at 300 is exactly 250 away and may not.
TEST_F(Disparo, AnExplosiveIsNotShotWithAChildWithinItsBlastRadiusPlus100) {
    Info().publicado.municion[M::MUN_PISTOLA] = 7;
    // The blast radius is 150: a child within 250 of the barrel (limit included) protects it, and a
    // soldier 50 from the child is still a target.
    Pon(soldado, S(CAMPO), 300, 50);
    Pon(nino, S(CAMPO), 350, 50);
    SetListaNinos({&nino});
    EXPECT_TRUE(CanDispararABicho(&soldado, &unidad, TPB_PISTOLA, false));
    const struct {
        float y;
        bool esperado;
    } barriles[] = {{301, true}, {300, false}, {200, false}};
    for (const auto& c : barriles) {
        Pon(barril, S(CAMPO), 350, c.y);
        EXPECT_EQ(CanDispararABicho(&barril, &unidad, TPB_PISTOLA, false), c.esperado) << c.y - 50 << " away";
    }

    // A box explodes when it holds a firearm, a magazine or an explosive.
    CBicho botella, cargador, caja;
    botella.Init("BOTELLA", "NEUTRAL", "");
    botella.SetTipoObjeto(TPB_BOTELLA, nullptr);
    cargador.Init("CARGADOR", "NEUTRAL", "");
    cargador.SetTipoObjeto(TPB_CARGADOR, nullptr);
    caja.Init("CAJA", "NEUTRAL", "");
    caja.SetTipoObjeto(TPB_CAJA, nullptr);
    // The box needs its container before anything can be put into it.
    ASSERT_EQ(caja.CreaContenedores(true, false, nullptr), 0);
    // The harmless bottle goes in first and stays there, so the change of answer comes from the
    // magazine alone: one such item among others is enough.
    caja.AddItem(&botella, true, -1, -1);
    EXPECT_FALSE(IsCajaExplosiva(&caja));
    caja.AddItem(&cargador, true, -1, -1);
    EXPECT_TRUE(IsCajaExplosiva(&caja));
    EXPECT_FALSE(IsCajaExplosiva(&barril)) << "only a box";
    // Released while the bottle and the magazine it refers to still exist.
    caja.FreeContenedores();
}

TEST_F(Disparo, WithTheFullSwitchTheShootingModeNeedsARowAndTheFarSideInTheTargetsScenario) {
    for (int m = 0; m < M::NUM_MUNICIONES; ++m)
        Info().publicado.municion[m] = 5;
    // Bits 8, 37 and 38: the sniper rifle, the sub-machine gun and the short rifle are all
    // carried. With five rounds of every kind, the refusals below can come only from the shooting
    // mode or the far side.
    Info().bloque.equipo[0] = 1u << 8;
    Info().bloque.equipo[1] = (1u << 5) | (1u << 6);
    Pon(soldado, S(CAMPO), 380, 50);
    EXPECT_TRUE(CanDispararABicho(&soldado, &unidad, TPB_PISTOLA, true)) << "on foot, 30 away";
    // Aiming through the window, not standing at one: through a passage, mode 3. Its far side (the
    // clone) lies in the other scenario, so no weapon reaches the soldier here.
    Info().objetivoApuntado = &ventana;
    for (int32_t arma : {TPB_PISTOLA, TPB_RIFLE_FRANCO, TPB_ARPON, TPB_SUBFUSIL})
        EXPECT_FALSE(CanDispararABicho(&soldado, &unidad, arma, true)) << arma;
    // The far side in the soldier's scenario: only the sniper rifle has a row for mode 3.
    Pon(clon, S(CAMPO), 370, 60);
    for (int32_t arma : {TPB_PISTOLA, TPB_ARPON, TPB_SUBFUSIL, TPB_BAZOOKA})
        EXPECT_FALSE(CanDispararABicho(&soldado, &unidad, arma, true)) << arma;
    // Without the full switch the mode is not asked.
    EXPECT_TRUE(CanDispararABicho(&soldado, &unidad, TPB_ARPON, false));
}

// A soldier's dummy is a target once bit 0x2 of his Flags(1) is set, while a barrel's passes
// without the test touching its flags. A dummy with no unit behind it is refused. A bare point has
// no target to ask, so its sector and the shooter's rounds decide.
TEST_F(Disparo, ADummyIsShotWhenItsUnitOffersItAndThePointNeedsASector) {
    Info().publicado.municion[M::MUN_PISTOLA] = 7;
    CDummy dummy;
    dummy.bicho = &soldado;
    dummy.pos[0] = 370, dummy.pos[1] = 50;
    dummy.sector = S(CAMPO);
    EXPECT_FALSE(CanDispararADummy(&dummy, &unidad, TPB_PISTOLA, false)) << "not offered as shootable";
    soldado.Flags(1) |= 0x2;
    EXPECT_TRUE(CanDispararADummy(&dummy, &unidad, TPB_PISTOLA, false));
    dummy.bicho = &barril;
    EXPECT_TRUE(CanDispararADummy(&dummy, &unidad, TPB_PISTOLA, false)) << "a barrel's dummy";
    dummy.bicho = nullptr;
    EXPECT_FALSE(CanDispararADummy(&dummy, &unidad, TPB_PISTOLA, false));

    const float p[3] = {370, 50, 0};
    EXPECT_TRUE(CanDispararAPuntoSector(p, S(CAMPO), &unidad, TPB_PISTOLA, false));
    EXPECT_FALSE(CanDispararAPuntoSector(p, nullptr, &unidad, TPB_PISTOLA, false));
    Info().publicado.municion[M::MUN_PISTOLA] = 0;
    EXPECT_FALSE(CanDispararAPuntoSector(p, S(CAMPO), &unidad, TPB_PISTOLA, false));
}

TEST_F(Disparo, ASniperShotIntoAWindowNeedsAFreeWindowFacingTheShooter) {
    Info().flagsEstado = 0x1000; // aiming through a passage: the scenario's camera is not asked
    Pon(ventana, S(CAMPO), 380, 50);
    // Turns a unit on the spot. A full circle is 2^32, so 180 degrees is 2147483648, one more than
    // an int32_t holds; going through int64_t keeps the value intact and lets it wrap into the
    // unsigned angle.
    const auto Gira = [&](CBicho& b, float grados) {
        b.SetPosicion(b.GetPosicion(), b.GetSector(), uint32_t(int64_t(grados / 180.0f * 2147483648.0)));
    };
    struct Caso {
        const char* nombre;
        // The shooter stands on the low x side of the window, so 180 faces him. The rows at 155
        // and 145 put the tolerance between 25 and 35 degrees off.
        float giroVentana;
        uint8_t ocupada2;
        // Goes whole into flagsEstado. Bit 0x800000 refuses the shot even with the aiming bit
        // 0x1000 present, and a zero state drops the aiming bit, so the scenario's camera is asked
        // after all.
        uint32_t estado1;
        bool esperado;
    } casos[] = {
        {"facing the shooter", 180, 0, 0x1000, true},
        {"25 degrees off", 155, 0, 0x1000, true},
        {"35 degrees off", 145, 0, 0x1000, false},
        {"facing away", 0, 0, 0x1000, false},
        {"second busy byte", 180, 1, 0x1000, false},
        {"locked in the aiming state", 180, 0, 0x1000 | 0x800000, false},
        {"shown where the subjective camera may look (no description)", 180, 0, 0, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Gira(ventana, c.giroVentana);
        dVentana.ocupada2 = c.ocupada2;
        Info().flagsEstado = c.estado1;
        EXPECT_EQ(CanDispararDesdeVentana(&ventana, &unidad, false), c.esperado);
    }
    EXPECT_FALSE(CanDispararDesdeVentana(nullptr, &unidad, false));
}

TEST_F(Disparo, ASniperRoundIsSpentUnlessTheRifleIsUnlimited) {
    // The rifle works on this array, not on a copy: the spent round shows in datos[1], 5 becoming
    // 4. The array is declared before the rifle and so outlives it.
    int32_t datos[4] = {0, 5, 0, 0};
    CBicho rifle;
    rifle.Init("RIFLE", "NEUTRAL", "");
    rifle.SetTipoObjeto(TPB_RIFLE_FRANCO, datos);
    ASSERT_EQ(unidad.CreaContenedores(true, false, nullptr), 0);
    unidad.AddItem(&rifle, true, -1, -1);
    UseBalaRifleFranco(&unidad);
    EXPECT_EQ(datos[1], 4);
    // A count of 32000 stands for unlimited and is left as it is.
    datos[1] = 32000;
    UseBalaRifleFranco(&unidad);
    EXPECT_EQ(datos[1], 32000);
    // The soldier was never given a container, so the call must cope with a shooter who has no
    // inventory to search.
    UseBalaRifleFranco(&soldado); // carries none
    // The unit is a fixture member and outlives the local rifle, so it has to let go of it here.
    unidad.FreeContenedores();
}

} // namespace

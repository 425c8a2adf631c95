// The usability tests of windows, doors, ladders, cable ends, facades and mines against where the
// unit stands and what its actions published, each Part of it as a table.
#include "Juego/Objetos/Fachadas/CInfoFachada.h"
#include "tests/Juego/Manejables/ObjetosMapaPrueba.h"

#include "Juego/Objetos/Cables/CCable.h"
#include "Juego/Manejables/TestsUsabilidad.h"

#include <cstring>
#include <functional>

using namespace prueba;

namespace {

// Runs the usability predicates over tables of small changes to one scene. For each row Comprueba
// resets the scene with Limpia, lets the row's lambda alter the window, door, ladder, engine or
// unit, and compares the predicate's answer with the expected one. Rows therefore do not depend on
// each other, but the last row's state stays behind, and a check written after a table either
// calls Limpia first or starts from that state. Limpia leaves alone the two facades and the
// objects local to a test, such as cables and ladder accesses, which keep what the test gave them.
class Usabilidad : public ObjetosMapaPrueba {
protected:
    // Each case starts from a free unit on foot and a plain window, door and ladder.
    void Limpia() {
        Info().Clear();
        unidad.ClearVentana(), unidad.ClearPuerta(), unidad.ClearEscala();
        unidad.m_modoMovimiento = 1;
        unidad.SetPostura(POSTURA_DE_PIE);
        // Bit 0x200 marks a small unit. Rows about windows only for small units set it, so it has
        // to be taken off again here.
        unidad.Flags(1) &= ~0x200u;
        motor->escala = motor->gancho = nullptr;
        dVentana = CDatosVentanaMapa();
        // Assigning default data also drops the link to the clone, so both directions are tied
        // again; rows that mark the clone busy or hang a hook on it reach it through this link.
        dVentana.clon = &clon;
        dClon = CDatosVentanaMapa();
        dClon.clon = &ventana;
        dPuerta = CDatosPuertaMapa();
        dEscala = CDatosEscalaVolumen();
        // A ladder with no climb destination is not usable, so the plain ladder needs one before
        // any row can expect true.
        dEscala.destinoSubida = S(CORNISA);
        dGancho = CDatosEscalaVolumen();
        // Rows move the window, the door or the unit to the other scenario, so all three are put
        // back in the same sector, the unit 10 units from the other two.
        Pon(ventana, S(CAMPO), 360, 50);
        Pon(puerta, S(CAMPO), 360, 50);
        Pon(unidad, S(CAMPO), 350, 50);
        ventana.Flags(11) = 0;
        // The rope ladder row changes the type of this object, so type and data are set again
        // together.
        escala.SetTipoObjeto(TPB_ESCALA, &dEscala);
    }
    struct Caso {
        const char* nombre;
        std::function<void()> prepara;
        bool esperado;
    };
    // The order is fixed: reset, prepare, ask. The predicate is a lambda called after the
    // preparation, so it sees the row's scene and not the one present when the table was built.
    void Comprueba(std::initializer_list<Caso> casos, const std::function<bool()>& prueba) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nombre);
            Limpia();
            // A row given nullptr holds an empty function, and calling that would throw; such a
            // row tests the plain scene as it is.
            if (c.prepara) c.prepara();
            EXPECT_EQ(prueba(), c.esperado);
        }
    }
    // Their numbers, 7 and 8, are what the rows compare with the facade number the unit's actions
    // published.
    CInfoFachada fachada7, fachada8;
    void SetUp() override {
        ObjetosMapaPrueba::SetUp();
        fachada7.numero = 7;
        fachada8.numero = 8;
    }
};

// Being at the window does not excuse a busy one here, unlike in CanUsarVentana, where the first
// busy byte is forgiven to the unit attached to it. Once a facade number is published, the window
// must lie on that same facade.
TEST_F(Usabilidad, LookingThroughAWindowAsksItsLookFlagAFreeUnitAndTheFacadeItClimbs) {
    Comprueba(
        {
            {"a look window", [&] { dVentana.flags = VENTANA_MIRA; }, true},
            {"no look flag", [&] { dVentana.flags = VENTANA_SALTA; }, false},
            {"busy", [&] { dVentana.flags = VENTANA_MIRA, dVentana.ocupada = 1; }, false},
            {"its clone busy", [&] { dVentana.flags = VENTANA_MIRA, dClon.ocupada2 = 1; }, false},
            {"busy, for the unit at it",
             [&] { dVentana.flags = VENTANA_MIRA, dVentana.ocupada = 1, unidad.SetVentana(&ventana); },
             false},
            {"inactive", [&] { dVentana.flags = VENTANA_MIRA, ventana.Flags(11) = EST_INACTIVO; }, false},
            {"another scenario",
             [&] { dVentana.flags = VENTANA_MIRA, Pon(ventana, otro->GetSectorPorNumero(CAMPO), 0, 0); },
             false},
            {"acting through a transfer",
             [&] { dVentana.flags = VENTANA_MIRA, Info().objetoMirado = &puerta; }, false},
            {"the third transfer word",
             [&] { dVentana.flags = VENTANA_MIRA, Info().publicado.terceraTransfer = 1; }, false},
            {"attached to a door", [&] { dVentana.flags = VENTANA_MIRA, unidad.SetPuerta(&puerta); }, false},
            {"climbing facade 7, window on it",
             [&] {
                 // The window's facade has number 7 and the published number is 7, so they meet;
                 // the next row swaps in facade 8 and fails on that difference alone.
                 dVentana.flags = VENTANA_MIRA, dVentana.fachada = &fachada7, Info().publicado.idFachada = 7;
             },
             true},
            {"climbing facade 7, window on 8",
             [&] {
                 dVentana.flags = VENTANA_MIRA, dVentana.fachada = &fachada8, Info().publicado.idFachada = 7;
             },
             false},
            {"climbing facade 7, window on none",
             [&] { dVentana.flags = VENTANA_MIRA, Info().publicado.idFachada = 7; }, false},
        },
        [&] { return GetObjetivoVentana(&ventana, &unidad); });
    EXPECT_FALSE(GetObjetivoVentana(&puerta, &unidad)) << "not a window";
    EXPECT_FALSE(GetObjetivoVentana(&ventana, nullptr));
}

// The engine's ladder counts only together with movement mode 2: the same pointer with the unit on
// foot, mode 1, leaves the door usable. A unit attached to something else, here the ladder, is not
// free.
TEST_F(Usabilidad, ADoorIsUsableByAFreeUnitInItsScenarioThatNeitherDivesNorHangs) {
    Comprueba(
        {
            {"an open door", nullptr, true},
            {"busy", [&] { dPuerta.ocupada = 1; }, false},
            {"opened with the blowtorch", [&] { dPuerta.abribleConSoplete = 1; }, false},
            {"diving", [&] { unidad.m_modoMovimiento = 6; }, false},
            {"another scenario", [&] { Pon(puerta, otro->GetSectorPorNumero(CAMPO), 0, 0); }, false},
            {"acting through a transfer place", [&] { Info().sectorMirado = S(CAMPO); }, false},
            {"attached to the ladder", [&] { unidad.SetEscala(&escala); }, false},
            {"on its engine's ladder", [&] { motor->escala = &escala, unidad.m_modoMovimiento = 2; }, false},
            {"an engine ladder, on foot", [&] { motor->escala = &escala; }, true},
            {"hanging from the hook", [&] { motor->gancho = &gancho, unidad.m_modoMovimiento = 41; }, false},
            {"climbing a facade", [&] { Info().publicado.idFachada = 3, unidad.m_modoMovimiento = 37; },
             false},
        },
        [&] { return CanUsarPuerta(&puerta, &unidad); });
}

// In mode 2 the engine's ladder must be the very one asked about, so any other object there
// refuses it. Unlike the door and window tests, this one does not compare scenarios, and the last
// row holds it to that.
TEST_F(Usabilidad, ALadderIsUsableWhenFreeWithADestinationAndOnlyItsOwnClimberMayTakeItAgain) {
    Comprueba(
        {
            {"a free ladder", nullptr, true},
            {"in use", [&] { dEscala.enUso = 1; }, false},
            {"no climb destination", [&] { dEscala.destinoSubida = nullptr; }, false},
            {"the unit attached to a window", [&] { unidad.SetVentana(&ventana); }, false},
            {"on another ladder", [&] { unidad.m_modoMovimiento = 2, motor->escala = &gancho; }, false},
            {"on this very ladder", [&] { unidad.m_modoMovimiento = 2, motor->escala = &escala; }, true},
            {"a rope ladder", [&] { escala.SetTipoObjeto(TPB_ESCALA_ENROLLABLE, &dEscala); }, true},
            {"another scenario is not compared", [&] { Pon(unidad, otro->GetSectorPorNumero(CAMPO), 0, 0); },
             true},
        },
        [&] { return CanUsarEscala(&escala, &unidad); });
    // In use, the ladder still lets the unit attached to it go on looking.
    Limpia();
    // One busy mark gives two answers once the unit is attached: it may go on looking at the
    // ladder, but it still may not start using it.
    dEscala.enUso = 1;
    EXPECT_FALSE(CanSeguirMirarEscala(&escala, &unidad));
    unidad.SetEscala(&escala);
    EXPECT_TRUE(CanSeguirMirarEscala(&escala, &unidad));
    EXPECT_FALSE(CanUsarEscala(&escala, &unidad));
}

TEST_F(Usabilidad, JumpingSqueezingAndTheCableAskTheJumpOptionsAndTheWindowsWays) {
    constexpr uint32_t SALTO = 0x20; // ability word A
    CCable cable("CABLE1");
    RegistraCable(&cable);
    // Makes ventana one end of the cable for the end window checks further down. Limpia does not
    // reset the cable, so this holds for the whole test.
    cable.ventanaFinal = &ventana;
    CBicho colgada;
    // Sets all that a jump needs except the way itself, which each row adds. It must run first in
    // a row, because it assigns the window's flags and would wipe a landing flag added before it.
    const auto jumper = [&](uint32_t opciones) {
        dVentana.flags = VENTANA_PASA | VENTANA_SALTA;
        Info().flagsDesplazamiento = SALTO;
        Info().flagsEstado2 = opciones;
    };
    // CanUsarVentana: an option of the jump action meets a way the window offers.
    Comprueba(
        {
            {"facade option, window on a facade", [&] { jumper(0x1), dVentana.fachada = &fachada7; }, true},
            {"facade option, window on none", [&] { jumper(0x1); }, false},
            {"cable option, its cable found", [&] { jumper(0x2), std::strcpy(dVentana.cable, "CABLE1"); },
             true},
            {"cable option, an unknown cable", [&] { jumper(0x2), std::strcpy(dVentana.cable, "OTRO"); },
             false},
            {"gutter option", [&] { jumper(0x8), std::strcpy(dVentana.canalon, "CABLE1"); }, true},
            {"ladder option, a ladder hangs", [&] { jumper(0x10), dVentana.escalaColgada = &colgada; }, true},
            {"hook option, the clone's hook", [&] { jumper(0x2000), dClon.gancho = &gancho; }, true},
            {"street option is not used", [&] { jumper(0x4), dVentana.fachada = &fachada7; }, false},
            {"impulse only, landing found", [&] { jumper(0x20), dVentana.flags |= VENTANA_ATERRIZAJE; },
             true},
            {"impulse only, no landing", [&] { jumper(0x20); }, false},
            {"no jump ability", [&] { jumper(0x1), dVentana.fachada = &fachada7, Info().flagsDesplazamiento = 0; },
             false},
            {"no pass flag",
             [&] { jumper(0x1), dVentana.fachada = &fachada7, dVentana.flags = VENTANA_SALTA; }, false},
            {"small units only, big",
             [&] { jumper(0x1), dVentana.fachada = &fachada7, dVentana.soloCanijos = 1; }, false},
            {"small units only, small",
             [&] {
                 // The restriction falls once the unit carries the small mark 0x200; the row
                 // before has the same window without the mark and fails.
                 jumper(0x1), dVentana.fachada = &fachada7, dVentana.soloCanijos = 1,
                              unidad.Flags(1) |= 0x200;
             },
             true},
            {"busy, the unit at it",
             [&] {
                 jumper(0x1), dVentana.fachada = &fachada7, dVentana.ocupada = 1, unidad.SetVentana(&ventana);
             },
             true},
            {"busy, another unit", [&] { jumper(0x1), dVentana.fachada = &fachada7, dVentana.ocupada = 1; },
             false},
            {"second busy byte, the unit at it",
             [&] {
                 // Only the first busy byte is forgiven to the unit at the window. The second one
                 // stops it even there.
                 jumper(0x1), dVentana.fachada = &fachada7, dVentana.ocupada2 = 1,
                              unidad.SetVentana(&ventana);
             },
             false},
        },
        [&] { return CanUsarVentana(&ventana, &unidad); });
    // CanSaltarVentana never takes a window only for small units.
    Comprueba(
        {
            {"impulse and landing", [&] { jumper(0x20), dVentana.flags |= VENTANA_ATERRIZAJE; }, true},
            {"small only, small unit",
             [&] {
                 // The same small unit that CanUsarVentana lets through is refused here, although
                 // the impulse option and the landing are both present.
                 jumper(0x20), dVentana.flags |= VENTANA_ATERRIZAJE, dVentana.soloCanijos = 1,
                                                                     unidad.Flags(1) |= 0x200;
             },
             false},
            {"no impulse option", [&] { jumper(0x1), dVentana.flags |= VENTANA_ATERRIZAJE; }, false},
        },
        [&] { return CanSaltarVentana(&ventana, &unidad); });
    // GetBichoEnVentana: squeezing, on the ground through windows on no facade, on a facade through
    // its own windows.
    const auto colarse = [&] {
        // The jump flag is left out on purpose of the scene: squeezing needs the pass flag, the
        // window's colarse and the unit's 0x100, and no jump ability or option.
        dVentana.flags = VENTANA_PASA, dVentana.colarse = 1;
        Info().flagsUnidad = 0x100;
    };
    Comprueba(
        {
            {"on the ground, no facade", colarse, true},
            {"no squeeze ability", [&] { colarse(), Info().flagsUnidad = 0; }, false},
            {"no squeeze option", [&] { colarse(), dVentana.colarse = 0; }, false},
            {"on the ground, a facade window", [&] { colarse(), dVentana.fachada = &fachada7; }, false},
            {"on facade 7, its window",
             [&] {
                 // Posture 37 puts the unit on a facade, and then the rule for the ground turns
                 // round: the window must have a facade, and its number must equal the published
                 // one, 7 and 7 here, 8 and 7 in the next row.
                 colarse(), dVentana.fachada = &fachada7, unidad.SetPostura(37), Info().publicado.idFachada = 7;
             },
             true},
            {"on facade 7, a window of 8",
             [&] {
                 colarse(), dVentana.fachada = &fachada8, unidad.SetPostura(37), Info().publicado.idFachada = 7;
             },
             false},
            {"small only, small", [&] { colarse(), dVentana.soloCanijos = 1, unidad.Flags(1) |= 0x200; },
             true},
            {"small only, big", [&] { colarse(), dVentana.soloCanijos = 1; }, false},
        },
        [&] { return GetBichoEnVentana(&ventana, &unidad); });
    // The cable's end windows.
    Limpia();
    EXPECT_TRUE(IsExtremoCable(&ventana, &cable, &unidad));
    // Only ventana was given to the cable as an end, so its clone does not count as one, even
    // though the two are linked.
    EXPECT_FALSE(IsExtremoCable(&clon, &cable, &unidad));
    unidad.SetPuerta(&puerta);
    EXPECT_FALSE(IsExtremoCable(&ventana, &cable, &unidad)) << "attached to a door";
    Limpia();
    EXPECT_FALSE(IsVentanaDeCableBicho(&ventana, &unidad)) << "on no cable";
    // This test takes the cable from what the unit's actions published, not from an argument, so
    // the same window goes from false to true with this line.
    Info().publicado.cableActual = &cable;
    EXPECT_TRUE(IsVentanaDeCableBicho(&ventana, &unidad));
    dVentana.ocupada = 1;
    unidad.SetVentana(&ventana);
    EXPECT_FALSE(IsVentanaDeCableBicho(&ventana, &unidad)) << "a busy window never passes";
    // Taken out while the local cable still exists, as it was registered by address.
    QuitaCable(&cable);
}

TEST_F(Usabilidad, GoingOnLookingLetsTheUnitAtTheObjectPassWhatStopsOthers) {
    Comprueba(
        {
            {"an open door", nullptr, true},
            {"busy, another unit's", [&] { dPuerta.ocupada = 1; }, false},
            {"busy, the unit's own", [&] { dPuerta.ocupada = 1, unidad.SetPuerta(&puerta); }, true},
            {"barred", [&] { dPuerta.estadoGuardado = 2; }, false},
            {"small only, big", [&] { dPuerta.soloCanijos = 1; }, false},
        },
        [&] { return CanSeguirMirarPuerta(&puerta, &unidad); });
    // Going through while leaning: what he holds is no hindrance, a bar no more than for an open door.
    unidad.SetPuerta(&puerta);
    EXPECT_FALSE(CanUsarPuerta(&puerta, &unidad)) << "attached to the door";
    // Same door, other rules: state 2, the bar, stops a unit that goes on looking but not one that
    // crosses, and a busy door stops the crossing unless the unit is the one attached to it.
    Comprueba(
        {
            {"the unit's own lean", [&] { unidad.SetPuerta(&puerta); }, true},
            {"busy, another unit's", [&] { dPuerta.ocupada = 1; }, false},
            {"barred", [&] { dPuerta.estadoGuardado = 2; }, true},
            {"sealed", [&] { dPuerta.abribleConSoplete = 1; }, false},
            {"small only, big", [&] { dPuerta.soloCanijos = 1; }, false},
        },
        [&] { return CanCruzarPuerta(&puerta, &unidad); });
    CBicho acceso;
    acceso.Init("ACCESO", "NEUTRAL", "");
    CDatosAccesoEscalaMapa dAcceso;
    acceso.SetTipoObjeto(TPB_ACCESOESCALA, &dAcceso);
    Pon(acceso, S(CAMPO), 360, 60);
    Limpia();
    EXPECT_FALSE(CanUsarAccesoEscala(&acceso, &unidad)) << "no ladder made it";
    // An access is usable only through the ladder it points to; with no ladder set it was refused
    // just above.
    dAcceso.escala = &escala;
    EXPECT_TRUE(CanUsarAccesoEscala(&acceso, &unidad));
    dAcceso.enUso = 1;
    EXPECT_FALSE(CanUsarAccesoEscala(&acceso, &unidad));
    EXPECT_FALSE(CanSeguirMirarAccesoEscala(&acceso, &unidad));
    // Attachment changes the answer for looking on, as with the ladder itself: in use and
    // unattached fails, in use and attached passes.
    unidad.SetAccesoEscala(&acceso);
    EXPECT_TRUE(CanSeguirMirarAccesoEscala(&acceso, &unidad));
    unidad.ClearAccesoEscala();
    // Type and data are removed together, so the predicate meets an object that has no access
    // record to read.
    acceso.SetTipoObjeto(TPB_NULO, nullptr);
    EXPECT_FALSE(CanUsarAccesoEscala(&acceso, &unidad)) << "no data";
}

TEST_F(Usabilidad, AFacadeIsClimbedWithItsFlagsTheClimbOptionsAndTheFacadeTheUnitIsOn) {
    // The first bit belongs to the ability word flagsDesplazamiento, the other two to the options
    // word flagsEstado2. A climb needs the ability and an option that fits the face: ESCALA for a
    // climbable one, CRAMPEA for a crampon one.
    constexpr uint32_t TREPAR = 0x40000, CRAMPEA = 0x800, ESCALA = 0x1000;
    fachada7.flags = CInfoFachada::ESCALABLE;
    Comprueba(
        {
            {"climbable, climbing option", [&] { Info().flagsDesplazamiento = TREPAR, Info().flagsEstado2 = ESCALA; },
             true},
            {"climbable, crampons only", [&] { Info().flagsDesplazamiento = TREPAR, Info().flagsEstado2 = CRAMPEA; },
             false},
            {"no climbing ability", [&] { Info().flagsEstado2 = ESCALA; }, false},
            {"on a cable",
             [&] { Info().flagsDesplazamiento = TREPAR, Info().flagsEstado2 = ESCALA, unidad.m_modoMovimiento = 3; },
             false},
            {"on this facade",
             [&] { Info().flagsDesplazamiento = TREPAR, Info().flagsEstado2 = ESCALA, Info().publicado.idFachada = 7; },
             true},
            {"on another facade",
             [&] { Info().flagsDesplazamiento = TREPAR, Info().flagsEstado2 = ESCALA, Info().publicado.idFachada = 8; },
             false},
            {"crampon face, crampons",
             [&] {
                 fachada7.flags = CInfoFachada::CRAMPEABLE, Info().flagsDesplazamiento = TREPAR,
                 Info().flagsEstado2 = CRAMPEA;
             },
             true},
        },
        [&] {
            // The answer is kept before the flags go back, because Limpia does not reset the
            // facade. Without the restore, a row placed after the crampon one would be tested
            // against a crampon face.
            const bool r = CanTreparInfoFachada(&fachada7, &unidad);
            fachada7.flags = CInfoFachada::ESCALABLE;
            return r;
        });
    EXPECT_FALSE(CanTreparInfoFachada(nullptr, &unidad));
}

TEST_F(Usabilidad, AMineIsVisibleToTheSidesThatKnowItWhileArmedAndNotGoneOff) {
    CBicho mina;
    mina.Init("MINA", "NEUTRAL", "");
    CDatosMinaMapa d;
    mina.SetTipoObjeto(TPB_MINA, &d);
    CBicho aleman;
    aleman.Init("ALEMAN", "ALEMAN", "");
    // Knowledge is stored per side, and only this side gets it. The unit's own side stays without
    // it, which is why its column is false even for the armed mine.
    d.conocida[aleman.GetBando()] = 1;
    struct {
        const char* nombre;
        uint32_t flags;
        bool aliado, alemanVe;
    } casos[] = {
        {"armed", 0x4, false, true},
        {"not armed", 0x0, false, false},
        {"gone off", 0x5, false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // 0x4 is armed and 0x1 is gone off, so 0x5 is a mine that was armed and has exploded, and
        // it is hidden even from the side that knows it.
        d.flags = c.flags;
        EXPECT_EQ(IsMinaVisibleParaBando(&mina, &unidad), c.aliado);
        EXPECT_EQ(IsMinaVisibleParaBando(&mina, &aleman), c.alemanVe);
    }
    // The sea mine has its own record, so the type changes with the data. Its test passes for a
    // unit whose side was told nothing.
    CDatosMinaSubmarinaMapa m;
    mina.SetTipoObjeto(TPB_MINA_SUBMARINA, &m);
    EXPECT_FALSE(IsMinaVisibleParaBando(&mina, &aleman)) << "a sea mine is not a land mine";
    EXPECT_TRUE(IsMinaSubmarinaActiva(&mina, &unidad));
    m.desactivada = 1;
    EXPECT_FALSE(IsMinaSubmarinaActiva(&mina, &unidad));
    // The first mark is cleared before the second is set, so each is shown to stop the mine by
    // itself.
    m.desactivada = 0, m.explotada = 1;
    EXPECT_FALSE(IsMinaSubmarinaActiva(&mina, &unidad));
}

} // namespace

// The interface tests that read windows, ladders and hooks: the jump code, the ladder or hook at the
// unit's window, the window's part of the interaction and carrying tests, and the scenario beyond.
#include "Juego/Objetos/Fachadas/CInfoFachada.h"
#include "tests/Juego/Manejables/ObjetosMapaPrueba.h"

#include "Juego/Objetos/Cables/CCable.h"
#include "Juego/Contratos/MascarasBicho.h"
#include "Juego/Manejables/TestsInterfaz.h"

#include <cstring>

using namespace prueba;

namespace {

// Checks what the interface tests answer at a window, at the clone linked to it, and at the ropes,
// hooks and doors around them. The objects, the unit and their data records come from the fixture.
// Most checks change one record or one word of Info() and ask again, so the steps inside a test
// build on each other and their order matters. The jump table is different: it gives the window
// fresh data for each row.
class InterfazVentanas : public ObjetosMapaPrueba {};

// The expected codes fix one order of choice: hook 272, ladder 268, cable 269, facade 271, gutter
// 270 and impulse 267 last, unless the caller asks for impulse first. With options 0x32 (0x20,
// 0x10 and 0x2), a landing, a ladder and a cable, the answer is 267 when impulse goes first and
// 268 when it does not, as the ladder comes before the cable.
TEST_F(InterfazVentanas, TheJumpCodeTakesTheWindowsWaysInTheirOrderWithImpulseFirstWhenAsked) {
    CCable cable("CABLE1");
    RegistraCable(&cable);
    CBicho colgada;
    struct Caso {
        const char* nombre;
        uint32_t opciones;
        bool fachada, cable, canalon, escala, gancho, aterrizaje, impulsoPrimero;
        int32_t codigo;
    } casos[] = {
        {"impulse first, landing, ladder and cable", 0x20 | 0x10 | 0x2, false, true, false, true, false, true,
         true, 267},
        {"impulse later, landing, ladder and cable", 0x20 | 0x10 | 0x2, false, true, false, true, false, true,
         false, 268},
        {"impulse first, no landing", 0x20 | 0x10, false, false, false, true, false, false, true, 268},
        {"hook before all", 0x2000 | 0x10 | 0x1, true, false, false, true, true, false, false, 272},
        {"cable before facade", 0x2 | 0x1, true, true, false, false, false, false, false, 269},
        {"facade before gutter", 0x1 | 0x8, true, false, true, false, false, false, false, 271},
        {"gutter", 0x8, false, false, true, false, false, false, false, 270},
        {"impulse last", 0x20 | 0x8, false, false, false, false, false, true, false, 267},
        {"nothing the jump allows", 0x4, true, true, true, true, true, false, false, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        CInfoFachada f;
        // The names below are copied in only when a row asks for them, so without fresh data a
        // cable from an earlier row would still offer its way.
        dVentana = CDatosVentanaMapa();
        dVentana.clon = &clon;
        dVentana.flags = VENTANA_PASA | VENTANA_SALTA | (c.aterrizaje ? VENTANA_ATERRIZAJE : 0);
        dVentana.fachada = c.fachada ? &f : nullptr;
        if (c.cable) std::strcpy(dVentana.cable, "CABLE1");
        if (c.canalon) std::strcpy(dVentana.canalon, "CABLE1");
        dVentana.escalaColgada = c.escala ? &colgada : nullptr;
        // The hook is set on the clone's record, while the facade, the names and the ladder go on
        // the window's own.
        dClon.gancho = c.gancho ? &gancho : nullptr;
        // In this word 0x20 is the ability to jump; in the options word of the next line the same
        // bit is the impulse.
        Info().flagsDesplazamiento = 0x20;
        Info().flagsEstado2 = c.opciones;
        EXPECT_EQ(GetTipoSaltoVentana(&unidad, &ventana, c.impulsoPrimero), c.codigo);
    }
    Info().flagsDesplazamiento = 0;
    EXPECT_EQ(GetTipoSaltoVentana(&unidad, &ventana, true), 0) << "no jump ability";
    // The cable is a local registered by address, so it is taken out before it goes out of scope.
    QuitaCable(&cable);
}

TEST_F(InterfazVentanas, ARopeLadderOrHookBelongsToTheWindowItHangsAt) {
    CBicho cuerda;
    cuerda.Init("CUERDA", "NEUTRAL", "");
    CDatosEscalaVolumen dCuerda;
    cuerda.SetTipoObjeto(TPB_ESCALA_ENROLLABLE, &dCuerda);
    // Not hung: only a unit at no window.
    EXPECT_TRUE(IsVentanaDeEscalaBicho(&cuerda, &unidad));
    unidad.SetVentana(&ventana);
    EXPECT_FALSE(IsVentanaDeEscalaBicho(&cuerda, &unidad));
    // Hung from the clone of the unit's window.
    dCuerda.colgada = 1;
    // The match goes through the link between the windows: a unit at ventana passes because its
    // clone is recorded here, and a unit at clon fails although clon is the recorded window.
    dCuerda.ventanaColgada = &clon;
    EXPECT_TRUE(IsVentanaDeEscalaBicho(&cuerda, &unidad));
    unidad.SetVentana(&clon);
    EXPECT_FALSE(IsVentanaDeEscalaBicho(&cuerda, &unidad)) << "at the other window";
    // A hook at the clone of the unit's window.
    unidad.SetVentana(&ventana);
    EXPECT_FALSE(IsVentanaDeEscalaBicho(&gancho, &unidad)) << "a hook not hung";
    dGancho.colgada = 1;
    dGancho.ventanaColgada = &clon;
    EXPECT_TRUE(IsVentanaDeEscalaBicho(&gancho, &unidad));
    // Without a window the answer depends on hanging: the unhung rope passed at the start, the
    // hung hook fails here.
    unidad.ClearVentana();
    EXPECT_FALSE(IsVentanaDeEscalaBicho(&gancho, &unidad)) << "at no window";
    EXPECT_FALSE(IsVentanaDeEscalaBicho(&puerta, &unidad)) << "another kind";
}

TEST_F(InterfazVentanas, AWindowOffersTheJumpOrTheSqueezeAndTakesACarriedBodyOnlyWithAFloor) {
    GetMascarasBicho(&ventana).mascaras[0] = 0x1;
    Info().flagsDesplazamiento = 0x1 | 0x20;
    dVentana.flags = VENTANA_PASA | VENTANA_SALTA;
    EXPECT_FALSE(IsObjetivoMascaraA(&ventana, &unidad, nullptr)) << "no way the jump allows";
    dVentana.fachada = new CInfoFachada;
    Info().flagsEstado2 = 0x1;
    EXPECT_TRUE(IsObjetivoMascaraA(&ventana, &unidad, nullptr));
    delete dVentana.fachada;
    // With the facade gone the jump has no way left, so the next pass comes from the squeeze,
    // which takes the window's colarse and the unit's 0x100.
    dVentana.fachada = nullptr;
    dVentana.colarse = 1;
    Info().flagsUnidad = 0x100;
    EXPECT_TRUE(IsObjetivoMascaraA(&ventana, &unidad, nullptr)) << "squeezing through";
    ClearMascarasBicho(&ventana);

    CBicho cuerpo;
    cuerpo.Init("CUERPO", "ALEMAN", "");
    cuerpo.Flags(11) |= EST_INACTIVO;
    Info().bichoLlevado = &cuerpo;
    // The squeeze is still set up at this point, yet the carried body is refused until the floor
    // flag joins the pass flag.
    dVentana.flags = VENTANA_PASA;
    EXPECT_FALSE(CanActuarSobre(&ventana, &unidad)) << "no floor beyond";
    dVentana.flags = VENTANA_PASA | VENTANA_TIENE_SUELO;
    EXPECT_TRUE(CanActuarSobre(&ventana, &unidad));
    cuerpo.Flags(11) = 0;
    EXPECT_FALSE(CanActuarSobre(&ventana, &unidad)) << "a live body";
}

TEST_F(InterfazVentanas, TheScenarioBeyondFollowsTheObjectTheUnitActsThrough) {
    // Two different numbers show which object was read. Standing at both is not enough:
    // objetoMirado chooses one, and the unit must still be attached to it.
    dVentana.escenarioDestino = 3;
    dPuerta.escenarioDestino = 5;
    unidad.SetVentana(&ventana);
    unidad.SetPuerta(&puerta);
    EXPECT_EQ(GetEscenarioPasoBicho(&unidad), -1) << "acting through nothing";
    Info().objetoMirado = &ventana;
    EXPECT_EQ(GetEscenarioPasoBicho(&unidad), 3);
    Info().objetoMirado = &puerta;
    EXPECT_EQ(GetEscenarioPasoBicho(&unidad), 5);
    unidad.ClearPuerta();
    EXPECT_EQ(GetEscenarioPasoBicho(&unidad), -1) << "looking at a door it stands at no longer";
}

} // namespace

// The application's screen maker.
#include "Main/Aplicacion/PantallasAplicacion.h"

#include "Main/Aplicacion/CEntradaAplicacionJuego.h"
#include "Main/Aplicacion/CPantallaFinMision.h"
#include "Main/Aplicacion/CPantallaImagen.h"
#include "Main/Aplicacion/CPantallaMenuJuego.h"
#include "Main/Aplicacion/CPantallaMenuJuegoRed.h"
#include "Main/Aplicacion/CPantallaMenuPrincipal.h"
#include "Main/Aplicacion/CPantallaPrueba.h"
#include "Main/Aplicacion/CPantallaPuntuacionRed.h"
#include "Main/Aplicacion/CPantallaSecuencia.h"
#include "Main/Aplicacion/CPantallaSecuenciaRed.h"
#include "Main/Aplicacion/CPantallaTutorial.h"
#include "Main/Aplicacion/PantallasJuego.h"
#include "Main/Aplicacion/PantallasPausaManual.h"
#include "Main/Principal.h"
#include "Menus/Ventanas/CVentanaMenu.h"

// Turns a screen number into a new screen object, trying the application's own numbers first and
// passing the rest to the game screens' maker. Most branches store the object in the caller's slot
// and then return the result of its Init, so a failed Init still leaves the caller holding the
// screen. The mouse and input hooks are set before any screen is built, because the windows rely
// on them.
int FabricaPantallasAplicacion(int numero, CPantalla** pantalla) {
    // The front end's windows read the mouse through the application and forget held buttons on opening.
    InstalaEntradaAplicacion();
    // Set again on each call, whatever the number, so it does not matter which screen is made
    // first.
    CVentanaMenu::SetResetEntrada(ResetEstadoEntrada);
    if (numero == 3) {
        auto* menu = new CPantallaMenuPrincipal;
        *pantalla = menu;
        return menu->Init();
    }
    if (numero == 4) {
        auto* menu = new CPantallaMenuJuego;
        *pantalla = menu;
        return menu->Init();
    }
    if (numero == 5) {
        auto* menu = new CPantallaMenuJuegoRed;
        *pantalla = menu;
        return menu->Init();
    }
    // The pause screen comes from its own maker, with no Init result to pass on, so this branch
    // reports 0.
    if (numero == 13) {
        *pantalla = CreaPantallaPausa();
        return 0;
    }
    // Both numbers share one maker: 14 passes false and 15 passes true.
    if (numero == 14 || numero == 15) {
        *pantalla = CreaPantallaManual(numero == 15);
        return 0;
    }
    if (numero == 6) {
        auto* prueba = new CPantallaPrueba;
        *pantalla = prueba;
        return prueba->Init();
    }
    if (numero == 16 || numero == 17) {
        // CPantallaImagen is held through a CPantallaAyuda pointer, so it must stay derived from
        // that class for this choice to compile.
        CPantallaAyuda* imagen = numero == 16 ? new CPantallaAyuda : new CPantallaImagen;
        *pantalla = imagen;
        return imagen->Init();
    }
    if (numero == 18) {
        auto* puntuacion = new CPantallaPuntuacionRed;
        *pantalla = puntuacion;
        return puntuacion->Init();
    }
    if (numero == 10) {
        auto* secuencia = new CPantallaSecuencia;
        *pantalla = secuencia;
        return secuencia->Init();
    }
    if (numero == 11) {
        auto* secuencia = new CPantallaSecuenciaRed;
        *pantalla = secuencia;
        return secuencia->Init();
    }
    if (numero == 12) {
        auto* tutorial = new CPantallaTutorial;
        *pantalla = tutorial;
        return tutorial->Init();
    }
    if (numero == 9) {
        auto* fin = new CPantallaFinMision;
        *pantalla = fin;
        return fin->Init();
    }
    // Makes the screens for 1 and 2. For a number such as 7 it returns 0 and does not write the
    // slot, so the caller should clear the slot beforehand and not take 0 as proof of a screen.
    return FabricaPantallasJuego(numero, pantalla);
}

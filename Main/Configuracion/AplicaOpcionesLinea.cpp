// The command-line options applied after start-up: they start a mission, a recording or a screen.
#include "Main/Configuracion/AplicaOpcionesLinea.h"

#include "Juego/Mision/CCatalogoMisiones.h"
#include "Juego/Mision/CPartidaJugador.h"
#include "Juego/Mision/EstadoPaginasDebug.h"
#include "Main/Aplicacion/CGestorAplicacion.h"
#include "Main/Configuracion/AplicaOpcionesRed.h"
#include "Plataforma/Traza.h"
#include "utils/Configuracion/CDatosInstalacion.h"
#include "utils/COpcionesLinea.h"

#include <cstdlib>
#include <string>

// "Warp": the player slot takes profile 0 and starts its current mission at once. Right after start-up
// the slot has no mission yet; it then takes the catalogue's first main mission. With "Graba" the
// mission's input is recorded into that file, which "Rolling" plays back.
static void IniciaMisionActual(const char* grabacion) {
    CPartidaJugador* partida = g_pPartidaJugador;
    if (!partida) return;
    if (!EligeMisionActual()) {
        plat::Traza("Warp: no hay mision que empezar");
        return;
    }
    plat::Traza("Warp: empieza la mision %d", partida->GetMision());
    if (grabacion)
        partida->StartMisionGrabando(grabacion, 0, 0);
    else
        partida->StartMision(true);
}

// A file under the install folder's OUTPUT, never the drive root.
static std::string RutaSalida(const char* nombre) {
    const std::string base = g_pDatosInstalacion ? g_pDatosInstalacion->GetCarpetaInstalacion() : "";
    return base + "OUTPUT\\" + nombre;
}

void AplicaOpcionesLinea(const COpcionesLinea& opciones) {
    CGestorAplicacion* app = g_pGestorAplicacion;
    char valor[260];
    int num = 0;
    if (opciones.GetValores("Warp", &num, 1, valor, 256) == 0 && num == 1) {
        char graba[260];
        const bool grabando = opciones.GetValores("Graba", &num, 1, graba, sizeof(graba)) == 0 && num == 1;
        IniciaMisionActual(grabando ? RutaSalida(graba).c_str() : nullptr);
    }
    if (opciones.GetValores("Rolling", &num, 1, valor, sizeof(valor)) == 0 && num == 1 && app) {
        // The recording and its captures live under the install folder's OUTPUT.
        const std::string fichero = RutaSalida(valor), capturas = RutaSalida("CAPTURAS\\");
        app->PostReproduccion(fichero.c_str(), capturas.c_str(), 0, 0, 0, 1, 1);
    }
    if (app && opciones.Find("NoDraw")) app->SetDibujado(false);
    // "QuickSaveAt <tick>", "QuickLoad" and "HashTicks": a saved game written and read back by two
    // headless runs, compared tick by tick.
    if (opciones.GetValores("QuickSaveAt", &num, 1, valor, sizeof(valor)) == 0 && num == 1 && app)
        app->SetGrabacionRapidaEnTick(std::atoi(valor));
    if (app && opciones.Find("QuickLoad")) app->SetCargaRapidaInicial();
    if (app && opciones.Find("HashTicks")) app->SetTrazaHash();
    if (app && opciones.Find("NoLimitedFps")) app->SetLimitador(false);
    if (app && opciones.Find("PruebasRuxo")) app->PostPantallaPrueba();
    if (app && opciones.Find("PruebasTalvaro")) app->PostVolverMenu();
    // "Debug": the developer's hot keys answer from the start, and the typed access code is listened to.
    if (opciones.Find("Debug")) {
        GetEstadoPaginasDebug().SetDebugPermitido(true);
        GetEstadoPaginasDebug().SetDebugActivo(true);
        plat::Traza("Depuracion: teclas de depuracion activas");
    }
    AplicaOpcionesRed(opciones);
}

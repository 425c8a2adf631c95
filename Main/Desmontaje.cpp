// Tear-down of the global managers, in its one fixed order, of whatever start-up created.
#include "Main/EstadoPrograma.h"
#include "Main/GestoresGlobales.h"
#include "Main/PiezasArranque.h"

#if ZELMAR_CON_VENTANA_PRINCIPAL
#include "Plataforma/Ventana.h"
#endif

namespace {

// The catalogue that no application object took over (a start-up that failed before it, or a second
// instance) goes where the application would have freed it, while the pools it lives in still exist.
void FreeCatalogoSinDueno() {
    // Desmonta calls this twice: right after the application in step 2, and again in step 3 for a
    // second instance, which skips step 2. The pointer is cleared after the delete, and deleting a
    // null pointer does nothing, so a repeated call does no harm.
    if (Destruye(P_CATALOGO)) {
#if ZELMAR_CON_CATALOGO_MISIONES
        delete g_programa.catalogo;
#endif
        g_programa.catalogo = nullptr;
    }
}

} // namespace

// Goes through the pieces in three steps, of which a second instance skips the middle one.
// Destruye decides for each piece whether it is torn down, and is called even in builds that leave
// the module out, so the sequence of calls stays the same. The place of a new piece depends on
// what uses it: its users must go first.
void Desmonta() {
    // 1. Preallocated records.
    if (Destruye(P_POOLS_SOMBREADO)) {
#if ZELMAR_CON_CONFIGURACION_JUEGO && ZELMAR_CON_TRIANGULOS_RECORTE
        FreePoolsSombreado();
#endif
    }

    // 2. The game's own managers, then the devices and the window.
    if (!g_programa.otraInstancia) {
        if (Destruye(P_PROPIETARIOS_RED)) {
#if ZELMAR_CON_PROPIETARIOS_RED
            // Free depends on the flag but the delete does not, so an object that was built and
            // never started still goes away.
            if (g_propietariosIniciado) g_pPropietariosRed->Free();
            delete g_pPropietariosRed;
            g_pPropietariosRed = nullptr;
#endif
        }
        // Cleared outside the test, so the flag is false from here on even when there was nothing
        // to destroy.
        g_propietariosIniciado = false;
        if (Destruye(P_PERFILES)) {
#if ZELMAR_CON_PERFILES
            g_pPerfiles->Free();
            delete g_pPerfiles;
            g_pPerfiles = nullptr;
#endif
        }
        if (Destruye(P_PARTIDA_JUGADOR)) {
#if ZELMAR_CON_PARTIDA_JUGADOR
            g_pPartidaJugador->Free();
            delete g_pPartidaJugador;
            g_pPartidaJugador = nullptr;
#endif
        }
#if ZELMAR_CON_PALETAS_FX
        // A global object and not a pointer: its contents are freed, nothing is deleted, and no
        // Destruye test stands before it.
        g_PaletasFX.Free();
#endif
        // This call, like the other InformaFin calls below, stays outside the #if and is therefore
        // made in every build.
        InformaFin("CPaletasFX");
        if (Destruye(P_PANTALLA_CARGA)) {
#if ZELMAR_CON_PANTALLA_CARGA
            g_pPantallaCarga->Free();
            delete g_pPantallaCarga;
            g_pPantallaCarga = nullptr;
#endif
        }
        if (Destruye(P_APLICACION)) {
#if ZELMAR_CON_GESTOR_APLICACION
            delete g_pGestorAplicacion; // frees its screens, mission and catalogue
            g_pGestorAplicacion = nullptr;
#endif
        }
        FreeCatalogoSinDueno();
        if (Destruye(P_GESTOR_EVENTOS)) {
#if ZELMAR_CON_GESTOR_EVENTOS_ENTRADA
            g_pGestorEventosEntrada->Free();
            delete g_pGestorEventosEntrada;
            g_pGestorEventosEntrada = nullptr;
#endif
        }
#if ZELMAR_CON_CONFIGURACION_JUEGO
        // Saves now but keeps the object, which is freed only in step 3 because a second instance
        // can have one too. The pointer is tested first, since start-up may have ended before the
        // configuration was built.
        if (g_pConfiguracionJuego && g_pConfiguracionJuego->IsCargado() &&
            g_pConfiguracionJuego->IsCambiado())
            g_pConfiguracionJuego->Save();
#endif
        if (Destruye(P_COLA_EVENTOS)) {
#if ZELMAR_CON_COLA_EVENTOS
            // The queue goes after the application, to which its Deliver hands the events.
            delete g_pColaEventos;
            g_pColaEventos = nullptr;
#endif
        }
        if (Destruye(P_GRABADOR)) {
#if ZELMAR_CON_GRABADOR_ENTRADA
            delete g_pGrabadorEntrada;
            g_pGrabadorEntrada = nullptr;
#endif
        }
        if (Destruye(P_REPRODUCTOR)) {
#if ZELMAR_CON_REPRODUCTOR_ENTRADA
            delete g_pReproductorEntrada;
            g_pReproductorEntrada = nullptr;
#endif
        }
#if ZELMAR_CON_HERRAMIENTAS_INTERFAZ
        FreeHerramientasInterfaz();
        FreeObjetosInterfaz();
#endif
        InformaFin("FreeHerramientasInterfaz");
        InformaFin("FreeObjetosInterfaz");
        if (Destruye(P_TABLA_TEXTOS)) {
#if ZELMAR_CON_TABLA_TEXTOS
            delete g_pTablaTextos;
            g_pTablaTextos = nullptr;
#endif
        }
#if ZELMAR_CON_SONIDOS
        // The sound managers and their data go before the device, which is deleted just after this
        // block, so none of them outlives it.
        if (Destruye(P_SONIDOS_STREAM)) {
            g_pGestorSonidosStream->Free();
            delete g_pGestorSonidosStream;
            g_pGestorSonidosStream = nullptr;
        }
        if (Destruye(P_SONIDOS_STATIC)) {
            g_pGestorSonidosStatic->Free();
            delete g_pGestorSonidosStatic;
            g_pGestorSonidosStatic = nullptr;
        }
        if (Destruye(P_DATOS_SONIDO)) {
            delete g_pGestorDatosSonido;
            g_pGestorDatosSonido = nullptr;
        }
        if (Destruye(P_SONIDOS_LOGICOS)) {
            g_pSonidosLogicos->Free();
            delete g_pSonidosLogicos;
            g_pSonidosLogicos = nullptr;
        }
#else
        // Without the sound module there is nothing to delete, but the four calls are still made
        // in the same order, with their results ignored.
        Destruye(P_SONIDOS_STREAM);
        Destruye(P_SONIDOS_STATIC);
        Destruye(P_DATOS_SONIDO);
        Destruye(P_SONIDOS_LOGICOS);
#endif
        if (Destruye(P_DISPOSITIVO_SONIDO)) {
#if ZELMAR_CON_DISPOSITIVO_SONIDO
            delete g_pDispositivoSonido;
            g_pDispositivoSonido = nullptr;
#endif
        }
        if (Destruye(P_REPRODUCTOR_MUSICA)) {
#if ZELMAR_CON_REPRODUCTOR_MUSICA
            g_pReproductorMusica->Free();
            delete g_pReproductorMusica;
            g_pReproductorMusica = nullptr;
#endif
        }
        if (Destruye(P_LECTOR_MANDO)) {
#if ZELMAR_CON_LECTOR_MANDO
            delete g_pLectorMando;
            g_pLectorMando = nullptr;
#endif
        }
        if (Destruye(P_RATON)) {
#if ZELMAR_CON_VENTANA_PRINCIPAL
            delete g_pRaton;
            g_pRaton = nullptr;
#endif
        }
        if (Destruye(P_JOYSTICK)) {
#if ZELMAR_CON_JOYSTICK
            // As with the network owners, only a joystick marked as started gets Free, while the
            // delete happens either way.
            if (g_joystickIniciado) g_pJoystick->Free();
            delete g_pJoystick;
            g_pJoystick = nullptr;
#endif
        }
        g_joystickIniciado = false;
        if (Destruye(P_SESION_DIRECTPLAY)) {
#if ZELMAR_CON_SESION_DIRECTPLAY
            g_pSesionDirectPlay->Free();
            delete g_pSesionDirectPlay;
            g_pSesionDirectPlay = nullptr;
#endif
        }
        if (Destruye(P_PARAMETROS_GLOBALES)) {
#if ZELMAR_CON_PARAMETROS_GLOBALES
            // An object whose parameters were never loaded is deleted without Free.
            if (g_pParametrosGlobales->IsCargado()) g_pParametrosGlobales->Free();
            delete g_pParametrosGlobales;
            g_pParametrosGlobales = nullptr;
#endif
        }
#if ZELMAR_CON_LISTA_DIALOGOS
        FreeListaDepuracion();
#endif
        InformaFin("FreeListaDepuracion");
        // The window and the object that wraps it are separate pieces, because start-up can end
        // with the object built and no window created. Destroy is called through the object, so it
        // has to come before the delete.
        if (Destruye(P_VENTANA_CREADA)) {
#if ZELMAR_CON_VENTANA_PRINCIPAL
            g_programa.ventana->Destroy();
#endif
        }
        // A first instance gives up its lock here, once the window is destroyed; a second instance
        // does not pass this point and reaches the call at the end.
        if (Destruye(P_CERROJO)) g_programa.cerrojo.Release();
        if (Destruye(P_VENTANA)) {
#if ZELMAR_CON_VENTANA_PRINCIPAL
            delete g_programa.ventana;
            g_programa.ventana = nullptr;
            // The window system itself goes with its last window.
            plat::FreeVideo();
#endif
        }
    }

    // 3. What a second instance also built. Its text table has no place of its own below: free it
    // first, while the pools its lists live in still exist.
    if (g_programa.otraInstancia && Destruye(P_TABLA_TEXTOS)) {
#if ZELMAR_CON_TABLA_TEXTOS
        // Only a second instance gets here, as a first one has dealt with its text table in step
        // 2.
        delete g_pTablaTextos;
        g_pTablaTextos = nullptr;
#endif
    }
    FreeCatalogoSinDueno();
    // Comes before the file manager is freed, so the configuration's last save happens while that
    // manager still exists.
    if (Destruye(P_CONFIGURACION_JUEGO)) {
#if ZELMAR_CON_CONFIGURACION_JUEGO
        g_pConfiguracionJuego->Free(); // saves when changed
        delete g_pConfiguracionJuego;
        g_pConfiguracionJuego = nullptr;
#endif
    }
    if (Destruye(P_CONFIGURACION_FUENTES)) {
#if ZELMAR_CON_CONFIGURACION_FUENTES
        g_pConfiguracionFuentes->Free();
        delete g_pConfiguracionFuentes;
        g_pConfiguracionFuentes = nullptr;
#endif
    }
#if ZELMAR_CON_VARIABLES
    FreeVariables();
#endif
    InformaFin("FreeVariables");
    if (Destruye(P_GESTOR_FICHEROS)) {
#if ZELMAR_CON_GESTOR_FICHEROS
        g_pGestorFicheros->Free(); // unmounts every pack
        delete g_pGestorFicheros;
        g_pGestorFicheros = nullptr;
#endif
    }
    if (Destruye(P_LISTA_DIALOGOS)) {
#if ZELMAR_CON_LISTA_DIALOGOS
        // The list must outlive the event queue, whose Deliver offers input events to it; the
        // queue was deleted in step 2.
        g_pListaDialogos->Free();
        delete g_pListaDialogos;
        g_pListaDialogos = nullptr;
#endif
    }
    if (Destruye(P_OPCIONES_LINEA)) {
#if ZELMAR_CON_OPCIONES_LINEA
        g_pOpcionesLinea->Free();
        delete g_pOpcionesLinea;
        g_pOpcionesLinea = nullptr;
#endif
    }
    if (Destruye(P_DATOS_INSTALACION)) {
#if ZELMAR_CON_DATOS_INSTALACION
        g_pDatosInstalacion->Free();
        delete g_pDatosInstalacion;
        g_pDatosInstalacion = nullptr;
#endif
    }
    if (Destruye(P_MENSAJE_MOMENTANEO)) {
#if ZELMAR_CON_MENSAJE_MOMENTANEO
        delete g_pMensajeMomentaneo;
        g_pMensajeMomentaneo = nullptr;
#endif
    }
#if ZELMAR_CON_MODULO_MUNDO
    // Like FreeVariables above and FreeUtilidades below, this has no Destruye test: it runs for
    // both kinds of instance, however far start-up got.
    FreeModuloMundo();
#endif
    InformaFin("FreeModuloMundo");
    if (Destruye(P_GESTOR_PARSER)) {
#if ZELMAR_CON_GESTOR_PARSER
        delete g_pGestorParser;
        g_pGestorParser = nullptr;
#endif
    }
#if ZELMAR_CON_UTILIDADES
    FreeUtilidades();
#endif
    InformaFin("FreeUtilidades");

    // A second instance never released its lock in step 2; it holds none, but close the file.
    if (Destruye(P_CERROJO)) g_programa.cerrojo.Release();
}

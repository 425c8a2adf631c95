// Start-up of the global managers, in its one fixed order. Each manager's lines are compiled when
// its switch in Main/Construidos.h is on; while it is off the step still takes its place, so the
// order and what exists at tear-down stay the same as the build grows.
#include "Main/Arranque.h"

#include "Main/Configuracion/AplicaOpcionesLinea.h"
#include "Main/EstadoPrograma.h"
#include "Main/GestoresGlobales.h"
#include "Main/PiezasArranque.h"
#include "Plataforma/Traza.h"

#if ZELMAR_CON_DISPOSITIVO_D3D
#include "EngineGrafico/Libreria/D3D/EnlaceModoVideoD3D.h"
#include "EngineGrafico/Libreria/Dibujo2D/AtlasDispositivo.h"
#endif

#include <cstdio>
#include <new>
#if !ZELMAR_CON_DATOS_INSTALACION
#include <filesystem>
#include <string>
#endif

namespace {

int& E() {
    return g_programa.error;
}

// The install folder, ending in a separator.
const char* GetDirIns() {
#if ZELMAR_CON_DATOS_INSTALACION
    return g_pDatosInstalacion ? g_pDatosInstalacion->GetCarpetaInstalacion() : "";
#else
    // Until the install record exists: the current directory, as that record starts from.
    static std::string carpeta;
    std::error_code error;
    carpeta = std::filesystem::current_path(error).string();
    if (!carpeta.empty() && carpeta.back() != '/') carpeta += '/';
    return carpeta.c_str();
#endif
}

// The main-window block: any failure sets the error to 1 (or the failing result) and leaves it.
void BloqueVentana([[maybe_unused]] void* instancia, [[maybe_unused]] char* lineaComandos,
                   [[maybe_unused]] int modoMostrar) {
    int r = 0;
#if ZELMAR_CON_VENTANA_PRINCIPAL
#if ZELMAR_CON_DISPOSITIVO_D3D && ZELMAR_CON_CONFIGURACION_JUEGO
    // Both drawing paths have the device wrapper: the cursor, text and menus draw through it on the
    // software path too. The 2D path's atlases hang on the device from its creation.
    RegistraDibujo2D();
    UsaDispositivoD3D(true);
#endif
    r = g_programa.ventana->Create(lineaComandos, modoMostrar, g_programa.modoPedido,
                                   g_pGestorEventosEntrada);
#endif
    if ((r = Resultado(P_VENTANA_CREADA, r)) != 0) {
        SetErrorArranque(1, GetNombrePieza(P_VENTANA_CREADA));
        return;
    }
    Crea(P_VENTANA_CREADA);

#if ZELMAR_CON_SESION_DIRECTPLAY
    g_pSesionDirectPlay = new (std::nothrow) CSesionDirectPlay;
    if (g_pSesionDirectPlay) Crea(P_SESION_DIRECTPLAY);
#else
    Crea(P_SESION_DIRECTPLAY);
#endif

#if ZELMAR_CON_JOYSTICK
    g_pJoystick = new (std::nothrow) CJoystick;
    if (!g_pJoystick) return SetErrorArranque(1, GetNombrePieza(P_JOYSTICK));
    Crea(P_JOYSTICK);
    r = g_pJoystick->Init(instancia, g_programa.ventana->GetHandle());
#else
    Crea(P_JOYSTICK);
    r = 0;
#endif
    if ((r = Resultado(P_JOYSTICK, r)) != 0) return SetErrorArranque(r, GetNombrePieza(P_JOYSTICK));
    g_joystickIniciado = true;

#if ZELMAR_CON_VENTANA_PRINCIPAL
    g_pRaton = new (std::nothrow) CRaton;
    if (!g_pRaton) return SetErrorArranque(1, GetNombrePieza(P_RATON));
    Crea(P_RATON);
    g_pRaton->Init();
    r = 0;
#else
    Crea(P_RATON);
    r = 0;
#endif
    if ((r = Resultado(P_RATON, r)) != 0) return SetErrorArranque(r, GetNombrePieza(P_RATON));

#if ZELMAR_CON_LECTOR_MANDO
    g_pLectorMando = new (std::nothrow) CLectorMando;
    if (!g_pLectorMando) return SetErrorArranque(1, GetNombrePieza(P_LECTOR_MANDO));
    Crea(P_LECTOR_MANDO);
    g_pLectorMando->Init();
#else
    Crea(P_LECTOR_MANDO);
#endif

#if ZELMAR_CON_DISPOSITIVO_SONIDO
    g_pDispositivoSonido = new (std::nothrow) CDispositivoSonido;
    if (!g_pDispositivoSonido) return SetErrorArranque(1, GetNombrePieza(P_DISPOSITIVO_SONIDO));
    Crea(P_DISPOSITIVO_SONIDO);
    // A missing sound card does not stop the game.
    if (g_pDispositivoSonido->Init(g_programa.ventana->GetHandle(), 22050, 16, 2) == 0)
        g_pDispositivoSonido->SetVolumen(g_pConfiguracionJuego->m_volGeneral);
#else
    Crea(P_DISPOSITIVO_SONIDO);
#endif

#if ZELMAR_CON_REPRODUCTOR_MUSICA
    g_pReproductorMusica = new (std::nothrow) CReproductorMusica;
    if (!g_pReproductorMusica) return SetErrorArranque(1, GetNombrePieza(P_REPRODUCTOR_MUSICA));
    Crea(P_REPRODUCTOR_MUSICA);
    r = g_pReproductorMusica->Init();
#else
    Crea(P_REPRODUCTOR_MUSICA);
    r = 0;
#endif
    if (Resultado(P_REPRODUCTOR_MUSICA, r) != 0) {
#if ZELMAR_CON_REPRODUCTOR_MUSICA
        delete g_pReproductorMusica;
        g_pReproductorMusica = nullptr;
#endif
        Destruye(P_REPRODUCTOR_MUSICA);
        return SetErrorArranque(1, GetNombrePieza(P_REPRODUCTOR_MUSICA));
    }

    // The four sound managers stand or fall together.
    int e = 1;
#if ZELMAR_CON_SONIDOS
    g_pGestorDatosSonido = new (std::nothrow) CGestorDatosSonido;
    if (g_pGestorDatosSonido) Crea(P_DATOS_SONIDO);
    g_pGestorSonidosStatic = new (std::nothrow) CGestorSonidosStatic;
    if (g_pGestorSonidosStatic) Crea(P_SONIDOS_STATIC);
    g_pGestorSonidosStream = new (std::nothrow) CGestorSonidosStream;
    if (g_pGestorSonidosStream) Crea(P_SONIDOS_STREAM);
    g_pSonidosLogicos = new (std::nothrow) CSonidosLogicos;
    if (g_pSonidosLogicos) Crea(P_SONIDOS_LOGICOS);
#else
    Crea(P_DATOS_SONIDO);
    Crea(P_SONIDOS_STATIC);
    Crea(P_SONIDOS_STREAM);
    Crea(P_SONIDOS_LOGICOS);
#endif
    if (Existe(P_DATOS_SONIDO) && Existe(P_SONIDOS_STATIC) && Existe(P_SONIDOS_STREAM) &&
        Existe(P_SONIDOS_LOGICOS)) {
        int ra = 0, rb = 0, rc = 0, rd = 0;
#if ZELMAR_CON_SONIDOS
        ra = g_pGestorDatosSonido->Init("DATA\\SONIDOS\\", "DATA\\SONIDOS\\");
        if (Resultado(P_DATOS_SONIDO, ra) == 0)
            rb = g_pGestorSonidosStatic->Init(g_pDispositivoSonido, g_pGestorDatosSonido, 16);
        if (Resultado(P_DATOS_SONIDO, ra) == 0 && Resultado(P_SONIDOS_STATIC, rb) == 0)
            rc = g_pGestorSonidosStream->Init(g_pDispositivoSonido, g_pGestorDatosSonido, 8);
        if (Resultado(P_DATOS_SONIDO, ra) == 0 && Resultado(P_SONIDOS_STATIC, rb) == 0 &&
            Resultado(P_SONIDOS_STREAM, rc) == 0)
            rd = g_pSonidosLogicos->Init();
#endif
        if (Resultado(P_DATOS_SONIDO, ra) == 0 && Resultado(P_SONIDOS_STATIC, rb) == 0 &&
            Resultado(P_SONIDOS_STREAM, rc) == 0 && Resultado(P_SONIDOS_LOGICOS, rd) == 0)
            e = 0;
    }
    if (e != 0) {
#if ZELMAR_CON_SONIDOS
        delete g_pGestorDatosSonido;
        delete g_pGestorSonidosStatic;
        delete g_pGestorSonidosStream;
        delete g_pSonidosLogicos;
        g_pGestorDatosSonido = nullptr;
        g_pGestorSonidosStatic = nullptr;
        g_pGestorSonidosStream = nullptr;
        g_pSonidosLogicos = nullptr;
#endif
        Destruye(P_DATOS_SONIDO);
        Destruye(P_SONIDOS_STATIC);
        Destruye(P_SONIDOS_STREAM);
        Destruye(P_SONIDOS_LOGICOS);
        SetErrorArranque(1, "CGestorDatosSonido");
    }
}

} // namespace

void SetErrorArranque(int resultado, const char* paso) {
    if (resultado == 0) return;
    if (g_programa.error == 0) g_programa.pasoFallido = paso;
    g_programa.error = resultado;
}

void SetErrorEnMarcha(int resultado, const char* paso) {
    if (resultado == 0) return;
    if (g_programa.error == 0) g_programa.errorEnMarcha = true;
    SetErrorArranque(resultado, paso);
}

int Arranca([[maybe_unused]] void* instancia, [[maybe_unused]] char* lineaComandos,
            [[maybe_unused]] int modoMostrar) {
    int r;

    // 1. One instance at a time.
    g_programa.otraInstancia = g_programa.cerrojo.Create("CerrojoZelmar3") == plat::ERROR_ALREADY_EXISTS;
    Crea(P_CERROJO);
    // 2. Common controls and COM have nothing to start here.

    // 3. Fixed tables of other subsystems and the global block pools.
#if ZELMAR_CON_TABLAS_VISTA
    InitTablasVista();
#endif
    Informa("InitTablasVista");
#if ZELMAR_CON_ANIMACIONES_TRANSPORTADAS
    InitMapaAnimacionesTransportadas();
#endif
    Informa("InitMapaAnimacionesTransportadas");
#if ZELMAR_CON_UTILIDADES
    InitUtilidades();
#endif
    Informa("InitUtilidades");

    // 4. Data files and the class registry.
#if ZELMAR_CON_GESTOR_PARSER
    g_pGestorParser = new (std::nothrow) CGestorParser;
    if (g_pGestorParser) {
        Crea(P_GESTOR_PARSER);
        g_pGestorParser->Init();
    }
#else
    Crea(P_GESTOR_PARSER);
#endif
#if ZELMAR_CON_TABLAS_FACTORIA
    InitTablasFactoria();
#endif
    Informa("InitTablasFactoria");
#if ZELMAR_CON_MODULO_MUNDO
    InitModuloMundo();
#endif
    Informa("InitModuloMundo");

    // 5. Transient message, install paths, command line.
#if ZELMAR_CON_MENSAJE_MOMENTANEO
    g_pMensajeMomentaneo = new (std::nothrow) CMensajeMomentaneo;
    if (g_pMensajeMomentaneo) {
        Crea(P_MENSAJE_MOMENTANEO);
        g_pMensajeMomentaneo->Init();
    }
#else
    Crea(P_MENSAJE_MOMENTANEO);
#endif
#if ZELMAR_CON_DATOS_INSTALACION
    g_pDatosInstalacion = new (std::nothrow) CDatosInstalacion;
    if (g_pDatosInstalacion) {
        Crea(P_DATOS_INSTALACION);
        g_pDatosInstalacion->Init();
    }
#else
    Crea(P_DATOS_INSTALACION);
#endif
#if ZELMAR_CON_OPCIONES_LINEA
    g_pOpcionesLinea = new (std::nothrow) COpcionesLinea;
    if (g_pOpcionesLinea) {
        Crea(P_OPCIONES_LINEA);
        g_pOpcionesLinea->Parse(lineaComandos);
    }
#else
    Crea(P_OPCIONES_LINEA);
#endif

    // 6. Debug dialogs. The error flag starts here.
#if ZELMAR_CON_LISTA_DIALOGOS
    g_pListaDialogos = new (std::nothrow) CListaDialogos;
    if (g_pListaDialogos) Crea(P_LISTA_DIALOGOS);
#else
    Crea(P_LISTA_DIALOGOS);
#endif
    g_programa.error = 0;
    g_programa.pasoFallido = nullptr;

    // 7. The file manager over the install folder.
#if ZELMAR_CON_GESTOR_FICHEROS
    g_pGestorFicheros = new (std::nothrow) CGestorFicheros;
    if (!g_pGestorFicheros) {
        SetErrorArranque(1, GetNombrePieza(P_GESTOR_FICHEROS));
    } else {
        Crea(P_GESTOR_FICHEROS);
        r = g_pGestorFicheros->Init(GetDirIns());
        SetErrorArranque(Resultado(P_GESTOR_FICHEROS, r), GetNombrePieza(P_GESTOR_FICHEROS));
    }
#else
    Crea(P_GESTOR_FICHEROS);
    SetErrorArranque(Resultado(P_GESTOR_FICHEROS, 0), GetNombrePieza(P_GESTOR_FICHEROS));
#endif

    // 8. Packs (their results do not count) and the global text table.
    if (E() == 0) {
#if ZELMAR_CON_GESTOR_FICHEROS
        char ruta[600];
        snprintf(ruta, sizeof(ruta), "%s%s", GetDirIns(), "DATA3.PCK");
        g_pGestorFicheros->MountPack(ruta);
        snprintf(ruta, sizeof(ruta), "%s%s", GetDirIns(), "DATA.PCK");
        g_pGestorFicheros->MountPack(ruta);
#endif
        Informa("DATA3.PCK");
        Informa("DATA.PCK");
#if ZELMAR_CON_TABLA_TEXTOS
        g_pTablaTextos = new (std::nothrow) CTablaTextos;
        if (!g_pTablaTextos) {
            SetErrorArranque(1, GetNombrePieza(P_TABLA_TEXTOS));
        } else {
            Crea(P_TABLA_TEXTOS);
            r = g_pTablaTextos->Load("DATA\\STR\\GLOBAL.STR");
            SetErrorArranque(Resultado(P_TABLA_TEXTOS, r) != 0 ? 1 : 0, GetNombrePieza(P_TABLA_TEXTOS));
        }
#else
        Crea(P_TABLA_TEXTOS);
        SetErrorArranque(Resultado(P_TABLA_TEXTOS, 0) != 0 ? 1 : 0, GetNombrePieza(P_TABLA_TEXTOS));
#endif
    }

    // 9. The mission catalogue, even after a failure; its result does not count.
#if ZELMAR_CON_CATALOGO_MISIONES
    g_programa.catalogo = new (std::nothrow) CCatalogoMisiones;
    if (g_programa.catalogo) {
        Crea(P_CATALOGO);
        g_programa.catalogo->Load();
    }
#else
    Crea(P_CATALOGO);
#endif

    // 10. Typed variables.
    if (E() == 0) {
#if ZELMAR_CON_VARIABLES
        r = LoadVariables("DATA\\VAR.DAT");
#else
        r = 0;
#endif
        Informa("VAR.DAT");
        SetErrorArranque(Resultado("VAR.DAT", r), "VAR.DAT");
    }

    // 11. Configuration and font configuration.
#if ZELMAR_CON_CONFIGURACION_JUEGO
    g_pConfiguracionJuego = new (std::nothrow) CConfiguracionJuego;
    if (g_pConfiguracionJuego) Crea(P_CONFIGURACION_JUEGO);
    if (E() == 0) {
        r = g_pConfiguracionJuego ? g_pConfiguracionJuego->Init() : 1;
        SetErrorArranque(Resultado(P_CONFIGURACION_JUEGO, r), GetNombrePieza(P_CONFIGURACION_JUEGO));
    }
#else
    Crea(P_CONFIGURACION_JUEGO);
    if (E() == 0)
        SetErrorArranque(Resultado(P_CONFIGURACION_JUEGO, 0), GetNombrePieza(P_CONFIGURACION_JUEGO));
#endif
#if ZELMAR_CON_CONFIGURACION_FUENTES
    g_pConfiguracionFuentes = new (std::nothrow) CConfiguracionFuentes;
    if (g_pConfiguracionFuentes) Crea(P_CONFIGURACION_FUENTES);
    if (E() == 0) {
        r = g_pConfiguracionFuentes ? g_pConfiguracionFuentes->Load() : 1;
        SetErrorArranque(Resultado(P_CONFIGURACION_FUENTES, r), GetNombrePieza(P_CONFIGURACION_FUENTES));
    }
#else
    Crea(P_CONFIGURACION_FUENTES);
    if (E() == 0)
        SetErrorArranque(Resultado(P_CONFIGURACION_FUENTES, 0), GetNombrePieza(P_CONFIGURACION_FUENTES));
#endif

    // 12. A second instance hands over to the running one and stops here.
    if (g_programa.otraInstancia) {
        // The running instance's window belongs to another process, out of this one's reach.
        plat::Traza("Another instance is running; this one ends.");
        return E();
    }

    // 13. Global parameters and the loading screen.
#if ZELMAR_CON_PARAMETROS_GLOBALES
    g_pParametrosGlobales = new (std::nothrow) CParametrosGlobales;
    if (g_pParametrosGlobales) Crea(P_PARAMETROS_GLOBALES);
    if (E() == 0) {
        r = g_pParametrosGlobales ? g_pParametrosGlobales->Init() : 1;
        SetErrorArranque(Resultado(P_PARAMETROS_GLOBALES, r), GetNombrePieza(P_PARAMETROS_GLOBALES));
    }
#else
    Crea(P_PARAMETROS_GLOBALES);
    if (E() == 0)
        SetErrorArranque(Resultado(P_PARAMETROS_GLOBALES, 0), GetNombrePieza(P_PARAMETROS_GLOBALES));
#endif
    if (E() == 0) {
#if ZELMAR_CON_PANTALLA_CARGA
        g_pPantallaCarga = new (std::nothrow) CPantallaCarga;
        if (g_pPantallaCarga) Crea(P_PANTALLA_CARGA);
        r = g_pPantallaCarga ? g_pPantallaCarga->Init() : 1;
#else
        Crea(P_PANTALLA_CARGA);
        r = 0;
#endif
        SetErrorArranque(Resultado(P_PANTALLA_CARGA, r), GetNombrePieza(P_PANTALLA_CARGA));
    }

    // 14. The window record with its 800 x 600 x 16 windowed request, and the input objects.
#if ZELMAR_CON_VENTANA_PRINCIPAL
    g_programa.ventana = new (std::nothrow) CVentanaPrincipal;
    if (g_programa.ventana) Crea(P_VENTANA);
    g_programa.modoPedido = CDescModoVideo{800, 600, 16, 0};
    // The window's close box and reactivation reach the entry's quit request and sound refresh.
    CVentanaPrincipal::SetFuncionRestoreSonidos(RestoreSonidos);
#else
    Crea(P_VENTANA);
#endif
#if ZELMAR_CON_GESTOR_EVENTOS_ENTRADA
    g_pGestorEventosEntrada = new (std::nothrow) CGestorEventosEntrada;
    if (g_pGestorEventosEntrada) Crea(P_GESTOR_EVENTOS);
#else
    Crea(P_GESTOR_EVENTOS);
#endif
#if ZELMAR_CON_COLA_EVENTOS
    g_pColaEventos = new (std::nothrow) CColaEventos;
    if (g_pColaEventos) Crea(P_COLA_EVENTOS);
#else
    Crea(P_COLA_EVENTOS);
#endif
#if ZELMAR_CON_GRABADOR_ENTRADA
    g_pGrabadorEntrada = new (std::nothrow) CGrabadorEntrada;
    if (g_pGrabadorEntrada) Crea(P_GRABADOR);
#else
    Crea(P_GRABADOR);
#endif
#if ZELMAR_CON_REPRODUCTOR_ENTRADA
    g_pReproductorEntrada = new (std::nothrow) CReproductorEntrada;
    if (g_pReproductorEntrada) Crea(P_REPRODUCTOR);
#else
    Crea(P_REPRODUCTOR);
#endif
    // The loop uses the dispatcher unchecked: without it nothing can run.
    if (!Existe(P_GESTOR_EVENTOS) || !Existe(P_VENTANA)) SetErrorArranque(1, "CGestorEventosEntrada");
#if ZELMAR_CON_GESTOR_EVENTOS_ENTRADA
    if (g_pGestorEventosEntrada) {
        CGestorEventosEntrada::SetFuncionSalir(RequestSalir);
        g_pGestorEventosEntrada->Init();
#if ZELMAR_CON_GRABADOR_ENTRADA
        g_pGestorEventosEntrada->SetGrabador(g_pGrabadorEntrada);
#endif
#if ZELMAR_CON_REPRODUCTOR_ENTRADA
        g_pGestorEventosEntrada->SetReproductor(g_pReproductorEntrada);
#endif
    }
#endif
#if ZELMAR_CON_COLA_EVENTOS
    if (g_pColaEventos) g_pColaEventos->Init();
#endif

    // 15. The window, the devices behind it and sound.
    if (E() == 0) BloqueVentana(instancia, lineaComandos, modoMostrar);

        // 16. The application object, then the FX palettes (their result does not count).
#if ZELMAR_CON_GESTOR_APLICACION
    g_pGestorAplicacion = new (std::nothrow) CGestorAplicacion;
    if (!g_pGestorAplicacion)
        SetErrorArranque(1, GetNombrePieza(P_APLICACION));
    else
        Crea(P_APLICACION);
    if (E() == 0) {
        r = g_pGestorAplicacion->Init(g_programa.catalogo);
        g_programa.catalogo = nullptr; // the application owns it now
        Cede(P_CATALOGO);
        SetErrorArranque(Resultado(P_APLICACION, r), GetNombrePieza(P_APLICACION));
        if (E() == 0) {
#else
    Crea(P_APLICACION);
    if (E() == 0) {
        Cede(P_CATALOGO); // handed to the application
        SetErrorArranque(Resultado(P_APLICACION, 0), GetNombrePieza(P_APLICACION));
        if (E() == 0) {
#endif
#if ZELMAR_CON_PALETAS_FX && ZELMAR_CON_OPCIONES_LINEA
            int num = 0;
            char fichero[50] = "";
            if (!g_pOpcionesLinea || g_pOpcionesLinea->GetValores("FXFile", &num, 1, fichero, 50) != 0 ||
                num != 1)
                fichero[0] = '\0';
            // A named file that fails falls back to the default library.
            g_PaletasFX.LoadInicio(fichero);
#endif
            Informa("CPaletasFX");
        }
    }

    // 17. Unit ownership of network games.
#if ZELMAR_CON_PROPIETARIOS_RED
    g_pPropietariosRed = new (std::nothrow) CPropietariosRed;
    if (g_pPropietariosRed) Crea(P_PROPIETARIOS_RED);
    if (E() == 0) {
        r = g_pPropietariosRed ? g_pPropietariosRed->Init() : 1;
#else
    Crea(P_PROPIETARIOS_RED);
    if (E() == 0) {
        r = 0;
#endif
        r = Resultado(P_PROPIETARIOS_RED, r);
        g_propietariosIniciado = r == 0;
        SetErrorArranque(r, GetNombrePieza(P_PROPIETARIOS_RED));
    }

    // 18. Profiles, the player slot and the network lobby.
#if ZELMAR_CON_PERFILES
    g_pPerfiles = new (std::nothrow) CPerfiles;
    if (!g_pPerfiles)
        SetErrorArranque(1, GetNombrePieza(P_PERFILES));
    else
        Crea(P_PERFILES);
    if (E() == 0) SetErrorArranque(Resultado(P_PERFILES, g_pPerfiles->Init()), GetNombrePieza(P_PERFILES));
#else
    Crea(P_PERFILES);
    if (E() == 0) SetErrorArranque(Resultado(P_PERFILES, 0), GetNombrePieza(P_PERFILES));
#endif
#if ZELMAR_CON_PARTIDA_JUGADOR
    g_pPartidaJugador = new (std::nothrow) CPartidaJugador;
    if (!g_pPartidaJugador)
        SetErrorArranque(1, GetNombrePieza(P_PARTIDA_JUGADOR));
    else
        Crea(P_PARTIDA_JUGADOR);
    if (E() == 0)
        SetErrorArranque(Resultado(P_PARTIDA_JUGADOR, g_pPartidaJugador->Init()),
                         GetNombrePieza(P_PARTIDA_JUGADOR));
#else
    Crea(P_PARTIDA_JUGADOR);
    if (E() == 0) SetErrorArranque(Resultado(P_PARTIDA_JUGADOR, 0), GetNombrePieza(P_PARTIDA_JUGADOR));
#endif
    if (E() == 0) {
#if ZELMAR_CON_PARTIDA_RED && ZELMAR_CON_GESTOR_APLICACION
        r = g_pGestorAplicacion->GetPartidaRed()->StartLobby();
#else
        r = 0;
#endif
        Informa("StartLobby");
        SetErrorArranque(Resultado("StartLobby", r), "StartLobby");
    }

    // 19. An extra mission catalogue from "Em", and the command interface's registrations.
#if ZELMAR_CON_OPCIONES_LINEA
    int numEm = 0;
    char catalogoEm[256];
    if (g_pOpcionesLinea) g_pOpcionesLinea->GetValores("Em", &numEm, 1, catalogoEm, 256);
#endif
    if (E() == 0) {
#if ZELMAR_CON_OPCIONES_LINEA && ZELMAR_CON_GESTOR_APLICACION && ZELMAR_CON_CATALOGO_MISIONES
        if (numEm == 1) g_pGestorAplicacion->GetCatalogoMisiones()->LoadCabecera(catalogoEm);
#endif
        struct Registro {
            const char* nombre;
            int (*funcion)();
        };
        static const Registro registros[] = {
#if ZELMAR_CON_HERRAMIENTAS_INTERFAZ
            {"RegisterHerramientasInterfaz", RegisterHerramientasInterfaz},
            {"InitObjetosInterfaz", InitObjetosInterfaz},
            {"InitTablaItemsS", InitTablaItemsS},
            {"InitTablaItemsM", InitTablaItemsM},
#else
            {"RegisterHerramientasInterfaz", nullptr},
            {"InitObjetosInterfaz", nullptr},
            {"InitTablaItemsS", nullptr},
            {"InitTablaItemsM", nullptr},
#endif
        };
        for (const Registro& reg : registros) {
            Informa(reg.nombre);
            r = Resultado(reg.nombre, reg.funcion ? reg.funcion() : 0);
            if (r != 0) {
                SetErrorArranque(r, reg.nombre);
                break;
            }
        }
    }

    // 20. The remaining options act on what exists.
#if ZELMAR_CON_OPCIONES_LINEA && ZELMAR_CON_DATOS_INSTALACION
    if (g_pOpcionesLinea) AplicaOpcionesLinea(*g_pOpcionesLinea);
#endif

        // 21. Preallocated records for shading.
#if ZELMAR_CON_CONFIGURACION_JUEGO && ZELMAR_CON_TRIANGULOS_RECORTE
    if (g_pConfiguracionJuego && g_pConfiguracionJuego->GetSombreado()) {
        CreaPoolsSombreado();
        Crea(P_POOLS_SOMBREADO);
    }
#endif
    return E();
}

// Which global managers and start-up services exist in this build. Start-up, the frame loop and
// tear-down keep every step in its fixed place; a step's code is compiled only when its switch is 1,
// so bringing a manager in means flipping its line here.
#pragma once

// Foundation.
#define ZELMAR_CON_UTILIDADES 1         // InitUtilidades / FreeUtilidades: the global block pools
#define ZELMAR_CON_GESTOR_PARSER 1      // CGestorParser
#define ZELMAR_CON_MENSAJE_MOMENTANEO 1 // CMensajeMomentaneo
#define ZELMAR_CON_OPCIONES_LINEA 1     // COpcionesLinea
#define ZELMAR_CON_GESTOR_FICHEROS 1    // CGestorFicheros and its packs
#define ZELMAR_CON_TABLA_TEXTOS 1       // CTablaTextos of GLOBAL.STR
#define ZELMAR_CON_VARIABLES 1          // LoadVariables / FreeVariables

// Application shell.
#define ZELMAR_CON_DATOS_INSTALACION 1      // CDatosInstalacion
#define ZELMAR_CON_CONFIGURACION_JUEGO 1    // CConfiguracionJuego
#define ZELMAR_CON_CONFIGURACION_FUENTES 1  // CConfiguracionFuentes
#define ZELMAR_CON_PARAMETROS_GLOBALES 1    // CParametrosGlobales
#define ZELMAR_CON_GESTOR_EVENTOS_ENTRADA 1 // CGestorEventosEntrada
#define ZELMAR_CON_COLA_EVENTOS 1           // CColaEventos
#define ZELMAR_CON_GRABADOR_ENTRADA 1       // CGrabadorEntrada
#define ZELMAR_CON_REPRODUCTOR_ENTRADA 1    // CReproductorEntrada
#define ZELMAR_CON_VENTANA_PRINCIPAL 1      // CVentanaPrincipal, its message pump and CRaton
#define ZELMAR_CON_PORTAPAPELES 1           // the window layer's clipboard
#define ZELMAR_CON_JOYSTICK 1               // CJoystick
#define ZELMAR_CON_LECTOR_MANDO 1           // CLectorMando
#define ZELMAR_CON_GESTOR_APLICACION 1      // CGestorAplicacion (owns the frame limiter once it exists)

// Graphics.
#define ZELMAR_CON_MODO_VIDEO 1         // CModoVideo frame buffer, CSuperficieDibujo
#define ZELMAR_CON_DISPOSITIVO_D3D 1    // the device path of a frame
#define ZELMAR_CON_CAPTURAS 1           // BMP writing of screenshots and recorded frames
#define ZELMAR_CON_REPRODUCTOR_BINK 1   // the exit video
#define ZELMAR_CON_PALETAS_FX 1         // CPaletasFX
#define ZELMAR_CON_TRIANGULOS_RECORTE 0 // CTrianguloRecorte pools of the SOMBREADO option

// Other subsystems.
#define ZELMAR_CON_TABLAS_VISTA 0              // InitTablasVista
#define ZELMAR_CON_ANIMACIONES_TRANSPORTADAS 1 // InitMapaAnimacionesTransportadas
#define ZELMAR_CON_TABLAS_FACTORIA 1           // InitTablasFactoria
#define ZELMAR_CON_MODULO_MUNDO 0              // InitModuloMundo / FreeModuloMundo
#define ZELMAR_CON_CATALOGO_MISIONES 1         // CCatalogoMisiones
#define ZELMAR_CON_PERFILES 1                  // CPerfiles
#define ZELMAR_CON_PARTIDA_JUGADOR 1           // CPartidaJugador
#define ZELMAR_CON_LISTA_DIALOGOS 0            // CListaDialogos, FreeListaDepuracion
#define ZELMAR_CON_PANTALLA_CARGA 0            // CPantallaCarga
#define ZELMAR_CON_SESION_DIRECTPLAY 0         // CSesionDirectPlay
#define ZELMAR_CON_PROPIETARIOS_RED 0          // CPropietariosRed
#define ZELMAR_CON_PARTIDA_RED 0               // CPartidaRed::StartLobby
#define ZELMAR_CON_HERRAMIENTAS_INTERFAZ 0     // interface tools, shared objects and item tables
#define ZELMAR_CON_DISPOSITIVO_SONIDO 1        // CDispositivoSonido
#define ZELMAR_CON_REPRODUCTOR_MUSICA 1        // CReproductorMusica
#define ZELMAR_CON_SONIDOS 1 // CGestorDatosSonido, CGestorSonidosStatic/Stream, CSonidosLogicos

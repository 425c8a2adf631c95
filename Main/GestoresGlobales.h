// Every global manager's header that this build has, by the switches of Main/Construidos.h.
#pragma once

#include "Main/Construidos.h"

#if ZELMAR_CON_UTILIDADES
#include "utils/Memoria/Memoria.h"
#endif
#if ZELMAR_CON_GESTOR_PARSER
#include "utils/Etiquetas/CGestorParser.h"
#endif
#if ZELMAR_CON_MENSAJE_MOMENTANEO
#include "utils/CMensajeMomentaneo.h"
#endif
#if ZELMAR_CON_OPCIONES_LINEA
#include "utils/Configuracion/OpcionesPrograma.h"
#include "utils/COpcionesLinea.h"
#endif
#if ZELMAR_CON_GESTOR_FICHEROS
#include "utils/Ficheros/CGestorFicheros.h"
#endif
#if ZELMAR_CON_TABLA_TEXTOS
#include "utils/Textos/CTablaTextos.h"
#endif
#if ZELMAR_CON_VARIABLES
#include "utils/Variables/CFicheroVariables.h"
#endif
#if ZELMAR_CON_DATOS_INSTALACION
#include "utils/Configuracion/CDatosInstalacion.h"
#endif
#if ZELMAR_CON_CONFIGURACION_JUEGO
#include "utils/Configuracion/CConfiguracionJuego.h"
#endif
#if ZELMAR_CON_CONFIGURACION_FUENTES
#include "utils/Configuracion/CConfiguracionJuego.h" // the font configuration lives beside it
#endif
#if ZELMAR_CON_PARAMETROS_GLOBALES
#include "utils/Configuracion/CParametrosGlobales.h"
#endif
#if ZELMAR_CON_GESTOR_EVENTOS_ENTRADA
#include "Main/Entrada/CGestorEventosEntrada.h"
#endif
#if ZELMAR_CON_COLA_EVENTOS
#include "Main/Entrada/CColaEventos.h"
#endif
#if ZELMAR_CON_GRABADOR_ENTRADA
#include "Main/Entrada/CGrabadorEntrada.h"
#endif
#if ZELMAR_CON_REPRODUCTOR_ENTRADA
#include "Main/Entrada/CReproductorEntrada.h"
#endif
#if ZELMAR_CON_VENTANA_PRINCIPAL
#include "Main/Ventana/CRaton.h"
#include "Main/Ventana/CVentanaPrincipal.h"
#endif
#if ZELMAR_CON_JOYSTICK
#include "Main/Entrada/CJoystick.h"
#endif
#if ZELMAR_CON_LECTOR_MANDO
#include "Main/Entrada/CLectorMando.h"
#endif
#if ZELMAR_CON_GESTOR_APLICACION
#include "Main/Aplicacion/CGestorAplicacion.h"
#endif
#if ZELMAR_CON_PALETAS_FX
#include "EngineGrafico/Libreria/CPaletasFX.h"
#endif
#if ZELMAR_CON_TRIANGULOS_RECORTE
#include "EngineGrafico/CTrianguloRecorte.h"
#include "utils/LimitesCaja.h"
#endif
#if ZELMAR_CON_TABLAS_VISTA
#include "Interfaz/TablasVista.h"
#endif
#if ZELMAR_CON_ANIMACIONES_TRANSPORTADAS
#include "Juego/Animaciones/AnimacionesTransportadas.h"
#endif
#if ZELMAR_CON_TABLAS_FACTORIA
#include "Juego/Objetos/CTablaFactoria.h"
#endif
#if ZELMAR_CON_MODULO_MUNDO
#include "Juego/ModuloMundo.h"
#endif
#if ZELMAR_CON_CATALOGO_MISIONES
#include "Juego/Mision/CCatalogoMisiones.h"
#endif
#if ZELMAR_CON_PERFILES
#include "Juego/Mision/CPerfiles.h"
#endif
#if ZELMAR_CON_PARTIDA_JUGADOR
#include "Juego/Mision/CPartidaJugador.h"
#endif
#if ZELMAR_CON_LISTA_DIALOGOS
#include "Depuracion/CListaDialogos.h"
#endif
#if ZELMAR_CON_PANTALLA_CARGA
#include "Menus/CPantallaCarga.h"
#endif
#if ZELMAR_CON_SESION_DIRECTPLAY
#include "Red/CSesionDirectPlay.h"
#endif
#if ZELMAR_CON_PROPIETARIOS_RED
#include "Red/CPropietariosRed.h"
#endif
#if ZELMAR_CON_PARTIDA_RED
#include "Red/CPartidaRed.h"
#endif
#if ZELMAR_CON_HERRAMIENTAS_INTERFAZ
#include "Interfaz/HerramientasInterfaz.h"
#endif
#if ZELMAR_CON_DISPOSITIVO_SONIDO
#include "Sonido/CDispositivoSonido.h"
#endif
#if ZELMAR_CON_REPRODUCTOR_MUSICA
#include "Sonido/CReproductorMusica.h"
#endif
#if ZELMAR_CON_SONIDOS
#include "Sonido/CGestorDatosSonido.h"
#include "Sonido/CGestorSonidosStatic.h"
#include "Sonido/CGestorSonidosStream.h"
#include "Sonido/CSonidosLogicos.h"
#endif

// What start-up has created and tear-down still has to destroy, told to the start-up observer.
// Shared by start-up and tear-down only.
#pragma once

// Everything that start-up creates and tear-down destroys, by the name the observer sees.
enum Pieza {
    P_CERROJO,
    P_GESTOR_PARSER,
    P_MENSAJE_MOMENTANEO,
    P_DATOS_INSTALACION,
    P_OPCIONES_LINEA,
    P_LISTA_DIALOGOS,
    P_GESTOR_FICHEROS,
    P_TABLA_TEXTOS,
    P_CATALOGO,
    P_CONFIGURACION_JUEGO,
    P_CONFIGURACION_FUENTES,
    P_PARAMETROS_GLOBALES,
    P_PANTALLA_CARGA,
    P_VENTANA,
    P_GESTOR_EVENTOS,
    P_COLA_EVENTOS,
    P_GRABADOR,
    P_REPRODUCTOR,
    P_VENTANA_CREADA,
    P_SESION_DIRECTPLAY,
    P_JOYSTICK,
    P_RATON,
    P_LECTOR_MANDO,
    P_DISPOSITIVO_SONIDO,
    P_REPRODUCTOR_MUSICA,
    P_DATOS_SONIDO,
    P_SONIDOS_STATIC,
    P_SONIDOS_STREAM,
    P_SONIDOS_LOGICOS,
    P_APLICACION,
    P_PROPIETARIOS_RED,
    P_PERFILES,
    P_PARTIDA_JUGADOR,
    P_POOLS_SOMBREADO,
    P_NUM
};

// The name of a piece as the observer sees it.
const char* GetNombrePieza(Pieza p);
bool Existe(Pieza p);
// Marks the piece as existing and tells the observer.
void Crea(Pieza p);
// True when the piece existed; it then no longer does, and the observer is told.
bool Destruye(Pieza p);
// Leaves the piece to another owner without destroying it.
void Cede(Pieza p);
// A start-up or tear-down service that is not an object (a table fill, a pack, a free call).
void Informa(const char* paso);
void InformaFin(const char* paso);
// The result an initialisation gives, unless the observer stands in for it.
int Resultado(const char* paso, int resultado);
int Resultado(Pieza p, int resultado);

// Initialisations whose tear-down depends on them.
extern bool g_joystickIniciado;
extern bool g_propietariosIniciado;

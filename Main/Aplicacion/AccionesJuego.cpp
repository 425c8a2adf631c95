// The game-wide actions of the game screens.
#include "Main/Aplicacion/AccionesJuego.h"

#include "Juego/Mision/CPartidaJugador.h"
#include "Main/Aplicacion/CEntradaAplicacionJuego.h"
#include "Main/Aplicacion/CGestorAplicacion.h"
#include "Main/Entrada/CGestorEventosEntrada.h"
#include "Main/Entrada/CMapeadorInput.h"
#include "Plataforma/Traza.h"
#include "utils/Entrada/CEventoEntrada.h"

namespace {

// Turns a mapped input event into game actions by looking up its teclaX in the application's
// mapper and scanning the list that comes back. Without an application manager or a mapper the
// list is null, which the scans treat as empty. The scans also stop at MAX_ACCIONES_LISTA,
// whatever the list's own count says. Two of the public functions only answer a question, while
// AtiendeAccionJuego carries the action out.
const CListaAccionesEvento* Acciones(const CEventoEntrada& evento) {
    const CMapeadorInput* mapeador = g_pGestorAplicacion ? g_pGestorAplicacion->GetMapeador() : nullptr;
    return mapeador ? mapeador->GetAccionesEvento(evento.teclaX) : nullptr;
}

} // namespace

// The three actions tested here are the ones for which AtiendeAccionJuego posts a screen, so the
// two lists must be kept in step.
bool IsAccionPantallaVisita(const CEventoEntrada& evento) {
    const CListaAccionesEvento* lista = Acciones(evento);
    for (int32_t i = 0; lista && i < lista->num && i < MAX_ACCIONES_LISTA; ++i)
        if (lista->acciones[i] == ACCION_IR_A_MENU || lista->acciones[i] == ACCION_PAUSA ||
            lista->acciones[i] == ACCION_AYUDA)
            return true;
    return false;
}

bool HasAccion(const CEventoEntrada& evento, int accion) {
    const CListaAccionesEvento* lista = Acciones(evento);
    for (int32_t i = 0; lista && i < lista->num && i < MAX_ACCIONES_LISTA; ++i)
        if (lista->acciones[i] == accion) return true;
    return false;
}

// The first known action in list order wins and ends the scan: pause followed by help posts only
// the pause. True means the event was taken, even if there was no player game to save or load.
bool AtiendeAccionJuego(const CEventoEntrada& evento) {
    CGestorAplicacion* app = g_pGestorAplicacion;
    const CListaAccionesEvento* lista = Acciones(evento);
    for (int32_t i = 0; app && lista && i < lista->num && i < MAX_ACCIONES_LISTA; ++i) {
        switch (lista->acciones[i]) {
        case ACCION_QUICK_SAVE:
            if (g_pPartidaJugador) g_pPartidaJugador->SaveQuickSave();
            return true;
        case ACCION_QUICK_LOAD:
            // While recording the quick load is the recording's own, whatever the profile holds.
            if (g_pGestorEventosEntrada &&
                g_pGestorEventosEntrada->GetModo() == CGestorEventosEntrada::MODO_GRABACION) {
                app->PostCargaPartida(kFicheroPartidaGrabacion);
                return true;
            }
            // A failed load leaves only a trace, and the event still counts as handled.
            if (g_pPartidaJugador && !g_pPartidaJugador->LoadQuickSave())
                plat::Traza("Aplicacion: no hay partida rapida que cargar");
            return true;
        case ACCION_IR_A_MENU:
            app->PostMenuJuego();
            return true;
        case ACCION_PAUSA:
            app->PostPantalla13();
            return true;
        case ACCION_AYUDA:
            app->PostAyuda();
            return true;
        default:
            break;
        }
    }
    return false;
}

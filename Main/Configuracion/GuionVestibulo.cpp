// The scripted lobby player: one step per window, each only once the window takes input.
#include "Main/Configuracion/GuionVestibulo.h"

#include "Main/Aplicacion/CGestorAplicacion.h"
#include "Main/Aplicacion/CPantallaMenuPrincipal.h"
#include "Main/Entrada/CColaEventos.h"
#include "Menus/Ventanas/CBoton.h"
#include "Menus/Ventanas/CVentanaChusmas.h"
#include "Menus/Ventanas/CVentanaDatosSesion.h"
#include "Menus/Ventanas/CVentanaEquipos.h"
#include "Menus/Ventanas/CVentanaMensajeInicio.h"
#include "Menus/Ventanas/CVentanaMenuPrincipal.h"
#include "Menus/Ventanas/CVentanaMsgBox.h"
#include "Menus/Ventanas/CVentanaSesiones.h"
#include "Menus/Ventanas/CVentanaUnoPorEquipo.h"
#include "Plataforma/Traza.h"
#include "Red/CPartidaRed.h"
#include "Red/CSesionDirectPlay.h"
#include "Red/CTablaJugadoresRed.h"
#include "Red/CVestibuloRed.h"
#include "utils/Entrada/CEventoEntrada.h"

#include <algorithm>

namespace {
// Frames between two steps: a window that just opened changes its page first.
constexpr int32_t kPausa = 12;

// The two value fields serve several kinds of event: a mouse event carries x and y, a key or
// character event its code and 0. Without a queue the event is dropped.
void Empuja(int32_t codigo, int32_t x, int32_t y) {
    if (!g_pColaEventos) return;
    CEventoEntrada e;
    e.codigo = codigo;
    e.teclaX = x;
    e.repeticionY = y;
    g_pColaEventos->Push(e);
}
// The chat lines players said ("name: text"), among those the history holds: the host waits for each
// player's before it moves on.
int32_t LineasDichas() {
    // Counts lines, not speakers. Each scripted player says one line, so three players give 3; a
    // line without ": " adds 0.
    int32_t n = 0;
    for (int32_t i = 0; const CPartidaRed::CLineaChat* l = GetPartidaRed().GetLineaChat(i); ++i)
        n += l->texto.find(u": ") != std::u16string::npos;
    return n;
}
} // namespace

CGuionVestibulo& GetGuionVestibulo() {
    static CGuionVestibulo guion;
    return guion;
}

// Only stores the part to play; the steps are taken by Frame. The number of rounds is set apart,
// through SetRondas.
void CGuionVestibulo::Activa(bool host, const std::string& direccion, int32_t jugadores, int32_t modo) {
    m_activo = true;
    m_host = host;
    m_direccion = direccion;
    m_jugadores = jugadores;
    m_modo = modo;
    plat::Traza("GuionVestibulo: %s, %s, %d jugadores, modo %d", host ? "anfitrion" : "invitado",
                direccion.c_str(), jugadores, modo);
}

// The pointer is cast without a check, so callers must pass a CBotonImagen; null does nothing. The
// click goes to the centre: x 100 and width 41 give 120. The move is queued first so that the
// press finds the cursor already there.
void CGuionVestibulo::Clic(const void* boton) {
    const auto* b = static_cast<const CBotonImagen*>(boton);
    if (!b) return;
    const CRectangulo& r = b->GetRect();
    const int32_t x = r.x + r.ancho / 2, y = r.y + r.alto / 2;
    Empuja(EV_RATON_MOVER, x, y);
    Empuja(EV_BOTON1_ABAJO, x, y);
    Empuja(EV_BOTON1_ARRIBA, x, y);
}

void CGuionVestibulo::Tecla(int32_t vk) {
    Empuja(EV_TECLA_ABAJO, vk, 0);
    Empuja(EV_TECLA_ARRIBA, vk, 0);
}

void CGuionVestibulo::Texto(const std::string& t) {
    // The cast keeps bytes above 127 positive: 0xE9 is sent as 233, not as -23 where char is
    // signed.
    for (char c : t)
        Empuja(EV_CARACTER, uint8_t(c), 0);
}

// Takes at most one step per call, chosen by the window on show. m_ventana remembers that window,
// m_paso how far its steps have gone and m_espera the frames left to wait. Outside the main menu,
// or while another window is pending, nothing advances.
void CGuionVestibulo::Frame() {
    if (!m_activo || !g_pGestorAplicacion) return;
    auto* pantalla = dynamic_cast<CPantallaMenuPrincipal*>(g_pGestorAplicacion->GetPantalla());
    if (!pantalla) return;
    CVentanaMenu* v = pantalla->GetVentanaActual();
    if (!v || pantalla->GetVentanaPendiente()) return;
    // Returning to a window after another was seen restarts its steps from 0, which is what lets
    // later rounds play the lobby again.
    if (v != m_ventana) {
        m_ventana = v;
        m_paso = 0;
        m_espera = kPausa;
    }
    // A blocked window also stops the countdown, because the decrement is then not evaluated.
    // Unblocked, a wait of 12 lets the step run on the twelfth frame, counting the one that set
    // it.
    if (v->IsBloqueada() || --m_espera > 0) return;
    m_espera = kPausa;
    CVestibuloRed& vest = GetVestibuloRed();
    if (v == pantalla->GetVentanaInicio()) {
        Tecla(27);
    } else if (v == pantalla->GetVentanaPrincipal()) {
        if (m_paso++ == 0)
            Clic(pantalla->GetVentanaPrincipal()->GetBoton(CVentanaMenuPrincipal::MULTIJUGADOR));
    } else if (v == pantalla->GetVentana(IPantallaMenu::VM_CONEXION)) {
        // Step 0 counts the visit once. With one round, visit 1 plays; visit 2 exceeds m_rondas,
        // so it reports 1 game played and does nothing more.
        if (m_paso == 0) {
            m_paso = 1;
            if (++m_entradasConexion > m_rondas) plat::Traza("GuionVestibulo: %d partidas jugadas", m_rondas);
        }
        // After the last game the box that says why it ended stays for the player to read.
        if (m_entradasConexion > m_rondas) return;
        // Back from a game: the box is read and closed first.
        if (const CVentanaMsgBox* caja = v->GetMsgBox(); caja && caja->IsMostrada()) {
            Tecla(13);
            return;
        }
        if (m_paso++ != 1) return;
        // The window keeps the address typed for the first game.
        if (m_entradasConexion == 1) Texto(m_direccion);
        Tecla(13);
    } else if (auto* s = dynamic_cast<CVentanaSesiones*>(v)) {
        if (m_host && m_paso == 0) {
            ++m_paso;
            // The host asks for a new session with a character; the guest's step stays at 0 until
            // a row is listed, so he looks again after each pause.
            Empuja(EV_CARACTER, 'c', 0);
        } else if (!m_host && m_paso == 0 && s->GetNumFilas() > 0) {
            ++m_paso;
            Tecla(13);
        }
    } else if (auto* d = dynamic_cast<CVentanaDatosSesion*>(v)) {
        // The window can be up before the lobby reaches this phase; m_paso is untouched, so the
        // greeting is still to come.
        if (vest.GetFase() != CVestibuloRed::DATOS) return;
        if (m_paso == 0) {
            ++m_paso;
            Texto(m_host ? "hola, soy el anfitrion" : "hola, me uno");
            Tecla(13);
        } else if (m_host && m_paso == 1) {
            // The settings first, one arrow a step: the game's kind, then room for every player.
            const CAjustesVestibulo& a = vest.GetAjustes();
            // The settings are read afresh each step, so a click that has not taken effect is
            // repeated. If each click adds one place, going from 2 to 4 players takes two steps
            // before the wait for players and chat lines.
            if (m_modo == 2 && a.Get(CAjustesVestibulo::MODO) != 1)
                Clic(d->GetFlecha(CAjustesVestibulo::MODO, true));
            else if (m_modo == 1 && a.Get(CAjustesVestibulo::EQUIPOS) != 1)
                Clic(d->GetFlecha(CAjustesVestibulo::EQUIPOS, true));
            else if (a.Get(CAjustesVestibulo::JUGADORES) < m_jugadores)
                Clic(d->GetFlecha(CAjustesVestibulo::JUGADORES, true));
            else if (GetPartidaRed().GetNumJugadoresLista() >= m_jugadores && LineasDichas() >= m_jugadores) {
                ++m_paso;
                Clic(d->GetBoton(CVentanaDatosSesion::CONFIRMA));
            }
        }
    } else if (auto* e = dynamic_cast<CVentanaEquipos*>(v)) {
        PasoEquipos(e);
    } else if (auto* c = dynamic_cast<CVentanaChusmas*>(v)) {
        PasoChusmas(c);
    } else if (auto* u = dynamic_cast<CVentanaUnoPorEquipo*>(v)) {
        int32_t ocupadas = 0;
        for (int32_t p : vest.GetPlazas())
            ocupadas += p != -1;
        // The target is capped at the number of places, or a larger m_jugadores could never be
        // met. A guest has nothing to press here.
        if (m_host && m_paso == 0 && ocupadas >= std::min(m_jugadores, CVestibuloRed::NUM_PLAZAS)) {
            ++m_paso;
            Clic(u->GetBoton(CVentanaUnoPorEquipo::EMPIEZA));
        }
    }
}

void CGuionVestibulo::PasoEquipos(CVentanaEquipos* e) {
    CVestibuloRed& vest = GetVestibuloRed();
    const CSesionDirectPlay* sesion = vest.GetSesion();
    const CTablaJugadoresRed* t = sesion ? sesion->GetTabla() : nullptr;
    if (!t) return;
    const int32_t local = sesion->GetJugadorLocal();
    // Even positions in the table take units 0 to 5 and odd ones 6 to 11: position 3 gives team 1.
    // A player not found (-1) counts as position 0.
    const int32_t equipo = std::max(0, t->FindIndiceJugador(local)) % 2;
    const auto& l = vest.GetLugares();
    int32_t mios = 0;
    for (int32_t id : l)
        mios += id == local;
    // A free unit of the team first; without one and without units, a teammate's (the host gives it
    // while he holds two more).
    for (int32_t i = equipo * 6; i < equipo * 6 + 6; ++i)
        if (l[size_t(i)] == -1) {
            Clic(e->GetLugar(i));
            return;
        }
    // Reached only when the team has no free unit. A player who already holds one asks for nothing
    // more.
    if (mios == 0) {
        for (int32_t i = equipo * 6; i < equipo * 6 + 6; ++i)
            if (l[size_t(i)] != local) {
                Clic(e->GetLugar(i));
                return;
            }
    }
    if (!m_host) return;
    // The host starts when each listed player holds a unit and no unit of either team is free.
    bool todos = true;
    for (int32_t i = 0; i < t->GetNumJugadores(); ++i) {
        bool tiene = false;
        for (int32_t id : l)
            tiene |= id == t->GetJugador(i)->id;
        todos &= tiene;
    }
    for (int32_t id : l)
        todos &= id != -1;
    // m_paso advances only once the other conditions hold, so waiting does not use up the single
    // click on start.
    if (todos && t->GetNumJugadores() >= m_jugadores && m_paso++ == 0) Clic(e->GetBoton(CVentanaEquipos::EMPIEZA));
}

// A negative slot means this player has no crowd to buy for, so there is nothing to do.
void CGuionVestibulo::PasoChusmas(CVentanaChusmas* c) {
    CVestibuloRed& vest = GetVestibuloRed();
    const int32_t r = vest.GetRanuraChusmaLocal();
    if (r < 0) return;
    const CamposRed::CChusmas& ch = vest.GetChusmas();
    if (!vest.IsListoLocal()) {
        // The dearest kind the credits pay for, then ready once none are left.
        const int32_t creditos = ch.creditos[r];
        if (creditos == 0) {
            Clic(c->GetBoton(CVentanaChusmas::LISTO));
            return;
        }
        // Kind 7 is chosen from 8 credits up and kind 0 below: 10 credits pick 7, 5 pick 0.
        // Choosing and buying are separate steps, since the purchase waits until the window shows
        // the wanted kind as chosen.
        const int32_t tipo = creditos >= 8 ? 7 : 0;
        if (c->GetTipoElegido() != tipo)
            Clic(c->GetTipo(tipo));
        else
            Clic(c->GetBoton(CVentanaChusmas::COMPRA));
        return;
    }
    if (!m_host) return;
    int32_t listos = 0;
    for (int32_t k = 0; k < CVestibuloRed::NUM_PLAZAS; ++k)
        listos += ch.jugador[k] != -1 && ch.terminado[k];
    // The host presses the same button twice in all: first to declare himself ready, and here,
    // with enough players ready, to start the game.
    if (listos >= std::min(m_jugadores, CVestibuloRed::NUM_PLAZAS) && m_paso++ == 0)
        Clic(c->GetBoton(CVentanaChusmas::LISTO));
}

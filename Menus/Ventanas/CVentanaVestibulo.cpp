// The lobby windows' shared pump, leaving and chat panel.
#include "Menus/Ventanas/CVentanaVestibulo.h"

#include "EngineGrafico/Fuentes/CFuente.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "Menus/CGraficosMenu.h"
#include "Menus/Ventanas/CBoton.h"
#include "Menus/Ventanas/FilasMenu.h"
#include "Menus/Ventanas/CVentanaMsgBox.h"
#include "Plataforma/Traza.h"
#include "Red/CPartidaRed.h"
#include "Red/CVestibuloRed.h"
#include "utils/Entrada/CEventoEntrada.h"
#include "utils/Textos/CTablaTextos.h"

#include <algorithm>

namespace {
// Gives the lobby windows their common behaviour: each update pumps the shared network lobby, and
// the phase it reaches decides whether the window stays. Bombea covers a session that ends by
// itself and Sale a player who leaves; both end the program if a lobby launched it and return to
// the session list otherwise. The chat panel draws lines kept by the network game, with m_scroll
// counting back from the newest. Derived windows add their buttons, their texts through DrawTextos
// and their actions through OnBoton.
constexpr int32_t kChatX = 124, kChatPaso = 10, kCampoY = 532;
} // namespace

int32_t CVentanaVestibulo::InitVestibulo(IPantallaMenu* dueno, int32_t tipoDueno, const char16_t* nombre,
                                         const CRectangulo& rect, bool conChat, const char* titulo) {
    // This is a virtual call, so the derived window drops its own button pointers too before
    // anything is built.
    Destroy();
    if (InitMenu(dueno, tipoDueno, nombre, rect) != 0) return 1;
    m_titulo = CreaEtiqueta(this, titulo, kColorTitulo);
    m_conChat = conChat;
    if (conChat) {
        // The terminal font may not be loaded; the menu font then takes its place, here and in
        // DrawChat, which must choose alike.
        m_chat.Init(g_pFuentes[FUENTE_TERMINAL3] ? g_pFuentes[FUENTE_TERMINAL3] : FuenteMenu(), kChatX,
                    kCampoY, kMaxChat, 560, u" ", kColorBoton, false, 0);
        m_chatArriba = CreaBotonTexto(u"+");
        m_chatArriba->SetRectCentro(700, 460, 16, 25);
        m_chatAbajo = CreaBotonTexto(u"-");
        m_chatAbajo->SetRectCentro(700, 522, 16, 25);
    }
    return 0;
}

CBotonImagen* CVentanaVestibulo::CreaBotonTexto(const char16_t* texto) {
    auto* b = new CBotonImagen;
    b->Init();
    b->m_fuente = FuenteMenu();
    b->SetTexto(texto);
    b->SetSonidos(PackCodigo("SMEB"), PackCodigo("SMCB"));
    b->SetColor(kColorBoton);
    AddHijo(b);
    return b;
}

void CVentanaVestibulo::ColocaTitulo(int32_t elemento, int32_t pagina) {
    if (!m_titulo) return;
    m_titulo->SetRect({287, 194, 226, 41});
    if (CGraficosMenu* g = GetGraficosMenu())
        g->SetElementoEtiqueta(elemento, pagina, m_titulo, 14, -1, -1, true, -1, -1, 100, 1.0f);
}

// Sets the full menu rectangle and resets the chat view, the part of opening common to the lobby
// windows.
void CVentanaVestibulo::AbreVestibulo() {
    SetRect({0, 0, 800, 600});
    AbreChat();
}

// Only the host may start, so a client's start button is hidden and the focus goes to the cancel
// button instead.
void CVentanaVestibulo::AbreUnidades(CBotonImagen* empieza, CBotonImagen* cancela, const char* ventana) {
    AbreVestibulo();
    const bool host = Vestibulo().IsHost();
    empieza->m_bVisible = host;
    SetFocoNavegable(host ? empieza : cancela);
    plat::Traza("Vestibulo: ventana de %s (%s)", ventana, host ? "anfitrion" : "cliente");
}

bool CVentanaVestibulo::BombeaUnidades() {
    // Once the game has begun the pump is not run from here, because Bombea comes second and is
    // skipped.
    return Vestibulo().GetFase() != CVestibuloRed::EMPEZADA && Bombea();
}

std::u16string CVentanaVestibulo::GetNombreOLibre(int32_t id) {
    // An id of -1 marks a free place and is not looked up; an id that matches no player is shown
    // as free as well. Names are cut to 15 UTF-16 units, so one of 20 loses its last 5.
    const CPartidaRed::CJugadorLista* j = id == -1 ? nullptr : GetPartidaRed().FindJugador(id);
    return j ? j->nombre.substr(0, 15) : std::u16string(TextoGlobal(PackCodigo("MNUL")));
}

void CVentanaVestibulo::Destella(int32_t elemento) {
    if (CGraficosMenu* g = GetGraficosMenu()) g->Destello(elemento);
}

// The scroll buttons are only forgotten here, having been added as children. Null pointers also
// mean a window without chat, which Notify has to allow for.
void CVentanaVestibulo::Destroy() {
    m_chat.Free();
    m_chatArriba = m_chatAbajo = nullptr;
    m_titulo = nullptr;
    CVentanaMenu::Destroy();
}

CVestibuloRed& CVentanaVestibulo::Vestibulo() const {
    return GetVestibuloRed();
}

const CFuente* CVentanaVestibulo::FuenteMenu() {
    return g_pFuentes[FUENTE_MENU];
}

void CVentanaVestibulo::AbreChat() {
    m_scroll = 0;
    // Takes the present line count as seen, so only lines added after opening reset the scroll.
    m_lineasVistas = GetPartidaRed().GetLineasAnadidas();
    if (m_conChat) m_chat.SetTexto(u"");
}

// Runs one step of the lobby and returns whether the window should go on. After false the caller
// must do nothing more with the window, since another one has been asked for or the program is
// ending.
bool CVentanaVestibulo::Bombea() {
    CVestibuloRed& v = Vestibulo();
    v.Update();
    // A received line brings the history back to the newest lines.
    if (GetPartidaRed().GetLineasAnadidas() != m_lineasVistas) {
        m_lineasVistas = GetPartidaRed().GetLineasAnadidas();
        m_scroll = 0;
    }
    // The phase is read after the update, so a session lost in this very step is noticed at once.
    if (v.GetFase() == CVestibuloRed::SESIONES || v.GetFase() == CVestibuloRed::NINGUNA) {
        // A program a lobby started has no session list to go back to: it ends.
        if (v.IsLanzadoLobby()) {
            plat::Traza("Vestibulo: la sesion del lobby se perdio; el programa termina");
            if (GetDueno()) GetDueno()->Salir();
        } else if (GetDueno()) {
            GetDueno()->AbrirVentana(IPantallaMenu::VM_SESIONES);
        }
        return false;
    }
    return true;
}

// The player's own way out. A launched program disconnects and ends; otherwise the session is
// closed before its list is opened.
void CVentanaVestibulo::Sale() {
    if (Vestibulo().IsLanzadoLobby()) {
        plat::Traza("Vestibulo: se sale del lobby; el programa termina");
        Vestibulo().Desconecta();
        if (GetDueno()) GetDueno()->Salir();
        return;
    }
    plat::Traza("Vestibulo: se sale a la lista de sesiones");
    Vestibulo().Cierra();
    if (GetDueno()) GetDueno()->AbrirVentana(IPantallaMenu::VM_SESIONES);
}

// Shows a one-button notice; its answer returns to Notify as kPeticionAviso.
void CVentanaVestibulo::Avisa(const char* codigo) {
    plat::Traza("Vestibulo: aviso %s", codigo);
    ShowMsgBox(CVentanaMsgBox::UN_BOTON, PackCodigo(codigo), kPeticionAviso, 0, int32_t(PackCodigo("MBOK")));
}

void CVentanaVestibulo::DrawTexto(CSuperficieDibujo* s, int32_t x, int32_t y, uint32_t color,
                                  const char16_t* texto) const {
    const CFuente* f = FuenteMenu();
    // y is the top of the text, so the font's ascent is added to reach the line it is drawn on. A
    // missing surface, font or text draws nothing.
    if (s && f && texto) s->DrawTexto(f, x, y + f->GetAscenso(), color, texto, 1);
}

void CVentanaVestibulo::Draw(CSuperficieDibujo* superficie) {
    // A message box shown is drawn last, so that no text of the window crosses it.
    CVentanaMsgBox* caja = GetMsgBox();
    // Goes through a copy of the child list, so a change to the list during drawing does not break
    // the loop, and IsHijo skips a child removed meanwhile.
    for (V_Ventana* h : std::vector<V_Ventana*>(GetHijos()))
        if (h != caja && IsHijo(h)) h->Draw(superficie);
    DrawChat(superficie);
    DrawTextos(superficie);
    GetPartidaRed().DrawLobby(superficie);
    if (caja && IsHijo(caja)) caja->Draw(superficie);
}

void CVentanaVestibulo::DrawChat(CSuperficieDibujo* superficie) {
    if (!m_conChat || !superficie) return;
    const CFuente* f = g_pFuentes[FUENTE_TERMINAL3] ? g_pFuentes[FUENTE_TERMINAL3] : FuenteMenu();
    if (!f) return;
    const CPartidaRed& p = GetPartidaRed();
    // Lines a font's height apart (never closer than 10 pixels), as many as fit above the typing field.
    const int32_t paso = std::max(kChatPaso, f->GetAltoLinea());
    // The division gives the whole rows that fit: 65 pixels at a step of 12 give 5. The clamp
    // keeps at least one row and at most kFilasChat.
    const int32_t filas = std::clamp((kCampoY - m_chatY) / paso, 1, kFilasChat);
    for (int32_t i = 0; i < filas; ++i) {
        const CPartidaRed::CLineaChat* l = p.GetLineaChat(m_scroll + filas - 1 - i);
        if (l && !l->texto.empty())
            superficie->DrawTexto(f, m_chatX, m_chatY + f->GetAscenso() + i * paso, l->color, l->texto.c_str(),
                                  1);
    }
    m_chat.Draw(superficie);
}

bool CVentanaVestibulo::OnTecla(int32_t contexto, const CEventoEntrada& evento) {
    (void)contexto;
    // While a message box blocks the window, no key may reach the chat or leave the lobby.
    if (IsBloqueada() || !evento.IsTeclado()) return false;
    if (evento.codigo == EV_TECLA_ABAJO && evento.modificadores == 0) {
        switch (evento.teclaX) {
        case 27:
            Sale();
            return true;
        case 13:
            if (!m_conChat) return false;
            // The text is sent first, as the next line replaces it in the field.
            Vestibulo().EnviaChat(m_chat.GetTexto());
            m_chat.SetTexto(u" ");
            return true;
        // Taken here without effect, so these keys never reach the chat field.
        case 38:
        case 40:
            return true;
        default:
            break;
        }
    }
    if (!m_conChat) return false;
    bool tratado = false;
    // Everything else goes to the typing field, which reports through tratado whether it used the
    // event.
    m_chat.OnInput(evento, &tratado);
    return tratado;
}

bool CVentanaVestibulo::OnMouse(int32_t contexto, const CEventoEntrada& evento) {
    if (IsBloqueada()) return false;
    // In a program a lobby started the right button is a click like any other.
    if (evento.codigo == EV_BOTON2_ABAJO && !Vestibulo().IsLanzadoLobby()) {
        Sale();
        return true;
    }
    return CVentanaMenu::OnMouse(contexto, evento);
}

void CVentanaVestibulo::Notify(void* fuente, int32_t codigo, int32_t valor) {
    (void)valor;
    // The notice's answer is let through before the blocked test, so the focus can return.
    if (fuente == this && codigo == kPeticionAviso) {
        RestoreFoco();
        return;
    }
    if (IsBloqueada() || codigo != NOTIFICA_CLIC) return;
    // The test for a null source matters: in a window without chat m_chatArriba is null, and a
    // null source would otherwise match it.
    if (fuente && fuente == m_chatArriba) {
        ++m_scroll;
        return;
    }
    if (fuente && fuente == m_chatAbajo) {
        // Scroll 0 is the newest line, so the view stops there.
        if (m_scroll > 0) --m_scroll;
        return;
    }
    // What is left is a click that is not the chat's, and the derived window decides what it does.
    OnBoton(fuente);
}

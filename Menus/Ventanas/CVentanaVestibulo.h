// What the network lobby's windows share: the lobby's pump at each update, the way back to the session
// list (Escape, the right button), and the chat panel (the typing field, Enter sends "name: text", the
// history drawn newest at the bottom with its two scroll buttons). Session names, player names and
// chat lines from other machines are drawn as text only.
#pragma once

#include "Menus/Ventanas/CCampoTexto.h"
#include "Menus/Ventanas/CVentanaMenu.h"

#include <string>

// The lobby's two-team and crowd unit windows, by their place in the main menu screen's table, past
// the windows every menu owner knows.
constexpr int32_t VM_EQUIPOS = IPantallaMenu::NUM_VM;
constexpr int32_t VM_CHUSMAS = IPantallaMenu::NUM_VM + 1;
constexpr int32_t NUM_VM_VESTIBULO = IPantallaMenu::NUM_VM + 2;

class CBotonImagen;
class CBotonTexto;
class CVestibuloRed;

class CVentanaVestibulo : public CVentanaMenu {
public:
    static constexpr int32_t kMaxChat = 120;
    static constexpr int32_t kFilasChat = 7;
    // The notices the lobby gives, as message boxes of one button.
    static constexpr int32_t kPeticionAviso = 30;

    ~CVentanaVestibulo() override { CVentanaVestibulo::Destroy(); }
    void Destroy() override;
    // The children, the chat, the window's own texts, and over them all the message box.
    void Draw(CSuperficieDibujo* superficie) final;
    bool OnTecla(int32_t contexto, const CEventoEntrada& evento) override;
    bool OnMouse(int32_t contexto, const CEventoEntrada& evento) override;
    void Notify(void* fuente, int32_t codigo, int32_t valor) override;

    int32_t GetScrollChat() const { return m_scroll; }
    const char16_t* GetTextoChat() const { return m_chat.GetTexto(); }
    CBotonImagen* GetBotonChat(int32_t i) const { return i == 0 ? m_chatArriba : m_chatAbajo; }

protected:
    // A lobby window with or without the chat panel, under its title (a text code).
    int32_t InitVestibulo(IPantallaMenu* dueno, int32_t tipoDueno, const char16_t* nombre,
                          const CRectangulo& rect, bool conChat, const char* titulo);
    // The title in its place, handed to the menu's graphics as element `elemento` of page `pagina`.
    void ColocaTitulo(int32_t elemento, int32_t pagina);
    // Opening: the window takes the whole screen and the chat starts afresh.
    void AbreVestibulo();
    // The unit windows' opening: the start button only for the host, the focus on it (on cancel for
    // the others), and the trace line naming the window.
    void AbreUnidades(CBotonImagen* empieza, CBotonImagen* cancela, const char* ventana);
    void AbreChat();
    // Where the chat history's top line starts (the settings window draws it beside the players).
    void SetPosicionChat(int32_t x, int32_t y) {
        m_chatX = x;
        m_chatY = y;
    }
    // The lobby's pump; false when the window was left (the lobby went back to the session list).
    bool Bombea();
    // The unit windows' pump: nothing more once the game has started.
    bool BombeaUnidades();
    // The name a slot shows: its player's (cut to 15 characters), or "MNUL" when free.
    static std::u16string GetNombreOLibre(int32_t id);
    // The menu graphics' flash of one element.
    void Destella(int32_t elemento);
    // Back to the session list (the session closes).
    virtual void Sale();
    // A small button of the lobby (arrows, slots, kinds, rows) with a text of its own in the menu font and
    // colour, outside the keyboard's navigation list.
    CBotonImagen* CreaBotonTexto(const char16_t* texto);
    // A lobby notice shown in a message box of one button.
    void Avisa(const char* codigo);
    // One of the window's own buttons was clicked.
    virtual void OnBoton(void* fuente) { (void)fuente; }
    CVestibuloRed& Vestibulo() const;
    static const CFuente* FuenteMenu();
    void DrawTexto(CSuperficieDibujo* s, int32_t x, int32_t y, uint32_t color, const char16_t* texto) const;
    // The texts a lobby window draws over its children.
    virtual void DrawTextos(CSuperficieDibujo* /*superficie*/) {}
    void DrawChat(CSuperficieDibujo* superficie);

    CBotonTexto* m_titulo = nullptr;

private:
    bool m_conChat = false;
    CCampoTexto m_chat;
    int32_t m_scroll = 0;
    int32_t m_chatX = 124, m_chatY = 460;
    int32_t m_lineasVistas = 0;
    CBotonImagen* m_chatArriba = nullptr;
    CBotonImagen* m_chatAbajo = nullptr;
};

// The base of every menu window: its owner screen, the keyboard navigation list of its buttons, the
// opening and closing notices, the input lock while the owner's graphics set changes page, and the
// message box it opens.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Interfaz/Ventanas/V_Ventana.h"
#include "Menus/Ventanas/OyenteVentana.h"

class CGraficosMenu;
class CSistemaVentanas;
class CVentanaMsgBox;
class CVentanaMenu;
class CBotonImagen;

// What a menu window asks of the screen that owns it.
class IPantallaMenu {
public:
    virtual ~IPantallaMenu() = default;
    // A window switch at the screen's next update; null empties the root at once.
    virtual void SetVentana(CVentanaMenu* ventana) = 0;
    virtual CGraficosMenu* GetGraficosMenu() = 0;
    // The player slot starts its current mission (the catalogue's first main mission when it has none).
    virtual void StartMision(bool directo) = 0;
    // The program ends after the current frame.
    virtual void Salir() = 0;
    // The main menu (the screens that are not it post the return to it).
    virtual void VolverMenu() = 0;

    // The end-of-mission screen's: the score of the mission that ended, the text given with the end, and
    // what follows the score (the next mission of the catalogue, else the main menu).
    virtual void MostrarPuntuacion() {}
    virtual const char16_t* GetTextoFin() const { return u""; }
    virtual void SiguienteMisionOMenu() {}
    // The end-of-mission screen's background: a picture of a menu library, kept until the next window.
    virtual void SetFondo(const char* /*libreria*/, const char* /*imagen*/) {}
    // The game options' performance test: the main menu measures its frames, sets the detail preset and
    // comes back on the options; other owners have none.
    virtual void PruebaRendimiento() {}
    // The end-of-mission screen's actions, which a network game takes its own way: the mission again,
    // and the profile's quick save (false when none loads).
    virtual void ReiniciarMision() { StartMision(true); }
    virtual bool CargarRapida() { return false; }
    virtual bool IsPartidaRed() const { return false; }
    // The main menu screen's: its music on or off (a window with music of its own turns it off), and the
    // application's cursor drawn or not.
    virtual void SetMusicaMenu(bool /*activa*/) {}
    virtual void SetCursorDibujado(bool /*dibujado*/) {}
    // Back to the main menu window (a switch at the screen's next update).
    virtual void AbrirMenuPrincipal() {}
    virtual void AbrirCreditos() {}
    // The main menu screen's other windows, by their place in its table (a switch at the next update;
    // a window the screen does not have leaves the current one).
    enum VentanaMenu : int32_t {
        VM_UN_JUGADOR = 0,
        VM_NUEVO_PERFIL,
        VM_PERFILES,
        VM_CAMPANAS,
        VM_BRIEFING,
        VM_TUTORIALES,
        VM_MISIONES,
        VM_DIFICULTAD,
        VM_CONDECORACIONES,
        // The network lobby: connection, session list, game settings, unit places.
        VM_CONEXION,
        VM_SESIONES,
        VM_DATOS_SESION,
        VM_UNO_POR_EQUIPO,
        NUM_VM
    };
    virtual void AbrirVentana(int32_t /*cual*/) {}
    // The main menu screen's background: none, or a video of "DATA\DADED\".
    virtual void ClearFondo() {}
    virtual void SetFondoVideo(const char* /*nombre*/, uint32_t /*opciones*/) {}
    // The current profile's quick save; false when it has none.
    virtual bool LoadQuickSave() { return false; }

    // Saved games: the profile's slot loads (false when its file is missing: the window stays), the
    // load window opens, and a window of the saved-game and option windows goes back to the one it came
    // from (the in-game menu, the single-player menu, the failure window).
    virtual bool CargarPartida(int32_t /*slot*/) { return false; }
    virtual void AbrirCargarPartida() {}
    virtual void VolverVentana() {}
    // The in-game menu screen's: back to the game, out to the main menu, the mission from its start,
    // the quick save, the thumbnail of the game taken on opening (null when none), and its windows.
    virtual void VolverAlJuego() {}
    virtual void SalirAlMenu() {}
    virtual void Reiniciar() {}
    virtual void SaveQuickSave() {}
    virtual const uint16_t* GetMiniatura() const { return nullptr; }
    enum VentanaJuego : int32_t {
        VJ_MENU = 0,
        VJ_CARGAR,
        VJ_GUARDAR,
        VJ_OPCIONES,
        VJ_VIDEO,
        VJ_SONIDO,
        VJ_JUEGO,
        VJ_TECLAS,
        NUM_VJ
    };
    virtual void AbrirVentanaJuego(int32_t /*cual*/) {}
    // The input mapper reads the player's key-mapping file again (the key window wrote it).
    virtual void RecargaTeclas() {}
    // The network in-game menu screen's: leave the network game, restart its mission for every player,
    // and whether this machine may restart it (outside a network game, or hosting it).
    virtual void AbandonarPartida() {}
    virtual void ReiniciarRed() {}
    virtual bool IsAnfitrion() const { return true; }
};

class CVentanaMenu : public V_Ventana, public IOyenteVentana {
public:
    static constexpr uint32_t kColorBoton = 0xff9e8f7a;
    static constexpr uint32_t kColorTitulo = 0xff000000;
    static constexpr uint32_t kColorInactivo = 0xff4b463c;

    CVentanaMenu() = default;
    ~CVentanaMenu() override;

    // Builds the window over the rectangle for its owner. 0 when created, 1 otherwise.
    int32_t InitMenu(IPantallaMenu* dueno, int32_t tipoDueno, const char16_t* nombre,
                     const CRectangulo& rect);
    void Destroy() override;

    void AddNavegable(V_Ventana* hijo);
    void ClearNavegables();
    // 0 when the child is in the navigation list and now highlighted; non-zero changes nothing.
    int32_t SetFocoNavegable(V_Ventana* hijo);
    // Up (38) and down (40) step the highlight through the list, wrapping; other keys keep the index.
    void MoverFoco(int32_t tecla);
    void RestoreFoco();
    // The owner screen makes the window current, or replaces it.
    void Abrir();
    void Cerrar();
    virtual void OnAbrir() {}
    virtual void OnCerrar() {}
    // A menu button as every menu window makes it: the text of the code, the menu font and sounds, added
    // as a child and to the navigation list; with `colorMenu` the menu's text colour.
    CBotonImagen* CreaBoton(const char* codigo, bool colorMenu);
    // "BOTONES_MENUS_ANCHOTES": the main buttons are 324 pixels wide instead of 225.
    static bool IsBotonesAnchos();
    // Presses the child under the mouse, else the highlighted one; false when there is none.
    bool PulsaHijo();
    // Opens this window's message box (made on the first request) with the text of a four-character code.
    // kind: 0 text only, 1 yes/no, 2 one button, 3 and 4 countdowns. Returns the answer field.
    int32_t ShowMsgBox(int32_t modo, uint32_t texto, int32_t peticion, int32_t defecto = 0,
                       int32_t textoPrimero = -1, int32_t textoSegundo = int32_t(0x4d424e4f) /* MBNO */,
                       uint32_t titulo = 0);
    // The same box with a text of its own (a reason the game gave), one button.
    void ShowMsgBoxTexto(const char16_t* texto, int32_t peticion);
    CVentanaMsgBox* GetMsgBox() const { return m_msgBox; }

    // The owner's graphics set; null when the owner has none.
    CGraficosMenu* GetGraficosMenu() const;
    // Input is ignored while the graphics set changes page.
    bool IsBloqueada() const;
    IPantallaMenu* GetDueno() const { return m_dueno; }
    int32_t GetTipoDueno() const { return m_tipoDueno; }
    V_Ventana* GetNavegableActual() const { return m_navegableActual; }
    const std::vector<V_Ventana*>& GetNavegables() const { return m_navegables; }

    void Notify(void*, int32_t, int32_t) override {}

    // What the window system's owner does with the held buttons when a window opens.
    using FuncionResetEntrada = void (*)();
    static void SetResetEntrada(FuncionResetEntrada f) { s_resetEntrada = f; }

private:
    IPantallaMenu* m_dueno = nullptr;
    int32_t m_tipoDueno = 0;
    std::vector<V_Ventana*> m_navegables;
    V_Ventana* m_navegableActual = nullptr;
    bool m_bRecorriendo = false;
    // The message box, made on the first request.
    void CreaMsgBox();
    CVentanaMsgBox* m_msgBox = nullptr;
    std::u16string m_textoMsgBox;
    static FuncionResetEntrada s_resetEntrada;
};

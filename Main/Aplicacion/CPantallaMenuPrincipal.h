// The main menu screen (screen 3): the front end between missions. Entering it ends any running
// mission; it shows one menu window at a time over its looping background video and the menu graphics
// set, and keeps the menu music playing.
#pragma once

#include "Main/Aplicacion/CPantallaVentanas.h"

#include <string>

class CFondoVideoMenu;
class CVentanaCreditos;
class CVentanaMenuPrincipal;
class CVentanaMensajeInicio;

class CPantallaMenuPrincipal : public CPantallaVentanas {
public:
    // The input tag of the main menu's windows.
    static constexpr int32_t kContexto = 5;
    // Its windows: those every menu owner names, then the lobby's two-team and crowd windows.
    static constexpr int32_t NUM_VENTANAS = NUM_VM + 2;
    // The option windows: options, video, sound, game and keys.
    static constexpr int32_t kNumOpciones = NUM_VJ - VJ_OPCIONES;
    // The windows an entry may open instead of the main menu window, first set first.
    enum Abre : int32_t {
        ABRE_MENSAJES_INICIO = 0,
        ABRE_CREDITOS,
        ABRE_OPCIONES,
        ABRE_TUTORIALES,
        ABRE_SELECCION_MISION,
        ABRE_UN_JUGADOR,
        ABRE_UN_JUGADOR2,
        NUM_ABRE
    };
    enum TipoFondo : int32_t { FONDO_NINGUNO = 0, FONDO_LIBRERIA = 1, FONDO_VIDEO = 3, FONDO_LIBERADO = 4 };
    static constexpr const char* kMusica = "MENU_PRINCIPAL.OGC";
    static constexpr const char* kVideoFondo = "M_FONDOMENU.BIK";

    CPantallaMenuPrincipal();
    ~CPantallaMenuPrincipal() override;

    int Init();
    void Free();
    void Update() override;
    void Draw(CSuperficieDibujo* superficie) override;
    void Enter() override;
    void Leave() override;
    void RestoreRecursos() override;

    // The next entry opens that window (when it exists).
    void SetAbre(int32_t abre, bool activo = true) {
        if (abre >= 0 && abre < NUM_ABRE) m_abre[abre] = activo;
    }
    void PideOpciones() { SetAbre(ABRE_OPCIONES); }
    void PideSeleccionMision() { SetAbre(ABRE_SELECCION_MISION); }

    // Menu music: allowed or not; while allowed it follows the configuration's music switch.
    void SetMusicaPermitida(bool permitida);
    void StopMusica();
    void UpdateMusica();
    void SetVolumenMusica(float volumen);
    // The background: none, or a video of "DATA\DADED\" (restarted unless one still plays).
    void SetFondoVideo(const char* nombre, uint32_t opciones) override;
    void ClearFondo() override;

    void StartMision(bool directo) override;
    void SetMusicaMenu(bool activa) override { SetMusicaPermitida(activa); }
    void SetCursorDibujado(bool dibujado) override;
    void PruebaRendimiento() override;
    void AbrirMenuPrincipal() override;
    void AbrirCreditos() override;
    void AbrirVentana(int32_t cual) override;
    bool LoadQuickSave() override;
    void AbrirCargarPartida() override;
    bool CargarPartida(int32_t slot) override;
    void VolverVentana() override;
    void AbrirVentanaJuego(int32_t cual) override;
    void RecargaTeclas() override;
    CVentanaMenu* GetVentanaOpciones(int32_t i) const { return i >= 0 && i < kNumOpciones ? m_opciones[i] : nullptr; }
    CVentanaMenu* GetVentana(int32_t cual) const {
        return cual >= 0 && cual < NUM_VENTANAS ? m_ventanas[cual] : nullptr;
    }

    CVentanaMenuPrincipal* GetVentanaPrincipal() const { return m_principal; }
    CVentanaCreditos* GetVentanaCreditos() const { return m_creditos; }
    CVentanaMensajeInicio* GetVentanaInicio() const { return m_inicio; }
    uint32_t GetMusica() const { return m_musica; }
    bool IsMusicaPermitida() const { return m_bMusicaPermitida; }
    int32_t GetTipoFondo() const { return m_tipoFondo; }
    const CFondoVideoMenu* GetVideoFondo() const { return m_video; }

protected:
    int32_t GetPagina(const CVentanaMenu* ventana) const override;

private:
    // The menu music's keep-alive: started when it should play and does not, stopped when switched off.
    void MantenMusica();
    void FreeFondo();

    CVentanaMenuPrincipal* m_principal = nullptr;
    CVentanaCreditos* m_creditos = nullptr;
    CVentanaMensajeInicio* m_inicio = nullptr;
    CVentanaMenu* m_cargar = nullptr;
    // The other windows, by their place in IPantallaMenu's table.
    CVentanaMenu* m_ventanas[NUM_VENTANAS] = {};
    CVentanaMenu* m_opciones[kNumOpciones] = {};
    bool m_abre[NUM_ABRE] = {};
    uint32_t m_musica = 0;
    bool m_bMusicaPermitida = false;
    bool m_bMusicaFallida = false;
    int32_t m_tipoFondo = FONDO_NINGUNO;
    CFondoVideoMenu* m_video = nullptr;
};

// The application object: the numbered screens and the current one, the one pending request, the
// input mapper, the routing of input events, the cursor switches and the frame timing.
#pragma once

#include <cstdint>

#include "EngineGrafico/Cache/CFactoriaGRL.h"
#include "EngineGrafico/Render/CEfectosPantalla.h"
#include "Juego/Mision/IAplicacionMision.h"
#include "Main/Aplicacion/CLibreriaIntendencia.h"
#include "Main/CLimitadorFotogramas.h"

#include <string>

struct CEventoEntrada;
struct CDescModoVideo;
struct CRegistro32;
struct CEstadisticasFin;
class CPantalla;
class CPeticionAplicacion;
class CMapeadorInput;
class CSuperficieDibujo;
class CCatalogoMisiones;
class CGestorCursores;
class CCursorDibujado;
class CLibreriaGrafica;
class CHiloVideoBink;
class CHiloVideoAnimacion;

constexpr int NUM_PANTALLAS = 18; // screens are numbered 1 to 18

// The play settings that recordings keep and restore: three groups of five debug switches, the copy
// of ACUBIERTO and the separate switch.
struct CAjustesAplicacion {
    uint8_t grupos[3][5] = {};
    uint8_t aCubierto = 0;
    uint8_t switchSuelto = 0;
};

// The quick save of the mapped actions and of the command line: in the install folder itself.
constexpr const char* kFicheroPartidaRapida = "QS.SAV";
// A quick save taken while recording: the game beside it, and the recording so far with its header
// under OUTPUT, from which a quick load goes on recording.
constexpr const char* kFicheroPartidaGrabacion = "QLOADROL.SAV";
constexpr const char* kCopiaGrabacion = "QLOAD.ROL";
constexpr const char* kCabeceraGrabacion = "ROLSTAT.DAT";

class CGestorAplicacion : public IAplicacionMision {
public:
    // Screens of later subsystems plug in here: the maker gives the screen for a number (or none, which
    // leaves the slot empty) and 0, or a non-zero result when the screen failed to initialise.
    using FabricaPantalla = int (*)(int numero, CPantalla** pantalla);
    // Null puts back the default maker, which gives the game screens only.
    static void SetFabricaPantallas(FabricaPantalla fabrica);

    CGestorAplicacion();
    ~CGestorAplicacion() override;
    CGestorAplicacion(const CGestorAplicacion&) = delete;
    CGestorAplicacion& operator=(const CGestorAplicacion&) = delete;

    void Clear();
    int Init(CCatalogoMisiones* catalogo);
    void Free();
    void Step();
    void Paint(CSuperficieDibujo* superficie);
    void RestoreRecursos();
    bool IsInicializado() const { return m_bInicializado; }
    CCatalogoMisiones* GetCatalogoMisiones() const { return m_pCatalogo; }

    // Screens.
    CPantalla* GetPantalla() const;
    CPantalla* GetPantalla11() const { return GetPantallaNum(11); }
    CPantalla* GetPantallaNum(int numero) const;
    void SetPantalla(int numero, CPantalla* pantalla); // owned from then on; 7 and 8 stay empty
    int CambiaPantalla(int numero, void* argumento);
    int GetNumPantalla() const { return m_numPantalla; }
    int GetNumPantallaAnterior() const { return m_numPantallaAnterior; }
    bool IsPantallaCargaMision() const { return m_numPantalla == 10 || m_numPantalla == 11; }
    void ForwardPantallaActual(int32_t valor);
    // A message of the mission script (at most 31 characters reach the screen) and a mission event.
    void ForwardPantallaActual(const char* texto);
    void ForwardEventoPantalla(uint32_t codigo);
    void ForwardPantallaActual2(int32_t valor);

    // Input.
    void ProcessEventoEntrada(const CEventoEntrada& evento);
    void OnRatonFuera();
    void OnCapturaPerdida();
    void SetEntradaActiva(bool activa);
    bool IsEntradaActiva() const { return m_bEntradaActiva; }
    bool IsDesarrollador() const { return m_bDesarrollador; }
    void SetDesarrollador(bool desarrollador) { m_bDesarrollador = desarrollador; }
    bool IsRatonDentro() const { return m_bRatonDentro; }
    void GetPosicionRaton(int32_t* x, int32_t* y) const;

    // Cursor.
    void SetCursorDibujado(bool dibujado) override;
    bool IsCursorDibujado() const { return m_bCursorDibujado; }
    bool IsCursorConvertido() const { return m_bCursorConvertido; }
    void SetCursorConvertido(bool convertido);
    void SetPosicionCursor(int32_t x, int32_t y);
    void SetCursor(int id);
    int GetCursorActual() const { return m_cursorActual; }
    CGestorCursores* GetGestorCursores() const { return m_pCursores; }
    CCursorDibujado* GetCursorDibujado() const { return m_pCursorDibujado; }
    // Draws the current cursor at the mouse position into a surface of the world view.
    void DrawCursorEnSuperficie(CSuperficieDibujo* superficie);
    void SetCapturaRaton();
    void ReleaseCapturaRaton();

    // Display.
    void SetPantallaCompleta(bool pantallaCompleta);
    void SwitchPantallaCompleta();
    void OnCambioModo(const CDescModoVideo& modo);

    // Debug switches and the play settings of recordings.
    void ToggleSwitch(int i) override;
    void ToggleSwitchesTodos();
    void ToggleSwitchSuelto();
    int GetPrimerSwitch() const;
    bool ConsumeTurnoEspera() override;
    void SetPasoAPaso(bool activo, int32_t turnos);
    CAjustesAplicacion GetAjustes() const { return m_ajustes; }
    void SetAjustes(const CAjustesAplicacion& ajustes) { m_ajustes = ajustes; }

    // Requests, executed at the start of the next frame; a new one only replaces a pending one of
    // strictly lower priority.
    void PostCambioPantalla(int numero, void* argumento);
    // The switch, then the event given to the screen it opened.
    void PostCambioPantallaConEvento(int numero, const CEventoEntrada& evento);
    void PostVolverMenu();
    void PostVolverAlJuego();
    // Back to the game with the key that ended a visit, which then does its own work there.
    void PostVolverAlJuegoConEvento(const CEventoEntrada& evento);
    // The screen a visit returns to: the network game, the tutorial on a visit, or the mission.
    int GetPantallaJuego() const;
    void PostMenuJuego();
    void PostAyuda();
    void PostPantallaPrueba();
    // A special object's picture (its file) on the picture screen.
    void PostObjetoEspecial(const char* fichero);
    void PostPeticionMision(int32_t mision, bool preview, bool video) override;
    void PostMisionRed(int32_t mision) override;
    void PostReiniciaMisionRed();
    void PostMisionGrabando(int32_t mision, const char* fichero, uint8_t a, uint8_t b) override;
    void PostReproduccion(const char* fichero, const char* carpeta, uint8_t b1, uint8_t b2, uint8_t b3,
                          uint8_t b4, uint8_t b5) override;
    void PostSecuencia(const char* guion, int32_t valor);
    void PostCargaPartida(const char* fichero) override;
    void PostGrabaPartida(const char* fichero) override;
    void PostFinMision(int32_t forma, const char16_t* texto1, const char16_t* texto2) override;
    void SetProgresoCarga(int32_t tabla, int32_t paso, int32_t porcentaje) override;
    void SetPasoInformeCarga(int32_t paso) override;
    void StartProgresoGrabacion() override;
    void EndProgresoGrabacion() override;
    // The in-game menu's picture of the game while that menu is open.
    const uint16_t* GetMiniatura() const override;
    const char* GetTextoVersion() const override;
    void PostMensaje(int32_t valor, const char16_t* texto1, const char16_t* texto2);
    void PostMensajeObjeto(int32_t valor, void* objeto);
    void PostPantalla13();
    void PostPruebaRendimiento();
    void OfrecePeticion(CPeticionAplicacion* peticion);
    const CPeticionAplicacion* GetPeticionPendiente() const { return m_pPeticion; }

    // The controller reader's 32-byte state, copied into `registro` when the reader keeps one.
    void GetEstadoMando(CRegistro32* registro) const;
    // The supply-depot library that the interface reads, or null when it was not found.
    CLibreriaGrafica* GetLibreriaIntendencia() const { return m_intendencia.GetLibreria(); }

    // The input mapper.
    CMapeadorInput* GetMapeador() const { return m_pMapeador; }
    void ResetMapeador();
    int RecargaMapeador();

    // Frame timing.
    void LimitaFotograma();
    void UpdateEstadisticas();
    float GetDuracionFotograma() const;
    void StartPruebaRendimiento();
    int GetEstadoPrueba() const { return m_limitador.GetEstadoPrueba(); }
    void SetLimitador(bool activo) { m_limitador.SetLimitado(activo); }
    bool IsLimitador() const { return m_limitador.IsLimitado(); }
    CLimitadorFotogramas& GetLimitador() { return m_limitador; }
    void SetDibujado(bool activo) { m_bDibujado = activo; }
    // Checks of saved games from the command line: a quick save when the mission reaches that tick,
    // a quick load once the first mission runs, and the world's hash on the trace after every tick.
    void SetGrabacionRapidaEnTick(int32_t tick) { m_tickGrabacionRapida = tick; }
    void SetCargaRapidaInicial() { m_bCargaRapidaInicial = true; }
    void SetTrazaHash() { m_bTrazaHash = true; }
    // The game screen's step around the mission's tick.
    void AntesDeTickMision();
    void TrasTickMision();
    bool IsDibujado() const { return m_bDibujado; }

    // The data version pair read by the network game and the front end.
    void GetVersionDatos(int32_t version[2]) const {
        version[0] = m_versionDatos[0];
        version[1] = m_versionDatos[1];
    }

    // Missions, saved games, recordings and playback.
    bool IsMisionEnCurso() const;
    bool IsPartidaRed() const override { return m_bPartidaRed; }
    bool IsReproduccion() const override;
    // A network mission's end waits for the host's echo that every player reached it.
    bool IsFinRedListo() override;
    void PideFinRed() override;
    // The loading screen's keep-alive: in a network game the session hears that this machine still loads.
    void RefrescaRed();
    void SetPartidaRed(bool red) { m_bPartidaRed = red; }
    void StartMision(int32_t mision, bool red, bool reinicio, bool preview, bool video);
    void StartMisionReiniciadaRed();
    void StartMisionGrabando(int32_t mision, const char* fichero, uint8_t a, uint8_t b);
    void StartReproduccion(const char* fichero, const char* carpeta, uint8_t ocultaTerminal,
                           uint8_t dibujaCursor, uint8_t c, uint8_t d, uint8_t barrasCarga);
    // Plays a line script on the cut-scene screen, which goes back to `valor` at its end; false when it
    // cannot be shown (no screen, or the script does not load), and then the current screen stays.
    bool EnterSecuencia(const char* guion, int32_t valor, int32_t flag);
    // A cut-scene the running mission raises: it goes back to the screen the mission plays on, and a
    // tutorial's orders wait where they are while it plays.
    bool EnterSecuenciaMision(const char* guion, int32_t valor);
    // Loads a tutorial mission's scripts on its screen: the screen the mission opens on (12, or the one
    // given when they cannot be shown).
    int32_t EnterTutorial(int32_t pantalla);
    // A tutorial left for a screen it comes back from (its orders wait): the game goes back to it.
    bool IsTutorialDeVisita() const;
    void EnterMensaje(int32_t valor, const char16_t* texto1, const char16_t* texto2);
    // The end-of-mission screen with an accomplished mission's end; an input recording or playback ends
    // first.
    void StartFinMisionCompleta(int32_t tipo, const char16_t* texto1, const char16_t* texto2,
                                const CEstadisticasFin& estadisticas);
    // An accomplished mission: the success window when the catalogue allows its notice, else the next
    // mission or the main menu.
    void MisionCompletada(int32_t tipo, const char16_t* texto1, const char16_t* texto2);
    void EnterMensajeObjeto(int32_t valor, void* objeto);
    void EnterPantalla13();
    void LoadPartida(const char* fichero);
    void SavePartida(const char* fichero);
    void EnlazaAccionesInterfaz();
    void LoadPartidaRed(const char* fichero);
    void SavePartidaRed(const char* fichero);
    void SalirDeMision(int32_t valor);
    // A network game is left: with the score table (its screen filled from the game) or straight to the
    // main menu.
    void SalirPartidaRed(bool conPuntuacion);
    // Every way out of a network game (its time, a victory, a defeat, the player leaving, a lost link)
    // ends here as the main menu is entered: the session and its sockets close, the launcher, the lobby
    // and the ownership data start afresh, and the reason waits for the multiplayer window. True when a
    // game was closed.
    bool CierraPartidaRed();
    // Why the network game ended, when the end knows it first: a text of the global table, or a text.
    void SetMotivoFinRed(const char* codigo);
    void SetMotivoFinRed(const std::u16string& texto);
    // The network game left itself (CPartidaRed::Leave): back to the main menu, with its reason.
    void OnPartidaRedDejada();
    // Deletes the running mission and the objects made with it (the main menu's entry ends it).
    void FreeMision() { BorraObjetosMision(); }
    // The player slot's next mission when the catalogue has one, else the main menu.
    void GoSiguienteMisionOMenu() override;
    // The score of the running mission from its statistics, graded at the chosen difficulty.
    CEstadisticasFin GetEstadisticasFin() const;
    void SetPeticionCargaRapida() override { m_bCargaRapida = true; }
    void SetPeticionGrabacionRapida() { m_bGrabacionRapida = true; }
    bool IsPeticionCargaRapida() const { return m_bCargaRapida; }
    bool IsPeticionGrabacionRapida() const { return m_bGrabacionRapida; }
    void SetPausaInterfaz(bool pausa);
    void SetOcultaTerminal(bool oculta);
    void SetPausaVisor(bool pausa);

private:
    void StepMisiones();
    // The main menu's own window is shown (or screen 3 is not the menu's): where the attract mode may start.
    bool IsMenuEsperaDemo() const;
    // The quick save and quick load asked while recording, after the frame's request and screen.
    void StepRapidasGrabacion();
    void BorraObjetosMision();
    // The running mission's objects made anew (the mission not loaded yet), and their start once it is.
    void CreaObjetosMision();
    void InitObjetosMision(bool estadisticasNuevas = true);
    void LoadPartidaSinMision(const char* fichero);
    void EmpiezaPantallaCargaPartida(const char* fichero);
    void AcabaPantallaCarga();
    void FreeVideos();
    void FreePantallas();
    void LoadCursores();
    void FreeCursores();
    void LoadFuentes();
    void FreeFuentes();

    bool m_bInicializado = false;
    CAjustesAplicacion m_ajustes;
    uint8_t m_bMisionIniciada = 0;
    bool m_bPasoAPaso = false;
    int32_t m_turnosPasoAPaso = 0;
    int32_t m_siguienteRolling = 0;
    int32_t m_framesMenuInactivo = 0;
    bool m_bReproduciendo = false;
    bool m_bDibujado = true;
    bool m_bRatonDentro = false;
    int32_t m_ratonX = 0, m_ratonY = 0;
    int32_t m_versionDatos[2] = {0, 0};
    bool m_bBarrasCarga = true;
    // Before a switch: the tutorial keeps its orders for the screens the game comes back from, and
    // drops them when the game goes anywhere else.
    void PasaPantallaTutorial(int numero);

    int m_numPantalla = 0;
    int m_numPantallaAnterior = 0;
    bool m_bDesarrollador = false;
    bool m_bEntradaActiva = true;
    CPantalla* m_pantallas[NUM_PANTALLAS + 1] = {};
    CMapeadorInput* m_pMapeador = nullptr;
    CPeticionAplicacion* m_pPeticion = nullptr;
    bool m_bEjecutandoPeticion = false;
    CCatalogoMisiones* m_pCatalogo = nullptr;
    bool m_bCursorDibujado = true;
    bool m_bCursorConvertido = false;
    int m_cursorActual = 0;
    CLibreriaGrafica* m_pLibreriaCursores = nullptr;
    CGestorCursores* m_pCursores = nullptr;
    CCursorDibujado* m_pCursorDibujado = nullptr;
    CLibreriaIntendencia m_intendencia;
    CFactoriaGRL m_factoriaGRL; // the process-wide picture-library cache (g_pFactoriaGRL)
    CEfectosPantalla m_efectos; // the screen effects (g_pEfectosPantalla)
    bool m_bCargaRapida = false;
    int32_t m_tickGrabacionRapida = -1;
    bool m_bCargaRapidaInicial = false;
    bool m_bTrazaHash = false;
    bool m_bGrabacionRapida = false;
    bool m_bPartidaRed = false;
    std::u16string m_motivoFinRed;
    bool m_bCerrandoRed = false;
    CHiloVideoBink* m_pHiloBink = nullptr;
    CHiloVideoAnimacion* m_pHiloClip = nullptr;

    CLimitadorFotogramas m_limitador;
};

extern CGestorAplicacion* g_pGestorAplicacion;
// The running mission's manual, made with the mission (none without one).
class IManualJuego;
extern IManualJuego* g_pManualJuego;

// The player slot takes profile 0 and, when it has no mission yet, the catalogue's first main mission;
// false when there is none to start.
bool EligeMisionActual();

// The running mission: it loads its mission file into the world and the mission's companions, ticks,
// draws and routes input to them once a frame, and tears them down in a fixed order.
#pragma once

#include "Juego/Contratos/FabricaPartesMision.h"
#include "Juego/Mision/IAplicacionMision.h"
#include "Juego/Mision/CPeticionRaton.h"
#include "Juego/Ordenes/CColaOrdenes.h"
#include "Sonido/CGestorMusica.h"
#include "Sonido/SonidosPasos.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CNodoEtiqueta;
class CBicho;
struct COrdenBicho;
class CCacheGraficos;
class CTablaTextos;
class CLibreriaGrafica;
class CBibliotecaMacros;
class CSuperficieDibujo;
class CFlujoGrabacion;
class CFichero;
class CBicho;
struct CEventoEntrada;
struct COrdenBicho;

// The default tilt of every camera block: 40 degrees as a binary angle.
constexpr uint32_t INCLINACION_POR_DEFECTO = 0x1C71C71C;

// A camera position, stored as one 28-byte block in saved games.
struct CPosicionCamara {
    int32_t escenario = -1;
    float x = 0, y = 0, z = 0;
    int32_t camara = -1;
    uint32_t inclinacion = INCLINACION_POR_DEFECTO;
    uint32_t giro = 0;
};

// The mission's notebook: its map picture and the two reference points that place the map on the world.
struct CLibretaMision {
    char mapa[260] = {};
    int32_t mundoX = 0;
    int32_t offsetX = 0, offsetY = 0;
    int32_t p0[2] = {0, 0};
    int32_t p1[2] = {0, 0};
};

struct CCuentaAtrasInterfaz {
    bool activa = false;
    float factor = 1.0f; // kept for saved games only
    int32_t ticks = 0;
    int32_t reservado = 0; // kept for saved games only
    int32_t evento = 0;
    // The world ticks the countdown has run since the mission began: the mission's time for its
    // statistics when its interface has a countdown.
    int32_t transcurridos = 0;
};

// Kinds of the debug pages the mission keeps open; kind 3 is the one the mission watches itself.
constexpr int32_t PAGINA_DEBUG_3 = 3;

class CMision {
public:
    CMision();
    ~CMision();
    CMision(const CMision&) = delete;
    CMision& operator=(const CMision&) = delete;

    // The application that runs this mission; without one its requests are dropped.
    void SetAplicacion(IAplicacionMision* aplicacion) { m_pAplicacion = aplicacion; }
    IAplicacionMision* GetAplicacion() const { return m_pAplicacion; }
    // A network game runs: the ranges and rules that level the players apply.
    bool IsPartidaRed() const { return IsRed(); }
    // The maker of the parts other subsystems own, which must outlive the mission; until one is handed
    // down the stand-ins serve.
    void SetFabrica(const CFabricaPartesMision& fabrica) { m_pFabrica = &fabrica; }

    int32_t Init();
    void Reset();
    // Loads mission `id` of the catalogue. True on failure: the mission then owns nothing.
    bool LoadMIS(int32_t id, bool sinVideo);
    // Saved games, by name relative to the install folder; 0 on success, 1 on failure. A save goes
    // aside and is renamed over the old file; a load that fails leaves the running mission running.
    int32_t SavePartida(const char* nombre);
    int32_t LoadPartida(const char* nombre);
    // The mission's own block of a saved game; a read failure tears the mission down.
    int32_t SerializeBloque(int32_t bEscribe, CFlujoGrabacion* flujo);
    // The whole saved game of the running mission as the file holds it ("SAVT", length, stream).
    int32_t GuardaEnMemoria(std::vector<uint8_t>& bytes);
    // The application's preview picture inserted before the closing mission id of a save by name.
    void AnadeMiniatura(const char* nombre, std::vector<uint8_t>& bytes) const;
    void FreePartes();
    void Free();
    int32_t LoadLibreta(const CNodoEtiqueta* nodo);
    int32_t LoadVisores(const CNodoEtiqueta* nodo);
    int32_t LoadVisorPorDefecto(const CNodoEtiqueta* nodo);
    int32_t InitBusquedas();
    void ResetCamara();
    // The one entry of the player's orders; 0 when the order went on, 1 when it was refused.
    int32_t AddOrden(CBicho* unidad, const COrdenBicho& orden);

    // One frame.
    uint8_t Tick(bool mundoCorre);
    void Draw(CSuperficieDibujo* superficie);
    // Draws the loaded mission once into a frame nobody is shown, as the end of its load: the device
    // makes the programs and textures the mission's frame uses, and the background view sizes its tile
    // slots and takes its first tiles in, so the first frame shown costs what any other does. Counts no
    // frame; the first shown frame is timed from its end.
    void EnsayaDibujo(CSuperficieDibujo* superficie);
    bool OnInput(const CEventoEntrada& evento);
    uint8_t OnAccion(const CEventoEntrada& evento);
    void OnResolucion(int32_t ancho, int32_t alto);
    // Entering the game screen gives the keyboard to the root window and switches the music on.
    void OnEnterPantalla() {
        if (m_pVentanas) m_pVentanas->FocoARaiz();
        ActivaMusica();
    }

    // Switches and small services other parts call.
    void SetPausaInterfaz(bool pausa) {
        if (m_pInterfaz) m_pInterfaz->SetPausa(pausa);
    }
    void SetPausaTerminal(bool pausa) {
        if (m_pInterfaz) m_pInterfaz->SetPausaTerminal(pausa);
    }
    void SetPausaVisor(bool pausa) {
        if (m_pVisor) m_pVisor->SetPausa(pausa);
    }
    bool GetFlagVisor(uint8_t* flag) const;
    bool SetFlagVisor(uint8_t flag);
    int32_t GetCursor() const { return m_pVentanas ? m_pVentanas->GetCursor() : 0; }
    // The music: switched on or off, its volumes from the options (the music volume x 0.4 and the
    // effects volume x 0.8, which the world's sounds follow too), and its part of a saved game.
    void SetMusica(int32_t musica) {
        if (m_pMusica) m_pMusica->SetMusicaActiva(musica != 0);
    }
    // The effects volume in hundredths.
    void SetVolumen(int32_t volumen) { SetVolumenEfectos(float(volumen) / 100.0f); }
    void SetVolumenEfectos(float volumen);
    void SetVolumenMusica(float volumen);
    void ActivaMusica();
    int32_t SerializeMusica(int32_t bEscribe, CFlujoGrabacion* flujo);
    // Makes this mission's viewer the view the world's sounds and music follow, or lets it go.
    void EnlazaVistaSonido(bool enlaza);
    void SetBitsInterfaz(int32_t bits) { m_bitsInterfaz |= bits; }
    void ClearBitsInterfaz(int32_t bits) { m_bitsInterfaz &= ~bits; }
    int32_t GetBitsInterfaz() const { return m_bitsInterfaz; }
    void SetCursorDramatico();
    void ClearCursorDramatico() { m_bCursorDramatico = false; }
    bool IsCursorDramatico() const { return m_bCursorDramatico; }
    void SetRegistroDramatico(const int32_t registro[4]);
    // The dramatic views' mouse request, and the movement the game screen read for it this frame.
    CPeticionRaton& GetPeticionRaton() { return m_peticionRaton; }
    const CPeticionRaton& GetPeticionRaton() const { return m_peticionRaton; }
    void SetMovimientoRaton(int32_t dx, int32_t dy) {
        m_peticionRaton.dx = dx;
        m_peticionRaton.dy = dy;
    }
    void SetPosicionRaton(int32_t x, int32_t y) {
        m_raton[0] = x;
        m_raton[1] = y;
    }
    void GetPosicionRaton(int32_t* x, int32_t* y) const {
        *x = m_raton[0];
        *y = m_raton[1];
    }
    void GetPosicionRestaurar(int32_t* x, int32_t* y) const {
        *x = m_restaurar[0];
        *y = m_restaurar[1];
    }
    void EnviaInterfaz(int32_t item) {
        if (m_pInterfaz && m_pInterfaz->IsInicializado()) m_pInterfaz->Envia(item);
    }
    // The end screens the mission end asks for: a two-text box, a failure box, the network summary and
    // the mission-complete summary (the score and eight grades). A network game ends won (FIN_RED) or
    // lost (FIN_RED_FRACASO, with the failure's text): every player leaves it with that reason.
    // FIN_RED_DECIDIDA: the network game's statistics decided the game (a side won, or a draw), with the
    // text that says so; FIN_RED_FUERA: the local player lost every unit and watches the rest of it.
    static constexpr int32_t FIN_AVISO = 1, FIN_FRACASO = 2, FIN_RED = 5, FIN_RED_FRACASO = 6,
                             FIN_RED_FUERA = 7, FIN_RED_DECIDIDA = 8, FIN_COMPLETADA = 9;
    void PostFinMision1(const char16_t* texto1, const char16_t* texto2);
    void PostFinMision2(const char16_t* texto1, const char16_t* texto2);
    void PostFinMision5(bool fracaso = false, const char16_t* texto = u"");
    void PostMisionCompletada(const char16_t* texto1, const char16_t* texto2, const int32_t palabras[9]);
    // A mission event from outside the world (the countdown, the front end): the script's delivery.
    void AddEvento(uint32_t codigo);

    // The interface countdown.
    void StartCuentaAtras(int32_t ticks, int32_t evento);
    bool GetCuentaAtras(int32_t* ticks) const;
    void EndCuentaAtras();

    // The global debug pages (their index k, 0 to 16) in the order switched on; a page may be in the
    // list more than once, and removing it removes every record. Each page switched on pushes kind 1 on
    // the page-kind stack; page 3 raises the mission's flag while it is on.
    void AddPaginaDebug(int32_t tipo, void* argumento);
    void RemovePaginaDebug(int32_t tipo);
    void TogglePaginaDebug(int32_t tipo);
    bool HasPaginaDebug(int32_t tipo) const;
    // Flips option bit (bit mod 32) of the global page switched on last, when the last page switched on
    // anywhere was a global one.
    void ToggleOpcionDebug(int32_t bit);
    // A wheel step over a view: every switched-on global page takes (-4 x wheel, 0) with Alt held, else
    // (0, -wheel); Shift multiplies x by 4 and y by 10.
    void ScrollPaginasGlobales(int32_t rueda, int32_t modificadores);
    std::vector<int32_t> GetPaginasDebug() const;
    bool IsPaginaDebug3() const { return m_bPaginaDebug3; }
    IDepuracionMision* GetDepuracion() const { return m_pDepuracion.get(); }

    // The overlay requests, raised by the interface and the overlay screens.
    void PideAbrirInventario() { m_bAbrirInventario = true; }
    void PideCerrarInventario() { m_bCerrarInventario = true; }
    void PideAbrirInfoJugadores() { m_bAbrirInfo = true; }
    void PideCerrarInfoJugadores() { m_bCerrarInfo = true; }
    bool IsInventarioVisible() const { return m_bInventarioVisible; }
    bool IsInfoJugadoresVisible() const { return m_bInfoVisible; }

    // Accessors used by the application after loading and by the game screens.
    bool IsInicializada() const { return m_bInicializada; }
    IBriefingsMision* GetBriefings() const { return m_pBriefings.get(); }
    const char* GetTutorial() const { return m_tutorial.empty() ? nullptr : m_tutorial.c_str(); }
    bool HasBriefingInicial() const { return m_pBriefings && m_pBriefings->GetInicial(); }
    const char* GetBriefingInicial() const { return m_pBriefings ? m_pBriefings->GetInicial() : nullptr; }
    int32_t GetId() const { return m_id; }
    // The file of the mission being loaded or played (empty before the first).
    const char* GetFicheroMision() const { return m_ficheroMision.c_str(); }
    int32_t GetTicks() const { return m_ticks; }
    int32_t GetTicksCuentaAtras() const { return m_cuentaAtras.transcurridos; }
    int32_t GetFotogramasDibujados() const { return m_fotogramas; }
    int32_t GetFrecuencia() const { return m_frecuencia; }
    bool IsDibujoActivo() const { return m_bDibujoActivo; }
    void SetDibujoActivo(bool activo) { m_bDibujoActivo = activo; }
    bool IsPicking() const { return m_bPicking; }
    void SetPicking(bool activo) { m_bPicking = activo; }
    bool IsGuardada() const { return m_bGuardada; }
    bool IsNieve() const { return m_bNieve; }
    bool IsLluvia() const { return m_bLluvia; }
    void SetNieve(bool nieve) { m_bNieve = nieve; }
    void SetLluvia(bool lluvia) { m_bLluvia = lluvia; }
    const CPosicionCamara& GetCamaraInicial() const { return m_camaraInicial; }
    const CPosicionCamara& GetVistaPorDefecto() const { return m_vistaPorDefecto; }
    const CLibretaMision& GetLibreta() const { return m_libreta; }
    const char* GetManualLibreta() const { return m_manualLibreta; }
    const char* GetFicheroTextos() const { return m_ficheroTextos; }
    const char* GetCodigoDebug() const { return m_codigoDebug; }
    ISupraInterfaz* GetInterfaz() const { return m_pInterfaz.get(); }
    ISecuencias3D* GetSecuencias() const { return m_pSecuencias.get(); }
    IVisorMundo* GetVisor() const { return m_pVisor.get(); }
    ISistemaVentanas* GetVentanas() const { return m_pVentanas.get(); }
    CGestorMusica* GetMusica() const { return m_pMusica.get(); }
    CColaOrdenes* GetColaOrdenes() const { return m_pCola.get(); }
    CCacheGraficos* GetCacheTerminal() const { return m_pCacheTerminal.get(); }
    const std::vector<uint32_t>& GetSonidosMision() const { return m_sonidosMision; }

private:
    IAplicacionMision* m_pAplicacion = nullptr;
    CPeticionRaton m_peticionRaton;
    const CFabricaPartesMision* m_pFabrica = &GetFabricaPartesProvisionales();
    struct CPaginaDebug {
        int32_t tipo;
        void* argumento;
    };
    bool CargaFichero(int32_t id, const char* carpeta, const char* nombre);
    // The world and the windows of one frame.
    void DibujaVentanas(CSuperficieDibujo* superficie);
    // The mission loader; with a saved game's stream its parts are read at their places instead of
    // being made from the mission file alone.
    bool CargaMision(int32_t id, CFlujoGrabacion* partida);
    int32_t LeeBloquePartida(CFlujoGrabacion* flujo, int32_t id);
    int32_t GuardaEnFlujo(CFlujoGrabacion* flujo);
    // The save's step table: 0 the windows, 1-5 the world's parts, 6 the command interface, 7 the
    // world viewer's windows, 8 the write to disk. Only a save by SavePartida reports them.
    static constexpr int32_t kTablaGrabacion = 2, kPasoGrabacionDisco = 8;
    void ProgresoGrabacion(int32_t paso);
    int32_t CargaDesdeBytes(const std::vector<uint8_t>& bytes, int32_t id);
    // Opens a saved game and checks its container against the file: the reason it is refused, or
    // null with the file open at its payload's end, its size and the mission id that closes it.
    const char* AbrePartida(const char* nombre, CFichero*& fichero, int32_t& tamano, int32_t& id);
    int32_t FallaBloque();
    static int32_t SerializeInventarioVacio(int32_t bEscribe, CFlujoGrabacion* flujo);
    void LoadSonidosMision(const CNodoEtiqueta* raiz);
    bool IsRed() const { return m_pAplicacion && m_pAplicacion->IsPartidaRed(); }
    bool CreaPartes();
    void StepCuentaAtras();
    void EnviaEventoCuentaAtras();
    void LiberaCaches();

    std::unique_ptr<ISecuencias3D> m_pSecuencias;
    std::vector<CPaginaDebug> m_paginasDebug;
    std::unique_ptr<ISupraInterfaz> m_pInterfaz;
    std::unique_ptr<IVisorMundo> m_pVisor;
    std::unique_ptr<CCacheGraficos> m_pCacheTerminal;
    std::unique_ptr<CCacheGraficos> m_pCacheRetratos;
    std::unique_ptr<CBancoSonidosPasos> m_pPasos;
    char m_ficheroTextos[260] = {};
    bool m_bInicializada = false;
    bool m_bInformaGrabacion = false;
    char m_manualLibreta[260] = {};
    bool m_bGuardada = true;
    CLibretaMision m_libreta;
    std::unique_ptr<IBriefingsMision> m_pBriefings;
    std::string m_tutorial;
    bool m_bCinematica = false;
    std::unique_ptr<ISistemaVentanas> m_pVentanas;
    std::unique_ptr<uint8_t> m_pMarcador; // the placeholder part: only its initialised flag
    int32_t m_ticks = 0;
    int32_t m_id = -1;
    std::string m_ficheroMision;
    bool m_bAbrirInventario = false, m_bCerrarInventario = false, m_bInventarioVisible = false;
    bool m_bAbrirInfo = false, m_bCerrarInfo = false, m_bInfoVisible = false;
    CLibreriaGrafica* m_pMarcoDramatico = nullptr;
    int32_t m_guardaDoble[2] = {0, 0};
    int32_t m_frecuencia = 25;
    bool m_bPaginaDebug3 = false;
    CPosicionCamara m_camaraInicial;
    CPosicionCamara m_vistaPorDefecto;
    bool m_bCursorDramatico = false;
    bool m_bRegistroDramatico = false;
    int32_t m_registroDramatico[4] = {};
    int32_t m_raton[2] = {};
    int32_t m_restaurar[2] = {};
    std::unique_ptr<CColaOrdenes> m_pCola;
    std::unique_ptr<CGestorMusica> m_pMusica;
    bool m_bPicking = true;
    int32_t m_bitsInterfaz = 0;
    int32_t m_fotogramas = 0;
    bool m_bDibujoActivo = true;
    int32_t m_indiceInterfaz = -1;
    std::unique_ptr<CBibliotecaMacros> m_pMacros;
    CCuentaAtrasInterfaz m_cuentaAtras;
    bool m_bNieve = false, m_bLluvia = false;
    char m_codigoDebug[11] = {};
    std::unique_ptr<IDepuracionMision> m_pDepuracion;
    std::vector<uint32_t> m_sonidosMision;
};

// The running mission, null between missions.
extern CMision* g_pMision;
// The mission's own text table, created by the mission and null between missions.
extern CTablaTextos* g_pTablaTextosMision;
// The inventory and the network players' information screens, made by the application with each mission.
extern IPantallaInventario* g_pPantallaInventario;
extern IPantallaInfoJugadores* g_pPantallaInfoJugadores;

// The mission id of a saved game: its last 4 bytes, -1 when the file cannot be opened.
int32_t LeeMisionPartida(const char* nombre);

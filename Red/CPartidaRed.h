// The network game: turns a session into a lockstep simulation. Every player's orders and every
// control request go to the server (the host), which echoes them to all; only the echo is filed in
// the ring of turn slots and carried out, so every machine applies the same messages in the same
// order, players in the slot order the host gave, before it advances the world by one tick. A turn
// runs only when every active player's orders for it have arrived; after it each machine sends its
// world's checksum for the turn, and checksums of one turn that differ raise the desync flag.
// What only the host sends (its echoes, resumes, farewells, answers) is taken only from the host's
// slot; the host echoes no more of a player than an honest machine sends for a turn, and lets go a
// player who sends more, or who stays silent past the no-answer time.
#pragma once

#include "Red/CMensajeRed.h"
#include "Red/CupoRed.h"

#include "utils/Textos/CTablaTextos.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

class CLienzoDebug;
class CSesionDirectPlay;
class CSuperficieDibujo;
struct CEventoEntrada;
class CTablaJugadoresRed;
class IJuegoRed;

class CPartidaRed {
public:
    enum EEstadoServidor : int32_t { NO_SOY_SERVER = 0, SERVIDOR_NORMAL = 1, ESPERANDO_CARGADAS = 2,
                                     ESPERANDO_ABANDONADO = 3, ESPERANDO_RESTARTEADA = 4,
                                     SERVIDOR_FRACASADA = 5, VERSION_DISTINTA = 6 };
    enum EEstadoJuego : int32_t { NORMAL = 0, ESPERANDO_REANUDAR_CARGADA = 1, ESPERANDO_SESION_LOST = 2,
                                  ESPERANDO_REANUDAR_RESTART = 3, MISION_FRACASADA = 4, JUEGO_PAUSADO = 5 };
    // Kinds of SEND_CRC: the turn checksum, the data version, and the debug hashes of each subsystem.
    enum ETipoCrc : int32_t { CRC_VUELTA = 0, CRC_DATOS = 1, CRC_SUBSISTEMA = 2 };
    static constexpr int32_t NUM_CRC = 2 + 3;
    static constexpr int32_t FRAMES_PERDIDA = 100;
    // A player the host waits for this long is let go, whether he is silent or only slow turn by turn.
    static constexpr int32_t SIN_RESPUESTA_MS = 30001;
    // A wait this long shows every machine the waiting notice.
    static constexpr int32_t ESPERA_MS = 5000;
    // The answered byte of a request the host refused.
    static constexpr uint8_t RESPUESTA_RECHAZO = 2;

    struct CVueltaRed {
        CVueltaRed() = default;
        CVueltaRed(CVueltaRed&&) = default;
        CVueltaRed& operator=(CVueltaRed&&) = default;
        CVueltaRed(const CVueltaRed&) = delete;
        std::vector<std::unique_ptr<CMensajeRed>> ordenes;
        uint32_t presentes = 0;
        std::deque<std::unique_ptr<CMensajeRed>> control;
        uint32_t crc[NUM_CRC] = {};
        bool registrado[NUM_CRC] = {};
        int32_t crcDe[NUM_CRC] = {}; // the player whose checksum was recorded, -1 unknown
    };

    struct CLineaChat {
        std::u16string texto;
        uint32_t color = 0xffffffff;
    };
    struct CJugadorLista {
        std::u16string nombre;
        int32_t color = -1;
        int32_t id = -1;
        int32_t plazas = 0, equipo = 0;
        uint8_t servidor = 0;
    };

    CPartidaRed();
    ~CPartidaRed();

    int32_t Init(CSesionDirectPlay* sesion, IJuegoRed* juego);
    void Reset();
    void Free();
    // A game starts on the current session (entering the network game screen).
    void Start();
    // Once per frame of the network game.
    void Run();
    void Leave();

    // Requests, raised between turns: they wait in the order they were raised and one goes with each
    // turn (the queue is bounded; a request beyond it is refused with a trace line).
    static constexpr size_t MAX_PETICIONES = 16;
    void PideSalvar() { Pide({CMensajeRed::SALVAR_PARTIDA}); }
    void PideCargar() { Pide({CMensajeRed::CARGAR_PARTIDA}); }
    void PideRestart() { Pide({CMensajeRed::RESTART_MISION}); }
    void PideSwitch(int32_t accion, int32_t indice) { Pide({CMensajeRed::SWITCH_CHEAT, accion, indice}); }
    void PidePausa() { Pide({CMensajeRed::PAUSAR_JUEGO}); }
    // The end of a wave and the cut-scene's skip also hold the wait timer until every player is there.
    void PideFinWave() {
        Pide({CMensajeRed::FIN_WAVE});
        m_esperaWave = true;
    }
    void PideSalirDeBriefing() {
        Pide({CMensajeRed::SALIR_DE_BRIEFING});
        m_esperaWave = true;
        StartGracia();
    }
    bool IsEsperaWave() const { return m_esperaWave; }
    void ClearEsperaWave() { m_esperaWave = false; }
    // This machine asked to skip the cut-scene and waits for the turn that carries it.
    bool IsSaltoLocal() const { return m_saltoLocal; }
    void SetSaltoLocal(bool salto) { m_saltoLocal = salto; }
    void PideSalir() { m_salir = true; }
    size_t GetNumPeticiones() const { return m_peticiones.size(); }
    uint32_t GetRechazadas() const { return m_rechazadas; }
    void CuentaEscape();
    void StartGracia();
    void OnMisionFracasada();
    void RequestMisionTerminada();
    // A machine that loads tells the host it is still there (REFRESCAR with flag 0), so that no one's
    // no-answer time runs out while it cannot play its turns.
    void SendRefrescar() { SendSimple(CMensajeRed::REFRESCAR, CMensajeRed::ID_SERVIDOR, -1, 0); }

    // Options of the configuration: the turn checksum, the per-subsystem debug hashes, the trace.
    void SetComprobacionCrc(bool si) { m_usarCrc = si; }
    void SetCrcSubsistemas(bool si) { m_crcSubsistemas = si; }
    void SetTraza(bool si) { m_trazaActiva = si; }
    // The data check at the start of a game (only together with the turn checksum), and the test of
    // two programs on one machine, whose host names its trace apart.
    void SetComprobarVersion(bool si) { m_comprobarVersion = si; }
    void SetUnSoloOrdenador(bool si) { m_unSoloOrdenador = si; }
    bool IsTrazaAbierta() const { return m_traza != nullptr; }
    // The name of the trace file this machine opens at the start of a game.
    const char* GetNombreTraza() const;
    void SetColchon(int32_t c) { m_colchonConfig = c; }

    // State, for the screen, the tests and the trace.
    int32_t GetEstadoServidor() const { return m_estadoServidor; }
    int32_t GetEstadoJuego() const { return m_estadoJuego; }
    static const char* GetNombreEstadoServidor(int32_t e);
    static const char* GetNombreEstadoJuego(int32_t e);
    int32_t GetVueltaActual() const { return m_vuelta; }
    int32_t GetVueltaEnviada() const { return m_vueltaEnviada; }
    int32_t GetColchon() const { return m_colchon; }
    int32_t GetNumJugadores() const { return m_numJugadores; }
    uint32_t GetCrcVuelta() const { return m_crcVuelta; }
    bool IsDesincronizado() const { return m_desincronizado; }
    // The developer's line that the machines are in step: no desync, the turn checksum on, and the debug
    // tools switched on.
    bool IsSincOk() const;
    int32_t GetVueltaDesincronizada() const { return m_vueltaDesinc; }
    int32_t GetSubsistemaDesincronizado() const { return m_subsistemaDesinc; }
    int32_t GetTickDesincronizado() const { return m_tickDesinc; }
    bool IsAvisoEspera() const { return m_avisoEspera; }
    bool IsAvisoSinRespuesta() const { return m_avisoSinRespuesta; }
    bool IsAvisoPausa() const { return m_avisoPausa; }
    bool IsAvisoConexionPerdida() const { return m_avisoConexion; }
    uint32_t GetMensajeTemporal() const { return m_mensajeTemporal ? m_textoTemporal : 0; }
    bool IsMisionTerminada() const { return m_misionTerminada; }
    bool IsSwitch(int32_t i) const { return i >= 0 && i < 5 && m_switches[i]; }
    bool IsIniciada() const { return m_iniciada; }
    bool IsFuera() const { return m_fuera; }
    CTablaJugadoresRed* GetTabla() const;
    // The notice lines this frame would draw, top first ('GAPA', 'COLO', 'ESPL' or 'ESMU', the timed
    // message, 'DESI'), as four-character codes.
    std::vector<uint32_t> GetAvisos() const;
    // Draws the notices, the chat's new lines and the desync notice over the mission.
    void Draw(CSuperficieDibujo* superficie) const;
    // The lobby's notices: a session lost in the lobby (this machine let go, or the host gone) leaves the
    // connection-lost notice for as many frames as a game shows it; each lobby window draws it and the
    // timed message over itself, the frames counted down as they are drawn.
    void AvisaConexionPerdidaLobby();
    std::vector<uint32_t> GetAvisosLobby() const;
    void DrawLobby(CSuperficieDibujo* superficie);

    // Chat, the player list and the notices.
    void ClearChat();
    void AddLineaChat(const std::u16string& texto, uint32_t color);
    void AddTextoChat(const std::u16string& texto, uint32_t color);
    const CLineaChat* GetLineaChat(int32_t n) const;
    int32_t GetNumLineasChat() const { return m_lineasChat; }
    int32_t GetLineasAnadidas() const { return m_lineasAnadidas; }
    void SendChat(const std::u16string& texto, bool soloEquipo);
    // The typing line of a running game: opened by the interface's chat command, it takes every
    // keyboard event (OnTeclaChat gives true) until Enter sends it or Escape closes it.
    static constexpr size_t kMaxTecleo = 120;
    void OpenChat(bool soloEquipo);
    bool OnTeclaChat(const CEventoEntrada& evento);
    bool IsTecleando() const { return m_tecleando; }
    const std::u16string& GetTextoTecleado() const { return m_textoChat; }
    void HandleChat(const CMensajeRed& m);
    // A chat received: within its sender's bound it is shown, past it dropped (and the host lets the
    // sender go), in the lobby as in a game.
    void RecibeChat(const CMensajeRed& m) {
        if (AdmiteChat(m)) HandleChat(m);
    }
    // Chats a player may send in a row, and one more for each second after: no one types faster. What
    // comes past them is dropped on every machine, and the host lets the sender go.
    static constexpr int32_t CHATS_SEGUIDOS = 8;
    void UpdateJugadores();
    const CJugadorLista* FindJugador(int32_t id) const;
    const CJugadorLista* GetJugador(int32_t n) const;
    int32_t GetNumJugadoresLista() const { return int32_t(m_lista.size()); }
    void AsignaColores();
    // A player's colour as the host gave it (SET_COLOR_JUGADOR); a colour outside 0-12 changes nothing.
    void SetColorJugador(int32_t id, int32_t color);
    void SetServidor(int32_t id);
    void HandleDespedida(const CMensajeRed& m);
    // The width of a text in the chat font, in pixels (the tests and a headless game measure 6 a character).
    void SetAnchoTexto(int32_t (*ancho)(const std::u16string&)) { m_ancho = ancho; }

    // The trace file.
    void OpenTraza(const char* ruta);
    void CloseTraza();
    void AddTraza(const char* texto);
    void AddCabeceraTraza(int32_t tipo, const char* texto);
    void FlushTraza();
    static std::string ConvierteTraza(const char* texto);
    // The simplified history leaves the players' orders out of the trace of received messages; the
    // network debug page sets it from its second option on every draw.
    void SetHistorialSimplificado(bool si) { m_historialSimplificado = si; }
    bool IsHistorialSimplificado() const { return m_historialSimplificado; }
    // The network debug page's lines: the rate of the last turn, the sent turn and whether this machine
    // hosts at the foot of a screen `alto` pixels high, and with `colchon` the turn cushion at the top.
    void DrawFpsRed(CLienzoDebug* lienzo, int32_t alto, bool colchon) const;

    // The 19-letter game identity, from a generator seeded with the time and the session.
    static std::string CreaIdentidad(uint32_t semilla);

    // One message received: filed, acted on or dropped; it is always consumed.
    void HandleMensaje(std::unique_ptr<CMensajeRed> m);
    void HandleMensajeFracaso(std::unique_ptr<CMensajeRed> m);

private:
    // What the host took from one player (by slot) since the start or the last resume.
    struct CEcoJugador {
        int32_t ultima = -1;     // the turn of its last orders echoed
        bool peticion = false;   // a request for the turn after it was echoed
        uint8_t crcs = 0;        // the checksum kinds for that turn echoed
        int32_t despausa = -1;   // the turn of its last unpause echoed
        bool respondido = false; // it answered the host's current wait (loaded or restarted)
        bool fracaso = false, terminada = false, crcDatos = false;
        bool abandonado = false;   // its JUEGO_ABANDONADO counted
        uint32_t valorDatos = 0;   // the data checksum it sent
        bool expulsado = false; // let go: nothing more of it is taken
        int64_t deudaMs = 0;     // the waits for it past the cushion, lately (fading turn by turn)
        int32_t tardeMs = 0;     // this turn's wait for it past the cushion so far
        bool avisadoTarde = false;
    };
    struct CPeticion {
        int32_t tipo = 0;
        int32_t a = 0, b = 0, c = 0;
    };
    void Pide(const CPeticion& p);
    // Takes the oldest pending request of the kind; false when there is none.
    bool TomaPeticion(int32_t tipo);
    void Rechaza(const CMensajeRed& m);
    bool DelHost(const CMensajeRed& m) const;
    // The host's player record of a message sent to the server player; null otherwise.
    CEcoJugador* EcoRemitente(const CMensajeRed& m);
    bool AdmiteEco(const CMensajeRed& m);
    void DejaIr(int32_t slot, const char* por);
    // The host holds each turn's checksums until every player's is in (or the turn's orders are), then
    // lets go a player whose checksum alone differs from all the others' and echoes the rest.
    void RetieneCrc(const CMensajeRed& m);
    void LiberaCrcs();
    bool IsCrcsCompletos(int32_t turno) const;
    void EcoCrcsVuelta(int32_t turno);
    void DejaIrCallados();
    void DespideIdos();
    void CuentaTardones();
    void SaldaTardones();
    void AvisaJugador(int32_t id, const char (&clave)[5]);
    void EmpiezaEsperaServidor(int32_t estado);
    bool IsEsperaRespuestas() const;
    bool TodosRespondieron() const;
    bool TodosCon(bool CEcoJugador::*marca) const;
    void DejaIrSin(bool CEcoJugador::*marca);
    void ReiniciaEcos();

    void ReceiveMensajes();
    void StepServidor();
    void StepLockstep();
    void ExecuteVuelta();
    void ProcessOrdenes();
    void SendPeticiones();
    void SendOrdenes();
    void SendOrdenesVacias();
    void CompruebaTurnoCompleto();
    bool IsVueltaLista() const;
    void CompruebaEspera();
    void MarcaVuelta();
    void CalculaCrcVuelta();
    void CreaAnillo();
    void ClearAnillo();
    CVueltaRed* GetVuelta(int32_t turno);
    void Reanuda();
    void Efecto(const CMensajeRed& m);
    void ArchivaCrc(const CMensajeRed& m);
    bool Eco(CMensajeRed* m, uint8_t contestado = 1);
    void SendATodos(const CMensajeRed& m);
    void SendAServidor(const CMensajeRed& m);
    void SendSimple(int32_t tipo, int32_t destino, int32_t turno, int32_t bandera);
    void SendCrc(int32_t turno, int32_t tipo, uint32_t valor);
    void SendIdQuickSave();
    void Aviso(const char* que, bool* aviso, bool valor);
    void MensajeTemporal(uint32_t texto, int32_t frames);
    int64_t Ahora() const;
    int32_t Ms(int64_t desde) const;
    std::string NombreQuickSave() const;

    CSesionDirectPlay* m_sesion = nullptr;
    IJuegoRed* m_juego = nullptr;
    bool m_iniciada = false, m_fuera = false;
    int32_t m_estadoServidor = NO_SOY_SERVER;
    int32_t m_estadoJuego = NORMAL;
    std::vector<CVueltaRed> m_anillo;
    int32_t m_indiceAnillo = 0;
    int32_t m_colchon = 1, m_colchonConfig = 1;
    int32_t m_vuelta = 0, m_vueltaEnviada = 0;
    int32_t m_numJugadores = 0;
    int32_t m_framesPerdida = 0;
    int32_t m_framesConexionLobby = 0;
    bool m_tardonesAvisados = false;
    int32_t m_cargadas = 0, m_abandonados = 0, m_restarteadas = 0;
    std::vector<CEcoJugador> m_ecos;
    std::vector<CMensajeRed> m_crcsRetenidos;
    int64_t m_inicioEsperaServidor = 0;
    int32_t m_fracasos = 0;
    bool m_todosFracasaron = false, m_restartPedido = false;
    int32_t m_terminadas = 0;
    bool m_misionTerminada = false;
    std::vector<int32_t> m_refrescos;
    std::vector<uint8_t> m_waveHecha;
    bool m_esperaWave = false;
    bool m_saltoLocal = false;
    std::deque<CPeticion> m_peticiones;
    bool m_salir = false;
    uint32_t m_rechazadas = 0;
    uint32_t m_crcDatos = 0;
    int32_t m_numCrcDatos = 0;
    bool m_datosComprobados = false;
    // Once every player's data checksum is in, the host judges them against its own.
    void CompruebaDatos();
    int32_t m_cuentaSalida = 0;
    int64_t m_frecuencia = 1;
    bool m_historialSimplificado = false;
    // Every received message, as its kind, into the trace (when the trace is on).
    void TrazaMensajeRecibido(const CMensajeRed& m);
    int64_t m_refEspera = 0, m_ultimaVuelta = 0;
    uint32_t m_duracionVuelta = 0;
    int32_t m_vueltasGracia = 0;
    bool m_gracia = false;
    bool m_avisoEspera = false, m_avisoSinRespuesta = false, m_avisoConexion = false, m_avisoPausa = false;
    int32_t m_escapes = 0;
    bool m_mensajeTemporal = false;
    uint32_t m_textoTemporal = 0;
    int32_t m_framesTemporal = 0;
    bool m_desincronizado = false;
    int32_t m_vueltaDesinc = -1, m_subsistemaDesinc = -1, m_tickDesinc = -1;
    std::vector<int32_t> m_ticksVuelta; // the mission's tick after each of the last turns
    uint32_t m_crcVuelta = 0;
    uint32_t m_crcSub[3] = {};
    std::u16string m_idQuickSave;
    std::string m_misionQuickSave;
    bool m_mismaQuickSave = false;
    uint8_t m_switches[5] = {};
    uint8_t m_switchExtra = 0;
    bool m_usarCrc = true, m_crcSubsistemas = false, m_trazaActiva = false;
    bool m_comprobarVersion = false, m_unSoloOrdenador = false;
    // At a game's start: the trace opened anew (with the trace option) and this machine's data checksum
    // sent to the host (with the data check).
    void EmpiezaTraza();
    void SendCrcDatos();
    bool m_cargando = false;
    // Chat and players.
    std::vector<CLineaChat> m_chat;
    int32_t m_capacidadChat = 25;
    int32_t m_lineasChat = 0, m_lineasAnadidas = 0;
    bool m_ventanaChat = false, m_avisoLinea = false;
    bool m_tecleando = false, m_soloEquipoChat = false;
    std::u16string m_textoChat;
    void CierraChat();
    CCupoRed m_cupoChat{CHATS_SEGUIDOS, 1};
    bool AdmiteChat(const CMensajeRed& m);
    // The host lets a player go: in a game through its record of echoes, in the lobby by its link.
    void Despide(int32_t id, const char* por);
    int32_t m_framesLinea = 0;
    std::vector<CJugadorLista> m_lista;
    int32_t (*m_ancho)(const std::u16string&) = nullptr;
    // Trace.
    struct CTraza;
    std::unique_ptr<CTraza> m_traza;
};

// The one network game of the program.
CPartidaRed& GetPartidaRed();

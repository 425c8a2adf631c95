// The network lobby's flow without its windows: a player asks a host for its session and lists it,
// creates a session or joins a listed one, the host sets the game's settings and everyone sees them,
// the host moves everyone on to the unit places, fills them in order of arrival and starts the game.
// Every message the lobby takes is checked on arrival (kind, size, fields) and what only the host
// says is taken only from the host. A lost host or a closed session sends the player back to the
// session list with a notice: nothing waits for a machine that is gone.
#pragma once

#include "Red/AjustesVestibuloRed.h"
#include "Red/CamposMensajeRed.h"
#include "Red/CMensajeRed.h"
#include "Red/CupoRed.h"

#include "Plataforma/Red/EnumeradorSesiones.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class CPartidaRed;
class CSesionDirectPlay;
class CTablaJugadoresRed;

class CVestibuloRed {
public:
    enum EFase : int32_t { NINGUNA = 0, SESIONES, UNIENDO, DATOS, UNIDADES, EMPEZADA };
    // Results of the player's steps: the message box the window shows for each failure.
    enum EResultado : int32_t {
        OK = 0,
        ERROR_CONEXION = 1,
        DIRECCION_INVALIDA = 2,
        VERSION_DISTINTA = 3,
        SOLO = 4,           // the host is alone ("MCWM")
        DEMASIADOS = 5,     // more players than the most allowed ("MCWN")
        SIN_UNIDAD = 6,     // a present player holds no unit or slot ("AJSC")
        UNIDAD_LIBRE = 7,   // a unit of the two teams is free ("NTAE")
        NO_LISTOS = 8,      // a present crowd player is not ready yet
        CON_CREDITOS = 9,   // ready pressed with credits left ("MCWB")
        NO_PUEDE = 10       // not this machine's step now
    };
    // The unit choice that follows the settings.
    enum ETipoUnidades : int32_t { UNO_POR_EQUIPO = 0, DOS_EQUIPOS = 1, CHUSMAS = 2 };
    // Why the lobby went back to the session list, for the window's notice.
    enum EAviso : int32_t {
        SIN_AVISO = 0,
        AVISO_SERVIDOR_FUERA,
        AVISO_EXPULSADO,
        AVISO_TARDONES,
        AVISO_UNION_FALLIDA
    };
    static constexpr int32_t NUM_PLAZAS = CamposRed::NUM_PLAZAS;
    static constexpr int32_t NUM_LUGARES = CamposRed::NUM_LUGARES;
    static constexpr int32_t NUM_CHUSMAS = CamposRed::NUM_CHUSMAS;
    // The crowd state goes out at most this often (milliseconds), and only when it changed.
    static constexpr uint32_t MS_ENVIO_CHUSMAS = 350;
    // The crowd kinds: class name and cost.
    static const char* GetClaseChusma(int32_t k);
    static int32_t GetCosteChusma(int32_t k);
    static constexpr uint16_t PUERTO_DEFECTO = 27960;
    // A join that has not opened in this time (milliseconds) fails: timed, not counted in window updates,
    // which come as fast as the frames do, while a bad link takes its time to greet.
    static constexpr uint32_t MS_UNION = 20000;

    int32_t Init(CSesionDirectPlay* sesion, CPartidaRed* partida, int32_t version);
    void Free();

    // An address's first word must have at least four characters.
    static bool IsDireccionValida(const char* texto);
    // Asks the host at "address[:port]" for its session (the session list follows).
    int32_t Conecta(const char* direccion);
    void Refresca();
    int32_t GetNumSesiones() const;
    // Creates a session named "(profile)" with the profile's name as player name.
    int32_t Crea(const std::u16string& perfil);
    // Joins the n-th listed session; VERSION_DISTINTA when its data version is not ours.
    int32_t Une(int32_t n, const std::u16string& perfil);
    // The program was started by a lobby: the session it named is created (host) or joined at once,
    // the settings window follows, and leaving any lobby window ends the program. OK or ERROR_CONEXION.
    int32_t StartLobby(bool host, const char* direccion, const std::u16string& jugador);
    bool IsLanzadoLobby() const { return m_lanzadoLobby; }
    // Back to the session list: the session closes, the list is asked again.
    void Cierra();
    // Out of the lobby: the session closes and the list is forgotten.
    void Desconecta();

    // Once per update of a lobby window: the session is pumped and every queued message handled.
    void Update();

    // The settings (the host changes them; everyone sees them).
    const CamposRed::CSesion& GetDatos() const { return m_datos; }
    void SetDatos(const CamposRed::CSesion& d);
    const CAjustesVestibulo& GetAjustes() const { return m_ajustes; }
    // The host's arrow on one setting; the rules follow and the settings go to everyone.
    void CambiaAjuste(int32_t ajuste, bool siguiente);
    // The host moves everyone on to the unit choice: OK, SOLO, DEMASIADOS or NO_PUEDE.
    int32_t ConfirmaDatos();
    ETipoUnidades GetTipoUnidades() const { return m_tipoUnidades; }
    // The host lets a player of the settings window go (EXPULSADO to him, then the session drops him);
    // not himself. OK or NO_PUEDE.
    int32_t Expulsa(int32_t id);

    // Two teams: unit slot i (0-11, 6 a team) held by a player id, -1 free.
    const std::array<int32_t, NUM_LUGARES>& GetLugares() const { return m_lugares; }
    // Claims (or gives back) unit slot i: a request to the host.
    void PideLugar(int32_t i);
    // The host's rule for a claim of slot i by player r; true when the table changed.
    static bool AplicaPeticionLugar(std::array<int32_t, NUM_LUGARES>* lugares, int32_t r, int32_t i);

    // Crowd purchase: the state the host keeps and broadcasts.
    const CamposRed::CChusmas& GetChusmas() const { return m_chusmas; }
    int32_t GetCreditosMision() const { return m_creditosMision; }
    int32_t GetRanuraChusmaLocal() const;
    bool IsListoLocal() const { return m_listoLocal; }
    // The local player's buy, return and ready: requests to the host.
    void Compra(int32_t kind);
    void Devuelve(int32_t kind);
    int32_t Listo();
    // The host's handling of one crowd request from player id (COMPRAR_UNIDAD, DEVOLVER_UNIDAD,
    // BORRAR_TODO, TERMINADO); true when the state changed.
    static bool AplicaPeticionChusma(CamposRed::CChusmas* c, int32_t tipo, int32_t id, int32_t kind,
                                     int32_t creditosMision);
    // The unit places, by player id (-1 free).
    const std::array<int32_t, NUM_PLAZAS>& GetPlazas() const { return m_plazas; }
    int32_t GetPlazaLocal() const;
    // The host starts the game: OK, or why not (NO_PUEDE, SIN_UNIDAD, UNIDAD_LIBRE, NO_LISTOS).
    int32_t Empieza();
    // The game's settings, sides and crowds go into the unit-ownership data when the game starts
    // (after the network game set that data up afresh).
    void LlenaPropietarios() const;
    // A chat line from the typing field: "name: text", sent to all.
    void EnviaChat(const std::u16string& texto);

    EFase GetFase() const { return m_fase; }
    CSesionDirectPlay* GetSesion() const { return m_sesion; }
    bool IsHost() const;
    EAviso TomaAviso() {
        const EAviso a = m_aviso;
        m_aviso = SIN_AVISO;
        return a;
    }
    // Why the last network game ended, for the window the player comes back to after it; kept across
    // Free, taken once.
    void SetAvisoFin(const std::u16string& texto) { m_avisoFin = texto; }
    std::u16string TomaAvisoFin() {
        std::u16string t;
        t.swap(m_avisoFin);
        return t;
    }
    // What the game is started with, once EMPEZAR_PARTIDA came from the host.
    const CamposRed::CEmpezar& GetEmpezar() const { return m_empezar; }
    // The game starts on this machine (the application's network mission start).
    std::function<void(const CamposRed::CEmpezar&, const std::array<int32_t, NUM_PLAZAS>&)> empieza;
    // The link each question and each session uses (ENet unless a test says otherwise).
    plat::CEnumeradorSesiones::FabricaEnlace fabrica;

private:
    void Trata(std::unique_ptr<CMensajeRed> m);
    bool AdmitePeticion(const CMensajeRed& m);
    void Presencia(CTablaJugadoresRed* t);
    // How often a player says it is there, and how long the host waits for a word before it lets it go.
    static constexpr uint32_t MS_PRESENCIA = 2000, MS_SIN_RESPUESTA = 30001;
    // A machine says it is there as soon as it enters the lobby: one that has said nothing this long
    // after it joined never finished its greeting.
    static constexpr uint32_t MS_SALUDO = 10000;
    uint32_t m_ultimaPresencia = 0;
    // Requests a player may send in a row, and how many more a second after them.
    static constexpr int32_t PETICIONES_SEGUIDAS = 16, PETICIONES_POR_SEGUNDO = 4;
    CCupoRed m_cupoPeticiones{PETICIONES_SEGUIDAS, PETICIONES_POR_SEGUNDO};
    bool DelHost(const CMensajeRed& m) const;
    void AsignaPlazas();
    // The first four players of the table keep their slot of the four or take the first free one; a
    // slot whose player is no longer among them is emptied through `vacia`. False without a table.
    bool AsignaRanuras(int32_t* ranuras, const std::function<void(int32_t)>& vacia) const;
    void EnviaPlazas();
    void EnviaDatos(int32_t tipo);
    void Vuelve(EAviso aviso);
    void EntraDatos();
    void EntraUnidades();
    void EnviaLugares();
    void AsignaChusmas();
    void EnviaChusmas(bool ahora);
    bool TrataUnidades(const CMensajeRed& m);
    // A purchase or return of a crowd kind, asked of the host.
    void PideChusma(int32_t tipoMensaje, int32_t kind);
    bool PresenteSinSitio() const;

    CSesionDirectPlay* m_sesion = nullptr;
    CPartidaRed* m_partida = nullptr;
    int32_t m_version = 0;
    EFase m_fase = NINGUNA;
    EAviso m_aviso = SIN_AVISO;
    std::u16string m_avisoFin;
    std::string m_direccion;
    uint16_t m_puerto = PUERTO_DEFECTO;
    CamposRed::CSesion m_datos;
    std::array<int32_t, NUM_PLAZAS> m_plazas{-1, -1, -1, -1};
    CAjustesVestibulo m_ajustes;
    ETipoUnidades m_tipoUnidades = UNO_POR_EQUIPO;
    std::array<int32_t, NUM_LUGARES> m_lugares;
    CamposRed::CChusmas m_chusmas;
    int32_t m_creditosMision = 25;
    bool m_listoLocal = false;
    bool m_chusmasCambiadas = false;
    uint32_t m_ultimoEnvioChusmas = 0;
    bool m_envioChusmasHecho = false;
    CamposRed::CEmpezar m_empezar;
    uint32_t m_inicioUnion = 0;
    bool m_lanzadoLobby = false;
};

CVestibuloRed& GetVestibuloRed();

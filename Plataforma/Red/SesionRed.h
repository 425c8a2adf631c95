// The network session service the game's session object stands on: one machine hosts, the others
// join; every machine has one local player with an id the host gives, and the host also holds the
// server player (id 1). Messages go from the local player to one player, to all players (0) or to the
// server player (1), reliably and in order; the host relays every message, so all that the host sends
// reaches everyone in the one order it sent it. The host alone decides who is in the session and in
// what order the players are listed, and every machine receives that list from it.
#pragma once

#include "Plataforma/Red/EnlaceRed.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace plat {

struct CJugadorSesion {
    int32_t id = -1;
    std::u16string nombre; // at most 32 characters
    uint32_t flags = 0;    // bit 1: spectator
};

struct CDescripcionSesion {
    std::u16string nombre; // at most 33 characters
    int32_t jugadores = 0;
    bool unible = true;
    int32_t usuario1 = 0, usuario2 = 0, usuario3 = 0;
};

struct CMensajeSesion {
    enum ETipo { DATOS, CREA_JUGADOR, DESTRUYE_JUGADOR, SESION_PERDIDA };
    ETipo tipo = DATOS;
    int32_t remitente = 0; // DATOS: the sending player
    int32_t destino = 0;   // DATOS: the receiving player here (1: the server player)
    int32_t jugador = 0;   // CREA_JUGADOR, DESTRUYE_JUGADOR
    std::vector<uint8_t> datos;
};

class CSesionRed {
public:
    static constexpr int32_t ID_TODOS = 0;
    static constexpr int32_t ID_SERVIDOR = 1;
    static constexpr int32_t MAX_JUGADORES = 12;
    static constexpr uint32_t MAX_DATOS = 64 * 1024;
    enum EEstado { CERRADA, UNIENDO, ABIERTA, PERDIDA };

    explicit CSesionRed(std::unique_ptr<IEnlaceRed> enlace);
    ~CSesionRed();
    CSesionRed(const CSesionRed&) = delete;
    CSesionRed& operator=(const CSesionRed&) = delete;

    // Hosts a session on the port: 0, or 1 when the port cannot be taken.
    int32_t Crea(uint16_t puerto, const std::u16string& sesion, const std::u16string& jugador, int32_t usuario2);
    // Starts joining; the session is open once Recibe has taken the host's welcome (UNIENDO until
    // then, PERDIDA when refused or unreachable). 0 when started.
    int32_t Une(const char* direccion, uint16_t puerto, const std::u16string& jugador);
    // Pumps the links; the next message or notice, false when there is none.
    bool Recibe(CMensajeSesion* mensaje);
    // From the local player: 0 sent, 1 no such player or too long, 2 the session is not open.
    int32_t Envia(int32_t destino, const uint8_t* datos, uint32_t tam);
    void Cierra();

    EEstado GetEstado() const { return m_estado; }
    bool IsHost() const { return m_host; }
    int32_t GetJugadorLocal() const { return m_local; }
    const std::vector<CJugadorSesion>& GetJugadores() const { return m_jugadores; }
    const CDescripcionSesion& GetDescripcion() const { return m_desc; }
    // The host only: whether others may still join.
    void SetUnible(bool unible);
    void SetUsuario1(int32_t valor) { m_desc.usuario1 = valor; }
    // The host only: most players the session takes, the host included (1 to 12); a greeting beyond
    // them is refused as one to a full session.
    void SetMaxJugadores(int32_t n);
    int32_t GetMaxJugadores() const { return m_maxJugadores; }
    // The host only: ends a player's connection, as if the machine had left (its players'
    // notices follow). 0, or 1 when no connection holds that player.
    int32_t Expulsa(int32_t id);
    // A connection must greet within this time of connecting, or it is let go; a source that fails so
    // more than FALLOS_PERDONADOS times in a row is then refused for as long, and for twice as long
    // after each further failure, up to REHUSO_MAXIMO_MS.
    static constexpr uint32_t ESPERA_SALUDO_MS = 5000;
    static constexpr uint32_t FALLOS_PERDONADOS = 2;
    static constexpr uint32_t REHUSO_MAXIMO_MS = 60 * 1000;
    // Frames from other machines that were malformed or came from no player, dropped.
    uint32_t GetRechazados() const { return m_rechazados; }
    IEnlaceRed* GetEnlace() const { return m_enlace.get(); }
    // Frames one player may have the host relay to everyone in a row, and how many more a second after
    // them: the game sends everyone only its chat lines, which no one types faster. A connection past
    // the bound is let go, so that no machine can make the host flood every other.
    static constexpr int32_t MARCOS_A_TODOS_SEGUIDOS = 64;
    static constexpr uint32_t MARCOS_A_TODOS_POR_SEGUNDO = 16;

private:
    struct CConexion {
        int32_t par = -1;
        int32_t id = -1;                           // -1 until its greeting was taken
        uint32_t desde = 0;                        // when it connected (ms)
        int32_t credito = MARCOS_A_TODOS_SEGUIDOS; // frames to everyone it may still send
        uint32_t recarga = 0;                      // when the credit last grew (ms)
        int32_t creditoUno = MARCOS_A_TODOS_SEGUIDOS; // frames to one other player, on the same terms
        uint32_t recargaUno = 0;
    };
    static bool Admite(int32_t* credito, uint32_t* recarga);
    void QuitaConexion(int32_t par);
    void DespideMudos();
    void HazSitio(int32_t parNuevo);
    void RehusaMudo(int32_t par);
    void TrataHost(const CEventoEnlace& e);
    void TrataCliente(const CEventoEnlace& e);
    void Saluda(int32_t par, const std::vector<uint8_t>& datos);
    void Responde(int32_t par, const std::vector<uint8_t>& datos);
    void Encamina(int32_t remitente, int32_t destino, const uint8_t* datos, uint32_t tam, int32_t parOrigen);
    void EnviaJugadores();
    void EnviaMarco(int32_t par, const std::vector<uint8_t>& marco);
    void AplicaJugadores(std::vector<CJugadorSesion> nuevos);
    void Local(CMensajeSesion::ETipo tipo, int32_t remitente, int32_t destino, int32_t jugador,
               const uint8_t* datos, uint32_t tam);
    CConexion* ConexionPar(int32_t par);
    CConexion* ConexionId(int32_t id);
    void Rechaza(const char* por);

    std::unique_ptr<IEnlaceRed> m_enlace;
    EEstado m_estado = CERRADA;
    bool m_host = false;
    int32_t m_local = -1;
    int32_t m_siguienteId = 0x10;
    int32_t m_maxJugadores = MAX_JUGADORES;
    std::u16string m_nombreLocal;
    std::vector<CJugadorSesion> m_jugadores;
    std::vector<CConexion> m_conexiones;
    CDescripcionSesion m_desc;
    std::deque<CMensajeSesion> m_entrada;
    uint32_t m_rechazados = 0;
    // The sources whose connections did not greet in time, and how many times in a row.
    struct CFallosOrigen {
        uint64_t origen = 0;
        uint32_t fallos = 0;
    };
    std::vector<CFallosOrigen> m_fallos;
};

// The frame that asks a host about its session without joining, and the reading of its answer (the
// description with the players in and the most it takes); false when the answer is malformed.
std::vector<uint8_t> MarcoConsulta();
bool LeeRespuestaConsulta(const std::vector<uint8_t>& marco, CDescripcionSesion* d, int32_t* maxJugadores);

} // namespace plat

// The one object through which the game uses the network session: it creates or joins a session of
// the platform's session service, owns the player table, and carries the message traffic: direct
// sends while the menus talk, packed batches once the network game runs, the kept copies of what went
// to the server, and the per-frame draining of received messages and session notices.
#pragma once

#include "Red/CEmpaquetador.h"
#include "Red/CMensajeRed.h"
#include "Red/CTablaJugadoresRed.h"

#include "Plataforma/Red/EnumeradorSesiones.h"
#include "Plataforma/Red/SesionRed.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

class CSesionDirectPlay {
public:
    CSesionDirectPlay() = default;
    ~CSesionDirectPlay() { Free(); }
    CSesionDirectPlay(const CSesionDirectPlay&) = delete;
    CSesionDirectPlay& operator=(const CSesionDirectPlay&) = delete;

    // Over a link (ENet or loopback); 0, or 1 without one.
    int32_t Init(std::unique_ptr<plat::IEnlaceRed> enlace);
    void Free();
    bool IsInicializada() const { return m_sesion != nullptr; }

    // 0, or 1 when the session cannot be opened.
    int32_t CreaSesion(uint16_t puerto, const std::u16string& sesion, const std::u16string& jugador, int32_t usuario2);
    // Starts joining; the session opens (and its table is made) once the host has answered.
    int32_t UneSesion(const char* direccion, uint16_t puerto, const std::u16string& jugador);
    void Close();
    void CierraEntrada();
    // The session's mission, as the first user value of the local copy of its description.
    void SetMisionSesion(int32_t id);
    void AlternaEntrada();
    // The host only: most players the session takes, the host included.
    void SetMaxJugadores(int32_t n);
    // The host only: lets a player's machine go (its farewell follows as for one that left); 0 or 1.
    int32_t Expulsa(int32_t id);
    int32_t EnumJugadores(CTablaJugadoresRed::CJugador* registros, int32_t max);

    // The session list. A session's name is cut to 32 characters, as the list shows it.
    struct CSesionRegistro {
        std::u16string nombre;
        int32_t jugadores = 0, maxJugadores = 0;
        uint8_t unible = 0;
        int32_t usuario1 = 0, usuario2 = 0, usuario3 = 0;
        std::string direccion;
        uint16_t puerto = 0;
    };
    static constexpr size_t MAX_NOMBRE_LISTA = 32;
    // Where the links of the questions come from (the session's own kind of link).
    void SetFabricaEnlaces(plat::CEnumeradorSesiones::FabricaEnlace f);
    // Asks the host at the address about its session; 0 when the question went out.
    int32_t EnumSesiones(const char* direccion, uint16_t puerto);
    void UpdateEnumeracion();
    bool IsEnumerando() const { return m_enumerador && m_enumerador->IsEnCurso(); }
    int32_t GetNumSesiones() const;
    // 0, or 1 for n outside the list.
    int32_t GetSesion(int32_t n, CSesionRegistro* registro) const;
    // Joins the n-th listed session: 0 when the join started, 1 outside the list or when it is closed.
    int32_t UneSesionLista(int32_t n, const std::u16string& jugador);

    // Sending. To one player: at once. To all and to the server: at once until the game packs, then
    // queued for the next batch. 0 sent or queued; 2 when the session is lost.
    int32_t SendJugador(int32_t id, const CMensajeRed& m);
    int32_t SendTodos(const CMensajeRed& m);
    int32_t SendServidor(const CMensajeRed& m);
    void EmpaquetaMensajes();
    // What waits for the next batch and what the link holds leave now, whatever the interval: a
    // machine that loads sends its keep-alive from inside the load, long before its next frame.
    void EnviaYa();
    void PodaCopias();
    void ReenviaCopias();
    // Drains the session into the player table; the number of messages and notices taken.
    int32_t RecibeMensajes();

    bool IsHost() const { return m_sesion && m_sesion->IsHost(); }
    bool IsAbierta() const { return m_tabla != nullptr; }
    bool IsUniendo() const { return m_sesion && m_sesion->GetEstado() == plat::CSesionRed::UNIENDO; }
    bool IsPerdidaUnion() const { return m_sesion && m_sesion->GetEstado() == plat::CSesionRed::PERDIDA && !m_tabla; }
    bool IsRemota() const { return false; }
    bool IsServidorPerdido() const { return m_servidorPerdido; }
    int32_t GetJugadorLocal() const { return m_sesion ? m_sesion->GetJugadorLocal() : 0; }
    CTablaJugadoresRed* GetTabla() const { return m_tabla.get(); }
    const plat::CDescripcionSesion* GetDescripcion() const { return m_sesion ? &m_sesion->GetDescripcion() : nullptr; }
    plat::CSesionRed* GetSesionRed() const { return m_sesion.get(); }
    bool IsEmpaquetando() const { return m_empaquetando; }
    size_t GetNumCopias() const { return m_copias.size(); }

    // The running mission's tick count (-1 without one), for the pruning of kept copies.
    void SetFuenteTicks(std::function<int32_t()> f) { m_ticks = std::move(f); }
    int32_t GetTickMision() const { return m_ticks ? m_ticks() : -1; }
    // A network game is being set up or played: a player who leaves keeps his slot.
    void SetEnPartida(bool si) { m_enPartida = si; }
    bool IsEnPartida() const { return m_enPartida; }
    // The batching interval in milliseconds.
    void SetIntervalo(uint32_t ms) { m_intervalo = ms; }
    // Most messages a batch queue holds before the session counts as in trouble.
    static constexpr size_t MAX_COLA = 4096;

private:
    int32_t Envia(int32_t destino, const CMensajeRed& m);
    void Lote(std::deque<CMensajeRed>& cola, uint32_t area, int32_t destino);
    void CreaTabla();

    std::unique_ptr<plat::CSesionRed> m_sesion;
    std::unique_ptr<plat::CEnumeradorSesiones> m_enumerador;
    plat::CEnumeradorSesiones::FabricaEnlace m_fabrica;
    std::unique_ptr<CTablaJugadoresRed> m_tabla;
    std::deque<CMensajeRed> m_copias, m_aServidor, m_aTodos;
    CEmpaquetador m_empaquetador;
    uint32_t m_ultimoLote = 0;
    uint32_t m_intervalo = 0;
    bool m_empaquetando = false;
    bool m_reenviando = false;
    bool m_servidorPerdido = false;
    bool m_enPartida = false;
    int32_t m_ultimoTickPoda = -1;
    std::function<int32_t()> m_ticks;
};

// The session's view of the players and the holder of every received message until the network
// game takes it: one record per player in the host's order, the synchronised and out flags, and the
// queue of received messages in arrival order (a player's own queue is its messages in that order).
// A message from a sender the table does not list is dropped and counted.
#pragma once

#include "Red/CEmpaquetador.h"
#include "Red/CMensajeRed.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

class CSesionDirectPlay;

class CTablaJugadoresRed {
public:
    static constexpr int32_t MAX_JUGADORES = 12;
    static constexpr int32_t NUM_REGISTROS = 13;
    static_assert(NUM_REGISTROS <= CMensajeRed::CRC_CONTESTADO_SLOTS, "a checksum echo names every slot");

    struct CJugador {
        int32_t id = -1;
        std::u16string nombre;
        uint8_t sincronizado = 1;
        uint32_t flags = 0;
        uint8_t fuera = 1;
        uint32_t malformados = 0;
        uint32_t oido = 0; // when the last message from it came (ms)
        uint8_t saludado = 0; // a message of it came since it joined
    };
    // Malformed messages from one player before the host lets it go.
    static constexpr uint32_t MAX_MALFORMADOS = 8;

    int32_t Init(CSesionDirectPlay* sesion);
    void Free();
    void Reset();
    void ActualizaJugadores();
    // A player joined while no game runs: the records are refreshed and the change noted.
    void JugadorCreado();

    // Receiving. The bytes of one transport message: a batch is unpacked, a synchronisation message
    // only marks its sender, anything else is queued. Malformed input is dropped and counted.
    void RecibeMensaje(int32_t remitente, int32_t destino, const uint8_t* bytes, uint32_t tam);
    void DesempaquetaMensajes(const CMensajeRed& lote);
    void EntregaLocal(const CMensajeRed& mensaje);
    void EntregaLocalSiNoHost(const CMensajeRed& mensaje);
    void MarcaSincronizado(const CMensajeRed& mensaje);
    void Encola(std::unique_ptr<CMensajeRed> mensaje);

    std::unique_ptr<CMensajeRed> PopMensaje();
    std::unique_ptr<CMensajeRed> PopMensajeDe(int32_t id);
    void DescartaMensajesDe(int32_t id);
    void VaciaColas() { m_cola.clear(); }
    size_t GetNumEnCola() const { return m_cola.size(); }

    int32_t FindIndiceJugador(int32_t id) const;
    const CJugador* GetJugador(int32_t slot) const;
    const CJugador* GetJugadorPorId(int32_t id) const;
    uint8_t GetFlagJugador(int32_t id) const;
    uint8_t GetFueraPorIndice(int32_t slot) const;
    int32_t GetNumFuera() const { return m_numFuera; }
    int32_t GetNumJugadores() const { return m_numJugadores; }
    void MarcaFuera(int32_t slot, bool reenvia);
    void ReiniciaSincronizacion();
    bool TodosConMensajes() const;
    void SetIndiceDespedida(int32_t slot) { m_despedida = slot; }
    bool IsTodosSincronizados() const { return m_todosSincronizados != 0; }
    bool IsJugadoresCambiados() const { return m_cambiados != 0; }
    void ClearJugadoresCambiados() { m_cambiados = 0; }
    bool IsNuevoHost() const { return m_nuevoHost != 0; }
    void SetNuevoHost() { m_nuevoHost = 1; }
    bool IsSesionPerdida() const { return m_perdida != 0; }
    void SetColchon(int32_t c) { m_colchon = c; }
    int32_t GetColchon() const { return m_colchon; }
    uint32_t GetRechazados() const { return m_rechazados + m_empaquetador.GetRechazados(); }

    // Session events from the transport.
    void JugadorDestruido(int32_t id);
    void DespideJugador();
    void SesionPerdida();

    // Sending: each does nothing once the session is lost, and then answers 1.
    int32_t SendTodos(const CMensajeRed& m);
    int32_t SendServidor(const CMensajeRed& m);
    int32_t SendJugador(int32_t id, const CMensajeRed& m);
    int32_t SendSincronizacion();
    int32_t SendSincronizacionServidor();
    void EmpaquetaMensajes();

private:
    bool Conocido(int32_t id) const;
    bool Admite(const CMensajeRed& m);
    void Malformado(int32_t remitente);
    int32_t TickMision() const;

    CSesionDirectPlay* m_sesion = nullptr;
    uint8_t m_perdida = 0;
    CJugador m_jugadores[NUM_REGISTROS];
    int32_t m_numFuera = 0;
    int32_t m_numJugadores = 0;
    std::deque<std::unique_ptr<CMensajeRed>> m_cola;
    uint8_t m_todosSincronizados = 1;
    uint8_t m_cambiados = 0;
    uint8_t m_nuevoHost = 0;
    int32_t m_despedida = 0;
    int32_t m_colchon = 1;
    uint32_t m_rechazados = 0;
    // The host's server copy of the last message: its own player's copy of the same broadcast follows it,
    // and a malformed one must not count twice.
    struct CCopiaServidor {
        int32_t remitente = -1;
        uint32_t tam = 0, crc = 0;
    } m_copiaServidor;
    bool m_sinContar = false;
    CEmpaquetador m_empaquetador;
};

// A hostile machine written straight on ENet: the session's frames built by hand, a greeting and a
// player's message, with no game behind them.
#pragma once

#include "EntornoRed.h"

#include "Red/CMensajeRed.h"
#include "utils/LittleEndian.h"

#include <enet/enet.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

// Sleeps about a millisecond between pumps, so that loops bounded by a number of rounds also give
// the loopback traffic real time to arrive.
inline void Espera() {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Holds one ENet host with a single outgoing peer. Bombea has to be called again and again,
// because the connection, the id and the flags change nowhere else.
class CPeerHostil {
public:
    // The null address means that nobody can connect to this host. Creation may fail and leave
    // m_host null, so the other methods are guarded against it.
    CPeerHostil() { m_host = enet_host_create(nullptr, 1, 1, 0, 0); }
    ~CPeerHostil() {
        if (m_host) enet_host_destroy(m_host);
    }
    // The destructor frees m_host, so a copy would free it twice.
    CPeerHostil(const CPeerHostil&) = delete;
    CPeerHostil& operator=(const CPeerHostil&) = delete;

    // True means that the attempt has begun, not that the link is up: pump with Bombea until
    // conectado is set before sending.
    bool Conecta(uint16_t puerto) {
        ENetAddress dir{};
        enet_address_set_host(&dir, "127.0.0.1");
        dir.port = puerto;
        m_par = m_host ? enet_host_connect(m_host, &dir, 1, 0) : nullptr;
        return m_par != nullptr;
    }
    void Bombea() {
        ENetEvent e;
        // With a timeout of 0 the loop drains what has already arrived and returns without
        // blocking.
        while (m_host && enet_host_service(m_host, &e, 0) > 0) {
            if (e.type == ENET_EVENT_TYPE_CONNECT) conectado = true;
            if (e.type == ENET_EVENT_TYPE_DISCONNECT) cortado = true;
            if (e.type != ENET_EVENT_TYPE_RECEIVE) continue;
            const uint8_t* d = e.packet->data;
            // The length is checked before the four bytes after the tag are read. 'B' 02 00 00 00
            // gives id 2.
            if (e.packet->dataLength >= 5 && d[0] == 'B') id = int32_t(le::Load32(d + 1));
            if (e.packet->dataLength >= 1 && d[0] == 'R') rechazado = true;
            // ENet hands a received packet over to the caller, so it is destroyed whatever its tag
            // was.
            enet_packet_destroy(e.packet);
        }
    }
    // ENet copies the bytes, so the vector may go as soon as this returns. The flush sends them at
    // once instead of at the next Bombea.
    void Envia(const std::vector<uint8_t>& b) {
        if (!m_par) return;
        enet_peer_send(m_par, 0, enet_packet_create(b.data(), b.size(), ENET_PACKET_FLAG_RELIABLE));
        enet_host_flush(m_host);
    }
    void Saluda() {
        std::vector<uint8_t> b{'H'};
        Pon32(&b, 0x4445525A);
        Pon32(&b, 1);
        const uint8_t app[16] = {0xD2, 0x81, 0x3E, 0x6A, 0x07, 0x4F, 0x5B, 0x4C,
                                 0x9E, 0x12, 0x7D, 0x40, 0xB8, 0xC3, 0xA9, 0x15};
        b.insert(b.end(), app, app + 16);
        // The length counts characters, not bytes: six characters follow as twelve bytes, low byte
        // first, so 'H' goes out as 48 00.
        b.push_back(6);
        for (char c : std::string("HOSTIL")) {
            b.push_back(uint8_t(c));
            b.push_back(0);
        }
        Envia(b);
    }
    // Wait for id before calling this, since it is written as the sender; while still -1 it would
    // go out as ff ff ff ff. The message image starts after nine bytes: the tag, the sender and
    // the destination.
    void Mensaje(int32_t destino, const CMensajeRed& m) {
        std::vector<uint8_t> b{'M'};
        Pon32(&b, uint32_t(id));
        Pon32(&b, uint32_t(destino));
        b.insert(b.end(), m.GetImagen().begin(), m.GetImagen().end());
        Envia(b);
    }

    bool conectado = false, cortado = false, rechazado = false;
    int32_t id = -1;

private:
    // Low byte first whatever the machine's own order: 0x01020304 is appended as 04 03 02 01.
    static void Pon32(std::vector<uint8_t>* b, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b->push_back(uint8_t(v >> (8 * i)));
    }
    ENetHost* m_host = nullptr;
    ENetPeer* m_par = nullptr;
};

// Two honest machines over ENet on 127.0.0.1: the first hosts on the first free port from `desde`, the
// second starts joining it. The port, or 0 when none could be had.
inline uint16_t AbreSesionENet(EntornoRed::CMaquina& a, EntornoRed::CMaquina& b, uint16_t desde) {
    if (a.sesion.Init(plat::CreaEnlaceENet()) != 0 || b.sesion.Init(plat::CreaEnlaceENet()) != 0) return 0;
    // Tries at most 90 ports. The first one that can be hosted settles the result, even if the
    // join then fails.
    for (uint16_t p = desde; p < desde + 90; ++p)
        if (a.sesion.CreaSesion(p, u"PRUEBA", u"ANFITRION", 0) == 0)
            return b.sesion.UneSesion("127.0.0.1", p, u"JUGADOR") == 0 ? p : 0;
    return 0;
}

// Both honest machines pump their sessions until each lists n players (or the time runs out).
inline bool EsperaJugadores(EntornoRed::CMaquina& a, EntornoRed::CMaquina& b, int32_t n, int vueltas = 5000) {
    // The tables are tested for null first, because a machine may not have one yet while it is
    // joining.
    auto listos = [&] {
        return a.sesion.GetTabla() && b.sesion.GetTabla() && a.sesion.GetTabla()->GetNumJugadores() == n &&
               b.sesion.GetTabla()->GetNumJugadores() == n;
    };
    for (int i = 0; i < vueltas && !listos(); ++i) {
        a.sesion.RecibeMensajes();
        b.sesion.RecibeMensajes();
        Espera();
    }
    // Asked once more after the loop, so that a player listed in the last round still counts.
    return listos();
}

// The shared flow of the network lobby without its windows: a machine hosts or joins a session, the
// host starts the game once the players it waits for are in (EMPEZAR_PARTIDA with the game's
// identity), and every machine, the host included, starts the mission when that message reaches it.
// The program drives it from the command line; the lobby windows will drive the same steps.
#pragma once

#include "Red/CJuegoRedMision.h"
#include "Red/CSesionDirectPlay.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class CLanzadorRed {
public:
    static constexpr uint16_t PUERTO_DEFECTO = 27960;

    // Hosts on the port and starts once `jugadores` players (the host included) are in; 0 or 1.
    int32_t Host(uint16_t puerto, int32_t jugadores);
    // Joins the host at "address[:port]"; 0 when the join started.
    int32_t Join(const char* direccion);
    // The lobby's start: EMPEZAR_PARTIDA came from the host, with the unit places it gave.
    void EmpiezaVestibulo(int32_t servidor, const char* identidad, const std::array<int32_t, 4>& plazas);
    // Once a frame while no network game runs: pumps the session, and starts the game when due.
    void Step();
    // The network game screen was entered: owners at load, then the turns start.
    void EntraPartida();
    // A frame of the network game screen: entered once, then the game's frame.
    void FramePartida();
    bool IsActivo() const { return m_activo; }
    // A game was started on this machine (and not yet cleared by Reset).
    bool IsEmpezada() const { return m_empezada; }
    // After a game, however it ended: the session and its sockets close, and the next host or join
    // starts from nothing.
    void Reset();
    CSesionDirectPlay& GetSesion() { return m_sesion; }
    CJuegoRedMision& GetJuego() { return m_juego; }

    // Starts the mission on this machine (the application's network mission start).
    std::function<void()> empiezaMision;
    // The cushion and the debug checksums the game starts with.
    int32_t colchon = 1;
    bool crcSubsistemas = false;

private:
    void Empieza(int32_t servidor, const char* identidad);

    CSesionDirectPlay m_sesion;
    std::array<int32_t, 4> m_plazas{-1, -1, -1, -1};
    bool m_conPlazas = false;
    CJuegoRedMision m_juego;
    bool m_activo = false;
    bool m_empezada = false;
    bool m_enviada = false;
    int32_t m_esperados = 2;
    uint32_t m_inicioUnion = 0;
};

CLanzadorRed& GetLanzadorRed();

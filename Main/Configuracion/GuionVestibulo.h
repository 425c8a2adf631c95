// The two-process harness's scripted lobby player: it plays the network lobby's windows through the
// input queue, as a player's keys and clicks would, so that a headless run reaches a network game from
// the main menu. The host ("anfitrion") creates the session, says a chat line, takes the settings once
// the players it waits for are in and starts once each has a place; a guest ("invitado") lists the
// session at the address, joins it and says a chat line. With a game mode (0 one unit per player, 1 two
// teams, 2 crowds) the host sets it with the arrows first; in the two-team window each player claims
// the free units of his team (the players alternate teams in arrival order), in the crowd window each
// spends his credits and says he is ready, and the host starts once all are.
#pragma once

#include <cstdint>
#include <string>

class CVentanaChusmas;
class CVentanaEquipos;

class CGuionVestibulo {
public:
    void Activa(bool host, const std::string& direccion, int32_t jugadores, int32_t modo = 0);
    bool IsActivo() const { return m_activo; }
    // Games in a row: after each game the player is back in the multiplayer window, reads why the game
    // ended, and plays the lobby again until this many games were started.
    void SetRondas(int32_t rondas) { m_rondas = rondas < 1 ? 1 : rondas; }
    // Once a frame, before the screen's update.
    void Frame();

private:
    void Clic(const void* boton);
    void Tecla(int32_t vk);
    void Texto(const std::string& t);
    void PasoEquipos(CVentanaEquipos* e);
    void PasoChusmas(CVentanaChusmas* c);

    bool m_activo = false;
    bool m_host = false;
    std::string m_direccion;
    int32_t m_jugadores = 2;
    int32_t m_modo = 0;
    int32_t m_espera = 0;
    const void* m_ventana = nullptr;
    int32_t m_paso = 0;
    int32_t m_rondas = 1;
    int32_t m_entradasConexion = 0;
};

CGuionVestibulo& GetGuionVestibulo();

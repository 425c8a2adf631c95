// The two-process harness's scripted lobby player: it plays the network lobby's windows through the
// input queue, as a player's keys and clicks would, so that a headless run reaches a network game from
// the main menu. The host ("anfitrion") creates the session, says a chat line, takes the settings once
// the players it waits for are in and starts once each has a place; a guest ("invitado") lists the
// session at the address, joins it and says a chat line.
#pragma once

#include <cstdint>
#include <string>

class CGuionVestibulo {
public:
    void Activa(bool host, const std::string& direccion, int32_t jugadores);
    bool IsActivo() const { return m_activo; }
    // Once a frame, before the screen's update.
    void Frame();

private:
    void Clic(const void* boton);
    void Tecla(int32_t vk);
    void Texto(const std::string& t);

    bool m_activo = false;
    bool m_host = false;
    std::string m_direccion;
    int32_t m_jugadores = 2;
    int32_t m_espera = 0;
    const void* m_ventana = nullptr;
    int32_t m_paso = 0;
};

CGuionVestibulo& GetGuionVestibulo();

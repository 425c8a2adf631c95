// A program started by a lobby program gets the session it is to create or join and the player's name
// from it. Here the launching program hands them over in the environment:
// ZELMAR_LOBBY="anfitrion|invitado address[:port] name".
#pragma once

#include <cstdint>
#include <string>

namespace plat {

struct CLanzamientoLobby {
    bool host = false;
    std::string direccion; // the host's address ("address[:port]"), or the port to host on (":port")
    std::string jugador;   // the player's name, at most 32 characters
};

// True when this program was started by a lobby and the settings it handed over are well formed.
bool LeeLanzamientoLobby(CLanzamientoLobby* lanzamiento);

} // namespace plat

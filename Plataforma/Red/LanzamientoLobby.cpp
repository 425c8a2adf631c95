// The lobby's launch settings from the environment, checked before use.
#include "Plataforma/Red/LanzamientoLobby.h"

#include "Plataforma/Traza.h"

#include <cstdlib>
#include <sstream>

namespace plat {

// Splits one environment variable into role, address and name, and writes the caller's struct only
// after every check has passed, so a false return leaves it untouched.
bool LeeLanzamientoLobby(CLanzamientoLobby* l) {
    const char* texto = std::getenv("ZELMAR_LOBBY");
    if (!l || !texto || !texto[0]) return false;
    std::istringstream in(std::string(texto).substr(0, 512));
    // Words end at whitespace: "invitado host:5000 Ana Luz" gives the name "Ana" and drops the
    // rest; a missing word stays empty and is refused below.
    std::string rol, direccion, jugador;
    in >> rol >> direccion >> jugador;
    if ((rol != "anfitrion" && rol != "invitado") || direccion.empty() || direccion.size() > 260 || jugador.empty() ||
        jugador.size() > 32) {
        Traza("Lobby: ZELMAR_LOBBY no tiene la forma 'anfitrion|invitado direccion nombre'; se ignora");
        return false;
    }
    // Printable ASCII only: a UTF-8 "ñ" (0xC3 0xB1) fails at its first byte.
    for (char c : jugador)
        if (uint8_t(c) < 0x20 || uint8_t(c) >= 0x7f) {
            Traza("Lobby: el nombre del jugador de ZELMAR_LOBBY no es de letras; se ignora");
            return false;
        }
    l->host = rol == "anfitrion";
    l->direccion = direccion;
    l->jugador = jugador;
    return true;
}

} // namespace plat

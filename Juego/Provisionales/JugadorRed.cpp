// Stand-in of the network game's ownership test, which the path search's failure cache asks.
#include "Juego/Caminos/CBuscadorCaminos.h"

bool IsManejableDeJugadorRed(const CBicho* /*bicho*/) {
    // No network game runs yet: no unit is owned by a network player.
    return false;
}

// Fuzzes the lobby's launch message: the input is one message image as the host's session hands it to
// a machine's lobby (the game's identity and the host's number when it is EMPEZAR_PARTIDA). The lobby
// hosts a session of its own on a loopback port that nothing joins, takes the image as its table gets
// it, and steps; once a message started the game, a fresh lobby takes the next input.
#include "Red/CLanzadorRed.h"
#include "Red/CTablaJugadoresRed.h"

#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace {

// A port of this process's own, so that targets running side by side do not meet.
uint16_t Puerto() {
    return uint16_t(41000 + getpid() % 20000);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static std::unique_ptr<CLanzadorRed> lanzador;
    static bool empezada = false;
    if (!lanzador || empezada) {
        lanzador.reset();
        lanzador = std::make_unique<CLanzadorRed>();
        // More players than join: the lobby never sends the launch itself.
        if (lanzador->Host(Puerto(), CTablaJugadoresRed::MAX_JUGADORES) != 0) abort();
        empezada = false;
        lanzador->empiezaMision = [] { empezada = true; };
    }
    CSesionDirectPlay& sesion = lanzador->GetSesion();
    CTablaJugadoresRed* tabla = sesion.GetTabla();
    if (!tabla) abort();
    tabla->RecibeMensaje(sesion.GetJugadorLocal(), sesion.GetJugadorLocal(), datos, uint32_t(tam));
    lanzador->Step();
    return 0;
}

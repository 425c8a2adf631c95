// The players who leave a network game: every machine strikes their units down at the tick the host
// stamped on the farewell. The blow carries more than any life and armour, so that no unit of a player
// who is gone stands on, wounded and with no one to command it.
#include "Juego/Contratos/CausaMuerte.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/ChusmasRedMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Plataforma/Traza.h"
#include "Red/CPropietariosRed.h"

#include <cstdint>

int32_t SetValorJugador(int32_t id, int32_t valor) {
    const int32_t k = GetPropietariosRed().GetIndiceJugador(id);
    if (k >= 0 && k < 12) {
        GetRedMundo().valoresJugador[k][0] = id;
        GetRedMundo().valoresJugador[k][1] = valor;
        plat::Traza("Mundo: el jugador %d (hueco %d) sale en el tick %d", id, k, valor);
    }
    return k;
}

void TickSalidasJugadores(CMundo* mundo, int32_t tick) {
    for (auto& slot : GetRedMundo().valoresJugador) {
        if (slot[1] != tick || !mundo) continue;
        slot[1] = -1;
        CDatosImpacto impacto;
        impacto.causa.Set(CAUSA_IMPACTO_SALVAJE, INT32_MAX, nullptr);
        const CPropietariosRed& red = GetPropietariosRed();
        for (int32_t i = 0; i < mundo->GetNumManejables(); ++i) {
            CBicho* b = mundo->GetManejable(i);
            if (!b || red.GetPropietarioPorIndice(i) != slot[0]) continue;
            plat::Traza("Mundo: %s cae con su jugador %d, que dejo la partida", b->GetNombre(), slot[0]);
            b->RecibeMensaje(MSG_IMPACTO, &impacto);
        }
    }
}

// Until the vehicles build their warning zones, no engine gets any: a block that asks for them is
// read as absent, and a saved game that carries them does not load.
#include "Juego/Contratos/ZonasAvisoAtropello.h"

CZonasAvisoAtropello* CreateZonasAvisoAtropello() {
    return nullptr;
}

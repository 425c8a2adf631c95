// Stand-in of the player unit's inventory verbs until they are built: no verb is carried out.
#include "Juego/Manejables/InventarioUsuario.h"

int32_t RunVerboInventario(ComporUsuario& /*compor*/, const COrdenBicho& /*orden*/) {
    return 1;
}

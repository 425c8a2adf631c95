// Stand-in of the free-place search: it never finds one, so a drop falls at the unit's feet.
#include "Juego/Contratos/PosicionLibre.h"

#include "Plataforma/Traza.h"

bool FindPosicionLibreJunto(CBicho*, CBicho*, float*, CSector**, int32_t, CForma*, bool, uint32_t) {
    static bool avisado = false;
    if (!avisado) plat::Traza("Provisional: la busqueda de sitio libre aun no existe");
    avisado = true;
    return false;
}

/*
 * Changes sector flags through the world's change manager when there is one and directly on the
 * sector otherwise. It also reads or writes an access point as three floats and a sector
 * reference, giving nonzero if either part fails.
 */
#include "Juego/Objetos/Vallas/UtilesValla.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Mundo/CGestorCambiosSector.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "utils/Grabacion/SerializacionValores.h"

namespace UtilesValla {

void CambiaFlags(CSector* sector, uint64_t flags, bool poner) {
    if (!sector) return;
    CMundo* m = GetMundo();
    CGestorCambiosSector* g = m ? m->GetListasMundo().gestorCambiosSector.get() : nullptr;
    if (g) {
        if (poner) g->SetFlags(sector, flags);
        else g->ClearFlags(sector, flags);
    } else if (poner) {
        sector->SetFlags(flags);
    } else {
        sector->ClearFlags(flags);
    }
}

int32_t SerializeLugar(int32_t e, CLugar& l, CFlujoGrabacion* f) {
    return SerializeF32s(e, l.pos, 3, f) | SerializeRefEnte(e, &l.sector, f);
}

} // namespace UtilesValla

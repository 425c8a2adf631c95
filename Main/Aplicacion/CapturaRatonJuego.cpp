// The mission's mouse request carried out on the mouse object and the application's cursor.
#include "Main/Aplicacion/CapturaRatonJuego.h"

#include "Juego/Mision/CMision.h"
#include "Main/Aplicacion/CGestorAplicacion.h"
#include "Main/Ventana/CRaton.h"
#include "Plataforma/Traza.h"
#include "utils/Entrada/CEventoEntrada.h"

namespace {

// The application hears the cursor jump as a move, so its idea of the mouse follows.
void MueveRaton(int32_t x, int32_t y) {
    if (!g_pGestorAplicacion) return;
    CEventoEntrada e;
    e.codigo = EV_RATON_MOVER;
    e.teclaX = x;
    e.repeticionY = y;
    e.modificadores = 0;
    g_pGestorAplicacion->ProcessEventoEntrada(e);
}

} // namespace

void PasoCapturaRaton(CMision* mision) {
    CRaton* raton = g_pRaton;
    if (!mision || !raton) return;
    CPeticionRaton& p = mision->GetPeticionRaton();
    if (!p.captura) {
        SueltaCapturaRaton();
        return;
    }
    // A view that turns from looking around to a confined cursor (or back) starts the capture anew.
    if (raton->IsRelativo() && raton->IsRectangulo() != p.confina) raton->SetPosicion();
    if (!raton->IsRelativo()) {
        int32_t x = 0, y = 0;
        if (g_pGestorAplicacion) g_pGestorAplicacion->GetPosicionRaton(&x, &y);
        raton->StartRelativo(x, y);
        if (p.confina) {
            raton->SetRectangulo(p.rectX, p.rectY, p.rectAncho, p.rectAlto);
            int32_t cx = 0, cy = 0;
            raton->GetCentro(&cx, &cy);
            MueveRaton(cx, cy);
        } else {
            raton->SetAncla(p.puntoX, p.puntoY);
        }
        plat::Traza("Juego: raton capturado %s (%d %d)", p.confina ? "en el rectangulo" : "para mirar",
                    p.confina ? p.rectAncho : p.puntoX, p.confina ? p.rectAlto : p.puntoY);
    }
    if (p.confina) return;
    int32_t dx = 0, dy = 0, dz = 0;
    raton->GetMovimiento(&dx, &dy, &dz);
    mision->SetMovimientoRaton(dx, dy);
}

bool SueltaCapturaRaton() {
    CRaton* raton = g_pRaton;
    if (!raton || !raton->IsRelativo()) return false;
    int32_t x = 0, y = 0;
    raton->GetPosicionGuardada(&x, &y);
    if (raton->IsRectangulo()) MueveRaton(x, y);
    raton->SetPosicion();
    plat::Traza("Juego: raton suelto en (%d %d)", x, y);
    return true;
}

/*
 * Turns one rifle shot into a single interaction, choosing the row by what is hit and by whether
 * the shot leaves through a window. The shooter's character number goes along with each row, and
 * the file keeps no state between shots.
 */
#include "Juego/AccionesUsuario/DisparoRifle.h"

#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/UtilesCompor/Interacciones/Interacciones.h"

namespace {
// The shot rows: at a unit, a dummy, a point; plain and through a window.
constexpr int32_t FILA_BICHO = 7, FILA_BICHO_VENTANA = 72, FILA_DUMMY = 24, FILA_DUMMY_VENTANA = 73,
                  FILA_PUNTO = 52, FILA_PUNTO_VENTANA = 74;
constexpr int32_t FLAGS_CHECKS = 1;
} // namespace

// A null shooter does nothing, and so does a call with no target. If several targets were given,
// the unit would win over the dummy and the dummy over the point.
void EjecutaDisparoRifle(CBicho* tirador, const CLugar* ventana, CBicho* bicho, const CDummy* dummy,
                         const float* punto, int32_t escenario) {
    if (!tirador) return;
    const int32_t personaje = tirador->m_numeroPersonaje;
    if (bicho) {
        if (ventana)
            EjecutaInteraccionVentanaBicho(FILA_BICHO_VENTANA, tirador, *ventana, bicho, personaje, FLAGS_CHECKS,
                                           1.0f);
        else
            EjecutaInteraccionBicho(FILA_BICHO, tirador, bicho, personaje, FLAGS_CHECKS, 1.0f);
    } else if (dummy) {
        // The interaction is run on the unit the dummy belongs to, but at the dummy's own position
        // and sector.
        CLugar lugar;
        for (int i = 0; i < 3; i++)
            lugar.pos[i] = dummy->pos[i];
        lugar.sector = dummy->sector;
        if (ventana)
            EjecutaInteraccionVentanaDummy(FILA_DUMMY_VENTANA, tirador, *ventana, dummy->bicho, lugar, personaje,
                                           FLAGS_CHECKS, 1.0f);
        else
            EjecutaInteraccionDummy(FILA_DUMMY, tirador, dummy->bicho, lugar, personaje, FLAGS_CHECKS, 1.0f);
    } else if (punto) {
        // The scenario is passed on only for a point shot without a window; the window call takes
        // none.
        if (ventana)
            EjecutaInteraccionVentanaPunto(FILA_PUNTO_VENTANA, tirador, *ventana, punto, personaje, FLAGS_CHECKS,
                                           1.0f, 1);
        else
            EjecutaInteraccionPunto(FILA_PUNTO, tirador, punto, escenario, personaje, FLAGS_CHECKS, 1.0f);
    }
}

// The rope's, the syringe's and the throwing knife's targets, cursors and clicks.
#include "Interfaz/Mando/CAccionInterfazCuerda.h"

#include "Interfaz/Mando/CAccionInterfazObjetos.h"
#include "Juego/Comportamientos/Objetos/UtilesObjeto.h"
#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Contratos/MascarasBicho.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Manejables/LecturaUnidad.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/RelacionesBandos.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Interacciones/Interacciones.h"
#include "utils/Entrada/CEventoEntrada.h"

namespace {

// Interaction bits of an entity that takes a thrown knife, and of one that can be strangled.
constexpr uint32_t INTERACCION_CUCHILLO = 1u << 2, INTERACCION_JERINGUILLA = 1u << 15,
                   INTERACCION_ESTRANGULABLE = 1u << 16;
// The interaction rows of a knife thrown at a unit, a dummy and a point, each from where the unit
// stands and from its window.
constexpr int32_t FILA_BICHO = 13, FILA_BICHO_VENTANA = 14, FILA_DUMMY = 30, FILA_DUMMY_VENTANA = 31,
                  FILA_PUNTO = 70, FILA_PUNTO_VENTANA = 71;

// The side compared is the local player's, not that of the unit holding the tool. A null entity,
// or world services that are not there yet, gives false, so the target tests below refuse instead
// of failing.
bool IsEnemigo(const CBicho* objetivo) {
    CServiciosMundo* servicios = GetServiciosMundo();
    return objetivo && servicios && IsBandoEnemigo(servicios->GetBandoLocal(), objetivo->GetBando());
}

bool Tiene(const CBicho* objetivo, uint32_t bit) {
    return objetivo && (GetBitsInteraccion(objetivo) & bit);
}

} // namespace

// --- the rope ---------------------------------------------------------------------------------------

bool CAccionInterfazCuerda::IsAplicable(CBicho* objetivo, CBicho* bicho) {
    // The null test comes first because the tests after it read the entity. An inactive enemy is
    // refused even if his strangling bit is still set, and a unit is no target for its own rope.
    return objetivo && objetivo != bicho && !lectura::Inactivo(objetivo) &&
           Tiene(objetivo, INTERACCION_ESTRANGULABLE) && IsEnemigo(objetivo);
}

int32_t CAccionInterfazCuerda::GetCursor(const CSeleccionMundo* pick, CBicho* bicho) {
    // The cursor asks the same question as the click below, so CURSOR_SI appears exactly where a
    // click would get the strangling verb instead of the walk.
    return pick && IsAplicable(pick->GetBicho(), bicho) ? CURSOR_SI : CURSOR_NO;
}

void CAccionInterfazCuerda::OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) {
    SendClicItem(entrada, bicho, [this, bicho](const CSeleccionMundo& pick, COrdenBicho* orden) {
        // ApuntaPick receives the answer of the target test with both verbs: the strangling one
        // for a pick that passes, the walk for one that does not. The test runs on the pick handed
        // to the callback.
        AccionInterfaz::ApuntaPick(orden, pick, IsAplicable(pick.GetBicho(), bicho), V_MATA_CON_CUERDA,
                                   V_VETE_A_PUNTO);
    });
}

// --- the syringe ------------------------------------------------------------------------------------

bool CAccionInterfazJeringuilla::IsCargada(const CBicho* bicho) {
    // Each link may be missing: no unit, no syringe among his items or no type data all end in
    // false. The type data is read as one integer, and a value other than 0 counts as loaded, so 2
    // gives true and 0 gives false.
    const CBicho* jeringuilla = bicho ? bicho->GetItemDeTipo(TPB_JERINGUILLA) : nullptr;
    const auto* dosis = jeringuilla ? static_cast<const int32_t*>(jeringuilla->GetDatosTipo()) : nullptr;
    return dosis && *dosis != 0;
}

// Says only whether the man could be dosed, not whether there is a dose. The cursor, the click and
// the event each add IsCargada themselves, because the click has to tell the two refusals apart.
bool CAccionInterfazJeringuilla::IsAplicable(CBicho* objetivo, CBicho* bicho) {
    return objetivo && objetivo != bicho && !lectura::Inactivo(objetivo) &&
           Tiene(objetivo, INTERACCION_JERINGUILLA) && IsEnemigo(objetivo);
}

int32_t CAccionInterfazJeringuilla::GetCursor(const CSeleccionMundo* pick, CBicho* bicho) {
    // Both conditions must hold, so an enemy who could be dosed shows CURSOR_NO while the syringe
    // is empty.
    return pick && IsAplicable(pick->GetBicho(), bicho) && IsCargada(bicho) ? CURSOR_SI : CURSOR_NO;
}

void CAccionInterfazJeringuilla::OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) {
    SendClicItem(entrada, bicho, [this, bicho](const CSeleccionMundo& pick, COrdenBicho* orden) {
        // Kept apart from the dose test because the two failures end differently: a pick that is
        // no target still becomes a walk, whatever the syringe holds, while a valid target with an
        // empty syringe leaves the order as it came.
        const bool aplica = IsAplicable(pick.GetBicho(), bicho);
        // An empty syringe walks nowhere when clicked on a man it could dose.
        if (aplica && !IsCargada(bicho)) return;
        AccionInterfaz::ApuntaPick(orden, pick, aplica, V_USA_JERINGUILLA, V_VETE_A_PUNTO);
    });
}

void CAccionInterfazJeringuilla::OnEventoInterfaz(const CEventoEntrada& evento, CBicho* bicho) {
    CBicho* objetivo = AccionInterfaz::GetBichoEvento(evento);
    // The event names an entity and no point, so there is no walk to fall back on: a refused
    // target or an empty syringe ends here with nothing sent.
    if (!bicho || !IsAplicable(objetivo, bicho) || !IsCargada(bicho)) return;
    COrdenBicho orden;
    orden.Verbo = V_USA_JERINGUILLA;
    orden.SetRef(0, objetivo);
    SendOrden(orden, false);
}

// --- the throwing knife -----------------------------------------------------------------------------

bool CAccionInterfazCuchilloLanzable::IsAplicable(CBicho* objetivo, CBicho* bicho) {
    // Unlike the rope and the syringe, this test does not ask whether the target is inactive; the
    // knife bit and the enemy side decide.
    return objetivo && objetivo != bicho && Tiene(objetivo, INTERACCION_CUCHILLO) && IsEnemigo(objetivo);
}

// Target test first, then reach. A unit at a window is measured from the window's place with row
// 14, and the target must be in the scenario of the window's sector; any other unit is measured
// from where it stands with row 13.
bool CAccionInterfazCuchilloLanzable::IsBichoAlcanzable(CBicho* objetivo, CBicho* bicho) {
    if (!IsAplicable(objetivo, bicho)) return false;
    CLugar ventana;
    if (GetPosVentanaBicho(bicho, &ventana))
        return objetivo->GetEscenario() == AccionInterfaz::GetEscenarioSector(ventana.sector) &&
               TestInteraccionVentanaBicho(FILA_BICHO_VENTANA, bicho, ventana, objetivo, 0, 0, 1.0f);
    return TestInteraccionBicho(FILA_BICHO, bicho, objetivo, 0, 0, 1.0f);
}

// The dummy's owner must pass the target test, but the reach is measured to the dummy's own place,
// which may be reachable when the owner is not. Once the owner has passed, pick.dummy cannot be
// null, so its fields can be read below.
bool CAccionInterfazCuchilloLanzable::IsDummyAlcanzable(const CSeleccionMundo& pick, CBicho* bicho) {
    CBicho* dueno = pick.dummy ? pick.dummy->bicho : nullptr;
    if (!IsAplicable(dueno, bicho)) return false;
    CLugar lugar;
    lugar.pos[0] = pick.dummy->pos[0], lugar.pos[1] = pick.dummy->pos[1], lugar.pos[2] = pick.dummy->pos[2];
    lugar.sector = pick.dummy->sector;
    CLugar ventana;
    // A dummy's place is known by its sector, so the scenarios of two sectors are compared here,
    // where the unit test asks the target for its scenario.
    if (GetPosVentanaBicho(bicho, &ventana))
        return AccionInterfaz::GetEscenarioSector(lugar.sector) == AccionInterfaz::GetEscenarioSector(ventana.sector) &&
               TestInteraccionVentanaDummy(FILA_DUMMY_VENTANA, bicho, ventana, dueno, lugar, 0, 0, 1.0f);
    return TestInteraccionDummy(FILA_DUMMY, bicho, dueno, lugar, 0, 0, 1.0f);
}

bool CAccionInterfazCuchilloLanzable::IsPuntoAlcanzable(const CSeleccionMundo& pick, CBicho* bicho) {
    // The window row goes first and the standing row second; swapping them would measure the throw
    // with the wrong row.
    return AccionInterfaz::IsPuntoAlAlcance(bicho, pick, FILA_PUNTO_VENTANA, FILA_PUNTO);
}

int32_t CAccionInterfazCuchilloLanzable::GetCursor(const CSeleccionMundo* pick, CBicho* bicho) {
    // The water test precedes the target tests, so a pick in a water sector shows CURSOR_NO even
    // with an enemy under it.
    if (!pick || !pick->sector || !bicho || pick->sector->medio == MEDIO_AGUA) return CURSOR_NO;
    if (IsBichoAlcanzable(pick->GetBicho(), bicho) || IsDummyAlcanzable(*pick, bicho)) return CURSOR_BLANCO;
    return IsPuntoAlcanzable(*pick, bicho) ? CURSOR_PUNTO : CURSOR_NO;
}

void CAccionInterfazCuchilloLanzable::OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) {
    if (!bicho || !entrada.pick) return;
    const int32_t codigo = entrada.evento.codigo;
    if (codigo != EV_BOTON1_ABAJO && codigo != EV_BOTON1_DOBLE) return;
    COrdenBicho orden;
    const CSeleccionMundo& pick = *entrada.pick;
    // The unit under the pick is tried before the dummy, so when both can be hit the order names
    // the unit. The cursor tries them in the same order.
    if (IsBichoAlcanzable(pick.GetBicho(), bicho)) {
        orden.Verbo = V_LANZA_CUCHILLO_A_BICHO;
        orden.SetRef(0, pick.GetBicho());
    } else if (IsDummyAlcanzable(pick, bicho)) {
        orden.Verbo = V_LANZA_CUCHILLO_A_DUMMY;
        orden.SetRef(0, pick.dummy);
    }
    // With neither target in reach the order arrives here without a verb. A reachable free point
    // changes the cursor but is given no verb.
    SendOrden(orden, false);
}

void CAccionInterfazCuchilloLanzable::OnEventoInterfaz(const CEventoEntrada& evento, CBicho* bicho) {
    CBicho* objetivo = AccionInterfaz::GetBichoEvento(evento);
    // Only the target test is made here. Reach is not measured and the dummy is not tried, unlike
    // in the click.
    if (!bicho || !IsAplicable(objetivo, bicho)) return;
    COrdenBicho orden;
    orden.Verbo = V_LANZA_CUCHILLO_A_BICHO;
    orden.SetRef(0, objetivo);
    SendOrden(orden, false);
}

// The climbing and cable situation tools.
#include "Interfaz/Mando/CAccionInterfazEscalada.h"

#include "EngineGrafico/Engine/CProyeccion.h"
#include "Interfaz/Mando/AccionesGrupoComun.h"
#include "Interfaz/Visor/CVentanaMundo.h"
#include "Interfaz/Visor/CVisorMundo.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/Cables/CCable.h"
#include "Juego/Objetos/Postes/ComporPoste.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Objetos/Ventanas/CInfoVentana.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/Vehiculos/CInfoVehiculo.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"
#include "utils/Grabacion/SerializacionValores.h"

namespace {

// The postures that climb: a ladder, a pole, a hook's rope.
constexpr int32_t POSTURA_ESCALA = 2, POSTURA_POSTE = 20, POSTURA_CUERDA = 41;

// A null transport, or one without vehicle occupation, gives false, so callers may pass the result
// of a lookup unchecked.
bool IsAscensor(const CBicho* transporte) {
    const COcupacionVehiculo* o = transporte ? transporte->GetOcupacionVehiculo() : nullptr;
    return o && o->GetInfo().GetTipo() == TIPOV_ASCENSOR;
}

// The climbing verb of a unit up or down; 0 for a unit that climbs nothing a click can drive.
int32_t VerboEscalada(const CBicho* b, bool arriba) {
    // The transport is asked before the posture, so for a carried unit the posture no longer
    // counts. A lift gives its own pair of verbs and another transport gives 0, even if the unit's
    // posture is still that of a ladder.
    if (CBicho* t = AccionesGrupoComun::TransporteDe(b)) return IsAscensor(t) ? (arriba ? V_SUBE_ASCENSOR : V_BAJA_ASCENSOR) : 0;
    switch (b->GetPostura()) {
    case POSTURA_ESCALA: return arriba ? V_SUBE_ESCALA : V_BAJA_ESCALA;
    case POSTURA_POSTE: return arriba ? V_SUBE_POSTE : V_BAJA_POSTE;
    case POSTURA_CUERDA: return arriba ? V_SUBE_GARFIO : V_BAJA_GARFIO;
    default: return 0;
    }
}

// Both the motor and the cable posture are required, and null means "not hanging". The cable
// tool's tests and its input start from this result, so they stop applying as soon as the posture
// changes.
CCable* CableDe(CBicho* bicho) {
    CMotor* m = bicho ? bicho->GetMotor() : nullptr;
    return m && bicho->GetPostura() == AccionInterfaz::POSTURA_CABLE ? m->GetCableColgado() : nullptr;
}

bool EnSuEscenario(const CSeleccionMundo& pick, const CBicho* bicho) {
    return pick.sector && bicho->GetSector() && pick.sector->escenario == bicho->GetSector()->escenario;
}

} // namespace

// The view is looked up again at each call from the number kept in the pick, so a pick that
// outlives its view gives null and not a stale pointer. The dynamic cast gives the same null for a
// viewer of another kind.
const CProyeccion* AccionInterfaz::GetProyeccionVista(const CSeleccionMundo& pick) {
    auto* visor = g_pMision ? dynamic_cast<CVisorMundo*>(g_pMision->GetVisor()) : nullptr;
    CVentanaMundo* vista = visor ? visor->GetVistaPorId(pick.serieVista) : nullptr;
    return vista ? vista->GetProyeccion3D() : nullptr;
}

bool AccionInterfaz::IsVentanaDesdeCable(const CBicho* ventana, CBicho* bicho) {
    const CCable* cable = CableDe(bicho);
    if (!cable || !ventana || ventana->GetTipoObjeto() != TPB_VENTANA) return false;
    // The windows are compared by identity, so another window close to the cable's end is refused.
    if (ventana != cable->ventanaInicio && ventana != cable->ventanaFinal) return false;
    const CInfoVentana* info = GetInfoVentana(ventana);
    return info && !info->IsDisabled();
}

// --- on a ladder, a pole or a rope ----------------------------------------------------------------------

bool CAccionInterfazEscalar::IsArriba(const CSeleccionMundo& pick, const CBicho* bicho, bool* arriba) const {
    // A search function that has been set takes over completely: when it returns null there is no
    // second try with the running viewer.
    const CProyeccion* p = m_busca ? m_busca(pick) : AccionInterfaz::GetProyeccionVista(pick);
    if (!p) return false;
    // For a carried unit the transport's position is projected, because the transport is what the
    // order will move.
    const CBicho* t = AccionesGrupoComun::TransporteDe(bicho);
    float unidad[2], cursor[2];
    p->TransformPunto2D(unidad, (t ? t : bicho)->GetPosicion());
    // With the unit at screen y 300, a cursor at y 200 means up, one at y 350 means down, and one
    // at exactly 300 means up.
    p->TransformPunto2D(cursor, pick.mundo);
    // Screen y grows downwards.
    *arriba = unidad[1] >= cursor[1];
    return true;
}

int32_t CAccionInterfazEscalar::GetCursor(const CSeleccionMundo* pick, CBicho* bicho) {
    bool arriba = false;
    if (!pick || !bicho || !pick->sector || !IsArriba(*pick, bicho, &arriba)) return 0;
    return arriba ? CURSOR_SUBIR : CURSOR_BAJAR;
}

void CAccionInterfazEscalar::OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) {
    if (!bicho || !entrada.pick) return;
    COrdenBicho orden;
    const AccionInterfaz::Pulsacion p = AccionInterfaz::Clasifica(entrada, &orden);
    // Stopping is settled before the direction is worked out, so it also works when no projection
    // is available.
    if (p == AccionInterfaz::Pulsacion::SOLTAR) {
        const int32_t postura = bicho->GetPostura();
        orden.Verbo = postura == POSTURA_ESCALA ? V_PAUSA_ESCALADA
                      : postura == POSTURA_CUERDA ? V_PAUSA_ESCALADA_GARFIO
                                                  : V_PAUSA_ESCALADA_POSTE;
        SendOrden(orden, false);
        return;
    }
    bool arriba = false;
    if (p != AccionInterfaz::Pulsacion::CLIC || !IsArriba(*entrada.pick, bicho, &arriba)) return;
    // The direction found on screen and the unit's present situation together choose the verb: a
    // unit in posture 20 with the cursor above him gets V_SUBE_POSTE.
    orden.Verbo = VerboEscalada(bicho, arriba);
    SendOrden(orden, false);
}

// --- hanging from a cable -------------------------------------------------------------------------------

bool CAccionInterfazCable::IsAplicable(CBicho* objetivo, CBicho* bicho) {
    CCable* cable = CableDe(bicho);
    if (!cable || !objetivo) return false;
    // Windows are matched against the cable's two ends, while poles and cable accesses are matched
    // through the cable their own record names. A pole of another cable is therefore refused even
    // if it stands within view.
    const int32_t tipo = objetivo->GetTipoObjeto();
    if (tipo == TPB_VENTANA) return AccionInterfaz::IsVentanaDesdeCable(objetivo, bicho);
    if (tipo != TPB_POSTE && tipo != TPB_ACCESO_CABLE) return false;
    CDatosPoste* d = GetDatosPoste(objetivo);
    return d && d->GetCable() == cable;
}

int32_t CAccionInterfazCable::GetCursor(const CSeleccionMundo* pick, CBicho* bicho) {
    CBicho* objetivo = pick ? pick->GetBicho() : nullptr;
    // Over anything that is not a target the stored cursor is shown, which is CURSOR_CABLE after
    // Init and 0 after Free.
    if (!IsAplicable(objetivo, bicho)) return m_cursor;
    return objetivo->GetTipoObjeto() == TPB_VENTANA ? CURSOR_VENTANA : CURSOR_POSTE;
}

void CAccionInterfazCable::OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) {
    // This guard covers both buttons: letting go also needs a pick in the unit's own scenario.
    if (!CableDe(bicho) || !entrada.pick || !EnSuEscenario(*entrada.pick, bicho)) return;
    COrdenBicho orden;
    const AccionInterfaz::Pulsacion p = AccionInterfaz::Clasifica(entrada, &orden);
    if (p == AccionInterfaz::Pulsacion::SOLTAR) {
        orden.Verbo = V_DEJA_CABLE;
        SendOrden(orden, false);
        return;
    }
    if (p != AccionInterfaz::Pulsacion::CLIC) return;
    // A usable window or pole wins over the plain point on the cable. Only when the pick holds
    // neither is OrdenCable asked to fill the order, and if it refuses, nothing is sent.
    if (CBicho* objetivo = entrada.pick->GetBicho(); IsAplicable(objetivo, bicho)) {
        orden.Verbo = objetivo->GetTipoObjeto() == TPB_VENTANA ? V_CUELATE_POR_TRANSFER_DESDE_CABLE
                                                                : V_USA_POSTE_CON_CABLE;
        orden.SetRef(0, objetivo);
    } else if (!AccionInterfaz::OrdenCable(bicho, *entrada.pick, &orden)) {
        return;
    }
    SendOrden(orden, false);
}

int32_t CAccionInterfazCable::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (CAccionInterfaz::Serialize(bEscribe, flujo) != 0) return 1;
    // The cursor follows the base part in the stream, and only for an initialised tool. Reading
    // and writing share this path, so the order and the condition must stay the same for both.
    return m_bInicializado ? SerializeI32(bEscribe, &m_cursor, flujo) : 0;
}

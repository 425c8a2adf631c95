// The group tools' cursors and orders.
#include "Interfaz/Mando/AccionesGrupo.h"

#include "Interfaz/Mando/AccionesGrupoComun.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Manejables/TestsDisparo.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/RelacionesBandos.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>

namespace {

using namespace AccionesGrupoComun;

// Turns the cursor position and the mouse buttons into cursors and orders for a whole selection,
// with one tool each for moving in formation, shooting pistols and driving. Every OnInput first
// has Clasifica sort the input into a click, a release or something else, then picks a verb for
// each unit or for the group. Most orders leave through Envia or EnviaATodos, which drop verb 0
// and units that cannot take orders, so 0 serves as "no order" here.
constexpr int32_t CURSOR_DISPARA = 151;
constexpr int32_t CURSOR_NO_DISPARA = 152;
constexpr int32_t ARMA_PISTOLA = 11;

// Handed to FormacionGrupo::Mueve to settle the verb of each unit. Only movement mode 5 changes
// it: with V_VETE_A_PUNTO, such a unit gets V_NADA_A_PUNTO towards MEDIO_AGUA and
// V_SAL_DEL_AGUA_EN_PUNTO towards MEDIO_TIERRA, while a unit in mode 1 keeps V_VETE_A_PUNTO for
// both.
int32_t VerboFormacion(const CBicho* b, const CSector* destino, int32_t verbo) {
    if (b->m_modoMovimiento != 5) return verbo;
    if (!destino) return 0;
    switch (destino->medio) {
    case MEDIO_AGUA:
    case MEDIO_SUBMARINO: return V_NADA_A_PUNTO;
    case MEDIO_TIERRA:
    case MEDIO_NIEVE:
    case MEDIO_ORILLA: return V_SAL_DEL_AGUA_EN_PUNTO;
    // Another kind of ground gives a swimmer no order rather than someone else's.
    default: return 0;
    }
}

} // namespace

// ---- formation move ----

int32_t CAccionGrupoFormacion::GetCursor(const CSeleccionMundo* pick, const SeleccionGrupo&) {
    if (!pick || !pick->sector) return 0;
    // Tested before water, so a water sector that also carries the transfer flag shows the
    // transfer cursor.
    if (pick->sector->HasFlags(FlagSector::AUTOTRANSFER_PEATONES)) return CURSOR_TRANSFER;
    return AccionInterfaz::IsSectorAgua(pick->sector) ? CURSOR_AGUA : 0;
}

void CAccionGrupoFormacion::OnInput(const CEntradaInterfaz& entrada, const SeleccionGrupo& seleccion) {
    COrdenBicho orden;
    switch (AccionInterfaz::Clasifica(entrada, &orden)) {
    case AccionInterfaz::Pulsacion::CLIC:
        if (entrada.pick && entrada.pick->sector)
            FormacionGrupo::Mueve(GetMultiple(), seleccion, *entrada.pick, V_VETE_A_PUNTO, orden.Correr, 4,
                                  VerboFormacion);
        return;
    case AccionInterfaz::Pulsacion::SOLTAR: {
        CSupraInterfaz* interfaz = CSupraInterfaz::GetActual();
        CControladorInterfaz* activo = interfaz ? interfaz->GetControladorActivo() : nullptr;
        // The stop order goes to the active controller, not through EnviaATodos, so the null check
        // and the orderable test are made here by hand.
        if (!activo) return;
        orden.Verbo = V_DEJA_DE_IR;
        for (CBicho* b : seleccion)
            if (IsBichoOrdenable(b)) activo->RecibeOrdenBicho(orden, b);
        return;
    }
    default:
        return;
    }
}

// ---- pistols ----

bool CAccionGrupoPistola::IsLista(const CBicho* b) {
    // The null test must stay first, since the later terms read the unit. Being static with this
    // signature, the method also serves as the filter for EnviaATodos.
    return b && !TransporteDe(b) && TieneObjeto(b, TPB_PISTOLA) &&
           (b->m_modoMovimiento == 1 || b->m_modoMovimiento == 11);
}

bool CAccionGrupoPistola::IsAplicable(CBicho* objetivo, const SeleccionGrupo&) {
    if (!objetivo) return false;
    // Mines and barrels are accepted before the life and side tests, which they would otherwise
    // have to pass. Any other target must be alive and an enemy of the local side.
    if (objetivo->GetTipoObjeto() == TPB_MINA || objetivo->GetTipoObjeto() == TPB_BARRIL) return true;
    CServiciosMundo* servicios = GetServiciosMundo();
    return servicios && objetivo->EstaVivo() && IsBandoEnemigo(servicios->GetBandoLocal(), objetivo->GetBando());
}

int32_t CAccionGrupoPistola::GetCursor(const CSeleccionMundo* pick, const SeleccionGrupo& seleccion) {
    if (!pick) return CURSOR_NO_DISPARA;
    // One ready unit with a possible shot is enough for the firing cursor; the units that cannot
    // shoot are sorted out again in OnInput.
    for (CBicho* b : seleccion) {
        if (!IsLista(b)) continue;
        CBicho* objetivo = pick->GetBicho();
        // A unit never targets itself: with the cursor on its own body the test falls through to
        // the ground point under it.
        if (objetivo && objetivo != b && CanDispararABicho(objetivo, b, ARMA_PISTOLA, true)) return CURSOR_DISPARA;
        if (pick->sector && CanDispararAPuntoSector(pick->mundo, pick->sector, b, ARMA_PISTOLA, true))
            return CURSOR_DISPARA;
    }
    return CURSOR_NO_DISPARA;
}

void CAccionGrupoPistola::OnMouseMove(const CEntradaInterfaz& entrada, const SeleccionGrupo& seleccion) {
    if (!entrada.pick || !entrada.pick->sector) return;
    COrdenBicho orden;
    orden.Verbo = V_APUNTA_A_DIRECCION;
    AccionInterfaz::SetPuntoPick(&orden, *entrada.pick);
    // One order is shared by the group, as the point is the same for all; IsLista leaves out units
    // in a carrier or without a pistol.
    EnviaATodos(seleccion, orden, IsLista);
}

void CAccionGrupoPistola::OnInput(const CEntradaInterfaz& entrada, const SeleccionGrupo& seleccion) {
    COrdenBicho plantilla;
    const AccionInterfaz::Pulsacion pulsacion = AccionInterfaz::Clasifica(entrada, &plantilla);
    if (pulsacion == AccionInterfaz::Pulsacion::NINGUNA || !entrada.pick) return;
    const CSeleccionMundo& pick = *entrada.pick;
    for (CBicho* b : seleccion) {
        // A fresh order per unit keeps the verb and target chosen for one from reaching the next.
        COrdenBicho orden;
        if (pulsacion == AccionInterfaz::Pulsacion::SOLTAR) {
            // The modifiers must equal MOD_CONTROL exactly, so Control together with another
            // modifier does not turn the unit. The sector must also belong to the unit's own
            // scenario. IsLista is not asked here: units without a pistol turn too.
            if (entrada.modificadores != MOD_CONTROL || !pick.sector ||
                AccionInterfaz::GetEscenarioSector(pick.sector) != b->GetEscenario())
                continue;
            orden.Verbo = V_GIRA_SOBRE_TI_MISMO;
            AccionInterfaz::SetPuntoPick(&orden, pick);
        } else {
            if (!IsLista(b)) continue;
            CBicho* objetivo = pick.GetBicho();
            // Same tests in the same order as GetCursor, body first and ground second, so the
            // cursor and the shot agree.
            if (objetivo && objetivo != b && CanDispararABicho(objetivo, b, ARMA_PISTOLA, true)) {
                orden.Verbo = V_DISPARA_A_BICHO_RAW;
                orden.SetRef(0, objetivo);
            } else if (pick.sector && CanDispararAPuntoSector(pick.mundo, pick.sector, b, ARMA_PISTOLA, true)) {
                orden.Verbo = V_DISPARA_A_POSICION_RAW;
                AccionInterfaz::SetPuntoPick(&orden, pick);
            }
        }
        Envia(b, orden);
    }
}

// ---- driving ----

int32_t CAccionGrupoConducir::Init(int32_t cursor, int32_t verboPunto, int32_t verboSoltar, uint32_t mascara) {
    m_cursor = cursor;
    m_verboPunto = verboPunto;
    m_verboSoltar = verboSoltar;
    m_mascara = mascara;
    return CAccionInterfazMultiple::Init();
}

int32_t CAccionGrupoConducir::GetCursor(const CSeleccionMundo*, const SeleccionGrupo& seleccion) {
    // all_of is true for an empty range, hence the separate check; one unit on foot is enough to
    // lose the driving cursor.
    const bool todos = !seleccion.empty() && std::all_of(seleccion.begin(), seleccion.end(), [](CBicho* b) {
        return TransporteDe(b) != nullptr;
    });
    return todos ? m_cursor : 1;
}

void CAccionGrupoConducir::OnInput(const CEntradaInterfaz& entrada, const SeleccionGrupo& seleccion) {
    COrdenBicho plantilla;
    const AccionInterfaz::Pulsacion pulsacion = AccionInterfaz::Clasifica(entrada, &plantilla);
    if (pulsacion == AccionInterfaz::Pulsacion::NINGUNA) return;
    const CSeleccionMundo* pick = entrada.pick;
    // A click needs a sector for its destination point, but a release must still get through
    // without one, or the units would keep going.
    if (pulsacion == AccionInterfaz::Pulsacion::CLIC && (!pick || !pick->sector)) return;
    for (CBicho* b : seleccion) {
        const CBicho* transporte = TransporteDe(b);
        // Copied from the template so that what Clasifica wrote reaches each unit, while the verb
        // is chosen per unit below.
        COrdenBicho orden = plantilla;
        if (pulsacion == AccionInterfaz::Pulsacion::SOLTAR) {
            orden.Verbo = transporte ? m_verboSoltar : V_DEJA_DE_IR;
        } else {
            // A unit in a carrier that is no vehicle gets no order rather than its neighbour's.
            orden.Verbo = !transporte                                     ? V_VETE_A_PUNTO
                          : transporte->GetTipoObjeto() == TPB_VEHICULO ? m_verboPunto
                                                                         : 0;
            AccionInterfaz::SetPuntoPick(&orden, *pick);
        }
        Envia(b, orden);
    }
}

// The order of the fields is the saved format, the same for reading and writing, so moving one
// makes existing recordings unreadable. An uninitialised tool stores nothing beyond its base part.
// The result is 0 on success and 1 on failure.
int32_t CAccionGrupoConducir::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (CAccionInterfazMultiple::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bInicializado) return 0;
    int32_t r = SerializeI32(bEscribe, &m_cursor, flujo);
    r |= SerializeI32(bEscribe, &m_verboPunto, flujo);
    r |= SerializeI32(bEscribe, &m_verboSoltar, flujo);
    r |= SerializeU32(bEscribe, &m_mascara, flujo);
    return r ? 1 : 0;
}

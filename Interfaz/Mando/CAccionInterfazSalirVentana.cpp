// The ways out of a window the unit leans out of: what a click gives, and how leaning out ends.
#include "Interfaz/Mando/CAccionInterfazSalirVentana.h"

#include "Juego/Contratos/DatosObjetosMapa.h"
#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Contratos/FuenteManejables.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Manejables/LecturaUnidad.h"
#include "Juego/Manejables/TestsUsabilidad.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/Cables/CCable.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "utils/Entrada/CEventoEntrada.h"

#include <algorithm>
#include <cmath>

namespace {

// The record's state bits a ladder or facade exit needs: at a window with the place's camera bit, and
// not looking through a passage.
constexpr uint32_t ESTADO_EN_VENTANA = 1u << 8, ESTADO_CAMARA = 1u << 1, ESTADO_MIRANDO = 1u << 0;
// Situation bits: 1 the cable may be taken from the window, 5 the ground below may be dropped to, 17
// leaning out at an automatic transfer.
constexpr uint32_t SITUACION_CABLE = 1u << 1, SITUACION_SUELO = 1u << 5, SITUACION_AUTOTRANSFER = 1u << 17;
// Movement states: hanging from a cable, and at a wall window.
constexpr int32_t MODO_CABLE = 3, MODO_VENTANA_PARED = 37;

// A null unit gives false without asking the source. Callers read the state after a true result,
// so the test has to come first in their conditions.
bool Estado(const CBicho* bicho, CEstadoManejable* e) {
    return bicho && GetFuenteManejables()->GetEstado(bicho, e);
}

// Two bits must be set and one clear. A state of 0x102 (bits 8 and 1) passes; 0x103 fails because
// bit 0 says the unit is looking through a passage.
bool EstadoDeSalida(const CBicho* bicho) {
    CEstadoManejable e;
    return Estado(bicho, &e) && (e.estado & ESTADO_EN_VENTANA) && (e.estado & ESTADO_CAMARA) &&
           !(e.estado & ESTADO_MIRANDO);
}

// The window (or passage) the unit's record says it leans out of.
CBicho* VentanaAsomada(const CBicho* bicho) {
    const InfoManejable* i = lectura::Info(bicho);
    // Null means either no record or a record with nothing looked at. OrdenSalida reads the record
    // again to tell the two apart.
    return i ? i->objetoMirado : nullptr;
}

// Whether the click falls near the line of the cable linked to the window.
bool IsCercaCable(const CBicho* ventana, const float* punto) {
    const CDatosVentanaMapa* d = GetDatosVentana(ventana);
    const CCable* c = d ? GetCableVentana(d) : nullptr;
    if (!c) return false;
    // The condition on i + 1 leaves a cable of fewer than two nodes without segments, so it is
    // never near.
    for (int32_t i = 0; i + 1 < c->GetNumNodos(); ++i) {
        const float* a = c->GetNodo(i).pos;
        const float* b = c->GetNodo(i + 1).pos;
        const float dx = b[0] - a[0], dy = b[1] - a[1], l2 = dx * dx + dy * dy;
        // Projects the click on the segment and clamps to its ends, in x and y alone; a segment of
        // zero length uses its first node. From (0,0) to (10,0), a click at (4,3) gives t = 40/100
        // = 0.4 and distance 3, within 3.5. A click at (14,0) gives t = 1.4, clamped to 1, and
        // distance 4, too far.
        const float t =
            l2 > 0 ? std::clamp(((punto[0] - a[0]) * dx + (punto[1] - a[1]) * dy) / l2, 0.0f, 1.0f) : 0.0f;
        if (std::hypot(a[0] + t * dx - punto[0], a[1] + t * dy - punto[1]) <=
            CAccionInterfazSalirVentana::DISTANCIA_CABLE)
            return true;
    }
    return false;
}

// The window here is the unit's m_pVentana, the one it stands at, while OrdenSalida takes its
// window from the looked-at object in the record. The situation bit is tested before the walk
// along the cable's nodes.
bool IsCableAlcanzable(const CSeleccionMundo& pick, const CBicho* bicho) {
    CEstadoManejable e;
    CBicho* ventana = bicho ? bicho->m_pVentana : nullptr;
    return ventana && Estado(bicho, &e) && (e.situacion & SITUACION_CABLE) && IsCercaCable(ventana, pick.mundo);
}

bool IsEscalaOGancho(const CBicho* objeto) {
    const int32_t t = objeto ? objeto->GetTipoObjeto() : 0;
    return t == TPB_ESCALA_ENROLLABLE || t == TPB_GANCHO || t == TPB_ESCALA_SABANA;
}

// At a door, ladder, ladder access, special link or automatic transfer: squeezing through goes there.
bool IsEnPaso(const CBicho* bicho) {
    return bicho->m_pPuerta || bicho->m_pEscala || bicho->m_pAccesoEscala || bicho->m_pEnlace ||
           bicho->GetDatosEsquinaPared();
}

// This and SaleAFachada serve both the cursor and the order, so that what the cursor promises is
// what the click gives. A change to either condition changes both.
bool SaleAEscala(const CBicho* objetivo, const CBicho* bicho) {
    return IsEscalaOGancho(objetivo) && EstadoDeSalida(bicho);
}

bool SaleAFachada(const CAreaBase* area, const CBicho* bicho) {
    return area && EstadoDeSalida(bicho) && CanTreparFachada(area, bicho);
}

} // namespace

bool CAccionInterfazSalirVentana::IsAplicable(CBicho* objetivo, CBicho* bicho) {
    return SaleAEscala(objetivo, bicho);
}

bool CAccionInterfazSalirVentana::IsAplicableObjeto(CAreaBase* area, CBicho* bicho) {
    return SaleAFachada(area, bicho);
}

// The tests run in the same order as the first three branches of OrdenSalida: ladder or hook,
// cable, facade. Keep the two in step, or the cursor would show one exit and the click take
// another. Squeezing through and dropping to the ground have no cursor here and give 0.
int32_t CAccionInterfazSalirVentana::GetCursor(const CSeleccionMundo* pick, CBicho* bicho) {
    if (!pick || !bicho) return 0;
    if (IsAplicable(pick->GetBicho(), bicho)) return CURSOR_ESCALA;
    if (IsCableAlcanzable(*pick, bicho)) return CURSOR_CABLE;
    if (IsAplicableObjeto(pick->area, bicho)) return CURSOR_FACHADA;
    return 0;
}

// The verb is cleared first, so each early return leaves an order that means no exit.
void CAccionInterfazSalirVentana::OrdenSalida(const CSeleccionMundo& pick, CBicho* bicho, COrdenBicho* orden) {
    orden->Verbo = 0;
    CEstadoManejable e;
    if (!bicho || !Estado(bicho, &e)) return;
    CBicho* ventana = VentanaAsomada(bicho);
    // Without a looked-at window one way out remains: the automatic transfer, given by a sector
    // instead of an object. Its order carries the looked-at point in slot 0 and the sector in
    // reference 3, and returns before reference 0 is set.
    if (!ventana) {
        const InfoManejable* i = lectura::Info(bicho);
        if (i && (e.situacion & SITUACION_AUTOTRANSFER) && i->sectorMirado) {
            orden->Verbo = V_CUELATE_POR_AUTOTRANSFER_ASOMADO;
            orden->SetPunto(0, {i->bloque.puntoMirado[0], i->bloque.puntoMirado[1], i->bloque.puntoMirado[2]});
            orden->SetRef(3, i->sectorMirado);
        }
        return;
    }
    CBicho* objetivo = pick.GetBicho();
    const int32_t modo = bicho->m_modoMovimiento;
    // The chain is a priority list: what the click picked comes first, then the way through that
    // the unit's movement state gives, and the drop to the ground last.
    if (SaleAEscala(objetivo, bicho)) {
        orden->Verbo = objetivo->GetTipoObjeto() == TPB_GANCHO ? V_SAL_DE_VENTANA_A_GANCHO : V_SAL_DE_VENTANA_A_ESCALA;
    } else if (IsCableAlcanzable(pick, bicho)) {
        orden->Verbo = V_SAL_DE_VENTANA_A_CABLE;
    } else if (SaleAFachada(pick.area, bicho)) {
        orden->Verbo = V_SAL_DE_VENTANA_A_FACHADA;
    } else if (modo == MODO_VENTANA_PARED) {
        // Entering this branch ends the chain even when GetBichoEnVentana finds nothing; the verb
        // then stays 0 and neither the plain transfer nor the ground is tried.
        if (GetBichoEnVentana(ventana, bicho)) orden->Verbo = V_CUELATE_POR_TRANSFER_ASOMADO_EN_PARED;
    } else if (modo == MODO_CABLE) {
        orden->Verbo = V_CUELATE_POR_TRANSFER_ASOMADO_EN_CABLE;
    } else if (IsEnPaso(bicho) || GetBichoEnVentana(ventana, bicho)) {
        orden->Verbo = V_CUELATE_POR_TRANSFER_ASOMADO;
    } else if ((e.situacion & SITUACION_SUELO) && pick.sector) {
        // The clicked sector must lie in the scenario of the unit's dummy; the situation bit alone
        // does not allow the drop.
        const CDummy* dummy = GetDummyBicho(bicho);
        if (dummy && AccionInterfaz::GetEscenarioSector(pick.sector) == dummy->GetEscenario())
            orden->Verbo = V_SAL_DE_VENTANA_A_SUELO;
    }
    // Every exit chosen in the chain names the window being left, so the reference is set once
    // here.
    if (orden->Verbo != 0) orden->SetRef(0, ventana);
}

// A null unit counts as movement state 0 and gets the plain verb. OnEventoInterfaz compares
// against that plain verb, so the wall and cable cases are not turned into a stop of the walk.
int32_t CAccionInterfazSalirVentana::VerboDejar(const CBicho* bicho) {
    switch (bicho ? bicho->m_modoMovimiento : 0) {
    case MODO_VENTANA_PARED:
        return V_DEJA_DE_ASOMARTE_A_TRANSFER_EN_PARED;
    case MODO_CABLE:
        return V_DEJA_DE_ASOMARTE_A_TRANSFER_EN_CABLE;
    default:
        return V_DEJA_DE_ASOMARTE;
    }
}

void CAccionInterfazSalirVentana::OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) {
    if (!bicho || !entrada.pick) return;
    COrdenBicho orden;
    switch (AccionInterfaz::Clasifica(entrada, &orden)) {
    case AccionInterfaz::Pulsacion::CLIC:
        // Clears the run flag after Clasifica has had the order, so the exit is not made running.
        orden.Correr = 0;
        OrdenSalida(*entrada.pick, bicho, &orden);
        break;
    case AccionInterfaz::Pulsacion::SOLTAR:
        orden.Verbo = VerboDejar(bicho);
        break;
    default:
        return;
    }
    SendOrden(orden, false);
}

void CAccionInterfazSalirVentana::OnEventoInterfaz(const CEventoEntrada&, CBicho* bicho) {
    if (!bicho) return;
    COrdenBicho orden;
    orden.Verbo = VerboDejar(bicho);
    if (orden.Verbo == V_DEJA_DE_ASOMARTE && !bicho->m_pVentana && !bicho->GetObjetoEnganchado())
        orden.Verbo = V_DEJA_DE_IR;
    SendOrden(orden, false);
}

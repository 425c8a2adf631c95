// The firearm tool's cursor and clicks.
#include "Interfaz/Mando/CAccionInterfazArma.h"

#include "Juego/Manejables/TestsDisparo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/RelacionesBandos.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Plataforma/Traza.h"
#include "utils/Entrada/CEventoEntrada.h"

// Turns clicks into fire orders, and releases of button 2 into turns, for a firearm described by
// the parameters stored here. OrdenDisparo makes the one decision about the target: GetCursor runs
// it on a throwaway order and OnInput sends the order it fills, so cursor and click agree. Verb 0
// is the sign of refusal throughout, and the verbs are 0 by default, so Init has to supply
// non-zero ones before the tool can fire.
int32_t CAccionInterfazArma::Init(const CParametros& parametros) {
    m_parametros = parametros;
    return CAccionInterfaz::Init();
}

// GetCursor and OnInput do not go through this test but through OrdenDisparo, so a change here
// does not alter what a click fires at. Range and line of fire are not looked at.
bool CAccionInterfazArma::IsAplicable(CBicho* objetivo, CBicho* bicho) {
    if (!objetivo || objetivo == bicho) return false;
    if (!m_parametros.pruebaDisparo) return objetivo->EstaVivo() && objetivo->GetVolumenColision();
    // Mines and barrels are accepted before the tests of life, collision volume and side, none of
    // which they need to pass.
    if (objetivo->GetTipoObjeto() == TPB_MINA || objetivo->GetTipoObjeto() == TPB_BARRIL) return true;
    CServiciosMundo* servicios = GetServiciosMundo();
    // The side compared is the local player's, not that of the unit holding the weapon; without
    // world services there is no side to compare and the answer is false.
    return servicios && objetivo->EstaVivo() && objetivo->GetVolumenColision() &&
           IsBandoEnemigo(servicios->GetBandoLocal(), objetivo->GetBando());
}

void CAccionInterfazArma::OrdenDisparo(const CSeleccionMundo& pick, CBicho* bicho, COrdenBicho* orden) {
    const int32_t arma = m_parametros.tipoArma;
    CBicho* objetivo = pick.GetBicho();
    // In this mode the fire tests are skipped: ApuntaPick gets the unit verb and the point verb,
    // with a flag saying whether a living, solid unit other than the shooter is under the cursor.
    if (!m_parametros.pruebaDisparo) {
        AccionInterfaz::ApuntaPick(orden, pick,
                                   objetivo && objetivo != bicho && objetivo->EstaVivo() &&
                                       objetivo->GetVolumenColision(),
                                   m_parametros.aBicho, m_parametros.aPosicion);
        return;
    }
    // Targets are tried in the order unit, dummy, ground. A refused unit still lets a dummy in the
    // same pick be tried, but closes the ground branch. The shooter himself under the cursor
    // counts as a refused unit.
    if (objetivo && objetivo != bicho && CanDispararABicho(objetivo, bicho, arma, true)) {
        orden->Verbo = m_parametros.aBicho;
        orden->SetRef(0, objetivo);
    } else if (pick.dummy && CanDispararADummy(pick.dummy, bicho, arma, true)) {
        orden->Verbo = m_parametros.aDummy;
        orden->SetRef(0, pick.dummy);
    } else if (!objetivo && !pick.dummy && pick.sector &&
               CanDispararAPuntoSector(pick.mundo, pick.sector, bicho, arma, true)) {
        // A unit under the cursor that the weapon refuses is never shot through at the ground behind it.
        orden->Verbo = m_parametros.aPosicion;
        AccionInterfaz::SetPuntoPick(orden, pick);
    }
}

int32_t CAccionInterfazArma::GetCursor(const CSeleccionMundo* pick, CBicho* bicho) {
    if (!pick || !bicho) return m_parametros.cursorNo;
    COrdenBicho orden;
    OrdenDisparo(*pick, bicho, &orden);
    // An allowed shot whose configured verb is 0 would show the refusing cursor too.
    return orden.Verbo != 0 ? m_parametros.cursorSi : m_parametros.cursorNo;
}

void CAccionInterfazArma::OrdenSoltar(const CEntradaInterfaz& entrada, CBicho* bicho, COrdenBicho* orden) {
    const CSeleccionMundo* pick = entrada.pick;
    // The modifiers are compared whole, so control together with another modifier does not turn
    // the unit. The unit is read without a null check, which OnInput has made before calling.
    if (!m_parametros.giraConControl || entrada.modificadores != MOD_CONTROL || !pick || !pick->sector ||
        AccionInterfaz::GetEscenarioSector(pick->sector) != bicho->GetEscenario())
        return;
    orden->Verbo = V_GIRA_SOBRE_TI_MISMO;
    AccionInterfaz::SetPuntoPick(orden, *pick);
}

void CAccionInterfazArma::OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) {
    if (!bicho) return;
    COrdenBicho orden;
    switch (AccionInterfaz::Clasifica(entrada, &orden)) {
    case AccionInterfaz::Pulsacion::SOLTAR:
        OrdenSoltar(entrada, bicho, &orden);
        // The order is passed on even when OrdenSoltar returned without changing it.
        SendOrden(orden, false);
        return;
    case AccionInterfaz::Pulsacion::CLIC:
        break;
    default:
        return;
    }
    if (!entrada.pick) return;
    OrdenDisparo(*entrada.pick, bicho, &orden);
    // A double click fires as a single one: a shot has no running.
    orden.Correr = 0;
    if (orden.Verbo == 0) {
        // The cursor showed the refusal already; the trace says why nothing was ordered.
        CBicho* objetivo = entrada.pick->GetBicho();
        // A refused dummy has no name of its own in the trace: it reads as the point when the pick
        // has a sector, otherwise as nothing.
        plat::Traza("Interfaz: %s no dispara a %s: fuera de alcance o de la linea de tiro",
                    bicho->GetNombre(),
                    objetivo               ? objetivo->GetNombre()
                    : entrada.pick->sector ? "ese punto"
                                           : "la nada");
        return;
    }
    SendOrden(orden, false);
}

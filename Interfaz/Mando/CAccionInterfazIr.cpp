// The go tool's decision table.
#include "Interfaz/Mando/CAccionInterfazIr.h"
#include "Interfaz/Mando/OrdenRutaFachada.h"
#include "Interfaz/Mando/ReglasMovimiento.h"
#include "Juego/Contratos/FuenteManejables.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"

namespace {

// The two bits belong to different words of the record: this one is tested in estado, the next in
// habilidades.
constexpr uint32_t BIT_ESCONDIDO = 1u << 18;
constexpr uint32_t BIT_NADA = 1u << 2;

// The movement modes in which the general rules of OnInput take a click. Modes 13 and 46 have
// branches of their own there, which would go dead if they left this list.
bool IsModoConOrden(int32_t modo) {
    switch (modo) {
    case 1:
    case 11:
    case 13:
    case 16:
    case 17:
    case 18:
    case 22:
    case 26:
    case 27:
    case 38:
    case 43:
    case 46:
        return true;
    default:
        return false;
    }
}

} // namespace

// A hidden unit's cursor comes first and needs no pick. The record is read once, and its fields
// count only while registro is true.
int32_t CAccionInterfazIr::GetCursor(const CSeleccionMundo* pick, CBicho* bicho) {
    CEstadoManejable e;
    const bool registro = bicho && GetFuenteManejables()->GetEstado(bicho, &e);
    if (registro && (e.estado & BIT_ESCONDIDO)) return 110;
    if (!pick || !pick->sector) return 0;
    if (pick->sector->HasFlags(FlagSector::AUTOTRANSFER_PEATONES)) return 64;
    // A unit already in mode 27 keeps the plain cursor, matching OnInput, which then gives the
    // ordinary walk verb. The 27 returned below is a cursor number, not that mode.
    if (registro && AccionInterfaz::IsSectorAgua(pick->sector) && (e.habilidades & BIT_NADA) &&
        bicho->m_modoMovimiento != 27)
        return 27;
    return 0;
}

void CAccionInterfazIr::OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) {
    if (!bicho || !entrada.pick) return;
    const int32_t modo = bicho->m_modoMovimiento;
    // On a cable no later rule may apply, so this branch returns even when no order could be
    // built.
    if (bicho->GetPostura() == AccionInterfaz::POSTURA_CABLE) {
        COrdenBicho orden;
        if (AccionInterfaz::Clasifica(entrada, &orden) == AccionInterfaz::Pulsacion::CLIC &&
            AccionInterfaz::OrdenCable(bicho, *entrada.pick, &orden))
            SendOrden(orden, false);
        return;
    }
    // Hanging on a facade, a click on a facade climbs there by the facade network.
    {
        // This attempt has its own order, so a failed one leaves no trace in the order built
        // further down. It runs before the mode test, so a climb along the facades does not depend
        // on that list.
        COrdenBicho orden;
        if (AccionInterfaz::Clasifica(entrada, &orden) == AccionInterfaz::Pulsacion::CLIC &&
            AccionInterfaz::OrdenRutaFachada(bicho, *entrada.pick, &orden)) {
            SendOrden(orden, false);
            return;
        }
    }
    // A unit with an object hooked to it takes no orders from the rules below.
    if (!IsModoConOrden(modo) || bicho->GetObjetoEnganchado()) return;
    CEstadoManejable e;
    COrdenBicho orden;
    // Fills both the record and the order; they are used only when it returns true.
    if (!ReglasMovimiento::EmpiezaPulsacion(entrada, bicho, &e, &orden, true, V_DEJA_DE_IR)) return;
    const CSeleccionMundo& pick = *entrada.pick;
    // The order of the branches is their priority: leaving the hideout, pressing to a wall,
    // swimming, then walking. PegaAPared fills the order itself when it applies, hence its empty
    // branch.
    if (e.estado & BIT_ESCONDIDO) {
        ReglasMovimiento::SalDelEscondite(&orden, e, &pick, true);
    } else if (ReglasMovimiento::PegaAPared(&orden, bicho, pick)) {
    } else if (AccionInterfaz::IsSectorAgua(pick.sector) && (e.habilidades & BIT_NADA) && modo != 27) {
        orden.Verbo = V_NADA_A_PUNTO;
        AccionInterfaz::SetPuntoPick(&orden, pick);
    } else if (pick.sector && modo == 13) {
        // No point is set, so this click only takes him off the wall; walking there needs another
        // click.
        orden.Verbo = V_DESPEGATE_DE_PARED;
    } else if (pick.sector) {
        // Mode 46 changes only the verb; the destination is set the same way for both.
        orden.Verbo = modo == 46 ? V_VETE_A_PUNTO_CON_METRALLON : V_VETE_A_PUNTO;
        AccionInterfaz::SetPuntoPick(&orden, pick);
    }
    SendOrden(orden, false);
}

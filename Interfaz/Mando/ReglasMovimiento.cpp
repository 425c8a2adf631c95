// The movement rules the hand and go tools share.
#include "Interfaz/Mando/ReglasMovimiento.h"
#include "Interfaz/Mando/CAccionInterfaz.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"

namespace ReglasMovimiento {

namespace {

// Bits of the unit's state word, except the one at bit 17, which is tested on the situation word.
constexpr uint32_t BIT_ORDEN_EN_CURSO = 1u << 7;
constexpr uint32_t BIT_APUNTA_TRANSFER = 1u << 12;
// Covers bits 8 to 11 and bit 31; having one of them set is enough.
constexpr uint32_t BITS_ASOMADO = 0xF00u | (1u << 31);
constexpr uint32_t BIT_SITUACION_ASOMADO = 1u << 17;
constexpr uint32_t BIT_ESCONDIDO = 1u << 18;
// A border to stick to, in a sector that does not move pedestrians by itself.
constexpr uint32_t BORDE_PARED_PEGABLE = 1u << 24;

} // namespace

bool IsEstadoSinOrden(int32_t modo) {
    switch (modo) {
    case 8:
    case 9:
    case 10:
    case 21:
    case 23:
    case 33:
    case 34:
    case 42:
        return true;
    default:
        return false;
    }
}

// A negative scenario number is refused as well as a different one, because two sectors that both
// give -1 would otherwise pass as equal. If a condition fails, the plain verb goes out without an
// angle.
void SalDelEscondite(COrdenBicho* orden, const CEstadoManejable& e, const CSeleccionMundo* pick,
                     bool conAngulo) {
    const CBicho* escondite = e.escondite;
    if (conAngulo && pick && pick->sector && escondite && escondite->GetSector() &&
        AccionInterfaz::GetEscenarioSector(pick->sector) ==
            AccionInterfaz::GetEscenarioSector(escondite->GetSector()) &&
        AccionInterfaz::GetEscenarioSector(pick->sector) >= 0) {
        orden->Verbo = V_SAL_DEL_ESCONDITE_CON_ANGULO;
        orden->SetEntero(0, int32_t(AccionInterfaz::AnguloHacia(escondite->GetPosicion(), pick->mundo)));
        return;
    }
    orden->Verbo = V_SAL_DEL_ESCONDITE;
}

// The order is written only after the last test has passed, so a false result leaves it untouched
// for another rule to fill.
bool PegaAPared(COrdenBicho* orden, const CBicho* bicho, const CSeleccionMundo& pick) {
    const int32_t modo = bicho->m_modoMovimiento;
    if (modo != 1 && modo != 13) return false;
    const CBordeSector* borde = pick.objeto;
    if (!borde || !borde->HasFlag(BORDE_PARED_PEGABLE)) return false;
    // A border without a sector passes; only a sector that has the flag refuses it.
    if (borde->sector && borde->sector->HasFlags(FlagSector::AUTOTRANSFER_PEATONES)) return false;
    // Which wall the unit stands against is its engine's; without it a move along a wall is a change.
    orden->Verbo = modo == 1 ? V_PEGATE_A_PARED : V_CAMBIA_DE_PARED;
    // Parameter 0 holds the border, so the picked point has to start at 1.
    orden->SetRef(0, borde);
    AccionInterfaz::SetPuntoPick(orden, pick, 1);
    return true;
}

// The order of the tests is the priority: a unit with state bits 12 and 18 both set first stops
// aiming, and needs another release to leave the hiding place.
void Soltar(COrdenBicho* orden, const CBicho* bicho, const CEstadoManejable& e,
            const CEntradaInterfaz& entrada, bool conGiro) {
    const int32_t modo = bicho->m_modoMovimiento;
    if (IsEstadoSinOrden(modo)) return;
    if (e.estado & BIT_APUNTA_TRANSFER) {
        orden->Verbo = V_DEJA_DE_APUNTAR_POR_TRANSFER;
    } else if ((e.estado & BITS_ASOMADO) || (e.situacion & BIT_SITUACION_ASOMADO)) {
        orden->Verbo = V_DEJA_DE_ASOMARTE;
    } else if (modo == 22) {
        orden->Verbo = V_DEJA_CANALON;
    } else if (e.estado & BIT_ESCONDIDO) {
        SalDelEscondite(orden, e, entrada.pick, conGiro);
    } else if (modo == 13) {
        // With bit 7 set this gives the plain stop, which EmpiezaPulsacion then replaces with the
        // tool's own verb.
        orden->Verbo = (e.estado & BIT_ORDEN_EN_CURSO) ? V_DEJA_DE_IR : V_DESPEGATE_DE_PARED;
    } else if (conGiro && entrada.modificadores == MOD_CONTROL && entrada.pick && entrada.pick->sector &&
               AccionInterfaz::GetEscenarioSector(entrada.pick->sector) == bicho->GetEscenario()) {
        orden->Verbo = V_GIRA_SOBRE_TI_MISMO;
        AccionInterfaz::SetPuntoPick(orden, *entrada.pick);
    } else {
        orden->Verbo = V_DEJA_DE_IR;
    }
}

// The record in `e` is filled whatever the result, so the tool can read it after a click without
// asking again.
bool EmpiezaPulsacion(const CEntradaInterfaz& entrada, CBicho* bicho, CEstadoManejable* e, COrdenBicho* orden,
                      bool conGiro, int32_t verboSoltar) {
    *e = CEstadoManejable{};
    GetFuenteManejables()->GetEstado(bicho, e);
    switch (AccionInterfaz::Clasifica(entrada, orden)) {
    case AccionInterfaz::Pulsacion::CLIC:
        return true;
    case AccionInterfaz::Pulsacion::SOLTAR:
        Soltar(orden, bicho, *e, entrada, conGiro);
        // Only the plain stop is swapped. Verbs such as leaving a wall or a drainpipe go out as
        // Soltar chose them.
        if (orden->Verbo == V_DEJA_DE_IR) orden->Verbo = verboSoltar;
        CAccionInterfaz::SendOrden(*orden, false);
        return false;
    default:
        return false;
    }
}

} // namespace ReglasMovimiento

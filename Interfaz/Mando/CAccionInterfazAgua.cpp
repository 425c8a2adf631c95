// The swimming and diving tools' cursors and clicks.
#include "Interfaz/Mando/CAccionInterfazAgua.h"

#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "utils/Entrada/CEventoEntrada.h"

namespace {

// The swim's verb for a sector: on in the water, out onto walkable ground; 0 for neither.
int32_t VerboNado(const CSector* sector) {
    if (AccionInterfaz::IsSectorAgua(sector)) return V_NADA_A_PUNTO;
    if (sector && sector->HasFlags(FlagSector::TRANSITABLE)) return V_SAL_DEL_AGUA_EN_PUNTO;
    return 0;
}

} // namespace

int32_t CAccionInterfazNadarAPunto::GetCursor(const CSeleccionMundo* pick, CBicho* /*bicho*/) {
    return pick && AccionInterfaz::IsSectorAgua(pick->sector) ? CURSOR_AGUA : 0;
}

void CAccionInterfazNadarAPunto::OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) {
    if (!bicho) return;
    COrdenBicho orden;
    if (!AccionInterfaz::EmpiezaClicSoltando(entrada, &orden, V_PARA_NADAR)) return;
    if (!entrada.pick || !entrada.pick->sector) return;
    CSeleccionMundo pick = *entrada.pick;
    orden.Verbo = VerboNado(pick.sector);
    if (orden.Verbo == 0) {
        // Neither water nor ground under the click (a wall, a roof): the walk from the swimmer towards
        // the point says which sector the stroke reaches there.
        CSector* desde = bicho->GetSector();
        CSector* alcanzado = desde && desde->escenario
                                 ? desde->escenario->GetSectorRecorrido(
                                       {bicho->GetPosicion()[0], bicho->GetPosicion()[1]},
                                       {pick.mundo[0], pick.mundo[1]}, desde)
                                 : nullptr;
        orden.Verbo = VerboNado(alcanzado);
        if (orden.Verbo == 0) return;
        pick.sector = alcanzado;
    }
    AccionInterfaz::SetPuntoPick(&orden, pick);
    SendOrden(orden, false);
}

int32_t CAccionInterfazSumergido::GetCursor(const CSeleccionMundo* pick, CBicho* bicho) {
    if (!pick || !pick->sector || !bicho || !bicho->GetSector()) return CURSOR_NORMAL;
    const bool mismo = pick->sector->escenario == bicho->GetSector()->escenario;
    return mismo && pick->sector->HasFlags(FlagSector::AUTOTRANSFER_PEATONES) ? CURSOR_PASO : CURSOR_NORMAL;
}

void CAccionInterfazSumergido::OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) {
    if (!bicho) return;
    COrdenBicho orden;
    const int32_t codigo = entrada.evento.codigo;
    if (codigo == EV_BOTON2_ARRIBA || codigo == EV_BOTON2_DOBLE) {
        orden.Verbo = V_PARA_BUCEAR;
        SendOrden(orden, false);
        return;
    }
    if (AccionInterfaz::Clasifica(entrada, &orden) != AccionInterfaz::Pulsacion::CLIC || !entrada.pick ||
        !AccionInterfaz::IsSectorAgua(entrada.pick->sector))
        return;
    orden.Verbo = V_BUCEA_A_PUNTO;
    AccionInterfaz::SetPuntoPick(&orden, *entrada.pick);
    SendOrden(orden, false);
}

// --- the swimmer's own tool ---------------------------------------------------------------------------

bool CAccionInterfazNadar::IsAplicable(CBicho* objetivo, CBicho* bicho) {
    return objetivo && bicho &&
           (objetivo->GetTipoObjeto() == TPB_ESCALA || objetivo->GetTipoObjeto() == TPB_ESCALA_SABANA);
}

int32_t CAccionInterfazNadar::GetCursor(const CSeleccionMundo* pick, CBicho* bicho) {
    if (pick && IsAplicable(pick->GetBicho(), bicho)) return CURSOR_ESCALA;
    return CAccionInterfazNadarAPunto::GetCursor(pick, bicho);
}

void CAccionInterfazNadar::OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) {
    CBicho* objetivo = entrada.pick ? entrada.pick->GetBicho() : nullptr;
    if (!bicho || !IsAplicable(objetivo, bicho)) {
        CAccionInterfazNadarAPunto::OnInput(entrada, bicho);
        return;
    }
    COrdenBicho orden;
    if (!AccionInterfaz::EmpiezaClicSoltando(entrada, &orden, V_PARA_NADAR)) return;
    orden.Verbo = V_USA_ESCALA;
    orden.SetRef(0, objetivo);
    SendOrden(orden, false);
}

// --- the diver's own tool -----------------------------------------------------------------------------

namespace {

// A hull's data says in its first byte whether a mine is fixed to it; -1 for no hull record.
int32_t CargaCasco(const CBicho* casco) {
    const uint8_t* d = casco ? static_cast<const uint8_t*>(casco->GetDatosTipo()) : nullptr;
    return d ? d[0] : -1;
}

bool MismoEscenario(const CSector* sector, const CBicho* bicho) {
    return sector && bicho->GetSector() && sector->escenario == bicho->GetSector()->escenario;
}

} // namespace

int32_t CAccionInterfazBucear::GetCursor(const CSeleccionMundo* pick, CBicho* bicho) {
    if (!pick || !bicho) return CURSOR_NORMAL;
    if (CBicho* objetivo = pick->GetBicho()) {
        if (objetivo->GetTipoObjeto() == TPB_RECEPTACULO_BOMBA_LAPA_SUBMARINA &&
            bicho->TieneItemDeTipo(TPB_BOMBA_LAPA_SUBMARINA)) {
            const int32_t carga = CargaCasco(objetivo);
            return carga < 0 ? CURSOR_NORMAL : carga == 0 ? CURSOR_LAPA : CURSOR_LAPA_PUESTA;
        }
        return CURSOR_NORMAL;
    }
    return MismoEscenario(pick->sector, bicho) && pick->sector->HasFlags(FlagSector::AUTOTRANSFER_PEATONES)
               ? CURSOR_PASO
               : CURSOR_NORMAL;
}

void CAccionInterfazBucear::OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) {
    if (!bicho) return;
    COrdenBicho orden;
    const int32_t codigo = entrada.evento.codigo;
    if (codigo == EV_BOTON2_ARRIBA) {
        orden.Verbo = V_DEJA_DE_IR;
        SendOrden(orden, false);
        return;
    }
    if (AccionInterfaz::Clasifica(entrada, &orden) != AccionInterfaz::Pulsacion::CLIC || !entrada.pick) return;
    const CSeleccionMundo& pick = *entrada.pick;
    if (CBicho* objetivo = pick.GetBicho()) {
        if (GetCursor(&pick, bicho) != CURSOR_LAPA) return;
        orden.Verbo = V_PON_BOMBA_LAPA_SUBMARINA;
        orden.SetRef(0, objetivo);
    } else {
        if (!MismoEscenario(pick.sector, bicho)) return;
        orden.Verbo = V_VETE_A_PUNTO;
        AccionInterfaz::SetPuntoPick(&orden, pick);
    }
    SendOrden(orden, false);
}

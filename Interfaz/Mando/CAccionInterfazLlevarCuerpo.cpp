// The carried body's tool.
#include "Interfaz/Mando/CAccionInterfazLlevarCuerpo.h"

#include "Interfaz/Mando/TablasMano.h"
#include "Juego/Contratos/DatosObjetosMapa.h"
#include "Juego/Contratos/FuenteManejables.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Manejables/TestsUsabilidad.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/CVerboOrden.h"

namespace {

constexpr uint32_t Bit(int n) {
    return 1u << n;
}

// What the unit's record and the entity under the cursor say; false for a unit without a record.
bool Lee(const CBicho* objetivo, const CBicho* bicho, CEstadoManejable* e, CObjetivoMano* o) {
    if (!bicho || !GetFuenteManejables()->GetEstado(bicho, e)) return false;
    if (objetivo && !GetFuenteManejables()->GetObjetivoMano(objetivo, bicho, o)) *o = CObjetivoMano{};
    return true;
}

// A body that may be let go of: dead, or one whose condition lets it be dropped alike.
bool CuerpoDejable(const CEstadoManejable& e) {
    return e.llevaCuerpo && (e.cuerpoMuerto || e.cuerpoCondicion27);
}

// A window the body can be thrown through to the ground beyond it.
bool IsVentanaConSuelo(const CBicho* b) {
    const CDatosVentanaMapa* v = GetDatosVentana(b);
    return v && (v->flags & VENTANA_PASA) && (v->flags & VENTANA_TIENE_SUELO);
}

bool Aplica(const CBicho* objetivo, const CBicho* bicho, const CEstadoManejable& e, const CObjetivoMano& o) {
    if (!objetivo || objetivo == bicho) return false;
    switch (objetivo->GetTipoObjeto()) {
    case TPB_ACCESOESCALA: return e.llevaCuerpo;
    case TPB_VENTANA: return e.llevaCuerpo && IsVentanaConSuelo(objetivo);
    case TPB_PUERTA: return o.datos && (e.mascaraUso & Bit(2)) && o.puedeAbrir;
    case TPB_PUERTASECTOR: return (e.mascaraUso & Bit(22)) != 0;
    // A burial pit takes a dead body whatever its use flags say, as the hand offers it: no pit's data
    // sets the use bit, and without this the carrier could never be told to bury a body there.
    case TPB_ESCONDITEFOSA: return CuerpoDejable(e);
    default: return CuerpoDejable(e) && (o.flagsUso & Bit(25));
    }
}

// The verb a click on an entity the tool applies to gives; 0 for none.
int32_t VerboObjetivo(const CBicho* objetivo, const CEstadoManejable& e, const CObjetivoMano& o) {
    switch (objetivo->GetTipoObjeto()) {
    case TPB_PUERTA: return e.bandoConFlag || (!o.cerrada && o.puedePasar) ? V_USA_TRANSFER : 0;
    case TPB_PUERTASECTOR: {
        if (!o.datos) return 0;
        const bool abre = e.bandoConFlag || (o.llave ? (e.mascaraLlave & Bit(10)) != 0 : !o.cerrada && !o.barra);
        return abre ? V_ABRE_CIERRA_PUERTA_INTERIOR : 0;
    }
    case TPB_VENTANA:
    case TPB_ACCESOESCALA: return V_TIRA_MUERTO;
    case TPB_ESCONDITEFOSA: return CuerpoDejable(e) ? V_TIRA_MUERTO : 0;
    default: return 0;
    }
}

} // namespace

bool CAccionInterfazLlevarCuerpo::IsAplicable(CBicho* objetivo, CBicho* bicho) {
    CEstadoManejable e;
    CObjetivoMano o;
    return Lee(objetivo, bicho, &e, &o) && Aplica(objetivo, bicho, e, o);
}

int32_t CAccionInterfazLlevarCuerpo::GetCursor(const CSeleccionMundo* pick, CBicho* bicho) {
    if (!pick) return CURSOR_NORMAL;
    const int32_t base =
        pick->sector && pick->sector->HasFlags(FlagSector::AUTOTRANSFER_PEATONES) ? CURSOR_PASO : CURSOR_NORMAL;
    CBicho* objetivo = pick->GetBicho();
    CEstadoManejable e;
    CObjetivoMano o;
    if (!Lee(objetivo, bicho, &e, &o)) return base;
    if (Aplica(objetivo, bicho, e, o)) {
        switch (objetivo->GetTipoObjeto()) {
        case TPB_PUERTA: return TablasMano::CursorPuerta(o, e);
        case TPB_PUERTASECTOR: return TablasMano::CursorPuertaSector(o, e);
        default: return CURSOR_DEJAR;
        }
    }
    return CuerpoDejable(e) && pick->sector && pick->sector->medio == MEDIO_AGUA ? CURSOR_DEJAR : base;
}

void CAccionInterfazLlevarCuerpo::OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) {
    if (!bicho || !entrada.pick) return;
    COrdenBicho orden;
    const AccionInterfaz::Pulsacion p = AccionInterfaz::Clasifica(entrada, &orden);
    if (p == AccionInterfaz::Pulsacion::SOLTAR) {
        orden.Verbo = V_DEJA_DE_IR;
        SendOrden(orden, false);
        return;
    }
    if (p != AccionInterfaz::Pulsacion::CLIC) return;
    const CSeleccionMundo& pick = *entrada.pick;
    CBicho* objetivo = pick.GetBicho();
    CEstadoManejable e;
    CObjetivoMano o;
    Lee(objetivo, bicho, &e, &o);
    if (Aplica(objetivo, bicho, e, o)) {
        orden.Verbo = VerboObjetivo(objetivo, e, o);
        orden.SetRef(0, objetivo);
    } else {
        orden.Verbo = AccionInterfaz::IsSectorAgua(pick.sector) && CuerpoDejable(e) ? V_TIRA_MUERTO_A_POS : V_VETE_A_PUNTO;
        AccionInterfaz::SetPuntoPick(&orden, pick);
    }
    SendOrden(orden, false);
}

// The badge's and the interrogation's targets, cursors and clicks.
#include "Interfaz/Mando/CAccionInterfazInsignia.h"

#include "Juego/Comportamientos/CComportamiento.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Contratos/DatosObjetosMapa.h"
#include "Juego/Contratos/MascarasBicho.h"
#include "Juego/Manejables/LecturaUnidad.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/RelacionesBandos.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/CVerboOrden.h"

namespace {

// Interaction bits: a soldier the badge can hold, one who can be questioned.
constexpr uint32_t INTERACCION_INSIGNIA = 1u << 3, INTERACCION_INTERROGABLE = 0x400u;
// The condition word's mark of a unit that passes for an enemy of the uniform's rank.
constexpr uint32_t COND_DISFRAZADO = 0x1000u;
// The rank a patrol soldier answers to: a corporal's.
constexpr int32_t RANGO_PATRULLA = 2;

bool IsEnemigoLocal(const CBicho* objetivo) {
    CServiciosMundo* servicios = GetServiciosMundo();
    return objetivo && servicios && IsBandoEnemigo(servicios->GetBandoLocal(), objetivo->GetBando());
}

ComporAlemanScript* Soldado(const CBicho* bicho) {
    return bicho ? dynamic_cast<ComporAlemanScript*>(bicho->GetComportamiento()) : nullptr;
}

// A click at an entity the tool applies to gives the entity verb; elsewhere the point verb, at the
// picked point with whatever sector it has (none when `conSector` asks for one and there is none). A
// release gives `verboSoltar` when there is one, else the stop of a walk under way.
void Clic(const CEntradaInterfaz& entrada, CBicho* bicho, CAccionInterfaz* herramienta, int32_t verboBicho,
          int32_t verboPunto, bool conSector, int32_t verboSoltar) {
    COrdenBicho orden;
    if (!bicho) return;
    if (!(verboSoltar ? AccionInterfaz::EmpiezaClicSoltando(entrada, &orden, verboSoltar)
                      : AccionInterfaz::EmpiezaClic(entrada, bicho, &orden)))
        return;
    const CSeleccionMundo pick = entrada.pick ? *entrada.pick : CSeleccionMundo{};
    if (CBicho* o = pick.GetBicho(); herramienta->IsAplicable(o, bicho)) {
        orden.Verbo = verboBicho;
        orden.SetRef(0, o);
    } else if (entrada.pick && (pick.sector || !conSector)) {
        orden.Verbo = verboPunto;
        AccionInterfaz::SetPuntoPick(&orden, pick);
    }
    CAccionInterfaz::SendOrden(orden, false);
}

void EventoA(CAccionInterfaz* herramienta, const CEventoEntrada& evento, CBicho* bicho, int32_t verbo) {
    CBicho* objetivo = AccionInterfaz::GetBichoEvento(evento);
    if (!herramienta->IsAplicable(objetivo, bicho)) return;
    COrdenBicho orden;
    orden.Verbo = verbo;
    orden.SetRef(0, objetivo);
    CAccionInterfaz::SendOrden(orden, false);
}

} // namespace

// --- the badge --------------------------------------------------------------------------------------

int32_t CAccionInterfazInsignia::GetRango(const CBicho* bicho) {
    if (!bicho) return 0;
    if (ComporAlemanScript* s = Soldado(bicho)) {
        const CActividadesSoldado& a = s->GetActividades();
        return a.HasTraje() ? a.GetTraje().tipoUniforme : 0;
    }
    CComportamiento* c = bicho->GetComportamiento();
    const CDatosTrajeMapa* traje = c ? c->GetTrajeVestido() : nullptr;
    if (!traje || traje->tipoTraje != CDatosTrajeMapa::UNIFORME) return 0;
    return (bicho->GetFlags(lectura::PALABRA_CONDICION) & COND_DISFRAZADO) ? traje->rango : 0;
}

int32_t CAccionInterfazInsignia::GetEstadoSoldado(const CBicho* bicho) {
    const ComporAlemanScript* s = Soldado(bicho);
    return s ? s->GetAlerta() : -1;
}

bool CAccionInterfazInsignia::IsAplicable(CBicho* objetivo, CBicho* bicho) {
    if (!objetivo || !bicho || objetivo == bicho) return false;
    if (!(GetBitsInteraccion(objetivo) & INTERACCION_INSIGNIA) || !IsEnemigoLocal(objetivo)) return false;
    if (GetEstadoSoldado(objetivo) != 0) return false;
    const int32_t r = GetRango(objetivo), u = GetRango(bicho);
    if (r == 0) return true;
    return objetivo->GetTipoObjeto() == TPB_PATRULLERO ? u >= RANGO_PATRULLA : u >= r;
}

int32_t CAccionInterfazInsignia::GetCursor(const CSeleccionMundo* pick, CBicho* bicho) {
    return pick && IsAplicable(pick->GetBicho(), bicho) ? CURSOR_SI : CURSOR_NO;
}

void CAccionInterfazInsignia::OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) {
    // Releasing button 2 always lets the soldier go, moving or not.
    Clic(entrada, bicho, this, V_DISTRAE_A_BICHO, V_VETE_A_PUNTO_DISTRAYENDO, false, V_DEJA_DE_DISTRAER);
}

void CAccionInterfazInsignia::OnEventoInterfaz(const CEventoEntrada& evento, CBicho* bicho) {
    EventoA(this, evento, bicho, V_DISTRAE_A_BICHO);
}

// --- the interrogation ------------------------------------------------------------------------------

bool CAccionInterfazInterrogar::IsAplicable(CBicho* objetivo, CBicho* bicho) {
    return objetivo && bicho && objetivo != bicho && !(objetivo->GetFlags(lectura::PALABRA_CONDICION) & EST_INACTIVO) &&
           (GetBitsInteraccion(objetivo) & INTERACCION_INTERROGABLE) && IsEnemigoLocal(objetivo);
}

int32_t CAccionInterfazInterrogar::GetCursor(const CSeleccionMundo* pick, CBicho* bicho) {
    return pick && IsAplicable(pick->GetBicho(), bicho) ? CURSOR_SI : CURSOR_NO;
}

void CAccionInterfazInterrogar::OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) {
    Clic(entrada, bicho, this, V_INTERROGA_A_BICHO, V_VETE_A_PUNTO, true, 0);
}

void CAccionInterfazInterrogar::OnEventoInterfaz(const CEventoEntrada& evento, CBicho* bicho) {
    EventoA(this, evento, bicho, V_INTERROGA_A_BICHO);
}

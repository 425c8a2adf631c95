// The wire cutters' clicks.
#include "Interfaz/Mando/CAccionInterfazTenazas.h"

#include "Juego/Contratos/FuenteManejables.h"
#include "Juego/Comportamientos/Objetos/UtilesObjeto.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Objetos/Vallas/ComporAlambrada.h"
#include "Juego/Objetos/Vallas/ComporVallaElectrificable.h"
#include "Juego/Ordenes/CVerboOrden.h"

namespace {

// Interaction bit of a fence that can still be cut; the fence drops it once cut.
constexpr uint32_t INTERACCION_CORTABLE = 1u << 13;
// State bit of a unit whose order is under way.
constexpr uint32_t BIT_ORDEN_EN_CURSO = 1u << 7;

// Whether a soldier has set about the wire, or it has been cut already.
template <class T> bool IsTocadaOCortada(const T* d) {
    return d->tocada || d->cortada;
}

bool IsOrdenEnCurso(CBicho* bicho, bool* conRegistro) {
    CEstadoManejable e;
    *conRegistro = GetFuenteManejables()->GetEstado(bicho, &e);
    return *conRegistro && (e.estado & BIT_ORDEN_EN_CURSO);
}

} // namespace

bool CAccionInterfazTenazas::IsAplicable(CBicho* objetivo, CBicho* /*bicho*/) {
    if (!objetivo || !(objetivo->GetFlags(PALABRA_INTERACCION) & INTERACCION_CORTABLE)) return false;
    if (const CDatosAlambrada* d = GetDatosAlambrada(objetivo)) return !IsTocadaOCortada(d);
    if (const CDatosVallaElectrificable* d = GetDatosVallaElectrificable(objetivo)) return !IsTocadaOCortada(d);
    return false;
}

int32_t CAccionInterfazTenazas::GetCursor(const CSeleccionMundo* pick, CBicho* bicho) {
    return pick && IsAplicable(pick->GetBicho(), bicho) ? CURSOR_CORTA : CURSOR_NO_CORTA;
}

void CAccionInterfazTenazas::OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) {
    if (!bicho) return;
    COrdenBicho orden;
    switch (AccionInterfaz::Clasifica(entrada, &orden)) {
    case AccionInterfaz::Pulsacion::SOLTAR: {
        bool conRegistro = false;
        if (IsOrdenEnCurso(bicho, &conRegistro)) orden.Verbo = V_DEJA_DE_IR;
        SendOrden(orden, false);
        return;
    }
    case AccionInterfaz::Pulsacion::CLIC:
        break;
    default:
        SendOrden(orden, false);
        return;
    }
    if (entrada.pick) {
        const CSeleccionMundo& pick = *entrada.pick;
        if (CBicho* objetivo = pick.GetBicho(); IsAplicable(objetivo, bicho)) {
            orden.Verbo = V_CORTA_ALAMBRADA;
            orden.SetRef(0, objetivo);
        } else if (pick.sector) {
            orden.Verbo = V_VETE_A_PUNTO;
            AccionInterfaz::SetPuntoPick(&orden, pick);
        }
    }
    SendOrden(orden, false);
}

// Only a unit of the player's with nothing under way lets the tool go.
bool CAccionInterfazTenazas::IsFinConBoton2(CBicho* bicho) {
    bool conRegistro = false;
    const bool enCurso = bicho && IsOrdenEnCurso(bicho, &conRegistro);
    return conRegistro && !enCurso;
}

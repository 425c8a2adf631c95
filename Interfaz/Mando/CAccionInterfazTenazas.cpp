// The wire cutters' clicks.
#include "Interfaz/Mando/CAccionInterfazTenazas.h"

#include "Juego/Comportamientos/Objetos/UtilesObjeto.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Objetos/Vallas/ComporAlambrada.h"
#include "Juego/Objetos/Vallas/ComporVallaElectrificable.h"
#include "Juego/Ordenes/CVerboOrden.h"

namespace {

// Interaction bit of a fence that can still be cut; the fence drops it once cut.
constexpr uint32_t INTERACCION_CORTABLE = 1u << 13;

// Whether a soldier has set about the wire, or it has been cut already.
template <class T> bool IsTocadaOCortada(const T* d) {
    return d->tocada || d->cortada;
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
    if (!AccionInterfaz::EmpiezaClic(entrada, bicho, &orden)) return;
    if (entrada.pick)
        AccionInterfaz::ApuntaPick(&orden, *entrada.pick, IsAplicable(entrada.pick->GetBicho(), bicho),
                                   V_CORTA_ALAMBRADA, V_VETE_A_PUNTO);
    SendOrden(orden, false);
}

// Only a unit of the player's with nothing under way lets the tool go.
bool CAccionInterfazTenazas::IsFinConBoton2(CBicho* bicho) {
    bool conRegistro = false;
    const bool enCurso = AccionInterfaz::IsOrdenEnCurso(bicho, &conRegistro);
    return conRegistro && !enCurso;
}

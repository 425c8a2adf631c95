// The gag tool's clicks.
#include "Interfaz/Mando/CAccionInterfazAmordazar.h"

#include "Juego/Manejables/LecturaUnidad.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/CVerboOrden.h"

namespace {

// The condition word's bit of a soldier lying stunned.
constexpr int PALABRA_CONDICION2 = 1;
constexpr uint32_t CONDICION_ATONTADO = 1u << 20;

} // namespace

// A null target is refused first, because GetCursor and OnInput both pass on whatever GetBicho
// gives, which may be null.
bool CAccionInterfazAmordazar::IsAplicable(CBicho* objetivo, CBicho* /*bicho*/) {
    if (!objetivo) return false;
    const int32_t tipo = objetivo->GetTipoObjeto();
    // The kind, the lectura::Inactivo test and the stunned bit must all agree. A soldier whose
    // condition word is 0x00100000 passes if he is not inactive; with the word at 0 he is refused.
    return (tipo == TPB_SOLDADO || tipo == TPB_PATRULLERO) && !lectura::Inactivo(objetivo) &&
           (objetivo->GetFlags(PALABRA_CONDICION2) & CONDICION_ATONTADO);
}

int32_t CAccionInterfazAmordazar::GetCursor(const CSeleccionMundo* pick, CBicho* bicho) {
    // OnInput asks the same test, so the gag cursor and the gag order change together.
    return pick && IsAplicable(pick->GetBicho(), bicho) ? CURSOR_AMORDAZA : CURSOR_NO_AMORDAZA;
}

void CAccionInterfazAmordazar::OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) {
    COrdenBicho orden;
    if (!bicho || !AccionInterfaz::EmpiezaClic(entrada, bicho, &orden)) return;
    // Without a pick no target is written, and the order goes out as EmpiezaClic left it.
    if (entrada.pick)
        AccionInterfaz::ApuntaPick(&orden, *entrada.pick, IsAplicable(entrada.pick->GetBicho(), bicho), V_AMORDAZA,
                                   V_VETE_A_PUNTO);
    SendOrden(orden, false);
}
